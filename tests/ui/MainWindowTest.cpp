// The main window: every control of the form with its name, kind, Tag,
// caption, items and visibility; the control arrays; page switching; F9;
// the focus commits on mouse movement; the window's creation, first
// showing and closing.

#include "Bookkeeping.h"
#include "FactoryImage.h"
#include "MainWindow.h"
#include "ProgramIdentity.h"
#include "RecordingMessageSink.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

using namespace nq;

namespace {

// What one control of the form must look like. Empty fields are not checked.
struct Expect {
    // Looked up with findChildren, which searches the whole widget tree under the root. The name
    // must match exactly one widget. If none or several match, Check reports the count and skips
    // every other check.
    QString name;
    // Checked with QObject::inherits, so a subclass passes. For example, a panel only has to be
    // some kind of QFrame.
    const char* kind;       // class name the control must inherit
    // Compared with the "Tag" dynamic property read as int. A widget without that property reads
    // 0, so the default also requires an untagged control to carry no Tag other than 0.
    int tag = 0;
    // Checked only when not null. A literal "" is a non-null empty string and so demands empty
    // text. Leaving this field out, or passing {}, skips the check.
    QString text;           // caption, title or edit text
    // An empty list skips the item check, so a combo box whose items do not matter leaves this
    // out.
    QStringList items;      // list items
    // -2 is used as the "skip" value because -1 is a real QComboBox index meaning no selection.
    int current = -2;       // selected item (-2: not checked)
    // Always compared, so the default false fails any control the form hides itself. isHidden
    // reads the widget's own state, so a control on a tab page that is not current still counts as
    // shown.
    bool hidden = false;    // hidden by the form itself
};

// Picks the visible text by widget kind. QAbstractButton covers check boxes, radio buttons and
// push buttons. Any other kind, such as a combo box, yields a null string.
QString TextOf(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    return {};
}

// Returns what differs, empty when the control is as expected.
QString Check(QWidget* root, const Expect& e)
{
    auto found = root->findChildren<QWidget*>(e.name);
    // Both a missing control and a duplicated name end here, with the count in the message, e.g.
    // "cboPort: found 0 controls".
    if (found.size() != 1)
        return QStringLiteral("%1: found %2 controls").arg(e.name).arg(found.size());
    QWidget* w = found.first();
    QStringList bad;
    // Reports the actual class name, so the message shows what was found instead.
    if (!w->inherits(e.kind))
        bad << QStringLiteral("kind %1").arg(QLatin1String(w->metaObject()->className()));
    // A missing Tag property converts to 0 here, which is why Tag 0 cannot tell "untagged" from
    // "Tag 0".
    if (w->property("Tag").toInt() != e.tag)
        bad << QStringLiteral("Tag %1").arg(w->property("Tag").toInt());
    if (!e.text.isNull() && TextOf(w) != e.text)
        bad << QStringLiteral("text \"%1\"").arg(TextOf(w));
    // Only combo boxes get the item and selection checks. Items or a current index given for any
    // other kind are never looked at.
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        if (!e.items.isEmpty() && items != e.items)
            bad << QStringLiteral("items %1").arg(items.join(QLatin1Char('|')));
        // The selection is checked only when a value other than -2 was given, so -1 can be
        // demanded explicitly.
        if (e.current != -2 && c->currentIndex() != e.current)
            bad << QStringLiteral("selected %1").arg(c->currentIndex());
    }
    // The message names the state actually found, the opposite of what was expected: "shown" when
    // the control should be hidden.
    if (w->isHidden() != e.hidden)
        bad << QString::fromLatin1(e.hidden ? "shown" : "hidden");
    // Every mismatch of one control goes on one line, e.g. "cboCircle: items 1 Second, selected
    // 0".
    return bad.isEmpty() ? QString() : e.name + QStringLiteral(": ") + bad.join(QStringLiteral(", "));
}

// Both ends are inclusive: Numbered("F%1", 1, 5) gives F1 to F5. It gives an empty list when first
// is greater than last.
QStringList Numbered(const QString& pattern, int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << pattern.arg(i);
    return out;
}

// Shared by the call rows and the group rows. The position in the list is the item index that
// `current` refers to, so 0 is "Standard".
const QStringList kToneTypes{"Standard", "Continuous", "User define"};
const QStringList kAlertTimes{"STD", "FIXED"};
// The index used below for switch modes: 1 is "Selective Call", 2 is "Normal Scan", 3 is "Priority
// Scan".
const QStringList kModes{"Monitor", "Selective Call", "Normal Scan", "Priority Scan", "Silent Scan"};

