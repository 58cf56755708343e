// The frame exchange against the in-process simulated board: the board
// check, reads, writes and verifies, every fault ending in a failed
// exchange with empty queues, the per-byte reply budget on an injected
// clock, the trace, the progress counter, device tests and reset, and the
// port rules of the simulated and the routing port.

#include "BoardSimulator.h"
#include "CommandFrame.h"
#include "FactoryImage.h"
#include "FrameLink.h"
#include "RoutedCommPort.h"
#include "SimulatedCommPort.h"

#include <gtest/gtest.h>

#include <deque>

using namespace nq;

namespace {

// The members are declared in this order so that the port, clock and trace sink exist before link,
// which is built over the port and the clock. Every test then sees the selected name "SIM" and one
// text trace.
class SimulatedLink : public ::testing::Test {
protected:
    SimulatedLink() : link(port, &clock)
    {
        link.SetSelectedPort("SIM");
        link.SetTraceSink(&trace);
    }
    BoardSimulator& board() { return port.Board(); }
    // OpenLinkPort returns an optional error, and no value means the port opened.
    void OpenPort() { ASSERT_FALSE(OpenLinkPort(port, "SIM").has_value()); }

    SimulatedCommPort port;
    FastForwardClock clock{20};
    TextTraceSink trace;
    FrameLink link;
};

TEST_F(SimulatedLink, CheckBoardOpensThePortAndReadsNothing)
{
    EXPECT_TRUE(link.CheckBoard());
    EXPECT_TRUE(port.GetConnected());
    EXPECT_FALSE(link.FastPoll());
    ASSERT_EQ(board().ReceivedFrames().size(), 1u);
    // The board check is a single read of zero bytes at address 0, and no reply is left queued
    // afterwards.
    EXPECT_EQ(board().ReceivedFrames()[0].bytes, CommandFrame::Read(0, 0).bytes());
}

TEST_F(SimulatedLink, ReadWriteVerifyRoundTrip)
{
    OpenPort();
    uint8_t header[16];
    ASSERT_TRUE(link.ReadMemory(0x33, header, 0, 16));
    EXPECT_TRUE(std::equal(header, header + 16, board().Memory().begin()));

    PagerImage image = FactoryImage();
    // Bytes 432 to 495 get i * 7 truncated to eight bits, for example i = 40 gives 280, which is
    // stored as 24.
    for (int i = 0; i < 64; ++i)
        image.setByte(432 + i, static_cast<uint8_t>(i * 7));
    ASSERT_TRUE(link.WriteMemory(image, 432, 64));
    EXPECT_TRUE(std::equal(image.bytes().begin() + 432, image.bytes().begin() + 496, board().Memory().begin() + 432));
    EXPECT_TRUE(link.VerifyMemory(image, 432, 64));
    // Flipping one bit of byte 470, which lies inside the verified range 432 to 495, must make the
    // verify fail.
    image.setByte(470, image.byte(470) ^ 1);
    EXPECT_FALSE(link.VerifyMemory(image, 432, 64)) << "data differs from the image";
    // Nothing is left queued on the port after these exchanges.
    EXPECT_EQ(port.BytesAvailable(), 0);
}

TEST_F(SimulatedLink, TraceShowsLastFrameSentAndEveryReply)
{
    OpenPort();
    uint8_t buf[16];
    ASSERT_TRUE(link.ReadMemory(0x33, buf, 416, 16));
    EXPECT_EQ(trace.send, TraceText(CommandFrame::Read(416, 16).bytes()));
    const QString firstReply = trace.receive;
    // A 16-byte read gets a 31-byte reply, 15 bytes more than the data (the 128-byte read further
    // down gets 143). Each byte takes five characters of trace text.
    EXPECT_EQ(firstReply.size(), 31 * 5);
    ASSERT_TRUE(link.WriteMemory(FactoryImage(), 0, 32));
    EXPECT_EQ(trace.send, TraceText(CommandFrame::Write(0, FactoryImage().bytes().first(32)).bytes()));
    // trace.send holds only the last frame sent, while trace.receive keeps adding every reply.
    EXPECT_EQ(trace.receive, firstReply + TraceText(frame::kWriteAck));
}

TEST_F(SimulatedLink, ProgressCounterAddsStartAddresses)
{
    OpenPort();
    std::vector<int> seen;
    link.SetProgressHook([&](int v) { seen.push_back(v); });
    // The counter starts at 128, and each exchange adds its start address: 128 + 0 = 128, then +
    // 128 = 256, then + 32 = 288.
    link.ResetProgressCounter(128);
    uint8_t buf[128];
    ASSERT_TRUE(link.ReadMemory(0x33, buf, 0, 128));
    ASSERT_TRUE(link.ReadMemory(0x33, buf, 128, 128));
    ASSERT_TRUE(link.WriteMemory(FactoryImage(), 32, 32));
    EXPECT_EQ(seen, (std::vector<int>{128, 256, 288}));
    EXPECT_EQ(link.ProgressCounter(), 288);
}

// Each fault ends the exchange it hits in failure, with both queues empty,
// and the next exchange works.
TEST_F(SimulatedLink, FaultsFailTheExchangeAndLeaveTheLinkUsable)
{
    // One fault per case, and whether that fault is aimed at a write or at a read.
    struct Case {
        const char* what;
        BoardFaults faults;
        bool write; // the faulty exchange is a write (else a read)
    };
    const Case cases[] = {
        {"reply stops halfway", {.truncatedReply = 1}, false},
        {"corrupted data byte", {.corruptedReply = 1}, false},
        {"wrong acknowledgement", {.wrongAckWrite = 1}, true},
        {"silent board", {.silent = true}, false},
    };
    const PagerImage image = FactoryImage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedCommPort p;
        // Each case gets its own port, clock and link, so no fault, time or queued byte carries
        // over from one case to the next.
        FastForwardClock fast(5);
        FrameLink l(p, &fast);
        ASSERT_FALSE(OpenLinkPort(p, "SIM").has_value());
        p.Board().SetFaults(c.faults);
        uint8_t buf[64];
        const qint64 before = fast.NowMs();
        const bool ok = c.write ? l.WriteMemory(image, 64, 32) : l.ReadMemory(0x33, buf, 64, 64);
        EXPECT_FALSE(ok);
        EXPECT_EQ(p.BytesAvailable(), 0);
        // A halfway reply costs one byte's budget, not one per missing byte.
        EXPECT_LE(fast.NowMs() - before, FrameLink::ByteBudgetMs(5));
        // Clearing the faults and reading the same range again shows that the link is still usable
        // after the failure.
        p.Board().SetFaults({});
        EXPECT_TRUE(l.ReadMemory(0x33, buf, 64, 64));
    }
}

