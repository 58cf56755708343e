// nq310prog, the programmer window.
//
//   nq310prog              the ports of this machine
//   nq310prog --simulate   the built-in simulated board first, then the ports
//
// One window per user: a second start brings the running one to the front
// and ends.

#include "MainWindow.h"
#include "PortList.h"
#include "ProgramIdentity.h"
#include "RoutedCommPort.h"
#include "SingleInstance.h"
#include "WindowOperations.h"

#include <QApplication>
#include <QStringList>
#include <QToolTip>

#include <cstdio>

using namespace nq;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString title = QString::fromStdString(ProgramTitle());
    // No display name: the platform would append it to every dialog's
    // title. The main window sets its own caption.
    QApplication::setApplicationName(title);

    const QStringList args = app.arguments().mid(1);
    const bool simulate = args.contains(QStringLiteral("--simulate"));
    for (const QString& a : args) {
        if (a != QLatin1String("--simulate")) {
            std::fprintf(stderr, "nq310prog: unknown argument '%s'\nUsage: nq310prog [--simulate]\n",
                         a.toLocal8Bit().constData());
            return 2;
        }
    }

    SingleInstance instance(SingleInstance::KeyFor(title));
    if (!instance.Claim()) {
        if (!instance.RaiseRunning())
            std::fprintf(stderr, "nq310prog: already running, but the running window could not be reached\n");
        return 0;
    }

    // The one port object of the program, made before the window and kept
    // until after it.
    const auto port = MakeApplicationPort(simulate);

    TForm1 form;
    form.SetPortListProvider([simulate] { return PortChoices(BuildPortList(), simulate); });
    WindowOperations::Of(form)->AttachPort(*port);
    QObject::connect(&instance, &SingleInstance::raiseRequested, &form, [&form] {
        if (form.isMinimized())
            form.showNormal();
        form.raise();
        form.activateWindow();
    });
    form.show();
    return app.exec();
}