// Every control of one channel page (channel digit d = 1..5).
QList<Expect> ChannelControlsOf(int d)
{
    // The channel part of every name on the page. For d = 3 it is "F3", so the first call box is
    // "chkF3Call0".
    const QString F = QStringLiteral("F%1").arg(d);
    QList<Expect> x;
    // F1 expects "1520000" and channels F2 to F5 expect "1620000", always seven digits.
    x << Expect{"edt" + F + "Freq", "QLineEdit", 0, d == 1 ? "1520000" : "1620000"};
    // Item 2, "12.5 K", must be selected.
    x << Expect{"cboCSpace" + F, "QComboBox", 0, {}, {"2.5 K", "6.25 K", "12.5 K", "Auto"}, 2};
    // The PLL labels are checked only for existence and kind. Their text depends on the image, so
    // it is left null.
    for (const char* pll : {"PLLR", "PLLN", "MUTL"})
        x << Expect{"lbl" + F + pll, "QLabel"};
    // The F9 hint label starts hidden. The mouse test below shows it while a tone box is recorded.
    x << Expect{"lbl" + F + "ToneTbl", "QLabel", 0, "[F9] Open Tone Table", {}, -2, true};
    // Ten call rows. Each row control's Tag is the row index 0..9, while the caption counts from
    // 1: Tag 4 reads "CALL #5".
    for (int k = 0; k < 10; ++k) {
        const QString n = QString::number(k);
        x << Expect{"chk" + F + "Call" + n, "QCheckBox", k, QStringLiteral("CALL #%1").arg(k + 1)};
        // The row panel that holds the row's controls, as the parent checks in the array test
        // confirm.
        x << Expect{"pan" + F + "Call" + n, "QFrame", k};
        x << Expect{"edt" + F + "T1" + n, "QLineEdit", k, "1285.8"};
        // The call rows as the factory image shows them.
        x << Expect{"edt" + F + "T2" + n, "QLineEdit", k, "879.0"};
        // Tone type list on item 0, "Standard".
        x << Expect{"cbo" + F + "TType" + n, "QComboBox", k, {}, kToneTypes, 0};
        x << Expect{"edt" + F + "Patten" + n, "QLineEdit", k, "ABCDABCD"};
        x << Expect{"cbo" + F + "ATime" + n, "QComboBox", k, {}, kAlertTimes, 0};
        // With the alert time on item 0 ("STD"), the seconds edit and its "s." label start hidden.
        x << Expect{"edt" + F + "ATime" + n, "QLineEdit", k, "0", {}, -2, true};
        x << Expect{"lbl" + F + "ATsec" + n, "QLabel", k, "s.", {}, -2, true};
        x << Expect{"chk" + F + "Priority" + n, "QCheckBox", k};
    }
    // Five group rows with Tags 0..4. These are checked against the same tone-type and alert-time
    // lists as the call rows.
    for (int g = 0; g < 5; ++g) {
        const QString n = QString::number(g);
        x << Expect{"chk" + F + "GCall" + n, "QCheckBox", g, QStringLiteral("Group Call #%1").arg(g + 1)};
        x << Expect{"pan" + F + "GCall" + n, "QFrame", g};
        x << Expect{"edt" + F + "GT" + n, "QLineEdit", g, "1285.8"};
        x << Expect{"cbo" + F + "GTType" + n, "QComboBox", g, {}, kToneTypes, 0};
        x << Expect{"edt" + F + "GPatten" + n, "QLineEdit", g, "ABCDABCD"};
        x << Expect{"cbo" + F + "GATime" + n, "QComboBox", g, {}, kAlertTimes, 0};
        x << Expect{"edt" + F + "GATime" + n, "QLineEdit", g, "0", {}, -2, true};
        x << Expect{"lbl" + F + "GATsec" + n, "QLabel", g, "s.", {}, -2, true};
        x << Expect{"chk" + F + "GPriority" + n, "QCheckBox", g};
    }
    // Eight switches A..H. For s = 2, QChar('A' + s) is 'C', giving "chkF1DutyC" with Tag 2, plus
    // one box per call (Tag = call) and per group.
    for (int s = 0; s < 8; ++s) {
        const QString X(QChar('A' + s));
        x << Expect{"chk" + F + "Duty" + X, "QCheckBox", s, "SW-" + X};
        for (int k = 0; k < 10; ++k)
            x << Expect{"chk" + F + "S" + X + QString::number(k), "QCheckBox", k};
        for (int g = 0; g < 5; ++g)
            x << Expect{"chk" + F + "GS" + X + QString::number(g), "QCheckBox", g};
    }
    // Twenty call duty panels and ten group duty panels. The array test shows switches A~D of call
    // k on panel k and E~H on panel k + 10.
    for (int t = 0; t < 20; ++t)
        x << Expect{"pan" + F + "Duty" + QString::number(t), "QFrame", t};
    for (int t = 0; t < 10; ++t)
        x << Expect{"pan" + F + "GDuty" + QString::number(t), "QFrame", t};
    return x;
}

