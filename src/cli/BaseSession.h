#pragma once
// The configuration that the commands taking --in FILE.tbl program: the file
// read once, then opened as the programmer window opens it.

#include "CliView.h"
#include "Session.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace nq {

// FILE.tbl read to its end: at least 1440 bytes (a longer file gives its
// first 1440, noted on stderr). Otherwise the reason, for a usage error.
std::optional<QByteArray> ReadConfiguration(const QString& path, QString* error);

// The session of a window that has just opened bytes read from path; its
// messages go to view. Needs a QApplication.
Session OpenBaseSession(CliView& view, const QByteArray& bytes, const QString& path);

} // namespace nq
