// Battery gauge levels, shutdown level and mode, alert period, the two
// battery-save times, the priority-scan count and its period list.

#include "Battery.h"
#include "ViewForm.h"
#include "UnitSettingEditors.h"


namespace nq {

// Wires the battery controls. The three gauge combos share one handler that receives the combo
// that changed. Both battery-save edits share one exit handler, which tells them apart with TagOf.
// Each edit is made integer-only before its exit handler is attached.
void UnitSettingEditors::AttachBattery()
{
    const auto& bat = form_.arrays().cboBat;
    for (int tag = kGaugeLow; tag <= kGaugeHigh; ++tag) {
        view::Combo* c = bat[size_t(tag)];
        form_.events().OnActivated(c, [this, c] { cboBatHighChange(c); });
    }
    form_.events().OnActivated(form_.cboMuteBat, [this] { cboMuteBatChange(); });
    form_.events().OnActivated(form_.cboPeriodBat, [this] { cboPeriodBatClick(); });
    form_.events().OnClicked(form_.chkLowPowSleep, [this] { chkLowPowSleepClick(); });
    form_.events().OnActivated(form_.cboCircle, [this] { cboCircleClick(); });

    for (view::Edit* e : {form_.edtBS_Period0, form_.edtBS_Period1}) {
        MakeIntegerEdit(e);
        form_.events().OnExit(e, [this, e] { edtBS_Period0Exit(e); });
    }
    MakeIntegerEdit(form_.edtPriorityScanF1);
    form_.events().OnExit(form_.edtPriorityScanF1, [this] { edtPriorityScanF1Exit(); });
}

// The gauge levels are checked together, so all three current texts are passed. A refusal reloads
// every battery setting from the image and returns focus to the changed combo without writing.
void UnitSettingEditors::cboBatHighChange(view::Combo* changed)
{
    const auto& bat = form_.arrays().cboBat;
    const std::string low = bat[kGaugeLow]->currentText().toStdString();
    const std::string medium = bat[kGaugeMedium]->currentText().toStdString();
    const std::string high = bat[kGaugeHigh]->currentText().toStdString();
    const GaugeDecision d = BatteryGaugeChange(TagOf(changed), {low, medium, high});
    if (d.notice)
        Show(*d.notice);
    if (d.restoreFromImage) {
        ShowBatterySettings();
        form_.host().SetFocus(*changed);
        return;
    }
    if (d.accepted)
        Apply(d.writes);
}

void UnitSettingEditors::ShowBatterySettings()
{
    const BatteryView view = nq::ShowBatterySettings(form_.image());
    // The image-derived writes are applied before the lists are set.
    Apply(view.writes);
    const auto& bat = form_.arrays().cboBat;
    // gaugeItems is indexed by tag minus one, while the combo array is indexed by tag. An item
    // without a value leaves its combo as it is.
    for (int tag = kGaugeLow; tag <= kGaugeHigh; ++tag)
        if (const auto item = view.gaugeItems[size_t(tag - 1)])
            bat[size_t(tag)]->setCurrentIndex(*item);
    if (view.shutdownItem) {
        form_.cboMuteBat->setCurrentIndex(*view.shutdownItem);
        // The shutdown handler is called directly so that its write follows the newly set item.
        cboMuteBatChange();
    }
    form_.cboPeriodBat->setCurrentIndex(view.alertPeriodItem);
}

void UnitSettingEditors::cboMuteBatChange()
{
    // Writes only when the level text maps to a write.
    if (const auto w = ShutdownLevelChange(form_.cboMuteBat->currentText().toStdString()))
        Apply({*w});
}

void UnitSettingEditors::cboPeriodBatClick()
{
    if (const auto w = AlertPeriodClick(form_.cboPeriodBat->currentIndex()))
        Apply({*w});
}

void UnitSettingEditors::chkLowPowSleepClick()
{
    Apply({ShutdownModeClick(form_.image(), form_.chkLowPowSleep->isChecked())});
}

void UnitSettingEditors::SelectCircle(int item)
{
    form_.cboCircle->setCurrentIndex(item);
}

void UnitSettingEditors::edtBS_Period0Exit(view::Edit* edit)
{
    // The battery-save entry is judged together with the priority-scan text, and the decision may
    // also move the circle list.
    const PowerEditDecision d = BatterySaveExit(form_.image(), TagOf(edit), edit->text().toStdString(),
                                                form_.edtPriorityScanF1->text().toStdString());
    Apply(edit, d);
    if (d.circleItem)
        SelectCircle(*d.circleItem);
}

void UnitSettingEditors::edtPriorityScanF1Exit()
{
    // The priority-scan entry is judged together with the second battery-save period's text.
    const PowerEditDecision d = PriorityScanExit(form_.image(), form_.edtPriorityScanF1->text().toStdString(),
                                                 form_.edtBS_Period1->text().toStdString());
    Apply(form_.edtPriorityScanF1, d);
    if (d.circleItem)
        SelectCircle(*d.circleItem);
}

void UnitSettingEditors::cboCircleClick()
{
    const PowerEditDecision d = CircleClick(form_.image(), form_.cboCircle->currentIndex());
    // The circle decision is applied to the priority-scan edit and may reselect the circle item.
    Apply(form_.edtPriorityScanF1, d);
    if (d.circleItem)
        SelectCircle(*d.circleItem);
}

} // namespace nq
