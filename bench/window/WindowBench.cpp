// Times the main window, offscreen, without touching any serial port:
//
//   window_bench [rounds]        both figures below, median of the rounds (20)
//   window_bench --start-child   one start-up, for the driver (prints one line)
//
// (a) Start-up: from spawning the program to the window's first show event.
//     The driver starts this same binary as a child process once per round
//     and times from just before the spawn until the child reports the show
//     event on its standard output; the child also reports how much of that
//     it spent inside main. Goal: 0.5 s.
// (b) Refresh: one RefreshFromImage of a changed image on a shown window
//     that displays the factory image. Timed alone and together with the
//     painting it causes. Goal: 30 ms.

#include "FactoryImage.h"
#include "ImageLayout.h"
#include "MainWindow.h"
#include "MessageSink.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace nq;

namespace {

constexpr double kStartGoalMs = 500.0;
constexpr double kRefreshGoalMs = 30.0;
constexpr int kChildTimeoutMs = 30000;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Counts what a refresh would have shown in message boxes; never blocks.
class CountingSink : public MessageSink {
public:
    void ShowMessage(const QString&, const QString&, MessageIcon) override { ++count; }
    bool AskYesNo(const QString&, const QString&) override { return ++count, true; }
    bool AskOkCancel(const QString&, const QString&) override { return ++count, true; }
    SaveChoice AskSaveDiscardCancel(const QString&, const QString&) override { return ++count, SaveChoice::Cancel; }
    int count = 0;
};

// A window with nothing that could reach a port or a file at first showing.
void Quieten(TForm1& form)
{
    form.SetPortListProvider([] { return QStringList{}; });
    form.SetStartupProbe({});
    form.SetDefaultFileLoader({});
}

// ---- (a) start-up ------------------------------------------------------------

// The child: build and show the window, report the first show event, end.
int StartChild(int argc, char** argv)
{
    QElapsedTimer inMain;
    inMain.start();
    QApplication app(argc, argv);
    TForm1 form;
    Quieten(form);
    // The show event is the figure; the first paint that follows it is
    // reported beside it.
    struct ShowWatch : QObject {
        QElapsedTimer* timer;
        bool shown = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Show && !shown) {
                shown = true;
                std::printf("shown %.3f\n", timer->nsecsElapsed() / 1e6);
                std::fflush(stdout);
            } else if (e->type() == QEvent::Paint && shown) {
                std::printf("painted %.3f\n", timer->nsecsElapsed() / 1e6);
                std::fflush(stdout);
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
                shown = false;
            }
            return false;
        }
    } watch;
    watch.timer = &inMain;
    form.installEventFilter(&watch);
    form.show();
    return app.exec();
}

struct StartFigures {
    double spawnToShownMs;
    double mainToShownMs;
    double spawnToPaintedMs;
};

bool RunChild(const QString& self, const QString& folder, StartFigures& out)
{
    QProcess child;
    child.setWorkingDirectory(folder); // no default file to load there
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    child.start(self, {QStringLiteral("--start-child")});
    // Two lines: "shown <ms in main>", then "painted <ms in main>".
    QByteArray text;
    out.spawnToShownMs = -1;
    while (text.count('\n') < 2) {
        if (!child.waitForReadyRead(kChildTimeoutMs))
            return false;
        text += child.readAllStandardOutput();
        if (out.spawnToShownMs < 0 && text.contains('\n'))
            out.spawnToShownMs = t.nsecsElapsed() / 1e6;
    }
    out.spawnToPaintedMs = t.nsecsElapsed() / 1e6;
    child.waitForFinished(kChildTimeoutMs);
    const QList<QByteArray> first = text.split('\n').first().trimmed().split(' ');
    if (first.size() != 2 || first[0] != "shown")
        return false;
    out.mainToShownMs = first[1].toDouble();
    return true;
}

bool BenchStart(int rounds)
{
    QTemporaryDir folder;
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> spawn, inMain, painted;
    for (int r = 0; r < rounds; ++r) {
        StartFigures f{};
        if (!RunChild(self, folder.path(), f)) {
            std::fprintf(stderr, "start-up round %d: the child did not report its window\n", r + 1);
            return false;
        }
        spawn.push_back(f.spawnToShownMs);
        inMain.push_back(f.mainToShownMs);
        painted.push_back(f.spawnToPaintedMs);
    }
    const double median = Median(spawn);
    std::printf("start-up to first show event, %d runs: median %.1f ms (min %.1f, max %.1f); "
                "inside main %.1f ms; first paint %.1f ms; goal %.0f ms: %s\n",
                rounds, median, *std::min_element(spawn.begin(), spawn.end()),
                *std::max_element(spawn.begin(), spawn.end()), Median(inMain), Median(painted), kStartGoalMs,
                median <= kStartGoalMs ? "met" : "MISSED");
    return true;
}

