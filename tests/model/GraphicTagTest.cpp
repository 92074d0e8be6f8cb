// Tag text, tags drawn for graphics, identity lookups and the connection registry.
#include "ModelTestSupport.h"
#include "TestGraphicKinds.h"

#include "model/graphic/GraphicTag.h"
#include "support/ProcessorTime.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::TestConnector;
using test::TestTextLinkPath;

// Derives the number from the text, so the two forms of the tag agree from the start. The graphic
// belongs to no document, and the caller holds its sole owning pointer.
template <class Kind>
std::shared_ptr<Kind> tagged(const char *tagString)
{
    auto graphic = std::make_shared<Kind>();
    graphic->setGraphicTagString(QString::fromLatin1(tagString));
    graphic->setGraphicTag(graphicTagFromString(graphic->graphicTagString()));
    return graphic;
}

std::vector<QString> strings(std::initializer_list<const char *> texts)
{
    std::vector<QString> result;
    for (const char *t : texts)
        result.push_back(QString::fromLatin1(t));
    return result;
}

// The first character is the lowest digit: "4F200000" reads as 4 + 15 * 16 + 2 * 256 = 756, which
// is 0x2F4. In "0000000F" the F is the highest digit, giving 0xF0000000.
TEST(GraphicTagText, readInEitherCaseWrittenInUpperCaseLeastSignificantDigitFirst)
{
    // The rows expecting 0 after the valid ones break the form: seven or nine characters, a letter
    // beyond F, empty text, a leading space or a sign. Since "00000000" gives 0 as well, a result
    // of 0 doesn't tell bad text from a zero tag.
    struct Row {
        const char *text;
        std::uint32_t tag;
    } const rows[] = {
        {"00000000", 0},          {"10000000", 1},          {"4F200000", 0x2F4},   {"0000000F", 0xF0000000},
        {"0000000f", 0xF0000000}, {"abcdef01", 0x10FEDCBA}, {"FFFFFFFF", 0xFFFFFFFF},
        {"1000000", 0},           {"100000000", 0},         {"1000000G", 0},       {"", 0},
        {" 1000000", 0},          {"-1000000", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(graphicTagFromString(QString::fromLatin1(row.text)), row.tag);
    }
    EXPECT_EQ(graphicTagStringFromTag(0x2F4), QStringLiteral("4F200000"));
    EXPECT_EQ(graphicTagStringFromTag(0x10FEDCBA), QStringLiteral("ABCDEF01"));
    // Number to text and back must be lossless, including at both ends of the 32-bit range.
    for (std::uint32_t tag : {0u, 1u, 0xDEADBEEFu, 0xFFFFFFFFu})
        EXPECT_EQ(graphicTagFromString(graphicTagStringFromTag(tag)), tag);
}

TEST(GraphicTagText, tagSourceDrawsDistinctTagsAndAdvancesItsCounter)
{
    // The counter lives outside the test and earlier draws may have moved it, so the check below
    // is relative to this starting value.
    const std::uint32_t counter = graphicTagCounter();
    int told = 0;
    setGraphicTagCounterObserver([&told] { ++told; });
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    const QString firstText = buildGraphicTagStringSettingTag(&first);
    const QString secondText = buildGraphicTagStringSettingTag(&second);
    // The observer holds a reference to the local count, so it has to be taken off before the test
    // returns; a later draw would otherwise write to a dead variable.
    setGraphicTagCounterObserver({});
    EXPECT_EQ(graphicTagFromString(firstText), first);
    EXPECT_EQ(graphicTagFromString(secondText), second);
    EXPECT_NE(first, second);
    EXPECT_EQ(graphicTagCounter(), counter + 2);
    // The observer is told once for each drawn tag, not once for a batch.
    EXPECT_EQ(told, 2);
}

TEST(GraphicTags, requiredTagWithAndWithoutADocument)
{
    CLVGraphic loose;
    // Without a document there is nothing to check for clashes, yet a full tag of eight digits is
    // made, and its number is stored along with the text.
    const QString text = loose.graphicTagString_Required();
    EXPECT_EQ(text.size(), 8);
    EXPECT_EQ(graphicTagFromString(text), loose.graphicTag());
    EXPECT_EQ(loose.graphicTagString_Required(), text) << "made once";

    // In a document a clashing tag is drawn again until it is unique.
    test::ShownDocument shown;
    auto first = shown.add(tagged<CLVGraphic>("10000000"));
    auto second = shown.add(tagged<CLVGraphic>("20000000"));
    shown.document.createTagForGraphic(*first);
    EXPECT_EQ(first->graphicTagString(), QStringLiteral("10000000")) << "a unique tag is kept";
    // Number and text are both set to those of the first graphic, which makes a real clash;
    // changing one alone would leave the two forms disagreeing.
    second->setGraphicTag(1);
    second->setGraphicTagString(QStringLiteral("10000000"));
    second->createTagWithDocument(shown.document);
    EXPECT_NE(second->graphicTag(), 1u);
    EXPECT_EQ(graphicTagFromString(second->graphicTagString()), second->graphicTag());
    // The second graphic is itself in the document, so it is passed along: its own tag must not
    // count as a clash.
    EXPECT_TRUE(shown.document.isUniqueTag(second->graphicTag(), second.get()));
}

TEST(GraphicTags, identityLookupsAnswerTheReceiverOrNone)
{
    auto graphic = tagged<CLVGraphic>("4F200000");
    graphic->setGraphicUUID(QStringLiteral("U-1"));
    EXPECT_EQ(graphic->graphicWithTag(0x2F4), graphic.get());
    EXPECT_EQ(graphic->graphicWithTag(1), nullptr);
    EXPECT_EQ(graphic->graphicWithTagString(u"4F200000"), graphic.get());
    // A null view finds nothing, even though this graphic does carry a tag.
    EXPECT_EQ(graphic->graphicWithTagString(QStringView()), nullptr);
    EXPECT_EQ(graphic->graphicWithUUID(u"U-1"), graphic.get());
    EXPECT_EQ(graphic->graphicWithName(u""), nullptr) << "a graphic without a name never matches";
    EXPECT_TRUE(graphic->matchTag(0x2F4, nullptr));
    // The second argument is a graphic to leave out, so a graphic excluded by itself doesn't match
    // its own tag.
    EXPECT_FALSE(graphic->matchTag(0x2F4, graphic.get()));
    // Here the graphic has no tag text either, but two empty texts still don't count as a match.
    EXPECT_EQ(CLVGraphic().graphicWithTagString(u""), nullptr);
}

// A connector may have both ends on one graphic, so registering it twice gives two entries, while
// a repeated text link is dropped. Connectors enter ahead of the link, which gives B, B, A.
TEST(ConnectionRegistry, textLinksOnceConnectorsPerEnd)
{
    CLVGraphic target;
    auto link = tagged<TestTextLinkPath>("A0000000");
    auto connector = tagged<TestConnector>("B0000000");
    target.registerConnectionFromGraphic(link);
    target.registerConnectionFromGraphic(link);
    target.registerConnectionFromGraphic(connector);
    target.registerConnectionFromGraphic(connector);
    // This connector has no tag and leaves no entry, which is why three remain after five calls.
    target.registerConnectionFromGraphic(std::make_shared<TestConnector>());
    EXPECT_EQ(target.connectedGraphicTagStrings(), strings({"B0000000", "B0000000", "A0000000"}));
    EXPECT_EQ(target.connGraphics().size(), 3u);
    EXPECT_TRUE(target.requiresConnectionCheck());
}

TEST(ConnectionRegistry, unregisterRemovesEveryPositionAndKeepsTheOrder)
{
    CLVGraphic target;
    auto a = tagged<TestConnector>("A0000000");
    auto b = tagged<TestConnector>("B0000000");
    auto c = tagged<TestConnector>("C0000000");
    // Each connector goes to the front, so the list grows as A, then C A, then B C A, then A B C
    // A.
    for (const auto &g : {a, c, b, a})
        target.registerConnectionFromGraphic(g);
    ASSERT_EQ(target.connectedGraphicTagStrings(), strings({"A0000000", "B0000000", "C0000000", "A0000000"}));
    // One call removes both entries of the connector, the first and the last, and the two between
    // keep their order.
    target.unRegisterConnectionFromGraphic(*a);
    EXPECT_EQ(target.connectedGraphicTagStrings(), strings({"B0000000", "C0000000"}));
    const auto graphics = target.connectedGraphics();
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_EQ(graphics[0], b);
    EXPECT_EQ(graphics[1], c);
}

// Every connector of a drawing may end on one graphic: each end entering at the front of its
// registry costs the same however many came before, and a re-registered end (an undone
// disconnection) goes to the back.
TEST(ConnectionRegistry, manyEndsOnOneGraphicEnterInTimeAndOrder)
{
    CLVGraphic target;
    auto oldest = tagged<TestConnector>("A0000000");
    auto newest = tagged<TestConnector>("B0000000");
    auto undone = tagged<TestConnector>("C0000000");
    constexpr std::size_t kEnds = 100000;
    // Processor time is measured rather than elapsed time, so waiting for other processes doesn't
    // count against the limit.
    const std::int64_t start = test::processCpuMilliseconds();
    target.registerConnectionFromGraphic(oldest);
    // The loop adds kEnds - 2 entries; with the one before and the one after it, kEnds entries
    // have gone in at the front.
    for (std::size_t k = 1; k + 1 < kEnds; ++k)
        target.registerConnectionFromGraphic(k % 2 ? oldest : newest);
    target.registerConnectionFromGraphic(newest);
    target.reRegisterConnectionToGraphic(undone);
    // Shifting the whole list for each new front entry would cost about 100000 * 99999 / 2, or
    // five billion, moves, which is the growth this limit is there to catch.
    EXPECT_LT(test::processCpuMilliseconds() - start, 1500) << "registering is linear in the ends";
    const std::vector<QString> tagStrings = target.connectedGraphicTagStrings();
    ASSERT_EQ(tagStrings.size(), kEnds + 1);
    EXPECT_EQ(tagStrings.front(), QStringLiteral("B0000000"));
    // The first registered end has been pushed to index 99999, the last of the front entries; the
    // re-registered one follows at index 100000.
    EXPECT_EQ(tagStrings[kEnds - 1], QStringLiteral("A0000000"));
    EXPECT_EQ(tagStrings.back(), QStringLiteral("C0000000"));
    const auto graphics = target.connectedGraphics();
    // Repeated connectors aren't merged here: there is one graphic for each entry, in the same
    // order as the tag texts.
    ASSERT_EQ(graphics.size(), kEnds + 1);
    EXPECT_EQ(graphics.front(), newest);
    EXPECT_EQ(graphics.back(), undone);
}

TEST(ConnectionRegistry, connectedConnectorsAndMarks)
{
    auto target = tagged<CLVGraphic>("10000000");
    EXPECT_FALSE(target->connectedConnectors());
    EXPECT_FALSE(target->connectedMarks());

    auto link = tagged<TestTextLinkPath>("A0000000");
    target->registerConnectionFromGraphic(link);
    // A registry that holds entries can still give no connector list, so callers must test the
    // result before using it.
    EXPECT_FALSE(target->connectedConnectors()) << "only text links";

    auto connector = tagged<TestConnector>("B0000000");
    target->registerConnectionFromGraphic(connector);
    const auto connectors = target->connectedConnectors();
    ASSERT_TRUE(connectors);
    ASSERT_EQ(connectors->size(), 1u);
    EXPECT_EQ(connectors->front(), connector);

    const auto marks = target->connectedMarks();
    ASSERT_TRUE(marks);
    ASSERT_EQ(marks->count(), 1);
    // A mark is an array with a fixed order: the connector's tag, the tag of the graphic it ends
    // on, then the connector's own description of its target.
    const PlistArray &mark = marks->at(0).toArray();
    EXPECT_EQ(mark.at(0).toString(), QStringLiteral("B0000000"));
    EXPECT_EQ(mark.at(1).toString(), QStringLiteral("10000000"));
    EXPECT_EQ(mark.at(2), PlistValue(connector->connectionTargetPropertyListRepresentation()));
}

TEST(ConnectionRegistry, pasteRenumberingAndCleaning)
{
    CLVGraphic target;
    auto a = tagged<TestConnector>("A0000000");
    auto b = tagged<TestConnector>("B0000000");
    target.registerConnectionFromGraphic(a);
    target.registerConnectionFromGraphic(b);
    auto pasted = tagged<TestConnector>("C0000000");
    // The entry is replaced where it stands: the list was B, A and becomes B, C. The number 0xC
    // matches the text "C0000000", whose first digit is the lowest.
    target.changeReferencesWithTagString(QStringLiteral("A0000000"), 0xC, QStringLiteral("C0000000"), pasted);
    EXPECT_EQ(target.connectedGraphicTagStrings(), strings({"B0000000", "C0000000"}));
    EXPECT_EQ(target.connectedGraphics().back(), pasted);

    target.cleanDanglineConnectionsWithValidTagStrings(strings({"C0000000"}));
    EXPECT_EQ(target.connectedGraphicTagStrings(), strings({"C0000000"}));
    // An empty list of valid tags means that no entry is valid, so the registry is emptied rather
    // than left alone.
    target.cleanDanglineConnectionsWithValidTagStrings({});
    EXPECT_TRUE(target.connectedGraphicTagStrings().empty());
    EXPECT_TRUE(target.connGraphics().empty());
}

TEST(ConnectionRegistry, registryNeverKeepsAGraphicAlive)
{
    CLVGraphic target;
    std::weak_ptr<TestConnector> gone;
    {
        // The block holds the one owning pointer, so the connector dies at its end unless the
        // registry has taken a share.
        auto connector = tagged<TestConnector>("B0000000");
        target.registerConnectionFromGraphic(connector);
        gone = connector;
    }
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(target.connectedGraphics().empty());
    // The dead entry is still registered, so these three calls meet it and have to pass over it.
    // It survives them, removeConnections included, and the description then shows it as gone.
    target.establishConnections();
    target.removeConnections();
    target.notifyConnectedGraphicsOfChange();
    EXPECT_TRUE(target.connectionDescription().contains(QStringLiteral("(gone)")));
}

TEST(ConnectionRegistry, diagnosticsText)
{
    auto target = tagged<CLVGraphic>("10000000");
    // With nothing registered the two descriptions end differently, so code that reads one can't
    // rely on the wording of the other.
    EXPECT_TRUE(target->connectionDescription().endsWith(QStringLiteral("\tno connected graphics\n")));
    EXPECT_TRUE(target->connectionDescriptionWithIndent(1).endsWith(QStringLiteral("non- nil no connections:\n")));
    // The connector is a temporary and dies with this statement. Its tag still appears in the text
    // below, so the registry keeps the tag text apart from the graphic.
    target->registerConnectionFromGraphic(tagged<TestConnector>("B0000000"));
    const QString indented = target->connectionDescriptionWithIndent(2);
    // An indent of 2 gives eight leading spaces, followed by the class name, the tag and the
    // position in padded columns; changing a width breaks this comparison.
    EXPECT_TRUE(indented.startsWith(QStringLiteral("        CLVGraphic           10000000 x:    0 y:    0  ")));
    EXPECT_TRUE(indented.endsWith(QStringLiteral(" registered connections:   B0000000 .\n")));
}

} // namespace
} // namespace velloran
