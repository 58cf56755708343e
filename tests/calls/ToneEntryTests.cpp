/*
 * Exercises ToneLeave, the decision made when a tone box is left, together with the spacing check,
 * the tone-system switch and the current-slot tracker. ToneLeave takes the box text, the slot, the
 * image, the tone system and the bandwidth item. It returns a decision: an outcome, an optional
 * ToneWrite of offsets, tenths and code, the text the box should show, what to redraw, a message,
 * whether focus goes back, and updates to the current-slot indices and pending conflict. Tests
 * apply a write to a copy of the image. RecheckTones runs the same decision over a list of slots
 * and returns one step per slot.
 */
#include "FactoryImage.h"
#include "ToneEntry.h"
#include "ToneSpacing.h"

#include <gtest/gtest.h>

using namespace nq;
using Outcome = ToneLeaveOutcome;

namespace {

// Channel indices as taken by ToneSlotRef, layout::EnableBit and CheckToneSpacing.
constexpr int F1 = 0, F2 = 1, F3 = 2;
constexpr int kBw15 = 15; // bandwidth item "1.5"

// A channel with every call off and every tone at 0, so that each test puts
// exactly the tones and enables it needs.
class ToneEntry : public ::testing::Test {
protected:
    // Zeroes the whole bytes that hold Call(0)'s and Call(8)'s enable bits, and writes 0 into
    // every tenths field. The code fields are not touched.
    ToneEntry()
    {
        for (int ch = 0; ch < kChannelCount; ++ch) {
            image.setByte(layout::EnableBit(ch, CallRef::Call(0)).offset, 0);
            image.setByte(layout::EnableBit(ch, CallRef::Call(8)).offset, 0);
            for (int k = 0; k < kCallCount; ++k) {
                Put(ToneSlotRef::Tone1(ch, k), 0);
                Put(ToneSlotRef::Tone2(ch, k), 0);
            }
            for (int g = 0; g < kGroupCallCount; ++g)
                Put(ToneSlotRef::Group(ch, g), 0);
        }
    }
    // Writes only the tenths field and leaves the slot's code as it was.
    void Put(ToneSlotRef s, int tenths) { image.setU16(s.tenthsOffset(), static_cast<uint16_t>(tenths)); }
    // Sets one enable bit and leaves the other bits of its byte alone.
    void Enable(int ch, CallRef c)
    {
        const BitRef b = layout::EnableBit(ch, c);
        SetImageBits(image, b.offset, b.bit, 1);
    }
    // Defaults to the standard system and bandwidth item 15 (1.5).
    ToneLeaveDecision Leave(const char* text, ToneSlotRef s, ToneSystem sys = ToneSystem::Standard, int bw = kBw15)
    {
        return ToneLeave(QString::fromLatin1(text), s, image, sys, bw);
    }

