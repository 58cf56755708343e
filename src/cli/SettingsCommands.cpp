/*
 * Implements show, diff, export and import on the settings as the window shows them. Each command
 * fetches an image, either from a .tbl file or, for show and diff, from a pager over a serial
 * port, loads it into a SettingsForm and reads every shown setting as a named text value. show and
 * diff print a listing or a comparison on stdout, export writes JSON or CSV, and import applies
 * the values through the form's controls to a base image before writing it. Parse checks the
 * option combination for each command before any application object exists.
 */
#include "SettingsCommands.h"

#include "Bookkeeping.h"
#include "CliView.h"
#include "FactoryImage.h"
#include "FrameLink.h"
#include "FrameProgrammerLink.h"
#include "InputFile.h"
#include "PagerOperations.h"
#include "Session.h"
#include "SettingValues.h"
#include "TCommPort.h"
#include "TblFile.h"
#include "WholeFile.h"
#include "FormSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace nq {

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitDifferent = 1; // diff: they differ; import: a value was refused
// Bad arguments, unreadable sources and unwritable files share the usage status of the other
// commands.
constexpr int kExitError = kCliExitUsage;

// IsSettingsCommand matches args[1] against these names.
const QStringList kCommands{"show", "diff", "export", "import"};

int Fail(const QString& text)
{
    std::fprintf(stderr, "nq310-cli: %s\n", text.toLocal8Bit().constData());
    return kExitError;
}

// A file, or a pager behind a port.
struct Source {
    QString file;
    QString port;
    // Names a source in messages; a non-empty port means a pager.
    QString label() const { return port.isEmpty() ? file : QStringLiteral("pager on %1").arg(port); }
};

struct Arguments {
    QString command;
    std::vector<Source> sources;
    QString format;
    QString out;
    QString base;
    QString table;
};

std::optional<Arguments> Parse(const QStringList& args, QString* error)
{
    Arguments a;
    // value(1) gives an empty string when there is no second argument.
    a.command = args.value(1);
    for (int i = 2; i < args.size(); ++i) {
        CliOption option = SplitOption(args[i]);
        const QString& arg = option.name;
        const QString& value = option.value;
        // An argument that starts with '-' must be a known option; any other argument is a file
        // source. So "show a.tbl" and "show --port X" each add one source.
        if (arg.startsWith(QLatin1Char('-'))) {
            static const QStringList options{"--port", "--format", "--out", "--base", "--table"};
            if (!options.contains(arg)) {
                *error = QStringLiteral("unexpected argument '%1'").arg(args[i]);
                return std::nullopt;
            }
            if (!TakeOptionValue(args, i, option, error))
                return std::nullopt;
            if (arg == QLatin1String("--port"))
                a.sources.push_back({{}, value});
            else if (arg == QLatin1String("--format"))
                a.format = value;
            else if (arg == QLatin1String("--out"))
                a.out = value;
            else if (arg == QLatin1String("--base"))
                a.base = value;
            else
                a.table = value;
        } else {
            a.sources.push_back({arg, {}});
        }
    }
    const QString& c = a.command;
    // Ports count as sources, so "diff a.tbl --port X" has the two sources that diff needs; every
    // other command needs exactly one.
    const size_t wanted = c == QLatin1String("diff") ? 2 : 1;
    // Only show and diff may read a pager; export and import take files only.
    const bool portAllowed = c == QLatin1String("show") || c == QLatin1String("diff");
    bool ok = a.sources.size() == wanted;
    for (const Source& s : a.sources)
        ok = ok && (portAllowed || s.port.isEmpty());
    // Each command allows its own options. For example, export needs --out, refuses --format and
    // --base, and accepts --table only as calls or channels. The last branch covers import, which
    // needs both --out and --base.
    if (c == QLatin1String("show"))
        ok = ok && a.out.isEmpty() && a.base.isEmpty() && a.table.isEmpty()
             && (a.format.isEmpty() || QStringList{"text", "json", "csv"}.contains(a.format));
    else if (c == QLatin1String("diff"))
        ok = ok && a.out.isEmpty() && a.base.isEmpty() && a.table.isEmpty()
             && (a.format.isEmpty() || QStringList{"text", "json"}.contains(a.format));
    else if (c == QLatin1String("export"))
        ok = ok && !a.out.isEmpty() && a.base.isEmpty() && a.format.isEmpty()
             && (a.table.isEmpty() || QStringList{"calls", "channels"}.contains(a.table));
    else
        ok = ok && !a.out.isEmpty() && !a.base.isEmpty() && a.format.isEmpty() && a.table.isEmpty();
    if (!ok) {
        // The message shows the form of the command given.
        const QString form = c == QLatin1String("show")   ? QStringLiteral("FILE.tbl | --port PORT [--format text|json|csv]")
                             : c == QLatin1String("diff") ? QStringLiteral("A B (each FILE.tbl or --port PORT) [--format text|json]")
                             : c == QLatin1String("export")
                                 ? QStringLiteral("FILE.tbl --out CONFIG.json [--table calls|channels]")
                                 : QStringLiteral("CONFIG --base BASE.tbl --out NEW.tbl");
        *error = QStringLiteral("'%1' takes %2").arg(c, form);
        return std::nullopt;
    }
    return a;
}

