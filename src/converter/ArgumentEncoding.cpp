/*
 * Maps the text of an encoding option to a number from a fixed set, choosing the rule by the
 * text's length: one digit, two digits, or a 0x prefix with hexadecimal digits. Text that fits no
 * rule gives none. Decoding itself is left whole to decodeWithStringEncoding.
 */
#include "converter/ArgumentEncoding.h"

#include "platform/HexDigits.h"

namespace velloran {

std::optional<std::uint32_t> argumentEncodingFromText(QByteArrayView text)
{
    if (text.size() == 1) {
        const char c = text[0];
        if (c >= '1' && c <= '9' && c != '6')
            return std::uint32_t(c - '0');
        return std::nullopt;
    }
    if (text.size() == 2) {
        // Worked out before the characters are known to be digits, so it counts only when digits
        // holds: "15" gives 1 * 10 + 5 = 15 and passes, "05" gives 5 and is refused.
        const int value = (text[0] - '0') * 10 + (text[1] - '0');
        const bool digits = text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
        if (digits && ((value >= 10 && value <= 15) || value == 21 || value == 30))
            return std::uint32_t(value);
        return std::nullopt;
    }
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return std::nullopt;
    std::uint32_t value = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
        const int digit = hexDigitValue(char16_t(static_cast<unsigned char>(text[i])));
        // Any other character starts the number again: scripts written for the converter rely on it.
        value = digit < 0 ? 0 : (value << 4) | std::uint32_t(digit);
    }
    // The short numbers are not taken in hexadecimal: "0x4" gives none, though "4" is accepted.
    switch (value) {
    case kArgumentEncodingUTF32:
    case kArgumentEncodingUTF16BigEndian:
    case kArgumentEncodingUTF16LittleEndian:
    case kArgumentEncodingUTF32BigEndian:
    case kArgumentEncodingUTF32LittleEndian:
        return value;
    default:
        return std::nullopt;
    }
}

std::optional<QString> decodeArgument(QByteArrayView bytes, std::uint32_t encoding)
{
    return decodeWithStringEncoding(bytes, encoding);
}

} // namespace velloran
