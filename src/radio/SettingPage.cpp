/*
 * Turns clicks and edit exits on the Setting page into byte writes for the pager image, and reads
 * the image back into list items and box states. Click and exit functions return writes or an
 * EditDecision for the caller to apply, and take the image where they change one bit of a shared
 * byte. For each click there is an *Item or *Checked function that reads the same bytes the other
 * way on refresh. Reset delay and tonality entries are checked before anything is written. An
 * accepted or empty tonality entry asks for ComputeTonalities, which rebuilds the timer bytes from
 * the stored frequencies.
 */
#include "SettingPage.h"

#include "EditRanges.h"

#include "DecimalText.h"
#include "DecoderTiming.h"
#include "ImageLayout.h"

#include <algorithm>

namespace nq {

// The array order is the reset list's item order. Items 3 and 4 share code 3 and differ only in
// the release bit, which is how ResetModeItem tells them apart.
const std::array<ResetMode, 7> kResetModes{{
    {"Auto Reset", 0, true, false},
    {"Delay N sec Auto Reset", 1, true, true},
    {"Revert SQ", 2, true, false},
    {"Manual RESET", 3, true, false},
    {"Manual RESET Until Press Reset", 3, false, false},
    {"Time-Out RESET", 4, true, true},
    {"Delay AUTO N with Revert", 5, true, true},
}};

namespace {
// Bit numbers within the squelch-record and function-option bytes. The release bit pairs with the
// reset code to choose between the two Manual RESET items.
constexpr int kReleaseBit = 1;       // byte 140
constexpr int kSquelchRecordBit = 0; // byte 140
constexpr int kSpeedUpBit = 4;       // byte 364
// Byte values of the four reminder list items, indexed by item.
constexpr uint8_t kReminderCodes[] = {0, 60, 120, 240};
// Flag byte values for a ticked and an unticked box.
constexpr uint8_t kOn = 0xFE, kOff = 0xFF;
// Entries whose alert time the fixed alert time governs: the ten calls and
// the first two group calls of F1 and F2.
constexpr int kFixedAlertCalls = 10, kFixedAlertGroups = 2;
} // namespace

// An out-of-range item gives nothing. A valid item writes its code and its release bit together,
// so the stored pair maps back to the same item; e.g. item 4 writes code 3 and clears bit 1.
std::optional<ResetModeChoice> ResetModeClick(const PagerImage& image, int item)
{
    if (item < 0 || item >= int(kResetModes.size()))
        return std::nullopt;
    const ResetMode& m = kResetModes[size_t(item)];
    ResetModeChoice c;
    c.writes.push_back({layout::kResetCondition, m.code});
    c.writes.push_back(BitWrite(image, layout::kSquelchRecord, kReleaseBit, m.releaseBit));
    c.delayVisible = m.delayShown;
    return c;
}

// Codes 4 and 5 shift up by one because two items share code 3. For example, code 3 gives item 3
// with bit 1 set and item 4 with it clear, and code 5 gives item 6.
std::optional<int> ResetModeItem(const PagerImage& image)
{
    const int code = image.byte(layout::kResetCondition);
    if (code == 3 && GetImageBits(image, layout::kSquelchRecord, kReleaseBit) == 0)
        return 4;
    if (code <= 3)
        return code;
    if (code <= 5)
        return code + 1;
    return std::nullopt;
}

std::string DelayText(const PagerImage& image) { return HalfSecondText(image.byte(layout::kResetDelay)); }

EditDecision DelayExit(const PagerImage& image, std::string_view text)
{
    EditDecision d;
    text = TrimmedText(text);
    // Empty text redisplays the stored delay; nothing is written and nothing is refused.
    if (text.empty()) {
        d.show = DelayText(image);
        return d;
    }
    // The text is read with one decimal, e.g. "2.5" → 25. Unreadable or out-of-range text sends
    // focus back to the edit.
    const auto tenths = ParseDecimalUnits(text, 1);
    if (!tenths || *tenths < kResetDelayRange.min || *tenths > kResetDelayRange.max) {
        d.notice = Notice{RangeMessage(kResetDelayRange)};
        d.focus = FocusAfter::BackToEdit;
        return d;
    }
    // A value off the half-second grid is refused, but the stored delay is shown again and focus
    // is not sent back.
    if (!OnHalfSecondGrid(*tenths)) {
        d.notice = Notice{"The interval is 0.5 second."};
        d.show = DelayText(image);
        return d;
    }
    d.accepted = true;
    d.show = FormatUnits(*tenths, 1);
    // Stored in half seconds: 25 tenths / 5 = 5.
    d.writes.push_back({layout::kResetDelay, static_cast<uint8_t>(*tenths / 5)});
    return d;
}

std::optional<ByteWrite> ReminderClick(int item)
{
    if (item < 0 || item > 3)
        return std::nullopt;
    return ByteWrite{layout::kReminder, kReminderCodes[item]};
}

std::optional<int> ReminderItem(const PagerImage& image)
{
    // The comparison ignores the lowest bit: byte 61 gives 61/2 = 30 = 60/2, so item 1. Other
    // values give none.
    const uint8_t b = image.byte(layout::kReminder);
    for (int i = 0; i < 4; ++i)
        if (b / 2 == kReminderCodes[i] / 2)
            return i;
    return std::nullopt;
}

int ReminderItemByRange(const PagerImage& image)
{
    const int b = image.byte(layout::kReminder);
    // e.g. byte 100 lies in 90..179 and gives item 2.
    return b == 0 ? 0 : b < 90 ? 1 : b < 180 ? 2 : 3;
}

std::optional<ByteWrite> RecordSectionsClick(int item)
{
    if (item < 0 || item > 3)
        return std::nullopt;
    return ByteWrite{layout::kRecordSections, static_cast<uint8_t>(item)};
}

std::optional<int> RecordSectionsItem(const PagerImage& image)
{
    const int b = image.byte(layout::kRecordSections);
    return b <= 3 ? std::optional<int>(b) : std::nullopt;
}

ByteWrite SystemOptionClick(const PagerImage& image, int tag, bool checked)
{
    return BitWrite(image, layout::kSystemOptions, tag, checked);
}
bool SystemOptionChecked(const PagerImage& image, int tag) { return GetImageBits(image, layout::kSystemOptions, tag); }
ByteWrite FunctionOptionClick(const PagerImage& image, int tag, bool checked)
{
    return BitWrite(image, layout::kFunctionOptions, tag, checked);
}
bool FunctionOptionChecked(const PagerImage& image, int tag) { return GetImageBits(image, layout::kFunctionOptions, tag); }
ByteWrite SpeedUpClick(const PagerImage& image, bool checked)
{
    // Inverted: ticking the box clears bit 4 and unticking sets it; SpeedUpChecked reads the bit
    // the same way.
    return BitWrite(image, layout::kFunctionOptions, kSpeedUpBit, !checked);
}
bool SpeedUpChecked(const PagerImage& image) { return !GetImageBits(image, layout::kFunctionOptions, kSpeedUpBit); }
ByteWrite SquelchRecordClick(const PagerImage& image, bool checked)
{
    // Inverted like SpeedUpClick, on bit 0 of the squelch-record byte.
    return BitWrite(image, layout::kSquelchRecord, kSquelchRecordBit, !checked);
}
bool SquelchRecordChecked(const PagerImage& image)
{
    return !GetImageBits(image, layout::kSquelchRecord, kSquelchRecordBit);
}

TonalityTimer TonalityTimerFor(int hz)
{
    // The input is clamped first, so the prescaler band and the reload use the same value. For
    // example, 1000 Hz falls in the <4000 band with prescaler 16, and 6000 Hz falls in the top
    // band with prescaler 2.
    const int d = std::clamp(hz, kLowestTonalityHz, kHighestTonalityHz);
    TonalityTimer t;
    if (d < 250)
        t = {128, 5, 0};
    else if (d < 500)
        t = {64, 4, 0};
    else if (d < 1000)
        t = {32, 3, 0};
    else if (d < 4000)
        t = {16, 0, 0};
    else
        t = {2, 2, 0};
    // Integer division truncates: 1000 Hz gives 4,000,000 / 32,000 − 1 = 124, 6000 Hz gives 165
    // and 150 Hz gives 103. Across 150..6000 Hz the largest result is 249 (at 500 and 4000 Hz), so
    // it fits a byte.
    t.reload = static_cast<uint8_t>(4'000'000 / (2 * t.prescaler * d) - 1);
    return t;
}

// Rebuilds every tonality's text and both timer bytes from the stored frequencies, so the writes
// repeat even for unchanged values. Tonality k owns the two bytes at kTonalityTimers + 2k.
TonalityView ComputeTonalities(const PagerImage& image)
{
    TonalityView view;
    for (int k = 0; k < layout::kTonalityCount; ++k) {
        const int hz = image.u16(layout::kTonalities + 2 * k);
        view.texts[size_t(k)] = FormatUnits(hz, 3);
        const TonalityTimer t = TonalityTimerFor(hz);
        view.writes.push_back({layout::kTonalityTimers + 2 * k, t.selectCode});
        view.writes.push_back({layout::kTonalityTimers + 2 * k + 1, t.reload});
    }
    return view;
}

// Empty text only asks for a recompute, which redisplays the stored frequency. A parsed value is
// shown normalised even when it is refused. An accepted value is stored as a 16-bit Hz count, e.g.
// "1.5" → 1500.
TonalityDecision TonalityExit(int k, std::string_view text)
{
    TonalityDecision d;
    text = TrimmedText(text);
    if (text.empty()) {
        d.recompute = true;
        return d;
    }
    const auto hz = ParseDecimalUnits(text, 3);
    if (hz)
        d.show = FormatUnits(*hz, 3);
    if (!hz || *hz < kLowestTonalityHz || *hz > kHighestTonalityHz) {
        d.notice = Notice{"Please insert a number between 0.150 and 6.000 !", std::string(kRadioCaption),
                          NoticeIcon::None};
        d.focus = FocusAfter::BackToEdit;
        return d;
    }
    d.accepted = true;
    AppendU16(d.writes, layout::kTonalities + 2 * k, static_cast<uint16_t>(*hz));
    d.recompute = true;
    return d;
}

ImageWrites OneChannelClick(bool checked)
{
    // Both flag bytes get the same value.
    const uint8_t v = checked ? kOn : kOff;
    return {{layout::kOneChannelFlag, v}, {layout::kOneChannelFlagCopy, v}};
}

// Only the copy byte is read.
bool OneChannelChecked(const PagerImage& image) { return image.byte(layout::kOneChannelFlagCopy) == kOn; }

FixedAlertTimeChoice FixedAlertTimeClick(bool checked, bool confirmed)
{
    FixedAlertTimeChoice c;
    // Ticking without confirmation returns the default choice: box unticked, no writes, no
    // refresh.
    if (checked && !confirmed)
        return c; // Cancel: the box is un-ticked and nothing else happens
    c.checked = checked;
    c.refreshAlertTimes = true;
    c.writes.push_back({layout::kFixedAlertTime, checked ? kOn : kOff});
    // Unticking also zeroes the alert times of the ten calls and two groups on channels 0 and 1,
    // so 25 writes in all with the flag.
    if (!checked) {
        for (int ch = 0; ch < 2; ++ch) {
            for (int k = 0; k < kFixedAlertCalls; ++k)
                c.writes.push_back({layout::AlertTimeOffset(ch, CallRef::Call(k)), 0});
            for (int g = 0; g < kFixedAlertGroups; ++g)
                c.writes.push_back({layout::AlertTimeOffset(ch, CallRef::Group(g)), 0});
        }
    }
    return c;
}

// Any byte other than 0xFF counts as ticked, not only 0xFE.
bool FixedAlertTimeChecked(const PagerImage& image) { return image.byte(layout::kFixedAlertTime) != kOff; }

} // namespace nq
