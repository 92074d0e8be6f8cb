// Edits of many graphics with the details drawer open: a command or an undo step that moves or
// resizes every selected graphic fills the drawer once, after the last, and the page shows the
// graphics as the step left them; a connector attached to a member of a resized group still
// follows the member.
#include "detailsdrawer/DetailsDrawerFixture.h"

#include "model/connectors/CLVConnector.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "ui/window/CanvasCommands.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velloran::test {
namespace {

struct LargeEdits : DetailsDrawerFixture {
    LargeEdits() { openDrawer(); }
    [[nodiscard]] CLVLayer &layer() const { return *document->activeLayer(); }
    [[nodiscard]] std::uint64_t fills() const { return drawer().gDetailsDrawerFillCount(); }
    // A 10 by 10 grid of rectangles from (100, 100), 10 high and 10 to 12 wide, the first (the
    // reference of alignments and sizes) selected first.
    std::vector<std::shared_ptr<CLVGraphic>> addRectangles()
    {
        std::vector<std::shared_ptr<CLVGraphic>> rectangles;
        for (int i = 0; i < 100; ++i)
            rectangles.push_back(addRectangle({{100.0 + (i % 10) * 20, 100.0 + (i / 10) * 20}, {10.0 + i % 3, 10}}));
        select(rectangles);
        return rectangles;
    }
    void perform(const char *action)
    {
        window->canvasCommands()->performAction(QString::fromLatin1(action), nullptr);
        document->undoManager().closeEventGroup();
    }
    [[nodiscard]] QString shown(const char *name) const { return field(name)->text(); }
};

TEST(LargeEditsDrawer, aCommandOnManyGraphicsAndItsUndoEachFillTheDrawerOnce)
{
    LargeEdits f;
    f.addRectangles();
    ASSERT_EQ(f.drawer().selectedTabViewItemIdentifier(), "Rect");
    // Moves (announced by notices) and resizes (each graphic's own change), and the field of the
    // selection's common box each changes.
    const struct {
        const char *action;
        const char *field;
    } commands[] = {
        {"alignLeftEdges:", "rectWidthTextField"},
        {"alignTopEdges:", "rectHeightTextField"},
        {"distributeLeftEdges:", "rectXLowerRightTextField"},
        {"makeSameWidth:", "rectWidthTextField"},
    };
    for (const auto &command : commands) {
        SCOPED_TRACE(command.action);
        const QString before = f.shown(command.field);
        std::uint64_t fills = f.fills();
        f.perform(command.action);
        EXPECT_EQ(f.fills() - fills, 1u);
        const QString after = f.shown(command.field);
        EXPECT_NE(after, before);
        f.drawer().syncGDetailsDrawer();
        EXPECT_EQ(f.shown(command.field), after) << "the page shows the graphics as the command left them";

        // Undone as the Edit menu's item undoes it: once, after the last graphic is back.
        fills = f.fills();
        {
            const DetailsSyncCoalescing coalescing;
            f.document->undoManager().undo();
            EXPECT_EQ(f.fills(), fills);
        }
        EXPECT_EQ(f.fills() - fills, 1u);
        EXPECT_EQ(f.shown(command.field), before);
    }
}

TEST(LargeEditsDrawer, requestsWaitForTheOutermostCoalescingAndAreAnsweredByADirectSync)
{
    LargeEdits f;
    f.addRectangles();
    const std::uint64_t start = f.fills();
    // Without a coalescing a change is shown at once.
    f.drawer().requestGDetailsDrawerSync();
    EXPECT_EQ(f.fills() - start, 1u);
    EXPECT_FALSE(f.drawer().gDetailsDrawerSyncRequested());

    {
        const DetailsSyncCoalescing outer;
        {
            const DetailsSyncCoalescing inner;
            f.drawer().requestGDetailsDrawerSync();
            f.drawer().requestGDetailsDrawerSync();
        }
        EXPECT_EQ(f.fills() - start, 1u);
        EXPECT_TRUE(f.drawer().gDetailsDrawerSyncRequested());
    }
    EXPECT_EQ(f.fills() - start, 2u);

    // A resynchronisation in the meantime answers the request: nothing is filled again after it.
    {
        const DetailsSyncCoalescing coalescing;
        f.drawer().requestGDetailsDrawerSync();
        f.drawer().syncGDetailsDrawer();
    }
    EXPECT_EQ(f.fills() - start, 3u);
}

TEST(LargeEditsDrawer, aConnectorAttachedToAMemberFollowsItWhenTheGroupIsResized)
{
    LargeEdits f;
    f.layer().clvScale().setUnits(CLVUnits::unitsFromIndex(kUnitsPoints));
    const auto first = f.addRectangle({{20, 20}, {20, 20}});
    const auto second = f.addRectangle({{50, 20}, {20, 20}});
    auto connector = std::dynamic_pointer_cast<CLVConnector>(graphicClassNamed(u"CLVConnector")->make());
    ASSERT_NE(connector, nullptr);
    connector->bezPath().moveTo({200, 200});
    connector->bezPath().lineTo({300, 200});
    connector->invalidateBounds();
    f.addQuietly(connector);

    // The connector's start on the second square's last connection point; then the squares are
    // grouped, as the user does it.
    f.select({connector});
    ASSERT_EQ(f.drawer().selectedTabViewItemIdentifier(), "Connector");
    f.type("connectorStartGraphicIndexTextField", QString::number(second->graphicLayerIndex()));
    ASSERT_EQ(connector->connectionTarget().targetGraphicOForSpot(0).get(), second.get());
    f.type("connectorStartAttachIndexTextField", QStringLiteral("-1"));
    f.document->undoManager().closeEventGroup();
    const CLVConnectorSpec &spec = connector->connectionTarget().connectorSpec();
    const Index index = connector->connectionTarget().targetIndexForSpot(0);
    ASSERT_EQ(connector->path().elementPoints(0)[0], second->pointForConnectionIndex(index, spec));
    f.select({first, second});
    f.perform("groupGraphicsAction:");
    auto *group = dynamic_cast<CLVGroup *>(f.drawer().focusGraphic().get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->groupArray().size(), 2u);
    ASSERT_EQ(f.drawer().selectedTabViewItemIdentifier(), "Group");

    const Point before = connector->path().elementPoints(0)[0];
    for (const auto &[field, size] : {std::pair{"groupWidthTextField", 100.0}, std::pair{"groupHeightTextField", 60.0}}) {
        SCOPED_TRACE(field);
        f.type(field, QString::number(size));
        f.document->undoManager().closeEventGroup();
        const Point after = connector->path().elementPoints(0)[0];
        EXPECT_NE(after, before);
        EXPECT_EQ(after, second->pointForConnectionIndex(index, spec));
    }
    EXPECT_EQ(group->hiddenBounds().size, (Size{100, 60}));
}

} // namespace
} // namespace velloran::test
