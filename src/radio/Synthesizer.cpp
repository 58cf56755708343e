/*
 * Converts the frequencies typed into the five channel edits into the image's digit bytes, step
 * codes and two synthesizer words per channel, and reads them back on load. FrequencyExit checks
 * the text and settles the step, either from the step list or from the Auto search. It then writes
 * the seven digits and any Auto step code, and calls ComputeSynthesizer. ComputeSynthesizer
 * derives the band class, multiplier, PLLR and PLLN, and for F1 and F2 the shared MUTL labels, the
 * bandwidth lock and whether the other edit must take the same text. StepComboClick writes the
 * fixed step codes, and StepItemForCode maps stored codes back to list items.
 */
#include "Synthesizer.h"

#include "DecimalText.h"
#include "ImageLayout.h"

#include <cstdio>
#include <limits>

namespace nq {

int BandClassOf(uint32_t hz)
{
    // Examples: 45 MHz → 3, 150 MHz → 1, 60 MHz or 300 MHz → 2.
    if (hz >= 33'000'000 && hz <= 51'000'000)
        return 3;
    if (hz >= 100'000'000 && hz <= 200'000'000)
        return 1;
    return 2;
}

uint32_t MultiplierOf(int bandClass) { return bandClass == 2 ? 2 : 1; }

uint32_t PllrWord(uint32_t stepHz)
{
    // Integer division: 12,500 Hz gives 20,950,000 / 12,500 = 1676, and 1676 / 4 = 419, so the
    // word is 419·256 + 0x11 = 0x1A311. With 2500 Hz the quotient is 2095 and the word 0x82F11.
    const uint32_t r = (kReferenceHz / stepHz) / 4;
    return r * 256 + kReferenceControlBits;
}

uint32_t PllnWord(uint32_t hz, uint32_t stepHz)
{
    const int cls = BandClassOf(hz);
    // The local oscillator sits above the channel for class 3 and below it otherwise. For example,
    // 150 MHz at 12.5 kHz is class 1: 150,000,000 − 21,400,000 = 128,600,000, and / 12,500 that is
    // 10,288 = 321·32 + 16. The word is then 321·4096 + 16·128 = 1,316,864.
    const uint32_t lo = cls == 3 ? hz + kIntermediateHz : hz - kIntermediateHz;
    const uint32_t e = (lo / MultiplierOf(cls)) / stepHz;
    return (e / kPrescalerModulus) * 4096 + (e % kPrescalerModulus) * 128;
}

std::optional<uint32_t> StepHzForItem(int item)
{
    static constexpr uint32_t kSteps[] = {2500, 6250, 12500};
    // Only items 0..2 name a step; 3 ("Auto") and any other item give none.
    if (item < 0 || item > 2)
        return std::nullopt;
    return kSteps[item];
}

std::optional<AutoStep> FindAutoStep(uint32_t hz)
{
    static constexpr uint32_t kOrder[] = {12500, 6250, 2500};
    // The coarsest step is tried first, and the code follows the try order: 12.5 kHz → 0x22, 6.25
    // kHz → 0x23, 2.5 kHz → 0x24. For example, 150,006,250 Hz is not a multiple of 12,500 but is
    // of 6,250, so it gets 0x23.
    for (int i = 0; i < 3; ++i)
        if (hz % kOrder[i] == 0)
            return AutoStep{kOrder[i], static_cast<uint8_t>(kStepCode12k5 + i)};
    return std::nullopt;
}

std::array<uint8_t, 7> FrequencyDigits(uint32_t units)
{
    std::array<uint8_t, 7> digits{};
    // Filled from the last digit up, so a value over seven digits loses its leading digits;
    // 1,500,000 → 1,5,0,0,0,0,0.
    for (int i = 6; i >= 0; --i) {
        digits[size_t(i)] = static_cast<uint8_t>(units % 10);
        units /= 10;
    }
    return digits;
}

uint32_t FrequencyUnitsFromImage(const PagerImage& image, int channel)
{
    uint32_t v = 0;
    const int base = layout::RfFrequencyOffset(channel);
    for (int i = 0; i < layout::kRfFreqDigitCount; ++i)
        v = v * 10 + image.byte(base + i);
    return v;
}

std::string FrequencyText(uint32_t units)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%07u", units);
    return buf;
}

