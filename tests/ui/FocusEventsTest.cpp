// Enter / Exit events of the editors: real focus moves count, a message box
// or popup taking the focus does not, handlers do not re-enter, a refused
// entry gets the focus back silently, key filters drop keys, and a whole
// family is registered in one call.

#include "FocusEvents.h"
#include "MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace nq;

namespace {

// A window with three edits registered as one family.
struct Fixture {
    QWidget window;
    Family<QLineEdit, 3> edits{};
    FocusEvents events;
    QStringList log;

    Fixture()
    {
        auto* layout = new QVBoxLayout(&window);
        for (int i = 0; i < 3; ++i) {
            edits[i] = new QLineEdit(&window);
            edits[i]->setProperty("Tag", i);
            layout->addWidget(edits[i]);
        }
        events.OnEnterFamily(edits, [this](QLineEdit*, int ch, int tag) { log << QStringLiteral("enter %1 %2").arg(ch).arg(tag); });
        events.OnExitFamily(edits, [this](QLineEdit*, int ch, int tag) { log << QStringLiteral("exit %1 %2").arg(ch).arg(tag); });
    }
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

class FocusEventsTest : public QObject {
    Q_OBJECT

private slots:
    void userFocusMovesAreEnterAndExit()
    {
        Fixture f;
        QVERIFY(f.show());
        f.edits[0]->setFocus(Qt::TabFocusReason);
        f.edits[2]->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.window.windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f.edits[1]);
        // The first box took the focus when the window came up; that is no
        // user action and no enter.
        QCOMPARE(f.log, (QStringList{"exit -1 0", "enter -1 2", "exit -1 2", "enter -1 1"}));
    }

    void aDialogOrPopupTakingTheFocusIsNoExit()
    {
        Fixture f;
        QVERIFY(f.show());
        f.edits[1]->setFocus(Qt::TabFocusReason);
        f.log.clear();

        QDialog box(&f.window);
        box.setWindowTitle(QStringLiteral("NQ310_5C"));
        auto* ok = new QLineEdit(&box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QApplication::setActiveWindow(&box);
        ok->setFocus();
        QCOMPARE(QApplication::focusWidget(), ok);
        box.close();
        QApplication::setActiveWindow(&f.window);
        QCOMPARE(QApplication::focusWidget(), f.edits[1]);

        QMenu menu(&f.window);
        menu.addAction(QStringLiteral("item"));
        menu.popup(f.window.mapToGlobal(QPoint(5, 5)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.close();
        QTRY_COMPARE(QApplication::focusWidget(), f.edits[1]);
        QCOMPARE(f.log, QStringList{});

        // The box is really a focus change for other widgets: a real move
        // still counts afterwards.
        f.edits[0]->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.log, (QStringList{"exit -1 1", "enter -1 0"}));
    }

    void handlersDoNotReEnter()
    {
        Fixture f;
        // Leaving box 0 moves the focus itself, as a handler that commits an
        // edit does; neither box 2 nor the box it gives way to run handlers.
        f.events.OnExit(f.edits[0], [&f] { f.edits[2]->setFocus(Qt::OtherFocusReason); f.log << "moved"; });
        QVERIFY(f.show());
        f.edits[0]->setFocus(Qt::TabFocusReason);
        f.log.clear();
        QVERIFY(!f.events.InHandler());
        f.edits[1]->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), f.edits[2]);
        QVERIFY(!f.events.InHandler());
        QCOMPARE(f.log, (QStringList{"exit -1 0", "moved"}));
        // Once the handler is over, events flow again.
        f.edits[0]->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.log.last(), QStringLiteral("enter -1 0"));
    }

    void aRefusedEntryGetsTheFocusBackSilently()
    {
        Fixture f;
        bool refuse = true;
        f.events.OnExit(f.edits[0], [&] {
            if (refuse)
                f.events.ReturnFocus(f.edits[0]);
        });
        QVERIFY(f.show());
        f.edits[0]->setFocus(Qt::TabFocusReason);
        f.edits[0]->setText(QStringLiteral("05.0"));
        f.log.clear();
        f.edits[1]->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), f.edits[0]);
        // Box 1 never entered, box 0 never re-entered; its text is kept.
        QCOMPARE(f.log, QStringList{"exit -1 0"});
        QCOMPARE(f.edits[0]->text(), QStringLiteral("05.0"));
        refuse = false;
        f.edits[2]->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.log, (QStringList{"exit -1 0", "exit -1 0", "enter -1 2"}));
    }

    void keyFiltersDropKeysInOrder()
    {
        Fixture f;
        QStringList seen;
        f.events.OnKeyPressFamily(f.edits, [&](QLineEdit*, int, int tag, QKeyEvent* e) {
            seen << QStringLiteral("%1:%2").arg(tag).arg(e->text());
            return e->text() == QStringLiteral("x");
        });
        f.events.OnKeyPress(f.edits[1], [](QKeyEvent* e) { return IsEnterKey(e); });
        QVERIFY(f.show());
        f.edits[1]->setFocus(Qt::TabFocusReason);
        QSignalSpy returned(f.edits[1], &QLineEdit::returnPressed);
        for (char ch : {'1', 'x', '2'})
            QTest::keyClick(f.window.windowHandle(), ch);
        QTest::keyClick(f.window.windowHandle(), Qt::Key_Return);
        QCOMPARE(f.edits[1]->text(), QStringLiteral("12"));
        QCOMPARE(returned.size(), 0);
        QCOMPARE(seen.mid(0, 3), (QStringList{"1:1", "1:x", "1:2"}));
    }

    void aWholeChannelFamilyInOneCall()
    {
        TForm1 form;
        // Call #8 and group call #5 of F3 on, so that their boxes take the
        // focus; "User" has no tone table for the double-click to open.
        form.image().setByte(600, 0x81);
        form.image().setByte(601, 0x40);
        form.RefreshFromImage();
        form.radToneSystem1->setChecked(true);
        std::vector<std::array<int, 2>> entered, left;
        form.events().OnEnterFamily(form.arrays().edtT1, [&](QLineEdit* box, int ch, int tag) {
            QCOMPARE(box, form.arrays().edtT1[ch][tag]);
            entered.push_back({ch, tag});
        });
        form.events().OnExitFamily(form.arrays().edtGT, [&](QLineEdit*, int ch, int tag) { left.push_back({ch, tag}); });
        int doubleClicks = 0;
        form.events().OnDoubleClickFamily(form.arrays().edtT1, [&](QLineEdit*, int, int) { ++doubleClicks; });
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.PageControl1->setCurrentIndex(2);
        form.arrays().edtGT[2][4]->setFocus(Qt::TabFocusReason);
        form.arrays().edtT1[2][7]->setFocus(Qt::TabFocusReason);
        QTest::mouseDClick(form.arrays().edtT1[2][7], Qt::LeftButton);
        QCOMPARE(entered.size(), 1u);
        QCOMPARE(entered[0], (std::array<int, 2>{2, 7}));
        QCOMPARE(left.size(), 1u);
        QCOMPARE(left[0], (std::array<int, 2>{2, 4}));
        QCOMPARE(doubleClicks, 1);
        // The focus sink is no editor: moving there is an exit of the box.
        form.FocusSink();
        QCOMPARE(QApplication::focusWidget(), form.edtNull);
    }
};

QTEST_MAIN(FocusEventsTest)
#include "FocusEventsTest.moc"
