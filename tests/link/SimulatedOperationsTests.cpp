// The operations and device tests through the real frame layer, against the
// in-process board simulator (virtual time, so silent boards cost nothing).

#include "Bookkeeping.h"
#include "DeviceTests.h"
#include "FactoryImage.h"
#include "FrameLink.h"
#include "FrameProgrammerLink.h"
#include "ImageLayout.h"
#include "LinkClock.h"
#include "PagerOperations.h"
#include "RecordingOperationView.h"
#include "SerialNumber.h"
#include "SimulatedCommPort.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace nq;

namespace {

// Each value is cut to its low eight bits, so a frame can be written as a plain list of ints.
std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(uint8_t(v));
    return out;
}

// The ten bytes every device test frame starts with, compared byte for byte below.
std::vector<uint8_t> Header()
{
    return {'Z', 'e', 'n', 'd', 'o', 'r', 'a', 'v', 'i', 'x'};
}

// The port the operations use, wrapped so that a test can pull the plug
// before the n-th frame goes out.
class UnpluggingPort final : public ForwardingCommPort {
public:
    explicit UnpluggingPort(SimulatedCommPort& inner) : inner_(inner) {}
    // Writes are counted from 1, so the default 0 never matches and the port stays plugged in.
    int unplugBeforeWrite = 0;

    // The sim is marked absent before the write that matches the count, so that very write fails
    // and every later one does too.
    void WriteBuffer(const uint8_t* data, int count) override
    {
        if (++writes_ == unplugBeforeWrite)
            inner_.SetPresent(false);
        inner_.WriteBuffer(data, count);
    }

protected:
    CommPort& target() const override { return inner_; }

private:
    SimulatedCommPort& inner_;
    int writes_ = 0;
};

// Members are built in declaration order, and each one is built from those above it, so the order
// of these lines must stay as it is.
struct SimFixture : ::testing::Test {
    SimulatedCommPort sim;
    UnpluggingPort port{sim};
    FastForwardClock clock{1};
    FrameLink frames{port, &clock};
    RecordingOperationView view;
    FrameProgrammerLink link{frames, [this](const QString& text) { view.ShowMessage(text); }};
    Session session;
    // The assignment returns the session's own image, so image aliases it and edits in SetUp reach
    // what the operations send.
    PagerImage& image = (session.image() = FactoryImage());
    PagerOperations ops{link, view, session};
    DeviceTests tests{link, view};
    QTemporaryDir dir;

    // The checksum is computed last, so it covers the stamps and the tone value written just
    // before it.
    void SetUp() override
    {
        ops.SetForm(&view);
        frames.SetSelectedPort(QStringLiteral("SIM1"));
        view.startupFolder = dir.path();
        StampModelTag(image);
        StampProgrammerVersion(image);
        image.setU16(layout::ToneTenthsOffset(1, CallRef::Call(3), 1), 23456); // in the block at 224
        ComputeImageChecksum(image);
    }
    BoardSimulator& board() { return sim.Board(); }
    // Frames come back in the order the board received them.
    std::vector<BoardFrame> FramesOf(BoardFrame::Kind kind)
    {
        std::vector<BoardFrame> out;
        for (const auto& f : board().ReceivedFrames())
            if (f.kind == kind)
                out.push_back(f);
        return out;
    }
    // Every operation, whether it succeeds or fails, must end with the port closed, the progress
    // window shut, the main window enabled and the six-dot ready status.
    void ExpectAtRest()
    {
        EXPECT_FALSE(sim.GetConnected());
        EXPECT_FALSE(view.progressOpen);
        EXPECT_TRUE(view.mainEnabled);
        EXPECT_EQ(view.status, "  Ready ......");
    }
};

