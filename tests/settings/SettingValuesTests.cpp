// Listing, comparing and applying the named settings through a window no
// one sees: the differences found are the ones made, and values applied as
// a user would give back the image they came from.

#include "Bookkeeping.h"
#include "CompareDialog.h"
#include "FactoryImage.h"
#include "ImageLayout.h"
#include "MainWindow.h"
#include "SettingValues.h"
#include "DecoderTiming.h"
#include "FormSettings.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace nq;

namespace {

PagerImage StartupImage()
{
    PagerImage image = FactoryImage();
    StampModelTag(image);
    StampProgrammerVersion(image);
    return image;
}

// The image a window holds after opening it, opened again until nothing
// moves (one opening settles every image seen here; two guard the test).
PagerImage Settled(const PagerImage& image)
{
    SettingsForm w;
    w.Load(image);
    PagerImage once = w.image();
    w.Load(once);
    return w.image();
}

QSet<QString> Names(const Comparison& c)
{
    QSet<QString> names;
    for (const SettingDifference& d : c.settings)
        names.insert(d.setting->name);
    return names;
}

Comparison CompareImages(const PagerImage& a, const PagerImage& b)
{
    SettingsForm w;
    w.Load(a);
    const auto va = ReadAllSettings(w.controls());
    w.Load(b);
    const auto vb = ReadAllSettings(w.controls());
    return Compare(va, a, vb, b);
}

struct KnownDifference {
    const char* what;
    std::function<void(PagerImage&)> change;
    QSet<QString> settings;
    QList<int> bytes;
};

} // namespace

// One change per page and kind of setting; bytes no control shows come out
// by offset.
TEST(SettingValues, ComparisonFindsExactlyTheChangeMade)
{
    const PagerImage base = Settled(StartupImage());
    const std::vector<KnownDifference> cases{
        {"tone system (radio)", [](PagerImage& i) { i.setByte(layout::kToneSystem, 254); }, {"tone_system"}, {}},
        {"F1 frequency (edit, derived label)",
         [](PagerImage& i) { i.setByte(layout::RfFrequencyOffset(0) + 2, 3); },
         {"f1.frequency", "f1.plln"}, {}},
        {"F2 enable of call #3 (check)",
         [](PagerImage& i) { SetImageBits(i, layout::EnableBit(1, CallRef::Call(2)).offset, 2, 1); },
         {"f2.call3.enable"}, {}},
        {"F3 pattern of group call #2 (edit)",
         [](PagerImage& i) { i.setByte(layout::PatternOffset(2, CallRef::Group(1)), 0x21); },
         {"f3.group2.pattern"}, {}},
        {"F4 tone type of call #5 (list)",
         [](PagerImage& i) { SetImageBits(i, layout::AttributeOffset(3, CallRef::Call(4)), 0, 1, 2); },
         {"f4.call5.tone_type"}, {}},
        {"F5 duty SW-C of call #1 (check)",
         [](PagerImage& i) { SetImageBits(i, layout::DutyBit(4, 2, CallRef::Call(0)).offset, 0, 0); },
         {"f5.call1.switch_c"}, {}},
        {"Setting: reminder (list)", [](PagerImage& i) { i.setByte(layout::kReminder, 120); }, {"setting.reminder"}, {}},
        {"Setting: privacy (check)", [](PagerImage& i) { SetImageBits(i, layout::kSystemOptions, 3, 1); },
         {"setting.privacy"}, {}},
        {"Setting: tonality B (edit)", [](PagerImage& i) { i.setU16(layout::kTonalities + 2, 500); },
         {"setting.tonality_b"}, {}},
        {"System: RF delay (edit)", [](PagerImage& i) { i.setByte(layout::kRfDelay, 99); }, {"system.rf_delay"}, {}},
        {"Advance: decoder bandwidth (list)", [](PagerImage& i) { i.setByte(layout::kDecoderBandWidth, 7); },
         {"advance.decoder_bandwidth"}, {}},
        {"Advance: F2 bandwidth (list)", [](PagerImage& i) { SetImageBits(i, layout::kBandWidthBits, 1, 0); },
         {"advance.f2_bandwidth"}, {}},
        {"serial number (read-only)", [](PagerImage& i) { i.setByte(layout::kSerialArea, '7'); }, {"serial_number"}, {}},
        {"an unused byte", [](PagerImage& i) { i.setByte(1340, 0x12); }, {}, {1340}},
        {"the checksum", [](PagerImage& i) { i.setU16(layout::kChecksum, 0x1234); }, {}, {496, 497}},
        {"an unused bit of a shown byte", [](PagerImage& i) { SetImageBits(i, layout::EnableBit(0, CallRef::Call(0)).offset + 1, 7, 1); },
         {}, {layout::EnableBit(0, CallRef::Call(0)).offset + 1}},
    };
    SettingsForm w;
    w.Load(base);
    const auto baseValues = ReadAllSettings(w.controls());
    // The compare window of a window holding the changed image, against
    // the base: the same settings.
    TForm1 shown;
    CompareDialog dialog(shown);
    for (const KnownDifference& k : cases) {
        SCOPED_TRACE(k.what);
        PagerImage changed = base;
        k.change(changed);
        ASSERT_NE(changed, base);
        w.Load(changed);
        const Comparison c = Compare(baseValues, base, ReadAllSettings(w.controls()), changed);
        EXPECT_EQ(Names(c), k.settings);
        QList<int> offsets;
        for (const ByteDifference& b : c.bytes)
            offsets << b.offset;
        EXPECT_EQ(offsets, k.bytes);
        EXPECT_FALSE(c.equal());

        shown.image() = changed;
        shown.BringTimingUnitsToFront(TimeUnitForImage(changed));
        shown.RefreshFromImage();
        dialog.CompareWith(base, QStringLiteral("base"));
        EXPECT_EQ(Names(dialog.comparison()), k.settings);
    }
    w.Load(base);
    EXPECT_TRUE(Compare(baseValues, base, ReadAllSettings(w.controls()), base).equal());
}

