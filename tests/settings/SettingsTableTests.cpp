// The settings table accounts for every byte of the image, and every
// control it names is a control of the window of the right kind.

#include "FormSettings.h"
#include "SettingsTable.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <array>

using namespace nq;

// Counts, for each byte offset, how many setting spans and how many reserved spans cover it. A
// byte passes only when exactly one of the two counts is nonzero and the reserved count is at most
// one, so a byte shared by two settings still passes.
TEST(SettingsTable, EveryByteIsASettingOrReservedAndNeverBoth)
{
    std::array<int, kImageSize> inSetting{}, reserved{};
    for (const SettingDef& s : Settings())
        for (const ByteSpan& b : s.bytes) {
            // ASSERT rather than EXPECT, so a span running past kImageSize ends the test before
            // the loop below indexes the arrays out of range; an offset of 10 with a count of 0
            // also fails here.
            ASSERT_TRUE(b.offset >= 0 && b.count > 0 && b.offset + b.count <= kImageSize) << s.name.toStdString();
            for (int o = b.offset; o < b.offset + b.count; ++o)
                ++inSetting[size_t(o)];
        }
    for (const ReservedSpan& r : ReservedBytes())
        for (int o = r.bytes.offset; o < r.bytes.offset + r.bytes.count; ++o)
            ++reserved[size_t(o)];
    for (int o = 0; o < kImageSize; ++o) {
        EXPECT_TRUE(inSetting[size_t(o)] || reserved[size_t(o)]) << "byte " << o << " is accounted for nowhere";
        EXPECT_FALSE(inSetting[size_t(o)] && reserved[size_t(o)]) << "byte " << o << " is a setting and reserved";
        EXPECT_LE(reserved[size_t(o)], 1) << "byte " << o << " is reserved twice";
    }
}

TEST(SettingsTable, NamesAreUniqueDottedAndOnKnownPages)
{
    // Lower-case segments that start with a letter, joined by single dots: "f3.group5.tone"
    // matches, while "F3.tone", "f3..tone" and "3f.tone" do not.
    const QRegularExpression scheme(QStringLiteral("^[a-z][a-z0-9_]*(\\.[a-z][a-z0-9_]*)*$"));
    QSet<QString> names;
    for (const SettingDef& s : Settings()) {
        EXPECT_TRUE(scheme.match(s.name).hasMatch()) << s.name.toStdString();
        EXPECT_FALSE(names.contains(s.name)) << s.name.toStdString();
        names.insert(s.name);
        EXPECT_TRUE(SettingPages().contains(s.page)) << s.page.toStdString();
        // Compares pointers, so the lookup must return the very table entry being iterated, not a
        // copy of it.
        EXPECT_EQ(FindSetting(s.name), &s);
    }
    // Five channels of 15 calls, each with its enable, tones, list, pattern,
    // alert time pair, priority and eight duties.
    EXPECT_TRUE(names.contains("f5.call10.switch_h"));
    // The group entry has one tone and no second one, and a name absent from the table, such as a
    // third call tone, makes FindSetting return null.
    EXPECT_TRUE(names.contains("f3.group5.tone"));
    EXPECT_FALSE(names.contains("f3.group5.tone2"));
    EXPECT_EQ(FindSetting("f1.call1.tone3"), nullptr);
}

TEST(SettingsTable, EveryControlIsAFormControlOfItsKind)
{
    SettingsForm form;
    for (const SettingDef& s : Settings())
        for (const QString& name : s.controls) {
            const view::Control* c = form.form().Find(name);
            ASSERT_NE(c, nullptr) << s.name.toStdString() << ": no control " << name.toStdString();
            // Maps the table's kind to the widget kind the form reports: List entries must be
            // combo boxes, and any kind other than Edit, List, Check or Radio must be a label.
            const view::Kind want = s.kind == ControlKind::Edit    ? view::Kind::Edit
                                    : s.kind == ControlKind::List  ? view::Kind::Combo
                                    : s.kind == ControlKind::Check ? view::Kind::Check
                                    : s.kind == ControlKind::Radio ? view::Kind::Radio
                                                                   : view::Kind::Label;
            EXPECT_EQ(c->kind(), want) << s.name.toStdString() << ": " << name.toStdString();
        }
}
