#pragma once
// Typed numbers to integer units by their digits. "0.29" V is 29 hundredths
// and "1.001" kHz is 1001 Hz; multiplying a binary float and dropping the
// fraction would give 28 and 1000.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nq {

std::string_view TrimmedText(std::string_view text);

// Digits beyond the wanted decimals: dropped, or rounded half up (what a
// "%.Nf" display of the value shows).
enum class ExtraDigits { Drop, Round };

// A plain decimal number ("2.5", "0.29", "12", "3.", ".5", "-1.5"; blanks
// around it ignored) in units of 10^-decimals. No exponent, no thousands
// separators, no second point. Very large values saturate at 10^15 units so
// that range checks still refuse them.
std::optional<int64_t> ParseDecimalUnits(std::string_view text, int decimals,
                                         ExtraDigits extra = ExtraDigits::Round);

// A whole number: digits with an optional leading "-", blanks around ignored.
std::optional<int64_t> ParseWholeNumber(std::string_view text);

// units / 10^decimals with exactly that many decimals: (249, 3) -> "0.249",
// (5, 1) -> "0.5", (-5, 1) -> "-0.5", (12, 0) -> "12".
std::string FormatUnits(int64_t units, int decimals);

} // namespace nq
