#pragma once
// What the main window does beyond editing: the programming operations of
// the Pager menu, the device-test strip, the start-up board test, the
// production run started by a scanned serial number, the File menu and the
// small windows (progress, board test, password, help, About).
//
// It is the window's OperationView: the operations report through the
// status bar, the progress window TForm4, the firmware label, the
// serial-number box and the window's message sink.
//
// The serial port is handed in from outside (AttachPort): the program gives
// its one port object, tests give the in-process simulator. Until a port is
// attached the Pager menu, the device tests, the start-up probe and the
// serial-number scan do nothing at all; the File menu and the small windows
// work from the start.

#include "FileDialogs.h"
#include "MessageSink.h"
#include "OperationView.h"
#include "PagerImage.h"
#include "TraceSink.h"

#include "PagerOperations.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QDialog;
class QKeyEvent;
class QPlainTextEdit;
class QSettings;

namespace nq {

class CommPort;
class DeviceTests;
class FrameLink;
class FrameProgrammerLink;
class FrameRecorder;
class OperationLogDock;
class RecentFiles;
class LinkClock;
class PagerOperations;
class ProductionStation;
class ProductionStationDialog;
class PortWorker;
class RelayedOperationView;
class QtFileDialogs;
class SerialScan;
class TAboutBox;
class TblFileCommands;
class TForm1;
class TForm3;
class TForm4;
class TfrmHelp;
class TPasswordDlg;

class WindowOperations final : public QObject, public OperationView {
    Q_OBJECT
public:
    // Made by AttachWindowOperations; lives as a child of the window.
    explicit WindowOperations(TForm1& form);
    ~WindowOperations() override;

    // The one attached to the window, or nullptr.
    static WindowOperations* Of(TForm1& form);

    // ---- injection --------------------------------------------------------------
    // The serial port the window uses from now on; it must outlive the
    // window. Wires the Pager menu, the device tests, the start-up probe (at
    // first showing), the serial-number scan and closing the port when the
    // window closes. Call once, before the window is shown.
    void AttachPort(CommPort& port);
    bool HasPort() const { return link_ != nullptr; }
    // The link's clock: reply budgets and the pauses at the end of each
    // operation. nullptr: the system clock. Must outlive the window.
    void SetLinkClock(LinkClock* clock);
    // The millisecond clock of the scan detection (default: a steady clock).
    void SetScanClock(std::function<qint64()> nowMs);
    // The local date and time stamped into the production log.
    void SetLocalClock(std::function<QDateTime()> now);
    // Applied to each production station before it starts: how its boards'
    // ports and clocks are made (default: real serial ports, system clock).
    void SetStationSetup(std::function<void(ProductionStation&)> setup) { stationSetup_ = std::move(setup); }
    // The open and save dialogs; nullptr: the platform's own. Not owned.
    void SetFileDialogs(FileDialogs* dialogs);
    // Where the recent files are kept (default: the program's user
    // settings, taken at the first showing of the window).
    void SetRecentFilesStore(std::unique_ptr<QSettings> store);

    // ---- the window's handlers --------------------------------------------------
    void Write1Click();
    void Read1Click();
    void Verify1Click();
    // Both vibrator buttons, by the Tag of the button (1 on, 2 off).
    void btnVibratorOnClick(int tag);
    // Both alert buttons, by Tag (3 on, 4 off), for the call chosen in
    // cboChannel and cboCall.
    void btnAlertTestOnClick(int tag);
    void btnResetBoardClick();
    // Pager > Production station...: the window of several boards at once.
    void ProductionStation1Click();
    // Opens the port of cboPort, telling the user when it cannot be done.
    bool OpenSelectedPort();
    // First showing: board-test window, probe over every listed port.
    void StartupBoardTest();

    void Open1Click();
    // Reads the pager into image, with the progress window and the status
    // texts of Read; the window's own image, firmware label, serial-number
    // box and controls stay as they are. True when the read succeeded.
    bool ReadInto(PagerImage& image);
    // The open and save dialogs in use.
    FileDialogs& Dialogs();
    // Opens path as "&Open" does when the user chooses it in the open
    // dialog; files named on the program's command line, or by a later start
    // of the program, come here. They wait for the end of the window's first
    // showing (after default.tbl), for an operation to end and for a modal
    // window to close; several are opened in the order given.
    void OpenFileWhenIdle(const QString& path);
    // Opens a file chosen outside the open dialog (dropped on the window,
    // picked from the recent files) the way Open does, question included.
    void OpenFile(const QString& path);
    void Save1Click();
    void SaveAs1Click();
    void Recallfaxtorysetup1Click();
    void LoadDefaultTbl();
    void Advance2Click();
    void About2Click();
    void lblHelpClick();

