/*
 * Tests, with GoogleTest, the helpers behind the decoder timing page. It covers decimal text read
 * as scaled integers, the range messages of the edits, the key filter of each edit family, and the
 * exit handlers that turn edit text into byte writes. Each exit test starts from FactoryImage(),
 * sometimes with bytes set by hand, and checks the returned writes, shown text, notice and focus.
 * The returned writes are never applied here. The last test runs FillUnsetToneDurations on a bare
 * byte array rather than on an image.
 */
#include "DecimalText.h"
#include "DecoderTiming.h"
#include "EditRanges.h"
#include "FactoryImage.h"
#include "ImageLayout.h"
#include "RadioDecision.h"

#include <gtest/gtest.h>

using namespace nq;

namespace {

TEST(DecimalText, DigitsNotBinaryFloats)
{
    // One parse case: the text, how many decimals to scale by, and the expected integer, or
    // nullopt when the text is refused.
    struct Case {
        const char* text;
        int decimals;
        std::optional<int64_t> units;
    };
    // Worked cases: "3." at 2 decimals pads to 300, and "0.555" at 2 decimals gives 56, so by
    // default an extra digit is rounded rather than cut. Surrounding spaces pass, but a leading
    // '+', an exponent, a second dot, a bare "." or empty text are refused.
    const Case cases[] = {
        {"0.29", 2, 29}, {"1.001", 3, 1001}, {"2.5", 1, 25}, {" 12 ", 0, 12}, {"3.", 2, 300},
        {".5", 1, 5}, {"-1.5", 1, -15}, {"0.555", 2, 56}, {"4.35", 2, 435}, {"0.249", 3, 249},
        {"", 2, std::nullopt}, {".", 1, std::nullopt}, {"1.2.3", 1, std::nullopt}, {"1e3", 0, std::nullopt},
        {"12a", 0, std::nullopt}, {"+1", 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecimalUnits(c.text, c.decimals), c.units) << c.text;
    // With ExtraDigits::Drop the extra digit is cut instead: 0.559 gives 55, not 56.
    EXPECT_EQ(ParseDecimalUnits("0.559", 2, ExtraDigits::Drop), 55);
    // An overlong digit run is neither refused nor wrapped; it stops at 10^18.
    EXPECT_EQ(ParseDecimalUnits("99999999999999999999", 0), 1'000'000'000'000'000);
    // The whole-number parser refuses any dot, even when only zeros follow it.
    EXPECT_EQ(ParseWholeNumber("2.0"), std::nullopt);
    // The point goes `decimals` places from the right, with a leading zero and the sign kept for
    // values below one: -5 at 1 decimal is "-0.5".
    EXPECT_EQ(FormatUnits(249, 3), "0.249");
    EXPECT_EQ(FormatUnits(-5, 1), "-0.5");
    EXPECT_EQ(FormatUnits(12, 0), "12");
}

TEST(EditRanges, MessagesAreTheProgramsTexts)
{
    struct Case { EditRange range; const char* message; };
    // The messages are compared character for character, so any change of wording breaks this
    // test. The half-second ranges show 127.5 and the threshold shows 2.55.
    const Case cases[] = {
        {kByteCountRange, "Please insert a number between 0 to 255"},
        {kPriorityScanRange, "Please insert a number between 1 to 255"},
        {kToneCountRange, "Please insert a number between 0 to 65535"},
        {kDecoderResetRange, "Please insert a number between 0 to 127.5"},
        {kResetDelayRange, "Please insert a number between 1 to 127.5"},
        {kSpeakerOnRange, "Please insert a number between 0 to 1"},
        {kThresholdRange, "Please insert a number between 0 to 2.55"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeMessage(c.range), c.message);
    // PlainUnits prints units with the given number of decimals: 2 gives "0.02" and 1205 gives
    // "12.05".
    EXPECT_EQ(PlainUnits(2, 2), "0.02");
    EXPECT_EQ(PlainUnits(1205, 2), "12.05");
}

TEST(KeyFilters, PerFamily)
{
    // Frequency: stop box on anything but digits, Backspace, Enter.
    EXPECT_EQ(FrequencyKeyPress(U'7').verdict, KeyVerdict::Pass);
    EXPECT_EQ(FrequencyKeyPress(kKeyBackspace).verdict, KeyVerdict::Pass);
    // Enter is not typed but handed on to the sink.
    EXPECT_EQ(FrequencyKeyPress(kKeyEnter).verdict, KeyVerdict::EnterToSink);
    const auto f = FrequencyKeyPress(U'.');
    EXPECT_EQ(f.verdict, KeyVerdict::Swallow);
    // The notice text, double space included, is compared exactly.
    EXPECT_EQ(f.notice, (Notice{"Please insert a numeric  !", "Warning!", NoticeIcon::Stop}));

    // Integer edits refuse Backspace and "." with a message.
    for (char32_t key : {kKeyBackspace, U'.'}) {
        const auto k = IntegerKeyPress(key);
        EXPECT_EQ(k.verdict, KeyVerdict::Swallow);
        EXPECT_EQ(k.notice->text, "Please insert a numeric!");
        // focusBack asks for the focus to return to the edit after the notice.
        EXPECT_TRUE(k.focusBack);
    }
    EXPECT_EQ(IntegerKeyPress(U'0').verdict, KeyVerdict::Pass);

    // Decimal edits: silent, the number of decimals per family.
    EXPECT_EQ(VoltageKeyPress("", U'.').verdict, KeyVerdict::Swallow);
    EXPECT_EQ(VoltageKeyPress("0", U'.').verdict, KeyVerdict::Pass);
    EXPECT_EQ(VoltageKeyPress("0.", U'.').verdict, KeyVerdict::Swallow);
    EXPECT_EQ(VoltageKeyPress("0.9", U'5').verdict, KeyVerdict::Pass);
    EXPECT_EQ(VoltageKeyPress("0.95", U'5').verdict, KeyVerdict::Swallow);
    EXPECT_EQ(VoltageKeyPress("0.95", kKeyBackspace).verdict, KeyVerdict::Pass);
    EXPECT_EQ(VoltageKeyPress("0.95", kKeyEnter).verdict, KeyVerdict::EnterRunsExit);
    EXPECT_FALSE(VoltageKeyPress("0", U'a').notice);
    // Delay edits allow one decimal and tonality edits three: "0.249" is full.
    EXPECT_EQ(DelayKeyPress("2.", U'5').verdict, KeyVerdict::Pass);
    EXPECT_EQ(DelayKeyPress("2.5", U'5').verdict, KeyVerdict::Swallow);
    EXPECT_EQ(DelayKeyPress("2.5", kKeyEnter).verdict, KeyVerdict::EnterToSink);
    EXPECT_EQ(TonalityKeyPress("0.24", U'9').verdict, KeyVerdict::Pass);
    EXPECT_EQ(TonalityKeyPress("0.249", U'9').verdict, KeyVerdict::Swallow);
}

TEST(DecoderTiming, DecoderResetAndCounts)
{
    PagerImage image = FactoryImage();
    // Byte 383 counts half seconds: 61 shows as "30.5", and "127" stores 254.
    image.setByte(383, 61);
    // Empty text writes nothing and shows the stored value back.
    EXPECT_EQ(DecoderResetExit(image, "").show, "30.5");
    auto d = DecoderResetExit(image, "127");
    EXPECT_EQ(d.writes, (ImageWrites{{383, 254}}));
    EXPECT_EQ(d.show, "127.0");
    // 128 s would need 256, one past the byte, so it gets the range message and focus goes back to
    // the edit.
    d = DecoderResetExit(image, "128");
    EXPECT_EQ(d.notice->text, "Please insert a number between 0 to 127.5");
    EXPECT_EQ(d.focus, FocusAfter::BackToEdit);
    // 1.2 is off the 0.5 s grid: the interval notice is shown and the stored value is redisplayed.
    d = DecoderResetExit(image, "1.2");
    EXPECT_EQ(d.notice->text, "The interval is 0.5 second.");
    EXPECT_EQ(d.show, "30.5");
    EXPECT_EQ(DecoderResetExit(image, "0").writes, (ImageWrites{{383, 0}}));

    // The offset is passed in; the factory value at 386 is 35.
    EXPECT_EQ(OneByteCountExit(image, 386, "255").writes, (ImageWrites{{386, 255}}));
    EXPECT_EQ(OneByteCountExit(image, 386, "").show, "35");
    // Over 255, negative, fractional and non-numeric text all get the same message and leave the
    // image alone.
    for (const char* bad : {"256", "-1", "1.5", "abc"}) {
        d = OneByteCountExit(image, 381, bad);
        EXPECT_EQ(d.notice->text, "Please insert a number between 0 to 255") << bad;
        EXPECT_TRUE(d.writes.empty());
    }
}

TEST(DecoderTiming, DurationsLimitsAndGap)
{
    const PagerImage image = FactoryImage();
    auto d = ToneDurationExit(image, 1, "300", false);
    // 300 = 0x012C is written big-endian to 375/376, and its low byte 0x2C is written as well, to
    // 411 when the flag is false.
    EXPECT_EQ(d.writes, (ImageWrites{{375, 0x01}, {376, 0x2C}, {411, 0x2C}}));
    d = ToneDurationExit(image, 1, "300", true);
    // With the flag true the low byte goes to 412 instead, as the last write.
    EXPECT_EQ(d.writes.back(), (ByteWrite{412, 0x2C}));
    // Index 2 writes only its own two bytes, 379/380, without a copy to 411 or 412.
    EXPECT_EQ(ToneDurationExit(image, 2, "65535", false).writes, (ImageWrites{{379, 0xFF}, {380, 0xFF}}));
    EXPECT_EQ(ToneDurationExit(image, 0, "7", false).writes.size(), 2u);
    EXPECT_EQ(ToneDurationExit(image, 0, "65536", false).notice->text, "Please insert a number between 0 to 65535");
    EXPECT_EQ(ToneDurationExit(image, 2, "", false).show, "50");
    // The limit is stored big-endian in two bytes as well: 2 becomes 0x00, 0x02 at 373/374.
    EXPECT_EQ(ToneLimitExit(image, 1, "2").writes, (ImageWrites{{373, 0}, {374, 2}}));
    EXPECT_EQ(ToneLimitText(image, 0), "1");
    EXPECT_EQ(ToneDurationText(image, 1), "3");

    // GAP MAX. keeps one byte: 256 is refused, never stored as 0.
    d = GapMaxExit(image, "256");
    EXPECT_EQ(d.notice->text, "Please insert a number between 0 to 255");
    EXPECT_TRUE(d.writes.empty());
    EXPECT_EQ(GapMaxExit(image, "255").writes, (ImageWrites{{382, 255}}));
    EXPECT_EQ(GapMaxExit(image, "").show, "5");
}

TEST(DecoderTiming, BandwidthAuxAndTimeUnit)
{
    PagerImage image = FactoryImage();
    const auto& items = DecoderBandwidthItems();
    // Sixteen items, so valid item indices are 0..15.
    ASSERT_EQ(items.size(), 16u);
    EXPECT_EQ(items[0], "0.1");
    EXPECT_EQ(items[15], "3.1");
    const auto b = DecoderBandwidthClick(7);
    EXPECT_EQ(items[7], "1.5");
    // The clicked item index is the byte stored at 368.
    EXPECT_EQ(b->write, (ByteWrite{368, 7}));
    EXPECT_EQ(b->decoderBandwidth, 15);
    EXPECT_EQ(ShowDecoderBandwidth(image).decoderBandwidth, 7);
    // 16 lies past the list: the page shows no item and no bandwidth value.
    image.setByte(368, 16);
    EXPECT_FALSE(ShowDecoderBandwidth(image).item);
    EXPECT_FALSE(ShowDecoderBandwidth(image).decoderBandwidth);

    EXPECT_EQ(AuxDbItem(image), 2);
    // Both items write the whole byte 137; item 3 gives 0xFF and item 0 gives 0xE7.
    EXPECT_EQ(AuxDbClick(image, 3), (ByteWrite{137, 0xFF}));
    EXPECT_EQ(AuxDbClick(image, 0), (ByteWrite{137, 0xE7}));

    // Three small numbers and the time unit they select; the table decides which triples give 50
    // ms.
    struct Case {
        int a, b, c;
        TimeUnit unit;
    };
    const Case cases[] = {{1, 2, 0, TimeUnit::Ms100}, {1, 2, 1, TimeUnit::Ms50}, {5, 1, 0, TimeUnit::Ms100},
                          {5, 2, 1, TimeUnit::Ms50},  {5, 0, 0, TimeUnit::Ms100}, {4, 9, 9, TimeUnit::Ms50},
                          {0, 0, 0, TimeUnit::Ms100}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeUnitForFirmware(c.a, c.b, c.c), c.unit) << c.a << c.b << c.c;
    // TimeUnitForImage takes the three numbers from bytes 12, 13 and 14.
    image.setByte(12, 5);
    image.setByte(13, 2);
    image.setByte(14, 1);
    EXPECT_EQ(TimeUnitCaption(TimeUnitForImage(image)), "x 50 ms");
    EXPECT_EQ(TimeUnitCaption(TimeUnit::Ms100), "x 100 ms");
}

} // namespace

TEST(ReadFixes, UnsetToneDurationsTakeTheirDefaultsAndSetOnesStay)
{
    struct Case {
        uint8_t b411, b412, want411, want412;
    };
    // 0xFF marks a tone duration as unset: 411 becomes 3 and 412 becomes 2. Any other value, 0 and
    // 0xFE included, is kept.
    for (const Case c : {Case{0xFF, 0xFF, 3, 2}, Case{0xFF, 7, 3, 7}, Case{5, 0xFF, 5, 2}, Case{0, 0xFE, 0, 0xFE}}) {
        std::array<uint8_t, kPagerMemorySize> bytes{};
        // 410 and 413 are set to 0xFF so that any write outside 411/412 would show up.
        bytes[410] = 0xFF;
        bytes[413] = 0xFF;
        bytes[layout::kToneDurationStd] = c.b411;
        bytes[layout::kToneDurationPlectron] = c.b412;
        FillUnsetToneDurations(bytes);
        EXPECT_EQ(bytes[layout::kToneDurationStd], c.want411);
        EXPECT_EQ(bytes[layout::kToneDurationPlectron], c.want412);
        EXPECT_EQ(bytes[410], 0xFF); // the neighbours are not touched
        EXPECT_EQ(bytes[413], 0xFF);
    }
}
