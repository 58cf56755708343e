// The simulated board on its own: what it answers byte for byte, what it
// stores, what it ignores, its serial number and checksum, its faults, and
// the pacing of replies on a 9600-baud line.

#include "BoardSimulator.h"
#include "Bookkeeping.h"
#include "CommandFrame.h"
#include "FactoryImage.h"
#include "ImageLayout.h"
#include "WirePacer.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace nq;

namespace {

// Sends a whole frame's bytes in one call and returns whatever the simulator answers.
std::vector<uint8_t> Feed(BoardSimulator& b, const CommandFrame& f)
{
    return b.Feed(f.bytes());
}

// A fresh simulator has 1536 bytes of memory, bytes 16 to 495 equal to the factory image, a
// passing checksum and firmware number 246. Bytes 416 to 431 are 0xFF, as after ClearSerialNumber,
// and so is everything past kImageSize.
TEST(BoardSimulator, DefaultMemoryIsFactoryWithValidChecksum)
{
    BoardSimulator b;
    const auto mem = b.Memory();
    ASSERT_EQ(mem.size(), 1536u);
    const PagerImage factory = FactoryImage();
    EXPECT_TRUE(std::equal(mem.begin() + 16, mem.begin() + 496, factory.bytes().begin() + 16));
    EXPECT_TRUE(ImageChecksumPasses(mem.first(kImageSize)));
    EXPECT_EQ(FirmwareVersionNumber(mem), 246);
    EXPECT_TRUE(std::all_of(mem.begin() + 416, mem.begin() + 432, [](uint8_t x) { return x == 0xFF; }));
    EXPECT_TRUE(std::all_of(mem.begin() + kImageSize, mem.end(), [](uint8_t x) { return x == 0xFF; }));
}

TEST(BoardSimulator, AnswersReadsAndWritesExactly)
{
    BoardSimulator b;
    // Zero-length read: header, 0x33 'R', length 0, sum 0x0085.
    std::vector<uint8_t> expected(frame::kHeader.begin(), frame::kHeader.end());
    // The two sum bytes are a big-endian total of the bytes after the header: 0x33 + 0x52 + 0x00 =
    // 0x85. With no data, the reply is the header plus five bytes.
    expected.insert(expected.end(), {0x33, 0x52, 0x00, 0x00, 0x85});
    EXPECT_EQ(Feed(b, CommandFrame::Read(0, 0)), expected);

    // A 16-byte read gets 31 bytes back: the 15 of an empty reply plus the data, which sits at
    // reply[13..28], just before the two sum bytes.
    const auto reply = Feed(b, CommandFrame::Read(32, 16));
    ASSERT_EQ(reply.size(), 31u);
    EXPECT_TRUE(ReadReplySumMatches(reply, 16));
    EXPECT_TRUE(std::equal(reply.begin() + 13, reply.begin() + 29, b.Memory().begin() + 32));

    const std::vector<uint8_t> data{1, 2, 3, 4};
    // Answered with the fixed 16-byte acknowledgement and stored at once; WritesReceived counts
    // the write.
    const auto ack = Feed(b, CommandFrame::Write(1500, data));
    EXPECT_TRUE(std::equal(ack.begin(), ack.end(), frame::kWriteAck.begin()));
    EXPECT_EQ(ack.size(), 16u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), b.Memory().begin() + 1500));
    EXPECT_EQ(b.WritesReceived(), 1);
}

