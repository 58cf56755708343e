/*
 * Adapts Qt widgets to the control-array template and fills the arrays from every widget under a
 * root.
 */
#include "ControlArrays.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>

namespace nq {

int TagOf(const QWidget* w)
{
    // A missing Tag property reads as 0, the same as a null widget.
    return w ? w->property("Tag").toInt() : 0;
}

template <class T>
T* WidgetControlTypes::Cast(QWidget* w)
{
    return qobject_cast<T*>(w);
}

QString WidgetControlTypes::Name(const QWidget* w)
{
    return w->objectName();
}

int WidgetControlTypes::Tag(const QWidget* w)
{
    return TagOf(w);
}

QStringList BuildControlArrays(QWidget* root, ControlArrays& arrays)
{
    return FillControlArrays(root->findChildren<QWidget*>(), arrays);
}

} // namespace nq
