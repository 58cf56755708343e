// The tone boxes of the five channel pages, the tone-system selector and
// the two tone table dialogs.

#include "CallEditors.h"

#include "ViewForm.h"
#include "ToneCodec.h"
#include "ToneEntry.h"


namespace nq {

// Every tone box family gets the same four handlers. Each handler turns the view's (channel, tag)
// into a ToneSlotRef carrying the family's ToneKind, so all the code below works on one slot type.
void CallEditors::AttachToneEditors()
{
    const ViewArrays& a = form_.arrays();
    ViewEvents& ev = form_.events();
    auto attach = [&](const auto& family, ToneKind kind) {
        auto slotOf = [kind](int ch, int tag) { return ToneSlotRef{ch, kind, tag}; };
        ev.OnEnterFamily(family, [this, slotOf](view::Edit*, int ch, int tag) { ToneEnter(slotOf(ch, tag)); });
        ev.OnExitFamily(family, [this, slotOf](view::Edit*, int ch, int tag) { ToneExit(slotOf(ch, tag)); });
        ev.OnKeyPressFamily(family, [this, slotOf](view::Edit*, int ch, int tag, const KeyPress& e) {
            return ToneKeyPress(slotOf(ch, tag), e);
        });
        ev.OnDoubleClickFamily(family,
                               [this, slotOf](view::Edit*, int ch, int tag) { ToneDoubleClick(slotOf(ch, tag)); });
    };
    attach(a.edtT1, ToneKind::Tone1);
    attach(a.edtT2, ToneKind::Tone2);
    attach(a.edtGT, ToneKind::Group);

    // A tone-system button's array index is the tag that ToneSystemClick casts to ToneSystem. A
    // null entry in the array is skipped.
    for (int tag = 0; tag < 3; ++tag)
        if (view::Radio* rad = a.radToneSystem[tag])
            form_.events().OnClicked(rad, [this, tag] { ToneSystemClick(tag); });
}

// The kind picks the family array, and the channel and index pick the box in it. The final nullptr
// is reached only for a kind outside the three cases.
view::Edit* CallEditors::ToneBox(ToneSlotRef slot) const
{
    const ViewArrays& a = form_.arrays();
    switch (slot.kind) {
    case ToneKind::Tone1: return a.edtT1[slot.channel][slot.index];
    case ToneKind::Tone2: return a.edtT2[slot.channel][slot.index];
    case ToneKind::Group: return a.edtGT[slot.channel][slot.index];
    }
    return nullptr;
}

// Only two buttons are read: when neither is checked, the system is User.
ToneSystem CallEditors::CheckedToneSystem() const
{
    if (form_.radToneSystem0->isChecked())
        return ToneSystem::Standard;
    if (form_.radToneSystem2->isChecked())
        return ToneSystem::Plectron;
    return ToneSystem::User;
}

void CallEditors::ShowToneHint(int channel)
{
    form_.channelPages[channel].lblToneTbl->setVisible(HasToneTable(CheckedToneSystem()));
}

void CallEditors::ToneEnter(ToneSlotRef slot)
{
    // The hint label of this channel shows only when the checked system has a tone table.
    ShowToneHint(slot.channel);
    // Emptying the box on entry means ToneExit sees only what the user typed.
    ToneBox(slot)->clear();
    // Records the slot index under its kind and the kind as the last one used. OpenToneTable uses
    // both to find the box a picked tone goes into.
    form_.session().CurrentToneSlot[static_cast<int>(slot.kind)] = slot.index;
    form_.session().LastToneKind = slot.kind;
}

bool CallEditors::ToneKeyPress(ToneSlotRef slot, const KeyPress& e)
{
    const std::optional<QChar> c = TypedChar(e);
    if (!c)
        return false;
    // Returning true swallows the key. Commit moves the focus to the sink, which makes the box
    // lose focus, and leaving the box runs ToneExit.
    switch (DecimalKeyFilter(ToneBox(slot)->text(), *c)) {
    case ToneKeyVerdict::Pass: return false;
    case ToneKeyVerdict::Drop: return true;
    case ToneKeyVerdict::Commit:
        form_.FocusSink();
        return true;
    }
    return true;
}

void CallEditors::ToneExit(ToneSlotRef slot)
{
    view::Edit* box = ToneBox(slot);
    // ToneLeave makes the whole decision from the typed text, the slot, the image, the checked
    // system and the decoder bandwidth. This method only carries it out.
    const ToneLeaveDecision d =
        ToneLeave(box->text(), slot, form_.image(), CheckedToneSystem(), form_.session().DecoderBandwidth);
    // The session's slot state is replaced with the decision's, so a leave can also clear or move
    // the remembered slot.
    form_.session().CurrentToneSlot = d.currentToneSlot;
    if (d.pendingToneConflict)
        form_.session().PendingToneConflict = *d.pendingToneConflict;
    box->setText(d.boxText);
    if (!d.message.isEmpty())
        form_.messages().ShowMessage(d.message);
    if (d.write)
        d.write->ApplyTo(form_.image());
    if (d.focusBack)
        form_.events().ReturnFocus(box);
    // The redisplay comes after the image write, so the channel's boxes show the stored tones.
    if (d.refresh == ToneDisplay::CallTones)
        ShowCallTones(slot.channel);
    else if (d.refresh == ToneDisplay::GroupTones)
        ShowGroupTones(slot.channel);
}

void CallEditors::ToneDoubleClick(ToneSlotRef slot)
{
    if (!HasToneTable(CheckedToneSystem()))
        return;
    // All three remembered indices are cleared before this one is set, so the table's pick lands
    // in this box alone.
    form_.session().CurrentToneSlot = {-1, -1, -1};
    form_.session().CurrentToneSlot[static_cast<int>(slot.kind)] = slot.index;
    form_.session().LastToneKind = slot.kind;
    form_.RequestToneTable();
}

void CallEditors::ShowCallTones(int channel)
{
    const ViewArrays& a = form_.arrays();
    for (int k = 0; k < kCallCount; ++k) {
        // Every call's tone 1 and tone 2 box of the channel is rewritten from the image, replacing
        // whatever text they held.
        a.edtT1[channel][k]->setText(ToneDisplayText(form_.image(), ToneSlotRef::Tone1(channel, k)));
        a.edtT2[channel][k]->setText(ToneDisplayText(form_.image(), ToneSlotRef::Tone2(channel, k)));
    }
}

void CallEditors::ShowGroupTones(int channel)
{
    const ViewArrays& a = form_.arrays();
    for (int g = 0; g < kGroupCallCount; ++g)
        a.edtGT[channel][g]->setText(ToneDisplayText(form_.image(), ToneSlotRef::Group(channel, g)));
}

void CallEditors::ToneSystemClick(int tag)
{
    const ToneSystemChoice choice = ChooseToneSystem(form_.image(), static_cast<ToneSystem>(tag));
    // The byte is written before the duration exits and the recheck run, so they find the new
    // system in the image.
    form_.image().setByte(layout::kToneSystem, choice.toneSystemByte);
    const ViewArrays& a = form_.arrays();
    // Either duration edit may be absent, and then its text is not shown.
    if (a.edtToneDur[1])
        a.edtToneDur[1]->setText(choice.tone2DurationText);
    if (a.edtToneDur[2])
        a.edtToneDur[2]->setText(choice.groupCallDurationText);
    if (form_.links.runToneDurationExits)
        form_.links.runToneDurationExits();
    RecheckTones();
}

void CallEditors::RecheckTones()
{
    // Each slot in ToneRecheckOrder is left again as if the user had left it, which checks every
    // tone against the newly chosen system.
    for (const ToneSlotRef& slot : ToneRecheckOrder())
        ToneExit(slot);
}

void CallEditors::OpenToneTable(ToneTable table)
{
    // An empty result means no tone was picked. The target box still runs ToneExit, so its text is
    // checked again either way.
    const std::optional<int> picked = form_.host().PickTone(table);

    // The pick goes into the tone box the user is in (the one entered or
    // double-clicked last), never into several boxes at once: a tone 1 box
    // left a moment ago would otherwise take the same tone as the box the
    // user meant.
    nq::CurrentToneSlot current;
    current.index = form_.session().CurrentToneSlot;
    current.last = form_.session().LastToneKind;
    // Both tables fill the box on every channel page: a pick that left the
    // box of F3..F5 empty would look to the user as if the table were broken.
    const std::optional<ToneSlotRef> target = current.TableTarget(form_.session().ActivePageCode);
    if (target) {
        if (picked)
            ToneBox(*target)->setText(ToneTableText(*picked));
        ToneExit(*target);
    }
    // The remembered slots and last kind are cleared whether or not a target was found or a tone
    // was picked.
    form_.session().CurrentToneSlot = {-1, -1, -1};
    form_.session().LastToneKind.reset();
}

} // namespace nq
