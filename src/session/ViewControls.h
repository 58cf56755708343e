#pragma once
// The controls of the programmer's form as the user sees them, kept without
// any widget: per control its text, list items and current item, check
// state, and its own enabled and hidden flags. They behave as the window's
// widgets do where the editing rules can tell (a list's current item after
// clear() or addItems(), an edit's maximum length, one checked radio button
// among its siblings), so that the rules give the same result with or
// without a window.
//
// A window shows them through an Observer that hears of every change as it
// happens; changes made by the user reach them through the Take* setters,
// which tell no observer.

#include <QString>
#include <QStringList>

#include <vector>

namespace nq::view {

enum class Kind { Page, Group, Frame, Label, Edit, Combo, Check, Radio };

class Control;

// What changed on a control.
enum class Change { Text, Items, Index, Checked, Enabled, Visible, Raised, Lowered };

class Observer {
public:
    virtual ~Observer() = default;
    virtual void Changed(Control& control, Change what) = 0;
};

class Control {
public:
    Control(Kind kind, QString name, int tag, Control* parent);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const QString& objectName() const { return name_; }
    int tag() const { return tag_; }
    Control* parent() const { return parent_; }

    // Enabled by its own flag and by every parent's, as the user reaches it.
    bool isEnabled() const;
    bool isEnabledSelf() const { return enabled_; }
    void setEnabled(bool enabled);
    // Hidden by its own flag (a page: its tab is not shown).
    bool isHidden() const { return hidden_; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Shown as far as the controls up to ancestor (excluded) go.
    bool isVisibleTo(const Control* ancestor) const;
    // Put in front of the controls it shares its place with.
    void raise();
    // Put behind the controls it shares its place with.
    void lower();
    // Grows with each raise(): of two controls in one place, the higher is in front.
    long long stackOrder() const { return stackOrder_; }

    void SetObserver(Observer* observer) { observer_ = observer; }
    // The flags a control is built with; no observer is told.
    void TakeFlags(bool enabled, bool hidden)
    {
        enabled_ = enabled;
        hidden_ = hidden;
    }

protected:
    void Notify(Change what);

private:
    Kind kind_;
    QString name_;
    int tag_;
    Control* parent_;
    bool enabled_ = true;
    bool hidden_ = false;
    long long stackOrder_ = 0;
    Observer* observer_ = nullptr;
};

// A page, a group box or a panel.
class Frame : public Control {
public:
    Frame(Kind kind, QString name, int tag, Control* parent, QString caption)
        : Control(kind, std::move(name), tag, parent), caption_(std::move(caption)) {}
    const QString& text() const { return caption_; }

private:
    QString caption_;
};

class Label : public Control {
public:
    Label(QString name, int tag, Control* parent, QString text)
        : Control(Kind::Label, std::move(name), tag, parent), text_(std::move(text)) {}
    const QString& text() const { return text_; }
    void setText(const QString& text);
    void clear() { setText(QString()); }

private:
    QString text_;
};

class Edit : public Control {
public:
    Edit(QString name, int tag, Control* parent, QString text, int maxLength);
    const QString& text() const { return text_; }
    // Cut to the maximum length, as an edit box does.
    void setText(const QString& text);
    void clear() { setText(QString()); }
    int maxLength() const { return maxLength_; }
    // What the user typed, already in the box: no observer is told.
    void TakeText(const QString& text) { text_ = text.left(maxLength_); }

private:
    QString text_;
    int maxLength_;
};

class Combo : public Control {
public:
    Combo(QString name, int tag, Control* parent, QStringList items, int current);
    int count() const { return int(items_.size()); }
    QString itemText(int index) const;
    const QStringList& items() const { return items_; }
    int currentIndex() const { return current_; }
    // An index outside the items leaves no item current (-1).
    void setCurrentIndex(int index);
    QString currentText() const { return itemText(current_); }
    // Removes every item; none is current.
    void clear();
    // Appends items; a list that had none then shows its first.
    void addItems(const QStringList& items);
    void TakeCurrentIndex(int index) { current_ = index >= 0 && index < count() ? index : -1; }

private:
    QStringList items_;
    int current_;
};

class Check : public Control {
public:
    Check(QString name, int tag, Control* parent, QString caption, bool checked)
        : Control(Kind::Check, std::move(name), tag, parent), caption_(std::move(caption)), checked_(checked) {}
    const QString& text() const { return caption_; }
    bool isChecked() const { return checked_; }
    // A radio button checked unchecks its checked sibling; the checked
    // radio button of a group cannot be unchecked by itself.
    void setChecked(bool checked);
    void TakeChecked(bool checked) { checked_ = checked; }

protected:
    Check(Kind kind, QString name, int tag, Control* parent, QString caption, bool checked, int)
        : Control(kind, std::move(name), tag, parent), caption_(std::move(caption)), checked_(checked) {}

private:
    friend class Radio;
    QString caption_;
    bool checked_;
    std::vector<Check*> siblings_; // radio buttons of the same parent
};

class Radio : public Check {
public:
    Radio(QString name, int tag, Control* parent, QString caption, bool checked)
        : Check(Kind::Radio, std::move(name), tag, parent, std::move(caption), checked, 0) {}
    // The radio buttons that share this one's parent (this one included).
    void SetGroup(std::vector<Check*> group) { siblings_ = std::move(group); }
};

// The control as one of the classes above, or nullptr when it is of
// another kind (a label counts as a frame, as it is one on screen).
template <class T>
T* As(Control* c);
template <> inline Edit* As<Edit>(Control* c) { return c && c->kind() == Kind::Edit ? static_cast<Edit*>(c) : nullptr; }
template <> inline Combo* As<Combo>(Control* c) { return c && c->kind() == Kind::Combo ? static_cast<Combo*>(c) : nullptr; }
template <> inline Check* As<Check>(Control* c) { return c && (c->kind() == Kind::Check || c->kind() == Kind::Radio) ? static_cast<Check*>(c) : nullptr; }
template <> inline Radio* As<Radio>(Control* c) { return c && c->kind() == Kind::Radio ? static_cast<Radio*>(c) : nullptr; }
template <> inline Label* As<Label>(Control* c) { return c && c->kind() == Kind::Label ? static_cast<Label*>(c) : nullptr; }
template <> inline Frame* As<Frame>(Control* c) { return c && (c->kind() == Kind::Frame || c->kind() == Kind::Group || c->kind() == Kind::Page) ? static_cast<Frame*>(c) : nullptr; }
template <> inline Control* As<Control>(Control* c) { return c; }

} // namespace nq::view

namespace nq {
// The Tag a control carries (0 for none).
inline int TagOf(const view::Control* c)
{
    return c ? c->tag() : 0;
}
} // namespace nq
