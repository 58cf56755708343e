#pragma once
#include "PagerImage.h"

namespace nq {

// The factory contents built into the program: the working image starts as
// this, and "Restore all factory settings" copies it over the working image.
// Its checksum bytes hold FF FF (not a valid checksum).
PagerImage FactoryImage();

} // namespace nq
