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
        const CallRowControls r = CallRowControlsOf(f.a(), channel, call);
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
            const ChannelPageControls& page = f.form.channelPages[size_t(ch)];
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
};

QTEST_MAIN(LoadedImageTest)
#include "LoadedImageTest.moc"
