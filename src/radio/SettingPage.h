#pragma once
// Unit-wide options of the Setting page (reset control, delay, reminder,
// record sections, tonalities, option boxes) and the hidden One Channel and
// the Fixed Alert Time boxes.

#include "PagerImage.h"
#include "RadioDecision.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nq {

// ---- Reset control ----------------------------------------------------------
struct ResetMode {
    const char* caption;
    uint8_t code;    // byte 356
    bool releaseBit; // byte 140 bit 1; 0 only for "Manual RESET Until Press Reset"
    bool delayShown; // "Delay Time" label, edtDelay and "sec" visible
};
extern const std::array<ResetMode, 7> kResetModes;

struct ResetModeChoice {
    ImageWrites writes;
    bool delayVisible = false;
};
std::optional<ResetModeChoice> ResetModeClick(const PagerImage& image, int item);
// The list item of the stored mode; none for a code above 5 (the list keeps
// no selection and no click runs, so the bytes stay).
std::optional<int> ResetModeItem(const PagerImage& image);

// edtDelayExit: 1..127.5 s on the half-second grid -> byte 357.
EditDecision DelayExit(const PagerImage& image, std::string_view text);
std::string DelayText(const PagerImage& image);

// ---- Reminder and record sections ---------------------------------------------
inline const std::vector<std::string> kReminderItems{"Disable", "30  Second", "60  Second", "120 Second"};
inline const std::vector<std::string> kRecordSectionItems{"4 section  (120 second)", "8 sections (60 second)",
                                                          "16 sections (30 second)", "32 sections (15 second)"};
std::optional<ByteWrite> ReminderClick(int item);
// Exact match of byte 363 (0, 60, 120, 240); none leaves the list as it is.
std::optional<int> ReminderItem(const PagerImage& image);
// The refresh's second pass: 0 -> 0, 1..89 -> 1, 90..179 -> 2, 180..255 -> 3.
int ReminderItemByRange(const PagerImage& image);
std::optional<ByteWrite> RecordSectionsClick(int item);
std::optional<int> RecordSectionsItem(const PagerImage& image); // none above 3

// ---- Option boxes -----------------------------------------------------------
// chkSys* (byte 359, bit = Tag), chkFunAnnounce family (byte 364, bit = Tag),
// chkSpeedUp (364 bit 4, inverted), chkSQLRec (140 bit 0, inverted).
ByteWrite SystemOptionClick(const PagerImage& image, int tag, bool checked);
bool SystemOptionChecked(const PagerImage& image, int tag);
ByteWrite FunctionOptionClick(const PagerImage& image, int tag, bool checked);
bool FunctionOptionChecked(const PagerImage& image, int tag);
ByteWrite SpeedUpClick(const PagerImage& image, bool checked);
bool SpeedUpChecked(const PagerImage& image);
ByteWrite SquelchRecordClick(const PagerImage& image, bool checked);
bool SquelchRecordChecked(const PagerImage& image);

// ---- Alert tonalities -----------------------------------------------------------
inline constexpr int kLowestTonalityHz = 150;
inline constexpr int kHighestTonalityHz = 6000;
struct TonalityTimer {
    int prescaler = 0;
    uint8_t selectCode = 0;
    uint8_t reload = 0;
    bool operator==(const TonalityTimer&) const = default;
};
// Prescaler, select code and reload for a tone frequency. A frequency outside
// 150..6000 Hz (an image can hold anything, 0 included) is timed as the
// nearest end of that range, so the pager plays the closest tone it can.
TonalityTimer TonalityTimerFor(int hz);

struct TonalityView {
    std::array<std::string, 4> texts; // the edits show the stored frequencies in kHz
    ImageWrites writes;               // select code and reload of each tonality
};
TonalityView ComputeTonalities(const PagerImage& image);

struct TonalityDecision : EditDecision {
    bool recompute = false; // run ComputeTonalities and apply it
};
// edtTonality0Exit, k = 0..3. The refusal is a plain message without icon.
TonalityDecision TonalityExit(int k, std::string_view text);

// ---- One Channel, Fixed Alert Time --------------------------------------------
// The option is the box's state, not the image: loading an image does not
// tick it, so bytes 11 and 397 may say otherwise.
ImageWrites OneChannelClick(bool checked); // bytes 11 and 397

inline constexpr std::string_view kFixedAlertTimeQuestion =
    "Attention : Because it does not record messages during alert, part of the incoming message might be lost "
    "while NQ310 is alerting.";
struct FixedAlertTimeChoice {
    bool checked = false;      // what the box shows afterwards
    ImageWrites writes;
    bool refreshAlertTimes = false; // redisplay the alert times of the F1 and F2 calls
};
// Ticking asks kFixedAlertTimeQuestion (OK / Cancel) first; confirmed is its answer.
FixedAlertTimeChoice FixedAlertTimeClick(bool checked, bool confirmed);
bool FixedAlertTimeChecked(const PagerImage& image);

} // namespace nq
