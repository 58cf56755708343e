// nq310-cli diff of two files, process start included: median, fastest and
// slowest of N runs (default 20). Not a test; run by hand:
//   build/bench/settings/nq310-diff-bench [N]

#include "FactoryImage.h"
#include "ImageLayout.h"
#include "TblFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace nq;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A missing or non-numeric argument gives atoi 0, which std::max raises to 1 run.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QTemporaryDir dir;
    PagerImage changed = FactoryImage();
    // Two settings moved off the factory values, so a.tbl and b.tbl differ.
    changed.setByte(layout::kRfDelay, 99);
    changed.setByte(layout::kReminder, 120);
    if (!WriteTblFile(dir.filePath("a.tbl"), FactoryImage()).ok || !WriteTblFile(dir.filePath("b.tbl"), changed).ok) {
        std::fprintf(stderr, "cannot write the two files\n");
        return 1;
    }
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        // The tool is given bare names, a.tbl and b.tbl, which resolve in the temporary folder.
        p.setWorkingDirectory(dir.path());
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral(NQ310_CLI), {"diff", "a.tbl", "b.tbl"});
        p.waitForFinished(60000);
        ms.push_back(t.nsecsElapsed() / 1e6);
        // The files differ, so a run counts only when the tool exits with 1; any other code stops
        // the bench.
        if (p.exitCode() != 1) {
            std::fprintf(stderr, "diff exited with %d\n", p.exitCode());
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    // After sorting, ms[size / 2] is the upper middle value for an even count: 20 runs give index
    // 10, the 11th fastest.
    std::printf("nq310-cli diff of two files, %d runs: median %.1f ms, fastest %.1f ms, slowest %.1f ms (goal 20 ms)\n",
                runs, ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}
