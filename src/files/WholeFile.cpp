#include "WholeFile.h"

#include <QSaveFile>

namespace nq {

WholeFileResult WriteWholeFile(const QString& path, const QByteArray& bytes,
                               const std::function<bool(QString* error)>& beforeReplace)
{
    WholeFileResult result;
    if (path.isEmpty()) {
        result.error = QStringLiteral("No file name.");
        return result;
    }
    QSaveFile file(path);
    file.setDirectWriteFallback(false); // never write the target in place
    // Unbuffered, so that a short write shows in write()'s count; a buffered
    // file can lose the failure of its last flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.error = file.errorString();
        return result;
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            result.error = n < 0 ? file.errorString()
                                 : QStringLiteral("Only %1 of %2 bytes could be written.").arg(done).arg(bytes.size());
            file.cancelWriting();
            return result;
        }
        done += n;
    }
    if (beforeReplace && !beforeReplace(&result.error)) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace nq
