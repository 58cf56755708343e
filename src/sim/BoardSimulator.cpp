/*
 * Stands in for the pager board on a serial line. Bytes given to Feed pile up in pending_,
 * TakeFrame cuts them into frames, and HandleFrame checks each frame's sum, records it in frames_,
 * serves reads from memory_ and stores writes into it. Answers go through Reply. The fault
 * settings from SetFaults act in HandleFrame and Reply, which count writes and replies so that a
 * chosen one can be left unstored, refused, corrupted or cut short, or all answers suppressed. The
 * constructor and the Set and Load methods prepare memory_ before any traffic.
 */
#include "BoardSimulator.h"

#include "Bookkeeping.h"
#include "CommandFrame.h"
#include "FactoryImage.h"
#include "ImageLayout.h"

#include <QFile>

#include <algorithm>

namespace nq {
namespace {

// True if the bytes from offset on could be the start of pattern.
bool StartsLike(const std::vector<uint8_t>& pending, size_t offset,
                std::span<const uint8_t, frame::kHeaderSize> pattern)
{
    // Only the bytes already received are compared. A frame start cut off at the end of pending_
    // therefore still counts as a match and is kept waiting for the rest.
    const size_t n = std::min(pending.size() - offset, pattern.size());
    return std::equal(pattern.begin(), pattern.begin() + static_cast<std::ptrdiff_t>(n),
                      pending.begin() + static_cast<std::ptrdiff_t>(offset));
}

void PutSum(std::vector<uint8_t>& reply)
{
    // The sum covers everything from the command byte to the current end of the reply and is
    // appended high byte first.
    const uint16_t sum = FrameSum(std::span<const uint8_t>(reply).subspan(frame::kCommandOffset));
    reply.push_back(static_cast<uint8_t>(sum >> 8));
    reply.push_back(static_cast<uint8_t>(sum & 0xFF));
}

} // namespace

QString BoardFrameKindName(BoardFrame::Kind kind)
{
    switch (kind) {
    case BoardFrame::Kind::Read: return QStringLiteral("read");
    case BoardFrame::Kind::Write: return QStringLiteral("write");
    case BoardFrame::Kind::DeviceTest: return QStringLiteral("device test");
    case BoardFrame::Kind::Reset: return QStringLiteral("reset");
    case BoardFrame::Kind::BadSum: return QStringLiteral("bad sum (ignored)");
    // Unknown, and any value outside the enum, falls through to the text after the switch.
    case BoardFrame::Kind::Unknown: break;
    }
    return QStringLiteral("unknown (ignored)");
}

BoardSimulator::BoardSimulator()
{
    // Filling with 0xFF first leaves every byte that the factory image does not reach at 0xFF.
    memory_.fill(0xFF);
    LoadMemory(FactoryImage().bytes());
    SetFirmwareVersion(2, 4, 6);
    ClearSerialNumber();
    // The checksum is set last, after the version and serial bytes have been written.
    FixImageChecksum();
}

void BoardSimulator::LoadMemory(std::span<const uint8_t> bytes)
{
    // A shorter input leaves the rest of memory_ as it was; a longer one is cut to the memory
    // size.
    const size_t n = std::min(bytes.size(), memory_.size());
    std::copy_n(bytes.begin(), n, memory_.begin());
}

bool BoardSimulator::LoadMemoryFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    // Reading one byte past the memory size makes an oversized file show up as the wrong size
    // instead of being cut silently.
    const QByteArray data = file.read(kBoardMemorySize + 1);
    if (data.size() != kImageSize && data.size() != kBoardMemorySize) {
        if (error)
            *error = QStringLiteral("%1 holds %2 bytes; an image has %3 and a memory dump %4")
                         .arg(path)
                         .arg(data.size())
                         .arg(kImageSize)
                         .arg(kBoardMemorySize);
        return false;
    }
    // The image checksum is not recomputed after loading a file.
    LoadMemory(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size())));
    return true;
}

void BoardSimulator::SetFirmwareVersion(uint8_t major, uint8_t minor, uint8_t patch)
{
    memory_[layout::kFirmwareVersion] = major;
    memory_[layout::kFirmwareVersion + 1] = minor;
    memory_[layout::kFirmwareVersion + 2] = patch;
}

