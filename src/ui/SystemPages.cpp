// The "System" page (decoder timing, battery save, signal thresholds) and
// the "Advance Setting" page (decoder bandwidth, squelch tables, battery
// levels, fixed alert time, channel bandwidths).

#include "FormBuilder.h"
#include "MainWindow.h"

#include <QTabWidget>

namespace nq {

using namespace form;

namespace {

// The two overlapping unit captions of one decoder timing field.
void TimingUnits(QWidget* parent, int x, int y, int index)
{
    // Creates both captions at the same spot and width, so they overlap. Each is named with its
    // prefix plus index and also carries index in a "Tag" property. Indices 0 to 4 go to the
    // System page's timing rows and 5 to GAP MAX. on the Advance page.
    for (const auto& [prefix, text] : {std::pair{"lbl100MS", "x 100 ms"}, std::pair{"lbl50MS", "x 50 ms"}}) {
        QLabel* l = Label(parent, x, y, QLatin1String(text), QLatin1String(prefix) + QString::number(index), 60);
        l->setProperty("Tag", index);
    }
}

// Turns voltages given in hundredths of a volt into captions. 415 gives "4.15V". 405 gives "4.05V"
// only because the remainder is padded to two digits with '0'; unpadded it would read "4.5V".
QStringList BatteryItems(std::initializer_list<int> hundredths)
{
    QStringList items;
    for (int v : hundredths)
        items << QStringLiteral("%1.%2V").arg(v / 100).arg(v % 100, 2, 10, QLatin1Char('0'));
    return items;
}

} // namespace

// Builds the System tab as one 841×536 group holding two columns of caption/edit/unit rows.
// Decoder timing and battery save fill the left column from x 20, and the wide- and narrow-band
// thresholds fill the right column from x 440. Rows are placed by hand: y steps 30 between rows
// and 54 before a new heading, whose text sits 4 px above its row position.
void TForm1::BuildSystemPage()
{
    tabSystem = Named(new QWidget, QStringLiteral("tabSystem"), 0);
    grpSystem = Group(tabSystem, QStringLiteral("grpSystem"), QStringLiteral("System Parameters"), 4, 2, 841, 536);
    WatchMouseCommit(grpSystem);
    QWidget* g = grpSystem;

    // A caption, an edit box and its unit, one row of a column.
    auto field = [g](int x, int y, const QString& caption, const QString& name, int tag, const QString& unit = {}) {
        Label(g, x, y, caption);
        QLineEdit* e = Edit(g, name, tag, x + 150, y, 60);
        if (!unit.isEmpty())
            Label(g, x + 216, y, unit);
        return e;
    };

    // Decoder timing.
    int x = 20, y = 30;
    Heading(g, x, y - 4, QStringLiteral("Decoder"));
    // After this step the Decoder rows sit at y 54, 84, 114 and so on, up to AUX DB Data at 264.
    y += 24;
    edtDecorderReset = field(x, y, QStringLiteral("Decorder Reset"), QStringLiteral("edtDecorderReset"), 0, QStringLiteral("sec."));
    y += 30;
    edtRFDelay = field(x, y, QStringLiteral("RF Delay Time"), QStringLiteral("edtRFDelay"), 0, QStringLiteral("ms"));
    y += 30;
    // The tone rows pass no unit because TimingUnits fills the unit slot at x + 216. Tags pair the
    // rows: Tone1 limit and duration use 0, Tone2 uses 1, and the duration numbering continues
    // with tag 2 on the Advance page.
    field(x, y, QStringLiteral("Tone1 Limit"), QStringLiteral("edtToneLimit0"), 0);
    TimingUnits(g, x + 216, y, 0);
    y += 30;
    field(x, y, QStringLiteral("Tone1 Duration"), QStringLiteral("edtToneDur0"), 0);
    TimingUnits(g, x + 216, y, 1);
    y += 30;
    field(x, y, QStringLiteral("Tone2 Limit"), QStringLiteral("edtToneLimit1"), 1);
    TimingUnits(g, x + 216, y, 2);
    y += 30;
    field(x, y, QStringLiteral("Tone2 Duration"), QStringLiteral("edtToneDur1"), 1);
    TimingUnits(g, x + 216, y, 3);
    y += 30;
    edtNoiseLimit = field(x, y, QStringLiteral("Noise Limit"), QStringLiteral("edtNoiseLimit"), 0);
    TimingUnits(g, x + 216, y, 4);
    y += 30;
    Label(g, x, y, QStringLiteral("AUX DB Data"));
    // The four two-bit values, with "00" as item 0.
    cboAUXDB = Combo(g, QStringLiteral("cboAUXDB"), 0, x + 150, y, 60,
                     {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("11")}, 0);

    // Battery save and priority scan.
    y += 54;
    // The heading lands at 314 (y 318 minus 4), and its rows at 342, 372 and 402.
    Heading(g, x, y - 4, QStringLiteral("Battery Save"));
    y += 24;
    edtBS_Period0 = field(x, y, QStringLiteral("Battery Save1"), QStringLiteral("edtBS_Period0"), 0, QStringLiteral("x 10 ms"));
    y += 30;
    edtBS_Period1 = field(x, y, QStringLiteral("Battery Save2"), QStringLiteral("edtBS_Period1"), 1, QStringLiteral("x 10 ms"));
    y += 30;
    edtPriorityScanF1 = field(x, y, QStringLiteral("Priority Scan F1"), QStringLiteral("edtPriorityScanF1"), 0);

    // Signal thresholds, wide band then narrow band.
    x = 440;
    // The right column restarts at the top, so the Wide Band rows line up with the first three
    // Decoder rows at 54, 84 and 114, and Narrow Band follows at 192, 222 and 252.
    y = 30;
    Heading(g, x, y - 4, QStringLiteral("Wide Band"));
    y += 24;
    edtRSSI = field(x, y, QStringLiteral("WB_RSSI"), QStringLiteral("edtRSSI"), 0, QStringLiteral("V"));
    y += 30;
    edtRSSI2 = field(x, y, QStringLiteral("WB_Speaker OFF"), QStringLiteral("edtRSSI2"), 0, QStringLiteral("V"));
    y += 30;
    edtSSI = field(x, y, QStringLiteral("WB_Speaker ON (NRSSI)"), QStringLiteral("edtSSI"), 0, QStringLiteral("V"));
    y += 54;
    Heading(g, x, y - 4, QStringLiteral("Narrow Band"));
    y += 24;
    edtNB_RSSI = field(x, y, QStringLiteral("NB_RSSI"), QStringLiteral("edtNB_RSSI"), 0, QStringLiteral("V"));
    y += 30;
    edtNB_RSSI2 = field(x, y, QStringLiteral("NB_Speaker OFF"), QStringLiteral("edtNB_RSSI2"), 0, QStringLiteral("V"));
    y += 30;
    edtNB_SSI = field(x, y, QStringLiteral("NB_Speaker ON (NRSSI)"), QStringLiteral("edtNB_SSI"), 0, QStringLiteral("V"));

    // Added once every child exists; the tab widget takes ownership of the parentless page.
    PageControl1->addTab(tabSystem, QStringLiteral("System"));
}

// Builds the Advance Setting tab. A warning line runs across the top, with the Decoder and Battery
// groups stacked on the left and the WB and NB squelch tables side by side from x 312. Below the
// tables sit the fixed-alert group and the two channel-bandwidth groups. The tab is added to
// PageControl1 and hidden at once.
void TForm1::BuildAdvancePage()
{
    tabAdvance = Named(new QWidget, QStringLiteral("tabAdvance"), 0);
    WatchMouseCommit(tabAdvance);
    QWidget* p = tabAdvance;

    lblAdvanceNotice = Label(p, 8, 6, QStringLiteral(" Notice : These decoder parameters may cause pager not to receive, please set up carefully."),
                             QStringLiteral("lblAdvanceNotice"), 833);
    // A framed red line whose text can be selected and copied with the mouse but not edited.
    lblAdvanceNotice->setFrameShape(QFrame::StyledPanel);
    lblAdvanceNotice->setStyleSheet(QStringLiteral("color: #c00000;"));
    lblAdvanceNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Decoder parameters.
    auto* dec = Group(p, QStringLiteral("grpDecoder"), QStringLiteral("Decoder"), 4, 34, 300, 124);
    const QString bwTip = QStringLiteral("Decoder Bandwidth default value : 1.5%");
    Hint(Label(dec, 10, 22, QStringLiteral("Decoder Bandwidth")), bwTip);
    // The "+" and "-" labels are each 12 px tall and stacked at y 19 and 31, just left of the
    // combo at y 22, so together they read as a plus-minus sign before the value.
    QLabel* plus = Label(dec, 132, 19, QStringLiteral("+"));
    plus->resize(12, 12);
    QLabel* minus = Label(dec, 132, 31, QStringLiteral("-"));
    minus->resize(12, 12);
    // Sixteen odd tenths from 0.1 to 3.1; for i = 7, 1 + 2·7 = 15 gives "1.5", the value the tip
    // names. Each entry is built from integer tenths split into whole and fractional digits, so no
    // floating-point rounding reaches the text.
    QStringList widths;
    for (int i = 0; i < 16; ++i)
        widths << QStringLiteral("%1.%2").arg((1 + 2 * i) / 10).arg((1 + 2 * i) % 10);
    cboBandWidth = Combo(dec, QStringLiteral("cboBandWidth"), 0, 146, 22, 60, widths, 0);
    Hint(cboBandWidth, bwTip);
    Label(dec, 210, 22, QStringLiteral("%"));
    Hint(Label(dec, 10, 54, QStringLiteral("GAP MAX.")), QStringLiteral("GAP MAX. default value : 5 x 100 ms"));
    edtGapMax = Edit(dec, QStringLiteral("edtGapMax"), 0, 146, 54, 60);
    Hint(edtGapMax, QStringLiteral("Gap MAX. default value : 5 x 100 ms"));
    // Index 5 continues the numbering of the System page's five timing rows (0 to 4).
    TimingUnits(dec, 212, 54, 5);
    Label(dec, 10, 86, QStringLiteral("Group Call Duration"));
    // Not stored in a member; its name and tag 2 extend edtToneDur0 and edtToneDur1 from the
    // System page.
    Edit(dec, QStringLiteral("edtToneDur2"), 2, 146, 86, 60);
    Label(dec, 212, 86, QStringLiteral("x 100 ms"));

    // Battery.
    grpBattery = Group(p, QStringLiteral("grpBattery"), QStringLiteral("Battery"), 4, 164, 300, 150);
    Label(grpBattery, 10, 22, QStringLiteral("Bat. Gauge Level-High"));
    // Tags run 3, 2, 1 for High, Med and Low. Each list counts down in 0.05 V steps: High 4.15 to
    // 3.70, Med 3.95 to 3.60, Low 3.70 to 3.30, so neighbouring lists overlap at their ends.
    cboBatHigh = Combo(grpBattery, QStringLiteral("cboBatHigh"), 3, 170, 22, 80,
                       BatteryItems({415, 410, 405, 400, 395, 390, 385, 380, 375, 370}), 0);
    Label(grpBattery, 10, 50, QStringLiteral("Bat. Gauge Level-Med"));
    cboBatMed = Combo(grpBattery, QStringLiteral("cboBatMed"), 2, 170, 50, 80,
                      BatteryItems({395, 390, 385, 380, 375, 370, 365, 360}), 0);
    Label(grpBattery, 10, 78, QStringLiteral("Bat. Gauge Level-Low"));
    cboBatLow = Combo(grpBattery, QStringLiteral("cboBatLow"), 1, 170, 78, 80,
                      BatteryItems({370, 365, 360, 355, 350, 345, 340, 335, 330}), 0);
    Label(grpBattery, 10, 110, QStringLiteral("Alert Period"));
    cboPeriodBat = Combo(grpBattery, QStringLiteral("cboPeriodBat"), 0, 170, 110, 80,
                         {QStringLiteral("Disable"), QStringLiteral("2 min"), QStringLiteral("5 min"),
                          QStringLiteral("10 min"), QStringLiteral("30 min")},
                         0);
    // The shutdown level and mode are carried by the form but not shown.
    Label(grpBattery, 10, 134, QStringLiteral("Shutdown level"), QStringLiteral("lblMuteBat"))->hide();
    // The label, combo and check box are all built at the same spot on the y 134 row; while hidden
    // they take no room and receive no input.
    cboMuteBat = Combo(grpBattery, QStringLiteral("cboMuteBat"), 0, 170, 134, 80, BatteryItems({345, 340, 335, 330}), 0);
    cboMuteBat->hide();
    chkLowPowSleep = Check(grpBattery, QStringLiteral("chkLowPowSleep"), 0, 10, 134, 200, QStringLiteral("Enable Shutdown mode"));
    chkLowPowSleep->hide();

    // Squelch tables.
    auto squelchTable = [p](const QString& groupName, const QString& title, int x, const QString& prefix) {
        // Each table is a 250×190 group at y 34 with five rows at y 42, 70, 98, 126 and 154. Level
        // k gets two edits, named and tagged prefix + 2k for Speaker OFF and prefix + 2k + 1 for
        // Speaker ON, so Level 1 is 0/1 and Level 5 is 8/9.
        auto* grp = Group(p, groupName, title, x, 34, 250, 190);
        Label(grp, 80, 18, QStringLiteral("Speaker OFF"));
        Label(grp, 166, 18, QStringLiteral("Speaker ON"));
        for (int level = 0; level < 5; ++level) {
            const int y = 42 + 28 * level;
            Label(grp, 12, y, QStringLiteral("Level %1").arg(level + 1));
            Edit(grp, prefix + QString::number(2 * level), 2 * level, 86, y, 56);
            Edit(grp, prefix + QString::number(2 * level + 1), 2 * level + 1, 170, y, 56);
        }
    };
    // The WB table spans x 312 to 562 and the NB table 570 to 820, each 8 px clear of its left
    // neighbour, the first being the Decoder group ending at 304.
    squelchTable(QStringLiteral("grpWBSquelch"), QStringLiteral("WB Squelch"), 312, QStringLiteral("edtSquLevel"));
    squelchTable(QStringLiteral("grpNBSquelch"), QStringLiteral("NB Squelch"), 570, QStringLiteral("edtNBSquLevel"));

    auto* fixed = Group(p, QStringLiteral("grpEnableAlertTime"), QStringLiteral("Enable Fixed Alert Time"), 312, 232, 250, 52);
    chkEnableAlertTime = Check(fixed, QStringLiteral("chkEnableAlertTime"), 0, 12, 22, 220, QStringLiteral("Enable Fixed Alert Time"));
    Hint(chkEnableAlertTime, QStringLiteral("Attention: Because it does not record messages during alert, part of the "
                                            "incoming message might be lost while NQ310 is alerting."));

    // Shared item list: NB is item 0 and WB item 1 in both channel combos.
    const QStringList bands{QStringLiteral("NB"), QStringLiteral("WB")};
    auto* f1 = Group(p, QStringLiteral("grpF1Bandwidth"), QStringLiteral("Channel F1 Bandwidth"), 570, 232, 132, 52);
    cboF1Bandwitdth = Combo(f1, QStringLiteral("cboF1Bandwitdth"), 0, 12, 22, 80, bands, 0);
    auto* f2 = Group(p, QStringLiteral("grpF2Bandwidth"), QStringLiteral("Channel F2 Bandwidth"), 708, 232, 132, 52);
    cboF2Bandwitdth = Combo(f2, QStringLiteral("cboF2Bandwitdth"), 0, 12, 22, 80, bands, 0);

    // The index addTab returns is stored because setTabVisible addresses tabs by index. The tab
    // starts hidden, while its widgets still exist and hold their values.
    advanceIndex_ = PageControl1->addTab(tabAdvance, QStringLiteral("Advance Setting"));
    PageControl1->setTabVisible(advanceIndex_, false);
}

} // namespace nq
