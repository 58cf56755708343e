// The unit settings in the main window, driven through the real edits,
// lists and boxes: battery levels and power save, the Setting page's
// options, reset control, delay, tonalities, function switches, One Channel
// and fixed alert time, the decoder timing values, the refresh from the
// factory image and the focus commits on mouse movement.

#include "FactoryImage.h"
#include "MainWindow.h"
#include "RecordingMessageSink.h"
#include "UnitSettingEditors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace nq;

namespace {

// The exact texts the editors send to the sink; the tests compare them whole.
const QString kNumeric = QStringLiteral("Please insert a numeric!");
const QString kRange255 = QStringLiteral("Please insert a number between 0 to 255");
const QString kScanLimit = QStringLiteral("Priority ScanF1 x (Battery Save2 x 10ms) must less than 30000 ms !");
const QString kGaugeOrder = QStringLiteral("You must let Level-High > Level-Med > Level-Low !");

} // namespace

// Each test slot gets a fresh main window from init, with its messages captured in sink instead of
// shown, and a timer that closes any modal left open.
class UnitSettingEditorsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    RecordingMessageSink sink;
    // modalGuard polls every 200 ms. A modal it finds is closed and its title kept in strayModal,
    // so cleanup fails with that title instead of the run hanging.
    QTimer modalGuard;
    QString strayModal;

    PagerImage& image() { return form->image(); }
    int byte(int offset) { return form->image().byte(offset); }
    // Gathers n consecutive bytes starting at offset.
    QList<int> bytes(int offset, int n)
    {
        QList<int> out;
        for (int i = 0; i < n; ++i)
            out << byte(offset + i);
        return out;
    }

    void ShowPage(QWidget* page)
    {
        // The Advance page goes through ShowAdvancePage before its tab is made current.
        if (page == form->tabAdvance)
            form->ShowAdvancePage();
        form->PageControl1->setCurrentWidget(page);
    }

    // The user clicks into the edit, deletes what it holds, types and
    // leaves it for the focus sink.
    void Type(QLineEdit* edit, const QString& text)
    {
        // The focus is checked so that the keys below reach the edit. Delete on the selection
        // empties it, so an empty text leaves the edit emptied.
        edit->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // keyClicks passes each character through the edit's key filter.
        QTest::keyClicks(edit, text);
        Leave();
    }
    void Leave()
    {
        // FocusSink moves the focus away, which runs the edit's exit handler that checks and
        // stores the entry.
        form->FocusSink();
        QCoreApplication::processEvents(); // a refused entry takes the focus back
    }
    // What the user's choice in a list does.
    static void Choose(QComboBox* list, const QString& item)
    {
        // setCurrentIndex does not emit activated, the signal the editors act on, so it is emitted
        // by hand as a user's choice would be.
        const int i = list->findText(item);
        QVERIFY2(i >= 0, qPrintable(item));
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    static void MoveMouseOver(QWidget* area, QPoint at)
    {
        // A plain move with no button held, sent straight to the widget at the given local point.
        QMouseEvent e(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &e);
    }

private slots:
    void init()
    {
        // A fresh sink and window for each test. The window is shown and activated so that focus
        // changes and key events behave as they do for a user.
        sink = RecordingMessageSink{};
        form = std::make_unique<TForm1>();
        form->SetMessageSink(&sink);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
        strayModal.clear();
        // Connected anew in each init; cleanup disconnects it, so the handler never runs twice.
        connect(&modalGuard, &QTimer::timeout, this, [this] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                strayModal = m->windowTitle();
                m->close();
            }
        });
        modalGuard.start(200);
    }
    void cleanup()
    {
        modalGuard.stop();
        modalGuard.disconnect();
        // The window is destroyed before the check, so a failing check still leaves nothing
        // behind.
        form.reset();
        QVERIFY2(strayModal.isEmpty(), qPrintable(strayModal));
    }

    // ---- battery ---------------------------------------------------------------

    void gaugeLevelsMustStayOrdered()
    {
        ShowPage(form->tabAdvance);
        // Level-Med equal to Level-High (3.95 V): refused, the list shows the
        // stored level again and the image keeps it.
        Choose(form->cboBatMed, "3.95V");
        QCOMPARE(sink.texts(), QStringList{kGaugeOrder});
        QCOMPARE(form->cboBatMed->currentText(), QStringLiteral("3.75V"));
        QCOMPARE(byte(392), 213);
        QCOMPARE(QApplication::focusWidget(), form->cboBatMed);

        sink.clear();
        // Low at 3.60 V stays below Med at 3.75 V and High at 4.15 V stays above it, so both pass;
        // bytes 391 and 390 end at 204 and byte 393 at 236.
        Choose(form->cboBatLow, "3.60V");
        Choose(form->cboBatHigh, "4.15V");
        QVERIFY(sink.entries.isEmpty());
        QCOMPARE(byte(391), 204);
        QCOMPARE(byte(390), 204);
        QCOMPARE(byte(393), 236);

        // The check period has its own stored unit: 60 for 30 min here, and 4 for 2 min further
        // down.
        Choose(form->cboPeriodBat, "30 min");
        QCOMPARE(byte(284), 60);
    }

    // Priority Scan F1 is the chosen period divided by Battery Save2 in 10 ms steps. 25 is 250 ms,
    // so 1 s gives 4, 0.5 s gives 2 and 2 s gives 8. 200 is 2 s, and 0.5 s / 2 s rounds down to 0,
    // which is stored as 1.
    void priorityScanPeriod_data()
    {
        QTest::addColumn<QString>("batterySave2");
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("count");
        QTest::newRow("250 ms, 1 s") << "25" << "1 Second" << 4;
        QTest::newRow("250 ms, 0.5 s") << "25" << "0.5 Second" << 2;
        QTest::newRow("250 ms, 2 s") << "25" << "2 Second" << 8;
        QTest::newRow("2 s, 0.5 s gives 0, kept as 1") << "200" << "0.5 Second" << 1;
    }
    void priorityScanPeriod()
    {
        QFETCH(QString, batterySave2);
        QFETCH(QString, period);
        QFETCH(int, count);
        ShowPage(form->tabSystem);
        Type(form->edtBS_Period1, batterySave2);
        // Battery Save2 is stored as typed.
        QCOMPARE(byte(385), batterySave2.toInt());
        ShowPage(form->tabSetting);
        Choose(form->cboCircle, period);
        QCOMPARE(byte(394), count);
        // The computed count goes to byte 394 and into the Priority Scan F1 edit.
        QCOMPARE(form->edtPriorityScanF1->text(), QString::number(count));
        QVERIFY(sink.entries.isEmpty());
    }

    void batterySaveAndPriorityScanLimits()
    {
        ShowPage(form->tabSystem);
        // Battery Save1 above a byte: refused, the focus stays.
        Type(form->edtBS_Period0, "256");
        QCOMPARE(sink.texts(), QStringList{kRange255});
        QCOMPARE(QApplication::focusWidget(), form->edtBS_Period0);
        // The factory Battery Save1 of 15 stays.
        QCOMPARE(byte(384), 15);
        Type(form->edtBS_Period0, "20");
        QCOMPARE(byte(384), 20);

        // Count 12 x 250 x 10 ms reaches 30 s: refused; 11 passes and is no
        // listed period.
        sink.clear();
        Type(form->edtBS_Period1, "250");
        QCOMPARE(byte(385), 250);
        QCOMPARE(form->cboCircle->currentIndex(), -1); // 4 x 2.5 s
        // 12 x 250 x 10 ms is exactly 30000 ms and is refused, so the limit is strict; 11 gives
        // 27500 ms.
        Type(form->edtPriorityScanF1, "12");
        QCOMPARE(sink.texts(), QStringList{kScanLimit});
        QCOMPARE(QApplication::focusWidget(), form->edtPriorityScanF1);
        QCOMPARE(byte(394), 4);
        Type(form->edtPriorityScanF1, "11");
        QCOMPARE(byte(394), 11);
        QCOMPARE(form->cboCircle->currentIndex(), -1);

        // Battery Save2 raised against the count in the edit: refused.
        sink.clear();
        Type(form->edtBS_Period1, "255"); // 11 x 255 x 10 = 28050 passes
        Type(form->edtPriorityScanF1, "1");
        // With the count at 1, a Battery Save2 of 0 gives 1 x 0 x 10 = 0 ms and passes the limit.
        Type(form->edtBS_Period1, "0");
        QCOMPARE(byte(385), 0);
        QVERIFY(sink.entries.isEmpty());

        // With Battery Save2 at 0 there is no period to divide: the choice is
        // refused and the list shows the stored period again.
        Choose(form->cboCircle, "2 Second");
        // The refusal is the only message; its text is not checked.
        QCOMPARE(sink.entries.size(), 1);
        QCOMPARE(byte(394), 1);
        QCOMPARE(form->cboCircle->currentIndex(), 0);

        // An emptied Battery Save edit shows and keeps the stored value.
        sink.clear();
        Type(form->edtBS_Period0, "");
        QCOMPARE(form->edtBS_Period0->text(), QStringLiteral("20"));
        QVERIFY(sink.entries.isEmpty());
    }

    // ---- Setting page --------------------------------------------------------------

    void resetControlThroughARefresh()
    {
        ShowPage(form->tabSetting);
        // "Manual RESET" and "Manual RESET Until Press Reset" both write 3 to byte 356. They
        // differ only in bit 0x02 of byte 140, set for the first and cleared for the second, and
        // neither uses the delay edit.
        Choose(form->cboResetCon, "Manual RESET");
        QCOMPARE(byte(356), 3);
        QCOMPARE(byte(140) & 0x02, 0x02);
        Choose(form->cboResetCon, "Manual RESET Until Press Reset");
        QCOMPARE(byte(356), 3);
        QCOMPARE(byte(140) & 0x02, 0);
        QVERIFY(form->edtDelay->isHidden() && form->lblDelayTime->isHidden());

        // The list is moved without activated, so nothing is stored; the refresh then rebuilds the
        // choice from byte 356 and bit 0x02 of byte 140.
        form->cboResetCon->setCurrentIndex(0);
        form->RefreshFromImage();
        QCOMPARE(form->cboResetCon->currentText(), QStringLiteral("Manual RESET Until Press Reset"));
        QCOMPARE(byte(140) & 0x02, 0);

        // "Delay AUTO N with Revert" writes 5, sets the bit, and shows the delay edit with its
        // seconds label.
        Choose(form->cboResetCon, "Delay AUTO N with Revert");
        QCOMPARE(byte(356), 5);
        QCOMPARE(byte(140) & 0x02, 0x02);
        QVERIFY(!form->edtDelay->isHidden() && !form->lblDelaySec->isHidden());
    }

    // Byte 357 holds half seconds, so 2.5 is 5, 3 is 6 and 127.5 is 255. The factory 16 (8.0 s)
    // stays when the entry is off the 0.5 s grid, below 1, or emptied. Only the below-1 refusal
    // keeps the focus and the typed text; the off-grid one shows the stored 8.0 again.
    void delayTime_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");   // byte 357 afterwards
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focusBack");
        QTest::newRow("2.5") << "2.5" << 5 << "2.5" << "" << false;
        QTest::newRow("whole") << "3" << 6 << "3.0" << "" << false;
        QTest::newRow("off the grid") << "2.3" << 16 << "8.0" << "The interval is 0.5 second." << false;
        QTest::newRow("top") << "127.5" << 255 << "127.5" << "" << false;
        QTest::newRow("below 1") << "0.5" << 16 << "0.5" << "Please insert a number between 1 to 127.5" << true;
        QTest::newRow("emptied") << "" << 16 << "8.0" << "" << false;
    }
    void delayTime()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(bool, focusBack);
        ShowPage(form->tabSetting);
        QVERIFY(!form->edtDelay->isHidden()); // the factory "Time-Out RESET" uses it
        Type(form->edtDelay, typed);
        QCOMPARE(byte(357), stored);
        QCOMPARE(form->edtDelay->text(), shown);
        QCOMPARE(sink.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(QApplication::focusWidget() == form->edtDelay, focusBack);
    }

    void delayKeyFilterTakesOneDecimal()
    {
        ShowPage(form->tabSetting);
        form->edtDelay->setFocus(Qt::MouseFocusReason);
        form->edtDelay->clear();
        // The filter drops the leading point, the letter and any digit after the first decimal, so
        // ".12.5x7" leaves "12.5"; Return commits it as 25 half seconds.
        QTest::keyClicks(form->edtDelay, ".12.5x7");
        QCOMPARE(form->edtDelay->text(), QStringLiteral("12.5"));
        QTest::keyClick(form->edtDelay, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->edtNull);
        QCOMPARE(byte(357), 25);
        QVERIFY(sink.entries.isEmpty());
    }

    // Each tonality is stored in hertz as a 16-bit word, here at 344, with a code byte at 336 and
    // a reload byte at 337 set along with it. The row names put the prescaler change between 249
    // Hz (code 5, reload 61) and 250 Hz (code 4, reload 124). The key filter keeps three decimals,
    // and an emptied edit shows the stored 0.200.
    void tonality_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("hz");      // stored 344..345
        QTest::addColumn<int>("code");    // 336
        QTest::addColumn<int>("reload");  // 337
        QTest::newRow("0.249 kHz, prescaler 128") << "0.249" << "0.249" << 249 << 5 << 61;
        QTest::newRow("0.250 kHz, prescaler 64") << "0.250" << "0.250" << 250 << 4 << 124;
        QTest::newRow("no fourth decimal") << "0.2495" << "0.249" << 249 << 5 << 61;
        QTest::newRow("6 kHz") << "6" << "6.000" << 6000 << 2 << 165;
        QTest::newRow("emptied") << "" << "0.200" << 200 << 5 << 77;
    }
    void tonality()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, hz);
        QFETCH(int, code);
        QFETCH(int, reload);
        ShowPage(form->tabSetting);
        Type(form->arrays().edtTonality[0], typed);
        QVERIFY(sink.entries.isEmpty());
        QCOMPARE(form->arrays().edtTonality[0]->text(), shown);
        QCOMPARE(image().u16(344), hz);
        QCOMPARE(byte(336), code);
        QCOMPARE(byte(337), reload);
    }

    void tonalityOutOfRangeIsAPlainMessage()
    {
        ShowPage(form->tabSetting);
        // The fourth tonality's word is at 350, two bytes per tonality from 344.
        QLineEdit* d = form->arrays().edtTonality[3];
        Type(d, "6.001");
        // 6.001 passes the key filter but lies above 6.000. The message comes without an icon, the
        // focus stays and 1700 Hz is kept.
        QCOMPARE(sink.entries.size(), 1);
        QCOMPARE(sink.entries[0].text, QStringLiteral("Please insert a number between 0.150 and 6.000 !"));
        QCOMPARE(sink.entries[0].icon, MessageIcon::None);
        QCOMPARE(QApplication::focusWidget(), d);
        QCOMPARE(image().u16(350), 1700);
    }

    void optionBoxes()
    {
        ShowPage(form->tabSetting);
        form->chkSysVibratorInCharger->click(); // bit 6 of 359
        form->chkSysStoredVoice->click();       // bit 0 off
        QCOMPARE(byte(359), 0x40);
        form->chkFunPriorityScanMonitor->click(); // bit 3 of 364
        form->chkSpeedUp->click();                // bit 4 of 364 cleared when ticked
        // 0xD7 is the factory byte, and each click flips one of its bits.
        QCOMPARE(byte(364), 0xD7 ^ 0x08 ^ 0x10);
        const int before = byte(140);
        form->chkSQLRec->click();
        // The SQL record box stores the inverse of its tick in bit 0 of byte 140.
        QCOMPARE(byte(140), form->chkSQLRec->isChecked() ? (before & ~1) : (before | 1));
        // Item texts are matched exactly, double space included.
        Choose(form->cboReminder, "30  Second");
        Choose(form->cboRecordMax, "4 section  (120 second)");
        QCOMPARE(byte(363), 60);
        QCOMPARE(byte(362), 0);
        Type(form->edtSquelch, "12");
        QCOMPARE(byte(358), 12);
        // 300 does not fit a byte, so it is refused and byte 358 keeps 12.
        Type(form->edtSquelch, "300");
        QCOMPARE(sink.texts(), QStringList{kRange255});
        QCOMPARE(byte(358), 12);
    }

    // ---- function switches -------------------------------------------------------------

    void priorityScanOnSwitchF()
    {
        const auto& a = form->arrays();
        // Page 1 of the function switches shows switch F, index 5 of the arrays.
        form->pgcFunctionSwitches->setCurrentIndex(1);
        QCOMPARE(byte(649), 0x22); // normal scan, tone
        Choose(a.cboC5FunMode[5], "Priority Scan");
        // Priority Scan keeps the top three bits and sets the low five to 0x12, giving 0x32. It
        // also shows both scan channel lists and disables Push to Listen; Silent Scan gives 0x2A
        // and undoes both.
        QCOMPARE(byte(649), (0x22 & 0xE0) + 0x12);
        QVERIFY(!a.cboScanC1[5]->isHidden() && !a.cboScanC2[5]->isHidden());
        QVERIFY(!a.chkFunPTListen[5]->isEnabled());
        Choose(a.cboC5FunMode[5], "Silent Scan");
        QCOMPARE(byte(649), 0x2A);
        QVERIFY(a.cboScanC1[5]->isHidden() && a.cboScanC2[5]->isHidden());
        QVERIFY(a.chkFunPTListen[5]->isEnabled());
    }

    void pushToListenForcesVibrate()
    {
        const auto& a = form->arrays();
        ShowPage(form->tabSetting);
        QCOMPARE(a.cboC5FunMode[2]->currentText(), QStringLiteral("Selective Call"));
        QCOMPARE(a.cboFunAType[2]->currentText(), QStringLiteral("Tone"));
        // Ticking Push to Listen sets bits 7, 6 and 0 of byte 354 and forces the alert type to
        // Vibrate, which it locks.
        a.chkFunPTListen[2]->click();
        QCOMPARE(byte(354), 0x80 | 0x40 | 0x01);
        QCOMPARE(a.cboFunAType[2]->currentText(), QStringLiteral("Vibrate"));
        QVERIFY(!a.cboFunAType[2]->isEnabled());

        // Monitor unticks and disables Push to Listen and frees the alert type, which keeps
        // Vibrate, while byte 354 drops to 0x40.
        Choose(a.cboC5FunMode[2], "Monitor");
        QVERIFY(!a.chkFunPTListen[2]->isChecked() && !a.chkFunPTListen[2]->isEnabled());
        QVERIFY(a.cboFunAType[2]->isEnabled());
        QCOMPARE(a.cboFunAType[2]->currentText(), QStringLiteral("Vibrate"));
        QCOMPARE(byte(354), 0x40);

        // The item is matched as the list spells it and writes 0x60.
        Choose(a.cboFunAType[2], "Tone & Vibtate");
        QCOMPARE(byte(354), 0x60);
    }

    void firstChannelRefillsTheSecondList()
    {
        const auto& a = form->arrays();
        ShowPage(form->tabSetting);
        // Choosing F3 as the first channel stores 3 in byte 402 and refills the second list
        // without F3. The second channel falls to its first item, F1, stored as 1 in byte 403.
        Choose(a.cboScanC1[1], "F3");
        QCOMPARE(byte(402), 3);
        QCOMPARE(byte(403), 1);
        QStringList items;
        for (int i = 0; i < a.cboScanC2[1]->count(); ++i)
            items << a.cboScanC2[1]->itemText(i);
        QCOMPARE(items, (QStringList{"F1", "F2", "F4", "F5"}));
        QCOMPARE(a.cboScanC2[1]->currentText(), QStringLiteral("F1"));
        Choose(a.cboScanC2[1], "F5");
        QCOMPARE(byte(403), 5);

        // A loaded second channel the refilled list lacks is still shown.
        image().setByte(402, 1);
        image().setByte(403, 3);
        form->RefreshFromImage();
        QCOMPARE(a.cboScanC1[1]->currentText(), QStringLiteral("F1"));
        QCOMPARE(a.cboScanC2[1]->currentText(), QStringLiteral("F3"));
    }

    void oneChannel()
    {
        const auto& a = form->arrays();
        // The editors object holds the one-channel state and the remembered switch modes for each
        // mode set.
        UnitSettingEditors* editors = &form->view().unitSettingEditors();
        QVERIFY(editors);
        QVERIFY(!editors->IsOneChannel());
        form->chkOneChannel->click(); // hidden: only the program ticks it
        QVERIFY(editors->IsOneChannel());
        // Bytes 11 and 397 become 0xFE; F2's call-tone group and bandwidth list are disabled,
        // while F1 stays editable.
        QCOMPARE(byte(11), 0xFE);
        QCOMPARE(byte(397), 0xFE);
        QVERIFY(!form->channelPages[1].grpCallTone->isEnabled() && !form->cboF2Bandwitdth->isEnabled());
        QVERIFY(form->channelPages[0].grpCallTone->isEnabled());
        // The one-channel lists in front with their starting choices; the
        // bytes are those the factory restore uses for a one-channel pager.
        for (int s = 0; s < 4; ++s) {
            QVERIFY(!a.cboC1FunMode[s]->isHidden() && a.cboC5FunMode[s]->isHidden());
            QCOMPARE(a.cboC1FunMode[s]->currentIndex(), s < 2 ? 0 : 1);
        }
        QVERIFY(!a.cboC5FunMode[4]->isHidden());
        // The first four switches hold 0x40, 0x20, 0x21, 0x21 in bytes 352 to 355. Push to Listen
        // is off on switch 1 and on on switch 3.
        QCOMPARE(bytes(352, 4), (QList<int>{0x40, 0x20, 0x21, 0x21}));
        QVERIFY(!a.chkFunPTListen[0]->isEnabled() && a.chkFunPTListen[2]->isEnabled());

        ShowPage(form->tabSetting);
        Choose(a.cboC1FunMode[0], "Selective Call F1");
        QCOMPARE(byte(352), 0x41);
        // The remembered one-channel choices follow the list: switch 1 is now 1, and the rest keep
        // 0, 1, 1.
        QCOMPARE(editors->RememberedSwitchModes(SwitchModeSet::OneChannel), (SwitchModeSelections{1, 0, 1, 1}));

        // The factory restore's reset of the remembered choices shows at once.
        editors->SetRememberedSwitchModes(SwitchModeSet::OneChannel, kFactoryOneChannelModes);
        // Resetting the remembered choices puts switch 1's list back to index 0 at once.
        QCOMPARE(a.cboC1FunMode[0]->currentIndex(), 0);
        // The multi-channel set is kept apart and reads back as written.
        editors->SetRememberedSwitchModes(SwitchModeSet::MultiChannel, {1, 2, 3, 4});
        QCOMPARE(editors->RememberedSwitchModes(SwitchModeSet::MultiChannel), (SwitchModeSelections{1, 2, 3, 4}));

        // A refresh keeps the box ticked and shows the loaded modes.
        image().setByte(353, 0x21);
        form->RefreshFromImage();
        QVERIFY(editors->IsOneChannel());
        QCOMPARE(a.cboC1FunMode[1]->currentIndex(), 1);
    }

    void fixedAlertTime()
    {
        ShowPage(form->tabAdvance);
        int refreshed = 0;
        // The hook wraps the form's own refreshAlertTimes, so that refresh still runs while the
        // calls are counted.
        auto calls = form->links.refreshAlertTimes;
        form->links.refreshAlertTimes = [&] {
            ++refreshed;
            if (calls)
                calls();
        };
        // Cancel: the box goes back to unticked and nothing changes.
        sink.answers = {false};
        // sink.answers gives the reply to the OK/Cancel question, and false cancels.
        form->chkEnableAlertTime->click();
        QCOMPARE(sink.entries.size(), 1);
        QCOMPARE(sink.entries[0].kind, QStringLiteral("okcancel"));
        QVERIFY(!form->chkEnableAlertTime->isChecked());
        QCOMPARE(byte(410), 0xFF);
        QCOMPARE(refreshed, 0);

        // The second click is accepted: byte 410 becomes 0xFE and the alert times are refreshed
        // once.
        form->chkEnableAlertTime->click();
        QVERIFY(form->chkEnableAlertTime->isChecked());
        QCOMPARE(byte(410), 0xFE);
        QCOMPARE(refreshed, 1);

        // Un-ticking clears the alert times of the first twelve entries of F1
        // and F2: 433 (F1 call #1) and 487 (F2's twelfth), not 457 (F1's thirteenth).
        for (int at : {433, 457, 487})
            image().setByte(at, 30);
        // Un-ticking stores 0xFF, refreshes again and adds a second sink entry.
        form->chkEnableAlertTime->click();
        QCOMPARE(byte(410), 0xFF);
        QCOMPARE(byte(433), 0);
        QCOMPARE(byte(487), 0);
        QCOMPARE(byte(457), 30);
        QCOMPARE(refreshed, 2);
        QCOMPARE(sink.entries.size(), 2);

        // On a refresh, 0x00 in byte 410 also reads as ticked.
        image().setByte(410, 0x00);
        form->RefreshFromImage();
        QVERIFY(form->chkEnableAlertTime->isChecked());
    }

    // ---- decoder timing ------------------------------------------------------------------

    void toneTwoDurationKeepsItsCopyPerToneSystem()
    {
        ShowPage(form->tabSystem);
        QLineEdit* tone2 = form->arrays().edtToneDur[1];
        // The duration is a 16-bit word at 375, high byte first, so 300 is 0x01, 0x2C; bytes 411
        // and 412 then hold 0x2C and 0x02.
        Type(tone2, "300");
        QCOMPARE(bytes(375, 2), (QList<int>{0x01, 0x2C}));
        QCOMPARE(byte(411), 0x2C);
        QCOMPARE(byte(412), 0x02);

        // Plectron shown without its click handler running.
        form->view().radToneSystem2->setChecked(true);
        // With Plectron shown, 258 (0x0102) changes only the word at 375, and 411 and 412 keep
        // their values.
        Type(tone2, "258");
        QCOMPARE(bytes(375, 2), (QList<int>{0x01, 0x02}));
        QCOMPARE(byte(412), 0x02);
        QCOMPARE(byte(411), 0x2C);

        // 65536 does not fit the word, so it is refused, the focus stays and 258 is kept.
        Type(tone2, "65536");
        QCOMPARE(sink.texts(), QStringList{"Please insert a number between 0 to 65535"});
        QCOMPARE(QApplication::focusWidget(), tone2);
        QCOMPARE(image().u16(375), 258);

        // The tone-system change runs both exits as the edits stand.
        Leave();
        sink.clear();
        // The texts are set without focus, so only runToneDurationExits commits them: 3 goes to
        // the word at 375 and to byte 412, and 25 goes to the word at 379.
        tone2->setText("3");
        form->arrays().edtToneDur[2]->setText("25");
        QVERIFY(form->links.runToneDurationExits);
        form->links.runToneDurationExits();
        QCOMPARE(image().u16(375), 3);
        QCOMPARE(byte(412), 3);
        QCOMPARE(image().u16(379), 25);
        QVERIFY(sink.entries.isEmpty());

        Type(form->arrays().edtToneLimit[1], "1000");
        QCOMPARE(image().u16(373), 1000);
        // An emptied tone limit shows its stored 1000 again.
        Type(form->arrays().edtToneLimit[1], "");
        QCOMPARE(form->arrays().edtToneLimit[1]->text(), QStringLiteral("1000"));
    }

    void countEdits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("message");
        // Each row names an edit by object name, the text typed, the byte it stores to and its
        // value afterwards; a refused row keeps the factory value and carries the message. Decoder
        // reset counts half seconds: 127 s is 254, while 128 s exceeds 127.5 and is refused,
        // leaving the factory 60.
        QTest::newRow("RF delay") << "edtRFDelay" << "40" << 386 << 40 << "";
        QTest::newRow("RF delay too big") << "edtRFDelay" << "256" << 386 << 35 << kRange255;
        QTest::newRow("noise limit") << "edtNoiseLimit" << "9" << 381 << 9 << "";
        QTest::newRow("gap") << "edtGapMax" << "255" << 382 << 255 << "";
        QTest::newRow("gap beyond its byte") << "edtGapMax" << "256" << 382 << 5 << kRange255;
        QTest::newRow("decoder reset 127 s") << "edtDecorderReset" << "127" << 383 << 254 << "";
        QTest::newRow("decoder reset 128 s") << "edtDecorderReset" << "128" << 383 << 60
                                             << "Please insert a number between 0 to 127.5";
    }
    void countEdits()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(int, offset);
        QFETCH(int, stored);
        QFETCH(QString, message);
        auto* e = form->findChild<QLineEdit*>(edit);
        QVERIFY(e);
        // The gap edit lives on the Advance page, the others on the System page.
        ShowPage(edit == "edtGapMax" ? form->tabAdvance : form->tabSystem);
        Type(e, typed);
        QCOMPARE(byte(offset), stored);
        QCOMPARE(sink.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // The focus stays on the edit only after a refused entry.
        QCOMPARE(QApplication::focusWidget() == e, !message.isEmpty());
    }

    void integerKeyFilterAndDecoderResetDisplay()
    {
        ShowPage(form->tabSystem);
        QLineEdit* e = form->edtDecorderReset;
        // 61 half seconds is 30.5 s, shown once the emptied edit is left.
        image().setByte(383, 61);
        e->setFocus(Qt::MouseFocusReason);
        QVERIFY(e->text().isEmpty()); // entering empties it
        // A point and a Backspace on the empty integer edit each bring the numeric message, and
        // the text stays empty.
        QTest::keyClick(e, Qt::Key_Period);
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(sink.texts(), (QStringList{kNumeric, kNumeric}));
        QVERIFY(e->text().isEmpty());
        // Return commits the empty text, which shows the stored value and writes nothing.
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->edtNull);
        QCOMPARE(e->text(), QStringLiteral("30.5"));
        QCOMPARE(byte(383), 61);
    }

    void decoderBandwidthAndAuxDb()
    {
        ShowPage(form->tabAdvance);
        int rechecked = 0;
        auto tones = form->links.recheckTones;
        // The hook wraps the form's own recheckTones, so the tones are still rechecked while the
        // calls are counted.
        form->links.recheckTones = [&] {
            ++rechecked;
            if (tones)
                tones();
        };
        // The 1.5 choice writes 7 to byte 368 and 15 tenths to the session, then rechecks the
        // tones once.
        Choose(form->cboBandWidth, "1.5");
        QCOMPARE(byte(368), 7);
        QCOMPARE(int(form->session().DecoderBandwidth), 15);
        QCOMPARE(rechecked, 1);

        ShowPage(form->tabSystem);
        // The AUX dB list drives bits 0x18 of byte 137. The factory 0xF7 has 0x10 of them set,
        // "11" sets both (0xFF) and "00" clears both (0xE7).
        QCOMPARE(byte(137), 0xF7);
        QCOMPARE(form->cboAUXDB->count(), 4);
        Choose(form->cboAUXDB, "11");
        QCOMPARE(byte(137), 0xFF);
        Choose(form->cboAUXDB, "00");
        QCOMPARE(byte(137), 0xE7);
    }

    // ---- refresh and focus commits -----------------------------------------------------------

    void factoryImageRefreshOfSettingAndSystemPages()
    {
        const auto& a = form->arrays();
        // Setting page.
        QVERIFY(a.chkSys[0]->isChecked());
        for (int tag : {1, 2, 3, 4, 6})
            QVERIFY(!a.chkSys[size_t(tag)]->isChecked());
        QVERIFY(form->chkFunAnnounce->isChecked() && form->chkFunVibrAlert->isChecked());
        QVERIFY(!form->chkFunPriorityScanMonitor->isChecked() && !form->chkSpeedUp->isChecked());
        QCOMPARE(form->cboResetCon->currentText(), QStringLiteral("Time-Out RESET"));
        QCOMPARE(form->edtDelay->text(), QStringLiteral("8.0"));
        QCOMPARE(form->cboReminder->currentText(), QStringLiteral("120 Second"));
        QCOMPARE(form->cboRecordMax->currentIndex(), 2);
        QStringList tonalities;
        for (QLineEdit* e : a.edtTonality)
            tonalities << e->text();
        QCOMPARE(tonalities, (QStringList{"0.200", "0.400", "0.900", "1.700"}));
        QCOMPARE(form->cboCircle->currentText(), QStringLiteral("1 Second"));
        const QStringList modes{"Priority Scan", "Normal Scan", "Selective Call", "Selective Call"};
        const QStringList alerts{"Vibrate", "Tone", "Tone", "Tone"};
        // The eight switches repeat one pattern every four, and Push to Listen is enabled only on
        // the two Selective Call switches of each four.
        for (int s = 0; s < 8; ++s) {
            QCOMPARE(a.cboC5FunMode[s]->currentText(), modes[s % 4]);
            QCOMPARE(a.cboFunAType[s]->currentText(), alerts[s % 4]);
            QCOMPARE(a.chkFunPTListen[s]->isEnabled(), s % 4 >= 2);
            QCOMPARE(a.cboScanC1[s]->currentText(), QStringLiteral("F1"));
            QCOMPARE(a.cboScanC2[s]->currentText(), QStringLiteral("F2"));
        }
        // The mode handlers clear bit 2 of SW-D and SW-H.
        QCOMPARE(byte(355), 0x21);
        QCOMPARE(byte(651), 0x21);

        // System and Advance Setting pages.
        QStringList timing;
        for (QLineEdit* e : {a.edtToneLimit[0], a.edtToneDur[0], a.edtToneLimit[1], a.edtToneDur[1], a.edtToneDur[2],
                             form->edtNoiseLimit, form->edtGapMax})
            timing << e->text();
        QCOMPARE(timing, (QStringList{"1", "3", "1", "3", "50", "1", "5"}));
        QCOMPARE(form->cboBandWidth->currentText(), QStringLiteral("0.7"));
        // The refresh also sets the session's bandwidth, 7 for 0.7.
        QCOMPARE(int(form->session().DecoderBandwidth), 7);
        QCOMPARE(form->cboBatHigh->currentText(), QStringLiteral("3.95V"));
        QCOMPARE(form->cboBatMed->currentText(), QStringLiteral("3.75V"));
        QCOMPARE(form->cboBatLow->currentText(), QStringLiteral("3.50V"));
        QCOMPARE(form->cboMuteBat->currentText(), QStringLiteral("3.40V"));
        QCOMPARE(form->cboPeriodBat->currentText(), QStringLiteral("10 min"));
        QVERIFY(form->chkLowPowSleep->isChecked());
        QVERIFY(!form->chkEnableAlertTime->isChecked());

        // Values the lists have no item for: a period of 7 becomes "2 min",
        // an erased shutdown level 3.45 V.
        image().setByte(284, 7);
        image().setByte(285, 0xFF);
        form->RefreshFromImage();
        // The refresh writes the fallback back into the image, 4 for the period and 196 for the
        // shutdown level, without a message.
        QCOMPARE(byte(284), 4);
        QCOMPARE(byte(285), 196);
        QCOMPARE(form->cboPeriodBat->currentText(), QStringLiteral("2 min"));
        QCOMPARE(form->cboMuteBat->currentText(), QStringLiteral("3.45V"));
        QVERIFY(sink.entries.isEmpty());
    }

    void mouseOverCommitsTheEdit_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("offset");
        // Each row types into an edit on its page without leaving it, then moves the mouse over a
        // bare spot of the surrounding area. That move alone must commit the entry, moving the
        // focus to edtNull and storing 17.
        QTest::newRow("System group") << "tabSystem" << "edtRFDelay" << "grpSystem" << 386;
        QTest::newRow("Model Options panel") << "tabSetting" << "edtSquelch" << "panModelLists" << 358;
        QTest::newRow("Advance Setting page") << "tabAdvance" << "edtGapMax" << "tabAdvance" << 382;
    }
    void mouseOverCommitsTheEdit()
    {
        QFETCH(QString, page);
        QFETCH(QString, edit);
        QFETCH(QString, area);
        QFETCH(int, offset);
        ShowPage(form->findChild<QWidget*>(page));
        auto* e = form->findChild<QLineEdit*>(edit);
        auto* w = form->findChild<QWidget*>(area);
        e->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(e, "17");
        // Three pixels in from the bottom-right corner, checked to hold no child widget, so that
        // the move lands on the area itself.
        const QPoint bare(w->width() - 3, w->height() - 3);
        QVERIFY(!w->childAt(bare));
        MoveMouseOver(w, bare);
        QCOMPARE(QApplication::focusWidget(), form->edtNull);
        QCOMPARE(byte(offset), 17);
    }
};

QTEST_MAIN(UnitSettingEditorsTest)
#include "UnitSettingEditorsTest.moc"
