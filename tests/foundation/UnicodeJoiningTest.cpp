// The joining types of the generated table and the positional forms a text gives its letters.
#include "foundation/UnicodeJoining.h"

#include <QString>

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(UnicodeJoining, typesOfTheTable)
{
    struct Case {
        char32_t code;
        UnicodeJoiningType type;
    };
    const Case cases[] = {
        {U'a', UnicodeJoiningType::NonJoining},
        {0x0627, UnicodeJoiningType::Right},        // alef
        {0x0628, UnicodeJoiningType::Dual},         // beh
        {0x0640, UnicodeJoiningType::JoinCausing},  // tatweel
        {0x064E, UnicodeJoiningType::Transparent},  // fatha
        {0x200D, UnicodeJoiningType::JoinCausing},  // zero width joiner
        {0x0621, UnicodeJoiningType::NonJoining},   // hamza, listed as non-joining
        {0x10AC0, UnicodeJoiningType::Dual},        // Manichaean aleph, beyond 16 bits
        {0x10FFFF, UnicodeJoiningType::NonJoining},
    };
    for (const Case &c : cases)
        EXPECT_EQ(unicodeJoiningType(c.code), c.type) << std::hex << std::uint32_t(c.code);
}

TEST(UnicodeJoining, positionalForms)
{
    struct Case {
        const char16_t *text;
        qsizetype first, last;
        PositionalForm form;
    };
    const Case cases[] = {
        {u"\u0628", 0, 1, PositionalForm::Isolated},
        {u"\u0628\u0628\u0628", 0, 1, PositionalForm::Initial},
        {u"\u0628\u0628\u0628", 1, 2, PositionalForm::Medial},
        {u"\u0628\u0628\u0628", 2, 3, PositionalForm::Terminal},
        // Alef joins only the letter before it.
        {u"\u0627\u0628", 0, 1, PositionalForm::Isolated},
        {u"\u0627\u0628", 1, 2, PositionalForm::Isolated},
        {u"\u0628\u0627", 1, 2, PositionalForm::Terminal},
        // Marks do not break a join; a space or a Latin letter does.
        {u"\u0628\u064E\u0628", 0, 1, PositionalForm::Initial},
        {u"\u0628\u064E\u0628", 2, 3, PositionalForm::Terminal},
        {u"\u0628 \u0628", 0, 1, PositionalForm::Isolated},
        {u"\u0628a", 0, 1, PositionalForm::Isolated},
        // Tatweel and the zero width joiner join on both sides.
        {u"\u0640\u0628", 1, 2, PositionalForm::Terminal},
        {u"\u0628\u200D", 0, 1, PositionalForm::Initial},
        // A ligature takes its form from the letters around it: lam-alef after beh is final.
        {u"\u0628\u0644\u0627", 1, 3, PositionalForm::Terminal},
        {u"\u0644\u0627\u0628", 0, 2, PositionalForm::Isolated},
        // Letters beyond 16 bits, read as surrogate pairs: Manichaean aleph twice.
        {u"\U00010AC0\U00010AC0", 0, 2, PositionalForm::Initial},
        {u"\U00010AC0\U00010AC0", 2, 4, PositionalForm::Terminal},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(positionalFormOf(text, c.first, c.last), c.form) << text.toStdString() << " " << c.first;
    }
}

} // namespace
} // namespace velloran
