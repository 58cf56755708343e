// The whole window with every editor family attached, where one family's
// handler runs another's: the tone-system choice, the decoder bandwidth, the
// fixed alert time, One Channel through the production run and the factory
// restore, Read / Write / Verify with the receiver presets of a listed serial
// number, and Open / restore with the timing units. Real widgets, a recording
// message sink, simulated boards behind the injected port, scripted dialogs.

#include "BoardSimulator.h"
#include "Bookkeeping.h"
#include "ControlArrays.h"
#include "FactoryImage.h"
#include "ImageLayout.h"
#include "LinkClock.h"
#include "MainWindow.h"
#include "PagerOperations.h"
#include "ProgressWindow.h"
#include "RecordingMessageSink.h"
#include "ScriptedFileDialogs.h"
#include "SimulatedPorts.h"
#include "TblFileCommands.h"
#include "ToneCodec.h"
#include "ToneSlot.h"
#include "UnitSettingEditors.h"
#include "WindowOperations.h"
#include "WindowOnBoards.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace nq;

namespace {

// One shown window on one simulated board, in a folder of its own.
struct Bench : WindowOnBoards {
    const ControlArrays& a() const { return form->arrays(); }
    PagerImage& image() { return form->image(); }
    int byte(int offset) const { return form->image().byte(offset); }

    void ShowPage(QWidget* page)
    {
        if (page == form->tabAdvance)
            form->ShowAdvancePage();
        form->PageControl1->setCurrentWidget(page);
    }
    // Click into the edit (which empties it), type, leave for the focus sink.
    void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(edit, text);
        form->FocusSink();
        QCoreApplication::processEvents();
    }
    // The user steps a closed list with the keyboard, one activation per key.
    static void Step(QComboBox* list, Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(list, key);
    }
    void Scan(const QString& serial)
    {
        form->edtSerialNo->setFocus();
        QTest::keyClicks(form->edtSerialNo, serial);
        QTest::keyClick(form->edtSerialNo, Qt::Key_Return);
    }

};

QList<int> Bytes(std::span<const uint8_t> s, int from, int count)
{
    QList<int> out;
    for (int i = from; i < from + count; ++i)
        out << s[size_t(i)];
    return out;
}
QList<int> Bytes(const PagerImage& image, int from, int count)
{
    return Bytes(std::span<const uint8_t>(image.data(), kImageSize), from, count);
}

int Tenths(const PagerImage& image, ToneSlotRef slot) { return image.u16(slot.tenthsOffset()); }
bool StoredAs(const PagerImage& image, ToneSlotRef slot, int tenths)
{
    return image.u16(slot.tenthsOffset()) == tenths && image.u16(slot.codeOffset()) == EncodeTone(tenths);
}

const QString kSpacing31 = QStringLiteral(
    "Tone Frequency Error!\n\nPlease check the tone spacing rule. \n"
    "[1]Two tones in the same call address should not be the same.\n"
    "[2]Any two tones should be separated by minimum of 3.1%. \n"
    "     (spacing = bandwidth*2 + 0.001)\n\nThe original tone frequency is restored.");

} // namespace

class IntegrationTest : public QObject {
    Q_OBJECT