TEST_F(SimulatedLink, ConsistentCorruptionPassesReadButFailsVerify)
{
    OpenPort();
    // Corruption that keeps the sum gets past the read's checksum: buffer byte 16 is address 32 +
    // 16 = 48, and it differs from memory. Only the later comparison in VerifyMemory catches it.
    board().SetFaults({.corruptedReply = 1, .corruptionKeepsSum = true});
    uint8_t buf[32];
    EXPECT_TRUE(link.ReadMemory(0x33, buf, 32, 32));
    EXPECT_NE(buf[16], board().Memory()[48]);
    board().SetFaults({.corruptedReply = 2, .corruptionKeepsSum = true});
    EXPECT_FALSE(link.VerifyMemory(FactoryImage(), 32, 32));
}

TEST_F(SimulatedLink, UnstoredWriteIsCaughtByVerify)
{
    OpenPort();
    PagerImage image = FactoryImage();
    image.setByte(40, 0x42);
    board().SetFaults({.unstoredWrite = 1});
    // The board acknowledges the write without storing it, so WriteMemory succeeds and only the
    // verify shows the data is missing.
    EXPECT_TRUE(link.WriteMemory(image, 32, 32));
    EXPECT_FALSE(link.VerifyMemory(image, 32, 32));
}

TEST_F(SimulatedLink, SilentBoardCostsOneByteBudget)
{
    board().SetFaults({.silent = true});
    const qint64 t0 = clock.NowMs();
    EXPECT_FALSE(link.CheckBoard());
    const qint64 fast = clock.NowMs() - t0;
    // The board check waits one byte's budget at the factor 2, and a read waits one at the factor
    // 5. The upper bounds allow 100 ms of slack and no more, so a wait per missing byte would
    // fail.
    EXPECT_GE(fast, FrameLink::ByteBudgetMs(2));
    EXPECT_LT(fast, FrameLink::ByteBudgetMs(2) + 100);

    const qint64 t1 = clock.NowMs();
    uint8_t buf[16];
    EXPECT_FALSE(link.ReadMemory(0x33, buf, 0, 16));
    const qint64 normal = clock.NowMs() - t1;
    EXPECT_GE(normal, FrameLink::ByteBudgetMs(5));
    EXPECT_LT(normal, FrameLink::ByteBudgetMs(5) + 100);
}

