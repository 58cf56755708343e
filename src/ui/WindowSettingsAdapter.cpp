/*
 * Reads and drives a settings window's widgets by object name, so that values are applied through
 * the window's own handlers. WindowControls maps names to widgets once, at construction. It
 * reports a control's text, check, enabled and visible state. It applies values by focusing and
 * typing into a line edit, picking a combo item, or clicking a button, then settles the event
 * queue and collects what RecordingSink recorded. HiddenSettingsWindow owns the form and wires in
 * the sink and inert providers before any showing. Typing only proceeds once the box really holds
 * focus, so PrepareForEditing must succeed before EnterText can work.
 */
#include "WindowSettingsAdapter.h"

#include "DecoderTiming.h"
#include "MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace nq {

namespace {

// The page (tab) a control sits on, or the window when it sits on none.
QWidget* PageOf(const TForm1& form, QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        QWidget* parent = p->parentWidget();
        // For box → group → page → stack → tab widget, the walk stops at the page, since the
        // page's parent (the stack) has PageControl1 as its parent.
        if (parent && parent->parentWidget() == form.PageControl1)
            return p; // the stack inside the tab widget holds the pages
        if (p == &form)
            return p;
    }
    // When the walk meets neither a page nor the form, the widget's top-level window stands in.
    return w->window();
}

void Settle()
{
    // Queued focus returns and deferred handler work run before the next
    // action, as they would between two user actions.
    QCoreApplication::processEvents();
    // The second pass handles events posted while the first pass ran.
    QCoreApplication::processEvents();
}

} // namespace

WindowControls::WindowControls(TForm1& form, RecordingSink* messages) : form_(form), messages_(messages)
{
    // Unnamed widgets are skipped, and for a repeated name the first widget found keeps the entry.
    for (QWidget* w : form.findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !widgets_.contains(w->objectName()))
            widgets_.insert(w->objectName(), w);
}

QWidget* WindowControls::Widget(const QString& control) const
{
    return widgets_.value(control, nullptr);
}

ControlState WindowControls::State(const QString& control) const
{
    ControlState st;
    QWidget* w = Widget(control);
    if (!w)
        return st;
    st.exists = true;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        st.text = e->text();
    else if (auto* c = qobject_cast<QComboBox*>(w))
        st.text = c->currentIndex() < 0 ? QString() : c->currentText();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        st.text = b->text();
        st.checked = b->isChecked();
    } else if (auto* l = qobject_cast<QLabel*>(w))
        st.text = l->text();
    st.enabled = w->isEnabled();
    QWidget* page = PageOf(form_, w);
    // A control on a page that is not in front still counts as visible if it would show once its
    // page is brought forward; a page or the form itself always counts.
    st.visible = page == w || w->isVisibleTo(page);
    return st;
}

EditOutcome WindowControls::Done()
{
    EditOutcome out;
    out.done = true;
    if (messages_)
        out.messages = messages_->Take();
    return out;
}

EditOutcome WindowControls::EnterText(const QString& control, const QString& text)
{
    EditOutcome out;
    auto* box = qobject_cast<QLineEdit*>(Widget(control));
    if (!box)
        return out;
    // Its page in front, as a user would have it to reach the box.
    QWidget* page = PageOf(form_, box);
    // Only tabs have an index; the form itself gives -1 and causes no switch.
    if (form_.PageControl1->indexOf(page) >= 0 && form_.PageControl1->currentWidget() != page) {
        form_.PageControl1->setCurrentWidget(page);
        Settle();
    }
    box->setFocus(Qt::MouseFocusReason);
    Settle();
    // When focus did not land, for example because the window is not active, nothing is typed and
    // the outcome stays not done.
    if (QApplication::focusWidget() != box)
        return out;
    for (const QChar c : text) {
        // Key code 0 with the character as text, so the box's key filters see each character as a
        // typed one.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
    // Moving focus away triggers the box's leave handling, which decides and stores the value.
    form_.FocusSink();
    Settle();
    return Done();
}

EditOutcome WindowControls::PickItem(const QString& control, const QString& item)
{
    EditOutcome out;
    auto* list = qobject_cast<QComboBox*>(Widget(control));
    if (!list)
        return out;
    const int index = list->findText(item, Qt::MatchExactly);
    if (index < 0)
        return out;
    list->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the signal is sent here as a user's pick would
    // send it.
    emit list->activated(index);
    Settle();
    return Done();
}

EditOutcome WindowControls::Click(const QString& control)
{
    EditOutcome out;
    auto* button = qobject_cast<QAbstractButton*>(Widget(control));
    if (!button)
        return out;
    button->click();
    Settle();
    return Done();
}

void RecordingSink::ShowMessage(const QString& text, const QString&, MessageIcon)
{
    messages_ << text;
}

bool RecordingSink::AskYesNo(const QString&, const QString&)
{
    return true;
}

bool RecordingSink::AskOkCancel(const QString&, const QString&)
{
    return true;
}

SaveChoice RecordingSink::AskSaveDiscardCancel(const QString&, const QString&)
{
    return SaveChoice::Cancel;
}

QStringList RecordingSink::Take()
{
    // Returns the kept messages and leaves the list empty.
    return std::exchange(messages_, {});
}

HiddenSettingsWindow::HiddenSettingsWindow() : form_(std::make_unique<TForm1>())
{
    form_->SetMessageSink(&sink_);
    // Nothing of a first showing may reach a port or a file.
    form_->SetPortListProvider([] { return QStringList{}; });
    form_->SetStartupProbe([] {});
    form_->SetDefaultFileLoader([] {});
    controls_ = std::make_unique<WindowControls>(*form_, &sink_);
}

HiddenSettingsWindow::~HiddenSettingsWindow() = default;

PagerImage& HiddenSettingsWindow::image()
{
    return form_->image();
}

QStringList HiddenSettingsWindow::Load(const PagerImage& image)
{
    // Drops earlier messages so that only this load's messages are returned.
    sink_.Take();
    form_->image() = image;
    // Units are set before the refresh so that times are shown in the image's unit.
    form_->BringTimingUnitsToFront(TimeUnitForImage(form_->image()));
    form_->RefreshFromImage();
    return sink_.Take();
}

bool HiddenSettingsWindow::PrepareForEditing()
{
    form_->ShowAdvancePage();
    form_->show();
    form_->activateWindow();
    // Waits up to five seconds for activation, handling events in 20 ms slices.
    QDeadlineTimer deadline(5000);
    while (!form_->isActiveWindow() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    Settle(); // the first showing, queued
    // Messages from the first showing are discarded.
    sink_.Take();
    return form_->isActiveWindow();
}

} // namespace nq
