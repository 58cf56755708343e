#pragma once
// The few places where one editor family runs another family's handler
// (a tone-system change re-runs the duration edits, a decoder-bandwidth
// change re-checks the tones, ...). Each family fills the entries it owns
// when it is attached to the window; a caller checks an entry before use.

#include "Session.h"

#include <array>
#include <functional>

namespace nq {

struct EditorLinks {
    // Calls and tones: the tone leave processing over the F1/F2 re-check
    // order (calls #1..#8 tone 1 and 2, then group calls #1..#4).
    std::function<void()> recheckTones;
    // Calls and tones: run after "Enable Fixed Alert Time" has written
    // byte 410. Switched off, the fixed alert times of F1 and F2 go back to
    // STD and are shown again; either way the rows of F1 and F2 enable their
    // alert-time controls by the new setting.
    std::function<void()> refreshAlertTimes;
    // Decoder timing: the leave processing of "Tone2 Duration" then of
    // "Group Call Duration", as they stand.
    std::function<void()> runToneDurationExits;
    // Receiver: shows the squelch values the receiver presets have just
    // written into the image (the narrow band's only when written).
    std::function<void(bool narrowBandWritten)> showReceiverPresets;
    // Setting page: shows "One Channel" ticked after the session switched
    // to it, with the effects of the one-channel mode lists.
    std::function<void(const OneChannelEffects&)> showOneChannel;
    // Setting page: the remembered selections of the SW-A..SW-D mode lists
    // (the one-channel set when oneChannel, else the multi-channel set).
    std::function<void(bool oneChannel, const std::array<int, 4>& selections)> rememberSwitchModes;
};

} // namespace nq