// The image a window holds right after start-up, before any file.
PagerImage StartupImage()
{
    // The factory image, stamped with the model tag and the programmer version.
    PagerImage image = FactoryImage();
    StampModelTag(image);
    StampProgrammerVersion(image);
    return image;
}

// The bytes of a source as they arrive: a file's first 1440 bytes over the
// start-up image (as File > Open takes them), or the pager read as Read
// does. nullopt after the reason has been printed.
std::optional<PagerImage> Fetch(const Source& s)
{
    PagerImage image = StartupImage();
    if (!s.file.isEmpty()) {
        QString error;
        const auto bytes = ReadTblFile(s.file, &error);
        if (!bytes) {
            Fail(QStringLiteral("cannot read %1: %2").arg(s.file, error));
            return std::nullopt;
        }
        // The file's bytes are copied onto the start-up image.
        image.CopyFrom(std::span(reinterpret_cast<const uint8_t*>(bytes->constData()), size_t(bytes->size())));
        return image;
    }
    // A pager source gets its own view, port, links and session for this one read. The bar is
    // shown only when stderr is a terminal, and the session starts from the start-up image.
    CliView view(stderr, isatty(fileno(stderr)) != 0, QDir::currentPath());
    TCommPort port;
    FrameLink frames(port);
    frames.SetSelectedPort(s.port);
    FrameProgrammerLink link(frames, [&view](const QString& text) { view.ShowMessage(text); });
    Session session(QDir::currentPath());
    session.image() = image;
    PagerOperations ops(link, view, session);
    // Any result other than Success counts as a failed read.
    if (ops.Read() != OperationResult::Success) {
        std::fprintf(stderr, "nq310-cli: cannot read the pager on %s\n", s.port.toLocal8Bit().constData());
        return std::nullopt;
    }
    return session.image();
}

// Loads the image into the form and reads every setting it shows.
std::vector<QString> ShownSettings(SettingsForm& form, const PagerImage& image, const Source& s)
{
    // Each message the form gives while loading is printed with the source's label, and reading
    // continues.
    for (const QString& m : form.Load(image))
        std::fprintf(stderr, "nq310-cli: %s: the window says: %s\n", s.label().toLocal8Bit().constData(),
                     m.toLocal8Bit().constData());
    return ReadAllSettings(form.controls());
}

bool WriteWhole(const QString& path, const QByteArray& data)
{
    const WholeFileResult written = WriteWholeFile(path, data);
    if (!written.ok) {
        Fail(QStringLiteral("cannot write %1: %2").arg(path, written.error));
        return false;
    }
    return true;
}

bool WriteStdout(const QByteArray& data)
{
    // Succeeds only when every byte was written and the flush succeeded, so a short write or a
    // failed flush gives exit 2.
    return std::fwrite(data.constData(), 1, size_t(data.size()), stdout) == size_t(data.size()) && std::fflush(stdout) == 0;
}

int Show(const Arguments& a)
{
    const auto image = Fetch(a.sources[0]);
    if (!image)
        return kExitError;
    SettingsForm form;
    const auto values = ShownSettings(form, *image, a.sources[0]);
    // Without --format the listing is plain text.
    const ListingFormat f = a.format == QLatin1String("json")  ? ListingFormat::Json
                            : a.format == QLatin1String("csv") ? ListingFormat::Csv
                                                               : ListingFormat::Text;
    return WriteStdout(ListingText(values, f)) ? kExitSuccess : kExitError;
}

int Diff(const Arguments& a)
{
    const auto imageA = Fetch(a.sources[0]);
    if (!imageA)
        return kExitError;
    const auto imageB = Fetch(a.sources[1]);
    if (!imageB)
        return kExitError;
    SettingsForm form;
    // One form serves both sources: each call loads its image again, and the values are copied out
    // before the next load.
    const auto valuesA = ShownSettings(form, *imageA, a.sources[0]);
    const auto valuesB = ShownSettings(form, *imageB, a.sources[1]);
    const Comparison c = Compare(valuesA, *imageA, valuesB, *imageB);
    if (!WriteStdout(ComparisonText(c, a.format == QLatin1String("json"))))
        return kExitError;
    // The listing is written first; then equal gives 0 and different gives 1.
    return c.equal() ? kExitSuccess : kExitDifferent;
}