void BoardSimulator::SetSerialNumber(std::string_view serial)
{
    // kDigits is the room between the start of the serial area and its sum. A longer serial is cut
    // to fit, and a shorter one is padded with zeros.
    constexpr int kDigits = layout::kSerialSum - layout::kSerialArea;
    auto area = std::span(memory_).subspan(layout::kSerialArea, layout::kSerialAreaSize);
    std::fill(area.begin(), area.end(), 0);
    std::copy_n(serial.begin(), std::min<size_t>(serial.size(), kDigits), area.begin());
    // This sum covers the digit bytes only and is stored high byte first right after them. The
    // image checksum is left as it was.
    const uint16_t sum = FrameSum(area.first(kDigits));
    area[kDigits] = static_cast<uint8_t>(sum >> 8);
    area[kDigits + 1] = static_cast<uint8_t>(sum & 0xFF);
}

void BoardSimulator::ClearSerialNumber()
{
    std::fill_n(memory_.begin() + layout::kSerialArea, layout::kSerialAreaSize, 0xFF);
}

void BoardSimulator::FixImageChecksum()
{
    const uint16_t sum = ImageChecksumOf(memory_);
    memory_[layout::kChecksum] = static_cast<uint8_t>(sum >> 8);
    memory_[layout::kChecksum + 1] = static_cast<uint8_t>(sum & 0xFF);
}

void BoardSimulator::SetFaults(const BoardFaults& faults)
{
    faults_ = faults;
    // XOR with 0x5A5A changes both bytes, so the stored checksum never matches the computed one.
    // The other faults act on later frames, counted by writes_ and replies_, which this call does
    // not reset.
    if (faults.wrongImageChecksum) {
        const uint16_t sum = static_cast<uint16_t>(ImageChecksumOf(memory_) ^ 0x5A5A);
        memory_[layout::kChecksum] = static_cast<uint8_t>(sum >> 8);
        memory_[layout::kChecksum + 1] = static_cast<uint8_t>(sum & 0xFF);
    }
}

std::vector<uint8_t> BoardSimulator::Feed(std::span<const uint8_t> bytes)
{
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    std::vector<uint8_t> out;
    while (true) {
        // TakeFrame returns how many bytes it used, either noise or one whole frame. A return of 0
        // means it needs more input; that ends the loop and keeps the remainder for the next Feed.
        const size_t used = TakeFrame(out);
        if (used == 0)
            break;
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
    }
    return out;
}

size_t BoardSimulator::TakeFrame(std::vector<uint8_t>& out)
{
    // Skip line noise up to something that can start a frame.
    size_t skip = 0;
    while (skip < pending_.size()) {
        if (StartsLike(pending_, skip, frame::kHeader) || StartsLike(pending_, skip, frame::kResetCode))
            break;
        ++skip;
    }
    // Noise is dropped as a step of its own, so the next call starts parsing right at the
    // candidate frame start.
    if (skip > 0)
        return skip;
    if (pending_.size() < frame::kHeaderSize)
        return 0;

    if (StartsLike(pending_, 0, frame::kResetCode)) {
        constexpr size_t kResetSize = frame::kHeaderSize + frame::kSumSize;
        if (pending_.size() < kResetSize)
            return 0;
        BoardFrame f;
        f.bytes.assign(pending_.begin(), pending_.begin() + kResetSize);
        // A reset frame has no length byte: it is a header plus a sum. It counts as a reset only
        // when the bytes at 10 and 11 are both zero, and either way it gets no reply.
        f.kind = (f.bytes[10] == 0 && f.bytes[11] == 0) ? BoardFrame::Kind::Reset : BoardFrame::Kind::BadSum;
        frames_.push_back(std::move(f));
        return kResetSize;
    }

    if (pending_.size() <= frame::kLengthOffset)
        return 0;
    // The length byte gives the operand count, and the fixed overhead is added to it. A length of
    // 3 therefore makes a frame of kOverhead + 3 bytes.
    const size_t total = frame::kOverhead + pending_[frame::kLengthOffset];
    if (pending_.size() < total)
        return 0;
    HandleFrame(std::span<const uint8_t>(pending_).first(total), out);
    return total;
}

