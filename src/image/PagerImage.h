#pragma once
// The pager's configuration memory as the program keeps it: 1440 bytes,
// byte n being byte n of the pager's memory. Multi-byte numbers are
// big-endian; bits are numbered from 0 for the least significant bit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace nq {

constexpr int kImageSize = 1440;      // bytes in the image and in a .tbl file
constexpr int kPagerMemorySize = 1536; // the pager's memory continues to 1535

class PagerImage {
public:
    PagerImage() { bytes_.fill(0xFF); }

    uint8_t byte(int offset) const { return bytes_.at(static_cast<size_t>(offset)); }
    void setByte(int offset, uint8_t value) { bytes_.at(static_cast<size_t>(offset)) = value; }

    // Big-endian 16-bit value: high byte at the lower offset.
    uint16_t u16(int offset) const { return static_cast<uint16_t>((byte(offset) << 8) | byte(offset + 1)); }
    void setU16(int offset, uint16_t value)
    {
        setByte(offset, static_cast<uint8_t>(value >> 8));
        setByte(offset + 1, static_cast<uint8_t>(value & 0xFF));
    }

    // Big-endian 32-bit value (the synthesizer words).
    uint32_t u32(int offset) const { return (uint32_t(u16(offset)) << 16) | u16(offset + 2); }
    void setU32(int offset, uint32_t value)
    {
        setU16(offset, static_cast<uint16_t>(value >> 16));
        setU16(offset + 2, static_cast<uint16_t>(value & 0xFFFF));
    }

    // Whole-image copy in and out. CopyFrom takes at most kImageSize bytes;
    // a shorter source leaves the bytes beyond it as they were.
    void CopyFrom(std::span<const uint8_t> src);
    void CopyTo(std::span<uint8_t> dst) const;

    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }
    std::span<const uint8_t> bytes() const { return bytes_; }
    std::span<uint8_t> bytes() { return bytes_; }

    bool operator==(const PagerImage&) const = default;

private:
    std::array<uint8_t, kImageSize> bytes_;
};

// (byte >> firstBit) & (2^width - 1)
uint8_t GetImageBits(const PagerImage& image, int offset, int firstBit, int width = 1);
// Replaces those bits by value (masked to width), keeping the others.
void SetImageBits(PagerImage& image, int offset, int firstBit, unsigned value, int width = 1);

} // namespace nq
