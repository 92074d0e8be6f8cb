/*
 * Google Tests for text that flows through a chain of linked text areas. Apart from the handle
 * measurement, a test builds its own drawing, adds areas with a text and a box, joins them with
 * links and then reflows, so no drawing carries over from one test to the next. A reflow takes the
 * text from the starting area to the end of the chain as one run and shares it out again in link
 * order, box by box. The checks read back the areas' contents, their link pointers, the undo state
 * and the text containers behind the layout. The last test stores a ring of links, reads it back
 * and reflows it.
 */
#include "text/area/CLVTextArea.h"
#include "text/links/CLVTextLinkPath.h"
#include "text/links/TextLinkFlow.h"
#include "text/TextGraphicClasses.h"

#include "model/graphic/CLVConnectorSpec.h"
#include "support/FakeViewHost.h"
#include "text/TextLinkFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::LinkedTextDrawing;
using test::linkedTestText;

// One line of 12-point DejaVu Sans holds "alpha beta " but not "gamma" as well.
constexpr Rect kOneLineTwoWordsBox{{0, 0}, {100, 20}};
// Starts well below the one-line box, which ends at y 20, and has room for whatever these tests
// push out of that box.
constexpr Rect kRoomyBox{{0, 200}, {300, 200}};

// Only the resolution is set. The connection tests pass this spec so that an area answers for its
// text link points.
CLVConnectorSpec chainTextLinkSpec()
{
    CLVConnectorSpec spec;
    spec.setConnectorResolution(CLVConnectorSpec::kTextLinkResolution);
    return spec;
}

TEST(TextLinkChain, twoLinkedAreasShareTheTextAndOneUndoRestoresBoth)
{
    LinkedTextDrawing drawing;
    const auto first = drawing.addArea(QStringLiteral("alpha beta gamma"), kOneLineTwoWordsBox);
    const auto second = drawing.addArea(QString(), kRoomyBox);
    drawing.link(*first, *second);
    ASSERT_EQ(first->postLinkTextO(), second.get());
    ASSERT_EQ(second->preLinkTextO(), first.get());

    drawing.asOneStep([&] { first->fullReflowText(); });
    // The line breaks after the space, so the space stays in the first area. Joining the two
    // contents gives the original text back with nothing added or dropped.
    EXPECT_EQ(first->clvContents(), QStringLiteral("alpha beta "));
    EXPECT_EQ(second->clvContents(), QStringLiteral("gamma"));
    EXPECT_EQ(drawing.document.undoManager().undoActionName(), QStringLiteral("Reflow Text"));

    // The same reflow again changes nothing, and so leaves no step.
    drawing.document.undoManager().removeAllActions();
    drawing.asOneStep([&] { first->fullReflowText(); });
    EXPECT_FALSE(drawing.document.undoManager().canUndo());

    // Named by the command that reflowed: the name stays.
    first->setCLVContents(linkedTestText(QStringLiteral("alpha beta gamma")));
    // Both areas return to their starting texts, because a reflow of an already settled chain
    // would change nothing and leave no step to name.
    second->setCLVContents(AttributedText{});
    drawing.asOneStep([&] {
        drawing.document.undoManager().setActionName(QStringLiteral("Typing"));
        first->fullReflowText();
    });
    EXPECT_EQ(drawing.document.undoManager().undoActionName(), QStringLiteral("Typing"));
}

TEST(TextLinkChain, undoPutsBackEveryAreaOfTheStep)
{
    LinkedTextDrawing drawing;
    const auto first = drawing.addArea(QStringLiteral("alpha beta gamma"), kOneLineTwoWordsBox);
    // A text that is not empty here shows that undo restores the second area's own former content
    // rather than just clearing it.
    const auto second = drawing.addArea(QStringLiteral("old"), kRoomyBox);
    drawing.link(*first, *second);
    drawing.asOneStep([&] { first->fullReflowText(); });
    // The areas' texts are joined as they stand, without a separator.
    ASSERT_EQ(second->clvContents(), QStringLiteral("gammaold"));
    // A single undo has to reverse both areas. Restoring only one would leave "gamma" doubled or
    // lost.
    drawing.document.undoManager().undo();
    EXPECT_EQ(first->clvContents(), QStringLiteral("alpha beta gamma"));
    EXPECT_EQ(second->clvContents(), QStringLiteral("old"));
}

