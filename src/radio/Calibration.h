#pragma once
// Squelch thresholds, the two five-level squelch tables and their presets.
// Thresholds are stored as VoltCode (volts x 256 / 3), table entries in
// hundredths of a volt.

#include "PagerImage.h"
#include "RadioDecision.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nq {

// Rounds x to d decimals the way the volt conversion always has: when x
// written out has more than one decimal, to nearest; otherwise x + 0.5 is cut
// at d decimals.
double RoundToDecimals(double x, int d);

// VoltCode of a voltage given in hundredths: RoundToDecimals(volts x 256 / 3, 1)
// with the fraction dropped. 15 -> 13, 50 -> 42, 200 -> 170, 255 -> 218.
uint8_t VoltCodeFromHundredths(int hundredths);
// The voltage of a VoltCode in hundredths, halves rounded up, and as the
// edits show it ("%1.2f"): 42 -> "0.49".
int VoltCodeHundredths(uint8_t code);
std::string VoltCodeText(uint8_t code);
// A table entry (hundredths) as the edits show it: 45 -> "0.45".
std::string TableEntryText(uint8_t code);

enum class SquelchBand { Wide, Narrow };
enum class ThresholdField { Rssi, SpeakerOff, SpeakerOn };

int ThresholdOffset(SquelchBand band, ThresholdField field);
// Table edit tag 0..9: even = speaker off of level tag/2 + 1, odd = speaker on.
int SquelchEntryOffset(SquelchBand band, int tag);

// Display of a stored threshold or table entry.
std::string ThresholdText(const PagerImage& image, SquelchBand band, ThresholdField field);
std::string SquelchEntryText(const PagerImage& image, SquelchBand band, int tag);

// Leaving one of the six threshold edits (edtRSSIExit .. edtNB_SSIExit).
struct ThresholdEntry {
    SquelchBand band = SquelchBand::Wide;
    ThresholdField field = ThresholdField::Rssi;
    // The band's three edit texts, indexed by ThresholdField; the one of
    // `field` is the text being left.
    std::array<std::string_view, 3> texts;
};
struct ThresholdDecision : EditDecision {
    // RSSI edits: the level (0..4) the band's level list then selects,
    // without running its click handler.
    std::optional<int> selectLevel;
};
// The NB speaker-off edit uses the WB speaker-off range 0..2.55 (checked
// first), then the NB order rule.
ThresholdDecision ThresholdExit(const PagerImage& image, const ThresholdEntry& entry);

// Leaving a squelch table edit (edtSquLevel0Exit, edtSquLevel1Exit and the NB twins).
struct SquelchEntryDecision : EditDecision {
    bool reapplyLevel = false; // run the band's level list click with its current item
};
// rssiText: the text of the band's RSSI edit, the upper bound and part of the message.
SquelchEntryDecision SquelchEntryExit(const PagerImage& image, SquelchBand band, int tag, std::string_view text,
                                      std::string_view rssiText);

// Choosing a level (cboWBSquelchlevelClick, cboNBSquelchlevelClick).
struct SquelchLevelDecision {
    std::string offText; // the band's speaker-off edit
    std::string onText;  // the band's speaker-on edit
    ImageWrites writes;  // both VoltCodes and the level nibble of byte 396
};
// None for a level outside 0..4 (a list without selection): nothing changes.
std::optional<SquelchLevelDecision> SquelchLevelClick(const PagerImage& image, SquelchBand band, int level);

// Loading an image: the level lists' items (none when the nibble is above 4:
// the list keeps no selection and the byte stays), and the repair of an
// erased byte 396 (both level "3", 0x22 stored).
struct SquelchLevelView {
    std::optional<int> wideItem;
    std::optional<int> narrowItem;
    ImageWrites writes;
};
SquelchLevelView ShowSquelchLevels(const PagerImage& image);

// Preset RSSI levels and squelch tables for the band class of the channel
// computed last and the pager's serial group. Class 3 leaves the NB fields
// alone. Returns whether the NB fields were written (the WB fields always are),
// so the window refreshes the edits it must.
struct ReceiverPresetResult {
    bool narrowBandWritten = false;
};
ReceiverPresetResult ApplyReceiverPresets(PagerImage& image, int bandClass, bool knownSerialGroup);

} // namespace nq
