#include "WindowOperations.h"

#include "AboutBox.h"
#include "BlockCompare.h"
#include "BoardTestWindow.h"
#include "CommPort.h"
#include "CompareDialog.h"
#include "DeviceTests.h"
#include "FrameLink.h"
#include "FrameProgrammerLink.h"
#include "FrameRecorder.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "OperationLog.h"
#include "PagerOperations.h"
#include "PasswordDlg.h"
#include "PortWorker.h"
#include "ProductionStationDialog.h"
#include "ProgressWindow.h"
#include "QtFileDialogs.h"
#include "RecentFiles.h"
#include "SerialScan.h"
#include "TblDrop.h"
#include "TblFileCommands.h"

#include <QScopedValueRollback>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace nq {

// ---- helpers owned by the window's operations -------------------------------------

class WindowOperations::ForwardingSink final : public MessageSink {
public:
    explicit ForwardingSink(TForm1& form) : form_(form) {}
    void ShowMessage(const QString& text, const QString& caption, MessageIcon icon) override
    {
        form_.messages().ShowMessage(text, caption, icon);
    }
    bool AskYesNo(const QString& text, const QString& caption) override
    {
        return form_.messages().AskYesNo(text, caption);
    }
    bool AskOkCancel(const QString& text, const QString& caption) override
    {
        return form_.messages().AskOkCancel(text, caption);
    }
    SaveChoice AskSaveDiscardCancel(const QString& text, const QString& caption) override
    {
        return form_.messages().AskSaveDiscardCancel(text, caption);
    }

private:
    TForm1& form_;
};

class WindowOperations::ForwardingDialogs final : public FileDialogs {
public:
    explicit ForwardingDialogs(FileDialogs* target) : target_(target) {}
    void SetTarget(FileDialogs* target) { target_ = target; }
    FileDialogs* Target() const { return target_; }
    QString AskOpenPath(const QString& startFolder) override { return target_->AskOpenPath(startFolder); }
    QString AskSavePath(const QString& startFolder) override { return target_->AskSavePath(startFolder); }

private:
    FileDialogs* target_;
};

namespace {

// The open dialog answered with a file named outside of it.
class GivenOpenPath final : public FileDialogs {
public:
    explicit GivenOpenPath(QString path) : path_(std::move(path)) {}
    QString AskOpenPath(const QString&) override { return path_; }
    QString AskSavePath(const QString&) override { return {}; }

private:
    QString path_;
};

// How often a waiting file looks again whether the window is free.
constexpr int kPendingFileRetryMs = 250;

} // namespace

// The frame trace on the hidden DEBUG page: the last frame sent replaces the
// send memo, every reply is added to the receive memo.
class WindowOperations::MemoTrace final : public TraceSink {
public:
    MemoTrace(QPlainTextEdit* send, QPlainTextEdit* receive) : send_(send), receive_(receive) {}
    // The frames of an operation on the port's thread are traced from there.
    void ReplaceSendText(const QString& text) override
    {
        CallOnThreadOf(send_, [&] { send_->setPlainText(text); });
    }
    void AppendReceiveText(const QString& text) override
    {
        CallOnThreadOf(receive_, [&] {
            QTextCursor end(receive_->document());
            end.movePosition(QTextCursor::End);
            end.insertText(text);
        });
    }

private:
    QPlainTextEdit* send_;
    QPlainTextEdit* receive_;
};

