// Shows the main window on one page so that it can be looked at (or
// photographed under Xvfb). The hidden pages are made visible for the
// purpose. Arguments: page index, optional sub-page index (the duty pages
// of a channel page, the function-switch pages of "Setting").

#include "MainWindow.h"

#include <QApplication>
#include <QTabWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    nq::TForm1 form;
    // No ports are listed: nothing here may touch a serial port.
    form.SetPortListProvider([] { return QStringList{}; });
    const int page = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    const int sub = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    form.ShowAdvancePage();
    for (int i = 0; i < form.PageControl1->count(); ++i)
        form.PageControl1->setTabVisible(i, true);
    form.PageControl1->setCurrentIndex(page);
    const int channel = form.ChannelOfPage(page);
    if (channel >= 0)
        form.channelPages[static_cast<size_t>(channel)].pgcDuty->setCurrentIndex(sub);
    if (form.PageControl1->widget(page) == form.tabSetting)
        form.pgcFunctionSwitches->setCurrentIndex(sub);
    form.move(0, 0);
    form.show();
    return app.exec();
}
