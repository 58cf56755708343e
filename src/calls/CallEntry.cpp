/*
 * Reads and writes a call's tone settings in the pager image, and turns what the user typed into
 * decisions for the window. Each accessor maps one control to a bit, a bit field or a byte, found
 * through the layout offsets of a channel and call. The pattern and seconds boxes are checked in
 * two steps. A key filter judges each key as it is typed. A leave function then checks the whole
 * text when the box loses focus and returns what to write, what to show and which message to
 * raise; it never changes the image itself.
 */
#include "CallEntry.h"

#include "SwitchDuty.h"

#include <algorithm>

namespace nq {

using namespace layout;

// ---- Enable, tone type, priority ----------------------------------------------

bool CallEnabled(const PagerImage& image, int channel, CallRef call)
{
    const BitRef b = EnableBit(channel, call);
    return GetImageBits(image, b.offset, b.bit) != 0;
}

void SetCallEnabled(PagerImage& image, int channel, CallRef call, bool on)
{
    const BitRef b = EnableBit(channel, call);
    SetImageBits(image, b.offset, b.bit, on ? 1u : 0u);
}

int ToneTypeOf(const PagerImage& image, int channel, CallRef call)
{
    return GetImageBits(image, AttributeOffset(channel, call), kToneTypeFirstBit, kToneTypeWidth);
}

void SetToneType(PagerImage& image, int channel, CallRef call, int item)
{
    SetImageBits(image, AttributeOffset(channel, call), kToneTypeFirstBit, static_cast<unsigned>(item), kToneTypeWidth);
}

bool PriorityOf(const PagerImage& image, int channel, CallRef call)
{
    return GetImageBits(image, AttributeOffset(channel, call), kPriorityBit) != 0;
}

void SetPriority(PagerImage& image, int channel, CallRef call, bool on)
{
    SetImageBits(image, AttributeOffset(channel, call), kPriorityBit, on ? 1u : 0u);
}

bool FixedAlertTimeEnabled(const PagerImage& image)
{
    // Only the exact value 254 counts as enabled; every other byte reads as off.
    return image.byte(kFixedAlertTime) == 254;
}

void ClearFixedAlertTimes(PagerImage& image)
{
    // The loop bounds decide the scope: channels 0 and 1 only, and group calls 0 and 1 only, so
    // the other channels and group calls keep their stored times.
    for (int ch = 0; ch < 2; ++ch) {
        for (int k = 0; k < kCallCount; ++k)
            image.setByte(AlertTimeOffset(ch, CallRef::Call(k)), 0);
        for (int g = 0; g < 2; ++g)
            image.setByte(AlertTimeOffset(ch, CallRef::Group(g)), 0);
    }
}

CallRowState CallRowStateOf(const PagerImage& image, int channel, CallRef call)
{
    CallRowState s;
    s.on = CallEnabled(image, channel, call);
    // A disabled call returns here with every other flag false, so nothing in the row is enabled
    // whatever its tone type or headers hold.
    if (!s.on)
        return s;
    s.patternEnabled = PatternEditable(ToneTypeOf(image, channel, call));
    s.alertTimeEnabled = FixedAlertTimeEnabled(image);
    for (int sw = 0; sw < kSwitchCount; ++sw)
        s.dutyBoxEnabled[sw] = DutyHeaderChecked(image, channel, sw);
    return s;
}

// ---- Alert pattern ----------------------------------------------------------------

namespace {

// The index of each character is its nibble value, so '-' is 0 and 'D' is 4.
constexpr char kPatternChars[] = {'-', 'A', 'B', 'C', 'D'};

std::optional<uint8_t> PatternNibble(QChar c)
{
    // Matching is done on the upper-case form, so 'c' gives 3 like 'C'.
    const QChar u = c.toUpper();
    for (uint8_t i = 0; i < 5; ++i)
        if (u == QLatin1Char(kPatternChars[i]))
            return i;
    return std::nullopt;
}

QChar PatternChar(unsigned nibble)
{
    return nibble < 5 ? QLatin1Char(kPatternChars[nibble]) : QLatin1Char('?');
}

} // namespace

QString PatternTextFromBytes(const PatternBytes& bytes)
{
    QString s;
    for (uint8_t b : bytes) {
        // The high nibble is the earlier step: byte 0x12 gives "AB", and 0x1F gives "A?".
        s += PatternChar(b >> 4);
        s += PatternChar(b & 0x0F);
    }
    return s;
}

QString PatternText(const PagerImage& image, int channel, CallRef call)
{
    const int off = PatternOffset(channel, call);
    PatternBytes bytes;
    for (int i = 0; i < kPatternBytes; ++i)
        bytes[i] = image.byte(off + i);
    return PatternTextFromBytes(bytes);
}

std::optional<PatternBytes> PatternBytesFromText(const QString& text)
{
    // The pattern bytes start at zero, so each nibble can be ORed in. For example "ab" becomes
    // "AB------" and gives the bytes {0x12, 0, 0, 0}.
    const QString steps = text.trimmed().left(8).leftJustified(8, QLatin1Char('-'));
    PatternBytes bytes{};
    for (int i = 0; i < 8; ++i) {
        const auto n = PatternNibble(steps[i]);
        if (!n)
            return std::nullopt;
        bytes[i / 2] |= static_cast<uint8_t>(i % 2 == 0 ? *n << 4 : *n);
    }
    return bytes;
}

PatternKeyVerdict PatternKeyFilter(const QString& text, QChar key, bool commitWhenFull)
{
    // Backspace and Enter are checked before the length, so they still work in a full box; Enter
    // commits even invalid text and leaves the check to PatternLeave.
    if (key == kBackspaceKey)
        return PatternKeyVerdict::Pass;
    if (key == kEnterKey)
        return PatternKeyVerdict::Commit;
    // The length counts the trimmed text, so outer blanks do not fill the box. Once it is full,
    // any key commits or is dropped, even a valid letter.
    if (text.trimmed().size() >= 8)
        return commitWhenFull ? PatternKeyVerdict::Commit : PatternKeyVerdict::Drop;
    return PatternNibble(key) ? PatternKeyVerdict::Pass : PatternKeyVerdict::DropWithMessage;
}

bool PatternCommitsWhenFull(int channel, CallRef call)
{
    // Channel 0 never commits. Group calls 0..3 commit on every other channel, and group call 4
    // only on channel 2. Calls 0..7 commit on any channel but 0, so call 8 on channel 1 does not.
    if (channel == 0)
        return false;
    if (call.group)
        return call.index < 4 || channel == 2;
    return call.index < 8;
}

PatternLeaveDecision PatternLeave(const QString& text, const PagerImage& image, int channel, CallRef call)
{
    PatternLeaveDecision d;
    d.offset = PatternOffset(channel, call);
    // Empty text keeps the ShowStored outcome with no write, so clearing the box just shows the
    // stored pattern again.
    if (text.trimmed().isEmpty()) {
        d.boxText = PatternText(image, channel, call);
        return d;
    }
    const auto bytes = PatternBytesFromText(text);
    if (!bytes) {
        d.outcome = PatternLeaveDecision::Outcome::Refused;
        d.message = kPatternKeyMessage;
        d.boxText = PatternText(image, channel, call);
        return d;
    }
    d.outcome = PatternLeaveDecision::Outcome::Stored;
    d.write = *bytes;
    // The box shows the normalised form, so a typed "ab" comes back as "AB------".
    d.boxText = PatternTextFromBytes(*bytes);
    return d;
}

// ---- Alert time ----------------------------------------------------------------

QString AlertSecondsText(uint8_t halfSeconds)
{
    // Example: 5 gives "2.5", and 240 gives "120.0".
    return QStringLiteral("%1.%2").arg(halfSeconds / 2).arg(halfSeconds % 2 ? 5 : 0);
}

AlertTimeView AlertTimeViewOf(const PagerImage& image, int channel, CallRef call)
{
    const uint8_t b = image.byte(AlertTimeOffset(channel, call));
    AlertTimeView v;
    // Any nonzero byte counts as fixed, including values above 240; 255 would show "127.5".
    v.fixed = b != 0;
    v.secondsVisible = v.fixed;
    v.secondsText = v.fixed ? AlertSecondsText(b) : QStringLiteral("0");
    return v;
}

AlertModeChoice ChooseAlertMode(int channel, CallRef call, bool fixed)
{
    AlertModeChoice c;
    c.offset = AlertTimeOffset(channel, call);
    // Two half seconds are 1.0 s, so the stored value and the shown text agree.
    c.value = fixed ? 2 : 0;
    c.secondsText = fixed ? QStringLiteral("1.0") : QStringLiteral("0");
    c.secondsVisible = fixed;
    return c;
}

namespace {

// A decimal text split into its digits: whole part (leading zeros dropped)
// and the digits after ".". nullopt unless it is digits with at most one ".".
struct DecimalDigits {
    QString whole;
    QString frac;
};

std::optional<DecimalDigits> SplitDecimal(const QString& text)
{
    const QString s = text.trimmed();
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    // A second "." ends up in frac and fails the digit test. A lone "." leaves both parts empty
    // and is refused, while ".5" and "5." are accepted.
    DecimalDigits d{dot < 0 ? s : s.left(dot), dot < 0 ? QString() : s.mid(dot + 1)};
    auto digits = [](const QString& x) {
        return std::all_of(x.begin(), x.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if ((d.whole.isEmpty() && d.frac.isEmpty()) || !digits(d.whole) || !digits(d.frac))
        return std::nullopt;
    qsizetype first = 0;
    // Stripping the zeros can leave whole empty ("0.5", "000"); toInt then gives 0.
    while (first < d.whole.size() && d.whole[first] == u'0')
        ++first;
    d.whole = d.whole.mid(first);
    return d;
}

} // namespace

SecondsLeaveDecision SecondsLeave(const QString& text, bool fixedShown, int channel, CallRef call)
{
    SecondsLeaveDecision d;
    d.offset = AlertTimeOffset(channel, call);
    auto showStored = [&](SecondsLeaveDecision::Outcome outcome, const QString& message) {
        d.outcome = outcome;
        d.message = message;
        d.refreshAlertTimes = true;
        return d;
    };

    // The box is hidden while the list shows "STD"; storing from it would
    // turn the call to a fixed time behind the list's back.
    if (text.trimmed().isEmpty() || !fixedShown)
        return showStored(SecondsLeaveDecision::Outcome::ShowStored, {});

    const auto v = SplitDecimal(text);
    auto refuseRange = [&] {
        d.outcome = SecondsLeaveDecision::Outcome::RefusedKeepEntry;
        d.boxText = text;
        d.message = kAlertSecondsRangeMessage;
        d.focusBack = true;
        return d;
    };
    if (!v)
        return refuseRange();
    // Range 0.5 .. 120.0, decided on the digits.
    const int whole = v->whole.size() > 3 ? 1000 : v->whole.toInt();
    const bool isWhole = std::all_of(v->frac.begin(), v->frac.end(), [](QChar c) { return c == u'0'; });
    // At exactly 120, any nonzero decimal is refused: "120.00" passes, "120.05" does not.
    const bool tooBig = whole > kLongestAlertSeconds || (whole == kLongestAlertSeconds && !isWhole);
    // Only the first decimal is checked here, so "0.49" is refused even though it would round to
    // 0.5.
    const bool tooSmall = whole == 0 && (v->frac.isEmpty() || v->frac[0] < u'5');
    if (tooBig || tooSmall)
        return refuseRange();

    // One decimal, rounded half up on the digits: "2.45" -> 2.5.
    const int d1 = v->frac.size() > 0 ? v->frac[0].digitValue() : 0;
    const int d2 = v->frac.size() > 1 ? v->frac[1].digitValue() : 0;
    // A non-whole entry is kept only when it rounds to a half: "2.96" gives 29 + 1 = 30 tenths,
    // which is not 25, so it is refused with the interval message and the stored times are shown
    // again.
    const int tenths = whole * 10 + d1 + (d2 >= 5 ? 1 : 0);
    if (!isWhole && tenths != whole * 10 + 5)
        return showStored(SecondsLeaveDecision::Outcome::RefusedRestored, kAlertSecondsIntervalMessage);

    const int shown = isWhole ? whole * 10 : tenths;
    d.outcome = SecondsLeaveDecision::Outcome::Stored;
    // Tenths divided by five gives half seconds: "7" gives 70 / 5 = 14, shown as "7.0".
    d.write = static_cast<uint8_t>(shown / 5);
    d.boxText = AlertSecondsText(*d.write);
    return d;
}

} // namespace nq
