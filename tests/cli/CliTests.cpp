// nq310-cli as a user runs it, against nq310-board-sim on a pseudo-terminal,
// and compared with the window doing the same on an in-process board.

#include "FactoryImage.h"
#include "FileDialogs.h"
#include "ImageLayout.h"
#include "LinkClock.h"
#include "MainWindow.h"
#include "RecordingMessageSink.h"
#include "SmallTmpfs.h"
#include "SimulatedCommPort.h"
#include "Synthesizer.h"
#include "WindowOperations.h"

#include <QByteArray>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "BoardSimProcess.h"

#include <array>
#include <optional>

#include <sys/stat.h>

using namespace nq;

namespace {

class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStringLiteral(NQ310_BOARD_SIM).isEmpty())
            GTEST_SKIP() << "no pseudo-terminals here";
    }
};

struct CliRun {
    int exitCode = -1;
    QString err;
};


CliRun RunCli(const QStringList& args, const QString& workDir, const std::optional<QByteArray>& input = std::nullopt)
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    // No display, and a platform that needs one asked for: the tool must
    // not depend on either.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(NQ310_CLI), args);
    if (input) {
        p.waitForStarted(10000);
        p.write(*input);
        p.closeWriteChannel();
    }
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST_F(Cli, ReadWriteVerifyAgainstTheSimulatedBoard)
{
    QTemporaryDir dir;
    const QString dump = dir.filePath("board.bin");
    BoardSim sim({"--serial", "948GH3d0012A", "--dump", dump});
    ASSERT_FALSE(sim.path().isEmpty());

    const CliRun read = RunCli({"read", "--port", sim.path(), "--out", "pager.tbl"}, dir.path());
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_TRUE(read.err.contains("Read Success !"));
    EXPECT_TRUE(read.err.contains("S/N: 948GH3d0012A"));
    const QByteArray pager = FileBytes(dir.filePath("pager.tbl"));
    ASSERT_EQ(pager.size(), 1440);

    // Change a byte well inside the image and write it back.
    QByteArray edited = pager;
    edited[300] = char(edited[300] ^ 0x0F);
    WriteFile(dir.filePath("edited.tbl"), edited);
    const CliRun write = RunCli({"write", "--port", sim.path(), "--in", "edited.tbl"}, dir.path());
    EXPECT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("Write Success !"));
    EXPECT_EQ(FileBytes(dir.filePath("edited.tbl")), edited); // the input is left alone

    // The original file no longer matches the pager; the edited one does
    // apart from what Write stamps (version and checksum), so verify it
    // against a fresh read.
    const CliRun mismatch = RunCli({"verify", "--port", sim.path(), "--in", "pager.tbl"}, dir.path());
    EXPECT_EQ(mismatch.exitCode, 1);
    EXPECT_TRUE(mismatch.err.contains("Verify Fail !"));
    ASSERT_EQ(RunCli({"read", "--port", sim.path(), "--out", "after.tbl"}, dir.path()).exitCode, 0);
    const QByteArray after = FileBytes(dir.filePath("after.tbl"));
    ASSERT_EQ(after.size(), 1440);
    EXPECT_EQ(after[300], edited[300]);
    // Verify compares with the image the window holds after opening the
    // file: with its squelch selection erased, which opening repairs, the
    // read file still matches.
    QByteArray erased = after;
    erased[layout::kSquelchSelection] = char(0xFF);
    ASSERT_NE(erased, after);
    WriteFile(dir.filePath("erased.tbl"), erased);
    const CliRun verify = RunCli({"verify", "--port", sim.path(), "--in", "erased.tbl"}, dir.path());
    EXPECT_EQ(verify.exitCode, 0) << verify.err.toStdString();
    EXPECT_TRUE(verify.err.contains("Verify Success !"));

    sim.Stop();
    EXPECT_EQ(FileBytes(dump).left(1440), after);
}

// A file whose image the window changes on the way to the pager: F1 and F2
// in the low band, so Write lays the low-band presets of the pager's serial
// group over it; the squelch selection erased, which opening the file
// repairs (and the level lists then copy their thresholds); a WB RSSI level
// no preset leaves as it is.
QByteArray LowBandFile()
{
    PagerImage image = FactoryImage();
    const std::array<uint32_t, 2> units{400000, 405000}; // 40.0000 and 40.5000 MHz
    for (int ch = 0; ch < 2; ++ch) {
        const auto digits = FrequencyDigits(units[size_t(ch)]);
        for (int i = 0; i < layout::kRfFreqDigitCount; ++i)
            image.setByte(layout::RfFrequencyOffset(ch) + i, digits[size_t(i)]);
    }
    image.setByte(layout::kSquelchSelection, 0xFF);
    image.setByte(layout::kWbRssiLevel, 0x01);
    return QByteArray(reinterpret_cast<const char*>(image.data()), kImageSize);
}

class OneFile final : public FileDialogs {
public:
    explicit OneFile(QString path) : path_(std::move(path)) {}
    QString AskOpenPath(const QString&) override { return path_; }
    QString AskSavePath(const QString&) override { return {}; }

private:
    QString path_;
};

