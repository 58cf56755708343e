#pragma once
// A ProgrammerLink that passes everything on to another one and remembers
// the last memory frame and whether it failed, so that the operation log can
// name the block an operation stopped at.

#include "ProgrammerLink.h"

#include <optional>

namespace nq {

struct MemoryFrameRecord {
    enum class Kind { Read, Write, Verify };
    Kind kind = Kind::Read;
    int address = 0;
    int count = 0;
    bool ok = true;
};

class FrameRecorder final : public ProgrammerLink {
public:
    explicit FrameRecorder(ProgrammerLink& inner) : inner_(inner) {}

    // The last memory frame since Clear(), if any.
    const std::optional<MemoryFrameRecord>& LastFrame() const { return last_; }
    void Clear() { last_.reset(); }

    bool Connected() const override { return inner_.Connected(); }
    bool OpenSelectedPort() override { return inner_.OpenSelectedPort(); }
    void SelectPort(const QString& name) override { inner_.SelectPort(name); }
    void ClosePort() override { inner_.ClosePort(); }
    void PurgePort() override { inner_.PurgePort(); }
    bool CheckBoard() override { return inner_.CheckBoard(); }
    bool ReadMemory(std::span<uint8_t> out, int address, int count) override
    {
        return Record(MemoryFrameRecord::Kind::Read, address, count,
                      [&] { return inner_.ReadMemory(out, address, count); });
    }
    bool WriteMemory(const PagerImage& image, int address, int count) override
    {
        return Record(MemoryFrameRecord::Kind::Write, address, count,
                      [&] { return inner_.WriteMemory(image, address, count); });
    }
    bool VerifyMemory(const PagerImage& image, int address, int count) override
    {
        return Record(MemoryFrameRecord::Kind::Verify, address, count,
                      [&] { return inner_.VerifyMemory(image, address, count); });
    }
    void SendTestCommand(uint8_t subCommand, uint8_t op1, uint8_t op2, uint8_t op3) override
    {
        inner_.SendTestCommand(subCommand, op1, op2, op3);
    }
    void SendBoardReset() override { inner_.SendBoardReset(); }
    void PauseWithMessages(int milliseconds) override { inner_.PauseWithMessages(milliseconds); }

private:
    template <class Fn>
    bool Record(MemoryFrameRecord::Kind kind, int address, int count, Fn send)
    {
        // Recorded as failed first: a port error thrown from the frame
        // leaves it so.
        last_ = MemoryFrameRecord{kind, address, count, false};
        const bool ok = send();
        last_->ok = ok;
        return ok;
    }

    ProgrammerLink& inner_;
    std::optional<MemoryFrameRecord> last_;
};

} // namespace nq
