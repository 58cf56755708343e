#pragma once
// The fields of an image that are bookkeeping rather than configuration:
// checksum, model string, programmer version stamp, firmware version.

#include "PagerImage.h"

#include <cstdint>
#include <span>
#include <string>

namespace nq {

// 16-bit wrapping sum of the bytes.
uint16_t FrameSum(std::span<const uint8_t> bytes);

// Sum of bytes 16..495 of an image (or of a read buffer laid out as one).
uint16_t ImageChecksumOf(std::span<const uint8_t> image);
// Stores the checksum of bytes 16..495 at 496..497.
void ComputeImageChecksum(PagerImage& image);
// True if 496..497 hold the checksum, or if byte 495 is 0xCD.
bool ImageChecksumPasses(std::span<const uint8_t> image);
inline bool ImageChecksumPasses(const PagerImage& image) { return ImageChecksumPasses(image.bytes()); }

// Bytes 510..511 from the program version: 0x02 0x46 for "V246".
void StampProgrammerVersion(PagerImage& image);
int StampValue(uint8_t byte510, uint8_t byte511);

// Writes the model string (program name and version) at 498..509.
void StampModelTag(PagerImage& image);
// The 12 characters at 498..509.
std::string ModelTagOf(const PagerImage& image);

// byte12 x 100 + byte13 x 10 + byte14, of an image or a 16-byte header.
int FirmwareVersionNumber(std::span<const uint8_t> header);
inline int FirmwareVersionNumber(const PagerImage& image) { return FirmwareVersionNumber(image.bytes()); }
// "FirmVer. %d.%d.%d"
std::string FirmwareVersionText(std::span<const uint8_t> header);

} // namespace nq
