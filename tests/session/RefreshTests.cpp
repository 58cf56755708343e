// RefreshFromImage on the form: what a loaded image shows on the Setting,
// System and Advance pages, values at the edges of their lists, the
// serial-number box, and that a refresh depends on the image alone: run
// twice, or after another image, it leaves the same image and the same
// controls. The per-family details (call rows, frequencies and their step
// override, squelch presets) are tested with their editors.

#include "FormFixture.h"

#include "FactoryImage.h"
#include "ImageLayout.h"

#include <memory>

using namespace nq;

namespace {

// What a control shows: its text, its list item, or its check state.
QString Shown(const view::Control* c)
{
    if (auto* e = view::As<view::Edit>(const_cast<view::Control*>(c)))
        return e->text();
    if (auto* l = view::As<view::Combo>(const_cast<view::Control*>(c)))
        return l->currentText();
    if (auto* b = view::As<view::Check>(const_cast<view::Control*>(c)))
        return b->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto* l = view::As<view::Label>(const_cast<view::Control*>(c)))
        return l->text();
    return QStringLiteral("?");
}

// Every control of the form with what it shows and whether it is enabled
// or hidden; then the session's run-time values.
QStringList Snapshot(const ViewForm& form)
{
    QStringList out;
    for (const auto& owned : form.controls()) {
        const view::Control* c = owned.get();
        QString line = c->objectName();
        line += QStringLiteral(" enabled=%1 hidden=%2").arg(c->isEnabled()).arg(c->isHidden());
        if (auto* l = view::As<view::Combo>(const_cast<view::Control*>(c)))
            line += QStringLiteral(" item=%1/%2 [%3]").arg(l->currentIndex()).arg(l->count()).arg(l->items().join(u'|'));
        line += QStringLiteral(" shows=[%1]").arg(Shown(c));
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
std::string Differences(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 against %2 lines").arg(a.size()).arg(b.size()).toStdString();
    QStringList diff;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            diff << QStringLiteral("  %1\n  %2").arg(a[i], b[i]);
    return diff.join(QLatin1Char('\n')).toStdString();
}

std::string ImageDifferences(const PagerImage& a, const PagerImage& b)
{
    QStringList diff;
    for (int i : ChangedOffsets(a, b))
        diff << QStringLiteral("%1: %2 / %3").arg(i).arg(a.byte(i)).arg(b.byte(i));
    return diff.join(QStringLiteral(", ")).toStdString();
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

TEST(Refresh, AChangedImageShowsOnTheSettingSystemAndAdvancePages)
{
    FormFixture f;
    f.Load(ChangedImage());
    const std::pair<const char*, const char*> shown[] = {
        {"radToneSystem1", "checked"},
        {"chkEnableAlertTime", "checked"},
        {"cboBandWidth", "3.1"},
        {"chkSysStoredVoice", "unchecked"}, // byte 359 = 0x56: bits 1, 2, 4, 6
        {"chkSysFIXAlert", "checked"},
        {"chkSysPowerSave", "checked"},
        {"chkSysPrivacy", "unchecked"},
        {"chkSysVolumeLevel", "checked"},
        {"chkSysVibratorInCharger", "checked"},
        {"cboResetCon", "Delay N sec Auto Reset"},
        {"edtDelay", "7.5"},
        {"cboReminder", "60  Second"}, // 100 half-seconds: the nearest item
        {"cboRecordMax", "32 sections (15 second)"},
        {"chkFunAnnounce", "unchecked"},
        {"chkFunVibrAlert", "checked"},
        {"chkFunPriorityScanMonitor", "checked"},
        {"chkSpeedUp", "checked"},       // bit 4 clear
        {"chkLowPowSleep", "unchecked"}, // bit 5 set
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
        {"cboCircle", "1 Second"}, // 5 x 20 x 10 ms
        {"edtSerialNo", "AB-12"},
    };
    for (const auto& [name, text] : shown) {
        const view::Control* control = f.form.Find(QLatin1String(name));
        ASSERT_TRUE(control) << name;
        EXPECT_EQ(Shown(control), QLatin1String(text)) << name;
    }
    EXPECT_EQ(int(f.session.DecoderBandwidth), 31);
    // The reset mode with a delay shows its delay.
    EXPECT_TRUE(!f.form.edtDelay->isHidden() && !f.form.lblDelayTime->isHidden() && !f.form.lblDelaySec->isHidden());
    // Stored back by the handlers the refresh runs: the reminder as its
    // item's value, the release bit of the reset mode; the level byte stays.
    EXPECT_EQ(f.byte(layout::kReminder), 120);
    EXPECT_EQ(f.byte(layout::kSquelchRecord) & 0x02, 0x02);
    EXPECT_EQ(f.byte(layout::kSquelchSelection), 0x41);
    EXPECT_EQ(f.byte(layout::kToneSystem), 254);
    EXPECT_TRUE(f.sink.entries.isEmpty());
}

TEST(Refresh, ValuesAtTheEdgesOfTheirLists)
{
    struct Case {
        const char* name;
        int offset;
        int value;
        const char* control;
        const char* shown;
        int stored; // the byte after the refresh
    };
    using namespace layout;
    const Case cases[] = {
        {"tone system 0x00", kToneSystem, 0x00, "radToneSystem0", "checked", 0x00},
        {"tone system 0xFF", kToneSystem, 0xFF, "radToneSystem0", "checked", 0xFF},
        {"tone system 252", kToneSystem, 252, "radToneSystem0", "checked", 252},
        {"fixed alert time 255", kFixedAlertTime, 255, "chkEnableAlertTime", "unchecked", 255},
        {"fixed alert time 254", kFixedAlertTime, 254, "chkEnableAlertTime", "checked", 254},
        {"fixed alert time 1", kFixedAlertTime, 1, "chkEnableAlertTime", "checked", 1},
        {"reminder 0", kReminder, 0, "cboReminder", "Disable", 0},
        {"reminder 61", kReminder, 61, "cboReminder", "30  Second", 60},
        {"reminder 89", kReminder, 89, "cboReminder", "30  Second", 60},
        {"reminder 90", kReminder, 90, "cboReminder", "60  Second", 120},
        {"reminder 179", kReminder, 179, "cboReminder", "60  Second", 120},
        {"reminder 180", kReminder, 180, "cboReminder", "120 Second", 240},
        {"reminder 255", kReminder, 255, "cboReminder", "120 Second", 240},
        {"reset 0", kResetCondition, 0, "cboResetCon", "Auto Reset", 0},
        {"reset 2", kResetCondition, 2, "cboResetCon", "Revert SQ", 2},
        {"reset 3", kResetCondition, 3, "cboResetCon", "Manual RESET", 3},
        {"reset 4", kResetCondition, 4, "cboResetCon", "Time-Out RESET", 4},
        {"reset 5", kResetCondition, 5, "cboResetCon", "Delay AUTO N with Revert", 5},
        {"record 0", kRecordSections, 0, "cboRecordMax", "4 section  (120 second)", 0},
        // No item for the value: an empty list (not the factory's item), the byte kept.
        {"reset 6", kResetCondition, 6, "cboResetCon", "", 6},
        {"record 4", kRecordSections, 4, "cboRecordMax", "", 4},
        {"bandwidth 16", kDecoderBandWidth, 16, "cboBandWidth", "", 16},
        {"period 3 s", kPriorityScanCount, 12, "cboCircle", "", 12},
        {"bandwidth 0", kDecoderBandWidth, 0, "cboBandWidth", "0.1", 0},
        {"bandwidth 15", kDecoderBandWidth, 15, "cboBandWidth", "3.1", 15},
        {"delay 255", kResetDelay, 255, "edtDelay", "127.5", 255},
        {"decoder reset 1", kDecoderReset, 1, "edtDecorderReset", "0.5", 1},
        {"period 0.5 s", kPriorityScanCount, 2, "cboCircle", "0.5 Second", 2},
        {"period 2 s", kPriorityScanCount, 8, "cboCircle", "2 Second", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture f;
        PagerImage im = FactoryImage();
        im.setByte(c.offset, uint8_t(c.value));
        f.Load(im);
        EXPECT_EQ(Shown(f.form.Find(QLatin1String(c.control))), QString::fromUtf8(c.shown));
        EXPECT_EQ(f.byte(c.offset), c.stored);
        EXPECT_TRUE(f.sink.entries.isEmpty());
    }
}

TEST(Refresh, SerialNumberBox)
{
    FormFixture f;
    PagerImage im = FactoryImage();
    const struct {
        QByteArray area;
        const char* shown;
    } cases[] = {
        {QByteArray("948GH3d0015B\0\0", 14), "948GH3d0015B"},
        {QByteArray(16, char(0xFF)), ""}, // erased
        {QByteArray("X1\0Y2", 5), "X1"},   // up to the first zero byte
        {QByteArray(1, '\0'), ""},
        // Fourteen characters fill the box; the sum after them is no part of it.
        {QByteArray("ABCDEFGHIJKLMN\x41\x42", 16), "ABCDEFGHIJKLMN"},
        {QByteArray("\xFF\xFF" "A\0", 4), "\u00FF\u00FF" "A"}, // not all erased: shown as it is
    };
    for (const auto& c : cases) {
        SetSerialArea(im, c.area);
        f.Load(im);
        EXPECT_EQ(f.form.edtSerialNo->text(), QString::fromUtf8(c.shown)) << c.shown;
    }
}

// A refresh shows the image and nothing of what was shown before, and a
// second refresh finds nothing left to change.
TEST(Refresh, DependsOnTheImageAlone)
{
    struct Case {
        const char* name;
        int which;
        int before; // the image form b showed first
    };
    for (const Case c : {Case{"factory", 0, 1}, Case{"changed", 1, 2}, Case{"odd values", 2, 1}}) {
        SCOPED_TRACE(c.name);
        const PagerImage target = ImageNumber(c.which);

        FormFixture a;
        a.sink.clear();
        a.Load(target);
        const PagerImage once = a.image();
        const QStringList shownOnce = Snapshot(a.form);
        const QStringList messages = a.sink.texts();
        a.Refresh();
        EXPECT_TRUE(a.image() == once) << ImageDifferences(once, a.image());
        EXPECT_TRUE(Snapshot(a.form) == shownOnce) << Differences(shownOnce, Snapshot(a.form));
        EXPECT_EQ(a.sink.texts(), messages + messages);

        FormFixture b;
        b.Load(ImageNumber(c.before));
        const uint8_t bandwidthBefore = b.session.DecoderBandwidth;
        b.sink.clear();
        b.Load(target);
        EXPECT_TRUE(b.image() == once) << ImageDifferences(once, b.image());
        QStringList shownB = Snapshot(b.form);
        if (b.form.cboBandWidth->currentIndex() < 0) {
            // A bandwidth byte the list has no item for gives the tone rules
            // no new bandwidth: they go on with the one they had.
            EXPECT_EQ(b.session.DecoderBandwidth, bandwidthBefore);
            const QString line = QStringLiteral("DecoderBandwidth %1").arg(a.session.DecoderBandwidth);
            shownB[shownB.indexOf(QStringLiteral("DecoderBandwidth %1").arg(bandwidthBefore))] = line;
        }
        EXPECT_TRUE(shownB == shownOnce) << Differences(shownOnce, shownB);
        EXPECT_EQ(b.sink.texts(), messages);
        // None of these images holds anything a handler of the refresh refuses.
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }
}
