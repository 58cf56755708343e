// The call and group-call rows of the five channel pages: enable, tone
// type, alert pattern, alert time and priority, with the enabling of the
// rows' controls.

#include "CallEditors.h"

#include "CallEntry.h"
#include "ViewForm.h"
#include "ToneEntry.h"


namespace nq {

namespace {

// Every call of a channel: calls #1..#10, then group calls #1..#5.
template <class Fn>
void ForEachCall(bool groups, Fn&& fn)
{
    // One family per call: callers wanting calls and group calls loop over {false, true}, calls
    // first.
    const int n = groups ? kGroupCallCount : kCallCount;
    for (int i = 0; i < n; ++i)
        fn(groups ? CallRef::Group(i) : CallRef::Call(i));
}

// Every control but the pattern, duty boxes and alert-time trio follows s.on; those three have
// their own flags from CallRowStateOf.
void ApplyRowEnables(ViewForm& form, int ch, CallRef call)
{
    const CallRowState s = CallRowStateOf(form.image(), ch, call);
    const CallRowControls r = CallRowControlsOf(form.arrays(), ch, call);
    r.enable->setChecked(s.on);
    r.panel->setEnabled(s.on);
    r.tone1->setEnabled(s.on);
    // Group-call rows have no second tone box, so tone2 stays nullptr there.
    if (r.tone2)
        r.tone2->setEnabled(s.on);
    r.toneType->setEnabled(s.on);
    r.pattern->setEnabled(s.patternEnabled);
    for (view::Frame* p : r.dutyPanels)
        p->setEnabled(s.on);
    for (int sw = 0; sw < kSwitchCount; ++sw)
        r.duty[sw]->setEnabled(s.dutyBoxEnabled[sw]);
    r.alertTime->setEnabled(s.alertTimeEnabled);
    r.seconds->setEnabled(s.alertTimeEnabled);
    r.secondsUnit->setEnabled(s.alertTimeEnabled);
    r.priority->setEnabled(s.on);
}

} // namespace

void CallEditors::AttachCallRowEditors()
{
    // ev is the same object as form_.events(); both spellings attach to it.
    ViewEvents& ev = form_.events();
    for (int ch = 0; ch < kChannelCount; ++ch) {
        for (bool groups : {false, true}) {
            ForEachCall(groups, [&](CallRef call) {
                const CallRowControls r = CallRowControlsOf(form_.arrays(), ch, call);
                form_.events().OnClicked(r.enable, [this, ch, call] { CallEnableClick(ch, call); });
                form_.events().OnActivated(r.toneType, [this, ch, call](int item) { ToneTypeClick(ch, call, item); });
                form_.events().OnActivated(r.alertTime, [this, ch, call](int item) { AlertModeClick(ch, call, item); });
                form_.events().OnClicked(r.priority, [this, ch, call] { PriorityClick(ch, call); });

                ev.OnEnter(r.pattern, [this, ch, call] { PatternEnter(ch, call); });
                ev.OnKeyPress(r.pattern, [this, ch, call](const KeyPress& e) { return PatternKeyPress(ch, call, e); });
                ev.OnExit(r.pattern, [this, ch, call] { PatternExit(ch, call); });
                // Patterns are shown in capitals, whatever case is typed.
                view::Edit* pattern = r.pattern;
                // Uppercasing sets the text only when it changes something, and the caret is saved
                // before and put back after so typing continues in place.
                form_.events().OnTextEdited(pattern, [this, pattern](const QString& text) {
                    const QString upper = text.toUpper();
                    if (upper != text) {
                        const int caret = form_.host().CursorPosition(*pattern);
                        pattern->setText(upper);
                        form_.host().SetCursorPosition(*pattern, caret);
                    }
                });

                ev.OnEnter(r.seconds, [this, ch, call] { SecondsEnter(ch, call); });
                ev.OnKeyPress(r.seconds, [this, ch, call](const KeyPress& e) { return SecondsKeyPress(ch, call, e); });
                ev.OnExit(r.seconds, [this, ch, call] { SecondsExit(ch, call); });
            });
        }
    }
}

void CallEditors::ApplyCallEnables(int channel)
{
    ForEachCall(false, [&](CallRef call) { ApplyRowEnables(form_, channel, call); });
}

void CallEditors::ApplyGroupCallEnables(int channel)
{
    ForEachCall(true, [&](CallRef call) { ApplyRowEnables(form_, channel, call); });
}

void CallEditors::CallEnableClick(int channel, CallRef call)
{
    // The box is read after the click, so on is its new state; the whole family of rows is then
    // redrawn, not only the clicked one.
    const bool on = CallRowControlsOf(form_.arrays(), channel, call).enable->isChecked();
    SetCallEnabled(form_.image(), channel, call, on);
    if (call.group)
        ApplyGroupCallEnables(channel);
    else
        ApplyCallEnables(channel);
    // A call that comes on has its tones checked against those already on.
    if (on)
        for (const ToneSlotRef& slot : CallToneSlots(channel, call))
            ToneExit(slot);
}

void CallEditors::ToneTypeClick(int channel, CallRef call, int item)
{
    SetToneType(form_.image(), channel, call, item);
    // Whether the pattern box is editable depends only on the chosen tone-type item.
    CallRowControlsOf(form_.arrays(), channel, call).pattern->setEnabled(PatternEditable(item));
}

void CallEditors::PatternEnter(int channel, CallRef call)
{
    CallRowControlsOf(form_.arrays(), channel, call).pattern->clear();
}

bool CallEditors::PatternKeyPress(int channel, CallRef call, const KeyPress& e)
{
    // Keys that type nothing return false and pass through.
    const std::optional<QChar> c = TypedChar(e);
    if (!c)
        return false;
    const QString text = CallRowControlsOf(form_.arrays(), channel, call).pattern->text();
    // Pass lets the key through; Drop swallows it; DropWithMessage swallows it with an error box;
    // Commit moves focus to the sink, whose leave runs PatternExit to store the entry.
    switch (PatternKeyFilter(text, *c, PatternCommitsWhenFull(channel, call))) {
    case PatternKeyVerdict::Pass: return false;
    case PatternKeyVerdict::Drop: return true;
    case PatternKeyVerdict::DropWithMessage:
        form_.messages().ShowMessage(kPatternKeyMessage, kPatternKeyCaption, MessageIcon::Error);
        return true;
    case PatternKeyVerdict::Commit:
        form_.FocusSink();
        return true;
    }
    // Reached only for a verdict not listed, which is dropped.
    return true;
}

void CallEditors::PatternExit(int channel, CallRef call)
{
    view::Edit* box = CallRowControlsOf(form_.arrays(), channel, call).pattern;
    // A write puts kPatternBytes bytes at d.offset; the box always gets d.boxText, even when
    // nothing is written.
    const PatternLeaveDecision d = PatternLeave(box->text(), form_.image(), channel, call);
    if (d.write)
        for (int i = 0; i < layout::kPatternBytes; ++i)
            form_.image().setByte(d.offset + i, (*d.write)[i]);
    box->setText(d.boxText);
    if (!d.message.isEmpty())
        form_.messages().ShowMessage(d.message, kPatternKeyCaption, MessageIcon::Error);
}

void CallEditors::AlertModeClick(int channel, CallRef call, int item)
{
    // Item 1 is the fixed alert time, matching ShowAlertTimes; the byte is written on every click.
    const AlertModeChoice c = ChooseAlertMode(channel, call, item == 1);
    form_.image().setByte(c.offset, c.value);
    const CallRowControls r = CallRowControlsOf(form_.arrays(), channel, call);
    r.seconds->setText(c.secondsText);
    r.seconds->setVisible(c.secondsVisible);
    r.secondsUnit->setVisible(c.secondsVisible);
}

void CallEditors::SecondsEnter(int channel, CallRef call)
{
    CallRowControlsOf(form_.arrays(), channel, call).seconds->clear();
}

bool CallEditors::SecondsKeyPress(int channel, CallRef call, const KeyPress& e)
{
    const std::optional<QChar> c = TypedChar(e);
    if (!c)
        return false;
    if (*c == kEnterKey) {
        // The entry is taken here; leaving for the focus sink then takes
        // the text it left once more, which stores the same value. A refusal
        // that gives the focus back keeps it in the box.
        SecondsExit(channel, call);
        form_.FocusSink();
        return true;
    }
    const QString text = CallRowControlsOf(form_.arrays(), channel, call).seconds->text();
    // Any verdict other than Pass drops the key.
    return DecimalKeyFilter(text, *c) != ToneKeyVerdict::Pass;
}

void CallEditors::SecondsExit(int channel, CallRef call)
{
    const CallRowControls r = CallRowControlsOf(form_.arrays(), channel, call);
    // The fixed flag comes from the alert list standing at index 1.
    const SecondsLeaveDecision d = SecondsLeave(r.seconds->text(), r.alertTime->currentIndex() == 1, channel, call);
    if (d.write)
        form_.image().setByte(d.offset, *d.write);
    // The box text is replaced only when the value was stored; other outcomes leave it to the
    // refresh below.
    if (d.outcome == SecondsLeaveDecision::Outcome::Stored)
        r.seconds->setText(d.boxText);
    if (!d.message.isEmpty())
        form_.messages().ShowMessage(d.message);
    // focusBack returns focus to the seconds box so the refused entry can be corrected.
    if (d.focusBack)
        form_.events().ReturnFocus(r.seconds);
    if (d.refreshAlertTimes)
        ShowAlertTimes(channel);
}

void CallEditors::PriorityClick(int channel, CallRef call)
{
    SetPriority(form_.image(), channel, call, CallRowControlsOf(form_.arrays(), channel, call).priority->isChecked());
}

void CallEditors::ShowAlertTimes(int channel)
{
    for (bool groups : {false, true})
        ForEachCall(groups, [&](CallRef call) {
            const AlertTimeView v = AlertTimeViewOf(form_.image(), channel, call);
            const CallRowControls r = CallRowControlsOf(form_.arrays(), channel, call);
            // Index 1 shows a fixed time, 0 otherwise.
            r.alertTime->setCurrentIndex(v.fixed ? 1 : 0);
            r.seconds->setText(v.secondsText);
            r.seconds->setVisible(v.secondsVisible);
            r.secondsUnit->setVisible(v.secondsVisible);
        });
}

void CallEditors::FixedAlertTimeSwitched()
{
    // Only F1 and F2 carry their fixed times over a switch-off; the other
    // channels follow when their page is shown.
    if (!FixedAlertTimeEnabled(form_.image())) {
        ClearFixedAlertTimes(form_.image());
        ShowAlertTimes(0);
        ShowAlertTimes(1);
    }
    // Row enabling for channels 0 and 1 is redrawn whichever way the switch went.
    for (int ch = 0; ch < 2; ++ch) {
        ApplyCallEnables(ch);
        ApplyGroupCallEnables(ch);
    }
}

// The order runs: tone boxes, pattern texts, tone types, enabling of both row families,
// priorities, then alert times last.
void CallEditors::RefreshCallRows(int channel)
{
    ShowCallTones(channel);
    ShowGroupTones(channel);
    const PagerImage& image = form_.image();
    for (bool groups : {false, true})
        ForEachCall(groups, [&](CallRef call) {
            CallRowControlsOf(form_.arrays(), channel, call).pattern->setText(PatternText(image, channel, call));
        });
    for (bool groups : {false, true})
        ForEachCall(groups, [&](CallRef call) {
            CallRowControlsOf(form_.arrays(), channel, call)
                .toneType->setCurrentIndex(ToneTypeItem(ToneTypeOf(image, channel, call)));
        });
    ApplyCallEnables(channel);
    ApplyGroupCallEnables(channel);
    for (bool groups : {false, true})
        ForEachCall(groups, [&](CallRef call) {
            CallRowControlsOf(form_.arrays(), channel, call).priority->setChecked(PriorityOf(image, channel, call));
        });
    ShowAlertTimes(channel);
}

} // namespace nq
