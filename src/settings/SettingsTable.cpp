/*
 * Builds, once and on first use, the table of every setting the window shows and the list of image
 * bytes no setting stands for, and serves both through Settings, FindSetting and ReservedBytes.
 * BuildTable drives one Builder through the tone-system buttons, the channel pages and the
 * Setting, System, Advance Setting and Serial No. pages in that order. Each page helper sets
 * Builder::page first, so every add picks up that caption. Byte spans may overlap between
 * settings, and the openedBy links tie a call row's values to the enable box, tone type,
 * fixed-alert box and duty headers that open them.
 */
#include "SettingsTable.h"

#include "ImageLayout.h"

#include <QHash>

namespace nq {

namespace {

using K = ControlKind;
namespace L = layout;

// Import order. Rules first (the tone system decides which tones exist, the
// step which frequencies, the bandwidths which receiver presets are written
// over the thresholds). A control that opens others (an enable box, a
// header, a mode list) comes after the values it opens: a value whose
// control is still closed waits for a later round, and one that is to be
// closed takes its values first.
enum Rank {
    kToneSystemRank = 0,
    kDecoderRank = 1,   // the spacing rule of the tones reads the bandwidth
    kStepRank = 2,
    kFrequencyRank = 3,
    kPresetRank = 4,    // channel bandwidths: receiver presets
    kToneTypeRank = 5,
    kToneRank = 6,
    kPatternRank = 7,
    kAlertTimeRank = 8,
    kAlertModeRank = 9, // "FIXED" shows the seconds box
    kPriorityRank = 10,
    kDutyRank = 11,
    kEnableRank = 12,   // a row's enable opens the row and its duties
    kDutyHeaderRank = 13,
    kFixedAlertRank = 14, // opens every alert-time list
    kSettingDependentRank = 20,
    kSettingRank = 21,  // reset control after its delay, modes after what they open
    // Most System and Advance Setting values rank last. The decoder bandwidth, the channel
    // bandwidths and the fixed-alert box from those pages rank earlier.
    kSystemRank = 30,
};

// Letter and Upper turn a 0-based index into a switch or tonality letter: 2 gives "c" and "C".
QString Letter(int sw) { return QString(QChar('a' + sw)); }
QString Upper(int sw) { return QString(QChar('A' + sw)); }

// Collects SettingDefs in the order they are added. page is the caption stamped on every add until
// a helper changes it.
struct Builder {
    std::vector<SettingDef> out;
    QString page;