// A port whose bytes arrive one at a time at set moments of a scripted clock,
// to show that the budget is per byte and not per frame.
class DripPort final : public CommPort {
public:
    void OpenCommPort() override { open = true; }
    void CloseCommPort() override { open = false; }
    void SetBaudRate(int) override {}
    int GetBaudRate() const override { return kLinkBaudRate; }
    void SetCommPort(const QString&) override {}
    QString GetCommPort() const override { return "DRIP"; }
    void SetCharFormat(const CharFormat&) override {}
    CharFormat GetCharFormat() const override { return {}; }
    bool GetConnected() const override { return open; }
    void WriteBuffer(const uint8_t*, int) override {}
    uint8_t ReadByte() override
    {
        const uint8_t b = input.front();
        input.pop_front();
        return b;
    }
    int BytesAvailable() override { return static_cast<int>(input.size()); }
    // A purge drops both the bytes already queued and those still due to arrive, and counts
    // itself, so tests can check that a failed exchange flushes the port exactly once.
    void PurgeCommPort() override
    {
        input.clear();
        arriving.clear();
        ++purges;
    }
    bool WaitForInput(int) override { return !input.empty(); }

    bool open = true;
    std::deque<uint8_t> input;
    std::deque<uint8_t> arriving; // released one per gap
    int purges = 0;
};

class DripClock final : public LinkClock {
public:
    explicit DripClock(qint64 gapMs) : gap(gapMs) {}
    qint64 NowMs() override { return now; }
    // When a byte is due and its gap fits in the wait, the clock moves forward by the gap and
    // releases that one byte. Otherwise the whole wait passes with no byte, for example a 6000 ms
    // gap against a 5050 ms wait.
    void WaitForInput(CommPort& p, int ms) override
    {
        auto& port = static_cast<DripPort&>(p);
        const qint64 next = gaps.empty() ? gap : gaps.front();
        if (!port.arriving.empty() && next <= ms) {
            // The scripted gaps are used up first, and the steady gap applies after them.
            if (!gaps.empty())
                gaps.pop_front();
            now += next;
            port.input.push_back(port.arriving.front());
            port.arriving.pop_front();
        } else {
            now += ms;
        }
    }
    void Pause(int ms) override { now += ms; }
    qint64 gap;
    std::deque<qint64> gaps; // the first gaps, before the steady one
    qint64 now = 0;
};

TEST(ReplyBudget, IsPerByteWithinALimitForTheWholeReply)
{
    const auto reply = std::vector<uint8_t>(frame::kWriteAck.begin(), frame::kWriteAck.end());
    {
        // The first byte keeps the board waiting almost its whole budget; the
        // others come at a pace the line can carry.
        DripPort port;
        DripClock clock(10);
        // The first byte arrives after 5000 ms and the other 15 of the 16-byte acknowledgement
        // follow at 10 ms each, for 5150 ms in total, with no purge.
        clock.gaps = {5000}; // under the 5050 ms of one byte
        FrameLink link(port, &clock);
        port.arriving.assign(reply.begin(), reply.end());
        EXPECT_TRUE(link.WriteMemory(FactoryImage(), 0, 32));
        EXPECT_EQ(clock.now, 5000 + 15 * 10);
        EXPECT_EQ(port.purges, 0);
    }
    {
        DripPort port;
        DripClock clock(6000);
        FrameLink link(port, &clock);
        port.arriving.assign(reply.begin(), reply.end());
        // After the five queued bytes are read, the next one is 6000 ms away, beyond one byte's
        // budget. The write fails after exactly that budget, and the single purge empties the
        // port.
        port.input.assign(reply.begin(), reply.begin() + 5); // five came at once, then silence
        EXPECT_FALSE(link.WriteMemory(FactoryImage(), 0, 32));
        EXPECT_EQ(clock.now, FrameLink::ByteBudgetMs(5));
        EXPECT_EQ(port.purges, 1);
        EXPECT_EQ(port.BytesAvailable(), 0);
    }
}

