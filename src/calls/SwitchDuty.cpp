/*
 * Reads and sets a channel's function switch duties in the pager image, one bit per flag found
 * through the layout. The header flag is stored inverted; the per-call flag is stored as is.
 */
#include "SwitchDuty.h"

#include "CallEntry.h"

namespace nq {

namespace {
bool Bit(const PagerImage& image, BitRef b) { return GetImageBits(image, b.offset, b.bit) != 0; }
void SetBit(PagerImage& image, BitRef b, bool v) { SetImageBits(image, b.offset, b.bit, v ? 1u : 0u); }
} // namespace

bool DutyHeaderChecked(const PagerImage& image, int channel, int sw)
{
    // The stored bit is inverted: 0 means checked, so SetDutyHeader writes the negation.
    return !Bit(image, layout::DutyEnableBit(channel, sw));
}

void SetDutyHeader(PagerImage& image, int channel, int sw, bool checked)
{
    SetBit(image, layout::DutyEnableBit(channel, sw), !checked);
}

bool DutyChecked(const PagerImage& image, int channel, int sw, CallRef call)
{
    return Bit(image, layout::DutyBit(channel, sw, call));
}

void SetDuty(PagerImage& image, int channel, int sw, CallRef call, bool checked)
{
    SetBit(image, layout::DutyBit(channel, sw, call), checked);
}

bool DutyBoxEnabled(const PagerImage& image, int channel, int sw, CallRef call)
{
    // This combines the call's enable bit with the switch header, matching dutyBoxEnabled in
    // CallRowStateOf.
    return CallEnabled(image, channel, call) && DutyHeaderChecked(image, channel, sw);
}

} // namespace nq