    // Appends one setting with a single control name, the current page and no openedBy links. The
    // returned reference stays valid only until the next add, since push_back may reallocate out.
    SettingDef& add(const QString& name, const QString& control, K kind, std::vector<ByteSpan> bytes,
                    int rank, QString unit = {}, bool editable = true)
    {
        out.push_back(SettingDef{name, page, QStringList{control}, kind, std::move(unit), editable, rank, std::move(bytes)});
        return out.back();
    }
};

void AddChannel(Builder& b, int ch)
{
    // f is used in setting names ("f1" for ch 0) and F in control names ("F1"). Both count
    // channels from 1.
    const QString f = QStringLiteral("f%1").arg(ch + 1);
    const QString F = QStringLiteral("F%1").arg(ch + 1);
    b.page = QStringLiteral("Channel F%1").arg(ch + 1);
    const int rf = kChannelBases[ch].rf;
    b.add(f + ".step", "cboCSpace" + F, K::List, {{L::RfStepOffset(ch), 1}}, kStepRank);
    b.add(f + ".frequency", "edt" + F + "Freq", K::Edit, {{rf + L::kRfFreqDigits, L::kRfFreqDigitCount}}, kFrequencyRank,
          QStringLiteral("x 100 Hz"));
    // The PLL labels are read-only entries at rank 0. The MUTL label stands for no bytes at all.
    b.add(f + ".pllr", "lbl" + F + "PLLR", K::Label, {{L::RfPllrOffset(ch), 4}}, 0, {}, false);
    b.add(f + ".plln", "lbl" + F + "PLLN", K::Label, {{L::RfPllnOffset(ch), 4}}, 0, {}, false);
    b.add(f + ".mutl", "lbl" + F + "MUTL", K::Label, {}, 0, {}, false);

    // Adds one call or group-call row: its enable box, tones, tone type, pattern, alert-time list
    // and box, and priority box, then one duty check per switch. Names count from 1 but control
    // suffixes use the 0-based index. For example, call index 2 is "f1.call3.", with controls such
    // as "chkF1Call2" and "edtF1T12".
    auto callRow = [&](CallRef c) {
        const QString n = c.group ? QStringLiteral("%1.group%2.").arg(f).arg(c.index + 1)
                                  : QStringLiteral("%1.call%2.").arg(f).arg(c.index + 1);
        const QString t = QString::number(c.index);
        const QString G = c.group ? QStringLiteral("G") : QString();
        const BitRef en = L::EnableBit(ch, c);
        const int attr = L::AttributeOffset(ch, c);
        b.add(n + "enable", "chk" + F + G + "Call" + t, K::Check, {{en.offset, 1}}, kEnableRank);
        // rowStart marks the first entry after the enable box. The loop below therefore gives
        // openedBy links to the row's values but not to the enable box itself.
        const size_t rowStart = b.out.size();
        if (c.group) {
            b.add(n + "tone", "edt" + F + "GT" + t, K::Edit,
                  {{L::ToneTenthsOffset(ch, c), 2}, {L::ToneCodeOffset(ch, c), 2}}, kToneRank, QStringLiteral("Hz"));
        } else {
            // An ordinary call carries two tones, tone1 and tone2, where a group call carries one.
            // This shifts every later index in the row by one.
            for (int tone = 0; tone < 2; ++tone)
                b.add(n + QStringLiteral("tone%1").arg(tone + 1), "edt" + F + QStringLiteral("T%1").arg(tone + 1) + t,
                      K::Edit, {{L::ToneTenthsOffset(ch, c, tone), 2}, {L::ToneCodeOffset(ch, c, tone), 2}}, kToneRank,
                      QStringLiteral("Hz"));
        }
        b.add(n + "tone_type", "cbo" + F + G + "TType" + t, K::List, {{attr, 1}}, kToneTypeRank);
        b.add(n + "pattern", "edt" + F + G + "Patten" + t, K::Edit, {{L::PatternOffset(ch, c), L::kPatternBytes}},
              kPatternRank);
        b.add(n + "alert_time_mode", "cbo" + F + G + "ATime" + t, K::List, {{L::AlertTimeOffset(ch, c), 1}},
              kAlertModeRank);
        // The alert-time box and the alert-time list stand for the same byte, as do the tone type
        // and the priority box.
        b.add(n + "alert_time", "edt" + F + G + "ATime" + t, K::Edit, {{L::AlertTimeOffset(ch, c), 1}}, kAlertTimeRank,
              QStringLiteral("s"));
        b.add(n + "priority", "chk" + F + G + "Priority" + t, K::Check, {{attr, 1}}, kPriorityRank);
        // At this point the row holds only the entries from rowStart on, because the duty checks
        // are added afterwards. Each entry gets the row's enable box as its opener.
        for (size_t i = rowStart; i < b.out.size(); ++i)
            b.out[i].openedBy.emplace_back(n + "enable", CheckText(true));
        // The pattern is open to "User define" tones only; the alert-time
        // lists to "Enable Fixed Alert Time".
        b.out[rowStart + (c.group ? 2 : 3)].openedBy.emplace_back(n + "tone_type", QStringLiteral("User define"));
        b.out[rowStart + (c.group ? 3 : 4)].openedBy.emplace_back("advance.fixed_alert_time", CheckText(true));
        for (int sw = 0; sw < kSwitchCount; ++sw) {
            SettingDef& duty = b.add(n + "switch_" + Letter(sw), "chk" + F + G + "S" + Upper(sw) + t, K::Check,
                                     {{L::DutyBit(ch, sw, c).offset, 1}}, kDutyRank);
            // A duty check's openers are replaced with two: the row's enable box and the channel's
            // duty header for that switch, such as "f1.switch_b.enabled". That header is added
            // only after all rows.
            duty.openedBy = {{n + "enable", CheckText(true)}, {f + ".switch_" + Letter(sw) + ".enabled", CheckText(true)}};
        }
    };
    for (int k = 0; k < kCallCount; ++k)
        callRow(CallRef::Call(k));
    for (int g = 0; g < kGroupCallCount; ++g)
        callRow(CallRef::Group(g));
    // A channel's duty headers all stand for the same byte, with one check box per switch.
    for (int sw = 0; sw < kSwitchCount; ++sw)
        b.add(f + ".switch_" + Letter(sw) + ".enabled", "chk" + F + "Duty" + Upper(sw), K::Check,
              {{L::DutyEnableByteOffset(ch), 1}}, kDutyHeaderRank);
}

void AddSettingPage(Builder& b)
{
    b.page = QStringLiteral("Setting");
    // Several check boxes below share these option and function bytes, so each of those bytes is
    // claimed by more than one setting.
    const std::vector<ByteSpan> options{{L::kSystemOptions, 1}};
    const std::vector<ByteSpan> functions{{L::kFunctionOptions, 1}};
    b.add("setting.record_section", "cboRecordMax", K::List, {{L::kRecordSections, 1}}, kSettingRank);
    // The reset control also claims the squelch-record byte that setting.squelch_record stands
    // for.
    b.add("setting.reset_control", "cboResetCon", K::List, {{L::kResetCondition, 1}, {L::kSquelchRecord, 1}}, kSettingRank);
    b.add("setting.reset_delay", "edtDelay", K::Edit, {{L::kResetDelay, 1}}, kSettingDependentRank, QStringLiteral("sec"));
    b.add("setting.reminder", "cboReminder", K::List, {{L::kReminder, 1}}, kSettingRank);
    b.add("setting.carrier_off_delay", "edtSquelch", K::Edit, {{L::kCarrierOffDelay, 1}}, kSettingRank,
          QStringLiteral("x 100 ms"));
    // The wide-band and narrow-band squelch lists stand for one shared selection byte.
    b.add("setting.squelch_level_wb", "cboWBSquelchlevel", K::List, {{L::kSquelchSelection, 1}}, kSettingRank);
    b.add("setting.squelch_level_nb", "cboNBSquelchlevel", K::List, {{L::kSquelchSelection, 1}}, kSettingRank);
    b.add("setting.stored_voice", "chkSysStoredVoice", K::Check, options, kSettingRank);
    b.add("setting.fix_alert", "chkSysFIXAlert", K::Check, options, kSettingRank);
    b.add("setting.disable_power_save", "chkSysPowerSave", K::Check, options, kSettingRank);
    b.add("setting.privacy", "chkSysPrivacy", K::Check, options, kSettingRank);
    b.add("setting.priority_max_volume", "chkSysVolumeLevel", K::Check, options, kSettingRank);
    b.add("setting.disable_vibrator_in_charger", "chkSysVibratorInCharger", K::Check, options, kSettingRank);
    b.add("setting.disable_battery_level_display", "chkSysBatLevelDisplay", K::Check, options, kSettingRank, {}, false);
    b.add("setting.function_announcement", "chkFunAnnounce", K::Check, functions, kSettingRank);
    b.add("setting.function_with_vibration", "chkFunVibrAlert", K::Check, functions, kSettingRank);
    b.add("setting.priority_scan_monitor", "chkFunPriorityScanMonitor", K::Check, functions, kSettingRank);
    b.add("setting.disable_priority_scan_power_save", "chkSpeedUp", K::Check, functions, kSettingRank);
    b.add("setting.squelch_record", "chkSQLRec", K::Check, {{L::kSquelchRecord, 1}}, kSettingRank);
    b.add("setting.one_channel", "chkOneChannel", K::Check, {{L::kOneChannelFlag, 1}, {L::kOneChannelFlagCopy, 1}},
          kSettingRank, {}, false);
    // Each tonality stands for a 2-byte tone and a 2-byte timer. For example, k = 1 gives
    // "setting.tonality_b", control "edtTonality1", at kTonalities + 2 and kTonalityTimers + 2.
    for (int k = 0; k < L::kTonalityCount; ++k)
        b.add("setting.tonality_" + Letter(k), QStringLiteral("edtTonality%1").arg(k), K::Edit,
              {{L::kTonalities + 2 * k, 2}, {L::kTonalityTimers + 2 * k, 2}}, kSettingRank, QStringLiteral("KHz"));
    // The priority scan period shares its byte with system.priority_scan_f1 on the System page.
    b.add("setting.priority_scan_period", "cboCircle", K::List, {{L::kPriorityScanCount, 1}}, kSettingRank);
    for (int sw = 0; sw < kSwitchCount; ++sw) {
        const QString n = "setting.switch_" + Letter(sw) + ".";
        const QString t = QString::number(sw);
        // A switch's three mode lists, its alert type and its push-to-listen box all stand for
        // this one function byte. Only the two scan channels have bytes of their own.
        const std::vector<ByteSpan> mode{{L::FunctionSwitchOffset(sw), 1}};
        b.add(n + "mode", "cboC5FunMode" + t, K::List, mode, kSettingRank);
        b.add(n + "mode_one_channel", "cboC1FunMode" + t, K::List, mode, kSettingRank);
        b.add(n + "mode_two_channel", "cboFunMode" + t, K::List, mode, kSettingRank, {}, false);
        b.add(n + "alert_type", "cboFunAType" + t, K::List, mode, kSettingDependentRank);
        b.add(n + "push_to_listen", "chkFunPTListen" + t, K::Check, mode, kSettingDependentRank);
        b.add(n + "scan_channel1", "cboScanC1" + t, K::List, {{L::SwitchFirstChannelOffset(sw), 1}},
              kSettingDependentRank);
        b.add(n + "scan_channel2", "cboScanC2" + t, K::List, {{L::SwitchSecondChannelOffset(sw), 1}},
              kSettingDependentRank);
    }
}

void AddSystemPage(Builder& b)
{
    b.page = QStringLiteral("System");
    const QString timing = QStringLiteral("x 50 ms or x 100 ms");
    b.add("system.decoder_reset", "edtDecorderReset", K::Edit, {{L::kDecoderReset, 1}}, kSystemRank, QStringLiteral("sec."));
    b.add("system.rf_delay", "edtRFDelay", K::Edit, {{L::kRfDelay, 1}}, kSystemRank, QStringLiteral("ms"));
    b.add("system.tone1_limit", "edtToneLimit0", K::Edit, {{L::ToneLimitOffset(0), 2}}, kSystemRank, timing);
    b.add("system.tone1_duration", "edtToneDur0", K::Edit, {{L::ToneDurationOffset(0), 2}}, kSystemRank, timing);
    b.add("system.tone2_limit", "edtToneLimit1", K::Edit, {{L::ToneLimitOffset(1), 2}}, kSystemRank, timing);
    // Tone 2's duration also keeps its low byte for the tone system in use.
    b.add("system.tone2_duration", "edtToneDur1", K::Edit,
          {{L::ToneDurationOffset(1), 2}, {L::kToneDurationStd, 1}, {L::kToneDurationPlectron, 1}}, kSystemRank, timing);
    b.add("system.noise_limit", "edtNoiseLimit", K::Edit, {{L::kNoiseLimit, 1}}, kSystemRank);
    b.add("system.aux_level", "cboAUXDB", K::List, {{L::kAuxLevel, 1}}, kSystemRank);
    b.add("system.battery_save1", "edtBS_Period0", K::Edit, {{L::kBatterySave1, 1}}, kSystemRank, QStringLiteral("x 10 ms"));
    b.add("system.battery_save2", "edtBS_Period1", K::Edit, {{L::kBatterySave2, 1}}, kSystemRank, QStringLiteral("x 10 ms"));
    b.add("system.priority_scan_f1", "edtPriorityScanF1", K::Edit, {{L::kPriorityScanCount, 1}}, kSystemRank);
    b.add("system.wb_rssi", "edtRSSI", K::Edit, {{L::kWbRssiLevel, 1}}, kSystemRank, QStringLiteral("V"));
    b.add("system.wb_speaker_off", "edtRSSI2", K::Edit, {{L::kWbSpeakerOff, 1}}, kSystemRank, QStringLiteral("V"));
    b.add("system.wb_speaker_on", "edtSSI", K::Edit, {{L::kWbSpeakerOn, 1}}, kSystemRank, QStringLiteral("V"));
    b.add("system.nb_rssi", "edtNB_RSSI", K::Edit, {{L::kNbRssiLevel, 1}}, kSystemRank, QStringLiteral("V"));
    b.add("system.nb_speaker_off", "edtNB_RSSI2", K::Edit, {{L::kNbSpeakerOff, 1}}, kSystemRank, QStringLiteral("V"));
    b.add("system.nb_speaker_on", "edtNB_SSI", K::Edit, {{L::kNbSpeakerOn, 1}}, kSystemRank, QStringLiteral("V"));
}

void AddAdvancePage(Builder& b)
{
    b.page = QStringLiteral("Advance Setting");
    b.add("advance.decoder_bandwidth", "cboBandWidth", K::List, {{L::kDecoderBandWidth, 1}}, kDecoderRank,
          QStringLiteral("%"));
    b.add("advance.gap_max", "edtGapMax", K::Edit, {{L::kGapMax, 1}}, kSystemRank, QStringLiteral("x 50 ms or x 100 ms"));
    b.add("advance.group_call_duration", "edtToneDur2", K::Edit, {{L::ToneDurationOffset(2), 2}}, kSystemRank,
          QStringLiteral("x 100 ms"));
    b.add("advance.battery_high", "cboBatHigh", K::List, {{L::kBatteryGaugeHigh, 1}}, kSystemRank);
    b.add("advance.battery_medium", "cboBatMed", K::List, {{L::kBatteryGaugeMedium, 1}}, kSystemRank);
    b.add("advance.battery_low", "cboBatLow", K::List, {{L::kBatteryGaugeLow, 1}, {L::kBatteryGaugeCopy, 1}}, kSystemRank);
    b.add("advance.battery_alert_period", "cboPeriodBat", K::List, {{L::kBatteryAlertPeriod, 1}}, kSystemRank);
    b.add("advance.battery_shutdown_level", "cboMuteBat", K::List, {{L::kBatteryShutdown, 1}}, kSystemRank, {}, false);
    b.add("advance.shutdown_mode", "chkLowPowSleep", K::Check, {{L::kFunctionOptions, 1}}, kSystemRank, {}, false);
    // The loops run wide band before narrow, level by level, speaker off before on, so tag = 2 *
    // level + on numbers the controls 0, 1, 2, ... within each band. For example, narrow level
    // index 1 with speaker off gives tag 2: "advance.nb_squelch.level2.speaker_off" on
    // "edtNBSquLevel2".
    for (int narrow = 0; narrow < 2; ++narrow)
        for (int level = 0; level < L::kSquelchLevels; ++level)
            for (int on = 0; on < 2; ++on) {
                const QString n = QStringLiteral("advance.%1_squelch.level%2.speaker_%3")
                                      .arg(narrow ? "nb" : "wb").arg(level + 1).arg(on ? "on" : "off");
                const int tag = 2 * level + on;
                const int offset = on ? L::SquelchOnOffset(narrow, level) : L::SquelchOffOffset(narrow, level);
                b.add(n, (narrow ? QStringLiteral("edtNBSquLevel%1") : QStringLiteral("edtSquLevel%1")).arg(tag), K::Edit,
                      {{offset, 1}}, kSystemRank, QStringLiteral("V"));
            }
    b.add("advance.fixed_alert_time", "chkEnableAlertTime", K::Check, {{L::kFixedAlertTime, 1}}, kFixedAlertRank);
    // Both channel-bandwidth lists stand for the same bandwidth-bits byte.
    b.add("advance.f1_bandwidth", "cboF1Bandwitdth", K::List, {{L::kBandWidthBits, 1}}, kPresetRank);
    b.add("advance.f2_bandwidth", "cboF2Bandwitdth", K::List, {{L::kBandWidthBits, 1}}, kPresetRank);
}

std::vector<SettingDef> BuildTable()
{
    Builder b;
    b.page = QStringLiteral("Tone System");
    // The tone system claims the two tone-duration bytes that system.tone2_duration also claims.
    SettingDef& tone = b.add("tone_system", "radToneSystem0", K::Radio,
                             {{L::kToneSystem, 1}, {L::kToneDurationStd, 1}, {L::kToneDurationPlectron, 1}},
                             kToneSystemRank);
    // The radio group's button list is set through the reference add returned, before any later
    // add could move the entry.
    tone.controls = QStringList{"radToneSystem0", "radToneSystem1", "radToneSystem2"};
    for (int ch = 0; ch < kChannelCount; ++ch)
        AddChannel(b, ch);
    AddSettingPage(b);
    AddSystemPage(b);
    AddAdvancePage(b);
    b.page = QStringLiteral("Serial No.");
    // The serial number comes last in the table, at rank 0 and not editable.
    b.add("serial_number", "edtSerialNo", K::Edit, {{L::kSerialArea, L::kSerialAreaSize}}, 0, {}, false);
    return std::move(b.out);
}

std::vector<ReservedSpan> BuildReserved()
{
    std::vector<ReservedSpan> r;
    // Each reserved span pairs a byte range with a Latin-1 reason text.
    auto add = [&r](int offset, int count, const char* reason) {
        r.push_back({{offset, count}, QString::fromLatin1(reason)});
    };
    add(0, L::kOneChannelFlag, "pager header, not used");
    add(L::kFirmwareVersion, 3, "firmware version");
    add(15, 1, "pager header, not used");
    // Within each channel, the unused spans are placed relative to that channel's call, attribute
    // and extension bases.
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const ChannelBases& cb = kChannelBases[ch];
        add(cb.calls + 42, 6, "not used");
        add(cb.attrs + 30, 2, "not used");
        add(cb.ext + 10, 3, "not used");
        add(cb.ext + 14, 2, "not used");
        add(cb.ext + 26, 6, "not used");
        add(cb.ext + 44, 4, "not used");
    }
    // The call blocks' unit-setting areas: what no control shows.
    add(138, 2, "not used");
    add(141, 3, "not used");
    add(283, 1, "not used");
    add(286, 2, "not used");
    add(652, 4, "not used");
    add(936, 8, "not used");
    add(360, 2, "not used");
    add(365, 3, "not used");
    add(L::ToneLimitOffset(2), 2, "group call limit, not used");
    add(395, 1, "not used");
    add(398, 2, "not used");
    add(408, 2, "not used");
    add(414, 2, "not used");
    add(L::kChecksum, 2, "checksum");
    add(L::kModelTag, L::kModelTagSize, "model tag");
    add(L::kVersionStamp, 2, "programmer version stamp");
    add(L::kWbSquelchTable + 10, 6, "not used");
    add(L::kNbSquelchTable + 10, 6, "not used");
    return r;
}

} // namespace