int Export(const Arguments& a)
{
    const auto image = Fetch(a.sources[0]);
    if (!image)
        return kExitError;
    SettingsForm form;
    const auto values = ShownSettings(form, *image, a.sources[0]);
    // Without --table the values go out as JSON; "channels" selects the channel CSV, and
    // otherwise, which after Parse means "calls", the calls CSV.
    const QByteArray data = a.table.isEmpty() ? ExportJson(values)
                                              : ExportCsv(values, a.table == QLatin1String("channels") ? CsvTable::Channels
                                                                                                         : CsvTable::Calls);
    return WriteWhole(a.out, data) ? kExitSuccess : kExitError;
}

int Import(const Arguments& a)
{
    InputLimits limits;
    limits.keepBytes = limits.maxBytes;
    const InputRead in = ReadInput(a.sources[0].file, limits);
    if (!in.ok)
        return Fail(QStringLiteral("cannot read %1: %2").arg(a.sources[0].file, in.error));
    QString error;
    // The configuration is parsed before the base file is read, so a bad configuration never
    // touches BASE.tbl.
    const auto values = ParseConfiguration(in.bytes, &error);
    if (!values)
        return Fail(QStringLiteral("%1: %2").arg(a.sources[0].file, error));
    // The base is a file source, so Fetch reads BASE.tbl as the other commands read a file.
    const Source base{a.base, {}};
    const auto image = Fetch(base);
    if (!image)
        return kExitError;
    SettingsForm form;
    // The values read are discarded; the load only sets the form from the base image. Any messages
    // are printed.
    ShownSettings(form, *image, base);
    form.PrepareForEditing();
    const std::vector<Refusal> refused = ApplySettings(form.controls(), *values);
    // One refusal is enough: every refusal is printed, the output file is not written and the
    // status is 1.
    if (!refused.empty()) {
        for (const Refusal& r : refused)
            std::fprintf(stderr, "nq310-cli: %s = \"%s\": %s\n", r.name.toLocal8Bit().constData(),
                         r.value.toLocal8Bit().constData(), r.message.toLocal8Bit().constData());
        std::fprintf(stderr, "nq310-cli: nothing written to %s\n", a.out.toLocal8Bit().constData());
        return kExitDifferent;
    }
    // Written as File > Save writes the working image.
    PagerImage& result = form.image();
    ComputeImageChecksum(result);
    StampProgrammerVersion(result);
    // Exactly kImageSize bytes of the edited image are written, replacing the whole output file.
    return WriteWhole(a.out, QByteArray(reinterpret_cast<const char*>(result.data()), kImageSize)) ? kExitSuccess
                                                                                                   : kExitError;
}

} // namespace

bool IsSettingsCommand(const QStringList& args)
{
    // Needs a command word after the program name; option-only command lines are left to main.
    return args.size() > 1 && kCommands.contains(args[1]);
}

const char* SettingsUsageText()
{
    return "  nq310-cli show   FILE.tbl | --port PORT [--format text|json|csv]\n"
           "  nq310-cli diff   A B     (A, B: FILE.tbl or --port PORT) [--format text|json]\n"
           "  nq310-cli export FILE.tbl --out CONFIG.json\n"
           "  nq310-cli export FILE.tbl --out TABLE.csv --table calls|channels\n"
           "  nq310-cli import CONFIG.json|TABLE.csv --base BASE.tbl --out NEW.tbl\n"
           "\n"
           "Every setting the window shows has a dotted name (f1.frequency,\n"
           "f1.call3.tone1, setting.reset_control, ...); its value is the text the\n"
           "window shows. show and diff read a file (as File > Open takes it) or the\n"
           "pager (as Read does). import applies the values to BASE.tbl as a user of\n"
           "the window would and writes NEW.tbl only when the window accepted each.\n"
           "Exit status: 0 success (diff: equal); 1 diff: different, import: a value\n"
           "was refused; 2 bad arguments, a source that cannot be read, a file that\n"
           "cannot be written.\n";
}

int RunSettingsCommand(int argc, char** argv, const QStringList& args)
{
    QString error;
    const auto a = Parse(args, &error);
    if (!a)
        return UsageError(error);
    // The settings are read from the session's form: no window, no display.
    QCoreApplication app(argc, argv);
    // The dispatch relies on IsSettingsCommand having held. Parse checks options only for the four
    // names, and any command other than show, diff or export is handled as import.
    if (a->command == QLatin1String("show"))
        return Show(*a);
    if (a->command == QLatin1String("diff"))
        return Diff(*a);
    if (a->command == QLatin1String("export"))
        return Export(*a);
    return Import(*a);
}

} // namespace nq
