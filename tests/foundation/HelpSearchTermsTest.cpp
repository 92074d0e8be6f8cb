/*
 * Checks how typed words become help search terms, comparing whole lists so that order counts too.
 */
#include "foundation/HelpSearchTerms.h"

#include <gtest/gtest.h>

using namespace velloran;

TEST(HelpSearchTerms, StopWordsDropAndPairsCombine)
{
    // Stop words go first, and the number of words left decides the rest: five typed words that
    // leave two still form pairs. Two or three words are joined with their neighbours in both
    // orders. Three also give the full phrase and first with last, and four are not joined.
    const struct {
        const char *name;
        QStringList words;
        QStringList terms;
    } cases[] = {
        {"stop words leave one term", {"how", "to", "rotate"}, {"rotate"}},
        {"two words", {"rotate", "text"}, {"rotate", "text", "rotate text", "text rotate"}},
        {"three words",
         {"align", "text", "path"},
         {"align", "text", "path", "align text", "text align", "align text path", "text path", "path text",
          "align path"}},
        {"four words stay apart", {"layer", "lock", "grid", "snap"}, {"layer", "lock", "grid", "snap"}},
        {"a single letter", {"z"}, {}},
        {"contractions and abbreviations", {"can't", "you've", "co.", "inc.", "etc"}, {}},
        {"the drawing words", {"draw", "drawing", "draws", "zero"}, {}},
        {"order is kept", {"the", "gradient", "of", "a", "fill"}, {"gradient", "fill", "gradient fill", "fill gradient"}},
        {"nothing typed", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(helpSearchTerms(c.words), c.terms);
    }
}
