// Format > Group and Ungroup under a connector's ends on a real canvas: grouped, each end holds
// the group at the index of the same point in the group's numbering; ungrouped (or the grouping
// undone) it holds its rectangle again at its own index; the ends never move.
#include "CanvasTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/structure/CanvasGrouping.h"
#include "model/connectors/CLVConnector.h"
#include "model/dimensiongraphics/CLVCenterDimension.h"
#include "model/dimensiongraphics/CLVReportDimension.h"
#include "model/group/CLVGroup.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// One connector runs through grouping, undo, redo and ungrouping, and after each stage the same
// check compares what its ends hold. The last stage gets the rectangles back by ungrouping, not by
// undo, so the index has to be translated from the group's numbering back to the member's own.
TEST(ConnectorGrouping, endsFollowTheirGraphicsIntoAGroupAndBackOut)
{
    CanvasFixture fixture;
    CLVDocument &document = *fixture.document;
    auto left = addGraphicWithoutHistory(document, std::make_shared<CLVRectangle>());
    left->bezCreateWithRect({{0, 0}, {100, 100}});
    left->invalidateBounds();
    auto right = addGraphicWithoutHistory(document, std::make_shared<CLVRectangle>());
    right->bezCreateWithRect({{300, 200}, {100, 100}});
    right->invalidateBounds();
    auto line = addGraphicWithoutHistory(document, std::make_shared<CLVConnector>());
    CLVConnectorSpec &spec = line->connectionTarget().connectorSpec();
    spec.setDynamicSnapDistance(false);
    BezierPath path;
    // Point 3 of the left rectangle and point 7 of the right one are the indices that every return
    // from the group must restore.
    path.moveTo(left->pointForConnectionIndex(3, spec));
    path.lineTo(right->pointForConnectionIndex(7, spec));
    line->setBezPath(path);
    // A move by nothing at each end; the first call of the check below confirms that both ends
    // then hold their rectangles.
    for (const Index at : {Index(0), Index(1)}) {
        Point still{};
        line->movePointAtIndex(at, &still, 0);
    }
    // Taken once, before any grouping, and compared exactly at each stage, so even a slight shift
    // of an end fails.
    const Point start = line->pointForPathIndex(0), end = line->pointForPathIndex(1);
    // Asks the connector for its target on each call, so it sees the state of that moment. It uses
    // EXPECT rather than ASSERT, so one wrong end does not hide what happened to the other.
    const auto holds = [&](const std::shared_ptr<CLVGraphic> &first, Index firstIndex,
                           const std::shared_ptr<CLVGraphic> &second, Index secondIndex) {
        const CLVConnectionTarget &target = line->connectionTarget();
        EXPECT_EQ(target.targetGraphicOForSpot(0), first);
        EXPECT_EQ(target.targetIndexForSpot(0), firstIndex);
        EXPECT_EQ(target.targetGraphicOForSpot(1), second);
        EXPECT_EQ(target.targetIndexForSpot(1), secondIndex);
        EXPECT_EQ(line->pointForPathIndex(0), start);
        EXPECT_EQ(line->pointForPathIndex(1), end);
    };
    holds(left, 3, right, 7);
    // Leaves the grouping as the only thing the undo below can take back.
    document.undoManager().removeAllActions();

    CanvasContext &canvas = canvasContextOf(*fixture.view);
    fixture.view->selection().selectGraphic(left);
    fixture.view->selection().selectGraphic(right);
    groupGraphicsAction(canvas);
    fixture.endStep();
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    // The action hands back no group here, so the test finds it as the one graphic left selected.
    const std::shared_ptr<CLVGraphic> group = fixture.view->selection().selectedGraphics().front();
    ASSERT_TRUE(std::dynamic_pointer_cast<CLVGroup>(group));
    // A reference to the connector's live target, not a snapshot: what it reports changes with
    // each undo and redo.
    const CLVConnectionTarget &grouped = line->connectionTarget();
    ASSERT_EQ(grouped.targetGraphicOForSpot(0), group);
    ASSERT_EQ(grouped.targetGraphicOForSpot(1), group);
    // The group numbers its members' points one member after another.
    EXPECT_EQ(group->pointForConnectionIndex(grouped.targetIndexForSpot(0), spec), start);
    EXPECT_EQ(group->pointForConnectionIndex(grouped.targetIndexForSpot(1), spec), end);
    // Both ends now hold the same group, so only the index tells them apart; equal indices would
    // put both ends on one point.
    EXPECT_NE(grouped.targetIndexForSpot(0), grouped.targetIndexForSpot(1));
    // Copied out before the undo, after which the live target reports 3 and 7 again. The redo is
    // then held to these same numbers.
    const Index startInGroup = grouped.targetIndexForSpot(0), endInGroup = grouped.targetIndexForSpot(1);

    ASSERT_TRUE(document.undoManager().undo());
    holds(left, 3, right, 7);
    ASSERT_TRUE(document.undoManager().redo());
    holds(group, startInGroup, group, endInGroup);

    // Ungrouping works on the selection, so the group is made the only selected graphic whatever
    // undo and redo left selected.
    fixture.view->selection().clearSelection();
    fixture.view->selection().selectGraphic(group);
    unGroupGraphicsAction(canvas);
    fixture.endStep();
    holds(left, 3, right, 7);
}

