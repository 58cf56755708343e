/*
 * Builds the bytes of outgoing frames and checks and formats incoming ones. Every builder hands
 * Build a header (the link header, or the reset code for BoardReset) and a body, and Build appends
 * the body's FrameSum high byte first, so the sum never covers the header.
 */
#include "CommandFrame.h"

#include "Bookkeeping.h"

#include <algorithm>

namespace nq {

CommandFrame CommandFrame::Build(std::span<const uint8_t, frame::kHeaderSize> header, std::vector<uint8_t> body)
{
    CommandFrame f;
    // With header, body and sum reserved up front, the appends below never reallocate.
    f.bytes_.reserve(header.size() + body.size() + frame::kSumSize);
    f.bytes_.assign(header.begin(), header.end());
    f.bytes_.insert(f.bytes_.end(), body.begin(), body.end());
    const uint16_t sum = FrameSum(body);
    f.bytes_.push_back(static_cast<uint8_t>(sum >> 8));
    f.bytes_.push_back(static_cast<uint8_t>(sum & 0xFF));
    return f;
}

CommandFrame CommandFrame::Read(uint16_t address, uint8_t count, uint8_t command)
{
    // Six body bytes: command, 'R', length 3 (address high, address low, count), then those three;
    // the finished frame is 10 + 6 + 2 = 18 bytes.
    return Build(frame::kHeader, {command, frame::kReadSub, 0x03, static_cast<uint8_t>(address >> 8),
                                  static_cast<uint8_t>(address & 0xFF), count});
}

CommandFrame CommandFrame::Write(uint16_t address, std::span<const uint8_t> data)
{
    // Longer data is cut rather than refused: 300 bytes give n = 253 and a length byte of 255.
    const size_t n = std::min<size_t>(data.size(), frame::kMaxWriteData);
    std::vector<uint8_t> body{frame::kMemoryCommand, frame::kWriteSub, static_cast<uint8_t>(n + 2),
                              static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address & 0xFF)};
    body.insert(body.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
    return Build(frame::kHeader, std::move(body));
}

CommandFrame CommandFrame::Test(uint8_t subCommand, uint8_t op1, uint8_t op2, uint8_t op3)
{
    return Build(frame::kHeader, {frame::kDeviceTestCommand, subCommand, 0x03, op1, op2, op3});
}

CommandFrame CommandFrame::BoardReset()
{
    return Build(frame::kResetCode, {});
}

bool ReadReplySumMatches(std::span<const uint8_t> reply, int count)
{
    if (count < 0 || reply.size() != static_cast<size_t>(frame::ReadReplySize(count)))
        return false;
    // The sum spans command, sub-command, length and the data; for count 4 the reply is 19 bytes,
    // summed over bytes 10..16 with the sum in 17 and 18.
    const uint16_t sum = FrameSum(reply.subspan(frame::kCommandOffset, 3 + static_cast<size_t>(count)));
    const size_t at = frame::kOperandOffset + static_cast<size_t>(count);
    return reply[at] == (sum >> 8) && reply[at + 1] == (sum & 0xFF);
}

QString TraceText(std::span<const uint8_t> bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QString text;
    // Five characters per byte, trailing comma included, so the reserve is exact.
    text.reserve(static_cast<qsizetype>(bytes.size()) * 5);
    for (uint8_t b : bytes) {
        text += QLatin1String("0x");
        text += QLatin1Char(hex[b >> 4]);
        text += QLatin1Char(hex[b & 0x0F]);
        text += QLatin1Char(',');
    }
    return text;
}

} // namespace nq