namespace {

const QString kSaveChangesQuestion = QStringLiteral(
    "The settings have changed since they were last opened, read or saved.\n\nSave changes?");
const QString kShowDifferencesQuestion =
    QStringLiteral("Verify Fail !\n\nShow which blocks of the pager differ from the window?");
const QString kCompareReadFailed = QStringLiteral("The pager could not be read for the comparison.");

// "  Verify Now ......" -> "Verify Now"
QString StepName(const QString& statusText)
{
    QString s = statusText.trimmed();
    while (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s.trimmed();
}

bool IsReadyText(const QString& statusText)
{
    return StepName(statusText) == QLatin1String("Ready");
}

} // namespace

// ---- construction -------------------------------------------------------------------

WindowOperations::WindowOperations(TForm1& form)
    : QObject(&form), form_(form), sink_(std::make_unique<ForwardingSink>(form)),
      qtDialogs_(std::make_unique<QtFileDialogs>(&form)),
      dialogs_(std::make_unique<ForwardingDialogs>(qtDialogs_.get())),
      trace_(std::make_unique<MemoTrace>(form.memSend, form.memRec))
{
    setObjectName(QStringLiteral("WindowOperations"));

    // The small windows, in the order the program has always made them.
    progress_ = std::make_unique<TForm4>(&form);
    boardTest_ = std::make_unique<TForm3>();
    // Status windows: they must not take the activation from the main
    // window, or the focus set there at the end of a run (the serial-number
    // box, edtNull) would wait for the window to be activated again and
    // arrive as an activation, not as the user entering the box.
    progress_->setAttribute(Qt::WA_ShowWithoutActivating);
    boardTest_->setAttribute(Qt::WA_ShowWithoutActivating);
    about_ = new TAboutBox(&form);
    help_ = new TfrmHelp(&form);
    password_ = new TPasswordDlg(*sink_, [&form] {
        form.ShowAdvancePage();
        form.PageControl1->setCurrentWidget(form.tabAdvance); // show what was unlocked
    }, &form);

    TblFileHooks hooks = form.view().FileHooks();
    hooks.setCaption = [&form](const QString& caption) { form.SetCaption(caption); };
    hooks.fileUsed = [this](const QString& path) { FileUsed(path); };
    files_ = std::make_unique<TblFileCommands>(form.image(), form.factoryImage(), *sink_, *dialogs_,
                                               form.session().StartupFolder(), std::move(hooks));

    connect(form.Open1, &QAction::triggered, this, &WindowOperations::Open1Click);
    connect(form.Save1, &QAction::triggered, this, &WindowOperations::Save1Click);
    connect(form.SaveAs1, &QAction::triggered, this, &WindowOperations::SaveAs1Click);
    connect(form.Recallfaxtorysetup1, &QAction::triggered, this, &WindowOperations::Recallfaxtorysetup1Click);
    connect(form.Advance2, &QAction::triggered, this, &WindowOperations::Advance2Click);
    connect(form.About2, &QAction::triggered, this, &WindowOperations::About2Click);
    helpLabel_ = form.lblHelp;
    helpLabel_->installEventFilter(this);
    form.SetDefaultFileLoader([this] { LoadDefaultTbl(); });

    pendingRetry_.setSingleShot(true);
    pendingRetry_.setInterval(kPendingFileRetryMs);
    connect(&pendingRetry_, &QTimer::timeout, this, &WindowOperations::OpenPendingFiles);
    connect(&form, &TForm1::firstShown, this, [this] {
        firstShowDone_ = true;
        OpenPendingFiles();
    });
    // Not while an operation has the port on its thread: the window stays
    // until the operation has ended and closed the port itself.
    form.SetCloseGuard([this] { return !onPortThread_ && ConfirmDiscard(); });
    new TblDropTarget(form, [this](const QString& path) { OpenFile(path); });

    // The recent files are the user's: a window that is never shown (the
    // command-line tool's) neither reads nor writes them.
    connect(&form, &TForm1::firstShown, this, [this] {
        if (!recent_)
            SetRecentFilesStore(nullptr);
    });

    logDock_ = new OperationLogDock(&form);
    form.addDockWidget(Qt::BottomDockWidgetArea, logDock_);
    logDock_->setFloating(true); // the form keeps its size when the log is shown
    logDock_->hide();
    QAction* showLog = logDock_->toggleViewAction();
    showLog->setObjectName(QStringLiteral("OperationLog1"));
    showLog->setText(QStringLiteral("Operation &Log"));
    form.Pager1->addSeparator();
    form.Pager1->addAction(showLog);
}

WindowOperations::~WindowOperations() = default;

WindowOperations* WindowOperations::Of(TForm1& form)
{
    return form.findChild<WindowOperations*>(QStringLiteral("WindowOperations"), Qt::FindDirectChildrenOnly);
}

void AttachWindowOperations(TForm1& form)
{
    if (!WindowOperations::Of(form))
        new WindowOperations(form);
}

void WindowOperations::AttachPort(CommPort& port)
{
    Q_ASSERT(!link_);
    link_ = std::make_unique<FrameLink>(port, clock_);
    link_->SetTraceSink(trace_.get());
    programmer_ = std::make_unique<FrameProgrammerLink>(
        *link_, [this](const QString& text) { CallOnThreadOf(this, [&] { ShowMessage(text); }); });
    recorder_ = std::make_unique<FrameRecorder>(*programmer_);
    worker_ = std::make_unique<PortWorker>(port);
    // While the operation waits for the window, the two sessions are one.
    workerView_ = std::make_unique<RelayedOperationView>(
        *this, &form_.view(), this, form_.session().StartupFolder(), [this] { form_.session() = workSession_; },
        [this] { workSession_ = form_.session(); });
    operations_ = std::make_unique<PagerOperations>(*recorder_, *workerView_, workSession_);
    operations_->SetForm(workerView_.get());
    if (localClock_)
        operations_->SetLocalClock(localClock_);
    devices_ = std::make_unique<DeviceTests>(*programmer_, *this);
    scan_ = std::make_unique<SerialScan>(
        *form_.edtSerialNo, form_.events(), [this] { form_.FocusSink(); },
        [this](const QString& serial) { ProgramWithSerial(serial); });
    if (scanClock_)
        scan_->SetClock(scanClock_);

    connect(form_.Write1, &QAction::triggered, this, &WindowOperations::Write1Click);
    connect(form_.Read1, &QAction::triggered, this, &WindowOperations::Read1Click);
    connect(form_.Verify1, &QAction::triggered, this, &WindowOperations::Verify1Click);
    for (QPushButton* b : {form_.btnVibratorOn, form_.btnVibratorOFF})
        connect(b, &QPushButton::clicked, this, [this, b] { btnVibratorOnClick(b->property("Tag").toInt()); });
    for (QPushButton* b : {form_.btnAlertTestOn, form_.btnAlertTestOFF})
        connect(b, &QPushButton::clicked, this, [this, b] { btnAlertTestOnClick(b->property("Tag").toInt()); });
    connect(form_.btnResetBoard, &QPushButton::clicked, this, &WindowOperations::btnResetBoardClick);
    QAction* station = form_.Pager1->addAction(QStringLiteral("Production &station..."));
    station->setObjectName(QStringLiteral("ProductionStation1"));
    connect(station, &QAction::triggered, this, &WindowOperations::ProductionStation1Click);

    form_.SetStartupProbe([this] { StartupBoardTest(); });
    form_.SetPortCloser([this] {
        try {
            programmer_->ClosePort();
        } catch (const ECommError&) {
            // The window is going away; a port that will not close is left to the system.
        }
    });
}

void WindowOperations::SetLinkClock(LinkClock* clock)
{
    clock_ = clock;
    if (link_)
        link_->SetClock(clock);
}

void WindowOperations::SetScanClock(std::function<qint64()> nowMs)
{
    scanClock_ = std::move(nowMs);
    if (scan_)
        scan_->SetClock(scanClock_);
}

void WindowOperations::SetLocalClock(std::function<QDateTime()> now)
{
    localClock_ = std::move(now);
    if (operations_)
        operations_->SetLocalClock(localClock_);
}

void WindowOperations::SetFileDialogs(FileDialogs* dialogs)
{
    dialogs_->SetTarget(dialogs ? dialogs : qtDialogs_.get());
}

// ---- the Pager menu and the device-test strip -------------------------------------------

void WindowOperations::SyncSelectedPort()
{
    // A typed device path counts as much as a listed port.
    link_->SetSelectedPort(form_.cboPort->currentText().trimmed());
}

template <class Fn>
void WindowOperations::RunOnPort(Fn fn)
{
    // The window is disabled while an operation runs; this also holds off a
    // second operation started from code or a queued shortcut.
    if (!link_ || busy_)
        return;
    const QScopedValueRollback<bool> busy(busy_, true);
    SyncSelectedPort();
    fn();
}

void WindowOperations::RunOnPortThread(const std::function<void()>& frames)
{
    const QScopedValueRollback<bool> onPortThread(onPortThread_, true);
    worker_->Run(frames);
}

template <class Fn>
OperationResult WindowOperations::RunLogged(const QString& name, Fn operation)
{
    std::optional<OperationResult> result;
    RunOnPort([&] {
        recorder_->Clear();
        lastStep_.clear();
        lastState_.clear();
        lastMessage_.clear();
        form_.statusPanels[2]->clear(); // the last result stays until the next operation starts
        recording_ = true;
        // The operation runs on the port's thread on a copy of the session;
        // the window stays live and shows each step as the operation reaches it.
        workSession_ = form_.session();
        RunOnPortThread([&] { result = operation(); });
        form_.session() = workSession_;
        recording_ = false;

        OperationRecord r;
        r.time = localClock_ ? localClock_() : QDateTime::currentDateTime();
        r.operation = name;
        r.port = form_.cboPort->currentText().trimmed();
        r.success = *result == OperationResult::Success;
        r.result = ResultText(*result, lastMessage_, lastState_);
        if (!r.success) {
            r.step = lastStep_;
            if (const auto& frame = recorder_->LastFrame(); frame && !frame->ok) {
                r.blockAddress = frame->address;
                r.blockLength = frame->count;
            }
        }
        logDock_->Add(r);
        form_.statusPanels[2]->setText(QStringLiteral(" %1  %2").arg(r.time.toString(QStringLiteral("HH:mm:ss")), r.result));
    });
    return result.value_or(OperationResult::PortError);
}

void WindowOperations::Write1Click()
{
    if (!link_ || busy_ || !form_.CommitFocusedBox())
        return;
    if (RunLogged(QStringLiteral("Write"), [this] { return operations_->Write(); }) == OperationResult::VerifyFailed)
        OfferDifferingBlocks();
    form_.UpdateModifiedMarker();
}

void WindowOperations::Read1Click()
{
    if (!link_ || busy_ || !ConfirmDiscard())
        return;
    if (RunLogged(QStringLiteral("Read"), [this] { return operations_->Read(); }) == OperationResult::Success)
        form_.MarkImageSaved();
    form_.UpdateModifiedMarker();
}

void WindowOperations::Verify1Click()
{
    if (!link_ || busy_ || !form_.CommitFocusedBox())
        return;
    if (RunLogged(QStringLiteral("Verify"), [this] { return operations_->Verify(); }) == OperationResult::VerifyFailed)
        OfferDifferingBlocks();
}

void WindowOperations::ProgramWithSerial(const QString& serial)
{
    // No question here: the production line does not stop for one.
    if (!form_.CommitFocusedBox())
        return;
    RunLogged(QStringLiteral("Production S/N %1").arg(serial.trimmed()),
              [this, &serial] { return operations_->ProgramWithSerial(serial); });
    form_.UpdateModifiedMarker();
}

void WindowOperations::OfferDifferingBlocks()
{
    if (sink_->AskYesNo(kShowDifferencesQuestion, kDefaultCaption))
        ShowDifferingBlocks();
}

// Reads the pager's image area once more and lists the blocks that differ,
// then opens the compare window on the image read.
void WindowOperations::ShowDifferingBlocks()
{
    std::array<uint8_t, kImageSize> pager{};
    bool read = false;
    RunOnPort([&] {
        form_.setEnabled(false);
        // The frames go on the port's thread; its messages come back here.
        RunOnPortThread([&] {
            auto show = [this](const QString& text) { CallOnThreadOf(this, [&] { ShowMessage(text); }); };
            try {
                if (programmer_->OpenSelectedPort()) {
                    read = true;
                    for (int address = 0; address < kImageSize && read; address += kCompareBlockSize) {
                        const int count = std::min(kCompareBlockSize, kImageSize - address);
                        read = programmer_->ReadMemory(std::span(pager).subspan(size_t(address), size_t(count)),
                                                       address, count);
                    }
                    programmer_->ClosePort();
                    if (!read)
                        show(kCompareReadFailed);
                }
            } catch (const ECommError& error) {
                try {
                    programmer_->ClosePort();
                } catch (const ECommError&) {
                    // Reported below with the first error.
                }
                show(PortErrorMessage(error));
                read = false;
            }
        });
        form_.setEnabled(true);
    });
    if (!read)
        return;

    if (!differences_) {
        differences_ = new QDialog(&form_);
        differences_->setObjectName(QStringLiteral("DifferingBlocks"));
        differences_->setWindowTitle(QStringLiteral("Differing Blocks"));
        differencesText_ = new QPlainTextEdit(differences_);
        differencesText_->setObjectName(QStringLiteral("memDifferences"));
        differencesText_->setReadOnly(true);
        differencesText_->setLineWrapMode(QPlainTextEdit::NoWrap);
        differencesText_->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, differences_);
        connect(buttons, &QDialogButtonBox::rejected, differences_, &QDialog::hide);
        auto* layout = new QVBoxLayout(differences_);
        layout->addWidget(differencesText_);
        layout->addWidget(buttons);
        differences_->resize(640, 360);
    }
    differencesText_->setPlainText(DifferingBlocksText(DifferingBlocks(form_.image(), pager)));
    differences_->show();
    differences_->raise();

