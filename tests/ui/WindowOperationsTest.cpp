// The window as a programmer: the Pager menu and its keys, the start-up
// board test, the device-test strip, the frame trace, the File menu, the
// Advance lock, and production programming by scanned serial numbers; all
// against simulated boards behind an injected port list and port.

#include "BoardSimulator.h"
#include "BoardTestWindow.h"
#include "Bookkeeping.h"
#include "CommandFrame.h"
#include "FactoryImage.h"
#include "ImageLayout.h"
#include "LinkClock.h"
#include "MainWindow.h"
#include "PagerOperations.h"
#include "PasswordDlg.h"
#include "ProgressWindow.h"
#include "RecordingMessageSink.h"
#include "ScriptedFileDialogs.h"
#include "SerialNumber.h"
#include "SimulatedPorts.h"
#include "TblFileCommands.h"
#include "WindowOperations.h"
#include "WindowOnBoards.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

using namespace nq;

namespace {

// Names the daily production log; it matches the day that the fixture's local clock reports, so
// every run in these tests writes to the same file in the fixture's folder.
const QString kProductionDay = QStringLiteral("2026-12-08");

// Adds key presses aimed at the whole window to the fixture; each test builds its own Bench, so
// every test gets a fresh folder, fresh boards and a fresh window.
struct Bench : WindowOnBoards {
    using WindowOnBoards::WindowOnBoards;
    // Sends the key to the window's QWindow rather than to a widget, so it goes wherever the
    // window sends it, such as a menu shortcut, without the test having to pick a focus widget.
    void key(Qt::Key k) { QTest::keyClick(form->windowHandle(), k); }
};

QByteArray Bytes(std::span<const uint8_t> s, int from, int count)
{
    // Copies count bytes from offset from into a QByteArray, so QCOMPARE can print both sides when
    // they differ; the caller must keep from plus count inside the span.
    return QByteArray(reinterpret_cast<const char*>(s.data()) + from, count);
}

// Reads the window image one byte at a time through byte(), giving the same QByteArray form as the
// span overload, so window and board memory can be compared directly.
QByteArray Bytes(const PagerImage& image, int from, int count)
{
    QByteArray out;
    for (int i = from; i < from + count; ++i)
        out.append(char(image.byte(i)));
    return out;
}

// The fast-forward clock of the fixture, noting on which thread the link
// waits for replies and pauses.
class ThreadNotingClock final : public LinkClock {
public:
    // Time is passed through from the inner fast-forward clock unchanged; only the waits and
    // pauses are counted.
    qint64 NowMs() override { return inner_.NowMs(); }
    // Counts the call before delegating, so a wait that blocks or fails is still recorded against
    // the thread that made it.
    void WaitForInput(CommPort& port, int ms) override
    {
        Note();
        inner_.WaitForInput(port, ms);
    }
    void Pause(int ms) override
    {
        Note();
        inner_.Pause(ms);
    }

    // Atomic because Note runs on whatever thread the link uses, while the test reads the totals
    // on the window thread after the Read ends.
    std::atomic<int> onWindowThread{0};
    std::atomic<int> elsewhere{0};

private:
    // qApp->thread() is the thread the application object lives on, which is the window's thread;
    // any other caller counts as elsewhere.
    void Note() { ++(QThread::currentThread() == qApp->thread() ? onWindowThread : elsewhere); }
    FastForwardClock inner_;
};

} // namespace

// Each private slot is one Qt Test case, run in the order declared; a _data slot supplies rows,
// and its test runs once per row.
class WindowOperationsTest : public QObject {
    Q_OBJECT