// The controls that exist once in the window.
QList<Expect> WindowControls()
{
    QList<Expect> x;
    // An empty, one-pixel line edit. The mouse and first-showing tests expect the focus to be
    // parked here.
    x << Expect{"edtNull", "QLineEdit", 0, ""};
    x << Expect{"GroupBox12", "QGroupBox", 0, "Serial Setting"};
    x << Expect{"lblComPort", "QLabel", 0, "COM Port"};
    // Eleven items: COM1 to COM10, then COM255. Item 0 is selected.
    x << Expect{"cboPort", "QComboBox", 0, {}, Numbered("COM%1", 1, 10) << "COM255", 0};
    // The firmware version label starts hidden.
    x << Expect{"lblVersion", "QLabel", 0, "Firmware Ver.", {}, -2, true};
    x << Expect{"gropuSerialNo", "QGroupBox", 0, "Serial No."};
    x << Expect{"edtSerialNo", "QLineEdit", 0, ""};
    x << Expect{"PageControl1", "QTabWidget"};
    x << Expect{"groupToneSystem", "QGroupBox", 0, "Tone System"};
    x << Expect{"radToneSystem0", "QRadioButton", 0, "Standard"};
    x << Expect{"radToneSystem1", "QRadioButton", 1, "User"};
    x << Expect{"radToneSystem2", "QRadioButton", 2, "Plectron"};
    x << Expect{"Panel2", "QFrame"};
    x << Expect{"lblVibratorTest", "QLabel", 0, "Vibrator Test"};
    // The four test buttons carry Tags 1 to 4, in the order Vibrator ON/OFF, then Alert ON/OFF.
    x << Expect{"btnVibratorOn", "QPushButton", 1, "ON"};
    x << Expect{"btnVibratorOFF", "QPushButton", 2, "OFF"};
    x << Expect{"lblAlertTest", "QLabel", 0, "Alert Test"};
    x << Expect{"btnAlertTestOn", "QPushButton", 3, "ON"};
    x << Expect{"btnAlertTestOFF", "QPushButton", 4, "OFF"};
    x << Expect{"cboChannel", "QComboBox", 0, {}, Numbered("Channel F%1", 1, 5), 0};
    // Fifteen items: ten calls followed by five group calls.
    x << Expect{"cboCall", "QComboBox", 0, {}, Numbered("Call #%1", 1, 10) + Numbered("Group Call #%1", 1, 5), 0};
    // The reset button starts hidden.
    x << Expect{"btnResetBoard", "QPushButton", 0, " Reset", {}, -2, true};
    x << Expect{"StatusBar1", "QStatusBar"};
    x << Expect{"memSend", "QPlainTextEdit"};
    x << Expect{"memRec", "QPlainTextEdit"};

    // Setting page
    x << Expect{"chkSysStoredVoice", "QCheckBox", 0, "Stored Voice"};
    // The system boxes use Tags 0..4, 6 and 7; no box has Tag 5. The array test checks that slot 5
    // stays empty.
    x << Expect{"chkSysFIXAlert", "QCheckBox", 1, "FIX Alert"};
    x << Expect{"chkSysPowerSave", "QCheckBox", 2, "Disable Power Save"};
    x << Expect{"chkSysPrivacy", "QCheckBox", 3, "Privacy Enable"};
    x << Expect{"chkSysVolumeLevel", "QCheckBox", 4, "Priority Max. Volume Level"};
    x << Expect{"chkSysVibratorInCharger", "QCheckBox", 6, "Disable Vibrator in Charger"};
    // This box starts hidden even though it has a caption.
    x << Expect{"chkSysBatLevelDisplay", "QCheckBox", 7, "Disable Battery Level Display", {}, -2, true};
    // Function boxes use Tags 0, 1, 3 and 4, skipping 2.
    x << Expect{"chkFunAnnounce", "QCheckBox", 0, "Enable Function Announcement"};
    x << Expect{"chkFunVibrAlert", "QCheckBox", 1, "Enable Function With Vibration / Alert "};
    x << Expect{"chkFunPriorityScanMonitor", "QCheckBox", 3, "Enable Priority Scan With Monitor"};
    x << Expect{"chkSpeedUp", "QCheckBox", 4, "Disable Priority Scan Power Save"};
    x << Expect{"chkSQLRec", "QCheckBox", 0, "Enable Squelch Control Record Method"};
    // The "One Channel" option starts hidden.
    x << Expect{"chkOneChannel", "QCheckBox", 0, "One Channel", {}, -2, true};
    // Reset control, delay, record sections and period time as the factory
    // image sets them at creation ("Time-Out RESET" shows the delay).
    x << Expect{"cboResetCon", "QComboBox", 0, {},
                {"Auto Reset", "Delay N sec Auto Reset", "Revert SQ", "Manual RESET", "Manual RESET Until Press Reset",
                 "Time-Out RESET", "Delay AUTO N with Revert"}, 5};
    x << Expect{"lblHelp", "QLabel", 0, "Help"};
    // The text slot is {}, which gives a null string, so the delay value is not checked. Only its
    // visibility is, and that must be shown.
    x << Expect{"edtDelay", "QLineEdit", 0, {}, {}, -2, false};
    // Item 2, "16 sections (30 second)", is selected.
    x << Expect{"cboRecordMax", "QComboBox", 0, {},
                {"4 section  (120 second)", "8 sections (60 second)", "16 sections (30 second)", "32 sections (15 second)"}, 2};
    // Item 3, "120 Second", is selected.
    x << Expect{"cboReminder", "QComboBox", 0, {}, {"Disable", "30  Second", "60  Second", "120 Second"}, 3};
    x << Expect{"edtSquelch", "QLineEdit"};
    // Levels 1 to 5 as items. The selection is not checked.
    x << Expect{"cboWBSquelchlevel", "QComboBox", 0, {}, Numbered("%1", 1, 5)};
    x << Expect{"cboNBSquelchlevel", "QComboBox", 0, {}, Numbered("%1", 1, 5)};
    // Tonality edits with Tags 0..3.
    for (int k = 0; k < 4; ++k)
        x << Expect{QStringLiteral("edtTonality%1").arg(k), "QLineEdit", k};
    // Item 1, "1 Second", is selected.
    x << Expect{"cboCircle", "QComboBox", 0, {}, {"0.5 Second", "1 Second", "2 Second"}, 1};
    // The switches as the factory image sets them: SW-A/E priority scan with
    // vibrate, SW-B/F normal scan, SW-C/D and SW-G/H selective call, each on
    // channels F1 and F2.
    for (int s = 0; s < 8; ++s) {
        // Indexed by s % 4, so switches E to H repeat A to D. s = 0 and 4 give 3 (Priority Scan),
        // s = 1 and 5 give 2 (Normal Scan), the others 1 (Selective Call).
        static constexpr int kFactoryModes[4] = {3, 2, 1, 1};
        const int mode = kFactoryModes[s % 4];
        x << Expect{QStringLiteral("cboC5FunMode%1").arg(s), "QComboBox", s, {}, kModes, mode};
        // The two-item mode list starts hidden for every switch.
        x << Expect{QStringLiteral("cboC1FunMode%1").arg(s), "QComboBox", s, {}, {"Monitor F1", "Selective Call F1"}, -2, true};
        // A third mode list, also hidden, with no items checked.
        x << Expect{QStringLiteral("cboFunMode%1").arg(s), "QComboBox", s, {}, {}, -2, true};
        // Priority-scan switches must show "Vibrate" (item 1) and the others "Tone" (item 0). For
        // s = 4, mode 3 gives item 1.
        x << Expect{QStringLiteral("cboFunAType%1").arg(s), "QComboBox", s, {}, {"Tone", "Vibrate", "Tone & Vibtate"}, mode == 3 ? 1 : 0};
        x << Expect{QStringLiteral("chkFunPTListen%1").arg(s), "QCheckBox", s, "Push To Listen"};
        // The first scan channel is hidden only for Normal Scan and selects F1.
        x << Expect{QStringLiteral("cboScanC1%1").arg(s), "QComboBox", s, {}, Numbered("F%1", 1, 5), 0, mode == 2};
        // The second scan channel is shown only for Priority Scan and selects F2. Traced: s = 0
        // shows both lists, s = 1 hides both, s = 2 shows only the first.
        x << Expect{QStringLiteral("cboScanC2%1").arg(s), "QComboBox", s, {}, Numbered("F%1", 1, 5), 1, mode != 3};
    }

    // System page
    for (const char* n : {"edtDecorderReset", "edtRFDelay", "edtNoiseLimit", "edtBS_Period0", "edtPriorityScanF1", "edtRSSI",
                          "edtRSSI2", "edtSSI", "edtNB_RSSI", "edtNB_RSSI2", "edtNB_SSI"})
        x << Expect{n, "QLineEdit"};
    // Tag 1 here, while edtBS_Period0 in the loop above keeps Tag 0.
    x << Expect{"edtBS_Period1", "QLineEdit", 1};
    // Selected from the image when the window shows it.
    x << Expect{"cboAUXDB", "QComboBox", 0, {}, {"00", "01", "10", "11"}};
    // Tone duration edits with Tags 0..2, and limit edits with Tags 0..1.
    for (int t = 0; t < 3; ++t)
        x << Expect{QStringLiteral("edtToneDur%1").arg(t), "QLineEdit", t};
    for (int t = 0; t < 2; ++t)
        x << Expect{QStringLiteral("edtToneLimit%1").arg(t), "QLineEdit", t};
    // At start the "x 50 ms" captions are in front.
    for (int i = 0; i < 6; ++i) {
        // Each 100 ms caption starts hidden and its 50 ms twin is shown. The array test shows each
        // pair shares one geometry.
        x << Expect{QStringLiteral("lbl100MS%1").arg(i), "QLabel", i, "x 100 ms", {}, -2, true};
        x << Expect{QStringLiteral("lbl50MS%1").arg(i), "QLabel", i, "x 50 ms"};
    }

    // Advance Setting page
    x << Expect{"lblAdvanceNotice", "QLabel", 0,
                " Notice : These decoder parameters may cause pager not to receive, please set up carefully."};
    // Odd tenths from 0.1 to 3.1, sixteen items. For i = 13 the parts are 1 and 3, giving "1.3".
    QStringList widths;
    for (int i = 1; i <= 31; i += 2)
        widths << QStringLiteral("%1.%2").arg(i / 10).arg(i % 10);
    // Lists as the factory image sets them.
    x << Expect{"cboBandWidth", "QComboBox", 0, {}, widths, 3};
    x << Expect{"edtGapMax", "QLineEdit"};
    // Battery lists carry Tags 3, 2 and 1 for high, medium and low. Each has item 4 selected:
    // "3.95V", "3.75V" and "3.50V".
    x << Expect{"cboBatHigh", "QComboBox", 3, {},
                {"4.15V", "4.10V", "4.05V", "4.00V", "3.95V", "3.90V", "3.85V", "3.80V", "3.75V", "3.70V"}, 4};
    x << Expect{"cboBatMed", "QComboBox", 2, {}, {"3.95V", "3.90V", "3.85V", "3.80V", "3.75V", "3.70V", "3.65V", "3.60V"}, 4};
    x << Expect{"cboBatLow", "QComboBox", 1, {},
                {"3.70V", "3.65V", "3.60V", "3.55V", "3.50V", "3.45V", "3.40V", "3.35V", "3.30V"}, 4};
    // Tag 0, item 1 ("3.40V"), and hidden at start.
    x << Expect{"cboMuteBat", "QComboBox", 0, {}, {"3.45V", "3.40V", "3.35V", "3.30V"}, 1, true};
    x << Expect{"cboPeriodBat", "QComboBox", 0, {}, {"Disable", "2 min", "5 min", "10 min", "30 min"}, 3};
    // The shutdown option starts hidden.
    x << Expect{"chkLowPowSleep", "QCheckBox", 0, "Enable Shutdown mode", {}, -2, true};
    // Ten wideband and ten narrowband squelch edits, each pair sharing Tag i.
    for (int i = 0; i < 10; ++i) {
        x << Expect{QStringLiteral("edtSquLevel%1").arg(i), "QLineEdit", i};
        x << Expect{QStringLiteral("edtNBSquLevel%1").arg(i), "QLineEdit", i};
    }
    x << Expect{"chkEnableAlertTime", "QCheckBox", 0, "Enable Fixed Alert Time"};
    // Selected from the image when the window shows it.
    x << Expect{"cboF1Bandwitdth", "QComboBox", 0, {}, {"NB", "WB"}};
    x << Expect{"cboF2Bandwitdth", "QComboBox", 0, {}, {"NB", "WB"}};
    return x;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the window controls and all five channel pages on a form that is constructed but
    // never shown. Every mismatch is collected before failing.
    void everyControlOfTheForm()
    {
        TForm1 form;
        QList<Expect> all = WindowControls();
        for (int d = 1; d <= 5; ++d)
            all += ChannelControlsOf(d);
        QStringList wrong;
        for (const Expect& e : all) {
            const QString w = Check(&form, e);
            if (!w.isEmpty())
                wrong << w;
        }
        // Only the first twenty mismatches go into the failure message to keep it readable.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 20).join(QLatin1Char('\n'))));
    }

    // Nine pages in a fixed order. "DEBUG" and "Advance Setting" start as hidden tabs.
    void pagesMenuAndStatusBar()
    {
        TForm1 form;
        QTabWidget* pages = form.PageControl1;
        QCOMPARE(pages->size(), QSize(855, 570));
        const QStringList captions{"Channel F1", "Channel F2", "Channel F3", "Channel F4", "Channel F5",
                                   "Setting", "System", "DEBUG", "Advance Setting"};
        const QList<bool> visible{true, true, true, true, true, true, true, false, false};
        QCOMPARE(pages->count(), captions.size());
        for (int i = 0; i < pages->count(); ++i) {
            QCOMPARE(pages->tabText(i), captions[i]);
            QCOMPARE(pages->isTabVisible(i), visible[i]);
        }
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->widget(7), form.TabSheet5);
        QCOMPARE(pages->widget(8), form.tabAdvance);
        // Showing the advanced page makes tab 8 visible but leaves "DEBUG" hidden.
        form.ShowAdvancePage();
        QVERIFY(form.AdvancePageVisible());
        QVERIFY(!pages->isTabVisible(7));

        // Only the first and last channel pages are sampled for the duty sub-tab captions.
        for (QTabWidget* duty : {form.channelPages[0].pgcDuty, form.channelPages[4].pgcDuty}) {
            QCOMPARE(duty->tabText(0), QStringLiteral("SW-A~SW-D"));
            QCOMPARE(duty->tabText(1), QStringLiteral("SW-E~SW-H"));
        }
        QCOMPARE(form.pgcFunctionSwitches->tabText(0), QStringLiteral("Function Switches A~D"));
        QCOMPARE(form.pgcFunctionSwitches->tabText(1), QStringLiteral("Function Switches E~H"));

        // One row per menu action: the action pointer, its objectName, its caption with the '&'
        // access key, and its shortcut. An empty QKeySequence means the action has no shortcut.
        struct Item { QAction* action; const char* name; const char* text; QKeySequence key; };
        const Item items[] = {
            {form.Open1, "Open1", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {form.Save1, "Save1", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {form.SaveAs1, "SaveAs1", "Save &As ...", {}},
            {form.Recallfaxtorysetup1, "Recallfaxtorysetup1", "&Restore all factory settings", {}},
            {form.Close1, "Close1", "&Exit", {}},
            {form.Write1, "Write1", "&Write", QKeySequence(Qt::Key_F4)},
            {form.Read1, "Read1", "&Read", QKeySequence(Qt::Key_F3)},
            {form.Verify1, "Verify1", "&Verify", QKeySequence(Qt::Key_F2)},
            {form.Advance2, "Advance2", "&Advance", {}}, {form.About2, "About2", "&About", {}},
        };
        for (const Item& it : items) {
            QVERIFY(it.action);
            QCOMPARE(it.action->objectName(), QLatin1String(it.name));
            QCOMPARE(it.action->text(), QLatin1String(it.text));
            QCOMPARE(it.action->shortcut(), it.key);
        }
        QStringList menus;
        for (QAction* a : form.menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus, (QStringList{"&File", "&Pager", "&Advance", "A&bout"}));
        // Every item of every menu has an access key, and no two share one.
        for (QAction* m : form.menuBar()->actions()) {
            QSet<QChar> keys;
            for (QAction* a : m->menu()->actions()) {
                if (a->isSeparator())
                    continue;
                const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
                // Fails if the caption has no '&' or ends with one.
                QVERIFY2(amp >= 0 && amp + 1 < a->text().size(), qPrintable(a->text()));
                const QChar key = a->text().at(amp + 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(a->text()));
                keys.insert(key);
            }
        }

        // Three status panels, 250, 400 and 200 pixels wide. StatusText and SetStatusText read and
        // write the middle one.
        QCOMPARE(form.statusPanels[0]->width(), 250);
        QCOMPARE(form.statusPanels[1]->width(), 400);
        QCOMPARE(form.statusPanels[2]->width(), 200); // wide enough for the last result and its time
        QCOMPARE(form.StatusText(), QStringLiteral("  Ready ......"));
        QVERIFY(form.statusPanels[0]->text().isEmpty() && form.statusPanels[2]->text().isEmpty());
        form.SetStatusText(QStringLiteral("  Read Now ......"));
        QCOMPARE(form.statusPanels[1]->text(), QStringLiteral("  Read Now ......"));

        // edtNull is 1x1 and frameless, so as a focus parking spot it is practically invisible.
        QCOMPARE(form.edtNull->size(), QSize(1, 1));
        QVERIFY(!form.edtNull->hasFrame());
        QVERIFY(form.cboPort->isEditable());
        // The serial number edit allows 14 characters. The frequency edit allows 7, matching the
        // seven-digit values used in the tests.
        QCOMPARE(form.edtSerialNo->maxLength(), 14);
        QCOMPARE(form.arrays().edtT1[0][0]->toolTip(), QStringLiteral("Press F9 to open Tone Table."));
        QCOMPARE(form.channelPages[2].edtFreq->maxLength(), 7);
        QVERIFY(form.radToneSystem0->isChecked());
        // The alert-time list of channel F4, call #6 starts disabled.
        QVERIFY(!form.arrays().cboATime[3][5]->isEnabled());
    }

    void controlArraysHoldEveryControlAtItsTag()
    {
        TForm1 form;
        // BuildControlArrays returns a list of problems. An empty list means every control found a
        // slot without conflict.
        QVERIFY(form.BuildControlArrays().isEmpty());
        const ControlArrays& a = form.arrays();
        // An empty slot shows as "<empty>" in the comparison, so a missing control fails with a
        // readable message instead of dereferencing null.
        auto name = [](QWidget* w) { return w ? w->objectName() : QStringLiteral("<empty>"); };
        for (int c = 0; c < 5; ++c) {
            const QString F = QStringLiteral("F%1").arg(c + 1);
            for (int k = 0; k < 10; ++k) {
                const QString n = QString::number(k);
                // Slots are indexed [channel][Tag], so slot [c][k] must hold the control whose
                // name ends in k.
                QCOMPARE(name(a.chkCall[c][k]), "chk" + F + "Call" + n);
                QCOMPARE(name(a.panCall[c][k]), "pan" + F + "Call" + n);
                QCOMPARE(name(a.edtT1[c][k]), "edt" + F + "T1" + n);
                QCOMPARE(name(a.edtT2[c][k]), "edt" + F + "T2" + n);
                QCOMPARE(name(a.cboTType[c][k]), "cbo" + F + "TType" + n);
                QCOMPARE(name(a.edtPatten[c][k]), "edt" + F + "Patten" + n);
                QCOMPARE(name(a.cboATime[c][k]), "cbo" + F + "ATime" + n);
                QCOMPARE(name(a.edtATime[c][k]), "edt" + F + "ATime" + n);
                QCOMPARE(name(a.lblATsec[c][k]), "lbl" + F + "ATsec" + n);
                QCOMPARE(name(a.chkPriority[c][k]), "chk" + F + "Priority" + n);
                for (int s = 0; s < 8; ++s)
                    QCOMPARE(name(a.chkS[c][s][k]), "chk" + F + "S" + QChar('A' + s) + n);
            }
            for (int g = 0; g < 5; ++g) {
                const QString n = QString::number(g);
                QCOMPARE(name(a.chkGCall[c][g]), "chk" + F + "GCall" + n);
                QCOMPARE(name(a.panGCall[c][g]), "pan" + F + "GCall" + n);
                QCOMPARE(name(a.edtGT[c][g]), "edt" + F + "GT" + n);
                QCOMPARE(name(a.cboGTType[c][g]), "cbo" + F + "GTType" + n);
                QCOMPARE(name(a.edtGPatten[c][g]), "edt" + F + "GPatten" + n);
                QCOMPARE(name(a.cboGATime[c][g]), "cbo" + F + "GATime" + n);
                QCOMPARE(name(a.edtGATime[c][g]), "edt" + F + "GATime" + n);
                QCOMPARE(name(a.lblGATsec[c][g]), "lbl" + F + "GATsec" + n);
                QCOMPARE(name(a.chkGPriority[c][g]), "chk" + F + "GPriority" + n);
                for (int s = 0; s < 8; ++s)
                    QCOMPARE(name(a.chkGS[c][s][g]), "chk" + F + "GS" + QChar('A' + s) + n);
            }
            for (int t = 0; t < 20; ++t)
                QCOMPARE(name(a.panDuty[c][t]), "pan" + F + "Duty" + QString::number(t));
            for (int t = 0; t < 10; ++t)
                QCOMPARE(name(a.panGDuty[c][t]), "pan" + F + "GDuty" + QString::number(t));
            for (int s = 0; s < 8; ++s)
                QCOMPARE(name(a.chkDuty[c][s]), "chk" + F + "Duty" + QChar('A' + s));
            // A call's duty boxes sit on its own duty panels: A~D on k, E~H on k + 10.
            QCOMPARE(a.chkS[c][1][7]->parentWidget(), a.panDuty[c][7]);
            QCOMPARE(a.chkS[c][6][7]->parentWidget(), a.panDuty[c][17]);
            QCOMPARE(a.chkGS[c][5][3]->parentWidget(), a.panGDuty[c][8]);
            // And the row controls on the call's row panel.
            QCOMPARE(a.edtT2[c][9]->parentWidget(), a.panCall[c][9]);
            QCOMPARE(a.chkGPriority[c][4]->parentWidget(), a.panGCall[c][4]);
        }
        // System boxes are placed by Tag. Tag 5 has no control, so that slot must stay null.
        const int sysTags[] = {0, 1, 2, 3, 4, 6, 7};
        for (int t : sysTags)
            QVERIFY(a.chkSys[t] && a.chkSys[t]->objectName().startsWith("chkSys") && TagOf(a.chkSys[t]) == t);
        QVERIFY(!a.chkSys[5]);
        QCOMPARE(a.chkSys[6], form.chkSysVibratorInCharger);
        // Battery lists are indexed by Tag 1..3, and slot 0 stays empty.
        QVERIFY(!a.cboBat[0]);
        QCOMPARE(a.cboBat[1], form.cboBatLow);
        QCOMPARE(a.cboBat[2], form.cboBatMed);
        QCOMPARE(a.cboBat[3], form.cboBatHigh);
        QCOMPARE(a.radToneSystem[2], form.radToneSystem2);
        QCOMPARE(name(a.edtToneDur[2]), QStringLiteral("edtToneDur2"));
        QCOMPARE(name(a.edtToneLimit[1]), QStringLiteral("edtToneLimit1"));
        QCOMPARE(name(a.edtTonality[3]), QStringLiteral("edtTonality3"));
        for (int s = 0; s < 8; ++s) {
            QCOMPARE(name(a.cboFunMode[s]), QStringLiteral("cboFunMode%1").arg(s));
            QCOMPARE(name(a.cboC1FunMode[s]), QStringLiteral("cboC1FunMode%1").arg(s));
            QCOMPARE(name(a.cboC5FunMode[s]), QStringLiteral("cboC5FunMode%1").arg(s));
            QCOMPARE(name(a.cboFunAType[s]), QStringLiteral("cboFunAType%1").arg(s));
            QCOMPARE(name(a.chkFunPTListen[s]), QStringLiteral("chkFunPTListen%1").arg(s));
            QCOMPARE(name(a.cboScanC1[s]), QStringLiteral("cboScanC1%1").arg(s));
            QCOMPARE(name(a.cboScanC2[s]), QStringLiteral("cboScanC2%1").arg(s));
        }
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(name(a.edtSquLevel[i]), QStringLiteral("edtSquLevel%1").arg(i));
            QCOMPARE(name(a.edtNBSquLevel[i]), QStringLiteral("edtNBSquLevel%1").arg(i));
        }
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(name(a.lbl100MS[i]), QStringLiteral("lbl100MS%1").arg(i));
            QCOMPARE(name(a.lbl50MS[i]), QStringLiteral("lbl50MS%1").arg(i));
            // Each timing-unit pair overlaps exactly, so bringing one unit to the front only swaps
            // which label is hidden.
            QCOMPARE(a.lbl100MS[i]->geometry(), a.lbl50MS[i]->geometry());
        }
    }

    // The prefix rule itself, on a small form of its own.
    void controlArraysMatchByPrefixAndTag()
    {
        // A bare parent with hand-made children isolates the matching rules from the real form.
        QWidget root;
        // Gives each child a parent, a name and a Tag. The lambda returns the widget, so its type
        // stays the concrete class passed in.
        auto make = [&root](auto* w, const char* name, int tag) {
            w->setParent(&root);
            w->setObjectName(QLatin1String(name));
            w->setProperty("Tag", tag);
            return w;
        };
        // The prefix "edtF2T1" selects the tone-1 family and channel index 1. Tag 3 selects the
        // slot, so any text after the prefix is ignored.
        auto* tone = make(new QLineEdit, "edtF2T1whatever", 3);     // the name's digits do not count
        make(new QLineEdit, "edtF2T", 4);                           // shorter than every prefix: skipped
        make(new QLineEdit, "EDTF2T15", 5);                         // case-sensitive: skipped
        make(new QCheckBox, "edtF2T16", 6);                         // wrong kind
        make(new QLineEdit, "edtF2T17", 3);                         // Tag taken
        make(new QLineEdit, "edtF2T18", 10);                        // Tag beyond the family
        // The group-tone prefix "edtF2GT" and Tag 4 place this control at edtGT[1][4]. The
        // trailing 9 plays no part.
        auto* group = make(new QLineEdit, "edtF2GT9", 4);
        ControlArrays a;
        const QStringList problems = BuildControlArrays(&root, a);
        QCOMPARE(a.edtT1[1][3], tone);
        QCOMPARE(a.edtGT[1][4], group);
        // Only the wrong kind, the taken Tag and the out-of-range Tag produce problems. Names that
        // match no prefix are skipped silently. Each problem starts with the control's name and a
        // space.
        QCOMPARE(problems.size(), 3);
        QVERIFY(problems[0].startsWith("edtF2T16 "));
        QVERIFY(problems[1].startsWith("edtF2T17 "));
        QVERIFY(problems[2].startsWith("edtF2T18 "));
        // ForEachControl visits filled slots only. Exactly one tone-1 slot is filled, because the
        // duplicate Tag 3 and the Tag 10 control were refused.
        int filled = 0;
        ForEachControl(a.edtT1, [&](QLineEdit*, int, int) { ++filled; });
        QCOMPARE(filled, 1);
    }

    // Each page sets ActivePageCode: F1..F5 give 1, 2, 5, 6, 7; Setting gives 3; System gives 4.
    // Only channel pages emit channelPageActivated, with the 0-based channel.
    void pageSwitchingSetsActivePageCode()
    {
        TForm1 form;
        form.ShowAdvancePage();
        QSignalSpy channels(&form, &TForm1::channelPageActivated);
        QTabWidget* pages = form.PageControl1;
        struct Step { QWidget* page; int code; int channel; };
        const Step steps[] = {
            {form.channelPages[1].tab, 2, 1}, {form.tabSetting, 3, -1}, {form.channelPages[2].tab, 5, 2},
            {form.tabAdvance, 5, -1},  // leaves the code
            {form.tabSystem, 4, -1}, {form.channelPages[3].tab, 6, 3}, {form.channelPages[4].tab, 7, 4},
            {form.channelPages[0].tab, 1, 0},
        };
        for (const Step& s : steps) {
            channels.clear();
            pages->setCurrentWidget(s.page);
            // The code is read right after setCurrentWidget, so the tab change must update the
            // session synchronously.
            QCOMPARE(form.session().ActivePageCode, s.code);
            QCOMPARE(channels.size(), s.channel >= 0 ? 1 : 0);
            if (s.channel >= 0)
                QCOMPARE(channels.first().first().toInt(), s.channel);
        }
        // The hidden "DEBUG" page, should it ever become current.
        form.PageControl1Change(pages->indexOf(form.TabSheet5));
        QCOMPARE(form.session().ActivePageCode, 1);
    }

    void f9AsksForTheToneTableOfTheToneSystem_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<QList<int>>("slots_");
        QTest::addColumn<int>("expected"); // -1 none, else ToneTable
        // The three values fill CurrentToneSlot, with -1 meaning no tone box. Standard with the
        // first slot set asks for the Standard table; Plectron with the third slot set asks for
        // the Plectron table.
        QTest::newRow("Standard, tone 1 entered") << 0 << QList<int>{4, -1, -1} << int(ToneTable::Standard);
        QTest::newRow("Plectron, group tone entered") << 2 << QList<int>{-1, -1, 0} << int(ToneTable::Plectron);
        // The User system never asks for a table, even with a tone box recorded.
        QTest::newRow("User") << 1 << QList<int>{4, -1, -1} << -1;
        QTest::newRow("Standard, no tone box yet") << 0 << QList<int>{-1, -1, -1} << -1;
        QTest::newRow("Plectron, no tone box yet") << 2 << QList<int>{-1, -1, -1} << -1;
    }
    void f9AsksForTheToneTableOfTheToneSystem()
    {
        QFETCH(int, system);
        QFETCH(QList<int>, slots_);
        QFETCH(int, expected);
        TForm1 form;
        RecordingMessageSink sink;
        form.SetMessageSink(&sink);
        form.arrays().radToneSystem[system]->setChecked(true);
        form.session().CurrentToneSlot = {slots_[0], slots_[1], slots_[2]};
        QSignalSpy spy(&form, &TForm1::toneTableRequested);
        // FormShortCut reports whether the key was handled. F9 is handled only when a table is
        // requested, and F8 never is.
        QCOMPARE(form.FormShortCut(Qt::Key_F9), expected >= 0);
        QCOMPARE(form.FormShortCut(Qt::Key_F8), false);
        QCOMPARE(spy.size(), expected >= 0 ? 1 : 0);
        if (expected >= 0)
            QCOMPARE(int(spy.first().first().value<ToneTable>()), expected);
        // No message box is raised in any of these cases.
        QVERIFY(sink.entries.isEmpty());
    }

    void f9KeyReachesTheRuleFromAnyControl()
    {
        TForm1 form;
        // An empty port list provider keeps the first showing from touching real serial ports.
        form.SetPortListProvider([] { return QStringList{}; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QSignalSpy spy(&form, &TForm1::toneTableRequested);
        // The focus sits in a tone-2 box, so the key event starts from an ordinary child control
        // rather than the form.
        form.arrays().edtT2[0][3]->setFocus();
        form.session().CurrentToneSlot = {-1, 3, -1};
        // The tone table that F9 opens is closed again at once.
        QTimer closer;
        // Polls every 10 ms and closes whatever modal window is open, so the table F9 opens cannot
        // block the test.
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start(10);
        // Sent through the window handle, so it travels the normal key path to reach the form's
        // shortcut handling.
        QTest::keyClick(form.windowHandle(), Qt::Key_F9);
        QCOMPARE(spy.size(), 1);
        // QTRY_VERIFY keeps polling until the modal is closed and the tone-2 slot is reset to -1.
        QTRY_VERIFY(form.session().CurrentToneSlot[1] == -1 && !QApplication::activeModalWidget());
    }

    void mouseOverTheCallAreaCommitsAndForgetsTheToneBox()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        nq::ChannelPageWidgets& page = form.channelPages[0];
        // Call #1, the row the factory image has on. The focus waits in
        // its priority box: a tone box would record itself again on leaving.
        QLineEdit* tone = form.arrays().edtT1[0][0];
        QWidget* inRow = form.arrays().chkPriority[0][0];
        QFrame* row = form.arrays().panCall[0][0];
        // Sends a synthetic button-less MouseMove straight to the widget, giving both its local
        // and its global position.
        auto move = [](QWidget* w, QPoint at) {
            QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        };
        // Recreates the "tone box recorded" state: focus inside the row, a recorded tone slot and
        // the F9 hint visible. A commit is expected to undo all three.
        auto enterTone = [&] {
            inRow->setFocus();
            form.session().CurrentToneSlot = {0, 3, 1};
            page.lblToneTbl->show();
        };

        // Over a control inside the row: that control's own business.
        enterTone();
        // The point lies over the tone edit's area, so although the event is sent to the row
        // panel, it counts as over a child control and must change nothing.
        move(row, tone->geometry().center());
        QCOMPARE(QApplication::focusWidget(), inRow);

        // A tone-spacing conflict pending: nothing happens.
        form.session().PendingToneConflict = 4;
        // While a tone conflict is pending (any value other than -1), even the bare panel corner
        // leaves focus, slot and hint untouched.
        move(row, QPoint(row->width() - 2, 2));
        QCOMPARE(QApplication::focusWidget(), inRow);
        QCOMPARE(form.session().CurrentToneSlot[1], 3);
        QVERIFY(page.lblToneTbl->isVisible());

        // The bare row panel, and the bare group.
        form.session().PendingToneConflict = -1;
        // Both the bare row corner and the bare corner of the call-tone group commit. Focus moves
        // to edtNull, all three slots go to -1 and the hint hides.
        for (QWidget* area : {static_cast<QWidget*>(row), static_cast<QWidget*>(page.grpCallTone)}) {
            enterTone();
            move(area, area == row ? QPoint(row->width() - 2, 2) : QPoint(3, page.grpCallTone->height() - 3));
            QCOMPARE(QApplication::focusWidget(), form.edtNull);
            QCOMPARE(form.session().CurrentToneSlot, (std::array<int, 3>{-1, -1, -1}));
            QVERIFY(page.lblToneTbl->isHidden());
        }

        // The "Frequency" group commits without touching the tone state.
        form.arrays().edtT1[0][0]->setFocus();
        form.session().CurrentToneSlot = {0, -1, -1};
        // The frequency group also moves the focus to edtNull, but the recorded tone slot 0
        // survives.
        move(page.grpFrequency, QPoint(page.grpFrequency->width() - 3, page.grpFrequency->height() - 3));
        QCOMPARE(QApplication::focusWidget(), form.edtNull);
        QCOMPARE(form.session().CurrentToneSlot[0], 0);
    }

    void creationStampsTheImageAndNamesTheWindow()
    {
        TForm1 form;
        // The title stored on the form. The window title itself carries Qt's "[*]" placeholder,
        // which is drawn only while the window is marked modified.
        QCOMPARE(form.WindowTitle, QStringLiteral("NQ310_5C V2.4.6"));
        QCOMPARE(form.Caption(), form.WindowTitle);
        QCOMPARE(form.windowTitle(), form.WindowTitle + QStringLiteral("[*]")); // Qt's modified marker
        QVERIFY(!form.isWindowModified());
        QCOMPARE(form.session().StartupFolder(), QDir::currentPath());
        // Creation stamps a model tag into the working image, which the factory image does not
        // have, so the comparison below skips those bytes.
        QCOMPARE(QString::fromStdString(ModelTagOf(form.image())), QStringLiteral("NQ310_5CV246"));
        // Two more bytes stamped at creation and checked by value. Bytes 498 to 511 are left out
        // of the byte-by-byte comparison with the factory image.
        QCOMPARE(form.image().byte(510), 2);
        QCOMPARE(form.image().byte(511), 0x46);
        const PagerImage factory = FactoryImage();
        // The stored factory copy stays untouched. Only the working image differs, at the bytes
        // listed here.
        QVERIFY(form.factoryImage() == factory);
        // Showing the image applies the squelch level in use (the factory NB
        // speaker-off code 55 becomes level 3's 0.50 V, code 42), and the
        // switch-mode handlers clear bit 2 of SW-D and SW-H (355, 651).
        for (int i = 0; i < kImageSize; ++i)
            if ((i < 498 || i > 511) && i != 282 && i != 355 && i != 651)
                QCOMPARE(form.image().byte(i), factory.byte(i));
        QCOMPARE(form.image().byte(282), 42);
        QCOMPARE(form.image().byte(355), 0x21);
        QCOMPARE(form.image().byte(651), 0x21);
        // Initial session state: page code 1 (channel F1), no recorded tone box, no pending
        // conflict, and channel F5 stepping 12500 Hz to match its "12.5 K" item. The 50 ms
        // captions are in front.
        QCOMPARE(form.session().ActivePageCode, 1);
        QCOMPARE(form.session().CurrentToneSlot, (std::array<int, 3>{-1, -1, -1}));
        QCOMPARE(form.session().PendingToneConflict, -1);
        QCOMPARE(form.session().ChannelStepHz[4], 12500u);
        QCOMPARE(form.session().TimingUnitInFront, TimingUnit::Ms50);
        // Swaps the pair visibility for every label, checked here on the last pair.
        form.BringTimingUnitsToFront(TimingUnit::Ms100);
        QVERIFY(!form.arrays().lbl100MS[5]->isHidden() && form.arrays().lbl50MS[5]->isHidden());
    }

    void firstShowingRunsItsStepsInOrderOnce()
    {
        TForm1 form;
        QStringList order;
        // Records the call order. The non-COM name must still become item 0 of the port list and
        // be selected.
        form.SetPortListProvider([&] {
            order << "ports";
            return QStringList{"/dev/pts/7", "COM3"};
        });
        form.SetStartupProbe([&] {
            order << "probe";
            // The probe runs after the list is replaced, so it already sees exactly two items.
            QCOMPARE(form.cboPort->count(), 2); // the probe sees the new list
        });
        form.SetDefaultFileLoader([&] {
            order << "default";
            // The default file is loaded with the focus already parked on edtNull.
            QCOMPARE(form.focusWidget(), form.edtNull);
        });
        QSignalSpy shown(&form, &TForm1::firstShown);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The signal may have fired during the activation wait, so an already recorded emission
        // counts as success.
        QVERIFY(shown.wait(2000) || shown.size() == 1);
        QCOMPARE(order, (QStringList{"ports", "probe", "default"}));
        QCOMPARE(form.cboPort->itemText(0), QStringLiteral("/dev/pts/7"));
        QCOMPARE(form.cboPort->currentIndex(), 0);
        form.hide();
        form.show();
        QCoreApplication::processEvents();
        // Hiding and showing again adds no step, so the sequence runs only on the first showing.
        QCOMPARE(order.size(), 3);
    }

    void closingClosesThePortOnceTheUnsavedEditsAreDealtWith()
    {
        TForm1 form;
        RecordingMessageSink sink;
        form.SetMessageSink(&sink);
        int closes = 0;
        // Counts port closes, which must happen only when the window really closes.
        form.SetPortCloser([&] { ++closes; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // With the image unchanged, closing asks nothing and closes the port once.
        QVERIFY(form.close()); // nothing changed: nothing asked
        QCOMPARE(closes, 1);
        QVERIFY(sink.entries.isEmpty());

        form.show();
        form.image().setByte(200, 0x12); // an edit nobody saved
        // The recording sink's answer here leaves the window open, and the test checks that the
        // port stays open too.
        form.Close1->trigger();          // Cancel: the window stays, and so does the port
        QVERIFY(form.isVisible());
        QCOMPARE(closes, 1);
        QCOMPARE(sink.entries.size(), 1);
        QCOMPARE(sink.entries[0].kind, QStringLiteral("savediscardcancel"));
        // Queues the next answer to the save, discard or cancel question. Discard lets the close
        // go through and closes the port a second time.
        sink.saveChoices = {SaveChoice::Discard};
        QVERIFY(form.close());
        QCOMPARE(closes, 2);
        QCOMPARE(sink.entries.size(), 2);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
