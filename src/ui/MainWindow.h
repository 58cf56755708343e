#pragma once
// TForm1, the main window: the whole working surface of the programmer.
// It works on a Session (the working image, the factory image and the
// run-time values), shows every editable field on one page control and carries the port selector,
// the device-test strip, the serial-number box, the tone-system selector,
// the status bar and the main menu.
//
// What the controls show and what editing them does is the session's form
// (view()): the window's widgets show its controls through a binding, and
// the widgets' events reach its editors. The operations are attached from
// outside through the public controls, the control arrays (arrays()), the
// enter/exit events (events()), the hooks and the signals below.

#include "ControlArrays.h"
#include "TblFileCommands.h"
#include "FocusEvents.h"
#include "MessageSink.h"
#include "PagerImage.h"
#include "Session.h"
#include "ViewForm.h"
#include "UnsavedChanges.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;

namespace nq {

class QtMessageSink;

class ViewBinding;
class TForm2;
class TfrmPlectronTbl;

// The controls of one channel page that exist once per channel.
struct ChannelPageWidgets {
    QWidget* tab = nullptr;               // tabChannelF1 ..
    QGroupBox* grpFrequency = nullptr;    // "Frequency"
    QLineEdit* edtFreq = nullptr;         // edtF1Freq
    QComboBox* cboCSpace = nullptr;       // cboCSpaceF1
    QLabel* lblPLLR = nullptr;            // lblF1PLLR
    QLabel* lblPLLN = nullptr;
    QLabel* lblMUTL = nullptr;
    QGroupBox* grpCallTone = nullptr;     // "Call Tone"
    QLabel* lblToneTbl = nullptr;         // "[F9] Open Tone Table", hidden at start
    QTabWidget* pgcDuty = nullptr;        // pages "SW-A~SW-D", "SW-E~SW-H"
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- the session ----------------------------------------------------------
    // The working image, the factory image and the run-time values.
    Session& session() { return *session_; }
    const Session& session() const { return *session_; }
    PagerImage& image() { return session_->image(); }
    const PagerImage& image() const { return session_->image(); }
    // The factory image kept beside it for "Restore all factory settings".
    PagerImage& factoryImage() { return session_->factoryImage(); }
    // The form the widgets show: its controls and its editors.
    ViewForm& view() { return *view_; }
    const ViewForm& view() const { return *view_; }

    // ---- messages -------------------------------------------------------------
    MessageSink& messages() { return *sink_; }
    // Non-owning; nullptr goes back to the window's own message boxes.
    void SetMessageSink(MessageSink* sink);

    // ---- control arrays and events ----------------------------------------------
    const ControlArrays& arrays() const { return arrays_; }
    FocusEvents& events() { return *events_; }
    // Fills arrays() from the controls by name prefix and Tag (done once by
    // the constructor); returns the controls that could not be placed.
    QStringList BuildControlArrays();

    // The caption without a file name: "NQ310_5C V2.4.6".
    QString WindowTitle;

    // ---- refresh from the image ------------------------------------------------------
    // Sets every control from the image (the form's refresh).
    void RefreshFromImage() { view_->RefreshFromImage(); }
    void AddRefreshStep(int step, std::function<void()> part) { view_->AddRefreshStep(step, std::move(part)); }

    // ---- hooks filled by the pieces that own them ---------------------------------
    // The serial ports present, for cboPort at first showing.
    void SetPortListProvider(std::function<QStringList()> provider) { portList_ = std::move(provider); }
    // The start-up board test (board-test window, probe, warning), run at
    // first showing after the port list is filled.
    void SetStartupProbe(std::function<void()> probe) { startupProbe_ = std::move(probe); }
    // LoadDefaultTbl, the last step of the first showing.
    void SetDefaultFileLoader(std::function<void()> loader) { loadDefault_ = std::move(loader); }
    // Closes the COM port if it is open; run whenever the window closes.
    void SetPortCloser(std::function<void()> closer) { closePort_ = std::move(closer); }
    // Asked before the window closes (the unsaved-changes question); false
    // keeps the window open and the port as it is.
    void SetCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }

    // ---- caption and unsaved changes ------------------------------------------------
    // The caption ("NQ310_5C V2.4.6" or "NQ310_5C V2.4.6  [path]"); the
    // window title carries it with Qt's modified marker after it.
    void SetCaption(const QString& caption);
    QString Caption() const;
    // Whether the image differs from what was last loaded, read or saved.
    bool IsImageModified() const { return unsaved_.IsModified(); }
    // The image as it stands has just been loaded, read or saved.
    void MarkImageSaved();
    // Shows or clears the modified marker of the title.
    void UpdateModifiedMarker();
    // Ends the edit in progress as leaving the box would; false when the
    // box refused its entry and took the focus back (its message has been
    // shown), so that what comes next must not start.
    bool CommitFocusedBox();

