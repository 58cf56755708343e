#pragma once
// A port with the simulated board behind it, inside the process: what is
// written goes to the board, its replies come back as input, at once or
// paced like a 9600-baud line. It keeps the port's rules (code 6 for a
// rename while open, 7 for I/O while closed, 8 for a port that cannot be
// opened) and can play an adapter that is unplugged or held by another
// program.

#include "BoardSimulator.h"
#include "CommPort.h"
#include "WirePacer.h"

#include <memory>

namespace nq {

class SimulatedCommPort final : public CommPort {
public:
    // Owns a board of its own.
    SimulatedCommPort();
    // Uses the given board, which must outlive the port.
    explicit SimulatedCommPort(BoardSimulator& board);

    BoardSimulator& Board() { return *board_; }

    // Replies at the pace of a 9600-baud line (off: at once).
    void SetPacing(bool on);
    bool Pacing() const { return pacer_.ByteTime() != 0; }

    // Unplugged: opening fails with code 8, and an open port is lost at its
    // next operation (which throws once, then code 7 as for any closed port).
    void SetPresent(bool present);
    // Held by another program: opening fails with code 8.
    void SetHeldElsewhere(bool held) { heldElsewhere_ = held; }

    void OpenCommPort() override;
    void CloseCommPort() override;
    void SetBaudRate(int baud) override;
    int GetBaudRate() const override { return baud_; }
    void SetCommPort(const QString& name) override;
    QString GetCommPort() const override { return name_; }
    void SetCharFormat(const CharFormat& format) override { format_ = format; }
    CharFormat GetCharFormat() const override { return format_; }
    bool GetConnected() const override { return open_; }

    void WriteBuffer(const uint8_t* data, int count) override;
    uint8_t ReadByte() override;
    int BytesAvailable() override;
    void PurgeCommPort() override;
    bool WaitForInput(int ms) override;

private:
    void RequireOpen(uint8_t codeIfLost);

    std::unique_ptr<BoardSimulator> owned_;
    BoardSimulator* board_;
    WirePacer pacer_;
    QString name_ = QStringLiteral("COM1");
    int baud_ = kLinkBaudRate;
    CharFormat format_;
    bool open_ = false;
    bool present_ = true;
    bool heldElsewhere_ = false;
};

} // namespace nq
