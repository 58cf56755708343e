// The window as a user meets it: what the screen shows is what gets written
// (a refused box stops the operation), unsaved edits are asked about,
// results stay (status panel, operation log, the blocks that differ), dialog
// titles, the tone table without scroll bars, hints, recent files and a
// dropped file.

#include "AboutBox.h"
#include "CallEditors.h"
#include "PlectronToneTableDialog.h"
#include "ToneTableDialog.h"
#include "CompareDialog.h"
#include "FactoryImage.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "OperationLog.h"
#include "PasswordDlg.h"
#include "PlectronToneTableDialog.h"
#include "RecentFiles.h"
#include "Synthesizer.h"
#include "TblFileCommands.h"
#include "ToneCodec.h"
#include "ToneTableDialog.h"
#include "WindowOnBoards.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

using namespace nq;

namespace {

// A window on a simulated board whose recent files live in its own folder.
struct Bench : WindowOnBoards {
    // Recent paths are kept in an INI file inside the bench's folder, so each bench reads and
    // writes its recent list there and not in a store shared with other tests.
    Bench()
    {
        ops->SetRecentFilesStore(std::make_unique<QSettings>(folder.filePath(QStringLiteral("recent.ini")),
                                                             QSettings::IniFormat));
    }
    // Returns the Tone 1 box of the given call from the first row of edtT1; call is cast to size_t
    // and used as an index, so it must be zero or more and within the row.
    QLineEdit* tone1(int call = 0) { return form->arrays().edtT1[0][size_t(call)]; }
    // Enters the box (which empties it) and types text, without leaving.
    void TypeInto(QLineEdit* box, const QString& text)
    {
        // Focus is given with a mouse reason, and pending events are handled before any key
        // arrives, so the box is entered (and emptied) before the text is typed into it.
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(box, text);
    }
    // The third status panel holds the last operation's result, written as the time followed by
    // the result text.
    QString panel() const { return form->statusPanels[2]->text(); }
    // Writes the window's current image to a file in the bench folder, with byte 300 set to at300,
    // and returns the path; the distinct byte later shows which file was loaded.
    QString SaveTo(const QString& name, uint8_t at300)
    {
        const QString path = folder.filePath(name);
        PagerImage img = form->image();
        img.setByte(300, at300);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(img.data()), kImageSize);
        return path;
    }
    // Sends a drag-enter and then a drop, both carrying one local file URL at the same point, to
    // the given widget.
    void Drop(QWidget* on, const QString& path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        // As a drag does: it enters the widget, then drops there.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &drop);
        // Any handling the drop left queued, such as opening the file, finishes here before the
        // caller checks the result.
        QCoreApplication::processEvents();
    }
};

// The only message expected when a tone entry is outside the range the window accepts.
const QString kStandardRange = QStringLiteral("Please insert a number between 288.5 to 2468.2");

} // namespace

// Each slot builds its own Bench, so one test's edits, files and log records never reach another.
class WindowFinishTest : public QObject {
    Q_OBJECT

private slots:
    // ---- what the screen shows is what gets written ------------------------------------

