#pragma once
// The tone spacing rule of the "User" tone system: a new tone must keep a
// distance, relative to every other tone of an enabled call of its channel,
// that depends on the decoder bandwidth.

#include "ToneSlot.h"

#include <QString>

namespace nq {

// tol = bandwidth * 0.001 * 2 + 0.001 in single precision, the bandwidth in
// tenths of a percent (DecoderBandwidth: 1, 3, .. 31). 15 gives 0.031.
float SpacingTolerance(int decoderBandwidth);

struct SpacingVerdict {
    bool pass = true;
    int conflictIndex = -1; // on refusal: call (0..9) or group call (0..4) in the way
    bool operator==(const SpacingVerdict&) const = default;
};

// Examines the other slots of the channel in the order tone 1 of calls
// #1..#10, tone 2 of calls #1..#10, group calls #1..#5, skipping `editing`
// and every slot of a disabled call. With c the new tone and o the other one
// (Hz, single precision) and e = o * tol: c == o passes at once; otherwise
// o - e < c < o + e refuses; the edges pass.
SpacingVerdict CheckToneSpacing(const PagerImage& image, int channel, int tenths, ToneSlotRef editing,
                                int decoderBandwidth);

// The two refusal texts: a tone equal to the other tone of its call, and a
// tone too close to another one.
QString EqualToneMessage(int decoderBandwidth);
QString ToneSpacingMessage(int decoderBandwidth);

} // namespace nq
