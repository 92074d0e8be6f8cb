// The help keyword index: what the builder takes from a folder of pages, with which weights, and
// how a search adds the weights up per page.
#include "application/help/CLVHelpSearch.h"
#include "application/help/HelpIndexBuilder.h"
#include "foundation/CLVError.h"
#include "support/HelpPageFixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace velloran;
using namespace velloran::test;

namespace {

// The weight each page gets for the query, by page name.
std::map<QString, std::int64_t> helpIndexWeights(const QString &folder, const QString &query)
{
    // A new search object per query reads the index from disk again, so no state carries over from
    // an earlier query.
    CLVHelpSearch search(folder);
    // Has to come before the query, since it loads the index. Its result is ignored here: without
    // an index the query answers nothing and the map stays empty.
    search.searchFieldDidStartSearching();
    std::map<QString, std::int64_t> weights;
    for (const CLVSearchPageResult &result : search.helpSearchAction(query)) {
        // The assignment below would silently overwrite an earlier weight, so a page that is
        // answered twice must be caught first.
        EXPECT_FALSE(weights.contains(result.fileName())) << "a page answered twice";
        weights[result.fileName()] = result.wordRank();
    }
    return weights;
}

// Tests write their pages, call build once, then query. Pages written after build are unknown to
// the index until it is built again.
class HelpIndexTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    void writePage(const HelpFixturePage &page) { ASSERT_TRUE(writeHelpFixturePage(dir_.path(), page)); }
    void build()
    {
        // Passing the error object lets a failed build say why in the test output. A folder with
        // nothing to index also passes this check.
        CLVError error;
        ASSERT_TRUE(processHelpIndex(dir_.path(), &error)) << error.description().toStdString();
    }
    QTemporaryDir dir_;
};

} // namespace

TEST_F(HelpIndexTest, KeywordWeightsFallWithTheirPositionAndTheTextAfterTheLastCommaIsDropped)
{
    // The weight is 10 less the position counted from 0, and never below 5. Walrus gets 10 and
    // narwhal 9; ocelot would get 8 but has no comma after it, so this page is not found under it.
    writePage({QStringLiteral("plain.htm"), QStringLiteral("Plain"), QStringLiteral("walrus, narwhal, ocelot"), {}, {}, {}});
    // The same keywords with a closing comma: the last one now counts.
    writePage({QStringLiteral("trailing.htm"), QStringLiteral("Trailing"), QStringLiteral("walrus, narwhal, ocelot,"), {}, {}, {}});
    // Apple to guava hold positions 0 to 6. Elder gets 10 - 4 = 6, fig 10 - 5 = 5, and guava would
    // get 4 but is held at 5. Each text has two words, and a query for the second word alone still
    // gets the weight of the whole text.
    writePage({QStringLiteral("seven.htm"), QStringLiteral("Seven"),
               QStringLiteral("kw apple, kw banana, kw cherry, kw damson, kw elder, kw fig, kw guava,"), {}, {}, {}});
    // A text of one character is passed over, yet counts as a position.
    writePage({QStringLiteral("short.htm"), QStringLiteral("Short"), QStringLiteral("q, quokka,"), {}, {}, {}});
    build();

    const auto walrus = helpIndexWeights(dir_.path(), QStringLiteral("walrus"));
    EXPECT_EQ(walrus, (std::map<QString, std::int64_t>{{u"plain"_qs, 10}, {u"trailing"_qs, 10}}));
    const auto narwhal = helpIndexWeights(dir_.path(), QStringLiteral("narwhal"));
    EXPECT_EQ(narwhal, (std::map<QString, std::int64_t>{{u"plain"_qs, 9}, {u"trailing"_qs, 9}}));
    const auto ocelot = helpIndexWeights(dir_.path(), QStringLiteral("ocelot"));
    // The whole map is compared, so this also shows that "plain" is absent. Names in the results
    // have no extension.
    EXPECT_EQ(ocelot, (std::map<QString, std::int64_t>{{u"trailing"_qs, 8}}));
    // at() throws when the page is missing, which fails the test instead of quietly adding a
    // weight of 0.
    EXPECT_EQ(helpIndexWeights(dir_.path(), QStringLiteral("fig")).at(u"seven"_qs), 5);
    EXPECT_EQ(helpIndexWeights(dir_.path(), QStringLiteral("guava")).at(u"seven"_qs), 5);
    EXPECT_EQ(helpIndexWeights(dir_.path(), QStringLiteral("elder")).at(u"seven"_qs), 6);
    // Quokka stands at position 1 because the skipped "q" took position 0, so it gets 9 and not
    // 10.
    EXPECT_EQ(helpIndexWeights(dir_.path(), QStringLiteral("quokka")).at(u"short"_qs), 9);
}

