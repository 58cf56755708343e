/*
 * Checks EncodeTone, the tone lists and the text rules around them. EncodeTone packs a frequency
 * in tenths of a hertz into 0x8000 + n·128 + w. Its codes are pinned three ways: to worked values,
 * to a floating-point recipe over every tenth from 280.0 to 3500.0 Hz, and to their bit fields.
 * The remaining tests check the sorted tone lists, SnapToToneList, the tone-system byte and
 * ranges, ReadToneTenths, FormatTone and the per-key filter, each against a table of cases.
 */
#include "ToneCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace nq;

namespace {

TEST(EncodeTone, WorkedValues)
{
    // Each case gives n and w separately, so the packing is proved before EncodeTone is compared:
    // 1092.4 Hz has n = 36 and w = 7, and 0x8000 + 4608 + 7 = 0x9207.
    struct Case { int tenths; int n; int w; uint16_t code; };
    const Case cases[] = {
        {2800, 9, 32, 0x84A0},   {2822, 9, 39, 0x84A7},   {2885, 9, 60, 0x84BC},
        {3047, 10, 12, 0x850C},  {3305, 10, 88, 0x8558},  {8790, 29, 6, 0x8E86},
        {10000, 33, 6, 0x9086},  {10069, 33, 13, 0x908D}, {12858, 42, 16, 0x9510},
        {24682, 81, 12, 0xA88C}, {34870, 115, 7, 0xB987}, {35000, 116, 2, 0xBA02},
        {10924, 36, 7, 0x9207},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenths);
        EXPECT_EQ(c.code, 0x8000 + c.n * 128 + c.w);
        EXPECT_EQ(EncodeTone(c.tenths), c.code);
    }
}

// The decoder's own recipe: the frequency rounded to single precision, then
// the two steps carried out in floating point and truncated.
uint16_t EncodeToneInFloatingSteps(int tenths)
{
    // The double tenths·0.1 is narrowed to float first, and the later steps use that float widened
    // back.
    const float f = static_cast<float>(tenths * 0.1);
    // This truncates rather than rounds: for 1092.4, 118920 × 1092.4 / 3579545 is about 36.3, so n
    // is 36.
    const int n = static_cast<int>(118920.0 * f / 3579545.0);
    // With f = 1092.4 and n = 36 this comes to about 7.97, which truncates to 7 and matches
    // 0x9207.
    const int w = static_cast<int>((29730.0 / 3579545.0 - n / (4.0 * f)) * 119318.1667);
    return static_cast<uint16_t>(0x8000 + n * 128 + w);
}