TEST(TextLinkChain, emptyingTheFirstAreaPullsTheRestBackAndEmptiesTheLast)
{
    LinkedTextDrawing drawing;
    const auto first = drawing.addArea(QStringLiteral("alpha beta gamma"), kOneLineTwoWordsBox);
    const auto second = drawing.addArea(QString(), kRoomyBox);
    drawing.link(*first, *second);
    first->fullReflowText();
    ASSERT_EQ(second->clvContents(), QStringLiteral("gamma"));

    // The chain now holds "" + "gamma". That fits the first box, so the word moves forward, and
    // the second area must be written empty or "gamma" would appear twice.
    first->setCLVContents(AttributedText{});
    first->fullReflowText();
    EXPECT_EQ(first->clvContents(), QStringLiteral("gamma"));
    EXPECT_EQ(second->clvContents(), QString());

    // With no text left anywhere, every area ends empty.
    first->setCLVContents(AttributedText{});
    first->fullReflowText();
    EXPECT_TRUE(first->clvContents().isEmpty());
    EXPECT_TRUE(second->clvContents().isEmpty());
}

TEST(TextLinkChain, aReflowFromTheSecondAreaLeavesTheFirstAlone)
{
    LinkedTextDrawing drawing;
    // This box has room to spare. A reflow that wrongly began at the head of the chain would pull
    // "alpha" up behind "one" and fail the check below.
    const auto first = drawing.addArea(QStringLiteral("one"), {{0, 500}, {300, 100}});
    const auto second = drawing.addArea(QStringLiteral("alpha beta gamma"), kOneLineTwoWordsBox);
    const auto third = drawing.addArea(QString(), kRoomyBox);
    drawing.link(*first, *second);
    drawing.link(*second, *third);

    second->callReflowText();
    EXPECT_EQ(first->clvContents(), QStringLiteral("one"));
    EXPECT_EQ(second->clvContents(), QStringLiteral("alpha beta "));
    EXPECT_EQ(third->clvContents(), QStringLiteral("gamma"));
}

TEST(TextLinkChain, textLongerThanEveryContainerStaysInTheLastArea)
{
    LinkedTextDrawing drawing;
    const QString text = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa");
    const auto first = drawing.addArea(text, kOneLineTwoWordsBox);
    // One line high like the first box, so most of the text has no room in either area.
    const auto second = drawing.addArea(QString(), {{0, 100}, {100, 20}});
    drawing.link(*first, *second);

    first->fullReflowText();
    EXPECT_EQ(first->clvContents(), QStringLiteral("alpha beta "));
    EXPECT_TRUE(second->clvContents().endsWith(QStringLiteral("kappa")));
    // Text that does not fit is still kept as content of the last area, so the joined contents
    // equal the input exactly.
    EXPECT_EQ(first->clvContents() + second->clvContents(), text);
}

TEST(TextLinkChain, aRemovedLinkDetachesTheContainersLeftOverFromTheEnd)
{
    LinkedTextDrawing drawing;
    const auto first = drawing.addArea(QStringLiteral("alpha beta gamma delta epsilon"), kOneLineTwoWordsBox);
    const auto second = drawing.addArea(QString(), {{0, 100}, {100, 20}});
    const auto third = drawing.addArea(QString(), kRoomyBox);
    drawing.link(*first, *second);
    const auto lastLink = drawing.link(*second, *third);
    first->fullReflowText();
    ASSERT_NE(first->flowTextStorage(), nullptr);
    const auto &containers = first->flowTextStorage()->layoutManager.textContainers();
    ASSERT_EQ(containers.size(), 3u);
    // Kept only to compare addresses after the next reflow. Containers stand in chain order, so
    // index 1 belongs to the second area.
    const TextContainer *kept = containers[1].get();
    ASSERT_FALSE(third->clvContents().isEmpty());
    const QString thirdText = third->clvContents();

    // Removing the connector graphic is what breaks the link. The container count is checked only
    // after the following reflow.
    drawing.document.removeGraphic(lastLink);
    EXPECT_EQ(second->postLinkTextO(), nullptr);
    first->fullReflowText();
    const auto &after = first->flowTextStorage()->layoutManager.textContainers();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].get(), kept) << "the remaining areas keep their containers";
    EXPECT_EQ(third->clvContents(), thirdText) << "an area out of the chain keeps its text";
}

