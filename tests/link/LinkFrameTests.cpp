// Frames byte for byte, the trace text, the port table rules and the
// character format: the pure parts of the link.

#include "CommandFrame.h"
#include "CommPort.h"
#include "FactoryImage.h"
#include "PortList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nq;

namespace {

// Builds an expected frame from the header text, with each char cast to uint8_t, followed by the
// tail bytes; no terminator is added, so the header counts exactly its visible characters.
std::vector<uint8_t> Bytes(std::string_view head, std::initializer_list<uint8_t> tail)
{
    std::vector<uint8_t> v;
    for (char c : head)
        v.push_back(static_cast<uint8_t>(c));
    for (uint8_t b : tail)
        v.push_back(b);
    return v;
}

TEST(CommandFrame, ReadFramesAreByteExact)
{
    // Trace of the first frame: address 416 appears big-endian as 0x01,0xA0 and length 16 as 0x10.
    // The last byte is the low byte of 0x33+0x52+0x03+0x01+0xA0+0x10 = 0x139, which gives 0x39.
    // The zero read follows the same rule: 0x33+0x52+0x03 = 0x88.
    EXPECT_EQ(CommandFrame::Read(416, 16).bytes(),
              Bytes("Zendoravix", {0x33, 0x52, 0x03, 0x01, 0xA0, 0x10, 0x01, 0x39}));
    // The board check: a zero-length read of address 0.
    EXPECT_EQ(CommandFrame::Read(0, 0).bytes(), Bytes("Zendoravix", {0x33, 0x52, 0x03, 0x00, 0x00, 0x00, 0x00, 0x88}));
}

TEST(CommandFrame, WriteOfFactoryBlockAt32)
{
    const PagerImage factory = FactoryImage();
    // The frame carries the 32 factory bytes from offset 32 onward, so the trailing byte checks
    // below hold only while FactoryImage keeps those contents.
    const auto block = factory.bytes().subspan(32, 32);
    const CommandFrame f = CommandFrame::Write(32, block);
    // 49 bytes: 10 header bytes, 5 command and address bytes, 32 data bytes and 2 trailing bytes.
    ASSERT_EQ(f.size(), 49);
    const auto& b = f.bytes();
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 15), Bytes("Zendoravix", {0x33, 0x53, 0x22, 0x00, 0x20}));
    // The data follows the 15-byte head unchanged, starting at offset 15.
    EXPECT_TRUE(std::equal(block.begin(), block.end(), b.begin() + 15));
    EXPECT_EQ(b[47], 0x08);
    EXPECT_EQ(b[48], 0x99);
}

TEST(CommandFrame, DeviceTestAndResetFrames)
{
    // The test frame uses the same final-byte rule as the read frame: 0x3B+0x02+0x03 = 0x40, and
    // for the alert frame 0x3B+0x03+0x03+0x03+0x0C = 0x50.
    EXPECT_EQ(CommandFrame::Test(2, 0, 0, 0).bytes(),
              Bytes("Zendoravix", {0x3B, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00, 0x40}));
    // Alert test on F3, group call #2 (call number 12).
    const auto alert = CommandFrame::Test(3, 3, 12, 0).bytes();
    EXPECT_EQ(std::vector<uint8_t>(alert.end() - 5, alert.end()), (std::vector<uint8_t>{0x03, 0x0C, 0x00, 0x00, 0x50}));
    // The reset frame has its own header text and ends in two zero bytes, with no command bytes or
    // sum.
    EXPECT_EQ(CommandFrame::BoardReset().bytes(), Bytes("0731546620", {0x00, 0x00}));
}

TEST(CommandFrame, ReadReplySumCoversCommandToData)
{
    // 0x33 + 0x52 + 0x02 + 0x10 + 0x20 = 0xB7
    std::vector<uint8_t> reply = Bytes("Zendoravix", {0x33, 0x52, 0x02, 0x10, 0x20, 0x00, 0xB7});
    // Index 13 holds the first data byte, 0x10. Flipping its low bit below makes the bytes add up
    // to 0xB8, which no longer matches the stored 0xB7.
    EXPECT_TRUE(ReadReplySumMatches(reply, 2));
    // The header is not part of the sum.
    reply[0] = 'X';
    EXPECT_TRUE(ReadReplySumMatches(reply, 2));
    reply[13] ^= 1;
    EXPECT_FALSE(ReadReplySumMatches(reply, 2));
    // The stored length byte is 0x02, so asking for 3 data bytes fails even on bytes that are
    // otherwise intact.
    EXPECT_FALSE(ReadReplySumMatches(reply, 3)) << "wrong length";
}

