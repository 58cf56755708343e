/*
 * Checks the squelch threshold, squelch table, receiver preset, battery and power-saving rules
 * against FactoryImage. Most calls take the edit texts as a user typed them and return a decision
 * (accepted or not, notice text, text to show, focus, level or item to select, and a list of
 * address/value writes) that the test checks. Only ApplyWrites, ApplyReceiverPresets and the image
 * edits made in the tests change an image. Write lists are compared as ordered pairs, so the order
 * of writes matters.
 */
#include "Battery.h"
#include "Calibration.h"
#include "FactoryImage.h"
#include "ImageLayout.h"

#include <gtest/gtest.h>

using namespace nq;

namespace {

TEST(VoltCode, ConversionsBothWays)
{
    struct Case {
        int hundredths;
        uint8_t code;
        const char* shown;
    };
    // Text is worked back from the code, so it need not give the hundredths again: 50 goes to 42,
    // which shows as 0.49, and 200 goes to 170, which shows as 1.99.
    const Case cases[] = {
        {15, 13, "0.15"}, {20, 17, "0.20"}, {30, 26, "0.30"}, {50, 42, "0.49"},
        {60, 51, "0.60"}, {95, 81, "0.95"}, {100, 85, "1.00"}, {195, 166, "1.95"},
        {200, 170, "1.99"}, {255, 218, "2.55"}, {0, 0, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hundredths);
        EXPECT_EQ(VoltCodeFromHundredths(c.hundredths), c.code);
        EXPECT_EQ(VoltCodeText(c.code), c.shown);
    }
    EXPECT_EQ(VoltCodeText(69), "0.81");
    EXPECT_DOUBLE_EQ(RoundToDecimals(12.8, 1), 13.3);
    EXPECT_DOUBLE_EQ(RoundToDecimals(42.666666666666664, 1), 42.7);
}

// Passes the band's three edit texts in the order RSSI, speaker off, speaker on, and names the one
// being left.
ThresholdDecision Threshold(const PagerImage& image, SquelchBand band, ThresholdField field, const char* rssi,
                            const char* off, const char* on)
{
    return ThresholdExit(image, {band, field, {rssi, off, on}});
}

TEST(Thresholds, EqualValuesPassAndCodesAreStored)
{
    const PagerImage image = FactoryImage();
    using F = ThresholdField;
    // The values 0.95 > 0.60 = 0.6 are in order, so the equal speaker values pass for any field.
    for (F field : {F::Rssi, F::SpeakerOff, F::SpeakerOn}) {
        const auto d = Threshold(image, SquelchBand::Wide, field, "0.95", "0.60", "0.6");
        EXPECT_TRUE(d.accepted) << int(field);
        EXPECT_FALSE(d.notice);
    }
    auto d = Threshold(image, SquelchBand::Wide, F::SpeakerOn, "0.95", "0.60", "0.6");
    EXPECT_EQ(d.show, "0.60");
    // The text "0.6" is shown as "0.60", and the wide speaker-on code goes to byte 388 as code 51,
    // the same code the table above gives for 60 hundredths.
    EXPECT_EQ(d.writes, (ImageWrites{{388, 51}}));

    // 0.29 is 29 hundredths by its digits, not 28.
    d = Threshold(image, SquelchBand::Narrow, F::SpeakerOn, "0.81", "0.64", "0.29");
    EXPECT_EQ(d.writes, (ImageWrites{{281, VoltCodeFromHundredths(29)}}));
    EXPECT_EQ(VoltCodeFromHundredths(29), 24);

    // A whole number is shown with two decimals. 2 is 200 hundredths, and its code 170 goes to
    // byte 387, the wide RSSI.
    d = Threshold(image, SquelchBand::Wide, F::Rssi, "2", "0.60", "0.60");
    EXPECT_EQ(d.show, "2.00");
    EXPECT_EQ(d.writes, (ImageWrites{{387, 170}}));
}

TEST(Thresholds, RangeAndOrderRefusals)
{
    const PagerImage image = FactoryImage();
    using F = ThresholdField;
    const std::string wbOrder = "You must let WB_NRSSI > WB_Speaker OFF > WB_Speaker ON !";
    const std::string nbOrder = "You must let NB_NRSSI > NB_Speaker OFF > NB_Speaker ON !";
    struct Case {
        SquelchBand band;
        F field;
        const char* rssi;
        const char* off;
        const char* on;
        std::string message;
    };
    // Each refusal text names either the range or the required order. The order rule is strict, as
    // the 0.61 > 0.60 case shows.
    const Case cases[] = {
        {SquelchBand::Wide, F::Rssi, "2.56", "0.60", "0.20", "Please insert a number between 0 to 2.55"},
        {SquelchBand::Wide, F::Rssi, "0.50", "0.60", "0.20", wbOrder},
        {SquelchBand::Wide, F::SpeakerOn, "0.95", "0.60", "1.01", "Please insert a number between 0 to 1"},
        {SquelchBand::Wide, F::SpeakerOn, "0.95", "0.60", "0.61", wbOrder},
        // WB speaker off checks the order first: above 2.55 and above RSSI gives the order message.
        {SquelchBand::Wide, F::SpeakerOff, "0.95", "2.60", "0.20", wbOrder},
        {SquelchBand::Wide, F::SpeakerOff, "0.95", "0.10", "0.20", wbOrder},
        // NB speaker off: the WB range first, then the NB order.
        {SquelchBand::Narrow, F::SpeakerOff, "0.81", "2.60", "0.20", "Please insert a number between 0 to 2.55"},
        {SquelchBand::Narrow, F::SpeakerOff, "0.81", "0.90", "0.20", nbOrder},
        {SquelchBand::Narrow, F::SpeakerOff, "0.81", "abc", "0.20", "Please insert a number between 0 to 2.55"},
        {SquelchBand::Narrow, F::Rssi, "-0.5", "0.40", "0.20", "Please insert a number between 0 to 2.55"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rssi) + " " + c.off + " " + c.on);
        const auto d = Threshold(image, c.band, c.field, c.rssi, c.off, c.on);
        // Whatever the reason, a refusal sends focus back to the edit and writes nothing.
        EXPECT_FALSE(d.accepted);
        ASSERT_TRUE(d.notice);
        EXPECT_EQ(d.notice->text, c.message);
        EXPECT_EQ(d.focus, FocusAfter::BackToEdit);
        EXPECT_TRUE(d.writes.empty());
    }
}

