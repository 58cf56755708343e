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

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace nq;

namespace {

// Counts the bytes that cross the line in both directions.
class CountingPort final : public ForwardingCommPort {
public:
    explicit CountingPort(CommPort& inner) : inner_(inner) {}
    qint64 sent = 0, received = 0;

    void WriteBuffer(const uint8_t* data, int count) override
    {
        inner_.WriteBuffer(data, count);
        sent += count;
    }
    uint8_t ReadByte() override
    {
        ++received;
        return inner_.ReadByte();
    }

protected:
    CommPort& target() const override { return inner_; }

private:
    CommPort& inner_;
};

// The closing pause is prescribed, not link time: leave it out of the figure.
class NoPauseLink final : public ProgrammerLink {
public:
    explicit NoPauseLink(ProgrammerLink& inner) : inner_(inner) {}
    int pausedMs = 0;
    bool Connected() const override { return inner_.Connected(); }
    bool OpenSelectedPort() override { return inner_.OpenSelectedPort(); }
    void SelectPort(const QString& name) override { inner_.SelectPort(name); }
    void ClosePort() override { inner_.ClosePort(); }
    void PurgePort() override { inner_.PurgePort(); }
    bool CheckBoard() override { return inner_.CheckBoard(); }
    bool ReadMemory(std::span<uint8_t> out, int a, int n) override { return inner_.ReadMemory(out, a, n); }
    bool WriteMemory(const PagerImage& i, int a, int n) override { return inner_.WriteMemory(i, a, n); }
    bool VerifyMemory(const PagerImage& i, int a, int n) override { return inner_.VerifyMemory(i, a, n); }
    void SendTestCommand(uint8_t s, uint8_t a, uint8_t b, uint8_t c) override { inner_.SendTestCommand(s, a, b, c); }
    void SendBoardReset() override { inner_.SendBoardReset(); }
    void PauseWithMessages(int ms) override { pausedMs += ms; }

private:
    ProgrammerLink& inner_;
};

class QuietView final : public OperationView {
public:
    QString lastState;
    void SetStatusText(const QString&) override {}
    void OpenProgressWindow() override {}
    void CloseProgressWindow() override {}
    void SetStateText(const QString& t) override { lastState = t; }
    void SetGaugeRange(int, int) override {}
    void SetGaugePosition(int) override {}
    void SetGaugeVisible(bool) override {}
    void ShowMessage(const QString& t) override { std::fprintf(stderr, "message: %s\n", qPrintable(t)); }
    void SetVersionText(const QString&) override {}
    void SetVersionVisible(bool) override {}
    void SetSerialNumberText(const QString&) override {}
    void FocusSerialNumber() override {}
    void RefreshFromImage() override {}
    void SetMainWindowEnabled(bool) override {}
    void ShowReceiverPresets(bool) override {}
    void ShowOneChannel(const OneChannelEffects&) override {}
    void SelectPortItem(int) override {}
    QString StartupFolder() const override { return QStringLiteral("."); }
};

} // namespace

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
