/*
 * Adapts FrameLink to the ProgrammerLink interface, mostly by forwarding each call. It adds a user
 * message when the selected port will not open, a size check on the read target, and the text of a
 * permission refusal from the last board check.
 */
#include "FrameProgrammerLink.h"

#include "CommPort.h"
#include "PortPermission.h"

namespace nq {

FrameProgrammerLink::FrameProgrammerLink(FrameLink& link, std::function<void(const QString&)> showMessage)
    : link_(link), showMessage_(std::move(showMessage))
{
    // Device tests open a closed port the way the user expects: with a
    // message when it cannot be done.
    link_.SetPortOpener([this] { OpenSelectedPort(); });
}

bool FrameProgrammerLink::Connected() const
{
    return link_.port().GetConnected();
}

bool FrameProgrammerLink::OpenSelectedPort()
{
    // OpenLinkPort yields an error only when the open fails; with no message function set, the
    // failure is still returned but nothing is shown.
    if (const auto error = OpenLinkPort(link_.port(), link_.SelectedPort())) {
        if (showMessage_)
            showMessage_(OpenPortFailureMessage(*error, link_.SelectedPort()));
        return false;
    }
    return true;
}

void FrameProgrammerLink::SelectPort(const QString& name)
{
    link_.SetSelectedPort(name);
}

void FrameProgrammerLink::ClosePort()
{
    link_.port().CloseCommPort();
}

void FrameProgrammerLink::PurgePort()
{
    link_.port().PurgeCommPort();
}

bool FrameProgrammerLink::CheckBoard()
{
    return link_.CheckBoard();
}

QString FrameProgrammerLink::PortRefusalText() const
{
    const auto& error = link_.LastCheckOpenError();
    // Empty unless the last CheckBoard failed to open the port with a permission denial; other
    // open failures give no text.
    if (!error || !IsPermissionDenied(*error))
        return {};
    return OpenPortFailureMessage(*error, link_.SelectedPort());
}

bool FrameProgrammerLink::ReadMemory(std::span<uint8_t> out, int address, int count)
{
    // A span shorter than count is refused before anything is sent, so the progress counter stays
    // as it was.
    if (int(out.size()) < count)
        return false;
    return link_.ReadMemory(frame::kMemoryCommand, out.data(), address, count);
}

bool FrameProgrammerLink::WriteMemory(const PagerImage& image, int address, int count)
{
    return link_.WriteMemory(image, address, count);
}

bool FrameProgrammerLink::VerifyMemory(const PagerImage& image, int address, int count)
{
    return link_.VerifyMemory(image, address, count);
}

void FrameProgrammerLink::SendTestCommand(uint8_t subCommand, uint8_t op1, uint8_t op2, uint8_t op3)
{
    link_.SendTestCommand(subCommand, op1, op2, op3);
}

void FrameProgrammerLink::SendBoardReset()
{
    link_.SendBoardReset();
}

void FrameProgrammerLink::PauseWithMessages(int milliseconds)
{
    link_.PauseWithMessages(milliseconds);
}

} // namespace nq
