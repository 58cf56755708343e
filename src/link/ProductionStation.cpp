/*
 * Hands scanned serial numbers to a set of board workers and tracks each number's fate. Scan
 * checks a number, marks it in progress and queues it. Dispatch gives queued numbers to idle
 * boards in turn. OnFinished counts the result, records it, dispatches again and checks whether
 * everything is done. EndOfInput and CheckAllDone emit allDone once nothing waits or runs. The
 * setters only affect boards made by Start, so they must be called before it.
 */
#include "ProductionStation.h"

#include <QTimer>

#include <algorithm>

namespace nq {

QString ProductionStation::SerialProblem(const QString& serial)
{
    // Printable here means code points 0x21 to 0x7E, so a space inside the number fails; an empty
    // string passes this test but fails the length check.
    const bool printable =
        std::all_of(serial.begin(), serial.end(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
    if (serial.size() < kMinSerial || serial.size() > kMaxSerial || !printable)
        return QStringLiteral("a serial number has %1 to %2 printable characters").arg(kMinSerial).arg(kMaxSerial);
    return {};
}

ProductionStation::ProductionStation(const QStringList& ports, const QString& logFolder, QObject* parent)
    : QObject(parent), logFolder_(logFolder), ports_(ports)
{
}

ProductionStation::~ProductionStation()
{
    // Every board is told first, so that they all stop at once.
    for (auto& b : boards_)
        b->Cancel();
    boards_.clear();
}

void ProductionStation::SetPortFactory(std::function<std::unique_ptr<CommPort>(const QString&)> factory)
{
    portFactory_ = std::move(factory);
}

void ProductionStation::SetLinkClockFactory(std::function<std::unique_ptr<LinkClock>()> factory)
{
    clockFactory_ = std::move(factory);
}

void ProductionStation::SetLocalClock(std::function<QDateTime()> now)
{
    localClock_ = std::move(now);
}

void ProductionStation::Start()
{
    // A second Start does nothing, so boards are made only once.
    if (started_)
        return;
    started_ = true;
    for (int i = 0; i < ports_.size(); ++i) {
        const QString port = ports_[i];
        auto board = std::make_unique<BoardWorker>(port, logFolder_);
        if (portFactory_)
            board->SetPortFactory([factory = portFactory_, port] { return factory(port); });
        if (clockFactory_)
            board->SetLinkClock(clockFactory_());
        if (localClock_)
            board->SetLocalClock(localClock_);
        BoardWorker* w = board.get();
        // The board index i is captured, so every forwarded signal names the board by its position
        // in ports_.
        connect(w, &BoardWorker::started, this, [this, i](const QString& serial) { emit boardStarted(i, serial); });
        connect(w, &BoardWorker::stateText, this, [this, i](const QString& text) { emit boardState(i, text); });
        connect(w, &BoardWorker::gaugeRange, this, [this, i](int lo, int hi) { emit boardGaugeRange(i, lo, hi); });
        connect(w, &BoardWorker::gaugePosition, this, [this, i](int position) { emit boardGauge(i, position); });
        connect(w, &BoardWorker::message, this, [this, i](const QString& text) { emit boardMessage(i, text); });
        connect(w, &BoardWorker::finished, this, [this, i](const BoardRunResult& run) { OnFinished(i, run); });
        board->Start();
        boards_.push_back(std::move(board));
    }
}

ProductionStation::ScanVerdict ProductionStation::Scan(const QString& scanned, const Session& base)
{
    // The trimmed text is what gets checked, recorded and reported in scanRefused.
    const QString serial = scanned.trimmed();
    auto refuse = [&](const QString& reason) {
        ++refused_;
        emit scanRefused(serial, reason);
        return ScanVerdict::Refused;
    };
    if (const QString problem = SerialProblem(serial); !problem.isEmpty())
        return refuse(problem);
    // A number whose earlier run failed gets past both checks and is marked in progress again.
    const auto known = serials_.constFind(serial);
    if (known != serials_.cend() && *known == SerialState::InProgress)
        return refuse(QStringLiteral("already scanned; its pager is being programmed"));
    if (known != serials_.cend() && *known == SerialState::Succeeded)
        return refuse(QStringLiteral("already scanned; its pager was programmed"));
    if (boards_.empty())
        return refuse(QStringLiteral("no board to program it"));

    serials_[serial] = SerialState::InProgress;
    waiting_.push_back({serial, base});
    // The rate clock starts at the first accepted number, even if that number has to wait.
    if (!since_.isValid())
        since_.start();
    Dispatch();
    // The number is still in the queue only if no board took it.
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const Scanned& s) { return s.serial == serial; })
               ? ScanVerdict::Waiting
               : ScanVerdict::Dispatched;
}

void ProductionStation::Dispatch()
{
    // The search is round-robin from next_. With 3 boards and next_ = 1, boards 1, 2 and 0 are
    // tried. If board 2 takes the number, next_ becomes 0 and tried is reset so that all 3 boards
    // are tried again for the next number. The loop ends when the queue is empty or n boards in a
    // row have not taken anything. A board whose Program returns false leaves the number at the
    // front of the queue.
    const int n = BoardCount();
    for (int tried = 0; tried < n && !waiting_.empty(); ++tried) {
        const int b = (next_ + tried) % n;
        if (boards_[size_t(b)]->Busy())
            continue;
        if (boards_[size_t(b)]->Program(waiting_.front().serial, waiting_.front().base)) {
            waiting_.pop_front();
            next_ = (b + 1) % n; // the next number starts looking after this board
            tried = -1;          // look at every board again for the next number
            continue;
        }
    }
}

void ProductionStation::OnFinished(int board, const BoardRunResult& run)
{
    PagerOutcome outcome;
    outcome.board = board;
    // The index is valid because Start made one board per entry of ports_, in that order.
    outcome.port = ports_[board];
    outcome.run = run;
    if (outcome.succeeded())
        ++succeeded_;
    else
        ++failed_;
    // logTrouble_ is never reset, so one lost line marks the whole session.
    if (run.fileLost || run.result == OperationResult::LogNotCreated)
        logTrouble_ = true;
    // Failed lets the same number be scanned again; Succeeded refuses it from then on.
    serials_[run.serial] = outcome.succeeded() ? SerialState::Succeeded : SerialState::Failed;
    emit pagerFinished(outcome);
    // The board that just finished may take a waiting number first, so allDone is not reached
    // while work is still queued.
    Dispatch();
    CheckAllDone();
}

int ProductionStation::Running() const
{
    return int(std::count_if(boards_.begin(), boards_.end(), [](const auto& b) { return b->Busy(); }));
}

void ProductionStation::EndOfInput()
{
    endOfInput_ = true;
    // Queued: whoever ends the input hears of the end after this call returns.
    QTimer::singleShot(0, this, [this] { CheckAllDone(); });
}

void ProductionStation::CheckAllDone()
{
    if (endOfInput_ && waiting_.empty() && Running() == 0) {
        // Clearing the flag keeps allDone from repeating; a later EndOfInput arms it again.
        endOfInput_ = false; // once
        emit allDone();
    }
}

void ProductionStation::CancelAll()
{
    // Waiting numbers are forgotten so they can be scanned again; numbers on boards stay in
    // progress until their finished signal arrives.
    for (const Scanned& s : waiting_)
        serials_.remove(s.serial);
    waiting_.clear();
    for (auto& b : boards_)
        b->Cancel();
}

double ProductionStation::PerHour() const
{
    // Gives zero before the first accepted number or before any pager has finished.
    if (!since_.isValid() || Finished() == 0)
        return 0;
    const qint64 ms = std::max<qint64>(1, since_.elapsed());
    // For example, 12 pagers in 54690 ms give 12 * 3600000 / 54690, about 790 per hour; the
    // minimum of 1 ms keeps the division from using zero.
    return Finished() * 3600000.0 / double(ms);
}

QString ProductionStation::SummaryText() const
{
    return QStringLiteral("done %1, failed %2, %3 per hour").arg(Finished()).arg(Failed()).arg(qRound(PerHour()));
}

} // namespace nq