// A fresh board is written, then verified and read back, with the frame list checked along the
// way.
TEST_F(SimFixture, WriteVerifyReadRoundTrip)
{
    board().SetSerialNumber("948GH3d0013");
    ASSERT_EQ(ops.Write(), OperationResult::Success);
    ExpectAtRest();

    const auto writes = FramesOf(BoardFrame::Kind::Write);
    // The 29 block writes leave out bytes 416..431; each frame lies wholly below 416 or starts at
    // 432 or above, and frame 13 is the first above the gap. The last frame, at 1392 with 48
    // bytes, ends at 1440.
    ASSERT_EQ(writes.size(), 29u);
    for (const auto& w : writes)
        EXPECT_TRUE(w.address + w.count <= 416 || w.address >= 432) << w.address;
    EXPECT_EQ(writes[13].address, 432);
    EXPECT_EQ(writes.back().address, 1392);
    EXPECT_EQ(writes.back().count, 48);
    // After the write, the board memory must match the image over all kImageSize bytes.
    EXPECT_TRUE(std::equal(image.data(), image.data() + kImageSize, board().Memory().begin()));
    EXPECT_TRUE(session.KnownSerialGroup);

    EXPECT_EQ(ops.Verify(), OperationResult::Success);
    EXPECT_EQ(view.state, " Verify Success !");
    // Copied before Read, so the comparison shows that reading gives back exactly the bytes just
    // written.
    const PagerImage written = image;
    EXPECT_EQ(ops.Read(), OperationResult::Success);
    EXPECT_EQ(view.state, " Read Success !");
    EXPECT_EQ(image, written);
    EXPECT_EQ(view.version, "FirmVer. 2.4.6");
    ExpectAtRest();
}

