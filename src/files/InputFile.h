#pragma once
// Reads an input the user names (a file, a pipe, /dev/stdin, a FIFO) once,
// until its end. Its size is never trusted: a pipe says 0, a device says
// anything. What cannot be a file of bytes is refused with a reason instead
// of blocking or reading for ever: a folder, a FIFO or device that gives no
// data for noDataMs, an input far longer than anything the program reads.

#include <QByteArray>
#include <QString>

namespace nq {

struct InputRead {
    bool ok = false;
    QByteArray bytes;  // the leading bytes, at most keepBytes of them
    qint64 total = 0;  // every byte the input gave
    QString error;     // why the input was refused, when !ok
};

struct InputLimits {
    qint64 keepBytes = 0;             // how many leading bytes the caller uses
    qint64 maxBytes = 1 << 20;        // more than this is not an input of ours
    int noDataMs = 5000;              // silence that ends the wait for a pipe or device
};

InputRead ReadInput(const QString& path, const InputLimits& limits);

} // namespace nq
