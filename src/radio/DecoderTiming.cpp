/*
 * Turns the text of the decoder timing and count edits into EditDecisions, and maps the bandwidth,
 * AUX level and firmware bytes of a PagerImage to list items and captions. Each exit handler trims
 * the text and shows the stored value when the text is empty. It refuses out-of-range numbers with
 * the range's message and focus back to the edit. Otherwise it returns accepted byte writes for
 * the window to apply; nothing here changes the image.
 */
#include "DecoderTiming.h"

#include "EditRanges.h"

#include "DecimalText.h"
#include "ImageLayout.h"

namespace nq {

namespace {

// Each refusal here has this shape: a message, no writes, accepted false, and the focus back to
// the edit.
EditDecision RefuseWith(std::string message)
{
    EditDecision d;
    d.notice = Notice{std::move(message)};
    d.focus = FocusAfter::BackToEdit;
    return d;
}

// A whole number within lo..hi, or none.
std::optional<int64_t> WholeIn(std::string_view text, int64_t lo, int64_t hi)
{
    const auto v = ParseWholeNumber(text);
    if (!v || *v < lo || *v > hi)
        return std::nullopt;
    return v;
}

// Empty text only restores the stored big-endian value as text; the decision is not accepted and
// carries no writes.
EditDecision U16Exit(const PagerImage& image, int offset, std::string_view text)
{
    text = TrimmedText(text);
    if (text.empty()) {
        EditDecision d;
        d.show = std::to_string(image.u16(offset));
        return d;
    }
    const auto v = WholeIn(text, kToneCountRange.min, kToneCountRange.max);
    if (!v)
        return RefuseWith(RangeMessage(kToneCountRange));
    EditDecision d;
    d.accepted = true;
    AppendU16(d.writes, offset, static_cast<uint16_t>(*v));
    return d;
}

} // namespace

std::string ByteCountText(const PagerImage& image, int offset) { return std::to_string(image.byte(offset)); }

EditDecision OneByteCountExit(const PagerImage& image, int offset, std::string_view text)
{
    text = TrimmedText(text);
    if (text.empty()) {
        EditDecision d;
        d.show = ByteCountText(image, offset);
        return d;
    }
    const auto v = WholeIn(text, kByteCountRange.min, kByteCountRange.max);
    if (!v)
        return RefuseWith(RangeMessage(kByteCountRange));
    EditDecision d;
    d.accepted = true;
    d.writes.push_back({offset, static_cast<uint8_t>(*v)});
    return d;
}

// Counts are half seconds, so count * 5 is tenths: 61 -> 305 -> "30.5".
std::string HalfSecondText(uint8_t count) { return FormatUnits(count * 5, 1); }

bool OnHalfSecondGrid(int64_t tenths) { return tenths % 5 == 0; }

EditDecision DecoderResetExit(const PagerImage& image, std::string_view text)
{
    const std::string stored = HalfSecondText(image.byte(layout::kDecoderReset));
    text = TrimmedText(text);
    if (text.empty()) {
        EditDecision d;
        d.show = stored;
        return d;
    }
    const auto tenths = ParseDecimalUnits(text, 1);
    if (!tenths || *tenths < kDecoderResetRange.min || *tenths > kDecoderResetRange.max)
        return RefuseWith(RangeMessage(kDecoderResetRange));
    EditDecision d;
    // Off-grid values inside the range are not refused: a notice goes up, the stored text comes
    // back, nothing is written and the focus stays; "2.3" is 23 tenths and lands here.
    if (!OnHalfSecondGrid(*tenths)) {
        d.notice = Notice{"The interval is 0.5 second."};
        d.show = stored;
        return d;
    }
    d.accepted = true;
    d.show = FormatUnits(*tenths, 1);
    // "30.5" is 305 tenths and stores 61; the range top of 1275 tenths stores 255, the largest
    // byte.
    d.writes.push_back({layout::kDecoderReset, static_cast<uint8_t>(*tenths / 5)});
    return d;
}

EditDecision ToneDurationExit(const PagerImage& image, int t, std::string_view text, bool plectron)
{
    EditDecision d = U16Exit(image, layout::ToneDurationOffset(t), text);
    // AppendU16 put the high byte first, so writes[1] is the low byte; for tone 2 it is copied as
    // a third write to the tone system's own byte.
    if (d.accepted && t == 1)
        d.writes.push_back({plectron ? layout::kToneDurationPlectron : layout::kToneDurationStd, d.writes[1].value});
    return d;
}

EditDecision ToneLimitExit(const PagerImage& image, int t, std::string_view text)
{
    return U16Exit(image, layout::ToneLimitOffset(t), text);
}

std::string ToneDurationText(const PagerImage& image, int t)
{
    return std::to_string(image.u16(layout::ToneDurationOffset(t)));
}

std::string ToneLimitText(const PagerImage& image, int t) { return std::to_string(image.u16(layout::ToneLimitOffset(t))); }

EditDecision GapMaxExit(const PagerImage& image, std::string_view text)
{
    return OneByteCountExit(image, layout::kGapMax, text);
}

const std::vector<std::string>& DecoderBandwidthItems()
{
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v;
        // Odd tenths from 1 to 31 make sixteen items, "0.1", "0.3" .. "3.1", so item i is 2i + 1
        // tenths.
        for (int tenths = 1; tenths <= 31; tenths += 2)
            v.push_back(FormatUnits(tenths, 1));
        return v;
    }();
    return items;
}

