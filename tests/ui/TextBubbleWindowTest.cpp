// A speech bubble's tip knobs in a real drawing window: the dragged tip lands on the drawing's
// grid when it snaps (the other knobs never snap), and the open details drawer is switched to
// the value field of what the drag edits, which shows the selected bubble's value.
#include "DocumentWindowFixture.h"

#include "model/grids/CLVGridPair.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "text/kinds/CLVRoundedTextBubble.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/layers/CLVLayersDrawer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

constexpr Index kBubbleWindowTipKnob = 0x100000;
constexpr Index kBubbleWindowBaseWidthKnob = 0x100002;
constexpr Index kBubbleWindowBendKnob = 0x100003;

template <class Kind>
std::shared_ptr<Kind> bubbleWindowAdd(DocumentWindowFixture &fixture)
{
    auto bubble = std::make_shared<Kind>();
    bubble->setHiddenBounds({{200, 200}, {200, 100}});
    bubble->setPositionAcrossFractTip(0);
    bubble->setPositionDownFractTip(0.3);
    bubble->updateEdgeForTip();
    fixture.document->addGraphic(bubble);
    bubble->copyControllerTriad(fixture.controller.get(), fixture.document->activeLayer());
    return bubble;
}

CLVGridPair &bubbleWindowGrid(DocumentWindowFixture &fixture)
{
    auto *pair = dynamic_cast<CLVGridPair *>(fixture.document->gridPair());
    EXPECT_NE(pair, nullptr);
    return *pair;
}

bool bubbleWindowOnGrid(Point point, Size spacing)
{
    const auto on = [](double value, double step) { return std::fabs(value / step - std::round(value / step)) < 1e-6; };
    return on(point.x, spacing.width) && on(point.y, spacing.height);
}

TEST(TextBubbleWindow, aDraggedTipLandsOnTheSnappingGridOfEveryKind)
{
    DocumentWindowFixture fixture;
    CLVGridPair &grid = bubbleWindowGrid(fixture);
    // Rounded from anywhere: soft snap would pull only a tip dropped near a grid point.
    grid.setSoftSnap(false);
    const Size spacing = grid.spacingOfGrid(GridPairGrid::Major);
    ASSERT_GT(spacing.width, 2);
    ASSERT_GT(spacing.height, 2);
    const struct {
        std::shared_ptr<CLVTextBubble> bubble;
        double tolerance;
    } rows[] = {{bubbleWindowAdd<CLVRoundedTextBubble>(fixture), 1e-6}, {bubbleWindowAdd<CLVOvalTextBubble>(fixture), 1e-6}};
    for (const auto &row : rows) {
        const auto &bubble = row.bubble;
        SCOPED_TRACE(bubble->graphicType().toStdString());
        // Off the grid by a fraction of a step, the tip stays where it is dragged.
        grid.setSnapsToGrid(GridPairGrid::Major, false);
        const Point start = bubble->pointForKnob(kBubbleWindowTipKnob);
        const Point offGrid{std::floor(start.x / spacing.width) * spacing.width - 0.37 * spacing.width,
                            std::floor(start.y / spacing.height) * spacing.height + 0.41 * spacing.height};
        Point vector{offGrid.x - start.x, offGrid.y - start.y};
        bubble->resizeByMovingKnob(kBubbleWindowTipKnob, vector, 0);
        const Point unsnapped = bubble->pointForKnob(kBubbleWindowTipKnob);
        EXPECT_NEAR(unsnapped.x, offGrid.x, row.tolerance);
        EXPECT_NEAR(unsnapped.y, offGrid.y, row.tolerance);
        // With the grid snapping, the same kind of drag ends on a grid point, and the vector
        // written back is the movement the tip made.
        grid.setSnapsToGrid(GridPairGrid::Major, true);
        const Point target{offGrid.x - 0.6 * spacing.width, offGrid.y - 0.06 * spacing.height};
        vector = {target.x - unsnapped.x, target.y - unsnapped.y};
        bubble->resizeByMovingKnob(kBubbleWindowTipKnob, vector, 0);
        const Point snapped = bubble->pointForKnob(kBubbleWindowTipKnob);
        const Point gridPoint{std::round(snapped.x / spacing.width) * spacing.width,
                              std::round(snapped.y / spacing.height) * spacing.height};
        EXPECT_NEAR(snapped.x, gridPoint.x, row.tolerance);
        EXPECT_NEAR(snapped.y, gridPoint.y, row.tolerance);
        EXPECT_LE(std::hypot(gridPoint.x - target.x, gridPoint.y - target.y), std::hypot(spacing.width, spacing.height) / 2 + 1e-6);
        EXPECT_NEAR(unsnapped.x + vector.x, snapped.x, 1e-6);
        EXPECT_NEAR(unsnapped.y + vector.y, snapped.y, 1e-6);
        // The bend handle follows the pointer, grid or not.
        const Point bendStart = bubble->pointForKnob(kBubbleWindowBendKnob);
        Point bend{0.3 * spacing.width, 0.2 * spacing.height};
        bubble->resizeByMovingKnob(kBubbleWindowBendKnob, bend, 0);
        EXPECT_FALSE(bubbleWindowOnGrid(bubble->pointForKnob(kBubbleWindowBendKnob), spacing))
            << "from " << bendStart.x << ", " << bendStart.y;
        grid.setSnapsToGrid(GridPairGrid::Major, false);
    }
}

