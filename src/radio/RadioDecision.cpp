/*
 * Builds byte writes for a PagerImage and filters key presses for the radio's edits. The write
 * helpers only compute ByteWrites from the image's current bytes, and ApplyWrites stores them in
 * list order. The key filters return a KeyDecision for the window to act on.
 */
#include "RadioDecision.h"

namespace nq {

void ApplyWrites(PagerImage& image, const ImageWrites& writes)
{
    // Writes are applied in order, so a later write to the same offset wins.
    for (const ByteWrite& w : writes)
        image.setByte(w.offset, w.value);
}

void AppendU16(ImageWrites& writes, int offset, uint16_t value)
{
    // High byte first: 0x1234 at offset 10 writes 0x12 to 10 and 0x34 to 11.
    writes.push_back({offset, static_cast<uint8_t>(value >> 8)});
    writes.push_back({offset + 1, static_cast<uint8_t>(value & 0xFF)});
}

void AppendU32(ImageWrites& writes, int offset, uint32_t value)
{
    AppendU16(writes, offset, static_cast<uint16_t>(value >> 16));
    AppendU16(writes, offset + 2, static_cast<uint16_t>(value & 0xFFFF));
}

ByteWrite BitWrite(const PagerImage& image, int offset, int bit, bool value)
{
    return FieldWrite(image, offset, bit, 1, value ? 1u : 0u);
}

ByteWrite FieldWrite(const PagerImage& image, int offset, int firstBit, int width, unsigned value)
{
    const unsigned mask = ((1u << width) - 1u) << firstBit;
    const unsigned old = image.byte(offset);
    // Value bits past the field's width are masked off: firstBit 3, width 2 and value 5 give mask
    // 0x18 and store only 1 in the field.
    return {offset, static_cast<uint8_t>((old & ~mask) | ((value << firstBit) & mask))};
}

static bool IsDigit(char32_t key) { return key >= U'0' && key <= U'9'; }

KeyDecision FrequencyKeyPress(char32_t key)
{
    if (key == kKeyBackspace || IsDigit(key))
        return {};
    if (key == kKeyEnter)
        return {KeyVerdict::EnterToSink, std::nullopt, false};
    return {KeyVerdict::Swallow, Notice{"Please insert a numeric  !", "Warning!", NoticeIcon::Stop}, false};
}

KeyDecision IntegerKeyPress(char32_t key)
{
    if (IsDigit(key))
        return {};
    if (key == kKeyEnter)
        return {KeyVerdict::EnterToSink, std::nullopt, false};
    // Backspace is not a digit, so it is refused too, with the focus returned to the edit.
    return {KeyVerdict::Swallow, Notice{"Please insert a numeric!"}, true};
}

KeyDecision DecimalKeyPress(std::string_view text, char32_t key, int maxDecimals, KeyVerdict onEnter)
{
    if (key == kKeyEnter)
        return {onEnter, std::nullopt, false};
    if (key == kKeyBackspace)
        return {};
    const size_t point = text.find('.');
    if (point != std::string_view::npos) {
        // Counts the digits after the point in the whole text: "2.5" with maxDecimals 1 gives 1,
        // so every further digit is dropped wherever the caret is.
        const size_t after = text.size() - point - 1;
        if (IsDigit(key) && after < static_cast<size_t>(maxDecimals))
            return {};
        return {KeyVerdict::Swallow, std::nullopt, false};
    }
    // With no point yet, a '.' passes only after some text.
    if (IsDigit(key) || (key == U'.' && !text.empty()))
        return {};
    return {KeyVerdict::Swallow, std::nullopt, false};
}

KeyDecision VoltageKeyPress(std::string_view text, char32_t key)
{
    return DecimalKeyPress(text, key, 2, KeyVerdict::EnterRunsExit);
}

KeyDecision DelayKeyPress(std::string_view text, char32_t key)
{
    return DecimalKeyPress(text, key, 1, KeyVerdict::EnterToSink);
}

KeyDecision TonalityKeyPress(std::string_view text, char32_t key)
{
    return DecimalKeyPress(text, key, 3, KeyVerdict::EnterToSink);
}

} // namespace nq
