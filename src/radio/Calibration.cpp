/*
 * Converts squelch settings between edit text and image bytes. Thresholds are stored as VoltCodes
 * and shown as volts, while table entries are stored directly as hundredths. Each exit or click
 * handler reads the image and edit texts, checks range and order, and returns text to show, focus,
 * a notice and ImageWrites for the caller to apply; only ApplyReceiverPresets writes the image
 * itself. A level choice copies that level's table entries into the speaker thresholds and records
 * the level in a nibble of kSquelchSelection.
 */
#include "Calibration.h"

#include "EditRanges.h"

#include "DecimalText.h"
#include "ImageLayout.h"

#include <cmath>
#include <cstdio>

namespace nq {

namespace {

using Table = std::array<std::array<uint8_t, 2>, 5>; // (speaker off, speaker on) per level

// Each row holds one level's (speaker off, speaker on) entries in hundredths of a volt.
constexpr Table kWbLowBand{{{130, 30}, {160, 60}, {160, 100}, {190, 130}, {190, 165}}};
constexpr Table kWbLowBandListedSerial{{{85, 38}, {85, 58}, {85, 72}, {90, 80}, {95, 90}}};
constexpr Table kWbOtherBand{{{55, 10}, {55, 15}, {60, 20}, {60, 45}, {80, 60}}};
constexpr Table kNbOtherBand{{{40, 10}, {45, 15}, {50, 20}, {55, 25}, {60, 30}}};
constexpr uint8_t kRssiLowBand = 166;   // 1.95 V
constexpr uint8_t kRssiOtherBand = 81;  // 0.95 V
constexpr uint8_t kNbRssiOtherBand = 69; // 0.81 V

constexpr int kMaxThreshold = int(kThresholdRange.max);  // 2.55 V
constexpr int kMaxSpeakerOn = int(kSpeakerOnRange.max);  // 1 V
constexpr int kMinTableEntry = int(kSquelchTableRange.min); // 0.02 V

bool Narrow(SquelchBand band) { return band == SquelchBand::Narrow; }

std::string OrderMessage(SquelchBand band)
{
    return Narrow(band) ? "You must let NB_NRSSI > NB_Speaker OFF > NB_Speaker ON !"
                        : "You must let WB_NRSSI > WB_Speaker OFF > WB_Speaker ON !";
}

std::string RangeMessage(ThresholdField field)
{
    return RangeMessage(field == ThresholdField::SpeakerOn ? kSpeakerOnRange : kThresholdRange);
}

void WriteTable(PagerImage& image, bool narrow, const Table& table)
{
    for (int level = 0; level < layout::kSquelchLevels; ++level) {
        image.setByte(layout::SquelchOffOffset(narrow, level), table[size_t(level)][0]);
        image.setByte(layout::SquelchOnOffset(narrow, level), table[size_t(level)][1]);
    }
}

std::optional<int64_t> Hundredths(std::string_view text) { return ParseDecimalUnits(text, 2); }

} // namespace

// Counts the characters after the point in a 15-significant-digit rendering, or the whole length
// when there is no point. 12.8 has one decimal, so with d = 1 it becomes floor(13.3 x 10) / 10 =
// 13.3. 42.666.. has many decimals and rounds to 42.7.
double RoundToDecimals(double x, int d)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    const std::string s = buf;
    const size_t point = s.find('.');
    const size_t position = point == std::string::npos ? 0 : point + 1;
    const size_t k = s.size() - position;
    const double m = std::pow(10.0, d);
    if (k > 1)
        return std::floor(x * m + 0.5) / m;
    return std::floor((x + 0.5) * m) / m;
}

// The cast drops the fraction left by the rounding: 15 -> 12.8 -> 13.3 -> 13, and 50 -> 42.67 ->
// 42.7 -> 42. Results are clamped to 0..255.
uint8_t VoltCodeFromHundredths(int hundredths)
{
    const double volts = hundredths / 100.0;
    const double code = RoundToDecimals(volts * 256 / 3, 1);
    if (code <= 0)
        return 0;
    if (code >= 255)
        return 255;
    return static_cast<uint8_t>(code);
}

// Adding 128 rounds the division: 42 -> 12728 / 256 = 49.
int VoltCodeHundredths(uint8_t code) { return (code * 300 + 128) / 256; }

std::string VoltCodeText(uint8_t code) { return FormatUnits(VoltCodeHundredths(code), 2); }

std::string TableEntryText(uint8_t code) { return FormatUnits(code, 2); }

