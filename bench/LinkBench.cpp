// How close the frame exchange comes to the line's own speed: a 128-byte
// ReadMemory and a 64-byte write-and-verify against the simulated board
// with 9600-baud pacing, in process and through a pseudo-terminal with
// TCommPort. Prints the measured time, the wire time of the bytes exchanged
// at 960 bytes/s, and their ratio (the goal is at most 1.02).

#include "FactoryImage.h"
#include "FrameLink.h"
#include "PtyBoardServer.h"
#include "SimulatedCommPort.h"
#include "TCommPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace nq;

namespace {

constexpr int kRuns = 20;

struct Result {
    double meanMs, minMs, maxMs;
};

Result Measure(const std::function<bool()>& exchange)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        if (!exchange()) {
            std::fprintf(stderr, "exchange failed\n");
            std::exit(1);
        }
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    double sum = 0;
    for (double x : times)
        sum += x;
    return {sum / times.size(), *std::min_element(times.begin(), times.end()),
            *std::max_element(times.begin(), times.end())};
}

void Report(const char* transport, const char* what, int bytes, const Result& r)
{
    const double wireMs = bytes * 1000.0 / 960.0;
    std::printf("%-10s %-26s %4d bytes  wire %7.2f ms  measured mean %7.2f (min %7.2f, max %7.2f) ms  ratio %.4f\n",
                transport, what, bytes, wireMs, r.meanMs, r.minMs, r.maxMs, r.meanMs / wireMs);
}

void Run(const char* transport, FrameLink& link)
{
    const PagerImage image = FactoryImage();
    uint8_t buffer[128];
    // Request 18 + reply 143.
    const int readBytes = CommandFrame::Read(0, 128).size() + frame::ReadReplySize(128);
    Report(transport, "ReadMemory 128", readBytes,
           Measure([&] { return link.ReadMemory(frame::kMemoryCommand, buffer, 0, 128); }));
    // Write 81 + acknowledgement 16, then read 18 + reply 79.
    const int wvBytes = 17 + 64 + frame::kWriteAckSize + 18 + frame::ReadReplySize(64);
    Report(transport, "WriteMemory+VerifyMemory 64", wvBytes,
           Measure([&] { return link.WriteMemory(image, 432, 64) && link.VerifyMemory(image, 432, 64); }));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("%d runs each; 9600 baud = 960 bytes/s\n", kRuns);
    {
        SimulatedCommPort port;
        port.SetPacing(true);
        FrameLink link(port);
        link.SetSelectedPort("SIM");
        if (!link.CheckBoard())
            return 1;
        Run("in-process", link);
    }
    {
        BoardSimulator board;
        PtyBoardServer server(board);
        QString error;
        if (!server.Open(&error)) {
            std::fprintf(stderr, "pty: %s\n", qPrintable(error));
            return 1;
        }
        server.SetPacing(true);
        TCommPort port;
        FrameLink link(port);
        link.SetSelectedPort(server.SlavePath());
        if (!link.CheckBoard())
            return 1;
        Run("pty", link);
    }
    return 0;
}