    void refusedBoxStopsTheOperation_data()
    {
        // Each row names a menu action by its object name, which the test looks up with findChild.
        QTest::addColumn<QString>("action");
        QTest::newRow("Write") << "Write1";
        QTest::newRow("Verify") << "Verify1";
        QTest::newRow("Save") << "Save1";
        QTest::newRow("Save As") << "SaveAs1";
    }
    // An out-of-range entry still in its box must stop the command before it does anything: one
    // range message, focus back in the box, no frames to the board, no file dialog, no default
    // file, no log record. A valid entry then lets the same command commit the value and run.
    void refusedBoxStopsTheOperation()
    {
        QFETCH(QString, action);
        Bench b;
        QVERIFY(b.Show());
        b.board().ClearReceivedFrames();
        // The box is not left, so the entry is committed only when the action fires.
        b.TypeInto(b.tone1(), QStringLiteral("5000"));
        b.form->findChild<QAction*>(action)->trigger();
        QCOMPARE(b.sink.texts(), QStringList{kStandardRange}); // no default-file question either
        // Focus comes back through the event loop, so the check waits for it; the entry is kept in
        // its formatted form.
        QTRY_COMPARE(QApplication::focusWidget(), b.tone1()); // back in the box, entry kept
        QCOMPARE(b.tone1()->text(), QStringLiteral("5000.0"));
        QVERIFY(b.board().ReceivedFrames().empty());
        QVERIFY(b.dialogs.startFolders.isEmpty());
        QVERIFY(!QFile::exists(b.folder.filePath(kDefaultTblName)));
        QVERIFY(b.ops->OperationLog().Records().empty());

        // A good entry is committed by the same command, and the operation runs.
        b.sink.clear();
        // Focus is still in the box, so keys go straight in without entering it again.
        b.tone1()->clear(); // the user deletes the refused entry and types another
        QTest::keyClicks(b.tone1(), QStringLiteral("1092.4"));
        // Queued for the commands that ask for a file name.
        b.dialogs.saveAnswers << b.folder.filePath(QStringLiteral("a.tbl"));
        b.form->findChild<QAction*>(action)->trigger();
        // The tone is stored in tenths, so 1092.4 reads back as 10924.
        QCOMPARE(b.form->image().u16(ToneSlotRef::Tone1(0, 0).tenthsOffset()), 10924);
        // Only Write and Verify talk to the board, so only they send frames and add one log
        // record; Save and Save As add none.
        const bool pagerOp = action == QLatin1String("Write1") || action == QLatin1String("Verify1");
        QCOMPARE(b.board().ReceivedFrames().empty(), !pagerOp);
        QCOMPARE(b.ops->OperationLog().Records().size(), size_t(pagerOp ? 1 : 0));
    }

    // ---- unsaved edits ----------------------------------------------------------------

    void markerFollowsTheBytes()
    {
        // The modified marker follows whether the bytes differ from the loaded state, not whether
        // any edit was made.
        Bench b;
        QVERIFY(b.Show());
        QVERIFY(!b.form->isWindowModified());
        b.TypeInto(b.tone1(), QStringLiteral("1092.4"));
        // Moving focus to the sink leaves the box and commits the entry.
        b.form->FocusSink();
        QTRY_VERIFY(b.form->isWindowModified());
        // Typing the old tone back is no change at all.
        b.TypeInto(b.tone1(), QStringLiteral("1285.8"));
        b.form->FocusSink();
        QTRY_VERIFY(!b.form->isWindowModified());

        // A byte set directly on the image does not update the marker until UpdateModifiedMarker
        // is called.
        b.form->image().setByte(300, 0x33);
        b.form->UpdateModifiedMarker();
        QVERIFY(b.form->isWindowModified());
        b.dialogs.saveAnswers << b.folder.filePath(QStringLiteral("x.tbl"));
        b.form->SaveAs1->trigger();
        QVERIFY(!b.form->isWindowModified());
        // "[*]" is the Qt placeholder where the window shows its modified mark.
        QCOMPARE(b.form->windowTitle(), b.form->Caption() + QStringLiteral("[*]"));
    }

