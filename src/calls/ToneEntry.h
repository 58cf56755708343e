#pragma once
// What happens when a tone box is left (by the user, or because another
// editor wants the stored tones checked again): the decision, computed from
// the box's text and the image, that the window then carries out.

#include "ToneCodec.h"
#include "ToneSlot.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace nq {

struct ToneWrite {
    int tenthsOffset = 0;
    int codeOffset = 0;
    uint16_t tenths = 0;
    uint16_t code = 0;
    void ApplyTo(PagerImage& image) const; // both big-endian
    bool operator==(const ToneWrite&) const = default;
};

enum class ToneLeaveOutcome {
    ShowStored,       // empty box: nothing changes, the stored tone is shown again
    Stored,           // write carries the new tone
    RefusedRestored,  // equal tones or spacing: message, stored tone shown again
    RefusedKeepEntry, // range (or unreadable text): message, focus back, box keeps the entry
};

// Which display of the channel is set again from the image afterwards.
enum class ToneDisplay { None, CallTones, GroupTones };

struct ToneLeaveDecision {
    ToneLeaveOutcome outcome = ToneLeaveOutcome::ShowStored;
    std::optional<ToneWrite> write;
    QString boxText;            // what the box shows (before the display refresh, which agrees with it)
    ToneDisplay refresh = ToneDisplay::None;
    QString message;            // empty = none; caption "NQ310_5C", exclamation icon
    bool focusBack = false;     // give the keyboard focus back to the box
    std::array<int, 3> currentToneSlot{-1, -1, -1}; // new CurrentToneSlot values (by ToneKind)
    std::optional<int> pendingToneConflict;        // new PendingToneConflict, when it changes
};

// The tone leave processing of one box. text is the box's text as it stands;
// the other tone of a call is taken from the image (what its box shows).
ToneLeaveDecision ToneLeave(const QString& text, ToneSlotRef slot, const PagerImage& image, ToneSystem system,
                            int decoderBandwidth);

// Several boxes left one after another, each seeing the writes of the ones
// before it (re-checks, table picks).
struct ToneBoxText {
    ToneSlotRef slot;
    QString text;
};
struct ToneLeaveStep {
    ToneSlotRef slot;
    ToneLeaveDecision decision;
};
std::vector<ToneLeaveStep> RunToneLeaves(const PagerImage& image, std::span<const ToneBoxText> boxes,
                                         ToneSystem system, int decoderBandwidth);
// The same with each box showing its stored tone.
std::vector<ToneLeaveStep> RecheckTones(const PagerImage& image, std::span<const ToneSlotRef> toneSlots,
                                        ToneSystem system, int decoderBandwidth);

// Boxes re-checked after a change of tone system or decoder bandwidth: for
// calls #1..#8 tone 1 and tone 2 on F1, then on F2; then group calls #1..#4 on
// F1 and F2.
std::vector<ToneSlotRef> ToneRecheckOrder();
// The tone boxes of one call (tone 1, tone 2) or group call (its tone), as
// re-checked after the call is switched on.
std::vector<ToneSlotRef> CallToneSlots(int channel, CallRef call);

// Choosing a tone system: the byte to store at 413, the text "Tone2 Duration"
// takes (byte 411, or 412 for Plectron) and "Group Call Duration" ("50", or
// "25" for Plectron). The window then runs the leave of both duration boxes
// and RecheckTones over ToneRecheckOrder().
struct ToneSystemChoice {
    uint8_t toneSystemByte = 255;
    QString tone2DurationText;
    QString groupCallDurationText;
};
ToneSystemChoice ChooseToneSystem(const PagerImage& image, ToneSystem system);

// Whether entering a tone box shows the hint "[F9] Open Tone Table", and
// whether F9 or a double-click opens a tone table (Standard or Plectron).
bool HasToneTable(ToneSystem system);
inline const QString kToneTableHint = QStringLiteral("[F9] Open Tone Table");

} // namespace nq
