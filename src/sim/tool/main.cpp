// nq310-board-sim: serves the simulated programmer board on a
// pseudo-terminal, so that the programmer (or any serial tool) can be run
// against it by opening the printed device path. Logs each frame, dumps the
// board memory when it ends, and ends by itself after the time limit.

#include "BoardSimulator.h"
#include "CommandFrame.h"
#include "ProgramIdentity.h"
#include "PtyBoardServer.h"
#include "WholeFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>

using namespace nq;

namespace {

// A single stream on stdout is shared by the path, the frame log and the dump, so their output
// stays in order.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// Prints 16 bytes per row: a decimal offset padded to four digits, then each byte as two uppercase
// hex digits. A short last row stops at the end of memory.
void DumpMemory(std::span<const uint8_t> memory)
{
    for (size_t row = 0; row < memory.size(); row += 16) {
        QString line = QStringLiteral("%1:").arg(row, 4, 10, QLatin1Char('0'));
        for (size_t i = row; i < row + 16 && i < memory.size(); ++i)
            line += QStringLiteral(" %1").arg(memory[i], 2, 16, QLatin1Char('0')).toUpper();
        out() << line << Qt::endl;
    }
}

// Read and Write print the count and then the address, so a 16-byte read at 496 adds " 16 bytes at
// 496". DeviceTest adds its sub-command and three operands. Every kind ends with the traced bytes.
QString DescribeFrame(const BoardFrame& f)
{
    QString text = BoardFrameKindName(f.kind);
    switch (f.kind) {
    case BoardFrame::Kind::Read:
        text += QStringLiteral(" %1 bytes at %2").arg(f.count).arg(f.address);
        break;
    case BoardFrame::Kind::Write:
        text += QStringLiteral(" %1 bytes at %2").arg(f.count).arg(f.address);
        break;
    case BoardFrame::Kind::DeviceTest:
        text += QStringLiteral(" %1 (%2, %3, %4)").arg(f.subCommand).arg(f.operands[0]).arg(f.operands[1]).arg(f.operands[2]);
        break;
    default:
        break;
    }
    return text + QStringLiteral(": ") + TraceText(f.bytes);
}

// Accepts exactly three dot-separated decimal numbers, each 0..255: "2.4.6" gives {2, 4, 6}, while
// "2.4" and "2.4.256" return false. On failure, v may already hold some parts.
bool ParseVersion(const QString& text, uint8_t v[3])
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const uint n = parts[i].toUInt(&ok);
        if (!ok || n > 255)
            return false;
        v[i] = static_cast<uint8_t>(n);
    }
    return true;
}

