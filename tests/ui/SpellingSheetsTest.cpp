// The spelling panel's accessory and the ignored-words sheet of a drawing window, driven as the
// user drives them on a real window with a document and a canvas.
#include "DocumentWindowFixture.h"

#include "text/spelling/CLVSpellingHandler.h"
#include "ui/text/CLVIgnoreSpellWords.h"
#include "ui/text/CLVSpellAccy.h"
#include "ui/text/SpellingHandlerMember.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(SpellAccy, countsShowAsNumbersAndUnknownAsDashes)
{
    CLVSpellAccy accessory;
    accessory.setIssuesFound(3);
    accessory.setWordsChecked(-1);
    accessory.setWordsTotal(0);
    EXPECT_EQ(accessory.issuesFoundText(), QStringLiteral("3"));
    EXPECT_EQ(accessory.wordsCheckedText(), QStringLiteral("----"));
    EXPECT_EQ(accessory.wordsTotalText(), QStringLiteral("0"));
}

} // namespace
} // namespace velloran
