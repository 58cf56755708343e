#pragma once
// Serves a simulated board on a pseudo-terminal: the slave side is a device
// path that any serial program (TCommPort among them) opens like a port.
// Runs on the event loop of the thread that made it: incoming bytes wake it
// through a socket notifier, paced replies through a timer.

#include "BoardSimulator.h"
#include "WirePacer.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace nq {

class PtyBoardServer final : public QObject {
    Q_OBJECT
public:
    explicit PtyBoardServer(BoardSimulator& board, QObject* parent = nullptr);
    ~PtyBoardServer() override;

    // Creates the pseudo-terminal (raw, no echo). False with a reason on failure.
    bool Open(QString* error = nullptr);
    // The device path to open, e.g. /dev/pts/5.
    QString SlavePath() const { return slavePath_; }
    bool IsOpen() const { return master_ >= 0; }
    // Removes the device: whoever has the slave open sees it vanish.
    void Close();

    // Replies at the pace of a 9600-baud line (off: at once).
    void SetPacing(bool on) { pacer_.SetByteTime(on ? WirePacer::k9600ByteNs : 0); }

    // Called with "<-" for bytes received and "->" for bytes sent, and the bytes.
    void SetLogger(std::function<void(const QString& direction, const QByteArray& bytes)> logger)
    {
        logger_ = std::move(logger);
    }

    qint64 BytesReceived() const { return received_; }
    qint64 BytesSent() const { return sent_; }

private:
    void OnReadable();
    void SendDue();

    BoardSimulator& board_;
    WirePacer pacer_;
    int master_ = -1;
    int slaveKeeper_ = -1; // keeps the terminal alive while no client has it open
    QString slavePath_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer sendTimer_;
    std::function<void(const QString&, const QByteArray&)> logger_;
    qint64 received_ = 0;
    qint64 sent_ = 0;
};

} // namespace nq
