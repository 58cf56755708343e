#pragma once
// nq310-board-sim served on a pty for the length of one test (the including
// test target defines NQ310_BOARD_SIM, the simulator's path).

#include <QProcess>
#include <QString>
#include <QStringList>

class BoardSim {
public:
    // args: the simulator's options (--image, --dump, faults, ...).
    explicit BoardSim(QStringList args = {})
    {
        proc_.start(QStringLiteral(NQ310_BOARD_SIM), args << "--quiet" << "--time-limit" << "120");
        if (proc_.waitForStarted(10000) && proc_.waitForReadyRead(10000))
            path_ = QString::fromLocal8Bit(proc_.readLine()).trimmed();
    }
    ~BoardSim() { Stop(); }
    BoardSim(const BoardSim&) = delete;
    BoardSim& operator=(const BoardSim&) = delete;
    // Ends the simulator, which writes its memory to the --dump file.
    void Stop()
    {
        if (proc_.state() == QProcess::NotRunning)
            return;
        proc_.terminate();
        proc_.waitForFinished(10000);
    }
    // The pty's path; empty when the simulator did not start.
    QString path() const { return path_; }

private:
    QProcess proc_;
    QString path_;
};
