#include "CallEditors.h"

#include "FocusEvents.h"
#include "MainWindow.h"
#include "PlectronToneTableDialog.h"
#include "ToneCodec.h"
#include "ToneTableDialog.h"

#include <QKeyEvent>
#include <QRadioButton>

namespace nq {

std::optional<QChar> TypedChar(const QKeyEvent* e)
{
    if (IsEnterKey(e))
        return kEnterKey;
    if (e->key() == Qt::Key_Backspace)
        return kBackspaceKey;
    const QString text = e->text();
    if (text.isEmpty())
        return std::nullopt;
    return text.front();
}

CallRowControls CallRowControlsOf(const ControlArrays& a, int ch, CallRef call)
{
    CallRowControls r;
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

CallEditors::CallEditors(TForm1& form) : QObject(&form), form_(form)
{
    // Created once with the window and kept, so each table keeps the cell
    // selected last from one opening to the next.
    toneTable_ = new TForm2(&form);
    plectronTable_ = new TfrmPlectronTbl(&form);

    AttachToneEditors();
    AttachCallRowEditors();
    AttachDutyEditors();
    RegisterRefresh();

    form.links.recheckTones = [this] { RecheckTones(); };
    form.links.refreshAlertTimes = [this] { FixedAlertTimeSwitched(); };

    // Another page may have changed what the rows depend on (the fixed
    // alert time, a loaded image): a channel page shows its rows afresh.
    connect(&form, &TForm1::channelPageActivated, this, [this](int channel) {
        ApplyCallEnables(channel);
        ApplyGroupCallEnables(channel);
    });
}

void CallEditors::RegisterRefresh()
{
    form_.AddRefreshStep(refresh_step::kToneSystem, [this] {
        // Only the button follows the byte; an unknown value shows
        // "Standard" and stays as it is until a button is clicked.
        const ToneSystem system = ToneSystemFromByte(form_.image().byte(layout::kToneSystem));
        form_.arrays().radToneSystem[static_cast<int>(system)]->setChecked(true);
    });
    form_.AddRefreshStep(refresh_step::kCallRows, [this] {
        for (int ch = 0; ch < kChannelCount; ++ch)
            RefreshCallRows(ch);
    });
    form_.AddRefreshStep(refresh_step::kSwitchDuties, [this] {
        for (int ch = 0; ch < kChannelCount; ++ch)
            RefreshDuties(ch);
    });
}

void AttachCallEditors(TForm1& form)
{
    new CallEditors(form);
}

} // namespace nq