TEST_F(HelpIndexTest, LinkTextsLeadToTheTargetAndToEachLinkingPage)
{
    writePage({QStringLiteral("target.htm"), QStringLiteral("Target"), {}, {}, {}, {}});
    writePage({QStringLiteral("first.htm"), QStringLiteral("First"), {}, {},
               {{QStringLiteral("target.htm"), QStringLiteral("Zebra Crossing")}}, {}});
    // Same link text as on the first page but in lower case, so both links must meet under one
    // key. The second link carries an image and points at "first", to show that it adds nothing
    // there.
    writePage({QStringLiteral("second.htm"), QStringLiteral("Second"), {}, {},
               {{QStringLiteral("target.htm"), QStringLiteral("zebra crossing")},
                {QStringLiteral("first.htm"), QStringLiteral("<img src=\"zebra.png\"> zebra image")}}, {}});
    build();

    // The target outweighs the pages that merely link to it, 8 against 2. "first" has its 2 from
    // its own link to the target; had the image link been indexed, it would have gained weight as
    // a target as well.
    EXPECT_EQ(helpIndexWeights(dir_.path(), QStringLiteral("zebra")),
              (std::map<QString, std::int64_t>{{u"target"_qs, 8}, {u"first"_qs, 2}, {u"second"_qs, 2}}));
    // The image link is not indexed: nothing leads to "first" under "image".
    EXPECT_TRUE(helpIndexWeights(dir_.path(), QStringLiteral("image")).empty());
}

TEST_F(HelpIndexTest, TitleAndKeywordOfOnePageAddUpAndStopWordsFindNothing)
{
    writePage({QStringLiteral("gradients.htm"), QStringLiteral("Gradient palette"), QStringLiteral("gradient fills,"),
               QStringLiteral("Blends colours."), {}, {}});
    writePage({QStringLiteral("other.htm"), QStringLiteral("Other"), QStringLiteral("unrelated,"), {}, {}, {}});
    build();

    CLVHelpSearch search(dir_.path());
    // True means the index was found and loaded, which the queries below depend on.
    ASSERT_TRUE(search.searchFieldDidStartSearching());
    // Spaces around the word and its capital letter must make no difference.
    const std::vector<CLVSearchPageResult> results = search.helpSearchAction(QStringLiteral("  Gradient "));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].fileName(), u"gradients");
    // 8 for the title and 10 for the first keyword text, added up in one result of 18 for the
    // page.
    EXPECT_EQ(results[0].wordRank(), 8 + 10);
    EXPECT_EQ(results[0].pageResultTitle(), u"Gradient palette");
    EXPECT_EQ(results[0].pageResultDescription(), u"Blends colours.");
    // The row is optional and is dereferenced next, so the test has to stop here if it is missing.
    ASSERT_TRUE(results[0].pageResultHTML());
    const QString row = *results[0].pageResultHTML();
    EXPECT_TRUE(row.startsWith(u"\t\t\t<tr>\n\t\t\t\t<td style=\"width: 60px;\"></td>\n"));
    // The link is the file name with ".htm" put back on. Tabs and line breaks belong to the
    // expected text, so a change to the row's layout must be made here too.
    EXPECT_TRUE(row.contains(u"\t\t\t\t\t\t\t<td style=\"width: 200px;\"><a href=\"gradients.htm\">Gradient palette</a></td>\n"
                             "\t\t\t\t\t\t\t<td style=\"width: 60px\"></td>\n"
                             "\t\t\t\t\t\t\t<td><p>Blends colours.</p></td>\n"));
    EXPECT_TRUE(row.endsWith(u"\t\t\t</tr>\n"));

    EXPECT_TRUE(search.helpSearchAction(QStringLiteral("the and of")).empty());
    EXPECT_TRUE(search.helpSearchAction(QString()).empty());
}

TEST_F(HelpIndexTest, PagesLeftOutOfTheIndex)
{
    // The front page, the contents, other extensions, short pages and pages without a head.
    writePage({QStringLiteral("index.htm"), QStringLiteral("Alpaca front"), {}, {}, {}, {}});
    writePage({QStringLiteral("tableOfContents.htm"), QStringLiteral("Alpaca contents"), {}, {}, {}, {}});
    writePage({QStringLiteral("page.html"), QStringLiteral("Alpaca html"), {}, {}, {}, {}});
    // The extension is matched by case, so ".HTM" is passed over.
    writePage({QStringLiteral("upper.HTM"), QStringLiteral("Alpaca upper"), {}, {}, {}, {}});
    ASSERT_TRUE(writeHelpFixtureFile(dir_.path() + QStringLiteral("/tiny.htm"), "<head><title>Alpaca tiny</title></head>"));
    // The padding of 200 spaces makes the page long enough, so that the missing head is the one
    // reason left for skipping it.
    ASSERT_TRUE(writeHelpFixtureFile(dir_.path() + QStringLiteral("/headless.htm"),
                                     QByteArray("<title>Alpaca headless</title>") + QByteArray(200, ' ')));
    // A description that mentions keywords is not the keywords tag.
    writePage({QStringLiteral("described.htm"), QStringLiteral("Described"), {},
               QStringLiteral("alpaca, keywords, more,"), {}, {}});
    // Builds the index in memory without writing it, which lets the test look through the keys
    // directly instead of trying queries.
    const std::optional<PlistDictionary> index = buildHelpIndexDictionary(dir_.path());
    ASSERT_TRUE(index);
    for (const auto &entry : index->entries())
        EXPECT_FALSE(entry.first.contains(u"alpaca")) << entry.first.toStdString();
    // Keys are stored in lower case, which is why searching them for "alpaca" suffices. This check
    // also proves that the index is not empty; otherwise the loop above would pass without testing
    // anything.
    EXPECT_TRUE(index->contains(u"described"));
}

