// The call rows and the switch duties of the channel pages driven like a
// user, and what the refresh from the image shows on them.

#include "FormFixture.h"

#include "ImageLayout.h"
#include "ToneCodec.h"

using namespace nq;

namespace {

// Reports whether an image offset falls inside one of the call's own tone fields. Each tone has a
// tenths field and a code field, and each field is two bytes wide, so the test matches both the
// base offset and the base plus one.
bool IsToneField(int offset, int ch, CallRef call)
{
    // A group call is checked for one tone only; a plain call is checked for tone 1 and tone 2.
    for (int tone = 0; tone < (call.group ? 1 : 2); ++tone)
        for (int base : {layout::ToneTenthsOffset(ch, call, tone), layout::ToneCodeOffset(ch, call, tone)})
            if (offset == base || offset == base + 1)
                return true;
    return false;
}

} // namespace

// Clicking a call's enable box twice sets and then clears one bit of the image. The row's controls
// follow that bit, and no message is raised either way.
TEST(CallRowEditors, EnableBitsAndRowEnabling)
{
    struct Case {
        const char* name;
        bool group;
        int index;
        int offset;
        int bit;
    };
    // For example, "call #3" is index 2 on F1 and lives in bit 2 of byte 88, so the click ORs 0x04
    // into that byte. "call #10" is index 9 and uses bit 1 of byte 89.
    const Case cases[] = {
        {"call #3", false, 2, 88, 2},
        {"call #10", false, 9, 89, 1},
        {"group call #5", true, 4, 89, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh fixture, so each one starts from the factory image, where only
        // call #1 is on.
        FormFixture f;
        const CallRef call = c.group ? CallRef::Group(c.index) : CallRef::Call(c.index);
        const auto r = CallRowControlsOf(f.a(), 0, call);
        EXPECT_TRUE(!r.panel->isEnabled() && !r.duty[0]->isEnabled());

        const PagerImage before = f.image();
        f.Click(r.enable);
        // The expected value ORs the bit into the byte's old value, so the other calls sharing
        // that byte must keep their bits.
        EXPECT_EQ(f.byte(c.offset), before.byte(c.offset) | (1 << c.bit));
        // Nothing else but the call's own tones (stored again, new codes).
        for (int o : ChangedOffsets(before, f.image()))
            EXPECT_TRUE(o == c.offset || IsToneField(o, 0, call)) << o;
        EXPECT_TRUE(r.panel->isEnabled() && r.tone1->isEnabled() && r.toneType->isEnabled() && r.priority->isEnabled());
        EXPECT_TRUE(r.dutyPanels[0]->isEnabled() && r.dutyPanels[1]->isEnabled() && r.duty[7]->isEnabled());
        EXPECT_FALSE(r.pattern->isEnabled());   // tone type "Standard"
        EXPECT_FALSE(r.alertTime->isEnabled()); // fixed alert time off (byte 410 = 255)

        // The second click must restore the byte exactly, not merely clear the row.
        f.Click(r.enable);
        EXPECT_EQ(f.byte(c.offset), before.byte(c.offset));
        EXPECT_TRUE(!r.panel->isEnabled() && !r.duty[0]->isEnabled() && !r.dutyPanels[1]->isEnabled());
        EXPECT_TRUE(f.sink.entries.isEmpty());
    }
}

// A call whose tone lies within the conflict spacing of another call is still switched on. The
// user gets one message, and the stored tone is left as it was.
TEST(CallRowEditors, EnablingACallTooCloseToAnotherStaysOnWithTheMessage)
{
    FormFixture f;
    f.SetTone(ToneSlotRef::Tone1(0, 1), 12900); // within 1285.8 Hz +- 3.1 %
    f.SetTone(ToneSlotRef::Tone2(0, 1), 20000);
    f.image().setByte(368, 7);
    // SetToneSystem writes byte 413 and then refreshes, so the form reads the new tone system
    // before the click.
    f.SetToneSystem(254);
    f.session.DecoderBandwidth = 15;
    f.Click(f.a().chkCall[0][1]);
    EXPECT_TRUE(f.a().chkCall[0][1]->isChecked());
    // 0x03 means bits 0 and 1 are set: call #1 from the factory image plus call #2 just clicked.
    EXPECT_EQ(f.byte(88), 0x03);
    ASSERT_EQ(f.sink.texts().size(), 1);
    EXPECT_TRUE(f.sink.texts().first().contains(QStringLiteral("(spacing = bandwidth*2 + 0.001)")));
    // No conflict is left pending, and the tone stays 12900 tenths, shown as "1290.0".
    EXPECT_EQ(f.session.PendingToneConflict, 0);
    EXPECT_EQ(int(f.u16(ToneSlotRef::Tone1(0, 1).tenthsOffset())), 12900);
    EXPECT_EQ(f.a().edtT1[0][1]->text(), QStringLiteral("1290.0"));
}

// The pattern letters are packed one per nibble into two words, with A=1 through D=4 and '-' as 0,
// first letter in the high nibble. For example, "AB------" gives 0x1200 and 0x0000, and "DDAAAAAA"
// gives 0x4411 and 0x1111.
TEST(CallRowEditors, ToneTypeAndPattern)
{
    FormFixture f;
    view::Edit* pattern = f.a().edtPatten[0][0];
    // Item 2 writes 2 into the low two bits of byte 432, and that item enables the pattern box.
    f.Pick(f.a().cboTType[0][0], 2);
    EXPECT_EQ(f.byte(432) & 0x03, 2);
    EXPECT_TRUE(pattern->isEnabled());

    // Lower case is taken as upper case, and the text is padded with '-' to eight letters.
    ASSERT_TRUE(f.Type(pattern, QStringLiteral("ab")));
    EXPECT_EQ(pattern->text(), QStringLiteral("AB------"));
    EXPECT_EQ(f.u16(144), 0x1200);
    EXPECT_EQ(f.u16(146), 0x0000);

    // Wrong letters are refused with a warning; a full box drops keys.
    ASSERT_TRUE(f.Enter(pattern));
    // The 'x' is refused with one warning, and both 'd' keys are kept as "D".
    f.Keys(pattern, QStringLiteral("dxd"));
    EXPECT_EQ(pattern->text(), QStringLiteral("DD"));
    ASSERT_EQ(f.sink.entries.size(), 1);
    EXPECT_EQ(f.sink.entries[0].text, QStringLiteral("Please input A~D or - !"));
    EXPECT_EQ(f.sink.entries[0].caption, QStringLiteral("Warning!"));
    EXPECT_EQ(f.sink.entries[0].icon, MessageIcon::Error);
    // The box already holds "DD", so six A's fill it to eight and the final B is dropped without a
    // message.
    f.Keys(pattern, QStringLiteral("AAAAAAB"));
    EXPECT_EQ(pattern->text(), QStringLiteral("DDAAAAAA"));
    EXPECT_TRUE(f.HasFocus(pattern)); // this filter only drops
    // The pattern reaches the image only once Return sends the focus to the sink.
    f.Press(pattern, Qt::Key_Return);
    EXPECT_TRUE(f.FocusInSink());
    EXPECT_EQ(f.u16(144), 0x4411);
    EXPECT_EQ(f.u16(146), 0x1111);

    // The other filter (call #1 of F2) ends the edit on a key past eight.
    f.Pick(f.a().cboTType[1][0], 2);
    // The ninth key ends the edit on its own, leaving eight C's, stored as 0x3333 at offset 288.
    view::Edit* f2 = f.a().edtPatten[1][0];
    ASSERT_TRUE(f.Enter(f2));
    f.Keys(f2, QStringLiteral("CCCCCCCCD"));
    EXPECT_TRUE(f.FocusInSink());
    EXPECT_EQ(f2->text(), QStringLiteral("CCCCCCCC"));
    EXPECT_EQ(f.u16(288), 0x3333);

    // Back to "Continuous": the pattern box is disabled again.
    f.Pick(f.a().cboTType[0][0], 1);
    EXPECT_FALSE(pattern->isEnabled());
    EXPECT_EQ(f.byte(432), 0x01);
    // The single entry is still the earlier warning; switching the tone type back raises nothing
    // new.
    EXPECT_EQ(f.sink.entries.size(), 1);
}

TEST(CallRowEditors, AlertSeconds)
{
    struct Case {
        const char* typed;
        int stored; // -1: the 1.0 s of "FIXED" kept
        const char* message;
        const char* shown;
    };
    // A stored value is the number of half seconds: 2.5 s gives 5 and 120 s gives 240. Values
    // outside 0.5 to 120.0, or off the 0.5 s grid, leave the byte at 2, which is the 1.0 s that
    // picking "FIXED" writes.
    const Case cases[] = {
        {"2.5", 5, "", "2.5"},
        {"120", 240, "", "120.0"},
        {"0.4", -1, "Please insert a number between 0.5 to 120.0", "0.4"},
        {"120.5", -1, "Please insert a number between 0.5 to 120.0", "120.5"},
        {"2.3", -1, "The interval is 0.5 second.", "1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FormFixture f;
        // Byte 410 set to 254 turns the fixed alert time on, so the alert-time list of an enabled
        // row is enabled.
        f.image().setByte(410, 254);
        f.Refresh();
        // Channel index 4 is page F5; its call #1 is on in the factory image.
        const auto r = CallRowControlsOf(f.a(), 4, CallRef::Call(0)); // F5 call #1
        EXPECT_TRUE(r.alertTime->isEnabled());
        EXPECT_TRUE(r.seconds->isHidden());
        const int offset = layout::AlertTimeOffset(4, CallRef::Call(0));

        f.Pick(r.alertTime, 1);
        EXPECT_EQ(f.byte(offset), 2);
        EXPECT_TRUE(!r.seconds->isHidden() && !r.secondsUnit->isHidden());
        EXPECT_EQ(r.seconds->text(), QStringLiteral("1.0"));

        ASSERT_TRUE(f.Enter(r.seconds));
        f.Keys(r.seconds, QLatin1String(c.typed));
        f.Press(r.seconds, Qt::Key_Return);
        EXPECT_EQ(f.byte(offset), c.stored < 0 ? 2 : c.stored);
        EXPECT_EQ(r.seconds->text(), QLatin1String(c.shown));
        const QString message = QLatin1String(c.message);
        EXPECT_EQ(f.sink.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // A range message puts the focus back into the box with the typed text kept. The interval
        // message instead resets the text to "1.0" and leaves the focus in the sink.
        const bool focusBack = message.startsWith(QStringLiteral("Please"));
        EXPECT_EQ(f.HasFocus(r.seconds), focusBack);
        EXPECT_EQ(f.FocusInSink(), !focusBack);

        // The focus is left first, so picking item 0 starts from no open edit. Item 0 writes 0 and
        // hides both the seconds box and its unit.
        f.Leave();
        f.Pick(r.alertTime, 0);
        EXPECT_EQ(f.byte(offset), 0);
        EXPECT_TRUE(r.seconds->isHidden() && r.secondsUnit->isHidden());
    }
}

TEST(CallRowEditors, FixedAlertTimeSwitchedOffAndOn)
{
    FormFixture f;
    // Off (factory, byte 410 = 255): every list disabled, enabled calls too.
    auto disabled = [](view::Combo* c, int, int) { EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString(); };
    ForEachControl(f.a().cboATime, disabled);
    ForEachControl(f.a().cboGATime, disabled);

    f.image().setByte(410, 254);
    f.image().setByte(layout::AlertTimeOffset(0, CallRef::Call(0)), 5);
    f.image().setByte(layout::AlertTimeOffset(1, CallRef::Group(1)), 7);
    f.image().setByte(layout::AlertTimeOffset(2, CallRef::Call(0)), 9);
    f.Refresh();
    EXPECT_TRUE(f.a().cboATime[0][0]->isEnabled());
    EXPECT_FALSE(f.a().cboATime[0][1]->isEnabled()); // call #2 is off
    // The stored 5 half seconds show as "2.5".
    EXPECT_EQ(f.a().edtATime[0][0]->text(), QStringLiteral("2.5"));

    ASSERT_TRUE(f.form.links.refreshAlertTimes);
    // Switching the fixed alert time off and calling the link zeroes the F1 and F2 bytes set
    // above. The F3 byte keeps its 9.
    f.image().setByte(410, 255);
    f.form.links.refreshAlertTimes();
    EXPECT_EQ(f.byte(layout::AlertTimeOffset(0, CallRef::Call(0))), 0);
    EXPECT_EQ(f.byte(layout::AlertTimeOffset(1, CallRef::Group(1))), 0);
    EXPECT_EQ(f.byte(layout::AlertTimeOffset(2, CallRef::Call(0))), 9);
    EXPECT_EQ(f.a().cboATime[0][0]->currentIndex(), 0);
    EXPECT_TRUE(f.a().edtATime[0][0]->isHidden());
    EXPECT_FALSE(f.a().cboATime[0][0]->isEnabled());

    f.image().setByte(410, 254);
    f.form.links.refreshAlertTimes();
    EXPECT_TRUE(f.a().cboATime[1][0]->isEnabled());
    EXPECT_FALSE(f.a().cboATime[1][2]->isEnabled());
}

TEST(CallRowEditors, PriorityBits)
{
    FormFixture f;
    // 0x03 in byte 89 turns on calls #9 and #10 (indices 8 and 9).
    f.image().setByte(89, 0x03); // calls #9 and #10 on
    f.Refresh();
    for (int k : {8, 9}) {
        const PagerImage before = f.image();
        f.Click(f.a().chkPriority[0][size_t(k)]);
        // Priority flags sit two bytes apart, at 448 for index 8 and 450 for index 9. The flag is
        // bit 7, and the click changes no other byte.
        const int offset = k == 8 ? 448 : 450;
        EXPECT_EQ(ChangedOffsets(before, f.image()), std::vector<int>{offset});
        EXPECT_EQ(f.byte(offset), before.byte(offset) | 0x80);
    }
    f.a().chkGPriority[3][2]->setEnabled(true);
    // 0x10 in byte 745 turns on group call #3 of F4, whose priority flag is bit 7 of byte 1048.
    f.image().setByte(745, 0x10); // group call #3 of F4 on
    f.Refresh();
    f.Click(f.a().chkGPriority[3][2]);
    EXPECT_EQ(f.byte(1024 + 20 + 4), 0x80);
}

TEST(CallRowEditors, DutyHeadersAndBoxes)
{
    FormFixture f;
    view::Check* headerC = f.a().chkDuty[0][2];
    EXPECT_TRUE(headerC->isChecked());
    const PagerImage before = f.image();
    f.Click(headerC);
    // A set bit in byte 1101 marks one of F1's switches off. Unchecking header 2 writes 0x04, and
    // every call and group box of that switch is disabled while switch 3 stays usable.
    EXPECT_EQ(ChangedOffsets(before, f.image()), std::vector<int>{1101});
    EXPECT_EQ(f.byte(1101), 0x04);
    for (int k = 0; k < kCallCount; ++k)
        EXPECT_FALSE(f.a().chkS[0][2][size_t(k)]->isEnabled()) << k;
    for (int g = 0; g < kGroupCallCount; ++g)
        EXPECT_FALSE(f.a().chkGS[0][2][size_t(g)]->isEnabled()) << g;
    EXPECT_TRUE(f.a().chkS[0][3][0]->isEnabled());
    f.Click(headerC);
    EXPECT_EQ(f.byte(1101), 0x00);
    // Checking the header again re-enables the boxes only for calls that are on.
    EXPECT_TRUE(f.a().chkS[0][2][0]->isEnabled());  // call #1 is on
    EXPECT_FALSE(f.a().chkS[0][2][1]->isEnabled()); // call #2 is off

    struct Box {
        int ch;
        int sw;
        CallRef call;
        int offset;
        int bit;
    };
    // A cleared bit means the call is not served on that switch. Each box clears its bit on the
    // first click, and the second click restores the whole image.
    const Box boxes[] = {
        {0, 1, CallRef::Call(9), 1363, 1},
        {0, 1, CallRef::Call(8), 1363, 0},
        {2, 4, CallRef::Group(3), 1401, 5},
    };
    f.image().setByte(89, 0x03);
    f.image().setByte(601, 0x20);
    f.Refresh();
    for (const Box& b : boxes) {
        // The trace key joins offset and bit, so byte 1363 bit 1 reads 13631.
        SCOPED_TRACE(b.offset * 10 + b.bit);
        view::Check* box = b.call.group ? f.a().chkGS[b.ch][b.sw][b.call.index] : f.a().chkS[b.ch][b.sw][b.call.index];
        EXPECT_TRUE(box->isEnabled());
        const PagerImage was = f.image();
        f.Click(box);
        EXPECT_EQ(ChangedOffsets(was, f.image()), std::vector<int>{b.offset});
        EXPECT_EQ(f.byte(b.offset), was.byte(b.offset) & ~(1 << b.bit));
        f.Click(box);
        EXPECT_TRUE(f.image() == was);
    }
    // Bit 7 of byte 1363 belongs to no box and stays set after the clicks.
    EXPECT_EQ(f.byte(1363) & 0x80, 0x80); // the unused bit is kept
}

TEST(CallRowEditors, RefreshOfTheFactoryImage)
{
    FormFixture f;
    const PagerImage before = f.image();
    f.Refresh();
    // Refreshing from the factory image must not write anything back into it.
    EXPECT_TRUE(f.image() == before);
    EXPECT_TRUE(f.form.radToneSystem0->isChecked());
    for (int ch = 0; ch < kChannelCount; ++ch) {
        SCOPED_TRACE(ch);
        for (int k = 0; k < kCallCount; ++k) {
            SCOPED_TRACE(k);
            const auto r = CallRowControlsOf(f.a(), ch, CallRef::Call(k));
            EXPECT_EQ(r.tone1->text(), QStringLiteral("1285.8"));
            EXPECT_EQ(r.tone2->text(), QStringLiteral("879.0"));
            EXPECT_EQ(r.pattern->text(), QStringLiteral("ABCDABCD"));
            EXPECT_EQ(r.toneType->currentIndex(), 0);
            EXPECT_EQ(r.enable->isChecked(), k == 0);
            EXPECT_EQ(r.panel->isEnabled(), k == 0);
            EXPECT_FALSE(r.priority->isChecked());
            EXPECT_EQ(r.alertTime->currentIndex(), 0);
            EXPECT_TRUE(r.seconds->isHidden());
            for (const view::Check* d : r.duty)
                EXPECT_TRUE(d->isChecked());
        }
        for (int g = 0; g < kGroupCallCount; ++g) {
            const auto r = CallRowControlsOf(f.a(), ch, CallRef::Group(g));
            EXPECT_EQ(r.tone1->text(), QStringLiteral("1285.8"));
            EXPECT_FALSE(r.enable->isChecked());
        }
        for (const view::Check* h : f.a().chkDuty[size_t(ch)])
            EXPECT_TRUE(h->isChecked());
    }
}

TEST(CallRowEditors, RefreshOfAChangedImage)
{
    FormFixture f;
    PagerImage& im = f.image();
    im.setByte(413, 0);
    f.SetTone(ToneSlotRef::Group(4, 4), 34870);
    f.SetTone(ToneSlotRef::Tone2(3, 9), 2885);
    for (int i = 0; i < 4; ++i)
        im.setByte(1272 + i, i == 0 ? 0x44 : 0x00); // F4 group call #5: DD------
    im.setByte(1075, 240);                             // F5 call #10: FIXED 120 s
    // Byte 1074 holds tone type 2 in its low bits and the priority flag as 0x80.
    im.setByte(1074, 0x82);                            // F5 call #10: "User define", priority
    im.setByte(889, 0x02);                             // F5 call #10 on
    im.setByte(410, 254);
    im.setByte(1149, 0x80);         // F2: SW-H off
    im.setByte(1376 + 2 * 3, 0xFE); // F2 SW-D: call #1 not served
    f.Refresh();
    EXPECT_TRUE(f.form.radToneSystem0->isChecked());
    // Tone system 0 is shown from byte 413, and the refresh leaves that byte at 0.
    EXPECT_EQ(im.byte(413), 0);
    EXPECT_EQ(f.a().edtGT[4][4]->text(), QStringLiteral("3487.0"));
    EXPECT_EQ(f.a().edtT2[3][9]->text(), QStringLiteral("288.5"));
    EXPECT_EQ(f.a().edtGPatten[3][4]->text(), QStringLiteral("DD------"));
    const auto r = CallRowControlsOf(f.a(), 4, CallRef::Call(9));
    EXPECT_TRUE(r.enable->isChecked() && r.panel->isEnabled() && r.pattern->isEnabled() && r.alertTime->isEnabled());
    EXPECT_EQ(r.toneType->currentIndex(), 2);
    EXPECT_TRUE(r.priority->isChecked());
    EXPECT_EQ(r.alertTime->currentIndex(), 1);
    EXPECT_EQ(r.seconds->text(), QStringLiteral("120.0"));
    EXPECT_FALSE(r.seconds->isHidden());
    EXPECT_FALSE(f.a().chkDuty[1][7]->isChecked());
    EXPECT_FALSE(f.a().chkS[1][7][0]->isEnabled());
    EXPECT_TRUE(f.a().chkS[1][6][0]->isEnabled());
    EXPECT_FALSE(f.a().chkS[1][3][0]->isChecked());
    EXPECT_TRUE(f.a().chkS[1][3][1]->isChecked());

    // 254 selects the second radio button and 253 the third.
    for (auto [byte, radio] : {std::pair{254, f.form.radToneSystem1}, std::pair{253, f.form.radToneSystem2}}) {
        f.SetToneSystem(uint8_t(byte));
        EXPECT_TRUE(radio->isChecked()) << byte;
    }
    f.image().setByte(1376 + 2 * 3, 0xFF);
    f.Refresh();
    EXPECT_TRUE(f.a().chkS[1][3][0]->isChecked());
    // A refresh after restoring 0xFF checks the box again and writes nothing back.
    EXPECT_EQ(f.byte(1382), 0xFF);
}

TEST(CallRowEditors, ActivatingAChannelPageAppliesItsEnables)
{
    FormFixture f;
    // 0x11 sets bits 0 and 4 of byte 744, turning on calls #1 and #5 of F4. The controls stay
    // stale until that page is activated, and F5's page is left unchanged.
    f.image().setByte(744, 0x11); // F4: calls #1 and #5 on
    EXPECT_FALSE(f.a().chkCall[3][4]->isChecked());
    f.ShowPage(f.form.channelPages[3].tab);
    EXPECT_TRUE(f.a().chkCall[3][4]->isChecked());
    EXPECT_TRUE(f.a().panCall[3][4]->isEnabled());
    EXPECT_FALSE(f.a().chkCall[4][4]->isChecked());
}
