#pragma once
// The programmer board with a pager in it, as the link sees it: bytes in,
// reply bytes out, no time and no I/O. It holds the pager memory 0..1535,
// answers read and write frames, records every frame it recognised, ignores
// frames with a wrong sum, and can be told to misbehave in the ways a real
// board or line does.

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace nq {

constexpr int kBoardMemorySize = 1536;

// Fault switches. Replies and writes are counted from 1 since the simulator
// was made (or since ResetCounters); 0 switches a fault off.
struct BoardFaults {
    bool silent = false;          // no reply at all; writes are not stored
    int truncatedReply = 0;       // reply N stops after half of its bytes
    int corruptedReply = 0;       // reply N to a read has one data byte changed...
    bool corruptionKeepsSum = false; // ...and its sum changed to match
    int wrongAckWrite = 0;        // write N is acknowledged with 0x15 in place of 0x06
    int unstoredWrite = 0;        // write N is acknowledged but not stored
    bool wrongImageChecksum = false; // memory 496..497 do not hold the image checksum
};

struct BoardFrame {
    enum class Kind { Read, Write, DeviceTest, Reset, BadSum, Unknown };
    Kind kind = Kind::Unknown;
    std::vector<uint8_t> bytes;
    int address = 0;     // Read, Write
    int count = 0;       // Read: bytes asked for; Write: data bytes
    uint8_t subCommand = 0;
    std::array<uint8_t, 3> operands{}; // DeviceTest
};

QString BoardFrameKindName(BoardFrame::Kind kind);

class BoardSimulator {
public:
    // Factory contents with a valid image checksum, firmware 2.4.6, no serial
    // number, 0xFF beyond the image.
    BoardSimulator();

    // Copies up to 1536 bytes to address 0; the rest keep their contents.
    void LoadMemory(std::span<const uint8_t> bytes);
    // A .tbl image (1440 bytes) or a memory dump (1536 bytes).
    bool LoadMemoryFile(const QString& path, QString* error = nullptr);
    std::span<const uint8_t> Memory() const { return memory_; }

    void SetFirmwareVersion(uint8_t major, uint8_t minor, uint8_t patch);
    // Up to 14 characters, zero-filled, followed by the 16-bit sum of the
    // 14 bytes, big-endian.
    void SetSerialNumber(std::string_view serial);
    // 16 x 0xFF: no serial number.
    void ClearSerialNumber();
    // Puts the image checksum of the current memory at 496..497.
    void FixImageChecksum();

    void SetFaults(const BoardFaults& faults);
    const BoardFaults& Faults() const { return faults_; }

    // Takes the bytes that came down the line (any slicing, garbage between
    // frames is skipped) and returns what the board sends back.
    std::vector<uint8_t> Feed(std::span<const uint8_t> bytes);

    const std::vector<BoardFrame>& ReceivedFrames() const { return frames_; }
    void ClearReceivedFrames() { frames_.clear(); }
    int RepliesSent() const { return replies_; }
    int WritesReceived() const { return writes_; }
    void ResetCounters() { replies_ = 0; writes_ = 0; }

private:
    // Parses one frame at the start of pending_. Returns the bytes consumed,
    // 0 when more bytes are needed.
    size_t TakeFrame(std::vector<uint8_t>& out);
    void HandleFrame(std::span<const uint8_t> f, std::vector<uint8_t>& out);
    std::vector<uint8_t> ReadReply(int address, int count);
    void Reply(std::vector<uint8_t> reply, bool isReadReply, std::vector<uint8_t>& out);

    std::array<uint8_t, kBoardMemorySize> memory_{};
    BoardFaults faults_;
    std::vector<uint8_t> pending_;
    std::vector<BoardFrame> frames_;
    int replies_ = 0;
    int writes_ = 0;
};

} // namespace nq