    // The same difference by setting, as the pager's image would show it.
    PagerImage pagerImage = form_.image();
    pagerImage.CopyFrom(pager);
    ShowCompareDialog(form_, pagerImage, QStringLiteral("Pager"))->raise();
}

void WindowOperations::btnVibratorOnClick(int tag)
{
    RunOnPort([this, tag] { devices_->VibratorTest(tag); });
}

void WindowOperations::btnAlertTestOnClick(int tag)
{
    RunOnPort([this, tag] {
        devices_->AlertTest(tag, form_.cboChannel->currentIndex(), form_.cboCall->currentIndex());
    });
}

void WindowOperations::btnResetBoardClick()
{
    RunOnPort([this] {
        form_.btnResetBoard->setEnabled(false);
        devices_->ResetBoard();
        form_.btnResetBoard->setEnabled(true);
    });
}

void WindowOperations::ProductionStation1Click()
{
    if (!station_) {
        // Each pager is programmed with the working configuration as it is
        // when its number is scanned.
        station_ = new ProductionStationDialog(
            form_.session().StartupFolder(), [this] { return form_.session(); },
            [this](ProductionStation& s) {
                if (stationSetup_)
                    stationSetup_(s);
            },
            &form_);
        station_->setWindowFlag(Qt::Window);
    }
    QStringList ports;
    for (int i = 0; i < form_.cboPort->count(); ++i)
        ports << form_.cboPort->itemText(i);
    station_->SetPortChoices(ports);
    station_->show();
    station_->raise();
    station_->activateWindow();
}

