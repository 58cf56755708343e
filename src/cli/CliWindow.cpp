/*
 * Hosts a TForm1 that is never shown, inside the command-line tool, and sends the form's messages
 * and questions to a CliView through CliMessageSink, which prints each question and answers it
 * with the refusing choice. CliWindow opens bytes through the form's file commands and hands out
 * the form's session and its two display hooks as CliWindowSteps. sink_ is declared before form_,
 * so it is built first and outlives the form; the constructor installs it on the form.
 */
#include "CliWindow.h"

#include "MainWindow.h"
#include "TblFileCommands.h"
#include "WindowOperations.h"

#include <QFileInfo>

namespace nq {

void CliMessageSink::ShowMessage(const QString& text, const QString&, MessageIcon)
{
    view_.ShowMessage(text);
}

bool CliMessageSink::AskYesNo(const QString& text, const QString&)
{
    // The note is printed with the question, and false is returned at once without reading any
    // input.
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

void CliWindow::Open(const QByteArray& bytes, const QString& path)
{
    WindowOperations* ops = WindowOperations::Of(*form_);
    Q_ASSERT(ops);
    // The path is made absolute before it is handed to the form's file commands.
    ops->FileCommands().ShowOpened(bytes, QFileInfo(path).absoluteFilePath());
}

Session& CliWindow::session()
{
    return form_->session();
}

CliWindowSteps CliWindow::Steps()
{
    TForm1& form = *form_;
    CliWindowSteps steps;
    // Both lambdas keep a reference to the form, so the returned steps are usable only while this
    // CliWindow lives; a link the form has not set is skipped.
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
