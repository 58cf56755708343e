/*
 * Runs the "produce" command. It parses the options, reads the configuration once and checks that
 * the day's log can be written, then drives a ProductionStation from a Qt event loop. Serial
 * numbers arrive on standard input through a QSocketNotifier, are split into lines and passed to
 * the station together with one base session. The station's signals print board messages, refusals
 * and one result line per pager. A signal handler only sets a flag, which a 100 ms timer polls;
 * the loop ends on allDone, and the totals and exit status follow.
 */
#include "ProduceCommand.h"

#include "BaseSession.h"
#include "CliView.h"
#include "ProductionLog.h"
#include "ProductionStation.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <optional>

#include <cerrno>
#include <unistd.h>

namespace nq {

namespace {

struct ProduceArguments {
    QStringList ports;
    QString in;
    QString logDir;
};

const QString kProduceUsage = QStringLiteral("'produce' takes --port PORT [--port PORT ...] --in FILE.tbl [--log-dir DIR]");

// Accepts "--name value" and "--name=value"; --port may come several times.
std::optional<ProduceArguments> ParseProduce(const QStringList& args, QString* error)
{
    ProduceArguments a;
    // Starts at 2: args[0] is the program and args[1] is "produce".
    for (int i = 2; i < args.size(); ++i) {
        CliOption option = SplitOption(args[i]);
        const QString& arg = option.name;
        const QString& value = option.value;
        // The name is checked before TakeOptionValue, so a bare word or an unknown option is
        // reported as unexpected and is never taken as a value.
        if (arg != QLatin1String("--port") && arg != QLatin1String("--in") && arg != QLatin1String("--log-dir")) {
            *error = QStringLiteral("unexpected argument '%1'; %2").arg(args[i], kProduceUsage);
            return std::nullopt;
        }
        if (!TakeOptionValue(args, i, option, error))
            return std::nullopt;
        if (arg == QLatin1String("--port")) {
            // Ports are compared as plain text.
            if (a.ports.contains(value)) {
                *error = QStringLiteral("--port %1 is given twice").arg(value);
                return std::nullopt;
            }
            a.ports << value;
        } else {
            // Because TakeOptionValue refuses empty values, an empty target means "not given yet",
            // and a second --in or --log-dir fails.
            QString& target = arg == QLatin1String("--in") ? a.in : a.logDir;
            if (!target.isEmpty()) {
                *error = QStringLiteral("%1 is given twice").arg(arg);
                return std::nullopt;
            }
            target = value;
        }
    }
    // --log-dir is optional; at least one --port and --in are required.
    if (a.ports.isEmpty() || a.in.isEmpty()) {
        *error = kProduceUsage;
        return std::nullopt;
    }
    return a;
}

// Where the day's log goes must take it before any pager is touched.
QString LogFolderProblem(const QString& folder)
{
    const QFileInfo dir(folder);
    if (!dir.isDir())
        return QStringLiteral("the log folder %1 does not exist").arg(folder);
    const QFileInfo log(QDir(folder).filePath(ProductionLog::FileName(QDate::currentDate())));
    // An existing log for today must be a writable regular file; otherwise the folder must be
    // writable so the file can be created. The date is taken at this check.
    if (log.exists() ? !(log.isFile() && log.isWritable()) : !dir.isWritable())
        return QStringLiteral("the log %1 cannot be written").arg(QDir::toNativeSeparators(log.filePath()));
    return {};
}

// The handler touches only this flag, since a signal handler can do little else; the timer below
// acts on it.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int)
{
    interrupted = 1;
}

void Err(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

bool IsProduceCommand(const QStringList& args)
{
    return args.size() > 1 && args[1] == QLatin1String("produce");
}

int RunProduceCommand(int argc, char** argv, const QStringList& args)
{
    QString error;
    const std::optional<ProduceArguments> a = ParseProduce(args, &error);
    if (!a)
        return UsageError(error);
    const std::optional<QByteArray> input = ReadConfiguration(a->in, &error);
    if (!input)
        return UsageError(error);
    // Without --log-dir the current folder is used, made absolute so later paths do not depend on
    // the working directory.
    const QString folder = QDir(a->logDir.isEmpty() ? QDir::currentPath() : a->logDir).absolutePath();
    if (const QString problem = LogFolderProblem(folder); !problem.isEmpty())
        return UsageError(problem);

    // The application object is created only after all argument and file checks have passed.
    QCoreApplication app(argc, argv);
    // The view draws no bar, so lines from several boards are never mixed with bar redraws.
    CliView view(stderr, false, folder);
    const Session base = OpenBaseSession(view, *input, a->in);

    ProductionStation station(a->ports, folder);
    auto port = [&](int board) { return station.Board(board).PortName(); };
    QObject::connect(&station, &ProductionStation::boardMessage, [&](int board, const QString& text) {
        // Newlines become spaces so each board message stays one stderr line, prefixed with its
        // port.
        Err(QStringLiteral("%1: %2").arg(port(board), QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    });
    QObject::connect(&station, &ProductionStation::scanRefused, [](const QString& serial, const QString& reason) {
        Err(QStringLiteral("nq310-cli: '%1' refused: %2").arg(serial, reason));
    });
    QObject::connect(&station, &ProductionStation::pagerFinished, [&](const PagerOutcome& o) {
        // Seconds are printed with one decimal: elapsedMs 12345 prints "12.3 s".
        const QString line = QStringLiteral("%1  %2  %3  %4  %5 s")
                                 .arg(o.run.finishedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), o.port,
                                      o.run.serial, o.run.text)
                                 .arg(double(o.run.elapsedMs) / 1000.0, 0, 'f', 1);
        std::printf("%s\n", line.toLocal8Bit().constData());
        std::fflush(stdout);
        // stdout carries only result lines; the running summary goes to stderr after each pager.
        Err(station.SummaryText());
    });
    // Every connection is made before Start, so no early signal is missed.
    QObject::connect(&station, &ProductionStation::allDone, &app, &QCoreApplication::quit);
    station.Start();
    Err(QStringLiteral("nq310-cli: %1 board(s) ready (%2); serial numbers one a line, end of input to finish")
            .arg(a->ports.size())
            .arg(a->ports.join(QStringLiteral(", "))));

    // The scanner's lines: read as they come, whether standard input is a
    // terminal, a pipe or a file, without ever blocking the event loop.
    QByteArray pending;
    auto scanLine = [&](const QByteArray& line) {
        const QString serial = QString::fromLocal8Bit(line).trimmed();
        // Lines that are empty after trimming, such as a bare "\r", are ignored.
        if (!serial.isEmpty())
            station.Scan(serial, base);
    };
    QSocketNotifier stdinReady(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&stdinReady, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // An interrupted call, or no data ready yet, waits for the next activation.
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (n > 0) {
            pending.append(buffer, n);
            // Each complete line is scanned and removed together with its '\n'; a partial tail
            // stays in pending. Example: pending "A1\nB2" scans "A1" and keeps "B2".
            for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
                scanLine(pending.left(end));
            return;
        }
        // End of input (or a read error, which ends it as well).
        stdinReady.setEnabled(false);
        // A last number without a trailing newline is still scanned before EndOfInput.
        scanLine(pending);
        pending.clear();
        station.EndOfInput();
    });

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    QTimer interruptCheck;
    QObject::connect(&interruptCheck, &QTimer::timeout, [&] {
        if (!interrupted)
            return;
        // The flag is cleared so a later Ctrl+C cancels again.
        interrupted = 0;
        Err(QStringLiteral("nq310-cli: interrupted; the running pagers are cancelled"));
        station.CancelAll();
        station.EndOfInput();
    });
    interruptCheck.start(100);
    app.exec();

    Err(QStringLiteral("total: %1 pagers, %2 succeeded, %3 failed, %4 scans refused, %5 per hour")
            .arg(station.Finished())
            .arg(station.Succeeded())
            .arg(station.Failed())
            .arg(station.Refused())
            .arg(qRound(station.PerHour())));
    // A log problem decides the status first (2), then any failed pager (1), otherwise 0.
    if (station.LogTrouble())
        return kCliExitUsage;
    return station.Failed() > 0 ? 1 : 0;
}

} // namespace nq
