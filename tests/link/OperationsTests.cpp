// Write, Read and Verify against a link-level fake board: step order, texts,
// gauge, failure exits and what each leaves in the image and on the pager.

#include "Bookkeeping.h"
#include "FactoryImage.h"
#include "FakeLink.h"
#include "ImageLayout.h"
#include "PagerOperations.h"
#include "RecordingOperationView.h"
#include "SerialNumber.h"
#include "Synthesizer.h"

#include <QFile>
#include <QTemporaryDir>

#include "SmallTmpfs.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace nq;

namespace {

// The status texts an operation leaves behind: six dots for most endings, five for the failure
// rows listed with kReady5.
const QString kReady6 = "  Ready ......";
const QString kReady5 = "  Ready .....";

// A pager's memory: the factory image with a header of firmware 1.2.3, an
// optional serial number, a valid checksum, and a pattern beyond 1439.
std::array<uint8_t, 1536> PagerMemory(const QByteArray& serial = {})
{
    // Bytes 0..15 first get the distinct values 0xA0+i, then 12..14 become 1, 2, 3, which the view
    // shows as "FirmVer. 1.2.3".
    PagerImage img = FactoryImage();
    for (int i = 0; i < 16; ++i)
        img.setByte(i, uint8_t(0xA0 + i));
    img.setByte(12, 1);
    img.setByte(13, 2);
    img.setByte(14, 3);
    // The serial area and its own sum are stored before ComputeImageChecksum runs, so the image
    // checksum includes the serial bytes.
    if (!serial.isEmpty()) {
        StoreSerialArea(img, SerialAreaFromText(serial));
        StoreSerialSum(img);
    }
    ComputeImageChecksum(img);
    std::array<uint8_t, 1536> mem;
    // Memory is 1536 bytes, but only the first kImageSize come from the image. Beyond that the
    // pattern i*7 (truncated to a byte) lets tests tell pager bytes past the image apart from
    // image bytes.
    for (int i = 0; i < 1536; ++i)
        mem[i] = i < kImageSize ? img.byte(i) : uint8_t(i * 7);
    return mem;
}

// The working image the user edits: the factory image with a changed tone.
PagerImage EditedImage()
{
    PagerImage img = FactoryImage();
    // Only the tone of call 0 on the first frequency changes, set to 12345 tenths. This single
    // difference is what makes a plain Verify against PagerMemory fail.
    img.setU16(layout::ToneTenthsOffset(0, CallRef::Call(0)), 12345);
    return img;
}

SerialArea PagerSerialArea(const std::array<uint8_t, 1536>& mem)
{
    SerialArea a;
    // Copies the 16 bytes at layout::kSerialArea straight from raw pager memory, bypassing
    // PagerImage, so tests can compare what the pager holds.
    std::copy_n(mem.begin() + layout::kSerialArea, 16, a.begin());
    return a;
}

struct OpsFixture : ::testing::Test {
    FakeLink link;
    RecordingOperationView view;
    Session session;
    // Binds to the session's image after assigning the edited image. This relies on session being
    // declared before this member, and ops being declared after both, so ops is built with an
    // initialised link, view and session.
    PagerImage& image = (session.image() = EditedImage());
    PagerOperations ops{link, view, session};
    QTemporaryDir dir;

