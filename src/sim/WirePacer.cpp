/*
 * Times reply bytes the way a serial line would. Schedule stamps each byte with its due time after
 * the request and after any earlier reply, and the other methods read or drain the queue in that
 * order.
 */
#include "WirePacer.h"

#include <QElapsedTimer>

#include <algorithm>

namespace nq {

qint64 MonotonicNowNs()
{
    // The clock starts on the first call, so every time value is nanoseconds since then and the
    // same for all callers.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.nsecsElapsed();
}

void WirePacer::Schedule(qint64 nowNs, int requestBytes, std::span<const uint8_t> reply)
{
    // The line back is busy until the previous reply is out.
    qint64 t = std::max(nowNs + requestBytes * byteNs_, lineFreeNs_);
    for (uint8_t b : reply) {
        t += byteNs_;
        queue_.push_back({t, b});
    }
    lineFreeNs_ = t;
}

int WirePacer::DueCount(qint64 nowNs) const
{
    int n = 0;
    for (const auto& p : queue_) {
        // Due times never decrease along the queue, so the first future byte ends the count.
        if (p.dueNs > nowNs)
            break;
        ++n;
    }
    return n;
}

std::vector<uint8_t> WirePacer::TakeDue(qint64 nowNs, int max)
{
    std::vector<uint8_t> out;
    while (!queue_.empty() && queue_.front().dueNs <= nowNs && (max < 0 || static_cast<int>(out.size()) < max)) {
        out.push_back(queue_.front().byte);
        queue_.pop_front();
    }
    return out;
}

void WirePacer::Clear()
{
    queue_.clear();
    // Resetting lineFreeNs_ means the next reply does not wait behind a discarded one.
    lineFreeNs_ = 0;
}

} // namespace nq
