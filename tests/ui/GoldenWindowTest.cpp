// The window as the user sees it, kept as recorded text: a table of images,
// each opened through File > Open in a fresh window, and a script of user
// actions on one window. After each case or step the test writes down every
// named control (text, list item, check state, own enabled and own hidden
// flags, hint), the messages given, where the focus is and the 1440 image
// bytes, and compares that with the record under tests/ui/golden/.
//
// The record is what the window did when it was made; a difference means the
// window now shows, asks or stores something else. To make the record again
// after a deliberate change of behaviour, run the test with
// NQ_GOLDEN_WRITE=1 and read the diff of tests/ui/golden/ before committing.

#include "FactoryImage.h"
#include "GoldenImages.h"
#include "ImageLayout.h"
#include "MainWindow.h"
#include "RecordingMessageSink.h"
#include "ScriptedFileDialogs.h"
#include "TblFile.h"
#include "WindowOperations.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <random>

using namespace nq;

namespace {
using namespace golden;

using Controls = QMap<QString, QString>;

QString Escaped(QString s)
{
    // Backslashes are doubled before newlines and carriage returns become "\n" and "\r"; in the
    // other order the backslash of each new escape would be doubled too. With these escapes every
    // control keeps to one record line.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return s;
}

// Every named control of the window itself (not of its dialogs) with what
// it shows and its own flags. Widgets sharing a name are numbered in the
// order the window holds them.
Controls ControlsOf(const TForm1& form)
{
    // Maps each record key to what that control shows. QMap keeps its keys sorted, so the record
    // lists controls by name, not by creation order.
    Controls out;
    // Counts how many widgets with each name have been met so far, so repeated names get numbered
    // keys.
    QMap<QString, int> seen;
    const QList<QWidget*> all = form.findChildren<QWidget*>();
    for (const QWidget* w : all) {
        // Widgets without a name, and widgets whose top-level window is not the form (such as
        // those of its dialogs), are left out of the record.
        if (w->objectName().isEmpty() || w->window() != &form)
            continue;
        QString key = w->objectName();
        // The first widget with a name keeps the bare name and later ones get "#1", "#2", …; for
        // example, three widgets named "label" become label, label#1 and label#2.
        const int n = seen[key]++;
        if (n > 0)
            key += QStringLiteral("#%1").arg(n);
        // The class name leads each value, so a control that turns into another kind of widget
        // also shows as a difference.
        QString v = QLatin1String(w->metaObject()->className());
        // Only the first matching kind in this chain adds its details. Check boxes and radio
        // buttons fall under QAbstractButton and record their check state and caption.
        if (auto* e = qobject_cast<const QLineEdit*>(w))
            v += QStringLiteral(" text=[%1]").arg(Escaped(e->text()));
        else if (auto* c = qobject_cast<const QComboBox*>(w))
            v += QStringLiteral(" item=%1/%2 [%3]").arg(c->currentIndex()).arg(c->count()).arg(Escaped(c->currentText()));
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            v += QStringLiteral(" checked=%1 [%2]").arg(b->isChecked()).arg(Escaped(b->text()));
        else if (auto* l = qobject_cast<const QLabel*>(w))
            v += QStringLiteral(" text=[%1]").arg(Escaped(l->text()));
        else if (auto* t = qobject_cast<const QTabWidget*>(w)) {
            // Records the current page and one digit per tab, 1 for a visible tab and 0 for a
            // hidden one; for example "page=2 tabs=11101".
            v += QStringLiteral(" page=%1 tabs=").arg(t->currentIndex());
            for (int i = 0; i < t->count(); ++i)
                v += t->isTabVisible(i) ? QLatin1Char('1') : QLatin1Char('0');
        }
        const bool ownDisabled = w->testAttribute(Qt::WA_Disabled);
        // Hidden counts only when the widget is hidden and show or hide was called on the widget
        // itself, so a child that merely was never shown is not recorded as hidden.
        const bool ownHidden = w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        v += QStringLiteral(" enabled=%1 hidden=%2").arg(!ownDisabled).arg(ownHidden);
        // The hint is added only when there is a tooltip, so most lines stay short.
        if (!w->toolTip().isEmpty())
            v += QStringLiteral(" hint=[%1]").arg(Escaped(w->toolTip()));
        out.insert(key, v);
    }
    return out;
}

QStringList ControlLines(const Controls& controls)
{
    QStringList out;
    // Each line is indented two spaces and the lines follow the sorted key order of the map.
    for (auto it = controls.begin(); it != controls.end(); ++it)
        out << QStringLiteral("  %1 = %2").arg(it.key(), it.value());
    return out;
}

// The controls of now that differ from before (gone ones as "<none>").
QStringList ChangedControls(const Controls& before, const Controls& now)
{
    QStringList out;
    // Controls that are new, or whose value text changed, are listed with their new value.
    for (auto it = now.begin(); it != now.end(); ++it)
        if (before.value(it.key()) != it.value())
            out << QStringLiteral("  %1 = %2").arg(it.key(), it.value());
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!now.contains(it.key()))
            out << QStringLiteral("  %1 = <none>").arg(it.key());
    return out;
}

