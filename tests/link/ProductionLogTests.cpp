// The day's production log shared by concurrent runs: threads of one
// process and several processes on one folder append whole lines only, and
// the log gets its banner once.

#include "ProductionLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace nq;

namespace {

const QDate kDay(2026, 12, 8);

QByteArray Line(const QString& who, int n)
{
    return QStringLiteral("2026-12-08 14:03:59  Serial No. = %1-%2  Write Success !\r\n").arg(who).arg(n).toLatin1();
}

// Runs `lines` production runs on `threads` threads, each opening the log,
// adding its line and closing it as a run does; all start together.
void AppendConcurrently(const QString& folder, const QString& who, int threads, int lines)
{
    std::vector<std::thread> pool;
    std::latch gate(threads);
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            gate.arrive_and_wait();
            for (int i = 0; i < lines; ++i) {
                ProductionLog log;
                if (log.Open(folder, kDay) == ProductionLog::OpenResult::Opened)
                    log.AppendLine(Line(QStringLiteral("%1T%2").arg(who).arg(t), i));
            }
        });
    for (auto& th : pool)
        th.join();
}

// Every line whole, the banner first and only there, and every expected line once.
void ExpectWholeLog(const QString& path, const std::set<QByteArray>& expected)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    ASSERT_TRUE(all.endsWith("\r\n"));
    QList<QByteArray> lines = all.split('\n');
    lines.removeLast(); // after the last line end
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeFirst() + '\n', ProductionLog::kBanner);
    std::set<QByteArray> seen;
    for (const QByteArray& l : lines) {
        const QByteArray line = l + '\n';
        EXPECT_TRUE(expected.count(line)) << "torn or foreign line: " << line.toStdString();
        EXPECT_TRUE(seen.insert(line).second) << "twice: " << line.toStdString();
    }
    EXPECT_EQ(seen.size(), expected.size());
}

TEST(ProductionLog, ThreadsOfOneProcessAppendWholeLinesUnderOneBanner)
{
    constexpr int kThreads = 8, kLines = 40;
    for (int round = 0; round < 3; ++round) { // each round starts the day afresh
        QTemporaryDir dir;
        AppendConcurrently(dir.path(), QStringLiteral("A"), kThreads, kLines);
        std::set<QByteArray> expected;
        for (int t = 0; t < kThreads; ++t)
            for (int i = 0; i < kLines; ++i)
                expected.insert(Line(QStringLiteral("AT%1").arg(t), i));
        ExpectWholeLog(dir.filePath(ProductionLog::FileName(kDay)), expected);
    }
}

TEST(ProductionLog, TwoProcessesOnOneFolderAppendWholeLinesUnderOneBanner)
{
    constexpr int kProcesses = 2, kThreads = 4, kLines = 40;
    for (int round = 0; round < 3; ++round) {
        QTemporaryDir dir;
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // Held at the gate until every process is there.
                close(gate[1]);
                char c;
                while (read(gate[0], &c, 1) > 0) {
                }
                AppendConcurrently(dir.path(), QStringLiteral("P%1").arg(p), kThreads, kLines);
                _exit(0);
            }
            children.push_back(pid);
        }
        close(gate[0]);
        close(gate[1]); // opens the gate
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::set<QByteArray> expected;
        for (int p = 0; p < kProcesses; ++p)
            for (int t = 0; t < kThreads; ++t)
                for (int i = 0; i < kLines; ++i)
                    expected.insert(Line(QStringLiteral("P%1T%2").arg(p).arg(t), i));
        ExpectWholeLog(dir.filePath(ProductionLog::FileName(kDay)), expected);
    }
}

} // namespace