TEST(TextLinkChain, targetsRefuseAnIncomingLinkAndACycle)
{
    LinkedTextDrawing drawing;
    const auto first = drawing.addArea(QStringLiteral("a"), {{0, 0}, {100, 40}});
    const auto second = drawing.addArea(QStringLiteral("b"), {{200, 0}, {100, 40}});
    const auto third = drawing.addArea(QStringLiteral("c"), {{400, 0}, {100, 40}});
    const auto loose = drawing.addArea(QStringLiteral("d"), {{600, 0}, {100, 40}});
    drawing.link(*first, *second);
    drawing.link(*second, *third);

    // The area asked is the one that would receive the link, and the last argument is the area at
    // the other end. The point lies inside the asked area, so the refusal comes from the links.
    EXPECT_EQ(second->preTextLinkTargetForPoint({250, 20}, loose.get()), nullptr) << "has an incoming link";
    // The first area has no incoming link, so only the ring first, second, third, first stands
    // against this one.
    EXPECT_EQ(first->preTextLinkTargetForPoint({50, 20}, third.get()), nullptr) << "would close a cycle";
    EXPECT_EQ(third->postTextLinkTargetForPoint({450, 20}, first.get()), nullptr) << "has an outgoing link";
    EXPECT_EQ(loose->preTextLinkTargetForPoint({650, 20}, third.get()), loose.get());
    EXPECT_EQ(loose->preTextLinkTargetForPoint({50, 20}, third.get()), nullptr) << "not under the point";
    loose->setAllowTextLink(false);
    EXPECT_EQ(loose->preTextLinkTargetForPoint({650, 20}, third.get()), nullptr) << "links not allowed";
}

TEST(TextLinkChain, connectionPointsOfATextLink)
{
    LinkedTextDrawing drawing;
    const auto area = drawing.addArea(QStringLiteral("a"), {{0, 0}, {100, 40}});
    const CLVConnectorSpec spec = chainTextLinkSpec();
    EXPECT_EQ(area->maxConnectionsForConnectorSpec(spec), 2);
    EXPECT_EQ(area->pointForConnectionIndex(0, spec), area->rotatedPointForKnob(13));
    EXPECT_EQ(area->pointForConnectionIndex(1, spec), area->rotatedPointForKnob(14));
    // The centre lies as far from both link points: the out-link point wins.
    EXPECT_EQ(area->connectionIndexNearestPoint({50, 20}, spec, nullptr), 1);
    EXPECT_EQ(area->connectionIndexNearestPoint(area->rotatedPointForKnob(13), spec, nullptr), 0);
    // The same point gave 1 with no area passed. Passing the area itself gives -1, which is not a
    // usable index, so a caller must test for it.
    EXPECT_EQ(area->connectionIndexNearestPoint({50, 20}, spec, area.get()), -1);
}

TEST(TextLinkChain, markingAMiddleAreaMarksTheLaterOnesThatReflow)
{
    LinkedTextDrawing drawing;
    const auto first = drawing.addArea(QStringLiteral("a"), {{0, 0}, {100, 40}});
    const auto second = drawing.addArea(QStringLiteral("b"), {{200, 0}, {100, 40}});
    const auto third = drawing.addArea(QStringLiteral("c"), {{400, 0}, {100, 40}});
    const auto fourth = drawing.addArea(QStringLiteral("d"), {{600, 0}, {100, 40}});
    drawing.link(*first, *second);
    drawing.link(*second, *third);
    drawing.link(*third, *fourth);

    // The mark travels forward along the links and never back to the first area.
    second->setNeedsReflow(true);
    EXPECT_FALSE(first->needsReflow());
    EXPECT_TRUE(second->needsReflow());
    EXPECT_TRUE(third->needsReflow());
    EXPECT_FALSE(fourth->needsReflow()) << "the last area has no outgoing link";
}

