#include "BaseSession.h"

#include "CliSession.h"
#include "InputFile.h"
#include "PagerImage.h"

#include <cstdio>

namespace nq {

// A configuration is 1440 bytes; a longer file (a 1536-byte read dump) gives
// its first 1440. A shorter one is refused: the window would keep the rest of
// its own image, and a truncated file must not reach a pager unnoticed.
std::optional<QByteArray> ReadConfiguration(const QString& path, QString* error)
{
    const InputRead read = ReadInput(path, InputLimits{kImageSize});
    if (!read.ok) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, read.error);
        return std::nullopt;
    }
    if (read.total == 0) {
        *error = QStringLiteral("%1 is empty; a configuration holds %2 bytes").arg(path).arg(kImageSize);
        return std::nullopt;
    }
    if (read.total < kImageSize) {
        *error = QStringLiteral("%1 holds only %2 bytes; a configuration holds %3, and a short file is not used")
                     .arg(path).arg(read.total).arg(kImageSize);
        return std::nullopt;
    }
    if (read.total > kImageSize)
        std::fprintf(stderr, "nq310-cli: %s holds %lld bytes; its first %d are used\n", path.toLocal8Bit().constData(),
                     static_cast<long long>(read.total), kImageSize);
    return read.bytes;
}

Session OpenBaseSession(CliView& view, const QByteArray& bytes, const QString& path)
{
    CliSession opened(view);
    opened.Open(bytes, path);
    return opened.session();
}

} // namespace nq
