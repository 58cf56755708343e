#include "CallEntry.h"
#include "FactoryImage.h"
#include "SwitchDuty.h"

#include <gtest/gtest.h>

#include <vector>

using namespace nq;

namespace {

constexpr int F1 = 0, F2 = 1, F3 = 2, F5 = 4;

// Offsets and bits where two images differ.
std::vector<std::pair<int, uint8_t>> Diff(const PagerImage& a, const PagerImage& b)
{
    std::vector<std::pair<int, uint8_t>> out;
    for (int i = 0; i < kImageSize; ++i)
        if (a.byte(i) != b.byte(i))
            out.push_back({i, static_cast<uint8_t>(a.byte(i) ^ b.byte(i))});
    return out;
}
using Changes = std::vector<std::pair<int, uint8_t>>;

TEST(CallFlags, EachWritesOnlyItsOwnBit)
{
    struct Case { int ch; CallRef call; int offset; int bit; };
    const Case enables[] = {
        {F1, CallRef::Call(2), 88, 2}, {F1, CallRef::Call(9), 89, 1}, {F1, CallRef::Group(4), 89, 6},
        {F2, CallRef::Call(7), 232, 7}, {F5, CallRef::Group(0), 889, 2},
    };
    for (const Case& c : enables) {
        for (uint8_t fill : {uint8_t(0x00), uint8_t(0xFF)}) {
            PagerImage img;
            std::fill(img.bytes().begin(), img.bytes().end(), fill);
            PagerImage after = img;
            SetCallEnabled(after, c.ch, c.call, fill == 0);
            EXPECT_EQ(Diff(img, after), (Changes{{c.offset, uint8_t(1u << c.bit)}})) << c.offset;
            EXPECT_EQ(CallEnabled(after, c.ch, c.call), fill == 0);
        }
    }

    PagerImage img;
    std::fill(img.bytes().begin(), img.bytes().end(), 0);
    PagerImage after = img;
    SetPriority(after, F1, CallRef::Call(8), true);
    EXPECT_EQ(Diff(img, after), (Changes{{448, 0x80}}));
    after = img;
    SetPriority(after, F1, CallRef::Call(9), true);
    EXPECT_EQ(Diff(img, after), (Changes{{450, 0x80}}));
    EXPECT_TRUE(PriorityOf(after, F1, CallRef::Call(9)));

    img.setByte(452, 0x7C); // unused bits 2..6 set, type 0
    after = img;
    SetToneType(after, F1, CallRef::Group(0), 2);
    EXPECT_EQ(after.byte(452), 0x7E);
    EXPECT_EQ(ToneTypeOf(after, F1, CallRef::Group(0)), 2);
    img.setByte(452, 0x03);
    EXPECT_EQ(ToneTypeOf(img, F1, CallRef::Group(0)), 3);
    EXPECT_TRUE(PatternEditable(2));
    EXPECT_FALSE(PatternEditable(1));
    // A stored 3 shows no item of the list, so the pattern stays locked.
    EXPECT_EQ(ToneTypeItem(3), -1);
    EXPECT_FALSE(PatternEditable(3));
}

TEST(CallRowState, FollowsEnableToneTypeFixedAlertAndDutyHeaders)
{
    PagerImage img = FactoryImage();
    const CallRef call2 = CallRef::Call(1);
    SetCallEnabled(img, F1, call2, false);
    const CallRowState off = CallRowStateOf(img, F1, call2);
    EXPECT_FALSE(off.on);
    EXPECT_FALSE(off.patternEnabled);
    EXPECT_FALSE(off.alertTimeEnabled);
    for (int sw = 0; sw < kSwitchCount; ++sw) {
        EXPECT_TRUE(DutyHeaderChecked(img, F1, sw)); // factory: every header on
        EXPECT_FALSE(off.dutyBoxEnabled[sw]);
    }

    SetCallEnabled(img, F1, call2, true);
    SetToneType(img, F1, call2, 2);
    img.setByte(layout::kFixedAlertTime, 254);
    SetDutyHeader(img, F1, 2, false);
    const CallRowState on = CallRowStateOf(img, F1, call2);
    EXPECT_TRUE(on.on);
    EXPECT_TRUE(on.patternEnabled);
    EXPECT_TRUE(on.alertTimeEnabled);
    EXPECT_FALSE(on.dutyBoxEnabled[2]);
    EXPECT_TRUE(on.dutyBoxEnabled[3]);

    SetToneType(img, F1, call2, 1);
    img.setByte(layout::kFixedAlertTime, 255);
    const CallRowState plain = CallRowStateOf(img, F1, call2);
    EXPECT_FALSE(plain.patternEnabled);
    EXPECT_FALSE(plain.alertTimeEnabled);
}

TEST(AlertPattern, TextAndBytes)
{
    struct Case { const char* text; PatternBytes bytes; const char* shown; };
    const Case cases[] = {
        {"ABCDABCD", {0x12, 0x34, 0x12, 0x34}, "ABCDABCD"},
        {"AAAADDDD", {0x11, 0x11, 0x44, 0x44}, "AAAADDDD"},
        {"DD", {0x44, 0x00, 0x00, 0x00}, "DD------"},
        {"AB", {0x12, 0x00, 0x00, 0x00}, "AB------"},
        {"abcd", {0x12, 0x34, 0x00, 0x00}, "ABCD----"},
        {"  -A-B  ", {0x01, 0x02, 0x00, 0x00}, "-A-B----"},
        {"ABCDABCDXYZ", {0x12, 0x34, 0x12, 0x34}, "ABCDABCD"}, // only eight steps count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto bytes = PatternBytesFromText(QString::fromLatin1(c.text));
        ASSERT_TRUE(bytes);
        EXPECT_EQ(*bytes, c.bytes);
        EXPECT_EQ(PatternTextFromBytes(*bytes), c.shown);
    }
    for (const char* bad : {"AE", "A B", "AB1", "x"})
        EXPECT_FALSE(PatternBytesFromText(QString::fromLatin1(bad))) << bad;
}

TEST(AlertPattern, LeaveStoresRefusesOrRestores)
{
    PagerImage img;
    const CallRef call10 = CallRef::Call(9);
    for (int i = 0; i < 4; ++i)
        img.setByte(1124 + i, 0x44); // DDDDDDDD

    const auto stored = PatternLeave("ab", img, F1, call10);
    EXPECT_EQ(stored.outcome, PatternLeaveDecision::Outcome::Stored);
    EXPECT_EQ(stored.offset, 1124);
    EXPECT_EQ(stored.write, (PatternBytes{0x12, 0x00, 0x00, 0x00}));
    EXPECT_EQ(stored.boxText, "AB------");

    const auto empty = PatternLeave("   ", img, F1, call10);
    EXPECT_EQ(empty.outcome, PatternLeaveDecision::Outcome::ShowStored);
    EXPECT_FALSE(empty.write);
    EXPECT_EQ(empty.boxText, "DDDDDDDD");

    // pasted text the key filter would not have let through
    const auto pasted = PatternLeave("AB7C", img, F1, call10);
    EXPECT_EQ(pasted.outcome, PatternLeaveDecision::Outcome::Refused);
    EXPECT_FALSE(pasted.write);
    EXPECT_EQ(pasted.message, "Please input A~D or - !");
    EXPECT_EQ(pasted.boxText, "DDDDDDDD");
    EXPECT_EQ(kPatternKeyCaption, "Warning!");
}

TEST(AlertPattern, NibblesAboveFourShowAsQuestionMarksAndStayUntilRetyped)
{
    PagerImage img;
    const CallRef g5 = CallRef::Group(4);
    const int off = layout::PatternOffset(F3, g5);
    img.setByte(off, 0x1F);
    img.setByte(off + 1, 0x50);
    img.setByte(off + 2, 0x00);
    img.setByte(off + 3, 0x04);
    EXPECT_EQ(PatternText(img, F3, g5), "A??----D");
    // entering empties the box; leaving it empty keeps the bytes
    const auto d = PatternLeave("", img, F3, g5);
    EXPECT_FALSE(d.write);
    EXPECT_EQ(d.boxText, "A??----D");
    // the shown text itself cannot be stored back
    EXPECT_EQ(PatternLeave("A??----D", img, F3, g5).outcome, PatternLeaveDecision::Outcome::Refused);
}

TEST(AlertPattern, KeyFilters)
{
    using V = PatternKeyVerdict;
    struct Case { const char* text; QChar key; bool commitWhenFull; V verdict; };
    const Case cases[] = {
        {"", u'A', false, V::Pass},         {"AB", u'd', false, V::Pass},
        {"AB", u'-', true, V::Pass},        {"AB", u'E', false, V::DropWithMessage},
        {"AB", u'1', true, V::DropWithMessage}, {"AB", kBackspaceKey, false, V::Pass},
        {"AB", kEnterKey, false, V::Commit}, {"ABCDABCD", u'A', false, V::Drop},
        {"ABCDABCD", u'A', true, V::Commit}, {"ABCDABCD", u'x', false, V::Drop},
        {"ABCDABCD", kBackspaceKey, true, V::Pass}, {"ABCDABC ", u'A', false, V::Pass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PatternKeyFilter(QString::fromLatin1(c.text), c.key, c.commitWhenFull), c.verdict)
            << c.text << " + " << int(c.key.unicode());

    struct Box { int ch; CallRef call; bool commits; };
    const Box boxes[] = {
        {F1, CallRef::Call(0), false}, {F1, CallRef::Group(3), false}, {F2, CallRef::Call(0), true},
        {F2, CallRef::Call(7), true},  {F2, CallRef::Call(8), false},  {F2, CallRef::Group(3), true},
        {F2, CallRef::Group(4), false}, {F3, CallRef::Group(4), true}, {F5, CallRef::Group(4), false},
        {F5, CallRef::Call(9), false},
    };
    for (const Box& b : boxes)
        EXPECT_EQ(PatternCommitsWhenFull(b.ch, b.call), b.commits) << b.ch << " " << b.call.group << b.call.index;
}

TEST(AlertTime, SecondsLeave)
{
    using O = SecondsLeaveDecision::Outcome;
    struct Case { const char* text; O outcome; int stored; const char* shown; };
    const Case cases[] = {
        {"2.5", O::Stored, 5, "2.5"},
        {"120", O::Stored, 240, "120.0"},
        {"0.5", O::Stored, 1, "0.5"},
        {"2", O::Stored, 4, "2.0"},
        {"2.", O::Stored, 4, "2.0"},
        {"002.50", O::Stored, 5, "2.5"},
        {"2.45", O::Stored, 5, "2.5"},  // pasted: shows 2.5, so stores 5
        {"2.49", O::Stored, 5, "2.5"},
        {"0.4", O::RefusedKeepEntry, -1, "0.4"},
        {"0.45", O::RefusedKeepEntry, -1, "0.45"},
        {"120.5", O::RefusedKeepEntry, -1, "120.5"},
        {"120.01", O::RefusedKeepEntry, -1, "120.01"},
        {"9999", O::RefusedKeepEntry, -1, "9999"},
        {"abc", O::RefusedKeepEntry, -1, "abc"},
        {"2.3", O::RefusedRestored, -1, ""},
        {"2.44", O::RefusedRestored, -1, ""},
        {"2.96", O::RefusedRestored, -1, ""},
        {"2.04", O::RefusedRestored, -1, ""},
        {"", O::ShowStored, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = SecondsLeave(QString::fromLatin1(c.text), true, F2, CallRef::Group(1));
        EXPECT_EQ(d.outcome, c.outcome);
        EXPECT_EQ(d.offset, 487);
        EXPECT_EQ(d.write.has_value(), c.stored >= 0);
        if (c.stored >= 0)
            EXPECT_EQ(*d.write, c.stored);
        switch (c.outcome) {
        case O::Stored:
            EXPECT_EQ(d.boxText, c.shown);
            EXPECT_TRUE(d.message.isEmpty());
            break;
        case O::RefusedKeepEntry:
            EXPECT_EQ(d.message, "Please insert a number between 0.5 to 120.0");
            EXPECT_TRUE(d.focusBack);
            EXPECT_EQ(d.boxText, c.shown);
            EXPECT_FALSE(d.refreshAlertTimes);
            break;
        case O::RefusedRestored:
            EXPECT_EQ(d.message, "The interval is 0.5 second.");
            EXPECT_FALSE(d.focusBack);
            EXPECT_TRUE(d.refreshAlertTimes);
            break;
        case O::ShowStored:
            EXPECT_TRUE(d.message.isEmpty());
            EXPECT_TRUE(d.refreshAlertTimes);
            break;
        }
    }
    // Hidden under "STD": nothing stored whatever it holds.
    const auto hidden = SecondsLeave("300", false, F1, CallRef::Call(0));
    EXPECT_EQ(hidden.outcome, O::ShowStored);
    EXPECT_FALSE(hidden.write);
}

TEST(AlertTime, ViewsAndModeChoice)
{
    PagerImage img;
    const CallRef call = CallRef::Call(4);
    const int off = layout::AlertTimeOffset(F5, call);
    for (auto [b, text] : {std::pair{5, "2.5"}, {240, "120.0"}, {1, "0.5"}, {60, "30.0"}}) {
        img.setByte(off, static_cast<uint8_t>(b));
        const AlertTimeView v = AlertTimeViewOf(img, F5, call);
        EXPECT_TRUE(v.fixed);
        EXPECT_TRUE(v.secondsVisible);
        EXPECT_EQ(v.secondsText, text);
    }
    img.setByte(off, 0);
    EXPECT_FALSE(AlertTimeViewOf(img, F5, call).fixed);
    EXPECT_FALSE(AlertTimeViewOf(img, F5, call).secondsVisible);

    const AlertModeChoice fixed = ChooseAlertMode(F5, call, true);
    EXPECT_EQ(fixed.offset, off);
    EXPECT_EQ(fixed.value, 2);
    EXPECT_EQ(fixed.secondsText, "1.0");
    EXPECT_TRUE(fixed.secondsVisible);
    const AlertModeChoice std_ = ChooseAlertMode(F5, call, false);
    EXPECT_EQ(std_.value, 0);
    EXPECT_EQ(std_.secondsText, "0");
    EXPECT_FALSE(std_.secondsVisible);
}

TEST(AlertTime, SwitchingFixedAlertOffClearsF1AndF2CallsAndFirstGroupCalls)
{
    PagerImage img;
    std::fill(img.bytes().begin(), img.bytes().end(), 0x11);
    PagerImage after = img;
    ClearFixedAlertTimes(after);
    Changes expected;
    for (int ch : {F1, F2}) {
        for (int k = 0; k < kCallCount; ++k)
            expected.push_back({layout::AlertTimeOffset(ch, CallRef::Call(k)), 0x11});
        for (int g = 0; g < 2; ++g)
            expected.push_back({layout::AlertTimeOffset(ch, CallRef::Group(g)), 0x11});
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Diff(img, after), expected);
    EXPECT_EQ(expected.front().first, 433);
    EXPECT_EQ(expected.back().first, 487);
}

TEST(SwitchDuty, EachBoxWritesOnlyItsOwnBit)
{
    struct Case { int ch; int sw; CallRef call; int offset; int bit; };
    const Case cases[] = {
        {F1, 1, CallRef::Call(9), 1363, 1}, {F1, 1, CallRef::Call(8), 1363, 0},
        {F1, 0, CallRef::Group(0), 1361, 2}, {F2, 7, CallRef::Call(0), 1390, 0},
        {F3, 4, CallRef::Group(3), 1401, 5}, {F5, 7, CallRef::Group(4), 1439, 6},
    };
    for (const Case& c : cases) {
        for (uint8_t fill : {uint8_t(0x00), uint8_t(0xFF)}) {
            PagerImage img;
            std::fill(img.bytes().begin(), img.bytes().end(), fill);
            PagerImage after = img;
            SetDuty(after, c.ch, c.sw, c.call, fill == 0);
            EXPECT_EQ(Diff(img, after), (Changes{{c.offset, uint8_t(1u << c.bit)}})) << c.offset;
            EXPECT_EQ(DutyChecked(after, c.ch, c.sw, c.call), fill == 0);
        }
    }
}

TEST(SwitchDuty, HeaderIsInvertedAndLeavesTheCallBits)
{
    PagerImage img = FactoryImage();
    for (int ch = 0; ch < kChannelCount; ++ch)
        for (int sw = 0; sw < kSwitchCount; ++sw) {
            EXPECT_TRUE(DutyHeaderChecked(img, ch, sw));
            EXPECT_TRUE(DutyChecked(img, ch, sw, CallRef::Call(9)));
            EXPECT_TRUE(DutyChecked(img, ch, sw, CallRef::Group(4)));
        }
    PagerImage after = img;
    SetDutyHeader(after, F1, 2, false);
    EXPECT_EQ(Diff(img, after), (Changes{{1101, 0x04}}));
    EXPECT_FALSE(DutyBoxEnabled(after, F1, 2, CallRef::Call(0)));
    SetDutyHeader(after, F1, 2, true);
    EXPECT_EQ(after, img);

    // Call #2 off: its boxes stay disabled under checked headers.
    SetCallEnabled(after, F1, CallRef::Call(1), false);
    for (int sw = 0; sw < kSwitchCount; ++sw)
        EXPECT_FALSE(DutyBoxEnabled(after, F1, sw, CallRef::Call(1)));
    SetCallEnabled(after, F1, CallRef::Call(1), true);
    EXPECT_TRUE(DutyBoxEnabled(after, F1, 0, CallRef::Call(1)));

    // Bit 7 of the second duty byte is nobody's and survives every edit.
    for (int sw = 0; sw < kSwitchCount; ++sw)
        for (int g = 0; g < kGroupCallCount; ++g)
            SetDuty(after, F2, sw, CallRef::Group(g), false);
    for (int sw = 0; sw < kSwitchCount; ++sw)
        EXPECT_EQ(after.byte(1376 + 2 * sw + 1), 0x83);
}

} // namespace
