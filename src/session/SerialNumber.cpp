/*
 * Reads, checks and writes the pager's 16-byte serial area, which holds 14 text bytes followed by
 * a big-endian 16-bit sum of them. The sum, blank and known-group checks all work on a span over
 * one area. SerialAreaOf and StoreSerialArea move an area between that span form and the image at
 * layout::kSerialArea, so StoreSerialSum copies the area out, sums it and writes the result to
 * layout::kSerialSum.
 */
#include "SerialNumber.h"

#include "Bookkeeping.h"
#include "ImageLayout.h"

#include <algorithm>

namespace nq {

uint16_t SerialSum(std::span<const uint8_t, 16> area)
{
    // Bytes 14 and 15 hold the sum itself, so only the text bytes are added.
    return FrameSum(area.first(kSerialTextLength));
}

bool SerialAreaIsBlank(std::span<const uint8_t, 16> area)
{
    return std::all_of(area.begin(), area.end(), [](uint8_t b) { return b == 0xFF; });
}

bool SerialSumMatches(std::span<const uint8_t, 16> area)
{
    // Byte 14 is the high byte, so 0x12 followed by 0x34 reads as 0x1234.
    const uint16_t stored = static_cast<uint16_t>((area[14] << 8) | area[15]);
    return stored == SerialSum(area);
}

bool IsKnownSerialGroup(std::span<const uint8_t, 16> area)
{
    // The 11 bytes are compared raw and not cut at a zero byte, so a shorter number padded with
    // zeros never matches an 11-character entry.
    const std::string_view prefix(reinterpret_cast<const char*>(area.data()), kSerialPrefixLength);
    return std::find(kSpecialSerialPrefixes.begin(), kSpecialSerialPrefixes.end(), prefix)
        != kSpecialSerialPrefixes.end();
}

QString SerialNumberText(std::span<const uint8_t, 16> area)
{
    const auto text = area.first(kSerialTextLength);
    // With no zero byte all 14 characters are taken; a zero at index 5 gives a 5-character text.
    const auto end = std::find(text.begin(), text.end(), uint8_t(0));
    return QString::fromLatin1(reinterpret_cast<const char*>(text.data()), end - text.begin());
}

SerialArea SerialAreaFromText(const QByteArray& text)
{
    SerialArea area{};
    // Text longer than 14 bytes is cut; the remaining bytes, the sum bytes included, stay zero.
    const int n = std::min<int>(text.size(), kSerialTextLength);
    std::copy_n(text.constData(), n, area.begin());
    return area;
}

SerialArea SerialAreaOf(const PagerImage& image)
{
    SerialArea area;
    std::copy_n(image.data() + layout::kSerialArea, area.size(), area.begin());
    return area;
}

void StoreSerialArea(PagerImage& image, std::span<const uint8_t, 16> area)
{
    std::copy(area.begin(), area.end(), image.data() + layout::kSerialArea);
}

void StoreSerialSum(PagerImage& image)
{
    image.setU16(layout::kSerialSum, SerialSum(SerialAreaOf(image)));
}

} // namespace nq
