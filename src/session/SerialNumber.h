#pragma once
// The pager's serial number: 14 ASCII bytes at 416..429 (zero-padded) and
// their 16-bit sum at 430..431. Sixteen 0xFF bytes mean the pager has none.

#include "PagerImage.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace nq {

constexpr int kSerialTextLength = 14;   // characters of the number itself
constexpr int kSerialPrefixLength = 11; // characters compared with the special list

using SerialArea = std::array<uint8_t, 16>;

// Serial numbers whose first 11 characters select the listed-serial
// receiver presets. There is no entry ending in 0011.
inline constexpr std::array<std::string_view, 11> kSpecialSerialPrefixes{
    "948GH3d0008", "948GH3d0009", "948GH3d0010", "948GH3d0012", "948GH3d0013", "948GH3d0014",
    "948GH3d0015", "948GH3d0016", "948GH3d0017", "948GH3d0018", "948GH3d0019",
};

// 16-bit wrapping sum of the first 14 bytes of a serial area.
uint16_t SerialSum(std::span<const uint8_t, 16> area);
// True if all 16 bytes are 0xFF (no serial number programmed).
bool SerialAreaIsBlank(std::span<const uint8_t, 16> area);
// True if bytes 14..15 (big-endian) equal SerialSum.
bool SerialSumMatches(std::span<const uint8_t, 16> area);
// True if the first 11 bytes equal one of kSpecialSerialPrefixes.
bool IsKnownSerialGroup(std::span<const uint8_t, 16> area);
// The first 14 bytes as text, up to the first zero byte.
QString SerialNumberText(std::span<const uint8_t, 16> area);
// A zeroed area holding the text's bytes (at most 14); the sum stays 0
// until StoreSerialSum runs on the image.
SerialArea SerialAreaFromText(const QByteArray& text);

// The image's serial area, and storing one into the image.
SerialArea SerialAreaOf(const PagerImage& image);
void StoreSerialArea(PagerImage& image, std::span<const uint8_t, 16> area);
// Recomputes 430..431 from 416..429.
void StoreSerialSum(PagerImage& image);

} // namespace nq
