/*
 * Acts as a serial port inside the process. WriteBuffer hands the bytes to the board at once and
 * schedules its reply on the pacer, and the read calls take from the pacer only what is due on the
 * shared monotonic clock. open_, present_ and heldElsewhere_ decide which ECommError each call
 * throws. Opening, closing, purging and a lost port all clear the pacer, so no reply outlives the
 * session it answered.
 */
#include "SimulatedCommPort.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <cerrno>

namespace nq {

SimulatedCommPort::SimulatedCommPort()
    : owned_(std::make_unique<BoardSimulator>()), board_(owned_.get())
{
}

SimulatedCommPort::SimulatedCommPort(BoardSimulator& board) : board_(&board) {}

void SimulatedCommPort::SetPacing(bool on)
{
    pacer_.SetByteTime(on ? WirePacer::k9600ByteNs : 0);
}

void SimulatedCommPort::SetPresent(bool present)
{
    present_ = present;
}

void SimulatedCommPort::RequireOpen(uint8_t codeIfLost)
{
    // A port unplugged while open is closed here, and the first call reports the loss with ENODEV.
    // Later calls see a closed port and get kNotOpen.
    if (open_ && !present_) {
        open_ = false;
        pacer_.Clear();
        throw ECommError(codeIfLost, ENODEV);
    }
    if (!open_)
        throw ECommError(commerr::kNotOpen);
}

void SimulatedCommPort::OpenCommPort()
{
    // Opening a port that is already open does nothing and keeps any queued reply.
    if (open_)
        return;
    if (!present_)
        throw ECommError(commerr::kOpenFailed, ENOENT);
    if (heldElsewhere_)
        throw ECommError(commerr::kOpenFailed, EBUSY);
    pacer_.Clear();
    open_ = true;
}

void SimulatedCommPort::CloseCommPort()
{
    open_ = false;
    pacer_.Clear();
}

void SimulatedCommPort::SetBaudRate(int baud)
{
    baud_ = baud;
}

void SimulatedCommPort::SetCommPort(const QString& name)
{
    if (open_)
        throw ECommError(commerr::kRenameOpen);
    name_ = name;
}

void SimulatedCommPort::WriteBuffer(const uint8_t* data, int count)
{
    RequireOpen(commerr::kWriteFailed);
    if (count <= 0 || data == nullptr)
        return;
    // The board takes the write immediately even when pacing is on; only its reply is delayed.
    const auto reply = board_->Feed(std::span<const uint8_t>(data, static_cast<size_t>(count)));
    pacer_.Schedule(MonotonicNowNs(), count, reply);
}

uint8_t SimulatedCommPort::ReadByte()
{
    RequireOpen(commerr::kReadFailed);
    // When nothing is due yet this throws EAGAIN rather than blocking.
    const auto b = pacer_.TakeDue(MonotonicNowNs(), 1);
    if (b.empty())
        throw ECommError(commerr::kReadFailed, EAGAIN);
    return b.front();
}

int SimulatedCommPort::BytesAvailable()
{
    RequireOpen(commerr::kStatusFailed);
    return pacer_.DueCount(MonotonicNowNs());
}

void SimulatedCommPort::PurgeCommPort()
{
    RequireOpen(commerr::kPurgeFailed);
    pacer_.Clear();
}

bool SimulatedCommPort::WaitForInput(int ms)
{
    // Returns false for a closed or unplugged port without throwing.
    if (!open_ || !present_)
        return false;
    const qint64 start = MonotonicNowNs();
    const qint64 endNs = start + qint64(ms) * 1000000;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    while (true) {
        const qint64 now = MonotonicNowNs();
        if (pacer_.DueCount(now) > 0)
            return true;
        if (now >= endNs || !open_ || !present_)
            return false;
        // Wake when the next byte is due or the wait ends, whichever is first;
        // events keep flowing meanwhile.
        qint64 wakeNs = endNs;
        if (!pacer_.Empty())
            wakeNs = std::min(wakeNs, pacer_.NextDueNs());
        // Rounds up, so 1.5 ms left becomes a 2 ms wait. After each wake the loop checks the due
        // count, the deadline and the port state again.
        const qint64 sleepMs = std::max<qint64>(0, (wakeNs - now + 999999) / 1000000);
        timer.start(static_cast<int>(sleepMs));
        // Runs a nested event loop, so other events can close or unplug the port during the wait;
        // the loop's checks catch that.
        loop.exec();
    }
}

} // namespace nq
