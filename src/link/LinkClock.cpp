/*
 * Provides two LinkClocks: SystemLinkClock measures real monotonic time and blocks on the port or
 * a nested event loop, while FastForwardClock keeps a virtual time advanced by each requested
 * wait.
 */
#include "LinkClock.h"

#include "CommPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace nq {
namespace {

qint64 MonotonicNs()
{
    // One timer, started on first use, serves every clock; SystemLinkClock subtracts its own
    // origin, so NowMs counts from its construction.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.nsecsElapsed();
}

} // namespace

SystemLinkClock::SystemLinkClock() : originNs_(MonotonicNs()) {}

SystemLinkClock& SystemLinkClock::Instance()
{
    static SystemLinkClock clock;
    return clock;
}

qint64 SystemLinkClock::NowMs()
{
    return (MonotonicNs() - originNs_) / 1000000;
}

void SystemLinkClock::WaitForInput(CommPort& port, int ms)
{
    port.WaitForInput(ms);
}

void SystemLinkClock::Pause(int ms)
{
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void FastForwardClock::WaitForInput(CommPort& port, int ms)
{
    ++waits_;
    QElapsedTimer real;
    real.start();
    const bool input = port.WaitForInput(std::min(ms, sliceMs_));
    // Virtual time moves by the full ms when no input came, otherwise by the real time waited,
    // capped at ms.
    nowMs_ += input ? std::min<qint64>(real.elapsed(), ms) : ms;
}

void FastForwardClock::Pause(int ms)
{
    QCoreApplication::processEvents();
    nowMs_ += ms;
}

} // namespace nq
