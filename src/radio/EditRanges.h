#pragma once
// The ranges the numeric edits of the radio and unit settings accept, in the
// units the edits show, with the refusal text that names each one. The
// rules check against them and the window's hints quote them.

#include <cstdint>
#include <string>

namespace nq {

struct EditRange {
    int64_t min = 0;  // in units of 10^-decimals
    int64_t max = 0;
    int decimals = 0;
};

inline constexpr EditRange kByteCountRange{0, 255, 0};   // RF delay, noise limit, squelch, gap, battery save
inline constexpr EditRange kPriorityScanRange{1, 255, 0};
inline constexpr EditRange kToneCountRange{0, 65535, 0}; // tone durations and limits
inline constexpr EditRange kDecoderResetRange{0, 1275, 1}; // seconds, on the half-second grid
inline constexpr EditRange kResetDelayRange{10, 1275, 1};  // seconds, on the half-second grid
inline constexpr EditRange kSpeakerOnRange{0, 100, 2};     // volts
inline constexpr EditRange kThresholdRange{0, 255, 2};     // volts: RSSI, speaker off
// Squelch table entries: volts, from 0.02 up to the band's RSSI threshold.
inline constexpr EditRange kSquelchTableRange{2, 255, 2};

// A value in units of 10^-decimals as the messages write it: 1275, 1 ->
// "127.5"; 100, 2 -> "1"; no trailing zeros.
std::string PlainUnits(int64_t units, int decimals);
// "0 to 127.5", "0 to 1", "0 to 2.55".
std::string RangeText(const EditRange& range);
// "Please insert a number between 0 to 255"
std::string RangeMessage(const EditRange& range);

} // namespace nq
