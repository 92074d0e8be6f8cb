/*
 * Gives fixed inputs to the functions that prepare a font menu's contents and compares the exact
 * results. One test covers the title that sums up the style and the line items chosen from a
 * number; the other covers the order of the family names, with favourites first. The calls share
 * no state, so each expectation stands alone.
 */
#include "text/fonts/FontMenuTitles.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(FontMenuTitles, theStyleSummaryAndTheLineItems)
{
    EXPECT_EQ(fontStyleSummaryTitle(false, false, false), QStringLiteral("Regular"));
    EXPECT_EQ(fontStyleSummaryTitle(true, true, false), QStringLiteral("Bold Italic"));
    EXPECT_EQ(fontStyleSummaryTitle(false, true, true), QStringLiteral("Italic Underline"));
    // All three together use another form than the pairs do: no space between the first two words,
    // and a hyphen before the last.
    EXPECT_EQ(fontStyleSummaryTitle(true, true, true), QStringLiteral("BoldItalic-Underline"));

    // A line of another kind (3) selects no line and checks none; an unknown pattern is solid.
    const TextLineItems odd = textLineItems(0x0503);
    // The low byte is 3 and the byte above it is 5. Neither is a listed value, so no line is
    // checked, while the pattern falls back to solid and is still checked.
    EXPECT_EQ(odd.selected, kTextLineItemNone);
    EXPECT_EQ(odd.checked, std::vector<int>{kTextLineItemSolid});
    // Only the low 16 bits count.
    EXPECT_EQ(textLineItems(0x10001).checked, (std::vector<int>{kTextLineItemSingle, kTextLineItemSolid}));
}

TEST(FontMenuTitles, familiesFavouritesFirstWithTheDashedAndBlankEntries)
{
    const QStringList families{QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Mono"),
                               QStringLiteral("Beta")};
    // Mono comes before Zeta although the installed list has them the other way round. The dashed
    // and blank entries divide the favourites from the rest.
    EXPECT_EQ(familiesFavoritesFirst(families, {QStringLiteral("Mono"), QStringLiteral("Zeta")}),
              (QStringList{QStringLiteral("Mono"), QStringLiteral("Zeta"), QStringLiteral("- - - - - -"),
                           QStringLiteral("      "), QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    // No favourite installed: the two entries first; all favourites: none.
    EXPECT_EQ(familiesFavoritesFirst(families, {QStringLiteral("Other")}).mid(0, 3),
              (QStringList{QStringLiteral("- - - - - -"), QStringLiteral("      "), QStringLiteral("Alpha")}));
    EXPECT_EQ(familiesFavoritesFirst(families, families).size(), 4);

    QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")};
    // Works on the list in place and keeps the first of each name, so the order of the remaining
    // names does not change.
    removeDuplicateFamilyNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // Without a favourites list plain name order decides. With B as a favourite the answer turns
    // round, and it is checked with the arguments both ways because a sort needs the two answers
    // to be opposite.
    EXPECT_GT(compareFamiliesFavoritesFirst(QStringLiteral("B"), QStringLiteral("A"), nullptr), 0);
    const QStringList favourites{QStringLiteral("B")};
    EXPECT_LT(compareFamiliesFavoritesFirst(QStringLiteral("B"), QStringLiteral("A"), &favourites), 0);
    EXPECT_GT(compareFamiliesFavoritesFirst(QStringLiteral("A"), QStringLiteral("B"), &favourites), 0);
}

} // namespace
} // namespace velloran
