/*
 * Runs one request/reply exchange at a time over a CommPort: each memory operation checks its
 * arguments, advances the progress counter, sends a frame, then waits for a reply of fixed size
 * and checks it. Time goes through a LinkClock, so a replaced clock can run the waits without real
 * delay. Exchange failures return false after purging the port; ECommError from the port passes
 * through every method except CheckBoard, which catches it.
 */
#include "FrameLink.h"

#include "PagerImage.h"

#include <algorithm>
#include <vector>

namespace nq {

FrameLink::FrameLink(CommPort& port, LinkClock* clock)
    : port_(port), clock_(clock ? clock : &SystemLinkClock::Instance())
{
}

void FrameLink::SetClock(LinkClock* clock)
{
    // A null clock falls back to the system clock, so clock_ is never null.
    clock_ = clock ? clock : &SystemLinkClock::Instance();
}

void FrameLink::AdvanceProgress(int address)
{
    // Adds the start address, not the count: reads at 0, 64 and 128 take a counter starting at 0
    // to 0, 64 and 192.
    progressCounter_ += address;
    if (progress_)
        progress_(progressCounter_);
}

void FrameLink::Send(const CommandFrame& frame)
{
    // The frame is traced even when the port is closed and nothing is written.
    TraceFrame(frame.data(), frame.size(), TraceDirection::Sent);
    if (port_.GetConnected())
        port_.WriteBuffer(frame.data(), frame.size());
}

void FrameLink::PurgeAfterFailure()
{
    // Whatever else is queued belongs to the failed exchange; left there it
    // would be taken for the start of the next reply.
    if (port_.GetConnected())
        port_.PurgeCommPort();
}

bool FrameLink::WaitReply(uint8_t* buffer, int n, int factor)
{
    if (!port_.GetConnected())
        return false;
    const qint64 budget = ByteBudgetMs(factor);
    // Each byte has its budget of silence, and the whole reply a limit, so
    // that a device trickling one byte just inside every budget cannot keep
    // an operation going for an hour.
    const qint64 replyDeadline = clock_->NowMs() + ReplyLimitMs(n, factor);
    for (int got = 0; got < n;) {
        // The silence budget restarts whenever data arrive but never passes the reply deadline; at
        // factor 5 each gap may last 5050 ms, and the whole reply 5050 ms plus ten times its wire
        // time.
        const qint64 deadline = std::min(clock_->NowMs() + budget, replyDeadline);
        int available = 0;
        while ((available = port_.BytesAvailable()) == 0) {
            const qint64 left = deadline - clock_->NowMs();
            if (left <= 0) {
                // Purging on timeout keeps the partial reply from being read as the start of the
                // next one.
                port_.PurgeCommPort();
                return false;
            }
            clock_->WaitForInput(port_, static_cast<int>(left));
        }
        // Takes everything already queued, up to n, then goes back to waiting for the rest.
        for (; available > 0 && got < n; --available)
            buffer[got++] = port_.ReadByte();
    }
    TraceFrame(buffer, n, TraceDirection::Received);
    return true;
}

bool FrameLink::ReceiveReadReply(std::vector<uint8_t>& reply, int count, int factor)
{
    reply.assign(static_cast<size_t>(frame::ReadReplySize(count)), 0);
    if (!WaitReply(reply.data(), static_cast<int>(reply.size()), factor))
        return false;
    if (!ReadReplySumMatches(reply, count)) {
        PurgeAfterFailure();
        return false;
    }
    return true;
}

bool FrameLink::ReadMemory(uint8_t command, uint8_t* buffer, int address, int count)
{
    // A count of 0 with a null buffer is allowed; CheckBoard uses it to ask for a 15-byte reply
    // that carries no data.
    if (count < 0 || count > 255 || address < 0 || address > 0xFFFF || (count > 0 && !buffer))
        return false;
    AdvanceProgress(address);
    Send(CommandFrame::Read(static_cast<uint16_t>(address), static_cast<uint8_t>(count), command));
    std::vector<uint8_t> reply;
    if (!ReceiveReadReply(reply, count, fastPoll_ ? kFastFactor : kNormalFactor))
        return false;
    // The data start at byte 13, after header, command, sub-command and length.
    std::copy_n(reply.begin() + frame::kOperandOffset, count, buffer);
    return true;
}

bool FrameLink::WriteMemory(const PagerImage& image, int address, int count)
{
    if (count < 0 || count > frame::kMaxWriteData || address < 0 || address + count > kImageSize)
        return false;
    AdvanceProgress(address);
    Send(CommandFrame::Write(static_cast<uint16_t>(address),
                             image.bytes().subspan(static_cast<size_t>(address), static_cast<size_t>(count))));
    std::array<uint8_t, frame::kWriteAckSize> ack{};
    if (!WaitReply(ack.data(), frame::kWriteAckSize, kNormalFactor))
        return false;
    // Anything but the one fixed acknowledgement fails the write, even a reply with a valid sum.
    if (ack != frame::kWriteAck) {
        PurgeAfterFailure();
        return false;
    }
    return true;
}

bool FrameLink::VerifyMemory(const PagerImage& image, int address, int count)
{
    if (count < 0 || count > 255 || address < 0 || address + count > kImageSize)
        return false;
    AdvanceProgress(address);
    Send(CommandFrame::Read(static_cast<uint16_t>(address), static_cast<uint8_t>(count)));
    std::vector<uint8_t> reply;
    if (!ReceiveReadReply(reply, count, kNormalFactor))
        return false;
    const auto data = std::span<const uint8_t>(reply).subspan(frame::kOperandOffset, static_cast<size_t>(count));
    const auto expected = image.bytes().subspan(static_cast<size_t>(address), static_cast<size_t>(count));
    if (!std::equal(data.begin(), data.end(), expected.begin())) {
        PurgeAfterFailure();
        return false;
    }
    return true;
}

void FrameLink::OpenSelectedPortIfClosed()
{
    if (port_.GetConnected())
        return;
    // An installed opener takes precedence; without one, OpenLinkPort opens the selected port.
    if (opener_)
        opener_();
    else
        OpenLinkPort(port_, selectedPort_);
}

void FrameLink::SendTestCommand(uint8_t subCommand, uint8_t op1, uint8_t op2, uint8_t op3)
{
    OpenSelectedPortIfClosed();
    Send(CommandFrame::Test(subCommand, op1, op2, op3));
}

void FrameLink::SendBoardReset()
{
    OpenSelectedPortIfClosed();
    const CommandFrame reset = CommandFrame::BoardReset();
    if (port_.GetConnected())
        port_.WriteBuffer(reset.data(), reset.size());
    port_.CloseCommPort();
}

bool FrameLink::CheckBoard()
{
    fastPoll_ = true;
    bool answered = false;
    // Cleared first, so LastCheckOpenError describes only this call.
    lastCheckOpenError_.reset();
    try {
        try {
            port_.SetupPort(kLinkBaudRate, selectedPort_, kLinkFormat);
        } catch (const ECommError& error) {
            // Only a SetupPort failure is recorded; the rethrow sends it to the outer handler,
            // which closes the port.
            lastCheckOpenError_ = error;
            throw;
        }
        port_.PurgeCommPort();
        answered = ReadMemory(frame::kMemoryCommand, nullptr, 0, 0);
    } catch (const ECommError&) {
        try {
            port_.CloseCommPort();
        } catch (const ECommError&) {
            // Closed or not, the board did not answer.
        }
        answered = false;
    }
    // Reset on both the success path and the caught-error path, so later reads use factor 5.
    fastPoll_ = false;
    return answered;
}

void FrameLink::PauseWithMessages(int ms)
{
    clock_->Pause(ms);
}

void FrameLink::TraceFrame(const uint8_t* bytes, int count, TraceDirection direction)
{
    if (!trace_ || count <= 0)
        return;
    const QString text = TraceText(std::span<const uint8_t>(bytes, static_cast<size_t>(count)));
    // Sent text replaces the trace and received text is appended, so the trace holds the last
    // frame sent and the replies after it.
    if (direction == TraceDirection::Sent)
        trace_->ReplaceSendText(text);
    else
        trace_->AppendReceiveText(text);
}

} // namespace nq