TEST(Thresholds, EmptyShowsStoredAndRssiPicksLevel)
{
    const PagerImage image = FactoryImage();
    // An empty edit shows the stored value again and accepts nothing. Focus moves on for RSSI but
    // stays for speaker on.
    auto d = Threshold(image, SquelchBand::Wide, ThresholdField::Rssi, "", "0.60", "0.45");
    EXPECT_EQ(d.show, "0.95");
    EXPECT_EQ(d.focus, FocusAfter::ToFocusSink);
    EXPECT_FALSE(d.accepted);
    d = Threshold(image, SquelchBand::Wide, ThresholdField::SpeakerOn, "0.95", "0.60", "");
    EXPECT_EQ(d.focus, FocusAfter::Stay);

    // With RSSI 1.00, a speaker-on value of 0.45 (wide) or 0.25 (narrow) selects level 3, while
    // 0.44 selects no level.
    d = Threshold(image, SquelchBand::Wide, ThresholdField::Rssi, "1.00", "0.60", "0.45");
    EXPECT_EQ(d.selectLevel, 3);
    d = Threshold(image, SquelchBand::Narrow, ThresholdField::Rssi, "1.00", "0.60", "0.25");
    EXPECT_EQ(d.selectLevel, 3);
    d = Threshold(image, SquelchBand::Wide, ThresholdField::Rssi, "1.00", "0.60", "0.44");
    EXPECT_FALSE(d.selectLevel);
}

