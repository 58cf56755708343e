// The session on its own: what a new one holds, the pager's serial area
// deciding the serial group, and the receiver presets it writes.

#include "Bookkeeping.h"
#include "Calibration.h"
#include "FactoryImage.h"
#include "ImageLayout.h"
#include "SerialNumber.h"
#include "Session.h"
#include "Synthesizer.h"

#include <gtest/gtest.h>

#include <string>

using namespace nq;

namespace {

// Builds a serial area from the text on a fresh factory image, runs StoreSerialSum over it and
// reads the area back, so the area handed to TakePagerSerialArea is the one a pager image with
// that text would hold.
SerialArea ValidArea(const char* text)
{
    PagerImage im = FactoryImage();
    StoreSerialArea(im, SerialAreaFromText(QByteArray(text)));
    StoreSerialSum(im);
    return SerialAreaOf(im);
}

// Writes each character as its digit value, one byte per digit, into F1's frequency digits:
// "0400000" gives the bytes 0, 4, 0, 0, 0, 0, 0; the text must have at least kRfFreqDigitCount
// characters.
void SetF1(PagerImage& im, const char* sevenDigits)
{
    for (int i = 0; i < layout::kRfFreqDigitCount; ++i)
        im.setByte(layout::RfFrequencyOffset(0) + i, uint8_t(sevenDigits[i] - '0'));
}

} // namespace

TEST(Session, NewSessionHoldsWhatAJustStartedProgrammerHolds)
{
    // A new session's image is the factory image with the model tag and programmer version stamped
    // in, while factoryImage() stays unstamped.
    const Session s(QStringLiteral("/some/folder"));
    PagerImage stamped = FactoryImage();
    StampModelTag(stamped);
    StampProgrammerVersion(stamped);
    EXPECT_TRUE(s.image() == stamped);
    EXPECT_TRUE(s.factoryImage() == FactoryImage()); // unstamped: the restore stamps what it hands over
    EXPECT_EQ(s.StartupFolder(), QStringLiteral("/some/folder"));
    EXPECT_EQ(s.ActivePageCode, page_code::kChannelF1);
    // All three entries at -1 mean no tone box of any kind has been entered.
    EXPECT_EQ(s.CurrentToneSlot, (std::array<int, 3>{-1, -1, -1}));
    EXPECT_FALSE(s.LastToneKind.has_value());
    EXPECT_EQ(s.PendingToneConflict, -1);
    for (uint32_t hz : s.ChannelStepHz)
        EXPECT_EQ(hz, 12500u);
    EXPECT_EQ(s.DecoderBandwidth, 1);
    EXPECT_EQ(s.CurrentBandClass, 0);
    EXPECT_EQ(s.CurrentMultiplier, 1);
    EXPECT_FALSE(s.KnownSerialGroup);
    EXPECT_EQ(s.TimingUnitInFront, TimingUnit::Ms50);
    EXPECT_EQ(s.MultiChannelModes, kFactoryMultiChannelModes);
    EXPECT_EQ(s.OneChannelModes, kFactoryOneChannelModes);
}

TEST(Session, ThePagersSerialAreaDecidesTheGroup)
{
    struct Case {
        const char* serial;
        bool listed;
    };
    // The lowercase serial being refused shows the match is case-sensitive, and 0011 being out
    // while 0008 and 0019 are in shows the group is not a plain range of numbers.
    for (const Case c : {Case{"948GH3d0008XYZ", true}, Case{"948GH3d0019", true}, Case{"948GH3d0011AB", false},
                         Case{"948gh3d0008XYZ", false}, Case{"948GH3d0020", false}}) {
        Session s;
        s.KnownSerialGroup = !c.listed; // the previous pager's group does not stay
        const SerialArea area = ValidArea(c.serial);
        s.TakePagerSerialArea(area);
        EXPECT_EQ(s.KnownSerialGroup, c.listed) << c.serial;
        // The area taken is also written into the session's image, byte for byte.
        EXPECT_EQ(SerialAreaOf(s.image()), area) << c.serial;
    }
}

TEST(Session, ReceiverPresetsFollowTheGroupAndTheBandOfF1)
{
    // Both group flags must give the same bytes as the free ApplyReceiverPresets run on a copy,
    // with the band class read from that same copy.
    for (const bool listed : {false, true}) {
        Session s;
        SetF1(s.image(), "0400000");
        s.KnownSerialGroup = listed;
        // Copied after F1 is set and the flag is changed, so the free function starts from exactly
        // the session's bytes.
        PagerImage expected = s.image();
        const ReceiverPresetResult want = ApplyReceiverPresets(expected, ReceiverBandClass(expected), listed);
        const ReceiverPresetResult got = s.ApplyReceiverPresets();
        EXPECT_TRUE(s.image() == expected) << "listed " << listed;
        EXPECT_EQ(got.narrowBandWritten, want.narrowBandWritten);
    }
    // The two groups differ in the low band, so the group really is used.
    Session a, b;
    SetF1(a.image(), "0400000");
    SetF1(b.image(), "0400000");
    b.KnownSerialGroup = true;
    a.ApplyReceiverPresets();
    b.ApplyReceiverPresets();
    EXPECT_FALSE(a.image() == b.image());
}

TEST(Session, OneChannelSetsTheFlagsAndTheRememberedModes)
{
    Session s;
    // The items remembered for the four function switches, which switching on writes into the
    // image.
    s.OneChannelModes = {1, 0, 1, 0};
    const OneChannelEffects on = s.SwitchOneChannel(true);
    // Switching on writes 0xFE to the flag and the same value to its copy; switching off writes
    // 0xFF to both.
    EXPECT_EQ(s.image().byte(layout::kOneChannelFlag), 0xFE);
    EXPECT_EQ(s.image().byte(layout::kOneChannelFlagCopy), 0xFE);
    for (int sw = 0; sw < 4; ++sw) {
        ASSERT_TRUE(on[size_t(sw)].has_value());
        // Each effect reports the byte it wrote into its switch, and that byte must match the
        // image.
        EXPECT_EQ(s.image().byte(layout::FunctionSwitchOffset(sw)), on[size_t(sw)]->byte);
        // The mode follows the remembered item: the two items differ.
        Session other;
        // The opposite items give a different byte on every switch, so the written byte follows
        // the remembered item and is not a fixed value.
        other.OneChannelModes = {0, 1, 0, 1};
        other.SwitchOneChannel(true);
        EXPECT_NE(other.image().byte(layout::FunctionSwitchOffset(sw)), s.image().byte(layout::FunctionSwitchOffset(sw)));
    }
    // Switching one-channel on leaves the remembered items as they were.
    EXPECT_EQ(s.OneChannelModes, (SwitchModeSelections{1, 0, 1, 0}));

    // Switched off, only the flags change.
    const PagerImage before = s.image();
    const OneChannelEffects off = s.SwitchOneChannel(false);
    for (const auto& e : off)
        EXPECT_FALSE(e.has_value());
    EXPECT_EQ(s.image().byte(layout::kOneChannelFlag), 0xFF);
    EXPECT_EQ(s.image().byte(layout::kOneChannelFlagCopy), 0xFF);
    // Every byte other than the two flag bytes must match the image taken before switching off.
    for (int i = 0; i < kImageSize; ++i)
        if (i != layout::kOneChannelFlag && i != layout::kOneChannelFlagCopy)
            EXPECT_EQ(s.image().byte(i), before.byte(i)) << i;
}
