/*
 * Converts tones between the tenths of a hertz the boxes show and the 16-bit word the pager
 * stores, and holds the Standard and Plectron tone tables. A tone system is read from and written
 * to one byte. Each system brings its own range, range message and table; the User system has no
 * table. Typed text passes DecimalKeyFilter key by key and is read into tenths by ReadToneTenths.
 * It can be snapped to a system's list with SnapToToneList and is shown again with FormatTone.
 */
#include "ToneCodec.h"

#include <algorithm>
#include <cstdlib>

namespace nq {

uint16_t EncodeTone(int tenths)
{
    // With f = t / 10 Hz and the decoder counting 991 periods of
    // 3579545 / 120 Hz:
    //   N = floor(118920 * f / 3579545) = floor(11892 * t / 3579545)
    //   w = floor((29730 / 3579545 - N / (4 * f)) * 119318.1667)
    // Both are evaluated as exact fractions; 119318.1667 is taken at its
    // written value, 1193181667 / 10000.
    using Wide = __int128;
    // A zero or negative input is treated as 1 tenth, which keeps the divisions by t defined.
    const Wide t = tenths > 0 ? tenths : 1;
    const Wide n = (Wide(11892) * t) / 3579545;
    // 29730 / 3579545 - 10 N / (4 t) over the common denominator 3579545 * 4t
    const Wide diffNum = Wide(29730) * 4 * t - Wide(10) * n * 3579545;
    const Wide num = diffNum * 1193181667;
    const Wide den = Wide(3579545) * 4 * t * 10000;
    // floor for either sign; within the tone range diffNum is never negative
    Wide w = num / den;
    if (num % den != 0 && num < 0)
        --w;
    // Worked example for 10000 tenths (1000 Hz): n = 33, diffNum = 7950150, w = 6, giving 0x8000 +
    // 4224 + 6 = 0x9086.
    return static_cast<uint16_t>(0x8000 + n * 128 + w);
}

namespace {

constexpr std::array<ToneGroup, 14> kGroups{{
    {"Mot 1", {3305, 3490, 3685, 3890, 4108, 4337, 4579, 4835, 5105, 5390}},
    {"Mot 2", {5691, 6009, 6345, 6699, 7073, 7468, 7885, 8325, 8790, 9281}},
    {"Mot 3", {10924, 2885, 2965, 3047, 3130, 9537, 9799, 10069, 10347, 10632}},
    {"Mot 4", {3217, 3396, 3586, 3786, 3998, 4221, 4457, 4705, 4968, 5246}},
    {"Mot 5", {5539, 5848, 6174, 6519, 6883, 7268, 7674, 8102, 8555, 9032}},
    {"Mot 6", {11225, 11534, 11852, 12178, 12514, 12858, 13212, 13576, 13950, 14334}},
    {"Mot A", {3589, 3981, 4416, 4898, 5433, 6026, 6683, 7413, 8222, 9120}},
    {"Mot B", {3715, 4121, 4571, 5070, 5623, 6237, 6918, 7674, 8511, 9441}},
    {"Mot Z", {3467, 3846, 4266, 4732, 5248, 5821, 6457, 7161, 7943, 8810}},
    {"Mot 10", {14729, 15135, 15552, 15980, 16420, 16872, 17337, 17815, 18305, 18810}},
    {"Mot 11", {19302, 19890, 20438, 20945, 21556, 22122, 22717, 23346, 24010, 24682}},
    // The GE headings carry a trailing blank in the table.
    {"GE A' ", {6825, 5925, 7575, 8025, 8475, 8925, 9375, 5475, 7275, 6375}},
    {"GE B' ", {6525, 6075, 7875, 8325, 8775, 9225, 9675, 5175, 5625, 6975}},
    {"GE C' ", {6675, 7125, 7725, 8175, 8625, 9075, 9525, 5325, 5775, 6225}},
}};

// The 14 groups of 10 tones fill all 140 slots. Tones shared by two groups (7674) stay as
// duplicates in the sorted list.
constexpr std::array<uint16_t, 140> SortedStandardTones()
{
    std::array<uint16_t, 140> out{};
    size_t i = 0;
    for (const auto& g : kGroups)
        for (uint16_t t : g.tenths)
            out[i++] = t;
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

const std::array<ToneGroup, 14> StandardToneGroups = kGroups;
const std::array<uint16_t, 140> StandardToneList = SortedStandardTones();
const std::array<uint16_t, 59> PlectronToneList{
    2822, 2947, 3078, 3214, 3356, 3505, 3660, 3823, 3992, 4169, 4353, 4546,
    4748, 4958, 5178, 5407, 5647, 5897, 6158, 6430, 6720, 7010, 7320, 7650,
    7990, 8340, 8710, 9100, 9500, 9920, 10360, 10820, 11300, 11800, 12320, 12870,
    13440, 14030, 14650, 15300, 15980, 16690, 17430, 18200, 19010, 19850, 20730, 21640,
    22600, 23610, 24650, 25750, 26880, 28070, 29320, 30620, 31970, 33390, 34870,
};

int SnapToToneList(int tenths, std::span<const uint16_t> list)
{
    // Starting at 1000 means an entry more than 100 Hz away is never chosen. The input then comes
    // back unchanged, as it does for an empty list.
    int best = 1000;
    int result = tenths;
    for (uint16_t entry : list) {
        const int d = std::abs(tenths - int(entry));
        // Because of "<=", a tie goes to the later entry, so on an ascending list the higher tone
        // wins: 2925 between 2885 and 2965 gives 2965.
        if (d <= best) {
            best = d;
            result = entry;
        }
    }
    return result;
}

ToneSystem ToneSystemFromByte(uint8_t value)
{
    if (value == 253)
        return ToneSystem::Plectron;
    if (value == 254)
        return ToneSystem::User;
    // Any byte other than 253 or 254 reads as Standard, but writing Standard back always stores
    // 255.
    return ToneSystem::Standard;
}

uint8_t ToneSystemByte(ToneSystem system)
{
    switch (system) {
    case ToneSystem::User: return 254;
    case ToneSystem::Plectron: return 253;
    case ToneSystem::Standard: break;
    }
    return 255;
}

ToneRange ToneRangeOf(ToneSystem system)
{
    switch (system) {
    case ToneSystem::User:
        return {2800, 35000, QStringLiteral("Please insert a number between 280 to 3500.0")};
    case ToneSystem::Plectron:
        return {2822, 34870, QStringLiteral("Please insert a number between 282.2 to 3487.0")};
    case ToneSystem::Standard: break;
    }
    return {2885, 24682, QStringLiteral("Please insert a number between 288.5 to 2468.2")};
}

std::span<const uint16_t> ToneListOf(ToneSystem system)
{
    switch (system) {
    case ToneSystem::Standard: return StandardToneList;
    case ToneSystem::Plectron: return PlectronToneList;
    case ToneSystem::User: break;
    }
    return {};
}

std::optional<int> ReadToneTenths(const QString& text)
{
    const QString s = text.trimmed();
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? s : s.left(dot);
    const QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    // An empty whole part is refused, so ".5" is not a tone.
    if (whole.isEmpty())
        return std::nullopt;
    auto allDigits = [](const QString& d) {
        return std::all_of(d.begin(), d.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (!allDigits(whole) || !allDigits(frac))
        return std::nullopt;
    // Leading zeros are harmless ("05.0" is what a typed 5 turns into); more
    // than five significant digits cannot be a tone and would overflow.
    qsizetype first = 0;
    // The loop stops one digit short, so "000" keeps a single "0".
    while (first < whole.size() - 1 && whole[first] == u'0')
        ++first;
    if (whole.size() - first > 5)
        return std::nullopt;
    const int hz = whole.mid(first).toInt();
    const int tenthDigit = frac.isEmpty() ? 0 : frac[0].digitValue();
    // More decimals than the box shows (a pasted "1285.86") are rounded to
    // the one decimal it shows, half up, on the digits themselves.
    const int roundUp = frac.size() > 1 && frac[1].digitValue() >= 5 ? 1 : 0;
    // Only the second decimal decides the rounding: "1285.86" gives 12850 + 8 + 1 = 12859, while
    // "1285.849" gives 12858. A carry such as "1285.96" becomes 12860 through the sum.
    return hz * 10 + tenthDigit + roundUp;
}

QString FormatTone(int tenths)
{
    const QString s = QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    // Padding to four characters puts a zero in front of a one-digit whole part: 50 gives "5.0",
    // then "05.0".
    return s.rightJustified(4, QLatin1Char('0'));
}

ToneKeyVerdict DecimalKeyFilter(const QString& text, QChar key)
{
    // Enter and Backspace are decided before the other rules, so they work whatever the text
    // holds.
    if (key == kEnterKey)
        return ToneKeyVerdict::Commit;
    if (key == kBackspaceKey)
        return ToneKeyVerdict::Pass;
    const bool digit = key >= u'0' && key <= u'9';
    if (text.contains(QLatin1Char('.')))
        return digit && text.endsWith(QLatin1Char('.')) ? ToneKeyVerdict::Pass : ToneKeyVerdict::Drop;
    if (digit)
        return ToneKeyVerdict::Pass;
    if (key == u'.' && !text.isEmpty())
        return ToneKeyVerdict::Pass;
    return ToneKeyVerdict::Drop;
}

QString ToneTableText(int tenths)
{
    // This is the same text as FormatTone but without the zero padding: 50 gives "5.0".
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

} // namespace nq
