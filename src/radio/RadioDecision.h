#pragma once
// What an editor rule hands back to the window: the bytes to store, the text
// to show, the message to put up and where the focus goes. The window applies
// a decision as it is; the rules never touch widgets.

#include "PagerImage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nq {

inline constexpr std::string_view kRadioCaption = "NQ310_5C";

struct ByteWrite {
    int offset = 0;
    uint8_t value = 0;
    bool operator==(const ByteWrite&) const = default;
};
using ImageWrites = std::vector<ByteWrite>;

void ApplyWrites(PagerImage& image, const ImageWrites& writes);
// Appends a big-endian 16-bit value as two byte writes.
void AppendU16(ImageWrites& writes, int offset, uint16_t value);
void AppendU32(ImageWrites& writes, int offset, uint32_t value);
// The whole byte at offset with one bit replaced, the other bits as stored.
ByteWrite BitWrite(const PagerImage& image, int offset, int bit, bool value);
// The whole byte at offset with a bit field replaced.
ByteWrite FieldWrite(const PagerImage& image, int offset, int firstBit, int width, unsigned value);

// The window maps these to its message box icons.
enum class NoticeIcon { Exclamation, Stop, None };

struct Notice {
    std::string text;
    std::string caption = std::string(kRadioCaption);
    NoticeIcon icon = NoticeIcon::Exclamation;
    bool operator==(const Notice&) const = default;
};

enum class FocusAfter {
    Stay,       // nothing to do with the focus
    BackToEdit, // the entry was refused: the edit keeps its text and gets the focus back
    ToFocusSink // move the focus to edtNull
};

// The outcome of leaving an edit.
struct EditDecision {
    bool accepted = false;             // writes are to be applied
    std::optional<std::string> show;   // new text of the edit; none = leave the text
    std::optional<Notice> notice;      // message to show before anything else
    FocusAfter focus = FocusAfter::Stay;
    ImageWrites writes;
};

// Key filters. Keys arrive as characters; Backspace and Enter as these codes.
inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyEnter = 13;

enum class KeyVerdict {
    Pass,          // the key reaches the edit
    Swallow,       // the key is dropped
    EnterToSink,   // dropped; the focus moves to edtNull, which runs the exit handler
    EnterRunsExit  // dropped; the exit handler runs at once, the focus stays
};

struct KeyDecision {
    KeyVerdict verdict = KeyVerdict::Pass;
    std::optional<Notice> notice;
    bool focusBack = false; // after the notice, the focus returns to the edit
    bool operator==(const KeyDecision&) const = default;
};

// Frequency edits: digits and Backspace; any other key is refused with a stop box.
KeyDecision FrequencyKeyPress(char32_t key);
// Integer edits of the System, Setting and Advance pages: digits only;
// every other key, Backspace included, is refused with a message.
KeyDecision IntegerKeyPress(char32_t key);
// Decimal edits (volts, delay, tonality): digits, one "." (not as first
// character) and Backspace, at most maxDecimals digits after the point; the
// filter looks at the whole text, not at the caret. Refused keys are dropped
// silently.
KeyDecision DecimalKeyPress(std::string_view text, char32_t key, int maxDecimals, KeyVerdict onEnter);
// The three decimal families.
KeyDecision VoltageKeyPress(std::string_view text, char32_t key);  // edtRSSIKeyPress
KeyDecision DelayKeyPress(std::string_view text, char32_t key);    // edtDelayKeyPress
KeyDecision TonalityKeyPress(std::string_view text, char32_t key); // edtTonality0KeyPress

} // namespace nq
