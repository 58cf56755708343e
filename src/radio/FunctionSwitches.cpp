/*
 * Encodes and decodes a function switch's byte and works out what each list or box click does to
 * it. Each click takes the current byte and returns the new one with flags for the window. A mode
 * click rebuilds bits 0..4 from kModeRules and may clear push to listen, and the push-to-listen
 * click forces the Vibrate alert. ShowFunctionSwitch replays these clicks in load order, so a
 * stored byte ends as its clicks would leave it. The scan-channel functions read and write a
 * switch's two channel bytes through ChannelOfItem.
 */
#include "FunctionSwitches.h"

#include "ImageLayout.h"

namespace nq {

namespace {
// One row per mode list item, in SwitchModeItem order: the class and scan type for bits 0..1 and
// 3..4, whether push to listen survives the choice, and which scan channel rows show.
struct ModeRule {
    uint8_t cls;
    uint8_t scan;
    bool keepsPushToListen;
    bool first;
    bool second;
};
constexpr ModeRule kModeRules[] = {
    {0, 0, false, true, false}, // Monitor
    {1, 0, true, true, false},  // Selective Call
    {2, 0, false, false, false}, // Normal Scan
    {2, 2, false, true, true},  // Priority Scan
    {2, 1, true, false, false}, // Silent Scan
};
constexpr uint8_t kKeptByMode = 0xE0; // alert type and push to listen
constexpr uint8_t kPushToListen = 0x80;

// Puts item + 1 into bits 5..6 and leaves the other bits: item 2, Tone & Vibrate, stores 3.
uint8_t WithAlert(uint8_t byte, int item) { return uint8_t((byte & ~0x60) | (((item + 1) & 3) << 5)); }
} // namespace

uint8_t FunctionSwitchByte(int modeItem, int alertItem, bool pushToListen)
{
    uint8_t b = 0;
    // Example: Priority Scan, Vibrate and push to listen give 2 | 2 << 3 = 0x12, then 0x52 with
    // alert 2, then 0xD2.
    if (modeItem >= 0 && modeItem < 5)
        b = uint8_t(kModeRules[modeItem].cls | (kModeRules[modeItem].scan << 3));
    if (alertItem >= 0 && alertItem < 3)
        b = WithAlert(b, alertItem);
    if (pushToListen)
        b |= kPushToListen;
    return b;
}

SwitchSelections DecodeFunctionSwitch(uint8_t byte)
{
    SwitchSelections s;
    const int cls = byte & 3;
    const int scan = (byte >> 3) & 3;
    if (cls == 0)
        s.modeItem = kModeMonitor;
    else if (cls == 1)
        s.modeItem = kModeSelectiveCall;
    else if (cls == 2 && scan == 0)
        s.modeItem = kModeNormalScan;
    else if (cls == 2 && scan == 1)
        s.modeItem = kModeSilentScan;
    else if (cls == 2 && scan == 2)
        s.modeItem = kModePriorityScan;
    const int alert = (byte >> 5) & 3;
    if (alert >= 1)
        s.alertItem = alert - 1;
    s.pushToListen = byte & kPushToListen;
    return s;
}

PushToListenEffect PushToListenClick(uint8_t byte, bool checked)
{
    PushToListenEffect e;
    if (checked) {
        e.byte = WithAlert(uint8_t(byte | kPushToListen), kAlertVibrate);
        e.alertItem = kAlertVibrate;
        e.alertTypeEnabled = false;
    } else {
        e.byte = uint8_t(byte & ~kPushToListen);
        e.alertTypeEnabled = true;
    }
    return e;
}

uint8_t AlertTypeClick(uint8_t byte, int item) { return WithAlert(byte, item); }

SwitchModeEffect SwitchModeClick(uint8_t byte, int item)
{
    SwitchModeEffect e;
    if (item < 0 || item >= 5) {
        // An item outside the list keeps only bits 5..7, clearing the mode bits and bit 2; the
        // flags stay false.
        e.byte = uint8_t(byte & kKeptByMode);
        return e;
    }
    const ModeRule& r = kModeRules[item];
    if (!r.keepsPushToListen) {
        byte = PushToListenClick(byte, false).byte;
        e.pushToListenCleared = true;
        e.alertTypeEnabled = true;
    }
    e.pushToListenEnabled = r.keepsPushToListen;
    e.firstChannelVisible = r.first;
    e.secondChannelVisible = r.second;
    // Bits 0..4 are rebuilt from the rule, so bit 2 is cleared; the parts do not overlap, so the
    // sum acts as an OR.
    e.byte = uint8_t((byte & kKeptByMode) + r.scan * 8 + r.cls);
    return e;
}

SwitchModeEffect OneChannelModeClick(uint8_t byte, int item)
{
    SwitchModeEffect e;
    const bool monitor = item == 0;
    if (monitor) {
        byte = PushToListenClick(byte, false).byte;
        e.pushToListenCleared = true;
        e.alertTypeEnabled = true;
    }
    e.pushToListenEnabled = !monitor;
    e.firstChannelVisible = true;
    // Any item other than 0 counts as Selective Call, class 1.
    e.byte = uint8_t((byte & kKeptByMode) | (monitor ? 0 : 1));
    return e;
}

SwitchView ShowFunctionSwitch(uint8_t byte, int shownModeItem)
{
    const SwitchSelections stored = DecodeFunctionSwitch(byte);
    SwitchView v;
    v.pushToListen = stored.pushToListen;
    // Replays the push-to-listen click as stored, so a set bit 7 forces Vibrate and locks the
    // alert type before the mode click.
    const PushToListenEffect p = PushToListenClick(byte, stored.pushToListen);
    v.byte = p.byte;
    v.alertTypeEnabled = p.alertTypeEnabled;
    v.alertItem = p.alertItem;
    // The mode's click runs whether or not the byte named an item: a byte
    // that names none is rewritten from the item the list still shows.
    const int item = stored.modeItem.value_or(shownModeItem);
    const SwitchModeEffect m = SwitchModeClick(v.byte, item);
    v.modeItem = stored.modeItem;
    v.byte = m.byte;
    // With no valid item, the enable and visibility flags stay unset and only the byte changes.
    if (item >= 0 && item < int(kSwitchModeItems.size())) {
        if (m.pushToListenCleared) {
            v.pushToListen = false;
            v.alertTypeEnabled = true;
        }
        v.pushToListenEnabled = m.pushToListenEnabled;
        v.firstChannelVisible = m.firstChannelVisible;
        v.secondChannelVisible = m.secondChannelVisible;
    }
    // The stored alert item goes last and overrides the forced Vibrate. Example: 0xD2 loads as
    // Priority Scan, whose rule drops push to listen, so the byte becomes 0x52 and the box is
    // cleared.
    if (stored.alertItem) {
        v.alertItem = stored.alertItem;
        v.byte = AlertTypeClick(v.byte, *stored.alertItem);
    }
    return v;
}

std::optional<int> ChannelOfItem(std::string_view text)
{
    const size_t f = text.find('F');
    if (f == std::string_view::npos || f + 1 >= text.size())
        return std::nullopt;
    // Only the character right after the first 'F' is read, so "Monitor F1" gives 1 and "F6" gives
    // none.
    const int c = text[f + 1] - '0';
    if (c < 1 || c > 5)
        return std::nullopt;
    return c;
}

std::optional<ScanFirstChoice> ScanFirstChannelClick(int sw, std::string_view text)
{
    const auto first = ChannelOfItem(text);
    if (!first)
        return std::nullopt;
    ScanFirstChoice c;
    c.writes.push_back({layout::SwitchFirstChannelOffset(sw), uint8_t(*first)});
    for (int ch = 1; ch <= 5; ++ch)
        if (ch != *first)
            c.secondItems.push_back("F" + std::to_string(ch));
    c.secondItem = 0;
    // Each second item is "F" plus 1..5, so this click yields a write. Choosing "F1" stores 1,
    // lists F2..F5 and stores 2 as the second channel.
    c.writes.push_back(*ScanSecondChannelClick(sw, c.secondItems.front()));
    return c;
}

std::optional<ByteWrite> ScanSecondChannelClick(int sw, std::string_view text)
{
    const auto ch = ChannelOfItem(text);
    if (!ch)
        return std::nullopt;
    return ByteWrite{layout::SwitchSecondChannelOffset(sw), uint8_t(*ch)};
}

ScanChannelView ShowScanChannels(const PagerImage& image, int sw, const std::vector<std::string>& secondItems)
{
    ScanChannelView v;
    const int first = image.byte(layout::SwitchFirstChannelOffset(sw));
    if (first >= 1 && first <= 5)
        v.firstItem = first - 1;
    const int second = image.byte(layout::SwitchSecondChannelOffset(sw));
    for (size_t i = 0; i < secondItems.size() && i < 5; ++i)
        if (ChannelOfItem(secondItems[i]) == second) {
            v.secondItem = int(i);
            break;
        }
    return v;
}

} // namespace nq