// The window's way: File > Open of the file, then Pager > Write, on an
// in-process board with the given serial number. Returns the board's image.
QByteArray WindowWrite(const QString& file, const char* serial, QByteArray* opened)
{
    SimulatedCommPort port;
    port.Board().SetSerialNumber(serial);
    FastForwardClock clock;
    RecordingMessageSink sink;
    OneFile dialog(file);
    const QString folder = QDir::currentPath();
    TForm1 form;
    form.SetMessageSink(&sink);
    WindowOperations* ops = WindowOperations::Of(form);
    ops->SetLinkClock(&clock);
    ops->SetFileDialogs(&dialog);
    ops->AttachPort(port);
    ops->Open1Click();
    QDir::setCurrent(folder);
    *opened = QByteArray(reinterpret_cast<const char*>(form.image().data()), kImageSize);
    form.cboPort->setEditText(QStringLiteral("SIM"));
    ops->Write1Click();
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join('|').toStdString();
    return QByteArray(reinterpret_cast<const char*>(port.Board().Memory().data()), kImageSize);
}

TEST_F(Cli, WriteLeavesThePagerAsTheWindowDoes)
{
    QTemporaryDir dir;
    const QString dump = dir.filePath("board.bin");
    const char* serial = "948GH3d0012A"; // one of the special serial group
    BoardSim sim({"--serial", serial, "--dump", dump});
    ASSERT_FALSE(sim.path().isEmpty());
    const QByteArray file = LowBandFile();
    WriteFile(dir.filePath("low.tbl"), file);

    const CliRun write = RunCli({"write", "--port", sim.path(), "--in", "low.tbl"}, dir.path());
    EXPECT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_EQ(FileBytes(dir.filePath("low.tbl")), file);

    QByteArray opened;
    const QByteArray byWindow = WindowWrite(dir.filePath("low.tbl"), serial, &opened);
    // The case is worth its name only if the window changes the file on open
    // and Write changes it again with the presets of the serial group.
    ASSERT_NE(opened[layout::kSquelchSelection], file[layout::kSquelchSelection]);
    ASSERT_NE(byWindow[layout::kWbRssiLevel], opened[layout::kWbRssiLevel]);

    sim.Stop();
    const QByteArray byCli = FileBytes(dump).left(kImageSize);
    ASSERT_EQ(byCli.size(), kImageSize);
    QStringList differences;
    for (int i = 0; i < kImageSize; ++i)
        if (byCli[i] != byWindow[i])
            differences << QStringLiteral("%1: %2 not %3").arg(i).arg(uint8_t(byCli[i])).arg(uint8_t(byWindow[i]));
    EXPECT_TRUE(differences.isEmpty()) << differences.join(", ").toStdString();
}

TEST_F(Cli, ReadWithABadChecksumDumpsAndWritesNoOutput)
{
    QTemporaryDir dir;
    BoardSim sim({"--bad-checksum"});
    ASSERT_FALSE(sim.path().isEmpty());
    WriteFile(dir.filePath("keep.tbl"), QByteArray(1440, 'k'));
    const CliRun read = RunCli({"read", "--port", sim.path(), "--out", "keep.tbl"}, dir.path());
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_TRUE(read.err.contains("Checksum Error !"));
    EXPECT_EQ(FileBytes(dir.filePath("keep.tbl")), QByteArray(1440, 'k'));
    EXPECT_EQ(FileBytes(dir.filePath("errtbl.tbl")).size(), 1536);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary left behind
}

TEST_F(Cli, SilentBoardFailsWithTheWindowMessage)
{
    QTemporaryDir dir;
    BoardSim sim({"--silent"});
    ASSERT_FALSE(sim.path().isEmpty());
    WriteFile(dir.filePath("a.tbl"), QByteArray(1440, '\0'));
    const CliRun verify = RunCli({"verify", "--port", sim.path(), "--in", "a.tbl"}, dir.path());
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_TRUE(verify.err.contains("The Board is not responding !"));
}

