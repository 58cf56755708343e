#include "WindowOperations.h"

#include "AboutBox.h"
#include "BoardTestWindow.h"
#include "CommPort.h"
#include "DeviceTests.h"
#include "FrameLink.h"
#include "FrameProgrammerLink.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "PagerOperations.h"
#include "PasswordDlg.h"
#include "ProgressWindow.h"
#include "QtFileDialogs.h"
#include "SerialScan.h"
#include "TblFileCommands.h"

#include <QScopedValueRollback>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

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
    void ReplaceSendText(const QString& text) override { send_->setPlainText(text); }
    void AppendReceiveText(const QString& text) override
    {
        QTextCursor end(receive_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
    }

private:
    QPlainTextEdit* send_;
    QPlainTextEdit* receive_;
};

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
    password_ = new TPasswordDlg(*sink_, [&form] { form.ShowAdvancePage(); }, &form);

    TblFileHooks hooks;
    hooks.refreshFromImage = [&form] { form.RefreshFromImage(); };
    hooks.setCaption = [&form](const QString& caption) { form.setWindowTitle(caption); };
    hooks.showFirmwareLabel = [&form](const QString& text) {
        form.lblVersion->setText(text);
        form.lblVersion->show();
    };
    hooks.hideFirmwareLabel = [&form] { form.lblVersion->hide(); };
    hooks.showTimingUnit = [&form](TimingUnit unit) { form.BringTimingUnitsToFront(unit); };
    hooks.isOneChannel = [&form] { return form.chkOneChannel->isChecked(); }; // the Setting page's "One Channel"
    hooks.resetChannelStepsF1F2 = [&form] { form.session().ChannelStepHz[0] = form.session().ChannelStepHz[1] = 12500; };
    hooks.setRememberedSwitchModes = [&form](SwitchModeSet set, const SwitchModeSelections& modes) {
        if (form.links.rememberSwitchModes)
            form.links.rememberSwitchModes(set == SwitchModeSet::OneChannel, modes);
    };
    files_ = std::make_unique<TblFileCommands>(form.image(), form.factoryImage(), *sink_, *dialogs_,
                                               form.session().StartupFolder(), std::move(hooks));

    connect(form.Open1, &QAction::triggered, this, &WindowOperations::Open1Click);
    connect(form.Save1, &QAction::triggered, this, &WindowOperations::Save1Click);
    connect(form.SaveAs1, &QAction::triggered, this, &WindowOperations::SaveAs1Click);
    connect(form.Recallfaxtorysetup1, &QAction::triggered, this, &WindowOperations::Recallfaxtorysetup1Click);
    connect(form.Advance2, &QAction::triggered, this, &WindowOperations::Advance2Click);
    connect(form.About2, &QAction::triggered, this, &WindowOperations::About2Click);
    form.lblHelp->installEventFilter(this);
    form.SetDefaultFileLoader([this] { LoadDefaultTbl(); });

    pendingRetry_.setSingleShot(true);
    pendingRetry_.setInterval(kPendingFileRetryMs);
    connect(&pendingRetry_, &QTimer::timeout, this, &WindowOperations::OpenPendingFiles);
    connect(&form, &TForm1::firstShown, this, [this] {
        firstShowDone_ = true;
        OpenPendingFiles();
    });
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
    programmer_ = std::make_unique<FrameProgrammerLink>(*link_, [this](const QString& text) { ShowMessage(text); });
    operations_ = std::make_unique<PagerOperations>(*programmer_, *this, form_.session());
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

void WindowOperations::Write1Click()
{
    RunOnPort([this] { operations_->Write(); });
}

void WindowOperations::Read1Click()
{
    RunOnPort([this] { operations_->Read(); });
}

void WindowOperations::Verify1Click()
{
    RunOnPort([this] { operations_->Verify(); });
}

void WindowOperations::ProgramWithSerial(const QString& serial)
{
    RunOnPort([this, &serial] { operations_->ProgramWithSerial(serial); });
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

void WindowOperations::Open1Click()
{
    files_->OpenTbl();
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
    files_->SaveTbl();
}

void WindowOperations::SaveAs1Click()
{
    files_->SaveTblAs();
}

void WindowOperations::Recallfaxtorysetup1Click()
{
    files_->RestoreFactorySettings();
}

void WindowOperations::LoadDefaultTbl()
{
    files_->LoadDefaultTbl();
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
    if (watched == form_.lblHelp && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblHelpClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- OperationView --------------------------------------------------------------------

void WindowOperations::SetStatusText(const QString& text)
{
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
    form_.messages().ShowMessage(text, kDefaultCaption, MessageIcon::Warning);
}

void WindowOperations::SetVersionText(const QString& text)
{
    form_.lblVersion->setText(text);
}

void WindowOperations::SetVersionVisible(bool visible)
{
    form_.lblVersion->setVisible(visible);
}

void WindowOperations::SetSerialNumberText(const QString& text)
{
    form_.edtSerialNo->setText(text);
}

void WindowOperations::FocusSerialNumber()
{
    // The focus comes back to the box from elsewhere (the Enter of the scan
    // parked it on edtNull), so the box is entered and emptied for the next
    // scan. While the window waits to be activated again the focus arrives
    // only with the activation, which is not an entry: empty it here.
    form_.edtSerialNo->setFocus(Qt::OtherFocusReason);
    form_.edtSerialNo->clear();
}

void WindowOperations::RefreshFromImage()
{
    form_.RefreshFromImage();
}

void WindowOperations::SetMainWindowEnabled(bool enabled)
{
    form_.setEnabled(enabled);
}

void WindowOperations::ShowReceiverPresets(bool narrowBandWritten)
{
    if (form_.links.showReceiverPresets)
        form_.links.showReceiverPresets(narrowBandWritten);
}

void WindowOperations::ShowOneChannel(const OneChannelEffects& effects)
{
    if (form_.links.showOneChannel)
        form_.links.showOneChannel(effects);
}

void WindowOperations::SelectPortItem(int index)
{
    form_.cboPort->setCurrentIndex(index);
}

QString WindowOperations::StartupFolder() const
{
    return form_.session().StartupFolder();
}

} // namespace nq
