/*
 * Pins the image layout to fixed numbers: the offsets and bit positions of call fields on each
 * channel, the bit helpers, PagerImage's big-endian accessors and copies, the factory image's
 * contents, what the checksum covers and its waiver byte, and the bookkeeping stamps. Each test
 * builds its own image, either a default PagerImage or FactoryImage(), so none depends on
 * another's writes. Channel and call indexes are zero-based: CallRef::Call(8) is call #9.
 */
#include "Bookkeeping.h"
#include "FactoryImage.h"
#include "ImageLayout.h"
#include "PagerImage.h"
#include "ProgramIdentity.h"

#include <gtest/gtest.h>

using namespace nq;
using namespace nq::layout;

namespace {

// Channel indexes as the layout functions take them; F3 is index 2.
constexpr int F1 = 0, F2 = 1, F3 = 2;

TEST(ImageLayout, FieldsOfCallNineOnF3)
{
    const CallRef call9 = CallRef::Call(8);
    // The third argument picks the first or second tone. The fields are two bytes wide, so the
    // second code sits 2 bytes after the first (1184, 1186), and the tenths follow 16 bytes on
    // (1200, 1202).
    EXPECT_EQ(ToneCodeOffset(F3, call9, 0), 1184);
    EXPECT_EQ(ToneCodeOffset(F3, call9, 1), 1186);
    EXPECT_EQ(ToneTenthsOffset(F3, call9, 0), 1200);
    EXPECT_EQ(ToneTenthsOffset(F3, call9, 1), 1202);
    EXPECT_EQ(PatternOffset(F3, call9), 1216);
    EXPECT_EQ(AttributeOffset(F3, call9), 1008);
    EXPECT_EQ(AlertTimeOffset(F3, call9), 1009);
    EXPECT_EQ(EnableBit(F3, call9), (BitRef{601, 0}));
    EXPECT_EQ(DutyBit(F3, 2, call9), (BitRef{1397, 0}));
}

TEST(ImageLayout, FieldsOfGroupCallFiveOnF2)
{
    const CallRef g5 = CallRef::Group(4);
    EXPECT_EQ(ToneCodeOffset(F2, g5), 1144);
    EXPECT_EQ(ToneTenthsOffset(F2, g5), 1160);
    EXPECT_EQ(PatternOffset(F2, g5), 1176);
    EXPECT_EQ(AttributeOffset(F2, g5), 492);
    EXPECT_EQ(AlertTimeOffset(F2, g5), 493);
    // Group call index 4 lands in bit 6, two above its index, just as group index 0 lands in bit 2
    // in the next test.
    EXPECT_EQ(EnableBit(F2, g5), (BitRef{233, 6}));
}

TEST(ImageLayout, CallBlockFieldsOfFirstCalls)
{
    // Calls #1..#8 and group calls #1..#4 sit in the call block of each channel.
    struct Case { int ch; CallRef call; int code, tenths, pattern, attr; BitRef enable; };
    // In the call block, codes step 4 bytes per call (48 to 76 over seven calls) and attributes 2
    // bytes (432 to 446). On F1 the tenths start 48 bytes after the codes (96) and the patterns 48
    // after those (144). Call k's enable bit is bit k of byte 88.
    const Case cases[] = {
        {F1, CallRef::Call(0), 48, 96, 144, 432, {88, 0}},
        {F1, CallRef::Call(7), 76, 124, 172, 446, {88, 7}},
        {F2, CallRef::Group(0), 224, 272, 320, 484, {233, 2}},
        {F3, CallRef::Group(3), 598, 646, 700, 1018, {601, 5}},
    };
    for (const auto& c : cases) {
        // Each failing row is labelled by its code offset, which is unique per row.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ToneCodeOffset(c.ch, c.call), c.code);
        EXPECT_EQ(ToneTenthsOffset(c.ch, c.call), c.tenths);
        EXPECT_EQ(PatternOffset(c.ch, c.call), c.pattern);
        EXPECT_EQ(AttributeOffset(c.ch, c.call), c.attr);
        EXPECT_EQ(EnableBit(c.ch, c.call), c.enable);
    }
    // The duty enable bytes of channel indexes 0 and 4 lie 192 bytes apart, at 1101 and 1293.
    EXPECT_EQ(DutyEnableByteOffset(F1), 1101);
    EXPECT_EQ(DutyEnableByteOffset(4), 1293);
    EXPECT_EQ(FunctionSwitchOffset(5), 649);
    EXPECT_EQ(SwitchFirstChannelOffset(6), 796);
}

TEST(ImageBits, EnableBitOfCallTenOnF1TouchesOnlyItsBit)
{
    PagerImage img = FactoryImage();
    const BitRef b = EnableBit(F1, CallRef::Call(9));
    // Call index 9 runs past byte 88's eight bits into byte 89, bit 1 (mask 0x02).
    ASSERT_EQ(b, (BitRef{89, 1}));
    // Each start value checks that the other seven bits survive: 0xA5 becomes 0xA7 when the bit is
    // set and 0xA5 again when cleared; 0xFF becomes 0xFD when cleared.
    for (uint8_t start : {uint8_t(0x00), uint8_t(0xFF), uint8_t(0xA5)}) {
        img.setByte(89, start);
        SetImageBits(img, b.offset, b.bit, 1);
        EXPECT_EQ(img.byte(89), start | 0x02);
        SetImageBits(img, b.offset, b.bit, 0);
        EXPECT_EQ(img.byte(89), start & ~0x02);
    }
}

TEST(ImageBits, WideFields)
{
    PagerImage img;
    img.setByte(137, 0b1010'0101);
    // The arguments are offset, lowest bit and width for reading, and offset, lowest bit, value
    // and width for writing. 0b1010'0101 has bits 3 and 4 clear, so the two-bit field reads 0.
    EXPECT_EQ(GetImageBits(img, 137, 3, 2), 0b00);
    SetImageBits(img, 137, 3, 0b11, 2);
    EXPECT_EQ(img.byte(137), 0b1011'1101);
    // 0b110 cut to two bits is 0b10, so bit 3 is cleared and bit 4 set, giving 0b1011'0101.
    SetImageBits(img, 137, 3, 0b110, 2); // value wider than the field is masked
    EXPECT_EQ(img.byte(137), 0b1011'0101);
    // Bits 4 to 7 of 0b1011'0101 read 1011.
    EXPECT_EQ(GetImageBits(img, 137, 4, 4), 0b1011);
}

TEST(PagerImage, BigEndianAccessAndCopies)
{
    PagerImage img;
    // The most significant byte comes first: 200 is 0x00C8, stored as 0x00 at 344 and 0xC8 at 345.
    // 0x00146800 puts 0x00, 0x14, 0x68, 0x00 at 24..27, so byte 26 is 0x68.
    img.setU16(344, 200);
    EXPECT_EQ(img.byte(344), 0x00);
    EXPECT_EQ(img.byte(345), 0xC8);
    img.setU32(24, 0x00146800);
    EXPECT_EQ(img.u32(24), 0x00146800u);
    EXPECT_EQ(img.byte(26), 0x68);

    std::vector<uint8_t> out(kImageSize);
    // A full-size copy out and back in reproduces the image exactly.
    img.CopyTo(out);
    PagerImage back;
    back.CopyFrom(out);
    EXPECT_EQ(back, img);

    // A short source fills only its own bytes.
    const std::vector<uint8_t> part(100, 0x11);
    back.CopyFrom(part);
    EXPECT_EQ(back.byte(99), 0x11);
    EXPECT_EQ(back.byte(100), img.byte(100));
    // Index kImageSize is one past the last byte and throws.
    EXPECT_THROW(img.byte(kImageSize), std::out_of_range);
}

TEST(FactoryImage, RegionsAsBuiltIn)
{
    const PagerImage f = FactoryImage();
    // Header, RF blocks.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(f.byte(i), 0xFF);
    for (int i = 12; i < 16; ++i) EXPECT_EQ(f.byte(i), 0x00);
    // Channel F1's PLL words differ from those of every other channel.
    EXPECT_EQ(f.u32(RfPllnOffset(F1)), 0x00146800u);
    EXPECT_EQ(f.u32(RfPllrOffset(F1)), 0x0001A311u);
    for (int ch = 1; ch < kChannelCount; ++ch) {
        EXPECT_EQ(f.u32(RfPllnOffset(ch)), 0x0015F800u);
        EXPECT_EQ(f.byte(RfFrequencyOffset(ch) + 1), 6); // 162.0000 MHz
        EXPECT_EQ(f.byte(RfStepOffset(ch)), 0x22);
    }
    // Every call: 1285.8 Hz / 879.0 Hz, pattern 12 34 12 34, only call #1 enabled,
    // every duty bit set and every duty enable byte 0.
    for (int ch = 0; ch < kChannelCount; ++ch) {
        for (int k = 0; k < kCallCount; ++k) {
            const CallRef c = CallRef::Call(k);
            EXPECT_EQ(f.u16(ToneTenthsOffset(ch, c, 0)), 12858);
            EXPECT_EQ(f.u16(ToneTenthsOffset(ch, c, 1)), 8790);
            EXPECT_EQ(f.u32(PatternOffset(ch, c)), 0x12341234u);
            // Only call index 0 has its enable bit set.
            EXPECT_EQ(GetImageBits(f, EnableBit(ch, c).offset, EnableBit(ch, c).bit), k == 0 ? 1 : 0);
            // Tone codes are checked only for the first eight calls, the ones the call block
            // holds.
            if (k < 8) {
                EXPECT_EQ(f.u16(ToneCodeOffset(ch, c, 0)), 0x9510);
                EXPECT_EQ(f.u16(ToneCodeOffset(ch, c, 1)), 0x4E86);
            }
            for (int sw = 0; sw < kSwitchCount; ++sw)
                EXPECT_EQ(GetImageBits(f, DutyBit(ch, sw, c).offset, DutyBit(ch, sw, c).bit), 1);
        }
        for (int g = 0; g < kGroupCallCount; ++g) {
            EXPECT_EQ(f.u16(ToneTenthsOffset(ch, CallRef::Group(g))), 12858);
            EXPECT_EQ(f.u32(PatternOffset(ch, CallRef::Group(g))), 0x12341234u);
        }
        EXPECT_EQ(f.byte(DutyEnableByteOffset(ch)), 0x00);
    }
    // Unit settings samples and the squelch tables.
    EXPECT_EQ(f.byte(137), 0xF7);
    EXPECT_EQ(f.byte(280), 0x45);
    EXPECT_EQ(f.byte(648), 0x52);
    EXPECT_EQ(f.byte(799), 0x02);
    EXPECT_EQ(f.byte(936), 0xFF);
    EXPECT_EQ(f.u16(kTonalities), 200);
    EXPECT_EQ(f.byte(kToneSystem), 0xFF);
    EXPECT_EQ(f.byte(kFixedAlertTime), 0xFF);
    EXPECT_EQ(f.byte(kToneDurationStd), 0x03);
    EXPECT_EQ(f.byte(kSquelchSelection), 0x22);
    EXPECT_EQ(f.byte(kBatteryGaugeHigh), 0xE0);
    EXPECT_EQ(f.byte(1337), 0x3C);
    EXPECT_EQ(f.byte(1353), 0x1E);
    EXPECT_EQ(f.byte(1359), 0xFF);
    EXPECT_EQ(f.byte(463), 0x00);
    EXPECT_EQ(f.byte(495), 0xFF);
    EXPECT_EQ(f.byte(1087), 0xFF);
    EXPECT_EQ(f.byte(1439), 0xFF);
    // The factory tag and the stamp bytes 0x02, 0x28 at 510/511 are what the stamping in the
    // bookkeeping test replaces.
    EXPECT_EQ(ModelTagOf(f), "NQ310ProV229");
    EXPECT_EQ(f.byte(510), 0x02);
    EXPECT_EQ(f.byte(511), 0x28);
}

TEST(Checksum, FactoryImageAndWaiver)
{
    PagerImage img = FactoryImage();
    // The factory checksum field holds 0xFFFF, which does not match the sum, so the check fails
    // until ComputeImageChecksum writes 0x811A.
    EXPECT_EQ(img.u16(kChecksum), 0xFFFF);
    EXPECT_FALSE(ImageChecksumPasses(img));
    ComputeImageChecksum(img);
    EXPECT_EQ(img.u16(kChecksum), 0x811A);
    EXPECT_TRUE(ImageChecksumPasses(img));

    // The model string and the stamp are outside the sum; 16..495 inside.
    PagerImage other = img;
    StampModelTag(other);
    StampProgrammerVersion(other);
    // Bytes 0 and 600, the stamped tag and the version stamp lie outside the sum, so changing them
    // keeps the check passing; bytes 16 and 494 lie inside it and break it.
    other.setByte(0, 0x12);
    other.setByte(600, 0x12);
    EXPECT_TRUE(ImageChecksumPasses(other));
    other.setByte(16, other.byte(16) + 1);
    EXPECT_FALSE(ImageChecksumPasses(other));
    // other starts again from the summed image, so only the flip of byte 494 counts.
    other = img;
    other.setByte(494, other.byte(494) ^ 1);
    EXPECT_FALSE(ImageChecksumPasses(other));

    // With the waiver byte at 0xCD the check passes, even with the wrong checksum 0x1234 and byte
    // 494 still flipped.
    other.setByte(kChecksumWaiver, 0xCD);
    other.setU16(kChecksum, 0x1234);
    EXPECT_TRUE(ImageChecksumPasses(other));
}

TEST(Bookkeeping, StampsVersionsAndIdentity)
{
    EXPECT_EQ(ProgramModelTag(), "NQ310_5CV246");
    EXPECT_EQ(ProgramTitle(), "NQ310_5C V2.4.6");
    PagerImage img = FactoryImage();
    StampModelTag(img);
    StampProgrammerVersion(img);
    // Stamping writes the program's own tag, and its version V2.4.6 as 0x02, 0x46.
    EXPECT_EQ(ModelTagOf(img), "NQ310_5CV246");
    EXPECT_EQ(img.byte(510), 0x02);
    EXPECT_EQ(img.byte(511), 0x46);
    // StampValue reads the second byte's hex digits as decimal digits: 0x46 gives 46, so 0x02,
    // 0x46 is 246, and 0x18 and 0x19 give 218 and 219.
    EXPECT_EQ(StampValue(0x02, 0x46), 246);
    EXPECT_EQ(StampValue(0x02, 0x18), 218);
    EXPECT_EQ(StampValue(0x02, 0x19), 219);

    img.setByte(12, 5);
    img.setByte(13, 2);
    img.setByte(14, 1);
    // Bytes 12, 13 and 14 hold the firmware version digits: 5, 2, 1 read as 521 and print as
    // "FirmVer. 5.2.1".
    EXPECT_EQ(FirmwareVersionNumber(img), 521);
    EXPECT_EQ(FirmwareVersionText(img.bytes()), "FirmVer. 5.2.1");
    const uint8_t frame[] = {0x33, 0x52, 0x03, 0x01, 0xA0, 0x10};
    // FrameSum is a plain sum that keeps the carry past 8 bits: 0x33+0x52+0x03+0x01+0xA0+0x10 =
    // 0x139.
    EXPECT_EQ(FrameSum(frame), 0x0139);
}

} // namespace
