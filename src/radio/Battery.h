#pragma once
// Battery gauge levels, shutdown level and alert period, battery-save times
// and the priority-scan count with its period list.

#include "PagerImage.h"
#include "RadioDecision.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nq {

struct BatteryRow {
    int hundredths; // volts x 100
    uint8_t code;   // the byte stored for that voltage
};
extern const std::array<BatteryRow, 19> BatteryCodeTable;

std::optional<uint8_t> BatteryCodeFor(int hundredths);
std::optional<int> BatteryHundredthsFor(uint8_t code);
// A level item such as "3.95V" read as hundredths (395).
std::optional<int> BatteryItemHundredths(std::string_view itemText);

// Pagers stamped before 2.1.9 (or never: a major byte of 0 or 0xFF) need
// the battery gauge levels of the later firmware; the production run writes
// them into the image for such a pager. stampMajor/stampMinor: the pager's
// bytes 510 and 511. Returns whether it wrote them.
bool UpgradeBatteryGaugeForStamp(PagerImage& image, uint8_t stampMajor, uint8_t stampMinor);

// Gauge lists by Tag: 1 = cboBatLow, 2 = cboBatMed, 3 = cboBatHigh.
inline constexpr int kGaugeLow = 1, kGaugeMedium = 2, kGaugeHigh = 3;
const std::vector<std::string>& BatteryGaugeItems(int tag);
inline const std::vector<std::string> kShutdownLevelItems{"3.45V", "3.40V", "3.35V", "3.30V"};
inline const std::vector<std::string> kAlertPeriodItems{"Disable", "2 min", "5 min", "10 min", "30 min"};
inline const std::vector<std::string> kCircleItems{"0.5 Second", "1 Second", "2 Second"};
int GaugeOffset(int tag); // 390 + tag

// A gauge list changed (cboBatHighChange). texts: the selected item texts of
// the low, medium and high lists (index tag - 1), the changed one included.
struct GaugeDecision {
    bool accepted = false;
    std::optional<Notice> notice;
    bool restoreFromImage = false; // refused: ShowBatterySettings, then the focus back to the changed list
    ImageWrites writes;
};
GaugeDecision BatteryGaugeChange(int tag, const std::array<std::string_view, 3>& texts);

// The battery lists from the image (ShowBatterySettings). An item is none
// when the byte matches no row or no item: the list is left as it is.
struct BatteryView {
    std::array<std::optional<int>, 3> gaugeItems; // low, medium, high
    std::optional<int> shutdownItem;
    int alertPeriodItem = 0;
    ImageWrites writes; // an erased shutdown level becomes 3.45 V, an unknown period "2 min"
};
BatteryView ShowBatterySettings(const PagerImage& image);

std::optional<ByteWrite> ShutdownLevelChange(std::string_view itemText); // cboMuteBatChange
std::optional<ByteWrite> AlertPeriodClick(int item);                     // cboPeriodBatClick
ByteWrite ShutdownModeClick(const PagerImage& image, bool checked);      // chkLowPowSleepClick
bool ShutdownModeChecked(const PagerImage& image);

// The "Period Time" item for a priority-scan count and Battery Save2:
// (count x bs2 x 10) / 1000, or -1 (no item) above 2.
int CircleItemFor(int priorityScanCount, int batterySave2);

// Decisions of the edits that move the period list along.
struct PowerEditDecision : EditDecision {
    std::optional<int> circleItem; // select this item of cboCircle (-1: none)
};

// Leaving a battery-save edit (edtBS_Period0Exit, tag 0 -> byte 384, tag 1 -> 385).
// priorityScanText: the text of edtPriorityScanF1 (the stored count when it is no number).
PowerEditDecision BatterySaveExit(const PagerImage& image, int tag, std::string_view text,
                                  std::string_view priorityScanText);
// Leaving edtPriorityScanF1. batterySave2Text: the text of edtBS_Period1.
PowerEditDecision PriorityScanExit(const PagerImage& image, std::string_view text,
                                   std::string_view batterySave2Text);
// Choosing a period (cboCircleClick): the count for it goes to byte 394 and
// is shown in edtPriorityScanF1 (decision.show). With Battery Save2 at 0 there
// is no period to divide: the choice is refused and the list shows the
// stored period again.
PowerEditDecision CircleClick(const PagerImage& image, int item);

} // namespace nq