TEST(TextLinkChain, linkHandlesMeasureFromTheHalfHandleWidth)
{
    test::FakeDocumentController controller(nullptr, nullptr);
    controller.halfHandleWidth = 3;
    CLVTextArea area;
    area.setHiddenBounds({{0, 0}, {100, 40}});
    // Must come before the measurements, since the handle size follows from the controller's half
    // handle width: 3 gives 7.2.
    area.copyControllerTriad(&controller, nullptr);
    EXPECT_DOUBLE_EQ(area.linkHandleSideLength(), 7.2);
    // Unturned, the in-link handle's rectangle is its bracket grown by the stroke (1.2).
    const Rect handle = area.drawLinkHandleAtPoint({50, 50}, 0, false, false);
    // The stroke widens the bracket on both sides: 7.2 + 1.2 + 1.2 = 9.6.
    EXPECT_NEAR(handle.size.width, 7.2 + 2 * 1.2, 1e-9);
    EXPECT_NEAR(handle.size.height, 7.2 + 2 * 1.2, 1e-9);
}

// Three areas whose links run round in a circle, as a file, a paste or a script can bring them:
// reading keeps all three links, and every walk along the chain ends.
TEST(TextLinkChain, aStoredCycleOfLinksLoadsAndReflows)
{
    registerTextGraphicClasses();
    PlistArray dictionaries;
    {
        // The inner scope destroys the source drawing before the reread, so only the dictionaries
        // carry the links across.
        LinkedTextDrawing drawing;
        const auto a = drawing.addArea(QStringLiteral("alpha beta gamma"), kOneLineTwoWordsBox);
        const auto b = drawing.addArea(QStringLiteral("delta"), {{0, 100}, {100, 20}});
        const auto c = drawing.addArea(QStringLiteral("epsilon"), kRoomyBox);
        drawing.link(*a, *b);
        drawing.link(*b, *c);
        drawing.link(*c, *a);
        for (const auto &graphic : drawing.layer->graphics())
            dictionaries.append(graphic->propertyListRepresentation());
    }
    LinkedTextDrawing reread;
    ASSERT_TRUE(reread.layer->loadLayerGraphicsFromDictionaries(dictionaries, nullptr));
    // Runs after loading, when the areas at both ends of every link exist.
    reread.layer->linkConnectors();
    std::vector<CLVTextArea *> areas;
    for (const auto &graphic : reread.layer->graphics()) {
        if (auto *area = dynamic_cast<CLVTextArea *>(graphic.get()))
            areas.push_back(area);
    }
    ASSERT_EQ(areas.size(), 3u);
    ASSERT_EQ(reread.layer->graphics().size(), 6u) << "the three links are kept";
    // The walk has to stop on coming back to its start. Following the outgoing links alone would
    // never end.
    EXPECT_EQ(areas[0]->linkedChainFromHere().size(), 3u);
    EXPECT_NE(areas[0]->firstLinkedArea(), nullptr);

    // Reads from the area the chain reports as first, because the joined order depends on where
    // the ring is cut.
    const auto chainText = [&areas] {
        QString joined;
        for (const CLVTextArea *area : areas[0]->firstLinkedArea()->linkedChainFromHere())
            joined += area->clvContents();
        return joined;
    };
    const QString before = chainText();
    areas[0]->setNeedsReflow(true);
    areas[0]->fullReflowText();
    EXPECT_EQ(chainText(), before) << "the text is shared out, none lost or doubled";
    // Called on one area, yet checked on all three: the flow storage is let go for the whole
    // chain.
    areas[1]->cleanFlowTextStorage();
    for (const CLVTextArea *area : areas)
        EXPECT_EQ(area->flowTextStorage(), nullptr);
}

} // namespace
} // namespace velloran
