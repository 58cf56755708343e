#include "TblFile.h"

#include "InputFile.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nq {

std::optional<QByteArray> ReadTblFile(const QString& path, QString* error)
{
    // Only what the image can hold is kept; the rest of a longer file is left.
    const InputRead read = ReadInput(path, InputLimits{kImageSize});
    if (!read.ok) {
        if (error)
            *error = read.error;
        return std::nullopt;
    }
    return read.bytes;
}

QString TblBackupName(const QString& path)
{
    const QFileInfo info(path);
    return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".BAK"));
}

TblWriteResult WriteTblFile(const QString& path, const PagerImage& image)
{
    TblWriteResult result;
    const auto bytes = image.bytes();
    // The old contents are copied, not moved, to the backup once the new
    // file is ready: the target stays in place until the new file replaces
    // it in one step. A backup name that is already taken keeps its older
    // contents and this save makes none. A backup that is due but cannot be
    // made stops the save, so that the old contents are never lost.
    const QString backup = TblBackupName(path);
    const WholeFileResult written = WriteWholeFile(
        path, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
        [&](QString* error) {
            if (!QFileInfo::exists(path) || QFileInfo::exists(backup))
                return true;
            QFile old(path);
            if (old.copy(backup)) {
                result.backedUp = true;
                return true;
            }
            *error = QStringLiteral("The backup %1 could not be made (%2); the file was left as it was.")
                         .arg(QDir::toNativeSeparators(QFileInfo(backup).absoluteFilePath()), old.errorString());
            return false;
        });
    if (!written.ok) {
        result.error = written.error;
        if (result.backedUp)
            QFile::remove(backup);
        result.backedUp = false;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace nq
