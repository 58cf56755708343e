#pragma once
// Function switch duties of a channel: per switch (0..7 = SW-A..SW-H) a
// header flag saying whether the switch takes part on the channel, and per
// switch and call the flag saying whether the switch serves that call.

#include "ImageLayout.h"
#include "PagerImage.h"

namespace nq {

// Header box of a switch: checked when its bit of DutyEnableByte is 0.
bool DutyHeaderChecked(const PagerImage& image, int channel, int sw);
void SetDutyHeader(PagerImage& image, int channel, int sw, bool checked);

// Box of a switch for one call or group call: checked when its bit is 1.
// Only that bit is written.
bool DutyChecked(const PagerImage& image, int channel, int sw, CallRef call);
void SetDuty(PagerImage& image, int channel, int sw, CallRef call, bool checked);

// A call's box of a switch is enabled only while the call is on and the
// switch's header box is checked.
bool DutyBoxEnabled(const PagerImage& image, int channel, int sw, CallRef call);

} // namespace nq
