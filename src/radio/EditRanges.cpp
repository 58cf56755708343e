/*
 * Writes EditRange bounds as plain decimal text for the refusal messages.
 */
#include "EditRanges.h"

namespace nq {

std::string PlainUnits(int64_t units, int decimals)
{
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    std::string text = std::to_string(units / scale);
    // Adding scale keeps leading zeros: 2 with decimals 2 gives "102" and then "02", so "0.02";
    // with decimals 0 the fraction is empty.
    std::string frac = std::to_string(units % scale + scale).substr(1); // leading zeros kept
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();
    if (!frac.empty())
        text += "." + frac;
    return text;
}

std::string RangeText(const EditRange& range)
{
    return PlainUnits(range.min, range.decimals) + " to " + PlainUnits(range.max, range.decimals);
}

std::string RangeMessage(const EditRange& range)
{
    return "Please insert a number between " + RangeText(range);
}

} // namespace nq
