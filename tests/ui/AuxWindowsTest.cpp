// The small windows beside the main window: password dialog, help, About,
// board-test and progress windows.

#include "AboutBox.h"
#include "BoardTestWindow.h"
#include "HelpWindow.h"
#include "PasswordDlg.h"
#include "ProgressWindow.h"
#include "RecordingMessageSink.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <stdexcept>

using namespace nq;

namespace {

// Looks up a child by object name and type. A missing child aborts the whole test run through
// qFatal, so callers dereference the result without a check.
template <typename T>
T* Child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

} // namespace

// Drives the windows the way a user would, through key and mouse events, while a recording sink
// takes every message instead of showing it.
class AuxWindowsTest : public QObject {
    Q_OBJECT

private:
    // Passed to each dialog. init replaces it before every test, so recorded entries and scripted
    // answers never carry over between tests.
    RecordingMessageSink messages_;
    // Counts calls of the unlock callback given to the password dialog.
    int unlocks_ = 0;

    // Types a password into the open dialog and presses OK.
    void tryPassword(TPasswordDlg& dlg, const QString& text)
    {
        QVERIFY(dlg.isVisible());
        auto* edit = Child<QLineEdit>(dlg, "edtPwd");
        QTest::keyClicks(edit, text);
        // Confirms the keys reached the edit before OK is pressed.
        QCOMPARE(edit->text(), text);
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOK"), Qt::LeftButton);
        QVERIFY(edit->text().isEmpty()); // emptied after every try
    }

private slots:
    // QtTest runs init before each test function, and before each data row of a data-driven one.
    void init()
    {
        messages_ = RecordingMessageSink();
        unlocks_ = 0;
    }

    // Checks the title, the fixed size, the label, the masked echo, and that OK is the default
    // button, which lets Return trigger it.
    void passwordDialogLooks()
    {
        TPasswordDlg dlg(messages_, [this] { ++unlocks_; });
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Password Dialog"));
        QCOMPARE(dlg.size(), QSize(233, 93));
        QCOMPARE(Child<QLabel>(dlg, "Label1")->text(), QStringLiteral("Enter password:"));
        QCOMPARE(Child<QLineEdit>(dlg, "edtPwd")->echoMode(), QLineEdit::Password);
        QVERIFY(Child<QPushButton>(dlg, "btnOK")->isDefault());
        QCOMPARE(Child<QPushButton>(dlg, "btnCancel")->text(), QStringLiteral("Cancel"));
    }

