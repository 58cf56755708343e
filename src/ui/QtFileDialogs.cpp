/*
 * Implements the open and save prompts with one QFileDialog set up for table files. Both return an
 * empty string when the user cancels or nothing is selected.
 */
#include "QtFileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace nq {

namespace {

QString RunDialog(QWidget* parent, const QString& startFolder, bool save)
{
    QFileDialog dialog(parent, QString(), startFolder, kTblFilter);
    dialog.setObjectName(save ? QStringLiteral("SaveDialog1") : QStringLiteral("OpenDialog1"));
    dialog.setDefaultSuffix(kTblDefaultSuffix);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // With overwrite confirmation off, choosing an existing file for saving returns it without
        // a question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return {};
    // Save paths get the suffix even when the dialog did not add it.
    return save ? WithTblSuffix(files.first()) : files.first();
}

} // namespace

QString QtFileDialogs::AskOpenPath(const QString& startFolder)
{
    return RunDialog(parent_, startFolder, false);
}

QString QtFileDialogs::AskSavePath(const QString& startFolder)
{
    return RunDialog(parent_, startFolder, true);
}

QString WithTblSuffix(const QString& path)
{
    // A path with any extension is returned unchanged. For example, "a.txt" stays as it is, while
    // "a" and "a." both become "a.tbl".
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    QString out = path;
    if (!out.endsWith(QLatin1Char('.')))
        out += QLatin1Char('.');
    return out + kTblDefaultSuffix;
}

} // namespace nq
