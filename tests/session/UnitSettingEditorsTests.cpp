// The unit settings of the form driven like a user: battery levels and
// power save, the Setting page's options, reset control, delay, tonalities,
// function switches, One Channel and fixed alert time, the decoder timing
// values, the refresh from the factory image and the commit of an edit when
// the mouse moves over a bare area.

#include "FormFixture.h"

#include "UnitSettingEditors.h"

using namespace nq;

namespace {

// The four texts are compared whole, so they must match the form's wording character for
// character, including its spelling.
const QString kNumeric = QStringLiteral("Please insert a numeric!");
const QString kRange255 = QStringLiteral("Please insert a number between 0 to 255");
const QString kScanLimit = QStringLiteral("Priority ScanF1 x (Battery Save2 x 10ms) must less than 30000 ms !");
const QString kGaugeOrder = QStringLiteral("You must let Level-High > Level-Med > Level-Low !");

// Turns a table row's message into the list the sink is expected to hold; an empty text means no
// message at all, not one empty message.
QStringList Messages(const QString& one)
{
    return one.isEmpty() ? QStringList{} : QStringList{one};
}

struct Units : FormFixture {
    // Reads n consecutive image bytes starting at offset, so a multi-byte field can be compared
    // against a vector literal in one assertion.
    std::vector<int> bytes(int offset, int n)
    {
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
            out.push_back(byte(offset + i));
        return out;
    }
    // Streams the item text on failure, so a list that lacks the item names it instead of failing
    // silently.
    void Choose(view::Combo* list, const char* item) { EXPECT_TRUE(Pick(list, QLatin1String(item))) << item; }
};

} // namespace

// ---- battery ---------------------------------------------------------------

TEST(UnitSettingEditors, GaugeLevelsMustStayOrdered)
{
    Units f;
    f.ShowPage(f.form.tabAdvance);
    // Level-Med equal to Level-High (3.95 V): refused, the list shows the
    // stored level again and the image keeps it.
    f.Choose(f.form.cboBatMed, "3.95V");
    // Exactly one message is expected, so the refusal must not also raise a second warning from
    // the list reverting.
    EXPECT_EQ(f.sink.texts(), QStringList{kGaugeOrder});
    EXPECT_EQ(f.form.cboBatMed->currentText(), QStringLiteral("3.75V"));
    EXPECT_EQ(f.byte(392), 213);
    EXPECT_TRUE(f.HasFocus(f.form.cboBatMed));

    f.sink.clear();
    // Low is lowered before High is raised, so each step keeps High > Med > Low and neither choice
    // is refused.
    f.Choose(f.form.cboBatLow, "3.60V");
    f.Choose(f.form.cboBatHigh, "4.15V");
    EXPECT_TRUE(f.sink.entries.isEmpty());
    EXPECT_EQ(f.byte(391), 204);
    EXPECT_EQ(f.byte(390), 204);
    EXPECT_EQ(f.byte(393), 236);

    // Byte 284 holds a list code, not minutes: 30 min stores 60 here, and a stored 7 later has no
    // item at all.
    f.Choose(f.form.cboPeriodBat, "30 min");
    EXPECT_EQ(f.byte(284), 60);
}

