#pragma once
// Several simulated boards behind one port object, chosen by port name the
// way a real port object reaches different devices. A name with no board
// behind it is a port that does not exist (opening it fails with code 8).

#include "CommPort.h"
#include "SimulatedCommPort.h"

#include <map>
#include <memory>

namespace nq {

class SimulatedPorts final : public ForwardingCommPort {
public:
    SimulatedPorts() { missing_.SetPresent(false); }

    SimulatedCommPort& Add(const QString& name)
    {
        auto& port = ports_[name];
        port = std::make_unique<SimulatedCommPort>();
        port->SetCommPort(name);
        return *port;
    }
    SimulatedCommPort& operator[](const QString& name) { return *ports_.at(name); }
    // The port the current name selects.
    SimulatedCommPort& Active() { return *active_; }

    void SetBaudRate(int baud) override
    {
        active_->SetBaudRate(baud);
        baud_ = baud;
    }
    int GetBaudRate() const override { return baud_; }
    void SetCommPort(const QString& name) override
    {
        if (active_->GetConnected())
            throw ECommError(commerr::kRenameOpen);
        auto it = ports_.find(name);
        active_ = it == ports_.end() ? &missing_ : it->second.get();
        active_->SetBaudRate(baud_);
        active_->SetCharFormat(format_);
        name_ = name;
    }
    QString GetCommPort() const override { return name_; }
    void SetCharFormat(const CharFormat& format) override
    {
        format_ = format;
        active_->SetCharFormat(format);
    }
    CharFormat GetCharFormat() const override { return format_; }

protected:
    CommPort& target() const override { return *active_; }

private:
    std::map<QString, std::unique_ptr<SimulatedCommPort>> ports_;
    SimulatedCommPort missing_;
    SimulatedCommPort* active_ = &missing_;
    QString name_ = QStringLiteral("COM1");
    int baud_ = kLinkBaudRate;
    CharFormat format_;
};

} // namespace nq
