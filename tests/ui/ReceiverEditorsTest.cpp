// The receiver editors driven through the real window: frequency edits and
// step lists with their synthesizer words, the F1/F2 coupling and bandwidth
// lists, the squelch thresholds, tables and level lists, the presets, and
// what a refresh from the image shows.

#include "FactoryImage.h"
#include "MainWindow.h"
#include "RecordingMessageSink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace nq;

namespace {

// F1..F5 RF blocks.
constexpr int kRf[5] = {16, 32, 512, 528, 544};

// Expected message texts, kept word for word (including the double space), because the sink
// records the exact text shown.
const QString kCaption = QStringLiteral("NQ310_5C");
const QString kNumeric = QStringLiteral("Please insert a numeric  !");
const QString kWbOrder = QStringLiteral("You must let WB_NRSSI > WB_Speaker OFF > WB_Speaker ON !");
const QString kNbOrder = QStringLiteral("You must let NB_NRSSI > NB_Speaker OFF > NB_Speaker ON !");
const QString kRange255 = QStringLiteral("Please insert a number between 0 to 2.55");

// One real main window per test, with its messages sent to a recording sink instead of modal
// boxes, plus helpers that type into edits and read the image byte by byte.
struct Fixture {
    TForm1 form;
    RecordingMessageSink sink;

    // The window is shown and activated so that focus changes, which commit and refuse edits,
    // behave as they would for a user.
    Fixture()
    {
        form.SetMessageSink(&sink);
        form.show();
        form.activateWindow();
    }

    PagerImage& image() { return form.image(); }

    // Looks up a child widget by object name. It returns null if the name is not found, and the
    // caller would then crash on first use.
    template <class T = QWidget>
    T* Find(const QString& name)
    {
        return form.findChild<T*>(name);
    }

    // Brings the page holding w to the front, so that w can take the focus.
    void Reveal(QWidget* w)
    {
        // A visible widget can already take the focus, so nothing is switched.
        if (w->isVisible())
            return;
        // Hidden widgets cannot take the focus, so the page control is shown first and the tab
        // that contains w is made current.
        form.ShowAdvancePage();
        for (int i = 0; i < form.PageControl1->count(); ++i)
            if (form.PageControl1->widget(i)->isAncestorOf(w))
                form.PageControl1->setCurrentIndex(i);
    }

    // Enters the edit (which empties it) and types the keys.
    void Key(QLineEdit* e, const QString& keys)
    {
        // The widget is revealed first; otherwise setFocus on a hidden edit is ignored and the
        // typed keys would not reach it.
        Reveal(e);
        e->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(e, keys);
    }

    // Leaves whatever edit has the focus, the way the window commits an edit.
    void Leave()
    {
        // Moving the focus to the window's sink widget triggers the same commit as a user tabbing
        // away.
        form.FocusSink();
        // The pending events are processed so that a refused edit can reclaim the focus before the
        // test checks focusWidget.
        QCoreApplication::processEvents(); // a refused edit takes the focus back
    }

    void Type(QLineEdit* e, const QString& keys)
    {
        // Type is Key followed by Leave: one complete edit that is committed on exit.
        Key(e, keys);
        Leave();
    }

    // A user's choice in a list.
    static void Choose(QComboBox* list, int item)
    {
        // setCurrentIndex alone does not emit activated, which is the signal for a user's choice,
        // so it is emitted by hand to reach the window's handler.
        list->setCurrentIndex(item);
        emit list->activated(item);
    }

    // Each of the seven bytes from the channel's RF block holds one decimal digit. For example,
    // bytes 1,5,2,0,0,0,0 give "1520000".
    QString Digits(int ch)
    {
        QString s;
        for (int i = 0; i < 7; ++i)
            s += QString::number(image().byte(kRf[ch] + i));
        return s;
    }

    // The 32-bit value at offset as eight upper-case hex digits, zero-padded. For example, 0x1A311
    // gives "0001A311".
    QString Hex(int offset) { return QStringLiteral("%1").arg(image().u32(offset), 8, 16, QLatin1Char('0')).toUpper(); }

    // Writes v most significant byte first. For example, 0x00020B11 becomes bytes 00, 02, 0B, 11
    // at offset..offset+3.
    void SetU32(int offset, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            image().setByte(offset + i, uint8_t(v >> (24 - 8 * i)));
    }

    // The reverse of Digits: each character of the seven-character string is stored as its digit
    // value.
    void SetDigits(int ch, const char* seven)
    {
        for (int i = 0; i < 7; ++i)
            image().setByte(kRf[ch] + i, uint8_t(seven[i] - '0'));
    }

