/*
 * Checks the rules for names: whether a name is accepted, how a taken name gets a number, how
 * repeated strings are dropped and which file names count as property lists. Most tests run a
 * table of cases, with the case name in the trace. The functions work on their arguments alone
 * except for the reason text, which is looked up in the current bundle; the plain tests therefore
 * expect the English wording and one fixture test the German.
 */
#include "foundation/NameRules.h"

#include "LocalizationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velloran;

TEST(NameRules, ValidateNameGivesTheFirstFailingReason)
{
    const struct {
        const char *name;
        QString text;
        const char *reason; // nullptr: accepted
    } cases[] = {
        {"nothing", QString(), "no name was entered."},
        {"leading space", QStringLiteral(" Layer"), " names cannot begin with white space."},
        {"leading tab", QStringLiteral("\tLayer"), " names cannot begin with white space."},
        {"tab inside", QStringLiteral("Lay\ter"), "a control character was used in the name."},
        {"format character", QStringLiteral("Lay\u200Eer"), "a control character was used in the name."},
        {"non-character", QStringLiteral("Layer\uFFFF"), "an illegal character was used in the name."},
        {"unassigned", QStringLiteral("Layer\u0378"), "an illegal character was used in the name."},
        {"lone surrogate", QString(QChar(0xD800)) + QStringLiteral("x"), "an illegal character was used in the name."},
        {"illegal before control", QStringLiteral("a\t\uFFFE"), "an illegal character was used in the name."},
        {"plain word", QStringLiteral("Layer 1"), nullptr},
        {"accents and ideographs", QStringLiteral("Ébauche 名前"), nullptr},
        {"surrogate pair", QStringLiteral("Plan \U0001F3E0"), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The marker text shows that an accepted name leaves the caller's reason as it was. The
        // second call below passes no reason, which is allowed.
        QString reason = QStringLiteral("untouched");
        EXPECT_EQ(validateName(c.text, &reason), c.reason == nullptr);
        EXPECT_EQ(reason, c.reason ? QString::fromLatin1(c.reason) : QStringLiteral("untouched"));
        EXPECT_EQ(validateName(c.text), c.reason == nullptr);
    }
}

TEST_F(GermanLocalization, ValidateNameLocalisesItsReason)
{
    QString reason;
    EXPECT_FALSE(validateName(QStringLiteral(" x"), &reason));
    EXPECT_EQ(reason, QStringLiteral("Namen dürfen nicht mit Leerraum beginnen."));
}

TEST(NameRules, UniqueNameNumbersOn)
{
    QStringList layers{"Layer"};
    for (int i = 1; i <= 9; ++i)
        layers << QStringLiteral("Layer_0%1").arg(i);
    // A trailing number is read and counted on: "Item7" becomes "Item_08". The zero is a fixed
    // prefix and not padding, so nine is followed by "Layer_010". The first two characters are
    // never taken as part of the number, so "a12" keeps "a1", counts 2 up to 3 and gives "a1_03".
    // When the number cannot grow, as after 999999, the whole name becomes the stem and numbering
    // starts again at "_01".
    const struct {
        const char *name;
        QString desired;
        QStringList inUse;
        QString alternative;
        QString expected;
    } cases[] = {
        {"free", "Layer", {"Other"}, {}, "Layer"},
        {"empty list", "Layer", {}, {}, "Layer"},
        {"first number", "Layer", {"Layer"}, {}, "Layer_01"},
        {"past nine", "Layer", layers, {}, "Layer_010"},
        {"trailing digit", "Item7", {"Item7"}, {}, "Item_08"},
        {"first two characters stay", "a12", {"a12"}, {}, "a1_03"},
        {"two digits only", "12", {"12"}, {}, "12_01"},
        {"one character", "x", {"x"}, {}, "x_01"},
        {"numbered twice", "A", {"A", "A_01"}, {}, "A_02"},
        {"free alternative", "A", {"A"}, "B", "B"},
        {"taken alternative is numbered", "A", {"A", "B"}, "B", "B_01"},
        {"alternative equal to desired", "A", {"A"}, "A", "A_01"},
        {"exact comparison", "Layer", {"layer", "LAYER"}, {}, "Layer"},
        {"widest number", "N_0999998", {"N_0999998"}, {}, "N_0999999"},
        {"past the widest number", "N_0999999", {"N_0999999"}, {}, "N_0999999_01"},
        {"digits beyond any integer", "v123456789012345678901234567890", {"v123456789012345678901234567890"}, {},
         "v123456789012345678901234567890_01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(uniqueName(c.desired, c.inUse, c.alternative), c.expected);
    }
}

TEST(NameRules, UniqueNameReadsTheListAgainForEveryCandidate)
{
    // Numbers grow a digit at 10, 100 and 1000 and each width is taken in turn.
    QStringList taken{"N"};
    for (int i = 1; i < 1000; ++i)
        taken << QStringLiteral("N_0%1").arg(i);
    // Reversed, each number stands before the one below it. A single pass that stepped on at a
    // match would meet N_01 near the end, move to N_02, which it had already passed, and wrongly
    // return that.
    std::reverse(taken.begin(), taken.end());
    EXPECT_EQ(uniqueName(QStringLiteral("N"), taken), QStringLiteral("N_01000"));
}

TEST(NameRules, RemoveDuplicateStringsKeepsFirstOccurrences)
{
    // Case counts, so "B" stays beside "b", and the strings kept hold their order.
    QStringList strings{"b", "a", "b", "c", "a", "B", "b"};
    removeDuplicateStrings(strings);
    EXPECT_EQ(strings, (QStringList{"b", "a", "c", "B"}));
}

TEST(NameRules, PlistFileNames)
{
    // The extension matches in either case, but a name that begins with a dot is refused even
    // when, as in ".hidden.plist", something stands before the extension.
    const struct {
        const char *name;
        bool plist;
    } cases[] = {
        {"Tools.plist", true}, {"Tools.PLIST", true}, {"a.plist", true}, {".plist", false},
        {".hidden.plist", false}, {"Tools.plist.bak", false}, {"plist", false}, {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isPlistFileName(QString::fromLatin1(c.name)), c.plist);
    }
}
