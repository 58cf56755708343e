#pragma once
// A test fixture: one main window on simulated boards, in a folder of its own
// (the start-up folder: default file, error dump and production logs go
// there), with a recording message sink, scripted file dialogs, a
// fast-forward link clock and scripted scan and local clocks.

#include "BoardSimulator.h"
#include "LinkClock.h"
#include "MainWindow.h"
#include "ProgressWindow.h"
#include "RecordingMessageSink.h"
#include "ScriptedFileDialogs.h"
#include "SimulatedPorts.h"
#include "WindowOperations.h"

#include <QDateTime>
#include <QDir>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace nq {

struct WindowOnBoards {
    // boards: the simulated boards behind the port; listed: the port list the
    // window is given (the boards' names when empty).
    explicit WindowOnBoards(const QStringList& boards = {QStringLiteral("SIM1")}, QStringList listed = {})
    {
        QDir::setCurrent(folder.path());
        for (const QString& name : boards)
            ports.Add(name);
        if (listed.isEmpty())
            listed = boards;
        form = std::make_unique<TForm1>();
        form->SetMessageSink(&sink);
        form->SetPortListProvider([listed] { return listed; });
        ops = WindowOperations::Of(*form);
        ops->SetLinkClock(&clock);
        ops->SetFileDialogs(&dialogs);
        ops->SetScanClock([this] { return scanNowMs; }); // unchanged: every key at once, a scan
        ops->SetLocalClock([] { return QDateTime(QDate(2026, 12, 8), QTime(14, 3, 59)); });
        ops->AttachPort(ports);
    }
    ~WindowOnBoards() { QDir::setCurrent(QDir::tempPath()); }

    // Shows the window and waits for the end of its first showing.
    bool Show()
    {
        QSignalSpy shown(form.get(), &TForm1::firstShown);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return false;
        return shown.size() == 1 || shown.wait(5000);
    }

    BoardSimulator& board(const QString& name = QStringLiteral("SIM1")) { return ports[name].Board(); }
    QString state() { return ops->ProgressWindow().State(); }

    QTemporaryDir folder;
    SimulatedPorts ports;
    FastForwardClock clock;
    RecordingMessageSink sink;
    ScriptedFileDialogs dialogs;
    qint64 scanNowMs = 0;
    std::unique_ptr<TForm1> form;
    WindowOperations* ops = nullptr;
};

} // namespace nq
