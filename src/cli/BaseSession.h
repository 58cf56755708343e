#pragma once
// The configuration that the commands taking --in FILE.tbl program: the file
// read once, then opened as the programmer window opens it (in the
// session's form, without a window).

#include "CliView.h"
#include "Session.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace nq {

// FILE.tbl read to its end: at least 1440 bytes (a longer file gives its
// first 1440, noted on stderr). Otherwise the reason, for a usage error.
std::optional<QByteArray> ReadConfiguration(const QString& path, QString* error);

// The session of a programmer that has just opened bytes read from path, as
// File > Open does; its messages go to view.
Session OpenBaseSession(CliView& view, const QByteArray& bytes, const QString& path);

} // namespace nq