    PagerImage image;
};

TEST_F(ToneEntry, StoresTenthsAndCodeAtTheSlotOffsets)
{
    // tone 2 of call #4 on F3
    const auto d = Leave("1092.4", ToneSlotRef::Tone2(F3, 3));
    EXPECT_EQ(d.outcome, Outcome::Stored);
    ASSERT_TRUE(d.write);
    EXPECT_EQ(*d.write, (ToneWrite{622, 574, 10924, 0x9207}));
    EXPECT_EQ(d.boxText, "1092.4");
    EXPECT_EQ(d.refresh, ToneDisplay::CallTones);
    EXPECT_TRUE(d.message.isEmpty());
    EXPECT_FALSE(d.focusBack);

    // The tenths go to offset 622 and the code to 574, high byte first: 10924 is 0x2AAC, so the
    // bytes are 0x2A then 0xAC, and 0x9207 gives 0x92 then 0x07.
    PagerImage after = image;
    d.write->ApplyTo(after);
    EXPECT_EQ(after.byte(622), 0x2A);
    EXPECT_EQ(after.byte(623), 0xAC);
    EXPECT_EQ(after.byte(574), 0x92);
    EXPECT_EQ(after.byte(575), 0x07);
}

TEST_F(ToneEntry, FitsToTheListOfTheToneSystem)
{
    struct Case { ToneSystem sys; const char* text; uint16_t tenths; uint16_t code; };
    // Standard and Plectron entries snap to their list before encoding, while User entries are
    // encoded as read. Under Standard, 300.6 lies 4.1 Hz from both 296.5 and 304.7 and takes the
    // later one, 3047. Under User, 1285.86 rounds to 12859 and stays there.
    const Case cases[] = {
        {ToneSystem::Standard, "1000.0", 10069, 0x908D},
        {ToneSystem::Standard, "300.6", 3047, 0x850C},
        {ToneSystem::Standard, "1285.7", 12858, 0x9510},
        {ToneSystem::Plectron, "3400.0", 33390, EncodeTone(33390)},
        {ToneSystem::Plectron, "3487.0", 34870, 0xB987},
        {ToneSystem::User, "1000.0", 10000, 0x9086},
        {ToneSystem::User, "280", 2800, 0x84A0},
        // pasted with two decimals: read to one decimal, then fitted as usual
        {ToneSystem::Standard, "1285.86", 12858, 0x9510},
        {ToneSystem::User, "1285.86", 12859, EncodeTone(12859)},
        {ToneSystem::User, "2468.25", 24683, EncodeTone(24683)},
        {ToneSystem::Plectron, "3486.96", 34870, 0xB987},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Leave(c.text, ToneSlotRef::Tone1(F1, 0), c.sys);
        ASSERT_EQ(d.outcome, Outcome::Stored);
        EXPECT_EQ(d.write->tenths, c.tenths);
        EXPECT_EQ(d.write->code, c.code);
        EXPECT_EQ(d.boxText, FormatTone(c.tenths));
    }
}

TEST_F(ToneEntry, FactoryCodeIsReplacedOnlyWhenTheToneIsStoredAgain)
{
    // The factory image pairs 879.0 Hz with a code lacking bit 15.
    image = FactoryImage();
    const ToneSlotRef t2 = ToneSlotRef::Tone2(F1, 0);
    ASSERT_EQ(image.u16(t2.tenthsOffset()), 0x2256);
    ASSERT_EQ(image.u16(t2.codeOffset()), 0x4E86);
    // Storing encodes the code afresh from the tenths: 8790 gives n = 29 and w = 6, and 0x8000 +
    // 3712 + 6 = 0x8E86.
    const auto d = Leave("879.0", t2);
    ASSERT_TRUE(d.write);
    EXPECT_EQ(d.write->code, 0x8E86);
}

TEST_F(ToneEntry, EmptyBoxShowsTheStoredTone)
{
    Put(ToneSlotRef::Group(F2, 4), 12858);
    // An empty box writes nothing and shows the stored 1285.8. The group index becomes 4 and both
    // tone indices become -1.
    const auto d = Leave("", ToneSlotRef::Group(F2, 4));
    EXPECT_EQ(d.outcome, Outcome::ShowStored);
    EXPECT_FALSE(d.write);
    EXPECT_EQ(d.boxText, "1285.8");
    EXPECT_EQ(d.refresh, ToneDisplay::GroupTones);
    EXPECT_TRUE(d.message.isEmpty());
    EXPECT_EQ(d.currentToneSlot, (std::array<int, 3>{-1, -1, 4}));
}

TEST_F(ToneEntry, EqualToPartnerIsRefusedInEverySystem)
{
    Put(ToneSlotRef::Tone1(F1, 2), 10000);
    Put(ToneSlotRef::Tone2(F1, 2), 12858);
    for (ToneSystem sys : {ToneSystem::Standard, ToneSystem::User, ToneSystem::Plectron}) {
        const auto d = Leave("1285.8", ToneSlotRef::Tone1(F1, 2), sys);
        EXPECT_EQ(d.outcome, Outcome::RefusedRestored);
        EXPECT_FALSE(d.write);
        EXPECT_EQ(d.message, EqualToneMessage(kBw15));
        // A refusal restores the box to this slot's own stored tone, not to the entry or the
        // partner.
        EXPECT_EQ(d.boxText, "1000.0");
        EXPECT_EQ(d.refresh, ToneDisplay::CallTones);
        EXPECT_FALSE(d.focusBack);
        EXPECT_EQ(d.currentToneSlot, (std::array<int, 3>{-1, -1, -1}));
    }
    // The test is on the entry before fitting: 1285.7 passes, then fits onto
    // the partner's 1285.8.
    const auto d = Leave("1285.7", ToneSlotRef::Tone1(F1, 2));
    ASSERT_EQ(d.outcome, Outcome::Stored);
    EXPECT_EQ(d.write->tenths, 12858);
}

TEST_F(ToneEntry, OutOfRangeKeepsTheFormattedEntryAndTheFocus)
{
    struct Case { ToneSystem sys; const char* text; bool ok; };
    const Case cases[] = {
        {ToneSystem::Standard, "5", false},       {ToneSystem::Standard, "288.4", false},
        {ToneSystem::Standard, "288.5", true},    {ToneSystem::Standard, "2468.2", true},
        {ToneSystem::Standard, "2468.3", false},  {ToneSystem::Plectron, "282.1", false},
        {ToneSystem::Plectron, "282.2", true},    {ToneSystem::Plectron, "3487.1", false},
        {ToneSystem::User, "279.9", false},       {ToneSystem::User, "3500.0", true},
        {ToneSystem::User, "3500.1", false},
        // two decimals: the range is judged on the entry rounded to one
        {ToneSystem::Standard, "2468.24", true},  {ToneSystem::Standard, "2468.25", false},
        {ToneSystem::User, "279.95", true},       {ToneSystem::User, "279.94", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Leave(c.text, ToneSlotRef::Tone2(F1, 9), c.sys);
        if (c.ok) {
            EXPECT_EQ(d.outcome, Outcome::Stored);
            continue;
        }
        EXPECT_EQ(d.outcome, Outcome::RefusedKeepEntry);
        EXPECT_FALSE(d.write);
        EXPECT_EQ(d.message, ToneRangeOf(c.sys).message);
        EXPECT_TRUE(d.focusBack);
        EXPECT_EQ(d.refresh, ToneDisplay::None);
        EXPECT_EQ(d.boxText, FormatTone(*ReadToneTenths(QString::fromLatin1(c.text))));
    }
    EXPECT_EQ(Leave("5", ToneSlotRef::Tone1(F1, 0)).boxText, "05.0");
}

TEST_F(ToneEntry, TextThatIsNotAToneIsRefusedLikeARangeError)
{
    for (const char* text : {"12a4", "1092.4x", "1,5", ".5", "-300"}) {
        SCOPED_TRACE(text);
        const auto d = Leave(text, ToneSlotRef::Tone1(F1, 0), ToneSystem::User);
        EXPECT_EQ(d.outcome, Outcome::RefusedKeepEntry);
        EXPECT_FALSE(d.write);
        EXPECT_EQ(d.message, ToneRangeOf(ToneSystem::User).message);
        EXPECT_TRUE(d.focusBack);
        // No value can be read from this text, so the box keeps it character for character.
        EXPECT_EQ(d.boxText, QString::fromLatin1(text));
    }
}

TEST_F(ToneEntry, SpacingRuleAroundAnEnabledTone)
{
    // call #6 holds 1000.0 Hz and is on; we edit tone 1 of call #1
    Put(ToneSlotRef::Tone1(F1, 5), 10000);
    Enable(F1, CallRef::Call(5));
    const ToneSlotRef edit = ToneSlotRef::Tone1(F1, 0);
    struct Case { const char* text; bool pass; };
    // Under User at bandwidth 1.5, the band around the enabled 1000.0 Hz is 3.1 % of it, 31.0 Hz.
    // 1031.0 and 969.0 lie on its edges and pass, 1030.9 and 969.1 fall inside and are refused,
    // and the exact 1000.0 passes.
    const Case cases[] = {
        {"1030.9", false}, {"1031.0", true}, {"969.0", true}, {"969.1", false},
        {"1000.0", true}, {"1000.1", false}, {"968.9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Leave(c.text, edit, ToneSystem::User);
        if (c.pass) {
            EXPECT_EQ(d.outcome, Outcome::Stored);
            EXPECT_EQ(d.pendingToneConflict, -1); // a stored tone 1 clears it
            continue;
        }
        EXPECT_EQ(d.outcome, Outcome::RefusedRestored);
        EXPECT_EQ(d.message, ToneSpacingMessage(kBw15));
        EXPECT_EQ(d.pendingToneConflict, 5);
        EXPECT_EQ(d.currentToneSlot, (std::array<int, 3>{-1, -1, -1}));
        // The stored tone 0 is restored and shown as 00.0, and call 5 is recorded as the pending
        // conflict.
        EXPECT_EQ(d.boxText, "00.0");
    }
    // Standard and Plectron do not apply the rule.
    EXPECT_EQ(Leave("1006.9", edit, ToneSystem::Standard).outcome, Outcome::Stored);

    // A disabled call neither blocks nor admits.
    SetImageBits(image, layout::EnableBit(F1, CallRef::Call(5)).offset, 5, 0);
    EXPECT_EQ(Leave("1030.9", edit, ToneSystem::User).outcome, Outcome::Stored);
}

TEST_F(ToneEntry, SpacingToleranceFollowsTheBandwidth)
{
    // Tolerance is twice the bandwidth as a fraction, plus 0.001: item 15 gives 2·0.015 + 0.001 =
    // 0.031.
    EXPECT_FLOAT_EQ(SpacingTolerance(1), 0.003f);
    EXPECT_FLOAT_EQ(SpacingTolerance(15), 0.031f);
    EXPECT_FLOAT_EQ(SpacingTolerance(31), 0.063f);
    Put(ToneSlotRef::Group(F2, 1), 10000);
    Enable(F2, CallRef::Group(1));
    const ToneSlotRef edit = ToneSlotRef::Tone2(F2, 7);
    // 1.0 % either side at bandwidth 0.1 is fine, not at 3.1
    EXPECT_TRUE(CheckToneSpacing(image, F2, 10100, edit, 1).pass);
    EXPECT_EQ(CheckToneSpacing(image, F2, 10100, edit, 31), (SpacingVerdict{false, 1}));
    EXPECT_TRUE(CheckToneSpacing(image, F2, 10630, edit, 31).pass);
}

TEST_F(ToneEntry, SpacingExaminesSlotsInOrderAndSkipsTheEditedOne)
{
    // tone 1 of call #2 equals the new tone exactly; tone 2 of call #1, which
    // comes later in the order, lies inside the band: the exact match wins.
    Put(ToneSlotRef::Tone1(F1, 1), 10000);
    Put(ToneSlotRef::Tone2(F1, 0), 10100);
    Enable(F1, CallRef::Call(0));
    Enable(F1, CallRef::Call(1));
    const ToneSlotRef group0 = ToneSlotRef::Group(F1, 0);
    EXPECT_TRUE(CheckToneSpacing(image, F1, 10000, group0, kBw15).pass);
    // The other way round the slot inside the band is met first.
    Put(ToneSlotRef::Tone1(F1, 1), 10100);
    Put(ToneSlotRef::Tone2(F1, 0), 10000);
    // Tone1(F1, 1) at 1010.0 is now met first, so it refuses 1000.0 and names call 1.
    EXPECT_EQ(CheckToneSpacing(image, F1, 10000, group0, kBw15), (SpacingVerdict{false, 1}));
    // The edited slot (holding 1010.0) never blocks itself: once the other
    // tone in the band is gone, 1005.0 passes.
    EXPECT_FALSE(CheckToneSpacing(image, F1, 10050, ToneSlotRef::Tone1(F1, 1), kBw15).pass);
    Put(ToneSlotRef::Tone2(F1, 0), 0);
    EXPECT_TRUE(CheckToneSpacing(image, F1, 10050, ToneSlotRef::Tone1(F1, 1), kBw15).pass);
    // Other channels do not count.
    EXPECT_TRUE(CheckToneSpacing(image, F2, 10100, ToneSlotRef::Tone1(F2, 0), kBw15).pass);
}

TEST_F(ToneEntry, StoredSlotUpdatesOfEachKind)
{
    // Each stored kind sets only its own index. A stored group leaves all three indices at -1 and
    // redraws the group tones, and a stored tone 1 resets the pending conflict to -1.
    const auto t1 = Leave("1000.0", ToneSlotRef::Tone1(F1, 3), ToneSystem::User);
    EXPECT_EQ(t1.currentToneSlot, (std::array<int, 3>{3, -1, -1}));
    EXPECT_EQ(t1.pendingToneConflict, -1);
    const auto t2 = Leave("1100.0", ToneSlotRef::Tone2(F1, 3), ToneSystem::User);
    EXPECT_EQ(t2.currentToneSlot, (std::array<int, 3>{-1, 3, -1}));
    EXPECT_FALSE(t2.pendingToneConflict);
    const auto g = Leave("1200.0", ToneSlotRef::Group(F1, 3), ToneSystem::User);
    EXPECT_EQ(g.currentToneSlot, (std::array<int, 3>{-1, -1, -1}));
    EXPECT_EQ(g.refresh, ToneDisplay::GroupTones);
    EXPECT_FALSE(g.pendingToneConflict);
}

TEST(ToneSpacingMessages, ExactTexts)
{
    const QString head = "Tone Frequency Error!\n\nPlease check the tone spacing rule. \n"
                         "[1]Two tones in the same call address should not be the same.\n"
                         "[2]Any two tones should be separated by minimum of ";
    // Both texts print the bandwidth item divided by ten with one decimal, such as 15 as 1.5. Only
    // the spacing text adds the formula line.
    EXPECT_EQ(EqualToneMessage(15), head + "1.5%. \n\nThe original tone frequency is restored.");
    EXPECT_EQ(ToneSpacingMessage(15),
              head + "1.5%. \n     (spacing = bandwidth*2 + 0.001)\n\nThe original tone frequency is restored.");
    EXPECT_TRUE(EqualToneMessage(1).contains("minimum of 0.1%."));
    EXPECT_TRUE(ToneSpacingMessage(31).contains("minimum of 3.1%."));
}

TEST_F(ToneEntry, SwitchingToPlectronRefitsOnlyTheFirstCallsOfF1AndF2)
{
    for (int ch = 0; ch < kChannelCount; ++ch) {
        for (int k = 0; k < kCallCount; ++k) {
            Put(ToneSlotRef::Tone1(ch, k), 12858);
            Put(ToneSlotRef::Tone2(ch, k), 10924);
        }
        for (int g = 0; g < kGroupCallCount; ++g)
            Put(ToneSlotRef::Group(ch, g), 3305);
    }
    image.setByte(layout::kToneDurationPlectron, 7);
    // The Plectron choice gives byte 253, reads the tone-2 duration from the Plectron duration
    // byte, and sets the group duration to 25, against 50 under User.
    const ToneSystemChoice choice = ChooseToneSystem(image, ToneSystem::Plectron);
    EXPECT_EQ(choice.toneSystemByte, 253);
    EXPECT_EQ(choice.tone2DurationText, "7");
    EXPECT_EQ(choice.groupCallDurationText, "25");

    const auto order = ToneRecheckOrder();
    // Positions 0–31 take call by call tone 1 and tone 2 on F1, then on F2, over eight calls.
    // Positions 32–39 take four groups, each on F1 then on F2.
    ASSERT_EQ(order.size(), 40u);
    EXPECT_EQ(order[0], ToneSlotRef::Tone1(F1, 0));
    EXPECT_EQ(order[1], ToneSlotRef::Tone2(F1, 0));
    EXPECT_EQ(order[2], ToneSlotRef::Tone1(F2, 0));
    EXPECT_EQ(order[3], ToneSlotRef::Tone2(F2, 0));
    EXPECT_EQ(order[32], ToneSlotRef::Group(F1, 0));
    EXPECT_EQ(order[33], ToneSlotRef::Group(F2, 0));

    PagerImage after = image;
    // Each step reads the unchanged image while its write goes to the copy. The Plectron list
    // moves 1285.8 to 1287.0, 1092.4 to 1082.0 and 330.5 to 335.6.
    for (const auto& step : RecheckTones(image, order, ToneSystem::Plectron, kBw15)) {
        ASSERT_EQ(step.decision.outcome, Outcome::Stored);
        step.decision.write->ApplyTo(after);
    }
    for (int ch = 0; ch < kChannelCount; ++ch) {
        for (int k = 0; k < kCallCount; ++k) {
            const bool refit = ch < 2 && k < 8;
            EXPECT_EQ(StoredToneTenths(after, ToneSlotRef::Tone1(ch, k)), refit ? 12870 : 12858);
            EXPECT_EQ(StoredToneTenths(after, ToneSlotRef::Tone2(ch, k)), refit ? 10820 : 10924);
        }
        for (int g = 0; g < kGroupCallCount; ++g)
            EXPECT_EQ(StoredToneTenths(after, ToneSlotRef::Group(ch, g)), ch < 2 && g < 4 ? 3356 : 3305);
    }
    EXPECT_EQ(ChooseToneSystem(image, ToneSystem::User).groupCallDurationText, "50");
}

TEST_F(ToneEntry, RecheckReportsEachFailureAndGoesOn)
{
    // Tones kept under "User" that "Standard" cannot hold.
    Put(ToneSlotRef::Tone1(F1, 0), 35000);
    Put(ToneSlotRef::Tone2(F1, 0), 10000);
    Put(ToneSlotRef::Tone1(F1, 1), 2800);
    Put(ToneSlotRef::Tone2(F1, 1), 10069);
    const ToneSlotRef toneSlots[] = {ToneSlotRef::Tone1(F1, 0), ToneSlotRef::Tone2(F1, 0), ToneSlotRef::Tone1(F1, 1),
                                 ToneSlotRef::Tone2(F1, 1)};
    const auto steps = RecheckTones(image, toneSlots, ToneSystem::Standard, kBw15);
    ASSERT_EQ(steps.size(), 4u);
    // 3500.0 and 280.0 fall outside 288.5–2468.2 and are refused with the entry kept. 1000.0 snaps
    // to 1006.9 and is stored, so one failure does not stop the run.
    EXPECT_EQ(steps[0].decision.outcome, Outcome::RefusedKeepEntry);
    EXPECT_EQ(steps[0].decision.message, ToneRangeOf(ToneSystem::Standard).message);
    EXPECT_EQ(steps[1].decision.outcome, Outcome::Stored);
    EXPECT_EQ(steps[1].decision.write->tenths, 10069);
    EXPECT_EQ(steps[2].decision.outcome, Outcome::RefusedKeepEntry);
    // tone 2 of call #2 is 1006.9 already and fits onto itself
    EXPECT_EQ(steps[3].decision.write->tenths, 10069);
}

TEST_F(ToneEntry, RecheckSeesTheTonesStoredBeforeIt)
{
    // Under "User": enabling call #1 re-checks both its tones; the second one
    // is then judged against the first one's new value.
    Enable(F1, CallRef::Call(0));
    Put(ToneSlotRef::Tone1(F1, 0), 10000);
    Put(ToneSlotRef::Tone2(F1, 0), 10100);
    const auto toneSlots = CallToneSlots(F1, CallRef::Call(0));
    const auto steps = RecheckTones(image, toneSlots, ToneSystem::User, kBw15);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].decision.outcome, Outcome::RefusedRestored); // tone 2 is within its band
    EXPECT_EQ(steps[1].decision.outcome, Outcome::RefusedRestored);
    // Tone 1 was refused and kept 1000.0, so tone 2 at 1010.0 lies 1.0 % from it, inside the 3.1 %
    // band, and call 0 is named.
    EXPECT_EQ(steps[1].decision.pendingToneConflict, 0);
    // A group's slot list is that one group slot, while a call's list is its two tones.
    EXPECT_EQ(CallToneSlots(F2, CallRef::Group(4)), std::vector<ToneSlotRef>{ToneSlotRef::Group(F2, 4)});
}

TEST(CurrentToneSlot, TableTargetIsTheBoxEnteredLast)
{
    CurrentToneSlot cts;
    // With no index held there is no target.
    EXPECT_FALSE(cts.TableTarget(1));
    // tone 1 of call #4 entered and left (its leave keeps its value), then
    // tone 2 of call #6 entered: the pick belongs to the tone 2 box.
    cts.Entered(ToneKind::Tone1, 3);
    cts.Entered(ToneKind::Tone2, 5);
    // Page codes 1, 2, 5, 6 and 7 select channels 0, 1, 2, 3 and 4, while 0, 3 and 4 select none.
    EXPECT_EQ(cts.TableTarget(5), ToneSlotRef::Tone2(F3, 5));
    EXPECT_EQ(cts.TableTarget(7), ToneSlotRef::Tone2(4, 5));
    EXPECT_FALSE(cts.TableTarget(3)); // Setting page
    EXPECT_FALSE(cts.TableTarget(4)); // System page
    // its value cleared by a refusal: the first value left in the order
    cts[ToneKind::Tone2] = -1;
    // With tone 2 cleared, the held tone 1 index, 3, is used.
    EXPECT_EQ(cts.TableTarget(2), ToneSlotRef::Tone1(F2, 3));
    // A double-click on a group leaves only the group index held.
    cts.DoubleClicked(ToneKind::Group, 2);
    EXPECT_EQ(cts.index, (std::array<int, 3>{-1, -1, 2}));
    EXPECT_EQ(cts.TableTarget(1), ToneSlotRef::Group(F1, 2));
    // Clear drops every index, so Any turns false.
    cts.Clear();
    EXPECT_FALSE(cts.Any());
    EXPECT_EQ(ChannelOfPageCode(6), 3);
    EXPECT_FALSE(ChannelOfPageCode(0));
}

} // namespace