    // Each row differs from the accepted password only by case, an extra character or a leading
    // blank, or is empty; every row must be refused.
    void wrongPasswords_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << QString();
        QTest::newRow("other case") << QStringLiteral("hm418");
        QTest::newRow("longer") << QStringLiteral("HM4180");
        QTest::newRow("blank around") << QStringLiteral(" HM418");
    }

    // One wrong try shows one warning with the expected text and caption, keeps the dialog open,
    // and counts one failure.
    void wrongPasswords()
    {
        QFETCH(QString, password);
        TPasswordDlg dlg(messages_, [this] { ++unlocks_; });
        dlg.show();
        tryPassword(dlg, password);
        QVERIFY(dlg.isVisible()); // another try allowed
        QCOMPARE(dlg.FailureCount(), 1);
        QCOMPARE(unlocks_, 0);
        QCOMPARE(messages_.entries.size(), 1);
        QCOMPARE(messages_.entries[0].kind, QStringLiteral("message"));
        QCOMPARE(messages_.entries[0].text, QStringLiteral("Password Error!"));
        QCOMPARE(messages_.entries[0].caption, QStringLiteral("Password"));
    }

    // The count of wrong passwords runs across openings: two wrong, Cancel,
    // open again, one wrong, and the dialog closes by itself.
    void failuresCountAcrossOpenings()
    {
        // The failure count lives in the dialog object, not in one showing of it, so Cancel leaves
        // it at 2.
        TPasswordDlg dlg(messages_, [this] { ++unlocks_; });
        dlg.show();
        tryPassword(dlg, QStringLiteral("a"));
        tryPassword(dlg, QStringLiteral("b"));
        QCOMPARE(dlg.FailureCount(), 2);
        QTest::mouseClick(Child<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(dlg.FailureCount(), 2);

        dlg.show();
        QVERIFY(Child<QLineEdit>(dlg, "edtPwd")->text().isEmpty());
        // A third failure in a row closes the dialog by itself and resets the count. There is one
        // message per failure, three in all, and no unlock.
        tryPassword(dlg, QStringLiteral("c"));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.FailureCount(), 0); // the next round starts again
        QCOMPARE(messages_.entries.size(), 3);
        QCOMPARE(unlocks_, 0);

        // Three more tries after the forced close.
        dlg.show();
        // After the forced close a new round starts, so one wrong try leaves the dialog open.
        tryPassword(dlg, QStringLiteral("d"));
        QVERIFY(dlg.isVisible());
    }

    void rightPasswordUnlocksAndResetsTheCount()
    {
        TPasswordDlg dlg(messages_, [this] { ++unlocks_; });
        dlg.show();
        tryPassword(dlg, QStringLiteral("x"));
        tryPassword(dlg, QStringLiteral("y"));
        // Return goes to the default OK button. Success accepts the dialog, calls unlock once,
        // clears the count, and adds no message beyond the two errors.
        QTest::keyClicks(Child<QLineEdit>(dlg, "edtPwd"), QStringLiteral("HM418"));
        QTest::keyClick(Child<QLineEdit>(dlg, "edtPwd"), Qt::Key_Return); // Enter presses OK
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(unlocks_, 1);
        QCOMPARE(dlg.FailureCount(), 0);
        QCOMPARE(messages_.entries.size(), 2);

        // Opened again once unlocked: a wrong password only counts.
        dlg.show();
        tryPassword(dlg, QStringLiteral("z"));
        QCOMPARE(dlg.FailureCount(), 1);
        QCOMPARE(unlocks_, 1);
        // Escape rejects the dialog just as Cancel does, and the failure count is kept.
        QTest::keyClick(Child<QLineEdit>(dlg, "edtPwd"), Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.FailureCount(), 1);
    }

    void helpWindowText()
    {
        QWidget main;
        TfrmHelp help(&main);
        // The window must be frameless, with a read-only memo of fixed size.
        QCOMPARE(help.windowTitle(), QStringLiteral("RESET FUNCTION HELP"));
        QVERIFY(help.windowFlags() & Qt::FramelessWindowHint);
        auto* memo = Child<QPlainTextEdit>(help, "Memo1");
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->size(), QSize(561, 360));
        const QStringList expected{
            "                      RESET FUNCTION HELP",
            " This field sets the method to reset the audio.",
            " There are 7 methods, depending on the model.",
            " 1. Auto RESET:",
            "    Resets the audio when carrier drops.",
            " 2. Delay N sec Auto Reset:",
            "    Waits N seconds before checking carrier drop.",
            " 3. Revert SQ:",
            "    Reverts to Monitor Mode after receiving a SelCall page.",
            " 4. Manual RESET:",
            "    Resets the audio only when the Reset Switch is depressed.",
            " 5. Manual RESET Until Press Reset:",
            "    Resets the audio and record when the Reset Switch is ",
            "    depressed.",
            " 6. Time-out RESET:",
            "    Resets after a selected amount of time only.",
            " 7. Delay AUTO_N with Revert:",
            "    Wait N seconds and then behave as monitor mode ",
            "    until the reset button is pushed.",
        };
        // The text is compared line by line, so trailing blanks inside the help text count too.
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), expected);

        help.show();
        auto* ok = Child<QPushButton>(help, "Button1");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        // OK hides the window.
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!help.isVisible());
    }

    void aboutAndBoardTestTexts()
    {
        TAboutBox about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(Child<QLabel>(about, "ProductName")->text(), QStringLiteral("NQ310_5C"));
        QCOMPARE(Child<QLabel>(about, "Version")->text(), QStringLiteral("Version 2.4.5 (2015.12.21)"));
        about.show();
        QTest::mouseClick(Child<QPushButton>(about, "OKButton"), Qt::LeftButton);
        QVERIFY(!about.isVisible());

        TForm3 board;
        QCOMPARE(board.size(), QSize(380, 100));
        QVERIFY(board.windowFlags() & Qt::FramelessWindowHint);
        QStringList texts;
        // Labels are matched by their text among all QLabel children, whatever their object names.
        for (auto* l : board.findChildren<QLabel*>())
            texts << l->text();
        QVERIFY(texts.contains(QStringLiteral("NQ310_5C Programmer")));
        QVERIFY(texts.contains(QStringLiteral("Target board testing .....")));
    }

    void progressWindowDisablesTheMainWindowWhileShown()
    {
        QWidget main;
        main.show();
        TForm4 progress(&main);
        QCOMPARE(progress.size(), QSize(330, 100));
        auto* gauge = Child<QProgressBar>(progress, "CGauge1");
        QCOMPARE(gauge->size(), QSize(250, 20));
        // The gauge is hidden before show yet visible afterwards, so showing the window makes the
        // gauge visible again.
        progress.SetGaugeVisible(false);

        progress.show();
        QVERIFY(!main.isEnabled());
        QVERIFY(progress.isEnabled()); // not dragged down with the main window
        QVERIFY(gauge->isVisible());

        progress.SetState(QStringLiteral("Writing ..."));
        QCOMPARE(Child<QLabel>(progress, "lblState")->text(), QStringLiteral("Writing ..."));
        progress.SetGaugeMin(0);
        progress.SetGaugeMax(45);
        progress.SetGaugePosition(30);
        QCOMPARE(gauge->maximum(), 45);
        QCOMPARE(progress.GaugePosition(), 30);

        // Closing re-enables the main window and returns the gauge to 0.
        progress.close();
        QVERIFY(main.isEnabled());
        QCOMPARE(progress.GaugePosition(), 0);
    }

    // However the window goes away, the main window is usable again.
    void progressWindowReleasesOnEveryPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("close") << QStringLiteral("close");
        QTest::newRow("hide") << QStringLiteral("hide");
        QTest::newRow("guard, normal end") << QStringLiteral("guard");
        QTest::newRow("guard, early return") << QStringLiteral("return");
        QTest::newRow("guard, exception") << QStringLiteral("throw");
        QTest::newRow("window deleted while shown") << QStringLiteral("delete");
    }

    // Each row ends the progress window a different way: close, hide or delete after a direct
    // show, or ProgressWindowGuard at a normal end, an early return or an exception. Every way
    // must leave the main window enabled.
    void progressWindowReleasesOnEveryPath()
    {
        QFETCH(QString, path);
        QWidget main;
        main.show();
        auto progress = std::make_unique<TForm4>(&main);
        bool disabledInside = false;

        // Constructing the guard must disable the main window, which disabledInside records.
        // Leaving the scope by any route must undo this.
        auto operation = [&](bool fail, bool early) {
            ProgressWindowGuard guard(*progress);
            disabledInside = !main.isEnabled();
            // Sets the gauge to 50, so the final check shows it was reset on release.
            guard.form().SetGaugePosition(50);
            if (early)
                return;
            if (fail)
                throw std::runtime_error("port lost");
            guard.form().SetState(QStringLiteral("done"));
        };

        if (path == QLatin1String("close") || path == QLatin1String("hide") || path == QLatin1String("delete")) {
            progress->show();
            disabledInside = !main.isEnabled();
            if (path == QLatin1String("close"))
                progress->close();
            else if (path == QLatin1String("hide"))
                progress->hide();
            else
                progress.reset();
        } else if (path == QLatin1String("throw")) {
            // The macro catches the runtime_error, so the guard's destructor runs during
            // unwinding, before the checks below.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, operation(true, false));
        } else {
            operation(false, path == QLatin1String("return"));
        }

        QVERIFY(disabledInside);
        QVERIFY(main.isEnabled());
        // The pointer is null only on the delete row. Every other row must leave the window hidden
        // with its gauge at 0.
        if (progress) {
            QVERIFY(!progress->isVisible());
            QCOMPARE(progress->GaugePosition(), 0);
        }
    }

    // The main window going first must not leave the progress window with a
    // dangling pointer.
    void mainWindowDeletedFirst()
    {
        // The progress window is a stack object that outlives main. The test needs closing it
        // after main is destroyed to work without touching the destroyed widget.
        auto main = std::make_unique<QWidget>();
        main->show();
        TForm4 progress(main.get());
        progress.show();
        main.reset();
        progress.close();
        QVERIFY(!progress.isVisible());
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test. The moc file
// included below is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(AuxWindowsTest)
#include "AuxWindowsTest.moc"