    QTimer modalGuard_;
    // Set only around calls meant to open a modal dialog, so the guard leaves those dialogs open
    // for the test's own closer.
    bool modalExpected_ = false;

private slots:
    // Runs once before the first test; the guard keeps ticking for the whole run.
    void initTestCase()
    {
        // A modal box nobody expects would hang the test: close it and fail.
        modalGuard_.setInterval(200);
        // The timer also fires inside the nested event loop of a modal dialog's exec(), which is
        // the only place a stray modal box could block a test.
        connect(&modalGuard_, &QTimer::timeout, this, [this] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && !modalExpected_) {
                // Closing the box ends its event loop, so the blocked call returns and the test
                // can go on to fail instead of hanging.
                modal->close();
                QFAIL(qPrintable(QStringLiteral("unexpected modal window %1").arg(modal->objectName())));
            }
        });
        // Every 200 ms from here to the end, across all tests.
        modalGuard_.start();
    }

    // ---- Pager menu ------------------------------------------------------------------

    void functionKeysStartTheOperations_data()
    {
        // Each row is a function key and the progress window's final state text that the key's
        // operation should leave.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("result");
        QTest::newRow("F2 Verify") << int(Qt::Key_F2) << " Verify Success !";
        QTest::newRow("F3 Read") << int(Qt::Key_F3) << " Read Success !";
        QTest::newRow("F4 Write") << int(Qt::Key_F4) << " Write Success !";
    }
    // One shared body checks that each key runs a whole operation: it succeeds, shows no message,
    // re-enables the window, hides the progress window and closes the port.
    void functionKeysStartTheOperations()
    {
        QFETCH(int, key);
        QFETCH(QString, result);
        Bench b;
        QVERIFY(b.Show());
        // The board holds what the window shows, so each of the three succeeds.
        ComputeImageChecksum(b.form->image());
        b.board().LoadMemory(std::span<const uint8_t>(b.form->image().data(), kImageSize));
        // Drops the probe's frames from the first showing, so the check at the end proves that
        // this key sent frames.
        b.board().ClearReceivedFrames();
        b.key(Qt::Key(key));
        QCOMPARE(b.state(), result);
        QCOMPARE(b.sink.texts(), QStringList{});
        QVERIFY(b.form->isEnabled());
        QVERIFY(!b.ops->ProgressWindow().isVisible());
        QCOMPARE(b.form->StatusText(), optext::kReady6);
        QVERIFY(!b.ports.Active().GetConnected());
        QVERIFY(!b.board().ReceivedFrames().empty());
    }

    void readLoadsThePagerIntoTheWindow()
    {
        Bench b;
        QVERIFY(b.Show());
        BoardSimulator& board = b.board();
        // Gives the Read a version and a serial number to bring back, so the label, the serial box
        // and the serial-group flag can be checked.
        board.SetFirmwareVersion(1, 2, 3);
        board.SetSerialNumber("948GH3d0015B");
        std::vector<uint8_t> memory(board.Memory().begin(), board.Memory().end());
        memory[300] = 0x5A;
        memory[411] = 0xFF; // read back as 3
        board.LoadMemory(memory);
        // Run after the memory edits, so the board's checksum covers the changed bytes and the
        // Read accepts them.
        board.FixImageChecksum();
        int refreshes = 0;
        // Counts runs of the serial-number refresh step; the Read must run it exactly once.
        b.form->AddRefreshStep(refresh_step::kSerialNumber, [&] { ++refreshes; });

        b.form->Read1->trigger();

        QCOMPARE(b.state(), QStringLiteral(" Read Success !"));
        QCOMPARE(refreshes, 1);
        QCOMPARE(b.form->image().byte(300), 0x5A);
        // The test expects the Read to turn the board's 0xFF at this offset into 3 in the window
        // image.
        QCOMPARE(b.form->image().byte(411), 3);
        // Offsets 416 to 431 hold the serial area; after a Read the window's copy equals the
        // board's.
        QCOMPARE(Bytes(b.form->image(), 416, 16), Bytes(board.Memory(), 416, 16));
        QCOMPARE(b.form->edtSerialNo->text(), QStringLiteral("948GH3d0015B"));
        // The test expects this serial number to count as a known serial group once read.
        QVERIFY(b.form->session().KnownSerialGroup);
        QCOMPARE(b.form->lblVersion->text(), QStringLiteral("FirmVer. 1.2.3"));
        QVERIFY(b.form->lblVersion->isVisible());
        QVERIFY(b.form->isEnabled());
        QCOMPARE(b.form->StatusText(), optext::kReady6);
        QVERIFY(b.sink.entries.isEmpty());
    }

    void writeThenVerifySucceed()
    {
        Bench b;
        QVERIFY(b.Show());
        // A single changed byte is enough to show that Write sends the window image to the board.
        b.form->image().setByte(300, 0x77);
        b.form->Write1->trigger();
        QCOMPARE(b.state(), QStringLiteral(" Write Success !"));
        QCOMPARE(b.board().Memory()[300], 0x77);
        // Write does not send the serial area; the pager's blank one equals
        // the window's blank one, so Verify passes.
        b.form->Verify1->trigger();
        QCOMPARE(b.state(), QStringLiteral(" Verify Success !"));
        // One byte changed after the Write makes the window differ from the board, so Verify must
        // fail.
        b.form->image().setByte(300, 0x78);
        // Declines the offer to show the differing blocks, so Verify returns without opening
        // anything more.
        b.sink.answers = {false};
        b.form->Verify1->trigger();
        QCOMPARE(b.state(), QStringLiteral("  Verify Fail !"));
        QCOMPARE(b.sink.entries.size(), 1); // only the offer to show the blocks that differ
        QCOMPARE(b.sink.entries[0].kind, QStringLiteral("yesno"));
        QVERIFY(b.form->isEnabled());
    }

    void silentBoardLeavesTheWindowUsable()
    {
        Bench b;
        QVERIFY(b.Show());
        // A board that never answers: no write may reach it, and the window image must stay as it
        // was.
        b.board().SetFaults({.silent = true});
        const PagerImage before = b.form->image();
        b.form->Write1->trigger();
        QCOMPARE(b.sink.texts(), QStringList{optext::kSilentBoard});
        QCOMPARE(b.sink.entries.first().caption, QStringLiteral("NQ310_5C"));
        // The test expects this exact status text after a silent board, not optext::kReady6.
        QCOMPARE(b.form->StatusText(), QStringLiteral("  Ready ......"));
        QVERIFY(b.form->isEnabled());
        QVERIFY(!b.ops->ProgressWindow().isVisible());
        QVERIFY(!b.ports.Active().GetConnected());
        QCOMPARE(b.board().WritesReceived(), 0);
        // The first 496 bytes of the image must be unchanged by the failed Write.
        QCOMPARE(Bytes(b.form->image(), 0, 496), Bytes(before, 0, 496));
    }

    void portLostMidOperationEndsIt()
    {
        Bench b;
        QVERIFY(b.Show());
        // The adapter is pulled after the third reply of the Read.
        int replies = 0;
        // memRec grows with each reply, so the third change marks the third reply of the Read.
        connect(b.form->memRec, &QPlainTextEdit::textChanged, b.form.get(), [&] {
            // Removing the device mid-Read makes the next port access fail, and that failure must
            // end the operation.
            if (++replies == 3)
                b.ports[QStringLiteral("SIM1")].SetPresent(false);
        });
        b.form->Read1->trigger();
        QCOMPARE(b.sink.entries.size(), 1);
        // Only the start of the message is fixed; QVERIFY2 prints the whole text if it differs.
        QVERIFY2(b.sink.texts().first().startsWith(QStringLiteral("Serial port error")), qPrintable(b.sink.texts().first()));
        QVERIFY(b.form->isEnabled());
        QVERIFY(!b.ops->ProgressWindow().isVisible());
        QVERIFY(!b.ports.Active().GetConnected());
        QCOMPARE(b.form->StatusText(), optext::kReady6);
        // Plugged in again, the next Read works.
        b.ports[QStringLiteral("SIM1")].SetPresent(true);
        b.sink.clear();
        b.form->Read1->trigger();
        QCOMPARE(b.state(), QStringLiteral(" Read Success !"));
    }

    void aTimerFiresOnTimeWhileAWindowReadExchangesFrames()
    {
        Bench b;
        QVERIFY(b.Show());
        // Replies at the pace of the line: the Read takes about two seconds.
        b.ports[QStringLiteral("SIM1")].SetPacing(true);
        ThreadNotingClock clock;
        // The counting clock replaces the fixture's clock for this Read only; it is local, so the
        // fixture clock is put back before it is destroyed.
        b.ops->SetLinkClock(&clock);

        // A 15 ms interval gives about 130 ticks over a two-second Read, so a blocked window
        // thread would show up as a large gap.
        constexpr int kIntervalMs = 15;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(kIntervalMs);
        QElapsedTimer since;
        qint64 last = -1, longestGap = 0;
        int ticks = 0;
        connect(&ticker, &QTimer::timeout, this, [&] {
            const qint64 now = since.elapsed();
            if (last >= 0)
                longestGap = std::max(longestGap, now - last);
            last = now;
            ++ticks;
        });
        // Started once the Read runs: the question before it is not its time.
        QTimer::singleShot(0, this, [&] {
            // Runs from the first event loop pass inside the Read's trigger, so measuring begins
            // when the Read starts and not before.
            since.start();
            ticker.start();
        });
        // Returns only when the Read has finished; meanwhile the window's event loop keeps running
        // and the ticker fires on it.
        b.form->Read1->trigger();
        ticker.stop();
        // Restores the fixture clock before the local ThreadNotingClock goes out of scope.
        b.ops->SetLinkClock(&b.clock);

        QCOMPARE(b.state(), QStringLiteral(" Read Success !"));
        const qint64 took = since.elapsed();
        // Pacing should make the Read take over a second; a shorter run would make the tick checks
        // meaningless.
        QVERIFY2(took > 1000, qPrintable(QStringLiteral("the Read took %1 ms").arg(took)));
        // Every wait for a reply was on the port's thread, none on the window's.
        QVERIFY(clock.elsewhere > 0);
        // A wait for a reply on the window thread would stall its event loop, so none is allowed.
        QCOMPARE(clock.onWindowThread.load(), 0);
        // At least three quarters of the expected ticks must arrive: for took = 2000, 2000 / 15 =
        // 133 in integer division, and 133 * 3 / 4 = 99.
        QVERIFY2(ticks >= took / kIntervalMs * 3 / 4, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));
        // No gap between ticks may exceed 60 ms, four intervals.
        QVERIFY2(longestGap <= 4 * kIntervalMs, qPrintable(QStringLiteral("longest gap %1 ms").arg(longestGap)));
    }

    void closingDuringAnOperationWaitsForItsEnd()
    {
        Bench b;
        QVERIFY(b.Show());
        int replies = 0;
        // Starts true, so the check below also fails if the close attempt never ran.
        bool closed = true;
        connect(b.form->memRec, &QPlainTextEdit::textChanged, b.form.get(), [&] {
            if (++replies == 3)
                closed = b.form->close();
        });
        b.form->Read1->trigger();
        QVERIFY(!closed);
        QVERIFY(b.form->isVisible());
        QCOMPARE(b.state(), QStringLiteral(" Read Success !"));
        QVERIFY(!b.ports.Active().GetConnected());
        // Once the operation is over, the same close is accepted.
        QVERIFY(b.form->close()); // and afterwards it closes
    }

    void aPortThatCannotBeOpenedIsReported_data()
    {
        // Both rows expect the same text: a port held by another user and a typed path with no
        // device behind it are reported alike.
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("message");
        QTest::newRow("held elsewhere") << true << "Error opening comm port. Port already in use?";
        QTest::newRow("typed path, no device") << false << "Error opening comm port. Port already in use?";
    }
    void aPortThatCannotBeOpenedIsReported()
    {
        QFETCH(bool, held);
        QFETCH(QString, message);
        Bench b;
        QVERIFY(b.Show());
        b.sink.clear();
        // Closes the port left open by the start-up probe, so OpenSelectedPort has to open it
        // again.
        b.ports[QStringLiteral("SIM1")].CloseCommPort();
        if (held)
            b.ports[QStringLiteral("SIM1")].SetHeldElsewhere(true);
        else
            b.form->cboPort->setEditText(QStringLiteral("/dev/ttyUSB9"));
        // Fails with exactly one message and leaves no port connected.
        QVERIFY(!b.ops->OpenSelectedPort());
        QCOMPARE(b.sink.texts(), QStringList{message});
        QVERIFY(!b.ports.Active().GetConnected());
    }

    // ---- first showing -----------------------------------------------------------------

    void startupProbeSelectsTheFirstPortThatAnswers()
    {
        // Three listed ports: no device, a silent board, a board that answers.
        Bench b({QStringLiteral("SIM1"), QStringLiteral("SIM2")},
                {QStringLiteral("/dev/ttyNONE"), QStringLiteral("SIM1"), QStringLiteral("SIM2")});
        // Of the three listed entries, only the third has a board that answers.
        b.board(QStringLiteral("SIM1")).SetFaults({.silent = true});
        bool boardTestShownWhileProbing = false;
        // memSend changes as the probe sends frames, so this records whether the board test window
        // was showing during the probe.
        connect(b.form->memSend, &QPlainTextEdit::textChanged, b.form.get(),
                [&] { boardTestShownWhileProbing = b.ops->BoardTestWindow().isVisible(); });
        QVERIFY(b.Show());
        QVERIFY(boardTestShownWhileProbing);
        // The board test window shows during the probe and is hidden again once the first showing
        // ends.
        QVERIFY(!b.ops->BoardTestWindow().isVisible());
        QCOMPARE(b.form->cboPort->count(), 3);
        // Index 2 is the SIM2 entry, the first port that answered; it stays open afterwards.
        QCOMPARE(b.form->cboPort->currentIndex(), 2);
        QCOMPARE(b.ports.GetCommPort(), QStringLiteral("SIM2"));
        QVERIFY(b.ports.Active().GetConnected());
        QVERIFY(b.sink.entries.isEmpty());
        // Focus settles through queued events after the first showing, so QTRY_COMPARE polls until
        // it lands on edtNull.
        QTRY_COMPARE(QApplication::focusWidget(), b.form->edtNull);
    }

    void startupProbeSelectsItemOneWhenOnlyTheSecondAnswers()
    {
        Bench b({QStringLiteral("SIM1"), QStringLiteral("SIM2")});
        // With SIM1 gone, the probe must skip it and select item 1, SIM2.
        b.ports[QStringLiteral("SIM1")].SetPresent(false);
        QVERIFY(b.Show());
        QCOMPARE(b.form->cboPort->currentIndex(), 1);
        QVERIFY(b.ports.Active().GetConnected());
        QCOMPARE(b.ports.GetCommPort(), QStringLiteral("SIM2"));
    }

    void startupProbeWithoutBoardWarnsOnceAndGoesOn()
    {
        Bench b;
        b.board().SetFaults({.silent = true});
        QVERIFY(b.Show());
        // Exactly one warning for the silent board; the probe goes on and the window stays usable.
        QCOMPARE(b.sink.texts(), QStringList{optext::kSilentBoard});
        QVERIFY(!b.ports.Active().GetConnected());
        // With no board answering, the selection stays on the first entry.
        QCOMPARE(b.form->cboPort->currentIndex(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), b.form->edtNull);
        QVERIFY(b.form->isEnabled());
    }

    void startupLoadsTheDefaultFile()
    {
        Bench b;
        PagerImage stored = FactoryImage();
        stored.setByte(300, 0x42);
        // The fixture made its folder the current folder, so default.tbl written here is the file
        // the window looks for.
        QFile f(b.folder.filePath(QStringLiteral("default.tbl")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(stored.data()), kImageSize);
        f.close();
        // Before the first showing the window still holds the factory image; the file is loaded
        // only when the window is shown.
        QCOMPARE(b.form->image().byte(300), FactoryImage().byte(300));
        QVERIFY(b.Show());
        QCOMPARE(b.form->image().byte(300), 0x42);
    }

    // ---- device tests, reset, trace ------------------------------------------------------

    void deviceTestFramesByteForByte()
    {
        Bench b;
        QVERIFY(b.Show());
        BoardSimulator& board = b.board();
        board.ClearReceivedFrames();
        // The test expects operands one above the combo indices: channel index 2 gives 3 and call
        // index 11 gives 12.
        b.form->cboChannel->setCurrentIndex(2); // "Channel F3"
        b.form->cboCall->setCurrentIndex(11);   // "Group Call #2"
        QCOMPARE(b.form->cboCall->currentText(), QStringLiteral("Group Call #2"));
        QTest::mouseClick(b.form->btnAlertTestOn, Qt::LeftButton);
        const auto& frames = board.ReceivedFrames();
        // Alert on sends two device-test frames: sub-command 4 with zero operands, then
        // sub-command 3 with the chosen channel and call.
        QCOMPARE(frames.size(), size_t(2));
        QCOMPARE(frames[0].kind, BoardFrame::Kind::DeviceTest);
        QCOMPARE(frames[0].subCommand, 4);
        QCOMPARE(frames[0].operands, (std::array<uint8_t, 3>{0, 0, 0}));
        QCOMPARE(frames[1].subCommand, 3);
        QCOMPARE(frames[1].operands, (std::array<uint8_t, 3>{3, 12, 0}));
        // The last five bytes of the second frame begin with the operands 3, 12 and 0.
        QCOMPARE(Bytes(frames[1].bytes, int(frames[1].bytes.size()) - 5, 5), QByteArray("\x03\x0C\x00\x00\x50", 5));

        board.ClearReceivedFrames();
        QTest::mouseClick(b.form->btnVibratorOFF, Qt::LeftButton);
        QCOMPARE(board.ReceivedFrames().size(), size_t(1));
        // The whole 18-byte frame for vibrator off is compared byte for byte.
        QCOMPARE(Bytes(board.ReceivedFrames()[0].bytes, 0, int(board.ReceivedFrames()[0].bytes.size())),
                 QByteArray("Zendoravix\x3B\x02\x03\x00\x00\x00\x00\x40", 18));
        // The test leaves the port open; no progress window, window untouched.
        QVERIFY(b.ports.Active().GetConnected());
        QVERIFY(b.sink.entries.isEmpty());
        // "&Exit" closes it.
        b.form->Close1->trigger();
        QVERIFY(!b.ports.Active().GetConnected());
        QVERIFY(!b.form->isVisible());
    }

    void deviceTestUsesTheOpenPortUntilAnOperationMoves()
    {
        // The probe left SIM1 open; choosing SIM2 does not move a device test.
        Bench b({QStringLiteral("SIM1"), QStringLiteral("SIM2")});
        QVERIFY(b.Show());
        // Moves the selection to SIM2 only; the open port stays SIM1.
        b.form->cboPort->setCurrentIndex(1);
        b.board(QStringLiteral("SIM1")).ClearReceivedFrames();
        QTest::mouseClick(b.form->btnVibratorOn, Qt::LeftButton);
        // The device test goes to the open SIM1, even though SIM2 is selected.
        QCOMPARE(b.board(QStringLiteral("SIM1")).ReceivedFrames().size(), size_t(1));
        QVERIFY(b.board(QStringLiteral("SIM2")).ReceivedFrames().empty());
        b.form->Verify1->trigger();
        // An operation opens the selected port, so Verify reaches SIM2.
        QVERIFY(!b.board(QStringLiteral("SIM2")).ReceivedFrames().empty());
    }

    void resetLeavesThePortClosed_data()
    {
        QTest::addColumn<bool>("openBefore");
        QTest::newRow("open") << true;
        QTest::newRow("closed") << false;
    }
    void resetLeavesThePortClosed()
    {
        QFETCH(bool, openBefore);
        Bench b;
        QVERIFY(b.Show());
        // The closed row covers a reset sent when no port is open.
        if (!openBefore)
            b.ports.CloseCommPort();
        // The reset button is hidden, yet click() still runs its handler.
        QVERIFY(b.form->btnResetBoard->isHidden());
        b.board().ClearReceivedFrames();
        b.form->btnResetBoard->click();
        // Exactly one frame, a reset; afterwards the port is closed whether it was open before or
        // not, and the button stays enabled.
        QCOMPARE(b.board().ReceivedFrames().size(), size_t(1));
        QCOMPARE(b.board().ReceivedFrames()[0].kind, BoardFrame::Kind::Reset);
        QVERIFY(!b.ports.Active().GetConnected());
        QVERIFY(b.form->btnResetBoard->isEnabled());
    }

    void traceReplacesTheSentFrameAndAppendsReplies()
    {
        Bench b;
        QVERIFY(b.Show());
        // Clearing the trace first makes the text after one Verify the baseline for the second.
        b.form->memRec->clear();
        b.form->Verify1->trigger();
        const QString afterFirst = b.form->memRec->toPlainText();
        QVERIFY(!afterFirst.isEmpty());
        // memSend holds only the last frame sent, in the form TraceText gives to the bytes the
        // board received.
        QCOMPARE(b.form->memSend->toPlainText(), TraceText(b.board().ReceivedFrames().back().bytes));
        b.form->Verify1->trigger();
        const QString afterSecond = b.form->memRec->toPlainText();
        // memRec keeps the first Verify's replies and adds the second's after them.
        QVERIFY(afterSecond.startsWith(afterFirst));
        QVERIFY(afterSecond.size() > afterFirst.size());
    }

    // ---- File menu, Advance, About, help -----------------------------------------------

    void saveAsAndOpenThroughTheMenu()
    {
        Bench b;
        QVERIFY(b.Show());
        const QString path = b.folder.filePath(QStringLiteral("site4.tbl"));
        b.form->image().setByte(300, 0x31);
        // Queues the path the scripted save dialog will return.
        b.dialogs.saveAnswers << path;
        b.form->SaveAs1->trigger();
        // The saved file is exactly one image long, and the caption now names it.
        QCOMPARE(QFileInfo(path).size(), qint64(kImageSize));
        QCOMPARE(b.form->Caption(), CaptionWithFile(b.form->WindowTitle, path));

        b.form->image().setByte(300, 0x32);
        b.dialogs.openAnswers << path;
        // The image was changed after saving, so Open asks what to do with the unsaved change;
        // Discard lets it load the file.
        b.sink.saveChoices << SaveChoice::Discard;
        b.form->Open1->trigger();
        // The file's byte replaces the unsaved one.
        QCOMPARE(b.form->image().byte(300), 0x31);
        QVERIFY(b.form->lblVersion->isVisible());

        // Confirms the recall of the factory setup; the caption then drops the file name and the
        // version label is hidden.
        b.sink.answers << true;
        b.form->Recallfaxtorysetup1->trigger();
        QCOMPARE(b.form->Caption(), b.form->WindowTitle);
        QVERIFY(b.form->lblVersion->isHidden());
        QCOMPARE(b.form->image().byte(300), FactoryImage().byte(300));
    }

    void advancePasswordUnlocksThePage()
    {
        Bench b;
        QVERIFY(b.Show());
        QVERIFY(!b.form->AdvancePageVisible());
        modalExpected_ = true;
        // Queued before the trigger; it runs inside the password dialog's own event loop, which
        // the trigger enters and blocks in.
        QTimer::singleShot(0, this, [] {
            auto* dlg = qobject_cast<TPasswordDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QTest::keyClicks(dlg->findChild<QLineEdit*>(QStringLiteral("edtPwd")), QStringLiteral("HM418"));
            // Accepting the right password lets trigger() return with the Advance page shown.
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        b.form->Advance2->trigger();
        // Cleared right away, so later tests' modal boxes are caught again.
        modalExpected_ = false;
        QVERIFY(b.form->AdvancePageVisible());
        QVERIFY(b.sink.entries.isEmpty());
    }

    void aboutAndHelpOpenModally()
    {
        Bench b;
        QVERIFY(b.Show());
        QStringList opened;
        // Each call queues one closer that records the active modal dialog's class and accepts it;
        // it must be queued before the call that opens the dialog.
        auto closeNext = [&] {
            QTimer::singleShot(0, this, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                QVERIFY(modal);
                opened << modal->metaObject()->className();
                qobject_cast<QDialog*>(modal)->accept();
            });
        };
        modalExpected_ = true;
        closeNext();
        b.form->About2->trigger();
        // The help label lies on the settings tab, which must be current before it can be clicked.
        b.form->PageControl1->setCurrentWidget(b.form->tabSetting);
        closeNext();
        QTest::mouseClick(b.form->lblHelp, Qt::LeftButton);
        modalExpected_ = false;
        // About and help each opened one modal dialog, in that order.
        QCOMPARE(opened, (QStringList{"nq::TAboutBox", "nq::TfrmHelp"}));
    }

    // ---- production programming ------------------------------------------------------------

    void scannedNumberProgramsThePagerAndLogsIt()
    {
        Bench b;
        QVERIFY(b.Show());
        QLineEdit* box = b.form->edtSerialNo;
        // The production log is named after the day and lies in the fixture's folder.
        const QString log = b.folder.filePath(kProductionDay + QStringLiteral(".log"));

        box->setFocus();
        // The fixture's scan clock stays at 0, so all keys seem to arrive at once, as from a
        // scanner.
        QTest::keyClicks(box, QStringLiteral("948GH3d0012A"));
        QTest::keyClick(box, Qt::Key_Return);

        // The 12 characters are followed by four more bytes that fill the 16-byte serial area.
        const QByteArray expected = QByteArray("948GH3d0012A\0\0\x02\xCF", 16);
        QCOMPARE(Bytes(b.form->image(), 416, 16), expected);
        // The window image and the board hold the same serial area after the run.
        QCOMPARE(Bytes(b.board().Memory(), 416, 16), expected);
        QCOMPARE(b.state(), QStringLiteral(" Write Success !"));
        QVERIFY(!b.form->session().KnownSerialGroup); // production programs the unlisted presets
        QVERIFY(b.sink.entries.isEmpty());
        QVERIFY(b.form->isEnabled());
        QCOMPARE(b.form->StatusText(), optext::kReady6);
        // Ready for the next scan.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QVERIFY(box->text().isEmpty());

        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The time comes from the fixture's fixed local clock, so the whole line can be compared
        // exactly.
        const QByteArray line = "2026-12-08 14:03:59  Serial No. = 948GH3d0012A  Write Success !\r\n";
        // The first run of the day writes a banner line before the result line; lines end in CRLF.
        QCOMPARE(f.readAll(), QByteArray("-------  NQ310 Programming (Barcode) Start ------- \r\n") + line);
        f.close();

        QTest::keyClicks(box, QStringLiteral("948GH3d0013B"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        // A second run appends one line and writes no second banner.
        QCOMPARE(lines.size(), 4); // banner, two lines, and the empty rest after the last
        // Splitting on '\n' leaves the '\r' at the end of each line.
        QCOMPARE(lines[2], QByteArray("2026-12-08 14:03:59  Serial No. = 948GH3d0013B  Write Success !\r"));
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QVERIFY(box->text().isEmpty());
    }

    void numbersThatAreNotScansProgramNothing_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("msPerKey");
        // The slow row spends 130 ms per key on 11 characters; the fast row has only 10. The test
        // expects neither to count as a scan.
        QTest::newRow("eleven typed by hand") << "948GH3d0012" << 130;
        QTest::newRow("ten scanned") << "948GH3d001" << 0;
    }
    void numbersThatAreNotScansProgramNothing()
    {
        QFETCH(QString, number);
        QFETCH(int, msPerKey);
        Bench b;
        QVERIFY(b.Show());
        QLineEdit* box = b.form->edtSerialNo;
        box->setFocus();
        for (QChar c : number) {
            QTest::keyClick(box, c.toLatin1());
            // The scan clock moves only between keys, so each key sees the time the row gives it.
            b.scanNowMs += msPerKey;
        }
        // Drops earlier frames, so the check below proves that the Enter sent nothing.
        b.board().ClearReceivedFrames();
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(b.board().ReceivedFrames().empty());
        QVERIFY(SerialAreaIsBlank(SerialAreaOf(b.form->image())));
        // Nothing was programmed, so not even the log file exists.
        QVERIFY(!QFile::exists(b.folder.filePath(kProductionDay + QStringLiteral(".log"))));
        // The box keeps the typed text rather than being emptied.
        QCOMPARE(box->text(), number); // the Enter never reaches the box
        QVERIFY(b.sink.entries.isEmpty());
    }

    void scanJustInsideAndOutsideTheWindow_data()
    {
        QTest::addColumn<int>("enterAfterMs");
        QTest::addColumn<bool>("programs");
        QTest::newRow("249 ms") << 249 << true;
        QTest::newRow("250 ms") << 250 << false;
    }
    void scanJustInsideAndOutsideTheWindow()
    {
        QFETCH(int, enterAfterMs);
        QFETCH(bool, programs);
        Bench b;
        QVERIFY(b.Show());
        QLineEdit* box = b.form->edtSerialNo;
        box->setFocus();
        // Starts from a time other than zero, so the step measured below cannot be mistaken for
        // the fixture's default.
        b.scanNowMs = 1000;
        QTest::keyClick(box, '9'); // the box was empty
        QTest::keyClick(box, '4'); // the box held one character: the clock starts
        // The whole gap falls between the second key and the rest, which then arrive at once: 249
        // ms still programs, 250 ms does not.
        b.scanNowMs += enterAfterMs;
        QTest::keyClicks(box, QStringLiteral("8GH3d0012"));
        QTest::keyClick(box, Qt::Key_Return);
        // Writes only happen when the keys count as a scan.
        QCOMPARE(b.board().WritesReceived() > 0, programs);
        // By hand, the Enter parks the focus; after a run the box is ready.
        QTRY_COMPARE(QApplication::focusWidget(), programs ? box : b.form->edtNull);
    }

    void singleChannelPagerRefusesATwoChannelImage()
    {
        Bench b;
        int switched = 0;
        // Counts calls in place of whatever the link would show, so the switch can be checked
        // without a dialog.
        b.form->links.showOneChannel = [&](const OneChannelEffects&) { ++switched; };
        QVERIFY(b.Show());
        // The test treats firmware 5.0.0 as a single-channel pager.
        b.board().SetFirmwareVersion(5, 0, 0);
        // 0xFF here is what the window holds from the start; the test expects it to be refused on
        // this pager.
        QCOMPARE(b.form->image().byte(layout::kOneChannelFlagCopy), 0xFF);
        QLineEdit* box = b.form->edtSerialNo;
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("948GH3d0012A"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(b.sink.texts(),
                 QStringList{"You cannot turn your single channel pager into a 2-channel scan-capable model!"});
        // The window switches to the one-channel view exactly once, and no write reaches the
        // board.
        QCOMPARE(switched, 1);
        QCOMPARE(b.board().WritesReceived(), 0);
        // A refused run ends with optext::kReady5, not kReady6.
        QCOMPARE(b.form->StatusText(), optext::kReady5);
        QVERIFY(b.form->isEnabled());
        QVERIFY(!b.ops->ProgressWindow().isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QVERIFY(box->text().isEmpty());

        // With the one-channel image the same pager is programmed.
        b.sink.clear();
        // 0xFE is the value this test uses for a one-channel image; the same scan then programs
        // the pager.
        b.form->image().setByte(layout::kOneChannelFlagCopy, 0xFE);
        QTest::keyClicks(box, QStringLiteral("948GH3d0012A"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(b.state(), QStringLiteral(" Write Success !"));
    }

    void failedRunsLeaveTheBoxReadyForTheNextScan_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("state");
        // Each row gives a fault, the one message it should show (empty for none) and the final
        // progress state (empty when none is checked).
        QTest::newRow("silent board") << "silent" << optext::kSilentBoard << "";
        QTest::newRow("write not acknowledged") << "ack" << "" << " Write Fail !";
        QTest::newRow("block not stored") << "unstored" << "" << " Verify Fail !";
    }
    void failedRunsLeaveTheBoxReadyForTheNextScan()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(QString, state);
        Bench b;
        QVERIFY(b.Show());
        BoardFaults faults;
        faults.silent = fault == QLatin1String("silent");
        // The ack row sets a count of 3, every other row 0.
        faults.wrongAckWrite = fault == QLatin1String("ack") ? 3 : 0;
        // The fourth block holds the new serial number: not stored, it reads back wrong.
        faults.unstoredWrite = fault == QLatin1String("unstored") ? 4 : 0;
        // Clears the counters the probe left behind, so the fault counts apply to this run's
        // writes.
        b.board().ResetCounters();
        b.board().SetFaults(faults);
        QLineEdit* box = b.form->edtSerialNo;
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("948GH3d0012A"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(b.sink.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // The silent row has no state, so no log line is checked for it.
        if (!state.isEmpty()) {
            QCOMPARE(b.state(), state);
            QFile f(b.folder.filePath(kProductionDay + QStringLiteral(".log")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // trimmed() drops the leading space, so " Write Fail !" becomes "Write Fail !" after
            // the two spaces in the line.
            QVERIFY(f.readAll().endsWith(("Serial No. = 948GH3d0012A  " + state.trimmed() + "\r\n").toLatin1()));
        }
        QVERIFY(b.form->isEnabled());
        QVERIFY(!b.ops->ProgressWindow().isVisible());
        QVERIFY(!b.ports.Active().GetConnected());
        // Whatever the failure, focus returns to the box, and the box is emptied for the next
        // scan.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QVERIFY(box->text().isEmpty());
    }
};

// QTEST_MAIN creates the application object and runs every private slot; including the .moc file
// supplies the meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_MAIN(WindowOperationsTest)
#include "WindowOperationsTest.moc"
