// What the form makes of values in a loaded image that its own editors
// never write: a tone type of 3, frequencies below the edit's 33 MHz limit,
// function-switch bytes whose mode has no list item, and the one-channel
// flag bytes without the "One Channel" option. Each test is a table of
// images with the controls they show and the bytes they leave.

#include "FormFixture.h"

#include "CallEntry.h"
#include "FactoryImage.h"
#include "FunctionSwitches.h"
#include "ImageLayout.h"
#include "Synthesizer.h"

using namespace nq;

namespace {

void SetFrequency(PagerImage& im, int ch, const QString& sevenDigits)
{
    for (int i = 0; i < layout::kRfFreqDigitCount; ++i)
        im.setByte(layout::RfFrequencyOffset(ch) + i, uint8_t(sevenDigits[i].digitValue()));
}

QString DigitsOf(const PagerImage& im, int ch)
{
    return QString::fromStdString(FrequencyText(FrequencyUnitsFromImage(im, ch)));
}

const QString k33MHz = QStringLiteral("Please input a number greater than 33MHz");

} // namespace

// The pattern box of an enabled call follows what the tone-type list
// shows; a stored 3 shows no item and leaves the box locked.
TEST(LoadedImage, ToneTypeThreeLocksThePattern)
{
    struct Case {
        const char* name;
        int channel;
        bool group;
        int index;
        bool on;
        int attribute;
        int item;
        bool patternEnabled;
    };
    const Case cases[] = {
        {"F1 call #1, type 3", 0, false, 0, true, 0x03, -1, false},
        {"F1 call #1, User define", 0, false, 0, true, 0x02, 2, true},
        {"F3 group call #2, type 3 with priority", 2, true, 1, true, 0x83, -1, false},
        {"F5 call #10, type 3, call off", 4, false, 9, false, 0x7F, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CallRef call = c.group ? CallRef::Group(c.index) : CallRef::Call(c.index);
        const int at = layout::AttributeOffset(c.channel, call);

        FormFixture f;
        PagerImage im = FactoryImage();
        SetCallEnabled(im, c.channel, call, c.on);
        im.setByte(at, uint8_t(c.attribute));
        f.Load(im);
        const auto r = CallRowControlsOf(f.a(), c.channel, call);
        EXPECT_EQ(r.enable->isChecked(), c.on);
        EXPECT_EQ(r.toneType->currentIndex(), c.item);
        EXPECT_EQ(r.pattern->isEnabled(), c.patternEnabled);
        EXPECT_EQ(r.priority->isChecked(), (c.attribute & 0x80) != 0);
        EXPECT_EQ(f.byte(at), c.attribute); // a refresh writes no tone type

        // Choosing "User define" stores 2 and unlocks the box of a call that is on.
        f.Pick(r.toneType, 2);
        EXPECT_EQ(f.byte(at), (c.attribute & ~0x03) | 0x02);
        EXPECT_EQ(r.pattern->isEnabled(), c.on);
        EXPECT_TRUE(f.sink.entries.isEmpty());
    }
}

// A loaded frequency below 33 MHz is computed like any other (band class
// 2); the step lists' check that follows refuses it with its message, once
// per channel and once for F2 taken along by F1, and the focus ends in the
// edit refused last. The stored digits stay.
TEST(LoadedImage, FrequenciesBelow33MHz)
{
    struct Case {
        const char* name;
        const char* freqs;  // F1 F2 F3 as stored
        const char* edits;  // F1 F2 F3 as shown afterwards
        const char* digits; // F1 F2 F3 in the image afterwards
        const char* plln;   // PLLN labels F1 F2 F3
        const char* mutl;   // MUTL labels F1 F2 F3
        int messages;       // how many times the 33 MHz message
        int focus;          // the edit refused last, -1 none
    };
    const Case cases[] = {
        {"F1 at 30 MHz drags F2's edit along", "0300000 1620000 1620000", "0300000 0300000 1620000",
         "0300000 1620000 1620000", "0000AC00 0000AC00 0015F800", "2 2 1", 3, 1},
        {"F3 at 30 MHz", "1520000 1620000 0300000", "1520000 1620000 0300000", "1520000 1620000 0300000",
         "00146800 0015F800 0000AC00", "1 1 2", 1, 2},
        {"F3 at 0 MHz: the oscillator wraps", "1520000 1620000 0000000", "1520000 1620000 0000000",
         "1520000 1620000 0000000", "00146800 0015F800 014DDF00", "1 1 2", 1, 2},
        // F1 is computed first and takes F2 into its band, as any F2 of
        // another band is taken along: F2's digits become F1's.
        {"F2 at 20 MHz is taken along by F1", "1520000 0200000 1620000", "1520000 1520000 1620000",
         "1520000 1520000 1620000", "00146800 00146800 0015F800", "1 1 1", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture f; // shows the factory image (MUTL 1 everywhere) before
        PagerImage im = FactoryImage();
        const QStringList stored = QString::fromLatin1(c.freqs).split(QLatin1Char(' '));
        for (int ch = 0; ch < 3; ++ch)
            SetFrequency(im, ch, stored[ch]);
        f.sink.clear();
        f.Load(im);

        QStringList shownEdits, shownDigits, shownPlln, shownMutl;
        for (int ch = 0; ch < 3; ++ch) {
            const ChannelPageControls& page = f.form.channelPages[size_t(ch)];
            shownEdits << page.edtFreq->text();
            shownDigits << DigitsOf(f.image(), ch);
            shownPlln << page.lblPLLN->text();
            shownMutl << page.lblMUTL->text();
            // The labels show the words stored.
            const uint32_t plln = f.image().u32(layout::RfPllnOffset(ch));
            EXPECT_EQ(page.lblPLLN->text(), QString::fromStdString(SynthWordText(plln)));
        }
        EXPECT_EQ(shownEdits.join(QLatin1Char(' ')), QLatin1String(c.edits));
        EXPECT_EQ(shownDigits.join(QLatin1Char(' ')), QLatin1String(c.digits));
        EXPECT_EQ(shownPlln.join(QLatin1Char(' ')), QLatin1String(c.plln));
        EXPECT_EQ(shownMutl.join(QLatin1Char(' ')), QLatin1String(c.mutl));
        EXPECT_EQ(f.sink.texts(), QStringList(QList<QString>(c.messages, k33MHz)));
        if (c.focus >= 0)
            EXPECT_TRUE(f.HasFocus(f.form.channelPages[size_t(c.focus)].edtFreq));
    }
}

// A switch byte whose mode has no item leaves the mode list on the item it
// showed before the load, and that item's click rewrites the byte.
TEST(LoadedImage, SwitchByteWithoutModeItem)
{
    struct Case {
        const char* name;
        int sw;
        int before; // the switch byte of the image loaded first, -1: the factory image
        int stored; // the byte loaded
        int after;  // the byte in the image afterwards
        int item;   // the mode list
        const char* state; // push to listen checked/enabled, channel selectors shown
    };
    // The factory image shows SW-A "Priority Scan", SW-D "Selective Call".
    const Case cases[] = {
        {"SW-A class 3, factory before", 0, -1, 0x23, 0x32, kModePriorityScan, "ptl off locked first shown second shown"},
        {"SW-A class 3, Selective Call before", 0, 0x21, 0x23, 0x21, kModeSelectiveCall,
         "ptl off free first shown second hidden"},
        {"SW-D class 3 with bit 2", 3, -1, 0x27, 0x21, kModeSelectiveCall, "ptl off free first shown second hidden"},
        {"SW-F scan type 3, Silent Scan before", 5, 0x2A, 0x5A, 0x4A, kModeSilentScan,
         "ptl off free first hidden second hidden"},
        {"SW-H push to listen, class 3, Monitor before", 7, 0x20, 0xA3, 0x20, kModeMonitor,
         "ptl off locked first shown second hidden"},
        {"SW-H push to listen, class 3, Selective Call before", 7, 0x21, 0xA3, 0xA1, kModeSelectiveCall,
         "ptl on free first shown second hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int at = layout::FunctionSwitchOffset(c.sw);
        FormFixture f;
        PagerImage im = FactoryImage();
        if (c.before >= 0) {
            im.setByte(at, uint8_t(c.before));
            f.Load(im);
        }
        im.setByte(at, uint8_t(c.stored));
        f.Load(im);

        const auto& a = f.a();
        const size_t sw = size_t(c.sw);
        EXPECT_EQ(f.byte(at), c.after);
        EXPECT_EQ(a.cboC5FunMode[sw]->currentIndex(), c.item);
        const view::Check* ptl = a.chkFunPTListen[sw];
        const QString shown = QStringList{QLatin1String(ptl->isChecked() ? "ptl on" : "ptl off"),
                                          QLatin1String(ptl->isEnabled() ? "free" : "locked"),
                                          QLatin1String(a.cboScanC1[sw]->isHidden() ? "first hidden" : "first shown"),
                                          QLatin1String(a.cboScanC2[sw]->isHidden() ? "second hidden" : "second shown")}
                                  .join(QLatin1Char(' '));
        EXPECT_EQ(shown, QLatin1String(c.state));
        EXPECT_EQ(a.cboFunAType[sw]->currentIndex(), ((c.stored >> 5) & 3) - 1);
        // Loading the result again changes nothing.
        const PagerImage once = f.image();
        f.Refresh();
        EXPECT_TRUE(f.image() == once);
    }
}

// F2's bandwidth list is locked by the "One Channel" option and by a
// class-3 band, not by the image's one-channel bytes.
TEST(LoadedImage, F2BandwidthList)
{
    struct Case {
        const char* name;
        int flag;        // bytes 11 and 397
        bool oneChannel; // the option ticked before the load
        const char* f1;
        const char* f2;
        bool f2Enabled;
        bool band3;
    };
    const Case cases[] = {
        {"flag bytes say one channel, option off", 0xFE, false, "1520000", "1620000", true, false},
        {"flag bytes say two channels, option on", 0xFF, true, "1520000", "1620000", false, false},
        {"both say one channel", 0xFE, true, "1520000", "1620000", false, false},
        {"class 3 locks it", 0xFE, false, "0400000", "0400000", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture f;
        if (c.oneChannel)
            f.Click(f.form.chkOneChannel);
        EXPECT_EQ(f.form.chkOneChannel->isChecked(), c.oneChannel);
        PagerImage im = FactoryImage();
        im.setByte(layout::kOneChannelFlag, uint8_t(c.flag));
        im.setByte(layout::kOneChannelFlagCopy, uint8_t(c.flag));
        SetFrequency(im, 0, QLatin1String(c.f1));
        SetFrequency(im, 1, QLatin1String(c.f2));
        f.Load(im);

        EXPECT_EQ(f.form.chkOneChannel->isChecked(), c.oneChannel); // a load does not tick it
        EXPECT_EQ(f.form.channelPages[1].tab->isEnabled(), !c.oneChannel);
        EXPECT_EQ(f.form.cboF2Bandwitdth->isEnabled(), c.f2Enabled);
        // The lists show the image's bits, a locked one too.
        EXPECT_EQ(f.form.cboF2Bandwitdth->currentIndex(), ChannelBandwidthItem(f.image(), 1));
        EXPECT_EQ(f.form.cboF1Bandwitdth->isEnabled(), !c.band3); // F1 shares F2's band
        EXPECT_EQ(f.byte(layout::kOneChannelFlagCopy), c.flag);
        EXPECT_TRUE(f.sink.texts().isEmpty());
    }
}
