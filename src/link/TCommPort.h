#pragma once
// The real serial port: a device opened by name (COM3, ttyUSB0, or a typed
// path such as /dev/pts/4 or a udev symlink), 9600 8N1 by default, DTR and
// RTS raised, no flow control, 500 ms write time-out, opened exclusively so
// that a second opener gets code 8.
//
// A device that vanishes while open (an unplugged adapter) closes the port;
// the next operation throws the error that the loss caused, once, and every
// one after that code 7.

#include "CommPort.h"

#include <QSerialPort>
#include <QThread>

namespace nq {

class TCommPort final : public CommPort {
public:
    TCommPort();
    ~TCommPort() override;
    TCommPort(const TCommPort&) = delete;
    TCommPort& operator=(const TCommPort&) = delete;

    void OpenCommPort() override;
    void CloseCommPort() override;
    void SetBaudRate(int baud) override;
    int GetBaudRate() const override { return baud_; }
    void SetCommPort(const QString& name) override;
    QString GetCommPort() const override { return name_; }
    void SetCharFormat(const CharFormat& format) override { format_ = format; }
    CharFormat GetCharFormat() const override { return format_; }
    bool GetConnected() const override { return open_; }

    void WriteBuffer(const uint8_t* data, int count) override;
    uint8_t ReadByte() override;
    int BytesAvailable() override;
    void PurgeCommPort() override;
    bool WaitForInput(int ms) override;
    // The QSerialPort and its notifiers go along, open or closed.
    void MoveToThread(QThread* thread) override { serial_.moveToThread(thread); }

    static constexpr int kWriteTimeoutMs = 500;
    static constexpr int kInputQueueSize = 32768;

private:
    void OnError(QSerialPort::SerialPortError error);
    // Throws the pending loss once (with codeIfLost), then 7 while closed.
    void RequireOpen(uint8_t codeIfLost);
    void FailIo(uint8_t code);

    QSerialPort serial_;
    QString name_ = QStringLiteral("COM1");
    int baud_ = kLinkBaudRate;
    CharFormat format_;
    bool open_ = false;
    bool lost_ = false;
    int lostErrno_ = 0;
};

} // namespace nq
