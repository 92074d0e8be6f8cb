// The family name stored for a font: the font database's foundry tag is left out.
#include "foundation/FontFamilyName.h"

#include <gtest/gtest.h>

using namespace velloran;

// A tag is cut only when it is a non-empty bracketed group at the very end, with a space and some
// name before it, and that space goes too. "C059 [UKWN]" becomes "C059", while "[UKWN]" alone
// stays whole, since cutting it would leave an empty family.
TEST(FontFamilyName, theFoundryTagIsLeftOutAndEveryOtherNameKept)
{
    struct Case {
        const char *name;
        const char *family;
        const char *stored;
    };
    const Case cases[] = {
        {"tagged", "C059 [UKWN]", "C059"},
        {"tag with spaces", "Nimbus Sans [URW Base35]", "Nimbus Sans"},
        {"untagged", "DejaVu Sans", "DejaVu Sans"},
        {"empty", "", ""},
        {"brackets inside the name", "Font [A] Bold", "Font [A] Bold"},
        {"empty tag", "Font []", "Font []"},
        {"all tag", "[UKWN]", "[UKWN]"},
        {"no space before the tag", "Font[UKWN]", "Font[UKWN]"},
        {"nested brackets", "Font [a]b]", "Font [a]b]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fontFamilyWithoutFoundry(QString::fromUtf8(c.family)), QString::fromUtf8(c.stored));
    }
}