int ThresholdOffset(SquelchBand band, ThresholdField field)
{
    switch (field) {
    case ThresholdField::Rssi:
        return Narrow(band) ? layout::kNbRssiLevel : layout::kWbRssiLevel;
    case ThresholdField::SpeakerOff:
        return Narrow(band) ? layout::kNbSpeakerOff : layout::kWbSpeakerOff;
    case ThresholdField::SpeakerOn:
        break;
    }
    return Narrow(band) ? layout::kNbSpeakerOn : layout::kWbSpeakerOn;
}

// Tag 3 is speaker on of level 1; tag 4 is speaker off of level 2.
int SquelchEntryOffset(SquelchBand band, int tag)
{
    return tag % 2 == 0 ? layout::SquelchOffOffset(Narrow(band), tag / 2)
                        : layout::SquelchOnOffset(Narrow(band), tag / 2);
}

std::string ThresholdText(const PagerImage& image, SquelchBand band, ThresholdField field)
{
    return VoltCodeText(image.byte(ThresholdOffset(band, field)));
}

std::string SquelchEntryText(const PagerImage& image, SquelchBand band, int tag)
{
    return TableEntryText(image.byte(SquelchEntryOffset(band, tag)));
}

// An empty edit is refilled with the stored value, and focus moves to the sink except for speaker
// on. Text that is no number gets the range message. Any other value is shown normalised, then
// checked against 0..2.55 V (0..1 V for speaker on) and against the band's other edits.
ThresholdDecision ThresholdExit(const PagerImage& image, const ThresholdEntry& entry)
{
    ThresholdDecision d;
    const auto field = entry.field;
    const int own = int(field);
    const std::string_view text = TrimmedText(entry.texts[size_t(own)]);
    if (text.empty()) {
        d.show = ThresholdText(image, entry.band, field);
        if (field != ThresholdField::SpeakerOn)
            d.focus = FocusAfter::ToFocusSink;
        return d;
    }
    const auto value = Hundredths(text);
    if (!value) {
        d.notice = Notice{RangeMessage(field)};
        d.focus = FocusAfter::BackToEdit;
        return d;
    }
    d.show = FormatUnits(*value, 2);

    const int max = field == ThresholdField::SpeakerOn ? kMaxSpeakerOn : kMaxThreshold;
    const bool inRange = *value >= 0 && *value <= max;
    // The band's values as the edits show them; an edit whose text is no
    // number takes no part in the order check.
    std::array<std::optional<int64_t>, 3> v;
    for (int i = 0; i < 3; ++i)
        v[size_t(i)] = i == own ? value : Hundredths(entry.texts[size_t(i)]);
    // Equality is allowed, and a side that is no number passes. With RSSI 1.50, speaker off typed
    // as 1.60 fails.
    auto atLeast = [&](ThresholdField hi, ThresholdField lo) {
        const auto& a = v[size_t(hi)];
        const auto& b = v[size_t(lo)];
        return !a || !b || *a >= *b;
    };
    bool ordered = true;
    switch (field) {
    case ThresholdField::Rssi:
        ordered = atLeast(ThresholdField::Rssi, ThresholdField::SpeakerOff)
            && atLeast(ThresholdField::Rssi, ThresholdField::SpeakerOn);
        break;
    case ThresholdField::SpeakerOff:
        ordered = atLeast(ThresholdField::Rssi, ThresholdField::SpeakerOff)
            && atLeast(ThresholdField::SpeakerOff, ThresholdField::SpeakerOn);
        break;
    case ThresholdField::SpeakerOn:
        ordered = atLeast(ThresholdField::Rssi, ThresholdField::SpeakerOn)
            && atLeast(ThresholdField::SpeakerOff, ThresholdField::SpeakerOn);
        break;
    }
    // The WB speaker-off edit has always checked the order before the range.
    const bool orderFirst = field == ThresholdField::SpeakerOff && entry.band == SquelchBand::Wide;
    std::optional<std::string> refusal;
    if (orderFirst) {
        if (!ordered)
            refusal = OrderMessage(entry.band);
        else if (!inRange)
            refusal = RangeMessage(field);
    } else {
        if (!inRange)
            refusal = RangeMessage(field);
        else if (!ordered)
            refusal = OrderMessage(entry.band);
    }
    if (refusal) {
        d.notice = Notice{*refusal};
        d.focus = FocusAfter::BackToEdit;
        return d;
    }
    d.accepted = true;
    d.writes.push_back({ThresholdOffset(entry.band, field), VoltCodeFromHundredths(int(*value))});
    // The level list follows the speaker-on value when it equals a preset speaker-on entry: for
    // the wide band, 0.45 matches row 3 of kWbOtherBand.
    if (field == ThresholdField::Rssi) {
        const auto on = v[size_t(ThresholdField::SpeakerOn)];
        const Table& preset = Narrow(entry.band) ? kNbOtherBand : kWbOtherBand;
        for (int level = 0; on && level < 5; ++level)
            if (preset[size_t(level)][1] == *on) {
                d.selectLevel = level;
                break;
            }
    }
    return d;
}

