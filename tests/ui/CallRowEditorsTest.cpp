// The call rows and the switch duties of the channel pages driven like a
// user, and what the refresh from the image shows on them.

#include "CallEditorsFixture.h"
#include "ToneCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

using namespace nq;

namespace {

// Offsets where two images differ.
QList<int> Changed(const PagerImage& a, const PagerImage& b)
{
    // Collects every offset whose byte differs, in ascending order; an empty list means the two
    // images are equal byte for byte.
    QList<int> out;
    for (int i = 0; i < kImageSize; ++i)
        if (a.byte(i) != b.byte(i))
            out << i;
    return out;
}

// Tells whether an offset lies inside one of the call's stored tone fields. Each field is two
// bytes, so both base and base+1 match. A group call is checked for its single tone only, while an
// individual call has two tones.
bool IsToneField(int offset, int ch, CallRef call)
{
    // Each tone contributes a tenths field and a code field, so an individual call has four
    // two-byte fields and a group call has two.
    for (int tone = 0; tone < (call.group ? 1 : 2); ++tone)
        for (int base : {layout::ToneTenthsOffset(ch, call, tone), layout::ToneCodeOffset(ch, call, tone)})
            if (offset == base || offset == base + 1)
                return true;
    return false;
}

} // namespace

// Each slot builds its own fixture, so every case starts from the factory image, a freshly shown
// window and an empty message sink.
class CallRowEditorsTest : public QObject {
    Q_OBJECT

private slots:
    void enableBitsAndRowEnabling_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("bit");
        // Each row gives the enable bit the click must set; for example, call #10 is index 9,
        // stored at bit 1 of byte 89, so the click ORs 0x02 into that byte.
        QTest::newRow("call #3") << false << 2 << 88 << 2;
        QTest::newRow("call #10") << false << 9 << 89 << 1;
        QTest::newRow("group call #5") << true << 4 << 89 << 6;
    }
    void enableBitsAndRowEnabling()
    {
        QFETCH(bool, group);
        QFETCH(int, index);
        QFETCH(int, offset);
        QFETCH(int, bit);
        CallEditorsFixture f;
        QVERIFY(f.show());
        const CallRef call = group ? CallRef::Group(index) : CallRef::Call(index);
        const auto r = CallRowControlsOf(f.a(), 0, call);
        // None of the rows are enabled in the factory image, so their panel and duty boxes start
        // disabled.
        QVERIFY(!r.panel->isEnabled() && !r.duty[0]->isEnabled());

        const PagerImage before = f.image();
        r.enable->click();
        // For call #3 the expected byte is the old one ORed with 1<<2 = 0x04. Every other bit must
        // survive.
        QCOMPARE(f.image().byte(offset), uint8_t(before.byte(offset) | (1 << bit)));
        // Nothing else but the call's own tones (stored again, new codes).
        for (int o : Changed(before, f.image()))
            QVERIFY2(o == offset || IsToneField(o, 0, call), qPrintable(QString::number(o)));
        // Once the call is on, its row and both duty panels become editable.
        QVERIFY(r.panel->isEnabled() && r.tone1->isEnabled() && r.toneType->isEnabled() && r.priority->isEnabled());
        QVERIFY(r.dutyPanels[0]->isEnabled() && r.dutyPanels[1]->isEnabled() && r.duty[7]->isEnabled());
        QVERIFY(!r.pattern->isEnabled());   // tone type "Standard"
        QVERIFY(!r.alertTime->isEnabled()); // fixed alert time off (byte 410 = 255)

        // A second click clears the same bit and returns the byte to its old value. Neither click
        // may post a message.
        r.enable->click();
        QCOMPARE(f.image().byte(offset), before.byte(offset));
        QVERIFY(!r.panel->isEnabled() && !r.duty[0]->isEnabled() && !r.dutyPanels[1]->isEnabled());
        QVERIFY(f.sink.entries.isEmpty());
    }

    void enablingACallTooCloseToAnotherStaysOnWithTheMessage()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        f.setTone(ToneSlotRef::Tone1(0, 1), 12900); // within 1285.8 Hz +- 3.1 %
        f.setTone(ToneSlotRef::Tone2(0, 1), 20000);
        f.image().setByte(368, 7);
        f.setToneSystem(254);
        f.form.session().DecoderBandwidth = 15;
        // Tone 1 falls within the conflict spacing of call #1, yet the click still leaves the call
        // checked. Factory byte 88 holds 0x01 for call #1, and adding call #2's bit 1 gives 0x03.
        f.a().chkCall[0][1]->click();
        QVERIFY(f.a().chkCall[0][1]->isChecked());
        QCOMPARE(f.image().byte(88), 0x03);
        // Exactly one message names the spacing rule, and the pending conflict is reset to 0 after
        // it is shown.
        QCOMPARE(f.sink.texts().size(), 1);
        QVERIFY(f.sink.texts().first().contains(QStringLiteral("(spacing = bandwidth*2 + 0.001)")));
        QCOMPARE(f.form.session().PendingToneConflict, 0);
        // The tone is left as it was: 12900 tenths is still stored and shown as "1290.0".
        QCOMPARE(int(f.u16(ToneSlotRef::Tone1(0, 1).tenthsOffset())), 12900);
        QCOMPARE(f.a().edtT1[0][1]->text(), QStringLiteral("1290.0"));
    }

    void toneTypeAndPattern()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        QLineEdit* pattern = f.a().edtPatten[0][0];
        // List item 2 is written into the low two bits of byte 432, and it enables the pattern
        // box.
        CallEditorsFixture::choose(f.a().cboTType[0][0], 2);
        QCOMPARE(f.image().byte(432) & 0x03, 2);
        QVERIFY(pattern->isEnabled());

        // Committing "ab" uppercases the letters and pads the pattern with '-' to eight
        // characters. Each character takes four bits (A=1, B=2, '-'=0), with the first character
        // in the top nibble, so the word at 144 is 0x1200 and the word at 146 is 0.
        QVERIFY(f.commit(pattern, QStringLiteral("ab")));
        QCOMPARE(pattern->text(), QStringLiteral("AB------"));
        QCOMPARE(f.image().u16(144), 0x1200);
        QCOMPARE(f.image().u16(146), 0x0000);

        // Wrong letters are refused with a warning; a full box drops keys.
        QVERIFY(f.type(pattern, QStringLiteral("dxd")));
        // Entering the box empties it, the lowercase d's are uppercased, and the x is refused with
        // a single error warning.
        QCOMPARE(pattern->text(), QStringLiteral("DD"));
        QCOMPARE(f.sink.entries.size(), 1);
        QCOMPARE(f.sink.entries[0].text, QStringLiteral("Please input A~D or - !"));
        QCOMPARE(f.sink.entries[0].caption, QStringLiteral("Warning!"));
        QCOMPARE(f.sink.entries[0].icon, MessageIcon::Error);
        // Only six more letters fit, so the B is dropped without a message.
        QTest::keyClicks(pattern, QStringLiteral("AAAAAAB"));
        QCOMPARE(pattern->text(), QStringLiteral("DDAAAAAA"));
        QCOMPARE(QApplication::focusWidget(), pattern); // this filter only drops
        // Return ends the edit, and the stored pattern "DDAAAAAA" becomes 0x4411 at 144 and 0x1111
        // at 146.
        QTest::keyClick(pattern, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.form.edtNull);
        QCOMPARE(f.image().u16(144), 0x4411);
        QCOMPARE(f.image().u16(146), 0x1111);

        // The other filter (call #1 of F2) ends the edit on a key past eight.
        CallEditorsFixture::choose(f.a().cboTType[1][0], 2);
        QLineEdit* f2 = f.a().edtPatten[1][0];
        // The ninth key ends the edit of this box and moves focus to the sink. Only eight C's are
        // kept, and the first four are stored as 0x3333.
        QVERIFY(f.type(f2, QStringLiteral("CCCCCCCCD")));
        QCOMPARE(QApplication::focusWidget(), f.form.edtNull);
        QCOMPARE(f2->text(), QStringLiteral("CCCCCCCC"));
        QCOMPARE(f.image().u16(288), 0x3333);

        // Back to "Continuous": the pattern box is disabled again.
        CallEditorsFixture::choose(f.a().cboTType[0][0], 1);
        QVERIFY(!pattern->isEnabled());
        QCOMPARE(f.image().byte(432), 0x01);
        QCOMPARE(f.sink.entries.size(), 1);
    }

    void alertSeconds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // -1: the 1.0 s of "FIXED" kept
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // Stored values count half seconds: 2.5 s becomes 5 and 120 s becomes 240. Out-of-range
        // entries are kept in the box with a message. A value that is not a multiple of 0.5 is
        // reset to "1.0" after its message.
        QTest::newRow("2.5") << "2.5" << 5 << QString() << "2.5";
        QTest::newRow("120") << "120" << 240 << QString() << "120.0";
        QTest::newRow("0.4") << "0.4" << -1 << "Please insert a number between 0.5 to 120.0" << "0.4";
        QTest::newRow("120.5") << "120.5" << -1 << "Please insert a number between 0.5 to 120.0" << "120.5";
        QTest::newRow("2.3") << "2.3" << -1 << "The interval is 0.5 second." << "1.0";
    }
    void alertSeconds()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        CallEditorsFixture f;
        QVERIFY(f.show());
        // With byte 410 at 254 the alert time lists are enabled; with 255 they are disabled.
        f.image().setByte(410, 254);
        f.refresh();
        const auto r = CallRowControlsOf(f.a(), 4, CallRef::Call(0)); // F5 call #1
        QVERIFY(r.alertTime->isEnabled());
        QVERIFY(r.seconds->isHidden());
        const int offset = layout::AlertTimeOffset(4, CallRef::Call(0));

        // Choosing "FIXED" stores 2, which is 1.0 s, and shows the seconds box and its unit.
        CallEditorsFixture::choose(r.alertTime, 1);
        QCOMPARE(f.image().byte(offset), 2);
        QVERIFY(!r.seconds->isHidden() && !r.secondsUnit->isHidden());
        QCOMPARE(r.seconds->text(), QStringLiteral("1.0"));

        QVERIFY(f.type(r.seconds, typed));
        QTest::keyClick(r.seconds, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Rejected entries leave the stored 2 untouched.
        QCOMPARE(int(f.image().byte(offset)), stored < 0 ? 2 : stored);
        QCOMPARE(r.seconds->text(), shown);
        QCOMPARE(f.sink.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        const bool focusBack = message.startsWith(QStringLiteral("Please"));
        // Only the range message sends focus back to the box; every other outcome moves focus to
        // the sink.
        QCOMPARE(QApplication::focusWidget(), focusBack ? static_cast<QWidget*>(r.seconds) : f.form.edtNull);

        f.leave();
        // Item 0 stores 0 and hides the seconds controls again.
        CallEditorsFixture::choose(r.alertTime, 0);
        QCOMPARE(f.image().byte(offset), 0);
        QVERIFY(r.seconds->isHidden() && r.secondsUnit->isHidden());
    }

    void fixedAlertTimeSwitchedOffAndOn()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        // Off (factory, byte 410 = 255): every list disabled, enabled calls too.
        ForEachControl(f.a().cboATime, [](QComboBox* c, int, int) { QVERIFY(!c->isEnabled()); });
        ForEachControl(f.a().cboGATime, [](QComboBox* c, int, int) { QVERIFY(!c->isEnabled()); });

        // A stored 5 is shown as 2.5 s. Call #2 of F1 is off, so its list stays disabled even
        // though the feature is on.
        f.image().setByte(410, 254);
        f.image().setByte(layout::AlertTimeOffset(0, CallRef::Call(0)), 5);
        f.image().setByte(layout::AlertTimeOffset(1, CallRef::Group(1)), 7);
        f.image().setByte(layout::AlertTimeOffset(2, CallRef::Call(0)), 9);
        f.refresh();
        QVERIFY(f.a().cboATime[0][0]->isEnabled());
        QVERIFY(!f.a().cboATime[0][1]->isEnabled()); // call #2 is off
        QCOMPARE(f.a().edtATime[0][0]->text(), QStringLiteral("2.5"));

        // The refresh link must be set before the byte changes can be applied.
        QVERIFY(f.form.links.refreshAlertTimes);
        f.image().setByte(410, 255);
        // After switching off, the alert bytes of F1 call #1 and F2 group call #2 are zeroed, but
        // F3 call #1 is expected to keep its 9.
        f.form.links.refreshAlertTimes();
        QCOMPARE(f.image().byte(layout::AlertTimeOffset(0, CallRef::Call(0))), 0);
        QCOMPARE(f.image().byte(layout::AlertTimeOffset(1, CallRef::Group(1))), 0);
        QCOMPARE(f.image().byte(layout::AlertTimeOffset(2, CallRef::Call(0))), 9);
        QCOMPARE(f.a().cboATime[0][0]->currentIndex(), 0);
        QVERIFY(f.a().edtATime[0][0]->isHidden());
        QVERIFY(!f.a().cboATime[0][0]->isEnabled());

        // Switching back on enables the lists of enabled calls only: F2 call #1 is on and call #3
        // is off.
        f.image().setByte(410, 254);
        f.form.links.refreshAlertTimes();
        QVERIFY(f.a().cboATime[1][0]->isEnabled());
        QVERIFY(!f.a().cboATime[1][2]->isEnabled());
    }

    void priorityBits()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        f.image().setByte(89, 0x03); // calls #9 and #10 on
        f.refresh();
        // Call #9 has its priority bit 0x80 in byte 448 and call #10 in byte 450. The click must
        // change that byte alone.
        for (int k : {8, 9}) {
            const PagerImage before = f.image();
            f.a().chkPriority[0][k]->click();
            const int offset = k == 8 ? 448 : 450;
            QCOMPARE(Changed(before, f.image()), QList<int>{offset});
            QCOMPARE(f.image().byte(offset), uint8_t(before.byte(offset) | 0x80));
        }
        f.a().chkGPriority[3][2]->setEnabled(true);
        f.image().setByte(745, 0x10); // group call #3 of F4 on
        f.refresh();
        f.a().chkGPriority[3][2]->click();
        // The whole byte is compared, so the priority bit 0x80 must be the only bit set in byte
        // 1048.
        QCOMPARE(f.image().byte(1024 + 20 + 4), 0x80);
    }

    void dutyHeadersAndBoxes()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        QCheckBox* headerC = f.a().chkDuty[0][2];
        QVERIFY(headerC->isChecked());
        const PagerImage before = f.image();
        // Unchecking header 2 writes 1<<2 = 0x04 into byte 1101. A set bit marks the switch as
        // off.
        headerC->click();
        QCOMPARE(Changed(before, f.image()), QList<int>{1101});
        QCOMPARE(f.image().byte(1101), 0x04);
        // Every call and group box under that switch is disabled, while switch 3 stays usable.
        for (int k = 0; k < kCallCount; ++k)
            QVERIFY(!f.a().chkS[0][2][k]->isEnabled());
        for (int g = 0; g < kGroupCallCount; ++g)
            QVERIFY(!f.a().chkGS[0][2][g]->isEnabled());
        QVERIFY(f.a().chkS[0][3][0]->isEnabled());
        // Checking the header again clears the bit, but it re-enables only the boxes of calls that
        // are on.
        headerC->click();
        QCOMPARE(f.image().byte(1101), 0x00);
        QVERIFY(f.a().chkS[0][2][0]->isEnabled());   // call #1 is on
        QVERIFY(!f.a().chkS[0][2][1]->isEnabled());  // call #2 is off

        struct Box { int ch; int sw; CallRef call; int offset; int bit; };
        const Box boxes[] = {
            {0, 1, CallRef::Call(9), 1363, 1},
            {0, 1, CallRef::Call(8), 1363, 0},
            {2, 4, CallRef::Group(3), 1401, 5},
        };
        // The calls behind the table's boxes are switched on first, because boxes of calls that
        // are off stay disabled.
        f.image().setByte(89, 0x03);
        f.image().setByte(601, 0x20);
        f.refresh();
        for (const Box& b : boxes) {
            QCheckBox* box = b.call.group ? f.a().chkGS[b.ch][b.sw][b.call.index] : f.a().chkS[b.ch][b.sw][b.call.index];
            QVERIFY(box->isEnabled());
            const PagerImage was = f.image();
            box->click();
            QCOMPARE(Changed(was, f.image()), QList<int>{b.offset});
            // A checked box is a set bit, so the click clears only that bit. For example, call #10
            // on SW-B clears bit 1 of byte 1363.
            QCOMPARE(f.image().byte(b.offset), uint8_t(was.byte(b.offset) & ~(1 << b.bit)));
            box->click();
            // The second click restores the whole image.
            QVERIFY(f.image() == was);
        }
        QCOMPARE(f.image().byte(1363) & 0x80, 0x80); // the unused bit is kept
    }

    void refreshOfTheFactoryImage()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        const PagerImage before = f.image();
        f.refresh();
        // Refreshing must not write back to the image.
        QVERIFY(f.image() == before);
        QVERIFY(f.form.radToneSystem0->isChecked());
        for (int ch = 0; ch < kChannelCount; ++ch) {
            for (int k = 0; k < kCallCount; ++k) {
                const auto r = CallRowControlsOf(f.a(), ch, CallRef::Call(k));
                QCOMPARE(r.tone1->text(), QStringLiteral("1285.8"));
                QCOMPARE(r.tone2->text(), QStringLiteral("879.0"));
                QCOMPARE(r.pattern->text(), QStringLiteral("ABCDABCD"));
                QCOMPARE(r.toneType->currentIndex(), 0);
                // In the factory image, only call #1 of each channel is on and only its row is
                // enabled.
                QCOMPARE(r.enable->isChecked(), k == 0);
                QCOMPARE(r.panel->isEnabled(), k == 0);
                QVERIFY(!r.priority->isChecked());
                QCOMPARE(r.alertTime->currentIndex(), 0);
                QVERIFY(r.seconds->isHidden());
                for (QCheckBox* d : r.duty)
                    QVERIFY(d->isChecked());
            }
            for (int g = 0; g < kGroupCallCount; ++g) {
                const auto r = CallRowControlsOf(f.a(), ch, CallRef::Group(g));
                QCOMPARE(r.tone1->text(), QStringLiteral("1285.8"));
                QVERIFY(!r.enable->isChecked());
            }
            for (QCheckBox* h : f.a().chkDuty[ch])
                QVERIFY(h->isChecked());
        }
    }

    void refreshOfAChangedImage()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        PagerImage& im = f.image();
        // Byte 413 at 0 selects the first tone system, and the refresh leaves that byte at 0.
        im.setByte(413, 0);
        f.setTone(ToneSlotRef::Group(4, 4), 34870);
        f.setTone(ToneSlotRef::Tone2(3, 9), 2885);
        for (int i = 0; i < 4; ++i)
            im.setByte(1272 + i, i == 0 ? 0x44 : 0x00); // F4 group call #5: DD------
        im.setByte(1075, 240);                             // F5 call #10: FIXED 120 s
        im.setByte(1074, 0x82);                            // F5 call #10: "User define", priority
        im.setByte(889, 0x02);                             // F5 call #10 on
        im.setByte(410, 254);
        im.setByte(1149, 0x80);                            // F2: SW-H off
        im.setByte(1376 + 2 * 3, 0xFE);                    // F2 SW-D: call #1 not served
        f.refresh();
        QVERIFY(f.form.radToneSystem0->isChecked());
        QCOMPARE(im.byte(413), 0);
        // Tenths are shown with one decimal: 34870 becomes "3487.0" and 2885 becomes "288.5".
        QCOMPARE(f.a().edtGT[4][4]->text(), QStringLiteral("3487.0"));
        QCOMPARE(f.a().edtT2[3][9]->text(), QStringLiteral("288.5"));
        QCOMPARE(f.a().edtGPatten[3][4]->text(), QStringLiteral("DD------"));
        const auto r = CallRowControlsOf(f.a(), 4, CallRef::Call(9));
        QVERIFY(r.enable->isChecked() && r.panel->isEnabled() && r.pattern->isEnabled() && r.alertTime->isEnabled());
        QCOMPARE(r.toneType->currentIndex(), 2);
        QVERIFY(r.priority->isChecked());
        QCOMPARE(r.alertTime->currentIndex(), 1);
        QCOMPARE(r.seconds->text(), QStringLiteral("120.0"));
        QVERIFY(!r.seconds->isHidden());
        // Bit 7 of byte 1149 unchecks the SW-H header and disables its boxes, while SW-G stays
        // usable.
        QVERIFY(!f.a().chkDuty[1][7]->isChecked());
        QVERIFY(!f.a().chkS[1][7][0]->isEnabled());
        QVERIFY(f.a().chkS[1][6][0]->isEnabled());
        // Clearing bit 0 of byte 1382 unchecks call #1 under SW-D, and call #2 keeps its bit.
        QVERIFY(!f.a().chkS[1][3][0]->isChecked());
        QVERIFY(f.a().chkS[1][3][1]->isChecked());

        // Each tone system byte selects its own radio button.
        for (auto [byte, radio] : {std::pair{254, f.form.radToneSystem1}, std::pair{253, f.form.radToneSystem2}}) {
            f.setToneSystem(uint8_t(byte));
            QVERIFY(radio->isChecked());
        }
        f.image().setByte(1376 + 2 * 3, 0xFF);
        f.refresh();
        QVERIFY(f.a().chkS[1][3][0]->isChecked());
        // Setting the bit again rechecks the box, and the refresh leaves the byte at 0xFF.
        QCOMPARE(f.image().byte(1382), 0xFF);
    }

    void activatingAChannelPageAppliesItsEnables()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        // The byte is changed without a refresh, so F4 shows the change only when its page becomes
        // current.
        f.image().setByte(744, 0x11); // F4: calls #1 and #5 on
        QVERIFY(!f.a().chkCall[3][4]->isChecked());
        f.form.PageControl1->setCurrentWidget(f.form.channelPages[3].tab);
        QVERIFY(f.a().chkCall[3][4]->isChecked());
        QVERIFY(f.a().panCall[3][4]->isEnabled());
        // Only the activated page is updated; F5 keeps its unchecked box.
        QVERIFY(!f.a().chkCall[4][4]->isChecked());
    }
};

QTEST_MAIN(CallRowEditorsTest)
#include "CallRowEditorsTest.moc"
