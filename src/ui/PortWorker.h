#pragma once
// The thread that owns the window's port while a programming operation runs
// on it. The operation runs there, frame after frame; the window's thread
// keeps its event loop going (timers, repaints, keys, the scanner's Enter)
// and does what the operation shows or asks when the operation calls it
// back (RelayedOperationView), in the order the operation calls.
//
// For the caller a run looks synchronous: Run returns when the operation has
// ended, so the code after it (the operation log, the question after a
// failed verify) reads as before.

#include "CommPort.h"
#include "FormUpdates.h"
#include "OperationView.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

namespace nq {

// Runs fn on the thread of context and returns when it has run; at once when
// the caller is on that thread already. The other thread must be running an
// event loop (or be waiting in one).
void CallOnThreadOf(QObject* context, const std::function<void()>& fn);

class PortWorker final {
public:
    // The port is handed to the worker's thread for each run and back to the
    // caller's thread after it; it must outlive the worker.
    explicit PortWorker(CommPort& port);
    // Waits for the thread to end; never called while a run is in progress.
    ~PortWorker();
    PortWorker(const PortWorker&) = delete;
    PortWorker& operator=(const PortWorker&) = delete;

    // Runs op on the worker's thread, processing the caller's events until
    // it has ended. An exception op throws is thrown again here.
    void Run(const std::function<void()>& op);

    QThread& Thread() { return thread_; }

private:
    CommPort& port_;
    QThread thread_;
    QObject* context_; // lives on thread_, deleted there when it ends
};

// What an operation on the worker's thread shows and asks, done by a view on
// the window's thread. Each call waits until the window has done it, so that
// the window sees the steps in the operation's order and the operation goes
// on only once it has been shown (or answered).
//
// The operation works on a session of its own; enter runs on the window's
// thread before each call (the window's session takes the operation's
// changes) and leave after it (the operation's session takes what showing
// changed), while the operation waits.
//
// It also stands for the window's form (form; nullptr: none): what the
// operation tells the form (FormUpdates) is done by the form on the window's
// thread the same way.
class RelayedOperationView final : public OperationView, public FormUpdates {
public:
    RelayedOperationView(OperationView& target, FormUpdates* form, QObject* targetContext, QString startupFolder,
                         std::function<void()> enter, std::function<void()> leave);

    void SetStatusText(const QString& text) override;
    void OpenProgressWindow() override;
    void CloseProgressWindow() override;
    void SetStateText(const QString& text) override;
    void SetGaugeRange(int minimum, int maximum) override;
    void SetGaugePosition(int position) override;
    void SetGaugeVisible(bool visible) override;
    void ShowMessage(const QString& text) override;
    void SetVersionText(const QString& text) override;
    void SetVersionVisible(bool visible) override;
    void SetSerialNumberText(const QString& text) override;
    void FocusSerialNumber() override;
    void SetMainWindowEnabled(bool enabled) override;
    void SelectPortItem(int index) override;
    // Fixed for the program's run: answered here without a call.
    QString StartupFolder() const override { return startupFolder_; }

    // FormUpdates
    void ImageReplaced() override;
    void ReceiverPresetsWritten(bool narrowBandWritten) override;
    void OneChannelSwitched(const OneChannelEffects& effects) override;

private:
    void Relay(const std::function<void()>& fn);

    OperationView& target_;
    FormUpdates* form_;
    QObject* context_;
    QString startupFolder_;
    std::function<void()> enter_;
    std::function<void()> leave_;
};

} // namespace nq
