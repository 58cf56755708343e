// RefreshFromImage on the whole window: what a loaded image shows on the
// Setting, System and Advance pages, values at the edges of their lists, the
// serial-number box, and that a refresh depends on the image alone: run
// twice, or after another image, it leaves the same image and the same
// controls. The per-family details (call rows, frequencies and their step
// override, squelch presets) are tested with their editors.

#include "FactoryImage.h"
#include "ImageLayout.h"
#include "MainWindow.h"
#include "RecordingMessageSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace nq;

namespace {

// A window whose refreshes are watched: messages go to the recording sink,
// and a modal window (a message box the sink did not get, during
// construction too) is recorded and closed instead of hanging the test.
struct Window {
    QTimer modalGuard;
    QStringList strayModals;
    std::unique_ptr<TForm1> form;
    RecordingMessageSink sink;

    Window()
    {
        modalGuard.setInterval(10);
        QObject::connect(&modalGuard, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                strayModals << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        modalGuard.start();
        form = std::make_unique<TForm1>();
        form->SetMessageSink(&sink);
        form->SetPortListProvider([] { return QStringList{}; });
        form->SetStartupProbe([] {});
        form->SetDefaultFileLoader([] {});
    }

    bool show()
    {
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        QCoreApplication::processEvents(); // the first showing, queued
        return true;
    }

    PagerImage& image() { return form->image(); }

    void load(const PagerImage& im)
    {
        form->image() = im;
        form->RefreshFromImage();
    }

    QWidget* find(const QString& name) const { return form->findChild<QWidget*>(name); }
};

// What a control shows: its text, its list item, or its check state.
QString Shown(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return QStringLiteral("?");
}

// Every control of the window with what it shows, whether it is enabled or
// hidden, and its hint; then the window's run-time values.
QStringList Snapshot(const TForm1& form)
{
    QStringList out;
    const QList<QWidget*> all = form.findChildren<QWidget*>();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QWidget* w = all[i];
        QString line = w->objectName().isEmpty()
                           ? QStringLiteral("#%1 %2").arg(i).arg(QLatin1String(w->metaObject()->className()))
                           : w->objectName();
        line += QStringLiteral(" enabled=%1 hidden=%2").arg(w->isEnabled()).arg(w->isHidden());
        if (auto* c = qobject_cast<const QComboBox*>(w))
            line += QStringLiteral(" item=%1/%2").arg(c->currentIndex()).arg(c->count());
        if (auto* t = qobject_cast<const QTabWidget*>(w))
            line += QStringLiteral(" page=%1").arg(t->currentIndex());
        line += QStringLiteral(" shows=[%1] hint=[%2]").arg(Shown(w), w->toolTip());
        out << line;
    }
    for (uint32_t hz : form.session().ChannelStepHz)
        out << QStringLiteral("ChannelStepHz %1").arg(hz);
    out << QStringLiteral("DecoderBandwidth %1").arg(form.session().DecoderBandwidth)
        << QStringLiteral("CurrentBandClass %1 x%2").arg(form.session().CurrentBandClass).arg(form.session().CurrentMultiplier)
        << QStringLiteral("KnownSerialGroup %1").arg(form.session().KnownSerialGroup);
    return out;
}

// The lines of two snapshots that differ, for a readable failure.
QString Differences(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 against %2 lines").arg(a.size()).arg(b.size());
    QStringList diff;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            diff << QStringLiteral("  %1\n  %2").arg(a[i], b[i]);
    return diff.join(QLatin1Char('\n'));
}

QString ImageDifferences(const PagerImage& a, const PagerImage& b)
{
    QStringList diff;
    for (int i = 0; i < kImageSize; ++i)
        if (a.byte(i) != b.byte(i))
            diff << QStringLiteral("%1: %2 / %3").arg(i).arg(a.byte(i)).arg(b.byte(i));
    return diff.join(QStringLiteral(", "));
}

void SetBit(PagerImage& im, int offset, int bit, bool on)
{
    const uint8_t mask = uint8_t(1u << bit);
    im.setByte(offset, on ? uint8_t(im.byte(offset) | mask) : uint8_t(im.byte(offset) & ~mask));
}

void SetSerialArea(PagerImage& im, const QByteArray& bytes)
{
    for (int i = 0; i < layout::kSerialAreaSize; ++i)
        im.setByte(layout::kSerialArea + i, i < bytes.size() ? uint8_t(bytes[i]) : 0xFF);
}

// The factory image with valid, non-factory values for every control that
// the Setting, System and Advance pages show from the image itself.
PagerImage ChangedImage()
{
    PagerImage im = FactoryImage();
    im.setByte(layout::kToneSystem, 254);
    im.setByte(layout::kFixedAlertTime, 0x00);
    im.setByte(layout::kDecoderBandWidth, 15);
    im.setByte(layout::kSystemOptions, 0x56);
    im.setByte(layout::kResetCondition, 1);
    SetBit(im, layout::kSquelchRecord, 1, false); // the reset mode's click sets it again
    im.setByte(layout::kResetDelay, 15);
    im.setByte(layout::kReminder, 100);
    im.setByte(layout::kRecordSections, 3);
    SetBit(im, layout::kFunctionOptions, 0, false);
    SetBit(im, layout::kFunctionOptions, 1, true);
    SetBit(im, layout::kFunctionOptions, 3, true);
    SetBit(im, layout::kFunctionOptions, 4, false);
    SetBit(im, layout::kFunctionOptions, 5, true);
    im.setU16(layout::kTonalities, 1234);
    im.setByte(layout::kDecoderReset, 41);
    im.setByte(layout::kCarrierOffDelay, 12);
    im.setByte(layout::kRfDelay, 200);
    im.setByte(layout::kSquelchSelection, 0x41);
    im.setByte(layout::kBatterySave1, 12);
    im.setByte(layout::kBatterySave2, 20);
    im.setByte(layout::kGapMax, 9);
    im.setByte(layout::kNoiseLimit, 3);
    im.setByte(layout::kPriorityScanCount, 5);
    SetSerialArea(im, QByteArray("AB-12\0ZZZZZZZZ", 14));
    for (int ch = 0; ch < kChannelCount; ++ch)
        im.setByte(kChannelBases[size_t(ch)].calls + 40, 0x0F); // calls #1..#4 on
    return im;
}

// Changes on the channel pages too: frequencies and steps, call enables,
// tone types and priorities, alert times, duty headers and duty boxes.
PagerImage ChannelsChanged(PagerImage im)
{
    // F5: "Auto" that found 2.5 kHz, with a frequency only 2.5 kHz divides.
    const char* freqs[kChannelCount] = {"1545000", "1550000", "4600000", "4610025", "1590025"};
    const uint8_t steps[kChannelCount] = {0x22, 0x22, 0x21, 0x20, 0x24};
    for (int ch = 0; ch < kChannelCount; ++ch) {
        for (int i = 0; i < layout::kRfFreqDigitCount; ++i)
            im.setByte(layout::RfFrequencyOffset(ch) + i, uint8_t(freqs[ch][i] - '0'));
        im.setByte(layout::RfStepOffset(ch), steps[ch]);
        const auto& b = kChannelBases[size_t(ch)];
        im.setByte(b.calls + 40, uint8_t(0xA5 >> ch));
        im.setByte(b.calls + 41, uint8_t(0x55 << (ch % 2)));
        for (int k = 0; k < kCallCount; ++k) {
            im.setByte(layout::AttributeOffset(ch, CallRef::Call(k)), uint8_t((k % 3) | (k % 2 ? 0x80 : 0)));
            im.setByte(layout::AlertTimeOffset(ch, CallRef::Call(k)), uint8_t(k % 4 == 1 ? 20 * k : 0));
        }
        im.setByte(layout::DutyEnableByteOffset(ch), uint8_t(0x11 << (ch % 4)));
        for (int i = 0; i < 16; ++i)
            im.setByte(b.duty + i, uint8_t(0x5A ^ (i * 17 + ch)));
    }
    return im;
}

// Values the lists and boxes have no place for, and erased bytes.
PagerImage OddImage()
{
    PagerImage im = FactoryImage();
    im.setByte(layout::kToneSystem, 0xFF);
    im.setByte(layout::kSquelchSelection, 0xFF);
    im.setByte(layout::kReminder, 255);
    im.setByte(layout::kResetCondition, 9);
    im.setByte(layout::kRecordSections, 9);
    im.setByte(layout::kDecoderBandWidth, 20);
    im.setByte(layout::kPriorityScanCount, 200);
    SetSerialArea(im, QByteArray(16, char(0xFF)));
    return im;
}

PagerImage ImageNumber(int which)
{
    switch (which) {
    case 1: return ChannelsChanged(ChangedImage());
    case 2: return OddImage();
    default: return FactoryImage();
    }
}

} // namespace

