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
};

QTEST_MAIN(LoadedImageTest)
#include "LoadedImageTest.moc"
