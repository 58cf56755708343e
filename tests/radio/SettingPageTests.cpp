/*
 * Tests the setting page helpers on a PagerImage: reset mode and delay, reminder and record lists,
 * option bits, the tonality timer table and its recompute, fixed alert time, the function switch
 * byte and scan channel pairs. Click helpers return writes or whole bytes without changing the
 * image. ApplyWrites commits the writes, and the Item or Show helpers read the image back as list
 * items, where nullopt means no item matches. The function switch tests also check that loading
 * replays the mode, push to listen and alert clicks in turn.
 */
#include "FactoryImage.h"
#include "FunctionSwitches.h"
#include "ImageLayout.h"
#include "SettingPage.h"

#include <gtest/gtest.h>

using namespace nq;

namespace {

TEST(ResetControl, ModesAndTheirBytes)
{
    PagerImage image = FactoryImage();
    // Byte 140 starts as 0xFF so that the reset mode's change to bit 1 is visible.
    image.setByte(140, 0xFF);
    auto c = ResetModeClick(image, 4);
    ASSERT_TRUE(c);
    // Item 4 stores 3 at 356 and clears bit 1 of byte 140, so 0xFF becomes 0xFD; its delay edit is
    // hidden.
    EXPECT_EQ(c->writes, (ImageWrites{{356, 3}, {140, 0xFD}}));
    EXPECT_FALSE(c->delayVisible);
    ApplyWrites(image, c->writes);
    EXPECT_EQ(ResetModeItem(image), 4);

    c = ResetModeClick(image, 3); // "Manual RESET": also 3, told apart by bit 1 only
    ApplyWrites(image, c->writes);
    EXPECT_EQ(image.byte(356), 3);
    EXPECT_EQ(image.byte(140), 0xFF);
    EXPECT_EQ(ResetModeItem(image), 3);

    // Item 5 shows the delay edit. Item 6 stores 5, and a stored 5 reads back as item 6, while 9
    // matches no item.
    EXPECT_TRUE(ResetModeClick(image, 5)->delayVisible);
    EXPECT_EQ(ResetModeClick(image, 6)->writes[0], (ByteWrite{356, 5}));
    image.setByte(356, 5);
    EXPECT_EQ(ResetModeItem(image), 6);
    image.setByte(356, 9);
    EXPECT_FALSE(ResetModeItem(image));
}

TEST(ResetControl, DelayOnTheHalfSecondGrid)
{
    const PagerImage image = FactoryImage(); // 357 = 16: 8.0 s
    struct Case {
        const char* text;
        bool accepted;
        std::string show;
        std::string message;
        uint8_t stored;
    };
    // The stored byte is the delay times two: "2.5" is 5, "127.5" is 255, and "3" is shown as
    // "3.0" and stored as 6. Off-grid text gets the interval notice and the stored 8.0 is shown
    // again. Text outside 1..127.5, 0.5 included, gets the range message and nothing is shown.
    // Empty text only shows the stored value.
    const Case cases[] = {
        {"2.5", true, "2.5", "", 5},
        {"127.5", true, "127.5", "", 255},
        {"3", true, "3.0", "", 6},
        {"2.3", false, "8.0", "The interval is 0.5 second.", 0},
        {"0.5", false, "", "Please insert a number between 1 to 127.5", 0},
        {"128", false, "", "Please insert a number between 1 to 127.5", 0},
        {"x1", false, "", "Please insert a number between 1 to 127.5", 0},
        {"", false, "8.0", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = DelayExit(image, c.text);
        EXPECT_EQ(d.accepted, c.accepted);
        EXPECT_EQ(d.show.value_or(""), c.show);
        EXPECT_EQ(d.notice ? d.notice->text : "", c.message);
        if (c.accepted) {
            EXPECT_EQ(d.writes, (ImageWrites{{357, c.stored}}));
        } else {
            EXPECT_TRUE(d.writes.empty());
        }
    }
    // A range error sends focus back to the edit, while an interval error leaves it where it is.
    EXPECT_EQ(DelayExit(image, "0.5").focus, FocusAfter::BackToEdit);
    EXPECT_EQ(DelayExit(image, "2.3").focus, FocusAfter::Stay);
}

TEST(SettingLists, ReminderRecordAndOptionBits)
{
    PagerImage image = FactoryImage();
    // Reminder items map to fixed byte values: item 2 stores 120, and 61 reads back as item 1.
    EXPECT_EQ(ReminderClick(2), (ByteWrite{363, 120}));
    EXPECT_EQ(ReminderItem(image), 3);
    image.setByte(363, 61);
    EXPECT_EQ(ReminderItem(image), 1);
    image.setByte(363, 100);
    // 100 matches no item exactly, but ReminderItemByRange still places it in item 2, and 0 in
    // item 0.
    EXPECT_FALSE(ReminderItem(image));
    EXPECT_EQ(ReminderItemByRange(image), 2);
    image.setByte(363, 0);
    EXPECT_EQ(ReminderItemByRange(image), 0);
    // The record item index is stored as it is; 7 lies past the list.
    EXPECT_EQ(RecordSectionsClick(3), (ByteWrite{362, 3}));
    image.setByte(362, 7);
    EXPECT_FALSE(RecordSectionsItem(image));

    image.setByte(359, 0x01);
    // Ticking option 6 sets bit 6 and keeps the other bits: 0x01 becomes 0x41.
    EXPECT_EQ(SystemOptionClick(image, 6, true), (ByteWrite{359, 0x41}));
    image.setByte(364, 0xD7);
    // Unticking option 1 clears bit 1: 0xD7 becomes 0xD5.
    EXPECT_EQ(FunctionOptionClick(image, 1, false), (ByteWrite{364, 0xD5}));
    // Speed up is checked while bit 4 is clear, so ticking it clears the bit (0xD7 becomes 0xC7)
    // and 0xD7 reads as unchecked.
    EXPECT_EQ(SpeedUpClick(image, true), (ByteWrite{364, 0xC7}));
    EXPECT_FALSE(SpeedUpChecked(image));
    image.setByte(140, 0xFE);
    // Squelch record works the same way on bit 0 of byte 140: 0xFE reads as checked, and unticking
    // sets the bit.
    EXPECT_TRUE(SquelchRecordChecked(image));
    EXPECT_EQ(SquelchRecordClick(image, false), (ByteWrite{140, 0xFF}));
}

TEST(Tonality, TimerTable)
{
    struct Case {
        int hz;
        uint8_t code;
        uint8_t reload;
    };
    // Each frequency in Hz maps to a select code and a reload value. 249 and 250 Hz show the code
    // changing from 5 to 4 at 250 Hz.
    const Case cases[] = {{200, 5, 77}, {900, 3, 68}, {1700, 0, 72}, {6000, 2, 165}, {400, 4, 77},
                          {249, 5, 61}, {250, 4, 124}, {150, 5, 103},
                          // outside the table: the nearest end
                          {0, 5, 103}, {100, 5, 103}, {7000, 2, 165}, {65535, 2, 165}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        const TonalityTimer t = TonalityTimerFor(c.hz);
        EXPECT_EQ(t.selectCode, c.code);
        EXPECT_EQ(t.reload, c.reload);
    }
}

TEST(Tonality, EditAndRecompute)
{
    PagerImage image = FactoryImage();
    // The four tones are shown in kHz with three decimals.
    const TonalityView factory = ComputeTonalities(image);
    EXPECT_EQ(factory.texts, (std::array<std::string, 4>{"0.200", "0.400", "0.900", "1.700"}));
    PagerImage copy = image;
    ApplyWrites(copy, factory.writes);
    EXPECT_EQ(copy, image); // the factory timers match the factory tones

    // Tone 1 is stored big-endian in Hz at 346/347, 249 being 0x00F9. The exit asks for a
    // recompute, and only the recompute's writes set the timer code at 338: 5 for 249 Hz, 4 for
    // 250 Hz.
    auto d = TonalityExit(1, "0.249");
    EXPECT_TRUE(d.accepted && d.recompute);
    EXPECT_EQ(d.show, "0.249");
    EXPECT_EQ(d.writes, (ImageWrites{{346, 0}, {347, 249}}));
    ApplyWrites(image, d.writes);
    auto view = ComputeTonalities(image);
    ApplyWrites(image, view.writes);
    EXPECT_EQ(image.byte(338), 5);
    d = TonalityExit(1, "0.25");
    EXPECT_EQ(d.show, "0.250");
    ApplyWrites(image, d.writes);
    ApplyWrites(image, ComputeTonalities(image).writes);
    EXPECT_EQ(image.byte(338), 4);
    // 1001 Hz is 0x03E9, written to tone 0's bytes 344/345.
    EXPECT_EQ(TonalityExit(0, "1.001").writes, (ImageWrites{{344, 0x03}, {345, 0xE9}}));

    d = TonalityExit(2, "6.001");
    EXPECT_FALSE(d.accepted);
    // The allowed range is 0.150 to 6.000 kHz. This notice has no icon, and focus goes back to the
    // edit.
    EXPECT_EQ(d.notice->text, "Please insert a number between 0.150 and 6.000 !");
    EXPECT_EQ(d.notice->icon, NoticeIcon::None);
    EXPECT_EQ(d.focus, FocusAfter::BackToEdit);
    EXPECT_FALSE(TonalityExit(2, "0.149").accepted);
    // Empty text changes nothing but still asks for a recompute.
    EXPECT_TRUE(TonalityExit(2, "").recompute);

    // A stored 0 Hz shows as it is and still gets a defined timer.
    image.setU16(350, 0);
    view = ComputeTonalities(image);
    EXPECT_EQ(view.texts[3], "0.000");
    // The recompute writes two bytes per tone in tone order, so tone 3's code and reload are
    // writes 6 and 7. 0 Hz lies below the table and gets the lowest end's values, 5 and 103.
    EXPECT_EQ(view.writes[6], (ByteWrite{342, 5}));
    EXPECT_EQ(view.writes[7], (ByteWrite{343, 103}));
}

TEST(FixedAlertTime, TickAndUntick)
{
    // With the first argument true and the second false nothing is written and the box ends up
    // unchecked. With both true, 410 gets 0xFE and the alert times are refreshed.
    auto c = FixedAlertTimeClick(true, false);
    EXPECT_FALSE(c.checked);
    EXPECT_TRUE(c.writes.empty());
    c = FixedAlertTimeClick(true, true);
    EXPECT_EQ(c.writes, (ImageWrites{{410, 0xFE}}));
    EXPECT_TRUE(c.refreshAlertTimes);

    PagerImage image = FactoryImage();
    // Filling 432..495 with 0x11 shows which bytes unticking clears: 433, 455, 465 and 487 become
    // 0, while 434, 457 and 489 keep the filler.
    for (int o = 432; o < 496; ++o)
        image.setByte(o, 0x11);
    c = FixedAlertTimeClick(false, true);
    ApplyWrites(image, c.writes);
    EXPECT_EQ(image.byte(410), 0xFF);
    EXPECT_EQ(image.byte(433), 0);
    EXPECT_EQ(image.byte(455), 0);
    EXPECT_EQ(image.byte(465), 0);
    EXPECT_EQ(image.byte(487), 0);
    EXPECT_EQ(image.byte(457), 0x11);
    EXPECT_EQ(image.byte(489), 0x11);
    EXPECT_EQ(image.byte(434), 0x11);
    EXPECT_FALSE(FixedAlertTimeChecked(image));

    EXPECT_EQ(OneChannelClick(true), (ImageWrites{{11, 0xFE}, {397, 0xFE}}));
}

TEST(FunctionSwitch, ByteFromSelectionsAndBack)
{
    struct Case {
        uint8_t byte;
        // Each byte is checked both ways: decoding gives the selections, and encoding the
        // selections gives the byte back.
        SwitchSelections selections;
    };
    const Case cases[] = {
        {0x52, {kModePriorityScan, 1, false}},
        {0x22, {kModeNormalScan, 0, false}},
        {0x21, {kModeSelectiveCall, 0, false}},
        {0x6A, {kModeSilentScan, 2, false}},
        {0xC1, {kModeSelectiveCall, 1, true}},
        {0x60, {kModeMonitor, 2, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(DecodeFunctionSwitch(c.byte), c.selections);
        EXPECT_EQ(FunctionSwitchByte(*c.selections.modeItem, *c.selections.alertItem, c.selections.pushToListen),
                  c.byte);
    }
    // A byte whose mode bits match no item decodes with no mode, and 0x01 decodes with no alert
    // type.
    EXPECT_FALSE(DecodeFunctionSwitch(0x03).modeItem);
    EXPECT_FALSE(DecodeFunctionSwitch(0x1A).modeItem); // class 2, scan type 3
    EXPECT_FALSE(DecodeFunctionSwitch(0x01).alertItem);
}

TEST(FunctionSwitch, ModeChoice)
{
    // "Priority Scan" for SW-F: (old AND 0xE0) + 0x12, both selectors shown.
    const uint8_t old = 0xFF;
    auto e = SwitchModeClick(old, kModePriorityScan);
    EXPECT_EQ(e.byte, (0xFF & 0xE0 & 0x7F) + 0x12); // push to listen cleared by the mode
    // The function switch of SW-F sits at offset 649.
    EXPECT_EQ(layout::FunctionSwitchOffset(5), 649);
    EXPECT_TRUE(e.firstChannelVisible && e.secondChannelVisible);
    e = SwitchModeClick(0x65, kModePriorityScan);
    // 0x65 AND 0xE0 keeps 0x60, and the added 0x12 gives 0x72.
    EXPECT_EQ(e.byte, 0x72);
    e = SwitchModeClick(0x25, kModeSelectiveCall);
    EXPECT_EQ(e.byte, 0x21); // bit 2 cleared
    EXPECT_TRUE(e.pushToListenEnabled);
    EXPECT_FALSE(e.pushToListenCleared);
    // A mode item with no encoding, 7 here, keeps bits 5..7 and clears bits 0..4: 0xFF becomes
    // 0xE0.
    EXPECT_EQ(SwitchModeClick(0xFF, 7).byte, 0xE0);
}

TEST(FunctionSwitch, PushToListenForcesVibrate)
{
    // "Selective Call" with "Tone", then push to listen ticked.
    uint8_t b = FunctionSwitchByte(kModeSelectiveCall, 0, false);
    // Ticking push to listen forces the alert type to Vibrate and locks the alert type list.
    const auto p = PushToListenClick(b, true);
    EXPECT_EQ(p.alertItem, kAlertVibrate);
    EXPECT_FALSE(p.alertTypeEnabled);
    EXPECT_EQ(DecodeFunctionSwitch(p.byte), (SwitchSelections{kModeSelectiveCall, kAlertVibrate, true}));
    // Monitor un-ticks it and unlocks the list; the alert type stays Vibrate.
    const auto m = SwitchModeClick(p.byte, kModeMonitor);
    EXPECT_TRUE(m.pushToListenCleared);
    EXPECT_TRUE(m.alertTypeEnabled);
    EXPECT_FALSE(m.pushToListenEnabled);
    EXPECT_EQ(DecodeFunctionSwitch(m.byte), (SwitchSelections{kModeMonitor, kAlertVibrate, false}));
    // AlertTypeClick replaces the alert bits in the given byte; item 2 on the monitor byte gives
    // 0x60.
    EXPECT_EQ(AlertTypeClick(m.byte, 2), 0x60);
}

TEST(FunctionSwitch, LoadingRunsTheClicksInOrder)
{
    // The second argument is the item the mode list showed before loading. 0x25 decodes as
    // Selective Call, and replaying that click clears bit 2, which gives 0x21.
    auto v = ShowFunctionSwitch(0x25, kModeMonitor);
    EXPECT_EQ(v.byte, 0x21);
    EXPECT_EQ(v.modeItem, kModeSelectiveCall);
    EXPECT_EQ(v.alertItem, 0);
    EXPECT_EQ(v.pushToListenEnabled, true);
    // Push to listen with "Tone" stored: the box locks the list, the stored alert type is shown again.
    v = ShowFunctionSwitch(0xA1, kModeMonitor);
    EXPECT_TRUE(v.pushToListen);
    EXPECT_FALSE(v.alertTypeEnabled);
    EXPECT_EQ(v.alertItem, 0);
    EXPECT_EQ(v.byte, 0xA1);
    // Push to listen on a monitor switch is cleared.
    v = ShowFunctionSwitch(0xC0, kModeSelectiveCall);
    EXPECT_FALSE(v.pushToListen);
    EXPECT_EQ(v.byte, 0x40);
    // A byte whose mode names no item leaves the list on the item it shows,
    // and that item's click rewrites bits 0..4 (bit 2 included).
    struct Unnamed {
        uint8_t byte;
        int shown;
        uint8_t after;
        bool ptl, ptlEnabled, first, second;
    };
    // Each case gives the stored byte, the item shown before loading, the byte after loading, and
    // the expected push to listen state and channel visibility.
    const Unnamed unnamed[] = {
        {0x23, kModeSelectiveCall, 0x21, false, true, true, false},  // class 3
        {0x27, kModeMonitor, 0x20, false, false, true, false},       // class 3, bit 2
        {0x5A, kModeNormalScan, 0x42, false, false, false, false},   // scan type 3
        {0x5A, kModeSilentScan, 0x4A, false, true, false, false},
        {0xA3, kModePriorityScan, 0x32, false, false, true, true},   // push to listen cleared by the mode
        {0xA3, kModeSelectiveCall, 0xA1, true, true, true, false},   // kept; the stored "Tone" shown again
    };
    for (const auto& c : unnamed) {
        SCOPED_TRACE(testing::Message() << int(c.byte) << " shown " << c.shown);
        v = ShowFunctionSwitch(c.byte, c.shown);
        EXPECT_FALSE(v.modeItem);
        EXPECT_EQ(v.byte, c.after);
        EXPECT_EQ(v.pushToListen, c.ptl);
        EXPECT_EQ(v.pushToListenEnabled, c.ptlEnabled);
        EXPECT_EQ(v.firstChannelVisible, c.first);
        EXPECT_EQ(v.secondChannelVisible, c.second);
    }
    // Nothing shown: bits 0..4 cleared, the rest kept.
    v = ShowFunctionSwitch(0x27, -1);
    EXPECT_EQ(v.byte, 0x20);
    EXPECT_FALSE(v.firstChannelVisible);

    // From 0xF5, item 1 gives 0xE1 and enables push to listen. Item 0 gives 0x60, clearing bit 7
    // and unticking push to listen.
    auto o = OneChannelModeClick(0xF5, 1);
    EXPECT_EQ(o.byte, 0xE1);
    EXPECT_TRUE(o.pushToListenEnabled);
    o = OneChannelModeClick(0xF5, 0);
    EXPECT_EQ(o.byte, 0x60);
    EXPECT_TRUE(o.pushToListenCleared);
}

TEST(ScanChannels, PairsStayDifferent)
{
    // The second list leaves out the first channel. Pair 0 stores 3 for F3 at 400 and the first
    // channel left, F1, at 401.
    auto c = ScanFirstChannelClick(0, "F3");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->secondItems, (std::vector<std::string>{"F1", "F2", "F4", "F5"}));
    EXPECT_EQ(c->writes, (ImageWrites{{400, 3}, {401, 1}}));
    c = ScanFirstChannelClick(5, "F1");
    // Pair 5 lives at 794/795; with F1 taken first, F2 becomes the second channel.
    EXPECT_EQ(c->writes, (ImageWrites{{794, 1}, {795, 2}}));
    EXPECT_EQ(ScanSecondChannelClick(7, "F5"), (ByteWrite{799, 5}));

    PagerImage image = FactoryImage();
    image.setByte(400, 3);
    image.setByte(401, 4);
    // The second channel's item indexes the list it is given: stored 4 is F4, which is item 2 in
    // {F1, F2, F4, F5}.
    auto v = ShowScanChannels(image, 0, {"F1", "F2", "F4", "F5"});
    EXPECT_EQ(v.firstItem, 2);
    EXPECT_EQ(v.secondItem, 2);
    image.setByte(400, 0xFF);
    // An unset first channel (0xFF) shows no item, and the second channel is read against the full
    // list, with F4 as item 3.
    v = ShowScanChannels(image, 0, kScanChannelItems);
    EXPECT_FALSE(v.firstItem);
    EXPECT_EQ(v.secondItem, 3);
}

} // namespace
