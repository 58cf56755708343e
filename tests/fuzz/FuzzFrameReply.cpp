// Whatever bytes come from the port, an exchange ends (success or failure)
// within its limits, writes the caller's buffer only with a reply whose sum
// matches, and leaves no stray input behind a failure.
//
// Input: byte 0 picks the exchange, byte 1 its count, byte 2 the gap in
// 100 ms steps between chunks of the reply; the rest arrives from the port,
// in chunks of (byte 3 % 8) + 1 bytes.

#include "CommandFrame.h"
#include "FactoryImage.h"
#include "FrameLink.h"
#include "LinkClock.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

using namespace nq;

namespace {

class ScriptedPort final : public CommPort {
public:
    void OpenCommPort() override { open = true; }
    void CloseCommPort() override { open = false; }
    void SetBaudRate(int) override {}
    int GetBaudRate() const override { return kLinkBaudRate; }
    void SetCommPort(const QString&) override {}
    QString GetCommPort() const override { return QStringLiteral("FUZZ"); }
    void SetCharFormat(const CharFormat&) override {}
    CharFormat GetCharFormat() const override { return {}; }
    bool GetConnected() const override { return open; }
    void WriteBuffer(const uint8_t*, int) override {}
    uint8_t ReadByte() override
    {
        if (input.empty())
            std::abort(); // the link read a byte nobody announced
        const uint8_t b = input.front();
        input.pop_front();
        return b;
    }
    int BytesAvailable() override { return static_cast<int>(input.size()); }
    void PurgeCommPort() override
    {
        input.clear();
        arriving.clear();
    }
    bool WaitForInput(int) override { return !input.empty(); }

    bool open = true;
    std::deque<uint8_t> input;
    std::deque<uint8_t> arriving;
};

// Time passes only in waits; a chunk arrives every gap milliseconds.
class ScriptedClock final : public LinkClock {
public:
    ScriptedClock(qint64 gap, size_t chunk) : gap_(gap), chunk_(chunk) {}
    qint64 NowMs() override { return now_; }
    void WaitForInput(CommPort& p, int ms) override
    {
        auto& port = static_cast<ScriptedPort&>(p);
        if (!port.arriving.empty() && gap_ <= ms) {
            now_ += gap_;
            for (size_t i = 0; i < chunk_ && !port.arriving.empty(); ++i) {
                port.input.push_back(port.arriving.front());
                port.arriving.pop_front();
            }
        } else {
            now_ += ms;
        }
    }
    void Pause(int ms) override { now_ += ms; }

private:
    qint64 gap_;
    size_t chunk_;
    qint64 now_ = 0;
};

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int op = data[0] % 4;
    const int count = data[1] % 129;
    ScriptedPort port;
    ScriptedClock clock(qint64(data[2] % 64) * 100, size_t(data[3] % 8) + 1);
    port.arriving.assign(data + 4, data + size);
    FrameLink link(port, &clock);
    const PagerImage image = FactoryImage();
    const int address = std::min(int(data[1]) * 8, kImageSize - count);

    bool ok = false;
    int expected = 0;
    switch (op) {
    case 0: {
        std::vector<uint8_t> buffer(size_t(count) + 1, 0xA5);
        ok = link.ReadMemory(frame::kMemoryCommand, buffer.data(), address, count);
        expected = frame::ReadReplySize(count);
        const std::vector<uint8_t> reply(data + 4, data + 4 + std::min<size_t>(size - 4, size_t(expected)));
        if (ok) {
            Check(int(reply.size()) == expected && ReadReplySumMatches(reply, count), "a read passed with a wrong sum");
            Check(std::equal(buffer.begin(), buffer.begin() + count, reply.begin() + frame::kOperandOffset),
                  "a read gave other data than the reply's");
        } else {
            Check(std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == 0xA5; }),
                  "a failed read wrote the buffer");
        }
        break;
    }
    case 1:
        ok = link.WriteMemory(image, address, std::min(count, frame::kMaxWriteData));
        expected = frame::kWriteAckSize;
        if (ok)
            Check(size >= 4 + frame::kWriteAck.size() && std::equal(frame::kWriteAck.begin(), frame::kWriteAck.end(), data + 4),
                  "a write passed without the acknowledgement");
        break;
    case 2:
        ok = link.VerifyMemory(image, address, count);
        expected = frame::ReadReplySize(count);
        break;
    default:
        ok = link.CheckBoard();
        expected = frame::ReadReplySize(0);
        break;
    }
    if (!ok)
        Check(port.BytesAvailable() == 0, "a failed exchange left input behind");
    // No exchange outlives its limit by more than one wait.
    Check(clock.NowMs() <= FrameLink::ReplyLimitMs(expected, FrameLink::kNormalFactor) + 64 * 100,
          "an exchange outlived its limit");
    return 0;
}
