/*
 * Turns the battery fields of a PagerImage into list selections and back. Voltages are stored as
 * codes from BatteryCodeTable, alert periods as kAlertPeriodCodes entries, and the priority-scan
 * count as a byte whose product with Battery Save2 picks the period item. Each handler returns a
 * decision (notice, focus, text to show, ImageWrites) and writes nothing itself, so the caller
 * applies the writes. The battery-save and priority-scan exits read each other's edit text to keep
 * the 30000 ms scan limit.
 */
#include "Battery.h"

#include "Bookkeeping.h"
#include "EditRanges.h"

#include "DecimalText.h"
#include "ImageLayout.h"

namespace nq {

// Rows run every 0.05 V from 3.25 V to 4.15 V. Both lookups take the first match, and a voltage or
// code outside the table gives none.
const std::array<BatteryRow, 19> BatteryCodeTable{{
    {325, 184}, {330, 187}, {335, 190}, {340, 193}, {345, 196},
    {350, 199}, {355, 201}, {360, 204}, {365, 207}, {370, 210},
    {375, 213}, {380, 216}, {385, 219}, {390, 221}, {395, 224},
    {400, 227}, {405, 230}, {410, 233}, {415, 236},
}};

namespace {
// Ordered like kAlertPeriodItems: item i stores kAlertPeriodCodes[i].
constexpr uint8_t kAlertPeriodCodes[] = {255, 4, 10, 20, 60};
constexpr uint8_t kDefaultShutdownCode = 196; // 3.45 V
constexpr int kScanLimitMs = 30000;
const char* const kScanLimitMessage = "Priority ScanF1 x (Battery Save2 x 10ms) must less than 30000 ms !";

// Index of the first item starting with prefix among the first limit items, or none.
std::optional<int> IndexOf(const std::vector<std::string>& items, std::string_view prefix, size_t limit)
{
    for (size_t i = 0; i < items.size() && i < limit; ++i)
        if (items[i].starts_with(prefix))
            return int(i);
    return std::nullopt;
}

// Finds the item that begins with the code's voltage: code 196 -> 345 -> "3.45V", which is index 0
// of kShutdownLevelItems. An unknown code or a voltage that is not listed gives none.
std::optional<int> ItemForCode(const std::vector<std::string>& items, uint8_t code)
{
    const auto h = BatteryHundredthsFor(code);
    if (!h)
        return std::nullopt;
    return IndexOf(items, FormatUnits(*h, 2) + "V", 10);
}

// A count edit's value, or the stored byte when the edit holds no number.
int ValueOr(std::string_view text, uint8_t stored)
{
    // Only 0..255 counts: "300" and "x" both give the stored byte.
    const auto v = ParseWholeNumber(text);
    return v && *v >= 0 && *v <= 255 ? int(*v) : stored;
}

// Shows the notice and sends focus back to the edit, with nothing written.
PowerEditDecision Refuse(std::string text)
{
    PowerEditDecision d;
    d.notice = Notice{std::move(text)};
    d.focus = FocusAfter::BackToEdit;
    return d;
}
} // namespace

std::optional<uint8_t> BatteryCodeFor(int hundredths)
{
    for (const auto& row : BatteryCodeTable)
        if (row.hundredths == hundredths)
            return row.code;
    return std::nullopt;
}

std::optional<int> BatteryHundredthsFor(uint8_t code)
{
    for (const auto& row : BatteryCodeTable)
        if (row.code == code)
            return row.hundredths;
    return std::nullopt;
}

// Blanks and a missing V are tolerated, so " 3.95V " and "3.95" both give 395. A result that is no
// number or lies outside 0..999 gives none.
std::optional<int> BatteryItemHundredths(std::string_view itemText)
{
    std::string_view t = TrimmedText(itemText);
    if (t.ends_with('V'))
        t.remove_suffix(1);
    const auto v = ParseDecimalUnits(t, 2, ExtraDigits::Drop);
    if (!v || *v < 0 || *v > 999)
        return std::nullopt;
    return int(*v);
}

const std::vector<std::string>& BatteryGaugeItems(int tag)
{
    static const std::vector<std::string> low{"3.70V", "3.65V", "3.60V", "3.55V", "3.50V",
                                              "3.45V", "3.40V", "3.35V", "3.30V"};
    static const std::vector<std::string> medium{"3.95V", "3.90V", "3.85V", "3.80V",
                                                 "3.75V", "3.70V", "3.65V", "3.60V"};
    static const std::vector<std::string> high{"4.15V", "4.10V", "4.05V", "4.00V", "3.95V",
                                               "3.90V", "3.85V", "3.80V", "3.75V", "3.70V"};
    return tag == kGaugeLow ? low : tag == kGaugeMedium ? medium : high;
}

int GaugeOffset(int tag) { return layout::kBatteryGauge + tag; }

GaugeDecision BatteryGaugeChange(int tag, const std::array<std::string_view, 3>& texts)
{
    GaugeDecision d;
    const auto low = BatteryItemHundredths(texts[0]);
    const auto medium = BatteryItemHundredths(texts[1]);
    const auto high = BatteryItemHundredths(texts[2]);
    bool ordered = low && medium && high;
    if (ordered) {
        if (tag == kGaugeHigh)
            ordered = *high > *medium && *high > *low;
        else if (tag == kGaugeMedium)
            ordered = *medium < *high && *medium > *low;
        else
            ordered = *low < *medium && *low < *high;
    }
    const auto& changed = tag == kGaugeHigh ? high : tag == kGaugeMedium ? medium : low;
    const auto code = changed ? BatteryCodeFor(*changed) : std::nullopt;
    if (!ordered || !code) {
        d.notice = Notice{"You must let Level-High > Level-Med > Level-Low !"};
        d.restoreFromImage = true;
        return d;
    }
    d.accepted = true;
    d.writes.push_back({GaugeOffset(tag), *code});
    if (tag == kGaugeLow)
        d.writes.push_back({layout::kBatteryGaugeCopy, *code});
    return d;
}

BatteryView ShowBatterySettings(const PagerImage& image)
{
    BatteryView view;
    for (int tag = kGaugeLow; tag <= kGaugeHigh; ++tag)
        view.gaugeItems[size_t(tag - 1)] = ItemForCode(BatteryGaugeItems(tag), image.byte(GaugeOffset(tag)));

    const uint8_t shutdown = image.byte(layout::kBatteryShutdown);
    // An erased byte gets the 3.45 V code and item 0, which is "3.45V".
    if (shutdown == 0xFF) {
        view.writes.push_back({layout::kBatteryShutdown, kDefaultShutdownCode});
        view.shutdownItem = 0;
    } else {
        view.shutdownItem = ItemForCode(kShutdownLevelItems, shutdown);
    }

    const uint8_t period = image.byte(layout::kBatteryAlertPeriod);
    view.alertPeriodItem = -1;
    for (int i = 0; i < 5; ++i)
        if (kAlertPeriodCodes[i] == period)
            view.alertPeriodItem = i;
    // An unknown byte selects "2 min" and stores its code, so image and list agree.
    if (view.alertPeriodItem < 0) {
        view.alertPeriodItem = 1;
        view.writes.push_back({layout::kBatteryAlertPeriod, kAlertPeriodCodes[1]});
    }
    return view;
}

std::optional<ByteWrite> ShutdownLevelChange(std::string_view itemText)
{
    const auto h = BatteryItemHundredths(itemText);
    const auto code = h ? BatteryCodeFor(*h) : std::nullopt;
    if (!code)
        return std::nullopt;
    return ByteWrite{layout::kBatteryShutdown, *code};
}

std::optional<ByteWrite> AlertPeriodClick(int item)
{
    if (item < 0 || item > 4)
        return std::nullopt;
    return ByteWrite{layout::kBatteryAlertPeriod, kAlertPeriodCodes[item]};
}

// Stored inverted: checked writes a clear bit 5, and ShutdownModeChecked reads a clear bit as
// checked.
ByteWrite ShutdownModeClick(const PagerImage& image, bool checked)
{
    return BitWrite(image, layout::kFunctionOptions, 5, !checked);
}

bool ShutdownModeChecked(const PagerImage& image) { return GetImageBits(image, layout::kFunctionOptions, 5) == 0; }

// Uses integer arithmetic. Count 5 with bs2 20 gives 1000 / 1000 = item 1. Count 30 with bs2 10
// gives 3, which has no item, so -1.
int CircleItemFor(int priorityScanCount, int batterySave2)
{
    const int item = priorityScanCount * batterySave2 * 10 / 1000;
    return item <= 2 ? item : -1;
}

// An empty edit is refilled with the stored byte and checked like typed text, and refusals keep
// that show text. Only tag 1 is checked against the limit, using the count from the priority-scan
// edit: count 100 with 30 gives 30000 ms and is refused.
PowerEditDecision BatterySaveExit(const PagerImage& image, int tag, std::string_view text,
                                  std::string_view priorityScanText)
{
    const int offset = tag == 0 ? layout::kBatterySave1 : layout::kBatterySave2;
    PowerEditDecision d;
    std::string shown(TrimmedText(text));
    if (shown.empty()) {
        // The stored value is shown and then goes through the checks like a typed one.
        shown = std::to_string(image.byte(offset));
        d.show = shown;
    }
    const auto value = ParseWholeNumber(shown);
    if (!value || *value < kByteCountRange.min || *value > kByteCountRange.max) {
        auto r = Refuse(RangeMessage(kByteCountRange));
        r.show = d.show;
        return r;
    }
    const int count = ValueOr(priorityScanText, image.byte(layout::kPriorityScanCount));
    if (tag == 1 && count * *value * 10 >= kScanLimitMs) {
        auto r = Refuse(kScanLimitMessage);
        r.show = d.show;
        return r;
    }
    d.accepted = true;
    d.writes.push_back({offset, static_cast<uint8_t>(*value)});
    const int bs2 = tag == 1 ? int(*value) : image.byte(layout::kBatterySave2);
    d.circleItem = CircleItemFor(image.byte(layout::kPriorityScanCount), bs2);
    return d;
}

// An empty edit only shows the stored count again; nothing is checked or written. The limit uses
// the Battery Save2 edit text, and the period item uses the stored byte.
PowerEditDecision PriorityScanExit(const PagerImage& image, std::string_view text,
                                   std::string_view batterySave2Text)
{
    text = TrimmedText(text);
    if (text.empty()) {
        PowerEditDecision d;
        d.show = std::to_string(image.byte(layout::kPriorityScanCount));
        return d;
    }
    const auto value = ParseWholeNumber(text);
    if (!value || *value < kPriorityScanRange.min || *value > kPriorityScanRange.max)
        return Refuse(RangeMessage(kPriorityScanRange));
    const int bs2 = ValueOr(batterySave2Text, image.byte(layout::kBatterySave2));
    if (*value * bs2 * 10 >= kScanLimitMs)
        return Refuse(kScanLimitMessage);
    PowerEditDecision d;
    d.accepted = true;
    d.writes.push_back({layout::kPriorityScanCount, static_cast<uint8_t>(*value)});
    d.circleItem = CircleItemFor(int(*value), image.byte(layout::kBatterySave2));
    return d;
}

// Divides the chosen period by Battery Save2 x 10 ms. With Battery Save2 at 30, "2 Second" gives
// 2000 / 300 = 6, and a quotient of 0 (0.5 s with Battery Save2 above 50) is raised to 1. An
// invalid item or a zero Battery Save2 only reselects the stored period.
PowerEditDecision CircleClick(const PagerImage& image, int item)
{
    PowerEditDecision d;
    const int periodMs = image.byte(layout::kBatterySave2) * 10;
    if (item < 0 || item > 2 || periodMs == 0) {
        if (periodMs == 0)
            d.notice = Notice{"Battery Save2 is 0, so no priority scan period can be set. "
                              "Please set Battery Save2 first !"};
        d.circleItem = CircleItemFor(image.byte(layout::kPriorityScanCount), image.byte(layout::kBatterySave2));
        return d;
    }
    static constexpr int kPeriodMs[] = {500, 1000, 2000};
    int n = kPeriodMs[item] / periodMs;
    if (n == 0)
        n = 1;
    d.accepted = true;
    d.show = std::to_string(n);
    d.writes.push_back({layout::kPriorityScanCount, static_cast<uint8_t>(n)});
    return d;
}

// Leaves the image alone only for a stamp of at least 219 whose major byte is neither 0 nor 0xFF.
// Otherwise it writes the table codes for 3.50 V, 3.80 V and 3.95 V.
bool UpgradeBatteryGaugeForStamp(PagerImage& image, uint8_t stampMajor, uint8_t stampMinor)
{
    if (StampValue(stampMajor, stampMinor) >= 219 && stampMajor != 0xFF && stampMajor != 0)
        return false;
    image.setByte(layout::kBatteryGaugeLow, 199);
    image.setByte(layout::kBatteryGaugeMedium, 216);
    image.setByte(layout::kBatteryGaugeHigh, 224);
    return true;
}

} // namespace nq
