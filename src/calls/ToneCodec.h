#pragma once
// Tone frequencies as the pager keeps them: ToneTenths (0.1 Hz units) and the
// decoder's ToneCode, the fixed tone lists of the three tone systems, and the
// text form of a tone in its edit box.

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace nq {

// ---- ToneCode ----------------------------------------------------------------
// Decoder code of a tone given in tenths of a hertz (valid for 2800..35000,
// defined for any t >= 1): 0x8000 + N * 128 + w, where N is the number of whole
// tone periods in 991 periods of the decoder clock (3579545 Hz / 120) and w the
// remainder in clock periods. Computed in exact integer arithmetic.
uint16_t EncodeTone(int tenths);

// ---- Tone lists ----------------------------------------------------------------
struct ToneGroup {
    const char* heading;          // column heading of the tone table, as shown
    std::array<uint16_t, 10> tenths; // tone 0..9 of the group
};
extern const std::array<ToneGroup, 14> StandardToneGroups;

// The 140 tones of StandardToneGroups sorted ascending, duplicates kept.
extern const std::array<uint16_t, 140> StandardToneList;
// The 59 Plectron format tones, ascending.
extern const std::array<uint16_t, 59> PlectronToneList;

// The list entry nearest to t. Entries are scanned in order and one at the
// same distance as the best so far replaces it, so on a tie the later (higher)
// entry wins. Only entries closer than or at 100.0 Hz count; when there is
// none, t is returned unchanged (cannot happen inside the accepted ranges).
int SnapToToneList(int tenths, std::span<const uint16_t> list);

// ---- Tone systems ----------------------------------------------------------------
enum class ToneSystem { Standard = 0, User = 1, Plectron = 2 }; // = radio Tag

// Image byte 413: 253 is Plectron, 254 User, anything else Standard.
ToneSystem ToneSystemFromByte(uint8_t value);
uint8_t ToneSystemByte(ToneSystem system); // 255, 254, 253

struct ToneRange {
    int min;          // tenths, inclusive
    int max;
    QString message;  // shown when an entry falls outside
};
ToneRange ToneRangeOf(ToneSystem system);

// The list entries are fitted to in a system; empty for User (no fitting).
std::span<const uint16_t> ToneListOf(ToneSystem system);

// ---- Tone text ----------------------------------------------------------------
// The tone boxes hold digits, at most one "." and at most one digit after it
// (what their key filter lets through). Reads such a text into tenths: the
// digits before "." times 10 plus the digit after it. A pasted text with more
// decimals is rounded to one, half up ("1285.86" is 12859). Outer blanks are
// ignored. Anything else (pasted letters, an empty text, more digits before
// the "." than any tone can have) gives nullopt.
std::optional<int> ReadToneTenths(const QString& text);

// "%04.1f" of tenths / 10: one decimal, zero-padded to at least four
// characters ("05.0", "288.5", "1285.8").
QString FormatTone(int tenths);

// ---- Key filters ----------------------------------------------------------------
enum class ToneKeyVerdict {
    Pass,      // let the key through
    Drop,      // drop it silently
    Commit,    // drop it and end the edit (focus to the focus sink)
};
inline constexpr QChar kEnterKey = QChar(13);
inline constexpr QChar kBackspaceKey = QChar(8);

// Key filter of the tone boxes and the alert seconds boxes, judged on the
// whole text of the box: once there is a ".", only one digit may follow it;
// no leading "."; Backspace always; Enter commits.
ToneKeyVerdict DecimalKeyFilter(const QString& text, QChar key);

// One decimal as the tone tables show it: 330.5, 1092.4, 282.2.
QString ToneTableText(int tenths);

} // namespace nq
