// Text pasted into an edit box reaches its leave rule without passing the
// key filter. Every rule that reads a box's text must take any text: the
// decision it returns is applied to an image (a write outside the image
// throws), and an accepted entry shows text that reads back to the same
// decision.
//
// Input: byte 0 picks the box (channel, index), byte 1 the tone system and
// flags; the rest up to a zero byte is the box's text, after it the text of
// the box the rule also reads (the other channel, the RSSI edit, ...).

#include "Battery.h"
#include "Calibration.h"
#include "CallEntry.h"
#include "DecoderTiming.h"
#include "FactoryImage.h"
#include "RadioDecision.h"
#include "SettingPage.h"
#include "Synthesizer.h"
#include "ToneCodec.h"
#include "ToneEntry.h"

#include <QString>

#include <cstdlib>
#include <string>
#include <string_view>

using namespace nq;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void Apply(PagerImage& image, const EditDecision& d)
{
    if (d.accepted)
        ApplyWrites(image, d.writes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int channel = data[0] % 5;
    const int index = (data[0] / 5) % 10;
    const auto system = static_cast<ToneSystem>(data[1] % 3);
    const bool flag = data[1] & 0x80;
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const size_t cut = rest.find('\0');
    const std::string_view text = rest.substr(0, cut);
    const std::string_view other = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    const QString qtext = QString::fromUtf8(text.data(), qsizetype(text.size()));

    PagerImage image = FactoryImage();

    // Tones: the value read is the value stored and shown.
    const std::optional<int> tenths = ReadToneTenths(qtext);
    if (tenths)
        Check(ReadToneTenths(FormatTone(*tenths)) == tenths);
    for (const ToneSlotRef slot : {ToneSlotRef::Tone1(channel, index), ToneSlotRef::Tone2(channel, index),
                                   ToneSlotRef::Group(channel, index % 5)}) {
        const ToneLeaveDecision d = ToneLeave(qtext, slot, image, system, flag ? 1 : 0);
        if (d.write) {
            d.write->ApplyTo(image);
            Check(d.outcome == ToneLeaveOutcome::Stored);
        }
    }
    if (!qtext.isEmpty())
        DecimalKeyFilter(qtext.left(qtext.size() - 1), qtext.back());

    // Call rows: alert pattern and alert seconds.
    const CallRef call = flag ? CallRef::Group(index % 5) : CallRef::Call(index);
    if (const auto pattern = PatternBytesFromText(qtext))
        Check(PatternBytesFromText(PatternTextFromBytes(*pattern)) == pattern);
    const PatternLeaveDecision pattern = PatternLeave(qtext, image, channel, call);
    if (pattern.write)
        for (size_t i = 0; i < pattern.write->size(); ++i)
            image.setByte(pattern.offset + int(i), (*pattern.write)[i]);
    if (!qtext.isEmpty())
        PatternKeyFilter(qtext.left(qtext.size() - 1), qtext.back(), flag);
    const SecondsLeaveDecision seconds = SecondsLeave(qtext, flag, channel, call);
    if (seconds.write) {
        image.setByte(seconds.offset, *seconds.write);
        Check(AlertSecondsText(*seconds.write) == seconds.boxText);
    }

    // Radio: frequency, calibration, battery, setting and timing edits.
    FrequencyEntry entry;
    entry.channel = channel;
    entry.text = text;
    entry.stepItem = data[1] % 4;
    entry.otherText = other;
    const FrequencyExitDecision frequency = FrequencyExit(entry);
    if (frequency.kind == FrequencyExitDecision::Kind::Accepted) {
        ApplyWrites(image, frequency.writes);
        entry.text = frequency.show;
        Check(FrequencyExit(entry).kind == FrequencyExitDecision::Kind::Accepted);
    }
    for (const SquelchBand band : {SquelchBand::Wide, SquelchBand::Narrow}) {
        for (int field = 0; field < 3; ++field) {
            ThresholdEntry threshold;
            threshold.band = band;
            threshold.field = static_cast<ThresholdField>(field);
            threshold.texts = {other, other, other};
            threshold.texts[size_t(field)] = text;
            Apply(image, ThresholdExit(image, threshold));
        }
        Apply(image, SquelchEntryExit(image, band, index, text, other));
    }
    Apply(image, BatterySaveExit(image, index % 2, text, other));
    Apply(image, PriorityScanExit(image, text, other));
    Apply(image, DelayExit(image, text));
    Apply(image, TonalityExit(index % 4, text));
    Apply(image, OneByteCountExit(image, 386, text));
    Apply(image, DecoderResetExit(image, text));
    Apply(image, ToneDurationExit(image, index % 3, text, flag));
    Apply(image, ToneLimitExit(image, index % 2, text));
    Apply(image, GapMaxExit(image, text));
    if (!text.empty()) {
        const std::string_view head = text.substr(0, text.size() - 1);
        const char32_t key = static_cast<unsigned char>(text.back());
        VoltageKeyPress(head, key);
        DelayKeyPress(head, key);
        TonalityKeyPress(head, key);
    }
    return 0;
}
