#pragma once
// The eight function switches SW-A..SW-H: the FunctionSwitchByte (mode class,
// scan type, alert type, push to listen) and the two scan channels.
//
// FunctionSwitchByte: bits 0..1 class (0 monitor, 1 selective call, 2 scan),
// bit 2 cleared by every mode choice, bits 3..4 scan type (0 normal,
// 1 silent, 2 priority), bits 5..6 alert type (list item + 1), bit 7 push to listen.

#include "PagerImage.h"
#include "RadioDecision.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nq {

enum SwitchModeItem { kModeMonitor = 0, kModeSelectiveCall, kModeNormalScan, kModePriorityScan, kModeSilentScan };
inline const std::vector<std::string> kSwitchModeItems{"Monitor", "Selective Call", "Normal Scan", "Priority Scan",
                                                       "Silent Scan"};
inline const std::vector<std::string> kAlertTypeItems{"Tone", "Vibrate", "Tone & Vibtate"};
inline constexpr int kAlertVibrate = 1;
// The one-channel mode lists of SW-A..SW-D and the choices they start with.
inline const std::vector<std::string> kOneChannelModeItems{"Monitor F1", "Selective Call F1"};
inline constexpr std::array<int, 4> kOneChannelStartModes{0, 0, 1, 1};
inline const std::vector<std::string> kScanChannelItems{"F1", "F2", "F3", "F4", "F5"};

// The byte for a mode item, an alert-type item and the push-to-listen box
// (bit 2 clear). Items outside their lists leave their bits 0.
uint8_t FunctionSwitchByte(int modeItem, int alertItem, bool pushToListen);
// And back: the list selections a stored byte stands for; none where the
// byte holds no item (class 3, scan type 3, alert type 0).
struct SwitchSelections {
    std::optional<int> modeItem;
    std::optional<int> alertItem;
    bool pushToListen = false;
    bool operator==(const SwitchSelections&) const = default;
};
SwitchSelections DecodeFunctionSwitch(uint8_t byte);

// Choosing a mode (cboC5FunMode0Click). A mode that clears push to listen
// runs its click too (bit 7 cleared, the alert-type list enabled).
struct SwitchModeEffect {
    uint8_t byte = 0;
    bool pushToListenCleared = false;
    bool pushToListenEnabled = false;
    bool alertTypeEnabled = false; // meaningful when pushToListenCleared
    bool firstChannelVisible = false;
    bool secondChannelVisible = false;
};
SwitchModeEffect SwitchModeClick(uint8_t byte, int item);
// The one-channel list (cboC1FunMode0Click): "Monitor F1" or "Selective Call F1".
SwitchModeEffect OneChannelModeClick(uint8_t byte, int item);

// Ticking push to listen forces "Vibrate" and locks the alert type.
struct PushToListenEffect {
    uint8_t byte = 0;
    std::optional<int> alertItem; // the alert-type list selects this
    bool alertTypeEnabled = true;
};
PushToListenEffect PushToListenClick(uint8_t byte, bool checked);
uint8_t AlertTypeClick(uint8_t byte, int item);

// Loading a switch (ShowFunctionSwitches): the push-to-listen box and its
// click, the mode list and its click, then the alert type as stored, in that
// order. shownModeItem is the item the mode list shows before the load. A byte
// whose mode names no item (class 3, scan type 3) leaves the list on that
// item, and the click of that item rewrites bits 0..4 (bit 2 cleared); with
// no item shown either, bits 0..4 are cleared.
struct SwitchView {
    uint8_t byte = 0; // the byte after the clicks
    bool pushToListen = false;
    std::optional<bool> pushToListenEnabled;
    bool alertTypeEnabled = true;
    std::optional<int> modeItem; // the list selects this; none: it keeps its item
    std::optional<int> alertItem;
    std::optional<bool> firstChannelVisible;
    std::optional<bool> secondChannelVisible;
};
SwitchView ShowFunctionSwitch(uint8_t byte, int shownModeItem);

// Scan channels. "F3" -> 3.
std::optional<int> ChannelOfItem(std::string_view text);
// First channel chosen (cboScanC10Click): stores it, refills the second list
// with the four other channels, selects its first item and stores that.
struct ScanFirstChoice {
    ImageWrites writes;
    std::vector<std::string> secondItems;
    int secondItem = 0;
};
std::optional<ScanFirstChoice> ScanFirstChannelClick(int sw, std::string_view text);
std::optional<ByteWrite> ScanSecondChannelClick(int sw, std::string_view text); // cboScanC20Click
// Loading (ShowScanChannels): the first list's item, and the item of the
// second list (as it is filled now) whose channel is the stored one.
struct ScanChannelView {
    std::optional<int> firstItem;
    std::optional<int> secondItem;
};
ScanChannelView ShowScanChannels(const PagerImage& image, int sw, const std::vector<std::string>& secondItems);

} // namespace nq
