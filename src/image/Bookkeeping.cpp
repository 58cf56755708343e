/*
 * Reads and writes the bookkeeping fields of an image: the checksum over a fixed byte range, the
 * programmer version stamp, the model tag and the firmware version, each at its offset from
 * layout.
 */
#include "Bookkeeping.h"

#include "ImageLayout.h"
#include "ProgramIdentity.h"

#include <cstdio>

namespace nq {

uint16_t FrameSum(std::span<const uint8_t> bytes)
{
    uint16_t sum = 0;
    // The cast wraps the sum modulo 65536, so 0xFFFF plus 1 gives 0.
    for (uint8_t b : bytes)
        sum = static_cast<uint16_t>(sum + b);
    return sum;
}

uint16_t ImageChecksumOf(std::span<const uint8_t> image)
{
    // Last minus first plus one makes the range inclusive at both ends.
    return FrameSum(image.subspan(layout::kChecksumFirst, layout::kChecksumLast - layout::kChecksumFirst + 1));
}

void ComputeImageChecksum(PagerImage& image)
{
    image.setU16(layout::kChecksum, ImageChecksumOf(image.bytes()));
}

bool ImageChecksumPasses(std::span<const uint8_t> image)
{
    if (image[layout::kChecksumWaiver] == 0xCD)
        return true;
    // The stored checksum is read high byte first.
    const uint16_t stored = static_cast<uint16_t>((image[layout::kChecksum] << 8) | image[layout::kChecksum + 1]);
    return stored == ImageChecksumOf(image);
}

void StampProgrammerVersion(PagerImage& image)
{
    image.setByte(layout::kVersionStamp, ProgramStampMajor());
    image.setByte(layout::kVersionStamp + 1, ProgramStampMinorPatch());
}

int StampValue(uint8_t byte510, uint8_t byte511)
{
    // Byte 511 holds two decimal digits, one per nibble: 0x02, 0x46 gives 200 + 40 + 6 = 246.
    return byte510 * 100 + (byte511 >> 4) * 10 + (byte511 & 0x0F);
}

void StampModelTag(PagerImage& image)
{
    const std::string tag = ProgramModelTag();
    for (int i = 0; i < layout::kModelTagSize; ++i)
        image.setByte(layout::kModelTag + i, i < int(tag.size()) ? static_cast<uint8_t>(tag[i]) : 0);
}

std::string ModelTagOf(const PagerImage& image)
{
    std::string s;
    for (int i = 0; i < layout::kModelTagSize; ++i)
        s.push_back(static_cast<char>(image.byte(layout::kModelTag + i)));
    return s;
}

int FirmwareVersionNumber(std::span<const uint8_t> header)
{
    const int v = layout::kFirmwareVersion;
    // Digits above 9 are not checked, so 1, 12, 0 gives 220, the same as 2, 2, 0.
    return header[v] * 100 + header[v + 1] * 10 + header[v + 2];
}

std::string FirmwareVersionText(std::span<const uint8_t> header)
{
    const int v = layout::kFirmwareVersion;
    char buf[40];
    std::snprintf(buf, sizeof buf, "FirmVer. %d.%d.%d", header[v], header[v + 1], header[v + 2]);
    return buf;
}

} // namespace nq