class RefreshTest : public QObject {
    Q_OBJECT

private slots:
    void aChangedImageShowsOnTheSettingSystemAndAdvancePages()
    {
        Window w;
        QVERIFY(w.show());
        w.load(ChangedImage());
        const std::pair<const char*, const char*> shown[] = {
            {"radToneSystem1", "checked"},
            {"chkEnableAlertTime", "checked"},
            {"cboBandWidth", "3.1"},
            {"chkSysStoredVoice", "unchecked"},     // byte 359 = 0x56: bits 1, 2, 4, 6
            {"chkSysFIXAlert", "checked"},
            {"chkSysPowerSave", "checked"},
            {"chkSysPrivacy", "unchecked"},
            {"chkSysVolumeLevel", "checked"},
            {"chkSysVibratorInCharger", "checked"},
            {"cboResetCon", "Delay N sec Auto Reset"},
            {"edtDelay", "7.5"},
            {"cboReminder", "60  Second"},          // 100 half-seconds: the nearest item
            {"cboRecordMax", "32 sections (15 second)"},
            {"chkFunAnnounce", "unchecked"},
            {"chkFunVibrAlert", "checked"},
            {"chkFunPriorityScanMonitor", "checked"},
            {"chkSpeedUp", "checked"},              // bit 4 clear
            {"chkLowPowSleep", "unchecked"},        // bit 5 set
            {"edtTonality0", "1.234"},
            {"edtDecorderReset", "20.5"},
            {"edtSquelch", "12"},
            {"edtRFDelay", "200"},
            {"cboWBSquelchlevel", "2"},
            {"cboNBSquelchlevel", "5"},
            {"edtBS_Period0", "12"},
            {"edtBS_Period1", "20"},
            {"edtGapMax", "9"},
            {"edtNoiseLimit", "3"},
            {"edtPriorityScanF1", "5"},
            {"cboCircle", "1 Second"},              // 5 x 20 x 10 ms
            {"edtSerialNo", "AB-12"},
        };
        for (const auto& [name, text] : shown) {
            QWidget* control = w.find(QLatin1String(name));
            QVERIFY2(control, name);
            QVERIFY2(Shown(control) == QLatin1String(text),
                     qPrintable(QStringLiteral("%1 shows \"%2\"").arg(QLatin1String(name), Shown(control))));
        }
        QCOMPARE(int(w.form->session().DecoderBandwidth), 31);
        // The reset mode with a delay shows its delay.
        QVERIFY(!w.form->edtDelay->isHidden() && !w.form->lblDelayTime->isHidden() && !w.form->lblDelaySec->isHidden());
        // Stored back by the handlers the refresh runs: the reminder as its
        // item's value, the release bit of the reset mode; the level byte stays.
        QCOMPARE(w.image().byte(layout::kReminder), 120);
        QCOMPARE(w.image().byte(layout::kSquelchRecord) & 0x02, 0x02);
        QCOMPARE(w.image().byte(layout::kSquelchSelection), 0x41);
        QCOMPARE(w.image().byte(layout::kToneSystem), 254);
        QVERIFY(w.sink.entries.isEmpty());
        QVERIFY(w.strayModals.isEmpty());
    }