const std::vector<SettingDef>& Settings()
{
    // The table is built once, on the first call, as a function-local static; C++ runs that
    // initialization only once even when threads race. Later calls return the same vector.
    static const std::vector<SettingDef> table = BuildTable();
    return table;
}

const SettingDef* FindSetting(const QString& name)
{
    // The index maps names to pointers into the static table, which never changes once built, so
    // the pointers stay valid. If two settings shared a name, QHash::insert would keep the later
    // one.
    static const QHash<QString, const SettingDef*> index = [] {
        QHash<QString, const SettingDef*> h;
        for (const SettingDef& s : Settings())
            h.insert(s.name, &s);
        return h;
    }();
    // An unknown name yields nullptr.
    return index.value(name, nullptr);
}

const std::vector<ReservedSpan>& ReservedBytes()
{
    static const std::vector<ReservedSpan> reserved = BuildReserved();
    return reserved;
}

QStringList SettingPages()
{
    // These are the same captions the builders assign to Builder::page, in the same order.
    return {QStringLiteral("Tone System"), QStringLiteral("Channel F1"), QStringLiteral("Channel F2"),
            QStringLiteral("Channel F3"),  QStringLiteral("Channel F4"), QStringLiteral("Channel F5"),
            QStringLiteral("Setting"),     QStringLiteral("System"),     QStringLiteral("Advance Setting"),
            QStringLiteral("Serial No.")};
}

// This is the value text of a check box, and the text the openedBy links name for enable boxes,
// duty headers and the fixed-alert box.
QString CheckText(bool checked)
{
    return checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
}

} // namespace nq
