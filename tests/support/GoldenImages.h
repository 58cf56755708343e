/*
 * Builds the named images that the golden window records come from. Each case's make function
 * produces a fresh image, either from the factory image with a few bytes changed through layout
 * offsets, or with every byte overwritten by a fill value or a seeded generator. SetDigits and
 * SetFrequency store decimal digits one per byte, as values 0 to 9 rather than character codes,
 * followed by a step byte per channel. ImageLines renders an image as the hex text that the record
 * files hold.
 */
#pragma once
// The table of images the recorded window states were made from: each is
// opened in a fresh programmer, by the window (GoldenWindowTest) and by the
// session's form alone (FormAgainstWindowTests), and both must show what
// tests/ui/golden/open-<name>.txt holds.

#include "FactoryImage.h"
#include "ImageLayout.h"
#include "PagerImage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <random>
#include <vector>

namespace nq::golden {

// Stops at the terminating NUL and expects only '0' to '9'; "0420000" puts 0, 4, 2, 0, 0, 0, 0
// into seven consecutive bytes starting at offset.
inline void SetDigits(PagerImage& im, int offset, const char* digits)
{
    for (int i = 0; digits[i]; ++i)
        im.setByte(offset + i, uint8_t(digits[i] - '0'));
}

// The step byte is stored as given; the cases below use values such as 0x00 and 0xFF as well.
inline void SetFrequency(PagerImage& im, int channel, const char* sevenDigits, uint8_t step)
{
    SetDigits(im, layout::RfFrequencyOffset(channel), sevenDigits);
    im.setByte(layout::RfStepOffset(channel), step);
}

inline PagerImage RandomImage(unsigned seed)
{
    // mt19937 is fully specified by the standard, so a fixed seed gives the same random-N image on
    // every run and every library. uint8_t keeps the low 8 bits of each draw.
    std::mt19937 gen(seed);
    PagerImage im = FactoryImage();
    for (int i = 0; i < kImageSize; ++i)
        im.setByte(i, uint8_t(gen()));
    return im;
}

inline PagerImage Filled(uint8_t b)
{
    PagerImage im = FactoryImage();
    for (int i = 0; i < kImageSize; ++i)
        im.setByte(i, b);
    return im;
}

// make builds a new image on each call, so a test can change what it gets without affecting other
// cases.
struct ImageCase {
    const char* name;
    std::function<PagerImage()> make;
};

inline std::vector<ImageCase> ImageCases()
{
    return {
        {"factory", [] { return FactoryImage(); }},
        {"low-band",
         [] {
             PagerImage im = FactoryImage();
             // All five channels are set here, while below-33 sets only channels 0 and 1 and
             // leaves the others at factory values.
             SetFrequency(im, 0, "0420000", 0x22);
             SetFrequency(im, 1, "0335000", 0x21);
             SetFrequency(im, 2, "0510000", 0x20);
             SetFrequency(im, 3, "0339875", 0x24);
             SetFrequency(im, 4, "0450025", 0x23);
             return im;
         }},
        {"below-33",
         [] {
             PagerImage im = FactoryImage();
             SetFrequency(im, 0, "0300000", 0x22);
             SetFrequency(im, 1, "0100000", 0x20);
             return im;
         }},
        {"uhf-odd-steps",
         [] {
             PagerImage im = FactoryImage();
             SetFrequency(im, 0, "4600000", 0x2F);
             SetFrequency(im, 1, "4610025", 0x24);
             SetFrequency(im, 2, "1545000", 0x00);
             SetFrequency(im, 3, "9999999", 0x22);
             SetFrequency(im, 4, "1590025", 0xFF);
             return im;
         }},
        {"tone-system-user",
         [] {
             PagerImage im = FactoryImage();
             im.setByte(layout::kToneSystem, 254);
             return im;
         }},
        {"tone-system-plectron",
         [] {
             PagerImage im = FactoryImage();
             im.setByte(layout::kToneSystem, 253);
             return im;
         }},
        {"tone-system-odd",
         [] {
             PagerImage im = FactoryImage();
             im.setByte(layout::kToneSystem, 7);
             return im;
         }},
        {"switch-modes",
         [] {
             PagerImage im = FactoryImage();
             // Eight values for kSwitchCount entries: fewer initializers than the bound would zero
             // the rest, and more would not compile.
             const uint8_t modes[kSwitchCount] = {0x40, 0x20, 0x21, 0x21, 0x52, 0x22, 0x25, 0x00};
             for (int s = 0; s < kSwitchCount; ++s)
                 im.setByte(layout::FunctionSwitchOffset(s), modes[s]);
             return im;
         }},
        {"switch-modes-no-item",
         [] {
             PagerImage im = FactoryImage();
             for (int s = 0; s < kSwitchCount; ++s)
                 im.setByte(layout::FunctionSwitchOffset(s), uint8_t(0x77 + 0x11 * s));
             return im;
         }},
        {"single-channel",
         [] {
             PagerImage im = FactoryImage();
             // The flag and its copy are set to the same value.
             im.setByte(layout::kOneChannelFlag, 254);
             im.setByte(layout::kOneChannelFlagCopy, 254);
             return im;
         }},
        {"fixed-alert-on",
         [] {
             PagerImage im = FactoryImage();
             im.setByte(layout::kFixedAlertTime, 254);
             return im;
         }},
        {"fixed-alert-off",
         [] {
             PagerImage im = FactoryImage();
             im.setByte(layout::kFixedAlertTime, 255);
             return im;
         }},
        {"fixed-alert-odd",
         [] {
             PagerImage im = FactoryImage();
             im.setByte(layout::kFixedAlertTime, 0x00);
             return im;
         }},
        {"all-zero", [] { return Filled(0x00); }},
        {"all-ff", [] { return Filled(0xFF); }},
        {"random-1", [] { return RandomImage(1); }},
        {"random-2", [] { return RandomImage(2); }},
        {"random-3", [] { return RandomImage(3); }},
    };
}

// The image as the records write it: 32 bytes a line, in hex.
inline QStringList ImageLines(const PagerImage& image)
{
    QStringList out;
    // Rows start every 32 bytes, and the inner bound also stops at kImageSize, so a last partial
    // row is shorter. Labels are 4-digit decimal offsets and bytes are two-digit lower-case hex;
    // for example, row 64 begins "  0064:".
    for (int row = 0; row < kImageSize; row += 32) {
        QString line = QStringLiteral("  %1:").arg(row, 4, 10, QLatin1Char('0'));
        for (int i = row; i < row + 32 && i < kImageSize; ++i)
            line += QStringLiteral(" %1").arg(image.byte(i), 2, 16, QLatin1Char('0'));
        out << line;
    }
    return out;
}

} // namespace nq::golden