TEST(CommandFrame, TraceText)
{
    const uint8_t bytes[] = {0x33, 0x52, 0x03, 0x0A};
    // Each byte becomes 0x followed by two uppercase hex digits and a comma, including after the
    // last byte; an empty span gives an empty string, not a lone comma.
    EXPECT_EQ(TraceText(bytes), QStringLiteral("0x33,0x52,0x03,0x0A,"));
    EXPECT_EQ(TraceText({}), QString());
}

TEST(CharFormat, FromSetupArgument)
{
    // Argument 1 gives 8 data bits, no parity and 1 stop bit; 2 gives two stop bits; 0 gives 7
    // bits with even parity and 2 stop bits.
    EXPECT_EQ(CharFormatFromArg(1), (CharFormat{8, CharFormat::Parity::None, 1}));
    EXPECT_EQ(CharFormatFromArg(2), (CharFormat{8, CharFormat::Parity::None, 2}));
    EXPECT_EQ(CharFormatFromArg(0), (CharFormat{7, CharFormat::Parity::Even, 2}));
}

TEST(PortTable, WindowsDeviceRules)
{
    struct Case {
        const char* what;
        QList<WindowsPortDevice> devices;
        QStringList expected;
    };
    // Only the service names "Serial" and "Ser2pl64", matched case-sensitively, admit a device.
    // The port number comes from "(COMn)" in the friendly name. Entries sort numerically and
    // appear once each. Numbers 0, 300 and non-digits drop out. Any input that leaves no port
    // yields the fallback list.
    const Case cases[] = {
        {"serial service kept", {{"Communications Port (COM3)", QString("Serial")}}, {"COM3"}},
        {"Ser2pl service kept", {{"Prolific USB-to-Serial Comm Port (COM5)", QString("Ser2pl64")}}, {"COM5"}},
        {"other service ignored, fallback",
         {{"Bluetooth Link (COM4)", QString("BTHMODEM")}},
         WindowsFallbackPorts()},
        {"service unreadable", {{"Communications Port (COM3)", std::nullopt}}, WindowsFallbackPorts()},
        {"service test is case-sensitive", {{"Communications Port (COM3)", QString("serial")}}, WindowsFallbackPorts()},
        {"no COM in the name", {{"Printer Port (LPT1)", QString("Serial")}}, WindowsFallbackPorts()},
        {"sorted by number, not by text",
         {{"USB Serial Port (COM7)", QString("Serial")},
          {"USB Serial Port (COM12)", QString("Serial")},
          {"Communications Port (COM2)", QString("Serial")}},
         {"COM2", "COM7", "COM12"}},
        {"duplicates once",
         {{"Port (COM2)", QString("Serial")}, {"Other (COM2)", QString("Serial")}},
         {"COM2"}},
        {"number out of range or missing gives no entry",
         {{"Port (COM0)", QString("Serial")}, {"Port (COM300)", QString("Serial")}, {"Port (COMx)", QString("Serial")},
          {"Port (COM9)", QString("Serial")}},
         {"COM9"}},
        {"nothing present", {}, WindowsFallbackPorts()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortTableFromWindowsDevices(c.devices), c.expected) << c.what;
    // The fallback list is COM1 through COM16.
    EXPECT_EQ(WindowsFallbackPorts().size(), 16);
    EXPECT_EQ(WindowsFallbackPorts().first(), "COM1");
    EXPECT_EQ(WindowsFallbackPorts().last(), "COM16");
}

TEST(PortTable, UnixDevicesByKindAndNumber)
{
    // Ports group by kind in the order ttyUSB, ttyACM, ttyS, ttyAMA and sort by number within a
    // group, so ttyUSB2 comes before ttyUSB10; the repeated ttyUSB2 appears once.
    EXPECT_EQ(PortTableFromUnixDevices({"ttyS1", "ttyUSB10", "ttyACM0", "ttyUSB2", "ttyS0", "ttyAMA0", "ttyUSB2"}),
              (QStringList{"ttyUSB2", "ttyUSB10", "ttyACM0", "ttyS0", "ttyS1", "ttyAMA0"}));
    // Full paths keep their form and sort by their device name.
    EXPECT_EQ(PortTableFromUnixDevices({"/dev/ttyS4", "/dev/ttyUSB1"}), (QStringList{"/dev/ttyUSB1", "/dev/ttyS4"}));
    // No devices yields the 16-name fallback list, which starts at ttyUSB0 and leaves out ttyS0.
    const QStringList fallback = PortTableFromUnixDevices({});
    EXPECT_EQ(fallback, UnixFallbackPorts());
    EXPECT_EQ(fallback.size(), 16);
    EXPECT_EQ(fallback.first(), "ttyUSB0");
    EXPECT_FALSE(fallback.contains("ttyS0")) << "the console port is never guessed";
}

} // namespace