// The handler only sets this flag and the event loop polls it, because Qt calls are not
// async-signal-safe inside a signal handler.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nq310-board-sim"));
    const VersionDigits version = ProgramVersionDigits();
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Serves a simulated NQ310 programmer board on a pseudo-terminal."));
    p.addHelpOption();
    p.addVersionOption();
    const QCommandLineOption firmware(QStringLiteral("firmware"), QStringLiteral("Firmware version of the pager."), QStringLiteral("x.y.z"), QStringLiteral("2.4.6"));
    const QCommandLineOption serial(QStringLiteral("serial"), QStringLiteral("Serial number stored in the pager (up to 14 characters)."), QStringLiteral("text"));
    const QCommandLineOption image(QStringLiteral("image"), QStringLiteral("Memory contents: a 1440-byte image or a 1536-byte dump."), QStringLiteral("file"));
    const QCommandLineOption dump(QStringLiteral("dump"), QStringLiteral("Write the memory (1536 bytes) to this file at exit instead of printing it."), QStringLiteral("file"));
    const QCommandLineOption limit(QStringLiteral("time-limit"), QStringLiteral("Seconds until the simulator ends by itself."), QStringLiteral("seconds"), QStringLiteral("60"));
    const QCommandLineOption pace(QStringLiteral("pace"), QStringLiteral("Send replies at the pace of a 9600-baud line."));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not log frames."));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Fault: the board never answers."));
    const QCommandLineOption truncated(QStringLiteral("truncate-reply"), QStringLiteral("Fault: reply N stops halfway."), QStringLiteral("N"));
    const QCommandLineOption corrupted(QStringLiteral("corrupt-reply"), QStringLiteral("Fault: reply N to a read has a data byte changed."), QStringLiteral("N"));
    const QCommandLineOption keepSum(QStringLiteral("corrupt-keeps-sum"), QStringLiteral("With --corrupt-reply: the reply's sum is made to match."));
    const QCommandLineOption wrongAck(QStringLiteral("wrong-ack"), QStringLiteral("Fault: write N is refused in its acknowledgement."), QStringLiteral("N"));
    const QCommandLineOption unstored(QStringLiteral("drop-write"), QStringLiteral("Fault: write N is acknowledged but not stored."), QStringLiteral("N"));
    const QCommandLineOption badChecksum(QStringLiteral("bad-checksum"), QStringLiteral("Fault: the image checksum in memory is wrong."));
    p.addOptions({firmware, serial, image, dump, limit, pace, quiet, silent, truncated, corrupted, keepSum, wrongAck, unstored, badChecksum});
    p.process(app);

    auto fail = [](const QString& text) {
        QTextStream(stderr) << "nq310-board-sim: " << text << Qt::endl;
        return 2;
    };
    // An option that is not set leaves the field at 0, which keeps the fault off. An option that
    // is set must parse as a positive integer, so "0" or "x" fails.
    auto count = [&](const QCommandLineOption& o, int& n) {
        if (!p.isSet(o))
            return true;
        bool ok = false;
        n = p.value(o).toInt(&ok);
        return ok && n > 0;
    };

    BoardSimulator board;
    // The image is loaded first, so the firmware and serial settings are applied after it.
    if (p.isSet(image)) {
        QString error;
        if (!board.LoadMemoryFile(p.value(image), &error))
            return fail(error);
    }
    uint8_t v[3];
    // The option defaults to 2.4.6, so SetFirmwareVersion runs on every start, with or without
    // --firmware.
    if (!ParseVersion(p.value(firmware), v))
        return fail(QStringLiteral("--firmware wants x.y.z with numbers 0..255"));
    board.SetFirmwareVersion(v[0], v[1], v[2]);
    if (p.isSet(serial)) {
        // Length is counted in Latin-1 bytes, the same bytes that are passed on. More than 14 is
        // rejected, not cut short.
        if (p.value(serial).toLatin1().size() > 14)
            return fail(QStringLiteral("--serial holds at most 14 characters"));
        board.SetSerialNumber(p.value(serial).toLatin1().toStdString());
    }
    // Without an image, the checksum is computed after the firmware and serial are set, so it
    // covers them. A loaded image keeps the checksum it holds.
    if (!p.isSet(image))
        board.FixImageChecksum();

    BoardFaults faults;
    faults.silent = p.isSet(silent);
    faults.corruptionKeepsSum = p.isSet(keepSum);
    faults.wrongImageChecksum = p.isSet(badChecksum);
    if (!count(truncated, faults.truncatedReply) || !count(corrupted, faults.corruptedReply)
        || !count(wrongAck, faults.wrongAckWrite) || !count(unstored, faults.unstoredWrite))
        return fail(QStringLiteral("reply and write numbers count from 1"));
    board.SetFaults(faults);

    bool limitOk = false;
    // Fractions are allowed: 0.5 gives a 500 ms limit.
    const double seconds = p.value(limit).toDouble(&limitOk);
    if (!limitOk || seconds <= 0)
        return fail(QStringLiteral("--time-limit wants a positive number of seconds"));

    PtyBoardServer server(board);
    server.SetPacing(p.isSet(pace));
    QString error;
    if (!server.Open(&error))
        return fail(error);

    // The logger runs on every frame until the server closes: what it keeps
    // between calls lives as long as the server does.
    size_t logged = 0;
    // logged is an index into ReceivedFrames. On each received chunk the logger prints the frames
    // recorded since its last print and moves the index past them.
    if (!p.isSet(quiet)) {
        server.SetLogger([&](const QString& direction, const QByteArray& bytes) {
            // Sent bytes are printed as they were written, with no frame parsing.
            if (direction == QLatin1String("->")) {
                out() << "sent " << TraceText(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()))) << Qt::endl;
                return;
            }
            const auto& frames = board.ReceivedFrames();
            for (; logged < frames.size(); ++logged)
                out() << "frame " << DescribeFrame(frames[logged]) << Qt::endl;
        });
    }

    // The slave path goes out first, on a line of its own, so a caller can read it before anything
    // else.
    out() << server.SlavePath() << Qt::endl;

    // Ctrl-C and kill end the run like the time limit, memory dump included.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    QTimer stopCheck;
    // Polls every 100 ms, so a signal ends the run within about 100 ms.
    QObject::connect(&stopCheck, &QTimer::timeout, &app, [] {
        if (stopRequested)
            QCoreApplication::quit();
    });
    stopCheck.start(100);
    // Example: the default of 60 seconds becomes a 60000 ms single shot that leaves the event
    // loop.
    QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &app, &QCoreApplication::quit);
    app.exec();

    // Closing removes the device, so no client can reach the board while its memory is saved.
    server.Close();
    if (p.isSet(dump)) {
        const WholeFileResult written = WriteWholeFile(
            p.value(dump), QByteArray(reinterpret_cast<const char*>(board.Memory().data()), kBoardMemorySize));
        if (!written.ok)
            return fail(QStringLiteral("cannot write %1: %2").arg(p.value(dump), written.error));
    } else {
        out() << "memory" << Qt::endl;
        DumpMemory(board.Memory());
    }
    return 0;
}
