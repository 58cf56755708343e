/*
 * Reads a slot's stored tone and its display text from the image, and maps channel page codes to
 * channels. It also keeps CurrentToneSlot: Entered and DoubleClicked update it, and TableTarget
 * reads it to choose the box that a tone table writes into.
 */
#include "ToneSlot.h"

#include "ToneCodec.h"

namespace nq {

int StoredToneTenths(const PagerImage& image, ToneSlotRef slot)
{
    return image.u16(slot.tenthsOffset());
}

QString ToneDisplayText(const PagerImage& image, ToneSlotRef slot)
{
    return FormatTone(StoredToneTenths(image, slot));
}

std::optional<int> ChannelOfPageCode(int activePageCode)
{
    switch (activePageCode) {
    case 1: return 0;
    case 2: return 1;
    case 5: return 2;
    case 6: return 3;
    case 7: return 4;
    default: return std::nullopt;
    }
}

void CurrentToneSlot::Entered(ToneKind kind, int tag)
{
    (*this)[kind] = tag;
    last = kind;
}

void CurrentToneSlot::DoubleClicked(ToneKind kind, int tag)
{
    // Resetting all three kinds first means that after a double-click only the clicked kind can be
    // the table target.
    index = {-1, -1, -1};
    (*this)[kind] = tag;
    last = kind;
}

void CurrentToneSlot::Clear()
{
    index = {-1, -1, -1};
    last.reset();
}

bool CurrentToneSlot::Any() const
{
    return index[0] != -1 || index[1] != -1 || index[2] != -1;
}

std::optional<ToneSlotRef> CurrentToneSlot::TableTarget(int activePageCode) const
{
    const auto channel = ChannelOfPageCode(activePageCode);
    if (!channel)
        return std::nullopt;
    // last can name a kind whose index has since been reset to -1, hence the fallback scan.
    if (last && (*this)[*last] != -1)
        return ToneSlotRef{*channel, *last, (*this)[*last]};
    for (ToneKind k : {ToneKind::Tone1, ToneKind::Tone2, ToneKind::Group})
        if ((*this)[k] != -1)
            return ToneSlotRef{*channel, k, (*this)[k]};
    return std::nullopt;
}

} // namespace nq
