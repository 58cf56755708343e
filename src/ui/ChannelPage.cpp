// The five channel pages, built by one builder parameterised by channel:
// every name carries the channel digit after "F", every row control its
// call or group-call index as Tag.

#include "FormBuilder.h"
#include "MainWindow.h"

#include <QTabBar>

#include <array>
#include <QTabWidget>

namespace nq {

using namespace form;

namespace {

// Call-row geometry inside the "Call Tone" group.
constexpr int kRowTop = 74;     // first call row
// Row k of the calls is at y = 74 + 26k, so call 3 is at 152. Group call g follows the kCallCount
// call rows, at 74 + 26(kCallCount + g).
constexpr int kRowPitch = 26;   // rows one under the other
constexpr int kEnableX = 8;
constexpr int kEnableWidth = 104;
// The row panel starts 2 pixels right of the enable box, which ends at 8 + 104 = 112.
constexpr int kPanelX = 114;
constexpr int kPanelWidth = 470;
// Columns inside a row panel.
constexpr int kTone1X = 2, kTone2X = 62, kToneWidth = 56;
// These columns are in panel coordinates, so the column headings add kPanelX to them.
constexpr int kTTypeX = 122, kTTypeWidth = 96;
constexpr int kPattenX = 222, kPattenWidth = 78;
constexpr int kATimeX = 304, kATimeWidth = 62;
constexpr int kSecondsX = 370, kSecondsWidth = 40;
constexpr int kSecX = 412;
constexpr int kPriorityX = 440;
// Duty pages.
constexpr int kDutyX = 596, kDutyY = 28, kDutyWidth = 238;
constexpr int kDutyColumn = 56;
// Column j of each duty page has its boxes at 22 + 56j.
constexpr int kDutyBoxX = 22;      // first column's boxes, in page coordinates
// Converted to page coordinates by subtracting pageTop when the header boxes are placed.
constexpr int kDutyHeaderTop = 50; // header boxes, in group coordinates

const QString kToneHint = QStringLiteral("Press F9 to open Tone Table.");
const QString kAlertTimeHint = QStringLiteral(
    "Attention: Because it does not record messages during alert, part of the incoming message might be lost while NQ310 is alerting.");

} // namespace

void TForm1::BuildChannelPage(int channel)
{
    // F is "F1".."F5" for channels 0..4. name("edt", "Freq") gives "edtF1Freq", and name("edt",
    // "T1", 3) gives "edtF1T13", because an index of 0 or more is appended as digits.
    const QString F = QStringLiteral("F%1").arg(channel + 1);
    auto name = [&F](const char* role, const char* rest, int index = -1) {
        QString n = QLatin1String(role) + F + QLatin1String(rest);
        if (index >= 0)
            n += QString::number(index);
        return n;
    };
    // The page's widgets are kept in channelPages by channel index so they can be reached after
    // building.
    ChannelPageWidgets& pc = channelPages[static_cast<size_t>(channel)];
    pc.tab = Named(new QWidget, QStringLiteral("tabChannel") + F, 0);
    QWidget* page = pc.tab;

    // ---- "Frequency" --------------------------------------------------------
    pc.grpFrequency = Group(page, QStringLiteral("grpFrequency") + F, QStringLiteral("Frequency"), 4, 2, 841, 48);
    QGroupBox* fg = pc.grpFrequency;
    Heading(fg, 10, 20, QStringLiteral("Channel ") + F);
    // The default text is 1520000 on the first channel and 1620000 on the others, limited to seven
    // characters.
    pc.edtFreq = Edit(fg, name("edt", "Freq"), 0, 96, 20, 64, channel == 0 ? QStringLiteral("1520000") : QStringLiteral("1620000"));
    pc.edtFreq->setMaxLength(7);
    Label(fg, 162, 20, QStringLiteral("00Hz"));
    QLabel* stepLabel = Label(fg, 226, 20, QStringLiteral("Frequency Step"));
    Hint(stepLabel, QStringLiteral("Select the channel."));
    pc.cboCSpace = Combo(fg, QStringLiteral("cboCSpace") + F, 0, 318, 20, 80,
                         {QStringLiteral("2.5 K"), QStringLiteral("6.25 K"), QStringLiteral("12.5 K"), QStringLiteral("Auto")}, 2);
    // Puts a caption at x and a sunken, centred, empty label 36 pixels to its right, named for
    // example lblF1PLLR.
    auto pllLabel = [&](int x, const QString& caption, const char* rest, int width) {
        Label(fg, x, 20, caption);
        QLabel* l = Label(fg, x + 36, 20, QString(), name("lbl", rest), width);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    pc.lblPLLR = pllLabel(440, QStringLiteral("PLLR"), "PLLR", 76);
    pc.lblPLLN = pllLabel(570, QStringLiteral("PLLN"), "PLLN", 76);
    pc.lblMUTL = pllLabel(700, QStringLiteral("MUTL"), "MUTL", 30);

    // ---- "Call Tone" --------------------------------------------------------
    pc.grpCallTone = Group(page, QStringLiteral("grpCallTone") + F, QStringLiteral("Call Tone"), 4, 54, 841, 488);
    QGroupBox* cg = pc.grpCallTone;
    // Built red and hidden; the builder only sets this starting state.
    pc.lblToneTbl = Label(cg, 80, 0, QStringLiteral("[F9] Open Tone Table"), name("lbl", "ToneTbl"));
    pc.lblToneTbl->setStyleSheet(QStringLiteral("color: #c00000;"));
    pc.lblToneTbl->hide();

    // Column headings, over the panel columns.
    auto heading = [&](int panelX, int width, const QString& text, int lines = 1) {
        // The top is 52 - 14 * lines and the height 14 * lines + 4, so every heading ends at y =
        // 56. A two-line heading runs from 24 to 56, which is why bottom alignment lines up
        // one-line and two-line headings.
        QLabel* l = Label(cg, kPanelX + panelX, 52 - 14 * lines, text, {}, width);
        l->resize(width, 14 * lines + 4);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        l->setWordWrap(lines > 1);
        return l;
    };
    heading(kTone1X, kToneWidth, QStringLiteral("Tone 1"));
    heading(kTone2X, kToneWidth, QStringLiteral("Tone 2"));
    heading(kTTypeX, kTTypeWidth, QStringLiteral("Alert\nTone Type"), 2);
    heading(kPattenX, kPattenWidth, QStringLiteral("Alert Pattern"));
    // Spans both the list and the seconds box: 62 + 40 = 102 pixels.
    heading(kATimeX, kATimeWidth + kSecondsWidth, QStringLiteral("Alert Time"));
    heading(kPriorityX - 22, 60, QStringLiteral("Priority Alert"), 2);

    const QStringList toneTypes{QStringLiteral("Standard"), QStringLiteral("Continuous"), QStringLiteral("User define")};
    const QStringList alertTimes{QStringLiteral("STD"), QStringLiteral("FIXED")};

    // One row: calls (group = false, index 0..9) and group calls (index 0..4).
    auto row = [&](bool group, int index, int y) {
        // G goes between the channel and the rest of the name. Group call 2 gets "chkF1GCall2";
        // call 2 gets "chkF1Call2".
        const char* G = group ? "G" : "";
        auto rn = [&](const char* role, const char* rest) {
            return name(role, (QLatin1String(G) + QLatin1String(rest)).toLatin1().constData(), index);
        };
        Check(cg, rn("chk", "Call"), index, kEnableX, y, kEnableWidth,
              group ? QStringLiteral("Group Call #%1").arg(index + 1) : QStringLiteral("CALL #%1").arg(index + 1));
        // One pixel above the row and two taller than a control, so it frames the controls placed
        // at y = 1 inside it.
        QFrame* pan = Panel(cg, rn("pan", "Call"), index, kPanelX, y - 1, kPanelWidth, kRowHeight + 2);
        if (group) {
            // A group row has one tone box (edtF1GT<i>); a call row has two (edtF1T1<i>,
            // edtF1T2<i>). This matches CallRowControls, where a group call has no tone2.
            Hint(Edit(pan, name("edt", "GT", index), index, kTone1X, 1, kToneWidth, QStringLiteral("1285.8")), kToneHint);
        } else {
            Hint(Edit(pan, name("edt", "T1", index), index, kTone1X, 1, kToneWidth, QStringLiteral("1285.8")), kToneHint);
            Hint(Edit(pan, name("edt", "T2", index), index, kTone2X, 1, kToneWidth, QStringLiteral("1285.8")), kToneHint);
        }
        Combo(pan, rn("cbo", "TType"), index, kTTypeX, 1, kTTypeWidth, toneTypes, 1);
        Edit(pan, rn("edt", "Patten"), index, kPattenX, 1, kPattenWidth, QStringLiteral("DDDDDDDD"));
        QComboBox* aTime = Combo(pan, rn("cbo", "ATime"), index, kATimeX, 1, kATimeWidth, alertTimes, 0);
        // Starts with the list disabled and the seconds box and "s." label hidden. Only this
        // starting state is set here.
        aTime->setEnabled(false);
        QLineEdit* seconds = Edit(pan, rn("edt", "ATime"), index, kSecondsX, 1, kSecondsWidth, QStringLiteral("30"));
        Hint(seconds, kAlertTimeHint);
        seconds->hide();
        QLabel* sec = Label(pan, kSecX, 1, QStringLiteral("s."), rn("lbl", "ATsec"), 16);
        // This Label call takes no Tag, so the row index is set on the property directly, as on
        // the other row controls.
        sec->setProperty("Tag", index);
        sec->hide();
        Check(pan, rn("chk", "Priority"), index, kPriorityX, 1, 20);
        WatchMouseCommit(pan, channel);
    };
    for (int k = 0; k < kCallCount; ++k)
        row(false, k, kRowTop + kRowPitch * k);
    for (int g = 0; g < kGroupCallCount; ++g)
        row(true, g, kRowTop + kRowPitch * (kCallCount + g));
    WatchMouseCommit(cg, channel);
    WatchMouseCommit(fg);

    // ---- switch duties ------------------------------------------------------
    Label(cg, kDutyX + 4, 12, QStringLiteral("Enable Function Switches Duty"));
    pc.pgcDuty = Named(new QTabWidget(cg), name("pgc", "Duty"), 0);
    pc.pgcDuty->setDocumentMode(true);
    // The height 488 - 28 - 6 = 454 keeps the tabs inside the 488-high Call Tone group.
    pc.pgcDuty->setGeometry(kDutyX, kDutyY, kDutyWidth, 488 - kDutyY - 6);
    std::array<QWidget*, 2> dutyPages{};
    for (int half = 0; half < 2; ++half) {
        // The pages are named tabDutyF1AD and tabDutyF1EH.
        dutyPages[static_cast<size_t>(half)] = Named(new QWidget, name("tabDuty", half == 0 ? "AD" : "EH"), 0);
        pc.pgcDuty->addTab(dutyPages[static_cast<size_t>(half)], half == 0 ? QStringLiteral("SW-A~SW-D") : QStringLiteral("SW-E~SW-H"));
    }
    // Duty rows sit level with their call rows: place them relative to the
    // top of the page area, under the tab bar.
    const int pageTop = kDutyY + pc.pgcDuty->tabBar()->sizeHint().height();
    for (int half = 0; half < 2; ++half) {
        QWidget* dutyPage = dutyPages[static_cast<size_t>(half)];
        for (int j = 0; j < 4; ++j) {
            // Switches 0..7: the first page holds A..D and the second E..H. The header box of
            // column j sits at group y 50, moved into page coordinates by subtracting pageTop.
            const int sw = 4 * half + j;
            const char letter[2] = {char('A' + sw), 0};
            // The header's box sits right above the boxes of its column.
            Check(dutyPage, name("chk", "Duty") + QLatin1String(letter), sw, kDutyBoxX + kDutyColumn * j,
                  kDutyHeaderTop - pageTop, kDutyColumn - 4, QStringLiteral("SW-") + QLatin1String(letter));
        }
        auto dutyRow = [&](bool group, int index, int y) {
            // On the second page the panel Tag is shifted by the row count, so call 3 gets 3 +
            // kCallCount. CallRowControlsOf reads the second duty panel at the same offset.
            const int panelTag = group ? index + kGroupCallCount * half : index + kCallCount * half;
            // Subtracting pageTop turns the call row's group y into page coordinates, so the duty
            // panel sits level with its call row.
            QFrame* pan = Panel(dutyPage, name("pan", group ? "GDuty" : "Duty", panelTag), panelTag, 0, y - 1 - pageTop,
                                kDutyWidth, kRowHeight + 2);
            for (int j = 0; j < 4; ++j) {
                // Call rows get "S" plus the switch letter, group rows "GS" plus it. On the second
                // page, column 1 of call row 3 is chkF1SF3, and of group row 3 is chkF1GSF3.
                const char rest[4] = {group ? 'G' : 'S', group ? 'S' : char('A' + 4 * half + j),
                                      group ? char('A' + 4 * half + j) : '\0', '\0'};
                // The Tag is the call index; the switch is told only by the name.
                Check(pan, name("chk", rest, index), index, kDutyBoxX + kDutyColumn * j, 1, 20);
            }
        };
        for (int k = 0; k < kCallCount; ++k)
            dutyRow(false, k, kRowTop + kRowPitch * k);
        for (int g = 0; g < kGroupCallCount; ++g)
            dutyRow(true, g, kRowTop + kRowPitch * (kCallCount + g));
    }

    // Each built page is appended as a new tab named "Channel F1" and so on, so tab order follows
    // the order of the build calls.
    PageControl1->addTab(page, QStringLiteral("Channel ") + F);
}

} // namespace nq
