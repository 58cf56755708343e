#include "Session.h"

#include "Bookkeeping.h"
#include "FactoryImage.h"
#include "Synthesizer.h"

#include <utility>

namespace nq {

Session::Session(QString startupFolder)
    : image_(FactoryImage()), factory_(FactoryImage()), startupFolder_(std::move(startupFolder))
{
    StampModelTag(image_);
    StampProgrammerVersion(image_);
}

ReceiverPresetResult Session::ApplyReceiverPresets(int bandClass)
{
    return nq::ApplyReceiverPresets(image_, bandClass, KnownSerialGroup);
}

ReceiverPresetResult Session::ApplyReceiverPresets()
{
    return ApplyReceiverPresets(ReceiverBandClass(image_));
}

void Session::TakePagerSerialArea(std::span<const uint8_t, 16> area)
{
    StoreSerialArea(image_, area);
    KnownSerialGroup = IsKnownSerialGroup(area);
}

} // namespace nq
