// The production run of a scanned serial number, through the frame layer
// against the board simulator, with its daily log.

#include "Bookkeeping.h"
#include "FactoryImage.h"
#include "FrameLink.h"
#include "FrameProgrammerLink.h"
#include "ImageLayout.h"
#include "LinkClock.h"
#include "PagerOperations.h"
#include "RecordingOperationView.h"
#include "SerialNumber.h"
#include "SimulatedCommPort.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "SmallTmpfs.h"

#include <gtest/gtest.h>

using namespace nq;

namespace {

// Members are built in declaration order, and each needs the ones above it: frames needs sim and
// clock, link needs frames and passes its text to view, and ops needs link, view and session.
struct ProductionFixture : ::testing::Test {
    SimulatedCommPort sim;
    FastForwardClock clock{1};
    FrameLink frames{sim, &clock};
    RecordingOperationView view;
    FrameProgrammerLink link{frames, [this](const QString& text) { view.ShowMessage(text); }};
    Session session;
    // image refers to the session's own image, so a test that changes image changes what the run
    // programs, and it sees what the run changed in it.
    PagerImage& image = (session.image() = FactoryImage());
    PagerOperations ops{link, view, session};
    QTemporaryDir dir;
    // The local time the run stamps into its log line; tests move it forward to get a later stamp.
    QDateTime now{QDate(2026, 12, 8), QTime(14, 3, 59)};