void BoardSimulator::HandleFrame(std::span<const uint8_t> bytes, std::vector<uint8_t>& out)
{
    BoardFrame f;
    f.bytes.assign(bytes.begin(), bytes.end());
    const size_t len = bytes[frame::kLengthOffset];
    // The sum covers 3 + len bytes from the command byte on and must match the two bytes after the
    // operands, high byte first. A frame that fails is recorded as BadSum and gets no answer.
    const uint16_t sum = FrameSum(bytes.subspan(frame::kCommandOffset, 3 + len));
    const size_t at = frame::kOperandOffset + len;
    if (bytes[at] != (sum >> 8) || bytes[at + 1] != (sum & 0xFF)) {
        f.kind = BoardFrame::Kind::BadSum;
        frames_.push_back(std::move(f));
        return;
    }
    const uint8_t command = bytes[frame::kCommandOffset];
    f.subCommand = bytes[frame::kSubCommandOffset];
    const auto operands = bytes.subspan(frame::kOperandOffset, len);

    // A read needs exactly 3 operands: a big-endian address and a one-byte count. For example,
    // 0x01 0x20 0x10 asks for 16 bytes from address 288.
    if (command == frame::kMemoryCommand && f.subCommand == frame::kReadSub && len == 3) {
        f.kind = BoardFrame::Kind::Read;
        f.address = (operands[0] << 8) | operands[1];
        f.count = operands[2];
        frames_.push_back(f);
        Reply(ReadReply(f.address, f.count), true, out);
    } else if (command == frame::kMemoryCommand && f.subCommand == frame::kWriteSub && len >= 2) {
        f.kind = BoardFrame::Kind::Write;
        f.address = (operands[0] << 8) | operands[1];
        f.count = static_cast<int>(len) - 2;
        frames_.push_back(f);
        // writes_ counts every well-formed write, even under the silent fault. It counts from 1,
        // so a fault number of 0 never matches.
        ++writes_;
        if (faults_.silent)
            return;
        // The unstored write is still acknowledged, so only a read-back shows it was lost. Bytes
        // that would land past the board memory are dropped.
        if (writes_ != faults_.unstoredWrite) {
            for (int i = 0; i < f.count && f.address + i < kBoardMemorySize; ++i)
                memory_[static_cast<size_t>(f.address + i)] = operands[2 + static_cast<size_t>(i)];
        }
        std::vector<uint8_t> ack(frame::kWriteAck.begin(), frame::kWriteAck.end());
        if (writes_ == faults_.wrongAckWrite) {
            // A refusal that is itself a well-formed frame: only the data byte says no.
            ack.resize(frame::kOperandOffset);
            ack.push_back(0x15);
            PutSum(ack);
        }
        Reply(std::move(ack), false, out);
    } else if (command == frame::kDeviceTestCommand && len == 3) {
        f.kind = BoardFrame::Kind::DeviceTest;
        std::copy_n(operands.begin(), 3, f.operands.begin());
        frames_.push_back(std::move(f));
    } else {
        f.kind = BoardFrame::Kind::Unknown;
        frames_.push_back(std::move(f));
    }
}

std::vector<uint8_t> BoardSimulator::ReadReply(int address, int count)
{
    std::vector<uint8_t> reply(frame::kHeader.begin(), frame::kHeader.end());
    reply.push_back(frame::kMemoryCommand);
    reply.push_back(frame::kReadSub);
    reply.push_back(static_cast<uint8_t>(count));
    // Addresses past the board memory read as 0xFF. The count comes from one byte, so a reply
    // holds at most 255 data bytes.
    for (int i = 0; i < count; ++i) {
        const int a = address + i;
        reply.push_back(a < kBoardMemorySize ? memory_[static_cast<size_t>(a)] : 0xFF);
    }
    PutSum(reply);
    return reply;
}

void BoardSimulator::Reply(std::vector<uint8_t> reply, bool isReadReply, std::vector<uint8_t>& out)
{
    if (faults_.silent)
        return;
    // replies_ also counts write acks. A corruptedReply number that lands on an ack corrupts
    // nothing, while truncatedReply applies to any reply.
    ++replies_;
    if (isReadReply && replies_ == faults_.corruptedReply) {
        const int count = static_cast<int>(reply.size()) - frame::kOverhead;
        // A zero-length reply has no data byte; its length byte stands in.
        const size_t at = count > 0 ? frame::kOperandOffset + static_cast<size_t>(count / 2) : frame::kLengthOffset;
        reply[at] ^= 0x5A;
        // Recomputing the sum after the flip lets the damaged reply pass the sum check, so only
        // its content is wrong.
        if (faults_.corruptionKeepsSum) {
            reply.resize(reply.size() - frame::kSumSize);
            PutSum(reply);
        }
    }
    // Only the first half is sent: a 20-byte reply goes out as its first 10 bytes.
    if (replies_ == faults_.truncatedReply)
        reply.resize(reply.size() / 2);
    out.insert(out.end(), reply.begin(), reply.end());
}

} // namespace nq
