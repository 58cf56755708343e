// Pager > Production station...: two simulated boards programmed from
// scanned serial numbers while the main window stays usable.

#include "ImageLayout.h"
#include "ProductionLog.h"
#include "ProductionStationDialog.h"
#include "SerialNumber.h"
#include "WindowOnBoards.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace nq;

namespace {

// Reads the 16 bytes at the serial area of a simulated board's memory and turns them into text
// with SerialNumberText, so a grid result can be matched against what the board really holds
// rather than against the scanned input.
QString SerialIn(BoardSimulator& board)
{
    return SerialNumberText(std::span<const uint8_t, 16>(board.Memory().subspan(layout::kSerialArea, 16)));
}

} // namespace

class ProductionStationDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Drives the station from the Pager menu: tick two of three boards, start, scan four numbers
    // (one a duplicate), wait for three pagers, then check the grid, the boards, the daily log and
    // the stop button.
    void ScannedNumbersGoToTheTickedBoards()
    {
        // Three simulated boards. Only SIM1 and SIM3 are ticked later, so SIM2 is the control that
        // must receive no frames.
        WindowOnBoards b({QStringLiteral("SIM1"), QStringLiteral("SIM2"), QStringLiteral("SIM3")});
        // Runs when the station is built. Ports opened by name are wired to the simulated board of
        // that name, the link clock fast-forwards so waits finish quickly, and the local clock is
        // fixed so the log file name at the end is known in advance.
        b.ops->SetStationSetup([&b](ProductionStation& s) {
            s.SetPortFactory([&b](const QString& name) { return std::make_unique<SimulatedCommPort>(b.board(name)); });
            s.SetLinkClockFactory([] { return std::make_unique<FastForwardClock>(1); });
            s.SetLocalClock([] { return QDateTime(QDate(2026, 12, 8), QTime(14, 3, 59)); });
        });
        QVERIFY(b.Show());

        // The entry is found by object name and must also be listed under the Pager menu, not
        // merely exist somewhere in the window.
        auto* open = b.form->findChild<QAction*>(QStringLiteral("ProductionStation1"));
        QVERIFY(open && b.form->Pager1->actions().contains(open));
        open->trigger();
        ProductionStationDialog* d = b.ops->StationDialog();
        QVERIFY(d && d->isVisible());
        auto* ports = d->findChild<QListWidget*>(QStringLiteral("lstStationPorts"));
        auto* start = d->findChild<QPushButton*>(QStringLiteral("btnStationStart"));
        auto* stop = d->findChild<QPushButton*>(QStringLiteral("btnStationStop"));
        auto* serial = d->findChild<QLineEdit*>(QStringLiteral("edtStationSerial"));
        auto* grid = d->findChild<QTableWidget*>(QStringLiteral("grdStationBoards"));
        auto* summary = d->findChild<QLabel*>(QStringLiteral("lblStationSummary"));
        QVERIFY(ports && start && stop && serial && grid && summary);
        QCOMPARE(ports->count(), 3);

        // Nothing ticked: nothing starts.
        start->click();
        // With no port ticked, Start creates no station and serial entry stays disabled.
        QVERIFY(!d->Station());
        QVERIFY(!serial->isEnabled());
        ports->item(0)->setCheckState(Qt::Checked);
        ports->item(2)->setCheckState(Qt::Checked);
        start->click();
        QVERIFY(d->Station());
        // One grid row per ticked port, in list order, so SIM1 is row 0 and SIM3 is row 1.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(1, ProductionStationDialog::kColPort)->text(), QStringLiteral("SIM3"));
        QVERIFY(!ports->isEnabled());

        // Types the text and presses Return, as a barcode scanner would.
        auto scan = [&](const QString& text) {
            QTest::keyClicks(serial, text);
            QTest::keyClick(serial, Qt::Key_Return);
        };
        scan(QStringLiteral("SN0000000001"));
        scan(QStringLiteral("SN0000000002"));
        scan(QStringLiteral("SN0000000001")); // scanned twice
        // The edit is emptied after each scan. The repeated number is refused and reported in the
        // summary, leaving three accepted numbers.
        QVERIFY(serial->text().isEmpty());
        QVERIFY(summary->text().contains(QStringLiteral("SN0000000001 refused")));
        // The main window is not held while the boards work.
        QVERIFY(b.form->isEnabled());
        QCOMPARE(b.form->StatusText(), QStringLiteral("  Ready ......"));
        scan(QStringLiteral("SN0000000003"));

        // Three accepted numbers give three finished pagers. The 20 s timeout covers the simulated
        // programming.
        QTRY_COMPARE_WITH_TIMEOUT(d->Station()->Finished(), 3, 20000);
        QCOMPARE(d->Station()->Succeeded(), 3);
        QStringList results;
        for (int row = 0; row < 2; ++row)
            results << grid->item(row, ProductionStationDialog::kColResult)->text();
        for (const QString& r : results)
            QVERIFY2(r.contains(QStringLiteral("Write Success !")), qPrintable(r));
        // The last pager of each ticked board holds its own number; the unticked one was not touched.
        QVERIFY(results[0].contains(SerialIn(b.board(QStringLiteral("SIM1")))));
        QVERIFY(results[1].contains(SerialIn(b.board(QStringLiteral("SIM3")))));
        QVERIFY(b.board(QStringLiteral("SIM2")).ReceivedFrames().empty());

        QFile log(b.folder.filePath(ProductionLog::FileName(QDate(2026, 12, 8))));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        // Splitting on '\n' leaves an empty last element after the final line end, so 1 banner + 3
        // pager lines + 1 empty = 5.
        QCOMPARE(lines.size(), 5); // banner, three pagers, nothing after the last line end
        QCOMPARE(lines[0] + '\n', ProductionLog::kBanner);

        // Stopping ends the station asynchronously, hence the QTRY wait before checking that the
        // ports are editable again.
        stop->click();
        QTRY_VERIFY(!d->Station());
        QVERIFY(ports->isEnabled());
        QVERIFY(!serial->isEnabled());
    }
};

QTEST_MAIN(ProductionStationDialogTest)
#include "ProductionStationDialogTest.moc"
