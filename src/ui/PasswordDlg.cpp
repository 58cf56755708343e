/*
 * Asks for the password that unlocks the Advance Setting page. A right entry calls unlockAdvance,
 * clears the failure count and accepts. A wrong entry shows a warning, clears the box and counts
 * the failure; the third failure in a row closes the dialog with reject. The count lives in the
 * dialog, so it carries over between openings.
 */
#include "PasswordDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace nq {

TPasswordDlg::TPasswordDlg(MessageSink& messages, std::function<void()> unlockAdvance, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , messages_(messages)
    , unlockAdvance_(std::move(unlockAdvance))
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Password Dialog"));
    setFixedSize(233, 93);

    Label1 = new QLabel(QStringLiteral("Enter password:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 9, 150, 16);

    edtPwd = new QLineEdit(this);
    edtPwd->setObjectName(QStringLiteral("edtPwd"));
    edtPwd->setEchoMode(QLineEdit::Password);
    edtPwd->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
    edtPwd->setGeometry(8, 27, 217, 22);
    Label1->setBuddy(edtPwd);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true); // Enter
    btnOK->setGeometry(62, 59, 75, 25);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // With autoDefault off, giving Cancel the focus does not make it the default button, so Enter
    // still presses OK.
    btnCancel->setAutoDefault(false);
    btnCancel->setGeometry(150, 59, 75, 25);

    connect(btnOK, &QPushButton::clicked, this, &TPasswordDlg::btnOKClick);
    // Cancel and Escape close with the cancel result and leave the count.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TPasswordDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The box is cleared and focused on every showing, so nothing typed in an earlier opening
    // remains.
    edtPwd->clear();
    edtPwd->setFocus(Qt::OtherFocusReason);
}

void TPasswordDlg::btnOKClick()
{
    if (edtPwd->text() == kAdvancePassword) {
        unlockAdvance_();
        failures_ = 0;
        accept();
        return;
    }
    messages_.ShowMessage(QStringLiteral("Password Error!"), QStringLiteral("Password"), MessageIcon::Warning);
    edtPwd->clear();
    edtPwd->setFocus(Qt::OtherFocusReason);
    // With three tries per round, the third wrong entry in a row resets the count and rejects. The
    // next opening then starts again from zero.
    if (++failures_ >= kTriesPerRound) {
        failures_ = 0;
        reject();
    }
}

} // namespace nq