// Random valid images: the factory image with random choices a user could
// make (every list, check box and tone system, some boxes), accepted by the
// window. Their settings applied to the factory image give the same bytes.
TEST(SettingValues, AppliedSettingsRebuildTheImageTheyCameFrom)
{
    const PagerImage factory = Settled(StartupImage());
    const QStringList editValues[] = {{"f1.frequency", "1530000"}, {"f2.frequency", "1475000"},
                                      {"f3.call1.tone1", "1513.5"}, {"f4.call1.pattern", "ABBCCDDA"},
                                      {"system.rf_delay", "12"},    {"setting.tonality_c", "2.5"}};
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        SettingsForm user;
        user.Load(factory);
        user.PrepareForEditing();
        NamedValues wanted;
        for (const SettingDef& s : Settings()) {
            if (!s.editable || random() % 4 != 0)
                continue;
            if (s.kind == ControlKind::List) {
                auto* list = view::As<view::Combo>(user.form().Find(s.controls.front()));
                wanted.emplace_back(s.name, list->itemText(int(random() % unsigned(list->count()))));
            } else if (s.kind == ControlKind::Check) {
                wanted.emplace_back(s.name, CheckText(random() % 2));
            } else if (s.kind == ControlKind::Radio) {
                wanted.emplace_back(s.name, user.controls().State(s.controls[random() % 3]).text);
            }
        }
        for (const QStringList& e : editValues)
            if (random() % 2)
                wanted.emplace_back(e[0], e[1]);
        // What the window refuses is simply not done, as for a user.
        for (const auto& v : wanted)
            ApplySettings(user.controls(), {v});
        const PagerImage made = Settled(user.image());
        ASSERT_NE(made, factory);

        SettingsForm source;
        source.Load(made);
        const auto values = ReadAllSettings(source.controls());
        NamedValues all;
        for (size_t i = 0; i < values.size(); ++i)
            if (Settings()[i].editable)
                all.emplace_back(Settings()[i].name, values[i]);

        SettingsForm importer;
        importer.Load(factory);
        importer.PrepareForEditing();
        const auto refused = ApplySettings(importer.controls(), all);
        for (const Refusal& r : refused)
            ADD_FAILURE() << r.name.toStdString() << " = " << r.value.toStdString() << ": " << r.message.toStdString();
        // Every setting the same, and byte for byte but for two kinds of
        // byte a text cannot carry: the voltage thresholds (several codes
        // show the same text; a text entered stores one of them) and the
        // decoder codes of tones, which keep the rules in force when the
        // tone was entered (a later tone system or bandwidth leaves them).
        const Comparison c = CompareImages(importer.image(), made);
        EXPECT_TRUE(c.settings.empty()) << ComparisonText(c, false).toStdString();
        QSet<int> history{layout::kWbRssiLevel, layout::kWbSpeakerOn, layout::kWbSpeakerOff,
                          layout::kNbRssiLevel, layout::kNbSpeakerOn, layout::kNbSpeakerOff};
        for (int ch = 0; ch < kChannelCount; ++ch)
            for (int i = 0; i < kCallCount + kGroupCallCount; ++i) {
                const CallRef call = i < kCallCount ? CallRef::Call(i) : CallRef::Group(i - kCallCount);
                for (int tone = 0; tone < (call.group ? 1 : 2); ++tone)
                    history << layout::ToneCodeOffset(ch, call, tone) << layout::ToneCodeOffset(ch, call, tone) + 1;
            }
        for (int o = 0; o < kImageSize; ++o)
            if (!history.contains(o))
                EXPECT_EQ(importer.image().byte(o), made.byte(o)) << "byte " << o;
    }
}
