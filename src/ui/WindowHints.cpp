/*
 * Fills in tool tips on the main window's edit boxes and lists, each naming the value, its unit
 * and its range. Ranges, limits and item lists are formatted from the shared constants and tables.
 * Lists with no such table show the combo's own items. Arrays of controls are walked with
 * ForEachControl, whose third argument is the control's tag, and the tag picks the letter, tone
 * name or level number in the text. HintIfNone leaves a hint the window already has in place,
 * while AddToHint appends the range beneath it.
 */
#include "WindowHints.h"

#include "Battery.h"
#include "CallEntry.h"
#include "DecoderTiming.h"
#include "EditRanges.h"
#include "FormBuilder.h"
#include "FunctionSwitches.h"
#include "MainWindow.h"
#include "SettingPage.h"
#include "Synthesizer.h"
#include "ToneCodec.h"

#include <string>
#include <vector>

namespace nq {

namespace {

// Each item is passed through std::string, trimmed and joined with ", ", so padded list entries
// read cleanly.
template <class List>
QString Items(const List& items)
{
    QStringList out;
    for (const auto& i : items)
        out << QString::fromStdString(std::string(i)).trimmed();
    return out.join(QStringLiteral(", "));
}

QString Range(const EditRange& r)
{
    return QString::fromStdString(RangeText(r));
}

// Whole MHz, then four digits of 100 Hz: 152512500 gives 152 and 512500 / 100 = 5125, so
// "152.5125"; 150000000 gives "150.0000".
QString Mhz(uint32_t hz)
{
    return QStringLiteral("%1.%2").arg(hz / 1'000'000).arg(hz % 1'000'000 / 100, 4, 10, QLatin1Char('0'));
}

QString Khz(int hz)
{
    // Three zero-padded digits after the point: 1250 gives "1.250" and 50 gives "0.050".
    return QStringLiteral("%1.%2").arg(hz / 1000).arg(hz % 1000, 3, 10, QLatin1Char('0'));
}

// Sets the hint unless the control has one already.
void HintIfNone(QWidget* w, const QString& text)
{
    if (w && w->toolTip().isEmpty())
        form::Hint(w, text);
}

// Adds the range under a hint the control has already.
void AddToHint(QWidget* w, const QString& text)
{
    // The existing hint stays first and the new text goes on a line of its own below it.
    if (w)
        form::Hint(w, w->toolTip().isEmpty() ? text : w->toolTip() + QLatin1Char('\n') + text);
}

} // namespace

void AttachWindowHints(TForm1& form)
{
    const ControlArrays& a = form.arrays();
    // Passing "%1" as the first argument refills the lowest placeholder with "%1" itself while %2
    // and %3 take the limits, leaving a template that each channel below completes with its own
    // number. The upper limit is in 100 Hz units and is multiplied by 100 to get hertz.
    const QString frequency =
        QStringLiteral("Receive frequency of channel F%1 in units of 100 Hz (seven digits): %2 MHz to %3 MHz")
            .arg(QStringLiteral("%1"), Mhz(kLowestFrequencyHz), Mhz(kHighestFrequencyUnits * 100));
    for (int c = 0; c < kChannelCount; ++c) {
        const ChannelPageWidgets& p = form.channelPages[size_t(c)];
        HintIfNone(p.edtFreq, frequency.arg(c + 1));
        HintIfNone(p.cboCSpace, QStringLiteral("Frequency step of channel F%1: %2").arg(c + 1).arg(Items(kStepItems)));
    }

    // Each pattern byte holds two steps, so the step count is twice the byte count.
    const QString pattern = QStringLiteral("Alert pattern: %1 steps, each A, B, C, D or - (silence)")
                                .arg(layout::kPatternBytes * 2);
    const QString seconds = QStringLiteral("Fixed alert time in seconds: 0.5 to %1, in steps of 0.5")
                                .arg(kLongestAlertSeconds);
    const QString toneType = QStringLiteral("Alert tone type: Standard, Continuous or User define");
    const QString timeMode = QStringLiteral("Alert time: STD (the pager's own) or FIXED (seconds beside it)");
    ForEachControl(a.edtPatten, [&](QWidget* w, int, int) { HintIfNone(w, pattern); });
    ForEachControl(a.edtGPatten, [&](QWidget* w, int, int) { HintIfNone(w, pattern); });
    // The time boxes keep any hint they already have and get the seconds range added below it.
    ForEachControl(a.edtATime, [&](QWidget* w, int, int) { AddToHint(w, seconds); });
    ForEachControl(a.edtGATime, [&](QWidget* w, int, int) { AddToHint(w, seconds); });
    ForEachControl(a.cboTType, [&](QWidget* w, int, int) { HintIfNone(w, toneType); });
    ForEachControl(a.cboGTType, [&](QWidget* w, int, int) { HintIfNone(w, toneType); });
    ForEachControl(a.cboATime, [&](QWidget* w, int, int) { HintIfNone(w, timeMode); });
    ForEachControl(a.cboGATime, [&](QWidget* w, int, int) { HintIfNone(w, timeMode); });

    // The tag indexes "ABCD", so tags 0 to 3 give tonalities A to D.
    const char letters[] = "ABCD";
    ForEachControl(a.edtTonality, [&](QWidget* w, int, int tag) {
        HintIfNone(w, QStringLiteral("Alert tonality %1 in kHz: %2 to %3")
                          .arg(QLatin1Char(letters[tag]))
                          .arg(Khz(kLowestTonalityHz), Khz(kHighestTonalityHz)));
    });
    const QString switches = QStringLiteral("SW-%1 function: %2");
    ForEachControl(a.cboC5FunMode, [&](QWidget* w, int, int tag) {
        // The tag counts from A: tag 0 gives "SW-A" and tag 2 gives "SW-C". The first arg fills
        // %1, and the second then fills %2.
        HintIfNone(w, switches.arg(QLatin1Char(char('A' + tag))).arg(Items(kSwitchModeItems)));
    });
    ForEachControl(a.cboC1FunMode, [&](QWidget* w, int, int tag) {
        HintIfNone(w, switches.arg(QLatin1Char(char('A' + tag))).arg(Items(kOneChannelModeItems)));
    });
    // The function modes are read from the combo's own items rather than from a table.
    ForEachControl(a.cboFunMode, [&](QComboBox* w, int, int tag) {
        QStringList items;
        for (int i = 0; i < w->count(); ++i)
            items << w->itemText(i).trimmed();
        HintIfNone(w, switches.arg(QLatin1Char(char('A' + tag))).arg(items.join(QStringLiteral(", "))));
    });
    ForEachControl(a.cboFunAType, [&](QWidget* w, int, int tag) {
        HintIfNone(w, QStringLiteral("SW-%1 alert type: %2").arg(QLatin1Char(char('A' + tag))).arg(Items(kAlertTypeItems)));
    });
    ForEachControl(a.cboScanC1, [&](QWidget* w, int, int) {
        HintIfNone(w, QStringLiteral("First scan channel: %1").arg(Items(kScanChannelItems)));
    });
    ForEachControl(a.cboScanC2, [&](QWidget* w, int, int) {
        HintIfNone(w, QStringLiteral("Second scan channel: %1").arg(Items(kScanChannelItems)));
    });

    HintIfNone(form.cboReminder, QStringLiteral("Reminder: %1").arg(Items(kReminderItems)));
    HintIfNone(form.cboRecordMax, QStringLiteral("Record sections: %1").arg(Items(kRecordSectionItems)));
    HintIfNone(form.cboCircle, QStringLiteral("Priority scan period: %1").arg(Items(kCircleItems)));
    HintIfNone(form.cboPeriodBat, QStringLiteral("Battery alert period: %1").arg(Items(kAlertPeriodItems)));
    HintIfNone(form.cboF1Bandwitdth, QStringLiteral("Channel F1 bandwidth: %1").arg(Items(kChannelBandwidthItems)));
    HintIfNone(form.cboF2Bandwitdth, QStringLiteral("Channel F2 bandwidth: %1").arg(Items(kChannelBandwidthItems)));
    // The stated length comes from the box's own maxLength, so the hint matches what the box
    // accepts.
    HintIfNone(form.edtSerialNo, QStringLiteral("Production serial number, up to %1 characters; a scan programs the pager")
                                     .arg(form.edtSerialNo->maxLength()));
    HintIfNone(form.cboPort, QStringLiteral("Serial port of the programmer board; a device path may be typed"));

    // Setting, System and Advance Setting pages.
    const QString halfSeconds = QStringLiteral("%1 in seconds: %2, in steps of 0.5");
    HintIfNone(form.edtDelay, halfSeconds.arg(QStringLiteral("Reset delay time"), Range(kResetDelayRange)));
    HintIfNone(form.edtDecorderReset, halfSeconds.arg(QStringLiteral("Decoder reset time"), Range(kDecoderResetRange)));
    HintIfNone(form.edtRFDelay, QStringLiteral("RF delay time in ms: %1").arg(Range(kByteCountRange)));
    HintIfNone(form.edtNoiseLimit, QStringLiteral("Noise limit (a count): %1").arg(Range(kByteCountRange)));
    HintIfNone(form.edtSquelch, QStringLiteral("Squelch (a count): %1").arg(Range(kByteCountRange)));
    AddToHint(form.edtGapMax, QStringLiteral("Range: %1").arg(Range(kByteCountRange)));
    // The tag numbers the period: tag 0 gives "period 1".
    for (QLineEdit* e : {form.edtBS_Period0, form.edtBS_Period1})
        HintIfNone(e, QStringLiteral("Battery save period %1 in units of 10 ms: %2")
                          .arg(TagOf(e) + 1)
                          .arg(Range(kByteCountRange)));
    HintIfNone(form.edtPriorityScanF1, QStringLiteral("Priority scans of F1 per period (a count): %1")
                                           .arg(Range(kPriorityScanRange)));
    // Indexed by the duration and limit boxes' tags 0 to 2.
    const char* const toneNames[] = {"Tone 1", "Tone 2", "Group call"};
    ForEachControl(a.edtToneDur, [&](QWidget* w, int, int t) {
        HintIfNone(w, QStringLiteral("%1 duration in the unit beside it (x 100 ms or x 50 ms): %2")
                          .arg(QLatin1String(toneNames[t]), Range(kToneCountRange)));
    });
    ForEachControl(a.edtToneLimit, [&](QWidget* w, int, int t) {
        HintIfNone(w, QStringLiteral("%1 limit in the unit beside it (x 100 ms or x 50 ms): %2")
                          .arg(QLatin1String(toneNames[t]), Range(kToneCountRange)));
    });
    const QString volts = QStringLiteral("%1 %2 threshold in volts: %3");
    // Each pair names an edit and its band; the WB and NB boxes share one template and one range.
    for (const auto& [edit, band] : {std::pair{form.edtRSSI, "WB"}, std::pair{form.edtNB_RSSI, "NB"}})
        HintIfNone(edit, volts.arg(QLatin1String(band), QStringLiteral("noise RSSI"), Range(kThresholdRange)));
    for (const auto& [edit, band] : {std::pair{form.edtRSSI2, "WB"}, std::pair{form.edtNB_RSSI2, "NB"}})
        HintIfNone(edit, volts.arg(QLatin1String(band), QStringLiteral("speaker off"), Range(kThresholdRange)));
    for (const auto& [edit, band] : {std::pair{form.edtSSI, "WB"}, std::pair{form.edtNB_SSI, "NB"}})
        HintIfNone(edit, volts.arg(QLatin1String(band), QStringLiteral("speaker on"), Range(kSpeakerOnRange)));
    ForEachControl(a.edtSquLevel, [&](QWidget* w, int, int level) {
        // Only the lower bound is a constant; the upper bound is whatever WB_RSSI holds, so the
        // hint names that box instead of a number.
        HintIfNone(w, QStringLiteral("WB squelch level %1 in volts: %2 up to WB_RSSI")
                          .arg(level + 1)
                          .arg(QString::fromStdString(PlainUnits(kSquelchTableRange.min, kSquelchTableRange.decimals))));
    });
    ForEachControl(a.edtNBSquLevel, [&](QWidget* w, int, int level) {
        HintIfNone(w, QStringLiteral("NB squelch level %1 in volts: %2 up to NB_RSSI")
                          .arg(level + 1)
                          .arg(QString::fromStdString(PlainUnits(kSquelchTableRange.min, kSquelchTableRange.decimals))));
    });
    HintIfNone(form.cboAUXDB, QStringLiteral("AUX level: %1").arg(Items(kAuxDbItems)));
    HintIfNone(form.cboMuteBat, QStringLiteral("Shutdown level: %1").arg(Items(kShutdownLevelItems)));
    for (QComboBox* list : {form.cboResetCon, form.cboWBSquelchlevel, form.cboNBSquelchlevel, form.cboBatHigh,
                            form.cboBatMed, form.cboBatLow, form.cboChannel, form.cboCall}) {
        // These lists have no item table here, so their hint lists the items the combo holds after
        // trimming.
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i).trimmed();
        // The last branch covers cboCall, the only list left in the loop.
        const QString what = list == form.cboResetCon         ? QStringLiteral("Reset control")
                             : list == form.cboWBSquelchlevel ? QStringLiteral("WB squelch level")
                             : list == form.cboNBSquelchlevel ? QStringLiteral("NB squelch level")
                             : list == form.cboBatHigh        ? QStringLiteral("Battery gauge level high")
                             : list == form.cboBatMed         ? QStringLiteral("Battery gauge level medium")
                             : list == form.cboBatLow         ? QStringLiteral("Battery gauge level low")
                             : list == form.cboChannel        ? QStringLiteral("Channel of the alert test")
                                                              : QStringLiteral("Call of the alert test");
        HintIfNone(list, QStringLiteral("%1: %2").arg(what, items.join(QStringLiteral(", "))));
    }
}

} // namespace nq
