// The nq310-board-sim tool: it prints the slave path of its pty, serves the
// board there, logs frames, and at its time limit ends by itself and dumps
// the memory.

#include "FactoryImage.h"
#include "FrameLink.h"
#include "SmallTmpfs.h"
#include "TCommPort.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nq;

namespace {

// Runs the built tool for three seconds with a fixed serial and firmware, drives it over its pty
// through the real port and frame code, then checks its log and memory dump once it has exited on
// its own.
TEST(BoardSimTool, ServesAPtyAndDumpsMemoryAtItsTimeLimit)
{
    QTemporaryDir dir;
    const QString dump = dir.filePath("memory.bin");
    QProcess tool;
    tool.start(NQ_BOARD_SIM_TOOL, {"--time-limit", "3", "--serial", "948GH3d0012A", "--firmware", "5.0.0",
                                   "--pace", "--dump", dump});
    ASSERT_TRUE(tool.waitForStarted(5000));
    // The first output line is the pty slave path, so the test waits for output before reading it.
    ASSERT_TRUE(tool.waitForReadyRead(5000));
    const QString path = QString::fromLocal8Bit(tool.readLine()).trimmed();
    ASSERT_TRUE(path.startsWith("/dev/")) << path.toStdString();

    TCommPort port;
    FrameLink link(port);
    link.SetSelectedPort(path);
    ASSERT_TRUE(link.CheckBoard());
    uint8_t header[16];
    ASSERT_TRUE(link.ReadMemory(0x33, header, 0, 16));
    // Byte 12 of the header is expected to be 5, matching the "5.0.0" given to --firmware.
    EXPECT_EQ(header[12], 5);
    PagerImage image = FactoryImage();
    image.setByte(600, 0x77);
    // The 64-byte write from offset 560 covers bytes 560 to 623, so it carries the byte changed at
    // 600 to the board.
    ASSERT_TRUE(link.WriteMemory(image, 560, 64));
    EXPECT_TRUE(link.VerifyMemory(image, 560, 64));
    port.CloseCommPort();

    // Allows 10 s against the 3 s limit; the tool must exit without being killed, with code 0.
    ASSERT_TRUE(tool.waitForFinished(10000)) << "ends by itself";
    EXPECT_EQ(tool.exitCode(), 0);
    const QString log = QString::fromLocal8Bit(tool.readAllStandardOutput());
    EXPECT_TRUE(log.contains("frame write 64 bytes at 560")) << log.toStdString();
    QFile f(dump);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray mem = f.readAll();
    ASSERT_EQ(mem.size(), 1536);
    EXPECT_EQ(uint8_t(mem[600]), 0x77);
    // The dump holds the command-line serial as 12 bytes from offset 416, next to the byte written
    // at 600.
    EXPECT_EQ(mem.mid(416, 12), QByteArray("948GH3d0012A"));
}

// The dump is written whole or the tool says it could not.
TEST(BoardSimTool, DumpOntoAFullDiskFailsAndKeepsTheOldDump)
{
    // Where the tmpfs cannot be mounted, the test is skipped with the reason.
    SmallTmpfs disk;
    if (!disk.ok())
        GTEST_SKIP() << disk.why();
    const QString dump = disk.filePath("memory.bin");
    {
        QFile old(dump);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old dump");
    }
    // Filling with no spare leaves no room at all, so writing the new dump must fail.
    disk.Fill();
    QProcess tool;
    tool.start(NQ_BOARD_SIM_TOOL, {"--time-limit", "0.2", "--quiet", "--dump", dump});
    ASSERT_TRUE(tool.waitForFinished(10000));
    // Exit code 2, a "cannot write" message and the untouched old contents together show the old
    // dump is not emptied before the write fails.
    EXPECT_EQ(tool.exitCode(), 2);
    EXPECT_TRUE(tool.readAllStandardError().contains("cannot write"));
    QFile f(dump);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old dump"));
}

TEST(BoardSimTool, RefusesBadOptions)
{
    QProcess tool;
    // "5.0" has two parts where the accepted form above has three. The tool must exit with 2 and
    // print nothing on stdout, not even a pty path.
    tool.start(NQ_BOARD_SIM_TOOL, {"--firmware", "5.0", "--time-limit", "1"});
    ASSERT_TRUE(tool.waitForFinished(5000));
    EXPECT_EQ(tool.exitCode(), 2);
    EXPECT_TRUE(tool.readAllStandardOutput().isEmpty());
}

} // namespace
