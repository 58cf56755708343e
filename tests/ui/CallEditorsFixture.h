#pragma once
// A shown main window with a recording message sink, driven like a user:
// focus a box, type through its key filter, leave it for the focus sink.
// A guard timer carries out the action scripted for the next tone table and
// closes (and records) any other modal window instead of hanging.

#include "CallEditors.h"
#include "ControlArrays.h"
#include "MainWindow.h"
#include "RecordingMessageSink.h"
#include "ToneGridDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <utility>

namespace nq {

struct CallEditorsFixture {
    TForm1 form;
    RecordingMessageSink sink;
    QTimer modalGuard;
    std::function<void(ToneGridDialog*)> dialogAction;
    int dialogsHandled = 0;
    QStringList strayModals;

    CallEditorsFixture()
    {
        form.SetMessageSink(&sink);
        // Nothing of the first showing may reach a port or a file.
        form.SetPortListProvider([] { return QStringList{}; });
        form.SetStartupProbe([] {});
        form.SetDefaultFileLoader([] {});
        modalGuard.setInterval(10);
        QObject::connect(&modalGuard, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            auto* table = qobject_cast<ToneGridDialog*>(modal);
            if (table && dialogAction) {
                ++dialogsHandled;
                std::exchange(dialogAction, {})(table);
                return;
            }
            strayModals << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        });
        modalGuard.start();
    }

    bool show()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return false;
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            return false;
        QCoreApplication::processEvents(); // the first showing, queued
        return true;
    }

    const ControlArrays& a() const { return form.arrays(); }
    PagerImage& image() { return form.image(); }
    uint16_t u16(int offset) { return form.image().u16(offset); }

    // The image changed behind the window's back, then shown.
    void refresh() { form.RefreshFromImage(); }

    // Enter (empties the box), type through the key filter, leave.
    // A tone table that has just closed may leave no window active, and
    // focus moves only happen in the active window.
    bool activate()
    {
        if (form.isActiveWindow())
            return true;
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }
    bool enter(QWidget* box)
    {
        if (!activate())
            return false;
        box->setFocus(Qt::MouseFocusReason);
        return QApplication::focusWidget() == box;
    }
    void leave()
    {
        activate();
        form.FocusSink();
        QCoreApplication::processEvents(); // a refused entry takes the focus back
    }
    bool type(QLineEdit* box, const QString& text)
    {
        if (!enter(box))
            return false;
        QTest::keyClicks(box, text);
        return true;
    }
    bool commit(QLineEdit* box, const QString& text)
    {
        if (!type(box, text))
            return false;
        leave();
        return true;
    }
    // A list item chosen by the user.
    static void choose(QComboBox* list, int item)
    {
        list->setCurrentIndex(item);
        emit list->activated(item);
    }
};

} // namespace nq