TEST_F(HelpIndexTest, AnIndexOfNothingIsNotWrittenAndSearchesAnswerNothing)
{
    ASSERT_TRUE(writeHelpFixtureFile(dir_.path() + QStringLiteral("/tiny.htm"), "<html></html>"));
    // The build reports success even though it has nothing to write.
    build();
    EXPECT_FALSE(QFileInfo::exists(helpIndexFilePath(dir_.path())));
    CLVHelpSearch search(dir_.path());
    // Without an index file the start fails, and a query made all the same returns an empty list.
    EXPECT_FALSE(search.searchFieldDidStartSearching());
    EXPECT_TRUE(search.helpSearchAction(QStringLiteral("tiny")).empty());
}

TEST_F(HelpIndexTest, AnUnreadablePageStopsTheBuildAndAMalformedIndexIsNotLoaded)
{
    writePage({QStringLiteral("good.htm"), QStringLiteral("Good page"), {}, {}, {}, {}});
    // Larger than any help page may be: refused as unreadable.
    QFile huge(dir_.path() + QStringLiteral("/huge.htm"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte over 16 MiB. Resizing sets the length without writing any content from the test.
    ASSERT_TRUE(huge.resize(16 * 1024 * 1024 + 1));
    huge.close();
    CLVError error;
    EXPECT_FALSE(processHelpIndex(dir_.path(), &error));
    EXPECT_EQ(error.code(), CLVErrorCode::FileRead);
    // The reason has to name the page, so that the user can tell which one stopped the build.
    EXPECT_TRUE(error.failureReason().contains(u"huge.htm"));
    // The readable page does not lead to a partial index: either every page can be read or no file
    // appears.
    EXPECT_FALSE(QFileInfo::exists(helpIndexFilePath(dir_.path())));

    // The dictionary and the list are never closed, so parsing must fail; a half-read index must
    // not be used for answers.
    ASSERT_TRUE(writeHelpFixtureFile(helpIndexFilePath(dir_.path()), "<plist><dict><key>x</key>"));
    CLVHelpSearch search(dir_.path());
    EXPECT_FALSE(search.searchFieldDidStartSearching());
    EXPECT_TRUE(search.helpSearchAction(QStringLiteral("good")).empty());
}

TEST(HelpWordIndexTest, StoredEntriesReadBack)
{
    const CLVWordIndex title(QStringLiteral("page"), HelpWordMethod::Title);
    // The property list is optional; the lines below dereference it.
    ASSERT_TRUE(title.propertyList());
    EXPECT_EQ(title.propertyList()->value(u"Method").toString(), u"Title");
    // The rank is stored as text, not as a number, and is converted when the entry is read back.
    EXPECT_EQ(title.propertyList()->value(u"Rank").toString(), u"8");
    const CLVWordIndex read(*title.propertyList());
    EXPECT_EQ(read.fileName(), u"page");
    EXPECT_EQ(read.wordMethod(), HelpWordMethod::Title);
    EXPECT_EQ(read.wordRank(), 8);
    // Unknown methods and bad ranks read as 0; made entries without a name store nothing.
    PlistDictionary odd;
    // "Guess" names no known method and "many" is no number. Both fall back to neutral values
    // instead of making the entry unreadable, and a rank of 0 adds nothing to a page's sum.
    odd.insert(QStringLiteral("FileName"), PlistValue::string(QStringLiteral("p")));
    odd.insert(QStringLiteral("Method"), PlistValue::string(QStringLiteral("Guess")));
    odd.insert(QStringLiteral("Rank"), PlistValue::string(QStringLiteral("many")));
    EXPECT_EQ(CLVWordIndex(odd).wordMethod(), HelpWordMethod::Unknown);
    EXPECT_EQ(CLVWordIndex(odd).wordRank(), 0);
    EXPECT_FALSE(CLVWordIndex(QString(), HelpWordMethod::Title).propertyList());
    // A title has its rank of 8 built in, but a keyword's weight depends on its position and must
    // be passed in; without it the rank is 0.
    EXPECT_EQ(CLVWordIndex(QStringLiteral("p"), HelpWordMethod::KeyWord).wordRank(), 0);
    // The 2 passed here is not itself the rank, which comes out as 8.
    EXPECT_EQ(CLVWordIndex(QStringLiteral("p"), HelpWordMethod::TextSearch, 2).wordRank(), 8);
}
