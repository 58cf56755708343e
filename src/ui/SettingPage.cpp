// The "Setting" page: model options, alert tonality, priority scan and the
// eight function switches on two sub-pages.

#include "FormBuilder.h"
#include "MainWindow.h"

#include <QTabWidget>

namespace nq {

using namespace form;

namespace {
// Tooltip text shared by several check boxes below; which box gets which tip depends only on the
// constant each option() call passes.
const QString kMonitorTip = QStringLiteral("When it is selected, prevents the reset button from being used to monitor the channel.");
const QString kMaxVolumeTip =
    QStringLiteral("If it is selected, the tone alert is at maximum volume regardless of the position of the control.");
} // namespace

// Builds the Setting tab. A 590-wide Model Options group is split into a left panel of check boxes
// and a right panel of labelled lists. The Alert Tonality and Priority Scan groups are stacked to
// its right at x 600. The two-page function-switch tab control sits under them at y 308, just past
// the Model Options group's bottom edge at 2 + 300.
void TForm1::BuildSettingPage()
{
    // Created without a parent; the addTab at the end makes PageControl1 its owner.
    tabSetting = Named(new QWidget, QStringLiteral("tabSetting"), 0);
    WatchMouseCommit(tabSetting);

    // ---- "Model Options" --------------------------------------------------------
    grpModelOptions = Group(tabSetting, QStringLiteral("grpModelOptions"), QStringLiteral("Model Options"), 4, 2, 590, 300);
    // The left panel spans x 4 to 266 and the right one runs from 266 to 588, so together they
    // fill the 590-wide group side by side.
    panModelOptions = Panel(grpModelOptions, QStringLiteral("panModelOptions"), 0, 4, 16, 262, 280);
    panModelLists = Panel(grpModelOptions, QStringLiteral("panModelLists"), 0, 266, 16, 322, 280);
    WatchMouseCommit(panModelOptions);
    WatchMouseCommit(panModelLists);

    QWidget* po = panModelOptions;
    int y = 2;
    // Places one check box at the running y and then steps y by 21, so boxes appear in call order.
    // Because y is captured by reference, any change to it between calls (the notice and the
    // hidden rows below) shifts every later box. A tip is attached only when one is given.
    auto option = [&](const char* name, int tag, const QString& caption, const QString& tip = {}) {
        QCheckBox* b = Check(po, QLatin1String(name), tag, 6, y, 254, caption);
        if (!tip.isEmpty())
            Hint(b, tip);
        y += 21;
        return b;
    };
    chkSysStoredVoice = option("chkSysStoredVoice", 0, QStringLiteral("Stored Voice"),
                               QStringLiteral("Enable or disable stored voice on models with this option."));
    chkSysFIXAlert = option("chkSysFIXAlert", 1, QStringLiteral("FIX Alert"), kMaxVolumeTip);
    chkSysPowerSave = option("chkSysPowerSave", 2, QStringLiteral("Disable Power Save"),
                             QStringLiteral("Enable or disable Power Save with this option."));
    chkSysPrivacy = option("chkSysPrivacy", 3, QStringLiteral("Privacy Enable"), kMonitorTip);
    chkSysVolumeLevel = option("chkSysVolumeLevel", 4, QStringLiteral("Priority Max. Volume Level"), kMaxVolumeTip);
    chkSysVibratorInCharger = option("chkSysVibratorInCharger", 6, QStringLiteral("Disable Vibrator in Charger"), kMonitorTip);
    // Tags restart for each set of boxes: the chkSys boxes use 0 to 4, 6 and 7, the chkFun boxes
    // 0, 1, 3 and 4, and chkSQLRec and chkOneChannel use 0, so a tag alone does not identify a
    // box.
    chkFunAnnounce = option("chkFunAnnounce", 0, QStringLiteral("Enable Function Announcement"), kMonitorTip);
    chkFunVibrAlert = option("chkFunVibrAlert", 1, QStringLiteral("Enable Function With Vibration / Alert "));
    // Rows so far fall at y 2, 23, 44, … 149, leaving y at 170. The notice starts 3 px higher at
    // 167 and is indented to x 26, under the caption of the box above it.
    QLabel* notice = Label(po, 26, y - 3, QStringLiteral("Notice : Only usable when Priority Alert is enable."),
                           QStringLiteral("lblVibrAlertNotice"), 232);
    notice->setStyleSheet(QStringLiteral("color: #0000a0;"));
    notice->setWordWrap(true);
    notice->resize(232, 30);
    // Steps past the 30-tall wrapped notice, so the next box lands at 198.
    y += 28;
    chkFunPriorityScanMonitor = option("chkFunPriorityScanMonitor", 3, QStringLiteral("Enable Priority Scan With Monitor"), kMonitorTip);
    chkSpeedUp = option("chkSpeedUp", 4, QStringLiteral("Disable Priority Scan Power Save"));
    chkSQLRec = option("chkSQLRec", 0, QStringLiteral("Enable Squelch Control Record Method"),
                       QStringLiteral("Enable squelch control during record."));
    // Kept by the form but never shown to the user.
    chkSysBatLevelDisplay = option("chkSysBatLevelDisplay", 7, QStringLiteral("Disable Battery Level Display"));
    chkSysBatLevelDisplay->hide();
    // Takes back the row the hidden battery box used. chkOneChannel, also hidden, therefore shares
    // that row at 261, and the last shown box, chkSQLRec, stays at 240.
    y -= 21;
    chkOneChannel = option("chkOneChannel", 0, QStringLiteral("One Channel"), kMonitorTip);
    chkOneChannel->hide();

    QWidget* pl = panModelLists;
    int ly = 2;
    // Writes the caption at the running ly, returns that row's y for the control beside it, then
    // steps ly by 26. Rows therefore fall at 2, 28, 54, 80, 106, 132 and 158 in call order.
    auto listRow = [&](const QString& caption, const QString& tip = {}) {
        QLabel* l = Label(pl, 4, ly, caption);
        if (!tip.isEmpty())
            Hint(l, tip);
        const int rowY = ly;
        ly += 26;
        return rowY;
    };
    int r = listRow(QStringLiteral("Record Section"), QStringLiteral("Select the maximum length (in seconds) of a message."));
    cboRecordMax = Combo(pl, QStringLiteral("cboRecordMax"), 0, 110, r, 180,
                         {QStringLiteral("4 section  (120 second)"), QStringLiteral("8 sections (60 second)"),
                          QStringLiteral("16 sections (30 second)"), QStringLiteral("32 sections (15 second)")},
                         3);
    r = listRow(QStringLiteral("Reset Control"),
                QStringLiteral("Determines how a select call pager squelches a message after receiving a page."));
    cboResetCon = Combo(pl, QStringLiteral("cboResetCon"), 0, 110, r, 180,
                        {QStringLiteral("Auto Reset"), QStringLiteral("Delay N sec Auto Reset"), QStringLiteral("Revert SQ"),
                         QStringLiteral("Manual RESET"), QStringLiteral("Manual RESET Until Press Reset"),
                         QStringLiteral("Time-Out RESET"), QStringLiteral("Delay AUTO N with Revert")},
                        4);
    // Placed on the Reset Control row just past that combo's right edge at 110 + 180 = 290, and
    // given an underline and a hand cursor.
    lblHelp = Label(pl, 294, r, QStringLiteral("Help"), QStringLiteral("lblHelp"));
    lblHelp->setStyleSheet(QStringLiteral("color: #0000ff; text-decoration: underline;"));
    lblHelp->setCursor(Qt::PointingHandCursor);
    Hint(lblHelp, QStringLiteral("RESET FUNCTION HELP"));
    // An empty caption row reserves y 54 for the delay controls. Their own label is kept in
    // lblDelayTime so that it can be hidden and shown together with them.
    r = listRow(QString());
    lblDelayTime = Label(pl, 4, r, QStringLiteral("Delay Time"), QStringLiteral("lblDelayTime"));
    edtDelay = Edit(pl, QStringLiteral("edtDelay"), 0, 110, r, 50);
    lblDelaySec = Label(pl, 164, r, QStringLiteral("sec"), QStringLiteral("lblDelaySec"));
    // Shown only for the reset modes that use a delay; the first item shown
    // is "Manual RESET Until Press Reset", which does not.
    lblDelayTime->hide();
    edtDelay->hide();
    lblDelaySec->hide();
    r = listRow(QStringLiteral("Reminder"),
                QStringLiteral("When \u201cSave voice\u201d is present, this option establishes the time witch the pager"));
    cboReminder = Combo(pl, QStringLiteral("cboReminder"), 0, 110, r, 180,
                        {QStringLiteral("Disable"), QStringLiteral("30  Second"), QStringLiteral("60  Second"),
                         QStringLiteral("120 Second")},
                        3);
    r = listRow(QStringLiteral("Carrier OFF Delay"));
    edtSquelch = Edit(pl, QStringLiteral("edtSquelch"), 0, 110, r, 50);
    // The unit caption is not stored; only edtSquelch is kept.
    Label(pl, 164, r, QStringLiteral("x 100 ms"));
    const QStringList levels{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5")};
    r = listRow(QStringLiteral("Squelch Level (WB)"));
    cboWBSquelchlevel = Combo(pl, QStringLiteral("cboWBSquelchlevel"), 0, 118, r, 50, levels, 2);
    r = listRow(QStringLiteral("Squelch Level (NB)"));
    cboNBSquelchlevel = Combo(pl, QStringLiteral("cboNBSquelchlevel"), 0, 118, r, 50, levels, 2);

    // ---- "Alert Tonality" ---------------------------------------------------------
    grpAlertTonality = Group(tabSetting, QStringLiteral("grpAlertTonality"), QStringLiteral("Alert Tonality"), 600, 2, 245, 136);
    WatchMouseCommit(grpAlertTonality);
    // Four rows at ty 20, 48, 76 and 104 inside the 136-tall group. k supplies the letter A to D,
    // the edit's name suffix 0 to 3 and its tag. The edits are not kept in members, so only that
    // name and tag identify them.
    for (int k = 0; k < 4; ++k) {
        const int ty = 20 + 28 * k;
        Label(grpAlertTonality, 14, ty, QStringLiteral("Tonality %1").arg(QChar('A' + k)));
        Edit(grpAlertTonality, QStringLiteral("edtTonality%1").arg(k), k, 100, ty, 70);
        Label(grpAlertTonality, 176, ty, QStringLiteral("KHz"));
    }

    // ---- "Priority Scan" ------------------------------------------------------------
    grpPriorityScan = Group(tabSetting, QStringLiteral("grpPriorityScan"), QStringLiteral("Priority Scan"), 600, 144, 245, 52);
    Label(grpPriorityScan, 14, 22, QStringLiteral("Period Time"));
    cboCircle = Combo(grpPriorityScan, QStringLiteral("cboCircle"), 0, 100, 22, 110,
                      {QStringLiteral("0.5 Second"), QStringLiteral("1 Second"), QStringLiteral("2 Second")}, 0);

    // ---- function switches ------------------------------------------------------------
    pgcFunctionSwitches = Named(new QTabWidget(tabSetting), QStringLiteral("pgcFunctionSwitches"), 0);
    // Spans x 4 to 845, the same right edge as the groups at 600 + 245, and starts below the Model
    // Options group.
    pgcFunctionSwitches->setGeometry(4, 308, 841, 232);
    // Half 0 builds switches 0 to 3 (SW-A to SW-D) and half 1 builds switches 4 to 7 (SW-E to
    // SW-H). Each page has no parent until addTab takes it.
    for (int half = 0; half < 2; ++half) {
        auto* page = Named(new QWidget, half == 0 ? QStringLiteral("tabFunctionAD") : QStringLiteral("tabFunctionEH"), 0);
        BuildFunctionSwitchPage(page, 4 * half);
        pgcFunctionSwitches->addTab(page, half == 0 ? QStringLiteral("Function Switches A~D")
                                                    : QStringLiteral("Function Switches E~H"));
    }

    // Added last, after every child widget exists.
    PageControl1->addTab(tabSetting, QStringLiteral("Setting"));
}

// Fills one tab with four switch rows numbered firstSwitch to firstSwitch + 3. s is both the tag
// and the object-name suffix of every control in a row, so names run 0 to 7 across the two pages.
void TForm1::BuildFunctionSwitchPage(QWidget* page, int firstSwitch)
{
    const QStringList fiveChannelModes{QStringLiteral("Monitor"), QStringLiteral("Selective Call"),
                                       QStringLiteral("Normal Scan"), QStringLiteral("Priority Scan"),
                                       QStringLiteral("Silent Scan")};
    const QStringList oneChannelModes{QStringLiteral("Monitor F1"), QStringLiteral("Selective Call F1")};
    const QStringList alertTypes{QStringLiteral("Tone"), QStringLiteral("Vibrate"), QStringLiteral("Tone & Vibtate")};
    // Channel choices F1 to F<kChannelCount>, shared by both channel combos of every row.
    QStringList channels;
    for (int c = 1; c <= kChannelCount; ++c)
        channels << QStringLiteral("F%1").arg(c);

    Label(page, 70, 6, QStringLiteral("Mode"));
    Label(page, 240, 6, QStringLiteral("Alert Type"));
    Label(page, 530, 6, QStringLiteral("Channel"));
    for (int j = 0; j < 4; ++j) {
        const int s = firstSwitch + j;
        // Rows at y 30, 70, 110 and 150, under the column headings at y 6.
        const int y = 30 + 40 * j;
        Heading(page, 14, y, QStringLiteral("SW-%1").arg(QChar('A' + s)));
        // Three mode lists in one place; the five-channel list is in front.
        // The two-channel list is never brought forward and carries the
        // same items; the one-channel list comes forward for one-channel
        // pagers.
        const bool selective = (s % 4) == 0; // SW-A and SW-E start on "Selective Call"
        Combo(page, QStringLiteral("cboFunMode%1").arg(s), s, 70, y, 150, fiveChannelModes, selective ? 1 : 0)->hide();
        // On the one-channel list, the third and fourth switch of each page (s % 4 equal to 2 or
        // 3, i.e. SW-C, D, G and H) pass 1 and the others pass 0.
        Combo(page, QStringLiteral("cboC1FunMode%1").arg(s), s, 70, y, 150, oneChannelModes, (s % 4) >= 2 ? 1 : 0)->hide();
        QComboBox* mode = Combo(page, QStringLiteral("cboC5FunMode%1").arg(s), s, 70, y, 150, fiveChannelModes, selective ? 1 : 0);
        // All three mode lists share one rectangle; this puts the shown one above the other two in
        // stacking order.
        mode->raise();
        Combo(page, QStringLiteral("cboFunAType%1").arg(s), s, 240, y, 130, alertTypes, 2);
        // Push To Listen is open to "Selective Call" only.
        Check(page, QStringLiteral("chkFunPTListen%1").arg(s), s, 390, y, 120, QStringLiteral("Push To Listen"))
            ->setEnabled(selective);
        // The first channel combo is always shown and passes item 0, F1.
        Combo(page, QStringLiteral("cboScanC1%1").arg(s), s, 530, y, 60, channels, 0);
        // The second channel is for "Priority Scan" only.
        Combo(page, QStringLiteral("cboScanC2%1").arg(s), s, 600, y, 60, channels, 0)->hide();
    }
}

} // namespace nq
