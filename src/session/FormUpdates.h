#pragma once
// What the programming operations tell the session's form when they have
// changed the session behind its back, so that the form shows it (and makes
// the corrections its refresh makes). The window and the command-line tool
// hand their form to the operations; runs without a form (a read into an
// image of its own, the boards of a production station) have none.

#include "Session.h"

namespace nq {

class FormUpdates {
public:
    virtual ~FormUpdates() = default;
    // The working image was replaced (a Read): every control from it.
    virtual void ImageReplaced() = 0;
    // The receiver presets were written into the working image: the
    // wide-band squelch values, and the narrow-band ones when written too.
    virtual void ReceiverPresetsWritten(bool narrowBandWritten) = 0;
    // The session turned the working image into a single-channel
    // configuration: "One Channel" ticked and its mode lists.
    virtual void OneChannelSwitched(const OneChannelEffects& effects) = 0;
};

} // namespace nq
