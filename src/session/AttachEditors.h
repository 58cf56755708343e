#pragma once

namespace nq {

class ViewForm;

// The serial-number box's refresh step: the image's serial area as text,
// or nothing when the area is blank.
void AttachSerialNumberDisplay(ViewForm& form);

} // namespace nq
