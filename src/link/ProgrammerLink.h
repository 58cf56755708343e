#pragma once
// What the programming operations need from the serial link: the port of the
// selected entry, the board check, the memory frames and the device-test
// frames. The frame layer provides it through a thin adapter; tests may
// provide it too.
//
// Any member may throw ECommError when the port fails, except
// OpenSelectedPort and CheckBoard, which deal with port errors themselves.

#include "PagerImage.h"

#include <QString>

#include <cstdint>
#include <span>

namespace nq {

class ProgrammerLink {
public:
    virtual ~ProgrammerLink() = default;

    // True while the port is open.
    virtual bool Connected() const = 0;
    // Opens the selected port at 9600 8N1 and purges it. A failure shows
    // "Error opening comm port. Port already in use?" (the port is held
    // elsewhere) or "Error opening comm port." and leaves the port closed.
    // Returns whether the port is open afterwards.
    virtual bool OpenSelectedPort() = 0;
    // Makes `name` the port that the next open or board check uses.
    virtual void SelectPort(const QString& name) = 0;
    // Closes the port if it is open.
    virtual void ClosePort() = 0;
    // Clears both queues of the open port.
    virtual void PurgePort() = 0;

    // Reopens the selected port and sends a zero-length read of address 0
    // with the short polling budget; true if the board answers. Port errors
    // close the port and give false, without a message.
    virtual bool CheckBoard() = 0;
    // When the last CheckBoard failed because this user may not open the
    // port: the message that says so and how to get access. Empty otherwise.
    virtual QString PortRefusalText() const { return {}; }

    // The memory frames (command 0x33); each waits for its complete reply.
    virtual bool ReadMemory(std::span<uint8_t> out, int address, int count) = 0;
    virtual bool WriteMemory(const PagerImage& image, int address, int count) = 0;
    virtual bool VerifyMemory(const PagerImage& image, int address, int count) = 0;

    // A device-test frame (command 0x3B) on the open port; no reply.
    virtual void SendTestCommand(uint8_t subCommand, uint8_t op1, uint8_t op2, uint8_t op3) = 0;
    // The 12-byte board-reset frame in one write, untraced; no reply.
    virtual void SendBoardReset() = 0;

    // Waits while window events go on being processed.
    virtual void PauseWithMessages(int milliseconds) = 0;
};

} // namespace nq
