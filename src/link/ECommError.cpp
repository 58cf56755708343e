/*
 * Turns an ECommError into text: a fixed phrase per code, a fuller description with the system
 * error text when one was recorded, and the user message for a failed open. The description is
 * built once in the constructor and kept as UTF-8, so what() returns a pointer that lives as long
 * as the exception.
 */
#include "ECommError.h"

#include <cstring>

namespace nq {

ECommError::ECommError(uint8_t code, int systemError)
    : code_(code), systemError_(systemError)
{
    what_ = CommErrorDescription(*this).toUtf8();
}

QString CommErrorText(uint8_t code)
{
    using namespace commerr;
    switch (code) {
    case kBaudRefused: return QStringLiteral("baud rate refused by the port");
    case kRenameOpen: return QStringLiteral("port name changed while the port is open");
    case kNotOpen: return QStringLiteral("port not open");
    case kOpenFailed: return QStringLiteral("port missing or in use");
    case kWriteFailed: return QStringLiteral("write to the port failed");
    case kReadFailed: return QStringLiteral("read from the port failed");
    case kCloseFailed: return QStringLiteral("closing the port failed");
    case kPurgeFailed: return QStringLiteral("purging the port queues failed");
    case kGetStateFailed: return QStringLiteral("line settings could not be read");
    case kSetStateFailed: return QStringLiteral("line settings refused by the port");
    case kSetupFailed: return QStringLiteral("queue sizes refused by the port");
    case kStatusFailed: return QStringLiteral("port status could not be read");
    // Codes with no case of their own, such as 2 to 5, 13 or 17, get this text.
    default: return QStringLiteral("unknown port error");
    }
}

QString CommErrorDescription(const ECommError& error)
{
    QString text = QStringLiteral("comm error %1: %2").arg(error.code()).arg(CommErrorText(error.code()));
    // A system error of 0 adds nothing, so code 8 alone reads "comm error 8: port missing or in
    // use".
    if (error.systemError() != 0)
        text += QStringLiteral(" (system error %1: %2)")
                    .arg(error.systemError())
                    .arg(QString::fromLocal8Bit(std::strerror(error.systemError())));
    return text;
}

QString OpenPortFailureMessage(const ECommError& error)
{
    if (error.code() == commerr::kOpenFailed)
        return QStringLiteral("Error opening comm port. Port already in use?");
    return QStringLiteral("Error opening comm port.");
}

} // namespace nq