    void SetUp() override
    {
        // Dumps and files go to dir, a fresh temporary folder per test, so an errtbl.tbl from one
        // test can't satisfy a check in another.
        ops.SetForm(&view);
        link.memory = PagerMemory();
        view.startupFolder = dir.path();
    }
    // The view and port as every operation must leave them.
    void ExpectAtRest(const QString& status)
    {
        // Each operation must leave the port closed, the progress window closed, the main window
        // enabled and the gauge at 0, whether it succeeds or fails.
        EXPECT_FALSE(link.open);
        EXPECT_FALSE(view.progressOpen);
        EXPECT_TRUE(view.mainEnabled);
        EXPECT_EQ(view.status, status);
        EXPECT_EQ(view.gauge, 0);
    }
};

// ---- Write ------------------------------------------------------------------------

TEST_F(OpsFixture, WriteSendsEverythingButTheSerialAreaAndChecksEachBlock)
{
    // With a serial number on the pager, the Write reads it and keeps it, and the test can check
    // that the pager's serial survives.
    link.memory = PagerMemory("948GH3d0012A");
    EXPECT_EQ(ops.Write(), OperationResult::Success);

    QStringList expected;
    // Thirteen 32-byte blocks cover 0..415, each written then verified. The serial area at
    // 416..431 is skipped. From 432 the blocks are 64 bytes, and the last one is cut to 1440-1392
    // = 48.
    for (int a = 0; a < 416; a += 32)
        expected << QStringLiteral("W %1 32").arg(a) << QStringLiteral("V %1 32").arg(a);
    for (int a = 432; a < 1440; a += 64) {
        const int n = std::min(64, 1440 - a);
        expected << QStringLiteral("W %1 %2").arg(a).arg(n) << QStringLiteral("V %1 %2").arg(a).arg(n);
    }
    QStringList sent;
    for (const QString& c : link.calls)
        if (c.startsWith("W ") || c.startsWith("V "))
            sent << c;
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(sent.last(), "V 1392 48");

    // Before the blocks: the header at 496, the header at 0, the serial number.
    EXPECT_EQ(link.CallsStartingWith("R "), QStringList({"R 496 16", "R 0 16", "R 416 16"}));
    EXPECT_EQ(link.CallsStartingWith("pause"), QStringList({"pause 600"}));

    // The pager now holds the image: its own header and serial, the new stamp
    // and a checksum that matches.
    EXPECT_EQ(image.byte(510), 0x02);
    EXPECT_EQ(image.byte(511), 0x46);
    EXPECT_EQ(image.byte(12), 1);
    EXPECT_EQ(SerialNumberText(SerialAreaOf(image)), "948GH3d0012A");
    // After Write the image and the pager's first kImageSize bytes are identical, so the checksum
    // recomputed for the pager also passes on the pager's side.
    EXPECT_TRUE(std::equal(image.data(), image.data() + kImageSize, link.memory.begin()));
    EXPECT_TRUE(ImageChecksumPasses(link.memory));

    EXPECT_EQ(view.states(), QStringList({"Read Version ...", "Read Version ...", "Read Serial No. ...",
                                          "Write Now ......", " Write Success !"}));
    EXPECT_EQ(view.statuses(),
              QStringList({"  Target board testing ......", "  Read Version ......", "  Read Version ......",
                           "  Read Serial No. ......", "  Write Now ......", kReady6}));
    EXPECT_EQ(view.version, "FirmVer. 1.2.3");
    EXPECT_EQ(view.serial, "948GH3d0012A");
    // This serial belongs to a listed group, so the flag is set and presets are applied once.
    EXPECT_TRUE(session.KnownSerialGroup);
    EXPECT_EQ(view.presets, 1);
    EXPECT_EQ(view.gaugeMax, 4628);
    EXPECT_TRUE(view.messages.isEmpty());
    ExpectAtRest(kReady6);
}

TEST_F(OpsFixture, WriteGaugeFollowsTheProgressCounterAndTheBlocks)
{
    ASSERT_EQ(ops.Write(), OperationResult::Success);
    // After the reset to 32: write 0 and verify 0 add 0 (32, 32), the block
    // advances the gauge by 32 (64); write 32 adds 32 to the counter (64),
    // verify 32 too (96), the block advances (128); write 64 (160)...
    const QList<int> head = view.gaugeTrail.mid(view.gaugeTrail.indexOf(32), 7);
    // Trace: the trail, starting at its first 32, reads 32, 32, 64, 64, 96, 128, 160, matching the
    // steps described in the comment above.
    EXPECT_EQ(head, QList<int>({32, 32, 64, 64, 96, 128, 160}));
}

TEST_F(OpsFixture, WriteToAPagerWithoutSerialKeepsTheImageSerialAndAValidPagerChecksum)
{
    // An image read from another pager carries that pager's serial number.
    StoreSerialArea(image, SerialAreaFromText("948GH3d0015"));
    StoreSerialSum(image);
    const SerialArea imageSerial = SerialAreaOf(image);

    ASSERT_EQ(ops.Write(), OperationResult::Success);
    // The working image keeps its own serial, while the pager's serial area stays blank, because
    // Write never sends 416..431.
    EXPECT_EQ(SerialAreaOf(image), imageSerial);
    EXPECT_TRUE(SerialAreaIsBlank(PagerSerialArea(link.memory)));
    EXPECT_EQ(view.presets, 0);
    EXPECT_FALSE(session.KnownSerialGroup);

    // The pager's own memory matches the checksum it was sent: a later Read succeeds...
    EXPECT_TRUE(ImageChecksumPasses(link.memory));
    // ...and Verify still reports the serial-area difference.
    EXPECT_EQ(ops.Verify(), OperationResult::VerifyFailed);
    // Verify stops at the 128-byte block 384..511, the first block containing the serial area,
    // where image and pager differ.
    EXPECT_EQ(link.CallsStartingWith("V ").last(), "V 384 128");
    EXPECT_EQ(ops.Read(), OperationResult::Success);
}

// ---- Read ---------------------------------------------------------------------------

TEST_F(OpsFixture, ReadLoadsThePagerIntoTheImage)
{
    // A 14-character serial, checked verbatim in the view below.
    link.memory = PagerMemory("ABCDEFGHIJKLMN");
    EXPECT_EQ(ops.Read(), OperationResult::Success);

    // Read first takes the header at 0 and the serial at 416, then 1440 bytes in 128-byte blocks
    // from 0 to 1408. The last block reads past 1440, which is why the gauge maximum is 1440 while
    // the reads reach 1536.
    QStringList expected{"R 0 16", "R 416 16"};
    for (int a = 0; a < 1440; a += 128)
        expected << QStringLiteral("R %1 128").arg(a);
    EXPECT_EQ(link.CallsStartingWith("R "), expected);
    EXPECT_TRUE(std::equal(image.data(), image.data() + kImageSize, link.memory.begin()));
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_FALSE(session.KnownSerialGroup);
    EXPECT_EQ(view.serial, "ABCDEFGHIJKLMN");
    EXPECT_EQ(view.states(), QStringList({"Read Version ...", "Read Serial No. ...", " Read Now ......",
                                          " Read Success !"}));
    EXPECT_EQ(view.gaugeMax, 1440);
    // Each block: the counter (from 128, plus the address), then address + 130.
    EXPECT_EQ(view.gaugeTrail.mid(view.gaugeTrail.indexOf(128), 6), QList<int>({128, 130, 256, 258, 512, 386}));
    EXPECT_EQ(link.CallsStartingWith("pause"), QStringList({"pause 800"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("errtbl.tbl")));
    ExpectAtRest(kReady6);
}

TEST_F(OpsFixture, ReadFillsUnsetToneDurationsOnly)
{
    struct Case {
        uint8_t b411, b412, want411, want412;
    };
    // Only the value 0xFF counts as unset: at 411 it becomes 3 and at 412 it becomes 2. Zero, 7
    // and 0xFE are kept as read.
    for (const Case c : {Case{0xFF, 0xFF, 3, 2}, Case{0xFF, 7, 3, 7}, Case{5, 0xFF, 5, 2}, Case{0, 0xFE, 0, 0xFE}}) {
        PagerImage pager = FactoryImage();
        pager.setByte(411, c.b411);
        pager.setByte(412, c.b412);
        // The checksum is recomputed after the edits, so each case reaches the fill step instead
        // of failing on the checksum.
        ComputeImageChecksum(pager);
        std::copy_n(pager.data(), kImageSize, link.memory.begin());
        ASSERT_EQ(ops.Read(), OperationResult::Success);
        EXPECT_EQ(image.byte(411), c.want411);
        EXPECT_EQ(image.byte(412), c.want412);
    }
}

TEST_F(OpsFixture, ReadAcceptsAWrongChecksumWhenByte495IsCD)
{
    // Byte 495 set to 0xCD lets the read pass although byte 496, part of the stored checksum, has
    // a flipped bit.
    link.memory[495] = 0xCD;
    link.memory[496] ^= 0x55;
    EXPECT_EQ(ops.Read(), OperationResult::Success);
    EXPECT_EQ(image.byte(495), 0xCD);
}

TEST_F(OpsFixture, ReadChecksumErrorDumpsAllBytesAndKeepsTheImage)
{
    // A single flipped bit inside the image makes the checksum fail.
    link.memory[200] ^= 0x01;
    const PagerImage before = image;
    EXPECT_EQ(ops.Read(), OperationResult::ImageChecksumError);

    QFile dump(dir.filePath("errtbl.tbl"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QByteArray bytes = dump.readAll();
    // The dump holds all 1536 bytes read from the pager, including the bytes past the image.
    ASSERT_EQ(bytes.size(), 1536);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), link.memory.begin(),
                           [](char a, uint8_t b) { return uint8_t(a) == b; }));
    // Only the header step changed the image (the pager has no serial number).
    PagerImage expected = before;
    // Only the 16 header bytes from the pager's memory reach the image. The pager has no serial
    // number, so the serial step leaves the area as it was.
    std::copy_n(link.memory.begin(), 16, expected.data());
    EXPECT_EQ(image, expected);
    EXPECT_EQ(view.state, "Checksum Error !");
    EXPECT_FALSE(view.gaugeVisible);
    EXPECT_EQ(view.refreshes, 0);
    EXPECT_TRUE(view.messages.isEmpty());
    ExpectAtRest(kReady6);
}

// The dump is written whole or not at all: on a full disk an earlier dump
// stays as it was and the user is told.
TEST_F(OpsFixture, ReadChecksumErrorOnAFullDiskKeepsTheEarlierDump)
{
    SmallTmpfs disk;
    // The test needs a small filesystem it can fill. Without one it is skipped, not failed.
    if (!disk.ok())
        GTEST_SKIP() << disk.why();
    view.startupFolder = disk.path();
    {
        QFile old(disk.filePath("errtbl.tbl"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier dump");
    }
    // Filling the disk happens after the earlier dump is written, so the new dump can't fit.
    disk.Fill();
    link.memory[200] ^= 0x01;
    EXPECT_EQ(ops.Read(), OperationResult::ImageChecksumError);
    QFile dump(disk.filePath("errtbl.tbl"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.readAll(), QByteArray("earlier dump"));
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages[0].startsWith("Can't write the file ")) << view.messages[0].toStdString();
    // FileLost reports that the dump could not be written, matching the single "Can't write the
    // file" message.
    EXPECT_TRUE(ops.FileLost());
    // The folder holds only errtbl.tbl afterwards, so a failed write leaves no second file behind.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), QStringList{"errtbl.tbl"});
    ExpectAtRest(kReady6);
}

TEST_F(OpsFixture, ReadFailingOnTheFifthBlockLeavesTheImageAsAfterTheSerialStep)
{
    link.memory = PagerMemory("948GH3d0011");
    // Reads run at 0, 128, 256, 384, 512, so a failure at 512 hits the fifth block.
    link.failReadAt = {512};
    const PagerImage before = image;
    EXPECT_EQ(ops.Read(), OperationResult::ReadFailed);

    EXPECT_EQ(link.CallsStartingWith("R ").last(), "R 512 128");
    PagerImage expected = before;
    std::copy_n(link.memory.begin(), 16, expected.data());
    // The header and the serial area were copied in before the blocks started, and nothing from
    // the block reads remains.
    std::copy_n(link.memory.begin() + 416, 16, expected.data() + 416);
    EXPECT_EQ(image, expected);
    EXPECT_FALSE(session.KnownSerialGroup); // 0011 is not in the list
    // Presets are still applied once even though the serial is not in a listed group, so the flag
    // stays false.
    EXPECT_EQ(view.presets, 1);
    EXPECT_EQ(view.state, "  Read Fail !");
    EXPECT_EQ(view.refreshes, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("errtbl.tbl")));
    ExpectAtRest(kReady6);
}

// ---- Verify -------------------------------------------------------------------------

TEST_F(OpsFixture, VerifyComparesTheWholeImage)
{
    // The pager is loaded with the edited image, so the first Verify matches byte for byte.
    std::copy_n(image.data(), kImageSize, link.memory.begin());
    EXPECT_EQ(ops.Verify(), OperationResult::Success);
    QStringList expected;
    for (int a = 0; a < 1440; a += 128)
        expected << QStringLiteral("V %1 %2").arg(a).arg(a == 1408 ? 32 : 128);
    EXPECT_EQ(link.CallsStartingWith("V "), expected);
    EXPECT_EQ(view.states(), QStringList({"Verify Now ......", " Verify Success !"}));
    EXPECT_TRUE(view.gaugeVisible);
    ExpectAtRest(kReady6);

    link.memory[1000] ^= 0x10;
    EXPECT_EQ(ops.Verify(), OperationResult::VerifyFailed);
    // Offset 1000 lies in the block 896..1023. Verify stops there and reads no later block.
    EXPECT_EQ(link.CallsStartingWith("V ").last(), "V 896 128");
    EXPECT_EQ(view.state, "  Verify Fail !");
    EXPECT_TRUE(view.messages.isEmpty());
    ExpectAtRest(kReady6);
}

// ---- the failure table -----------------------------------------------------------------

enum class Op { Write, Read, Verify };

// One row per failure exit: what to inject into the fake link, the expected result, the message,
// the final status and state, and whether the pager's header reached the image.
struct FailureCase {
    const char* name;
    Op op;
    std::function<void(FakeLink&)> inject;
    OperationResult result;
    QString message; // empty: none
    QString status;
    QString state;   // last state text; empty: the progress window never opened
    bool headerTaken;
};

class FailureRows : public OpsFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureRows, EndAsListed)
{
    const FailureCase& c = GetParam();
    link.memory = PagerMemory("SN12345678901");
    // For the serial-checksum rows, flipping bit 0 of byte 431 changes the last byte of the serial
    // area (416..431), so its stored sum no longer matches. Other rows XOR with 0 and leave the
    // memory untouched.
    link.memory[431] ^= (c.result == OperationResult::SerialChecksumError) ? 1 : 0;
    c.inject(link);
    const PagerImage before = image;

