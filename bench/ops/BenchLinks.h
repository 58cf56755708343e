#pragma once
// Pieces the operation benchmarks share: a port that counts the bytes on the
// line, a link that leaves out the prescribed pauses (and adds them up), and
// a view that shows nothing.

#include "FrameProgrammerLink.h"
#include "OperationView.h"
#include "SimulatedCommPort.h"

#include <cstdio>

namespace nq::bench {

// Counts the bytes that cross the line in both directions.
class CountingPort final : public ForwardingCommPort {
public:
    explicit CountingPort(CommPort& inner) : inner_(inner) {}
    qint64 sent = 0, received = 0;

    void WriteBuffer(const uint8_t* data, int count) override
    {
        inner_.WriteBuffer(data, count);
        sent += count;
    }
    uint8_t ReadByte() override
    {
        ++received;
        return inner_.ReadByte();
    }

protected:
    CommPort& target() const override { return inner_; }

private:
    CommPort& inner_;
};

// The closing pause is prescribed, not link time: leave it out of the figure.
class NoPauseLink final : public ProgrammerLink {
public:
    explicit NoPauseLink(ProgrammerLink& inner) : inner_(inner) {}
    int pausedMs = 0;
    bool Connected() const override { return inner_.Connected(); }
    bool OpenSelectedPort() override { return inner_.OpenSelectedPort(); }
    void SelectPort(const QString& name) override { inner_.SelectPort(name); }
    void ClosePort() override { inner_.ClosePort(); }
    void PurgePort() override { inner_.PurgePort(); }
    bool CheckBoard() override { return inner_.CheckBoard(); }
    bool ReadMemory(std::span<uint8_t> out, int a, int n) override { return inner_.ReadMemory(out, a, n); }
    bool WriteMemory(const PagerImage& i, int a, int n) override { return inner_.WriteMemory(i, a, n); }
    bool VerifyMemory(const PagerImage& i, int a, int n) override { return inner_.VerifyMemory(i, a, n); }
    void SendTestCommand(uint8_t s, uint8_t a, uint8_t b, uint8_t c) override { inner_.SendTestCommand(s, a, b, c); }
    void SendBoardReset() override { inner_.SendBoardReset(); }
    void PauseWithMessages(int ms) override { pausedMs += ms; }

private:
    ProgrammerLink& inner_;
};

class QuietView final : public OperationView {
public:
    QString lastState;
    void SetStatusText(const QString&) override {}
    void OpenProgressWindow() override {}
    void CloseProgressWindow() override {}
    void SetStateText(const QString& t) override { lastState = t; }
    void SetGaugeRange(int, int) override {}
    void SetGaugePosition(int) override {}
    void SetGaugeVisible(bool) override {}
    void ShowMessage(const QString& t) override { std::fprintf(stderr, "message: %s\n", qPrintable(t)); }
    void SetVersionText(const QString&) override {}
    void SetVersionVisible(bool) override {}
    void SetSerialNumberText(const QString&) override {}
    void FocusSerialNumber() override {}
    void SetMainWindowEnabled(bool) override {}
    void SelectPortItem(int) override {}
    QString StartupFolder() const override { return folder; }
    QString folder = QStringLiteral("."); // where a production run's log goes
};


} // namespace nq::bench
