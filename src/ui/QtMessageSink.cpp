/*
 * Maps each MessageSink prompt to a modal QMessageBox over parent_ and turns the clicked button
 * back into the interface's result.
 */
#include "QtMessageSink.h"

#include <QMessageBox>

namespace nq {

void QtMessageSink::ShowMessage(const QString& text, const QString& caption, MessageIcon icon)
{
    // Warning is also the fallback for an icon value outside the four cases.
    QMessageBox::Icon qicon = QMessageBox::Warning;
    switch (icon) {
    case MessageIcon::Warning: qicon = QMessageBox::Warning; break;
    case MessageIcon::Information: qicon = QMessageBox::Information; break;
    case MessageIcon::Error: qicon = QMessageBox::Critical; break;
    case MessageIcon::None: qicon = QMessageBox::NoIcon; break;
    }
    QMessageBox box(qicon, caption, text, QMessageBox::Ok, parent_);
    box.exec();
}

// The program's questions carry the exclamation icon, like its warnings.
bool QtMessageSink::AskYesNo(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, parent_);
    // Enter picks Yes; closing the box, or any answer other than Yes, gives false.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool QtMessageSink::AskOkCancel(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Ok);
    // Only Ok gives true; closing the box counts as a refusal.
    return box.exec() == QMessageBox::Ok;
}

SaveChoice QtMessageSink::AskSaveDiscardCancel(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    parent_);
    box.setDefaultButton(QMessageBox::Save);
    // Escape and the window's close button give Cancel, as does any result other than Save and
    // Discard.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
    default: return SaveChoice::Cancel;
    }
}

} // namespace nq
