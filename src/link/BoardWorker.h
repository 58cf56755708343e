#pragma once
// One programmer board driven from a thread of its own. The worker's thread
// owns the board's port and runs one operation at a time on it (a
// production run of a serial number, or a Read); the caller's thread gets
// the state texts, the gauge, the messages and the result as signals, and
// its event loop never waits for a frame.
//
// Cancel ends the exchange at the next frame (a reply awaited is given up
// within a few milliseconds) and closes the port; the run then ends as a
// port error would, reported as cancelled.
//
// Made, used and destroyed on one thread (the caller's); that thread needs
// an event loop for the signals to arrive.

#include "CommPort.h"
#include "LinkClock.h"
#include "PagerOperations.h"
#include "Session.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace nq {

// What one run on a board ended with.
struct BoardRunResult {
    QString serial; // production runs; empty for a Read
    OperationResult result = OperationResult::PortError;
    // The program's own words: the progress window's last text, or the
    // first line of the message that ended the run early.
    QString text;
    bool fileLost = false; // the log line (or the read dump) could not be written
    bool cancelled = false;
    qint64 elapsedMs = 0;
    QDateTime finishedAt; // local time, from the worker's local clock
    Session session;      // as the run left it (a Read: the pager's image)
};

class BoardWorker final : public QObject {
    Q_OBJECT
public:
    // The port behind the board, made on the worker's thread at its first
    // run and kept until the worker ends. The default is the real serial
    // port (TCommPort).
    using PortFactory = std::function<std::unique_ptr<CommPort>()>;

    // portName: the device the board is on (or any name the factory knows).
    // logFolder: where the production runs keep the day's log.
    BoardWorker(QString portName, QString logFolder, QObject* parent = nullptr);
    // Cancels a run in progress and waits for the thread to end.
    ~BoardWorker() override;

    // Before Start.
    void SetPortFactory(PortFactory factory) { portFactory_ = std::move(factory); }
    // The link's clock, used on the worker's thread only (default: the system clock).
    void SetLinkClock(std::unique_ptr<LinkClock> clock) { clock_ = std::move(clock); }
    // The local date and time of the log; called on the worker's thread.
    void SetLocalClock(std::function<QDateTime()> now) { localClock_ = std::move(now); }

    void Start();

    QString PortName() const { return portName_; }
    // From the start of a run until its result has been delivered.
    bool Busy() const { return busy_; }

    // The production run of a scanned serial number on a copy of base.
    // False (nothing done) while busy or not started.
    bool Program(const QString& serial, const Session& base);
    // A Read into a copy of base; the result's session holds what was read.
    bool Read(const Session& base);
    // Any thread.
    void Cancel() { cancel_.store(true); }

signals:
    void started(const QString& serial);
    void stateText(const QString& text);
    void statusText(const QString& text);
    void gaugeRange(int minimum, int maximum);
    void gaugePosition(int position);
    void gaugeVisible(bool visible);
    void message(const QString& text);
    void finished(const nq::BoardRunResult& result);

private:
    class Runner;
    class View;
    enum class Kind { Production, Read };
    bool Run(Kind kind, const QString& serial, const Session& base);

    QString portName_;
    QString logFolder_;
    PortFactory portFactory_;
    std::unique_ptr<LinkClock> clock_;
    std::function<QDateTime()> localClock_;
    QThread thread_;
    Runner* runner_ = nullptr; // lives on thread_, deleted there when it ends
    std::atomic<bool> cancel_{false};
    bool busy_ = false;
};

} // namespace nq

Q_DECLARE_METATYPE(nq::BoardRunResult)
