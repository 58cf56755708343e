#pragma once
// A tone slot names one tone box of a channel page: tone 1 or tone 2 of a
// call, or the tone of a group call. Channels are 0..4 for F1..F5 throughout.

#include "ImageLayout.h"
#include "PagerImage.h"

#include <QString>

#include <array>
#include <optional>

namespace nq {

// Also the index into the CurrentToneSlot triple.
enum class ToneKind { Tone1 = 0, Tone2 = 1, Group = 2 };

struct ToneSlotRef {
    int channel = 0;             // 0..4 = F1..F5
    ToneKind kind = ToneKind::Tone1;
    int index = 0;               // call 0..9, group call 0..4 (the box's Tag)

    static constexpr ToneSlotRef Tone1(int ch, int k) { return {ch, ToneKind::Tone1, k}; }
    static constexpr ToneSlotRef Tone2(int ch, int k) { return {ch, ToneKind::Tone2, k}; }
    static constexpr ToneSlotRef Group(int ch, int g) { return {ch, ToneKind::Group, g}; }

    constexpr CallRef call() const { return kind == ToneKind::Group ? CallRef::Group(index) : CallRef::Call(index); }
    constexpr int tone() const { return kind == ToneKind::Tone2 ? 1 : 0; }
    constexpr int tenthsOffset() const { return layout::ToneTenthsOffset(channel, call(), tone()); }
    constexpr int codeOffset() const { return layout::ToneCodeOffset(channel, call(), tone()); }
    // The other tone of the same call; none for a group tone.
    constexpr std::optional<ToneSlotRef> partner() const
    {
        if (kind == ToneKind::Group)
            return std::nullopt;
        return ToneSlotRef{channel, kind == ToneKind::Tone1 ? ToneKind::Tone2 : ToneKind::Tone1, index};
    }
    bool operator==(const ToneSlotRef&) const = default;
};

// Stored ToneTenths of a slot, and the text its box shows for it.
int StoredToneTenths(const PagerImage& image, ToneSlotRef slot);
QString ToneDisplayText(const PagerImage& image, ToneSlotRef slot);

// ActivePageCode of a channel page (1 F1, 2 F2, 5 F3, 6 F4, 7 F5) to the
// channel 0..4; nullopt for any other page.
std::optional<int> ChannelOfPageCode(int activePageCode);

// The window's CurrentToneSlot: per kind, the Tag of the tone box of that
// kind entered or double-clicked last (-1 = none), plus which kind that was,
// so that a pick from a tone table lands in the box the user is in.
struct CurrentToneSlot {
    std::array<int, 3> index{-1, -1, -1}; // by ToneKind
    std::optional<ToneKind> last;

    int& operator[](ToneKind k) { return index[static_cast<int>(k)]; }
    int operator[](ToneKind k) const { return index[static_cast<int>(k)]; }

    // Entering a box: its kind takes the Tag, the other two are kept.
    void Entered(ToneKind kind, int tag);
    // Double-clicking a box: its kind takes the Tag, the other two become -1.
    void DoubleClicked(ToneKind kind, int tag);
    void Clear();
    bool Any() const;

    // The box a tone table writes into: the box entered or double-clicked
    // last when its value is still set, else the first set value in the order
    // tone 1, tone 2, group tone; none when no value is set or the page is not
    // a channel page.
    std::optional<ToneSlotRef> TableTarget(int activePageCode) const;
};

} // namespace nq
