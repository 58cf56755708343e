#pragma once
// Writes a file whole or not at all. The bytes go to a temporary file beside
// the target, every write's count is checked (a full disk shows up there, not
// in a later flush nobody looks at), and only a complete file replaces the
// target. On failure the target keeps its old contents and the caller gets
// the reason to report.

#include <QByteArray>
#include <QString>

#include <functional>

namespace nq {

struct WholeFileResult {
    bool ok = false;
    QString error; // why nothing was written, when !ok
};

// beforeReplace runs once the new contents are safely written and just before
// they replace the target; returning false (with *error set) abandons the
// write and leaves the target untouched.
WholeFileResult WriteWholeFile(const QString& path, const QByteArray& bytes,
                               const std::function<bool(QString* error)>& beforeReplace = {});

} // namespace nq
