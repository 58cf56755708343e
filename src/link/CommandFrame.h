#pragma once
// One command on the serial link: the 10-byte header, command, sub-command,
// length (bytes between it and the sum), operands, and the FrameSum of
// everything after the header, big-endian. Also the replies' fixed shapes
// and the trace text of a byte run.

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace nq {

namespace frame {
constexpr int kHeaderSize = 10;
inline constexpr std::array<uint8_t, kHeaderSize> kHeader{'Z', 'e', 'n', 'd', 'o', 'r', 'a', 'v', 'i', 'x'};
// The reset frame carries this code where the header would be, and no command.
inline constexpr std::array<uint8_t, kHeaderSize> kResetCode{'0', '7', '3', '1', '5', '4', '6', '6', '2', '0'};

constexpr uint8_t kMemoryCommand = 0x33;
constexpr uint8_t kDeviceTestCommand = 0x3B;
constexpr uint8_t kReadSub = 0x52;  // 'R'
constexpr uint8_t kWriteSub = 0x53; // 'S'

constexpr int kCommandOffset = 10;
constexpr int kSubCommandOffset = 11;
constexpr int kLengthOffset = 12;
constexpr int kOperandOffset = 13;
constexpr int kSumSize = 2;
// Header, command, sub-command, length, sum: the bytes around the operands.
constexpr int kOverhead = kOperandOffset + kSumSize;

// The largest block a write frame can carry: the length byte counts the
// address too.
constexpr int kMaxWriteData = 255 - 2;

// A read of count bytes is answered by count + 15 bytes; the data start at 13.
constexpr int ReadReplySize(int count) { return count + kOverhead; }
constexpr uint8_t kAckByte = 0x06;
constexpr int kWriteAckSize = 16;
// The only acknowledgement a write accepts: header, 0x33 'S', length 1,
// data byte 0x06, sum 0x008D.
inline constexpr std::array<uint8_t, kWriteAckSize> kWriteAck{'Z', 'e', 'n', 'd', 'o', 'r', 'a', 'v', 'i', 'x',
                                                              0x33, 0x53, 0x01, 0x06, 0x00, 0x8D};
} // namespace frame

// Device-test sub-commands.
enum class DeviceTest : uint8_t { VibratorOn = 1, VibratorOff = 2, AlertOn = 3, AlertOff = 4 };

class CommandFrame {
public:
    // Reads count bytes at address; command is 0x33 in every use.
    static CommandFrame Read(uint16_t address, uint8_t count, uint8_t command = frame::kMemoryCommand);
    // Writes the data (at most kMaxWriteData bytes) at address.
    static CommandFrame Write(uint16_t address, std::span<const uint8_t> data);
    static CommandFrame Test(uint8_t subCommand, uint8_t op1, uint8_t op2, uint8_t op3);
    // The 12 bytes: reset code and the sum of nothing, 0x00 0x00.
    static CommandFrame BoardReset();

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    const uint8_t* data() const { return bytes_.data(); }
    int size() const { return static_cast<int>(bytes_.size()); }

private:
    // Header, then the body, then the FrameSum of the body.
    static CommandFrame Build(std::span<const uint8_t, frame::kHeaderSize> header, std::vector<uint8_t> body);
    std::vector<uint8_t> bytes_;
};

// True if the last two bytes of a read reply of count data bytes hold the
// FrameSum of bytes 10 .. 12+count.
bool ReadReplySumMatches(std::span<const uint8_t> reply, int count);

// "0x33,0x52,0x03," : two upper-case hex digits per byte, each followed by a comma.
QString TraceText(std::span<const uint8_t> bytes);

} // namespace nq
