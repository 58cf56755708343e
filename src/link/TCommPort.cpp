#include "TCommPort.h"

#include <QEventLoop>
#include <QTimer>

#include <cerrno>

namespace nq {
namespace {

QSerialPort::Parity ToQt(CharFormat::Parity p)
{
    return p == CharFormat::Parity::Even ? QSerialPort::EvenParity : QSerialPort::NoParity;
}

bool IsDeviceLoss(QSerialPort::SerialPortError e)
{
    return e == QSerialPort::ResourceError || e == QSerialPort::ReadError;
}

} // namespace

TCommPort::TCommPort()
{
    QObject::connect(&serial_, &QSerialPort::errorOccurred, &serial_,
                     [this](QSerialPort::SerialPortError e) { OnError(e); });
}

TCommPort::~TCommPort()
{
    if (serial_.isOpen())
        serial_.close();
}

void TCommPort::OnError(QSerialPort::SerialPortError error)
{
    // A vanished device makes QSerialPort report read errors over and over:
    // close at the first one so that the exchange ends instead of spinning.
    if (!IsDeviceLoss(error) || !open_)
        return;
    const int err = errno;
    lost_ = true;
    lostErrno_ = err != 0 ? err : EIO;
    open_ = false;
    serial_.close();
}

void TCommPort::RequireOpen(uint8_t codeIfLost)
{
    if (lost_) {
        lost_ = false;
        throw ECommError(codeIfLost, lostErrno_);
    }
    if (!open_)
        throw ECommError(commerr::kNotOpen);
}

void TCommPort::FailIo(uint8_t code)
{
    const int err = errno;
    throw ECommError(code, err);
}

void TCommPort::OpenCommPort()
{
    if (open_)
        return;
    lost_ = false;
    if (serial_.isOpen())
        serial_.close();
    serial_.clearError();
    serial_.setPortName(name_);
    serial_.setBaudRate(baud_);
    serial_.setDataBits(format_.dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
    serial_.setParity(ToQt(format_.parity));
    serial_.setStopBits(format_.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
    serial_.setReadBufferSize(kInputQueueSize);

    errno = 0;
    if (!serial_.open(QIODevice::ReadWrite)) {
        const int err = errno;
        const auto e = serial_.error();
        serial_.clearError();
        // Missing, busy or forbidden devices cannot be opened at all; any
        // other failure happened while applying the line settings.
        const bool cannotOpen = e == QSerialPort::DeviceNotFoundError || e == QSerialPort::PermissionError
                                || e == QSerialPort::OpenError;
        throw ECommError(cannotOpen ? commerr::kOpenFailed : commerr::kSetStateFailed, err);
    }
    // Modem-control lines: a pseudo-terminal or a bare three-wire adapter
    // cannot raise them, which does not stop the link from working.
    serial_.setDataTerminalReady(true);
    serial_.setRequestToSend(true);
    serial_.clearError();
    open_ = true;
}

void TCommPort::CloseCommPort()
{
    lost_ = false;
    if (!open_)
        return;
    serial_.close();
    open_ = false;
}

void TCommPort::SetBaudRate(int baud)
{
    const int previous = baud_;
    baud_ = baud;
    if (open_ && !serial_.setBaudRate(baud)) {
        const int err = errno;
        baud_ = previous;
        serial_.clearError();
        throw ECommError(commerr::kBaudRefused, err);
    }
}

void TCommPort::SetCommPort(const QString& name)
{
    if (open_)
        throw ECommError(commerr::kRenameOpen);
    name_ = name;
}

void TCommPort::WriteBuffer(const uint8_t* data, int count)
{
    RequireOpen(commerr::kWriteFailed);
    if (count <= 0 || data == nullptr)
        return;
    errno = 0;
    if (serial_.write(reinterpret_cast<const char*>(data), count) != count)
        FailIo(commerr::kWriteFailed);
    // Synchronous like the rest of the link: the frame is on its way before
    // the reply wait starts. A slow drain is not an error (the byte count is
    // not checked); a device failure is.
    if (!serial_.waitForBytesWritten(kWriteTimeoutMs)) {
        const auto e = serial_.error();
        if (e != QSerialPort::TimeoutError && e != QSerialPort::NoError)
            FailIo(commerr::kWriteFailed);
        serial_.clearError();
    }
    if (!open_)
        RequireOpen(commerr::kWriteFailed);
}

uint8_t TCommPort::ReadByte()
{
    RequireOpen(commerr::kReadFailed);
    char c = 0;
    errno = 0;
    if (!serial_.getChar(&c))
        FailIo(commerr::kReadFailed);
    return static_cast<uint8_t>(c);
}

int TCommPort::BytesAvailable()
{
    RequireOpen(commerr::kStatusFailed);
    return static_cast<int>(serial_.bytesAvailable());
}

void TCommPort::PurgeCommPort()
{
    RequireOpen(commerr::kPurgeFailed);
    errno = 0;
    if (!serial_.clear(QSerialPort::AllDirections))
        FailIo(commerr::kPurgeFailed);
}

bool TCommPort::WaitForInput(int ms)
{
    if (!open_)
        return false;
    if (serial_.bytesAvailable() > 0)
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&serial_, &QSerialPort::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&serial_, &QSerialPort::errorOccurred, &loop, [&loop](QSerialPort::SerialPortError e) {
        if (IsDeviceLoss(e))
            loop.quit();
    });
    QObject::connect(&serial_, &QSerialPort::aboutToClose, &loop, &QEventLoop::quit);
    timer.start(ms > 0 ? ms : 0);
    loop.exec();
    return open_ && serial_.bytesAvailable() > 0;
}

} // namespace nq
