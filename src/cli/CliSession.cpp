/*
 * Hosts a programmer form with no window. Messages go to the tool's view, questions are printed
 * and answered with the choice that changes nothing, and file dialogs return empty paths. A
 * CliSession starts its form on construction, and Open passes bytes already read through the same
 * file command that shows an opened file.
 */
#include "CliSession.h"

#include "FileDialogs.h"
#include "TblFileCommands.h"

#include <QDir>
#include <QFileInfo>

namespace nq {

void CliMessageSink::ShowMessage(const QString& text, const QString&, MessageIcon)
{
    view_.ShowMessage(text);
}

bool CliMessageSink::AskYesNo(const QString& text, const QString&)
{
    view_.ShowMessage(text + QStringLiteral("\n(no one to answer here: taken as No)"));
    return false;
}

SaveChoice CliMessageSink::AskSaveDiscardCancel(const QString& text, const QString&)
{
    view_.ShowMessage(text + QStringLiteral("\n(no one to answer here: taken as Cancel)"));
    return SaveChoice::Cancel;
}

bool CliMessageSink::AskOkCancel(const QString& text, const QString&)
{
    view_.ShowMessage(text + QStringLiteral("\n(no one to answer here: taken as Cancel)"));
    return false;
}

namespace {

// The tool opens the file it was given: it has no dialogs to ask with.
class NoFileDialogs final : public FileDialogs {
public:
    QString AskOpenPath(const QString&) override { return {}; }
    QString AskSavePath(const QString&) override { return {}; }
};

} // namespace

CliSession::CliSession(CliView& view)
    : sink_(view), session_(QDir::currentPath()), form_(std::make_unique<ViewForm>(session_, sink_))
{
    form_->Start();
}

CliSession::~CliSession() = default;

void CliSession::Open(const QByteArray& bytes, const QString& path)
{
    NoFileDialogs dialogs;
    TblFileCommands files(session_.image(), session_.factoryImage(), sink_, dialogs, session_.StartupFolder(),
                          form_->FileHooks());
    // A relative path is made absolute against the process's current directory before it is shown.
    files.ShowOpened(bytes, QFileInfo(path).absoluteFilePath());
}

} // namespace nq