    const OperationResult r = c.op == Op::Write ? ops.Write() : c.op == Op::Read ? ops.Read() : ops.Verify();
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(view.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(view.state, c.state);
    ExpectAtRest(c.status);

    // The image: the stamp (Write), the pager's header once it was read, and
    // nothing else before the blocks.
    PagerImage expected = before;
    // Write stamps the programmer version into the image before any failure point in the table, so
    // even the silent-board row expects it.
    if (c.op == Op::Write)
        StampProgrammerVersion(expected);
    if (c.headerTaken)
        std::copy_n(link.memory.begin(), 16, expected.data());
    // A Write that fails in the block phase has already merged the pager's serial area and
    // recomputed the checksum at 496. Read and Verify leave those bytes alone.
    if (c.result == OperationResult::WriteFailed || c.result == OperationResult::VerifyFailed) {
        if (c.op == Op::Write) {
            std::copy_n(link.memory.begin() + 416, 16, expected.data() + 416);
            expected.setU16(496, ImageChecksumOf(expected.bytes()));
        }
    }
    EXPECT_EQ(image, expected);
    // A failed version read leaves the version label hidden and empty, not half filled.
    if (c.result == OperationResult::FirmwareVersionReadFailed || c.result == OperationResult::SoftwareVersionReadFailed) {
        EXPECT_FALSE(view.versionVisible);
        EXPECT_EQ(view.version, "");
    }
}

const QString kSilent = "The Board is not responding ! \nPlease check your programer ready \nand COM port connect properly !";
// A board that never answers fails the first board check, before any header read, so no progress
// state appears.
auto Silent = [](FakeLink& l) { l.boardAnswers = false; };
// Builds an injector that makes only the read at address a fail.
auto FailRead = [](int a) { return [a](FakeLink& l) { l.failReadAt.insert(a); }; };
auto Nothing = [](FakeLink&) {};

INSTANTIATE_TEST_SUITE_P(
    Operations, FailureRows,
    ::testing::Values(
        FailureCase{"WriteSilent", Op::Write, Silent, OperationResult::BoardNotResponding, kSilent, kReady6, "", false},
        FailureCase{"ReadSilent", Op::Read, Silent, OperationResult::BoardNotResponding, kSilent, kReady5, "", false},
        FailureCase{"VerifySilent", Op::Verify, Silent, OperationResult::BoardNotResponding, kSilent, kReady6, "", false},
        FailureCase{"WriteSoftwareVersion", Op::Write, FailRead(496), OperationResult::SoftwareVersionReadFailed,
                    "Read Software Version Fail !", kReady5, "Read Version ...", false},
        FailureCase{"WriteFirmwareVersion", Op::Write, FailRead(0), OperationResult::FirmwareVersionReadFailed,
                    "Read Firmware Version Fail !", kReady5, "Read Version ...", false},
        FailureCase{"ReadFirmwareVersion", Op::Read, FailRead(0), OperationResult::FirmwareVersionReadFailed,
                    "Read Firmware Version Fail !", kReady5, "Read Version ...", false},
        FailureCase{"WriteSerialRead", Op::Write, FailRead(416), OperationResult::SerialReadFailed,
                    "Read Serial No. Fail !", kReady5, "Read Serial No. ...", true},
        FailureCase{"ReadSerialRead", Op::Read, FailRead(416), OperationResult::SerialReadFailed,
                    "Read Serial No. Fail !", kReady5, "Read Serial No. ...", true},
        FailureCase{"WriteSerialSum", Op::Write, Nothing, OperationResult::SerialChecksumError,
                    "Serial No. Checksum Error !", kReady5, "Read Serial No. ...", true},
        FailureCase{"ReadSerialSum", Op::Read, Nothing, OperationResult::SerialChecksumError,
                    "Serial No. Checksum Error !", kReady5, "Read Serial No. ...", true},
        FailureCase{"WriteBlock", Op::Write, [](FakeLink& l) { l.failWriteAt = {496}; }, OperationResult::WriteFailed,
                    "", kReady6, " Write Fail !", true},
        FailureCase{"WriteVerify", Op::Write, [](FakeLink& l) { l.failVerifyAt = {64}; }, OperationResult::VerifyFailed,
                    "", kReady6, " Verify Fail !", true},
        FailureCase{"VerifyBlock", Op::Verify, Nothing, OperationResult::VerifyFailed, "", kReady6, "  Verify Fail !",
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpsFixture, SerialStepWithAValidNumberReplacesTheAreaAndAppliesPresetsAfterTheFlag)
{
    link.memory = PagerMemory("948GH3d0008XYZ");
    // The first block write fails, so the operation ends right after the serial-number step and
    // the image shows only that step's effects.
    link.failWriteAt = {0}; // stop right after the serial-number step
    // F1 in the low band, where the listed group has presets of its own;
    // what they change in the image as it stands with the pager's serial area.
    for (int i = 0; i < layout::kRfFreqDigitCount; ++i)
        image.setByte(layout::RfFrequencyOffset(0) + i, uint8_t("0400000"[i] - '0'));
    PagerImage before = image;
    StoreSerialArea(before, PagerSerialArea(link.memory));
    PagerImage listed = before;
    // listed is the image as it should end up: the pager's serial area plus the presets for the
    // band this frequency falls in.
    ApplyReceiverPresets(listed, ReceiverBandClass(listed), true);
    bool flagSetFirst = false;
    // The hook records the flag at the moment presets are applied. A true value shows the flag is
    // set before ApplyReceiverPresets runs, not after.
    view.onApplyPresets = [&] { flagSetFirst = session.KnownSerialGroup; };
    ops.Write();
    EXPECT_EQ(SerialAreaOf(image), PagerSerialArea(link.memory));
    EXPECT_TRUE(flagSetFirst);
    int presetBytes = 0;
    // Every byte the presets change must end up with the preset value in the working image.
    // presetBytes > 0 confirms the frequency choice really triggers presets.
    for (int i = 0; i < kImageSize; ++i)
        if (before.byte(i) != listed.byte(i)) {
            ++presetBytes;
            EXPECT_EQ(image.byte(i), listed.byte(i)) << "offset " << i;
        }
    EXPECT_GT(presetBytes, 0);
    EXPECT_EQ(view.serial, "948GH3d0008XYZ");
}

// ---- a port error in the middle ---------------------------------------------------------

TEST_F(OpsFixture, PortErrorInsideAnyOperationEndsItCleanly)
{
    // Frames counted from the first: header reads, then purge and blocks.
    struct Case {
        Op op;
        int frame;
    };
    // Each operation fails on an early and a later frame: for Write, during the header reads and
    // among the block frames; for Read and Verify, at their first frame and a later one.
    for (const Case c : {Case{Op::Write, 2}, Case{Op::Write, 9}, Case{Op::Read, 1}, Case{Op::Read, 6},
                         Case{Op::Verify, 1}, Case{Op::Verify, 2}}) {
        // Fresh link, view and session in each case, so one case's closed port or messages can't
        // carry into the next.
        FakeLink l;
        l.memory = PagerMemory();
        l.throwOnFrame = c.frame;
        RecordingOperationView v;
        Session working;
        working.image() = EditedImage();
        PagerOperations o(l, v, working);
        o.SetForm(&v);
        const OperationResult r = c.op == Op::Write ? o.Write() : c.op == Op::Read ? o.Read() : o.Verify();
        EXPECT_EQ(r, OperationResult::PortError);
        EXPECT_FALSE(l.open);
        EXPECT_FALSE(v.progressOpen);
        EXPECT_TRUE(v.mainEnabled);
        EXPECT_EQ(v.status, kReady6);
        // The failure reaches the user as a single message with the port error code and the system
        // error, and the operation returns PortError.
        EXPECT_EQ(v.messages, QStringList({"Serial port error 10: read from the port failed (system error 5)."}));
    }
}

TEST_F(OpsFixture, WriteOpensTheSelectedPortBeforeTheBoardCheck)
{
    ops.Write();
    // Write opens the selected port and only then checks the board.
    EXPECT_EQ(link.calls.mid(0, 2), QStringList({"openSelected", "check P0"}));
    link.calls.clear();
    ops.Read();
    // Read starts with the board check; no openSelected comes first.
    EXPECT_EQ(link.calls.first(), "check P0");
}

} // namespace
