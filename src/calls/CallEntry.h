#pragma once
// The settings around a call's tones: enable bit, tone type, priority alert,
// alert pattern and alert time, for every call (0..9) and group call (0..4)
// of every channel (0..4 = F1..F5). Text in, decision out; the window's
// handlers only carry the decisions out.

#include "ImageLayout.h"
#include "PagerImage.h"
#include "ToneCodec.h"

#include <QString>

#include <array>
#include <optional>

namespace nq {

// ---- Enable, tone type, priority ----------------------------------------------
bool CallEnabled(const PagerImage& image, int channel, CallRef call);
void SetCallEnabled(PagerImage& image, int channel, CallRef call, bool on);

// Tone type: item of the tone-type list, 0 "Standard", 1 "Continuous",
// 2 "User define"; a stored 3 selects no item. Only bits 0..1 are written.
int ToneTypeOf(const PagerImage& image, int channel, CallRef call);
void SetToneType(PagerImage& image, int channel, CallRef call, int item);
// The pattern box is only editable for "User define".
inline bool PatternEditable(int toneType) { return toneType > 1; }

bool PriorityOf(const PagerImage& image, int channel, CallRef call);
void SetPriority(PagerImage& image, int channel, CallRef call, bool on);

// "Enable Fixed Alert Time" on the Setting page (byte 410 = 254).
bool FixedAlertTimeEnabled(const PagerImage& image);
// Switching it off stores STD (0) as the alert time of calls #1..#10 and
// group calls #1 and #2 of F1 and F2.
void ClearFixedAlertTimes(PagerImage& image);

// Which controls of a call row are enabled (applying the call enables).
struct CallRowState {
    bool on = false;                 // row panel, tone boxes, tone-type list, priority, duty panels; enable box checked
    bool patternEnabled = false;     // on and tone type "User define"
    bool alertTimeEnabled = false;   // list, seconds box and "s." label: on and fixed alert time enabled
    std::array<bool, kSwitchCount> dutyBoxEnabled{}; // on and that switch's header box checked
};
CallRowState CallRowStateOf(const PagerImage& image, int channel, CallRef call);

// ---- Alert pattern ----------------------------------------------------------------
// Eight steps, two per byte, the earlier step in the high nibble: "-" 0,
// "A".."D" 1..4.
using PatternBytes = std::array<uint8_t, layout::kPatternBytes>;

inline const QString kPatternKeyMessage = QStringLiteral("Please input A~D or - !");
// Shown with this caption and the stop icon (MessageIcon::Error), unlike
// the other messages of the call rows.
inline const QString kPatternKeyCaption = QStringLiteral("Warning!");

// The text a pattern box shows. A nibble above 4 (never written here, but a
// file or a pager may hold one) shows as "?"; it stays in the image until the
// pattern is typed again.
QString PatternTextFromBytes(const PatternBytes& bytes);
QString PatternText(const PagerImage& image, int channel, CallRef call);

// The bytes of a pattern text: outer blanks dropped, only the first eight
// characters counted, padded with "-" to eight; letters in either case.
// nullopt when any of those characters is not "-" or A..D.
std::optional<PatternBytes> PatternBytesFromText(const QString& text);

enum class PatternKeyVerdict {
    Pass,
    Drop,             // silently
    DropWithMessage,  // kPatternKeyMessage, caption kPatternKeyCaption, stop icon
    Commit,           // drop the key and end the edit (focus to the focus sink)
};
// commitWhenFull: the variant of the filter that also ends the edit when a
// key arrives with eight characters already in the box.
PatternKeyVerdict PatternKeyFilter(const QString& text, QChar key, bool commitWhenFull);
// Which filter a pattern box has: calls #1..#8 and group calls #1..#4 of F2..F5
// and group call #5 of F3 end the edit when full; the others do not.
bool PatternCommitsWhenFull(int channel, CallRef call);

struct PatternLeaveDecision {
    enum class Outcome { ShowStored, Stored, Refused } outcome = Outcome::ShowStored;
    int offset = 0;               // of the four pattern bytes
    std::optional<PatternBytes> write;
    QString boxText;              // what the box shows afterwards
    QString message;              // on refusal: kPatternKeyMessage (caption, icon as the key filter)
};
// Leaving a pattern box. Text that did not pass the key filter (pasted) and
// holds anything but "-" and A..D is refused and the stored pattern shown again.
PatternLeaveDecision PatternLeave(const QString& text, const PagerImage& image, int channel, CallRef call);

// ---- Alert time ----------------------------------------------------------------
// Second attribute byte: 0 = "STD", 1..240 = "FIXED" for that many half seconds.
inline constexpr int kLongestAlertSeconds = 120; // the shortest is one half second
inline const QString kAlertSecondsRangeMessage = QStringLiteral("Please insert a number between 0.5 to 120.0");
inline const QString kAlertSecondsIntervalMessage = QStringLiteral("The interval is 0.5 second.");

// "%01.1f" of byte * 0.5 ("2.5", "120.0").
QString AlertSecondsText(uint8_t halfSeconds);

// How a stored alert time is shown: the list item and the seconds box.
struct AlertTimeView {
    bool fixed = false;       // list shows "FIXED" (item 1) or "STD" (item 0)
    bool secondsVisible = false; // seconds box and "s." label
    QString secondsText;      // for "FIXED"
};
AlertTimeView AlertTimeViewOf(const PagerImage& image, int channel, CallRef call);

// The alert-time list clicked: "FIXED" stores 2 and shows "1.0"; "STD"
// stores 0 and shows "0".
struct AlertModeChoice {
    int offset = 0;
    uint8_t value = 0;
    QString secondsText;
    bool secondsVisible = false;
};
AlertModeChoice ChooseAlertMode(int channel, CallRef call, bool fixed);

struct SecondsLeaveDecision {
    enum class Outcome {
        ShowStored,        // alert times of the channel shown again from the image
        Stored,
        RefusedKeepEntry,  // range message, focus back, entry left in the box
        RefusedRestored,   // interval message, alert times shown again
    } outcome = Outcome::ShowStored;
    int offset = 0;
    std::optional<uint8_t> write;
    QString boxText;              // Stored: the value as shown; RefusedKeepEntry: the entry
    QString message;              // caption "NQ310_5C", exclamation icon
    bool focusBack = false;
    bool refreshAlertTimes = false; // show the channel's alert times again from the image
};
// Leaving a seconds box. fixedShown: the row's list shows "FIXED". The value
// stored is the value shown: the text is rounded to one decimal by its digits
// ("2.45" shows "2.5" and stores 5). While the list shows "STD" the hidden box
// stores nothing.
SecondsLeaveDecision SecondsLeave(const QString& text, bool fixedShown, int channel, CallRef call);

} // namespace nq
