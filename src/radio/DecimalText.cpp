/*
 * Converts between typed decimal text and scaled integer units digit by digit, so the value never
 * passes through a binary float. ParseDecimalUnits trims blanks and takes an optional minus. It
 * then accumulates digits up to the wanted decimals, pads any missing decimals and rounds on the
 * first dropped digit. ParseWholeNumber reuses it with zero decimals, and FormatUnits goes the
 * other way.
 */
#include "DecimalText.h"

namespace nq {

namespace {
constexpr int64_t kSaturation = 1'000'000'000'000'000; // 10^15

int64_t Pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

std::string_view TrimmedText(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<int64_t> ParseDecimalUnits(std::string_view text, int decimals, ExtraDigits extra)
{
    text = TrimmedText(text);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int64_t units = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool point = false;
    bool roundUp = false;
    for (char c : text) {
        if (c == '.') {
            if (point)
                return std::nullopt;
            point = true;
            continue;
        }
        if (!IsDigit(c))
            return std::nullopt;
        ++digits;
        const int d = c - '0';
        // Digits past the wanted decimals are only counted; with decimals 2, "0.295" stops at 29
        // and its 5 sets roundUp, giving 30.
        if (point && fractionDigits >= decimals) {
            // The first dropped digit decides the rounding.
            if (fractionDigits == decimals && extra == ExtraDigits::Round && d >= 5)
                roundUp = true;
            ++fractionDigits;
            continue;
        }
        if (point)
            ++fractionDigits;
        if (units < kSaturation)
            units = units * 10 + d;
    }
    if (digits == 0)
        return std::nullopt;
    // Pads missing decimals: "1.5" with decimals 3 is 15 after the loop and 1500 here; with no
    // point, every decimal place is padded.
    for (int i = point ? fractionDigits : 0; i < decimals; ++i)
        if (units < kSaturation)
            units *= 10;
    if (roundUp)
        ++units;
    if (units > kSaturation)
        units = kSaturation;
    // Rounding works on the magnitude before the sign, so "-0.25" to one decimal gives -3.
    return negative ? -units : units;
}

std::optional<int64_t> ParseWholeNumber(std::string_view text)
{
    const std::string_view t = TrimmedText(text);
    if (t.find('.') != std::string_view::npos)
        return std::nullopt;
    return ParseDecimalUnits(t, 0);
}

std::string FormatUnits(int64_t units, int decimals)
{
    const bool negative = units < 0;
    // Negates units + 1 and adds 1 back, so the most negative int64_t still yields its magnitude
    // without overflow.
    const uint64_t magnitude = negative ? uint64_t(-(units + 1)) + 1 : uint64_t(units);
    const uint64_t scale = uint64_t(Pow10(decimals));
    std::string text = std::to_string(magnitude / scale);
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % scale);
        text += '.';
        // Left-pads the remainder to exactly decimals digits: (5, 3) gives fraction "5" and text
        // "0.005".
        text += std::string(size_t(decimals) - fraction.size(), '0') + fraction;
    }
    return negative ? "-" + text : text;
}

} // namespace nq