// Grouped with the graphic its start holds, a connector whose other end is free would dangle
// inside the group and stays out; a report dimension, whose leader hangs on one end by design,
// and the dimensions built on it come along.
TEST(ConnectorGrouping, onlyTheKindsThatHangByOneEndJoinAGroupWithOneEndFree)
{
    CanvasFixture fixture;
    CLVDocument &document = *fixture.document;
    auto box = addGraphicWithoutHistory(document, std::make_shared<CLVRectangle>());
    box->bezCreateWithRect({{0, 0}, {100, 100}});
    box->invalidateBounds();
    // Hangs a connector on the box by its start alone: it begins at the box's point 3 and ends at
    // (400, 400), well clear of a box that spans 0 to 100. Both ends are checked here, so a wrong
    // setup shows before the grouping rule is tested. The connector is returned so that the table
    // can be filled in place.
    const auto hungFromTheBox = [&](std::shared_ptr<CLVConnector> connector) {
        addGraphicWithoutHistory(document, connector);
        CLVConnectorSpec &spec = connector->connectionTarget().connectorSpec();
        spec.setDynamicSnapDistance(false);
        BezierPath path;
        path.moveTo(box->pointForConnectionIndex(3, spec));
        path.lineTo({400, 400});
        connector->setBezPath(path);
        Point still{};
        // Only index 0 is moved; the far end is left alone and stays free.
        connector->movePointAtIndex(0, &still, 0);
        EXPECT_EQ(connector->connectionTarget().targetGraphicOForSpot(0), box);
        EXPECT_FALSE(connector->connectionTarget().targetGraphicOForSpot(1));
        return connector;
    };
    struct Row {
        std::shared_ptr<CLVConnector> connector;
        bool kept;
    };
    // All three connectors hang on the same box at the same time, but each pass hands over only
    // the box and its own connector, so the rows don't affect each other.
    const Row rows[] = {
        {hungFromTheBox(std::make_shared<CLVConnector>()), false},
        {hungFromTheBox(std::make_shared<CLVReportDimension>()), true},
        {hungFromTheBox(std::make_shared<CLVCenterDimension>()), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.connector->graphicClass().name);
        // The result is the filtered list. For the plain connector {box, connector} shrinks to
        // {box}, size 1; for the two dimensions both entries stay, size 2. The box must come first
        // in either case.
        const std::vector<std::shared_ptr<CLVGraphic>> kept = cleanDanglingConnectors({box, row.connector});
        EXPECT_EQ(kept.size(), row.kept ? 2u : 1u);
        EXPECT_EQ(kept.front(), box);
    }
}

} // namespace
} // namespace velloran::test
