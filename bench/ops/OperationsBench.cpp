// Full Write, Verify and Read against the simulated board paced like a
// 9600-baud line, through the operations, the adapter and the frame layer
// the window uses, on the system clock. For each operation: the time it
// takes without its closing pause, the time its bytes need on the wire at
// 960 bytes/s, and the ratio of the two.

#include "FrameLink.h"
#include "FrameProgrammerLink.h"
#include "LinkClock.h"
#include "OperationView.h"
#include "PagerOperations.h"
#include "SimulatedCommPort.h"
#include "BenchLinks.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace nq;

using namespace nq::bench;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SimulatedCommPort sim;
    sim.SetPacing(true);
    sim.Board().SetSerialNumber("948GH3d0012A");
    CountingPort port(sim);
    FrameLink frames(port); // system clock, as in the window
    frames.SetSelectedPort(QStringLiteral("SIM"));
    QuietView view;
    FrameProgrammerLink adapter(frames, [&view](const QString& t) { view.ShowMessage(t); });
    NoPauseLink link(adapter);
    Session session; // the factory image as a just-started programmer holds it
    PagerOperations ops(link, view, session);

    std::printf("%-8s %10s %10s %12s %12s %7s\n", "op", "bytes out", "bytes in", "time (s)", "wire (s)", "ratio");
    bool allOk = true;
    double worst = 0;
    const struct {
        const char* name;
        OperationResult (PagerOperations::*run)();
    } runs[] = {{"Write", &PagerOperations::Write}, {"Verify", &PagerOperations::Verify}, {"Read", &PagerOperations::Read}};
    for (const auto& r : runs) {
        port.sent = port.received = 0;
        QElapsedTimer t;
        t.start();
        const OperationResult result = (ops.*r.run)();
        const double seconds = t.nsecsElapsed() / 1e9;
        const double wire = double(port.sent + port.received) / 960.0;
        const double ratio = seconds / wire;
        worst = std::max(worst, ratio);
        allOk = allOk && result == OperationResult::Success;
        std::printf("%-8s %10lld %10lld %12.3f %12.3f %7.4f  %s\n", r.name, port.sent, port.received, seconds, wire,
                    ratio, qPrintable(ResultName(result)));
    }
    std::printf("worst ratio %.4f (goal at most 1.03)\n", worst);
    return allOk ? 0 : 1;
}
