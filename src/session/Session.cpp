/*
 * Builds a session from the factory image and carries out the changes that the operations and
 * editors share, all on image_ and the run-time fields.
 */
#include "Session.h"

#include "Bookkeeping.h"
#include "FactoryImage.h"
#include "SettingPage.h"
#include "Synthesizer.h"

#include <utility>

namespace nq {

Session::Session(QString startupFolder)
    : image_(FactoryImage()), factory_(FactoryImage()), startupFolder_(std::move(startupFolder))
{
    // Only the working image is stamped; factory_ keeps the bytes FactoryImage gave it until a
    // restore adapts it.
    StampModelTag(image_);
    StampProgrammerVersion(image_);
}

ReceiverPresetResult Session::ApplyReceiverPresets(int bandClass)
{
    // Uses KnownSerialGroup as it stands, so TakePagerSerialArea must have run for the presets to
    // reflect a pager's serial number.
    return nq::ApplyReceiverPresets(image_, bandClass, KnownSerialGroup);
}

ReceiverPresetResult Session::ApplyReceiverPresets()
{
    return ApplyReceiverPresets(ReceiverBandClass(image_));
}

OneChannelEffects Session::SwitchOneChannel(bool on)
{
    ApplyWrites(image_, OneChannelClick(on));
    OneChannelEffects effects;
    if (!on)
        return effects;
    // Reached only when switching on. Each remembered one-channel item rewrites its switch's mode
    // byte; an item outside kOneChannelModeItems leaves that byte and its effect empty.
    for (int s = 0; s < 4; ++s) {
        const int item = OneChannelModes[size_t(s)];
        if (item < 0 || item >= int(kOneChannelModeItems.size()))
            continue;
        const int at = layout::FunctionSwitchOffset(s);
        const SwitchModeEffect e = OneChannelModeClick(image_.byte(at), item);
        image_.setByte(at, e.byte);
        effects[size_t(s)] = e;
    }
    return effects;
}

void Session::TakePagerSerialArea(std::span<const uint8_t, 16> area)
{
    StoreSerialArea(image_, area);
    KnownSerialGroup = IsKnownSerialGroup(area);
}

} // namespace nq
