#pragma once
// The editors of the channel pages' "Call Tone" groups: tone boxes, the
// tone-system selector and the two tone table dialogs, the call rows
// (enable, tone type, pattern, alert time, priority) and the function-switch
// duty boxes. One handler per family serves all five channels; each reads the
// widget, asks the rules in src/calls and carries the decision out on the
// window (image bytes, texts, enabling, messages, focus).

#include "ImageLayout.h"
#include "ToneSlot.h"

#include <QChar>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;

namespace nq {

struct ControlArrays;
class TForm1;
class TForm2;
class TfrmPlectronTbl;
enum class ToneSystem;
enum class ToneTable;

class CallEditors : public QObject {
    Q_OBJECT
public:
    // Connects every handler of the families to the window's controls,
    // registers the refresh steps and fills the editor links it owns. The
    // object is a child of the window and lives as long as it.
    explicit CallEditors(TForm1& form);

    // ---- tone boxes -------------------------------------------------------------
    // The box of a slot (control arrays by channel, kind and Tag).
    QLineEdit* ToneBox(ToneSlotRef slot) const;
    void ToneEnter(ToneSlotRef slot);
    // Returns true to drop the key.
    bool ToneKeyPress(ToneSlotRef slot, QKeyEvent* e);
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
    // Opens a tone table modally and carries out the pick or the cancel.
    void OpenToneTable(ToneTable table);
    TForm2* toneTable() const { return toneTable_; }
    TfrmPlectronTbl* plectronTable() const { return plectronTable_; }

    // ---- call rows --------------------------------------------------------------------
    void ApplyCallEnables(int channel);      // the ten call rows
    void ApplyGroupCallEnables(int channel); // the five group-call rows
    void CallEnableClick(int channel, CallRef call);
    void ToneTypeClick(int channel, CallRef call, int item);
    void PatternEnter(int channel, CallRef call);
    bool PatternKeyPress(int channel, CallRef call, QKeyEvent* e);
    void PatternExit(int channel, CallRef call);
    void AlertModeClick(int channel, CallRef call, int item);
    void SecondsEnter(int channel, CallRef call);
    bool SecondsKeyPress(int channel, CallRef call, QKeyEvent* e);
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

    TForm1& form_;
    TForm2* toneTable_ = nullptr;
    TfrmPlectronTbl* plectronTable_ = nullptr;
};

// The controls of one call or group-call row of a channel page.
struct CallRowControls {
    QCheckBox* enable = nullptr;    // chkF1Call0 / chkF1GCall0
    QFrame* panel = nullptr;        // panF1Call0 / panF1GCall0
    QLineEdit* tone1 = nullptr;     // edtF1T10 / edtF1GT0
    QLineEdit* tone2 = nullptr;     // edtF1T20; none for a group call
    QComboBox* toneType = nullptr;
    QLineEdit* pattern = nullptr;
    QComboBox* alertTime = nullptr;
    QLineEdit* seconds = nullptr;
    QLabel* secondsUnit = nullptr;
    QCheckBox* priority = nullptr;
    std::array<QFrame*, 2> dutyPanels{};               // SW-A~SW-D, SW-E~SW-H
    std::array<QCheckBox*, kSwitchCount> duty{};       // SW-A..SW-H
};
CallRowControls CallRowControlsOf(const ControlArrays& arrays, int channel, CallRef call);

// The character a key press types as the key filters judge it: Enter is
// character 13 and Backspace 8; nullopt for keys that type nothing (arrows,
// Delete, function keys), which the filters let through.
std::optional<QChar> TypedChar(const QKeyEvent* e);

// Attaches the calls-and-tones editors to the window.
void AttachCallEditors(TForm1& form);

} // namespace nq