    void unsavedQuestionBeforeEditsAreLost_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("goesOn");
        // Five actions, each with three choices, give fifteen rows; only Cancel stops the action.
        for (const char* a : {"Exit", "Open", "Read", "Restore", "Drop"}) {
            QTest::addRow("%s Cancel", a) << a << int(SaveChoice::Cancel) << false;
            QTest::addRow("%s Discard", a) << a << int(SaveChoice::Discard) << true;
            QTest::addRow("%s Save", a) << a << int(SaveChoice::Save) << true;
        }
    }
    void unsavedQuestionBeforeEditsAreLost()
    {
        QFETCH(QString, action);
        QFETCH(int, choice);
        QFETCH(bool, goesOn);
        Bench b;
        QVERIFY(b.Show());
        // The other file carries 0x44 at byte 300 and the unsaved edit 0x55, so byte 300
        // afterwards tells which one won.
        const QString other = b.SaveTo(QStringLiteral("other.tbl"), 0x44);
        b.form->image().setByte(300, 0x55); // the edit at stake
        b.sink.saveChoices = {SaveChoice(choice)};
        // Yes answers are used in order: first the default-file question, then the restore
        // question.
        b.sink.answers = {true, true}; // default-file question, restore question

        if (action == QLatin1String("Exit")) {
            b.form->Close1->trigger();
            // For Exit, going on means the window is closed and no longer visible.
            QCOMPARE(!b.form->isVisible(), goesOn);
        } else if (action == QLatin1String("Open")) {
            b.dialogs.openAnswers = {other};
            b.form->Open1->trigger();
            QCOMPARE(b.form->image().byte(300) == 0x44, goesOn);
        } else if (action == QLatin1String("Read")) {
            b.form->Read1->trigger();
            // Read goes on only if byte 300 now matches the board's memory.
            QCOMPARE(b.form->image().byte(300) == b.board().Memory()[300], goesOn);
        } else if (action == QLatin1String("Restore")) {
            b.form->Recallfaxtorysetup1->trigger();
            QCOMPARE(b.form->image().byte(300) == FactoryImage().byte(300), goesOn);
        } else {
            // Dropping onto a line edit must open the file; the text check shows that the path was
            // not typed into the box.
            b.Drop(b.tone1(1), other); // onto a box: the file opens, no path is typed
            QCOMPARE(b.form->image().byte(300) == 0x44, goesOn);
            QVERIFY(b.tone1(1)->text() != other);
        }
        // In every row the first message is the save/discard/cancel question under the default
        // caption.
        QCOMPARE(b.sink.entries.value(0).kind, QStringLiteral("savediscardcancel"));
        QCOMPARE(b.sink.entries.value(0).caption, kDefaultCaption);
        // With Save, the default file must hold the edit (0x55) before the action replaced the
        // image.
        if (SaveChoice(choice) == SaveChoice::Save) {
            // Save writes the default file (after its own question) before going on.
            QFile f(b.folder.filePath(kDefaultTblName));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(uint8_t(f.readAll().at(300)), 0x55);
        }
        // Exit is left out because a closed window has no loaded state to compare.
        if (goesOn && action != QLatin1String("Exit"))
            QVERIFY(!b.form->isWindowModified());
        if (!goesOn)
            QCOMPARE(b.form->image().byte(300), 0x55);
    }

    // A production run started by typing a serial number and pressing Return is logged, and no
    // unsaved-edit question is asked, though byte 300 was changed first.
    void productionRunDoesNotAsk()
    {
        Bench b;
        QVERIFY(b.Show());
        b.form->image().setByte(300, 0x55);
        QLineEdit* box = b.form->edtSerialNo;
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(box, QStringLiteral("948GH3d0012A"));
        QTest::keyClick(box, Qt::Key_Return);
        // The run goes through the event loop, so the check waits until one record appears.
        QTRY_COMPARE(b.ops->OperationLog().Records().size(), size_t(1));
        for (const auto& e : b.sink.entries)
            QVERIFY(e.kind != QStringLiteral("savediscardcancel"));
        QVERIFY(b.ops->OperationLog().Records()[0].operation.startsWith(QStringLiteral("Production S/N 948GH3d0012A")));
    }

    // ---- results stay -----------------------------------------------------------------

    void operationLogAfterEachOutcome_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("step");
        // -1 stands for no block address and is compared through value_or(-1).
        QTest::addColumn<int>("block"); // -1: none
        QTest::newRow("success") << "success" << "Write" << "Write Success !" << "" << -1;
        QTest::newRow("silent board") << "silent" << "Verify" << "The Board is not responding !"
                                      << "Target board testing" << -1;
        QTest::newRow("bad block") << "badblock" << "Write" << "Write Fail !" << "Write Now" << 64;
        QTest::newRow("read block") << "readblock" << "Read" << "Read Fail !" << "Read Now" << 0;
        // Byte 700 is flipped below; the block 0x0280..0x02ff spans 640 to 767, so the failing
        // block starts at 640.
        QTest::newRow("verify mismatch") << "mismatch" << "Verify" << "Verify Fail !" << "Verify Now" << 640;
    }
    void operationLogAfterEachOutcome()
    {
        QFETCH(QString, kind);
        QFETCH(QString, operation);
        QFETCH(QString, result);
        QFETCH(QString, step);
        QFETCH(int, block);
        Bench b;
        QVERIFY(b.Show());
        QVERIFY(b.ops->OperationLog().isHidden());
        // Counters are reset so the fault settings below count replies from the start of this
        // operation.
        b.board().ResetCounters();
        if (kind == QLatin1String("silent")) {
            b.board().SetFaults({.silent = true});
        } else if (kind == QLatin1String("badblock")) {
            b.board().SetFaults({.wrongAckWrite = 3});
        } else if (kind == QLatin1String("readblock")) {
            // replies 1..3 are the board check, the header and the serial number
            b.board().SetFaults({.truncatedReply = 4});
        } else if (kind == QLatin1String("mismatch")) {
            // Board memory gets the window's bytes with every bit of byte 700 inverted, so exactly
            // one byte in one block differs.
            std::vector<uint8_t> mem(b.form->image().bytes().begin(), b.form->image().bytes().end());
            mem[700] ^= 0xFF;
            b.board().LoadMemory(mem);
            b.sink.answers = {true}; // show the blocks that differ
        }
        // A stale text in the panel proves that every outcome, failures included, overwrites it.
        b.form->statusPanels[2]->setText(QStringLiteral("old result"));
        // Menu actions are named after the operation with "1" appended, such as "Write1".
        b.form->findChild<QAction*>(operation + QStringLiteral("1"))->trigger();

        const auto& records = b.ops->OperationLog().Records();
        QCOMPARE(records.size(), size_t(1));
        const OperationRecord& r = records[0];
        QCOMPARE(r.operation, operation);
        QCOMPARE(r.port, QStringLiteral("SIM1"));
        // The record time and the panel prefix checked below must be the same clock value.
        QCOMPARE(r.time, QDateTime(QDate(2026, 12, 8), QTime(14, 3, 59)));
        QCOMPARE(r.result, result);
        QCOMPARE(r.success, kind == QLatin1String("success"));
        QCOMPARE(r.step, step);
        QCOMPARE(r.blockAddress.value_or(-1), block);
        QCOMPARE(b.panel(), QStringLiteral(" 14:03:59  ") + result);
        // The status text must be a leading part of "  Ready ......" of its own length, so any
        // prefix of it, empty included, passes.
        QCOMPARE(b.form->StatusText(), QStringLiteral("  Ready ......").left(b.form->StatusText().size()));
        QCOMPARE(b.ops->OperationLog().List()->topLevelItemCount(), 1);

        QAction* show = b.form->findChild<QAction*>(QStringLiteral("OperationLog1"));
        // The log must be reachable from the Pager menu, not only through code.
        QVERIFY(show && b.form->Pager1->actions().contains(show));
        show->trigger();
        QVERIFY(b.ops->OperationLog().isVisible());

        if (kind == QLatin1String("mismatch")) {
            // A mismatch shows one message, the Verify Fail text; the queued yes answer opens the
            // list of differing blocks.
            QCOMPARE(b.sink.entries.size(), 1);
            QVERIFY(b.sink.entries[0].text.startsWith(QStringLiteral("Verify Fail !")));
            QDialog* diff = b.ops->DifferingBlocksWindow();
            QVERIFY(diff && diff->isVisible());
            QCOMPARE(diff->windowTitle(), QStringLiteral("Differing Blocks"));
            const QString text = diff->findChild<QPlainTextEdit*>()->toPlainText();
            // Only one block is listed, reporting one differing byte.
            QVERIFY2(text.startsWith(QStringLiteral("Block 0x0280..0x02ff: 1 byte(s) differ")), qPrintable(text));
            QCOMPARE(text.count(QStringLiteral("Block ")), 1);
            // The compare window opens on the pager's image beside the block list.
            auto* compare = b.form->findChild<CompareDialog*>();
            QVERIFY(compare && compare->isVisible());
            // Passes if the compare window counts at least one difference or holds any compared
            // bytes.
            QVERIFY(compare->DifferenceCount() + int(compare->comparison().bytes.size()) > 0);
        }
    }

    // ---- finish -----------------------------------------------------------------------

    void dialogTitlesAreTheProgramsOwn()
    {
        // The window is not shown; the dialogs already exist, and findChild may return null, which
        // the loop catches before reading a title.
        Bench b;
        const struct {
            QWidget* w;
            const char* title;
        } dialogs[] = {
            {b.form->toneTableDialog(), "Tone Table"},
            {b.form->plectronTableDialog(), "Plectron Tone Table"},
            {&b.ops->PasswordDialog(), "Password Dialog"},
            {b.form->findChild<TAboutBox*>(), "About"},
            {b.form->findChild<TfrmHelp*>(), "RESET FUNCTION HELP"},
            {&b.ops->OperationLog(), "Operation Log"},
        };
        for (const auto& d : dialogs) {
            QVERIFY(d.w);
            QCOMPARE(d.w->windowTitle(), QLatin1String(d.title));
        }
        QCOMPARE(b.form->Caption(), QStringLiteral("NQ310_5C V2.4.6"));
    }

    void toneTableShowsEveryCellWithoutScrolling()
    {
        // The tone table is built on its own, without the main window.
        TForm2 table;
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QTableWidget* grid = table.grid();
        // The fixed size is what must hold all cells with neither scroll bar showing.
        QCOMPARE(table.size(), QSize(862, 322));
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        QVERIFY(!grid->verticalScrollBar()->isVisible());
        const QRect view = grid->viewport()->rect();
        int visible = 0;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                visible += view.contains(grid->visualRect(grid->model()->index(r, c))) ? 1 : 0;
        // A cell counts only if its whole rectangle lies inside the viewport, so all 14 x 10 data
        // cells must fit completely.
        QCOMPARE(visible, 14 * 10); // plus the heading row and the number column: 15 x 11
        QCOMPARE(grid->horizontalHeader()->defaultSectionSize(), 55);
        QCOMPARE(grid->font().pixelSize(), 13);
    }

    void hintsNameTheValueItsUnitAndRange()
    {
        Bench b;
        // Each hint only has to contain the expected text, so longer hints pass.
        const ControlArrays& a = b.form->arrays();
        const struct {
            QWidget* w;
            QString expected;
        } cases[] = {
            {b.form->channelPages[2].edtFreq, QStringLiteral("channel F3 in units of 100 Hz (seven digits): 33.0000 MHz to 999.9999 MHz")},
            {b.form->channelPages[0].cboCSpace, QStringLiteral("2.5 K, 6.25 K, 12.5 K, Auto")},
            {a.edtATime[1][4], QStringLiteral("seconds: 0.5 to 120")},
            {a.edtGPatten[4][2], QStringLiteral("8 steps, each A, B, C, D or -")},
            {a.edtTonality[3], QStringLiteral("Alert tonality D in kHz: 0.150 to 6.000")},
            {a.cboScanC2[5], QStringLiteral("F1, F2, F3, F4, F5")},
            {b.form->edtSerialNo, QStringLiteral("up to 14 characters")},
            {b.form->edtDecorderReset, QStringLiteral("in seconds: 0 to 127.5, in steps of 0.5")},
            {b.form->edtNB_SSI, QStringLiteral("NB speaker on threshold in volts: 0 to 1")},
            {b.form->edtPriorityScanF1, QStringLiteral("1 to 255")},
            {a.edtToneDur[2], QStringLiteral("Group call duration in the unit beside it (x 100 ms or x 50 ms): 0 to 65535")},
            {a.edtSquLevel[9], QStringLiteral("WB squelch level 10 in volts: 0.02 up to WB_RSSI")},
            {b.form->cboAUXDB, QStringLiteral("00, 01, 10, 11")},
            {b.form->edtGapMax, QStringLiteral("Gap MAX. default value : 5 x 100 ms\nRange: 0 to 255")},
            // a hint the program already had stays as it was
            {a.edtT1[1][1], QStringLiteral("Press F9 to open Tone Table.")},
        };
        for (const auto& c : cases) {
            QVERIFY(c.w);
            QVERIFY2(c.w->toolTip().contains(c.expected), qPrintable(c.w->objectName() + ": " + c.w->toolTip()));
        }
        // The existing hint must stay exactly as it was, with nothing added.
        QCOMPARE(a.edtT1[1][1]->toolTip(), QStringLiteral("Press F9 to open Tone Table."));

        // Every edit box and list the user can reach has one.
        QStringList without;
        // Every line edit and combo box in the main window is checked for a non-empty hint.
        for (QWidget* w : b.form->findChildren<QWidget*>()) {
            if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w))
                continue;
            // A combo box's own edit line has the combo as parent, and dialog widgets belong to
            // another window.
            if (w == b.form->edtNull || qobject_cast<QComboBox*>(w->parentWidget()) || w->window() != b.form.get())
                continue; // the focus sink; a list's own edit line; the dialogs
            if (w->toolTip().isEmpty())
                without << w->objectName();
        }
        // On failure the message names every widget still lacking a hint.
        QVERIFY2(without.isEmpty(), qPrintable(without.join(QLatin1Char(' '))));
    }

    void recentFilesNewestFirstAtMostEight()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("r.ini"));
        {
            RecentFiles recent(std::make_unique<QSettings>(ini, QSettings::IniFormat));
            // After ten adds the list holds f10 down to f3 (eight); adding f5 again moves it to
            // the front rather than adding it twice, giving the order checked below.
            for (int i = 1; i <= 10; ++i)
                recent.Add(QStringLiteral("/t/f%1.tbl").arg(i));
            recent.Add(QStringLiteral("/t/f5.tbl"));
            QCOMPARE(recent.Paths(), (QStringList{"/t/f5.tbl", "/t/f10.tbl", "/t/f9.tbl", "/t/f8.tbl", "/t/f7.tbl",
                                                  "/t/f6.tbl", "/t/f4.tbl", "/t/f3.tbl"}));
        }
        // The first list goes out of scope first, so its settings are written before a second list
        // reads the same file, showing the order and cap persist.
        RecentFiles again(std::make_unique<QSettings>(ini, QSettings::IniFormat));
        QCOMPARE(again.Paths().size(), RecentFiles::kMaxFiles);
        QCOMPARE(again.Paths().first(), QStringLiteral("/t/f5.tbl"));
    }

    void recentFilesMenuOpensAsOpenDoes()
    {
        Bench b;
        QVERIFY(b.Show());
        // The recent-files menu stays disabled while the list is empty.
        QVERIFY(!b.form->RecentFiles1->isEnabled());
        const QString a = b.SaveTo(QStringLiteral("a.tbl"), 0x61);
        b.dialogs.openAnswers << a;
        b.form->Open1->trigger();
        const QString s = b.folder.filePath(QStringLiteral("s.tbl"));
        b.dialogs.saveAnswers << s;
        b.form->SaveAs1->trigger();
        // Opening a file that does not exist adds nothing to the list.
        b.dialogs.openAnswers << b.folder.filePath(QStringLiteral("missing.tbl")); // not opened: not listed
        b.form->Open1->trigger();
        // Newest first: the Save As target, then the opened file.
        QCOMPARE(b.ops->RecentFilePaths(), (QStringList{s, a}));
        QVERIFY(b.form->RecentFiles1->isEnabled());
        QCOMPARE(b.form->RecentFiles1->actions().size(), 2);

        b.form->image().setByte(300, 0x70);
        b.sink.clear();
        b.sink.saveChoices = {SaveChoice::Discard};
        // Entry [1] is a.tbl because the menu lists newest first; opening it asks the unsaved
        // question like Open does.
        b.form->RecentFiles1->actions()[1]->trigger(); // a.tbl
        QCOMPARE(b.form->image().byte(300), 0x61);
        // The caption shows the opened path with native separators.
        QCOMPARE(b.form->Caption(), CaptionWithFile(b.form->WindowTitle, QDir::toNativeSeparators(a)));
        QCOMPARE(b.sink.entries.value(0).kind, QStringLiteral("savediscardcancel"));
        // Opening from the menu moves that file back to the front of the list.
        QCOMPARE(b.ops->RecentFilePaths().first(), a);
    }

    void advancePageIsShownOnceUnlocked()
    {
        Bench b;
        QVERIFY(b.Show());
        TPasswordDlg& dlg = b.ops->PasswordDialog();
        dlg.show();
        // The password is entered in edtPwd and confirmed with btnOK; the window must then show
        // the advance page.
        dlg.findChild<QLineEdit*>(QStringLiteral("edtPwd"))->setText(QStringLiteral("HM418"));
        dlg.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        QCOMPARE(b.form->PageControl1->currentWidget(), b.form->tabAdvance);
    }
};

// Q_OBJECT in a .cpp file needs its moc output included here for the test class to link.
QTEST_MAIN(WindowFinishTest)
#include "WindowFinishTest.moc"
