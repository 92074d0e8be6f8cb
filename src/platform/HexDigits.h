// The value of one hexadecimal digit, for the readers that decode escapes, colour keys and tags.
#pragma once

namespace velloran {

// 0 to 15 for '0'-'9', 'a'-'f' and 'A'-'F'; -1 for any other character. Callers holding a byte
// pass it as unsigned char, so that bytes above 0x7F stay non-digits.
[[nodiscard]] constexpr int hexDigitValue(char16_t c) noexcept
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace velloran