TEST_F(Cli, ProgramSerialWritesTheNumberAndLogsTheRun)
{
    QTemporaryDir dir;
    const QString dump = dir.filePath("board.bin");
    BoardSim sim({"--dump", dump});
    ASSERT_FALSE(sim.path().isEmpty());
    ASSERT_EQ(RunCli({"read", "--port", sim.path(), "--out", "base.tbl"}, dir.path()).exitCode, 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("logs"));

    const CliRun run = RunCli({"program-serial", "--port", sim.path(), "--in", "base.tbl", "--serial", "948GH3d0012A",
                            "--log-dir", dir.filePath("logs")},
                           dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList logs = QDir(dir.filePath("logs")).entryList({"*.log"}, QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    const QList<QByteArray> lines = FileBytes(dir.filePath("logs/" + logs[0])).split('\n');
    ASSERT_EQ(lines.size(), 3); // banner, the run, and nothing after the last line end
    EXPECT_EQ(lines[0], "-------  NQ310 Programming (Barcode) Start ------- \r");
    EXPECT_TRUE(lines[1].endsWith("  Serial No. = 948GH3d0012A  Write Success !\r")) << lines[1].toStdString();

    EXPECT_EQ(RunCli({"program-serial", "--port", sim.path(), "--in", "base.tbl", "--serial", "SHORT"}, dir.path()).exitCode, 2);
    EXPECT_EQ(RunCli({"program-serial", "--port", sim.path(), "--in", "base.tbl", "--serial", "948GH3d0012A", "--log-dir",
                   dir.filePath("nowhere")},
                  dir.path())
                  .exitCode,
              2);
    sim.Stop();
    EXPECT_EQ(FileBytes(dump).mid(416, 16), QByteArray("948GH3d0012A\0\0\x02\xCF", 16));
}

// On a full disk the read's output is not replaced by a partial file and the
// run does not report success.
TEST_F(Cli, ReadOntoAFullDiskKeepsTheOldFile)
{
    SmallTmpfs disk;
    if (!disk.ok())
        GTEST_SKIP() << disk.why();
    BoardSim sim;
    ASSERT_FALSE(sim.path().isEmpty());
    WriteFile(disk.filePath("pager.tbl"), "old contents");
    disk.Fill();
    const CliRun read = RunCli({"read", "--port", sim.path(), "--out", disk.filePath("pager.tbl")}, disk.path());
    EXPECT_EQ(read.exitCode, 2) << read.err.toStdString();
    EXPECT_TRUE(read.err.contains("cannot write")) << read.err.toStdString();
    EXPECT_EQ(FileBytes(disk.filePath("pager.tbl")), QByteArray("old contents"));
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), QStringList{"pager.tbl"});
}

// What --in may be. A configuration is read once, to its end, from a file
// or a pipe; what cannot be one is refused before the pager is touched.
TEST_F(Cli, InputsThatAreAndAreNotConfigurations)
{
    QTemporaryDir dir;
    const QString dump = dir.filePath("board.bin");
    BoardSim sim({"--dump", dump});
    ASSERT_FALSE(sim.path().isEmpty());
    QByteArray image(reinterpret_cast<const char*>(FactoryImage().data()), kImageSize);
    image[300] = char(image[300] ^ 0x0F); // a byte no refresh corrects, and unlike the factory image
    WriteFile(dir.filePath("empty.tbl"), {});
    WriteFile(dir.filePath("short.tbl"), image.left(1000));
    WriteFile(dir.filePath("long.tbl"), image + "X");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.tbl")).constData(), 0600), 0);

    struct Case {
        const char* in;
        std::optional<QByteArray> stdinBytes;
        int exitCode;
        const char* says;
    };
    for (const Case& c : {Case{"empty.tbl", {}, 2, "is empty"}, Case{"short.tbl", {}, 2, "holds only 1000 bytes"},
                          Case{".", {}, 2, "folder"}, Case{"fifo.tbl", {}, 2, "no data"},
                          Case{"/dev/stdin", QByteArray(), 2, "is empty"},
                          Case{"long.tbl", {}, 0, "its first 1440 are used"},
                          Case{"/dev/stdin", image, 0, "Write Success !"}}) {
        const CliRun run = RunCli({"write", "--port", sim.path(), "--in", c.in}, dir.path(), c.stdinBytes);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.in << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << c.in << ": " << run.err.toStdString();
    }
    sim.Stop();
    EXPECT_EQ(FileBytes(dump).at(300), image[300]); // the piped image reached the pager
}

// The pager is programmed, but the day's log exists and cannot take the
// line: the run says so in its exit status.
TEST_F(Cli, ProductionLogLineThatCannotBeWrittenExitsWithTwo)
{
    QTemporaryDir dir;
    BoardSim sim;
    ASSERT_FALSE(sim.path().isEmpty());
    WriteFile(dir.filePath("base.tbl"), QByteArray(reinterpret_cast<const char*>(FactoryImage().data()), kImageSize));
    const QString log = QDate::currentDate().toString("yyyy-MM-dd") + ".log";
    ASSERT_TRUE(QDir(dir.path()).mkdir(log)); // exists, but is no file
    const CliRun run = RunCli({"program-serial", "--port", sim.path(), "--in", "base.tbl", "--serial", "948GH3d0012A"},
                              dir.path());
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Write Success !"));
    EXPECT_TRUE(run.err.contains("could not be written to the log"));
}

TEST_F(Cli, BadArgumentsAndUnreadableFilesExitWithTwo)
{
    QTemporaryDir dir;
    const QString none = dir.filePath("nothing-here");
    for (const QStringList& args :
         {QStringList{}, QStringList{"frobnicate"}, QStringList{"read", "--port", none},
          QStringList{"write", "--port", none, "--out", "x.tbl"}, QStringList{"verify", "--in", "x.tbl"},
          QStringList{"write", "--port", none, "--in", none}, QStringList{"read", "--port", none, "--out", none + "/x/y.tbl"},
          QStringList{"ports", "--port", none}}) {
        EXPECT_EQ(RunCli(args, dir.path()).exitCode, 2) << args.join(' ').toStdString();
    }
    const CliRun help = RunCli({"--help"}, dir.path());
    EXPECT_EQ(help.exitCode, 0);
}

} // namespace