TEST(BoardSimulator, RecordsTestsAndResetIgnoresBadFramesAndNoise)
{
    BoardSimulator b;
    std::vector<uint8_t> stream{0x00, 'Z', 'e', 0x7F}; // noise, including a false start
    const std::vector<uint8_t> nines{9, 9};
    const CommandFrame write = CommandFrame::Write(0, nines);
    std::vector<uint8_t> bad = write.bytes();
    // Flipping the low bit of the last byte spoils the frame's sum, so the frame must be recorded
    // as BadSum and not stored.
    bad[bad.size() - 1] ^= 1;
    for (const auto& f : {bad, CommandFrame::Test(1, 0, 0, 0).bytes(), CommandFrame::BoardReset().bytes(),
                          CommandFrame::Read(0, 0).bytes()})
        stream.insert(stream.end(), f.begin(), f.end());
    // Fed one byte at a time, as a line delivers it.
    std::vector<uint8_t> out;
    // Single bytes make the simulator assemble frames across calls and skip the leading noise.
    for (uint8_t x : stream) {
        const auto r = b.Feed(std::span<const uint8_t>(&x, 1));
        out.insert(out.end(), r.begin(), r.end());
    }
    // Of the four frames only the read gets a reply, the 15 bytes of a zero-length read; the test
    // and reset frames are recorded but get no answer.
    EXPECT_EQ(out.size(), 15u) << "only the read is answered";
    const auto& frames = b.ReceivedFrames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].kind, BoardFrame::Kind::BadSum);
    EXPECT_EQ(frames[1].kind, BoardFrame::Kind::DeviceTest);
    EXPECT_EQ(frames[2].kind, BoardFrame::Kind::Reset);
    EXPECT_EQ(frames[3].kind, BoardFrame::Kind::Read);
    EXPECT_EQ(b.Memory()[0], 0xFF) << "the bad write was not stored";
}

TEST(BoardSimulator, SerialNumberCarriesItsSum)
{
    BoardSimulator b;
    // The character codes of the serial are summed into bytes 430 and 431, big-endian: A through N
    // add up to 1001, which is 0x03E9.
    b.SetSerialNumber("ABCDEFGHIJKLMN");
    EXPECT_EQ(b.Memory()[430], 0x03);
    EXPECT_EQ(b.Memory()[431], 0xE9);
    b.SetSerialNumber("948GH3d0012A");
    // A 12-character serial leaves bytes 428 and 429 zero, and its characters sum to 719, which is
    // 0x02CF.
    EXPECT_EQ(b.Memory()[428], 0);
    EXPECT_EQ(b.Memory()[429], 0);
    EXPECT_EQ(b.Memory()[430], 0x02);
    EXPECT_EQ(b.Memory()[431], 0xCF);
    b.ClearSerialNumber();
    // Clearing puts 0xFF back in the sum bytes, as on a fresh board.
    EXPECT_EQ(b.Memory()[430], 0xFF);
}

TEST(BoardSimulator, FaultSwitches)
{
    {
        BoardSimulator b;
        // Silent drops every reply and ignores the write as well, so byte 0 keeps 0xFF.
        b.SetFaults({.silent = true});
        EXPECT_TRUE(Feed(b, CommandFrame::Read(0, 16)).empty());
        EXPECT_TRUE(Feed(b, CommandFrame::Write(0, std::vector<uint8_t>{1})).empty());
        EXPECT_EQ(b.Memory()[0], 0xFF);
    }
    {
        BoardSimulator b;
        // The fault counts replies: only the second read is cut to 15 bytes, while the first and
        // third are whole.
        b.SetFaults({.truncatedReply = 2});
        EXPECT_EQ(Feed(b, CommandFrame::Read(0, 16)).size(), 31u);
        EXPECT_EQ(Feed(b, CommandFrame::Read(0, 16)).size(), 15u);
        EXPECT_EQ(Feed(b, CommandFrame::Read(0, 16)).size(), 31u);
    }
    {
        BoardSimulator b;
        // The first reply gets a bad sum. After ResetCounters the next read counts as the first
        // again, and with corruptionKeepsSum its data differs from memory while the sum still
        // matches.
        b.SetFaults({.corruptedReply = 1});
        EXPECT_FALSE(ReadReplySumMatches(Feed(b, CommandFrame::Read(0, 16)), 16));
        b.ResetCounters();
        b.SetFaults({.corruptedReply = 1, .corruptionKeepsSum = true});
        const auto r = Feed(b, CommandFrame::Read(0, 16));
        EXPECT_TRUE(ReadReplySumMatches(r, 16));
        EXPECT_FALSE(std::equal(r.begin() + 13, r.begin() + 29, b.Memory().begin()));
    }
    {
        BoardSimulator b;
        // The first write is stored, but its acknowledgement has 0x15 at byte 13. The second write
        // is acknowledged normally but not stored.
        b.SetFaults({.wrongAckWrite = 1, .unstoredWrite = 2});
        const auto ack1 = Feed(b, CommandFrame::Write(100, std::vector<uint8_t>{0x11}));
        ASSERT_EQ(ack1.size(), 16u);
        EXPECT_EQ(ack1[13], 0x15);
        EXPECT_EQ(b.Memory()[100], 0x11) << "stored, but refused in the acknowledgement";
        const auto ack2 = Feed(b, CommandFrame::Write(101, std::vector<uint8_t>{0x22}));
        EXPECT_TRUE(std::equal(ack2.begin(), ack2.end(), frame::kWriteAck.begin()));
        EXPECT_NE(b.Memory()[101], 0x22);
    }
    {
        BoardSimulator b;
        // Only the image checksum is spoiled, with no frame exchanged.
        b.SetFaults({.wrongImageChecksum = true});
        EXPECT_FALSE(ImageChecksumPasses(b.Memory().first(kImageSize)));
    }
}

