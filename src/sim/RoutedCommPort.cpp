/*
 * Routes port calls to either the real device port or the simulated one, chosen by the name last
 * given to SetCommPort. active_ starts on the device port. Baud rate and character format go to
 * both ports so they survive a switch, and everything else goes through target().
 */
#include "RoutedCommPort.h"

#include "TCommPort.h"

namespace nq {

RoutedCommPort::RoutedCommPort(std::unique_ptr<CommPort> device, std::unique_ptr<SimulatedCommPort> simulated)
    : device_(std::move(device)), simulated_(std::move(simulated)), active_(device_.get())
{
}

void RoutedCommPort::SetBaudRate(int baud)
{
    // The idle port only stores the rate; the active one may refuse it.
    CommPort* idle = active_ == device_.get() ? static_cast<CommPort*>(simulated_.get()) : device_.get();
    active_->SetBaudRate(baud);
    if (idle)
        idle->SetBaudRate(baud);
}

void RoutedCommPort::SetCommPort(const QString& name)
{
    // Uses the port that was active before the rename, so an open port is never left behind by a
    // switch.
    if (active_->GetConnected())
        throw ECommError(commerr::kRenameOpen);
    // Example: "SIMULATED" with a simulator present selects it, while any other name, or no
    // simulator, selects the device.
    active_ = (simulated_ && name == kSimulatedPortName) ? static_cast<CommPort*>(simulated_.get()) : device_.get();
    active_->SetCommPort(name);
}

void RoutedCommPort::SetCharFormat(const CharFormat& format)
{
    device_->SetCharFormat(format);
    if (simulated_)
        simulated_->SetCharFormat(format);
}

void RoutedCommPort::MoveToThread(QThread* thread)
{
    device_->MoveToThread(thread);
    if (simulated_)
        simulated_->MoveToThread(thread);
}

std::unique_ptr<RoutedCommPort> MakeApplicationPort(bool simulate)
{
    return std::make_unique<RoutedCommPort>(std::make_unique<TCommPort>(),
                                            simulate ? std::make_unique<SimulatedCommPort>() : nullptr);
}

QStringList PortChoices(const QStringList& devicePorts, bool simulate)
{
    QStringList choices;
    if (simulate)
        choices << kSimulatedPortName;
    choices << devicePorts;
    return choices;
}

} // namespace nq
