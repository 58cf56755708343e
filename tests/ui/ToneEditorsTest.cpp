// The tone boxes of the channel pages driven like a user: typing through the
// key filter, leaving, the checks of each tone system with their messages,
// the hint, the tone-system buttons and the two tone table dialogs.

#include "CallEditorsFixture.h"
#include "ToneCodec.h"

#include <QLabel>
#include <QRadioButton>

using namespace nq;

namespace {

// Both texts are parts of the tone-conflict message: toneLeave checks that every Equal or Spacing
// message ends with kRestored, and that only a Spacing message carries kSpacingNote.
const QString kRestored = QStringLiteral("The original tone frequency is restored.");
const QString kSpacingNote = QStringLiteral("(spacing = bandwidth*2 + 0.001)");

// Scene sets call #2 of F1 before the entry. Factory leaves the image as loaded, UserSpacing gives
// call #2 a tone of 1000.0 Hz with bit 0x02 of byte 88 set, and UserSpacingOtherCallOff gives it
// the same tone without that bit. Msg is the one message a row expects, where None means the sink
// stays empty.
enum Scene { Factory, UserSpacing, UserSpacingOtherCallOff };
enum Msg { None, Equal, Spacing, Range };

} // namespace

class ToneEditorsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row types into tone 1 or tone 2 of call #1 on F1 under the tone system in byte413 (255
    // Standard, 254 User, 253 Plectron, as the row names show). It gives the fitted tone in tenths
    // of a hertz, the expected message and the text left in the box. A conflict shows the stored
    // tone again: typing 879 into tone 1 equals tone 2 (879.0) and brings back tone 1's 1285.8. A
    // range refusal keeps the typed value formatted, so "5" becomes "05.0".
    void toneLeave_data()
    {
        QTest::addColumn<int>("byte413");
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("kind");  // ToneKind of the box, call #1 of F1
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // tenths, -1: image unchanged
        QTest::addColumn<int>("msg");
        QTest::addColumn<QString>("rangeText");
        QTest::addColumn<QString>("shown");

        // The range text differs per tone system, and User accepts the widest span.
        const QString stdRange = QStringLiteral("Please insert a number between 288.5 to 2468.2");
        const QString plecRange = QStringLiteral("Please insert a number between 282.2 to 3487.0");
        const QString userRange = QStringLiteral("Please insert a number between 280 to 3500.0");
        const int t1 = int(ToneKind::Tone1), t2 = int(ToneKind::Tone2);
        QTest::newRow("Standard 1000 fits to 1006.9") << 255 << int(Factory) << t1 << "1000" << 10069 << int(None) << QString() << "1006.9";
        QTest::newRow("Standard 300.6 tie goes up") << 255 << int(Factory) << t1 << "300.6" << 3047 << int(None) << QString() << "304.7";
        QTest::newRow("Standard equal to tone 2") << 255 << int(Factory) << t1 << "879" << -1 << int(Equal) << QString() << "1285.8";
        QTest::newRow("Standard tone 2 equal to tone 1") << 255 << int(Factory) << t2 << "1285.8" << -1 << int(Equal) << QString() << "879.0";
        QTest::newRow("Standard 5 out of range") << 255 << int(Factory) << t1 << "5" << -1 << int(Range) << stdRange << "05.0";
        QTest::newRow("Plectron 3400 fits to 3339") << 253 << int(Factory) << t1 << "3400" << 33390 << int(None) << QString() << "3339.0";
        QTest::newRow("Plectron 3487 stays") << 253 << int(Factory) << t2 << "3487.0" << 34870 << int(None) << QString() << "3487.0";
        QTest::newRow("Plectron 3487.1 out of range") << 253 << int(Factory) << t1 << "3487.1" << -1 << int(Range) << plecRange << "3487.1";
        QTest::newRow("User equal to tone 2") << 254 << int(Factory) << t1 << "879.0" << -1 << int(Equal) << QString() << "1285.8";
        QTest::newRow("User 3500.1 out of range") << 254 << int(Factory) << t1 << "3500.1" << -1 << int(Range) << userRange << "3500.1";
        // These User rows bracket the spacing band around call #2's 1000.0 Hz at a bandwidth of
        // 1.5. 1030.9 is refused with the spacing message, while 1031.0 and 969.0 pass. 1000.0
        // itself also passes, so an exact match with another call's tone is no spacing conflict.
        QTest::newRow("User 1030.9 inside the band") << 254 << int(UserSpacing) << t1 << "1030.9" << -1 << int(Spacing) << QString() << "1285.8";
        QTest::newRow("User 1031.0 outside") << 254 << int(UserSpacing) << t1 << "1031" << 10310 << int(None) << QString() << "1031.0";
        QTest::newRow("User 969.0 outside") << 254 << int(UserSpacing) << t1 << "969" << 9690 << int(None) << QString() << "969.0";
        QTest::newRow("User 1000.0 exact match") << 254 << int(UserSpacing) << t1 << "1000.0" << 10000 << int(None) << QString() << "1000.0";
        // The same 1030.9 is stored when call #2 is off, so only a call that is on takes part in
        // the spacing check.
        QTest::newRow("User band of a call that is off") << 254 << int(UserSpacingOtherCallOff) << t1 << "1030.9" << 10309 << int(None) << QString() << "1030.9";
    }
    void toneLeave()
    {
        QFETCH(int, byte413);
        QFETCH(int, scene);
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(int, msg);
        QFETCH(QString, rangeText);
        QFETCH(QString, shown);

        CallEditorsFixture f;
        QVERIFY(f.show());
        if (scene != Factory) {
            // Call #2 of F1 holds 1000.0 Hz; its other tone is far away.
            f.setTone(ToneSlotRef::Tone1(0, 1), 10000);
            f.setTone(ToneSlotRef::Tone2(0, 1), 20000);
            // This bit is the only difference between UserSpacing and UserSpacingOtherCallOff.
            if (scene == UserSpacing)
                f.image().setByte(88, f.image().byte(88) | 0x02);
        }
        f.image().setByte(368, 7); // decoder bandwidth "1.5"
        f.setToneSystem(uint8_t(byte413));
        // The session keeps the bandwidth in tenths (15 for 1.5) beside the image byte, and the
        // conflict message quotes it as "minimum of 1.5%.".
        f.form.session().DecoderBandwidth = 15;

        // Call index 0 is call #1; the slot gives the offsets of the tenths word and the code word
        // checked below.
        const ToneSlotRef slot{0, ToneKind(kind), 0};
        QLineEdit* box = kind == int(ToneKind::Tone1) ? f.a().edtT1[0][0] : f.a().edtT2[0][0];
        // A copy of the whole image, so that a refused entry can be shown to have written nothing,
        // code words included.
        const PagerImage before = f.image();
        QVERIFY(f.commit(box, typed));

        QCOMPARE(box->text(), shown);
        if (stored < 0) {
            QVERIFY(f.image() == before);
        } else {
            // An accepted tone is written twice: once as tenths of a hertz, once as the code
            // EncodeTone derives from those tenths.
            QCOMPARE(int(f.u16(slot.tenthsOffset())), stored);
            QCOMPARE(f.u16(slot.codeOffset()), EncodeTone(stored));
        }
        const QStringList texts = f.sink.texts();
        // No row produces more than one message.
        QCOMPARE(texts.size(), msg == None ? 0 : 1);
        if (msg == Range)
            QCOMPARE(texts.first(), rangeText);
        if (msg == Equal || msg == Spacing) {
            // Equal and Spacing share one message text and are told apart only by the spacing
            // note.
            QVERIFY(texts.first().startsWith(QStringLiteral("Tone Frequency Error!")));
            QVERIFY(texts.first().endsWith(kRestored));
            QCOMPARE(texts.first().contains(kSpacingNote), msg == Spacing);
            QVERIFY(texts.first().contains(QStringLiteral("minimum of 1.5%.")));
            QCOMPARE(f.sink.entries.first().caption, QStringLiteral("NQ310_5C"));
        }
        // A range refusal keeps the entry and the focus; the others move on.
        QCOMPARE(QApplication::focusWidget(), msg == Range ? static_cast<QWidget*>(box) : f.form.edtNull);
        // Only a spacing refusal leaves a pending conflict (1), and every other outcome keeps -1.
        // The current slot for the box's kind is cleared to -1 after an Equal or Spacing refusal,
        // and otherwise keeps call index 0.
        QCOMPARE(f.form.session().PendingToneConflict, msg == Spacing ? 1 : -1);
        QCOMPARE(f.form.session().CurrentToneSlot[kind], msg == Equal || msg == Spacing ? -1 : 0);
        // No row may leave a dialog open.
        QVERIFY(f.strayModals.isEmpty());
    }

    void keyFilterEnterAndTheCorrectedRangeRefusal()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        QLineEdit* box = f.a().edtT1[1][0]; // F2 call #1
        const ToneSlotRef slot = ToneSlotRef::Tone1(1, 0);
        // The key filter drops the leading point, the letter, the second decimal digit and
        // everything after it, so ".12a34.56.7" becomes "1234.5". Return then commits it like
        // leaving, and Standard fits it to 1217.8.
        QVERIFY(f.type(box, QStringLiteral(".12a34.56.7")));
        QCOMPARE(box->text(), QStringLiteral("1234.5"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.form.edtNull);
        QCOMPARE(int(f.u16(slot.tenthsOffset())), 12178); // nearest standard tone
        QCOMPARE(box->text(), QStringLiteral("1217.8"));

        // Refused for its range: the entry stays, formatted, with the focus.
        const PagerImage before = f.image();
        QVERIFY(f.commit(box, QStringLiteral("5")));
        QCOMPARE(box->text(), QStringLiteral("05.0"));
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(f.sink.texts(), QStringList{"Please insert a number between 288.5 to 2468.2"});
        // Emptied and left: the stored tone again, nothing written.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString());
        f.leave();
        QCOMPARE(box->text(), QStringLiteral("1217.8"));
        QVERIFY(f.image() == before);
        // The range refusal stays the only message, so emptying and leaving adds none.
        QCOMPARE(f.sink.entries.size(), 1);
    }

    // In every tone system, entering tone 2 of call #1 empties the box and records call index 0
    // for tone 2. The table hint is shown on entry except in User (254).
    void hintFollowsTheToneSystem()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        QLabel* hint = f.form.channelPages[0].lblToneTbl;
        for (int system : {255, 254, 253}) {
            f.setToneSystem(uint8_t(system));
            // The hint is hidden first, so its state afterwards comes only from the entry.
            hint->hide();
            QVERIFY(f.enter(f.a().edtT2[0][0]));
            QCOMPARE(f.a().edtT2[0][0]->text(), QString());
            QCOMPARE(f.form.session().CurrentToneSlot[1], 0);
            QCOMPARE(hint->isHidden(), system == 254);
            f.leave();
        }
        // In "User" a double-click opens nothing.
        f.setToneSystem(254);
        QVERIFY(f.enter(f.a().edtT1[0][0]));
        QTest::mouseDClick(f.a().edtT1[0][0], Qt::LeftButton);
        // The short wait gives a dialog the chance to open before dialogsHandled is read.
        QTest::qWait(30);
        QCOMPARE(f.dialogsHandled, 0);
        QVERIFY(f.strayModals.isEmpty());
    }

    // The Plectron button writes 253 to byte 413 and runs the duration exits once. It then fits
    // calls #1 to #8 and group calls #1 to #4 on F1 and F2 to Plectron tones: 1285.8 becomes
    // 1287.0 and 879.0 becomes 871.0.
    void switchingToPlectronRefitsOnlyF1AndF2()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        int durationExits = 0;
        QString durationsSeen;
        // The hook counts the runs and records what the tone 2 and tone 3 duration edits hold at
        // that moment.
        f.form.links.runToneDurationExits = [&] {
            ++durationExits;
            durationsSeen = f.a().edtToneDur[1]->text() + "/" + f.a().edtToneDur[2]->text();
            // The tones are fitted after the durations.
            QCOMPARE(int(f.u16(ToneSlotRef::Tone1(0, 0).tenthsOffset())), 12858);
        };
        const PagerImage before = f.image();
        f.form.radToneSystem2->click();

        QCOMPARE(f.image().byte(413), 253);
        QCOMPARE(durationExits, 1);
        // When the exits run, the tone 2 duration edit already shows byte 412 and the tone 3 edit
        // shows 25.
        QCOMPARE(durationsSeen, QStringLiteral("%1/25").arg(f.image().byte(412)));
        // A slot counts as fitted only when its tenths and its code word both agree.
        auto fitted = [&](ToneSlotRef s, int tenths) {
            return f.u16(s.tenthsOffset()) == tenths && f.u16(s.codeOffset()) == EncodeTone(tenths);
        };
        for (int ch = 0; ch < 2; ++ch) {
            for (int k = 0; k < 8; ++k) {
                QVERIFY(fitted(ToneSlotRef::Tone1(ch, k), 12870));
                QVERIFY(fitted(ToneSlotRef::Tone2(ch, k), 8710));
            }
            for (int g = 0; g < 4; ++g)
                QVERIFY(fitted(ToneSlotRef::Group(ch, g), 12870));
            QCOMPARE(f.a().edtT2[ch][7]->text(), QStringLiteral("871.0"));
        }
        // Calls #9, #10, group call #5 and the channels F3..F5 keep their
        // bytes, codes included.
        for (int ch = 0; ch < kChannelCount; ++ch) {
            std::vector<ToneSlotRef> kept{ToneSlotRef::Tone1(ch, 8), ToneSlotRef::Tone2(ch, 9), ToneSlotRef::Group(ch, 4)};
            if (ch >= 2)
                kept.insert(kept.end(), {ToneSlotRef::Tone1(ch, 0), ToneSlotRef::Tone2(ch, 3), ToneSlotRef::Group(ch, 1)});
            for (const ToneSlotRef& s : kept) {
                QCOMPARE(f.u16(s.tenthsOffset()), before.u16(s.tenthsOffset()));
                QCOMPARE(f.u16(s.codeOffset()), before.u16(s.codeOffset()));
            }
        }
        // A refit writes without any message.
        QVERIFY(f.sink.entries.isEmpty());

        // The same re-check serves a change of decoder bandwidth.
        f.form.links.runToneDurationExits = nullptr;
        f.form.radToneSystem0->click();
        f.setTone(ToneSlotRef::Tone1(1, 2), 10000);
        // refresh shows the new 1000.0 in the box; recheckTones then fits it to 1006.9, as a
        // Standard entry of 1000 would be.
        f.refresh();
        QVERIFY(f.form.links.recheckTones);
        f.form.links.recheckTones();
        QVERIFY(fitted(ToneSlotRef::Tone1(1, 2), 10069));
        QCOMPARE(f.a().edtT1[1][2]->text(), QStringLiteral("1006.9"));
    }

    // On F3, call #4 is switched on, its tone 2 entered and a double-click opens the Standard
    // table. Picking "Mot 3" tone 0 writes 1092.4 with its code and clears all three current
    // slots.
    void standardTablePickAndCancelOnChannelF3()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        f.form.PageControl1->setCurrentWidget(f.form.channelPages[2].tab);
        // Showing the F3 tab updates the session's ActivePageCode.
        QCOMPARE(f.form.session().ActivePageCode, 5);
        f.a().chkCall[2][3]->click(); // call #4 on F3
        QLineEdit* box = f.a().edtT2[2][3];
        const ToneSlotRef slot = ToneSlotRef::Tone2(2, 3);

        // The fixture runs dialogAction on each table it intercepts and counts them in
        // dialogsHandled.
        f.dialogAction = [](ToneGridDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Tone Table"));
            QVERIFY(d->SelectCell(3, 1)); // "Mot 3", tone 0
            d->Pick();
        };
        QVERIFY(f.enter(box));
        QTest::mouseDClick(box, Qt::LeftButton);
        // QTRY_COMPARE polls, since the pick reaches the box only after the dialog has been
        // handled.
        QTRY_COMPARE(f.dialogsHandled, 1);
        QTRY_COMPARE(box->text(), QStringLiteral("1092.4"));
        QCOMPARE(int(f.u16(slot.tenthsOffset())), 10924);
        QCOMPARE(int(f.u16(slot.codeOffset())), 0x9207);
        QCOMPARE(f.form.session().CurrentToneSlot, (std::array<int, 3>{-1, -1, -1}));

        // Cancel (F9, Exit): the emptied box shows its stored tone again; the
        // table still has the cell picked last.
        f.leave();
        const PagerImage before = f.image();
        QPoint cell;
        // This time the action records the cell the table opens on, then cancels.
        f.dialogAction = [&](ToneGridDialog* d) {
            cell = d->CurrentCell();
            d->reject();
        };
        QVERIFY(f.enter(box));
        QCOMPARE(box->text(), QString());
        // F9 on the window opens the table for the entered box, as the double-click does.
        QTest::keyClick(f.form.windowHandle(), Qt::Key_F9);
        QTRY_COMPARE(f.dialogsHandled, 2);
        QTRY_COMPARE(box->text(), QStringLiteral("1092.4"));
        QCOMPARE(cell, QPoint(3, 1));
        QVERIFY(f.image() == before);
        QCOMPARE(f.form.session().CurrentToneSlot, (std::array<int, 3>{-1, -1, -1}));
        QVERIFY(f.sink.entries.isEmpty());
        QVERIFY(f.strayModals.isEmpty());
    }

    void aPickLandsOnlyInTheBoxTheUserIsIn()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        // Tone 1 of call #1 entered and left, then tone 2 entered: both
        // slots are set, the pick is for tone 2.
        QVERIFY(f.enter(f.a().edtT1[0][0]));
        QVERIFY(f.enter(f.a().edtT2[0][0]));
        QCOMPARE(f.form.session().CurrentToneSlot, (std::array<int, 3>{0, 0, -1}));
        f.dialogAction = [](ToneGridDialog* d) {
            QVERIFY(d->SelectCell(3, 1));
            d->Pick();
        };
        // With two slots set, only the focused box, tone 2, receives the pick, and tone 1 keeps
        // its 1285.8.
        QTest::keyClick(f.form.windowHandle(), Qt::Key_F9);
        QTRY_COMPARE(f.dialogsHandled, 1);
        QTRY_COMPARE(int(f.u16(ToneSlotRef::Tone2(0, 0).tenthsOffset())), 10924);
        QCOMPARE(int(f.u16(ToneSlotRef::Tone1(0, 0).tenthsOffset())), 12858);
        QVERIFY(f.sink.entries.isEmpty());
    }

    void plectronTablePicksOnF1AndOnF3()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        // After the Plectron button, F9 opens the Plectron table, which has no heading cells, so
        // cell (9,4) is the tone 3487.0 itself.
        f.form.radToneSystem2->click();
        QLineEdit* box = f.a().edtT1[0][0];
        f.dialogAction = [](ToneGridDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Plectron Tone Table"));
            QVERIFY(d->SelectCell(9, 4));
            d->Pick();
        };
        QVERIFY(f.enter(box));
        QTest::keyClick(f.form.windowHandle(), Qt::Key_F9);
        QTRY_COMPARE(f.dialogsHandled, 1);
        QTRY_COMPARE(int(f.u16(ToneSlotRef::Tone1(0, 0).tenthsOffset())), 34870);
        QCOMPARE(int(f.u16(ToneSlotRef::Tone1(0, 0).codeOffset())), 0xB987);
        QCOMPARE(box->text(), QStringLiteral("3487.0"));
        f.leave();

        // A pick on F3..F5 fills the box as on F1 and F2.
        f.form.PageControl1->setCurrentWidget(f.form.channelPages[2].tab);
        QLineEdit* f3 = f.a().edtT1[2][0];
        f.dialogAction = [](ToneGridDialog* d) {
            QVERIFY(d->SelectCell(0, 0));
            d->Pick();
        };
        QVERIFY(f.enter(f3));
        QTest::keyClick(f.form.windowHandle(), Qt::Key_F9);
        QTRY_COMPARE(f.dialogsHandled, 2);
        // Cell (0,0) holds the lowest Plectron tone, 282.2, which is also the bottom of the
        // Plectron range text.
        QTRY_COMPARE(int(f.u16(ToneSlotRef::Tone1(2, 0).tenthsOffset())), 2822);
        QCOMPARE(int(f.u16(ToneSlotRef::Tone1(2, 0).codeOffset())), 0x84A7);
        QCOMPARE(f3->text(), QStringLiteral("282.2"));
        QCOMPARE(f.form.session().CurrentToneSlot, (std::array<int, 3>{-1, -1, -1}));
        f.leave();
        QVERIFY(f.strayModals.isEmpty());
    }
};

QTEST_MAIN(ToneEditorsTest)
#include "ToneEditorsTest.moc"
