// nq310-cli produce as a production line runs it: boards served by
// nq310-board-sim on pseudo-terminals, serial numbers on standard input.

#include "ProductionLog.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "BoardSimProcess.h"

#include <memory>
#include <set>
#include <vector>

using namespace nq;

namespace {

// Every test in this fixture is skipped when NQ310_BOARD_SIM is defined empty, since each one
// needs simulated boards on pseudo-terminals.
class Produce : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStringLiteral(NQ310_BOARD_SIM).isEmpty())
            GTEST_SKIP() << "no pseudo-terminals here";
    }
};


// Result of one tool run; exitCode stays -1 when the process did not end normally, so a test
// expecting 0, 1 or 2 fails rather than reading a meaningless code.
struct CliRun {
    int exitCode = -1;
    QStringList out; // stdout lines
    QString err;
};

// Runs the tool with workDir as its current directory, so bare names such as "base.tbl" in args
// resolve there; waits up to ten seconds for the start.
void StartCli(QProcess& p, const QStringList& args, const QString& workDir)
{
    p.setWorkingDirectory(workDir);
    p.start(QStringLiteral(NQ310_CLI), args);
    p.waitForStarted(10000);
}

// Sends all of input, ends standard input, then waits up to two minutes before reading both output
// channels in full.
CliRun Finish(QProcess& p, const QByteArray& input)
{
    p.write(input);
    p.closeWriteChannel(); // end of input while the first pagers are still running
    p.waitForFinished(120000);
    CliRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Empty pieces are dropped, so the empty piece after the final newline does not count and
    // out.size() is the number of printed lines.
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

CliRun RunCli(const QStringList& args, const QString& workDir, const QByteArray& input = {})
{
    QProcess p;
    StartCli(p, args, workDir);
    return Finish(p, input);
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Serial(int n)
{
    return QStringLiteral("SN%1").arg(n, 10, 10, QLatin1Char('0'));
}

QByteArray Serials(int from, int count)
{
    QByteArray in;
    for (int i = from; i < from + count; ++i)
        in += Serial(i).toLatin1() + "\n";
    return in;
}

// Today's log: the banner first and only there, then whole lines; returns
// the serial numbers of the lines in their order.
QStringList LoggedSerials(const QString& folder)
{
    const QByteArray log = FileBytes(QDir(folder).filePath(ProductionLog::FileName(QDate::currentDate())));
    EXPECT_TRUE(log.startsWith(ProductionLog::kBanner));
    EXPECT_TRUE(log.endsWith("\r\n"));
    // Lines are split on '\n' only, so each still ends in the '\r' of its "\r\n"; group 1 is the
    // serial number.
    static const QRegularExpression line(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  Serial No\\. = (\\S+)  (Write Success !|Write Fail !|Verify Fail !)\\r$"));
    QStringList serials;
    const QList<QByteArray> lines = log.mid(ProductionLog::kBanner.size()).split('\n');
    // The log ends in "\r\n", so the last piece of the split is empty and the bound i + 1 < size
    // leaves it out; a line that does not match still adds an empty capture, keeping one entry per
    // line.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const auto m = line.match(QString::fromLatin1(lines[i]));
        EXPECT_TRUE(m.hasMatch()) << "torn or foreign line: " << lines[i].toStdString();
        serials << m.captured(1);
    }
    return serials;
}

TEST_F(Produce, BoardsShareTheNumbersAFailingOneStopsNothingAndEndOfInputWaits)
{
    QTemporaryDir dir;
    BoardSim good1, good2, silent({"--silent"});
    ASSERT_FALSE(good1.path().isEmpty());
    ASSERT_FALSE(silent.path().isEmpty());
    // produce takes its base image from a file, so one is read from a good board first.
    ASSERT_EQ(RunCli({"read", "--port", good1.path(), "--out", "base.tbl"}, dir.path()).exitCode, 0);

    // Five numbers, one of them scanned twice while it runs, one too short.
    const QByteArray input = Serials(1, 3) + Serial(1).toLatin1() + "\nSHORT\n" + Serials(4, 2);
    // Seven input lines: SN0000000001 to 3, SN0000000001 again, SHORT, then 4 and 5; the repeat
    // and SHORT are refused, leaving the five pagers the total counts, shared out over three
    // ports.
    const CliRun run = RunCli({"produce", "--port", good1.path(), "--port", silent.path(), "--port", good2.path(), "--in",
                            "base.tbl"},
                           dir.path(), input);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("'%1' refused: already scanned").arg(Serial(1)))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("'SHORT' refused"));
    EXPECT_TRUE(run.err.contains("total: 5 pagers, ")) << run.err.toStdString();

    // One line per pager: time, port, serial number, result, seconds.
    ASSERT_EQ(run.out.size(), 5) << run.out.join('\n').toStdString();
    static const QRegularExpression result(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  (\\S+)  (\\S+)  (.+)  \\d+\\.\\d s$"));
    std::set<QString> programmed, failed;
    for (const QString& line : run.out) {
        const auto m = result.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        // The port path tells which board served the pager: on the silent board it must report no
        // response, on any other a successful write.
        const bool onSilent = m.captured(1) == silent.path();
        EXPECT_EQ(m.captured(3), onSilent ? "The Board is not responding !" : "Write Success !");
        (onSilent ? failed : programmed).insert(m.captured(2));
    }
    // The silent board must have taken at least one pager, and the five serial numbers must land
    // in the two sets without overlap.
    EXPECT_FALSE(failed.empty());
    EXPECT_EQ(programmed.size() + failed.size(), 5u);
    const QStringList logged = LoggedSerials(dir.path());
    // Only programmed pagers reach the log; equal sizes rule out a serial number logged twice.
    EXPECT_EQ(std::set<QString>(logged.begin(), logged.end()), programmed);
    EXPECT_EQ(logged.size(), qsizetype(programmed.size()));
}

// A pager programmed by produce holds exactly what program-serial leaves.
TEST_F(Produce, ThePagerHoldsWhatProgramSerialWrites)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.bin"), b = dir.filePath("b.bin");
    BoardSim produced({"--dump", a}), single({"--dump", b});
    ASSERT_FALSE(produced.path().isEmpty());
    ASSERT_EQ(RunCli({"read", "--port", single.path(), "--out", "base.tbl"}, dir.path()).exitCode, 0);
    // The same serial number produce receives on standard input below, so both boards should end
    // with identical memory.
    ASSERT_EQ(RunCli({"program-serial", "--port", single.path(), "--in", "base.tbl", "--serial", "948GH3d0012A"},
                     dir.path())
                  .exitCode,
              0);
    const CliRun run = RunCli({"produce", "--port", produced.path(), "--in", "base.tbl"}, dir.path(), "948GH3d0012A\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Both simulators are stopped before their dump files are read and compared.
    produced.Stop();
    single.Stop();
    EXPECT_EQ(FileBytes(a).size(), 1536);
    EXPECT_EQ(FileBytes(a), FileBytes(b));
}

// Two produce processes with two boards each write to one log folder at once; the log must hold
// all twelve lines, whole, each serial once.
TEST_F(Produce, TwoProcessesShareOneLogFolder)
{
    QTemporaryDir dir;
    std::vector<std::unique_ptr<BoardSim>> sims;
    for (int i = 0; i < 4; ++i) {
        sims.push_back(std::make_unique<BoardSim>());
        ASSERT_FALSE(sims.back()->path().isEmpty());
    }
    ASSERT_EQ(RunCli({"read", "--port", sims[0]->path(), "--out", "base.tbl"}, dir.path()).exitCode, 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("logs"));
    const QString logs = dir.filePath("logs");

    QProcess first, second;
    StartCli(first, {"produce", "--port", sims[0]->path(), "--port", sims[1]->path(), "--in", "base.tbl", "--log-dir", logs},
             dir.path());
    StartCli(second, {"produce", "--port", sims[2]->path(), "--port", sims[3]->path(), "--in", "base.tbl", "--log-dir", logs},
             dir.path());
    // Both processes get their numbers before either input is closed, so their runs overlap while
    // the log is being written.
    first.write(Serials(100, 6));
    second.write(Serials(200, 6));
    const CliRun r1 = Finish(first, {});
    const CliRun r2 = Finish(second, {});
    EXPECT_EQ(r1.exitCode, 0) << r1.err.toStdString();
    EXPECT_EQ(r2.exitCode, 0) << r2.err.toStdString();
    EXPECT_EQ(r1.out.size() + r2.out.size(), 12);

    const QStringList logged = LoggedSerials(logs);
    const std::set<QString> unique(logged.begin(), logged.end());
    EXPECT_EQ(logged.size(), 12);
    EXPECT_EQ(unique.size(), 12u);
}

// Ctrl+C (or a kill) while a pager waits for a silent board: the run is
// cancelled at once instead of after the board's reply budget.
TEST_F(Produce, AnInterruptCancelsTheRunningPager)
{
    QTemporaryDir dir;
    BoardSim good, silent({"--silent"});
    ASSERT_FALSE(silent.path().isEmpty());
    ASSERT_EQ(RunCli({"read", "--port", good.path(), "--out", "base.tbl"}, dir.path()).exitCode, 0);
    QProcess p;
    StartCli(p, {"produce", "--port", silent.path(), "--in", "base.tbl"}, dir.path());
    QByteArray err;
    // Reads standard error until the tool prints "ready"; each wait allows 20 s, and the loop also
    // ends when no more data arrives.
    p.setReadChannel(QProcess::StandardError);
    while (!err.contains("ready") && p.waitForReadyRead(20000))
        err += p.readAllStandardError();
    ASSERT_TRUE(err.contains("ready")) << err.toStdString();
    p.write(Serials(1, 1)); // the input stays open: the operator is still there
    QThread::msleep(300);
    QElapsedTimer clock;
    clock.start();
    // On Unix terminate() sends SIGTERM; the normal exit with code 1 checked below shows the tool
    // handles the signal and ends the run itself.
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_LT(clock.elapsed(), 1500); // the silent board's budget alone is two seconds
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("  %1  Cancelled  ").arg(Serial(1)))) << out.toStdString();
}

// Each case must end with 2 before any pager runs: no --port, no --in, the same port twice, a
// missing base file, a log folder that does not exist, and --serial, which produce does not
// accept.
TEST_F(Produce, BadArgumentsAndAnUnwritableLogExitWithTwo)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("base.tbl"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1440, '\0'));
    f.close();
    const QStringList cases[] = {
        {"produce", "--in", "base.tbl"},
        {"produce", "--port", "/dev/null"},
        {"produce", "--port", "/dev/pts/x", "--port", "/dev/pts/x", "--in", "base.tbl"},
        {"produce", "--port", "/dev/pts/x", "--in", "missing.tbl"},
        {"produce", "--port", "/dev/pts/x", "--in", "base.tbl", "--log-dir", "nowhere"},
        {"produce", "--port", "/dev/pts/x", "--in", "base.tbl", "--serial", "SN0000000001"},
    };
    for (const QStringList& args : cases) {
        // A serial number is waiting on standard input, yet no case may print a result line.
        const CliRun run = RunCli(args, dir.path(), Serials(1, 1));
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

} // namespace
