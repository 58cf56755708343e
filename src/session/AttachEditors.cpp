#include "AttachEditors.h"

#include "SerialNumber.h"
#include "ViewForm.h"

namespace nq {

// Step 16: the serial-number box shows the image's serial area as text, or
// nothing when the area is blank.
void AttachSerialNumberDisplay(ViewForm& form)
{
    form.AddRefreshStep(refresh_step::kSerialNumber, [&form] {
        const SerialArea area = SerialAreaOf(form.image());
        if (SerialAreaIsBlank(area)) {
            form.edtSerialNo->clear();
            return;
        }
        QByteArray text;
        for (uint8_t b : area) {
            if (b == 0)
                break;
            text.append(static_cast<char>(b));
        }
        form.edtSerialNo->setText(QString::fromLatin1(text));
    });
}

} // namespace nq
