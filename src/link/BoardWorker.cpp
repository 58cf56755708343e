/*
 * Runs the pager operations of one programmer board on a thread of its own. Run, on the caller's
 * thread, marks the worker busy, clears the cancel flag and queues Runner::Run on the worker's
 * thread. There the runner makes the port once, wraps it in CancellablePort, and builds the frame
 * link, the programmer link and PagerOperations for a production run or a Read. View posts every
 * status, gauge and message call back as the worker's signals. The result is posted back the same
 * way, and busy is cleared just before finished.
 */
#include "BoardWorker.h"

#include "FrameLink.h"
#include "FrameProgrammerLink.h"
#include "TCommPort.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <algorithm>

namespace nq {

namespace {

// Between the frames of a run and while a reply is awaited, the port looks
// at the cancel flag: a cancelled run closes the port and ends as a port
// error does.
class CancellablePort final : public ForwardingCommPort {
public:
    // Both are references: the Runner owns the device and the worker owns the flag, so this port
    // must not outlive either.
    CancellablePort(CommPort& device, const std::atomic<bool>& cancel) : device_(device), cancel_(cancel) {}

    void OpenCommPort() override
    {
        StopIfCancelled();
        device_.OpenCommPort();
    }
    void WriteBuffer(const uint8_t* data, int count) override
    {
        StopIfCancelled();
        device_.WriteBuffer(data, count);
    }
    int BytesAvailable() override
    {
        StopIfCancelled();
        return device_.BytesAvailable();
    }
    // Waits in short slices, so that a cancel does not wait out a silent
    // board's reply budget.
    bool WaitForInput(int ms) override
    {
        // QDeadlineTimer takes a negative time as never expiring, so a negative ms is clamped to
        // 0; the loop then makes one zero-length wait and returns false.
        const QDeadlineTimer deadline(std::max(ms, 0), Qt::PreciseTimer);
        for (;;) {
            StopIfCancelled();
            // Each wait lasts at most 20 ms; a 1000 ms budget becomes about 50 slices, with the
            // cancel flag checked before each.
            const int slice = int(std::min<qint64>(deadline.remainingTime(), kSliceMs));
            if (device_.WaitForInput(slice))
                return true;
            // A device that closed or failed ends the wait early instead of being polled until the
            // deadline.
            if (deadline.hasExpired() || !device_.GetConnected())
                return false;
        }
    }

    static constexpr int kSliceMs = 20;

protected:
    CommPort& target() const override { return device_; }

private:
    void StopIfCancelled()
    {
        if (!cancel_.load())
            return;
        try {
            // The device is closed before the throw, so the operation's error path finds the port
            // already shut; an error from the close is dropped so that the not-open error is the
            // one thrown.
            device_.CloseCommPort();
        } catch (const ECommError&) {
            // Closed either way.
        }
        throw ECommError(commerr::kNotOpen);
    }

    CommPort& device_;
    const std::atomic<bool>& cancel_;
};

} // namespace

// The operation view on the worker's thread: everything it is shown goes to
// the worker's signals on the caller's thread. What only a window has (its
// controls, its enabled state, the serial-number box) is not shown.
class BoardWorker::View final : public OperationView {
public:
    View(BoardWorker* worker, QString folder, const std::atomic<bool>& cancel)
        : worker_(worker), folder_(std::move(folder)), cancel_(cancel)
    {
    }

    void SetStatusText(const QString& text) override
    {
        Post([w = worker_, text] { emit w->statusText(text); });
    }
    void OpenProgressWindow() override { SetGaugeVisible(true); }
    // Closing only resets the gauge to 0; it stays visible.
    void CloseProgressWindow() override { SetGaugePosition(0); }
    void SetStateText(const QString& text) override
    {
        // Kept on the worker's thread so that Runner::Run can build the result text after the
        // operation returns.
        lastState = text;
        Post([w = worker_, text] { emit w->stateText(text); });
    }
    void SetGaugeRange(int minimum, int maximum) override
    {
        Post([w = worker_, minimum, maximum] { emit w->gaugeRange(minimum, maximum); });
    }
    void SetGaugePosition(int position) override
    {
        Post([w = worker_, position] { emit w->gaugePosition(position); });
    }
    void SetGaugeVisible(bool visible) override
    {
        Post([w = worker_, visible] { emit w->gaugeVisible(visible); });
    }
    void ShowMessage(const QString& text) override
    {
        // A cancelled run ends with a port error nobody needs to read.
        if (cancel_.load())
            return;
        // Only the first message is kept, as the one that ended the run.
        if (firstMessage.isEmpty())
            firstMessage = text;
        Post([w = worker_, text] { emit w->message(text); });
    }
    // A board without a window has no version box, serial-number box, window or port list, so
    // these calls do nothing.
    void SetVersionText(const QString&) override {}
    void SetVersionVisible(bool) override {}
    void SetSerialNumberText(const QString&) override {}
    void FocusSerialNumber() override {}
    void SetMainWindowEnabled(bool) override {}
    void SelectPortItem(int) override {}
    QString StartupFolder() const override { return folder_; }

