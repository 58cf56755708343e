#pragma once
// The bottom-bar device tests (vibrator, alert), the board reset and the
// start-up probe that looks for the board on every listed port. None of
// them touches the working image or the progress window.

#include "ECommError.h"
#include "OperationView.h"
#include "ProgrammerLink.h"

#include <QStringList>

namespace nq {

class DeviceTests {
public:
    // Button tags of the bottom bar.
    static constexpr int kVibratorOnTag = 1;
    static constexpr int kVibratorOffTag = 2;
    static constexpr int kAlertOnTag = 3;
    static constexpr int kAlertOffTag = 4;

    DeviceTests(ProgrammerLink& link, OperationView& view);

    // Vibrator buttons: sub-command = tag (1 on, 2 off), operands 0, 0, 0.
    void VibratorTest(int tag);
    // Alert buttons: tag 3 sends alert-off, then alert-on for channel
    // channelIndex + 1 and call callIndex + 1 (11..15 are the group calls);
    // tag 4 sends alert-off.
    void AlertTest(int tag, int channelIndex, int callIndex);
    // Sends the board-reset frame on the selected port and closes the port,
    // whether it was open before or not.
    void ResetBoard();

    // Tries the entries of the port table in order; the first on which the
    // board answers is selected in the port list and left open. Returns the
    // index of the answering entry, or -1 after the not-responding warning.
    int StartupProbe(const QStringList& portTable);

private:
    void Send(int subCommand, int op1, int op2, int op3);
    void EndOnCommError(const ECommError& error);

    ProgrammerLink& link_;
    OperationView& view_;
};

} // namespace nq