QStringList ChangedBytes(const PagerImage& before, const PagerImage& now)
{
    QStringList out;
    // Walks all kImageSize offsets and lists each changed byte as decimal offset, old and new
    // value in two hex digits; for example "  12: 05 -> 1a".
    for (int i = 0; i < kImageSize; ++i)
        if (before.byte(i) != now.byte(i))
            out << QStringLiteral("  %1: %2 -> %3")
                       .arg(i)
                       .arg(before.byte(i), 2, 16, QLatin1Char('0'))
                       .arg(now.byte(i), 2, 16, QLatin1Char('0'));
    return out;
}

QStringList MessageLines(const RecordingMessageSink& sink)
{
    QStringList out;
    // One line per message: its kind, caption in brackets, then the text.
    for (const auto& e : sink.entries)
        out << QStringLiteral("  %1 [%2] %3").arg(e.kind, Escaped(e.caption), Escaped(e.text));
    return out;
}

// A shown window with recorded messages, scripted dialogs and a guard that
// closes (and records) any modal window instead of hanging.
struct Window {
    // The window under test; the members below are wired to it in the constructor.
    TForm1 form;
    RecordingMessageSink sink;
    ScriptedFileDialogs dialogs;
    QTimer modalGuard;
    QStringList strayModals;

    // Replaces the form's outside contacts with test ones before anything is shown: messages go to
    // the recording sink, the port list is empty, the startup probe and the default file loader do
    // nothing, and file dialogs are answered from a script.
    Window()
    {
        form.SetMessageSink(&sink);
        form.SetPortListProvider([] { return QStringList{}; });
        form.SetStartupProbe([] {});
        form.SetDefaultFileLoader([] {});
        WindowOperations::Of(form)->SetFileDialogs(&dialogs);
        // Every 10 ms any active modal widget is closed and its class name kept, so a window that
        // does not go through the sink cannot block the test. It still shows in the record.
        modalGuard.setInterval(10);
        QObject::connect(&modalGuard, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                strayModals << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        modalGuard.start();
    }

    bool show()
    {
        // Waits first for the window to be exposed and then for it to be active; either wait
        // failing makes show return false.
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return false;
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            return false;
        // Lets queued work of the first showing run before the caller looks at the controls.
        QCoreApplication::processEvents(); // the first showing, queued
        return true;
    }

    bool open(const QString& path)
    {
        // Queues the path as the answer to the next open dialog, then triggers File > Open.
        dialogs.openAnswers << path;
        form.Open1->trigger();
        QCoreApplication::processEvents();
        // True only when the Open action asked for a file and used up the answer; it does not tell
        // whether the load itself succeeded.
        return dialogs.openAnswers.isEmpty();
    }

    QString focusName() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("<none>");
    }