TEST(SquelchTable, LevelChoiceAndEntries)
{
    PagerImage image = FactoryImage();
    // Choosing narrow level 1 gives its texts and three writes: 38 for 0.45 at 282, 13 for 0.15 at
    // 281, and 0x12 at 396.
    const auto level = SquelchLevelClick(image, SquelchBand::Narrow, 1);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->offText, "0.45");
    EXPECT_EQ(level->onText, "0.15");
    ApplyWrites(image, level->writes);
    EXPECT_EQ(image.byte(282), 38);
    EXPECT_EQ(image.byte(281), 13);
    EXPECT_EQ(image.byte(396), 0x12);
    // A negative level chooses nothing.
    EXPECT_FALSE(SquelchLevelClick(image, SquelchBand::Wide, -1));

    // WB level 3 speaker off (tag 4) is 0.60, its speaker on 0.20.
    auto d = SquelchEntryExit(image, SquelchBand::Wide, 4, "0.29", "0.95");
    EXPECT_TRUE(d.accepted);
    EXPECT_TRUE(d.reapplyLevel);
    // A table entry is stored as plain hundredths (29), not as the volt code that ThresholdExit
    // would store (24).
    EXPECT_EQ(d.writes, (ImageWrites{{1332, 29}}));
    d = SquelchEntryExit(image, SquelchBand::Wide, 4, "0.19", "0.95");
    EXPECT_EQ(d.notice->text, "You must let Speaker OFF > Speaker ON !");
    EXPECT_EQ(d.show, "0.60");
    d = SquelchEntryExit(image, SquelchBand::Wide, 5, "0.61", "0.95");
    EXPECT_EQ(d.notice->text, "You must let Speaker OFF > Speaker ON !");
    // The upper limit comes from the last argument's text, which is read with its leading space:
    // 0.95 here, 0.81 for narrow below.
    d = SquelchEntryExit(image, SquelchBand::Wide, 4, "0.96", " 0.95");
    EXPECT_EQ(d.notice->text, "Please insert a number between 0.02 to 0.95 !");
    EXPECT_EQ(d.show, "0.60");
    EXPECT_TRUE(d.writes.empty());
    d = SquelchEntryExit(image, SquelchBand::Narrow, 1, "0.01", "0.81");
    EXPECT_EQ(d.notice->text, "Please insert a number between 0.02 to 0.81 !");
    d = SquelchEntryExit(image, SquelchBand::Narrow, 1, "", "0.81");
    EXPECT_EQ(d.show, "0.10");
    EXPECT_FALSE(d.notice);
}

TEST(SquelchTable, LoadedLevelByte)
{
    PagerImage image = FactoryImage();
    // 0xFF brings both lists to item 2 and rewrites the byte as 0x22. 0x71 brings the wide list to
    // item 1, leaves narrow unselected and writes nothing.
    image.setByte(396, 0xFF);
    auto v = ShowSquelchLevels(image);
    EXPECT_EQ(v.wideItem, 2);
    EXPECT_EQ(v.narrowItem, 2);
    EXPECT_EQ(v.writes, (ImageWrites{{396, 0x22}}));
    image.setByte(396, 0x71);
    v = ShowSquelchLevels(image);
    EXPECT_EQ(v.wideItem, 1);
    EXPECT_FALSE(v.narrowItem);
    EXPECT_TRUE(v.writes.empty());
}

