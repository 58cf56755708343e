#pragma once
// The time the link runs on: a millisecond clock, a wait for input that
// returns as soon as data arrives, and a pause; all keep pending events
// flowing. The system clock is the real one; the fast-forward clock lets
// tests and tools run the reply budgets (seconds of silence) in a few
// milliseconds of real time without changing the exchange's logic.

#include <QtGlobal>

namespace nq {

class CommPort;

class LinkClock {
public:
    virtual ~LinkClock() = default;
    virtual qint64 NowMs() = 0;
    // Until the port has input or ms milliseconds have passed on this clock.
    virtual void WaitForInput(CommPort& port, int ms) = 0;
    // ms milliseconds on this clock, processing pending events.
    virtual void Pause(int ms) = 0;
};

class SystemLinkClock final : public LinkClock {
public:
    SystemLinkClock();
    qint64 NowMs() override;
    void WaitForInput(CommPort& port, int ms) override;
    void Pause(int ms) override;

    static SystemLinkClock& Instance();

private:
    qint64 originNs_;
};

// Virtual time. A wait lasts at most realSliceMs of real time; when input
// arrives within it, the clock moves by the real time taken, otherwise it
// jumps by the whole wait. Data that is on its way is still seen, and
// silence costs one slice per wait instead of the full budget.
class FastForwardClock final : public LinkClock {
public:
    explicit FastForwardClock(int realSliceMs = 20) : sliceMs_(realSliceMs) {}
    qint64 NowMs() override { return nowMs_; }
    void WaitForInput(CommPort& port, int ms) override;
    void Pause(int ms) override;

    int waits() const { return waits_; }

private:
    int sliceMs_;
    qint64 nowMs_ = 0;
    int waits_ = 0;
};

} // namespace nq
