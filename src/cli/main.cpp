// nq310-cli: Read, Write and Verify of an NQ310 pager from the command line,
// through the same operations as the window. See UsageText() for the rules.

#include "BaseSession.h"
#include "CliView.h"
#include "CliSession.h"
#include "Session.h"
#include "FrameLink.h"
#include "FrameProgrammerLink.h"
#include "PagerOperations.h"
#include "PortList.h"
#include "ProduceCommand.h"
#include "SettingsCommands.h"
#include "ProductionStation.h"
#include "ProgramIdentity.h"
#include "TCommPort.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace nq;

namespace {

// The status of a board, pager or link failure.
constexpr int kExitSuccess = 0;
constexpr int kExitFailed = 1; // board, pager or link
constexpr int kExitUsage = kCliExitUsage; // bad arguments, unreadable or unwritable files

// Printed by --help, followed by SettingsUsageText.
const char* UsageText()
{
    return "Usage:\n"
           "  nq310-cli read   --port PORT --out FILE.tbl\n"
           "  nq310-cli write  --port PORT --in FILE.tbl\n"
           "  nq310-cli verify --port PORT --in FILE.tbl\n"
           "  nq310-cli program-serial --port PORT --in FILE.tbl --serial NUMBER\n"
           "                           [--log-dir DIR]\n"
           "  nq310-cli produce --port PORT [--port PORT ...] --in FILE.tbl\n"
           "                    [--log-dir DIR]\n"
           "  nq310-cli ports\n"
           "  nq310-cli --help | --version\n"
           "\n"
           "Programs an NQ310 pager in its programmer board through a serial port\n"
           "(9600 baud, 8N1), with the same steps, texts and messages as the\n"
           "programmer window.\n"
           "\n"
           "The commands that take --in read FILE.tbl once, to its end (a pipe\n"
           "such as /dev/stdin works), and open it exactly as the programmer\n"
           "window's File > Open does in a window just started with no\n"
           "default.tbl (no window is built and no display is needed): the file's\n"
           "first 1440 bytes replace the image and the window sets every control\n"
           "from it, which may correct bytes as it goes (step codes, synthesizer\n"
           "words, squelch selection, switch modes, ...). The command then works\n"
           "on the image the window holds. FILE.tbl itself is never changed.\n"
           "Messages the window gives while opening the file are printed; a\n"
           "question is printed and taken as No / Cancel.\n"
           "FILE.tbl must hold at least 1440 bytes: an empty or shorter file is\n"
           "refused (exit 2) rather than completed from the window's own image,\n"
           "and so is a folder, or a pipe or device that gives no data for 5\n"
           "seconds. Of a longer file the first 1440 bytes are used (noted on\n"
           "stderr).\n"
           "\n"
           "  read    Reads the pager and, when the read succeeds, writes its\n"
           "          1440-byte image to FILE.tbl as the pager holds it (replaced\n"
           "          whole; when it cannot be written completely, for example on\n"
           "          a full disk, the old FILE.tbl stays and the exit status is\n"
           "          2). The window's Read also sets its\n"
           "          controls from the image afterwards, which may correct bytes;\n"
           "          opening FILE.tbl in the window or using it with write or\n"
           "          verify makes the same corrections. When the image read fails\n"
           "          its checksum, the 1536 bytes received are written to\n"
           "          errtbl.tbl in the current folder.\n"
           "  write   Leaves the pager exactly as opening FILE.tbl in the window and\n"
           "          pressing Write would: the version stamp is set, the pager\n"
           "          keeps its own header and serial number, and the receiver\n"
           "          presets for the band of F1 and the pager's serial number are\n"
           "          written with the image.\n"
           "  verify  Compares the pager's memory 0..1439 with the image the window\n"
           "          holds after opening FILE.tbl (header, serial-number area and\n"
           "          checksum included, as the window's Verify does). Opening a\n"
           "          file also writes the receiver presets for the band of F1,\n"
           "          and a window just started knows no serial number: a pager\n"
           "          of the special serial list with F1 in 33..51 MHz holds other\n"
           "          presets and does not verify against its own read file.\n"
           "  program-serial\n"
           "          The production run of a scanned serial number: NUMBER (11 to\n"
           "          14 characters) and FILE.tbl are written to the whole pager,\n"
           "          serial-number area included, every block verified, and one\n"
           "          line appended to the day's log yyyy-mm-dd.log in DIR (default:\n"
           "          the current folder), which is created with a banner line.\n"
           "  produce A production station: one programmer board on each PORT.\n"
           "          Serial numbers are read from standard input, one a line, as\n"
           "          a barcode scanner types them; each goes to the next idle\n"
           "          board (or waits for one) and gets the production run of\n"
           "          program-serial, on its own copy of FILE.tbl, with its line\n"
           "          in the day's log in DIR. Each pager gives one line on stdout:\n"
           "          time, port, serial number, result, seconds; stderr carries\n"
           "          the boards' messages and a running summary. A number\n"
           "          scanned twice is refused unless its first run failed; a\n"
           "          board that fails does not stop the others. At the end of\n"
           "          the input the running pagers are finished and the totals\n"
           "          printed; Ctrl+C cancels the running pagers. Exit status 0\n"
           "          when every pager succeeded, 1 when any failed, 2 on bad\n"
           "          arguments or a log that cannot be written.\n"
           "  ports   Lists the serial ports found, one a line.\n"
           "\n"
           "PORT is a name from 'nq310-cli ports' or a device path (for example a\n"
           "pseudo-terminal such as /dev/pts/3).\n"
           "\n"
           "State texts and messages go to stderr, with a progress bar when stderr\n"
           "is a terminal.\n"
           "\n"
           "Exit status: 0 the operation succeeded; 1 the board, the pager or the\n"
           "link failed (no answer, a failed block, a checksum error, a port\n"
           "error, a refused model); 2 bad arguments, or a file that cannot be\n"
           "read or written (errtbl.tbl included; program-serial: a log that\n"
           "cannot be created, or a log line that cannot be written, even when\n"
           "the pager was programmed).\n";
}

// Each field holds the last value given for its option; "--port a --port b" keeps b.
struct Arguments {
    QString command;
    QString port;
    QString in;
    QString out;
    QString serial;
    QString logDir;
};

// Accepts "--name value" and "--name=value".
std::optional<Arguments> Parse(const QStringList& args, QString* error)
{
    Arguments a;
    // Starts at 1 to skip the program name. The first bare word becomes the command; any later
    // bare word is unexpected.
    for (int i = 1; i < args.size(); ++i) {
        CliOption option = SplitOption(args[i]);
        const QString& arg = option.name;
        const QString& value = option.value;
        // A known option name selects the field that receives its value; null means the argument
        // is not one of these options.
        QString* target = arg == QLatin1String("--port") ? &a.port
                          : arg == QLatin1String("--in") ? &a.in
                          : arg == QLatin1String("--out") ? &a.out
                          : arg == QLatin1String("--serial") ? &a.serial
                          : arg == QLatin1String("--log-dir") ? &a.logDir
                                                          : nullptr;
        if (target) {
            // value refers to option.value, which TakeOptionValue fills from the next argument
            // when needed, so it is read only after this call.
            if (!TakeOptionValue(args, i, option, error))
                return std::nullopt;
            *target = value;
        } else if (!arg.startsWith(QLatin1Char('-')) && a.command.isEmpty()) {
            // A single '-' or any unknown "--" option falls through to the error branch below,
            // like a second bare word.
            a.command = arg;
        } else {
            *error = QStringLiteral("unexpected argument '%1'").arg(args[i]);
            return std::nullopt;
        }
    }
    // produce, the settings commands, --help and --version are handled in main before Parse, so
    // they are not in this list.
    static const QStringList commands{"read", "write", "verify", "program-serial", "ports"};
    if (a.command.isEmpty()) {
        *error = QStringLiteral("no command given");
        return std::nullopt;
    }
    if (!commands.contains(a.command)) {
        *error = QStringLiteral("unknown command '%1'").arg(a.command);
        return std::nullopt;
    }
    const bool production = a.command == QLatin1String("program-serial");
    const bool needsIn = a.command == QLatin1String("write") || a.command == QLatin1String("verify") || production;
    const bool needsOut = a.command == QLatin1String("read");
    const bool needsPort = a.command != QLatin1String("ports");
    // Every option the command needs must be present, and every option it does not need must be
    // absent. For example, "read --port X --in f" fails because read takes no --in; --log-dir is
    // allowed only with program-serial, and --serial is required there.
    if (needsPort != !a.port.isEmpty() || needsIn != !a.in.isEmpty() || needsOut != !a.out.isEmpty()
        || production != !a.serial.isEmpty() || (!production && !a.logDir.isEmpty())) {
        *error = QStringLiteral("'%1' takes %2").arg(a.command,
                                                      production ? QStringLiteral("--port PORT --in FILE.tbl --serial NUMBER [--log-dir DIR]")
                                                      : needsIn    ? QStringLiteral("--port PORT --in FILE.tbl")
                                                      : needsOut ? QStringLiteral("--port PORT --out FILE.tbl")
                                                                 : QStringLiteral("no options"));
        return std::nullopt;
    }
    if (production) {
        // What the scanner may deliver: 11 to 14 printable characters, as a
        // production station takes them.
        a.serial = a.serial.trimmed();
        // The trimmed serial is both checked and kept, so spaces a scanner adds around the number
        // do not count toward the 11 to 14 characters.
        if (!ProductionStation::SerialProblem(a.serial).isEmpty()) {
            *error = QStringLiteral("--serial wants 11 to 14 printable characters");
            return std::nullopt;
        }
    }
    return a;
}

int ListPorts()
{
    // Only names are printed; an empty list prints nothing and still succeeds.
    for (const QString& name : BuildPortList())
        std::printf("%s\n", name.toLocal8Bit().constData());
    return kExitSuccess;
}

int RunOperation(const Arguments& a, const QByteArray& input)
{
    // An unwritable destination is found before the pager is touched. The
    // file itself is written whole once the read has succeeded.
    if (!a.out.isEmpty()) {
        // QSaveFile writes to a temporary file and replaces the target only on commit. Opening it
        // and then cancelling therefore tests that the destination is writable and leaves an
        // existing FILE.tbl unchanged.
        QSaveFile probe(a.out);
        if (!probe.open(QIODevice::WriteOnly))
            return UsageError(QStringLiteral("cannot write %1: %2").arg(a.out, probe.errorString()));
        probe.cancelWriting();
    }

    // The folder handed to the view as its start-up folder is the log folder, or the current
    // folder when --log-dir is not given.
    const QString folder = QDir(a.logDir.isEmpty() ? QDir::currentPath() : a.logDir).absolutePath();
    // The bar is drawn only when stderr is a terminal, so redirected output gets plain lines.
    CliView view(stderr, isatty(fileno(stderr)) != 0, folder);

    // Read needs no form: it keeps the pager's bytes. The others work on
    // the session of the form that opened the file.
    Session startup; // what the programmer holds right after start-up, before any file
    Session* session = &startup;
    std::unique_ptr<CliSession> opened;
    // Parse allows --in only for write, verify and program-serial, so read always works on the
    // start-up session.
    if (!a.in.isEmpty()) {
        // Opening the input prints any messages from the form through the view. From here on the
        // operations work on the image as the form left it.
        opened = std::make_unique<CliSession>(view);
        opened->Open(input, a.in);
        session = &opened->session();
    }

    TCommPort port;
    FrameLink frames(port);
    frames.SetSelectedPort(a.port);
    FrameProgrammerLink link(frames, [&view](const QString& text) { view.ShowMessage(text); });
    PagerOperations ops(link, view, *session);
    // The form is attached only when a file was opened; read runs without one.
    if (opened)
        ops.SetForm(&opened->form());

    // ports is handled before this function and Parse admits only five commands, so the last case
    // is program-serial.
    const OperationResult result = a.command == QLatin1String("read")    ? ops.Read()
                                   : a.command == QLatin1String("write") ? ops.Write()
                                   : a.command == QLatin1String("verify") ? ops.Verify()
                                                                          : ops.ProgramWithSerial(a.serial);
    // A dump or a log line that could not be written is a lost file, whatever
    // became of the pager (the message has been printed).
    if (result == OperationResult::LogNotCreated || ops.FileLost())
        return kExitUsage;
    if (result != OperationResult::Success)
        return kExitFailed;
    // Only read has --out. The first kImageSize bytes of the session's image replace the file
    // whole, and only after a successful read.
    if (!a.out.isEmpty()) {
        const WholeFileResult written =
            WriteWholeFile(a.out, QByteArray(reinterpret_cast<const char*>(session->image().data()), kImageSize));
        if (!written.ok) {
            std::fprintf(stderr, "nq310-cli: cannot write %s: %s\n", a.out.toLocal8Bit().constData(),
                         written.error.toLocal8Bit().constData());
            // A failed write also gives exit 2, even though the pager was read.
            return kExitUsage;
        }
    }
    return kExitSuccess;
}

} // namespace

