// Pagers per hour of a production station with 1, 2, 4 and 8 boards. Each
// board is an nq310-board-sim process on a pseudo-terminal of its own, paced
// like a 9600-baud line; this process drives them through the real serial
// port class, one worker thread per board, exactly as nq310-cli produce does.
//
// The limit of one board is the time the bytes of one production run need on
// the wire at 960 bytes/s plus the run's closing pause; N boards can at best
// do N times that. CPU time is this process's (the boards run elsewhere),
// per pager.
//
// Run: bench/station/station_bench [pagers-per-board] (default 4)

#include "FrameLink.h"
#include "FrameProgrammerLink.h"
#include "LinkClock.h"
#include "PagerOperations.h"
#include "ProductionStation.h"
#include "SimulatedCommPort.h"
#include "../ops/BenchLinks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include <sys/resource.h>

using namespace nq;
using namespace nq::bench;

namespace {

// Bytes on the line of one production run, counted on the unpaced in-process board.
qint64 BytesOfOneRun()
{
    SimulatedCommPort sim;
    CountingPort port(sim);
    FastForwardClock clock(1);
    FrameLink frames(port, &clock);
    frames.SetSelectedPort(QStringLiteral("COUNT"));
    FrameProgrammerLink link(frames, {});
    QTemporaryDir dir;
    QuietView view;
    view.folder = dir.path();
    Session session;
    PagerOperations ops(link, view, session);
    ops.ProgramWithSerial(QStringLiteral("SN0000000000"));
    return port.sent + port.received;
}

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Result {
    int boards = 0;
    int pagers = 0;
    int failed = 0;
    double seconds = 0;
    double cpu = 0;
};

Result RunStation(int boards, int pagersPerBoard)
{
    Result r;
    r.boards = boards;
    std::vector<std::unique_ptr<QProcess>> sims;
    QStringList ports;
    for (int i = 0; i < boards; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(NQ310_BOARD_SIM), {"--pace", "--quiet", "--time-limit", "3600"});
        if (!p->waitForStarted(10000) || !p->waitForReadyRead(10000)) {
            std::fprintf(stderr, "station_bench: the board simulator did not start\n");
            return r;
        }
        ports << QString::fromLocal8Bit(p->readLine()).trimmed();
        sims.push_back(std::move(p));
    }
    QTemporaryDir logs;
    ProductionStation station(ports, logs.path());
    station.Start();
    QEventLoop loop;
    QObject::connect(&station, &ProductionStation::allDone, &loop, &QEventLoop::quit);
    const Session base;
    const double cpu0 = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < boards * pagersPerBoard; ++i)
        station.Scan(QStringLiteral("SN%1").arg(boards * 1000 + i, 10, 10, QLatin1Char('0')), base);
    station.EndOfInput();
    loop.exec();
    r.seconds = double(wall.nsecsElapsed()) / 1e9;
    r.cpu = CpuSeconds() - cpu0;
    r.pagers = station.Finished();
    r.failed = station.Failed();
    for (auto& p : sims) {
        p->terminate();
        p->waitForFinished(10000);
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int perBoard = argc > 1 ? std::max(1, atoi(argv[1])) : 4;

    const qint64 bytes = BytesOfOneRun();
    const double wire = double(bytes) / 960.0;
    const double limit = wire + PagerOperations::kProductionPauseMs / 1000.0;
    std::printf("one production run: %lld bytes on the line = %.3f s, + %.1f s pause = %.3f s limit\n",
                static_cast<long long>(bytes), wire, PagerOperations::kProductionPauseMs / 1000.0, limit);
    std::printf("limit of one board: %.0f pagers per hour; %d pagers per board\n\n", 3600.0 / limit, perBoard);
    std::printf("boards  pagers  failed  wall s  pagers/h  of N x limit  of N x 1-board  CPU ms/pager\n");
    double oneBoard = 0;
    for (int n : {1, 2, 4, 8}) {
        const Result r = RunStation(n, perBoard);
        const double perHour = r.seconds > 0 ? r.pagers * 3600.0 / r.seconds : 0;
        if (n == 1)
            oneBoard = perHour;
        std::printf("%6d  %6d  %6d  %6.1f  %8.0f  %11.1f%%  %13.1f%%  %12.1f\n", n, r.pagers, r.failed, r.seconds,
                    perHour, 100.0 * perHour / (n * 3600.0 / limit), oneBoard > 0 ? 100.0 * perHour / (n * oneBoard) : 0,
                    r.pagers > 0 ? 1000.0 * r.cpu / r.pagers : 0);
        std::fflush(stdout);
    }
    return 0;
}
