#pragma once
// The control arrays of the main window's widgets (see ControlFamilies.h).

#include "ControlFamilies.h"

#include <QString>
#include <QStringList>

class QWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace nq {

struct WidgetControlTypes {
    using Node = QWidget;
    using Edit = QLineEdit;
    using Combo = QComboBox;
    using Check = QCheckBox;
    using Label = QLabel;
    using Frame = QFrame;
    using Radio = QRadioButton;
    template <class T>
    static T* Cast(QWidget* w);
    static QString Name(const QWidget* w);
    static int Tag(const QWidget* w);
};

using ControlArrays = BasicControlArrays<WidgetControlTypes>;

// Fills every array from the widgets under root (see FillControlArrays).
QStringList BuildControlArrays(QWidget* root, ControlArrays& arrays);

// The Tag a control carries (0 when it has none).
int TagOf(const QWidget* w);

} // namespace nq
