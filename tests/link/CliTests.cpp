// nq310-cli as a user runs it, against nq310-board-sim on a pseudo-terminal.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every test in this file derives from this fixture, so all of them are skipped, not failed, when
// the build defines the simulator path NQ310_BOARD_SIM as an empty string.
class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStringLiteral(NQ310_BOARD_SIM).isEmpty())
            GTEST_SKIP() << "no pseudo-terminals here";
    }
};

// The result of one CLI run. exitCode stays -1 unless the process exits normally, so a crash or a
// timeout can never match the expected 0, 1 or 2. err holds stderr, which is where every test
// looks for the CLI's success and failure messages.
struct CliRun {
    int exitCode = -1;
    QString err;
};

// A simulated board served on a pty for the length of one test.
class BoardSim {
public:
    // Adds --quiet and a time limit of 60 to the caller's arguments, starts the simulator, and
    // takes the first line it prints as the pty path. If the process does not start, or prints
    // nothing within 10 s, path_ stays empty, and each test asserts against that before it runs
    // the CLI.
    explicit BoardSim(QStringList args)
    {
        proc_.start(QStringLiteral(NQ310_BOARD_SIM), args << "--quiet" << "--time-limit" << "60");
        if (proc_.waitForStarted(10000) && proc_.waitForReadyRead(10000))
            path_ = QString::fromLocal8Bit(proc_.readLine()).trimmed();
    }
    ~BoardSim() { Stop(); }
    // Ends the simulator, which writes its memory to the --dump file.
    void Stop()
    {
        // Returns early once the process has ended, so a test that calls Stop and then the
        // destructor that calls it again terminates the simulator only once.
        if (proc_.state() == QProcess::NotRunning)
            return;
        // terminate asks the process to exit instead of killing it, which gives the simulator the
        // chance to write its --dump file. Waiting for it to finish means the dump exists before
        // the test reads it.
        proc_.terminate();
        proc_.waitForFinished(10000);
    }
    QString path() const { return path_; }

private:
    QProcess proc_;
    QString path_;
};

// Runs the CLI in workDir so that relative --in and --out names such as "pager.tbl" resolve inside
// the test's temporary directory. It waits up to 60 s for the run to end and returns the exit code
// and the whole of stderr.
CliRun RunCli(const QStringList& args, const QString& workDir)
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.start(QStringLiteral(NQ310_CLI), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

// Returns an empty array when the file cannot be opened, so a missing output file shows up as a
// size or content mismatch, for example size 0 against 1440, rather than as an error.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT in this void helper returns from the helper only, not from the calling test. The
// QFile is closed when it goes out of scope, so the bytes are on disk before the CLI runs.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reads a 1440-byte image, changes one byte and writes it back. It then checks that the stale file
// fails verify, that a fresh read passes verify, and that the simulator's memory dump starts with
// that fresh read.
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
    // XOR with 0x0F flips the low four bits, so the byte always differs from the original, for
    // example 0xFF becomes 0xF0.
    edited[300] = char(edited[300] ^ 0x0F);
    WriteFile(dir.filePath("edited.tbl"), edited);
    const CliRun write = RunCli({"write", "--port", sim.path(), "--in", "edited.tbl"}, dir.path());
    EXPECT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("Write Success !"));
    // Write must not put what it stamps into the image back into the caller's input file.
    EXPECT_EQ(FileBytes(dir.filePath("edited.tbl")), edited); // the input is left alone

    // The original file no longer matches the pager; the edited one does
    // apart from what Write stamps (version and checksum), so verify it
    // against a fresh read.
    const CliRun mismatch = RunCli({"verify", "--port", sim.path(), "--in", "pager.tbl"}, dir.path());
    // Exit code 1 marks an operation the board failed, as distinct from the 2 that the last test
    // expects for bad arguments.
    EXPECT_EQ(mismatch.exitCode, 1);
    EXPECT_TRUE(mismatch.err.contains("Verify Fail !"));
    ASSERT_EQ(RunCli({"read", "--port", sim.path(), "--out", "after.tbl"}, dir.path()).exitCode, 0);
    const QByteArray after = FileBytes(dir.filePath("after.tbl"));
    // Only the edited byte is compared, because Write stamps the version and checksum, so the
    // whole image no longer equals edited.
    EXPECT_EQ(after[300], edited[300]);
    const CliRun verify = RunCli({"verify", "--port", sim.path(), "--in", "after.tbl"}, dir.path());
    EXPECT_EQ(verify.exitCode, 0) << verify.err.toStdString();
    EXPECT_TRUE(verify.err.contains("Verify Success !"));

    sim.Stop();
    // The simulator writes the dump only when it ends, so it has to be stopped first. Only the
    // first 1440 bytes, the size of an image, are compared with the fresh read.
    EXPECT_EQ(FileBytes(dump).left(1440), after);
}