TEST(BoardSimulator, LoadsImagesAndDumpsAndRefusesOtherSizes)
{
    QTemporaryDir dir;
    // Writes a file of size bytes, all set to fill, and returns its path.
    auto write = [&](const char* name, int size, char fill) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, fill));
        return f.fileName();
    };
    BoardSimulator b;
    // A 1440-byte file fills only its own length, so byte 1440 keeps 0xFF. A 1536-byte file
    // replaces all of memory.
    EXPECT_TRUE(b.LoadMemoryFile(write("a.tbl", 1440, 0x11)));
    EXPECT_EQ(b.Memory()[1439], 0x11);
    EXPECT_EQ(b.Memory()[1440], 0xFF);
    EXPECT_TRUE(b.LoadMemoryFile(write("b.bin", 1536, 0x22)));
    EXPECT_EQ(b.Memory()[1535], 0x22);
    QString error;
    // A 100-byte file is refused with an error text and leaves the previous load untouched.
    EXPECT_FALSE(b.LoadMemoryFile(write("c.bin", 100, 0x33), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(b.Memory()[0], 0x22) << "a refused file changes nothing";
}

TEST(WirePacer, ReplyFollowsTheRequestOneByteTimeApart)
{
    // The byte time is 1000 ns. A 5-byte request sent at 10'000 ends at 15'000, and the reply's
    // bytes fall due one byte time later each, at 16'000, 17'000 and 18'000.
    WirePacer pacer(1000);
    const std::vector<uint8_t> reply{1, 2, 3};
    pacer.Schedule(10'000, 5, reply); // request crosses until 15'000
    EXPECT_EQ(pacer.DueCount(15'999), 0);
    EXPECT_EQ(pacer.DueCount(16'000), 1);
    EXPECT_EQ(pacer.NextDueNs(), 16'000);
    // At 17'500 the first two bytes are taken, which leaves the third for 18'000.
    EXPECT_EQ(pacer.TakeDue(17'500), (std::vector<uint8_t>{1, 2}));
    // A second reply queues behind the first on the line.
    pacer.Schedule(17'500, 0, reply);
    // The new reply waits behind the line's leftover byte, so only that byte is due at 18'000; by
    // 21'000 the three new bytes are due too.
    EXPECT_EQ(pacer.DueCount(18'000), 1);
    EXPECT_EQ(pacer.DueCount(21'000), 4);
    // A default pacer delays nothing: every reply byte is due at once, whatever the request
    // length.
    WirePacer instant;
    instant.Schedule(0, 18, reply);
    EXPECT_EQ(instant.DueCount(0), 3);
}

} // namespace
