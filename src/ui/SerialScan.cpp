#include "SerialScan.h"

#include "FocusEvents.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

namespace nq {

namespace {
qint64 SteadyNowMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}
} // namespace

SerialScan::SerialScan(QLineEdit& box, FocusEvents& events, std::function<void()> focusSink,
                       std::function<void(const QString&)> program)
    : box_(box), focusSink_(std::move(focusSink)), program_(std::move(program)), nowMs_(SteadyNowMs)
{
    events.OnEnter(&box_, [this] { edtSerialNoEnter(); });
    events.OnKeyPress(&box_, [this](QKeyEvent* key) { return OnKey(key); });
}

QString SerialScan::Number() const
{
    return box_.text().trimmed();
}

void SerialScan::edtSerialNoEnter()
{
    box_.clear();
}

SerialScan::KeyDownResult SerialScan::edtSerialNoKeyDown(const QKeyEvent& key)
{
    const qsizetype n = Number().size();
    if (n == 1)
        secondKeyMs_ = nowMs_();
    if (!IsEnterKey(&key))
        return KeyDownResult::PassKey;
    if (n <= kLongestIgnored)
        return KeyDownResult::Swallowed;
    if (!secondKeyMs_ || nowMs_() - *secondKeyMs_ >= kScanWindowMs) {
        // Typed by hand: nothing is programmed.
        box_.setFocus(Qt::OtherFocusReason);
        return KeyDownResult::Swallowed;
    }
    return KeyDownResult::Scanned;
}

bool SerialScan::edtSerialNoKeyPress(const QKeyEvent& key)
{
    if (!IsEnterKey(&key) || Number().size() <= kLongestIgnored)
        return false;
    focusSink_();
    return true;
}

// Qt delivers the key going down and its character as one event. For an
// Enter that ends a scan the character part comes first here: it parks the
// focus on edtNull before the run starts, so that the run's last step, the
// focus back to the box, enters the box afresh and empties it for the next
// scan.
bool SerialScan::OnKey(QKeyEvent* key)
{
    const QString number = Number();
    const KeyDownResult down = edtSerialNoKeyDown(*key);
    if (down == KeyDownResult::PassKey)
        return false;
    edtSerialNoKeyPress(*key);
    if (down == KeyDownResult::Scanned)
        program_(number);
    return true;
}

} // namespace nq