    // ---- window operations ------------------------------------------------------------
    // Moves the keyboard focus to edtNull, ending the edit in progress.
    void FocusSink();
    // Middle panel of the status bar.
    void SetStatusText(const QString& text);
    QString StatusText() const;
    // Makes the "Advance Setting" page visible (for the rest of the run).
    void ShowAdvancePage() { view_->ShowAdvancePage(); }
    bool AdvancePageVisible() const { return view_->AdvancePageVisible(); }
    // Brings one set of the six timing unit captions to the front.
    void BringTimingUnitsToFront(TimingUnit unit) { view_->BringTimingUnitsToFront(unit); }
    // The tone table dialogs, made once so that each keeps the cell picked last.
    TForm2* toneTableDialog() const { return toneTable_; }
    TfrmPlectronTbl* plectronTableDialog() const { return plectronTable_; }
    // The page control's change handler (index of the newly active page).
    void PageControl1Change(int index);
    // The window's key handler: acts on F9 only, never marks a key handled.
    // Returns whether F9 asked for a tone table.
    bool FormShortCut(int key);
    // The tone-table rule of F9 and of double-clicking a tone box: with
    // "Standard" or "Plectron" checked and a current tone slot, emits
    // toneTableRequested; returns whether it did.
    bool RequestToneTable();
    // First showing: port list, start-up probe, focus to edtNull, default
    // file. Runs once, queued after the first show event.
    void FormShow();
    // Channel index 0..4 of a channel page, -1 for the other pages.
    int ChannelOfPage(int index) const;

signals:
    // The user activated the page of channel 0..4 (ActivePageCode is set).
    void channelPageActivated(int channel);
    // F9 or a double-click asks for a tone table (CurrentToneSlot holds the box).
    void toneTableRequested(nq::ToneTable table);
    // FormShow has finished.
    void firstShown();

public:
    // ---- controls (names as in the form) -------------------------------------------
    // Menu
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Recallfaxtorysetup1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* CompareFile1 = nullptr;   // "Compare with file..."
    QAction* ComparePager1 = nullptr;  // "Compare with pager"
    QAction* Write1 = nullptr;   // F4
    QAction* Read1 = nullptr;    // F3
    QAction* Verify1 = nullptr;  // F2
    QAction* Advance2 = nullptr;
    QAction* About2 = nullptr;
    QMenu* File1 = nullptr;
    QMenu* Pager1 = nullptr;
    QMenu* RecentFiles1 = nullptr;  // File > Recent Files, filled by the file commands

    // Top strip
    QLineEdit* edtNull = nullptr;
    QGroupBox* GroupBox12 = nullptr;
    QLabel* lblComPort = nullptr;
    QComboBox* cboPort = nullptr;  // editable: takes a typed device path too
    QLabel* lblVersion = nullptr;
    QGroupBox* gropuSerialNo = nullptr;
    QLineEdit* edtSerialNo = nullptr;
    QGroupBox* groupToneSystem = nullptr;
    QRadioButton* radToneSystem0 = nullptr;
    QRadioButton* radToneSystem1 = nullptr;
    QRadioButton* radToneSystem2 = nullptr;

    // Pages
    QTabWidget* PageControl1 = nullptr;
    std::array<ChannelPageWidgets, kChannelCount> channelPages{};
    QWidget* tabSetting = nullptr;
    QWidget* tabSystem = nullptr;
    QWidget* TabSheet5 = nullptr;  // "DEBUG", never shown
    QWidget* tabAdvance = nullptr;

    // Setting page
    QGroupBox* grpModelOptions = nullptr;
    QFrame* panModelOptions = nullptr;  // the option boxes
    QFrame* panModelLists = nullptr;    // the lists and delays
    QCheckBox* chkSysStoredVoice = nullptr;
    QCheckBox* chkSysFIXAlert = nullptr;
    QCheckBox* chkSysPowerSave = nullptr;
    QCheckBox* chkSysPrivacy = nullptr;
    QCheckBox* chkSysVolumeLevel = nullptr;
    QCheckBox* chkSysVibratorInCharger = nullptr;
    QCheckBox* chkSysBatLevelDisplay = nullptr;  // hidden
    QCheckBox* chkFunAnnounce = nullptr;
    QCheckBox* chkFunVibrAlert = nullptr;
    QCheckBox* chkFunPriorityScanMonitor = nullptr;
    QCheckBox* chkSpeedUp = nullptr;
    QCheckBox* chkSQLRec = nullptr;
    QCheckBox* chkOneChannel = nullptr;          // hidden
    QComboBox* cboRecordMax = nullptr;
    QComboBox* cboResetCon = nullptr;
    QLabel* lblHelp = nullptr;
    QLabel* lblDelayTime = nullptr;  // "Delay Time", shown with edtDelay
    QLineEdit* edtDelay = nullptr;
    QLabel* lblDelaySec = nullptr;   // "sec"
    QComboBox* cboReminder = nullptr;
    QLineEdit* edtSquelch = nullptr;
    QComboBox* cboWBSquelchlevel = nullptr;
    QComboBox* cboNBSquelchlevel = nullptr;
    QGroupBox* grpAlertTonality = nullptr;
    QGroupBox* grpPriorityScan = nullptr;
    QComboBox* cboCircle = nullptr;
    QTabWidget* pgcFunctionSwitches = nullptr;

