// The receiver editors of the form driven like a user: frequency edits and
// step lists with their synthesizer words, the F1/F2 coupling and bandwidth
// lists, the squelch thresholds, tables and level lists, the presets, and
// what a refresh from the image shows.

#include "FormFixture.h"

#include "FactoryImage.h"

using namespace nq;

namespace {

// F1..F5 RF blocks.
constexpr int kRf[5] = {16, 32, 512, 528, 544};

// Typed, key-filtered entries that are refused show this caption with a warning icon; text put in
// without the filter is refused under "Warning!" with an error icon instead, as the frequency
// cases check.
const QString kCaption = QStringLiteral("NQ310_5C");
// The sink's texts are compared verbatim, so the double space before the exclamation mark belongs
// to the expected message.
const QString kNumeric = QStringLiteral("Please insert a numeric  !");
const QString kWbOrder = QStringLiteral("You must let WB_NRSSI > WB_Speaker OFF > WB_Speaker ON !");
const QString kNbOrder = QStringLiteral("You must let NB_NRSSI > NB_Speaker OFF > NB_Speaker ON !");
const QString kRange255 = QStringLiteral("Please insert a number between 0 to 2.55");

// Test form with helpers that read and write the image by raw offset, bypassing the form's
// editors; bytes written through image() are what a later Refresh or load shows.
struct Receiver : FormFixture {
    // Joins the seven digit bytes of channel ch's RF block, one decimal digit per byte; the bytes
    // 1,5,2,0,0,0,0 give "1520000", which is 152 MHz in the 100 Hz units the frequency edits show.
    QString Digits(int ch)
    {
        QString s;
        for (int i = 0; i < 7; ++i)
            s += QString::number(byte(kRf[ch] + i));
        return s;
    }
    // Formats the 32-bit word at offset as eight zero-padded uppercase hex digits, the same text
    // the PLLR and PLLN labels show; 0x1A311 becomes "0001A311".
    QString Hex(int offset) { return QStringLiteral("%1").arg(image().u32(offset), 8, 16, QLatin1Char('0')).toUpper(); }
    // Writes the most significant byte first: 0x00020B11 goes in as 00, 02, 0B, 11.
    void SetU32(int offset, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            image().setByte(offset + i, uint8_t(v >> (24 - 8 * i)));
    }
    // Stores each character's digit value, so "0400000" puts 0,4,0,0,0,0,0 into the block; the
    // text needs seven digits.
    void SetDigits(int ch, const char* seven)
    {
        for (int i = 0; i < 7; ++i)
            image().setByte(kRf[ch] + i, uint8_t(seven[i] - '0'));
    }
    // Copies count bytes starting at offset, so a whole squelch table can be compared with one of
    // the Table constants below.
    QByteArray Bytes(int offset, int count)
    {
        QByteArray b;
        for (int i = 0; i < count; ++i)
            b.append(char(byte(offset + i)));
        return b;
    }
    // An empty expected message means the sink must stay empty; anything else must be its only
    // entry.
    QStringList Messages(const QString& one) { return one.isEmpty() ? QStringList{} : QStringList{one}; }
};

// Each code is narrowed to char, so values above 127 such as 130 or 190 keep their low eight bits
// and still compare equal to what Bytes reads.
QByteArray Table(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes)
        b.append(char(c));
    return b;
}

// Ten-code squelch tables in hundredths of a volt (130 shows as "1.30"). The wide-band table at
// 1328 gets the low-band one for F1 at 40 MHz, the listed-serial one at 40 MHz when
// KnownSerialGroup is set, and the other-band one at 152 MHz; the narrow-band table at 1344 gets
// its other-band one only in that last case.
const QByteArray kWbLowBand = Table({130, 30, 160, 60, 160, 100, 190, 130, 190, 165});
const QByteArray kWbListedSerial = Table({85, 38, 85, 58, 85, 72, 90, 80, 95, 90});
const QByteArray kWbOtherBand = Table({55, 10, 55, 15, 60, 20, 60, 45, 80, 60});
const QByteArray kNbOtherBand = Table({40, 10, 45, 15, 50, 20, 55, 25, 60, 30});

} // namespace

// ---- frequency edits ---------------------------------------------------------------