    QTimer modalGuard_;

private slots:
    void initTestCase()
    {
        // Every message goes through the sink: a real modal window would hang.
        modalGuard_.setInterval(200);
        connect(&modalGuard_, &QTimer::timeout, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                QFAIL(qPrintable(QStringLiteral("unexpected modal window %1").arg(modal->objectName())));
            }
        });
        modalGuard_.start();
    }

    // "Plectron" stores the durations kept for it, then fits the F1/F2 tones;
    // "Standard" brings back its own duration and the longer group duration.
    void toneSystemRunsTheDurationsThenRefitsTheTones()
    {
        Bench b;
        QVERIFY(b.Show());
        b.image().setByte(layout::kToneDurationStd, 9);
        b.image().setByte(layout::kToneDurationPlectron, 7);
        b.form->RefreshFromImage();
        const ToneSlotRef f1 = ToneSlotRef::Tone1(0, 0), f2 = ToneSlotRef::Tone1(1, 5), f3 = ToneSlotRef::Tone1(2, 0);
        QCOMPARE(Tenths(b.image(), f1), 12858);
        QCOMPARE(Tenths(b.image(), f2), 12858);
        const uint16_t f3Code = b.image().u16(f3.codeOffset());
        QLineEdit* tone2Duration = b.a().edtToneDur[1];
        QLineEdit* groupDuration = b.a().edtToneDur[2];

        QTest::mouseClick(b.form->radToneSystem2, Qt::LeftButton);
        QCOMPARE(b.byte(layout::kToneSystem), 253);
        QCOMPARE(tone2Duration->text(), QStringLiteral("7"));
        QCOMPARE(groupDuration->text(), QStringLiteral("25"));
        QCOMPARE(b.image().u16(layout::ToneDurationOffset(1)), 7);
        QCOMPARE(b.image().u16(layout::ToneDurationOffset(2)), 25);
        QCOMPARE(b.byte(layout::kToneDurationPlectron), 7);
        QCOMPARE(b.byte(layout::kToneDurationStd), 9);
        QVERIFY(StoredAs(b.image(), f1, 12870));
        QVERIFY(StoredAs(b.image(), f2, 12870));
        QCOMPARE(b.a().edtT1[1][5]->text(), QStringLiteral("1287.0"));
        QCOMPARE(Tenths(b.image(), f3), 12858); // F3 is not re-fitted
        QCOMPARE(b.image().u16(f3.codeOffset()), f3Code);

        QTest::mouseClick(b.form->radToneSystem0, Qt::LeftButton);
        QCOMPARE(b.byte(layout::kToneSystem), 255);
        QCOMPARE(tone2Duration->text(), QStringLiteral("9"));
        QCOMPARE(groupDuration->text(), QStringLiteral("50"));
        QCOMPARE(b.image().u16(layout::ToneDurationOffset(1)), 9);
        QCOMPARE(b.image().u16(layout::ToneDurationOffset(2)), 50);
        QCOMPARE(b.byte(layout::kToneDurationPlectron), 7);
        QVERIFY(StoredAs(b.image(), f1, 12858));
        QVERIFY(StoredAs(b.image(), f2, 12858));
        QVERIFY(b.sink.entries.isEmpty());
    }

    // Tones the new system cannot take keep their values, each with the range
    // message; the focus ends in the last of them, ready for a correction.
    void toneSystemRefusalsLeaveTheFocusInTheLastRefusedBox()
    {
        Bench b;
        QVERIFY(b.Show());
        const ToneSlotRef first = ToneSlotRef::Tone1(0, 0), last = ToneSlotRef::Tone2(0, 2);
        b.image().setByte(layout::kToneSystem, 254);
        b.image().setByte(layout::EnableBit(0, CallRef::Call(0)).offset, 0x05); // calls #1 and #3
        b.image().setU16(first.tenthsOffset(), 34000);
        b.image().setU16(last.tenthsOffset(), 34500);
        b.form->RefreshFromImage();
        const uint16_t firstCode = b.image().u16(first.codeOffset());
        const uint16_t lastCode = b.image().u16(last.codeOffset());
        b.ShowPage(b.form->channelPages[0].tab);

        QTest::mouseClick(b.form->radToneSystem0, Qt::LeftButton);
        const QString range = QStringLiteral("Please insert a number between 288.5 to 2468.2");
        QCOMPARE(b.sink.texts(), (QStringList{range, range}));
        QCOMPARE(Tenths(b.image(), first), 34000);
        QCOMPARE(b.image().u16(first.codeOffset()), firstCode);
        QCOMPARE(Tenths(b.image(), last), 34500);
        QCOMPARE(b.image().u16(last.codeOffset()), lastCode);
        QTRY_COMPARE(QApplication::focusWidget(), b.a().edtT2[0][2]);
        QCOMPARE(b.a().edtT2[0][2]->text(), QStringLiteral("3450.0"));
        QCOMPARE(b.sink.entries.size(), 2); // getting there ran no leave processing
    }

    // A wider decoder bandwidth re-checks the F1/F2 tones at once: in "User"
    // two calls 5 % apart now conflict and keep what they had, the others are
    // stored again with fresh codes.
    void widerDecoderBandwidthRechecksTheTones()
    {
        Bench b;
        QVERIFY(b.Show());
        PagerImage& im = b.image();
        im.setByte(layout::kToneSystem, 254);
        im.setByte(layout::kDecoderBandWidth, 7); // "1.5": 3.1 % apart is fine
        // F1: only calls #1 and #2 on; every other F1/F2 tone far from theirs.
        for (int ch = 0; ch < 2; ++ch) {
            const int base = layout::EnableBit(ch, CallRef::Call(0)).offset;
            im.setByte(base, ch == 0 ? 0x03 : 0x00);
            im.setByte(base + 1, 0x00);
            for (int k = 0; k < kCallCount; ++k) {
                im.setU16(ToneSlotRef::Tone1(ch, k).tenthsOffset(), 30000);
                im.setU16(ToneSlotRef::Tone2(ch, k).tenthsOffset(), 33000);
            }
            for (int g = 0; g < kGroupCallCount; ++g)
                im.setU16(ToneSlotRef::Group(ch, g).tenthsOffset(), 30000);
        }
        const ToneSlotRef call1 = ToneSlotRef::Tone1(0, 0), call2 = ToneSlotRef::Tone1(0, 1);
        const ToneSlotRef call1Tone2 = ToneSlotRef::Tone2(0, 0), call2Tone2 = ToneSlotRef::Tone2(0, 1);
        im.setU16(call1.tenthsOffset(), 10000);
        im.setU16(call2.tenthsOffset(), 10500);
        im.setU16(call1Tone2.tenthsOffset(), 20000);
        im.setU16(call2Tone2.tenthsOffset(), 25000);
        // Codes as an old file may hold them: only a re-check renews them.
        for (ToneSlotRef s : {call1, call2, call1Tone2, call2Tone2})
            im.setU16(s.codeOffset(), 0x4E86);
        b.form->RefreshFromImage();
        QVERIFY(b.form->radToneSystem1->isChecked());
        QCOMPARE(int(b.form->session().DecoderBandwidth), 15);

        b.ShowPage(b.form->tabAdvance);
        b.form->cboBandWidth->setFocus();
        Bench::Step(b.form->cboBandWidth, Qt::Key_End);
        QCOMPARE(b.form->cboBandWidth->currentText(), QStringLiteral("3.1"));
        QCOMPARE(b.byte(layout::kDecoderBandWidth), 15);
        QCOMPARE(int(b.form->session().DecoderBandwidth), 31);

        // Call #1's tone 1 lies in the band of call #2's and the reverse.
        QCOMPARE(b.sink.texts(), (QStringList{kSpacing31, kSpacing31}));
        for (ToneSlotRef s : {call1, call2})
            QCOMPARE(im.u16(s.codeOffset()), 0x4E86);
        QCOMPARE(Tenths(im, call1), 10000);
        QCOMPARE(Tenths(im, call2), 10500);
        QCOMPARE(b.a().edtT1[0][0]->text(), QStringLiteral("1000.0"));
        QCOMPARE(b.a().edtT1[0][1]->text(), QStringLiteral("1050.0"));
        QVERIFY(StoredAs(im, call1Tone2, 20000));
        QVERIFY(StoredAs(im, call2Tone2, 25000));
    }

    // Switching the fixed alert time off takes the fixed times of F1 and F2
    // back to STD, and their rows lock the alert-time controls again.
    void fixedAlertTimeOffResetsTheCallRows()
    {
        Bench b;
        QVERIFY(b.Show());
        const auto& a = b.a();
        const int f1Call1 = layout::AlertTimeOffset(0, CallRef::Call(0));
        const int f2Group2 = layout::AlertTimeOffset(1, CallRef::Group(1));
        const int f1Group3 = layout::AlertTimeOffset(0, CallRef::Group(2));
        b.image().setByte(layout::EnableBit(0, CallRef::Call(0)).offset, 0x01);
        b.image().setByte(layout::EnableBit(1, CallRef::Group(1)).offset, 0x08); // F2 group call #2
        b.image().setByte(f1Group3, 6); // past the first twelve entries of F1
        b.form->RefreshFromImage();
        QVERIFY(!a.cboATime[0][0]->isEnabled());

        b.ShowPage(b.form->tabAdvance);
        b.sink.answers = {true};
        QTest::mouseClick(b.form->chkEnableAlertTime, Qt::LeftButton);
        QCOMPARE(b.byte(layout::kFixedAlertTime), 0xFE);
        QVERIFY(a.cboATime[0][0]->isEnabled());
        QVERIFY(a.cboGATime[1][1]->isEnabled());
        QVERIFY(!a.cboATime[0][1]->isEnabled()); // call #2 is off

        // The user fixes 2.5 s on F1 call #1 and takes FIXED on F2 group call #2.
        b.ShowPage(b.form->channelPages[0].tab);
        a.cboATime[0][0]->setFocus();
        Bench::Step(a.cboATime[0][0], Qt::Key_Down);
        QVERIFY(a.edtATime[0][0]->isVisible());
        b.Type(a.edtATime[0][0], QStringLiteral("2.5"));
        QCOMPARE(b.byte(f1Call1), 5);
        b.ShowPage(b.form->channelPages[1].tab);
        a.cboGATime[1][1]->setFocus();
        Bench::Step(a.cboGATime[1][1], Qt::Key_Down);
        QCOMPARE(b.byte(f2Group2), 2);

        b.ShowPage(b.form->tabAdvance);
        b.sink.clear();
        QTest::mouseClick(b.form->chkEnableAlertTime, Qt::LeftButton);
        QVERIFY(b.sink.entries.isEmpty()); // switching off asks nothing
        QCOMPARE(b.byte(layout::kFixedAlertTime), 0xFF);
        QCOMPARE(b.byte(f1Call1), 0);
        QCOMPARE(b.byte(f2Group2), 0);
        QCOMPARE(b.byte(f1Group3), 6);
        for (QComboBox* list : {a.cboATime[0][0], a.cboGATime[1][1]}) {
            QCOMPARE(list->currentText(), QStringLiteral("STD"));
            QVERIFY(!list->isEnabled());
        }
        QVERIFY(a.edtATime[0][0]->isHidden() && a.lblATsec[0][0]->isHidden());
        QVERIFY(a.edtGATime[1][1]->isHidden());
        QVERIFY(!a.edtATime[0][0]->isEnabled());
    }

    // A firmware 5.0.0 pager refuses a two-channel image and turns the window
    // to One Channel; the factory restore keeps it so.
    void oneChannelFromTheProductionRefusalSurvivesTheRestore()
    {
        Bench b;
        QVERIFY(b.Show());
        const auto& a = b.a();
        b.board().SetFirmwareVersion(5, 0, 0);
        QCOMPARE(b.byte(layout::kOneChannelFlagCopy), 0xFF);
        b.Scan(QStringLiteral("948GH3d0012A"));
        QCOMPARE(b.sink.texts(),
                 QStringList{"You cannot turn your single channel pager into a 2-channel scan-capable model!"});
        QCOMPARE(b.board().WritesReceived(), 0);

        auto expectOneChannel = [&](const SwitchModeSelections& modes) {
            QVERIFY(b.form->chkOneChannel->isChecked());
            QCOMPARE(b.byte(layout::kOneChannelFlag), 0xFE);
            QCOMPARE(b.byte(layout::kOneChannelFlagCopy), 0xFE);
            const ChannelPageWidgets& f2 = b.form->channelPages[1];
            QVERIFY(!f2.tab->isEnabled() && !f2.grpFrequency->isEnabled() && !f2.grpCallTone->isEnabled());
            QVERIFY(!b.form->cboF2Bandwitdth->isEnabled());
            QVERIFY(b.form->channelPages[0].tab->isEnabled());
            for (int s = 0; s < 4; ++s) {
                QVERIFY(!a.cboC1FunMode[s]->isHidden());
                QVERIFY(a.cboC5FunMode[s]->isHidden());
                QCOMPARE(a.cboC1FunMode[s]->currentIndex(), modes[size_t(s)]);
                QCOMPARE(b.byte(layout::FunctionSwitchOffset(s)) & 0x1F, modes[size_t(s)]);
                // Push To Listen only for a selective call.
                QCOMPARE(a.chkFunPTListen[s]->isEnabled(), modes[size_t(s)] == 1);
            }
            for (int s = 4; s < kSwitchCount; ++s)
                QVERIFY(!a.cboC5FunMode[s]->isHidden());
        };
        expectOneChannel(kFactoryOneChannelModes);
        QCOMPARE(Bytes(b.image(), 352, 4), (QList<int>{0x40, 0x20, 0x21, 0x21}));

        // The user makes SW-B a selective call, then restores the factory settings.
        b.ShowPage(b.form->tabSetting);
        a.cboC1FunMode[1]->setFocus();
        Bench::Step(a.cboC1FunMode[1], Qt::Key_Down);
        expectOneChannel({0, 1, 1, 1});
        UnitSettingEditors* unit = &b.form->view().unitSettingEditors();
        QVERIFY(unit);
        QCOMPARE(unit->RememberedSwitchModes(SwitchModeSet::OneChannel), (SwitchModeSelections{0, 1, 1, 1}));

        b.image().setByte(300, 0x5A);
        b.sink.clear();
        b.sink.saveChoices = {SaveChoice::Discard};
        b.sink.answers = {true};
        b.form->Recallfaxtorysetup1->trigger();
        QCOMPARE(b.byte(300), FactoryImage().byte(300));
        expectOneChannel(kFactoryOneChannelModes);
        QCOMPARE(Bytes(b.image(), 352, 4), (QList<int>{0x40, 0x20, 0x21, 0x21}));
        QCOMPARE(unit->RememberedSwitchModes(SwitchModeSet::OneChannel), kFactoryOneChannelModes);
        QCOMPARE(unit->RememberedSwitchModes(SwitchModeSet::MultiChannel), kFactoryMultiChannelModes);
        const PagerImage restored = b.image();
        b.form->Recallfaxtorysetup1->trigger();
        QVERIFY(b.image() == restored); // a second restore changes nothing

        // The same pager now takes the restored one-channel image.
        b.sink.clear();
        b.Scan(QStringLiteral("948GH3d0012A"));
        QCOMPARE(b.state(), QStringLiteral(" Write Success !"));
        QVERIFY(b.sink.entries.isEmpty());
    }

    // Reading a pager of the listed serial group on 40 MHz brings the listed
    // low-band presets into the window; writing that image and verifying it
    // succeed.
    void listedSerialPresetsTravelThroughReadWriteVerify()
    {
        Bench b;
        QVERIFY(b.Show());
        // A 40 MHz pager programmed with the ordinary low-band presets.
        b.Type(b.form->channelPages[0].edtFreq, QStringLiteral("400000"));
        QCOMPARE(b.form->channelPages[1].edtFreq->text(), QStringLiteral("0400000"));
        QCOMPARE(b.byte(layout::kWbRssiLevel), 166);
        ComputeImageChecksum(b.image());
        b.board().LoadMemory(std::span<const uint8_t>(b.image().data(), kImageSize));
        b.board().SetSerialNumber("948GH3d0012XY");
        b.board().SetFirmwareVersion(2, 4, 6);
        b.board().FixImageChecksum(); // the serial area lies inside the summed range
        const QList<int> nbBefore = Bytes(b.board().Memory(), layout::kNbSquelchTable, 10);
        b.image() = FactoryImage();
        b.form->RefreshFromImage();
        QCOMPARE(b.form->channelPages[0].edtFreq->text(), QStringLiteral("1520000"));
        b.sink.clear();

        b.form->Read1->trigger();
        QCOMPARE(b.state(), QStringLiteral(" Read Success !"));
        QVERIFY(b.form->session().KnownSerialGroup);
        QCOMPARE(b.form->edtSerialNo->text(), QStringLiteral("948GH3d0012XY"));
        QCOMPARE(b.form->channelPages[0].edtFreq->text(), QStringLiteral("0400000"));
        const QList<int> listedTable{85, 38, 85, 58, 85, 72, 90, 80, 95, 90};
        QCOMPARE(b.byte(layout::kWbRssiLevel), 81);
        QCOMPARE(Bytes(b.image(), layout::kWbSquelchTable, 10), listedTable);
        QCOMPARE(Bytes(b.image(), layout::kNbSquelchTable, 10), nbBefore); // low band leaves NB alone
        QCOMPARE(b.form->edtRSSI->text(), QStringLiteral("0.95"));
        QCOMPARE(b.form->findChild<QLineEdit*>(QStringLiteral("edtSquLevel0"))->text(), QStringLiteral("0.85"));
        QCOMPARE(b.board().Memory()[layout::kWbRssiLevel], 166); // the pager still has the old ones

        b.form->Write1->trigger();
        QCOMPARE(b.state(), QStringLiteral(" Write Success !"));
        QVERIFY(b.form->session().KnownSerialGroup);
        QCOMPARE(b.board().Memory()[layout::kWbRssiLevel], 81);
        QCOMPARE(Bytes(b.board().Memory(), layout::kWbSquelchTable, 10), listedTable);

        b.form->Verify1->trigger();
        QCOMPARE(b.state(), QStringLiteral(" Verify Success !"));
        QVERIFY(b.sink.entries.isEmpty());
    }

    // A file of firmware 1.2.0 counts its timing values in 100 ms; a Read
    // does not change the units; the factory restore brings 50 ms back.
    void openedFirmwareChoosesTheTimingUnitsUntilTheRestore()
    {
        Bench b;
        QVERIFY(b.Show());
        const auto& a = b.a();
        auto unitsInFront = [&](bool hundred) {
            for (int i = 0; i < 6; ++i) {
                if (a.lbl100MS[i]->isHidden() == hundred || a.lbl50MS[i]->isHidden() != hundred)
                    return false;
            }
            return true;
        };
        QVERIFY(unitsInFront(false));

        PagerImage file = FactoryImage();
        file.setByte(layout::kFirmwareVersion, 1);
        file.setByte(layout::kFirmwareVersion + 1, 2);
        file.setByte(layout::kFirmwareVersion + 2, 0);
        file.setByte(layout::kGapMax, 9);
        const QString path = b.folder.filePath(QStringLiteral("old120.tbl"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(reinterpret_cast<const char*>(file.data()), kImageSize);
        }
        b.dialogs.openAnswers << path;
        b.form->Open1->trigger();
        QVERIFY(unitsInFront(true));
        QCOMPARE(b.form->session().TimingUnitInFront, TimingUnit::Ms100);
        QCOMPARE(b.form->edtGapMax->text(), QStringLiteral("9"));
        QCOMPARE(b.form->lblVersion->text(), QStringLiteral("FirmVer. 1.2.0"));
        QVERIFY(!b.form->lblVersion->isHidden());
        QCOMPARE(b.form->Caption(), CaptionWithFile(b.form->WindowTitle, QDir::toNativeSeparators(path)));

        b.form->Read1->trigger(); // the board holds firmware 2.4.6
        QCOMPARE(b.state(), QStringLiteral(" Read Success !"));
        QCOMPARE(b.form->lblVersion->text(), QStringLiteral("FirmVer. 2.4.6"));
        QVERIFY(unitsInFront(true));

        b.sink.answers = {true};
        b.form->Recallfaxtorysetup1->trigger();
        QVERIFY(unitsInFront(false));
        QCOMPARE(b.form->session().TimingUnitInFront, TimingUnit::Ms50);
        QVERIFY(b.form->lblVersion->isHidden());
        QCOMPARE(b.form->Caption(), b.form->WindowTitle);
        QCOMPARE(b.form->edtGapMax->text(), QString::number(FactoryImage().byte(layout::kGapMax)));
    }
};

QTEST_MAIN(IntegrationTest)
#include "IntegrationTest.moc"
