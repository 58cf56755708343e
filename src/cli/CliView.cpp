/*
 * Prints the operation view's texts as lines on a stdio stream and, when enabled, draws the gauge
 * as a one-line text bar. Each printed line first erases the bar and then redraws it underneath.
 * The free helpers split "--name=value" arguments, take an option's value from the next argument
 * and print usage errors. Line, DrawBar and ClearBar share barShown_ and lastCells_, so the bar is
 * rewritten only when its number of filled cells changes. No bar appears until OpenProgressWindow
 * has been called.
 */
#include "CliView.h"

#include <algorithm>

namespace nq {

namespace {
// Width of the bar in cells; each cell stands for one fortieth of the gauge range.
constexpr int kBarCells = 40;
}

CliOption SplitOption(const QString& arg)
{
    // Only a "--" argument that contains '=' is split, at its first '=': "--in=a=b" gives name
    // "--in" and value "a=b", while "-x=1" stays whole as a name.
    if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('=')))
        return {arg.section(QLatin1Char('='), 0, 0), arg.section(QLatin1Char('='), 1), true};
    return {arg, {}, false};
}

bool TakeOptionValue(const QStringList& args, int& i, CliOption& option, QString* error)
{
    // A value that came with '=' is used as it is; otherwise the next argument is taken and i
    // moves onto it, so the caller's loop skips it. "--in" as the last argument fails here.
    if (!option.valueGiven) {
        if (i + 1 >= args.size()) {
            *error = QStringLiteral("%1 needs a value").arg(option.name);
            return false;
        }
        option.value = args[++i];
    }
    // An empty value counts as missing in both forms, so "--in=" and "--in ''" both fail. A next
    // argument that itself starts with "--" is still taken as the value.
    if (option.value.isEmpty()) {
        *error = QStringLiteral("%1 needs a value").arg(option.name);
        return false;
    }
    return true;
}

int UsageError(const QString& text)
{
    std::fprintf(stderr, "nq310-cli: %s\nTry 'nq310-cli --help'.\n", text.toLocal8Bit().constData());
    // Returning the status lets callers write "return UsageError(...)".
    return kCliExitUsage;
}

CliView::CliView(std::FILE* out, bool bar, QString startupFolder)
    : out_(out), barEnabled_(bar), startupFolder_(std::move(startupFolder))
{
}

void CliView::Line(const QString& text)
{
    // The bar is erased first so the text starts at column 0 rather than after the bar's
    // characters, and the flush keeps the order with other output before the bar is drawn again
    // below the text.
    ClearBar();
    std::fputs(text.toLocal8Bit().constData(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
    DrawBar();
}

void CliView::ClearBar()
{
    if (!barShown_)
        return;
    // "\r" returns to column 0 and ESC[K erases to the end of the line; resetting lastCells_ makes
    // the next DrawBar write even if the cell count is unchanged.
    std::fputs("\r\033[K", out_);
    barShown_ = false;
    lastCells_ = -1;
}

void CliView::DrawBar()
{
    // A zero or inverted range (max_ <= min_) draws nothing, which also keeps span from being zero
    // in the divisions below.
    if (!barEnabled_ || !progressOpen_ || !gaugeVisible_ || max_ <= min_)
        return;
    const int span = max_ - min_;
    const int done = std::clamp(pos_ - min_, 0, span); // beyond the range: a full bar
    // The product is widened to 64 bits so done * 40 cannot overflow. Example: range 0..1440,
    // position 360 gives done 360, cells 360*40/1440 = 10 and 25 percent.
    const int cells = int(qint64(done) * kBarCells / span);
    if (barShown_ && cells == lastCells_)
        return;
    const QString bar = QStringLiteral("\r[%1%2] %3%")
                            .arg(QString(cells, QLatin1Char('#')), QString(kBarCells - cells, QLatin1Char('.')))
                            .arg(int(qint64(done) * 100 / span), 3);
    std::fputs(bar.toLocal8Bit().constData(), out_);
    std::fflush(out_);
    barShown_ = true;
    lastCells_ = cells;
}

// The status bar repeats the state texts; only its resting text is left out.
void CliView::SetStatusText(const QString&) {}

void CliView::OpenProgressWindow()
{
    progressOpen_ = true;
    // The bar is not drawn here; it appears at the next range, position, visibility or Line call.
    gaugeVisible_ = true;
}

void CliView::CloseProgressWindow()
{
    ClearBar();
    progressOpen_ = false;
    // The range is kept for the next window; only the position is reset.
    pos_ = 0;
}

void CliView::SetStateText(const QString& text)
{
    // Trimming keeps surrounding whitespace or newlines from printing blank lines.
    Line(text.trimmed());
}

void CliView::SetGaugeRange(int minimum, int maximum)
{
    min_ = minimum;
    max_ = maximum;
    DrawBar();
}

void CliView::SetGaugePosition(int position)
{
    pos_ = position;
    DrawBar();
}

void CliView::SetGaugeVisible(bool visible)
{
    gaugeVisible_ = visible;
    if (!visible)
        ClearBar();
    else
        DrawBar();
}

void CliView::ShowMessage(const QString& text)
{
    Line(text);
}

void CliView::SetVersionText(const QString& text)
{
    version_ = text;
    if (versionVisible_ && !text.isEmpty())
        Line(text);
}

void CliView::SetVersionVisible(bool visible)
{
    // Only a change from hidden to visible prints the stored text, so repeated
    // SetVersionVisible(true) calls print it once.
    const bool shown = !versionVisible_ && visible;
    versionVisible_ = visible;
    if (shown && !version_.isEmpty())
        Line(version_);
}

void CliView::SetSerialNumberText(const QString& text)
{
    Line(QStringLiteral("S/N: ") + text);
}

} // namespace nq