// Each case builds its own simulator, clock, link, view and session, so faults and counters from
// one case cannot reach the next.
TEST_F(SimFixture, BoardFaultsEndOperationsAsListed)
{
    struct Case {
        const char* name;
        int op; // 0 Write, 1 Read, 2 Verify
        BoardFaults faults;
        OperationResult result;
        QString state;
        QString message;
    };
    const QString silent =
        "The Board is not responding ! \nPlease check your programer ready \nand COM port connect properly !";
    // For the silent board the state text stays empty and only the popup explains. Cases that fail
    // at a block show only the state text and no message.
    const std::vector<Case> cases{
        {"silent", 0, {.silent = true}, OperationResult::BoardNotResponding, "", silent},
        {"version cut", 0, {.truncatedReply = 2}, OperationResult::SoftwareVersionReadFailed, "Read Version ...",
         "Read Software Version Fail !"},
        {"firmware cut", 1, {.truncatedReply = 2}, OperationResult::FirmwareVersionReadFailed, "Read Version ...",
         "Read Firmware Version Fail !"},
        {"serial cut", 1, {.truncatedReply = 3}, OperationResult::SerialReadFailed, "Read Serial No. ...",
         "Read Serial No. Fail !"},
        {"write refused", 0, {.wrongAckWrite = 5}, OperationResult::WriteFailed, " Write Fail !", ""},
        {"write lost", 0, {.unstoredWrite = 8}, OperationResult::VerifyFailed, " Verify Fail !", ""},
        {"read block", 1, {.corruptedReply = 8}, OperationResult::ReadFailed, "  Read Fail !", ""},
        {"verify block", 2, {.corruptedReply = 3, .corruptionKeepsSum = true}, OperationResult::VerifyFailed,
         "  Verify Fail !", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedCommPort s;
        // Without loaded memory, Verify would fail on the first block and never reach the spoilt
        // reply.
        if (c.op == 2) { // a pager that holds the image, but one reply is spoilt
            s.Board().LoadMemory(image.bytes());
        }
        s.Board().SetFaults(c.faults);
        FastForwardClock ck(1);
        FrameLink fl(s, &ck);
        fl.SetSelectedPort("SIM1");
        RecordingOperationView v;
        v.startupFolder = dir.path();
        FrameProgrammerLink l(fl, [&](const QString& t) { v.ShowMessage(t); });
        Session working;
        working.image() = image;
        PagerOperations o(l, v, working);
        o.SetForm(&v);
        // The same three checks follow every case: port closed, main window enabled, progress
        // window shut.
        const OperationResult r = c.op == 0 ? o.Write() : c.op == 1 ? o.Read() : o.Verify();
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(v.state, c.state);
        // An empty expected message means ShowMessage was never called.
        EXPECT_EQ(v.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_FALSE(s.GetConnected());
        EXPECT_TRUE(v.mainEnabled);
        EXPECT_FALSE(v.progressOpen);
    }
}

// Corrupts the serial checksum the board stores and expects Read and Write both to stop at it.
TEST_F(SimFixture, SerialNumberWithAWrongSumStopsReadAndWrite)
{
    board().SetSerialNumber("ABCDEFGHIJKLMN");
    std::vector<uint8_t> mem(board().Memory().begin(), board().Memory().end());
    // 0x03E9 is 1001, which equals the sum of the codes of the fourteen letters A..N; flipping the
    // low bit gives 1000, which no longer matches.
    EXPECT_EQ((mem[430] << 8) | mem[431], 0x03E9);
    mem[431] ^= 0x01;
    board().LoadMemory(mem);
    EXPECT_EQ(ops.Read(), OperationResult::SerialChecksumError);
    EXPECT_EQ(view.messages, QStringList({"Serial No. Checksum Error !"}));
    // This path leaves a five-dot ready status, unlike the six dots of ExpectAtRest.
    EXPECT_EQ(view.status, "  Ready .....");
    EXPECT_EQ(ops.Write(), OperationResult::SerialChecksumError);
    // Write stops at the serial check before any block goes out.
    EXPECT_TRUE(FramesOf(BoardFrame::Kind::Write).empty());
}

// The dump lands in the startup folder, which SetUp set to the temporary directory, and must hold
// the board's 1536 bytes as read.
TEST_F(SimFixture, ReadChecksumErrorDumpsThePagerMemory)
{
    board().SetFaults({.wrongImageChecksum = true});
    EXPECT_EQ(ops.Read(), OperationResult::ImageChecksumError);
    EXPECT_EQ(view.state, "Checksum Error !");
    QFile dump(dir.filePath("errtbl.tbl"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QByteArray bytes = dump.readAll();
    ASSERT_EQ(bytes.size(), 1536);
    EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(board().Memory().data()), 1536));
}

TEST_F(SimFixture, UnpluggedPortInTheMiddleLeavesTheWindowUsable)
{
    // Writes: board check 1, the three header reads 2..4, then the blocks.
    for (int op = 0; op < 3; ++op) {
        // Frame 3 cuts the link during the header reads, and frame 7 during the third block write.
        for (int frame : {3, 7}) {
            SCOPED_TRACE(QStringLiteral("op %1 frame %2").arg(op).arg(frame).toStdString());
            SimulatedCommPort s;
            s.Board().LoadMemory(image.bytes()); // so that Verify gets past its first blocks
            UnpluggingPort p(s);
            p.unplugBeforeWrite = frame;
            FastForwardClock ck(1);
            FrameLink fl(p, &ck);
            fl.SetSelectedPort("SIM1");
            RecordingOperationView v;
            FrameProgrammerLink l(fl, [&](const QString& t) { v.ShowMessage(t); });
            Session working;
            working.image() = image;
            PagerOperations o(l, v, working);
            o.SetForm(&v);
            const OperationResult r = op == 0 ? o.Write() : op == 1 ? o.Read() : o.Verify();
            EXPECT_EQ(r, OperationResult::PortError);
            ASSERT_EQ(v.messages.size(), 1);
            // Only the start of the text is checked; whatever follows the error number is not
            // pinned down.
            EXPECT_TRUE(v.messages[0].startsWith("Serial port error 9: write to the port failed")) << v.messages[0].toStdString();
            EXPECT_FALSE(s.GetConnected());
            EXPECT_TRUE(v.mainEnabled);
            EXPECT_FALSE(v.progressOpen);
            EXPECT_EQ(v.status, "  Ready ......");
        }
    }
}

// ---- device tests -----------------------------------------------------------------

TEST_F(SimFixture, DeviceTestFramesByteForByte)
{
    tests.AlertTest(DeviceTests::kAlertOnTag, 2, 11); // "Channel F3", "Group Call #2"
    tests.VibratorTest(DeviceTests::kVibratorOffTag);
    const auto t = FramesOf(BoardFrame::Kind::DeviceTest);
    // The two calls give three frames; AlertTest sends the off frame t[0] before its own frame
    // t[1].
    ASSERT_EQ(t.size(), 3u);

    auto off = Header();
    for (int b : {0x3B, 0x04, 0x03, 0x00, 0x00, 0x00, 0x00, 0x42})
        off.push_back(uint8_t(b));
    EXPECT_EQ(t[0].bytes, off);
    // Only the last five bytes of the alert frame are pinned here.
    EXPECT_EQ(std::vector<uint8_t>(t[1].bytes.end() - 5, t[1].bytes.end()), Bytes({0x03, 0x0C, 0x00, 0x00, 0x50}));
    auto vibOff = Header();
    for (int b : {0x3B, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00, 0x40})
        vibOff.push_back(uint8_t(b));
    EXPECT_EQ(t[2].bytes, vibOff);
    EXPECT_TRUE(sim.GetConnected()); // tests leave the port open
}

TEST_F(SimFixture, ResetSendsTheResetCodeAndClosesThePort)
{
    tests.VibratorTest(DeviceTests::kVibratorOnTag);
    ASSERT_TRUE(sim.GetConnected());
    // Unlike the other tests, the reset closes the port it finds open.
    tests.ResetBoard();
    EXPECT_FALSE(sim.GetConnected());
    const auto r = FramesOf(BoardFrame::Kind::Reset);
    ASSERT_EQ(r.size(), 1u);
    // The twelve bytes are compared as they stand.
    EXPECT_EQ(r[0].bytes, Bytes({'0', '7', '3', '1', '5', '4', '6', '6', '2', '0', 0, 0}));
}

TEST_F(SimFixture, TestOnAPortThatCannotBeOpenedSendsNothingAndSaysWhy)
{
    // Opening fails because the port is held elsewhere, so the test must report it and send no
    // frame.
    sim.SetHeldElsewhere(true);
    tests.VibratorTest(DeviceTests::kVibratorOnTag);
    EXPECT_EQ(view.messages, QStringList({"Error opening comm port. Port already in use?"}));
    EXPECT_TRUE(board().ReceivedFrames().empty());
}

// Several ports by name, each with a board of its own: the port factory of
// the start-up probe.
class PortsByName final : public CommPort {
public:
    // Names not in the map leave active null.
    std::map<QString, SimulatedCommPort*> ports;
    // The port the last SetCommPort picked; null when that name was not in ports.
    SimulatedCommPort* active = nullptr;

    void OpenCommPort() override { Active().OpenCommPort(); }
    void CloseCommPort() override
    {
        if (active)
            active->CloseCommPort();
    }
    // The baud rate is kept here and never passed to the simulated ports.
    void SetBaudRate(int baud) override { baud_ = baud; }
    int GetBaudRate() const override { return baud_; }
    // Renaming is refused while the chosen port is open. An unknown name is still kept for
    // GetCommPort, but active becomes null.
    void SetCommPort(const QString& name) override
    {
        if (active && active->GetConnected())
            throw ECommError(commerr::kRenameOpen);
        auto it = ports.find(name);
        active = it == ports.end() ? nullptr : it->second;
        name_ = name;
    }
    QString GetCommPort() const override { return name_; }
    void SetCharFormat(const CharFormat&) override {}
    CharFormat GetCharFormat() const override { return {}; }
    bool GetConnected() const override { return active && active->GetConnected(); }
    void WriteBuffer(const uint8_t* d, int n) override { Active().WriteBuffer(d, n); }
    uint8_t ReadByte() override { return Active().ReadByte(); }
    int BytesAvailable() override { return Active().BytesAvailable(); }
    void PurgeCommPort() override { Active().PurgeCommPort(); }
    bool WaitForInput(int ms) override { return Active().WaitForInput(ms); }

private:
    // With no port chosen every call throws an open failure, which is how "ttyGone" fails to open
    // during the probe.
    SimulatedCommPort& Active()
    {
        if (!active)
            throw ECommError(commerr::kOpenFailed, 2);
        return *active;
    }
    int baud_ = 9600;
    QString name_;
};

// Port A is silent and port B answers, so the probe must move past a missing port and a silent one
// to B.
TEST(StartupProbe, SelectsTheSecondPortWhenOnlyItAnswers)
{
    SimulatedCommPort a, b;
    a.Board().SetFaults({.silent = true});
    PortsByName ports;
    ports.ports = {{"ttyA", &a}, {"ttyB", &b}};
    FastForwardClock clock(1);
    FrameLink frames(ports, &clock);
    RecordingOperationView view;
    FrameProgrammerLink link(frames, [&](const QString& t) { view.ShowMessage(t); });
    DeviceTests tests(link, view);

    // A missing port first: its open error is swallowed and the probe goes on.
    EXPECT_EQ(tests.StartupProbe({"ttyGone", "ttyA", "ttyB"}), 2);
    EXPECT_EQ(view.selectedPortItem, 2);
    EXPECT_TRUE(b.GetConnected());
    EXPECT_FALSE(a.GetConnected());
    EXPECT_EQ(frames.SelectedPort(), "ttyB");
    EXPECT_TRUE(view.messages.isEmpty());

    // B is closed first because PortsByName refuses SetCommPort while the active port is open.
    b.CloseCommPort();
    EXPECT_EQ(tests.StartupProbe({"ttyA", "ttyB"}), 1);
    EXPECT_EQ(view.selectedPortItem, 1);
    EXPECT_TRUE(b.GetConnected());
}

} // namespace
