#pragma once
// Production programming starts by scanning: the operator scans a pager's
// serial-number label into the "Serial No." box, the scanner types the
// number and Enter within a moment, and that starts a complete programming
// run with the number. The same number typed by hand starts nothing: a
// scanner types the whole label in well under 250 ms, a person does not.
//
// The box is emptied whenever it takes the focus, so that every scan starts
// on an empty box, also the next one after a run.

#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;

namespace nq {

class FocusEvents;

class SerialScan {
public:
    // Enter after the second character within this time: a scan.
    static constexpr int kScanWindowMs = 250;
    // Numbers this long or shorter never start a run.
    static constexpr int kLongestIgnored = 10;

    // box: edtSerialNo; focusSink: moves the focus to edtNull; program: the
    // production run with the scanned number (surrounding blanks removed).
    SerialScan(QLineEdit& box, FocusEvents& events, std::function<void()> focusSink,
               std::function<void(const QString&)> program);

    // Milliseconds of a steady clock.
    void SetClock(std::function<qint64()> nowMs) { nowMs_ = std::move(nowMs); }

    // Entering the box empties it.
    void edtSerialNoEnter();

    enum class KeyDownResult {
        PassKey,   // not Enter: the box takes the key
        Swallowed, // Enter, nothing to do (short number, or typed by hand)
        Scanned,   // Enter ending a scan: run the production
    };
    // A key going down, with the box's text as it is before the key.
    KeyDownResult edtSerialNoKeyDown(const QKeyEvent& key);
    // The key's character: Enter after a complete number parks the focus on
    // edtNull, ending the box's entry. Returns whether the key is swallowed.
    bool edtSerialNoKeyPress(const QKeyEvent& key);

private:
    bool OnKey(QKeyEvent* key);
    QString Number() const;

    QLineEdit& box_;
    std::function<void()> focusSink_;
    std::function<void(const QString&)> program_;
    std::function<qint64()> nowMs_;
    // When a key went down while the box held one character; none yet
    // means any Enter counts as typed by hand.
    std::optional<qint64> secondKeyMs_;
};

} // namespace nq