TEST(ReceiverPresets, ByBandClassAndSerialGroup)
{
    PagerImage image = FactoryImage();
    const PagerImage factory = image;
    image.setByte(280, 1);
    image.setByte(1344, 1);
    // Bytes 280 and 1344 are set to 1 so it can be seen that the wide-band call (3, false) leaves
    // them alone.
    auto r = ApplyReceiverPresets(image, 3, false);
    EXPECT_FALSE(r.narrowBandWritten);
    EXPECT_EQ(image.byte(387), 166);
    EXPECT_EQ(VoltCodeText(image.byte(387)), "1.95");
    const uint8_t lowBand[] = {130, 30, 160, 60, 160, 100, 190, 130, 190, 165};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(image.byte(1328 + i), lowBand[i]) << i;
    EXPECT_EQ(image.byte(280), 1); // NB left alone
    EXPECT_EQ(image.byte(1344), 1);

    // The same class with the flag set changes 387 from 166 to 81 and writes the second list of
    // ten.
    ApplyReceiverPresets(image, 3, true);
    EXPECT_EQ(image.byte(387), 81);
    const uint8_t listed[] = {85, 38, 85, 58, 85, 72, 90, 80, 95, 90};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(image.byte(1328 + i), listed[i]) << i;

    // This call writes the narrow band as well and brings every byte back to the factory image.
    r = ApplyReceiverPresets(image, 1, true);
    EXPECT_TRUE(r.narrowBandWritten);
    EXPECT_EQ(image, factory); // the factory image holds the other-band presets
    // The speaker thresholds and level choice are the user's.
    image.setByte(388, 5);
    ApplyReceiverPresets(image, 2, false);
    EXPECT_EQ(image.byte(388), 5);
}

TEST(Battery, CodeTableAndGaugeOrder)
{
    // Only voltages in the list have a code: 3.60 V is 204, 4.15 V is 236, and 3.61 V gets none.
    // Code 224 maps back to 3.95 V.
    EXPECT_EQ(BatteryCodeFor(360), 204);
    EXPECT_EQ(BatteryCodeFor(415), 236);
    EXPECT_EQ(BatteryCodeFor(361), std::nullopt);
    EXPECT_EQ(BatteryHundredthsFor(224), 395);

    // Medium equal to high breaks the strict order High > Med > Low, so the change is refused and
    // the edits are restored from the image.
    auto d = BatteryGaugeChange(kGaugeMedium, {"3.50V", "3.95V", "3.95V"});
    EXPECT_FALSE(d.accepted);
    EXPECT_EQ(d.notice->text, "You must let Level-High > Level-Med > Level-Low !");
    EXPECT_TRUE(d.restoreFromImage);
    EXPECT_TRUE(d.writes.empty());

    d = BatteryGaugeChange(kGaugeLow, {"3.60V", "3.75V", "3.95V"});
    EXPECT_TRUE(d.accepted);
    // Setting low to 3.60 V writes its code 204 to both 391 and 390. Changing high writes only
    // 393.
    EXPECT_EQ(d.writes, (ImageWrites{{391, 204}, {390, 204}}));
    d = BatteryGaugeChange(kGaugeHigh, {"3.60V", "3.75V", "4.15V"});
    EXPECT_EQ(d.writes, (ImageWrites{{393, 236}}));
    // Low equal to medium is refused as well, since the order is strict.
    d = BatteryGaugeChange(kGaugeLow, {"3.75V", "3.75V", "3.95V"});
    EXPECT_FALSE(d.accepted);
}

TEST(Battery, LoadedLevelsAndRepairs)
{
    PagerImage image = FactoryImage();
    auto v = ShowBatterySettings(image);
    EXPECT_EQ(v.gaugeItems[0], 4); // 3.50V
    EXPECT_EQ(v.gaugeItems[1], 4); // 3.75V
    EXPECT_EQ(v.gaugeItems[2], 4); // 3.95V
    EXPECT_EQ(v.shutdownItem, 1);  // 3.40V
    EXPECT_EQ(v.alertPeriodItem, 3);
    EXPECT_TRUE(v.writes.empty());

    // The alert period 7 and shutdown 0xFF are repaired, to items 1 and 0 with writes 284 = 4 and
    // 285 = 196. The unlisted high level 184 only leaves its item empty and is not rewritten.
    image.setByte(284, 7);
    image.setByte(285, 0xFF);
    image.setByte(393, 184); // 3.25 V is no item of the high list
    v = ShowBatterySettings(image);
    EXPECT_EQ(v.alertPeriodItem, 1);
    EXPECT_EQ(v.shutdownItem, 0);
    EXPECT_FALSE(v.gaugeItems[2]);
    EXPECT_EQ(v.writes, (ImageWrites{{285, 196}, {284, 4}}));

    EXPECT_EQ(AlertPeriodClick(4), (ByteWrite{284, 60}));
    EXPECT_EQ(ShutdownLevelChange("3.35V"), (ByteWrite{285, 190}));
    image.setByte(364, 0xD7);
    // True keeps 0xD7, and false gives 0xF7, which differs by the 0x20 bit.
    EXPECT_EQ(ShutdownModeClick(image, true), (ByteWrite{364, 0xD7}));
    EXPECT_EQ(ShutdownModeClick(image, false), (ByteWrite{364, 0xF7}));
}

