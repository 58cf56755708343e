#pragma once
// The serial port as the rest of the program sees it. TCommPort drives a real
// device; the simulated board and the routing port of the window implement
// the same operations, so every operation runs unchanged on either.
//
// Every I/O operation on a closed port throws ECommError code 7; the other
// failures carry the codes listed in ECommError.h.

#include "ECommError.h"

#include <QString>

#include <cstdint>
#include <optional>

class QThread;

namespace nq {

constexpr int kLinkBaudRate = 9600;
constexpr int kLinkFormat = 1; // 8 data bits, no parity, 1 stop bit

struct CharFormat {
    enum class Parity { None, Even };
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;
    bool operator==(const CharFormat&) const = default;
};

// SetupPort's format argument: 0 gives 7 data bits, even parity, 2 stop bits;
// any other value 8 data bits, no parity, and 1 stop bit for 1, 2 otherwise.
CharFormat CharFormatFromArg(int format);

class CommPort {
public:
    virtual ~CommPort() = default;

    // Does nothing when already open. Code 8 when the device is missing or
    // held by another program; 14/15/16 when its settings are refused.
    virtual void OpenCommPort() = 0;
    // Does nothing when closed.
    virtual void CloseCommPort() = 0;
    // Stored; applied at once when open (code 1 on refusal, old rate kept).
    virtual void SetBaudRate(int baud) = 0;
    virtual int GetBaudRate() const = 0;
    // Code 6 when the port is open; the name is then unchanged.
    virtual void SetCommPort(const QString& name) = 0;
    virtual QString GetCommPort() const = 0;
    // Used from the next open on.
    virtual void SetCharFormat(const CharFormat& format) = 0;
    virtual CharFormat GetCharFormat() const = 0;
    virtual bool GetConnected() const = 0;

    // All bytes in one write; nothing for a count of 0 or a null pointer.
    virtual void WriteBuffer(const uint8_t* data, int count) = 0;
    // One byte; call only when BytesAvailable() reported one.
    virtual uint8_t ReadByte() = 0;
    virtual int BytesAvailable() = 0;
    // Empties the input and output queues.
    virtual void PurgeCommPort() = 0;

    // Returns as soon as input waits (true), or the port failed or closed,
    // or ms milliseconds passed (false). Pending events are processed while
    // it waits; it never sleeps past the arrival of data.
    virtual bool WaitForInput(int ms) = 0;

    // Hands the port to another thread, which uses it from then on (a
    // port that waits on a thread's event loop must live on that thread).
    // Called on the thread that uses the port now, never during an I/O
    // call. Ports without thread ties ignore it.
    virtual void MoveToThread(QThread* thread) { (void)thread; }

    // The one call that (re)opens the port: character format from the
    // format argument, then CloseCommPort, SetBaudRate, SetCommPort,
    // OpenCommPort, in this order.
    void SetupPort(int baud, const QString& name, int format);
};

// A port that hands every operation to another port: the base of ports that
// route, count or interrupt what goes to the one behind them. A subclass
// overrides only what it changes.
class ForwardingCommPort : public CommPort {
public:
    void OpenCommPort() override { target().OpenCommPort(); }
    void CloseCommPort() override { target().CloseCommPort(); }
    void SetBaudRate(int baud) override { target().SetBaudRate(baud); }
    int GetBaudRate() const override { return target().GetBaudRate(); }
    void SetCommPort(const QString& name) override { target().SetCommPort(name); }
    QString GetCommPort() const override { return target().GetCommPort(); }
    void SetCharFormat(const CharFormat& format) override { target().SetCharFormat(format); }
    CharFormat GetCharFormat() const override { return target().GetCharFormat(); }
    bool GetConnected() const override { return target().GetConnected(); }
    void WriteBuffer(const uint8_t* data, int count) override { target().WriteBuffer(data, count); }
    uint8_t ReadByte() override { return target().ReadByte(); }
    int BytesAvailable() override { return target().BytesAvailable(); }
    void PurgeCommPort() override { target().PurgeCommPort(); }
    bool WaitForInput(int ms) override { return target().WaitForInput(ms); }
    void MoveToThread(QThread* thread) override { target().MoveToThread(thread); }

protected:
    // The port the operations go to now.
    virtual CommPort& target() const = 0;
};

// Opens the named port the way every operation does (9600 8N1, then both
// queues purged). On failure the port is left closed and the error returned;
// the caller decides whether the user hears of it (OpenPortFailureMessage).
std::optional<ECommError> OpenLinkPort(CommPort& port, const QString& name);

} // namespace nq