    // The log goes into the temporary folder, and the lambda reads now each time it is called, so
    // later changes to now show up in the log.
    void SetUp() override
    {
        ops.SetForm(&view);
        frames.SetSelectedPort("SIM1");
        view.startupFolder = dir.path();
        ops.SetLocalClock([this] { return now; });
    }
    // The name follows the date of now, so changing that date means changing this path too.
    QString LogPath() const { return dir.filePath("2026-12-08.log"); }
    // A log that does not exist reads as empty here.
    QByteArray Log() const
    {
        QFile f(LogPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Counts every write frame since the fixture began, so runs add up: two full runs give 24.
    int Writes()
    {
        int n = 0;
        for (const auto& f : sim.Board().ReceivedFrames())
            n += f.kind == BoardFrame::Kind::Write;
        return n;
    }
};

TEST_F(ProductionFixture, ProgramsTheSerialAndImageAndLogsEachRun)
{
    // The spaces around the scan are trimmed. The 16 bytes at 416 hold the serial, two zero bytes
    // and two more bytes, all compared literally.
    EXPECT_EQ(ops.ProgramWithSerial(" 948GH3d0012A "), OperationResult::Success);
    const auto mem = sim.Board().Memory();
    const QByteArray area(reinterpret_cast<const char*>(mem.data()) + 416, 16);
    EXPECT_EQ(area, QByteArray("948GH3d0012A\0\0\x02\xCF", 16));
    EXPECT_TRUE(std::equal(image.data(), image.data() + kImageSize, mem.begin()));
    EXPECT_TRUE(ImageChecksumPasses(mem));
    // A full run sends 12 write frames, and its last frame reads 32 bytes back as a verify.
    EXPECT_EQ(Writes(), 12);
    EXPECT_EQ(sim.Board().ReceivedFrames().back().count, 32); // verify of 1408..1439
    EXPECT_FALSE(session.KnownSerialGroup);                      // even for a listed prefix
    EXPECT_EQ(view.presets, 1);
    EXPECT_EQ(view.state, " Write Success !");
    EXPECT_FALSE(sim.GetConnected());
    EXPECT_TRUE(view.mainEnabled);
    EXPECT_EQ(view.status, "  Ready ......");
    EXPECT_EQ(view.log.last(), "status:  Ready ......");
    EXPECT_TRUE(view.log.contains("focusSerial"));

    const QByteArray banner = "-------  NQ310 Programming (Barcode) Start ------- \r\n";
    EXPECT_EQ(Log(), banner + "2026-12-08 14:03:59  Serial No. = 948GH3d0012A  Write Success !\r\n");

    // Sixty-one seconds later the stamp is 14:05:00. Writes are counted from the fixture's start,
    // so 12 + 3 fails the third write of this run, and the failed run still adds its own line.
    now = now.addSecs(61);
    sim.Board().SetFaults({.wrongAckWrite = 12 + 3});
    EXPECT_EQ(ops.ProgramWithSerial("948GH3d0013B"), OperationResult::WriteFailed);
    EXPECT_EQ(Log(), banner + "2026-12-08 14:03:59  Serial No. = 948GH3d0012A  Write Success !\r\n"
                              "2026-12-08 14:05:00  Serial No. = 948GH3d0013B  Write Fail !\r\n");
}

TEST_F(ProductionFixture, OldStampGetsTheNewBatteryLevels)
{
    // The pager's bytes 510 and 511 are set to 0x02 and the minor value. With 0x18 the run
    // replaces image bytes 391 to 393 with 199, 216 and 224; with 0x46 they stay 1, 2 and 3.
    for (const auto& [minor, want] : {std::pair{0x18, true}, std::pair{0x46, false}}) {
        PagerImage pager = FactoryImage();
        pager.setByte(510, 0x02);
        pager.setByte(511, uint8_t(minor));
        sim.Board().LoadMemory(pager.bytes());
        image = FactoryImage();
        image.setByte(391, 1);
        image.setByte(392, 2);
        image.setByte(393, 3);
        ASSERT_EQ(ops.ProgramWithSerial("SN000000001"), OperationResult::Success);
        EXPECT_EQ(image.byte(391), want ? 199 : 1);
        EXPECT_EQ(image.byte(392), want ? 216 : 2);
        EXPECT_EQ(image.byte(393), want ? 224 : 3);
    }
}

TEST_F(ProductionFixture, SingleChannelPagerRefusesATwoChannelImage)
{
    // A version 5.0.0 pager with the image's flag copy at 0xFF is refused before any write, and
    // the run rewrites the working image to the single-channel values.
    sim.Board().SetFirmwareVersion(5, 0, 0);
    image.setByte(layout::kOneChannelFlagCopy, 0xFF);
    EXPECT_EQ(ops.ProgramWithSerial("SN000000001"), OperationResult::ModelRefused);
    EXPECT_EQ(Writes(), 0);
    EXPECT_TRUE(view.log.contains("oneChannel"));
    EXPECT_EQ(view.messages,
              QStringList({"You cannot turn your single channel pager into a 2-channel scan-capable model!"}));
    EXPECT_TRUE(view.mainEnabled);
    // The working image is now a single-channel one, as the factory restore
    // makes it for such a pager.
    EXPECT_EQ(image.byte(layout::kOneChannelFlag), 0xFE);
    EXPECT_EQ(image.byte(layout::kOneChannelFlagCopy), 0xFE);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(image.byte(layout::FunctionSwitchOffset(s)), (std::array<int, 4>{0x40, 0x20, 0x21, 0x21})[s]);

    // With the copy at 0xFE the same pager is programmed.
    image.setByte(layout::kOneChannelFlagCopy, 0xFE);
    EXPECT_EQ(ops.ProgramWithSerial("SN000000001"), OperationResult::Success);
}

TEST_F(ProductionFixture, LogThatCannotBeCreatedStopsTheRun)
{
    // A folder that does not exist fails the log's creation before any frame is sent.
    view.startupFolder = dir.filePath("missing");
    EXPECT_EQ(ops.ProgramWithSerial("SN000000001"), OperationResult::LogNotCreated);
    EXPECT_EQ(view.messages, QStringList({"Save Error!"}));
    EXPECT_TRUE(sim.Board().ReceivedFrames().empty());
}

TEST_F(ProductionFixture, LogThatCannotBeOpenedIsReportedAndThePagerStaysProgrammed)
{
    // A directory where the log belongs: the pager still gets all 12 writes, but the line is lost,
    // with one message and FileLost() set.
    ASSERT_TRUE(QDir(dir.path()).mkdir("2026-12-08.log")); // exists, but is no file
    EXPECT_EQ(ops.ProgramWithSerial("SN000000001"), OperationResult::Success);
    EXPECT_EQ(Writes(), 12);
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages[0].startsWith("The line for serial No. SN000000001 could not be written to the log"));
    EXPECT_TRUE(ops.FileLost());
}

// A full disk when the day's log is due: a log that cannot be started is
// not left behind empty, a log left empty by an earlier failure gets its
// banner, and a line that cannot be added is reported lost.
TEST_F(ProductionFixture, DayLogOnAFullDisk)
{
    // A small filesystem of its own; the test is skipped where one cannot be made.
    SmallTmpfs disk;
    if (!disk.ok())
        GTEST_SKIP() << disk.why();
    view.startupFolder = disk.path();
    const QString log = disk.filePath("2026-12-08.log");
    auto contents = [&] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QByteArray banner("-------  NQ310 Programming (Barcode) Start ------- \r\n");
    const QByteArray line("2026-12-08 14:03:59  Serial No. = SN000000001  Write Success !\r\n");

    // Fill() takes the free space with a .filler file, which is removed further down to free the
    // space again.
    disk.Fill();
    EXPECT_EQ(ops.ProgramWithSerial("SN000000001"), OperationResult::LogNotCreated);
    EXPECT_EQ(view.messages, QStringList({"Save Error!"}));
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_EQ(Writes(), 0);

    ASSERT_TRUE(QFile::remove(disk.filePath(".filler")));
    { QFile empty(log); ASSERT_TRUE(empty.open(QIODevice::WriteOnly)); } // as an earlier failure left it
    view.messages.clear();
    EXPECT_EQ(ops.ProgramWithSerial("SN000000001"), OperationResult::Success);
    EXPECT_EQ(contents(), banner + line);
    EXPECT_FALSE(ops.FileLost());
    EXPECT_TRUE(view.messages.isEmpty());

    // A log that ends exactly at its last page, so the next line needs a new one.
    const QByteArray full = banner + line + QByteArray(4096 - banner.size() - line.size(), '#');
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(full), 4096);
    }
    disk.Fill();
    EXPECT_EQ(ops.ProgramWithSerial("SN000000001"), OperationResult::Success);
    // 12 writes from this run plus 12 from the successful run above; the first run stopped before
    // any write.
    EXPECT_EQ(Writes(), 24); // programmed all the same
    EXPECT_TRUE(ops.FileLost());
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages[0].startsWith("The line for serial No. SN000000001 could not be written to the log"));
    // The failed append leaves the file exactly as it was, with no partial line.
    EXPECT_EQ(contents(), full);
}

} // namespace
