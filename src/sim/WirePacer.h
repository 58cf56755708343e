#pragma once
// The timing of a serial line for the simulated board: a reply starts once
// the request has crossed the line, and each byte takes one byte time after
// the one before it (10 bits at 9600 baud, about 1.04 ms). Bytes are
// scheduled on a clock, never waited out with a sleep. A byte time of 0
// delivers everything at once.

#include <QtGlobal>

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace nq {

class WirePacer {
public:
    static constexpr qint64 k9600ByteNs = 1'000'000'000LL / 960;

    explicit WirePacer(qint64 byteNs = 0) : byteNs_(byteNs) {}
    void SetByteTime(qint64 byteNs) { byteNs_ = byteNs; }
    qint64 ByteTime() const { return byteNs_; }

    // The request of requestBytes finished arriving at nowNs (its own wire
    // time is still to be crossed); the reply follows it.
    void Schedule(qint64 nowNs, int requestBytes, std::span<const uint8_t> reply);
    // Bytes whose time has come, in order.
    int DueCount(qint64 nowNs) const;
    std::vector<uint8_t> TakeDue(qint64 nowNs, int max = -1);
    // When the next byte is due; -1 when nothing is queued.
    qint64 NextDueNs() const { return queue_.empty() ? -1 : queue_.front().dueNs; }
    bool Empty() const { return queue_.empty(); }
    void Clear();

private:
    struct Pending {
        qint64 dueNs;
        uint8_t byte;
    };
    qint64 byteNs_;
    qint64 lineFreeNs_ = 0;
    std::deque<Pending> queue_;
};

// Nanoseconds on the process's monotonic clock, shared by the pacers and ports.
qint64 MonotonicNowNs();

} // namespace nq