// A device that sends correct bytes, each just inside its budget, cannot
// stretch one reply (and so a Read of twelve) to an hour: the reply fails at
// its limit as a silent one does.
TEST(ReplyBudget, TricklingReplyFailsAtTheLimitOfTheWholeReply)
{
    // A valid reply: what the simulator answers to a read of 128 at 0.
    BoardSimulator board;
    const CommandFrame read = CommandFrame::Read(0, 128);
    // The simulator's answer to the read frame serves as the reply, so its bytes and checksum are
    // valid and only its pace is at fault.
    const std::vector<uint8_t> reply = board.Feed(std::span<const uint8_t>(read.data(), size_t(read.size())));
    ASSERT_EQ(reply.size(), size_t(frame::ReadReplySize(128)));

    DripPort port;
    // 143 bytes at 4000 ms each is 572 000 ms, over nine minutes, although every single gap stays
    // within one byte's budget.
    DripClock clock(4000); // 143 bytes x 4 s: almost ten minutes for one block
    FrameLink link(port, &clock);
    port.arriving.assign(reply.begin(), reply.end());
    uint8_t buffer[128];
    EXPECT_FALSE(link.ReadMemory(frame::kMemoryCommand, buffer, 0, 128));
    const qint64 limit = FrameLink::ReplyLimitMs(frame::ReadReplySize(128), FrameLink::kNormalFactor);
    EXPECT_LE(clock.now, limit);
    // The link gives up no later than the whole-reply limit and no earlier than one gap before it.
    EXPECT_GT(clock.now, limit - 4000);
    EXPECT_EQ(port.purges, 1);
    EXPECT_EQ(port.BytesAvailable(), 0);
    // The limit is generous: ten times the reply's time on the wire beyond
    // one byte's budget.
    EXPECT_EQ(limit, FrameLink::ByteBudgetMs(5) + 10 * 149);

    // The same reply at the line's own pace passes.
    DripPort paced;
    // At 1 ms a byte the same 143-byte reply takes 143 ms and passes, so the earlier failure comes
    // from the pace alone.
    DripClock wire(1);
    FrameLink pacedLink(paced, &wire);
    paced.arriving.assign(reply.begin(), reply.end());
    EXPECT_TRUE(pacedLink.ReadMemory(frame::kMemoryCommand, buffer, 0, 128));
}

TEST_F(SimulatedLink, DeviceTestsOpenTheSelectedPortAndStayOpen)
{
    // The port was not opened beforehand, so the first test command opens the selected port, and
    // the port stays open afterwards.
    link.SendTestCommand(4, 0, 0, 0);
    link.SendTestCommand(3, 3, 12, 0);
    EXPECT_TRUE(port.GetConnected());
    const auto& frames = board().ReceivedFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].kind, BoardFrame::Kind::DeviceTest);
    EXPECT_EQ(frames[0].subCommand, 4);
    EXPECT_EQ(frames[1].subCommand, 3);
    EXPECT_EQ(frames[1].operands, (std::array<uint8_t, 3>{3, 12, 0}));
    EXPECT_EQ(trace.send, TraceText(CommandFrame::Test(3, 3, 12, 0).bytes()));
    // Device-test frames get no reply, so nothing is traced as received.
    EXPECT_TRUE(trace.receive.isEmpty());
}

TEST_F(SimulatedLink, DeviceTestOnAPortThatCannotOpenSendsNothing)
{
    // With the port held elsewhere, the link calls the opener hook once. The opener's attempt
    // gives the in-use message, and no frame reaches the board.
    port.SetHeldElsewhere(true);
    int openerCalls = 0;
    link.SetPortOpener([&] {
        ++openerCalls;
        const auto error = OpenLinkPort(port, link.SelectedPort());
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(OpenPortFailureMessage(*error), "Error opening comm port. Port already in use?");
    });
    link.SendTestCommand(1, 0, 0, 0);
    EXPECT_EQ(openerCalls, 1);
    EXPECT_FALSE(port.GetConnected());
    EXPECT_TRUE(board().ReceivedFrames().empty());
}

TEST_F(SimulatedLink, BoardResetIsUntracedAndLeavesThePortClosed)
{
    OpenPort();
    link.SendBoardReset();
    EXPECT_FALSE(port.GetConnected());
    ASSERT_EQ(board().ReceivedFrames().size(), 1u);
    EXPECT_EQ(board().ReceivedFrames()[0].kind, BoardFrame::Kind::Reset);
    // The reset frame reaches the board but is not traced, and the port is closed afterwards.
    EXPECT_TRUE(trace.send.isEmpty());
}

