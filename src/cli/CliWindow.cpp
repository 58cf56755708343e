#include "CliWindow.h"

#include "FileDialogs.h"
#include "MainWindow.h"
#include "TblFileCommands.h"
#include "WindowOperations.h"

#include <QDir>

namespace nq {

namespace {

// The open dialog answered with one path.
class GivenPath final : public FileDialogs {
public:
    explicit GivenPath(QString path) : path_(std::move(path)) {}
    QString AskOpenPath(const QString&) override { return path_; }
    QString AskSavePath(const QString&) override { return {}; }

private:
    QString path_;
};

} // namespace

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

CliWindow::CliWindow(CliView& view) : sink_(view), form_(std::make_unique<TForm1>())
{
    form_->SetMessageSink(&sink_);
}

CliWindow::~CliWindow() = default;

bool CliWindow::Open(const QString& path, QString* error)
{
    WindowOperations* ops = WindowOperations::Of(*form_);
    if (!ops) {
        *error = QStringLiteral("the window has no file commands");
        return false;
    }
    // The window's Open makes the file's folder current, as its dialog
    // does; the tool's relative paths must keep meaning what they meant.
    const QString folder = QDir::currentPath();
    GivenPath dialog(path);
    ops->SetFileDialogs(&dialog);
    const bool opened = ops->FileCommands().OpenTbl();
    ops->SetFileDialogs(nullptr);
    QDir::setCurrent(folder);
    if (!opened)
        *error = QStringLiteral("cannot read %1").arg(path);
    return opened;
}

Session& CliWindow::session()
{
    return form_->session();
}

CliWindowSteps CliWindow::Steps()
{
    TForm1& form = *form_;
    CliWindowSteps steps;
    steps.showReceiverPresets = [&form](bool narrowBandWritten) {
        if (form.links.showReceiverPresets)
            form.links.showReceiverPresets(narrowBandWritten);
    };
    steps.showOneChannel = [&form](const OneChannelEffects& effects) {
        if (form.links.showOneChannel)
            form.links.showOneChannel(effects);
    };
    return steps;
}

} // namespace nq