std::optional<BandwidthChoice> DecoderBandwidthClick(int item)
{
    const auto& items = DecoderBandwidthItems();
    if (item < 0 || item >= int(items.size()))
        return std::nullopt;
    BandwidthChoice c;
    // The byte stores the item index, not the tenths: item 2 writes 2 and reports DecoderBandwidth
    // 5 from its text "0.5".
    c.write = {layout::kDecoderBandWidth, static_cast<uint8_t>(item)};
    c.decoderBandwidth = int(*ParseDecimalUnits(items[size_t(item)], 1, ExtraDigits::Drop));
    return c;
}

BandwidthView ShowDecoderBandwidth(const PagerImage& image)
{
    BandwidthView view;
    // A stored byte above 15 fails the click's range check and leaves both fields empty.
    if (const auto c = DecoderBandwidthClick(image.byte(layout::kDecoderBandWidth))) {
        view.item = image.byte(layout::kDecoderBandWidth);
        view.decoderBandwidth = c->decoderBandwidth;
    }
    return view;
}

ByteWrite AuxDbClick(const PagerImage& image, int item)
{
    return FieldWrite(image, layout::kAuxLevel, layout::kAuxLevelFirstBit, layout::kAuxLevelWidth, unsigned(item));
}

int AuxDbItem(const PagerImage& image)
{
    return GetImageBits(image, layout::kAuxLevel, layout::kAuxLevelFirstBit, layout::kAuxLevelWidth);
}

TimeUnit TimeUnitForFirmware(int a, int b, int c)
{
    const int v = 100 * a + 10 * b + c;
    // Firmware 1.2.0 gives 120 and 5.1.0 gives 510, both 100 ms; 1.2.1 gives 121 and counts 50 ms.
    return v <= 120 || (v >= 500 && v <= 520) ? TimeUnit::Ms100 : TimeUnit::Ms50;
}

TimeUnit TimeUnitForImage(const PagerImage& image)
{
    const int at = layout::kFirmwareVersion;
    return TimeUnitForFirmware(image.byte(at), image.byte(at + 1), image.byte(at + 2));
}

std::string TimeUnitCaption(TimeUnit unit) { return unit == TimeUnit::Ms100 ? "x 100 ms" : "x 50 ms"; }

void FillUnsetToneDurations(std::span<uint8_t> bytes)
{
    // 0xFF marks a duration that was never set; every other value, 0 included, is kept.
    if (bytes[layout::kToneDurationStd] == 0xFF)
        bytes[layout::kToneDurationStd] = 3;
    if (bytes[layout::kToneDurationPlectron] == 0xFF)
        bytes[layout::kToneDurationPlectron] = 2;
}

} // namespace nq
