/*
 * Runs a port operation on a thread of its own while the calling thread keeps handling its events,
 * and sends the operation's view calls back to the window's thread. PortWorker::Run hands the port
 * to the worker thread and queues the operation onto context_. It then runs a local event loop
 * until the operation has ended, by which time the port is back on the caller's thread, and throws
 * again anything the operation threw. RelayedOperationView wraps each view or form call in Relay,
 * which runs it on the window's thread between the enter and leave hooks while the operation
 * waits.
 */
#include "PortWorker.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <exception>

namespace nq {

void CallOnThreadOf(QObject* context, const std::function<void()>& fn)
{
    // A blocking queued call to an object on the current thread would deadlock, so a call on the
    // same thread runs fn directly.
    if (context->thread() == QThread::currentThread()) {
        fn();
        return;
    }
    // The caller blocks until the other thread has run fn, so capturing fn by reference stays
    // valid.
    QMetaObject::invokeMethod(context, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

PortWorker::PortWorker(CommPort& port) : port_(port), context_(new QObject)
{
    thread_.setObjectName(QStringLiteral("window port"));
    // context_ has no parent, so it can be moved to the thread. The finished connection deletes it
    // once the thread ends.
    context_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
    thread_.start();
}

PortWorker::~PortWorker()
{
    // quit stops the thread's event loop; wait then blocks until the thread has really ended.
    thread_.quit();
    thread_.wait();
}

void PortWorker::Run(const std::function<void()>& op)
{
    // The caller's thread is kept so that the worker can hand the port back to it.
    QThread* const caller = QThread::currentThread();
    QEventLoop loop;
    bool done = false;
    std::exception_ptr failure;
    // The port is moved before the operation is queued, so the operation finds it already on the
    // worker's thread.
    port_.MoveToThread(&thread_);
    QMetaObject::invokeMethod(
        context_,
        [&] {
            // Any exception is caught on the worker thread and carried across in an exception_ptr,
            // so it does not escape there.
            try {
                op();
            } catch (...) {
                failure = std::current_exception();
            }
            // The port is handed back before done is posted, so when Run returns the port again
            // belongs to the caller's thread.
            port_.MoveToThread(caller);
            // Queued behind everything the operation has posted to the caller.
            QMetaObject::invokeMethod(
                &loop,
                [&] {
                    done = true;
                    loop.quit();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    // exec is entered again until done is set, so Run never returns before the posted completion
    // has run.
    while (!done)
        loop.exec();
    // The exception is thrown again on the caller's thread, after the port has been handed back.
    if (failure)
        std::rethrow_exception(failure);
}

RelayedOperationView::RelayedOperationView(OperationView& target, FormUpdates* form, QObject* targetContext,
                                           QString startupFolder, std::function<void()> enter,
                                           std::function<void()> leave)
    : target_(target), form_(form), context_(targetContext), startupFolder_(std::move(startupFolder)), enter_(std::move(enter)),
      leave_(std::move(leave))
{
}

void RelayedOperationView::Relay(const std::function<void()>& fn)
{
    // enter, fn and leave all run in one blocking call on the window's thread, so the operation
    // thread waits through all three. The references captured by each wrapper stay valid for that
    // time.
    CallOnThreadOf(context_, [&] {
        if (enter_)
            enter_();
        fn();
        if (leave_)
            leave_();
    });
}

void RelayedOperationView::SetStatusText(const QString& text)
{
    Relay([&] { target_.SetStatusText(text); });
}

void RelayedOperationView::OpenProgressWindow()
{
    Relay([&] { target_.OpenProgressWindow(); });
}

void RelayedOperationView::CloseProgressWindow()
{
    Relay([&] { target_.CloseProgressWindow(); });
}

void RelayedOperationView::SetStateText(const QString& text)
{
    Relay([&] { target_.SetStateText(text); });
}

void RelayedOperationView::SetGaugeRange(int minimum, int maximum)
{
    Relay([&] { target_.SetGaugeRange(minimum, maximum); });
}

void RelayedOperationView::SetGaugePosition(int position)
{
    Relay([&] { target_.SetGaugePosition(position); });
}

void RelayedOperationView::SetGaugeVisible(bool visible)
{
    Relay([&] { target_.SetGaugeVisible(visible); });
}

void RelayedOperationView::ShowMessage(const QString& text)
{
    Relay([&] { target_.ShowMessage(text); });
}

void RelayedOperationView::SetVersionText(const QString& text)
{
    Relay([&] { target_.SetVersionText(text); });
}

void RelayedOperationView::SetVersionVisible(bool visible)
{
    Relay([&] { target_.SetVersionVisible(visible); });
}

void RelayedOperationView::SetSerialNumberText(const QString& text)
{
    Relay([&] { target_.SetSerialNumberText(text); });
}

void RelayedOperationView::FocusSerialNumber()
{
    Relay([&] { target_.FocusSerialNumber(); });
}

void RelayedOperationView::ImageReplaced()
{
    // With no form, form calls are dropped at this point, and enter and leave do not run for them.
    if (form_)
        Relay([&] { form_->ImageReplaced(); });
}

void RelayedOperationView::SetMainWindowEnabled(bool enabled)
{
    Relay([&] { target_.SetMainWindowEnabled(enabled); });
}

void RelayedOperationView::ReceiverPresetsWritten(bool narrowBandWritten)
{
    if (form_)
        Relay([&] { form_->ReceiverPresetsWritten(narrowBandWritten); });
}

void RelayedOperationView::OneChannelSwitched(const OneChannelEffects& effects)
{
    if (form_)
        Relay([&] { form_->OneChannelSwitched(effects); });
}

void RelayedOperationView::SelectPortItem(int index)
{
    Relay([&] { target_.SelectPortItem(index); });
}

} // namespace nq
