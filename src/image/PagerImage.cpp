/*
 * Copies whole images in and out of a PagerImage and reads or rewrites a bit field of one byte,
 * every access going through byte and setByte so an offset outside the image throws.
 */
#include "PagerImage.h"

#include <algorithm>
#include <stdexcept>

namespace nq {

void PagerImage::CopyFrom(std::span<const uint8_t> src)
{
    // Only the shorter length is copied, so the bytes past a short source stay as they were.
    const size_t n = std::min(src.size(), bytes_.size());
    std::copy_n(src.begin(), n, bytes_.begin());
}

void PagerImage::CopyTo(std::span<uint8_t> dst) const
{
    const size_t n = std::min(dst.size(), bytes_.size());
    std::copy_n(bytes_.begin(), n, dst.begin());
}

static unsigned BitMask(int width)
{
    if (width < 1 || width > 8)
        throw std::out_of_range("bit field width must be 1..8");
    return (1u << width) - 1u;
}

uint8_t GetImageBits(const PagerImage& image, int offset, int firstBit, int width)
{
    return static_cast<uint8_t>((image.byte(offset) >> firstBit) & BitMask(width));
}

void SetImageBits(PagerImage& image, int offset, int firstBit, unsigned value, int width)
{
    // Example: firstBit 3, width 2 gives mask 0x18; value 5 shifts to 0x28 and masks to 0x08, so
    // bit 3 is set, bit 4 cleared, the others kept.
    const unsigned mask = BitMask(width) << firstBit;
    const unsigned old = image.byte(offset);
    image.setByte(offset, static_cast<uint8_t>((old & ~mask) | ((value << firstBit) & mask)));
}

} // namespace nq
