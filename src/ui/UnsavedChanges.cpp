#include "UnsavedChanges.h"

#include "ImageLayout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace nq {

// Left out of the comparison is what the program writes by itself and the
// user never edits: the pager's own header (Read and Write take it from the
// pager), the serial-number area (Read, Write and the production run take it
// from the pager or the scanner) and the checksum, model string and version
// stamp (Save and Write refresh them).
bool UnsavedChanges::IsCompared(int offset)
{
    if (offset < layout::kHeader + layout::kHeaderSize)
        return false;
    if (offset >= layout::kSerialArea && offset < layout::kSerialArea + layout::kSerialAreaSize)
        return false;
    if (offset >= layout::kChecksum && offset < layout::kVersionStamp + 2)
        return false;
    return true;
}

bool UnsavedChanges::IsModified() const
{
    for (int offset = 0; offset < kImageSize; ++offset)
        if (image_.byte(offset) != saved_.byte(offset) && IsCompared(offset))
            return true;
    return false;
}

AfterUserInput::AfterUserInput(QObject* parent, std::function<void()> check)
    : QObject(parent), check_(std::move(check))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool AfterUserInput::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::FocusOut:
        if (!queued_) {
            queued_ = true;
            // After the event has been handled, and the editor has stored.
            QTimer::singleShot(0, this, [this] {
                queued_ = false;
                check_();
            });
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace nq