int main(int argc, char** argv)
{
    // The arguments are taken before any application object exists, so that
    // none of them is read as a Qt option.
    QStringList args;
    // The arguments are decoded with the local 8-bit encoding.
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // --help or -h anywhere on the line wins over everything else, so "read --help" prints the
    // usage. --help is checked before --version.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(UsageText(), stdout);
        std::printf("\nNamed settings (see the README for the names and the forms):\n%s", SettingsUsageText());
        return kExitSuccess;
    }
    if (args.contains(QLatin1String("--version"))) {
        const VersionDigits v = ProgramVersionDigits();
        std::printf("nq310-cli %d.%d.%d\n", v.major, v.minor, v.patch);
        return kExitSuccess;
    }
    // These commands are sent off before Parse, which would reject them as unknown commands; each
    // creates its own application object.
    if (IsSettingsCommand(args))
        return RunSettingsCommand(argc, argv, args);
    if (IsProduceCommand(args))
        return RunProduceCommand(argc, argv, args);
    QString error;
    const std::optional<Arguments> a = Parse(args, &error);
    if (!a)
        return UsageError(error);

    // An unusable input is told before the session is built.
    QByteArray input;
    // The input is read to its end before any application object exists, so a bad file exits with
    // 2 before anything else is set up.
    if (!a->in.isEmpty()) {
        const std::optional<QByteArray> bytes = ReadConfiguration(a->in, &error);
        if (!bytes)
            return UsageError(error);
        input = *bytes;
    }

    QCoreApplication app(argc, argv);
    // ports needs no input and opens no session.
    if (a->command == QLatin1String("ports"))
        return ListPorts();
    return RunOperation(*a, input);
}
