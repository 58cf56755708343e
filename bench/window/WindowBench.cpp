// How long the main window takes from construction until it has been
// shown and has run its first-showing steps. Several rounds; prints each
// and the best. Runs offscreen unless a platform is given.

#include "MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        nq::TForm1 form;
        form.SetPortListProvider([] { return QStringList{}; });
        bool shown = false;
        QObject::connect(&form, &nq::TForm1::firstShown, [&] { shown = true; });
        const double built = t.nsecsElapsed() / 1e6;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form) || !QTest::qWaitFor([&] { return shown; }, 5000)) {
            std::fprintf(stderr, "window was not shown\n");
            return 1;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        std::printf("round %d: built %.1f ms, shown %.1f ms\n", r + 1, built, ms.back());
    }
    std::printf("best %.1f ms (goal 500 ms)\n", *std::min_element(ms.begin(), ms.end()));
    return 0;
}
