#pragma once
// The error the serial port throws: a code saying which operation failed and
// how, plus the operating system's error number taken right after the
// failing call (0 when there is none).

#include <QString>

#include <cstdint>
#include <exception>

namespace nq {

namespace commerr {
constexpr uint8_t kBaudRefused = 1;     // SetBaudRate on an open port refused
constexpr uint8_t kRenameOpen = 6;      // SetCommPort while the port is open
constexpr uint8_t kNotOpen = 7;         // I/O on a closed port
constexpr uint8_t kOpenFailed = 8;      // missing device, or held by another program
constexpr uint8_t kWriteFailed = 9;     // write failed and the line error could not be cleared
constexpr uint8_t kReadFailed = 10;     // single-byte read failed (device gone)
constexpr uint8_t kCloseFailed = 11;
constexpr uint8_t kPurgeFailed = 12;
constexpr uint8_t kGetStateFailed = 14; // line settings could not be read at open
constexpr uint8_t kSetStateFailed = 15; // line settings refused at open
constexpr uint8_t kSetupFailed = 16;    // queue sizes refused at open
constexpr uint8_t kStatusFailed = 18;   // input count could not be read (device gone)
} // namespace commerr

class ECommError : public std::exception {
public:
    explicit ECommError(uint8_t code, int systemError = 0);

    uint8_t code() const { return code_; }
    int systemError() const { return systemError_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    uint8_t code_;
    int systemError_;
    QByteArray what_;
};

// A short human text for an error code ("port not open", ...).
QString CommErrorText(uint8_t code);
// The text with the system error number, for logs and the command line.
QString CommErrorDescription(const ECommError& error);

// What the user is told when the selected port cannot be opened:
// "Error opening comm port. Port already in use?" for code 8, else
// "Error opening comm port."
QString OpenPortFailureMessage(const ECommError& error);

} // namespace nq
