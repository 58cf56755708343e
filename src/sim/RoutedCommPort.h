#pragma once
// The program's one port object. The name chosen decides what is behind it:
// kSimulatedPortName means the in-process simulated board, any other name a
// real device through TCommPort. Settings (baud rate, character format) go
// to both, every other operation to the one the name selects.

#include "CommPort.h"
#include "SimulatedCommPort.h"

#include <QStringList>

#include <memory>

namespace nq {

inline const QString kSimulatedPortName = QStringLiteral("SIMULATED");

class RoutedCommPort final : public ForwardingCommPort {
public:
    // simulated may be null: the simulator's name then reaches the device
    // port like any other name (and fails to open there).
    RoutedCommPort(std::unique_ptr<CommPort> device, std::unique_ptr<SimulatedCommPort> simulated);

    CommPort& Device() { return *device_; }
    SimulatedCommPort* Simulated() { return simulated_.get(); }
    // The port the current name selects.
    CommPort& Active() { return *active_; }

    void SetBaudRate(int baud) override;
    void SetCommPort(const QString& name) override;
    void SetCharFormat(const CharFormat& format) override;
    // Both ports go: a rename on the new thread may switch between them.
    void MoveToThread(QThread* thread) override;

protected:
    CommPort& target() const override { return *active_; }

private:
    std::unique_ptr<CommPort> device_;
    std::unique_ptr<SimulatedCommPort> simulated_;
    CommPort* active_;
};

// The port of the program: a TCommPort, plus the simulated board (unpaced,
// factory memory) when simulate is true.
std::unique_ptr<RoutedCommPort> MakeApplicationPort(bool simulate);

// The names offered to the user: the simulator first when simulating, then
// the device ports.
QStringList PortChoices(const QStringList& devicePorts, bool simulate);

} // namespace nq
