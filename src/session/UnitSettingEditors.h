#pragma once
// The unit-wide settings of the main window: battery levels and power save
// (System and Advance Setting pages), the Setting page with its option
// boxes, reset control, reminder, record sections, carrier-off delay,
// alert tonalities and the eight function switches, the hidden One Channel
// option, "Enable Fixed Alert Time", and the decoder timing values.
//
// Every handler reads its control, asks the rule in radio/ what to do and
// applies the answer: image bytes, texts, messages, focus. The handlers are
// attached to user actions only (clicked, activated, leaving an edit), so
// setting a control from code runs none of them unless a refresh step says
// so, and then the step calls the handler itself.

#include "EditorKeys.h"
#include "FunctionSwitches.h"
#include "RadioDecision.h"
#include "ViewForm.h"


#include <array>
#include <string_view>


namespace nq {

class ViewForm;

class UnitSettingEditors {
public:
    // Attaches the handlers, registers the refresh steps and fills the
    // editor links this family owns. The form owns the editors.
    explicit UnitSettingEditors(ViewForm& form);

    // ---- for the file commands ------------------------------------------------
    // Whether "One Channel" is ticked (the factory restore keeps it).
    bool IsOneChannel() const;
    // The remembered selections of the SW-A..SW-D mode lists of one set; the
    // one-channel lists show theirs at once.
    void SetRememberedSwitchModes(SwitchModeSet set, const SwitchModeSelections& modes);
    SwitchModeSelections RememberedSwitchModes(SwitchModeSet set) const;

    // ---- handlers (also run by the refresh and by other families) ----------------
    // Battery
    void cboBatHighChange(view::Combo* changed);
    void cboMuteBatChange();
    void cboPeriodBatClick();
    void chkLowPowSleepClick();
    void edtBS_Period0Exit(view::Edit* edit);
    void edtPriorityScanF1Exit();
    void cboCircleClick();
    void ShowBatterySettings();
    // Setting page
    void chkSysPrivacyClick(view::Check* box);
    void chkFunAnnounceClick(view::Check* box);
    void chkSpeedUpClick();
    void chkSQLRecClick();
    void cboResetConClick();
    void edtDelayExit();
    void cboReminderClick();
    void cboRecordMaxClick();
    void edtSquelchExit();
    void edtTonality0Exit(view::Edit* edit);
    void ComputeTonalities();
    void chkOneChannelClick();
    // Shows "One Channel" switched on or off with the effects the session
    // returned for the one-channel mode lists.
    void ShowOneChannel(bool one, const OneChannelEffects& effects);
    void chkEnableAlertTimeClick();
    // Function switches, s = 0..7 (SW-A..SW-H)
    void cboC5FunMode0Click(int s);
    void cboC1FunMode0Click(int s);
    void cboFunAType0Click(int s);
    void chkFunPTListen0Click(int s);
    void cboScanC10Click(int s);
    void cboScanC20Click(int s);
    void ShowFunctionSwitches();
    void ShowScanChannels();
    // Decoder timing
    void edtDecorderResetExit();
    void edtRFDelayExit();
    void edtNoiseLimitExit();
    void edtToneDur0Exit(view::Edit* edit);
    void edtToneLimit0Exit(view::Edit* edit);
    void edtGapMaxExit();
    void cboBandWidthClick();
    void cboAUXDBClick();
    void ShowToneDurations();
    void ShowToneLimits();

private:
    void AttachBattery();
    void AttachSettingPage();
    void AttachFunctionSwitches();
    void AttachDecoderTiming();
    void AttachRefresh();

    // Applying rule decisions.
    void Show(const Notice& notice);
    void Apply(const ImageWrites& writes);
    void Apply(view::Edit* edit, const EditDecision& d);
    void SelectCircle(int item);
    // The integer edits: emptied on entering, digits only.
    void MakeIntegerEdit(view::Edit* edit);
    bool FilterKey(view::Edit* edit, const KeyPress& e, KeyDecision (*rule)(std::string_view, char32_t));
    bool FilterIntegerKey(view::Edit* edit, const KeyPress& e);
    // A one-byte count edit (RF delay, noise limit, carrier-off delay).
    void ByteCountExit(view::Edit* edit, int offset);

    // Refresh parts.
    void ShowResetOptions();
    void ShowUnitOptions();
    void ShowFunctionOptions();
    void ShowDecoderBandwidth();
    void ShowResetControl();
    void ApplySwitchModeEffect(int s, const SwitchModeEffect& e);
    void ShowSwitchModeEffect(int s, const SwitchModeEffect& e);

    ViewForm& form_;
};

} // namespace nq