TEST(PowerSaving, PeriodChoiceGivesTheCount)
{
    PagerImage image = FactoryImage(); // Battery Save2 = 25 (250 ms)
    struct Case {
        int bs2;
        int item;
        std::string count;
    };
    // In every case the count times Battery Save2 × 10 ms comes to 500, 1000 or 2000 ms for items
    // 0, 1 and 2, except 200 at item 0, where 500 ms is under one period and the count is 1.
    const Case cases[] = {{25, 1, "4"}, {25, 0, "2"}, {25, 2, "8"}, {200, 0, "1"}, {1, 2, "200"}};
    for (const auto& c : cases) {
        image.setByte(385, uint8_t(c.bs2));
        const auto d = CircleClick(image, c.item);
        EXPECT_EQ(d.show, c.count) << c.bs2 << " " << c.item;
        EXPECT_EQ(d.writes, (ImageWrites{{394, uint8_t(std::stoi(c.count))}}));
    }
    // A Battery Save2 of zero gives no count: the click is refused, nothing is written and item 0
    // is selected.
    image.setByte(385, 0);
    image.setByte(394, 4);
    const auto d = CircleClick(image, 1);
    EXPECT_FALSE(d.accepted);
    EXPECT_TRUE(d.notice);
    EXPECT_TRUE(d.writes.empty());
    EXPECT_EQ(d.circleItem, 0);
}

TEST(PowerSaving, CountAndBatterySaveLimits)
{
    PagerImage image = FactoryImage();
    image.setByte(385, 250);
    // 12 × 250 × 10 ms is exactly 30000 ms and is refused. 11 gives 27500 ms and passes.
    auto d = PriorityScanExit(image, "12", "250");
    EXPECT_EQ(d.notice->text, "Priority ScanF1 x (Battery Save2 x 10ms) must less than 30000 ms !");
    EXPECT_EQ(d.focus, FocusAfter::BackToEdit);
    d = PriorityScanExit(image, "11", "250");
    EXPECT_TRUE(d.accepted);
    EXPECT_EQ(d.circleItem, -1); // quotient 27
    EXPECT_EQ(PriorityScanExit(image, "0", "250").notice->text, "Please insert a number between 1 to 255");
    // An empty edit shows the count stored in the factory image.
    EXPECT_EQ(PriorityScanExit(image, "", "250").show, "4");

    image.setByte(385, 25);
    d = BatterySaveExit(image, 1, "256", "4");
    EXPECT_EQ(d.notice->text, "Please insert a number between 0 to 255");
    // 250 with the count 12 gives 30000 ms again, which is refused from this side too.
    d = BatterySaveExit(image, 1, "250", "12");
    EXPECT_EQ(d.notice->text, "Priority ScanF1 x (Battery Save2 x 10ms) must less than 30000 ms !");
    // 50 × 10 ms × 4 is 2000 ms, which selects item 2.
    d = BatterySaveExit(image, 1, "50", "4");
    EXPECT_EQ(d.writes, (ImageWrites{{385, 50}}));
    EXPECT_EQ(d.circleItem, 2);
    // Battery Save1 has no product rule; an empty edit stores what it shows.
    d = BatterySaveExit(image, 0, "", "12");
    EXPECT_EQ(d.show, "15");
    EXPECT_EQ(d.writes, (ImageWrites{{384, 15}}));
}

} // namespace
