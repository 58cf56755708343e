// nq310prog, the programmer window.
//
//   nq310prog [--simulate] [FILE.tbl]
//
// One window per user: a second start brings the running one to the front,
// hands it its file and ends.

#include "MainWindow.h"
#include "PortList.h"
#include "ProductionStation.h"
#include "ProgramIdentity.h"
#include "RoutedCommPort.h"
#include "SingleInstance.h"
#include "TCommPort.h"
#include "WindowOperations.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QToolTip>

#include <cstdio>

using namespace nq;

namespace {

const char* UsageText()
{
    return "Usage: nq310prog [--simulate] [FILE.tbl]\n"
           "       nq310prog --help | --version\n"
           "\n"
           "The programmer window for NQ310 pagers: reads a pager through the\n"
           "programmer board on a serial port, edits its configuration and writes\n"
           "it back; keeps configurations in .tbl files.\n"
           "\n"
           "  FILE.tbl    opened as File > Open does, once the window has started\n"
           "              (after default.tbl from the start-up folder).\n"
           "  --simulate  puts the built-in simulated board first in the port list,\n"
           "              so that everything can be tried without a pager. In\n"
           "              Pager > Production station, every port named SIMULATED...\n"
           "              (SIMULATED2, SIMULATED3, ...) is a simulated board of its own.\n"
           "  --help      prints this text.\n"
           "  --version   prints the program's version.\n"
           "\n"
           "One window runs per user: a later start brings it to the front, hands\n"
           "it FILE.tbl and ends.\n"
           "\n"
           "Exit status: 0, or 2 for bad arguments.\n";
}

int UsageError(const QString& text)
{
    std::fprintf(stderr, "nq310prog: %s\nTry 'nq310prog --help'.\n", text.toLocal8Bit().constData());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The arguments are taken before the application object exists, so that
    // --help and --version need no display and none is read as a Qt option.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    bool simulate = false;
    QStringList files;
    for (const QString& a : args) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(UsageText(), stdout);
            return 0;
        }
        if (a == QLatin1String("--version")) {
            const VersionDigits v = ProgramVersionDigits();
            std::printf("nq310prog %d.%d.%d\n", v.major, v.minor, v.patch);
            return 0;
        }
        if (a == QLatin1String("--simulate"))
            simulate = true;
        else if (a.startsWith(QLatin1Char('-')))
            return UsageError(QStringLiteral("unknown option '%1'").arg(a));
        else
            files << QFileInfo(a).absoluteFilePath(); // the running window has another current folder
    }
    if (files.size() > 1)
        return UsageError(QStringLiteral("one file at a time"));

    QApplication app(argc, argv);
    const QString title = QString::fromStdString(ProgramTitle());
    // No display name: the platform would append it to every dialog's
    // title. The main window sets its own caption.
    QApplication::setApplicationName(title);
    QApplication::setDesktopFileName(QStringLiteral(NQ310_APP_ID));

    SingleInstance instance(SingleInstance::KeyFor(title));
    if (!instance.Claim()) {
        if (!instance.RaiseRunning(files))
            std::fprintf(stderr, "nq310prog: already running, but the running window could not be reached\n");
        return 0;
    }

    // The one port object of the program, made before the window and kept
    // until after it.
    const auto port = MakeApplicationPort(simulate);

    TForm1 form;
    form.SetPortListProvider([simulate] { return PortChoices(BuildPortList(), simulate); });
    WindowOperations* const ops = WindowOperations::Of(form);
    ops->AttachPort(*port);
    if (simulate) {
        // Every board of the production station named like the simulator is
        // a simulated board of its own, paced like the line.
        ops->SetStationSetup([](ProductionStation& station) {
            station.SetPortFactory([](const QString& name) -> std::unique_ptr<CommPort> {
                if (!name.startsWith(kSimulatedPortName))
                    return std::make_unique<TCommPort>();
                auto board = std::make_unique<SimulatedCommPort>();
                board->SetPacing(true);
                return board;
            });
        });
    }
    QObject::connect(&instance, &SingleInstance::raiseRequested, &form, [&form] {
        if (form.isMinimized())
            form.showNormal();
        form.raise();
        form.activateWindow();
    });
    QObject::connect(&instance, &SingleInstance::openRequested, ops, &WindowOperations::OpenFileWhenIdle);
    for (const QString& file : files)
        ops->OpenFileWhenIdle(file);
    form.show();
    return app.exec();
}
