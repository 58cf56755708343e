/*
 * Tests the frequency synthesizer helpers. Band class is found from Hz, the multiplier from band
 * class, the reference word (PLLR) from the step, and the divider word (PLLN) from frequency and
 * step. Other tests cover the auto-step search, the seven-digit frequency forms in units of 100
 * Hz, and ComputeSynthesizer against the factory image. The rest covers the FrequencyExit
 * decision, which refuses, reloads or accepts with writes, and the load-side helpers for step
 * codes, channel bandwidth bits and the receiver band. Exit wraps FrequencyExit with defaults so
 * each case names only what differs.
 */
#include "FactoryImage.h"
#include "ImageLayout.h"
#include "Synthesizer.h"

#include <gtest/gtest.h>

using namespace nq;

namespace {

// Channel indices count from 0.
constexpr int F1 = 0, F2 = 1, F3 = 2, F4 = 3;

struct WordCase {
    uint32_t hz;
    uint32_t stepHz;
    int bandClass;
    uint32_t multiplier;
    uint32_t pllr;
    uint32_t plln;
};

TEST(Synthesizer, WordsOfTheWorkedFrequencies)
{
    // The same frequency gives a different PLLR and PLLN for each step. 450 MHz is class 2, which
    // gives a multiplier of 2.
    const WordCase cases[] = {
        {152'000'000, 12500, 1, 1, 0x0001A311, 0x00146800},
        {162'000'000, 12500, 1, 1, 0x0001A311, 0x0015F800},
        {40'000'000, 12500, 3, 1, 0x0001A311, 0x00099800},
        {450'000'000, 12500, 2, 2, 0x0001A311, 0x00217C00},
        {152'000'000, 2500, 1, 1, 0x00082F11, 0x00660800},
        {152'000'000, 6250, 1, 1, 0x00034611, PllnWord(152'000'000, 6250)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        EXPECT_EQ(BandClassOf(c.hz), c.bandClass);
        EXPECT_EQ(MultiplierOf(c.bandClass), c.multiplier);
        EXPECT_EQ(PllrWord(c.stepHz), c.pllr);
        EXPECT_EQ(PllnWord(c.hz, c.stepHz), c.plln);
    }
    // Words are printed as eight uppercase hex digits, zero padded.
    EXPECT_EQ(SynthWordText(0x0001A311), "0001A311");
    EXPECT_EQ(SynthWordText(0x00217C00), "00217C00");
}

TEST(Synthesizer, BandClassBounds)
{
    // Up to 51 MHz is class 3, up to just under 100 MHz class 2, 100 to 200 MHz class 1, and above
    // 200 MHz class 2 again.
    EXPECT_EQ(BandClassOf(33'000'000), 3);
    EXPECT_EQ(BandClassOf(51'000'000), 3);
    EXPECT_EQ(BandClassOf(51'000'100), 2);
    EXPECT_EQ(BandClassOf(99'999'900), 2);
    EXPECT_EQ(BandClassOf(100'000'000), 1);
    EXPECT_EQ(BandClassOf(200'000'000), 1);
    EXPECT_EQ(BandClassOf(200'000'100), 2);
}

TEST(Synthesizer, AutoStepSearchAndDigits)
{
    // The search returns a step that divides the frequency, with that step's code. 152.0025 MHz
    // needs 2.5 kHz, while multiples of 12.5 kHz get 12.5 kHz. 152.0001 MHz fits no step.
    EXPECT_EQ(FindAutoStep(152'002'500), (AutoStep{2500, 0x24}));
    EXPECT_EQ(FindAutoStep(152'012'500), (AutoStep{12500, 0x22}));
    EXPECT_EQ(FindAutoStep(152'000'000), (AutoStep{12500, 0x22}));
    EXPECT_EQ(FindAutoStep(152'000'100), std::nullopt);
    // 1520000 units of 100 Hz is 152 MHz, split into seven digits; text is zero padded to seven
    // digits.
    EXPECT_EQ(FrequencyDigits(1520000), (std::array<uint8_t, 7>{1, 5, 2, 0, 0, 0, 0}));
    EXPECT_EQ(FrequencyText(450000), "0450000");
}

TEST(Synthesizer, FactoryImageWordsAndTexts)
{
    const PagerImage image = FactoryImage();
    const auto texts = LoadFrequencyTexts(image);
    EXPECT_EQ(texts[0], "1520000");
    EXPECT_EQ(texts[4], "1620000");
    const auto words = ShowSynthesizerWords(image);
    EXPECT_EQ(words[0].pllr, "0001A311");
    EXPECT_EQ(words[0].plln, "00146800");
    EXPECT_EQ(words[1].plln, "0015F800");
    // Recomputing the factory frequencies gives the stored words.
    for (int ch = 0; ch < kChannelCount; ++ch) {
        // The partner text is F2's for F1 and F1's for every other channel, and applying the
        // writes must leave the factory image unchanged.
        const auto r = ComputeSynthesizer(ch, texts[size_t(ch)], 12500, texts[ch == 0 ? 1 : 0]);
        ASSERT_TRUE(r);
        PagerImage copy = image;
        ApplyWrites(copy, r->writes);
        EXPECT_EQ(copy, image) << ch;
    }
}

// A loaded image may hold a frequency the edit would refuse: it is computed
// all the same, as band class 2, and drags the other first-two channel along.
TEST(Synthesizer, FrequenciesBelowTheEditsLimitAreComputed)
{
    struct Case {
        int channel;
        const char* text;
        uint32_t plln;
        // mutl lists the channels whose multiplier is written; couple is the text the other
        // first-two channel takes over.
        std::vector<int> mutl;
        std::optional<std::string> couple;
    };
    const Case cases[] = {
        {F1, "0300000", 0x0000AC00, {F1, F2}, "0300000"}, // F2 at 162 MHz is outside class 2
        {F2, "0329999", 0x0000E780, {F1, F2}, "0329999"},
        {F3, "0300000", 0x0000AC00, {F3}, std::nullopt},
        {F3, "0000000", 0x014DDF00, {F3}, std::nullopt}, // below the IF: the oscillator wraps in 32 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = ComputeSynthesizer(c.channel, c.text, 12500, "1620000");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->bandClass, 2);
        EXPECT_EQ(r->multiplier, 2u);
        EXPECT_EQ(r->pllr, 0x0001A311u);
        EXPECT_EQ(r->plln, c.plln);
        EXPECT_EQ(r->mutlChannels, c.mutl);
        EXPECT_EQ(r->coupleOtherText, c.couple);
        // Each result writes eight bytes, whichever channel is computed.
        EXPECT_EQ(r->writes.size(), 8u);
    }
    // Still nothing for a text that is no seven-digit number, or without a step.
    EXPECT_FALSE(ComputeSynthesizer(F3, "25500000", 12500));
    EXPECT_FALSE(ComputeSynthesizer(F3, "0300000", 0));
}

// The defaults are step item 2, a partner at 162 MHz and a 12.5 kHz step.
FrequencyExitDecision Exit(int ch, std::string_view text, int item = 2, std::string_view other = "1620000",
                           uint32_t step = 12500)
{
    return FrequencyExit({ch, text, item, step, other});
}

TEST(FrequencyExit, LowestFrequencyAndNormalisedText)
{
    // Six digits are padded to seven, and the stored frequency reads back as 330000 units, which
    // is 33 MHz.
    auto d = Exit(F3, "330000");
    ASSERT_EQ(d.kind, FrequencyExitDecision::Kind::Accepted);
    EXPECT_EQ(d.show, "0330000");
    PagerImage image = FactoryImage();
    ApplyWrites(image, d.writes);
    EXPECT_EQ(FrequencyUnitsFromImage(image, F3), 330000u);
    // 33 MHz is class 2, and only F3's multiplier is written, with no receiver presets.
    EXPECT_FALSE(d.applyReceiverPresets);
    EXPECT_EQ(d.synth.mutlChannels, std::vector<int>{F3});

    // One unit below 33 MHz is refused, and nothing is written.
    d = Exit(F3, "329999");
    EXPECT_EQ(d.kind, FrequencyExitDecision::Kind::Refused);
    EXPECT_EQ(d.notice->text, "Please input a number greater than 33MHz");
    EXPECT_TRUE(d.writes.empty());
}

TEST(FrequencyExit, EmptyReloadsPasteIsRefused)
{
    // Blank text reloads every channel rather than refusing.
    EXPECT_EQ(Exit(F1, "  ").kind, FrequencyExitDecision::Kind::ReloadAll);
    const auto d = Exit(F1, "15a0000");
    EXPECT_EQ(d.kind, FrequencyExitDecision::Kind::Refused);
    EXPECT_EQ(d.notice->text, "Please insert a numeric  !");
    EXPECT_EQ(d.notice->icon, NoticeIcon::Stop);
}

TEST(FrequencyExit, SpacingAndAutoSteps)
{
    // 152.0025 MHz at a fixed 12.5 kHz step.
    auto d = Exit(F3, "1520025");
    EXPECT_EQ(d.kind, FrequencyExitDecision::Kind::Refused);
    EXPECT_EQ(d.notice->text, "F3 Channel Spacing Error!");
    // On a refusal the channel keeps the step it was given.
    EXPECT_EQ(d.stepHz, 12500u);

    d = Exit(F3, "1520025", kStepItemAuto);
    ASSERT_EQ(d.kind, FrequencyExitDecision::Kind::Accepted);
    EXPECT_EQ(d.stepHz, 2500u);
    // Auto picks 2.5 kHz, writes its code 0x24 to byte 519, and computes the matching PLLR.
    EXPECT_NE(std::find(d.writes.begin(), d.writes.end(), ByteWrite{519, 0x24}), d.writes.end());
    EXPECT_EQ(d.synth.pllr, 0x00082F11u);

    // Auto is not bound to the previous 2.5 kHz step: 152.0125 MHz gets 12.5 kHz and code 0x22.
    d = Exit(F3, "1520125", kStepItemAuto, "", 2500);
    EXPECT_EQ(d.stepHz, 12500u);
    EXPECT_NE(std::find(d.writes.begin(), d.writes.end(), ByteWrite{519, 0x22}), d.writes.end());

    // No step divides 152.0001 MHz: refused, the channel keeps its step.
    d = Exit(F2, "1520001", kStepItemAuto, "1520000", 6250);
    EXPECT_EQ(d.kind, FrequencyExitDecision::Kind::Refused);
    EXPECT_EQ(d.notice->text, "F2 Channel Spacing Error!");
    EXPECT_EQ(d.stepHz, 6250u);
    EXPECT_TRUE(d.writes.empty());
}

TEST(FrequencyExit, ClassThreeLocksWideBand)
{
    // At 51 MHz, class 3 gives multiplier 1 and a locked bandwidth. It writes the multiplier for
    // both F1 and F2 and asks for the receiver presets.
    auto d = Exit(F1, "510000", 2, "510000");
    ASSERT_EQ(d.kind, FrequencyExitDecision::Kind::Accepted);
    EXPECT_EQ(d.synth.bandClass, 3);
    EXPECT_EQ(d.synth.multiplier, 1u);
    EXPECT_EQ(d.synth.bandwidthLocked, true);
    EXPECT_EQ(d.synth.mutlChannels, (std::vector<int>{F1, F2}));
    EXPECT_TRUE(d.applyReceiverPresets);

    // 51.0025 MHz lies above 51 MHz, so it is class 2 and the bandwidth stays free.
    d = Exit(F1, "510025", 0, "510025", 2500);
    ASSERT_EQ(d.kind, FrequencyExitDecision::Kind::Accepted);
    EXPECT_EQ(d.synth.bandClass, 2);
    EXPECT_EQ(d.synth.multiplier, 2u);
    EXPECT_EQ(d.synth.bandwidthLocked, false);
}

TEST(FrequencyExit, FirstTwoChannelsStayInOneBand)
{
    struct Case {
        int channel;
        const char* text;
        const char* other;
        bool takenOver;
    };
    const Case cases[] = {
        {F1, "0400000", "1620000", true},  // 40 MHz drags 162 MHz along
        {F1, "4500000", "0750000", true},  // class 2 wants the other above 200 MHz
        {F1, "0750000", "0800000", true},
        {F1, "0750000", "4500000", false},
        {F2, "1620000", "1520000", false}, // both class 1
        {F2, "1520000", "1520000", false}, // equal texts
        {F2, "0400000", "0510000", false}, // 51 MHz is still class 3
        {F2, "0400000", "0510001", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.other);
        // Each case asks whether the partner's text is taken over; when it is, it becomes the
        // edited text.
        const auto d = Exit(c.channel, c.text, kStepItemAuto, c.other);
        ASSERT_EQ(d.kind, FrequencyExitDecision::Kind::Accepted);
        EXPECT_EQ(d.synth.coupleOtherText.has_value(), c.takenOver);
        if (c.takenOver) {
            EXPECT_EQ(*d.synth.coupleOtherText, c.text);
        }
    }
    // F3..F5 are never coupled.
    EXPECT_FALSE(Exit(F3, "0400000", 2, "1620000").synth.coupleOtherText);
}

TEST(FrequencyLoad, StepCodesAndLegacyReferenceWord)
{
    // Codes 0x20..0x22 map to step items 0..2, and every other code to the auto item.
    EXPECT_EQ(StepItemForCode(0x20), 0);
    EXPECT_EQ(StepItemForCode(0x22), 2);
    for (uint8_t code : {0x23, 0x24, 0x25, 0xFF, 0x00})
        EXPECT_EQ(StepItemForCode(code), kStepItemAuto) << int(code);

    PagerImage image = FactoryImage();
    EXPECT_FALSE(LegacyPllrOverride(image, F1));
    // With this PLLR in F1's word, LegacyPllrOverride returns a write of code 0x25 to byte 23;
    // with the factory word it returns nothing.
    image.setU32(layout::RfPllrOffset(F1), 0x00020B11);
    const auto w = LegacyPllrOverride(image, F1);
    ASSERT_TRUE(w);
    EXPECT_EQ(*w, (ByteWrite{23, 0x25}));
    ApplyWrites(image, {*w});
    // The step list then shows "Auto" and its click lets the search pick 12.5 kHz again.
    const int item = StepItemForCode(image.byte(23));
    EXPECT_EQ(item, kStepItemAuto);
    // Clicking auto sets no step of its own, so the exit's search chooses one. 152 MHz gets 12.5
    // kHz, code 0x22 at byte 23 and the factory PLLR at 24.
    EXPECT_FALSE(StepComboClick(F1, item).stepHz);
    const auto d = Exit(F1, "1520000", item, "1620000", 2500);
    EXPECT_EQ(d.stepHz, 12500u);
    ApplyWrites(image, d.writes);
    EXPECT_EQ(image.byte(23), 0x22);
    EXPECT_EQ(image.u32(24), 0x0001A311u);

    // F4's item 1 is 6.25 kHz, stored as code 0x21 at byte 535.
    const auto c = StepComboClick(F4, 1);
    EXPECT_EQ(c.stepHz, 6250u);
    EXPECT_EQ(c.writes, (ImageWrites{{535, 0x21}}));
}

TEST(FrequencyLoad, ChannelBandwidthBits)
{
    PagerImage image = FactoryImage();
    image.setByte(136, 0xF0);
    // Byte 136 holds one bandwidth bit per channel: F2's item 1 sets bit 1, and F1's item 0 clears
    // bit 0.
    EXPECT_EQ(ChannelBandwidthClick(image, F2, 1), (ByteWrite{136, 0xF2}));
    image.setByte(136, 0xF3);
    EXPECT_EQ(ChannelBandwidthClick(image, F1, 0), (ByteWrite{136, 0xF2}));
    EXPECT_EQ(ChannelBandwidthItem(image, F2), 1);
    // Locked by a class-3 band; F2's also by the one-channel option.
    EXPECT_TRUE(ChannelBandwidthEnabled(F1, false, true));
    EXPECT_FALSE(ChannelBandwidthEnabled(F1, true, false));
    EXPECT_TRUE(ChannelBandwidthEnabled(F2, false, false));
    EXPECT_FALSE(ChannelBandwidthEnabled(F2, false, true));
    EXPECT_FALSE(ChannelBandwidthEnabled(F2, true, false));
}

TEST(FrequencyLoad, ReceiverBandIsF1s)
{
    PagerImage image = FactoryImage(); // F1 152 MHz, F5 162 MHz
    EXPECT_EQ(ReceiverBandClass(image), 1);
    // Digits 0,4,0,0,0,0,0 make 40 MHz, which is class 3. When all seven bytes are 0xFF, the band
    // reads as class 2.
    const uint8_t low[7] = {0, 4, 0, 0, 0, 0, 0};
    for (int i = 0; i < 7; ++i)
        image.setByte(layout::RfFrequencyOffset(F1) + i, low[i]);
    EXPECT_EQ(ReceiverBandClass(image), 3);
    for (int i = 0; i < 7; ++i)
        image.setByte(layout::RfFrequencyOffset(F1) + i, 0xFF);
    EXPECT_EQ(ReceiverBandClass(image), 2);
}

} // namespace
