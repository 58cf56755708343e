/*
 * Builds the frameless help dialog for the reset setting. The dialog shows a read-only, unwrapped,
 * fixed-pitch teal text of the reset methods above a centred OK button that accepts it. The
 * layout's fixed-size constraint makes the dialog fit exactly around the 561 by 360 text area and
 * the button.
 */
#include "HelpWindow.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nq {

namespace {

// Joined with newlines into one plain text, so each entry is one line; the indented entries under
// a numbered item are its description.
QStringList ResetHelpLines()
{
    // The blanks are part of the layout of the fixed-pitch text.
    return {
        QStringLiteral("                      RESET FUNCTION HELP"),
        QStringLiteral(" This field sets the method to reset the audio."),
        QStringLiteral(" There are 7 methods, depending on the model."),
        QStringLiteral(" 1. Auto RESET:"),
        QStringLiteral("    Resets the audio when carrier drops."),
        QStringLiteral(" 2. Delay N sec Auto Reset:"),
        QStringLiteral("    Waits N seconds before checking carrier drop."),
        QStringLiteral(" 3. Revert SQ:"),
        QStringLiteral("    Reverts to Monitor Mode after receiving a SelCall page."),
        QStringLiteral(" 4. Manual RESET:"),
        QStringLiteral("    Resets the audio only when the Reset Switch is depressed."),
        QStringLiteral(" 5. Manual RESET Until Press Reset:"),
        QStringLiteral("    Resets the audio and record when the Reset Switch is "),
        QStringLiteral("    depressed."),
        QStringLiteral(" 6. Time-out RESET:"),
        QStringLiteral("    Resets after a selected amount of time only."),
        QStringLiteral(" 7. Delay AUTO_N with Revert:"),
        QStringLiteral("    Wait N seconds and then behave as monitor mode "),
        QStringLiteral("    until the reset button is pushed."),
    };
}

} // namespace

// With Qt::FramelessWindowHint there is no title bar, so the title set below is not shown on the
// dialog; OK, or Escape through QDialog, closes it.
TfrmHelp::TfrmHelp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("RESET FUNCTION HELP"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFixedSize(561, 360);
    // NoWrap keeps each line whole so the columns stay aligned; a longer line scrolls sideways
    // instead.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Text, QColor(0x00, 0x80, 0x80)); // teal
    Memo1->setPalette(pal);
    Memo1->setPlainText(ResetHelpLines().join(QLatin1Char('\n')));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    // SetFixedSize fixes the dialog to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace nq
