#pragma once
// The editors of the channel pages' "Call Tone" groups: tone boxes, the
// tone-system selector and the two tone table dialogs, the call rows
// (enable, tone type, pattern, alert time, priority) and the function-switch
// duty boxes. One handler per family serves all five channels; each reads the
// control, asks the rules in src/calls and carries the decision out on the
// form (image bytes, texts, enabling, messages, focus).

#include "EditorKeys.h"
#include "ImageLayout.h"
#include "ToneSlot.h"
#include "ViewForm.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>


namespace nq {

class ViewForm;
enum class ToneSystem;
enum class ToneTable;

class CallEditors {
public:
    // Attaches every handler of the families to the form's controls,
    // registers the refresh steps and fills the editor links it owns. The
    // form owns the object.
    explicit CallEditors(ViewForm& form);

    // ---- tone boxes -------------------------------------------------------------
    // The box of a slot (control arrays by channel, kind and Tag).
    view::Edit* ToneBox(ToneSlotRef slot) const;
    void ToneEnter(ToneSlotRef slot);
    // Returns true to drop the key.
    bool ToneKeyPress(ToneSlotRef slot, const KeyPress& e);
    // The tone leave processing on the box as it stands.
    void ToneExit(ToneSlotRef slot);
    void ToneDoubleClick(ToneSlotRef slot);
    // The tone system checked now on the radio buttons.
    ToneSystem CheckedToneSystem() const;
    // Tone-system radio button clicked (Tag 0 Standard, 1 User, 2 Plectron).
    void ToneSystemClick(int tag);
    // The leave processing over the F1/F2 re-check order.
    void RecheckTones();
    // Sets the call tone boxes (20) or the group tone boxes (5) of a channel
    // from the image.
    void ShowCallTones(int channel);
    void ShowGroupTones(int channel);
    // Lets the user pick from a tone table and carries out the pick or the cancel.
    void OpenToneTable(ToneTable table);

    // ---- call rows --------------------------------------------------------------------
    void ApplyCallEnables(int channel);      // the ten call rows
    void ApplyGroupCallEnables(int channel); // the five group-call rows
    void CallEnableClick(int channel, CallRef call);
    void ToneTypeClick(int channel, CallRef call, int item);
    void PatternEnter(int channel, CallRef call);
    bool PatternKeyPress(int channel, CallRef call, const KeyPress& e);
    void PatternExit(int channel, CallRef call);
    void AlertModeClick(int channel, CallRef call, int item);
    void SecondsEnter(int channel, CallRef call);
    bool SecondsKeyPress(int channel, CallRef call, const KeyPress& e);
    void SecondsExit(int channel, CallRef call);
    void PriorityClick(int channel, CallRef call);
    // The alert-time list and seconds box of every call and group call of a
    // channel from the image.
    void ShowAlertTimes(int channel);
    // "Enable Fixed Alert Time" has been switched (byte 410 already written).
    void FixedAlertTimeSwitched();
    // Step 8 of the refresh for one channel.
    void RefreshCallRows(int channel);

    // ---- duties -------------------------------------------------------------------------
    void DutyHeaderClick(int channel, int sw);
    void DutyClick(int channel, int sw, CallRef call);
    // Step 15 of the refresh for one channel.
    void RefreshDuties(int channel);

private:
    void AttachToneEditors();
    void AttachCallRowEditors();
    void AttachDutyEditors();
    void RegisterRefresh();
    void ShowToneHint(int channel);

    ViewForm& form_;
};

// The controls of one call or group-call row of a channel page (of the
// form, or of the window's widgets).
template <class Types>
struct BasicCallRowControls {
    typename Types::Check* enable = nullptr;    // chkF1Call0 / chkF1GCall0
    typename Types::Frame* panel = nullptr;     // panF1Call0 / panF1GCall0
    typename Types::Edit* tone1 = nullptr;      // edtF1T10 / edtF1GT0
    typename Types::Edit* tone2 = nullptr;      // edtF1T20; none for a group call
    typename Types::Combo* toneType = nullptr;
    typename Types::Edit* pattern = nullptr;
    typename Types::Combo* alertTime = nullptr;
    typename Types::Edit* seconds = nullptr;
    typename Types::Label* secondsUnit = nullptr;
    typename Types::Check* priority = nullptr;
    std::array<typename Types::Frame*, 2> dutyPanels{};          // SW-A~SW-D, SW-E~SW-H
    std::array<typename Types::Check*, kSwitchCount> duty{};     // SW-A..SW-H
};
using CallRowControls = BasicCallRowControls<ViewControlTypes>;

template <class Types>
BasicCallRowControls<Types> CallRowControlsOf(const BasicControlArrays<Types>& a, int ch, CallRef call)
{
    BasicCallRowControls<Types> r;
    const int i = call.index;
    if (call.group) {
        r.enable = a.chkGCall[ch][i];
        r.panel = a.panGCall[ch][i];
        r.tone1 = a.edtGT[ch][i];
        r.toneType = a.cboGTType[ch][i];
        r.pattern = a.edtGPatten[ch][i];
        r.alertTime = a.cboGATime[ch][i];
        r.seconds = a.edtGATime[ch][i];
        r.secondsUnit = a.lblGATsec[ch][i];
        r.priority = a.chkGPriority[ch][i];
        r.dutyPanels = {a.panGDuty[ch][i], a.panGDuty[ch][i + kGroupCallCount]};
        for (int sw = 0; sw < kSwitchCount; ++sw)
            r.duty[sw] = a.chkGS[ch][sw][i];
    } else {
        r.enable = a.chkCall[ch][i];
        r.panel = a.panCall[ch][i];
        r.tone1 = a.edtT1[ch][i];
        r.tone2 = a.edtT2[ch][i];
        r.toneType = a.cboTType[ch][i];
        r.pattern = a.edtPatten[ch][i];
        r.alertTime = a.cboATime[ch][i];
        r.seconds = a.edtATime[ch][i];
        r.secondsUnit = a.lblATsec[ch][i];
        r.priority = a.chkPriority[ch][i];
        r.dutyPanels = {a.panDuty[ch][i], a.panDuty[ch][i + kCallCount]};
        for (int sw = 0; sw < kSwitchCount; ++sw)
            r.duty[sw] = a.chkS[ch][sw][i];
    }
    return r;
}

// The character a key press types as the key filters judge it: Enter is
// character 13 and Backspace 8; nullopt for keys that type nothing (arrows,
// Delete, function keys), which the filters let through.
std::optional<QChar> TypedChar(const KeyPress& e);


} // namespace nq