TEST(ReceiverEditors, FrequencyEntry)
{
    // code is the byte at block offset 7 afterwards; pllr, plln and mutl are empty for refused
    // entries, which never reach those checks.
    struct Case {
        const char* name;
        int item; // F3's step list
        const char* typed;
        bool pasted; // put in without the key filter
        QString message;
        const char* shown;
        int code;
        uint32_t stepHz;
        const char* pllr;
        const char* plln;
        const char* mutl;
    };
    // Empty message: the entry is expected to be accepted.
    const QString none;
    const Case cases[] = {
        {"33 MHz is the lowest", 2, "330000", false, none, "0330000", 0x22, 12500, "0001A311", "00088000", "1"},
        {"51 MHz still high side", 2, "510000", false, none, "0510000", 0x22, 12500, "0001A311", "000B5000", "1"},
        {"450 MHz doubled", 2, "4500000", false, none, "4500000", 0x22, 12500, "0001A311", "00217C00", "2"},
        {"Auto finds 2.5 kHz", 3, "1520025", false, none, "1520025", 0x24, 2500, "00082F11", "00660880", "1"},
        {"Auto finds 12.5 kHz", 3, "1520125", false, none, "1520125", 0x22, 12500, "0001A311", "00146880", "1"},
        {"below 33 MHz", 2, "329999", false, "Please input a number greater than 33MHz", "329999", 0x22, 12500, "",
         "", ""},
        {"off the step", 2, "1520025", false, "F3 Channel Spacing Error!", "1520025", 0x22, 12500, "", "", ""},
        {"Auto, no step divides", 3, "1520001", false, "F3 Channel Spacing Error!", "1520001", 0x22, 12500, "", "",
         ""},
        {"pasted letters", 2, "15x0000", true, kNumeric, "15x0000", 0x22, 12500, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver f;
        ChannelPageControls& page = f.form.channelPages[2];
        // The step is chosen first, so the typed frequency is checked against it. With "Auto"
        // (item 3), 152.0025 MHz is 152002500 Hz: 12.5 kHz does not divide it but 2.5 kHz does,
        // giving code 0x24. 152.0125 MHz divides by 12.5 kHz (12161 steps), giving 0x22; 152.0001
        // MHz divides by neither and is refused.
        page.cboCSpace->setCurrentIndex(c.item);
        // Snapshot that proves a refused entry writes nothing to the image.
        const PagerImage before = f.image();
        // Pasted text skips the key filter: Edited sets the text and Leave runs the check. Typed
        // text goes through Type, whose result must be true.
        if (c.pasted) {
            ASSERT_TRUE(f.Enter(page.edtFreq));
            f.Edited(page.edtFreq, QLatin1String(c.typed));
            f.Leave();
        } else {
            ASSERT_TRUE(f.Type(page.edtFreq, QLatin1String(c.typed)));
        }
        EXPECT_EQ(page.edtFreq->text(), QLatin1String(c.shown));
        EXPECT_EQ(f.byte(kRf[2] + 7), c.code);
        EXPECT_EQ(f.session.ChannelStepHz[2], c.stepHz);
        // A refused entry leaves one message, an unchanged image and the focus back in the edit;
        // the word checks below apply only to accepted entries.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(f.sink.texts(), QStringList{c.message});
            ASSERT_FALSE(f.sink.entries.isEmpty());
            const auto& entry = f.sink.entries.first();
            EXPECT_EQ(entry.caption, c.pasted ? QStringLiteral("Warning!") : kCaption);
            EXPECT_EQ(entry.icon, c.pasted ? MessageIcon::Error : MessageIcon::Warning);
            EXPECT_TRUE(f.image() == before);
            EXPECT_TRUE(f.HasFocus(page.edtFreq));
            continue;
        }
        EXPECT_TRUE(f.sink.entries.isEmpty());
        // Accepted: the digits are stored padded to seven, PLLR at block offset 8 and PLLN at 12
        // match their labels, and the session multiplier equals the MUTL label.
        EXPECT_EQ(f.Digits(2), QLatin1String(c.shown));
        EXPECT_EQ(f.Hex(kRf[2] + 8), QLatin1String(c.pllr));
        EXPECT_EQ(f.Hex(kRf[2] + 12), QLatin1String(c.plln));
        EXPECT_EQ(page.lblPLLR->text(), QLatin1String(c.pllr));
        EXPECT_EQ(page.lblPLLN->text(), QLatin1String(c.plln));
        EXPECT_EQ(page.lblMUTL->text(), QLatin1String(c.mutl));
        EXPECT_EQ(f.session.CurrentMultiplier, QString::fromLatin1(c.mutl).toInt());
    }
}

