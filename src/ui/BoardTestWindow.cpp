/*
 * Builds a fixed 380 by 100 borderless top-level window: a 48-pixel icon on the left, and a bold
 * title and a status line stacked beside it. Each time the program shows it, it moves itself to
 * the centre of the primary screen's available area.
 */
#include "BoardTestWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace nq {

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form3"));
    setFixedSize(380, 100);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));

    Label1 = new QLabel(QStringLiteral("NQ310_5C Programmer"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setBold(true);
    // The title's font is 1.3 times the label's default point size.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    Label1->setFont(big);

    Label2 = new QLabel(QStringLiteral("Target board testing ....."), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    auto* texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(Label2);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Image1);
    // Stretch 1 gives the text column all the width the icon does not need.
    layout->addLayout(texts, 1);
}

void TForm3::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events the window system sends on its own leave the position alone. Only a show the
    // program asks for recentres the window.
    if (event->spontaneous())
        return;
    // Centred on the desktop, not on a window.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

} // namespace nq
