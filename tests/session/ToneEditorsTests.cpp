// The tone boxes of the channel pages driven like a user: typing through the
// key filter, leaving, the checks of each tone system with their messages,
// the hint, the tone-system buttons, and what a pick from a tone table or a
// cancel does to the box.

#include "FormFixture.h"

#include "ToneCodec.h"

using namespace nq;

namespace {

// The last sentence of every refusal for an equal tone or for the spacing rule.
const QString kRestored = QStringLiteral("The original tone frequency is restored.");
// This part appears only in a spacing refusal, not in an equal-tone one.
const QString kSpacingNote = QStringLiteral("(spacing = bandwidth*2 + 0.001)");
// The value of CurrentToneSlot when no tone box of any of the three kinds is in use.
const std::array<int, 3> kNoSlot{-1, -1, -1};

// Factory leaves the image alone; both other scenes give call #2 of F1 a 1000.0 Hz tone 1, and
// only UserSpacing sets bit 1 of byte 88, which the case names treat as call #2 being on.
enum Scene { Factory, UserSpacing, UserSpacingOtherCallOff };
// The single message a case expects, or None for no message at all.
enum Msg { None, Equal, Spacing, Range };

} // namespace

TEST(ToneEditors, ToneLeave)
{
    struct Case {
        const char* name;
        // The tone system byte; the case names tie 255 to Standard, 254 to User and 253 to
        // Plectron.
        int byte413;
        Scene scene;
        ToneKind kind; // of the box, call #1 of F1
        const char* typed;
        int stored; // tenths, -1: image unchanged
        Msg msg;
        const char* rangeText;
        const char* shown;
    };
    // Standard and Plectron give their own limits and User gives 280 to 3500.0; "Plectron 3487
    // stays" and "3487.1 out of range" place the Plectron upper edge exactly at 3487.0.
    const char* stdRange = "Please insert a number between 288.5 to 2468.2";
    const char* plecRange = "Please insert a number between 282.2 to 3487.0";
    const char* userRange = "Please insert a number between 280 to 3500.0";
    const ToneKind t1 = ToneKind::Tone1, t2 = ToneKind::Tone2;
    // The User spacing cases follow the note's formula with a bandwidth of 1.5: 1.5% × 2 + 0.1% =
    // 3.1%, so around call #2's 1000.0 Hz, 1031.0 and 969.0 are accepted and 1030.9 is refused; an
    // exact 1000.0 is accepted. Factory call #1 holds 1285.8 and 879.0, so typing one tone's value
    // into the other box is refused.
    const Case cases[] = {
        {"Standard 1000 fits to 1006.9", 255, Factory, t1, "1000", 10069, None, "", "1006.9"},
        {"Standard 300.6 tie goes up", 255, Factory, t1, "300.6", 3047, None, "", "304.7"},
        {"Standard equal to tone 2", 255, Factory, t1, "879", -1, Equal, "", "1285.8"},
        {"Standard tone 2 equal to tone 1", 255, Factory, t2, "1285.8", -1, Equal, "", "879.0"},
        {"Standard 5 out of range", 255, Factory, t1, "5", -1, Range, stdRange, "05.0"},
        {"Plectron 3400 fits to 3339", 253, Factory, t1, "3400", 33390, None, "", "3339.0"},
        {"Plectron 3487 stays", 253, Factory, t2, "3487.0", 34870, None, "", "3487.0"},
        {"Plectron 3487.1 out of range", 253, Factory, t1, "3487.1", -1, Range, plecRange, "3487.1"},
        {"User equal to tone 2", 254, Factory, t1, "879.0", -1, Equal, "", "1285.8"},
        {"User 3500.1 out of range", 254, Factory, t1, "3500.1", -1, Range, userRange, "3500.1"},
        {"User 1030.9 inside the band", 254, UserSpacing, t1, "1030.9", -1, Spacing, "", "1285.8"},
        {"User 1031.0 outside", 254, UserSpacing, t1, "1031", 10310, None, "", "1031.0"},
        {"User 969.0 outside", 254, UserSpacing, t1, "969", 9690, None, "", "969.0"},
        {"User 1000.0 exact match", 254, UserSpacing, t1, "1000.0", 10000, None, "", "1000.0"},
        {"User band of a call that is off", 254, UserSpacingOtherCallOff, t1, "1030.9", 10309, None, "", "1030.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, so no image bytes, focus or messages carry over.
        FormFixture f;
        if (c.scene != Factory) {
            // Call #2 of F1 holds 1000.0 Hz; its other tone is far away.
            f.SetTone(ToneSlotRef::Tone1(0, 1), 10000);
            f.SetTone(ToneSlotRef::Tone2(0, 1), 20000);
            if (c.scene == UserSpacing)
                f.image().setByte(88, f.image().byte(88) | 0x02);
        }
        f.image().setByte(368, 7); // decoder bandwidth "1.5"
        f.SetToneSystem(uint8_t(c.byte413));
        // The session's bandwidth in tenths, 15 for 1.5, is set to agree with the item byte 368
        // selects.
        f.session.DecoderBandwidth = 15;

        const ToneSlotRef slot{0, c.kind, 0};
        view::Edit* box = c.kind == ToneKind::Tone1 ? f.a().edtT1[0][0] : f.a().edtT2[0][0];
        const PagerImage before = f.image();
        ASSERT_TRUE(f.Type(box, QLatin1String(c.typed)));

        EXPECT_EQ(box->text(), QLatin1String(c.shown));
        // A refused entry must leave the whole image untouched, not just this slot.
        if (c.stored < 0) {
            EXPECT_TRUE(f.image() == before);
        } else {
            // An accepted tone writes its tenths and its encoded form, and the two must agree
            // through EncodeTone.
            EXPECT_EQ(int(f.u16(slot.tenthsOffset())), c.stored);
            EXPECT_EQ(f.u16(slot.codeOffset()), EncodeTone(c.stored));
        }
        const QStringList texts = f.sink.texts();
        // Each leave gives at most one message, whatever the outcome.
        ASSERT_EQ(texts.size(), c.msg == None ? 0 : 1);
        if (c.msg == Range)
            EXPECT_EQ(texts.first(), QLatin1String(c.rangeText));
        if (c.msg == Equal || c.msg == Spacing) {
            EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Tone Frequency Error!")));
            EXPECT_TRUE(texts.first().endsWith(kRestored));
            EXPECT_EQ(texts.first().contains(kSpacingNote), c.msg == Spacing);
            EXPECT_TRUE(texts.first().contains(QStringLiteral("minimum of 1.5%.")));
            EXPECT_EQ(f.sink.entries.first().caption, QStringLiteral("NQ310_5C"));
        }
        // A range refusal keeps the entry and the focus; the others move on.
        EXPECT_EQ(f.HasFocus(box), c.msg == Range);
        EXPECT_EQ(f.FocusInSink(), c.msg != Range);
        // Only a spacing refusal records a pending conflict, and here its value 1 matches the
        // index of call #2.
        EXPECT_EQ(f.session.PendingToneConflict, c.msg == Spacing ? 1 : -1);
        // Either kind of tone conflict clears the slot of this box's kind; every other outcome
        // leaves it at call 0.
        EXPECT_EQ(f.session.CurrentToneSlot[size_t(c.kind)], c.msg == Equal || c.msg == Spacing ? -1 : 0);
    }
}

TEST(ToneEditors, KeyFilterEnterAndTheCorrectedRangeRefusal)
{
    FormFixture f;
    // F2's box is used so the factory F1 values used elsewhere play no part.
    view::Edit* box = f.a().edtT1[1][0]; // F2 call #1
    const ToneSlotRef slot = ToneSlotRef::Tone1(1, 0);
    ASSERT_TRUE(f.Enter(box));
    // The filter drops the leading dot while the box is empty, drops the letter, keeps one dot and
    // a single digit after it, and then drops "6", ".", "7": ".12a34.56.7" becomes "1234.5".
    f.Keys(box, QStringLiteral(".12a34.56.7"));
    EXPECT_EQ(box->text(), QStringLiteral("1234.5"));
    // Return acts like leaving the box: the focus moves to the sink and 1234.5 is fitted to
    // 1217.8.
    f.Press(box, Qt::Key_Return);
    EXPECT_TRUE(f.FocusInSink());
    EXPECT_EQ(int(f.u16(slot.tenthsOffset())), 12178); // nearest standard tone
    EXPECT_EQ(box->text(), QStringLiteral("1217.8"));

    // Refused for its range: the entry stays, formatted, with the focus.
    const PagerImage before = f.image();
    ASSERT_TRUE(f.Type(box, QStringLiteral("5")));
    EXPECT_EQ(box->text(), QStringLiteral("05.0"));
    EXPECT_TRUE(f.HasFocus(box));
    EXPECT_EQ(f.sink.texts(), QStringList{"Please insert a number between 288.5 to 2468.2"});
    // Emptied and left: the stored tone again, nothing written.
    f.Edited(box, {});
    EXPECT_EQ(box->text(), QString());
    f.Leave();
    EXPECT_EQ(box->text(), QStringLiteral("1217.8"));
    EXPECT_TRUE(f.image() == before);
    EXPECT_EQ(f.sink.entries.size(), 1);
}

TEST(ToneEditors, HintFollowsTheToneSystem)
{
    FormFixture f;
    view::Label* hint = f.form.channelPages[0].lblToneTbl;
    for (int system : {255, 254, 253}) {
        SCOPED_TRACE(system);
        f.SetToneSystem(uint8_t(system));
        // Hidden first, so any showing afterwards must come from entering the box.
        hint->hide();
        ASSERT_TRUE(f.Enter(f.a().edtT2[0][0]));
        // Entering empties the box and sets the tone 2 slot (entry 1) to call 0.
        EXPECT_EQ(f.a().edtT2[0][0]->text(), QString());
        EXPECT_EQ(f.session.CurrentToneSlot[1], 0);
        EXPECT_EQ(hint->isHidden(), system == 254);
        f.Leave();
    }
    // In "User" neither a double-click nor F9 asks for a table.
    f.SetToneSystem(254);
    ASSERT_TRUE(f.Enter(f.a().edtT1[0][0]));
    f.form.events().DoubleClick(f.a().edtT1[0][0]);
    // In User, asking for a table returns false and queues no request.
    EXPECT_FALSE(f.form.RequestToneTable());
    EXPECT_TRUE(f.tables.requested.empty());
}

TEST(ToneEditors, SwitchingToPlectronRefitsOnlyF1AndF2)
{
    FormFixture f;
    int durationExits = 0;
    QString durationsSeen;
    // The hook runs during the switch and sees the duration boxes while call #1 still holds its
    // Standard 1285.8, which proves the durations come before the tones are fitted.
    f.form.links.runToneDurationExits = [&] {
        ++durationExits;
        durationsSeen = f.a().edtToneDur[1]->text() + "/" + f.a().edtToneDur[2]->text();
        // The tones are fitted after the durations.
        EXPECT_EQ(int(f.u16(ToneSlotRef::Tone1(0, 0).tenthsOffset())), 12858);
    };
    const PagerImage before = f.image();
    f.Click(f.form.radToneSystem2);

    EXPECT_EQ(f.byte(413), 253);
    EXPECT_EQ(durationExits, 1);
    // Duration box 1 shows whatever byte 412 holds and box 2 shows 25.
    EXPECT_EQ(durationsSeen, QStringLiteral("%1/25").arg(f.byte(412)));
    auto fitted = [&](ToneSlotRef s, int tenths) {
        return f.u16(s.tenthsOffset()) == tenths && f.u16(s.codeOffset()) == EncodeTone(tenths);
    };
    for (int ch = 0; ch < 2; ++ch) {
        for (int k = 0; k < 8; ++k) {
            // On F1 and F2, calls #1..#8 and group calls #1..#4 are refitted to Plectron: 1285.8
            // becomes 1287.0 and 879.0 becomes 871.0, codes included.
            EXPECT_TRUE(fitted(ToneSlotRef::Tone1(ch, k), 12870)) << ch << k;
            EXPECT_TRUE(fitted(ToneSlotRef::Tone2(ch, k), 8710)) << ch << k;
        }
        for (int g = 0; g < 4; ++g)
            EXPECT_TRUE(fitted(ToneSlotRef::Group(ch, g), 12870)) << ch << g;
        EXPECT_EQ(f.a().edtT2[size_t(ch)][7]->text(), QStringLiteral("871.0"));
    }
    // Calls #9, #10, group call #5 and the channels F3..F5 keep their
    // bytes, codes included.
    for (int ch = 0; ch < kChannelCount; ++ch) {
        // Calls #9 and #10 and group call #5 keep their bytes on every channel, and F3..F5 also
        // keep their lower slots.
        std::vector<ToneSlotRef> kept{ToneSlotRef::Tone1(ch, 8), ToneSlotRef::Tone2(ch, 9), ToneSlotRef::Group(ch, 4)};
        if (ch >= 2)
            kept.insert(kept.end(), {ToneSlotRef::Tone1(ch, 0), ToneSlotRef::Tone2(ch, 3), ToneSlotRef::Group(ch, 1)});
        for (const ToneSlotRef& s : kept) {
            EXPECT_EQ(f.u16(s.tenthsOffset()), before.u16(s.tenthsOffset()));
            EXPECT_EQ(f.u16(s.codeOffset()), before.u16(s.codeOffset()));
        }
    }
    EXPECT_TRUE(f.sink.entries.isEmpty());

    // The same re-check serves a change of decoder bandwidth.
    f.form.links.runToneDurationExits = nullptr;
    f.Click(f.form.radToneSystem0);
    // Written straight into the image; the refresh puts it in the box, and recheckTones then fits
    // 1000.0 to the nearest Standard tone, 1006.9.
    f.SetTone(ToneSlotRef::Tone1(1, 2), 10000);
    f.Refresh();
    ASSERT_TRUE(f.form.links.recheckTones);
    f.form.links.recheckTones();
    EXPECT_TRUE(fitted(ToneSlotRef::Tone1(1, 2), 10069));
    EXPECT_EQ(f.a().edtT1[1][2]->text(), QStringLiteral("1006.9"));
}

// ---- tone tables ----------------------------------------------------------------------

TEST(ToneEditors, StandardTablePickAndCancelOnChannelF3)
{
    FormFixture f;
    f.ShowPage(f.form.channelPages[2].tab);
    // Showing F3's page makes 5 the active page code.
    EXPECT_EQ(f.session.ActivePageCode, 5);
    f.Click(f.a().chkCall[2][3]); // call #4 on F3
    view::Edit* box = f.a().edtT2[2][3];
    const ToneSlotRef slot = ToneSlotRef::Tone2(2, 3);

    // A double-click asks for the standard table; the pick lands in the box.
    f.tables.picks = {10924};
    ASSERT_TRUE(f.Enter(box));
    f.form.events().DoubleClick(box);
    EXPECT_EQ(f.tables.requested, std::vector<ToneTable>{ToneTable::Standard});
    f.OpenRequestedTables();
    EXPECT_EQ(f.tables.opened, std::vector<ToneTable>{ToneTable::Standard});
    EXPECT_EQ(box->text(), QStringLiteral("1092.4"));
    EXPECT_EQ(int(f.u16(slot.tenthsOffset())), 10924);
    // A pick writes its tenths, 10924, its code, 0x9207, and the box text, then clears the slot.
    EXPECT_EQ(int(f.u16(slot.codeOffset())), 0x9207);
    EXPECT_EQ(f.session.CurrentToneSlot, kNoSlot);

    // Cancel (F9, Exit): the emptied box shows its stored tone again.
    f.Leave();
    const PagerImage before = f.image();
    ASSERT_TRUE(f.Enter(box));
    EXPECT_EQ(box->text(), QString());
    // With the slot set again by entering the box, RequestToneTable returns true, and a table is
    // opened again.
    EXPECT_TRUE(f.form.RequestToneTable());
    f.OpenRequestedTables();
    EXPECT_EQ(f.tables.opened.size(), 2u);
    EXPECT_EQ(box->text(), QStringLiteral("1092.4"));
    EXPECT_TRUE(f.image() == before);
    EXPECT_EQ(f.session.CurrentToneSlot, kNoSlot);
    EXPECT_TRUE(f.sink.entries.isEmpty());
}

TEST(ToneEditors, APickLandsOnlyInTheBoxTheUserIsIn)
{
    FormFixture f;
    // Tone 1 of call #1 entered and left, then tone 2 entered: both slots
    // are set, the pick is for tone 2.
    ASSERT_TRUE(f.Enter(f.a().edtT1[0][0]));
    ASSERT_TRUE(f.Enter(f.a().edtT2[0][0]));
    // Tone 1 was entered and never left, so both slots point at call #1; the pick still lands only
    // in tone 2, and tone 1 keeps its factory 1285.8.
    EXPECT_EQ(f.session.CurrentToneSlot, (std::array<int, 3>{0, 0, -1}));
    f.tables.picks = {10924};
    EXPECT_TRUE(f.form.RequestToneTable());
    f.OpenRequestedTables();
    EXPECT_EQ(int(f.u16(ToneSlotRef::Tone2(0, 0).tenthsOffset())), 10924);
    EXPECT_EQ(int(f.u16(ToneSlotRef::Tone1(0, 0).tenthsOffset())), 12858);
    EXPECT_TRUE(f.sink.entries.isEmpty());
}

TEST(ToneEditors, PlectronTablePicksOnF1AndOnF3)
{
    FormFixture f;
    f.Click(f.form.radToneSystem2);
    view::Edit* box = f.a().edtT1[0][0];
    f.tables.picks = {34870};
    ASSERT_TRUE(f.Enter(box));
    EXPECT_TRUE(f.form.RequestToneTable());
    // With Plectron chosen, RequestToneTable asks for the Plectron table, not the Standard one.
    EXPECT_EQ(f.tables.requested, std::vector<ToneTable>{ToneTable::Plectron});
    f.OpenRequestedTables();
    EXPECT_EQ(int(f.u16(ToneSlotRef::Tone1(0, 0).tenthsOffset())), 34870);
    EXPECT_EQ(int(f.u16(ToneSlotRef::Tone1(0, 0).codeOffset())), 0xB987);
    EXPECT_EQ(box->text(), QStringLiteral("3487.0"));
    f.Leave();

    // A pick on F3..F5 fills the box as on F1 and F2.
    f.ShowPage(f.form.channelPages[2].tab);
    view::Edit* f3 = f.a().edtT1[2][0];
    // Plectron's lowest value, 282.2, picked on F3 is written with its code just as it would be on
    // F1.
    f.tables.picks = {2822};
    ASSERT_TRUE(f.Enter(f3));
    EXPECT_TRUE(f.form.RequestToneTable());
    f.OpenRequestedTables();
    EXPECT_EQ(f.tables.opened, (std::vector<ToneTable>{ToneTable::Plectron, ToneTable::Plectron}));
    EXPECT_EQ(int(f.u16(ToneSlotRef::Tone1(2, 0).tenthsOffset())), 2822);
    EXPECT_EQ(int(f.u16(ToneSlotRef::Tone1(2, 0).codeOffset())), 0x84A7);
    EXPECT_EQ(f3->text(), QStringLiteral("282.2"));
    EXPECT_EQ(f.session.CurrentToneSlot, kNoSlot);
    f.Leave();
}
