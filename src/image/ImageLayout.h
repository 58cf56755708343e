#pragma once
// The memory map of the pager image in one place. Every other module asks
// these tables and functions for an offset; nothing else computes one from
// raw numbers.

#include <array>

namespace nq {

constexpr int kChannelCount = 5;  // F1..F5, index 0..4
constexpr int kCallCount = 10;    // call #1..#10, index 0..9
constexpr int kGroupCallCount = 5; // group call #1..#5, index 0..4
constexpr int kSwitchCount = 8;   // SW-A..SW-H, index 0..7

// Where each channel's structures start.
struct ChannelBases {
    int rf;        // RF block, 16 bytes
    int calls;     // call block, 144 bytes
    int attrs;     // call-attribute block, 32 bytes
    int ext;       // extension block, 48 bytes
    int duty;      // switch-duty block, 16 bytes
};

inline constexpr std::array<ChannelBases, kChannelCount> kChannelBases{{
    {16, 48, 432, 1088, 1360},   // F1
    {32, 192, 464, 1136, 1376},  // F2
    {512, 560, 992, 1184, 1392}, // F3
    {528, 704, 1024, 1232, 1408}, // F4
    {544, 848, 1056, 1280, 1424}, // F5
}};

// A single bit of one image byte.
struct BitRef {
    int offset;
    int bit;
    bool operator==(const BitRef&) const = default;
};

// One call of a channel: an individual call (index 0..9) or a group call
// (index 0..4). Individual calls have two tones, group calls one.
struct CallRef {
    bool group = false;
    int index = 0;
    static constexpr CallRef Call(int k) { return {false, k}; }
    static constexpr CallRef Group(int g) { return {true, g}; }
    bool operator==(const CallRef&) const = default;
};

namespace layout {

// ---- RF block (R + ...) -------------------------------------------------
constexpr int kRfFreqDigits = 0;  // 7 bytes, one decimal digit each, 100 Hz units
constexpr int kRfFreqDigitCount = 7;
constexpr int kRfStepCode = 7;
constexpr int kRfPllr = 8;        // u32 big-endian
constexpr int kRfPlln = 12;       // u32 big-endian

constexpr int RfFrequencyOffset(int ch) { return kChannelBases[ch].rf + kRfFreqDigits; }
constexpr int RfStepOffset(int ch) { return kChannelBases[ch].rf + kRfStepCode; }
constexpr int RfPllrOffset(int ch) { return kChannelBases[ch].rf + kRfPllr; }
constexpr int RfPllnOffset(int ch) { return kChannelBases[ch].rf + kRfPlln; }

// ---- Tones ----------------------------------------------------------------
// tone is 0 for tone 1 and 1 for tone 2; group calls have only tone 0.
constexpr int ToneCodeOffset(int ch, CallRef c, int tone = 0)
{
    const auto& b = kChannelBases[ch];
    if (c.group)
        return c.index < 4 ? b.calls + 32 + 2 * c.index : b.ext + 8;
    return c.index < 8 ? b.calls + 4 * c.index + 2 * tone : b.ext + 4 * (c.index - 8) + 2 * tone;
}

constexpr int ToneTenthsOffset(int ch, CallRef c, int tone = 0)
{
    const auto& b = kChannelBases[ch];
    if (c.group)
        return c.index < 4 ? b.calls + 80 + 2 * c.index : b.ext + 24;
    return c.index < 8 ? b.calls + 48 + 4 * c.index + 2 * tone : b.ext + 16 + 4 * (c.index - 8) + 2 * tone;
}

// ---- Call entries ---------------------------------------------------------
constexpr int kPatternBytes = 4; // 8 steps of 4 bits, high nibble first

constexpr int PatternOffset(int ch, CallRef c)
{
    const auto& b = kChannelBases[ch];
    if (c.group)
        return c.index < 4 ? b.calls + 128 + 4 * c.index : b.ext + 40;
    return c.index < 8 ? b.calls + 96 + 4 * c.index : b.ext + 32 + 4 * (c.index - 8);
}

// CallEnableBits: 1 = enabled.
constexpr BitRef EnableBit(int ch, CallRef c)
{
    const auto& b = kChannelBases[ch];
    if (c.group)
        return {b.calls + 41, 2 + c.index};
    return c.index < 8 ? BitRef{b.calls + 40, c.index} : BitRef{b.calls + 41, c.index - 8};
}

// Attribute byte: bits 0..1 tone type, bit 7 priority.
constexpr int AttributeOffset(int ch, CallRef c)
{
    const auto& a = kChannelBases[ch].attrs;
    return c.group ? a + 20 + 2 * c.index : a + 2 * c.index;
}
// Alert time byte: 0 or a count of 0.5 s.
constexpr int AlertTimeOffset(int ch, CallRef c) { return AttributeOffset(ch, c) + 1; }
constexpr int kToneTypeFirstBit = 0;
constexpr int kToneTypeWidth = 2;
constexpr int kPriorityBit = 7;

// ---- Switch duties --------------------------------------------------------
// Bit set = the call drives switch sw (0..7 = SW-A..SW-H).
constexpr BitRef DutyBit(int ch, int sw, CallRef c)
{
    const int d = kChannelBases[ch].duty + 2 * sw;
    if (c.group)
        return {d + 1, 2 + c.index};
    return c.index < 8 ? BitRef{d, c.index} : BitRef{d + 1, c.index - 8};
}
// Bit sw = 0 means switch sw is in use on this channel.
constexpr int DutyEnableByteOffset(int ch) { return kChannelBases[ch].ext + 13; }
constexpr BitRef DutyEnableBit(int ch, int sw) { return {DutyEnableByteOffset(ch), sw}; }

// ---- Header and bookkeeping -----------------------------------------------
constexpr int kHeader = 0;            // 16 bytes: the pager's own header
constexpr int kHeaderSize = 16;
constexpr int kOneChannelFlag = 11;   // 254 single-channel, 255 normal (copy at 397)
constexpr int kFirmwareVersion = 12;  // 3 bytes: major, minor, patch
constexpr int kSerialArea = 416;      // 14 bytes of number, then its u16 sum
constexpr int kSerialAreaSize = 16;
constexpr int kSerialSum = 430;
constexpr int kChecksum = 496;        // u16 sum of 16..495
constexpr int kChecksumFirst = 16;
constexpr int kChecksumLast = 495;
constexpr int kChecksumWaiver = 495;  // 0xCD here: accepted without a checksum
constexpr int kModelTag = 498;        // 12 ASCII characters
constexpr int kModelTagSize = 12;
constexpr int kVersionStamp = 510;    // 2 bytes

// ---- Unit settings ----------------------------------------------------------
constexpr int kBandWidthBits = 136;       // bit 0 F1, bit 1 F2 band width
constexpr int kAuxLevel = 137;            // bits 3..4 AUX level
constexpr int kAuxLevelFirstBit = 3;
constexpr int kAuxLevelWidth = 2;
constexpr int kSquelchRecord = 140;       // bit 0 squelch recording (0 = on); bit 1 reset condition
constexpr int kNbRssiLevel = 280;
constexpr int kNbSpeakerOn = 281;
constexpr int kNbSpeakerOff = 282;
constexpr int kBatteryAlertPeriod = 284;
constexpr int kBatteryShutdown = 285;
constexpr int kTonalityTimers = 336;      // 4 x (prescaler code, reload)
constexpr int kTonalities = 344;          // 4 x u16 Hz, A..D
constexpr int kTonalityCount = 4;
constexpr int kSwitchFunctionsAD = 352;   // FunctionSwitchByte of SW-A..SW-D
constexpr int kResetCondition = 356;
constexpr int kResetDelay = 357;          // count of 0.5 s
constexpr int kCarrierOffDelay = 358;     // count of 100 ms
constexpr int kSystemOptions = 359;       // bit = check box tag
constexpr int kRecordSections = 362;
constexpr int kReminder = 363;            // count of 0.5 s
constexpr int kFunctionOptions = 364;     // bits 0, 1, 3, 4, 5
constexpr int kDecoderBandWidth = 368;
constexpr int kTone1Timing = 369;         // u16 limit, u16 duration
constexpr int kTone2Timing = 373;
constexpr int kGroupTiming = 377;         // its limit 377..378 not used
constexpr int kTimingLimit = 0;           // relative to a timing entry
constexpr int kTimingDuration = 2;
// Limit and duration of tone t (0 = tone 1, 1 = tone 2, 2 = group call).
constexpr int ToneLimitOffset(int t) { return kTone1Timing + 4 * t + kTimingLimit; }
constexpr int ToneDurationOffset(int t) { return kTone1Timing + 4 * t + kTimingDuration; }
constexpr int kNoiseLimit = 381;
constexpr int kGapMax = 382;
constexpr int kDecoderReset = 383;        // count of 0.5 s
constexpr int kBatterySave1 = 384;        // count of 10 ms
constexpr int kBatterySave2 = 385;        // count of 10 ms
constexpr int kRfDelay = 386;
constexpr int kWbRssiLevel = 387;
constexpr int kWbSpeakerOn = 388;
constexpr int kWbSpeakerOff = 389;
constexpr int kBatteryGauge = 390;        // 390 copy of 391; 391 low, 392 medium, 393 high
constexpr int kBatteryGaugeCopy = 390;
constexpr int kBatteryGaugeLow = 391;
constexpr int kBatteryGaugeMedium = 392;
constexpr int kBatteryGaugeHigh = 393;
constexpr int kPriorityScanCount = 394;
constexpr int kSquelchSelection = 396;    // low nibble WB, high nibble NB
constexpr int kOneChannelFlagCopy = 397;
constexpr int kSwitchChannelsAD = 400;    // 2 bytes per switch: first, second channel (1..5)
constexpr int kFixedAlertTime = 410;      // 254 enabled, 255 disabled
constexpr int kToneDurationStd = 411;     // kept for Standard and User
constexpr int kToneDurationPlectron = 412;
constexpr int kToneSystem = 413;          // 255 Standard, 254 User, 253 Plectron
constexpr int kSwitchFunctionsEH = 648;   // FunctionSwitchByte of SW-E..SW-H
constexpr int kSwitchChannelsEH = 792;

// Byte holding FunctionSwitchByte of switch sw (0..7).
constexpr int FunctionSwitchOffset(int sw) { return sw < 4 ? kSwitchFunctionsAD + sw : kSwitchFunctionsEH + (sw - 4); }
// Bytes holding the first and second channel of switch sw (0..7).
constexpr int SwitchFirstChannelOffset(int sw) { return sw < 4 ? kSwitchChannelsAD + 2 * sw : kSwitchChannelsEH + 2 * (sw - 4); }
constexpr int SwitchSecondChannelOffset(int sw) { return SwitchFirstChannelOffset(sw) + 1; }

// Squelch tables: five levels, one (off, on) pair per level.
constexpr int kWbSquelchTable = 1328;
constexpr int kNbSquelchTable = 1344;
constexpr int kSquelchLevels = 5;
constexpr int SquelchOffOffset(bool narrow, int level) { return (narrow ? kNbSquelchTable : kWbSquelchTable) + 2 * level; }
constexpr int SquelchOnOffset(bool narrow, int level) { return SquelchOffOffset(narrow, level) + 1; }

// ---- What the operations move -------------------------------------------------
// Write sends 0..415 and 432..1439, never the serial-number area.
constexpr bool WriteSkips(int offset) { return offset >= kSerialArea && offset < kSerialArea + kSerialAreaSize; }

} // namespace layout
} // namespace nq
