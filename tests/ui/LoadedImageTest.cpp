// What the window makes of values in a loaded image that its own editors
// never write: a tone type of 3, frequencies below the edit's 33 MHz limit,
// function-switch bytes whose mode has no list item, and the one-channel
// flag bytes without the "One Channel" option. Each test is a table of
// images with the controls they show and the bytes they leave.

#include "CallEditorsFixture.h"

#include "CallEntry.h"
#include "FactoryImage.h"
#include "FunctionSwitches.h"
#include "ImageLayout.h"
#include "Synthesizer.h"

#include <QLabel>

using namespace nq;

namespace {

void SetFrequency(PagerImage& im, int ch, const char* sevenDigits)
{
    for (int i = 0; i < layout::kRfFreqDigitCount; ++i)
        im.setByte(layout::RfFrequencyOffset(ch) + i, uint8_t(sevenDigits[i] - '0'));
}

QString DigitsOf(const PagerImage& im, int ch)
{
    return QString::fromStdString(FrequencyText(FrequencyUnitsFromImage(im, ch)));
}

QString Texts(const std::initializer_list<QString>& parts) { return QStringList(parts).join(QLatin1Char(' ')); }

const QString k33MHz = QStringLiteral("Please input a number greater than 33MHz");

} // namespace

class LoadedImageTest : public QObject {
    Q_OBJECT

private slots:
    // The pattern box of an enabled call follows what the tone-type list
    // shows; a stored 3 shows no item and leaves the box locked.
    void toneTypeThreeLocksThePattern_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("group");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("attribute");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("patternEnabled");
        QTest::newRow("F1 call #1, type 3") << 0 << false << 0 << true << 0x03 << -1 << false;
        QTest::newRow("F1 call #1, User define") << 0 << false << 0 << true << 0x02 << 2 << true;
        QTest::newRow("F3 group call #2, type 3 with priority") << 2 << true << 1 << true << 0x83 << -1 << false;
        QTest::newRow("F5 call #10, type 3, call off") << 4 << false << 9 << false << 0x7F << -1 << false;
    }

    void toneTypeThreeLocksThePattern()
    {
        QFETCH(int, channel);
        QFETCH(bool, group);
        QFETCH(int, index);
        QFETCH(bool, on);
        QFETCH(int, attribute);
        QFETCH(int, item);
        QFETCH(bool, patternEnabled);
        const CallRef call = group ? CallRef::Group(index) : CallRef::Call(index);
        const int at = layout::AttributeOffset(channel, call);

        CallEditorsFixture f;
        QVERIFY(f.show());
        PagerImage im = FactoryImage();
        SetCallEnabled(im, channel, call, on);
        im.setByte(at, uint8_t(attribute));
        f.image() = im;
        f.refresh();
        const auto r = CallRowControlsOf(f.a(), channel, call);
        QCOMPARE(r.enable->isChecked(), on);
        QCOMPARE(r.toneType->currentIndex(), item);
        QCOMPARE(r.pattern->isEnabled(), patternEnabled);
        QCOMPARE(r.priority->isChecked(), (attribute & 0x80) != 0);
        QCOMPARE(int(f.image().byte(at)), attribute); // a refresh writes no tone type

        // Choosing "User define" stores 2 and unlocks the box of a call that is on.
        CallEditorsFixture::choose(r.toneType, 2);
        QCOMPARE(int(f.image().byte(at)), (attribute & ~0x03) | 0x02);
        QCOMPARE(r.pattern->isEnabled(), on);
        QVERIFY(f.strayModals.isEmpty());
    }

    // A loaded frequency below 33 MHz is computed like any other (band
    // class 2); the step lists' check that follows refuses it with its
    // message, once per channel and once for F2 taken along by F1, and the
    // focus ends in the edit refused last. The stored digits stay.
    void frequenciesBelow33MHz_data()
    {
        QTest::addColumn<QString>("freqs");    // F1 F2 F3 as stored
        QTest::addColumn<QString>("edits");    // F1 F2 F3 as shown afterwards
        QTest::addColumn<QString>("digits");   // F1 F2 F3 in the image afterwards
        QTest::addColumn<QString>("plln");     // PLLN labels F1 F2 F3
        QTest::addColumn<QString>("mutl");     // MUTL labels F1 F2 F3
        QTest::addColumn<int>("messages");     // how many times the 33 MHz message
        QTest::addColumn<int>("focus");        // the edit refused last, -1 none

        QTest::newRow("F1 at 30 MHz drags F2's edit along")
            << "0300000 1620000 1620000" << "0300000 0300000 1620000" << "0300000 1620000 1620000"
            << "0000AC00 0000AC00 0015F800" << "2 2 1" << 3 << 1;
        QTest::newRow("F3 at 30 MHz")
            << "1520000 1620000 0300000" << "1520000 1620000 0300000" << "1520000 1620000 0300000"
            << "00146800 0015F800 0000AC00" << "1 1 2" << 1 << 2;
        QTest::newRow("F3 at 0 MHz: the oscillator wraps")
            << "1520000 1620000 0000000" << "1520000 1620000 0000000" << "1520000 1620000 0000000"
            << "00146800 0015F800 014DDF00" << "1 1 2" << 1 << 2;
        // F1 is computed first and takes F2 into its band, as any F2 of
        // another band is taken along: F2's digits become F1's.
        QTest::newRow("F2 at 20 MHz is taken along by F1")
            << "1520000 0200000 1620000" << "1520000 1520000 1620000" << "1520000 1520000 1620000"
            << "00146800 00146800 0015F800" << "1 1 1" << 0 << -1;
    }

    void frequenciesBelow33MHz()
    {
        QFETCH(QString, freqs);
        QFETCH(QString, edits);
        QFETCH(QString, digits);
        QFETCH(QString, plln);
        QFETCH(QString, mutl);
        QFETCH(int, messages);
        QFETCH(int, focus);

        CallEditorsFixture f;
        QVERIFY(f.show());
        // The window shows the factory image (MUTL 1 everywhere) before.
        PagerImage im = FactoryImage();
        const QStringList stored = freqs.split(QLatin1Char(' '));
        for (int ch = 0; ch < 3; ++ch)
            SetFrequency(im, ch, stored[ch].toLatin1().constData());
        f.image() = im;
        f.sink.clear();
        f.refresh();
        QCoreApplication::processEvents(); // the focus goes back to the refused edit

        QStringList shownEdits, shownDigits, shownPlln, shownMutl;
        for (int ch = 0; ch < 3; ++ch) {
            const ChannelPageWidgets& page = f.form.channelPages[size_t(ch)];
            shownEdits << page.edtFreq->text();
            shownDigits << DigitsOf(f.image(), ch);
            shownPlln << page.lblPLLN->text();
            shownMutl << page.lblMUTL->text();
            // The labels show the words stored.
            QCOMPARE(page.lblPLLN->text(),
                     QString::fromStdString(SynthWordText(f.image().u32(layout::RfPllnOffset(ch)))));
        }
        QCOMPARE(shownEdits.join(QLatin1Char(' ')), edits);
        QCOMPARE(shownDigits.join(QLatin1Char(' ')), digits);
        QCOMPARE(shownPlln.join(QLatin1Char(' ')), plln);
        QCOMPARE(shownMutl.join(QLatin1Char(' ')), mutl);
        QCOMPARE(f.sink.texts(), QStringList(QList<QString>(messages, k33MHz)));
        if (focus >= 0)
            QCOMPARE(QApplication::focusWidget(), f.form.channelPages[size_t(focus)].edtFreq);
        QVERIFY(f.strayModals.isEmpty());
    }

    // A switch byte whose mode has no item leaves the mode list on the item
    // it showed before the load, and that item's click rewrites the byte.
    void switchByteWithoutModeItem_data()
    {
        QTest::addColumn<int>("sw");
        QTest::addColumn<int>("before");    // the switch byte of the image loaded first, -1: the factory image
        QTest::addColumn<int>("stored");    // the byte loaded
        QTest::addColumn<int>("after");     // the byte in the image afterwards
        QTest::addColumn<int>("item");      // the mode list
        QTest::addColumn<QString>("state"); // push to listen checked/enabled, channel selectors shown

        // The factory image shows SW-A "Priority Scan", SW-D "Selective Call".
        QTest::newRow("SW-A class 3, factory before") << 0 << -1 << 0x23 << 0x32 << int(kModePriorityScan)
                                                      << QStringLiteral("ptl off locked first shown second shown");
        QTest::newRow("SW-A class 3, Selective Call before") << 0 << 0x21 << 0x23 << 0x21 << int(kModeSelectiveCall)
                                                             << QStringLiteral("ptl off free first shown second hidden");
        QTest::newRow("SW-D class 3 with bit 2") << 3 << -1 << 0x27 << 0x21 << int(kModeSelectiveCall)
                                                 << QStringLiteral("ptl off free first shown second hidden");
        QTest::newRow("SW-F scan type 3, Silent Scan before") << 5 << 0x2A << 0x5A << 0x4A << int(kModeSilentScan)
                                                              << QStringLiteral("ptl off free first hidden second hidden");
        QTest::newRow("SW-H push to listen, class 3, Monitor before")
            << 7 << 0x20 << 0xA3 << 0x20 << int(kModeMonitor)
            << QStringLiteral("ptl off locked first shown second hidden");
        QTest::newRow("SW-H push to listen, class 3, Selective Call before")
            << 7 << 0x21 << 0xA3 << 0xA1 << int(kModeSelectiveCall)
            << QStringLiteral("ptl on free first shown second hidden");
    }

    void switchByteWithoutModeItem()
    {
        QFETCH(int, sw);
        QFETCH(int, before);
        QFETCH(int, stored);
        QFETCH(int, after);
        QFETCH(int, item);
        QFETCH(QString, state);
        const int at = layout::FunctionSwitchOffset(sw);

        CallEditorsFixture f;
        QVERIFY(f.show());
        PagerImage im = FactoryImage();
        if (before >= 0) {
            im.setByte(at, uint8_t(before));
            f.image() = im;
            f.refresh();
        }
        im.setByte(at, uint8_t(stored));
        f.image() = im;
        f.refresh();

        const auto& a = f.a();
        QCOMPARE(int(f.image().byte(at)), after);
        QCOMPARE(a.cboC5FunMode[size_t(sw)]->currentIndex(), item);
        QCheckBox* ptl = a.chkFunPTListen[size_t(sw)];
        const QString shown = Texts({QLatin1String(ptl->isChecked() ? "ptl on" : "ptl off"),
                                     QLatin1String(ptl->isEnabled() ? "free" : "locked"),
                                     QLatin1String(a.cboScanC1[size_t(sw)]->isHidden() ? "first hidden" : "first shown"),
                                     QLatin1String(a.cboScanC2[size_t(sw)]->isHidden() ? "second hidden" : "second shown")});
        QCOMPARE(shown, state);
        QCOMPARE(a.cboFunAType[size_t(sw)]->currentIndex(), ((stored >> 5) & 3) - 1);
        // Loading the result again changes nothing.
        const PagerImage once = f.image();
        f.refresh();
        QVERIFY(f.image() == once);
        QVERIFY(f.strayModals.isEmpty());
    }

    // F2's bandwidth list is locked by the "One Channel" option and by a
    // class-3 band, not by the image's one-channel bytes.
    void f2BandwidthList_data()
    {
        QTest::addColumn<int>("flag");        // bytes 11 and 397
        QTest::addColumn<bool>("oneChannel"); // the option ticked before the load
        QTest::addColumn<QString>("f1f2");
        QTest::addColumn<bool>("f2Enabled");
        QTest::addColumn<bool>("band3");
        QTest::newRow("flag bytes say one channel, option off") << 0xFE << false << "1520000 1620000" << true << false;
        QTest::newRow("flag bytes say two channels, option on") << 0xFF << true << "1520000 1620000" << false << false;
        QTest::newRow("both say one channel") << 0xFE << true << "1520000 1620000" << false << false;
        QTest::newRow("class 3 locks it") << 0xFE << false << "0400000 0400000" << false << true;
    }

    void f2BandwidthList()
    {
        QFETCH(int, flag);
        QFETCH(bool, oneChannel);
        QFETCH(QString, f1f2);
        QFETCH(bool, f2Enabled);
        QFETCH(bool, band3);

        CallEditorsFixture f;
        QVERIFY(f.show());
        if (oneChannel)
            f.form.chkOneChannel->click();
        QCOMPARE(f.form.chkOneChannel->isChecked(), oneChannel);
        PagerImage im = FactoryImage();
        im.setByte(layout::kOneChannelFlag, uint8_t(flag));
        im.setByte(layout::kOneChannelFlagCopy, uint8_t(flag));
        const QStringList freqs = f1f2.split(QLatin1Char(' '));
        SetFrequency(im, 0, freqs[0].toLatin1().constData());
        SetFrequency(im, 1, freqs[1].toLatin1().constData());
        f.image() = im;
        f.refresh();

        QCOMPARE(f.form.chkOneChannel->isChecked(), oneChannel); // a load does not tick it
        QCOMPARE(f.form.channelPages[1].tab->isEnabled(), !oneChannel);
        QCOMPARE(f.form.cboF2Bandwitdth->isEnabled(), f2Enabled);
        // The lists show the image's bits, a locked one too.
        QCOMPARE(f.form.cboF2Bandwitdth->currentIndex(), ChannelBandwidthItem(f.image(), 1));
        QCOMPARE(f.form.cboF1Bandwitdth->isEnabled(), !band3); // F1 shares F2's band
        QCOMPARE(int(f.image().byte(layout::kOneChannelFlagCopy)), flag);
        QVERIFY(f.sink.texts().isEmpty());
        QVERIFY(f.strayModals.isEmpty());
    }
};

QTEST_MAIN(LoadedImageTest)
#include "LoadedImageTest.moc"
