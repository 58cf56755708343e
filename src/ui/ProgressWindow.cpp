/*
 * Implements the frameless window that shows a state text and a red gauge over the main window
 * during an operation. A show that is not spontaneous centres it on the main window and disables
 * that window. A hide or close that is not spontaneous, or destroying it while visible, enables
 * the main window again and puts the gauge at zero or the nearest value in its range.
 * ProgressWindowGuard ties show and close to a scope.
 */
#include "ProgressWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace nq {

// mainWindow is held in a QPointer, so if it is deleted first, the calls below skip it.
TForm4::TForm4(QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Form4"));
    setFixedSize(330, 100);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80)); // teal
    pal.setColor(QPalette::WindowText, Qt::white);
    Panel1->setPalette(pal);

    lblState = new QLabel(Panel1);
    lblState->setObjectName(QStringLiteral("lblState"));
    lblState->setAlignment(Qt::AlignCenter);

    CGauge1 = new QProgressBar(Panel1);
    CGauge1->setObjectName(QStringLiteral("CGauge1"));
    CGauge1->setFixedSize(250, 20);
    CGauge1->setTextVisible(false);
    CGauge1->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid black; }"
                                          "QProgressBar::chunk { background: red; }"));
    CGauge1->setRange(0, 100);
    CGauge1->setValue(0);

    auto* inner = new QVBoxLayout(Panel1);
    inner->addWidget(lblState);
    inner->addWidget(CGauge1, 0, Qt::AlignHCenter);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);
}

TForm4::~TForm4()
{
    // Only a visible window has the main window disabled, so only then is it released here.
    if (isVisible())
        ReleaseMainWindow();
}

void TForm4::SetState(const QString& text) { lblState->setText(text); }
QString TForm4::State() const { return lblState->text(); }
void TForm4::SetGaugeMin(int value) { CGauge1->setMinimum(value); }
void TForm4::SetGaugeMax(int value) { CGauge1->setMaximum(value); }
void TForm4::SetGaugePosition(int value) { CGauge1->setValue(value); }
int TForm4::GaugePosition() const { return CGauge1->value(); }
void TForm4::SetGaugeVisible(bool visible) { CGauge1->setVisible(visible); }

void TForm4::setVisible(bool visible)
{
    // Kept in front of the main window without being its child.
    if (visible && mainWindow_) {
        QWidget* top = mainWindow_->window();
        if (top->windowHandle()) {
            // winId() creates the native window so that windowHandle() below is not null; the link
            // is made only when the main window already has a handle.
            winId(); // creates the window handle
            windowHandle()->setTransientParent(top->windowHandle());
        }
    }
    QWidget::setVisible(visible);
}

void TForm4::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show, such as a restore after a desktop minimise, is not a new operation: no
    // recentring and no disabling.
    if (event->spontaneous())
        return;
    if (mainWindow_) {
        QWidget* top = mainWindow_->window();
        QRect r = frameGeometry();
        r.moveCenter(top->frameGeometry().center());
        move(r.topLeft());
        mainWindow_->setEnabled(false);
    }
    // Each new operation shows the gauge again, undoing an earlier SetGaugeVisible(false).
    CGauge1->setVisible(true);
}

void TForm4::closeEvent(QCloseEvent* event)
{
    ReleaseMainWindow();
    QWidget::closeEvent(event);
}

void TForm4::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide (the desktop minimising everything) is not the end
    // of the operation.
    if (!event->spontaneous())
        ReleaseMainWindow();
}

void TForm4::ReleaseMainWindow()
{
    if (mainWindow_)
        mainWindow_->setEnabled(true);
    // Zero is clamped into the current range; for example, with a range of 10..50 the gauge goes
    // to 10.
    CGauge1->setValue(qBound(CGauge1->minimum(), 0, CGauge1->maximum()));
}

ProgressWindowGuard::ProgressWindowGuard(TForm4& form)
    : form_(&form)
{
    form.show();
}

ProgressWindowGuard::~ProgressWindowGuard()
{
    // form_ is a QPointer, so a window already deleted is not closed.
    if (form_)
        form_->close();
}

} // namespace nq
