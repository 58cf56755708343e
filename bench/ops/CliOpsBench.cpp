// nq310-cli write and verify as a user runs them, against nq310-board-sim
// paced like a 9600-baud line on a pseudo-terminal. The ideal is the time the
// operation's bytes need on the wire (counted by running the same operation
// in this process) plus the pauses it must make; the tool's time is its
// whole run less its process start-up (the median of `--version` runs).
// Run: bench/ops/cli-ops-bench [rounds]

#include "BenchLinks.h"
#include "DecoderTiming.h"
#include "FactoryImage.h"
#include "FrameLink.h"
#include "PagerOperations.h"
#include "TblFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace nq;
using namespace nq::bench;

namespace {

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Seconds of one run of the tool; negative when it failed.
double TimeRun(const QStringList& args)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(NQ310_CLI), args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "nq310-cli %s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     p.readAllStandardError().constData());
        return -1;
    }
    return t.nsecsElapsed() / 1e9;
}

struct Ideal {
    double wire = 0;   // seconds the bytes need at 960 bytes/s
    double pauses = 0; // seconds of prescribed pauses
};

// The bytes and pauses of one successful operation, run here on an unpaced
// simulator that holds the image already (so that a verify compares every
// block, as the tool's does).
Ideal Measure(OperationResult (PagerOperations::*run)(), const PagerImage& opened)
{
    SimulatedCommPort sim;
    sim.Board().LoadMemory(opened.bytes());
    CountingPort port(sim);
    FrameLink frames(port);
    frames.SetSelectedPort(QStringLiteral("SIM"));
    QuietView view;
    FrameProgrammerLink adapter(frames, [](const QString&) {});
    NoPauseLink link(adapter);
    Session session;
    session.image() = opened;
    PagerOperations ops(link, view, session);
    if ((ops.*run)() != OperationResult::Success)
        std::fprintf(stderr, "the operation failed here; its byte count is short\n");
    return {double(port.sent + port.received) / 960.0, link.pausedMs / 1000.0};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.tbl"));
    PagerImage image = FactoryImage();
    if (!WriteTblFile(file, image).ok)
        return 1;

    // A board that holds what the tool wrote, and the file read back from
    // it: verify is timed on that pair (a write stamps the version and the
    // checksum, so the file written is not what the pager then holds).
    const QString written = dir.filePath(QStringLiteral("written.bin"));
    const QString readBack = dir.filePath(QStringLiteral("read.tbl"));
    {
        QProcess sim;
        sim.start(QStringLiteral(NQ310_BOARD_SIM), {QStringLiteral("--quiet"), QStringLiteral("--dump"), written,
                                                    QStringLiteral("--time-limit"), QStringLiteral("120")});
        if (!sim.waitForReadyRead(5000))
            return 1;
        const QString pty = QString::fromLocal8Bit(sim.readLine()).trimmed();
        if (TimeRun({QStringLiteral("write"), QStringLiteral("--port"), pty, QStringLiteral("--in"), file}) < 0
            || TimeRun({QStringLiteral("read"), QStringLiteral("--port"), pty, QStringLiteral("--out"), readBack}) < 0)
            return 1;
        sim.terminate();
        sim.waitForFinished(5000);
    }

    std::vector<double> startup;
    for (int i = 0; i < rounds; ++i)
        startup.push_back(TimeRun({QStringLiteral("--version")}));
    const double start = Median(startup);
    std::printf("process start-up (nq310-cli --version): median %.3f s\n", start);
    std::printf("%-8s %10s %10s %12s %12s %7s\n", "op", "wire (s)", "pauses (s)", "tool (s)", "ideal (s)", "ratio");

    double worst = 0;
    const struct {
        const char* name;
        OperationResult (PagerOperations::*run)();
        QString memory; // what the board holds before the run
        QString in;     // the file the tool is given
    } ops[] = {{"write", &PagerOperations::Write, file, file}, {"verify", &PagerOperations::Verify, written, readBack}};
    for (const auto& op : ops) {
        // The image the tool sends: the file as the form opens it. The bytes
        // on the line do not depend on the values, only on the operation.
        const Ideal ideal = Measure(op.run, image);
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            QProcess sim;
            sim.start(QStringLiteral(NQ310_BOARD_SIM),
                      {QStringLiteral("--pace"), QStringLiteral("--quiet"), QStringLiteral("--image"), op.memory,
                       QStringLiteral("--time-limit"), QStringLiteral("120")});
            if (!sim.waitForReadyRead(5000))
                return 1;
            const QString pty = QString::fromLocal8Bit(sim.readLine()).trimmed();
            const double t = TimeRun({QString::fromLatin1(op.name), QStringLiteral("--port"), pty, QStringLiteral("--in"), op.in});
            sim.terminate();
            sim.waitForFinished(5000);
            if (t < 0)
                return 1;
            times.push_back(t - start);
        }
        const double tool = Median(times);
        const double best = ideal.wire + ideal.pauses;
        const double ratio = tool / best;
        worst = std::max(worst, ratio);
        std::printf("%-8s %10.3f %10.3f %12.3f %12.3f %7.4f\n", op.name, ideal.wire, ideal.pauses, tool, best, ratio);
    }
    std::printf("worst ratio %.4f (goal at most 1.03)\n", worst);
    return 0;
}
