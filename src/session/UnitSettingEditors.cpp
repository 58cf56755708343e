/*
 * Wires the unit-wide setting controls to their handlers and applies the decisions the rules
 * return. The constructor attaches each family of handlers, registers the refresh steps and fills
 * the rememberSwitchModes link that the factory restore calls. Notices, image writes, shown texts
 * and focus moves all go through the private helpers here, which apply them in one fixed order.
 * Each refresh step redisplays its controls from the image, and some of them also call a handler,
 * because setting a control from code runs none.
 */
#include "UnitSettingEditors.h"

#include "EditorKeys.h"

#include "Battery.h"
#include "DecoderTiming.h"
#include "ViewForm.h"
#include "SettingPage.h"


#include <optional>

namespace nq {

UnitSettingEditors::UnitSettingEditors(ViewForm& form) : form_(form)
{
    AttachBattery();
    AttachSettingPage();
    AttachFunctionSwitches();
    AttachDecoderTiming();
    AttachRefresh();
    // The factory restore hands over the switch-mode selections to remember.
    form.links.rememberSwitchModes = [this](bool oneChannel, const SwitchModeSelections& modes) {
        SetRememberedSwitchModes(oneChannel ? SwitchModeSet::OneChannel : SwitchModeSet::MultiChannel, modes);
    };
}

// ---- applying decisions ---------------------------------------------------------------

void UnitSettingEditors::Show(const Notice& notice)
{
    ShowNotice(form_.messages(), notice);
}

void UnitSettingEditors::Apply(const ImageWrites& writes)
{
    ApplyWrites(form_.image(), writes);
}

// The notice comes first. Writes happen only when the decision is accepted, but d.show is shown
// either way, so a refused entry still gets its text replaced. Focus goes last: back to the edit,
// or away to the sink.
void UnitSettingEditors::Apply(view::Edit* edit, const EditDecision& d)
{
    if (d.notice)
        Show(*d.notice);
    if (d.accepted)
        Apply(d.writes);
    if (d.show)
        edit->setText(QString::fromStdString(*d.show));
    if (d.focus == FocusAfter::BackToEdit)
        form_.events().ReturnFocus(edit);
    else if (d.focus == FocusAfter::ToFocusSink)
        form_.FocusSink();
}

// Returns true when the key is consumed. A typed character is judged by rule together with the
// edit's current text, and keys that yield no character pass untouched.
bool UnitSettingEditors::FilterKey(view::Edit* edit, const KeyPress& e, KeyDecision (*rule)(std::string_view, char32_t))
{
    const auto key = TypedKeyChar(e);
    if (!key)
        return false;
    const KeyDecision d = rule(edit->text().toStdString(), *key);
    switch (d.verdict) {
    case KeyVerdict::Pass:
        return false;
    case KeyVerdict::Swallow:
        if (d.notice)
            Show(*d.notice);
        // A message box may have taken the focus; when it has not, there is
        // nothing to give back.
        if (d.focusBack && !form_.host().HasFocus(*edit))
            form_.events().ReturnFocus(edit);
        return true;
    // Both Enter verdicts end the same way here. The exit handler that the focus change triggers
    // does the rest.
    case KeyVerdict::EnterToSink:
    case KeyVerdict::EnterRunsExit:
        // Leaving for the focus sink runs the edit's exit handler.
        form_.FocusSink();
        return true;
    }
    // Reached only for a verdict value outside the four cases.
    return false;
}

void UnitSettingEditors::MakeIntegerEdit(view::Edit* edit)
{
    // Entering empties the edit, so that leaving it untouched shows the
    // stored value again.
    form_.events().OnEnter(edit, [edit] { edit->clear(); });
    // This rule ignores the text, so an integer edit judges each key on its own.
    form_.events().OnKeyPress(edit, [this, edit](const KeyPress& e) {
        return FilterKey(edit, e, [](std::string_view, char32_t key) { return IntegerKeyPress(key); });
    });
}

// ---- file commands ------------------------------------------------------------------

bool UnitSettingEditors::IsOneChannel() const
{
    return form_.chkOneChannel->isChecked();
}

// Always stores the set in the session. Only the one-channel set also reaches the screen: the
// multi-channel set returns before the lists are touched.
void UnitSettingEditors::SetRememberedSwitchModes(SwitchModeSet set, const SwitchModeSelections& modes)
{
    form_.session().RememberedSwitchModes(set) = modes;
    if (set == SwitchModeSet::MultiChannel)
        return;
    // Entry s of modes (s = 0..3) becomes the current item of the list for switch s.
    for (int s = 0; s < 4; ++s)
        form_.arrays().cboC1FunMode[size_t(s)]->setCurrentIndex(modes[size_t(s)]);
}

SwitchModeSelections UnitSettingEditors::RememberedSwitchModes(SwitchModeSet set) const
{
    return form_.session().RememberedSwitchModes(set);
}

// ---- refresh ------------------------------------------------------------------------

void UnitSettingEditors::AttachRefresh()
{
    using namespace refresh_step;
    form_.AddRefreshStep(kFixedAlertTime,
                         [this] { form_.chkEnableAlertTime->setChecked(FixedAlertTimeChecked(form_.image())); });
    form_.AddRefreshStep(kDecoderBandwidth, [this] { ShowDecoderBandwidth(); });
    form_.AddRefreshStep(kUnitOptions, [this] { ShowUnitOptions(); });
    form_.AddRefreshStep(kResetReminderRecord, [this] { ShowResetOptions(); });
    form_.AddRefreshStep(kTonalitySwitchTiming, [this] {
        ComputeTonalities();
        ShowFunctionSwitches();
        ShowScanChannels();
        ShowToneDurations();
        form_.edtGapMax->setText(QString::fromStdString(ByteCountText(form_.image(), layout::kGapMax)));
        ShowToneLimits();
        form_.edtNoiseLimit->setText(QString::fromStdString(ByteCountText(form_.image(), layout::kNoiseLimit)));
    });
    form_.AddRefreshStep(kSettingsAgain, [this] {
        ShowResetControl();
        form_.edtDelay->setText(QString::fromStdString(DelayText(form_.image())));
        // This pass takes any stored reminder to the nearest item and stores that.
        form_.cboReminder->setCurrentIndex(ReminderItemByRange(form_.image()));
        // Setting the index from code runs no handler, so the step calls it here to store the item
        // it picked.
        cboReminderClick();
        // When the image matches no item, -1 leaves the list with no item current.
        form_.cboRecordMax->setCurrentIndex(RecordSectionsItem(form_.image()).value_or(-1));
        // The nq:: prefix calls the free rule of the same name, not the member
        // ShowDecoderBandwidth.
        form_.cboBandWidth->setCurrentIndex(nq::ShowDecoderBandwidth(form_.image()).item.value_or(-1));
    });
    form_.AddRefreshStep(kFunctionOptions, [this] {
        ShowFunctionOptions();
        ShowBatterySettings();
    });
    form_.AddRefreshStep(kPriorityScanPeriod, [this] {
        // The circle item is derived from two image bytes together, the priority scan count and
        // the second battery-save byte.
        SelectCircle(CircleItemFor(form_.image().byte(layout::kPriorityScanCount),
                                   form_.image().byte(layout::kBatterySave2)));
    });
}

} // namespace nq
