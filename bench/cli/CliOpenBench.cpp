// The command-line tool opens a file the way the window does, in the
// session's form without a window. This measures that step alone (process
// start-up excluded): the file read, the form built, File > Open run in it.
// Then the form's load of a changed image on its own (what a refresh costs
// without widgets), and the memory the tool holds.

#include "CliSession.h"
#include "DecoderTiming.h"
#include "FactoryImage.h"
#include "ImageLayout.h"
#include "TblFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace nq;

namespace {

long ResidentKb()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return -1;
    long pages = 0, resident = 0;
    const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return n == 2 ? resident * 4 : -1;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    QTemporaryDir dir;
    PagerImage image = FactoryImage();
    image.setByte(layout::kToneSystem, 254); // a changed image: User tones
    const QString path = dir.filePath(QStringLiteral("bench.tbl"));
    if (!WriteTblFile(path, image).ok) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::FILE* devnull = std::fopen("/dev/null", "w");
    CliView view(devnull, false, dir.path());

    const long before = ResidentKb();
    std::vector<double> open;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        const auto bytes = ReadTblFile(path);
        CliSession session(view);
        session.Open(*bytes, path);
        open.push_back(double(t.nsecsElapsed()) / 1e6);
        if (session.session().image().byte(layout::kToneSystem) != 254) {
            std::fprintf(stderr, "open failed\n");
            return 1;
        }
    }
    const long after = ResidentKb();

    // The load of a changed image into a form that exists: the image
    // replaced, the timing units, the refresh.
    CliSession session(view);
    std::vector<double> load;
    for (int i = 0; i < rounds * 10; ++i) {
        PagerImage changed = image;
        changed.setByte(layout::kToneSystem, i % 2 ? 254 : 255);
        changed.setByte(layout::kTonalities, uint8_t(i)); // tonality A
        QElapsedTimer t;
        t.start();
        session.session().image() = changed;
        session.form().BringTimingUnitsToFront(TimeUnitForImage(changed));
        session.form().RefreshFromImage();
        load.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("CLI file open (read + session form + File > Open), %d runs: median %.2f ms (min %.2f, max %.2f); "
                "goal 10 ms: %s\n",
                rounds, Median(open), *std::min_element(open.begin(), open.end()),
                *std::max_element(open.begin(), open.end()), Median(open) <= 10.0 ? "met" : "not met");
    std::printf("Session load of a changed image (no widgets), %d runs: median %.3f ms; goal 1 ms: %s\n",
                rounds * 10, Median(load), Median(load) <= 1.0 ? "met" : "not met");
    std::printf("Resident memory: %ld kB after the opens (%ld kB before)\n", after, before);
    return 0;
}