    QString lastState;
    QString firstMessage;

private:
    // The worker was never moved to the worker's thread, so a queued call on it runs on the
    // caller's thread; the text is captured by value.
    template <class Fn>
    void Post(Fn fn)
    {
        QMetaObject::invokeMethod(worker_, std::move(fn), Qt::QueuedConnection);
    }

    BoardWorker* worker_;
    QString folder_;
    const std::atomic<bool>& cancel_;
};

// Lives on the worker's thread with the port; deleted there when the thread ends.
class BoardWorker::Runner final : public QObject {
public:
    Runner(QString portName, QString folder, PortFactory factory, std::unique_ptr<LinkClock> clock,
           std::function<QDateTime()> localClock, const std::atomic<bool>& cancel)
        : portName_(std::move(portName)), folder_(std::move(folder)), factory_(std::move(factory)),
          clock_(std::move(clock)), localClock_(std::move(localClock)), cancel_(cancel)
    {
    }

    BoardRunResult Run(BoardWorker* worker, Kind kind, const QString& serial, Session session)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        // The port is made on the first run, on the worker's thread, and reused by every later
        // run.
        if (!device_) {
            device_ = factory_ ? factory_() : std::make_unique<TCommPort>();
            port_ = std::make_unique<CancellablePort>(*device_, cancel_);
        }
        View view(worker, folder_, cancel_);
        FrameLink frames(*port_, clock_.get());
        frames.SetSelectedPort(portName_);
        // Link messages go through the view, so they too are dropped after a cancel and the first
        // one is kept.
        FrameProgrammerLink link(frames, [&view](const QString& text) { view.ShowMessage(text); });
        PagerOperations ops(link, view, session);
        if (localClock_)
            ops.SetLocalClock(localClock_);

        BoardRunResult r;
        r.serial = serial.trimmed();
        // A Read does not use serial.
        r.result = kind == Kind::Production ? ops.ProgramWithSerial(serial) : ops.Read();
        try {
            port_->CloseCommPort(); // every exit of the operations closes it; a cancel may come after
        } catch (const ECommError&) {
        }
        // A run that ended in Success is not reported as cancelled, even if Cancel came after its
        // last frame.
        r.cancelled = cancel_.load() && r.result != OperationResult::Success;
        r.fileLost = ops.FileLost();
        // Otherwise the text comes from the result together with the first message and the last
        // state text the view kept.
        r.text = r.cancelled ? QStringLiteral("Cancelled") : ResultText(r.result, view.firstMessage, view.lastState);
        r.elapsedMs = elapsed.elapsed();
        // Without a local clock the system's local time is used.
        r.finishedAt = localClock_ ? localClock_() : QDateTime::currentDateTime();
        r.session = std::move(session);
        return r;
    }

private:
    QString portName_;
    QString folder_;
    PortFactory factory_;
    std::unique_ptr<LinkClock> clock_;
    std::function<QDateTime()> localClock_;
    const std::atomic<bool>& cancel_;
    std::unique_ptr<CommPort> device_;
    std::unique_ptr<CancellablePort> port_;
};

BoardWorker::BoardWorker(QString portName, QString logFolder, QObject* parent)
    : QObject(parent), portName_(std::move(portName)), logFolder_(std::move(logFolder))
{
    thread_.setObjectName(QStringLiteral("board ") + portName_);
}

BoardWorker::~BoardWorker()
{
    // Cancel comes first so that a run waiting for a reply stops within a slice; wait then blocks
    // until the thread has ended, and its finished signal deletes the runner there.
    Cancel();
    thread_.quit();
    thread_.wait();
}

void BoardWorker::Start()
{
    // A second Start does nothing; the port factory and the link clock are moved into the first
    // runner, so setting them after Start has no effect.
    if (runner_)
        return;
    runner_ = new Runner(portName_, logFolder_, std::move(portFactory_), std::move(clock_), localClock_, cancel_);
    runner_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, runner_, &QObject::deleteLater);
    thread_.start();
}

bool BoardWorker::Program(const QString& serial, const Session& base)
{
    return Run(Kind::Production, serial, base);
}

bool BoardWorker::Read(const Session& base)
{
    return Run(Kind::Read, QString(), base);
}

bool BoardWorker::Run(Kind kind, const QString& serial, const Session& base)
{
    // Refused before Start and while a result is still pending; busy_ is only touched on the
    // caller's thread.
    if (!runner_ || busy_)
        return false;
    busy_ = true;
    // Cleared here so that a Cancel left over from an earlier run does not stop this one.
    cancel_.store(false);
    emit started(serial.trimmed());
    Runner* runner = runner_;
    QMetaObject::invokeMethod(
        runner,
        [this, runner, kind, serial, session = base] {
            BoardRunResult result = runner->Run(this, kind, serial, session);
            QMetaObject::invokeMethod(
                this,
                [this, result = std::move(result)] {
                    // busy_ is cleared before finished is emitted, so a slot on finished can start
                    // the next run.
                    busy_ = false;
                    emit finished(result);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return true;
}

} // namespace nq
