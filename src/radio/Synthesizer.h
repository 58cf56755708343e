#pragma once
// Channel frequency, step and the two synthesizer words of each channel.
// Frequencies are in Hz or, where the edit and the image hold them, in units
// of 100 Hz (seven decimal digits).

#include "PagerImage.h"
#include "RadioDecision.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nq {

inline constexpr uint32_t kReferenceHz = 20'950'000;
inline constexpr uint32_t kIntermediateHz = 21'400'000;
inline constexpr uint32_t kPrescalerModulus = 32;
inline constexpr uint32_t kReferenceControlBits = 0x11;
inline constexpr uint32_t kLowestFrequencyHz = 33'000'000;
inline constexpr uint32_t kHighestFrequencyUnits = 9'999'999; // seven digits of 100 Hz

// StepCode values (byte +7 of the RF block).
inline constexpr uint8_t kStepCode2k5 = 0x20;
inline constexpr uint8_t kStepCode6k25 = 0x21;
inline constexpr uint8_t kStepCode12k5 = 0x22;      // also "Auto" that found 12.5 kHz
inline constexpr uint8_t kStepCodeAuto6k25 = 0x23;
inline constexpr uint8_t kStepCodeAuto2k5 = 0x24;
inline constexpr uint8_t kStepCodeLegacy2k5 = 0x25; // set on load for a PLLR word 00020Bxx

inline constexpr int kStepItemAuto = 3;
inline const std::array<std::string, 4> kStepItems{"2.5 K", "6.25 K", "12.5 K", "Auto"};
inline constexpr uint32_t kDefaultStepHz = 12500;

// Band class 3 (33..51 MHz, high-side injection), 1 (100..200 MHz) or 2
// (everything else); bounds inclusive.
int BandClassOf(uint32_t hz);
// MUTL: 2 for class 2, else 1.
uint32_t MultiplierOf(int bandClass);

// Reference-divider word for a step: (20.95 MHz / step / 4) x 256 + 0x11.
uint32_t PllrWord(uint32_t stepHz);
// Main-divider word: prescaler count in bits 12 up, swallow count in bits 7..11.
uint32_t PllnWord(uint32_t hz, uint32_t stepHz);

// Step of a fixed item (0..2) of the step list; none for "Auto".
std::optional<uint32_t> StepHzForItem(int item);

// "Auto": the first of 12.5, 6.25, 2.5 kHz that divides the frequency.
struct AutoStep {
    uint32_t stepHz;
    uint8_t stepCode;
    bool operator==(const AutoStep&) const = default;
};
std::optional<AutoStep> FindAutoStep(uint32_t hz);

// The seven digit bytes of a frequency in 100 Hz units, most significant first.
std::array<uint8_t, 7> FrequencyDigits(uint32_t units);
// The frequency of a channel from its digit bytes, used as they are (an
// erased byte of 0xFF counts 255 at its place).
uint32_t FrequencyUnitsFromImage(const PagerImage& image, int channel);
// The edit text of a frequency: at least seven digits with leading zeros.
std::string FrequencyText(uint32_t units);
// The edit texts of the five channels from the image (LoadFrequencies).
std::array<std::string, 5> LoadFrequencyTexts(const PagerImage& image);

// Label texts: synthesizer words as eight upper-case hex digits, MUTL as its number.
std::string SynthWordText(uint32_t word);
std::string MultiplierText(uint32_t multiplier);

// PLLR and PLLN label texts of every channel, from the stored words (ShowSynthesizerWords).
struct SynthWordTexts {
    std::string pllr;
    std::string plln;
};
std::array<SynthWordTexts, 5> ShowSynthesizerWords(const PagerImage& image);

// F1/F2 coupling: true when the other channel's edit must take this
// channel's text (the first seven characters differ and the other value lies
// outside the band of the channel just computed). Text that is not a number
// fails the band test.
bool BandCouplingRequired(int bandClass, std::string_view thisText, std::string_view otherText);

// "F1 Channel Spacing Error!" .. "F5 Channel Spacing Error!" (channel 0..4).
std::string SpacingErrorText(int channel);