bool WindowOperations::OpenSelectedPort()
{
    if (!link_)
        return false;
    SyncSelectedPort();
    return programmer_->OpenSelectedPort();
}

void WindowOperations::StartupBoardTest()
{
    if (!link_ || busy_)
        return;
    const QScopedValueRollback<bool> busy(busy_, true);
    boardTest_->show();
    boardTest_->raise();
    // Painted before the probe keeps the thread busy.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QStringList table;
    for (int i = 0; i < form_.cboPort->count(); ++i)
        table << form_.cboPort->itemText(i);
    devices_->StartupProbe(table);
    boardTest_->close();
    ReactivateMainWindow();
}

// ---- File menu and small windows ------------------------------------------------------

bool WindowOperations::ConfirmDiscard()
{
    // An entry still being typed is an edit too.
    if (!form_.CommitFocusedBox())
        return false;
    form_.UpdateModifiedMarker();
    if (!form_.IsImageModified())
        return true;
    switch (sink_->AskSaveDiscardCancel(kSaveChangesQuestion, kDefaultCaption)) {
    case SaveChoice::Save: {
        // Where Save would have nowhere to write, Save As asks for a file.
        const bool saved = files_->SaveName().isEmpty() ? files_->SaveTblAs() : files_->SaveTbl();
        if (saved)
            form_.MarkImageSaved();
        return saved;
    }
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

void WindowOperations::Open1Click()
{
    if (ConfirmDiscard() && files_->OpenTbl())
        form_.MarkImageSaved();
}

void WindowOperations::OpenFile(const QString& path)
{
    if (busy_ || !form_.isEnabled())
        return; // an operation is running
    if (ConfirmDiscard() && files_->OpenTblFile(path))
        form_.MarkImageSaved();
}

void WindowOperations::OpenFileWhenIdle(const QString& path)
{
    pendingFiles_ << path;
    OpenPendingFiles();
}

void WindowOperations::OpenPendingFiles()
{
    if (pendingFiles_.isEmpty() || !firstShowDone_)
        return; // the end of the first showing calls again
    // Not in the middle of an operation, nor behind a message or dialog the
    // user has still to answer: the file would change the image under them.
    if (busy_ || !form_.isEnabled() || QApplication::activeModalWidget()) {
        pendingRetry_.start();
        return;
    }
    GivenOpenPath given(pendingFiles_.takeFirst());
    FileDialogs* const previous = dialogs_->Target();
    dialogs_->SetTarget(&given);
    Open1Click();
    dialogs_->SetTarget(previous);
    if (!pendingFiles_.isEmpty())
        pendingRetry_.start();
}

void WindowOperations::Save1Click()
{
    if (form_.CommitFocusedBox() && files_->SaveTbl())
        form_.MarkImageSaved();
}

void WindowOperations::SaveAs1Click()
{
    if (form_.CommitFocusedBox() && files_->SaveTblAs())
        form_.MarkImageSaved();
}

void WindowOperations::Recallfaxtorysetup1Click()
{
    if (ConfirmDiscard() && files_->RestoreFactorySettings())
        form_.MarkImageSaved();
}

void WindowOperations::LoadDefaultTbl()
{
    files_->LoadDefaultTbl();
    form_.MarkImageSaved();
}

void WindowOperations::SetRecentFilesStore(std::unique_ptr<QSettings> store)
{
    recent_ = std::make_unique<RecentFiles>(std::move(store));
    RebuildRecentFilesMenu();
}

QStringList WindowOperations::RecentFilePaths() const
{
    return recent_ ? recent_->Paths() : QStringList();
}

void WindowOperations::FileUsed(const QString& path)
{
    if (!recent_)
        return;
    recent_->Add(path);
    RebuildRecentFilesMenu();
}

void WindowOperations::RebuildRecentFilesMenu()
{
    QMenu* menu = form_.RecentFiles1;
    menu->clear();
    const QStringList paths = RecentFilePaths();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        a->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    menu->setEnabled(!paths.isEmpty());
}

void WindowOperations::Advance2Click()
{
    password_->exec();
}

void WindowOperations::About2Click()
{
    about_->exec();
}

void WindowOperations::lblHelpClick()
{
    help_->exec();
}

bool WindowOperations::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == helpLabel_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblHelpClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- OperationView --------------------------------------------------------------------

void WindowOperations::SetStatusText(const QString& text)
{
    if (recording_ && !IsReadyText(text))
        lastStep_ = StepName(text);
    form_.SetStatusText(text);
}

void WindowOperations::OpenProgressWindow()
{
    progress_->show();
}

void WindowOperations::CloseProgressWindow()
{
    progress_->close();
    ReactivateMainWindow();
}

// Where the desktop does not hand the activation back by itself after a
// status window closes, the keyboard would go nowhere, and the next scan
// with it.
void WindowOperations::ReactivateMainWindow()
{
    if (form_.isVisible())
        form_.activateWindow();
}

void WindowOperations::SetStateText(const QString& text)
{
    if (recording_)
        lastState_ = text;
    progress_->SetState(text);
}

void WindowOperations::SetGaugeRange(int minimum, int maximum)
{
    gaugeMin_ = minimum;
    gaugeMax_ = maximum;
    progress_->SetGaugeMin(minimum);
    progress_->SetGaugeMax(maximum);
}

void WindowOperations::SetGaugePosition(int position)
{
    // A position beyond the range shows a full bar (the bar itself would
    // ignore it and keep the previous one).
    progress_->SetGaugePosition(qBound(gaugeMin_, position, gaugeMax_));
}

void WindowOperations::SetGaugeVisible(bool visible)
{
    progress_->SetGaugeVisible(visible);
}

void WindowOperations::ShowMessage(const QString& text)
{
    if (recording_ && lastMessage_.isEmpty())
        lastMessage_ = text;
    form_.messages().ShowMessage(text, kDefaultCaption, MessageIcon::Warning);
}

void WindowOperations::SetVersionText(const QString& text)
{
    form_.view().lblVersion->setText(text);
}

void WindowOperations::SetVersionVisible(bool visible)
{
    form_.view().lblVersion->setVisible(visible);
}

void WindowOperations::SetSerialNumberText(const QString& text)
{
    form_.view().edtSerialNo->setText(text);
}

void WindowOperations::FocusSerialNumber()
{
    // The focus comes back to the box from elsewhere (the Enter of the scan
    // parked it on edtNull), so the box is entered and emptied for the next
    // scan. While the window waits to be activated again the focus arrives
    // only with the activation, which is not an entry: empty it here.
    form_.edtSerialNo->setFocus(Qt::OtherFocusReason);
    form_.view().edtSerialNo->clear();
}

void WindowOperations::SetMainWindowEnabled(bool enabled)
{
    form_.setEnabled(enabled);
}

void WindowOperations::SelectPortItem(int index)
{
    form_.cboPort->setCurrentIndex(index);
}

QString WindowOperations::StartupFolder() const
{
    return form_.session().StartupFolder();
}

// Passes on what a Read shows (progress, state, messages) and keeps away
// what it would change in the window.
class ReadAsideView final : public OperationView {
public:
    explicit ReadAsideView(OperationView& window) : w_(window) {}
    void SetStatusText(const QString& text) override { w_.SetStatusText(text); }
    void OpenProgressWindow() override { w_.OpenProgressWindow(); }
    void CloseProgressWindow() override { w_.CloseProgressWindow(); }
    void SetStateText(const QString& text) override { w_.SetStateText(text); }
    void SetGaugeRange(int minimum, int maximum) override { w_.SetGaugeRange(minimum, maximum); }
    void SetGaugePosition(int position) override { w_.SetGaugePosition(position); }
    void SetGaugeVisible(bool visible) override { w_.SetGaugeVisible(visible); }
    void ShowMessage(const QString& text) override { w_.ShowMessage(text); }
    void SetVersionText(const QString&) override {}
    void SetVersionVisible(bool) override {}
    void SetSerialNumberText(const QString&) override {}
    void FocusSerialNumber() override {}
    void SetMainWindowEnabled(bool enabled) override { w_.SetMainWindowEnabled(enabled); }
    void SelectPortItem(int) override {}
    QString StartupFolder() const override { return w_.StartupFolder(); }

private:
    OperationView& w_;
};

bool WindowOperations::ReadInto(PagerImage& image)
{
    bool ok = false;
    RunOnPort([this, &image, &ok] {
        // A session of its own: the working session's image and run-time
        // values (serial group, presets) stay as they are.
        // The Read runs on the port's thread and shows its steps here.
        ReadAsideView view(*this);
        RelayedOperationView relayed(view, nullptr, this, form_.session().StartupFolder(), {}, {});
        Session session(form_.session().StartupFolder());
        session.image() = image;
        PagerOperations aside(*programmer_, relayed, session);
        RunOnPortThread([&] { ok = aside.Read() == OperationResult::Success; });
        if (ok)
            image = session.image();
    });
    return ok;
}

FileDialogs& WindowOperations::Dialogs()
{
    return *dialogs_;
}

} // namespace nq