    // ---- parts, for tests and the program ---------------------------------------------
    TForm4& ProgressWindow() { return *progress_; }
    TForm3& BoardTestWindow() { return *boardTest_; }
    TPasswordDlg& PasswordDialog() { return *password_; }
    TblFileCommands& FileCommands() { return *files_; }
    OperationLogDock& OperationLog() { return *logDock_; }
    // The file list of File > Recent Files (empty before the first showing).
    QStringList RecentFilePaths() const;
    // The listing of the blocks that differ, shown after a failed verify
    // when the user asks for it; nullptr until then.
    QDialog* DifferingBlocksWindow() const { return differences_; }
    // The unsaved-changes question: true when the caller may go on (nothing
    // unsaved, saved, or discarded), false on Cancel or a failed save.
    bool ConfirmDiscard();
    // Null until a port is attached.
    FrameLink* Link() { return link_.get(); }
    PagerOperations* Operations() { return operations_.get(); }
    SerialScan* Scan() { return scan_.get(); }
    // Null until first opened.
    ProductionStationDialog* StationDialog() { return station_; }

    // ---- OperationView -----------------------------------------------------------
    void SetStatusText(const QString& text) override;
    void OpenProgressWindow() override;
    void CloseProgressWindow() override;
    void SetStateText(const QString& text) override;
    void SetGaugeRange(int minimum, int maximum) override;
    void SetGaugePosition(int position) override;
    void SetGaugeVisible(bool visible) override;
    void ShowMessage(const QString& text) override;
    void SetVersionText(const QString& text) override;
    void SetVersionVisible(bool visible) override;
    void SetSerialNumberText(const QString& text) override;
    void FocusSerialNumber() override;
    void SetMainWindowEnabled(bool enabled) override;
    void SelectPortItem(int index) override;
    QString StartupFolder() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs one operation of the port: the selected port follows cboPort,
    // and no second operation starts while one runs.
    template <class Fn>
    void RunOnPort(Fn fn);
    // Inside RunOnPort: runs the part that exchanges frames on the port's
    // thread, the window's events flowing until it has ended.
    void RunOnPortThread(const std::function<void()>& frames);
    // RunOnPort for the programming operations: the right status panel and
    // the operation log get the result.
    template <class Fn>
    OperationResult RunLogged(const QString& name, Fn operation);
    void OfferDifferingBlocks();
    void ShowDifferingBlocks();
    void RebuildRecentFilesMenu();
    void FileUsed(const QString& path);
    void SyncSelectedPort();
    void ReactivateMainWindow();
    void ProgramWithSerial(const QString& serial);
    void OpenPendingFiles();

    // The window's current message sink and dialogs, whichever they are
    // when a message or dialog is due.
    class ForwardingSink;
    class ForwardingDialogs;
    class MemoTrace;

    TForm1& form_;
    std::unique_ptr<ForwardingSink> sink_;
    std::unique_ptr<QtFileDialogs> qtDialogs_;
    std::unique_ptr<ForwardingDialogs> dialogs_;
    std::unique_ptr<MemoTrace> trace_;
    std::unique_ptr<TblFileCommands> files_;

    // Top-level windows of their own; deleted with this object.
    std::unique_ptr<TForm4> progress_;
    std::unique_ptr<TForm3> boardTest_;
    TAboutBox* about_ = nullptr; // these three are children of the window
    TfrmHelp* help_ = nullptr;
    // The label the filter watches, kept apart from the window: the filter
    // still sees its events while the window is being torn down, when the
    // window's own members are no longer to be read.
    QObject* helpLabel_ = nullptr;
    TPasswordDlg* password_ = nullptr;

    LinkClock* clock_ = nullptr;
    std::function<QDateTime()> localClock_;
    std::unique_ptr<FrameLink> link_;
    std::unique_ptr<FrameProgrammerLink> programmer_;
    // Write, Read, Verify and the production run go to the port's own
    // thread and work there on a copy of the window's session.
    std::unique_ptr<PortWorker> worker_;
    std::unique_ptr<RelayedOperationView> workerView_;
    Session workSession_;
    std::unique_ptr<PagerOperations> operations_;
    std::unique_ptr<DeviceTests> devices_;
    std::unique_ptr<SerialScan> scan_;
    std::function<void(ProductionStation&)> stationSetup_;
    ProductionStationDialog* station_ = nullptr; // child of the window, made on demand
    std::function<qint64()> scanClock_;
    int gaugeMin_ = 0;
    int gaugeMax_ = 100;
    bool busy_ = false;
    bool onPortThread_ = false; // an operation runs on the port's thread
    bool firstShowDone_ = false;
    QStringList pendingFiles_;
    QTimer pendingRetry_;

    std::unique_ptr<FrameRecorder> recorder_;
    std::unique_ptr<RecentFiles> recent_;
    OperationLogDock* logDock_ = nullptr; // child of the window
    QDialog* differences_ = nullptr;      // child of the window, made on demand
    QPlainTextEdit* differencesText_ = nullptr;
    // What the running operation showed: its last step, state text and first message.
    bool recording_ = false;
    QString lastStep_;
    QString lastState_;
    QString lastMessage_;
};

// Creates the window's WindowOperations (once) and wires the File menu, the
// Advance and About menus, the help label and the trace memos.
void AttachWindowOperations(TForm1& form);

} // namespace nq
