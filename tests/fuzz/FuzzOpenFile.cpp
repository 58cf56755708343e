// Any file, of any length, opened in the programmer window through File >
// Open: read to its end, its leading bytes put into the image, and every
// control set from that image by the window's refresh. One window serves all
// inputs; each starts from the image the window holds after start-up.

#include "FileDialogs.h"
#include "MainWindow.h"
#include "MessageSink.h"
#include "TblFileCommands.h"
#include "WindowOperations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

using namespace nq;

namespace {

class QuietSink final : public MessageSink {
public:
    void ShowMessage(const QString&, const QString&, MessageIcon) override {}
    bool AskYesNo(const QString&, const QString&) override { return false; }
    bool AskOkCancel(const QString&, const QString&) override { return false; }
    SaveChoice AskSaveDiscardCancel(const QString&, const QString&) override { return SaveChoice::Cancel; }
};

class OnePath final : public FileDialogs {
public:
    QString path;
    QString AskOpenPath(const QString&) override { return path; }
    QString AskSavePath(const QString&) override { return {}; }
};

struct Window {
    QTemporaryDir dir;
    QuietSink sink;
    OnePath dialog;
    std::unique_ptr<TForm1> form;
    PagerImage startImage;
};

Window* window = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    window = new Window;
    window->form = std::make_unique<TForm1>();
    window->form->SetMessageSink(&window->sink);
    WindowOperations::Of(*window->form)->SetFileDialogs(&window->dialog);
    window->dialog.path = window->dir.filePath(QStringLiteral("input.tbl"));
    window->startImage = window->form->image();
    // The window goes before the application does.
    std::atexit([] {
        delete window;
        window = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile file(window->dialog.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    window->form->image() = window->startImage;
    const QString folder = QDir::currentPath();
    if (!WindowOperations::Of(*window->form)->FileCommands().OpenTbl())
        std::abort(); // a plain file of any length opens
    QDir::setCurrent(folder);
    return 0;
}
