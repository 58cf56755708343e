#pragma once
// A production station: several programmer boards, each on its own port and
// worker thread, and a stream of scanned serial numbers. Each number goes to
// the next idle board (or waits for one), and each board runs the production
// run of its number on its own copy of the base configuration, with one
// line in the shared day log. A board that fails does not hold up the
// others; its pager counts as failed and its number may be scanned again.
// A number scanned twice is refused, unless its first run failed.
//
// The command-line tool's produce command and the window's production
// station dialog both drive one. Made and used on one thread with an event
// loop.

#include "BoardWorker.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace nq {

// One pager finished on one board.
struct PagerOutcome {
    int board = -1;
    QString port;
    BoardRunResult run;
    bool succeeded() const { return run.result == OperationResult::Success; }
};

class ProductionStation final : public QObject {
    Q_OBJECT
public:
    // Serial numbers a scanner delivers: 11 to 14 printable characters.
    static constexpr int kMinSerial = 11;
    static constexpr int kMaxSerial = 14;
    // Why the text cannot be a serial number; empty when it can be.
    static QString SerialProblem(const QString& serial);

    // One board per port, in this order; the day log goes to logFolder.
    ProductionStation(const QStringList& ports, const QString& logFolder, QObject* parent = nullptr);
    ~ProductionStation() override;

    // Before Start: how each board's port and link clock are made (the
    // defaults: the real serial port, the system clock), and the local
    // clock of the log.
    void SetPortFactory(std::function<std::unique_ptr<CommPort>(const QString& port)> factory);
    void SetLinkClockFactory(std::function<std::unique_ptr<LinkClock>()> factory);
    void SetLocalClock(std::function<QDateTime()> now);
    void Start();

    int BoardCount() const { return int(boards_.size()); }
    BoardWorker& Board(int index) { return *boards_[size_t(index)]; }

    enum class ScanVerdict { Dispatched, Waiting, Refused };
    // A scanned serial number (surrounding blanks removed) with the
    // configuration to program it with. Refused: not a serial number, or
    // scanned before and not failed (the reason comes as scanRefused).
    ScanVerdict Scan(const QString& serial, const Session& base);
    // No more numbers will come: allDone follows once nothing runs or waits.
    void EndOfInput();
    // Cancels the runs in progress and forgets the waiting numbers.
    void CancelAll();

    int Succeeded() const { return succeeded_; }
    int Failed() const { return failed_; }
    int Finished() const { return succeeded_ + failed_; }
    int Refused() const { return refused_; }
    int Running() const;
    int Waiting() const { return int(waiting_.size()); }
    // True when a log line was lost or the day's log could not be started.
    bool LogTrouble() const { return logTrouble_; }
    // Pagers finished per hour since the first number was dispatched.
    double PerHour() const;
    // "done 12, failed 1, 790 per hour"
    QString SummaryText() const;

signals:
    void boardStarted(int board, const QString& serial);
    void boardState(int board, const QString& text);
    void boardGaugeRange(int board, int minimum, int maximum);
    void boardGauge(int board, int position);
    void boardMessage(int board, const QString& text);
    void pagerFinished(const nq::PagerOutcome& outcome);
    void scanRefused(const QString& serial, const QString& reason);
    void allDone();

private:
    struct Scanned {
        QString serial;
        Session base;
    };
    enum class SerialState { InProgress, Succeeded, Failed };

    void Dispatch();
    void OnFinished(int board, const BoardRunResult& run);
    void CheckAllDone();

    QString logFolder_;
    QStringList ports_;
    std::vector<std::unique_ptr<BoardWorker>> boards_;
    std::function<std::unique_ptr<CommPort>(const QString&)> portFactory_;
    std::function<std::unique_ptr<LinkClock>()> clockFactory_;
    std::function<QDateTime()> localClock_;
    std::deque<Scanned> waiting_;
    QHash<QString, SerialState> serials_;
    int next_ = 0; // where the search for an idle board starts
    int succeeded_ = 0;
    int failed_ = 0;
    int refused_ = 0;
    bool logTrouble_ = false;
    bool endOfInput_ = false;
    bool started_ = false;
    QElapsedTimer since_;
};

} // namespace nq

Q_DECLARE_METATYPE(nq::PagerOutcome)
