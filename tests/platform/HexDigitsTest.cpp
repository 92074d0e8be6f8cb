/*
 * Runs hexDigitValue over a table of UTF-16 units: decimal digits and letters of either case must
 * give 0 to 15, the rest -1.
 */
#include "platform/HexDigits.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

struct HexDigitCase {
    const char *name;
    char16_t character;
    // -1 means no hex digit, since 0 is the value of u'0'.
    int value;
};

// Each range's ends and the characters just outside them.
constexpr HexDigitCase kHexDigitCases[] = {
    {"zero", u'0', 0},
    {"nine", u'9', 9},
    {"before zero", u'/', -1},
    {"after nine", u':', -1},
    {"lower a", u'a', 10},
    {"lower f", u'f', 15},
    {"before lower a", u'`', -1},
    {"after lower f", u'g', -1},
    {"upper A", u'A', 10},
    {"upper F", u'F', 15},
    {"before upper A", u'@', -1},
    {"after upper F", u'G', -1},
    {"nul", u'\0', -1},
    {"byte 0xC1 (a Latin-1 letter)", u'\xC1', -1},
    {"full-width zero", u'\xFF10', -1},
    {"full-width A", u'\xFF21', -1},
};

} // namespace

TEST(HexDigitsTest, DecodesTheThreeRangesAndNothingElse)
{
    for (const HexDigitCase &row : kHexDigitCases) {
        SCOPED_TRACE(row.name);
        // Row 0xC1 catches a lost top bit: 0xC1 & 0x7F is 0x41, 'A', which would give 10.
        EXPECT_EQ(hexDigitValue(row.character), row.value);
    }
}