TEST(SimulatedPort, ErrorCodes)
{
    SimulatedCommPort port;
    auto code = [](auto&& f) {
        try {
            f();
        } catch (const ECommError& e) {
            return int(e.code());
        }
        return 0;
    };
    // Before the port is set up, every operation throws code 7. Once it is open, renaming it
    // throws 6 and the name is kept, and opening it while it is held elsewhere throws 8.
    EXPECT_EQ(code([&] { port.BytesAvailable(); }), 7);
    EXPECT_EQ(code([&] { port.ReadByte(); }), 7);
    EXPECT_EQ(code([&] { port.PurgeCommPort(); }), 7);
    EXPECT_EQ(code([&] { port.WriteBuffer(nullptr, 0); }), 7);
    port.SetupPort(9600, "SIM", 1);
    EXPECT_EQ(code([&] { port.SetCommPort("OTHER"); }), 6);
    EXPECT_EQ(port.GetCommPort(), "SIM");
    EXPECT_EQ(code([&] { port.WriteBuffer(nullptr, 5); }), 0);
    const uint8_t frameStart[] = {'Z'};
    // A zero-length write sends nothing, so the board records no frame.
    EXPECT_EQ(code([&] { port.WriteBuffer(frameStart, 0); }), 0);
    EXPECT_TRUE(port.Board().ReceivedFrames().empty());
    port.CloseCommPort();
    port.SetHeldElsewhere(true);
    EXPECT_EQ(code([&] { port.OpenCommPort(); }), 8);
    EXPECT_FALSE(port.GetConnected());
}

TEST(SimulatedPort, UnpluggedWhileOpenEndsTheExchangeThenWorksWhenBack)
{
    SimulatedCommPort port;
    FastForwardClock clock(5);
    FrameLink link(port, &clock);
    link.SetSelectedPort("SIM");
    ASSERT_TRUE(link.CheckBoard());
    port.SetPresent(false);
    uint8_t buf[16];
    try {
        // An unplugged port makes the read throw kWriteFailed instead of returning false, and it
        // leaves the port closed.
        link.ReadMemory(0x33, buf, 0, 16);
        FAIL() << "no error";
    } catch (const ECommError& e) {
        EXPECT_EQ(e.code(), commerr::kWriteFailed) << "the frame could not go out";
    }
    EXPECT_FALSE(port.GetConnected());
    // The board check does not throw while the port is unplugged; it returns false, and it
    // succeeds again once the port is back.
    EXPECT_FALSE(link.CheckBoard()) << "still unplugged";
    port.SetPresent(true);
    EXPECT_TRUE(link.CheckBoard());
    EXPECT_TRUE(link.ReadMemory(0x33, buf, 0, 16));
}

TEST(RoutedPort, NameSelectsTheSimulatorOrTheDevice)
{
    auto device = std::make_unique<SimulatedCommPort>();
    SimulatedCommPort* dev = device.get();
    // The device port comes first and the simulator second. Selecting kSimulatedPortName routes
    // the exchange to the simulator, and any other name goes to the device.
    RoutedCommPort port(std::move(device), std::make_unique<SimulatedCommPort>());
    FastForwardClock clock(5);
    FrameLink link(port, &clock);

    link.SetSelectedPort(kSimulatedPortName);
    ASSERT_TRUE(link.CheckBoard());
    EXPECT_EQ(&port.Active(), port.Simulated());
    EXPECT_EQ(port.Simulated()->Board().ReceivedFrames().size(), 1u);
    EXPECT_TRUE(dev->Board().ReceivedFrames().empty());

    // Switching away from the simulator while it is active and open throws, and the name is kept.
    EXPECT_THROW(port.SetCommPort("ttyUSB0"), ECommError);
    EXPECT_EQ(port.GetCommPort(), kSimulatedPortName);

    link.SetSelectedPort("ttyUSB0");
    ASSERT_TRUE(link.CheckBoard());
    EXPECT_EQ(&port.Active(), dev);
    EXPECT_EQ(dev->GetCommPort(), "ttyUSB0");
    EXPECT_EQ(dev->Board().ReceivedFrames().size(), 1u);

    // With the flag set, the simulator's name is listed ahead of the device ports.
    EXPECT_EQ(PortChoices({"ttyUSB0"}, true), (QStringList{kSimulatedPortName, "ttyUSB0"}));
    EXPECT_EQ(PortChoices({"ttyUSB0"}, false), (QStringList{"ttyUSB0"}));
}

TEST(RoutedPort, WithoutSimulatorTheNameGoesToTheDevice)
{
    auto device = std::make_unique<SimulatedCommPort>();
    SimulatedCommPort* dev = device.get();
    // With no simulator given, even the simulator's name is routed to the device.
    RoutedCommPort port(std::move(device), nullptr);
    port.SetCommPort(kSimulatedPortName);
    EXPECT_EQ(&port.Active(), dev);
}

} // namespace