// An entry must lie between 0.02 V and the RSSI edit's value and fit a byte. An off entry may not
// drop below its stored on entry, nor an on entry rise above its off entry. Each refusal restores
// the stored text without moving focus.
SquelchEntryDecision SquelchEntryExit(const PagerImage& image, SquelchBand band, int tag, std::string_view text,
                                      std::string_view rssiText)
{
    SquelchEntryDecision d;
    const int offset = SquelchEntryOffset(band, tag);
    const std::string stored = TableEntryText(image.byte(offset));
    text = TrimmedText(text);
    if (text.empty()) {
        d.show = stored;
        return d;
    }
    const auto value = Hundredths(text);
    const auto rssi = Hundredths(rssiText);
    const bool inRange = value && rssi && *value >= kMinTableEntry && *value <= *rssi && *value <= 255;
    if (!inRange) {
        d.notice = Notice{"Please insert a number between 0.02 to " + std::string(TrimmedText(rssiText)) + " !"};
        d.show = stored;
        return d;
    }
    const bool speakerOff = tag % 2 == 0;
    // The partner is read from the image at the neighbouring byte, not from its edit.
    const int pair = image.byte(speakerOff ? offset + 1 : offset - 1);
    if (speakerOff ? *value < pair : *value > pair) {
        d.notice = Notice{"You must let Speaker OFF > Speaker ON !"};
        d.show = stored;
        return d;
    }
    d.accepted = true;
    d.show = FormatUnits(*value, 2);
    // Table entries are stored as hundredths, not as VoltCodes.
    d.writes.push_back({offset, static_cast<uint8_t>(*value)});
    d.reapplyLevel = true;
    return d;
}

// Converts the level's entries to VoltCodes: an off entry of 160 gives 136.53 -> 136.5 -> 136. The
// level goes into the low nibble for wide and the high nibble for narrow.
std::optional<SquelchLevelDecision> SquelchLevelClick(const PagerImage& image, SquelchBand band, int level)
{
    if (level < 0 || level >= layout::kSquelchLevels)
        return std::nullopt;
    const bool narrow = Narrow(band);
    const uint8_t off = image.byte(layout::SquelchOffOffset(narrow, level));
    const uint8_t on = image.byte(layout::SquelchOnOffset(narrow, level));
    SquelchLevelDecision d;
    d.offText = TableEntryText(off);
    d.onText = TableEntryText(on);
    d.writes.push_back({ThresholdOffset(band, ThresholdField::SpeakerOn), VoltCodeFromHundredths(on)});
    d.writes.push_back({ThresholdOffset(band, ThresholdField::SpeakerOff), VoltCodeFromHundredths(off)});
    d.writes.push_back(FieldWrite(image, layout::kSquelchSelection, narrow ? 4 : 0, 4, unsigned(level)));
    return d;
}

// An erased byte becomes 0x22, item 2 in both lists. A nibble of kSquelchLevels or more leaves its
// list without an item.
SquelchLevelView ShowSquelchLevels(const PagerImage& image)
{
    SquelchLevelView view;
    const uint8_t b = image.byte(layout::kSquelchSelection);
    if (b == 0xFF) {
        view.wideItem = 2;
        view.narrowItem = 2;
        view.writes.push_back({layout::kSquelchSelection, 0x22});
        return view;
    }
    if ((b & 0x0F) < layout::kSquelchLevels)
        view.wideItem = b & 0x0F;
    if ((b >> 4) < layout::kSquelchLevels)
        view.narrowItem = b >> 4;
    return view;
}

// Class 3 writes only the wide band: RSSI 81 with the listed-serial table for a known serial
// group, otherwise 166 with kWbLowBand. Any other class writes both bands.
ReceiverPresetResult ApplyReceiverPresets(PagerImage& image, int bandClass, bool knownSerialGroup)
{
    if (bandClass == 3) {
        image.setByte(layout::kWbRssiLevel, knownSerialGroup ? kRssiOtherBand : kRssiLowBand);
        WriteTable(image, false, knownSerialGroup ? kWbLowBandListedSerial : kWbLowBand);
        return {false};
    }
    image.setByte(layout::kWbRssiLevel, kRssiOtherBand);
    WriteTable(image, false, kWbOtherBand);
    image.setByte(layout::kNbRssiLevel, kNbRssiOtherBand);
    WriteTable(image, true, kNbOtherBand);
    return {true};
}

} // namespace nq
