/*
 * Turns a port error code, and the system error number that may come with it, into the sentence
 * shown when a port error ends an operation.
 */
#include "CommFault.h"

namespace nq {

QString CommErrorMeaning(int code)
{
    switch (code) {
    case 1: return QStringLiteral("the baud rate was refused");
    case 6: return QStringLiteral("the port cannot be changed while it is open");
    case 7: return QStringLiteral("the port is not open");
    case 8: return QStringLiteral("the port cannot be opened (missing or in use)");
    case 9: return QStringLiteral("writing to the port failed");
    case 10: return QStringLiteral("reading from the port failed");
    case 11: return QStringLiteral("closing the port failed");
    case 12: return QStringLiteral("clearing the port's queues failed");
    case 14: return QStringLiteral("the port's settings cannot be read");
    case 15: return QStringLiteral("the port's settings cannot be applied");
    case 16: return QStringLiteral("the port's queues cannot be set up");
    case 18: return QStringLiteral("the count of waiting bytes cannot be read");
    // Codes not listed, 0 among them, get this text instead of failing.
    default: return QStringLiteral("unknown port error");
    }
}

QString CommFaultMessage(const CommFault& fault)
{
    QString text = QStringLiteral("Serial port error %1: %2.").arg(fault.code).arg(CommErrorMeaning(fault.code));
    // A system error of 0 counts as none; code 8 with system error 2 gives "Serial port error 8:
    // the port cannot be opened (missing or in use). (system error 2)".
    if (fault.systemError != 0)
        text += QStringLiteral(" (system error %1)").arg(fault.systemError);
    return text;
}

} // namespace nq