    QWidget* find(const QString& name) const
    {
        // Returns the first widget with this name that belongs to the form's own window, and null
        // when there is none; same-named widgets in dialogs are skipped.
        const QList<QWidget*> all = form.findChildren<QWidget*>(name);
        for (QWidget* w : all)
            if (w->window() == &form)
                return w;
        return nullptr;
    }

    // Enter a box (which empties it), type through its key filter, leave
    // it for the focus sink; a refused entry takes the focus back.
    // overType: a box still holding a refused text is selected and typed
    // over (the integer boxes refuse Backspace); otherwise it is rubbed
    // out with Backspace first.
    bool commit(const QString& name, const QString& text, bool overType = false)
    {
        auto* box = qobject_cast<QLineEdit*>(find(name));
        // A missing name, a widget that is not a line edit, or a disabled box makes the step "not
        // possible" in the record.
        if (!box || !box->isEnabled())
            return false;
        // A window that is not active does not give its widgets the application focus, so the form
        // is made active again, for instance after a modal window was closed.
        if (!form.isActiveWindow()) {
            form.activateWindow();
            if (!QTest::qWaitForWindowActive(&form))
                return false;
        }
        // MouseFocusReason makes this a user focus move, so the box's enter handler runs.
        // processEvents lets that handler finish before typing starts.
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        // A box that kept the focus after a refusal still holds its text;
        // the user rubs it out first.
        if (overType) {
            box->selectAll();
        } else {
            // Deletes the old text key by key from the end, so each Backspace goes through the key
            // filter as a user's would; an emptied box gets no Backspace at all.
            QTest::keyClick(box, Qt::Key_End);
            for (qsizetype n = box->text().size(); n > 0; --n)
                QTest::keyClick(box, Qt::Key_Backspace);
        }
        // Types each character as a separate key event, so the filters may drop some of them.
        QTest::keyClicks(box, text);
        // Moving to the focus sink ends the edit; a refused entry takes the focus back, which
        // shows as the focus line of the record.
        form.FocusSink();
        QCoreApplication::processEvents();
        return true;
    }
    bool choose(const QString& name, int item)
    {
        auto* list = qobject_cast<QComboBox*>(find(name));
        // An item past the end fails the step; the list is not changed then.
        if (!list || item >= list->count())
            return false;
        // setCurrentIndex alone does not emit activated, the signal of a user pick, so it is
        // emitted by hand after the index is set.
        list->setCurrentIndex(item);
        emit list->activated(item);
        QCoreApplication::processEvents();
        return true;
    }
    bool click(const QString& name)
    {
        auto* button = qobject_cast<QAbstractButton*>(find(name));
        if (!button)
            return false;
        // click() toggles a checkable button and emits clicked, as a user click would.
        button->click();
        QCoreApplication::processEvents();
        return true;
    }
};

QString GoldenPath(const QString& name)
{
    // NQ_GOLDEN_DIR is a string literal joined at compile time; for example "user-actions" gives
    // <dir>/user-actions.txt.
    return QStringLiteral(NQ_GOLDEN_DIR "/%1.txt").arg(name);
}

bool Regenerating()
{
    // Any nonzero integer value turns on writing; an unset or non-numeric variable reads as 0.
    return qEnvironmentVariableIntValue("NQ_GOLDEN_WRITE") != 0;
}

