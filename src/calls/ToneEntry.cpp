/*
 * Turns the text left in a tone box into a decision that the window carries out. ToneLeave checks,
 * in this order, for blank text, unreadable text, equality with the call's other tone, and the
 * system's range. It then applies either the User spacing rule or fitting to the system's tone
 * list, and it carries a ToneWrite only when the tone is stored. RunToneLeaves and RecheckTones
 * run ToneLeave over several boxes against one working copy of the image, so each box sees the
 * writes made before it.
 */
#include "ToneEntry.h"

#include "ToneSpacing.h"

namespace nq {

void ToneWrite::ApplyTo(PagerImage& image) const
{
    // Both stored forms of the tone are written together, so the tenths and the decoder code
    // always describe the same tone.
    image.setU16(tenthsOffset, tenths);
    image.setU16(codeOffset, code);
}

ToneLeaveDecision ToneLeave(const QString& text, ToneSlotRef slot, const PagerImage& image, ToneSystem system,
                            int decoderBandwidth)
{
    ToneLeaveDecision d;
    const int own = static_cast<int>(slot.kind);
    // The box's own kind keeps its Tag unless a refusal or a stored group tone sets it back to -1
    // below; the other two kinds stay -1 in the decision.
    d.currentToneSlot[own] = slot.index;
    const ToneDisplay display = slot.kind == ToneKind::Group ? ToneDisplay::GroupTones : ToneDisplay::CallTones;

    // Shared exit for the outcomes that show the stored tone again: boxText is taken from the
    // image, which overwrites any normalized entry set before.
    auto restored = [&](ToneLeaveOutcome outcome) {
        d.outcome = outcome;
        d.boxText = ToneDisplayText(image, slot);
        d.refresh = display;
        return d;
    };

    // Blank text, including text of spaces only, changes nothing and shows no message.
    if (text.trimmed().isEmpty())
        return restored(ToneLeaveOutcome::ShowStored);

    const ToneRange range = ToneRangeOf(system);
    const std::optional<int> read = ReadToneTenths(text);
    if (!read) {
        // Not a tone (pasted or dropped text): refused like an entry out of
        // range, the text left in the box for correction.
        d.outcome = ToneLeaveOutcome::RefusedKeepEntry;
        d.boxText = text;
        d.message = range.message;
        d.focusBack = true;
        return d;
    }
    int t = *read;
    // The entry is normalized first (" 1285.86" reads 12859 and shows "1285.9"); only the
    // out-of-range refusal keeps this text.
    d.boxText = FormatTone(t);

    // Equal tones are judged on the entry as typed, before any fitting.
    if (const auto partner = slot.partner(); partner && StoredToneTenths(image, *partner) == t) {
        // Group tones have no partner, so only tone 1 and tone 2 reach this refusal; the own
        // kind's slot is cleared in the decision.
        d.message = EqualToneMessage(decoderBandwidth);
        d.currentToneSlot[own] = -1;
        return restored(ToneLeaveOutcome::RefusedRestored);
    }

    // Range comes after equality, so an out-of-range entry equal to the partner gets the
    // equal-tone message and the stored tone back instead.
    if (t < range.min || t > range.max) {
        d.outcome = ToneLeaveOutcome::RefusedKeepEntry;
        d.message = range.message;
        d.focusBack = true;
        return d;
    }

    if (system == ToneSystem::User) {
        // On refusal the conflicting call or group index becomes the new PendingToneConflict.
        const SpacingVerdict v = CheckToneSpacing(image, slot.channel, t, slot, decoderBandwidth);
        if (!v.pass) {
            d.message = ToneSpacingMessage(decoderBandwidth);
            d.currentToneSlot[own] = -1;
            d.pendingToneConflict = v.conflictIndex;
            return restored(ToneLeaveOutcome::RefusedRestored);
        }
    } else {
        // Standard and Plectron tones are fitted to the nearest list entry and skip the spacing
        // rule, so the stored value can differ from the typed one.
        t = SnapToToneList(t, ToneListOf(system));
    }

    // A stored tone 1 clears the pending conflict and a stored group tone clears its own slot; a
    // stored tone 2 changes neither.
    if (slot.kind == ToneKind::Tone1)
        d.pendingToneConflict = -1;
    else if (slot.kind == ToneKind::Group)
        d.currentToneSlot[own] = -1;

    d.outcome = ToneLeaveOutcome::Stored;
    d.boxText = FormatTone(t);
    // The code is encoded from the fitted value, not from the typed one.
    d.write = ToneWrite{slot.tenthsOffset(), slot.codeOffset(), static_cast<uint16_t>(t), EncodeTone(t)};
    d.refresh = display;
    return d;
}

std::vector<ToneLeaveStep> RunToneLeaves(const PagerImage& image, std::span<const ToneBoxText> boxes,
                                         ToneSystem system, int decoderBandwidth)
{
    // The caller's image is never changed; the writes come back inside the steps.
    PagerImage work = image;
    std::vector<ToneLeaveStep> steps;
    steps.reserve(boxes.size());
    for (const ToneBoxText& box : boxes) {
        ToneLeaveDecision d = ToneLeave(box.text, box.slot, work, system, decoderBandwidth);
        // Applying the write before the next box lets that box's partner check and spacing check
        // see it.
        if (d.write)
            d.write->ApplyTo(work);
        steps.push_back({box.slot, std::move(d)});
    }
    return steps;
}

std::vector<ToneLeaveStep> RecheckTones(const PagerImage& image, std::span<const ToneSlotRef> toneSlots,
                                        ToneSystem system, int decoderBandwidth)
{
    // Each box shows what the image holds when its turn comes, which for a
    // box already re-checked is its new tone; ToneLeave reads only the
    // partner from the image, so the text must be taken step by step.
    PagerImage work = image;
    std::vector<ToneLeaveStep> steps;
    steps.reserve(toneSlots.size());
    for (const ToneSlotRef& slot : toneSlots) {
        ToneLeaveDecision d = ToneLeave(ToneDisplayText(work, slot), slot, work, system, decoderBandwidth);
        if (d.write)
            d.write->ApplyTo(work);
        steps.push_back({slot, std::move(d)});
    }
    return steps;
}

std::vector<ToneSlotRef> ToneRecheckOrder()
{
    std::vector<ToneSlotRef> order;
    // Only channels 0 and 1, calls 0..7 and group calls 0..3 are visited: 2*8*2 = 32 call tones,
    // then 2*4 = 8 group tones, 40 slots in all.
    for (int k = 0; k < 8; ++k)
        for (int ch = 0; ch < 2; ++ch) {
            order.push_back(ToneSlotRef::Tone1(ch, k));
            order.push_back(ToneSlotRef::Tone2(ch, k));
        }
    for (int g = 0; g < 4; ++g)
        for (int ch = 0; ch < 2; ++ch)
            order.push_back(ToneSlotRef::Group(ch, g));
    return order;
}

std::vector<ToneSlotRef> CallToneSlots(int channel, CallRef call)
{
    // A group call has one tone box and a call has two; call.index is used as the slot index
    // unchanged.
    if (call.group)
        return {ToneSlotRef::Group(channel, call.index)};
    return {ToneSlotRef::Tone1(channel, call.index), ToneSlotRef::Tone2(channel, call.index)};
}

ToneSystemChoice ChooseToneSystem(const PagerImage& image, ToneSystem system)
{
    const bool plectron = system == ToneSystem::Plectron;
    ToneSystemChoice c;
    c.toneSystemByte = ToneSystemByte(system);
    // The duration text is read from the image as it stands; the tone system byte is only returned
    // here, not written.
    c.tone2DurationText = QString::number(image.byte(plectron ? layout::kToneDurationPlectron : layout::kToneDurationStd));
    c.groupCallDurationText = plectron ? QStringLiteral("25") : QStringLiteral("50");
    return c;
}

bool HasToneTable(ToneSystem system)
{
    // User has no fixed tone list to pick from.
    return system != ToneSystem::User;
}

} // namespace nq