    QByteArray Bytes(int offset, int count)
    {
        QByteArray b;
        for (int i = 0; i < count; ++i)
            b.append(char(image().byte(offset + i)));
        return b;
    }
};

// Builds a byte string from small integers. Values above 127 wrap to negative chars, but the
// stored bytes still compare equal with the image bytes.
QByteArray Table(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes)
        b.append(char(c));
    return b;
}

// Expected ten-byte contents of the table at 1328 (wide band) or 1344 (narrow band) after presets,
// compared whole by Bytes.
const QByteArray kWbLowBand = Table({130, 30, 160, 60, 160, 100, 190, 130, 190, 165});
const QByteArray kWbListedSerial = Table({85, 38, 85, 58, 85, 72, 90, 80, 95, 90});
const QByteArray kWbOtherBand = Table({55, 10, 55, 15, 60, 20, 60, 45, 80, 60});
const QByteArray kNbOtherBand = Table({40, 10, 45, 15, 50, 20, 55, 25, 60, 30});

} // namespace

// Each test gets a fresh window from init and drops it in cleanup, so no edit, focus or image
// change carries over between rows.
class ReceiverEditorsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // Polls for modal windows throughout every test.
    QTimer modalGuard;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        QVERIFY(QTest::qWaitForWindowActive(&f->form));
        // A message box that slipped past the recording sink would hang the test.
        connect(&modalGuard, &QTimer::timeout, this, [] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                w->close();
                QFAIL("unexpected modal window");
            }
        });
        modalGuard.start(200);
    }

    void cleanup()
    {
        modalGuard.stop();
        // init connects a new lambda each time, so without this disconnect the handlers would pile
        // up across tests.
        modalGuard.disconnect();
        f.reset();
    }

    // ---- frequency edits ---------------------------------------------------------------

    void frequencyEntry_data()
    {
        // The columns are the F3 step-list index, the input, whether it bypasses the key filter,
        // the expected message, the edit text afterwards, the step code at RF+7, the session step,
        // and the PLLR/PLLN/MUTL texts.
        QTest::addColumn<int>("item");      // F3's step list
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");   // put in without the key filter
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("code");
        QTest::addColumn<uint>("stepHz");
        QTest::addColumn<QString>("pllr");
        QTest::addColumn<QString>("plln");
        QTest::addColumn<QString>("mutl");

        const QString none;
        // Accepted entries are shown padded to seven digits ("330000" becomes "0330000"). 450 MHz
        // is the one row whose multiplier label reads 2.
        QTest::newRow("33 MHz is the lowest") << 2 << "330000" << false << none << "0330000" << 0x22 << 12500u
                                              << "0001A311" << "00088000" << "1";
        QTest::newRow("51 MHz still high side") << 2 << "510000" << false << none << "0510000" << 0x22 << 12500u
                                                << "0001A311" << "000B5000" << "1";
        QTest::newRow("450 MHz doubled") << 2 << "4500000" << false << none << "4500000" << 0x22 << 12500u
                                         << "0001A311" << "00217C00" << "2";
        // With Auto, 152.0025 MHz is stored with step code 0x24 and 2.5 kHz, while 152.0125 MHz
        // gets 0x22 and 12.5 kHz.
        QTest::newRow("Auto finds 2.5 kHz") << 3 << "1520025" << false << none << "1520025" << 0x24 << 2500u
                                            << "00082F11" << "00660880" << "1";
        QTest::newRow("Auto finds 12.5 kHz") << 3 << "1520125" << false << none << "1520125" << 0x22 << 12500u
                                             << "0001A311" << "00146880" << "1";
        // Refused rows expect no frequency words, because the code returns before comparing them.
        QTest::newRow("below 33 MHz") << 2 << "329999" << false << "Please input a number greater than 33MHz"
                                      << "329999" << 0x22 << 12500u << none << none << none;
        QTest::newRow("off the step") << 2 << "1520025" << false << "F3 Channel Spacing Error!" << "1520025" << 0x22
                                      << 12500u << none << none << none;
        QTest::newRow("Auto, no step divides") << 3 << "1520001" << false << "F3 Channel Spacing Error!"
                                               << "1520001" << 0x22 << 12500u << none << none << none;
        QTest::newRow("pasted letters") << 2 << "15x0000" << true << kNumeric << "15x0000" << 0x22 << 12500u << none
                                        << none << none;
    }

    // Sets F3's step list, enters the frequency (typed, or inserted past the key filter), then
    // checks either a refused entry or the stored digits, words and labels.
    void frequencyEntry()
    {
        QFETCH(int, item);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(int, code);
        QFETCH(uint, stepHz);
        QFETCH(QString, pllr);
        QFETCH(QString, plln);
        QFETCH(QString, mutl);

        ChannelPageWidgets& page = f->form.channelPages[2];
        page.cboCSpace->setCurrentIndex(item);
        const PagerImage before = f->image();
        if (pasted) {
            // Focusing with no keys, then using insert(), puts letters into the edit without the
            // per-key check, so the error only appears when the edit is left.
            f->Key(page.edtFreq, {});
            page.edtFreq->insert(typed);
            f->Leave();
        } else {
            f->Type(page.edtFreq, typed);
        }
        QCOMPARE(page.edtFreq->text(), shown);
        QCOMPARE(f->image().byte(kRf[2] + 7), code);
        QCOMPARE(f->form.session().ChannelStepHz[2], stepHz);
        if (!message.isEmpty()) {
            QCOMPARE(f->sink.texts(), QStringList{message});
            const auto& entry = f->sink.entries.first();
            // A pasted entry is reported with the "Warning!" caption and an Error icon, while
            // other refusals use the window caption and a Warning icon.
            QCOMPARE(entry.caption, pasted ? QStringLiteral("Warning!") : kCaption);
            QCOMPARE(entry.icon, pasted ? MessageIcon::Error : MessageIcon::Warning);
            // A refused entry leaves the whole image untouched and gives the focus back to the
            // edit.
            QVERIFY(f->image() == before);
            QCOMPARE(QApplication::focusWidget(), page.edtFreq);
            return;
        }
        QVERIFY(f->sink.entries.isEmpty());
        QCOMPARE(f->Digits(2), shown);
        QCOMPARE(f->Hex(kRf[2] + 8), pllr);
        QCOMPARE(f->Hex(kRf[2] + 12), plln);
        QCOMPARE(page.lblPLLR->text(), pllr);
        QCOMPARE(page.lblPLLN->text(), plln);
        QCOMPARE(page.lblMUTL->text(), mutl);
        // The multiplier shown in the label is also the one held in the session.
        QCOMPARE(f->form.session().CurrentMultiplier, mutl.toInt());
    }

    void frequencyKeysAndEnter()
    {
        QLineEdit* edit = f->form.channelPages[3].edtFreq;
        // The letter is refused as it is typed, with a message, and the other keys are kept,
        // giving "1625000".
        f->Key(edit, QStringLiteral("16a25000"));
        QCOMPARE(edit->text(), QStringLiteral("1625000"));
        QCOMPARE(f->sink.texts(), QStringList{kNumeric});
        QCOMPARE(f->sink.entries.first().caption, QStringLiteral("Warning!"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, '0');
        // Return commits the edit and moves the focus to edtNull, so the entry is stored without a
        // second commit on leaving.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->form.edtNull);
        QCOMPARE(f->Digits(3), QStringLiteral("1625000"));
        // Still only the one message from the letter, so neither Return nor the commit produced
        // another.
        QCOMPARE(f->sink.entries.size(), 1);
    }

    void leavingAnEmptyEditRestoresAllFive()
    {
        // These edits hold text that was never committed.
        f->form.channelPages[2].edtFreq->setText(QStringLiteral("1234567"));
        f->form.channelPages[4].edtFreq->setText(QStringLiteral("77"));
        const PagerImage before = f->image();
        // Leaving F1 empty reloads all five edits from the image. The uncommitted F3 and F5 texts
        // are discarded and nothing is stored.
        f->Type(f->form.channelPages[0].edtFreq, {});
        const QStringList expected{"1520000", "1620000", "1620000", "1620000", "1620000"};
        for (int ch = 0; ch < 5; ++ch)
            QCOMPARE(f->form.channelPages[size_t(ch)].edtFreq->text(), expected[ch]);
        QVERIFY(f->image() == before);
        QVERIFY(f->sink.entries.isEmpty());
    }

    void stepListRechecksTheChannel_data()
    {
        QTest::addColumn<QString>("start"); // F3 entered first at 2.5 kHz, if any
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("code");
        QTest::addColumn<uint>("stepHz");
        QTest::addColumn<QString>("pllr");
        QTest::addColumn<QString>("plln");
        QTest::newRow("2.5 K") << QString() << 0 << QString() << 0x20 << 2500u << "00082F11" << "006DD800";
        QTest::newRow("6.25 K") << QString() << 1 << QString() << 0x21 << 6250u << "00034611" << "002BF000";
        // 162 MHz with Auto settles on 12.5 kHz, the same code and words as the factory value.
        QTest::newRow("Auto") << "1620000" << 3 << QString() << 0x22 << 12500u << "0001A311" << "0015F800";
        // The list's own code is stored before the frequency refuses the step.
        QTest::newRow("12.5 K too coarse") << "1620025" << 2 << "F3 Channel Spacing Error!" << 0x22 << 12500u
                                           << "00082F11" << "006DD880";
    }

    // Optionally enters F3 at 2.5 kHz first, then picks a step-list item and checks the stored
    // code, the session step and the synthesizer words.
    void stepListRechecksTheChannel()
    {
        QFETCH(QString, start);
        QFETCH(int, item);
        QFETCH(QString, message);
        QFETCH(int, code);
        QFETCH(uint, stepHz);
        QFETCH(QString, pllr);
        QFETCH(QString, plln);
        ChannelPageWidgets& page = f->form.channelPages[2];
        if (!start.isEmpty()) {
            page.cboCSpace->setCurrentIndex(0);
            f->Type(page.edtFreq, start);
        }
        f->Reveal(page.cboCSpace);
        // The list must be on a visible page before the choice, matching what a user could click.
        Fixture::Choose(page.cboCSpace, item);
        QCoreApplication::processEvents();
        QCOMPARE(f->sink.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f->image().byte(kRf[2] + 7), code);
        QCOMPARE(f->form.session().ChannelStepHz[2], stepHz);
        // In the refused row, PLLR/PLLN keep the 2.5 kHz words from the earlier entry even though
        // the code and session step now say 12.5 kHz.
        QCOMPARE(f->Hex(kRf[2] + 8), pllr);
        QCOMPARE(f->Hex(kRf[2] + 12), plln);
        QCOMPARE(page.lblPLLN->text(), plln);
    }

    void f1AndF2ShareTheirBand_data()
    {
        QTest::addColumn<int>("f1Item");
        QTest::addColumn<QString>("f1");
        QTest::addColumn<QString>("f2Before"); // F2's edit text
        QTest::addColumn<QString>("f2After");
        QTest::addColumn<QString>("f2Stored");
        QTest::addColumn<QString>("message");
        // F2's text is preset without committing. The F1 entry then decides both F2's edit text
        // and the digits stored for F2.
        QTest::newRow("low band drags F2") << 2 << "400000" << "1620000" << "0400000" << "0400000" << QString();
        QTest::newRow("450 MHz takes 75 MHz over") << 2 << "4500000" << "0750000" << "4500000" << "4500000" << QString();
        QTest::newRow("75 MHz takes 80 MHz over") << 2 << "750000" << "0800000" << "0750000" << "0750000" << QString();
        // F2's edit keeps 450 MHz, but nothing is stored for it, so the image still holds 162 MHz.
        QTest::newRow("75 MHz leaves 450 MHz") << 2 << "750000" << "4500000" << "4500000" << "1620000" << QString();
        // F1 at 40.0025 MHz with Auto is accepted, but F2 keeps the factory step and refuses the
        // same value with its own message.
        QTest::newRow("F2 checks with its own step") << 3 << "400025" << "1620000" << "0400025" << "1620000"
                                                     << "F2 Channel Spacing Error!";
    }

    void f1AndF2ShareTheirBand()
    {
        QFETCH(int, f1Item);
        QFETCH(QString, f1);
        QFETCH(QString, f2Before);
        QFETCH(QString, f2After);
        QFETCH(QString, f2Stored);
        QFETCH(QString, message);
        f->form.channelPages[0].cboCSpace->setCurrentIndex(f1Item);
        f->form.channelPages[1].edtFreq->setText(f2Before);
        f->Type(f->form.channelPages[0].edtFreq, f1);
        QCOMPARE(f->sink.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f->form.channelPages[1].edtFreq->text(), f2After);
        QCOMPARE(f->Digits(1), f2Stored);
        // F1 is stored padded to seven digits. For example, "400000" becomes "0400000".
        QCOMPARE(f->Digits(0), f1.rightJustified(7, QLatin1Char('0')));
        // Only when F2 was actually stored at 40 MHz are its PLLN word and label checked.
        if (f2Stored == QStringLiteral("0400000")) {
            QCOMPARE(f->Hex(kRf[1] + 12), QStringLiteral("00099800"));
            QCOMPARE(f->form.channelPages[1].lblPLLN->text(), QStringLiteral("00099800"));
        }
    }

    void bandwidthListsFollowTheBand()
    {
        QComboBox* bw1 = f->form.cboF1Bandwitdth;
        QComboBox* bw2 = f->form.cboF2Bandwitdth;
        // Byte 136 holds the F1 (bit 0) and F2 (bit 1) bandwidth choices. It is saved first to
        // prove that locking the lists stores nothing.
        const uint8_t bits = f->image().byte(136);
        f->Type(f->form.channelPages[0].edtFreq, QStringLiteral("510000"));
        // At 51 MHz, band class 3 forces both lists to show WB and disables them.
        QCOMPARE(f->form.session().CurrentBandClass, 3);
        for (QComboBox* bw : {bw1, bw2}) {
            QCOMPARE(bw->currentText(), QStringLiteral("WB"));
            QVERIFY(!bw->isEnabled());
        }
        QCOMPARE(f->image().byte(136), bits); // the lock shows, it does not store

        // Back at 152 MHz (class 1), the lists are enabled again and show the stored choice.
        f->Type(f->form.channelPages[0].edtFreq, QStringLiteral("1520000"));
        QCOMPARE(f->form.session().CurrentBandClass, 1);
        QVERIFY(bw1->isEnabled() && bw2->isEnabled());
        QCOMPARE(bw1->currentText(), QStringLiteral("WB"));

        f->Reveal(bw1);
        Fixture::Choose(bw1, 0);
        // F1 item 0 clears bit 0 and F2 item 1 sets bit 1. The mask 0xFC checks that the other six
        // bits are unchanged.
        QCOMPARE(f->image().byte(136) & 1, 0);
        Fixture::Choose(bw2, 1);
        QCOMPARE(f->image().byte(136) & 2, 2);
        QCOMPARE(f->image().byte(136) & 0xFC, bits & 0xFC);
    }

    // ---- squelch calibration -------------------------------------------------------------

    void thresholdEntries_data()
    {
        // The columns are the edit's object name, the volts typed, the expected message, the image
        // byte of that threshold and its code afterwards, and the edit's text afterwards.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("code"); // stored afterwards
        QTest::addColumn<QString>("shown");
        QTest::newRow("2 V shows back lower") << "edtRSSI" << "2" << QString() << 387 << 170 << "2.00";
        QTest::newRow("WB RSSI range") << "edtRSSI" << "2.6" << kRange255 << 387 << 81 << "2.60";
        QTest::newRow("WB on range") << "edtSSI" << "1.5" << "Please insert a number between 0 to 1" << 388 << 17
                                     << "1.50";
        // For the WB speaker-off edit the order rule is reported before the range, while for NB
        // speaker-off the range is reported first; row 632 covers the NB order rule.
        QTest::newRow("WB off: order before range") << "edtRSSI2" << "2.6" << kWbOrder << 389 << 51 << "2.60";
        QTest::newRow("WB on above off") << "edtSSI" << "0.7" << kWbOrder << 388 << 17 << "0.70";
        QTest::newRow("NB off: range first") << "edtNB_RSSI2" << "2.6" << kRange255 << 282 << 42 << "2.60";
        QTest::newRow("NB off above RSSI") << "edtNB_RSSI2" << "0.9" << kNbOrder << 282 << 42 << "0.90";
        QTest::newRow("NB RSSI below off") << "edtNB_RSSI" << "0.4" << kNbOrder << 280 << 69 << "0.40";
        QTest::newRow("NB on accepted") << "edtNB_SSI" << "0.15" << QString() << 281 << 13 << "0.15";
    }

    // After each entry, the code at offset is either the new one or unchanged. The edit shows the
    // typed value with two decimals even when it is refused, and a refusal keeps the focus there.
    void thresholdEntries()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, offset);
        QFETCH(int, code);
        QFETCH(QString, shown);
        auto* e = f->Find<QLineEdit>(edit);
        f->Type(e, typed);
        QCOMPARE(f->sink.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f->image().byte(offset), code);
        QCOMPARE(e->text(), shown);
        if (!message.isEmpty())
            QCOMPARE(QApplication::focusWidget(), e);
    }

    void wideBandThresholdsMayBeEqual()
    {
        QComboBox* level = f->form.cboWBSquelchlevel;
        // Level index 0 is chosen first so that any later change of index comes from the typed
        // values.
        level->setCurrentIndex(0);
        // The speaker-on value in the edit (0.20) is level 3's of the preset.
        f->Type(f->form.edtRSSI, QStringLiteral("0.95"));
        QCOMPARE(level->currentIndex(), 2);
        f->Type(f->form.edtRSSI2, QStringLiteral("0.60"));
        // Speaker-on equal to speaker-off (both 0.60) is accepted, and both store code 51.
        f->Type(f->form.edtSSI, QStringLiteral("0.6"));
        f->Type(f->form.edtRSSI, QStringLiteral("0.95"));
        QVERIFY(f->sink.entries.isEmpty());
        QCOMPARE(f->image().byte(387), 81);
        QCOMPARE(f->image().byte(389), 51);
        QCOMPARE(f->image().byte(388), 51);
        QCOMPARE(f->form.edtSSI->text(), QStringLiteral("0.60"));
        // The list follows the edited values to the level whose speaker-on matches, but byte 396
        // keeps 0x22, so this selection is not stored.
        QCOMPARE(level->currentIndex(), 4); // 0.60 is level 5's speaker on
        QCOMPARE(f->image().byte(396), 0x22); // selecting it stores nothing
    }

    void levelListsCopyTheirRow()
    {
        f->Reveal(f->form.cboNBSquelchlevel);
        // Choosing a level copies that row's speaker-off and speaker-on volts into the edits and
        // their codes into the image, and also changes byte 396.
        Fixture::Choose(f->form.cboNBSquelchlevel, 1);
        QCOMPARE(f->form.edtNB_RSSI2->text(), QStringLiteral("0.45"));
        QCOMPARE(f->form.edtNB_SSI->text(), QStringLiteral("0.15"));
        QCOMPARE(f->image().byte(282), 38);
        QCOMPARE(f->image().byte(281), 13);
        QCOMPARE(f->image().byte(396), 0x12);
        Fixture::Choose(f->form.cboWBSquelchlevel, 4);
        QCOMPARE(f->image().byte(389), 68);
        QCOMPARE(f->image().byte(388), 51);
        QCOMPARE(f->image().byte(396), 0x14);
    }

    // The columns are the table edit, the volts typed, the expected message, the edit's text
    // afterwards, and the image byte and code of that table entry.
    void tableEntries_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("code");
        const QString order = QStringLiteral("You must let Speaker OFF > Speaker ON !");
        // edtSquLevel4 belongs to the level in use, so accepting it also updates the speaker-off
        // threshold (checked at 721).
        QTest::newRow("level in use re-applied") << "edtSquLevel4" << "0.7" << QString() << "0.70" << 1332 << 70;
        // A refused table entry shows the stored value again, unlike the threshold edits, which
        // keep the typed text.
        QTest::newRow("above the RSSI") << "edtSquLevel0" << "0.96"
                                        << "Please insert a number between 0.02 to 0.95 !" << "0.55" << 1328 << 55;
        QTest::newRow("below 0.02") << "edtNBSquLevel1" << "0.01" << "Please insert a number between 0.02 to 0.81 !"
                                    << "0.10" << 1345 << 10;
        QTest::newRow("on above off") << "edtSquLevel1" << "0.6" << order << "0.10" << 1329 << 10;
        QTest::newRow("off below on") << "edtNBSquLevel8" << "0.25" << order << "0.60" << 1352 << 60;
    }

    void tableEntries()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(int, offset);
        QFETCH(int, code);
        auto* e = f->Find<QLineEdit>(edit);
        f->Type(e, typed);
        QCOMPARE(f->sink.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(e->text(), shown);
        QCOMPARE(f->image().byte(offset), code);
        // Only the accepted row changes the in-use level. Refused rows must leave edtRSSI2 and
        // byte 389 alone, and those are not checked here.
        if (message.isEmpty()) {
            // Level 3 is in use: its new speaker-off value is the threshold now.
            QCOMPARE(f->form.edtRSSI2->text(), QStringLiteral("0.70"));
            QCOMPARE(f->image().byte(389), 59);
        }
    }

    void voltageKeysAndEnter()
    {
        QLineEdit* rssi = f->form.edtRSSI;
        // The key filter drops the leading dot, the letter, the second dot and any third decimal,
        // leaving "1.23".
        f->Key(rssi, QStringLiteral(".1a.234"));
        QCOMPARE(rssi->text(), QStringLiteral("1.23"));
        QTest::keyClick(rssi, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), rssi); // Enter stores, the focus stays
        QCOMPARE(f->image().byte(387), 105);
        f->Leave();
        // Leaving after Return stores nothing new, so the code stays 105.
        QCOMPARE(f->image().byte(387), 105);

        // Enter on an empty speaker-on edit shows the stored code; leaving
        // afterwards must not store the shown volts back as a lower code.
        f->image().setByte(388, 42);
        f->Key(f->form.edtSSI, {});
        QTest::keyClick(f->form.edtSSI, Qt::Key_Return);
        // Return on the empty edit shows the stored code as volts ("0.49").
        QCOMPARE(f->form.edtSSI->text(), QStringLiteral("0.49"));
        f->Leave();
        // Leaving must not turn the shown 0.49 back into a lower code, so 42 stays.
        QCOMPARE(f->image().byte(388), 42);
        QVERIFY(f->sink.entries.isEmpty());
    }

    // ---- presets --------------------------------------------------------------------------

    void presetsFollowTheF1F2Band()
    {
        // Non-factory NB values are set first, so the next step can show whether presets touch the
        // narrow band.
        f->image().setByte(280, 70);
        f->image().setByte(1344, 41);
        QLineEdit* f1 = f->form.channelPages[0].edtFreq;
        // F1 at 40 MHz loads the low-band WB presets and shows them in the edits, but leaves the
        // NB bytes as set.
        f->Type(f1, QStringLiteral("400000"));
        QCOMPARE(f->image().byte(387), 166);
        QCOMPARE(f->Bytes(1328, 10), kWbLowBand);
        QCOMPARE(f->form.edtRSSI->text(), QStringLiteral("1.95"));
        QCOMPARE(f->form.arrays().edtSquLevel[0]->text(), QStringLiteral("1.30"));
        QCOMPARE(f->image().byte(280), 70); // the narrow band is left alone
        QCOMPARE(f->image().byte(1344), 41);

        // At 152 MHz, both the WB and NB presets are replaced by the other-band tables.
        f->Type(f1, QStringLiteral("1520000"));
        QCOMPARE(f->image().byte(387), 81);
        QCOMPARE(f->Bytes(1328, 10), kWbOtherBand);
        QCOMPARE(f->image().byte(280), 69);
        QCOMPARE(f->Bytes(1344, 10), kNbOtherBand);
        QCOMPARE(f->form.edtNB_RSSI->text(), QStringLiteral("0.81"));
        QCOMPARE(f->form.arrays().edtNBSquLevel[0]->text(), QStringLiteral("0.40"));

        // With KnownSerialGroup set, 40 MHz picks the listed-serial WB table instead of the
        // low-band one.
        f->form.session().KnownSerialGroup = true;
        f->Type(f1, QStringLiteral("400000"));
        QCOMPARE(f->image().byte(387), 81);
        QCOMPARE(f->Bytes(1328, 10), kWbListedSerial);
        QVERIFY(f->sink.entries.isEmpty());
    }

    void presetsForReadAndWriteUseF1NotTheLastChannel()
    {
        // F1 is changed in the image only, and the refresh then recomputes everything from it.
        f->SetDigits(0, "0400000");
        f->form.RefreshFromImage();
        QCOMPARE(f->Digits(1), QStringLiteral("0400000")); // F2 followed F1 on loading
        // The band class afterwards comes from F5 (162 MHz), yet the WB table at 784 is the
        // low-band one, so presets follow F1.
        QCOMPARE(f->form.session().CurrentBandClass, 1);              // F5 at 162 MHz was computed last
        QCOMPARE(f->Bytes(1328, 10), kWbLowBand);
        f->form.session().KnownSerialGroup = true;
        // Presets are applied outside the UI. The window's showReceiverPresets link must exist,
        // and calling it refreshes the edits from the new image values.
        const ReceiverPresetResult written = f->form.session().ApplyReceiverPresets();
        QVERIFY(f->form.links.showReceiverPresets);
        f->form.links.showReceiverPresets(written.narrowBandWritten);
        QCOMPARE(f->image().byte(387), 81);
        QCOMPARE(f->Bytes(1328, 10), kWbListedSerial);
        QCOMPARE(f->form.arrays().edtSquLevel[0]->text(), QStringLiteral("0.85"));
    }

    // ---- refresh from the image --------------------------------------------------------------

    void factoryImageShowsItsValues()
    {
        // The fixture window starts on the factory image, so every shown value is compared with
        // it.
        const PagerImage factory = FactoryImage();
        const QStringList freqs{"1520000", "1620000", "1620000", "1620000", "1620000"};
        for (int ch = 0; ch < 5; ++ch) {
            const ChannelPageWidgets& page = f->form.channelPages[size_t(ch)];
            QCOMPARE(page.edtFreq->text(), freqs[ch]);
            QCOMPARE(page.cboCSpace->currentIndex(), 2);
            QCOMPARE(page.lblPLLR->text(), QStringLiteral("0001A311"));
            // Only F1 is at 152 MHz, and the others are at 162 MHz, hence their different PLLN
            // words.
            QCOMPARE(page.lblPLLN->text(), ch == 0 ? QStringLiteral("00146800") : QStringLiteral("0015F800"));
            QCOMPARE(page.lblMUTL->text(), QStringLiteral("1"));
            QCOMPARE(f->form.session().ChannelStepHz[size_t(ch)], 12500u);
        }
        const std::pair<const char*, const char*> shown[] = {
            {"edtDecorderReset", "30.0"}, {"edtSquelch", "7"},     {"edtRFDelay", "35"},
            {"edtRSSI", "0.95"},          {"edtNB_RSSI", "0.81"},  {"edtSSI", "0.20"},
            {"edtRSSI2", "0.60"},         {"edtNB_SSI", "0.20"},   {"edtBS_Period0", "15"},
            {"edtBS_Period1", "25"},      {"edtGapMax", "5"},      {"edtNoiseLimit", "1"},
            {"edtPriorityScanF1", "4"},   {"edtSquLevel0", "0.55"}, {"edtSquLevel9", "0.60"},
            {"edtNBSquLevel0", "0.40"},   {"edtNBSquLevel7", "0.25"},
            // Level 3 of the NB table (0.50 V) is applied on loading: code 42.
            {"edtNB_RSSI2", "0.49"},
        };
        for (const auto& [name, text] : shown)
            QCOMPARE(f->Find<QLineEdit>(QLatin1String(name))->text(), QLatin1String(text));
        QCOMPARE(f->image().byte(282), 42);
        QCOMPARE(f->form.cboWBSquelchlevel->currentIndex(), 2);
        QCOMPARE(f->form.cboNBSquelchlevel->currentIndex(), 2);
        // The bandwidth lists take bits 0 and 1 of byte 136, the AUX list takes bits 3–4 of byte
        // 137, and the checkbox is ticked when bit 0 of byte 140 is clear.
        QCOMPARE(f->form.cboF1Bandwitdth->currentIndex(), factory.byte(136) & 1);
        QCOMPARE(f->form.cboF2Bandwitdth->currentIndex(), (factory.byte(136) >> 1) & 1);
        QCOMPARE(f->form.cboAUXDB->currentIndex(), (factory.byte(137) >> 3) & 3);
        QCOMPARE(f->form.chkSQLRec->isChecked(), (factory.byte(140) & 1) == 0);
        QVERIFY(f->sink.entries.isEmpty());
    }

    void loadedImageIsCheckedAgain()
    {
        // F1 at 40 MHz and F3 at 152.0025 MHz, both with the old reference word.
        f->SetDigits(0, "0400000");
        // An older PLLR word is written for F1 and F3, so the refresh has to recompute it.
        f->SetU32(kRf[0] + 8, 0x00020B11);
        f->SetDigits(2, "1520025");
        f->SetU32(kRf[2] + 8, 0x00020B11);
        // An out-of-range value, which the refresh replaces (checked at 860).
        f->image().setByte(396, 0xFF);
        // F1 NB is set at a frequency whose list is locked, to check that the locked list still
        // shows the image value.
        f->image().setByte(136, uint8_t((f->image().byte(136) & ~3) | 2)); // F1 NB, F2 WB
        // Bits 3–4 of byte 137 are set to 2, giving AUX index 2. Clearing bit 0 of byte 140 makes
        // the checkbox ticked.
        f->image().setByte(137, uint8_t((f->image().byte(137) & ~0x18) | (2 << 3)));
        f->image().setByte(140, uint8_t(f->image().byte(140) & ~1));
        f->form.RefreshFromImage();

        for (int ch : {0, 2})
            QCOMPARE(f->form.channelPages[size_t(ch)].cboCSpace->currentText(), QStringLiteral("Auto"));
        // Both channels show Auto. F1 at 40 MHz re-derives 12.5 kHz, and F3 at 152.0025 MHz needs
        // 2.5 kHz (code 0x24, PLLR 00082F11).
        QCOMPARE(f->image().byte(kRf[0] + 7), 0x22); // "Auto" found 12.5 kHz again
        QCOMPARE(f->form.session().ChannelStepHz[0], 12500u);
        QCOMPARE(f->Hex(kRf[0] + 8), QStringLiteral("0001A311"));
        QCOMPARE(f->form.channelPages[0].lblPLLR->text(), QStringLiteral("0001A311"));
        QCOMPARE(f->image().byte(kRf[2] + 7), 0x24);
        QCOMPARE(f->form.session().ChannelStepHz[2], 2500u);
        QCOMPARE(f->Hex(kRf[2] + 8), QStringLiteral("00082F11"));

        // A locked list still shows what the image holds.
        QCOMPARE(f->form.cboF1Bandwitdth->currentText(), QStringLiteral("NB"));
        QVERIFY(!f->form.cboF1Bandwitdth->isEnabled());
        QCOMPARE(f->form.cboF2Bandwitdth->currentText(), QStringLiteral("WB"));
        QCOMPARE(f->image().byte(136) & 3, 2);

        QCOMPARE(f->image().byte(396), 0x22);
        QCOMPARE(f->form.cboWBSquelchlevel->currentText(), QStringLiteral("3"));
        QCOMPARE(f->form.cboNBSquelchlevel->currentText(), QStringLiteral("3"));
        // 40 MHz: the low-band presets, level 3 of that table in use.
        QCOMPARE(f->form.edtRSSI->text(), QStringLiteral("1.95"));
        // With the low-band table loaded and level 3 in use, the speaker-off code becomes 136.
        QCOMPARE(f->image().byte(389), 136); // 1.60 V
        QCOMPARE(f->form.cboAUXDB->currentIndex(), 2);
        QVERIFY(f->form.chkSQLRec->isChecked());
        QVERIFY(f->sink.entries.isEmpty());
    }
};

QTEST_MAIN(ReceiverEditorsTest)
#include "ReceiverEditorsTest.moc"
