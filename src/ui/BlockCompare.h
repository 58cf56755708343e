#pragma once
// Which blocks of the pager's memory differ from the working image, with the
// bytes, for the look at a failed verify.

#include "PagerImage.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace nq {

// One row of 16 bytes (fewer at the end of the image) in which at least one
// byte differs.
struct DifferingRow {
    int address = 0;
    std::vector<uint8_t> image;
    std::vector<uint8_t> pager;
};

struct DifferingBlock {
    int address = 0;
    int length = 0;
    int differingBytes = 0;
    std::vector<DifferingRow> rows;
};

// The verify blocks: 128 bytes from address 0, the last one 32 bytes.
constexpr int kCompareBlockSize = 128;

// pager holds the pager's addresses 0..kImageSize-1.
std::vector<DifferingBlock> DifferingBlocks(const PagerImage& image, std::span<const uint8_t> pager);
// A plain listing: one heading per block, then image and pager bytes of each
// differing row, the differing bytes marked.
QString DifferingBlocksText(const std::vector<DifferingBlock>& blocks);

} // namespace nq