TEST(EncodeTone, ExactArithmeticAgreesWithFloatingStepsOverTheWholeRange)
{
    int mismatches = 0;
    for (int t = 2800; t <= 35000; ++t) {
        // Only the first five mismatches are printed, but every one is counted.
        if (EncodeTone(t) != EncodeToneInFloatingSteps(t) && ++mismatches <= 5)
            ADD_FAILURE() << "t=" << t << " exact " << std::hex << EncodeTone(t) << " float "
                          << EncodeToneInFloatingSteps(t);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(EncodeTone, CodesStayInsideTheirFieldsOverTheRange)
{
    // A masked value of 0x8000 means n·128 + w stays below 0x4000. The low seven bits hold w,
    // which must stay within 0–99.
    for (int t = 2800; t <= 35000; ++t) {
        const uint16_t code = EncodeTone(t);
        ASSERT_EQ(code & 0xC000, 0x8000) << t; // bit 15 set, bit 14 clear
        ASSERT_LE(code & 0x7F, 99) << t;
    }
}

// The sorted list holds 7674 and 8325 twice each. Its widest step between neighbours is 672
// tenths.
TEST(ToneLists, StandardGroupsAndSortedList)
{
    ASSERT_EQ(StandardToneGroups.size(), 14u);
    EXPECT_STREQ(StandardToneGroups[0].heading, "Mot 1");
    EXPECT_STREQ(StandardToneGroups[9].heading, "Mot 10");
    EXPECT_STREQ(StandardToneGroups[13].heading, "GE C' ");
    EXPECT_EQ(StandardToneGroups[0].tenths[0], 3305);
    EXPECT_EQ(StandardToneGroups[2].tenths[0], 10924);
    EXPECT_EQ(StandardToneGroups[11].tenths[0], 6825);
    EXPECT_EQ(StandardToneGroups[10].tenths[9], 24682);

    EXPECT_TRUE(std::is_sorted(StandardToneList.begin(), StandardToneList.end()));
    EXPECT_EQ(StandardToneList.front(), 2885);
    EXPECT_EQ(StandardToneList.back(), 24682);
    EXPECT_EQ(std::count(StandardToneList.begin(), StandardToneList.end(), 7674), 2);
    EXPECT_EQ(std::count(StandardToneList.begin(), StandardToneList.end(), 8325), 2);
    int widest = 0;
    for (size_t i = 1; i < StandardToneList.size(); ++i)
        widest = std::max(widest, StandardToneList[i] - StandardToneList[i - 1]);
    EXPECT_EQ(widest, 672);
}

// Plectron's gaps reach 1480 tenths, more than twice the standard list's widest.
TEST(ToneLists, PlectronList)
{
    EXPECT_TRUE(std::is_sorted(PlectronToneList.begin(), PlectronToneList.end()));
    EXPECT_EQ(PlectronToneList.front(), 2822);
    EXPECT_EQ(PlectronToneList[30], 10360);
    EXPECT_EQ(PlectronToneList.back(), 34870);
    int widest = 0;
    for (size_t i = 1; i < PlectronToneList.size(); ++i)
        widest = std::max(widest, PlectronToneList[i] - PlectronToneList[i - 1]);
    EXPECT_EQ(widest, 1480);
}

TEST(SnapToToneList, NearestEntryLaterWinsTies)
{
    // SnapToToneList returns the nearest entry and takes the later one on a tie. It leaves the
    // input unchanged when the nearest entry is more than 1000 tenths away.
    struct Case { ToneSystem system; int in; int out; };
    const Case cases[] = {
        {ToneSystem::Standard, 3006, 3047},   // halfway 296.5 / 304.7: the higher one
        {ToneSystem::Standard, 10000, 10069},
        {ToneSystem::Standard, 10924, 10924}, // a table tone fits to itself
        {ToneSystem::Standard, 2885, 2885},
        {ToneSystem::Standard, 24682, 24682},
        {ToneSystem::Standard, 12857, 12858},
        {ToneSystem::Plectron, 34000, 33390},
        {ToneSystem::Plectron, 34870, 34870},
        {ToneSystem::Plectron, 2822, 2822},
        {ToneSystem::Plectron, 10590, 10820}, // 1036.0 / 1082.0 halfway
        {ToneSystem::Standard, 1885, 2885},   // exactly 100.0 Hz away still counts
        {ToneSystem::Standard, 1884, 1884},   // nothing within 100.0 Hz: unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapToToneList(c.in, ToneListOf(c.system)), c.out) << c.in;
}

TEST(ToneSystems, ByteAndRanges)
{
    // Only 253 and 254 select Plectron and User. 255 and every other byte, such as 0, read as
    // Standard.
    EXPECT_EQ(ToneSystemFromByte(253), ToneSystem::Plectron);
    EXPECT_EQ(ToneSystemFromByte(254), ToneSystem::User);
    EXPECT_EQ(ToneSystemFromByte(255), ToneSystem::Standard);
    EXPECT_EQ(ToneSystemFromByte(0), ToneSystem::Standard);
    for (ToneSystem s : {ToneSystem::Standard, ToneSystem::User, ToneSystem::Plectron})
        EXPECT_EQ(ToneSystemFromByte(ToneSystemByte(s)), s);
    EXPECT_EQ(ToneSystemByte(ToneSystem::Standard), 255);

    EXPECT_EQ(ToneRangeOf(ToneSystem::Standard).min, 2885);
    EXPECT_EQ(ToneRangeOf(ToneSystem::Standard).message, "Please insert a number between 288.5 to 2468.2");
    EXPECT_EQ(ToneRangeOf(ToneSystem::User).max, 35000);
    EXPECT_EQ(ToneRangeOf(ToneSystem::User).message, "Please insert a number between 280 to 3500.0");
    EXPECT_EQ(ToneRangeOf(ToneSystem::Plectron).max, 34870);
    EXPECT_EQ(ToneRangeOf(ToneSystem::Plectron).message, "Please insert a number between 282.2 to 3487.0");
    EXPECT_TRUE(ToneListOf(ToneSystem::User).empty());
}

TEST(ToneText, ReadByDigits)
{
    // The text may have spaces around it, leading zeros and one point with a digit before it.
    // Extra decimals round half up, so 999.96 carries to 10000. Values above 99999.9, signs, inner
    // spaces, letters and full-width digits give nullopt.
    struct Case { const char* text; std::optional<int> tenths; };
    const Case cases[] = {
        {"1092.4", 10924}, {"1000", 10000}, {"1000.", 10000}, {"5", 50}, {"05.0", 50},
        {" 288.5 ", 2885}, {"0001285.8", 12858}, {"99999.9", 999999},
        // pasted with more decimals: rounded half up to the one the box shows
        {"1285.86", 12859}, {"1285.84", 12858}, {"1092.45", 10925}, {"1285.849", 12858},
        {"1285.95", 12860}, {"999.96", 10000}, {"1000.00", 10000}, {"288.4999", 2885},
        {"1285.8a", std::nullopt}, {"1285.8.6", std::nullopt},
        // not what the key filter lets through: refused, never half-read
        {"12a4", std::nullopt}, {"", std::nullopt}, {".5", std::nullopt},
        {"1.2.3", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt}, {"100000", std::nullopt},
        {"1 000", std::nullopt}, {"１２", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadToneTenths(QString::fromUtf8(c.text)), c.tenths) << c.text;
}

TEST(ToneText, FormatAsFourCharactersWithOneDecimal)
{
    // The field width of four includes the point and the decimal, so 50 pads to 05.0 and 5 to
    // 00.5, while longer values simply grow.
    EXPECT_EQ(FormatTone(50), "05.0");
    EXPECT_EQ(FormatTone(5), "00.5");
    EXPECT_EQ(FormatTone(2885), "288.5");
    EXPECT_EQ(FormatTone(12858), "1285.8");
    EXPECT_EQ(FormatTone(34870), "3487.0");
    EXPECT_EQ(FormatTone(65535), "6553.5");
    for (int t = 0; t <= 65535; t += 7)
        ASSERT_EQ(FormatTone(t), QString::asprintf("%04.1f", static_cast<float>(t * 0.1))) << t;
}

TEST(ToneText, KeyFilterJudgesTheWholeText)
{
    // The verdict depends on the text plus the key: a point needs a digit before it and may come
    // only once, and only one digit may follow it. Backspace always passes, and Enter commits
    // whatever is there.
    struct Case { const char* text; QChar key; ToneKeyVerdict verdict; };
    const Case cases[] = {
        {"", u'7', ToneKeyVerdict::Pass},     {"", u'.', ToneKeyVerdict::Drop},
        {"12", u'.', ToneKeyVerdict::Pass},   {"12.", u'5', ToneKeyVerdict::Pass},
        {"12.", u'.', ToneKeyVerdict::Drop},  {"12.5", u'6', ToneKeyVerdict::Drop},
        {"12.5", u'.', ToneKeyVerdict::Drop}, {"12.5", kBackspaceKey, ToneKeyVerdict::Pass},
        {"", kBackspaceKey, ToneKeyVerdict::Pass}, {"12", u'a', ToneKeyVerdict::Drop},
        {"12", u'-', ToneKeyVerdict::Drop},   {"12.", u' ', ToneKeyVerdict::Drop},
        {"12", kEnterKey, ToneKeyVerdict::Commit}, {"12.5", kEnterKey, ToneKeyVerdict::Commit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalKeyFilter(QString::fromLatin1(c.text), c.key), c.verdict)
            << c.text << " + " << int(c.key.unicode());
}

} // namespace