TEST(UnitSettingEditors, PriorityScanPeriod)
{
    struct Case {
        const char* name;
        const char* batterySave2;
        const char* period;
        int count;
    };
    // The count in byte 394 is the period divided by Battery Save2 × 10 ms: 25 gives 250 ms, so 1
    // s gives 4, 0.5 s gives 2 and 2 s gives 8; 200 gives 2 s, so 0.5 s divides to 0, which is
    // raised to 1.
    const Case cases[] = {
        {"250 ms, 1 s", "25", "1 Second", 4},
        {"250 ms, 0.5 s", "25", "0.5 Second", 2},
        {"250 ms, 2 s", "25", "2 Second", 8},
        {"2 s, 0.5 s gives 0, kept as 1", "200", "0.5 Second", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Units f;
        // Battery Save2 is typed before the Setting page is shown, so the count is derived from
        // the stored byte 385, not from anything on that page.
        ASSERT_TRUE(f.Type(f.form.edtBS_Period1, QLatin1String(c.batterySave2)));
        EXPECT_EQ(f.byte(385), QString::fromLatin1(c.batterySave2).toInt());
        f.ShowPage(f.form.tabSetting);
        f.Choose(f.form.cboCircle, c.period);
        EXPECT_EQ(f.byte(394), c.count);
        // The count edit is kept in step with byte 394, so the list and the edit never disagree
        // after a choice.
        EXPECT_EQ(f.form.edtPriorityScanF1->text(), QString::number(c.count));
        EXPECT_TRUE(f.sink.entries.isEmpty());
    }
}

TEST(UnitSettingEditors, BatterySaveAndPriorityScanLimits)
{
    Units f;
    // Battery Save1 above a byte: refused, the focus stays.
    ASSERT_TRUE(f.Type(f.form.edtBS_Period0, "256"));
    EXPECT_EQ(f.sink.texts(), QStringList{kRange255});
    EXPECT_TRUE(f.HasFocus(f.form.edtBS_Period0));
    // The factory Battery Save1 of 15 stays in the image while the refused text is on screen.
    EXPECT_EQ(f.byte(384), 15);
    ASSERT_TRUE(f.Type(f.form.edtBS_Period0, "20"));
    EXPECT_EQ(f.byte(384), 20);

    // Count 12 x 250 x 10 ms reaches 30 s: refused; 11 passes and is no
    // listed period.
    f.sink.clear();
    // With 250 the count of 4 is now 4 × 2.5 s = 10 s, which no list item matches.
    ASSERT_TRUE(f.Type(f.form.edtBS_Period1, "250"));
    EXPECT_EQ(f.byte(385), 250);
    EXPECT_EQ(f.form.cboCircle->currentIndex(), -1); // 4 x 2.5 s
    // 12 × 250 × 10 ms = 30000 ms is not below the 30000 ms limit, so it is refused and byte 394
    // keeps 4.
    ASSERT_TRUE(f.Type(f.form.edtPriorityScanF1, "12"));
    EXPECT_EQ(f.sink.texts(), QStringList{kScanLimit});
    EXPECT_TRUE(f.HasFocus(f.form.edtPriorityScanF1));
    EXPECT_EQ(f.byte(394), 4);
    ASSERT_TRUE(f.Type(f.form.edtPriorityScanF1, "11"));
    EXPECT_EQ(f.byte(394), 11);
    EXPECT_EQ(f.form.cboCircle->currentIndex(), -1);

    // Battery Save2 raised against the count in the edit: refused.
    f.sink.clear();
    ASSERT_TRUE(f.Type(f.form.edtBS_Period1, "255")); // 11 x 255 x 10 = 28050 passes
    ASSERT_TRUE(f.Type(f.form.edtPriorityScanF1, "1"));
    // The limit is checked against the count already stored: 1 × 0 × 10 = 0 ms passes, so Battery
    // Save2 may drop to 0.
    ASSERT_TRUE(f.Type(f.form.edtBS_Period1, "0"));
    EXPECT_EQ(f.byte(385), 0);
    EXPECT_TRUE(f.sink.entries.isEmpty());

    // With Battery Save2 at 0 there is no period to divide: the choice is
    // refused and the list shows the stored period again.
    f.Choose(f.form.cboCircle, "2 Second");
    // Only the number of messages is checked here, not their text.
    EXPECT_EQ(f.sink.entries.size(), 1);
    EXPECT_EQ(f.byte(394), 1);
    // The list shows item 0 again, matching the count of 1 still in byte 394.
    EXPECT_EQ(f.form.cboCircle->currentIndex(), 0);

    // An emptied Battery Save edit shows and keeps the stored value.
    f.sink.clear();
    // An emptied edit is not treated as 0 and raises no message; it simply shows the stored 20
    // again.
    ASSERT_TRUE(f.Type(f.form.edtBS_Period0, ""));
    EXPECT_EQ(f.form.edtBS_Period0->text(), QStringLiteral("20"));
    EXPECT_TRUE(f.sink.entries.isEmpty());
}

// ---- Setting page --------------------------------------------------------------

TEST(UnitSettingEditors, ResetControlThroughARefresh)
{
    Units f;
    f.ShowPage(f.form.tabSetting);
    // Both Manual RESET items store 3 in byte 356; they differ only in bit 1 of byte 140, set here
    // and cleared by the next item.
    f.Choose(f.form.cboResetCon, "Manual RESET");
    EXPECT_EQ(f.byte(356), 3);
    EXPECT_EQ(f.byte(140) & 0x02, 0x02);
    f.Choose(f.form.cboResetCon, "Manual RESET Until Press Reset");
    EXPECT_EQ(f.byte(356), 3);
    EXPECT_EQ(f.byte(140) & 0x02, 0);
    // Neither Manual RESET item uses a delay, so the delay edit and its label are hidden.
    EXPECT_TRUE(f.form.edtDelay->isHidden() && f.form.lblDelayTime->isHidden());

    // Setting the index directly bypasses the choice handler, so the refresh must rebuild the item
    // from bytes 356 and 140 alone.
    f.form.cboResetCon->setCurrentIndex(0);
    f.Refresh();
    EXPECT_EQ(f.form.cboResetCon->currentText(), QStringLiteral("Manual RESET Until Press Reset"));
    EXPECT_EQ(f.byte(140) & 0x02, 0);

    // This item stores 5, sets bit 1 again and brings back the delay edit with its seconds label.
    f.Choose(f.form.cboResetCon, "Delay AUTO N with Revert");
    EXPECT_EQ(f.byte(356), 5);
    EXPECT_EQ(f.byte(140) & 0x02, 0x02);
    EXPECT_TRUE(!f.form.edtDelay->isHidden() && !f.form.lblDelaySec->isHidden());
}

TEST(UnitSettingEditors, DelayTime)
{
    struct Case {
        const char* name;
        const char* typed;
        int stored; // byte 357 afterwards
        const char* shown;
        const char* message;
        bool focusBack;
    };
    // Byte 357 counts half seconds: 2.5 stores 5, 3 stores 6 and shows "3.0", 127.5 stores 255;
    // the factory 16 shows "8.0". A value off the 0.5 grid is refused without taking the focus
    // back, one below 1 takes it back and leaves the typed text shown.
    const Case cases[] = {
        {"2.5", "2.5", 5, "2.5", "", false},
        {"whole", "3", 6, "3.0", "", false},
        {"off the grid", "2.3", 16, "8.0", "The interval is 0.5 second.", false},
        {"top", "127.5", 255, "127.5", "", false},
        {"below 1", "0.5", 16, "0.5", "Please insert a number between 1 to 127.5", true},
        {"emptied", "", 16, "8.0", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Units f;
        EXPECT_FALSE(f.form.edtDelay->isHidden()); // the factory "Time-Out RESET" uses it
        ASSERT_TRUE(f.Type(f.form.edtDelay, QLatin1String(c.typed)));
        EXPECT_EQ(f.byte(357), c.stored);
        EXPECT_EQ(f.form.edtDelay->text(), QLatin1String(c.shown));
        EXPECT_EQ(f.sink.texts(), Messages(QLatin1String(c.message)));
        EXPECT_EQ(f.HasFocus(f.form.edtDelay), c.focusBack);
    }
}

TEST(UnitSettingEditors, DelayKeyFilterTakesOneDecimal)
{
    Units f;
    // Entering and clearing the edit first makes the keys below start from an empty text.
    ASSERT_TRUE(f.Enter(f.form.edtDelay));
    f.Edited(f.form.edtDelay, {});
    // The leading dot is refused in an empty edit, the dot after 12 is taken, and both the letter
    // and a second decimal digit are dropped, leaving 12.5.
    f.Keys(f.form.edtDelay, QStringLiteral(".12.5x7"));
    EXPECT_EQ(f.form.edtDelay->text(), QStringLiteral("12.5"));
    // Return moves the focus away, which commits 12.5 as 25 half seconds.
    f.Press(f.form.edtDelay, Qt::Key_Return);
    EXPECT_TRUE(f.FocusInSink());
    EXPECT_EQ(f.byte(357), 25);
    EXPECT_TRUE(f.sink.entries.isEmpty());
}

TEST(UnitSettingEditors, Tonality)
{
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;
        int hz;     // stored 344..345
        int code;   // 336
        int reload; // 337
    };
    // Byte 344..345 holds the tone in Hz; bytes 336 and 337 are the prescaler code and reload
    // derived from it. The prescaler changes between 0.249 kHz (code 5) and 0.250 kHz (code 4), a
    // fourth decimal is cut rather than rounded, and an emptied edit returns to the factory 0.200.
    const Case cases[] = {
        {"0.249 kHz, prescaler 128", "0.249", "0.249", 249, 5, 61},
        {"0.250 kHz, prescaler 64", "0.250", "0.250", 250, 4, 124},
        {"no fourth decimal", "0.2495", "0.249", 249, 5, 61},
        {"6 kHz", "6", "6.000", 6000, 2, 165},
        {"emptied", "", "0.200", 200, 5, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Units f;
        ASSERT_TRUE(f.Type(f.a().edtTonality[0], QLatin1String(c.typed)));
        EXPECT_TRUE(f.sink.entries.isEmpty());
        EXPECT_EQ(f.a().edtTonality[0]->text(), QLatin1String(c.shown));
        EXPECT_EQ(f.u16(344), c.hz);
        EXPECT_EQ(f.byte(336), c.code);
        EXPECT_EQ(f.byte(337), c.reload);
    }
}

TEST(UnitSettingEditors, TonalityOutOfRangeIsAPlainMessage)
{
    Units f;
    // The fourth tonality edit stores its Hz at 350, holding the factory 1700 for 1.700 kHz.
    view::Edit* d = f.a().edtTonality[3];
    ASSERT_TRUE(f.Type(d, "6.001"));
    ASSERT_EQ(f.sink.entries.size(), 1);
    EXPECT_EQ(f.sink.entries[0].text, QStringLiteral("Please insert a number between 0.150 and 6.000 !"));
    // This range message is shown without an icon, unlike a warning, which the test tells apart
    // through the entry's icon.
    EXPECT_EQ(f.sink.entries[0].icon, MessageIcon::None);
    EXPECT_TRUE(f.HasFocus(d));
    EXPECT_EQ(f.u16(350), 1700);
}

TEST(UnitSettingEditors, OptionBoxes)
{
    Units f;
    f.ShowPage(f.form.tabSetting);
    f.Click(f.form.chkSysVibratorInCharger); // bit 6 of 359
    f.Click(f.form.chkSysStoredVoice);       // bit 0 off
    EXPECT_EQ(f.byte(359), 0x40);
    f.Click(f.form.chkFunPriorityScanMonitor); // bit 3 of 364
    f.Click(f.form.chkSpeedUp);                // bit 4 of 364 cleared when ticked
    // The factory byte 364 is 0xD7; ticking the monitor flips bit 3 and ticking speed-up clears
    // bit 4, giving 0xC7.
    EXPECT_EQ(f.byte(364), 0xD7 ^ 0x08 ^ 0x10);
    const int before = f.byte(140);
    f.Click(f.form.chkSQLRec);
    // Bit 0 of byte 140 is inverted: a ticked box clears it and an unticked one sets it.
    EXPECT_EQ(f.byte(140), f.form.chkSQLRec->isChecked() ? (before & ~1) : (before | 1));
    // The item text contains two spaces and must be given exactly so for Pick to find it.
    f.Choose(f.form.cboReminder, "30  Second");
    f.Choose(f.form.cboRecordMax, "4 section  (120 second)");
    EXPECT_EQ(f.byte(363), 60);
    EXPECT_EQ(f.byte(362), 0);
    ASSERT_TRUE(f.Type(f.form.edtSquelch, "12"));
    EXPECT_EQ(f.byte(358), 12);
    // 300 does not fit a byte, so byte 358 keeps the 12 typed before.
    ASSERT_TRUE(f.Type(f.form.edtSquelch, "300"));
    EXPECT_EQ(f.sink.texts(), QStringList{kRange255});
    EXPECT_EQ(f.byte(358), 12);
}

// ---- function switches -------------------------------------------------------------

TEST(UnitSettingEditors, PriorityScanOnSwitchF)
{
    Units f;
    const auto& a = f.a();
    EXPECT_EQ(f.byte(649), 0x22); // normal scan, tone
    f.Choose(a.cboC5FunMode[5], "Priority Scan");
    // Choosing Priority Scan keeps the top three bits of byte 649 and puts 0x12 under them: 0x22
    // becomes 0x32.
    EXPECT_EQ(f.byte(649), (0x22 & 0xE0) + 0x12);
    EXPECT_TRUE(!a.cboScanC1[5]->isHidden() && !a.cboScanC2[5]->isHidden());
    // Priority Scan shows the two scan channel lists and disables push-to-listen; Silent Scan
    // reverses both.
    EXPECT_FALSE(a.chkFunPTListen[5]->isEnabled());
    f.Choose(a.cboC5FunMode[5], "Silent Scan");
    EXPECT_EQ(f.byte(649), 0x2A);
    EXPECT_TRUE(a.cboScanC1[5]->isHidden() && a.cboScanC2[5]->isHidden());
    EXPECT_TRUE(a.chkFunPTListen[5]->isEnabled());
}

TEST(UnitSettingEditors, PushToListenForcesVibrate)
{
    Units f;
    const auto& a = f.a();
    f.ShowPage(f.form.tabSetting);
    EXPECT_EQ(a.cboC5FunMode[2]->currentText(), QStringLiteral("Selective Call"));
    EXPECT_EQ(a.cboFunAType[2]->currentText(), QStringLiteral("Tone"));
    f.Click(a.chkFunPTListen[2]);
    // Push-to-listen adds 0x80 and forces the Vibrate alert (0x40) on top of Selective Call
    // (0x01), and locks the alert list so it cannot be changed back.
    EXPECT_EQ(f.byte(354), 0x80 | 0x40 | 0x01);
    EXPECT_EQ(a.cboFunAType[2]->currentText(), QStringLiteral("Vibrate"));
    EXPECT_FALSE(a.cboFunAType[2]->isEnabled());

    // Monitor clears and disables push-to-listen, frees the alert list, keeps Vibrate and leaves
    // 0x40 in byte 354.
    f.Choose(a.cboC5FunMode[2], "Monitor");
    EXPECT_TRUE(!a.chkFunPTListen[2]->isChecked() && !a.chkFunPTListen[2]->isEnabled());
    EXPECT_TRUE(a.cboFunAType[2]->isEnabled());
    EXPECT_EQ(a.cboFunAType[2]->currentText(), QStringLiteral("Vibrate"));
    EXPECT_EQ(f.byte(354), 0x40);

    // The item is named with the list's own spelling; choosing it stores 0x60.
    f.Choose(a.cboFunAType[2], "Tone & Vibtate");
    EXPECT_EQ(f.byte(354), 0x60);
}

TEST(UnitSettingEditors, FirstChannelRefillsTheSecondList)
{
    Units f;
    const auto& a = f.a();
    f.ShowPage(f.form.tabSetting);
    // The second list is refilled without F3, and its stored channel falls back to the first item,
    // F1, in byte 403.
    f.Choose(a.cboScanC1[1], "F3");
    EXPECT_EQ(f.byte(402), 3);
    EXPECT_EQ(f.byte(403), 1);
    EXPECT_EQ(a.cboScanC2[1]->items(), (QStringList{"F1", "F2", "F4", "F5"}));
    EXPECT_EQ(a.cboScanC2[1]->currentText(), QStringLiteral("F1"));
    f.Choose(a.cboScanC2[1], "F5");
    EXPECT_EQ(f.byte(403), 5);

    // A loaded second channel the refilled list lacks is still shown.
    f.image().setByte(402, 1);
    f.image().setByte(403, 3);
    f.Refresh();
    EXPECT_EQ(a.cboScanC1[1]->currentText(), QStringLiteral("F1"));
    EXPECT_EQ(a.cboScanC2[1]->currentText(), QStringLiteral("F3"));
}

TEST(UnitSettingEditors, OneChannel)
{
    Units f;
    const auto& a = f.a();
    UnitSettingEditors& editors = f.form.unitSettingEditors();
    EXPECT_FALSE(editors.IsOneChannel());
    f.Click(f.form.chkOneChannel); // hidden: only the program ticks it
    EXPECT_TRUE(editors.IsOneChannel());
    // Bytes 11 and 397 both change to 0xFE when One Channel is ticked.
    EXPECT_EQ(f.byte(11), 0xFE);
    EXPECT_EQ(f.byte(397), 0xFE);
    // Only F2's call tones and bandwidth are disabled; F1's stay usable.
    EXPECT_TRUE(!f.form.channelPages[1].grpCallTone->isEnabled() && !f.form.cboF2Bandwitdth->isEnabled());
    EXPECT_TRUE(f.form.channelPages[0].grpCallTone->isEnabled());
    // The one-channel lists in front with their starting choices; the
    // bytes are those the factory restore uses for a one-channel pager.
    for (int s = 0; s < 4; ++s) {
        EXPECT_TRUE(!a.cboC1FunMode[size_t(s)]->isHidden() && a.cboC5FunMode[size_t(s)]->isHidden()) << s;
        EXPECT_EQ(a.cboC1FunMode[size_t(s)]->currentIndex(), s < 2 ? 0 : 1) << s;
    }
    EXPECT_FALSE(a.cboC5FunMode[4]->isHidden());
    // The first four switches take the remembered one-channel choices 0, 0, 1, 1 and write their
    // bytes at once.
    EXPECT_EQ(f.bytes(352, 4), (std::vector<int>{0x40, 0x20, 0x21, 0x21}));
    EXPECT_TRUE(!a.chkFunPTListen[0]->isEnabled() && a.chkFunPTListen[2]->isEnabled());

    f.ShowPage(f.form.tabSetting);
    // The new choice is also remembered, so switch 0 now reads 1 in the one-channel set.
    f.Choose(a.cboC1FunMode[0], "Selective Call F1");
    EXPECT_EQ(f.byte(352), 0x41);
    EXPECT_EQ(editors.RememberedSwitchModes(SwitchModeSet::OneChannel), (SwitchModeSelections{1, 0, 1, 1}));

    // The factory restore's reset of the remembered choices shows at once.
    editors.SetRememberedSwitchModes(SwitchModeSet::OneChannel, kFactoryOneChannelModes);
    EXPECT_EQ(a.cboC1FunMode[0]->currentIndex(), 0);
    // The multi-channel set is stored and read back unchanged, while One Channel is still ticked.
    editors.SetRememberedSwitchModes(SwitchModeSet::MultiChannel, {1, 2, 3, 4});
    EXPECT_EQ(editors.RememberedSwitchModes(SwitchModeSet::MultiChannel), (SwitchModeSelections{1, 2, 3, 4}));

    // A refresh keeps the box ticked and shows the loaded modes.
    f.image().setByte(353, 0x21);
    f.Refresh();
    EXPECT_TRUE(editors.IsOneChannel());
    EXPECT_EQ(a.cboC1FunMode[1]->currentIndex(), 1);
}

TEST(UnitSettingEditors, FixedAlertTime)
{
    Units f;
    f.ShowPage(f.form.tabAdvance);
    int refreshed = 0;
    // The existing link is kept and called from the wrapper, so counting refreshes does not stop
    // the form's own alert-time refresh.
    auto calls = f.form.links.refreshAlertTimes;
    f.form.links.refreshAlertTimes = [&] {
        ++refreshed;
        if (calls)
            calls();
    };
    // Cancel: the box goes back to unticked and nothing changes.
    f.sink.answers = {false};
    // The first answer cancels the ok/cancel question, so the click is undone.
    f.Click(f.form.chkEnableAlertTime);
    ASSERT_EQ(f.sink.entries.size(), 1);
    EXPECT_EQ(f.sink.entries[0].kind, QStringLiteral("okcancel"));
    EXPECT_FALSE(f.form.chkEnableAlertTime->isChecked());
    EXPECT_EQ(f.byte(410), 0xFF);
    EXPECT_EQ(refreshed, 0);

    // With no answer queued the click goes through: byte 410 becomes 0xFE and the alert times are
    // refreshed once.
    f.Click(f.form.chkEnableAlertTime);
    EXPECT_TRUE(f.form.chkEnableAlertTime->isChecked());
    EXPECT_EQ(f.byte(410), 0xFE);
    EXPECT_EQ(refreshed, 1);

    // Un-ticking clears the alert times of the first twelve entries of F1
    // and F2: 433 (F1 call #1) and 487 (F2's twelfth), not 457 (F1's thirteenth).
    for (int at : {433, 457, 487})
        f.image().setByte(at, 30);
    // Un-ticking restores 0xFF and clears the chosen alert times without touching later entries.
    f.Click(f.form.chkEnableAlertTime);
    EXPECT_EQ(f.byte(410), 0xFF);
    EXPECT_EQ(f.byte(433), 0);
    EXPECT_EQ(f.byte(487), 0);
    EXPECT_EQ(f.byte(457), 30);
    EXPECT_EQ(refreshed, 2);
    // Three clicks leave only two messages in the sink.
    EXPECT_EQ(f.sink.entries.size(), 2);

    // 0x00 also reads as ticked, so the box does not depend on the exact 0xFE written above.
    f.image().setByte(410, 0x00);
    f.Refresh();
    EXPECT_TRUE(f.form.chkEnableAlertTime->isChecked());
}

// ---- decoder timing ------------------------------------------------------------------

TEST(UnitSettingEditors, ToneTwoDurationKeepsItsCopyPerToneSystem)
{
    Units f;
    view::Edit* tone2 = f.a().edtToneDur[1];
    // 300 is 0x012C, stored high byte first at 375..376; the low byte 0x2C is copied to 411 for
    // this tone system, and 412 holds its own copy.
    ASSERT_TRUE(f.Type(tone2, "300"));
    EXPECT_EQ(f.bytes(375, 2), (std::vector<int>{0x01, 0x2C}));
    EXPECT_EQ(f.byte(411), 0x2C);
    EXPECT_EQ(f.byte(412), 0x02);

    // Plectron shown without its click handler running.
    f.form.radToneSystem2->setChecked(true);
    // With Plectron checked the low byte goes to 412 instead: 258 is 0x0102, so 412 gets 0x02 and
    // 411 keeps 0x2C.
    ASSERT_TRUE(f.Type(tone2, "258"));
    EXPECT_EQ(f.bytes(375, 2), (std::vector<int>{0x01, 0x02}));
    EXPECT_EQ(f.byte(412), 0x02);
    EXPECT_EQ(f.byte(411), 0x2C);

    // 65536 does not fit two bytes; 258 stays stored.
    ASSERT_TRUE(f.Type(tone2, "65536"));
    EXPECT_EQ(f.sink.texts(), QStringList{"Please insert a number between 0 to 65535"});
    EXPECT_TRUE(f.HasFocus(tone2));
    EXPECT_EQ(f.u16(375), 258);

    // The tone-system change runs both exits as the edits stand.
    f.Leave();
    f.sink.clear();
    // With the focus away, setText is not a typed edit, so only the exits run next store these
    // texts.
    tone2->setText("3");
    f.a().edtToneDur[2]->setText("25");
    // Running the exits stores both durations as they stand: 3 goes to 375 and to Plectron's copy
    // at 412, and 25 to 379.
    ASSERT_TRUE(f.form.links.runToneDurationExits);
    f.form.links.runToneDurationExits();
    EXPECT_EQ(f.u16(375), 3);
    EXPECT_EQ(f.byte(412), 3);
    EXPECT_EQ(f.u16(379), 25);
    EXPECT_TRUE(f.sink.entries.isEmpty());

    ASSERT_TRUE(f.Type(f.a().edtToneLimit[1], "1000"));
    EXPECT_EQ(f.u16(373), 1000);
    // An emptied limit is not stored as 0; it shows the stored 1000 again.
    ASSERT_TRUE(f.Type(f.a().edtToneLimit[1], ""));
    EXPECT_EQ(f.a().edtToneLimit[1]->text(), QStringLiteral("1000"));
}

TEST(UnitSettingEditors, CountEdits)
{
    struct Case {
        const char* name;
        const char* edit;
        const char* typed;
        int offset;
        int stored;
        QString message;
    };
    // Each refused row keeps the factory byte (35, 5 or 60). The decoder reset counts half
    // seconds, so 127 s stores 254, and 128 s exceeds the 127.5 s limit.
    const Case cases[] = {
        {"RF delay", "edtRFDelay", "40", 386, 40, {}},
        {"RF delay too big", "edtRFDelay", "256", 386, 35, kRange255},
        {"noise limit", "edtNoiseLimit", "9", 381, 9, {}},
        {"gap", "edtGapMax", "255", 382, 255, {}},
        {"gap beyond its byte", "edtGapMax", "256", 382, 5, kRange255},
        {"decoder reset 127 s", "edtDecorderReset", "127", 383, 254, {}},
        {"decoder reset 128 s", "edtDecorderReset", "128", 383, 60,
         QStringLiteral("Please insert a number between 0 to 127.5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Units f;
        // The edit is looked up by its object name, so the table can name any edit on the form.
        auto* e = f.Find<view::Edit>(c.edit);
        ASSERT_TRUE(f.Type(e, QLatin1String(c.typed)));
        EXPECT_EQ(f.byte(c.offset), c.stored);
        EXPECT_EQ(f.sink.texts(), Messages(c.message));
        // The focus returns to the edit only when a message was raised.
        EXPECT_EQ(f.HasFocus(e), !c.message.isEmpty());
    }
}

TEST(UnitSettingEditors, IntegerKeyFilterAndDecoderResetDisplay)
{
    Units f;
    view::Edit* e = f.form.edtDecorderReset;
    // 61 half seconds is 30.5 s, which is shown only once the edit is left.
    f.image().setByte(383, 61);
    ASSERT_TRUE(f.Enter(e));
    EXPECT_TRUE(e->text().isEmpty()); // entering empties it
    f.Keys(e, QStringLiteral("."));
    f.Press(e, Qt::Key_Backspace);
    // A dot and a Backspace in the empty edit each raise the numeric message, and neither changes
    // the text.
    EXPECT_EQ(f.sink.texts(), (QStringList{kNumeric, kNumeric}));
    EXPECT_TRUE(e->text().isEmpty());
    // Leaving an empty edit stores nothing and shows the stored 61 as "30.5".
    f.Press(e, Qt::Key_Return);
    EXPECT_TRUE(f.FocusInSink());
    EXPECT_EQ(e->text(), QStringLiteral("30.5"));
    EXPECT_EQ(f.byte(383), 61);
}

TEST(UnitSettingEditors, DecoderBandwidthAndAuxDb)
{
    Units f;
    f.ShowPage(f.form.tabAdvance);
    int rechecked = 0;
    auto tones = f.form.links.recheckTones;
    // The wrapper counts recheck calls and still runs the original link.
    f.form.links.recheckTones = [&] {
        ++rechecked;
        if (tones)
            tones();
    };
    // "1.5" stores code 7 in byte 368 and 15 in the session's bandwidth, in tenths; the tones are
    // rechecked once against it.
    f.Choose(f.form.cboBandWidth, "1.5");
    EXPECT_EQ(f.byte(368), 7);
    EXPECT_EQ(int(f.session.DecoderBandwidth), 15);
    EXPECT_EQ(rechecked, 1);

    f.ShowPage(f.form.tabSystem);
    // Bits 4 and 3 of byte 137 hold the two digits of the AUX dB item: 0xF7 has bit 4 set and bit
    // 3 clear, "11" sets both (0xFF) and "00" clears both (0xE7).
    EXPECT_EQ(f.byte(137), 0xF7);
    EXPECT_EQ(f.form.cboAUXDB->count(), 4);
    f.Choose(f.form.cboAUXDB, "11");
    EXPECT_EQ(f.byte(137), 0xFF);
    f.Choose(f.form.cboAUXDB, "00");
    EXPECT_EQ(f.byte(137), 0xE7);
}

// ---- refresh and commits ---------------------------------------------------------------

TEST(UnitSettingEditors, FactoryImageRefreshOfSettingAndSystemPages)
{
    Units f;
    const auto& a = f.a();
    // Setting page.
    EXPECT_TRUE(a.chkSys[0]->isChecked());
    for (int tag : {1, 2, 3, 4, 6})
        EXPECT_FALSE(a.chkSys[size_t(tag)]->isChecked()) << tag;
    EXPECT_TRUE(f.form.chkFunAnnounce->isChecked() && f.form.chkFunVibrAlert->isChecked());
    EXPECT_TRUE(!f.form.chkFunPriorityScanMonitor->isChecked() && !f.form.chkSpeedUp->isChecked());
    EXPECT_EQ(f.form.cboResetCon->currentText(), QStringLiteral("Time-Out RESET"));
    EXPECT_EQ(f.form.edtDelay->text(), QStringLiteral("8.0"));
    EXPECT_EQ(f.form.cboReminder->currentText(), QStringLiteral("120 Second"));
    EXPECT_EQ(f.form.cboRecordMax->currentIndex(), 2);
    QStringList tonalities;
    for (const view::Edit* e : a.edtTonality)
        tonalities << e->text();
    EXPECT_EQ(tonalities, (QStringList{"0.200", "0.400", "0.900", "1.700"}));
    EXPECT_EQ(f.form.cboCircle->currentText(), QStringLiteral("1 Second"));
    // The modes and alerts repeat every four switches, and push-to-listen is enabled only on the
    // Selective Call switches, the third and fourth of each four.
    const QStringList modes{"Priority Scan", "Normal Scan", "Selective Call", "Selective Call"};
    const QStringList alerts{"Vibrate", "Tone", "Tone", "Tone"};
    for (size_t s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(a.cboC5FunMode[s]->currentText(), modes[s % 4]);
        EXPECT_EQ(a.cboFunAType[s]->currentText(), alerts[s % 4]);
        EXPECT_EQ(a.chkFunPTListen[s]->isEnabled(), s % 4 >= 2);
        EXPECT_EQ(a.cboScanC1[s]->currentText(), QStringLiteral("F1"));
        EXPECT_EQ(a.cboScanC2[s]->currentText(), QStringLiteral("F2"));
    }
    // The mode handlers clear bit 2 of SW-D and SW-H.
    EXPECT_EQ(f.byte(355), 0x21);
    EXPECT_EQ(f.byte(651), 0x21);

    // System and Advance Setting pages.
    QStringList timing;
    for (const view::Edit* e : {a.edtToneLimit[0], a.edtToneDur[0], a.edtToneLimit[1], a.edtToneDur[1],
                                a.edtToneDur[2], f.form.edtNoiseLimit, f.form.edtGapMax})
        timing << e->text();
    // The timing edits show the stored values in the factory image; the decoder bandwidth shows
    // "0.7", which the session keeps as 7.
    EXPECT_EQ(timing, (QStringList{"1", "3", "1", "3", "50", "1", "5"}));
    EXPECT_EQ(f.form.cboBandWidth->currentText(), QStringLiteral("0.7"));
    EXPECT_EQ(int(f.session.DecoderBandwidth), 7);
    EXPECT_EQ(f.form.cboBatHigh->currentText(), QStringLiteral("3.95V"));
    EXPECT_EQ(f.form.cboBatMed->currentText(), QStringLiteral("3.75V"));
    EXPECT_EQ(f.form.cboBatLow->currentText(), QStringLiteral("3.50V"));
    EXPECT_EQ(f.form.cboMuteBat->currentText(), QStringLiteral("3.40V"));
    EXPECT_EQ(f.form.cboPeriodBat->currentText(), QStringLiteral("10 min"));
    EXPECT_TRUE(f.form.chkLowPowSleep->isChecked());
    EXPECT_FALSE(f.form.chkEnableAlertTime->isChecked());

    // Values the lists have no item for: a period of 7 becomes "2 min",
    // an erased shutdown level 3.45 V.
    f.image().setByte(284, 7);
    f.image().setByte(285, 0xFF);
    // The refresh writes the fallback back into the image, 4 for "2 min" and 196 for 3.45 V, and
    // raises no message.
    f.Refresh();
    EXPECT_EQ(f.byte(284), 4);
    EXPECT_EQ(f.byte(285), 196);
    EXPECT_EQ(f.form.cboPeriodBat->currentText(), QStringLiteral("2 min"));
    EXPECT_EQ(f.form.cboMuteBat->currentText(), QStringLiteral("3.45V"));
    EXPECT_TRUE(f.sink.entries.isEmpty());
}

// The mouse over a bare area of a page ends the edit in progress: what was
// typed is stored. (Which areas count is the window's business.)
TEST(UnitSettingEditors, MouseOverABareAreaCommitsTheEdit)
{
    struct Case {
        const char* edit;
        int offset;
    };
    // Each case runs on a fresh fixture, so one edit's commit cannot leak into the next.
    for (const Case c : {Case{"edtRFDelay", 386}, Case{"edtSquelch", 358}, Case{"edtGapMax", 382}}) {
        SCOPED_TRACE(c.edit);
        Units f;
        auto* e = f.Find<view::Edit>(c.edit);
        ASSERT_TRUE(f.Enter(e));
        // Clearing the edit first makes the typed text exactly 17.
        f.Edited(e, {});
        f.Keys(e, QStringLiteral("17"));
        // An index of -1 stands for a bare area; the commit stores 17 and moves the focus away.
        f.form.MouseCommit(-1);
        EXPECT_TRUE(f.FocusInSink());
        EXPECT_EQ(f.byte(c.offset), 17);
    }
}
