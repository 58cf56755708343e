#pragma once
// The programming operations on the frame layer: a ProgrammerLink over a
// FrameLink and its port. Opening the selected port for the user reports
// failures through the given message function.
//
// The operations drive the progress gauge themselves; do not install a
// progress hook on the FrameLink as well.

#include "FrameLink.h"
#include "ProgrammerLink.h"

#include <functional>

namespace nq {

class FrameProgrammerLink final : public ProgrammerLink {
public:
    FrameProgrammerLink(FrameLink& link, std::function<void(const QString&)> showMessage);

    bool Connected() const override;
    bool OpenSelectedPort() override;
    void SelectPort(const QString& name) override;
    void ClosePort() override;
    void PurgePort() override;
    bool CheckBoard() override;
    QString PortRefusalText() const override;
    bool ReadMemory(std::span<uint8_t> out, int address, int count) override;
    bool WriteMemory(const PagerImage& image, int address, int count) override;
    bool VerifyMemory(const PagerImage& image, int address, int count) override;
    void SendTestCommand(uint8_t subCommand, uint8_t op1, uint8_t op2, uint8_t op3) override;
    void SendBoardReset() override;
    void PauseWithMessages(int milliseconds) override;

    FrameLink& Link() { return link_; }

private:
    FrameLink& link_;
    std::function<void(const QString&)> showMessage_;
};

} // namespace nq
