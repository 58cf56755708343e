#include "Session.h"

#include "Bookkeeping.h"
#include "FactoryImage.h"

#include <utility>

namespace nq {

Session::Session(QString startupFolder)
    : image_(FactoryImage()), factory_(FactoryImage()), startupFolder_(std::move(startupFolder))
{
    StampModelTag(image_);
    StampProgrammerVersion(image_);
}

} // namespace nq
