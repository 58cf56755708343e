#pragma once
// The configuration file: the raw 1440-byte image, no header, no trailer.

#include "PagerImage.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace nq {

// The leading bytes of the file, at most kImageSize of them (a longer file,
// such as a 1536-byte read dump, gives its first 1440). The file is read to
// its end whatever its size claims, so a pipe works. Empty optional, with the
// reason in *error, when it cannot be opened or read, is a folder, or is a
// FIFO or device that gives no data.
std::optional<QByteArray> ReadTblFile(const QString& path, QString* error = nullptr);

// The backup name of a file: beside it, its base name (last extension
// removed) followed by ".BAK". A bare name gives a bare name, resolved
// against the current folder as the file itself is.
QString TblBackupName(const QString& path);

struct TblWriteResult {
    bool ok = false;
    bool backedUp = false; // the previous contents went to the backup name
    QString error;         // why the file could not be written
};

// Writes the image's 1440 bytes to path. When path already exists and the
// backup name is free, its previous contents are kept under the backup name;
// when the backup name is taken the old file is simply replaced. A backup
// that is due but cannot be made fails the save and leaves the old file. The new
// contents go to a temporary file in the target's folder first and replace the
// target only once completely written, so a failed write leaves the target and
// any backup as they were.
TblWriteResult WriteTblFile(const QString& path, const PagerImage& image);

} // namespace nq
