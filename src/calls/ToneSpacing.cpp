/*
 * Applies the User tone system's spacing rule. CheckToneSpacing compares the new tone, in hertz,
 * with each other enabled tone slot of its channel and reports the first one whose relative band
 * holds it. The two message functions build the refusal texts, with the bandwidth printed as a
 * decimal.
 */
#include "ToneSpacing.h"

namespace nq {

float SpacingTolerance(int decoderBandwidth)
{
    // Computed in double and then narrowed: bandwidth 15 gives 0.031, so around a 1000.0 Hz tone e
    // = 31 and 969 < c < 1031 is refused.
    return static_cast<float>(decoderBandwidth * 0.001 * 2 + 0.001);
}

SpacingVerdict CheckToneSpacing(const PagerImage& image, int channel, int tenths, ToneSlotRef editing,
                                int decoderBandwidth)
{
    const float tol = SpacingTolerance(decoderBandwidth);
    const float c = static_cast<float>(tenths * 0.1);

    auto examine = [&](ToneSlotRef other) -> std::optional<SpacingVerdict> {
        if (other == editing)
            return std::nullopt;
        const BitRef en = layout::EnableBit(channel, other.call());
        if (!GetImageBits(image, en.offset, en.bit))
            return std::nullopt; // a disabled call neither blocks nor admits
        const float o = static_cast<float>(StoredToneTenths(image, other) * 0.1);
        const float e = o * tol;
        // An exact match passes at once and ends the whole scan, so slots later in the order are
        // never examined.
        if (c == o)
            return SpacingVerdict{true, -1};
        // The band edges are sums of two floats, taken exactly.
        if (double(o) - double(e) < double(c) && double(c) < double(o) + double(e))
            return SpacingVerdict{false, other.index};
        return std::nullopt;
    };

    for (int k = 0; k < kCallCount; ++k)
        if (auto v = examine(ToneSlotRef::Tone1(channel, k)))
            return *v;
    for (int k = 0; k < kCallCount; ++k)
        if (auto v = examine(ToneSlotRef::Tone2(channel, k)))
            return *v;
    for (int g = 0; g < kGroupCallCount; ++g)
        if (auto v = examine(ToneSlotRef::Group(channel, g)))
            return *v;
    // No enabled slot holds the tone inside its band: pass, with no conflict.
    return {};
}

static QString SpacingMessageHead(int decoderBandwidth)
{
    return QStringLiteral("Tone Frequency Error!\n\nPlease check the tone spacing rule. \n"
                          "[1]Two tones in the same call address should not be the same.\n"
                          "[2]Any two tones should be separated by minimum of ")
        + QStringLiteral("%1.%2").arg(decoderBandwidth / 10).arg(decoderBandwidth % 10);
}

QString EqualToneMessage(int decoderBandwidth)
{
    return SpacingMessageHead(decoderBandwidth) + QStringLiteral("%. \n\nThe original tone frequency is restored.");
}

QString ToneSpacingMessage(int decoderBandwidth)
{
    return SpacingMessageHead(decoderBandwidth)
        + QStringLiteral("%. \n     (spacing = bandwidth*2 + 0.001)\n\nThe original tone frequency is restored.");
}

} // namespace nq
