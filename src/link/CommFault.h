#pragma once
// A serial-port failure as the programming operations see it: the port's
// error code and the system error number that came with it. The adapter
// between the operations and the port turns the port's own error into this.

#include <QString>

namespace nq {

struct CommFault {
    int code = 0;
    int systemError = 0;
};

// What an error code of the port means, in a few words.
QString CommErrorMeaning(int code);
// The message shown when a port error ends an operation, e.g.
// "Serial port error 10: reading from the port failed."
QString CommFaultMessage(const CommFault& fault);

} // namespace nq
