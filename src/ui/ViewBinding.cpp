/*
 * Pairs each control of the ViewForm with the window's widget of the same name and keeps the two
 * in step in both directions. Widget signals feed user edits into the controls, and Changed pushes
 * control changes out to the widgets. The showing_ flag keeps a pushed change from echoing back
 * into its control. The binding also acts as the form's host, passing focus, cursor and tone-table
 * requests on to TForm1. ConnectEvents must run after construction, once the form's editors are
 * attached, and the destructor detaches from every control and from the view.
 */
#include "ViewBinding.h"

#include "FocusEvents.h"
#include "MainWindow.h"
#include "PlectronToneTableDialog.h"
#include "ToneTableDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <stdexcept>

namespace nq {

namespace {

// Copies the key, modifiers and text into the form's own KeyPress value, so the form's key
// handlers never see a Qt event.
KeyPress KeyPressOf(const QKeyEvent* e)
{
    return KeyPress{e->key(), e->modifiers(), e->text()};
}

} // namespace

ViewBinding::ViewBinding(TForm1& form, ViewForm& view) : QObject(&form), form_(form), view_(view)
{
    // Only named widgets are indexed; if two widgets share a name, emplace keeps the first one
    // findChildren returns.
    std::unordered_map<QString, QWidget*> byName;
    for (QWidget* w : form.findChildren<QWidget*>())
        if (!w->objectName().isEmpty())
            byName.emplace(w->objectName(), w);
    for (const auto& c : view.controls()) {
        const auto it = byName.find(c->objectName());
        // A control with no matching widget stops the construction with an exception.
        if (it == byName.end())
            throw std::logic_error("the window has no widget " + c->objectName().toStdString());
        widgetOf_.emplace(c.get(), it->second);
        controlOf_.emplace(it->second, c.get());
        // The widget's signals are connected before the control starts reporting its changes to
        // this binding.
        TakeFromWidget(it->second, c.get());
        c->SetObserver(this);
    }
    view.SetHost(this);
}

ViewBinding::~ViewBinding()
{
    // Detaches every control and the view, so no later change calls into a destroyed binding.
    for (const auto& c : view_.controls())
        c->SetObserver(nullptr);
    view_.SetHost(nullptr);
}

QWidget* ViewBinding::WidgetOf(const view::Control* c) const
{
    const auto it = widgetOf_.find(c);
    return it == widgetOf_.end() ? nullptr : it->second;
}

view::Control* ViewBinding::ControlOf(const QWidget* w) const
{
    const auto it = controlOf_.find(w);
    return it == controlOf_.end() ? nullptr : it->second;
}

// What the user changes on a widget, or a test sets on it, is the control's
// value from then on.
void ViewBinding::TakeFromWidget(QWidget* w, view::Control* c)
{
    // The widget's Qt type decides which control type the control is cast to.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        auto* edit = view::As<view::Edit>(c);
        connect(e, &QLineEdit::textChanged, this, [this, edit](const QString& text) {
            // Changed sets showing_ while it writes to the widget, so the widget's own textChanged
            // does not feed the same value back into the control.
            if (!showing_)
                edit->TakeText(text);
        });
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        auto* combo = view::As<view::Combo>(c);
        connect(list, &QComboBox::currentIndexChanged, this, [this, combo](int index) {
            if (!showing_)
                combo->TakeCurrentIndex(index);
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        auto* check = view::As<view::Check>(c);
        connect(button, &QAbstractButton::toggled, this, [this, check](bool on) {
            if (!showing_)
                check->TakeChecked(on);
        });
    }
}

void ViewBinding::ConnectEvents()
{
    FocusEvents& focus = form_.events();
    ViewEvents& events = view_.events();
    for (const auto& owned : view_.controls()) {
        view::Control* c = owned.get();
        // Controls for which the form watches no event are skipped, and each signal below is
        // connected only when the form has a handler for it.
        const ViewEvents::Watch* watch = events.WatchedOf(c);
        if (!watch)
            continue;
        QWidget* w = WidgetOf(c);
        if (!watch->enter.empty())
            focus.OnEnter(w, [&events, c] { events.Enter(c); });
        if (!watch->exit.empty())
            focus.OnExit(w, [&events, c] { events.Exit(c); });
        if (!watch->keys.empty())
            focus.OnKeyPress(w, [&events, c](QKeyEvent* e) { return events.Key(c, KeyPressOf(e)); });
        if (!watch->doubleClick.empty())
            focus.OnDoubleClick(w, [&events, c] { events.DoubleClick(c); });
        // activated fires only for a pick made by the user, unlike the currentIndexChanged that
        // TakeFromWidget follows, which also fires for changes made in code.
        if (!watch->activated.empty())
            if (auto* list = qobject_cast<QComboBox*>(w))
                connect(list, &QComboBox::activated, this, [&events, c](int item) { events.Activated(c, item); });
        if (!watch->clicked.empty())
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                connect(button, &QAbstractButton::clicked, this, [&events, c] { events.Clicked(c); });
        // textEdited fires only for typing, not for setText, so the form's handler does not run
        // when a value is shown.
        if (!watch->textEdited.empty())
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                connect(edit, &QLineEdit::textEdited, this,
                        [&events, c](const QString& text) { events.TextEdited(c, text); });
    }
}

void ViewBinding::Changed(view::Control& c, view::Change what)
{
    QWidget* w = WidgetOf(&c);
    if (!w)
        return;
    // The flag is restored rather than cleared, so a Changed call nested inside another one leaves
    // the outer call guarded.
    const bool wasShowing = showing_;
    showing_ = true;
    switch (what) {
    case view::Change::Text:
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(view::As<view::Edit>(&c)->text());
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(view::As<view::Label>(&c)->text());
        break;
    case view::Change::Items:
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            const auto* combo = view::As<view::Combo>(&c);
            // clear and addItems move the current index by themselves; showing_ keeps those moves
            // out of the control, and setCurrentIndex then restores the control's own index.
            list->clear();
            list->addItems(combo->items());
            list->setCurrentIndex(combo->currentIndex());
        }
        break;
    case view::Change::Index:
        if (auto* list = qobject_cast<QComboBox*>(w))
            list->setCurrentIndex(view::As<view::Combo>(&c)->currentIndex());
        break;
    case view::Change::Checked:
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setChecked(view::As<view::Check>(&c)->isChecked());
        break;
    case view::Change::Enabled:
        w->setEnabled(c.isEnabledSelf());
        break;
    case view::Change::Visible:
        // A page is hidden through its tab, not as a widget.
        if (c.kind() == view::Kind::Page) {
            const int index = form_.PageControl1->indexOf(w);
            form_.PageControl1->setTabVisible(index, !c.isHidden());
        } else {
            w->setVisible(!c.isHidden());
        }
        break;
    case view::Change::Raised:
        w->raise();
        break;
    case view::Change::Lowered:
        w->lower();
        break;
    }
    showing_ = wasShowing;
}

void ViewBinding::FocusSink()
{
    form_.FocusSink();
}

void ViewBinding::ReturnFocus(view::Control& c)
{
    form_.events().ReturnFocus(WidgetOf(&c));
}

bool ViewBinding::ReturnPending() const
{
    return form_.events().ReturnPending();
}

bool ViewBinding::HasFocus(const view::Control& c) const
{
    const QWidget* w = WidgetOf(&c);
    return w && w->hasFocus();
}

void ViewBinding::SetFocus(view::Control& c)
{
    if (QWidget* w = WidgetOf(&c))
        w->setFocus(Qt::OtherFocusReason);
}

void ViewBinding::UserFocus(view::Control& c)
{
    if (QWidget* w = WidgetOf(&c))
        w->setFocus(Qt::MouseFocusReason);
}

int ViewBinding::CursorPosition(const view::Edit& edit) const
{
    const auto* e = qobject_cast<const QLineEdit*>(WidgetOf(&edit));
    // With no line edit behind the control, the cursor counts as being at the end of the text.
    return e ? e->cursorPosition() : int(edit.text().size());
}

void ViewBinding::SetCursorPosition(view::Edit& edit, int position)
{
    if (auto* e = qobject_cast<QLineEdit*>(WidgetOf(&edit)))
        e->setCursorPosition(position);
}

void ViewBinding::ToneTableRequested(ToneTable table)
{
    emit form_.toneTableRequested(table);
}

std::optional<int> ViewBinding::PickTone(ToneTable table)
{
    // Any table other than Standard uses the Plectron dialog.
    ToneGridDialog* dialog = table == ToneTable::Standard ? static_cast<ToneGridDialog*>(form_.toneTableDialog())
                                                          : static_cast<ToneGridDialog*>(form_.plectronTableDialog());
    return dialog->PickTenths();
}

} // namespace nq
