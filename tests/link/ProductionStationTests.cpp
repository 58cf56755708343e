// Several simulated boards programming scanned serial numbers at once, each
// on its worker thread, against the in-process board simulator; and the
// worker itself: a Read off the caller's thread, and a cancel.

#include "BoardWorker.h"
#include "FrameLink.h"
#include "FrameProgrammerLink.h"
#include "ImageLayout.h"
#include "Bookkeeping.h"
#include "ProductionLog.h"
#include "ProductionStation.h"
#include "RecordingOperationView.h"
#include "SerialNumber.h"
#include "SimulatedCommPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

using namespace nq;

namespace {

const QDateTime kNow(QDate(2026, 12, 8), QTime(14, 3, 59));

bool WaitFor(const std::function<bool()>& done, int ms = 30000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// Every frame the board received, one hex line each.
using Frames = QStringList;

Frames FramesOf(const BoardSimulator& board)
{
    Frames out;
    for (const BoardFrame& f : board.ReceivedFrames())
        out << QByteArray(reinterpret_cast<const char*>(f.bytes.data()), qsizetype(f.bytes.size())).toHex();
    return out;
}

// The first frame that differs, for a readable failure.
std::string FirstDifference(const Frames& a, const Frames& b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return QStringLiteral("frame %1 of %2/%3: %4 | %5")
                .arg(i).arg(a.size()).arg(b.size()).arg(a.value(i), b.value(i)).toStdString();
    return {};
}

// The frames one production run sends when it runs alone on the caller's
// thread, as the program-serial command runs it.
Frames FramesOfASingleRun(const Session& base, const QString& serial)
{
    BoardSimulator board;
    SimulatedCommPort port(board);
    FastForwardClock clock(1);
    FrameLink frames(port, &clock);
    frames.SetSelectedPort(QStringLiteral("REF"));
    RecordingOperationView view;
    QTemporaryDir dir;
    view.startupFolder = dir.path();
    FrameProgrammerLink link(frames, {});
    Session session = base;
    PagerOperations ops(link, view, session);
    ops.SetLocalClock([] { return kNow; });
    EXPECT_EQ(ops.ProgramWithSerial(serial), OperationResult::Success);
    return FramesOf(board);
}

QList<QByteArray> LogLines(const QString& folder)
{
    QFile f(QDir(folder).filePath(ProductionLog::FileName(kNow.date())));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

struct StationFixture : ::testing::Test {
    std::array<BoardSimulator, 4> boards;
    std::array<BoardFaults, 4> faults{};
    std::array<bool, 4> present{true, true, true, true};
    QTemporaryDir dir;
    Session base;
    const BoardSimulator fresh; // a new pager, as each board gets it

    std::unique_ptr<ProductionStation> MakeStation(int count, QString folder = {})
    {
        if (folder.isEmpty())
            folder = dir.path();
        QStringList ports;
        for (int i = 0; i < count; ++i) {
            ports << QStringLiteral("SIM%1").arg(i);
            boards[size_t(i)].SetFaults(faults[size_t(i)]);
        }
        auto station = std::make_unique<ProductionStation>(ports, folder);
        station->SetPortFactory([this](const QString& name) {
            auto port = std::make_unique<SimulatedCommPort>(boards[size_t(name.mid(3).toInt())]);
            port->SetPresent(present[size_t(name.mid(3).toInt())]);
            return port;
        });
        station->SetLinkClockFactory([] { return std::make_unique<FastForwardClock>(1); });
        station->SetLocalClock([] { return kNow; });
        station->Start();
        return station;
    }
};

// 3 pagers a board, all scanned at once: every number is programmed once,
// into a pager of its own, with the very frames a run alone sends, and the
// log holds one whole line per pager, in the order each board finished them.
TEST_F(StationFixture, TwoAndFourBoardsProgramEveryScannedNumber)
{
    for (int count : {2, 4}) {
        SCOPED_TRACE(count);
        QTemporaryDir folder; // a day log of its own
        auto station = MakeStation(count, folder.path());
        QStringList serials;
        for (int i = 0; i < 3 * count; ++i)
            serials << QStringLiteral("948GH3d%1").arg(count * 100 + i, 5, 10, QLatin1Char('0'));

        // Worked out first: a run on this thread processes pending events.
        std::map<QString, Frames> alone;
        for (const QString& s : serials)
            alone[s] = FramesOfASingleRun(base, s);

        std::map<int, QStringList> finishedOn;
        int done = 0;
        QObject::connect(station.get(), &ProductionStation::pagerFinished, [&](const PagerOutcome& o) {
            ++done;
            EXPECT_TRUE(o.succeeded()) << o.run.text.toStdString();
            EXPECT_EQ(o.run.text, "Write Success !");
            // The board is idle now: its pager is the one just programmed.
            BoardSimulator& board = boards[size_t(o.board)];
            const auto memory = board.Memory();
            EXPECT_TRUE(std::equal(memory.begin(), memory.begin() + kImageSize, o.run.session.image().data()));
            EXPECT_EQ(SerialNumberText(std::span<const uint8_t, 16>(memory.subspan(layout::kSerialArea, 16))),
                      o.run.serial);
            EXPECT_TRUE(ImageChecksumPasses(memory));
            EXPECT_EQ(FirstDifference(FramesOf(board), alone[o.run.serial]), "");
            finishedOn[o.board] << o.run.serial;
            // The next pager goes in.
            board.LoadMemory(fresh.Memory());
            board.ClearReceivedFrames();
        });
        bool allDone = false;
        QObject::connect(station.get(), &ProductionStation::allDone, [&] { allDone = true; });

        for (const QString& s : serials)
            EXPECT_NE(station->Scan(s, base), ProductionStation::ScanVerdict::Refused);
        EXPECT_EQ(station->Running(), count);
        EXPECT_EQ(station->Waiting(), 2 * count);
        station->EndOfInput();
        ASSERT_TRUE(WaitFor([&] { return allDone; }));
        EXPECT_EQ(done, 3 * count);
        EXPECT_EQ(station->Succeeded(), 3 * count);
        EXPECT_EQ(int(finishedOn.size()), count); // every board took its share

        QList<QByteArray> lines = LogLines(folder.path());
        ASSERT_EQ(lines.size(), 1 + 3 * count);
        EXPECT_EQ(lines.takeFirst() + '\n', ProductionLog::kBanner);
        std::map<int, QStringList> logged;
        for (const QByteArray& line : lines) {
            const QByteArray serial = line.mid(34, 12);
            EXPECT_EQ(line, "2026-12-08 14:03:59  Serial No. = " + serial + "  Write Success !\r");
            for (const auto& [board, list] : finishedOn)
                if (list.contains(QString::fromLatin1(serial)))
                    logged[board] << QString::fromLatin1(serial);
        }
        EXPECT_EQ(logged, finishedOn);
        for (BoardSimulator& b : boards)
            b.LoadMemory(fresh.Memory());
    }
}

// One board of three fails in its own way; the other two go on, and the
// numbers it failed may be scanned again.
TEST_F(StationFixture, AFailingBoardDoesNotStopTheOthers)
{
    struct Case {
        const char* name;
        BoardFaults faults;
        bool present;
        const char* text; // empty: any failure text
        bool everyRun;    // false: the board fails its first pager only
    };
    const Case cases[] = {
        {"silent", {.silent = true}, true, "The Board is not responding !", true},
        {"bad block", {.wrongAckWrite = 3}, true, "Write Fail !", false},
        {"port gone", {}, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (BoardSimulator& b : boards) {
            b.LoadMemory(fresh.Memory());
            b.ResetCounters();
        }
        faults = {};
        faults[1] = c.faults;
        present = {true, true, true, true};
        present[1] = c.present;
        auto station = MakeStation(3);
        std::vector<PagerOutcome> outcomes;
        QObject::connect(station.get(), &ProductionStation::pagerFinished,
                         [&](const PagerOutcome& o) { outcomes.push_back(o); });
        for (int i = 0; i < 6; ++i)
            station->Scan(QStringLiteral("SN%1").arg(i, 9, 10, QLatin1Char('0')), base);
        ASSERT_TRUE(WaitFor([&] { return outcomes.size() == 6; }));
        QStringList failed;
        bool firstOnBoard1 = true;
        for (const PagerOutcome& o : outcomes) {
            const bool fails = o.board == 1 && (c.everyRun || firstOnBoard1);
            EXPECT_EQ(o.succeeded(), !fails) << o.board << " " << o.run.text.toStdString();
            if (o.board == 1)
                firstOnBoard1 = false;
            if (fails) {
                failed << o.run.serial;
                if (*c.text)
                    EXPECT_EQ(o.run.text, QString::fromLatin1(c.text));
                EXPECT_FALSE(o.run.text.isEmpty());
            }
        }
        ASSERT_FALSE(failed.isEmpty());
        EXPECT_EQ(station->Failed(), failed.size());
        EXPECT_EQ(station->Succeeded(), 6 - failed.size());
        EXPECT_EQ(station->Scan(failed.first(), base), ProductionStation::ScanVerdict::Dispatched);
        ASSERT_TRUE(WaitFor([&] { return station->Running() == 0; }));
    }
}

TEST_F(StationFixture, ANumberScannedTwiceIsRefusedUnlessItsRunFailed)
{
    auto station = MakeStation(1);
    QStringList refused;
    QObject::connect(station.get(), &ProductionStation::scanRefused,
                     [&](const QString& serial, const QString&) { refused << serial; });
    int finished = 0;
    QObject::connect(station.get(), &ProductionStation::pagerFinished, [&] { ++finished; });
    using V = ProductionStation::ScanVerdict;

    EXPECT_EQ(station->Scan("SN000000001", base), V::Dispatched);
    EXPECT_EQ(station->Scan(" SN000000001 ", base), V::Refused); // being programmed
    EXPECT_EQ(station->Scan("SN000000002", base), V::Waiting);
    EXPECT_EQ(station->Scan("SN000000002", base), V::Refused);   // waiting for a board
    EXPECT_EQ(station->Scan("SHORT", base), V::Refused);
    ASSERT_TRUE(WaitFor([&] { return finished == 2; }));
    EXPECT_EQ(station->Scan("SN000000001", base), V::Refused); // programmed
    EXPECT_EQ(refused, QStringList({"SN000000001", "SN000000002", "SHORT", "SN000000001"}));

    boards[0].SetFaults({.wrongAckWrite = boards[0].WritesReceived() + 1}); // the board is idle
    EXPECT_EQ(station->Scan("SN000000003", base), V::Dispatched);
    ASSERT_TRUE(WaitFor([&] { return finished == 3; }));
    EXPECT_EQ(station->Failed(), 1);
    EXPECT_EQ(station->Scan("SN000000003", base), V::Dispatched); // failed: may be scanned again
    ASSERT_TRUE(WaitFor([&] { return finished == 4; }));
    EXPECT_EQ(station->Succeeded(), 3);
    EXPECT_EQ(station->Refused(), 4);
}

TEST_F(StationFixture, EndOfInputWaitsForTheRunningPagers)
{
    auto station = MakeStation(2);
    int finishedAtAllDone = -1;
    int allDone = 0;
    QObject::connect(station.get(), &ProductionStation::allDone, [&] {
        ++allDone;
        finishedAtAllDone = station->Finished();
    });
    for (int i = 0; i < 3; ++i)
        station->Scan(QStringLiteral("SN%1").arg(i, 9, 10, QLatin1Char('0')), base);
    station->EndOfInput();
    EXPECT_EQ(station->Running(), 2);
    ASSERT_TRUE(WaitFor([&] { return allDone > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(allDone, 1);
    EXPECT_EQ(finishedAtAllDone, 3);
    EXPECT_EQ(station->Succeeded(), 3);
}

// The caller's event loop runs freely while a worker reads a pager over a
// line paced at 9600 baud.
TEST(BoardWorkerTest, ATimerFiresOnTimeWhileAWorkerReads)
{
    BoardSimulator board;
    QThread* portThread = nullptr;
    SimulatedCommPort* port = nullptr;
    QTemporaryDir dir;
    BoardWorker worker(QStringLiteral("SIM"), dir.path());
    worker.SetPortFactory([&] {
        portThread = QThread::currentThread();
        auto p = std::make_unique<SimulatedCommPort>(board);
        p->SetPacing(true);
        port = p.get();
        return p;
    });
    worker.Start();
    std::optional<BoardRunResult> result;
    QObject::connect(&worker, &BoardWorker::finished, [&](const BoardRunResult& r) { result = r; });
    QStringList states;
    QObject::connect(&worker, &BoardWorker::stateText, [&](const QString& s) { states << s; });

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, worstGap = 0;
    int ticks = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 t = clock.elapsed();
        worstGap = std::max(worstGap, t - last);
        last = t;
        ++ticks;
    });
    timer.start(10);
    last = clock.elapsed();
    Session session;
    ASSERT_TRUE(worker.Read(session));
    EXPECT_FALSE(worker.Read(session)); // one operation at a time
    ASSERT_TRUE(WaitFor([&] { return result.has_value(); }));
    timer.stop();

    EXPECT_EQ(result->result, OperationResult::Success) << result->text.toStdString();
    EXPECT_EQ(result->text, "Read Success !");
    EXPECT_TRUE(std::equal(board.Memory().begin(), board.Memory().begin() + kImageSize, result->session.image().data()));
    EXPECT_NE(portThread, QThread::currentThread());
    EXPECT_GT(result->elapsedMs, 1500); // 12 paced blocks and the closing pause
    EXPECT_GT(ticks, int(result->elapsedMs / 10 / 2));
    EXPECT_LT(worstGap, 200); // a 10 ms timer on a busy machine
    EXPECT_TRUE(states.contains(" Read Now ......"));
    EXPECT_FALSE(worker.Busy());
    (void)port;
}

// A cancel ends a run that waits for a silent board at once, not after the
// reply budget, and leaves the port closed.
TEST(BoardWorkerTest, CancelEndsTheExchangeAndClosesThePort)
{
    BoardSimulator board;
    board.SetFaults({.silent = true});
    SimulatedCommPort* port = nullptr;
    QTemporaryDir dir;
    BoardWorker worker(QStringLiteral("SIM"), dir.path());
    worker.SetPortFactory([&] {
        auto p = std::make_unique<SimulatedCommPort>(board);
        port = p.get();
        return p;
    });
    worker.Start();
    std::optional<BoardRunResult> result;
    QObject::connect(&worker, &BoardWorker::finished, [&](const BoardRunResult& r) { result = r; });
    QStringList messages;
    QObject::connect(&worker, &BoardWorker::message, [&](const QString& m) { messages << m; });
    ASSERT_TRUE(worker.Program(QStringLiteral("SN000000001"), Session()));
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(100, [&] { worker.Cancel(); });
    ASSERT_TRUE(WaitFor([&] { return result.has_value(); }));
    EXPECT_LT(clock.elapsed(), 1000); // a silent board's budget is two seconds
    EXPECT_TRUE(result->cancelled);
    EXPECT_NE(result->result, OperationResult::Success);
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_NE(port, nullptr);
    EXPECT_FALSE(port->GetConnected());

    // The worker takes the next run.
    board.SetFaults({});
    result.reset();
    ASSERT_TRUE(worker.Program(QStringLiteral("SN000000001"), Session()));
    ASSERT_TRUE(WaitFor([&] { return result.has_value(); }));
    EXPECT_EQ(result->result, OperationResult::Success);
    EXPECT_FALSE(result->cancelled);
}

} // namespace