// What ComputeSynthesizer(channel) does.
struct SynthesizerResult {
    int bandClass = 0;      // becomes CurrentBandClass
    uint32_t multiplier = 1; // becomes CurrentMultiplier
    uint32_t pllr = 0;
    uint32_t plln = 0;
    ImageWrites writes;       // both words into the channel's RF block
    std::vector<int> mutlChannels; // channels whose MUTL label shows the multiplier
    // F1/F2: true = the channel's bandwidth list shows "WB" and is disabled;
    // false = enabled, keeping its item. The image bit is not changed.
    std::optional<bool> bandwidthLocked;
    // F1/F2: the other channel's edit takes this text and runs its exit handler.
    std::optional<std::string> coupleOtherText;
};
// Computes from the edit text (100 Hz units) and the channel's step.
// otherText is the other coupled edit's text (F1 <-> F2), ignored for F3..F5.
// Any frequency is computed, those below 33 MHz included (band class 2; below
// the intermediate frequency the local oscillator wraps around in 32 bits).
// None when the text is not a number of at most seven digits, or the step is
// 0: then nothing is computed and the words stay as stored.
std::optional<SynthesizerResult> ComputeSynthesizer(int channel, std::string_view text, uint32_t stepHz,
                                                    std::string_view otherText = {});

// Leaving a frequency edit (edtF1FreqExit .. edtF5FreqExit).
struct FrequencyEntry {
    int channel = 0;            // 0..4
    std::string_view text;      // the edit's text
    int stepItem = 2;           // the step list's item, 3 = "Auto"
    uint32_t stepHz = kDefaultStepHz; // ChannelStepHz of the channel now
    std::string_view otherText; // F1/F2: the other channel's edit text
};

struct FrequencyExitDecision {
    enum class Kind {
        ReloadAll, // empty edit: rebuild all five edits from the image and recompute them
        Refused,   // notice, focus back to the edit, image unchanged
        Accepted   // show, writes, then the synthesizer follow-ups
    } kind = Kind::Refused;
    std::optional<Notice> notice;
    uint32_t stepHz = kDefaultStepHz; // ChannelStepHz of the channel afterwards
    std::string show;                 // the normalised text
    ImageWrites writes;               // digits, the step code "Auto" found, both words
    SynthesizerResult synth;          // labels, bandwidth lock, coupling
    bool applyReceiverPresets = false; // F1 and F2: run ApplyReceiverPresets(synth.bandClass)
};
// A refused entry leaves everything as it was, ChannelStepHz included: with
// "Auto" and a frequency no step divides, the channel keeps its last step.
FrequencyExitDecision FrequencyExit(const FrequencyEntry& entry);

// Clicking a step list (cboCSpaceF1Click ..): the fixed items set the step
// and its code; "Auto" sets nothing. The frequency exit runs afterwards.
struct StepChoice {
    std::optional<uint32_t> stepHz;
    ImageWrites writes;
};
StepChoice StepComboClick(int channel, int item);

// Loading an image: a channel whose stored PLLR word begins 00020B gets step
// 2500 Hz and the step code 0x25 (written here) before its list is set.
std::optional<ByteWrite> LegacyPllrOverride(const PagerImage& image, int channel);
// The step list item of a stored step code: 0..2, or 3 ("Auto") for anything else.
int StepItemForCode(uint8_t stepCode);

// The band class of the receiver, for the calibration presets written with
// an image (Read, Write, production run): F1's stored frequency, as F2 always
// shares its band. Erased digits count as a frequency above every band.
int ReceiverBandClass(const PagerImage& image);

// Receiver bandwidth of F1 (channel 0) and F2 (channel 1): image byte 136.
inline const std::array<std::string, 2> kChannelBandwidthItems{"NB", "WB"};
ByteWrite ChannelBandwidthClick(const PagerImage& image, int channel, int item);
// Whether the bandwidth list of F1 or F2 is enabled after a computation of
// its channel: a class-3 band locks it on "WB"; with the "One Channel" option
// on (the box, whatever the image's bytes 11 and 397 hold) F2's stays disabled.
bool ChannelBandwidthEnabled(int channel, bool bandLocked, bool oneChannel);
int ChannelBandwidthItem(const PagerImage& image, int channel);

} // namespace nq