std::array<std::string, 5> LoadFrequencyTexts(const PagerImage& image)
{
    std::array<std::string, 5> texts;
    for (int ch = 0; ch < kChannelCount; ++ch)
        texts[size_t(ch)] = FrequencyText(FrequencyUnitsFromImage(image, ch));
    return texts;
}

std::string SynthWordText(uint32_t word)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", word);
    return buf;
}

std::string MultiplierText(uint32_t multiplier) { return std::to_string(multiplier); }

std::array<SynthWordTexts, 5> ShowSynthesizerWords(const PagerImage& image)
{
    std::array<SynthWordTexts, 5> texts;
    for (int ch = 0; ch < kChannelCount; ++ch)
        texts[size_t(ch)] = {SynthWordText(image.u32(layout::RfPllrOffset(ch))),
                             SynthWordText(image.u32(layout::RfPllnOffset(ch)))};
    return texts;
}

bool BandCouplingRequired(int bandClass, std::string_view thisText, std::string_view otherText)
{
    // The first seven characters match, so the other edit already holds this frequency and no
    // coupling is needed.
    if (thisText.substr(0, 7) == otherText.substr(0, 7))
        return false;
    const auto v = ParseWholeNumber(otherText);
    if (!v)
        return true;
    // otherText is in 100 Hz units, so 330000..510000 means 33..51 MHz. Class 2 accepts only
    // values above 2,000,000. For example, class 1 with "4500000" lies outside
    // 1,000,000..2,000,000, so coupling is required.
    switch (bandClass) {
    case 3:
        return !(*v >= 330000 && *v <= 510000);
    case 1:
        return !(*v >= 1000000 && *v <= 2000000);
    default:
        return !(*v > 2000000);
    }
}

std::string SpacingErrorText(int channel)
{
    return "F" + std::to_string(channel + 1) + " Channel Spacing Error!";
}

