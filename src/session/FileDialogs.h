#pragma once
// The open and save dialogs of the File menu, behind a small interface so that
// the file commands can be driven by a script in tests.

#include <QString>

namespace nq {

// One filter entry for configuration files, and the extension appended to a
// name typed without one.
inline const QString kTblFilter = QStringLiteral("Table files (*.tbl)");
inline const QString kTblDefaultSuffix = QStringLiteral("tbl");

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Asks for an existing file to open. Returns its path, or an empty string
    // when the user cancels.
    virtual QString AskOpenPath(const QString& startFolder) = 0;
    // Asks for a file to save to (an existing one is taken without a warning:
    // the backup keeps its old contents). Empty when the user cancels.
    virtual QString AskSavePath(const QString& startFolder) = 0;
};

} // namespace nq