// ---- (b) refresh ---------------------------------------------------------------

void SetDigits(PagerImage& image, int ch, const char* seven)
{
    for (int i = 0; i < layout::kRfFreqDigitCount; ++i)
        image.setByte(layout::RfFrequencyOffset(ch) + i, uint8_t(seven[i] - '0'));
}

// The factory image with something changed in every family of controls, so
// that the refresh really sets each of them anew.
PagerImage ChangedImage()
{
    PagerImage im = FactoryImage();
    const char* freqs[kChannelCount] = {"1545000", "1550000", "4600000", "4610000", "1590000"};
    for (int ch = 0; ch < kChannelCount; ++ch) {
        SetDigits(im, ch, freqs[ch]);
        const auto& b = kChannelBases[size_t(ch)];
        im.setByte(b.calls + 40, 0xFF);                 // calls #1..#8 on
        im.setByte(b.calls + 41, 0x7F);                 // #9, #10, group calls on
        for (int k = 0; k < kCallCount; ++k) {
            im.setByte(layout::AttributeOffset(ch, CallRef::Call(k)), uint8_t(0x81)); // continuous, priority
            im.setByte(layout::PatternOffset(ch, CallRef::Call(k) ) + 0, 0x12);
        }
        im.setByte(layout::DutyEnableByteOffset(ch), 0x0F); // SW-A..SW-D off
        for (int i = 0; i < 16; ++i)
            im.setByte(b.duty + i, uint8_t(0x55 ^ i));
    }
    im.setByte(413, 254);      // "User"
    im.setByte(410, 0);        // fixed alert time on
    im.setByte(368, 5);        // decoder bandwidth
    im.setByte(359, 0x5A);     // unit options
    im.setByte(356, 5);        // reset control
    im.setByte(357, 20);
    im.setByte(363, 100);      // reminder
    im.setByte(362, 1);        // record sections
    im.setByte(364, 0x1A);     // function options
    im.setByte(383, 40);
    im.setByte(358, 9);
    im.setByte(386, 30);
    for (int i = 0; i < 10; ++i) {
        im.setByte(1328 + i, uint8_t(100 + 3 * i));
        im.setByte(1344 + i, uint8_t(60 + 2 * i));
    }
    im.setByte(396, 0xFF);
    im.setByte(384, 12);
    im.setByte(385, 20);
    im.setByte(394, 10);
    const char serial[] = "BENCH0001";
    for (int i = 0; i < layout::kSerialAreaSize; ++i)
        im.setByte(layout::kSerialArea + i, i < int(sizeof serial) ? uint8_t(serial[i]) : 0);
    im.setByte(136, uint8_t(im.byte(136) ^ 0x01));
    im.setByte(140, uint8_t(im.byte(140) ^ 0x01));
    return im;
}

bool BenchRefresh(int rounds)
{
    TForm1 form;
    Quieten(form);
    CountingSink sink;
    form.SetMessageSink(&sink);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "window was not exposed\n");
        return false;
    }
    QCoreApplication::processEvents();
    const PagerImage factory = form.image();
    const PagerImage changed = ChangedImage();

    std::vector<double> alone, painted;
    for (int r = 0; r < rounds; ++r) {
        form.image() = factory;
        form.RefreshFromImage();
        QCoreApplication::processEvents();

        form.image() = changed;
        QElapsedTimer t;
        t.start();
        form.RefreshFromImage();
        alone.push_back(t.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        painted.push_back(t.nsecsElapsed() / 1e6);
        // A refresh that set nothing would be timed for nothing.
        if (form.edtSerialNo->text() != QLatin1String("BENCH0001") || !form.radToneSystem1->isChecked() ||
            form.channelPages[2].edtFreq->text() != QLatin1String("4600000")) {
            std::fprintf(stderr, "the refresh did not show the changed image\n");
            return false;
        }
    }
    const double median = Median(alone);
    std::printf("RefreshFromImage of a changed image, %d runs: median %.2f ms (min %.2f, max %.2f); "
                "with the painting it causes %.2f ms; goal %.0f ms: %s\n",
                rounds, median, *std::min_element(alone.begin(), alone.end()),
                *std::max_element(alone.begin(), alone.end()), Median(painted), kRefreshGoalMs,
                median <= kRefreshGoalMs ? "met" : "MISSED");
    if (sink.count)
        std::printf("note: the refreshes raised %d messages\n", sink.count);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--start-child") == 0)
        return StartChild(argc, argv);

    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const bool ok = BenchStart(rounds) && BenchRefresh(rounds);
    return ok ? 0 : 1;
}