// The edit's frequency in Hz, when it is a number of at most seven digits.
static std::optional<uint32_t> FrequencyHzOfText(std::string_view text)
{
    const std::string_view t = TrimmedText(text);
    // Only trimmed text of one to seven digits passes. The largest value, 9,999,999 × 100 =
    // 999,999,900 Hz, fits in 32 bits.
    if (t.empty() || t.size() > 7 || t.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto v = ParseWholeNumber(t);
    if (!v)
        return std::nullopt;
    return static_cast<uint32_t>(*v) * 100;
}

std::optional<SynthesizerResult> ComputeSynthesizer(int channel, std::string_view text, uint32_t stepHz,
                                                    std::string_view otherText)
{
    // No lower limit here: the 33 MHz check belongs to the edit's exit. A
    // loaded image below it is computed as band class 2 like any other
    // frequency outside classes 1 and 3.
    const auto hz = FrequencyHzOfText(text);
    // A zero step would divide by zero in both words, so it gives none.
    if (!hz || stepHz == 0)
        return std::nullopt;
    SynthesizerResult r;
    r.bandClass = BandClassOf(*hz);
    r.multiplier = MultiplierOf(r.bandClass);
    r.pllr = PllrWord(stepHz);
    r.plln = PllnWord(*hz, stepHz);
    AppendU32(r.writes, layout::RfPllrOffset(channel), r.pllr);
    AppendU32(r.writes, layout::RfPllnOffset(channel), r.plln);
    // F1 and F2 are coupled: both MUTL labels show the result and the bandwidth lock is set. Other
    // channels update only their own label and leave bandwidthLocked empty.
    const bool coupled = channel == 0 || channel == 1;
    if (coupled) {
        r.mutlChannels = {0, 1};
        r.bandwidthLocked = r.bandClass == 3;
        if (BandCouplingRequired(r.bandClass, text, otherText))
            r.coupleOtherText = std::string(text);
    } else {
        r.mutlChannels = {channel};
    }
    return r;
}

FrequencyExitDecision FrequencyExit(const FrequencyEntry& entry)
{
    // Kind starts as Refused, so each early return with a notice is a refusal. The checks run in
    // order and the first failure stops.
    FrequencyExitDecision d;
    d.stepHz = entry.stepHz;
    const std::string_view text = TrimmedText(entry.text);
    if (text.empty()) {
        d.kind = FrequencyExitDecision::Kind::ReloadAll;
        return d;
    }
    const auto hz = FrequencyHzOfText(text);
    if (!hz) {
        // Pasted text that no key filter saw.
        d.notice = Notice{"Please insert a numeric  !", "Warning!", NoticeIcon::Stop};
        return d;
    }
    // e.g. "0330000" is 33,000,000 Hz and passes; "0329999" does not.
    if (*hz < kLowestFrequencyHz) {
        d.notice = Notice{"Please input a number greater than 33MHz"};
        return d;
    }
    std::optional<uint8_t> autoCode;
    // A fixed item overrides the channel's step. Auto searches for a step and keeps its code,
    // because only the Auto code is written here; StepComboClick writes the fixed codes.
    if (const auto fixed = StepHzForItem(entry.stepItem)) {
        d.stepHz = *fixed;
    } else {
        const auto found = FindAutoStep(*hz);
        if (!found) {
            d.notice = Notice{SpacingErrorText(entry.channel)};
            return d;
        }
        d.stepHz = found->stepHz;
        autoCode = found->stepCode;
    }
    // Only a fixed step can fail here. For example, 2.5 kHz with "1500010" (150,001,000 Hz) leaves
    // a remainder of 1000 and is refused.
    if (*hz % d.stepHz != 0) {
        d.notice = Notice{SpacingErrorText(entry.channel)};
        return d;
    }
    const uint32_t units = *hz / 100;
    d.kind = FrequencyExitDecision::Kind::Accepted;
    d.show = FrequencyText(units);
    const auto digits = FrequencyDigits(units);
    // Digits go most significant first into the channel's RF block.
    for (int i = 0; i < 7; ++i)
        d.writes.push_back({layout::RfFrequencyOffset(entry.channel) + i, digits[size_t(i)]});
    if (autoCode)
        d.writes.push_back({layout::RfStepOffset(entry.channel), *autoCode});
    // The text is a valid frequency and the step is set, so this always computes.
    d.synth = *ComputeSynthesizer(entry.channel, d.show, d.stepHz, entry.otherText);
    // The synthesizer words follow the digit and step writes in the same list.
    d.writes.insert(d.writes.end(), d.synth.writes.begin(), d.synth.writes.end());
    d.applyReceiverPresets = entry.channel == 0 || entry.channel == 1;
    return d;
}

StepChoice StepComboClick(int channel, int item)
{
    StepChoice c;
    c.stepHz = StepHzForItem(item);
    // The code is 0x20 + item for items 0..2. Any other item gives no step and no write.
    if (c.stepHz)
        c.writes.push_back({layout::RfStepOffset(channel), static_cast<uint8_t>(kStepCode2k5 + item)});
    return c;
}

std::optional<ByteWrite> LegacyPllrOverride(const PagerImage& image, int channel)
{
    // Compares the top 24 bits of the stored PLLR word and ignores its low byte.
    if ((image.u32(layout::RfPllrOffset(channel)) >> 8) != 0x00020B)
        return std::nullopt;
    return ByteWrite{layout::RfStepOffset(channel), kStepCodeLegacy2k5};
}

int StepItemForCode(uint8_t stepCode)
{
    // e.g. 0x21 → 1 and 0x22 → 2, while 0x23, 0x24, 0x25 and every other value → 3.
    return stepCode >= kStepCode2k5 && stepCode <= kStepCode12k5 ? stepCode - kStepCode2k5 : kStepItemAuto;
}

int ReceiverBandClass(const PagerImage& image)
{
    // Widened to 64 bits because erased digits can push the value past 32 bits. Seven 0xFF bytes
    // give 283,333,305 units, or 28,333,330,500 Hz, which is clamped to the 32-bit maximum and so
    // falls in class 2.
    const uint64_t hz = uint64_t(FrequencyUnitsFromImage(image, 0)) * 100;
    return BandClassOf(hz > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                                  : uint32_t(hz));
}

ByteWrite ChannelBandwidthClick(const PagerImage& image, int channel, int item)
{
    // The bit index is the channel; item 1 ("WB") sets it and any other item clears it.
    return BitWrite(image, layout::kBandWidthBits, channel, item == 1);
}

bool ChannelBandwidthEnabled(int channel, bool bandLocked, bool oneChannel)
{
    return !bandLocked && !(channel == 1 && oneChannel);
}

int ChannelBandwidthItem(const PagerImage& image, int channel)
{
    // The bit value is the item: 0 for NB, 1 for WB.
    return GetImageBits(image, layout::kBandWidthBits, channel);
}

} // namespace nq
