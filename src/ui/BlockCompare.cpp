/*
 * Compares the pager's bytes with the working image in 128-byte blocks, each split into 16-byte
 * rows. DifferingBlocks keeps a row only if one of its bytes differs, and a block only if it has
 * such a row, copying both sides' bytes into each kept row. DifferingBlocksText then turns that
 * list into a listing for the user.
 */
#include "BlockCompare.h"

#include <algorithm>

namespace nq {

std::vector<DifferingBlock> DifferingBlocks(const PagerImage& image, std::span<const uint8_t> pager)
{
    constexpr int kRow = 16;
    std::vector<DifferingBlock> blocks;
    // A short pager span limits the comparison to the bytes it holds. With 200 bytes, for example,
    // there are two blocks: 0..127 and 128..199, the second 72 bytes long.
    const int end = std::min<int>(kImageSize, int(pager.size()));
    for (int block = 0; block < end; block += kCompareBlockSize) {
        DifferingBlock b;
        b.address = block;
        b.length = std::min(kCompareBlockSize, end - block);
        for (int row = block; row < block + b.length; row += kRow) {
            // Only the last row of a short block is cut. In the 200-byte example the row at 192
            // gets n = min(16, 200 - 192) = 8.
            const int n = std::min(kRow, block + b.length - row);
            DifferingRow r;
            r.address = row;
            bool differs = false;
            for (int i = row; i < row + n; ++i) {
                r.image.push_back(image.byte(i));
                r.pager.push_back(pager[size_t(i)]);
                if (image.byte(i) != pager[size_t(i)]) {
                    differs = true;
                    // Counts every differing byte of the block across all its rows; this count
                    // alone decides whether the block is kept.
                    ++b.differingBytes;
                }
            }
            if (differs)
                b.rows.push_back(std::move(r));
        }
        if (b.differingBytes > 0)
            blocks.push_back(std::move(b));
    }
    return blocks;
}

QString DifferingBlocksText(const std::vector<DifferingBlock>& blocks)
{
    if (blocks.empty())
        return QStringLiteral("The pager holds the same bytes as the window.");
    // Writes each byte as two uppercase hex digits, then '*' if it differs from the byte at the
    // same index of other, otherwise a space. 0x0a against 0x0b gives "0A*". Both vectors are
    // filled together, so they have the same length.
    auto hex = [](const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& other) {
        QString s;
        for (size_t i = 0; i < bytes.size(); ++i)
            s += QStringLiteral("%1%2").arg(bytes[i], 2, 16, QLatin1Char('0')).arg(bytes[i] != other[i] ? '*' : ' ')
                     .toUpper();
        return s.trimmed();
    };
    QString text;
    for (const DifferingBlock& b : blocks) {
        // Both addresses have four lowercase hex digits and the end is inclusive, so the block at
        // 0x80 reads 0x0080..0x00ff.
        text += QStringLiteral("Block 0x%1..0x%2: %3 byte(s) differ\n")
                    .arg(b.address, 4, 16, QLatin1Char('0'))
                    .arg(b.address + b.length - 1, 4, 16, QLatin1Char('0'))
                    .arg(b.differingBytes);
        for (const DifferingRow& r : b.rows) {
            const QString at = QStringLiteral("%1").arg(r.address, 4, 16, QLatin1Char('0'));
            // Each differing row takes two lines, window first, so the marks line up under each
            // other.
            text += QStringLiteral("  0x%1 window %2\n").arg(at, hex(r.image, r.pager));
            text += QStringLiteral("  0x%1 pager  %2\n").arg(at, hex(r.pager, r.image));
        }
    }
    return text;
}

} // namespace nq
