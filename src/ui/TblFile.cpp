#include "TblFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace nq {

std::optional<QByteArray> ReadTblFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size < 0)
        return std::nullopt;
    // Only what the image can hold is read; the rest of a longer file is left.
    const qint64 wanted = qMin<qint64>(size, kImageSize);
    QByteArray bytes(static_cast<int>(wanted), '\0');
    qint64 got = 0;
    while (got < wanted) {
        const qint64 n = file.read(bytes.data() + got, wanted - got);
        if (n <= 0)
            return std::nullopt;
        got += n;
    }
    file.close();
    return bytes;
}

QString TblBackupName(const QString& path)
{
    return QFileInfo(path).completeBaseName() + QStringLiteral(".BAK");
}

TblWriteResult WriteTblFile(const QString& path, const PagerImage& image)
{
    TblWriteResult result;
    if (path.isEmpty()) {
        result.error = QStringLiteral("No file name.");
        return result;
    }

    QSaveFile file(path);
    file.setDirectWriteFallback(false); // never write the target in place
    // Unbuffered, so that a short write (a full disk) shows in write()'s
    // count; a buffered QSaveFile can commit a truncated file in that case.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.error = file.errorString();
        return result;
    }
    const auto bytes = image.bytes();
    const qint64 written = file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    if (written != qint64(bytes.size())) {
        result.error = written < 0 ? file.errorString()
                                   : QStringLiteral("Only %1 of %2 bytes could be written.").arg(written).arg(bytes.size());
        file.cancelWriting();
        return result;
    }

    // The old contents are copied, not moved, to the backup: the target stays
    // in place until the new file replaces it in one step. A backup name that
    // is already taken keeps its older contents and this save makes none.
    const QString backup = TblBackupName(path);
    if (QFileInfo::exists(path))
        result.backedUp = QFile::copy(path, backup);

    if (!file.commit()) {
        result.error = file.errorString();
        if (result.backedUp)
            QFile::remove(backup);
        result.backedUp = false;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace nq
