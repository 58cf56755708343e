#pragma once
#include "FileDialogs.h"

class QWidget;

namespace nq {

// FileDialogs with QFileDialog: filter "Table files (*.tbl)", default
// extension "tbl", empty file name at start.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    QString AskOpenPath(const QString& startFolder) override;
    QString AskSavePath(const QString& startFolder) override;

private:
    QWidget* parent_;
};

// The name with ".tbl" appended when it has no extension; the dialog already
// does this for names typed into it, this covers dialogs that do not.
QString WithTblSuffix(const QString& path);

} // namespace nq
