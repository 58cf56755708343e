/*
 * Builds the factory image once. A Filler writes bytes at offsets and returns the offset after
 * them. Helpers fill each channel's RF, call, attribute and extension blocks at the bases in
 * kChannelBases. Fixed rows, the squelch tables and the bookkeeping area are written around those
 * blocks. FactoryImage keeps the built image in a function-local static and hands out copies.
 */
#include "FactoryImage.h"

#include "ImageLayout.h"

#include <initializer_list>
#include <string_view>

namespace nq {
namespace {

class Filler {
public:
    explicit Filler(PagerImage& img) : img_(img) {}
    // Writes the bytes at offset and returns the offset after them.
    int put(int offset, std::initializer_list<uint8_t> bytes)
    {
        for (uint8_t b : bytes)
            img_.setByte(offset++, b);
        return offset;
    }
    // Writes the pattern times times, back to back. A times of 0 or less writes nothing and
    // returns offset unchanged.
    int repeat(int offset, std::initializer_list<uint8_t> bytes, int times)
    {
        for (int i = 0; i < times; ++i)
            offset = put(offset, bytes);
        return offset;
    }
    int fill(int offset, uint8_t value, int count) { return repeat(offset, {value}, count); }
    int text(int offset, std::string_view s)
    {
        for (char c : s)
            img_.setByte(offset++, static_cast<uint8_t>(c));
        return offset;
    }

private:
    PagerImage& img_;
};

// Unit-settings bytes at B+88 of each call block.
constexpr uint8_t kCallBlockSettings[kChannelCount][8] = {
    {0xFF, 0xF7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x45, 0x11, 0x37, 0xFF, 0x14, 0xC1, 0xFF, 0xFF},
    {0x52, 0x22, 0x21, 0x25, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x01, 0x02, 0x01, 0x02, 0x01, 0x02, 0x01, 0x02},
    {0xFF, 0xF7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

void FillRfBlock(Filler& f, int base, bool f1)
{
    // Both variants write the same 16 bytes and differ in only three of them; only channel 0 gets
    // the first.
    if (f1) // 152.0000 MHz
        f.put(base, {0x01, 0x05, 0x02, 0x00, 0x00, 0x00, 0x00, 0x22, 0x00, 0x01, 0xA3, 0x11, 0x00, 0x14, 0x68, 0x00});
    else    // 162.0000 MHz
        f.put(base, {0x01, 0x06, 0x02, 0x00, 0x00, 0x00, 0x00, 0x22, 0x00, 0x01, 0xA3, 0x11, 0x00, 0x15, 0xF8, 0x00});
}

void FillCallBlock(Filler& f, int b, int ch)
{
    // Together these writes cover b+0 to b+143 with no gaps or overlap, with this channel's row
    // from kCallBlockSettings at b+88.
    f.repeat(b + 0, {0x95, 0x10, 0x4E, 0x86}, 8); // tone codes of calls #1..#8
    f.repeat(b + 32, {0x95, 0x10}, 4);            // group calls #1..#4
    f.put(b + 40, {0x01, 0x00});                  // only call #1 enabled
    f.fill(b + 42, 0xFF, 6);
    f.repeat(b + 48, {0x32, 0x3A, 0x22, 0x56}, 8); // 1285.8 Hz / 879.0 Hz
    f.repeat(b + 80, {0x32, 0x3A}, 4);
    for (int i = 0; i < 8; ++i)
        f.put(b + 88 + i, {kCallBlockSettings[ch][i]});
    f.repeat(b + 96, {0x12, 0x34}, 24);           // pattern A B C D A B C D
}

void FillExtensionBlock(Filler& f, int s)
{
    // These writes cover s+0 to s+47 contiguously.
    f.fill(s + 0, 0x00, 16);
    f.put(s + 16, {0x32, 0x3A, 0x22, 0x56, 0x32, 0x3A, 0x22, 0x56, 0x32, 0x3A});
    f.fill(s + 26, 0xFF, 6);
    f.repeat(s + 32, {0x12, 0x34}, 6);
    f.fill(s + 44, 0xFF, 4);
}

void FillAttributeBlock(Filler& f, int a, bool f1)
{
    // Every channel's attribute block is 32 bytes: channel 0 is all zero, and the others are 30
    // zeros followed by FF FF.
    f.fill(a, 0x00, f1 ? 32 : 30);
    if (!f1)
        f.put(a + 30, {0xFF, 0xFF});
}

PagerImage BuildFactoryImage()
{
    PagerImage img;
    Filler f(img);

    f.fill(0, 0xFF, 12);
    f.fill(12, 0x00, 4);

    for (int ch = 0; ch < kChannelCount; ++ch) {
        const auto& b = kChannelBases[ch];
        FillRfBlock(f, b.rf, ch == 0);
        FillCallBlock(f, b.calls, ch);
        FillAttributeBlock(f, b.attrs, ch == 0);
        FillExtensionBlock(f, b.ext);
        f.fill(b.duty, 0xFF, 16);
    }

    f.put(336, {0x05, 0x4D, 0x04, 0x4D, 0x03, 0x44, 0x00, 0x48, 0x00, 0xC8, 0x01, 0x90, 0x03, 0x84, 0x06, 0xA4});
    f.put(352, {0x52, 0x22, 0x21, 0x25, 0x04, 0x10, 0x07, 0x01, 0x00, 0x00, 0x02, 0xF0, 0xD7, 0xFF, 0xFF, 0xFF});
    f.put(368, {0x03, 0x00, 0x01, 0x00, 0x03, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x32, 0x01, 0x05, 0x3C});
    f.put(384, {0x0F, 0x19, 0x23, 0x51, 0x11, 0x33, 0xC7, 0xC7, 0xD5, 0xE0, 0x04, 0xFF, 0x22, 0xFF, 0xFF, 0xFF});
    f.put(400, {0x01, 0x02, 0x01, 0x02, 0x01, 0x02, 0x01, 0x02, 0xFF, 0xFF, 0xFF, 0x03, 0x02, 0xFF, 0xFF, 0xFF});
    f.fill(layout::kSerialArea, 0xFF, layout::kSerialAreaSize);

    // The factory image carries the model text of the board software it came
    // from, not this program's; and no valid checksum.
    int o = f.fill(layout::kChecksum, 0xFF, 2);
    // The fill of the two checksum bytes returns the offset after them. The 12-character text and
    // then the two stamp bytes follow directly, all chained through o.
    o = f.text(o, "NQ310ProV229");
    f.put(o, {0x02, 0x28});

    f.put(layout::kWbSquelchTable, {0x37, 0x0A, 0x37, 0x0F, 0x3C, 0x14, 0x3C, 0x2D, 0x50, 0x3C});
    f.fill(layout::kWbSquelchTable + 10, 0xFF, 6);
    f.put(layout::kNbSquelchTable, {0x28, 0x0A, 0x2D, 0x0F, 0x32, 0x14, 0x37, 0x19, 0x3C, 0x1E});
    f.fill(layout::kNbSquelchTable + 10, 0xFF, 6);
    return img;
}

} // namespace

PagerImage FactoryImage()
{
    // Built on the first call only; C++ makes this initialisation happen once even across threads.
    // Each call returns a copy that callers may change.
    static const PagerImage factory = BuildFactoryImage();
    return factory;
}

} // namespace nq