// A checksum error gives exit 1 and leaves the existing --out file untouched. The bytes received
// go to errtbl.tbl in the working directory instead, at 1536 bytes rather than the 1440 of an
// image file.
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
    // The two files are keep.tbl and errtbl.tbl, so any third file would be a leftover from the
    // failed read.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary left behind
}

// With a simulator that never answers, verify fails with exit 1 and the not-responding message,
// even for a well-formed 1440-byte input.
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

// Reads a base image, programs a serial from it with a log directory, and checks the log lines and
// the serial's place in board memory. It also checks that a bad serial and a missing log directory
// are rejected with exit 2.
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
    // Every log line ends in CR LF, so splitting on '\n' leaves a '\r' on each piece plus an empty
    // last piece: two lines give three pieces.
    ASSERT_EQ(lines.size(), 3); // banner, the run, and nothing after the last line end
    EXPECT_EQ(lines[0], "-------  NQ310 Programming (Barcode) Start ------- \r");
    EXPECT_TRUE(lines[1].endsWith("  Serial No. = 948GH3d0012A  Write Success !\r")) << lines[1].toStdString();

    // The serial "SHORT" is rejected with exit 2, the code for bad arguments, as is a --log-dir
    // that was never created.
    EXPECT_EQ(RunCli({"program-serial", "--port", sim.path(), "--in", "base.tbl", "--serial", "SHORT"}, dir.path()).exitCode, 2);
    EXPECT_EQ(RunCli({"program-serial", "--port", sim.path(), "--in", "base.tbl", "--serial", "948GH3d0012A", "--log-dir",
                   dir.filePath("nowhere")},
                  dir.path())
                  .exitCode,
              2);
    sim.Stop();
    // The explicit length of 16 keeps the embedded zero bytes, which a plain C-string constructor
    // would stop at. The 16 bytes at offset 416 are the 12-character serial followed by four more
    // bytes.
    EXPECT_EQ(FileBytes(dump).mid(416, 16), QByteArray("948GH3d0012A\0\0\x02\xCF", 16));
}

TEST_F(Cli, BadArgumentsAndUnreadableFilesExitWithTwo)
{
    QTemporaryDir dir;
    const QString none = dir.filePath("nothing-here");
    // The cases are no command, an unknown command, read without --out, write given --out instead
    // of --in, verify without --port, an --in file that does not exist, an --out path in a missing
    // directory, and ports given --port.
    for (const QStringList& args :
         {QStringList{}, QStringList{"frobnicate"}, QStringList{"read", "--port", none},
          QStringList{"write", "--port", none, "--out", "x.tbl"}, QStringList{"verify", "--in", "x.tbl"},
          QStringList{"write", "--port", none, "--in", none}, QStringList{"read", "--port", none, "--out", none + "/x/y.tbl"},
          QStringList{"ports", "--port", none}}) {
        EXPECT_EQ(RunCli(args, dir.path()).exitCode, 2) << args.join(' ').toStdString();
    }
    // --help is the one run here that exits 0.
    const CliRun help = RunCli({"--help"}, dir.path());
    EXPECT_EQ(help.exitCode, 0);
}

} // namespace
