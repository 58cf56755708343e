/*
 * Implements the widget-free controls. Each state setter stores the value and then tells the
 * control's observer, if it has one, what changed. Enabled is worked out up the whole parent
 * chain, and visibility up to a given ancestor. Raise and lower take stack orders from one counter
 * shared by all controls, and radio buttons keep at most one checked among their siblings.
 */
#include "ViewControls.h"

#include <atomic>

namespace nq::view {

namespace {
// One counter for all controls, starting at 1. A raise takes the next value and a lower takes its
// negative, so after a raise to 1 a lower gets -2: behind every unmoved control at 0.
std::atomic<long long> nextStackOrder{1};
}

Control::Control(Kind kind, QString name, int tag, Control* parent)
    : kind_(kind), name_(std::move(name)), tag_(tag), parent_(parent)
{
}

bool Control::isEnabled() const
{
    // Returns false as soon as the control or any parent has its own flag off.
    for (const Control* c = this; c; c = c->parent_)
        if (!c->enabled_)
            return false;
    return true;
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    Notify(Change::Enabled);
}

void Control::setVisible(bool visible)
{
    hidden_ = !visible;
    Notify(Change::Visible);
}

bool Control::isVisibleTo(const Control* ancestor) const
{
    // The ancestor's own flag is not looked at. With a nullptr ancestor the walk goes up to the
    // top control.
    for (const Control* c = this; c && c != ancestor; c = c->parent_)
        if (c->hidden_)
            return false;
    return true;
}

void Control::raise()
{
    stackOrder_ = nextStackOrder++;
    Notify(Change::Raised);
}

void Control::lower()
{
    stackOrder_ = -(nextStackOrder++);
    Notify(Change::Lowered);
}

void Control::Notify(Change what)
{
    if (observer_)
        observer_->Changed(*this, what);
}

void Label::setText(const QString& text)
{
    text_ = text;
    Notify(Change::Text);
}

Edit::Edit(QString name, int tag, Control* parent, QString text, int maxLength)
    : Control(Kind::Edit, std::move(name), tag, parent), text_(std::move(text)), maxLength_(maxLength)
{
}

void Edit::setText(const QString& text)
{
    // With maxLength_ 3, "12345" is stored as "123".
    text_ = text.left(maxLength_);
    Notify(Change::Text);
}

Combo::Combo(QString name, int tag, Control* parent, QStringList items, int current)
    : Control(Kind::Combo, std::move(name), tag, parent), items_(std::move(items)), current_(current)
{
}

QString Combo::itemText(int index) const
{
    return index >= 0 && index < count() ? items_[index] : QString();
}

void Combo::setCurrentIndex(int index)
{
    // The index is clamped to -1 when it lies outside the items. Observers are told even when the
    // index did not change.
    TakeCurrentIndex(index);
    Notify(Change::Index);
}

void Combo::clear()
{
    items_.clear();
    current_ = -1;
    Notify(Change::Items);
}

void Combo::addItems(const QStringList& items)
{
    const bool wasEmpty = items_.isEmpty();
    items_ += items;
    // Only a list that was empty, with no item current, gets item 0. A list that already held
    // items keeps its current item.
    if (wasEmpty && current_ < 0 && !items_.isEmpty())
        current_ = 0;
    Notify(Change::Items);
}

void Check::setChecked(bool checked)
{
    if (kind() == Kind::Radio) {
        // A checked radio button ignores being unchecked.
        if (!checked && checked_)
            return;
        // Checking a radio button unchecks every other checked sibling, and each one is notified
        // before this button is.
        if (checked)
            for (Check* other : siblings_)
                if (other != this && other->checked_) {
                    other->checked_ = false;
                    other->Notify(Change::Checked);
                }
    }
    checked_ = checked;
    Notify(Change::Checked);
}

} // namespace nq::view
