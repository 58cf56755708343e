#pragma once
// Decoder timing values of the System and Advance Setting pages, the shared
// count edits, and the time unit the timing edits are labelled with.

#include "PagerImage.h"
#include "RadioDecision.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nq {

// A stored one-byte count as its edit shows it (decimal).
std::string ByteCountText(const PagerImage& image, int offset);

// A one-byte count edit (edtRFDelay -> 386, edtNoiseLimit -> 381,
// edtSquelch -> 358): 0..255; empty shows the stored byte.
EditDecision OneByteCountExit(const PagerImage& image, int offset, std::string_view text);

// A byte counting half seconds, as the edits show it: 61 -> "30.5".
std::string HalfSecondText(uint8_t count);
// Whole or half: 25 and 20 tenths pass, 23 does not.
bool OnHalfSecondGrid(int64_t tenths);

// edtDecorderResetExit: 0..127.5 s on the half-second grid -> byte 383.
EditDecision DecoderResetExit(const PagerImage& image, std::string_view text);

// Tone durations (edtToneDur0Exit, t = 0 tone 1, 1 tone 2, 2 group call) and
// limits (edtToneLimit0Exit, t = 0, 1): 0..65535, big-endian. Tone 2's
// duration also keeps its low byte for the tone system in use (412 for
// Plectron, 411 otherwise). Empty shows the stored values.
// Pagers that never had the tone durations set hold 0xFF there; a Read
// takes the defaults instead (3 for Standard and User, 2 for Plectron).
// bytes: the pager's memory as read, at least the image's length.
void FillUnsetToneDurations(std::span<uint8_t> bytes);

EditDecision ToneDurationExit(const PagerImage& image, int t, std::string_view text, bool plectron);
EditDecision ToneLimitExit(const PagerImage& image, int t, std::string_view text);
std::string ToneDurationText(const PagerImage& image, int t);
std::string ToneLimitText(const PagerImage& image, int t);

// edtGapMaxExit: byte 382 holds one byte, so 0..255 (the message names that
// range); nothing larger is stored cut down.
EditDecision GapMaxExit(const PagerImage& image, std::string_view text);

// Decoder bandwidth list "0.1" .. "3.1" (byte 368) and DecoderBandwidth, the
// item's percentage in tenths.
const std::vector<std::string>& DecoderBandwidthItems();
struct BandwidthChoice {
    ByteWrite write;
    int decoderBandwidth = 0;
    // The individual-call and first four group-call tone edits of F1 and F2
    // are validated again at the new tolerance.
    bool revalidateTones = true;
};
std::optional<BandwidthChoice> DecoderBandwidthClick(int item);
// Loading: none for a byte above 15; the list keeps no selection, the byte
// and DecoderBandwidth stay as they are.
struct BandwidthView {
    std::optional<int> item;
    std::optional<int> decoderBandwidth;
};
BandwidthView ShowDecoderBandwidth(const PagerImage& image);

// AUX DB list "00" .. "11": bits 3..4 of byte 137.
inline const std::vector<std::string> kAuxDbItems{"00", "01", "10", "11"};
ByteWrite AuxDbClick(const PagerImage& image, int item);
int AuxDbItem(const PagerImage& image);

// Which unit caption the six timing rows show. Firmware a.b.c as v = 100a +
// 10b + c: up to 120 and 500..520 count 100 ms, all others 50 ms.
enum class TimeUnit { Ms100, Ms50 };
TimeUnit TimeUnitForFirmware(int a, int b, int c);
TimeUnit TimeUnitForImage(const PagerImage& image); // bytes 12, 13, 14
std::string TimeUnitCaption(TimeUnit unit);         // "x 100 ms", "x 50 ms"

} // namespace nq