// The key filter drops the letter at once and reports it, leaving "1625000". Backspace and "0"
// restore the same seven digits, and Return stores them for F4 without a second message.
TEST(ReceiverEditors, FrequencyKeysAndEnter)
{
    Receiver f;
    view::Edit* edit = f.form.channelPages[3].edtFreq;
    ASSERT_TRUE(f.Enter(edit));
    f.Keys(edit, QStringLiteral("16a25000"));
    EXPECT_EQ(edit->text(), QStringLiteral("1625000"));
    EXPECT_EQ(f.sink.texts(), QStringList{kNumeric});
    EXPECT_EQ(f.sink.entries.first().caption, QStringLiteral("Warning!"));
    f.Press(edit, Qt::Key_Backspace);
    f.Keys(edit, QStringLiteral("0"));
    f.Press(edit, Qt::Key_Return);
    EXPECT_TRUE(f.FocusInSink());
    EXPECT_EQ(f.Digits(3), QStringLiteral("1625000"));
    EXPECT_EQ(f.sink.entries.size(), 1);
}

// F3's and F5's edits hold unstored text; leaving F1's edit empty shows all five edits from the
// image again and writes nothing.
TEST(ReceiverEditors, LeavingAnEmptyEditRestoresAllFive)
{
    Receiver f;
    f.form.channelPages[2].edtFreq->setText(QStringLiteral("1234567"));
    f.form.channelPages[4].edtFreq->setText(QStringLiteral("77"));
    const PagerImage before = f.image();
    ASSERT_TRUE(f.Type(f.form.channelPages[0].edtFreq, {}));
    const QStringList expected{"1520000", "1620000", "1620000", "1620000", "1620000"};
    for (int ch = 0; ch < 5; ++ch)
        EXPECT_EQ(f.form.channelPages[size_t(ch)].edtFreq->text(), expected[ch]);
    EXPECT_TRUE(f.image() == before);
    EXPECT_TRUE(f.sink.entries.isEmpty());
}