TEST(TextBubbleWindow, theOpenDetailsDrawerShowsTheFieldTheDragEdits)
{
    DocumentWindowFixture fixture;
    const auto bubble = bubbleWindowAdd<CLVRoundedTextBubble>(fixture);
    CLVGDetailsDrawer &drawer = fixture.window->graphicDetailsDrawer();
    // Closed, the drawer is left alone.
    Point vector{5, 0};
    bubble->resizeByMovingKnob(kBubbleWindowBaseWidthKnob, vector, 0);
    EXPECT_EQ(drawer.inspectingTxtBubbleIndex(), 9931);
    fixture.window->openGDetailsDrawer();
    QApplication::processEvents();
    ASSERT_TRUE(fixture.controller->graphicDetailsDrawerOpen());
    const struct {
        Index knob;
        Point vector;
        std::int32_t field;
    } rows[] = {
        {kBubbleWindowBaseWidthKnob, {0, 4}, 9927},
        {kBubbleWindowBendKnob, {-10, 10}, 9924},
        {kBubbleWindowTipKnob, {-10, 5}, 9928},
    };
    QStackedWidget &pages = *drawer.detailsTabView();
    auto &popup = *pages.findChild<QComboBox *>(QStringLiteral("txtSupplimentPopupButton"));
    auto &field = *pages.findChild<QLineEdit *>(QStringLiteral("txtSupplimentTextField"));
    fixture.view->selection().selectGraphic(bubble);
    QApplication::processEvents();
    EXPECT_TRUE(field.isVisible());
    for (const auto &row : rows) {
        vector = row.vector;
        bubble->resizeByMovingKnob(row.knob, vector, 0);
        bubble->didChange();
        EXPECT_EQ(drawer.inspectingTxtBubbleIndex(), row.field) << row.knob;
        EXPECT_EQ(fixture.controller->inspectingTxtBubbleIndex(), row.field) << row.knob;
        EXPECT_EQ(popup.currentData().toInt(), row.field) << row.knob;
    }
    // The angle the user picks, then the corner of this rounded bubble.
    const QString tipShown = field.text();
    popup.activated(popup.findData(9929));
    EXPECT_EQ(drawer.inspectingTxtBubbleIndex(), 9929);
    EXPECT_NE(field.text(), tipShown);
    popup.activated(popup.findData(9930));
    EXPECT_EQ(drawer.inspectingTxtBubbleIndex(), 9930);
    EXPECT_EQ(popup.currentData().toInt(), 9930);
    // Nothing selected: no bubble to show.
    fixture.view->selection().clearSelection();
    QApplication::processEvents();
    EXPECT_FALSE(field.isVisible());
}

} // namespace
} // namespace velloran::test