    // System page
    QGroupBox* grpSystem = nullptr;
    QLineEdit* edtDecorderReset = nullptr;
    QLineEdit* edtRFDelay = nullptr;
    QLineEdit* edtNoiseLimit = nullptr;
    QComboBox* cboAUXDB = nullptr;
    QLineEdit* edtBS_Period0 = nullptr;
    QLineEdit* edtBS_Period1 = nullptr;
    QLineEdit* edtPriorityScanF1 = nullptr;
    QLineEdit* edtRSSI = nullptr;
    QLineEdit* edtRSSI2 = nullptr;
    QLineEdit* edtSSI = nullptr;
    QLineEdit* edtNB_RSSI = nullptr;
    QLineEdit* edtNB_RSSI2 = nullptr;
    QLineEdit* edtNB_SSI = nullptr;

    // Advance Setting page
    QLabel* lblAdvanceNotice = nullptr;
    QComboBox* cboBandWidth = nullptr;
    QLineEdit* edtGapMax = nullptr;
    QGroupBox* grpBattery = nullptr;
    QComboBox* cboBatHigh = nullptr;
    QComboBox* cboBatMed = nullptr;
    QComboBox* cboBatLow = nullptr;
    QComboBox* cboPeriodBat = nullptr;
    QComboBox* cboMuteBat = nullptr;     // hidden
    QCheckBox* chkLowPowSleep = nullptr; // hidden
    QCheckBox* chkEnableAlertTime = nullptr;
    QComboBox* cboF1Bandwitdth = nullptr;
    QComboBox* cboF2Bandwitdth = nullptr;

    // DEBUG page
    QPlainTextEdit* memSend = nullptr;
    QPlainTextEdit* memRec = nullptr;

    // Device-test strip
    QFrame* Panel2 = nullptr;
    QPushButton* btnVibratorOn = nullptr;
    QPushButton* btnVibratorOFF = nullptr;
    QPushButton* btnAlertTestOn = nullptr;
    QPushButton* btnAlertTestOFF = nullptr;
    QComboBox* cboChannel = nullptr;
    QComboBox* cboCall = nullptr;
    QPushButton* btnResetBoard = nullptr;  // hidden

    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 3> statusPanels{};

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void BuildTopStrip(QWidget* central);
    void BuildDeviceTestStrip(QWidget* central);
    void BuildStatusBar();
    void BuildChannelPage(int channel);
    void BuildSettingPage();
    void BuildFunctionSwitchPage(QWidget* page, int firstSwitch);
    void BuildSystemPage();
    void BuildAdvancePage();
    void BuildDebugPage();
    // Moving the mouse over area commits the edit in progress; a call area
    // of a channel (0..4) also forgets the current tone box first.
    void WatchMouseCommit(QWidget* area, int callAreaChannel = -1);
    void MouseCommit(int callAreaChannel);

    std::unique_ptr<Session> session_;
    std::unique_ptr<EditorLinks> linkStore_ = std::make_unique<EditorLinks>();

public:
    // Cross-family handler calls of the form's editors.
    EditorLinks& links = *linkStore_;

private:
    std::unique_ptr<QtMessageSink> ownSink_;
    MessageSink* sink_ = nullptr;
    ControlArrays arrays_;
    FocusEvents* events_ = nullptr;
    std::unordered_map<QObject*, int> mouseCommitAreas_;
    bool shown_ = false;
    int advanceIndex_ = -1;
    int debugIndex_ = -1;

    std::unique_ptr<ViewForm> view_;
    ViewBinding* binding_ = nullptr;
    TForm2* toneTable_ = nullptr;
    TfrmPlectronTbl* plectronTable_ = nullptr;

    std::function<QStringList()> portList_;
    std::function<void()> startupProbe_;
    std::function<void()> loadDefault_;
    std::function<void()> closePort_;
    std::function<bool()> closeGuard_;
    UnsavedChanges unsaved_{session_->image()};
};

} // namespace nq