// Compares the lines with the record (or writes the record); on a
// difference, shows the first lines that differ.
void CheckRecord(const QString& name, const QStringList& lines)
{
    // Ends with a newline, so both the written file and the split lines end in one empty entry and
    // compare alike.
    const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QFile f(GoldenPath(name));
    // In writing mode the file is replaced and nothing is compared, so the test passes whatever
    // the window did.
    if (Regenerating()) {
        QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(f.fileName()));
        f.write(text.toUtf8());
        return;
    }
    // A missing record fails the case instead of passing it.
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(QStringLiteral("no record %1").arg(f.fileName())));
    const QStringList expected = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = text.split(QLatin1Char('\n'));
    if (expected == actual)
        return;
    QStringList diff;
    const qsizetype n = std::max(expected.size(), actual.size());
    // Compares line by line up to the longer list, showing "<end>" past the shorter one, and stops
    // after 40 differing lines. A single inserted line shifts every line after it, so it fills the
    // whole list.
    for (qsizetype i = 0; i < n && diff.size() < 40; ++i) {
        const QString e = i < expected.size() ? expected[i] : QStringLiteral("<end>");
        const QString a = i < actual.size() ? actual[i] : QStringLiteral("<end>");
        if (e != a)
            diff << QStringLiteral("line %1\n  was: %2\n  now: %3").arg(i + 1).arg(e, a);
    }
    QFAIL(qPrintable(QStringLiteral("%1 differs from its record:\n%2").arg(name, diff.join(QLatin1Char('\n')))));
}

} // namespace

class GoldenWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The temporary folder holds the written .tbl files; the starting folder is kept so it can be
    // put back.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        startFolder_ = QDir::currentPath();
    }
    // Restores the current folder after each test function, whatever the opens did to it.
    void cleanup() { QDir::setCurrent(startFolder_); }

    void openedImages()
    {
        // Empty until the first case; that case's controls become the baseline every later case is
        // compared with.
        Controls factoryControls;
        for (const ImageCase& c : ImageCases()) {
            const QString name = QString::fromLatin1(c.name);
            const QString path = dir_.filePath(name + QStringLiteral(".tbl"));
            // Each case's image is written as a .tbl file and opened through the menu in its own
            // new window.
            QVERIFY(WriteTblFile(path, c.make()).ok);
            Window w;
            QVERIFY(w.show());
            QVERIFY2(w.open(path), c.name);
            // Puts the current folder back right after the open, so every case starts from the
            // same folder.
            QDir::setCurrent(startFolder_);
            const Controls controls = ControlsOf(w.form);
            QStringList lines{QStringLiteral("# %1 opened in a fresh window").arg(name)};
            lines << QStringLiteral("messages:") << MessageLines(w.sink);
            lines << QStringLiteral("stray windows: %1").arg(w.strayModals.join(QLatin1Char(' ')));
            lines << QStringLiteral("focus: %1").arg(w.focusName());
            // Only the first case records the full control list; later records hold only the
            // controls that differ from it.
            if (factoryControls.isEmpty()) {
                factoryControls = controls;
                lines << QStringLiteral("controls:") << ControlLines(controls);
            } else {
                lines << QStringLiteral("controls that differ from the factory image's:")
                      << ChangedControls(factoryControls, controls);
            }
            lines << QStringLiteral("image:") << ImageLines(w.form.image());
            CheckRecord(QStringLiteral("open-") + name, lines);
            // Stops at the first case that fails, so the log shows one diff rather than one for
            // every later case.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // One window, one user after another action; each step records what
    // changed since the step before.
    void userActions()
    {
        const QString path = dir_.filePath(QStringLiteral("start.tbl"));
        // The script starts from the factory image opened through the menu, so the window is in
        // its state after a load.
        QVERIFY(WriteTblFile(path, FactoryImage()).ok);
        Window w;
        QVERIFY(w.show());
        QVERIFY(w.open(path));
        QDir::setCurrent(startFolder_);

        // A step's heading for the record and its action; the action returns false when the
        // control is missing or cannot be used.
        struct Step {
            QString what;
            std::function<bool(Window&)> act;
        };
        // The lambdas capture the string-literal pointers by value, so each step keeps its name
        // and text.
        auto commit = [](const char* name, const char* text) {
            return Step{QStringLiteral("leave %1 with \"%2\"").arg(QLatin1String(name), QLatin1String(text)),
                        [=](Window& w) { return w.commit(QLatin1String(name), QLatin1String(text)); }};
        };
        // Same as commit, but the box's old text is selected and typed over instead of deleted.
        auto retype = [](const char* name, const char* text) {
            return Step{QStringLiteral("type \"%2\" over %1 and leave it").arg(QLatin1String(name), QLatin1String(text)),
                        [=](Window& w) { return w.commit(QLatin1String(name), QLatin1String(text), true); }};
        };
        auto choose = [](const char* name, int item) {
            return Step{QStringLiteral("pick item %2 of %1").arg(QLatin1String(name)).arg(item),
                        [=](Window& w) { return w.choose(QLatin1String(name), item); }};
        };
        auto click = [](const char* name) {
            return Step{QStringLiteral("click %1").arg(QLatin1String(name)),
                        [=](Window& w) { return w.click(QLatin1String(name)); }};
        };
        // An entry that may be refused is followed by one the rules take,
        // so that the focus is free for the next step.
        const std::vector<Step> steps{
            // receiver
            commit("edtF1Freq", "1551250"),
            commit("edtF2Freq", "0400000"),
            commit("edtF3Freq", "0250000"),
            commit("edtF3Freq", "4600125"),
            commit("edtF3Freq", "4600000"),
            choose("cboCSpaceF1", 0),
            choose("cboCSpaceF3", 3),
            choose("cboCSpaceF3", 1),
            commit("edtF4Freq", "0350025"),
            commit("edtF4Freq", "0350000"),
            commit("edtF5Freq", "1x52"),
            commit("edtF5Freq", "1520000"),
            choose("cboF1Bandwitdth", 1),
            commit("edtRSSI", "1.2"),
            commit("edtRSSI", "9.99"),
            commit("edtRSSI", "0.95"),
            commit("edtNB_RSSI", "0.5"),
            commit("edtSquLevel0", "0.5"),
            commit("edtSquLevel0", "7"),
            commit("edtSquLevel0", "0.55"),
            choose("cboWBSquelchlevel", 3),
            choose("cboNBSquelchlevel", 2),
            // call rows and tones
            commit("edtF1T10", "1000.0"),
            commit("edtF1T10", "1285.8"),
            commit("edtF1T20", "1285.8"),
            commit("edtF1T20", "abc"),
            commit("edtF1T20", "879.0"),
            commit("edtF1T20", "1153.4"),
            click("chkF1Call1"),
            click("chkF1Call0"),
            click("chkF1Call0"),
            commit("edtF1T11", "1285.8"),
            commit("edtF1T21", "1153.4"),
            commit("edtF1T21", "2000"),
            commit("edtF1T21", "879.0"),
            choose("cboF1TType1", 1),
            choose("cboF1TType1", 2),
            commit("edtF1Patten1", "12"),
            commit("edtF1Patten1", "ABCDABCD"),
            click("chkF2GCall0"),
            commit("edtF2GT0", "853.2"),
            commit("edtF2GT0", "1285.8"),
            commit("edtF2GPatten0", "AB"),
            click("chkEnableAlertTime"),
            choose("cboF1ATime1", 1),
            commit("edtF1ATime1", "12"),
            commit("edtF1ATime1", "999"),
            commit("edtF1ATime1", "5"),
            choose("cboF1ATime1", 0),
            click("chkF1Priority1"),
            click("chkF2GPriority0"),
            click("radToneSystem1"),
            commit("edtF1T11", "444.4"),
            click("radToneSystem2"),
            commit("edtF1T11", "1234.5"),
            click("radToneSystem0"),
            click("chkEnableAlertTime"),
            // duties
            click("chkF1DutyA"),
            click("chkF1DutyA"),
            click("chkF1SA1"),
            click("chkF1GSB0"),
            click("chkF2DutyF"),
            // settings page
            click("chkSysFIXAlert"),
            click("chkSysPrivacy"),
            click("chkFunAnnounce"),
            click("chkSpeedUp"),
            click("chkSQLRec"),
            choose("cboResetCon", 1),
            commit("edtDelay", "20"),
            commit("edtDelay", "300"),
            commit("edtDelay", "8.0"),
            choose("cboResetCon", 0),
            choose("cboReminder", 3),
            choose("cboRecordMax", 2),
            commit("edtSquelch", "5"),
            commit("edtTonality0", "0.5"),
            commit("edtTonality1", "99999"),
            commit("edtTonality1", "0.400"),
            choose("cboC5FunMode0", 3),
            choose("cboC5FunMode4", 1),
            choose("cboFunAType0", 1),
            click("chkFunPTListen0"),
            choose("cboScanC10", 2),
            choose("cboScanC20", 1),
            choose("cboCircle", 2),
            // decoder timing, battery
            commit("edtDecorderReset", "40"),
            commit("edtDecorderReset", "30.0"),
            retype("edtDecorderReset", "30"),
            commit("edtRFDelay", "300"),
            retype("edtRFDelay", "35"),
            commit("edtNoiseLimit", "4"),
            commit("edtToneDur0", "5"),
            commit("edtToneDur1", "1"),
            commit("edtToneDur1", "3"),
            commit("edtToneLimit0", "7"),
            commit("edtToneLimit0", "1"),
            commit("edtGapMax", "7"),
            choose("cboBandWidth", 3),
            choose("cboAUXDB", 2),
            choose("cboBatHigh", 2),
            choose("cboBatLow", 1),
            choose("cboPeriodBat", 1),
            commit("edtBS_Period0", "12"),
            commit("edtBS_Period1", "999"),
            retype("edtBS_Period1", "25"),
            commit("edtPriorityScanF1", "3"),
            // one channel, then the factory restore (answered Yes)
            click("chkOneChannel"),
            choose("cboC1FunMode0", 1),
            Step{QStringLiteral("File > Restore all factory settings"),
                 [](Window& w) {
                     // Triggers the factory restore from the menu; processEvents lets its queued
                     // work finish before the step is recorded.
                     w.form.Recallfaxtorysetup1->trigger();
                     QCoreApplication::processEvents();
                     return true;
                 }},
            click("chkOneChannel"),
            Step{QStringLiteral("File > Restore all factory settings"),
                 [](Window& w) {
                     w.form.Recallfaxtorysetup1->trigger();
                     QCoreApplication::processEvents();
                     return true;
                 }},
        };

        QStringList lines{QStringLiteral("# user actions on the factory image")};
        // Snapshot of controls and image before the first step; each step is compared with the
        // state after the step before.
        Controls before = ControlsOf(w.form);
        PagerImage imageBefore = w.form.image();
        for (const Step& s : steps) {
            // Cleared before each step, so only that step's messages are recorded.
            w.sink.clear();
            const bool done = s.act(w);
            // A step that could not be carried out is still recorded, marked "(not possible)".
            lines << QStringLiteral("## %1%2").arg(s.what, done ? QString() : QStringLiteral(" (not possible)"));
            lines << MessageLines(w.sink);
            if (!w.strayModals.isEmpty())
                lines << QStringLiteral("  stray windows: %1").arg(w.strayModals.join(QLatin1Char(' ')));
            // Closed modal windows are listed only under the step that raised them.
            w.strayModals.clear();
            lines << QStringLiteral("  focus: %1").arg(w.focusName());
            const Controls now = ControlsOf(w.form);
            lines << ChangedControls(before, now);
            lines << ChangedBytes(imageBefore, w.form.image());
            // Moves the baseline forward, so each step's lines show only what that step changed.
            before = now;
            imageBefore = w.form.image();
        }
        // The whole script is a single record, so a change at any step fails with its first
        // differing lines.
        CheckRecord(QStringLiteral("user-actions"), lines);
    }

private:
    // The temporary folder lives as long as the test object, and QTemporaryDir removes it by
    // default when destroyed.
    QTemporaryDir dir_;
    QString startFolder_;
};

QTEST_MAIN(GoldenWindowTest)
#include "GoldenWindowTest.moc"
