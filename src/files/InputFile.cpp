/*
 * Reads an input once to its end, keeping only its first keepBytes bytes while total counts every
 * byte. It refuses folders, inputs over maxBytes and, on Unix, a pipe or device that stays silent
 * for noDataMs. On Unix the file is opened non-blocking and poll() guards each read; elsewhere
 * QFile reads in the same 4096-byte chunks. Both paths pass each chunk through Take, check the
 * limit after it, and clear bytes on failure, so bytes only mean something when ok is true.
 */
#include "InputFile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nq {

namespace {

// Keeps only what still fits under keepBytes but counts every byte. With keepBytes 1440, 1000
// bytes already kept and a 4096-byte chunk, room is 440: 440 bytes are appended and total grows by
// 4096. With keepBytes 0 nothing is kept.
void Take(InputRead& result, const char* data, qint64 n, const InputLimits& limits)
{
    const qint64 room = limits.keepBytes - result.bytes.size();
    if (room > 0)
        result.bytes.append(data, static_cast<qsizetype>(qMin(room, n)));
    result.total += n;
}

QString TooLong(const InputLimits& limits)
{
    return QStringLiteral("it holds more than %1 bytes").arg(limits.maxBytes);
}

} // namespace

#ifdef Q_OS_UNIX

InputRead ReadInput(const QString& path, const InputLimits& limits)
{
    InputRead result;
    // Non-blocking, so that a FIFO nobody writes to does not hold the
    // program in open(); the waiting is done by poll() below, with a limit.
    const QByteArray native = QFile::encodeName(path);
    int fd;
    // open() is retried when a signal interrupts it; any other failure reports strerror's text.
    do {
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.error = QString::fromLocal8Bit(std::strerror(errno));
        return result;
    }
    struct stat st {};
    // A folder opens read-only here, so it is refused by its mode. If fstat itself fails, the read
    // loop goes on regardless.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        result.error = QStringLiteral("it is a folder");
        return result;
    }

    char chunk[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The wait starts again before every read, so noDataMs limits the silence between chunks,
        // not the time of the whole read.
        const int ready = ::poll(&p, 1, limits.noDataMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            result.error = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        if (ready == 0) {
            result.error = QStringLiteral("it gave no data for %1 seconds").arg(limits.noDataMs / 1000.0);
            break;
        }
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            // With O_NONBLOCK a read can find nothing even after poll reported the input ready;
            // the loop then polls again.
            if (errno == EINTR || errno == EAGAIN)
                continue;
            result.error = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        if (n == 0) {
            result.ok = true; // end of file
            break;
        }
        Take(result, chunk, n, limits);
        // The limit is checked after the chunk is counted, so an input of exactly maxBytes passes
        // and a longer one is refused.
        if (result.total > limits.maxBytes) {
            result.error = TooLong(limits);
            break;
        }
    }
    ::close(fd);
    if (!result.ok)
        result.bytes.clear();
    return result;
}

#else

// Elsewhere there are no FIFOs to hang on; the file is read to its end.
InputRead ReadInput(const QString& path, const InputLimits& limits)
{
    InputRead result;
    if (QFileInfo(path).isDir()) {
        result.error = QStringLiteral("it is a folder");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.error = file.errorString();
        return result;
    }
    char chunk[4096];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0) {
            result.error = file.errorString();
            break;
        }
        if (n == 0) {
            result.ok = true;
            break;
        }
        Take(result, chunk, n, limits);
        if (result.total > limits.maxBytes) {
            result.error = TooLong(limits);
            break;
        }
    }
    if (!result.ok)
        result.bytes.clear();
    return result;
}

#endif

} // namespace nq
