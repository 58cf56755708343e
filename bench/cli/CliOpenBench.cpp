// The command-line tool opens a file the way the window does: it builds the
// programmer window (never shown) and runs File > Open in it, so that the
// image carries every change the window's refresh makes. This measures that
// step alone, process start-up excluded, and the memory it leaves in use.

#include "FactoryImage.h"
#include "FileDialogs.h"
#include "MainWindow.h"
#include "MessageSink.h"
#include "TblFile.h"
#include "TblFileCommands.h"
#include "WindowOperations.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace nq;

namespace {

class GivenPath final : public FileDialogs {
public:
    explicit GivenPath(QString path) : path_(std::move(path)) {}
    QString AskOpenPath(const QString&) override { return path_; }
    QString AskSavePath(const QString&) override { return {}; }

private:
    QString path_;
};

class Silent final : public MessageSink {
public:
    void ShowMessage(const QString&, const QString&, MessageIcon) override {}
    bool AskYesNo(const QString&, const QString&) override { return false; }
    bool AskOkCancel(const QString&, const QString&) override { return false; }
    SaveChoice AskSaveDiscardCancel(const QString&, const QString&) override { return SaveChoice::Cancel; }
};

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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    QTemporaryDir dir;
    PagerImage image = FactoryImage();
    image.setByte(413, 254); // a changed image: User tones
    const QString path = dir.filePath(QStringLiteral("bench.tbl"));
    if (!WriteTblFile(path, image).ok) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }

    const long before = ResidentKb();
    std::vector<double> ms;
    long after = before;
    for (int i = 0; i < rounds; ++i) {
        const QString folder = QDir::currentPath();
        QElapsedTimer t;
        t.start();
        Silent sink;
        TForm1 form;
        form.SetMessageSink(&sink);
        GivenPath dialog(path);
        WindowOperations::Of(form)->SetFileDialogs(&dialog);
        const bool opened = WindowOperations::Of(form)->FileCommands().OpenTbl();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        after = std::max(after, ResidentKb());
        WindowOperations::Of(form)->SetFileDialogs(nullptr);
        QDir::setCurrent(folder);
        if (!opened) {
            std::fprintf(stderr, "open failed\n");
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("CLI file open (window built + File > Open), %d runs: median %.1f ms (min %.1f, max %.1f); "
                "resident memory grew by %ld kB; goal 10 ms: %s\n",
                rounds, ms[ms.size() / 2], ms.front(), ms.back(), after - before,
                ms[ms.size() / 2] <= 10.0 ? "met" : "not met");
    return 0;
}
