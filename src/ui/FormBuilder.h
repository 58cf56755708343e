/*
 * Each helper creates a Qt control as a child of the given parent, passes it through Named to set
 * its object name and Tag property, and places it with setGeometry at a height of kRowHeight
 * pixels, or two more for buttons. The parent takes ownership, so callers keep the returned
 * pointer but never delete it. A label given no width sizes itself to its text.
 */
#pragma once
// Small helpers that create the window's controls at fixed positions with
// their object name, Tag, caption and items. Placing by geometry keeps the
// dense form cheap to build: no layout pass runs per control.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>

namespace nq::form {

// Tool tips stay on screen for 8 seconds.
constexpr int kHintMs = 8000;
// Height in pixels of every edit, combo, check, radio and label row; buttons are kRowHeight + 2,
// which is 23.
constexpr int kRowHeight = 21;

template <class W>
W* Named(W* w, const QString& name, int tag)
{
    // An empty name leaves the object name unset, which is how unnamed labels are created; the Tag
    // is set either way.
    if (!name.isEmpty())
        w->setObjectName(name);
    // Stored as a dynamic property that TagOf reads back; labels and groups always get 0, the
    // value TagOf also gives a control without a Tag.
    w->setProperty("Tag", tag);
    return w;
}

inline void Hint(QWidget* w, const QString& text)
{
    w->setToolTip(text);
    w->setToolTipDuration(kHintMs);
}

inline QLabel* Label(QWidget* parent, int x, int y, const QString& text, const QString& name = {}, int width = -1)
{
    auto* l = Named(new QLabel(text, parent), name, 0);
    // The text's advance in the label's own font plus 4 pixels: a text 60 pixels wide gives a
    // 64-pixel label.
    if (width < 0)
        width = l->fontMetrics().horizontalAdvance(text) + 4;
    l->setGeometry(x, y, width, kRowHeight);
    return l;
}

// A bold heading label.
inline QLabel* Heading(QWidget* parent, int x, int y, const QString& text, const QString& name = {})
{
    QLabel* l = Label(parent, x, y, text, name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // Measured again because Label sized the text in the regular font, before it was made bold.
    l->resize(l->fontMetrics().horizontalAdvance(text) + 4, kRowHeight);
    return l;
}

inline QLineEdit* Edit(QWidget* parent, const QString& name, int tag, int x, int y, int w, const QString& text = {})
{
    auto* e = Named(new QLineEdit(text, parent), name, tag);
    e->setGeometry(x, y, w, kRowHeight);
    return e;
}

inline QComboBox* Combo(QWidget* parent, const QString& name, int tag, int x, int y, int w, const QStringList& items,
                        int current = 0)
{
    auto* c = Named(new QComboBox(parent), name, tag);
    c->addItems(items);
    c->setCurrentIndex(current);
    c->setGeometry(x, y, w, kRowHeight);
    return c;
}

inline QCheckBox* Check(QWidget* parent, const QString& name, int tag, int x, int y, int w, const QString& caption = {})
{
    auto* b = Named(new QCheckBox(caption, parent), name, tag);
    b->setGeometry(x, y, w, kRowHeight);
    return b;
}

inline QRadioButton* Radio(QWidget* parent, const QString& name, int tag, int x, int y, int w, const QString& caption)
{
    auto* b = Named(new QRadioButton(caption, parent), name, tag);
    b->setGeometry(x, y, w, kRowHeight);
    return b;
}

inline QPushButton* Button(QWidget* parent, const QString& name, int tag, int x, int y, int w, const QString& caption)
{
    auto* b = Named(new QPushButton(caption, parent), name, tag);
    b->setGeometry(x, y, w, kRowHeight + 2);
    return b;
}

inline QGroupBox* Group(QWidget* parent, const QString& name, const QString& title, int x, int y, int w, int h)
{
    auto* g = Named(new QGroupBox(title, parent), name, 0);
    g->setGeometry(x, y, w, h);
    return g;
}

// A borderless panel (row panels, duty panels).
inline QFrame* Panel(QWidget* parent, const QString& name, int tag, int x, int y, int w, int h)
{
    auto* p = Named(new QFrame(parent), name, tag);
    // Callers that want a border, such as the device-test strip, set their own shape after this
    // call.
    p->setFrameShape(QFrame::NoFrame);
    p->setGeometry(x, y, w, h);
    return p;
}

} // namespace nq::form
