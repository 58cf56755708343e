#pragma once
// The frame exchange over one port: build a frame, trace it, send it, wait
// for the reply byte by byte and check it. Exchanges run one at a time;
// while a reply is awaited pending events keep being processed.
//
// Failures of the exchange itself (no reply within a byte's budget, a wrong
// sum, a wrong acknowledgement, data that differs) return false and leave
// both queues empty. Port failures are ECommError and end the operation
// (CheckBoard alone catches them).

#include "CommandFrame.h"
#include "CommPort.h"
#include "LinkClock.h"
#include "TraceSink.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace nq {

class PagerImage;

enum class TraceDirection { Sent, Received };

class FrameLink {
public:
    // The clock defaults to the system clock; port and clock must outlive the link.
    explicit FrameLink(CommPort& port, LinkClock* clock = nullptr);

    CommPort& port() { return port_; }
    void SetClock(LinkClock* clock);
    LinkClock& clock() { return *clock_; }

    // Set only while a board is probed: the finer polling budget.
    void SetFastPoll(bool on) { fastPoll_ = on; }
    bool FastPoll() const { return fastPoll_; }

    // The port that CheckBoard (re)opens and that device tests open when
    // no port is open.
    void SetSelectedPort(const QString& name) { selectedPort_ = name; }
    QString SelectedPort() const { return selectedPort_; }

    // nullptr: no trace.
    void SetTraceSink(TraceSink* sink) { trace_ = sink; }

    // Every ReadMemory, WriteMemory and VerifyMemory adds its start address
    // to the counter before sending, and the hook gets the new value (the
    // progress gauge position).
    void SetProgressHook(std::function<void(int)> hook) { progress_ = std::move(hook); }
    void ResetProgressCounter(int value) { progressCounter_ = value; }
    int ProgressCounter() const { return progressCounter_; }

    // How device tests and the board reset open a closed port. The default
    // opens the selected port silently; the window installs one that tells
    // the user why the port could not be opened.
    void SetPortOpener(std::function<void()> opener) { opener_ = std::move(opener); }

    // Reads count (0..255) bytes at address into buffer; polling factor 2
    // with the fast-poll flag, else 5. The buffer is written only when the
    // reply's sum matches.
    bool ReadMemory(uint8_t command, uint8_t* buffer, int address, int count);
    // Sends image bytes address .. address+count-1; true on the exact acknowledgement.
    bool WriteMemory(const PagerImage& image, int address, int count);
    // Reads the same range back and compares it with the image.
    bool VerifyMemory(const PagerImage& image, int address, int count);

    // A device-test frame (sub-command 1..4, three operands); opens the port
    // first when it is closed, reads no reply, leaves the port open.
    void SendTestCommand(uint8_t subCommand, uint8_t op1, uint8_t op2, uint8_t op3);
    // The 12-byte board reset, untraced; opens the port when closed and
    // always leaves it closed.
    void SendBoardReset();

    // True if a pager answers on the selected port: fast poll on, port
    // reopened 9600 8N1 and purged, a zero-length read of address 0, fast
    // poll off. Port errors are caught: the port is closed and the answer is
    // false. On success the port stays open.
    bool CheckBoard();
    // Why the last CheckBoard could not open the port; empty when it could.
    const std::optional<ECommError>& LastCheckOpenError() const { return lastCheckOpenError_; }

    // Waits ms milliseconds on the link's clock, processing pending events.
    void PauseWithMessages(int ms);

    // Receives n bytes. Each byte may take 101 x 10 x factor ms of silence,
    // and the whole reply at most ReplyLimitMs; when a byte does not come in
    // time both queues are purged and the wait fails. A complete reply is
    // traced as received.
    bool WaitReply(uint8_t* buffer, int n, int factor);

    void TraceFrame(const uint8_t* bytes, int count, TraceDirection direction);

    static constexpr int kChecksPerByte = 101;
    static constexpr int kTickMs = 10;
    static constexpr int kFastFactor = 2;
    static constexpr int kNormalFactor = 5;
    static int ByteBudgetMs(int factor) { return kChecksPerByte * kTickMs * factor; }
    // Time on the wire of n bytes at 9600 baud, 10 bits each, rounded up.
    static qint64 WireTimeMs(int n) { return (qint64(n) * 10 * 1000 + kLinkBaudRate - 1) / kLinkBaudRate; }
    // The limit of one reply: a byte's budget for the board to start
    // answering, plus ten times the reply's wire time.
    static constexpr int kReplyWireMultiple = 10;
    static qint64 ReplyLimitMs(int n, int factor) { return ByteBudgetMs(factor) + kReplyWireMultiple * WireTimeMs(n); }

private:
    void AdvanceProgress(int address);
    // Traces the frame and writes it when the port is open.
    void Send(const CommandFrame& frame);
    // Reads and sum-checks a reply of count data bytes into reply.
    bool ReceiveReadReply(std::vector<uint8_t>& reply, int count, int factor);
    void OpenSelectedPortIfClosed();
    void PurgeAfterFailure();

    CommPort& port_;
    LinkClock* clock_;
    TraceSink* trace_ = nullptr;
    std::function<void(int)> progress_;
    std::function<void()> opener_;
    QString selectedPort_;
    int progressCounter_ = 0;
    bool fastPoll_ = false;
    std::optional<ECommError> lastCheckOpenError_;
};

} // namespace nq