// Picking a step stores its code and recomputes the words for the stored frequency. In the last
// case F3 was first accepted at 162.0025 MHz with 2.5 kHz; 12.5 kHz is then stored as code and
// step, but the words stay those of 2.5 kHz.
TEST(ReceiverEditors, StepListRechecksTheChannel)
{
    struct Case {
        const char* name;
        const char* start; // F3 entered first at 2.5 kHz, if any
        int item;
        const char* message;
        int code;
        uint32_t stepHz;
        const char* pllr;
        const char* plln;
    };
    const Case cases[] = {
        {"2.5 K", "", 0, "", 0x20, 2500, "00082F11", "006DD800"},
        {"6.25 K", "", 1, "", 0x21, 6250, "00034611", "002BF000"},
        {"Auto", "1620000", 3, "", 0x22, 12500, "0001A311", "0015F800"},
        // The list's own code is stored before the frequency refuses the step.
        {"12.5 K too coarse", "1620025", 2, "F3 Channel Spacing Error!", 0x22, 12500, "00082F11", "006DD880"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver f;
        ChannelPageControls& page = f.form.channelPages[2];
        // An empty start skips this; otherwise the frequency is entered at 2.5 kHz (item 0) so an
        // off-grid value such as 1620025 is accepted first.
        if (*c.start) {
            page.cboCSpace->setCurrentIndex(0);
            ASSERT_TRUE(f.Type(page.edtFreq, QLatin1String(c.start)));
        }
        f.Reveal(page.cboCSpace);
        f.Pick(page.cboCSpace, c.item);
        EXPECT_EQ(f.sink.texts(), f.Messages(QLatin1String(c.message)));
        EXPECT_EQ(f.byte(kRf[2] + 7), c.code);
        EXPECT_EQ(f.session.ChannelStepHz[2], c.stepHz);
        EXPECT_EQ(f.Hex(kRf[2] + 8), QLatin1String(c.pllr));
        EXPECT_EQ(f.Hex(kRf[2] + 12), QLatin1String(c.plln));
        EXPECT_EQ(page.lblPLLN->text(), QLatin1String(c.plln));
    }
}

// Typing F1 can rewrite F2. F2 moves with F1 into a 40 MHz or 75 MHz entry, 450 MHz takes over F2
// at 75 MHz, and F2 at 450 MHz stays when F1 goes to 75 MHz. A dragged F2 is checked with F2's own
// 12.5 kHz step, so 40.0025 MHz shows in its edit but is refused and not stored.
TEST(ReceiverEditors, F1AndF2ShareTheirBand)
{
    struct Case {
        const char* name;
        int f1Item;
        const char* f1;
        const char* f2Before; // F2's edit text
        const char* f2After;
        const char* f2Stored;
        const char* message;
    };
    const Case cases[] = {
        {"low band drags F2", 2, "400000", "1620000", "0400000", "0400000", ""},
        {"450 MHz takes 75 MHz over", 2, "4500000", "0750000", "4500000", "4500000", ""},
        {"75 MHz takes 80 MHz over", 2, "750000", "0800000", "0750000", "0750000", ""},
        {"75 MHz leaves 450 MHz", 2, "750000", "4500000", "4500000", "1620000", ""},
        {"F2 checks with its own step", 3, "400025", "1620000", "0400025", "1620000", "F2 Channel Spacing Error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver f;
        f.form.channelPages[0].cboCSpace->setCurrentIndex(c.f1Item);
        // Set without storing, so F2's stored digits change only through what the F1 entry writes.
        f.form.channelPages[1].edtFreq->setText(QLatin1String(c.f2Before));
        ASSERT_TRUE(f.Type(f.form.channelPages[0].edtFreq, QLatin1String(c.f1)));
        EXPECT_EQ(f.sink.texts(), f.Messages(QLatin1String(c.message)));
        EXPECT_EQ(f.form.channelPages[1].edtFreq->text(), QLatin1String(c.f2After));
        EXPECT_EQ(f.Digits(1), QLatin1String(c.f2Stored));
        EXPECT_EQ(f.Digits(0), QString::fromLatin1(c.f1).rightJustified(7, QLatin1Char('0')));
        // Only an F2 dragged to 40 MHz gets a known PLLN word to compare.
        if (QLatin1String(c.f2Stored) == QLatin1String("0400000")) {
            EXPECT_EQ(f.Hex(kRf[1] + 12), QStringLiteral("00099800"));
            EXPECT_EQ(f.form.channelPages[1].lblPLLN->text(), QStringLiteral("00099800"));
        }
    }
}

// At 51 MHz F1's band class is 3: both lists show WB and lock without writing byte 136. Back at
// 152 MHz (class 1) they unlock; bit 0 of byte 136 is F1's item and bit 1 F2's.
TEST(ReceiverEditors, BandwidthListsFollowTheBand)
{
    Receiver f;
    view::Combo* bw1 = f.form.cboF1Bandwitdth;
    view::Combo* bw2 = f.form.cboF2Bandwitdth;
    const int bits = f.byte(136);
    ASSERT_TRUE(f.Type(f.form.channelPages[0].edtFreq, QStringLiteral("510000")));
    EXPECT_EQ(f.session.CurrentBandClass, 3);
    for (view::Combo* bw : {bw1, bw2}) {
        EXPECT_EQ(bw->currentText(), QStringLiteral("WB"));
        EXPECT_FALSE(bw->isEnabled());
    }
    EXPECT_EQ(f.byte(136), bits); // the lock shows, it does not store

    ASSERT_TRUE(f.Type(f.form.channelPages[0].edtFreq, QStringLiteral("1520000")));
    EXPECT_EQ(f.session.CurrentBandClass, 1);
    EXPECT_TRUE(bw1->isEnabled() && bw2->isEnabled());
    EXPECT_EQ(bw1->currentText(), QStringLiteral("WB"));

    f.Reveal(bw1);
    f.Pick(bw1, 0);
    EXPECT_EQ(f.byte(136) & 1, 0);
    f.Pick(bw2, 1);
    EXPECT_EQ(f.byte(136) & 2, 2);
    // A pick changes only its own bit; the upper six bits stay as loaded.
    EXPECT_EQ(f.byte(136) & 0xFC, bits & 0xFC);
}

// ---- squelch calibration -------------------------------------------------------------

TEST(ReceiverEditors, ThresholdEntries)
{
    // edit names the control found by object name; code is the byte at offset afterwards. A
    // refused entry keeps the byte, keeps the typed text padded to two decimals and keeps the
    // focus. The wide-band speaker-off edit checks order before range, the narrow-band one range
    // before order.
    struct Case {
        const char* name;
        const char* edit;
        const char* typed;
        QString message;
        int offset;
        int code; // stored afterwards
        const char* shown;
    };
    const Case cases[] = {
        {"2 V shows back lower", "edtRSSI", "2", {}, 387, 170, "2.00"},
        {"WB RSSI range", "edtRSSI", "2.6", kRange255, 387, 81, "2.60"},
        {"WB on range", "edtSSI", "1.5", QStringLiteral("Please insert a number between 0 to 1"), 388, 17, "1.50"},
        {"WB off: order before range", "edtRSSI2", "2.6", kWbOrder, 389, 51, "2.60"},
        {"WB on above off", "edtSSI", "0.7", kWbOrder, 388, 17, "0.70"},
        {"NB off: range first", "edtNB_RSSI2", "2.6", kRange255, 282, 42, "2.60"},
        {"NB off above RSSI", "edtNB_RSSI2", "0.9", kNbOrder, 282, 42, "0.90"},
        {"NB RSSI below off", "edtNB_RSSI", "0.4", kNbOrder, 280, 69, "0.40"},
        {"NB on accepted", "edtNB_SSI", "0.15", {}, 281, 13, "0.15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver f;
        auto* e = f.Find<view::Edit>(c.edit);
        ASSERT_TRUE(f.Type(e, QLatin1String(c.typed)));
        EXPECT_EQ(f.sink.texts(), f.Messages(c.message));
        EXPECT_EQ(f.byte(c.offset), c.code);
        EXPECT_EQ(e->text(), QLatin1String(c.shown));
        EXPECT_EQ(f.HasFocus(e), !c.message.isEmpty());
    }
}

// Equal speaker-off and speaker-on values are accepted: both bytes become 51. The level list
// follows the three edits, moving to the level whose row they match.
TEST(ReceiverEditors, WideBandThresholdsMayBeEqual)
{
    Receiver f;
    view::Combo* level = f.form.cboWBSquelchlevel;
    level->setCurrentIndex(0);
    // The speaker-on value in the edit (0.20) is level 3's of the preset.
    ASSERT_TRUE(f.Type(f.form.edtRSSI, QStringLiteral("0.95")));
    EXPECT_EQ(level->currentIndex(), 2);
    ASSERT_TRUE(f.Type(f.form.edtRSSI2, QStringLiteral("0.60")));
    ASSERT_TRUE(f.Type(f.form.edtSSI, QStringLiteral("0.6")));
    ASSERT_TRUE(f.Type(f.form.edtRSSI, QStringLiteral("0.95")));
    EXPECT_TRUE(f.sink.entries.isEmpty());
    EXPECT_EQ(f.byte(387), 81);
    EXPECT_EQ(f.byte(389), 51);
    EXPECT_EQ(f.byte(388), 51);
    EXPECT_EQ(f.form.edtSSI->text(), QStringLiteral("0.60"));
    EXPECT_EQ(level->currentIndex(), 4); // 0.60 is level 5's speaker on
    EXPECT_EQ(f.byte(396), 0x22);        // selecting it stores nothing
}

// A level pick copies its row into the edits and bytes. Byte 396 holds both list indexes, narrow
// band in the high nibble and wide band in the low: 0x22 becomes 0x12 after NB item 1, then 0x14
// after WB item 4.
TEST(ReceiverEditors, LevelListsCopyTheirRow)
{
    Receiver f;
    f.Reveal(f.form.cboNBSquelchlevel);
    f.Pick(f.form.cboNBSquelchlevel, 1);
    EXPECT_EQ(f.form.edtNB_RSSI2->text(), QStringLiteral("0.45"));
    EXPECT_EQ(f.form.edtNB_SSI->text(), QStringLiteral("0.15"));
    EXPECT_EQ(f.byte(282), 38);
    EXPECT_EQ(f.byte(281), 13);
    EXPECT_EQ(f.byte(396), 0x12);
    f.Pick(f.form.cboWBSquelchlevel, 4);
    EXPECT_EQ(f.byte(389), 68);
    EXPECT_EQ(f.byte(388), 51);
    EXPECT_EQ(f.byte(396), 0x14);
}

// Table edits N map to bytes 1328+N (wide band) and 1344+N (narrow band), in hundredths of a volt.
// Even N is a level's speaker off and odd N its speaker on, so level 3 uses edits 4 and 5. The
// upper bound in the range message is that band's RSSI. A refused entry puts the old value back in
// the edit.
TEST(ReceiverEditors, TableEntries)
{
    struct Case {
        const char* name;
        const char* edit;
        const char* typed;
        const char* message;
        const char* shown;
        int offset;
        int code;
    };
    const char* order = "You must let Speaker OFF > Speaker ON !";
    const Case cases[] = {
        {"level in use re-applied", "edtSquLevel4", "0.7", "", "0.70", 1332, 70},
        {"above the RSSI", "edtSquLevel0", "0.96", "Please insert a number between 0.02 to 0.95 !", "0.55", 1328, 55},
        {"below 0.02", "edtNBSquLevel1", "0.01", "Please insert a number between 0.02 to 0.81 !", "0.10", 1345, 10},
        {"on above off", "edtSquLevel1", "0.6", order, "0.10", 1329, 10},
        {"off below on", "edtNBSquLevel8", "0.25", order, "0.60", 1352, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver f;
        auto* e = f.Find<view::Edit>(c.edit);
        ASSERT_TRUE(f.Type(e, QLatin1String(c.typed)));
        EXPECT_EQ(f.sink.texts(), f.Messages(QLatin1String(c.message)));
        EXPECT_EQ(e->text(), QLatin1String(c.shown));
        EXPECT_EQ(f.byte(c.offset), c.code);
        if (!*c.message) {
            // Level 3 is in use: its new speaker-off value is the threshold now.
            EXPECT_EQ(f.form.edtRSSI2->text(), QStringLiteral("0.70"));
            // The threshold byte uses a different code from the table: 0.70 V in the table is 70,
            // at 389 it is 59.
            EXPECT_EQ(f.byte(389), 59);
        }
    }
}

// The filter turns ".1a.234" into "1.23": it drops the leading point, the letter and a third
// decimal, and shows no message.
TEST(ReceiverEditors, VoltageKeysAndEnter)
{
    Receiver f;
    view::Edit* rssi = f.form.edtRSSI;
    ASSERT_TRUE(f.Enter(rssi));
    f.Keys(rssi, QStringLiteral(".1a.234"));
    EXPECT_EQ(rssi->text(), QStringLiteral("1.23"));
    f.Press(rssi, Qt::Key_Return);
    EXPECT_TRUE(f.HasFocus(rssi)); // Enter stores, the focus stays
    EXPECT_EQ(f.byte(387), 105);
    f.Leave();
    EXPECT_EQ(f.byte(387), 105);

    // Enter on an empty speaker-on edit shows the stored code; leaving
    // afterwards must not store the shown volts back as a lower code.
    f.image().setByte(388, 42);
    ASSERT_TRUE(f.Enter(f.form.edtSSI));
    f.Press(f.form.edtSSI, Qt::Key_Return);
    EXPECT_EQ(f.form.edtSSI->text(), QStringLiteral("0.49"));
    f.Leave();
    EXPECT_EQ(f.byte(388), 42);
    EXPECT_TRUE(f.sink.entries.isEmpty());
}

// ---- presets --------------------------------------------------------------------------

TEST(ReceiverEditors, PresetsFollowTheF1F2Band)
{
    // Bytes 280 and 1344 get non-default codes so that any rewrite of the narrow-band presets
    // shows.
    Receiver f;
    f.image().setByte(280, 70);
    f.image().setByte(1344, 41);
    view::Edit* f1 = f.form.channelPages[0].edtFreq;
    ASSERT_TRUE(f.Type(f1, QStringLiteral("400000")));
    EXPECT_EQ(f.byte(387), 166);
    EXPECT_EQ(f.Bytes(1328, 10), kWbLowBand);
    EXPECT_EQ(f.form.edtRSSI->text(), QStringLiteral("1.95"));
    EXPECT_EQ(f.a().edtSquLevel[0]->text(), QStringLiteral("1.30"));
    EXPECT_EQ(f.byte(280), 70); // the narrow band is left alone
    EXPECT_EQ(f.byte(1344), 41);

    ASSERT_TRUE(f.Type(f1, QStringLiteral("1520000")));
    EXPECT_EQ(f.byte(387), 81);
    EXPECT_EQ(f.Bytes(1328, 10), kWbOtherBand);
    EXPECT_EQ(f.byte(280), 69);
    EXPECT_EQ(f.Bytes(1344, 10), kNbOtherBand);
    EXPECT_EQ(f.form.edtNB_RSSI->text(), QStringLiteral("0.81"));
    EXPECT_EQ(f.a().edtNBSquLevel[0]->text(), QStringLiteral("0.40"));

    f.session.KnownSerialGroup = true;
    ASSERT_TRUE(f.Type(f1, QStringLiteral("400000")));
    EXPECT_EQ(f.byte(387), 81);
    EXPECT_EQ(f.Bytes(1328, 10), kWbListedSerial);
    EXPECT_TRUE(f.sink.entries.isEmpty());
}

// After a load, CurrentBandClass comes from the last channel computed, F5, yet the wide-band
// presets follow F1 at 40 MHz. The result of ApplyReceiverPresets goes to the form through its
// link, which must be set.
TEST(ReceiverEditors, PresetsForReadAndWriteUseF1NotTheLastChannel)
{
    Receiver f;
    f.SetDigits(0, "0400000");
    f.Refresh();
    EXPECT_EQ(f.Digits(1), QStringLiteral("0400000")); // F2 followed F1 on loading
    EXPECT_EQ(f.session.CurrentBandClass, 1);          // F5 at 162 MHz was computed last
    EXPECT_EQ(f.Bytes(1328, 10), kWbLowBand);
    f.session.KnownSerialGroup = true;
    const ReceiverPresetResult written = f.session.ApplyReceiverPresets();
    ASSERT_TRUE(f.form.links.showReceiverPresets);
    f.form.links.showReceiverPresets(written.narrowBandWritten);
    EXPECT_EQ(f.byte(387), 81);
    EXPECT_EQ(f.Bytes(1328, 10), kWbListedSerial);
    EXPECT_EQ(f.a().edtSquLevel[0]->text(), QStringLiteral("0.85"));
}

// ---- refresh from the image --------------------------------------------------------------

TEST(ReceiverEditors, FactoryImageShowsItsValues)
{
    // The factory image has every channel on item 2 (12.5 kHz) with the same PLLR; F1 at 152 MHz
    // has its own PLLN.
    Receiver f;
    const PagerImage factory = FactoryImage();
    const QStringList freqs{"1520000", "1620000", "1620000", "1620000", "1620000"};
    for (int ch = 0; ch < 5; ++ch) {
        const ChannelPageControls& page = f.form.channelPages[size_t(ch)];
        EXPECT_EQ(page.edtFreq->text(), freqs[ch]);
        EXPECT_EQ(page.cboCSpace->currentIndex(), 2);
        EXPECT_EQ(page.lblPLLR->text(), QStringLiteral("0001A311"));
        EXPECT_EQ(page.lblPLLN->text(), ch == 0 ? QStringLiteral("00146800") : QStringLiteral("0015F800"));
        EXPECT_EQ(page.lblMUTL->text(), QStringLiteral("1"));
        EXPECT_EQ(f.session.ChannelStepHz[size_t(ch)], 12500u);
    }
    const std::pair<const char*, const char*> shown[] = {
        {"edtDecorderReset", "30.0"}, {"edtSquelch", "7"},      {"edtRFDelay", "35"},
        {"edtRSSI", "0.95"},          {"edtNB_RSSI", "0.81"},   {"edtSSI", "0.20"},
        {"edtRSSI2", "0.60"},         {"edtNB_SSI", "0.20"},    {"edtBS_Period0", "15"},
        {"edtBS_Period1", "25"},      {"edtGapMax", "5"},       {"edtNoiseLimit", "1"},
        {"edtPriorityScanF1", "4"},   {"edtSquLevel0", "0.55"}, {"edtSquLevel9", "0.60"},
        {"edtNBSquLevel0", "0.40"},   {"edtNBSquLevel7", "0.25"},
        // Level 3 of the NB table (0.50 V) is applied on loading: code 42.
        {"edtNB_RSSI2", "0.49"},
    };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(f.Find<view::Edit>(name)->text(), QLatin1String(text)) << name;
    EXPECT_EQ(f.byte(282), 42);
    EXPECT_EQ(f.form.cboWBSquelchlevel->currentIndex(), 2);
    EXPECT_EQ(f.form.cboNBSquelchlevel->currentIndex(), 2);
    // Byte 136 bit 0 is F1's bandwidth item and bit 1 F2's; bits 3 and 4 of byte 137 are the AUX
    // dB item; a clear bit 0 of byte 140 ticks chkSQLRec.
    EXPECT_EQ(f.form.cboF1Bandwitdth->currentIndex(), factory.byte(136) & 1);
    EXPECT_EQ(f.form.cboF2Bandwitdth->currentIndex(), (factory.byte(136) >> 1) & 1);
    EXPECT_EQ(f.form.cboAUXDB->currentIndex(), (factory.byte(137) >> 3) & 3);
    EXPECT_EQ(f.form.chkSQLRec->isChecked(), (factory.byte(140) & 1) == 0);
    EXPECT_TRUE(f.sink.entries.isEmpty());
}

TEST(ReceiverEditors, LoadedImageIsCheckedAgain)
{
    Receiver f;
    // F1 at 40 MHz and F3 at 152.0025 MHz, both with the old reference word.
    f.SetDigits(0, "0400000");
    // Both channels get the same reference word so the refresh must recompute it per channel: F1
    // at 40 MHz ends on 12.5 kHz and 0001A311, F3 at 152.0025 MHz on 2.5 kHz and 00082F11.
    f.SetU32(kRf[0] + 8, 0x00020B11);
    f.SetDigits(2, "1520025");
    f.SetU32(kRf[2] + 8, 0x00020B11);
    // 0xFF in both nibbles names no level item; the refresh rewrites the byte to 0x22 and both
    // lists show "3".
    f.image().setByte(396, 0xFF);
    f.image().setByte(136, uint8_t((f.byte(136) & ~3) | 2)); // F1 NB, F2 WB
    f.image().setByte(137, uint8_t((f.byte(137) & ~0x18) | (2 << 3)));
    f.image().setByte(140, uint8_t(f.byte(140) & ~1));
    f.Refresh();

    for (int ch : {0, 2})
        EXPECT_EQ(f.form.channelPages[size_t(ch)].cboCSpace->currentText(), QStringLiteral("Auto"));
    EXPECT_EQ(f.byte(kRf[0] + 7), 0x22); // "Auto" found 12.5 kHz again
    EXPECT_EQ(f.session.ChannelStepHz[0], 12500u);
    EXPECT_EQ(f.Hex(kRf[0] + 8), QStringLiteral("0001A311"));
    EXPECT_EQ(f.form.channelPages[0].lblPLLR->text(), QStringLiteral("0001A311"));
    EXPECT_EQ(f.byte(kRf[2] + 7), 0x24);
    EXPECT_EQ(f.session.ChannelStepHz[2], 2500u);
    EXPECT_EQ(f.Hex(kRf[2] + 8), QStringLiteral("00082F11"));

    // A locked list still shows what the image holds.
    EXPECT_EQ(f.form.cboF1Bandwitdth->currentText(), QStringLiteral("NB"));
    EXPECT_FALSE(f.form.cboF1Bandwitdth->isEnabled());
    EXPECT_EQ(f.form.cboF2Bandwitdth->currentText(), QStringLiteral("WB"));
    EXPECT_EQ(f.byte(136) & 3, 2);

    EXPECT_EQ(f.byte(396), 0x22);
    EXPECT_EQ(f.form.cboWBSquelchlevel->currentText(), QStringLiteral("3"));
    EXPECT_EQ(f.form.cboNBSquelchlevel->currentText(), QStringLiteral("3"));
    // 40 MHz: the low-band presets, level 3 of that table in use.
    EXPECT_EQ(f.form.edtRSSI->text(), QStringLiteral("1.95"));
    EXPECT_EQ(f.byte(389), 136); // 1.60 V
    EXPECT_EQ(f.form.cboAUXDB->currentIndex(), 2);
    EXPECT_TRUE(f.form.chkSQLRec->isChecked());
    EXPECT_TRUE(f.sink.entries.isEmpty());
}