    void valuesAtTheEdgesOfTheirLists_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored"); // the byte after the refresh

        using namespace layout;
        QTest::newRow("tone system 0x00") << kToneSystem << 0x00 << "radToneSystem0" << "checked" << 0x00;
        QTest::newRow("tone system 0xFF") << kToneSystem << 0xFF << "radToneSystem0" << "checked" << 0xFF;
        QTest::newRow("tone system 252") << kToneSystem << 252 << "radToneSystem0" << "checked" << 252;
        QTest::newRow("fixed alert time 255") << kFixedAlertTime << 255 << "chkEnableAlertTime" << "unchecked" << 255;
        QTest::newRow("fixed alert time 254") << kFixedAlertTime << 254 << "chkEnableAlertTime" << "checked" << 254;
        QTest::newRow("fixed alert time 1") << kFixedAlertTime << 1 << "chkEnableAlertTime" << "checked" << 1;
        QTest::newRow("reminder 0") << kReminder << 0 << "cboReminder" << "Disable" << 0;
        QTest::newRow("reminder 61") << kReminder << 61 << "cboReminder" << "30  Second" << 60;
        QTest::newRow("reminder 89") << kReminder << 89 << "cboReminder" << "30  Second" << 60;
        QTest::newRow("reminder 90") << kReminder << 90 << "cboReminder" << "60  Second" << 120;
        QTest::newRow("reminder 179") << kReminder << 179 << "cboReminder" << "60  Second" << 120;
        QTest::newRow("reminder 180") << kReminder << 180 << "cboReminder" << "120 Second" << 240;
        QTest::newRow("reminder 255") << kReminder << 255 << "cboReminder" << "120 Second" << 240;
        QTest::newRow("reset 0") << kResetCondition << 0 << "cboResetCon" << "Auto Reset" << 0;
        QTest::newRow("reset 2") << kResetCondition << 2 << "cboResetCon" << "Revert SQ" << 2;
        QTest::newRow("reset 3") << kResetCondition << 3 << "cboResetCon" << "Manual RESET" << 3;
        QTest::newRow("reset 4") << kResetCondition << 4 << "cboResetCon" << "Time-Out RESET" << 4;
        QTest::newRow("reset 5") << kResetCondition << 5 << "cboResetCon" << "Delay AUTO N with Revert" << 5;
        QTest::newRow("record 0") << kRecordSections << 0 << "cboRecordMax" << "4 section  (120 second)" << 0;
        // No item for the value: an empty list (not the factory's item), the byte kept.
        QTest::newRow("reset 6") << kResetCondition << 6 << "cboResetCon" << "" << 6;
        QTest::newRow("record 4") << kRecordSections << 4 << "cboRecordMax" << "" << 4;
        QTest::newRow("bandwidth 16") << kDecoderBandWidth << 16 << "cboBandWidth" << "" << 16;
        QTest::newRow("period 3 s") << kPriorityScanCount << 12 << "cboCircle" << "" << 12;
        QTest::newRow("bandwidth 0") << kDecoderBandWidth << 0 << "cboBandWidth" << "0.1" << 0;
        QTest::newRow("bandwidth 15") << kDecoderBandWidth << 15 << "cboBandWidth" << "3.1" << 15;
        QTest::newRow("delay 255") << kResetDelay << 255 << "edtDelay" << "127.5" << 255;
        QTest::newRow("decoder reset 1") << kDecoderReset << 1 << "edtDecorderReset" << "0.5" << 1;
        QTest::newRow("period 0.5 s") << kPriorityScanCount << 2 << "cboCircle" << "0.5 Second" << 2;
        QTest::newRow("period 2 s") << kPriorityScanCount << 8 << "cboCircle" << "2 Second" << 8;
    }

    void valuesAtTheEdgesOfTheirLists()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        Window w;
        PagerImage im = FactoryImage();
        im.setByte(offset, uint8_t(value));
        w.load(im);
        QCOMPARE(Shown(w.find(control)), shown);
        QCOMPARE(int(w.image().byte(offset)), stored);
        QVERIFY(w.sink.entries.isEmpty());
    }

    void serialNumberBox()
    {
        Window w;
        QLineEdit* box = w.form->edtSerialNo;
        PagerImage im = FactoryImage();
        const struct {
            QByteArray area;
            const char* shown;
        } cases[] = {
            {QByteArray("948GH3d0015B\0\0", 14), "948GH3d0015B"},
            {QByteArray(16, char(0xFF)), ""},            // erased
            {QByteArray("X1\0Y2", 5), "X1"},              // up to the first zero byte
            {QByteArray(1, '\0'), ""},
            // Fourteen characters fill the box; the sum after them is no part of it.
            {QByteArray("ABCDEFGHIJKLMN\x41\x42", 16), "ABCDEFGHIJKLMN"},
            {QByteArray("\xFF\xFF" "A\0", 4), "\u00FF\u00FF" "A"}, // not all erased: shown as it is
        };
        for (const auto& c : cases) {
            SetSerialArea(im, c.area);
            w.load(im);
            QCOMPARE(box->text(), QString::fromUtf8(c.shown));
        }
    }

    // A refresh shows the image and nothing of what was shown before, and a
    // second refresh finds nothing left to change.
    void refreshDependsOnTheImageAlone_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("before"); // the image window b showed first
        QTest::newRow("factory") << 0 << 1;
        QTest::newRow("changed") << 1 << 2;
        QTest::newRow("odd values") << 2 << 1;
    }

    void refreshDependsOnTheImageAlone()
    {
        QFETCH(int, which);
        QFETCH(int, before);
        const PagerImage target = ImageNumber(which);

        Window a;
        QVERIFY(a.show());
        a.sink.clear();
        a.load(target);
        const PagerImage once = a.image();
        const QStringList shownOnce = Snapshot(*a.form);
        const QStringList messages = a.sink.texts();
        a.form->RefreshFromImage();
        QVERIFY2(a.image() == once, qPrintable(ImageDifferences(once, a.image())));
        QVERIFY2(Snapshot(*a.form) == shownOnce, qPrintable(Differences(shownOnce, Snapshot(*a.form))));
        QCOMPARE(a.sink.texts(), messages + messages);

        Window b;
        QVERIFY(b.show());
        b.load(ImageNumber(before));
        const uint8_t bandwidthBefore = b.form->session().DecoderBandwidth;
        b.sink.clear();
        b.load(target);
        QVERIFY2(b.image() == once, qPrintable(ImageDifferences(once, b.image())));
        QStringList shownB = Snapshot(*b.form);
        if (b.form->cboBandWidth->currentIndex() < 0) {
            // A bandwidth byte the list has no item for gives the tone rules
            // no new bandwidth: they go on with the one they had.
            QCOMPARE(b.form->session().DecoderBandwidth, bandwidthBefore);
            const QString line = QStringLiteral("DecoderBandwidth %1").arg(a.form->session().DecoderBandwidth);
            shownB[shownB.indexOf(QStringLiteral("DecoderBandwidth %1").arg(bandwidthBefore))] = line;
        }
        QVERIFY2(shownB == shownOnce, qPrintable(Differences(shownOnce, shownB)));
        QCOMPARE(b.sink.texts(), messages);

        QVERIFY(a.strayModals.isEmpty() && b.strayModals.isEmpty());
        // None of these images holds anything a handler of the refresh refuses.
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(RefreshTest)
#include "RefreshTest.moc"
