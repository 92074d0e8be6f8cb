// The drawer beside the canvas: its edges, its scroll view's height rule, the visible area kept
// across opening and closing, the focus graphic, and resynchronisation held off.
#include "detailsdrawer/DetailsDrawerFixture.h"

#include "canvas/CLVDocumentController.h"
#include "model/shapes/ovals/CLVOval.h"
#include "ui/details/CLVGDetailsBackgroundView.h"

#include <QScrollArea>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Opens and closes the drawer on a document window and checks the geometry, the focus graphic and
// the field texts that result. Each test builds its own fixture, so no selection, scroll position
// or hold-off carries over. openDrawer() runs the event loop itself, while a close or a window
// resize needs processEvents() before sizes are read.
TEST(DetailsDrawerCore, opensOnEitherEdgeBesideANarrowedCanvas)
{
    DetailsDrawerFixture fixture;
    const int canvasWidth = fixture.view->width();
    for (DrawerEdge edge : {DrawerEdge::Left, DrawerEdge::Right}) {
        SCOPED_TRACE(int(edge));
        fixture.openDrawer(edge);
        const QRect drawer = fixture.drawer().backgroundView()->geometry();
        const QRect canvas = fixture.view->geometry();
        EXPECT_EQ(drawer.width(), int(fixture.drawer().drawerWidth()));
        EXPECT_LT(canvas.width(), canvasWidth);
        // QRect::right() is x + width - 1: a drawer 200 wide at x 0 ends at 199, so a canvas
        // starting at 200 passes.
        if (edge == DrawerEdge::Left)
            EXPECT_LE(drawer.right(), canvas.left());
        else
            EXPECT_GE(drawer.left(), canvas.right());
        fixture.drawer().clvCloseDrawer();
        QApplication::processEvents();
        EXPECT_EQ(fixture.view->width(), canvasWidth);
    }
}

TEST(DetailsDrawerCore, theScrollViewIs460HighOnceTheWindowIsHigher)
{
    DetailsDrawerFixture fixture;
    fixture.openDrawer();
    QScrollArea *scroll = fixture.drawer().clvDrawerScrollView();
    const int drawerHeight = fixture.drawer().backgroundView()->height();
    // The cap shows only in a drawer higher than 460, so a lower window stops the test here.
    ASSERT_GT(drawerHeight, 460);
    EXPECT_EQ(scroll->height(), 460);
    // On the right edge the resize strip at the drawer's inner (left) edge stays uncovered.
    EXPECT_GT(scroll->x(), 0);
    EXPECT_EQ(scroll->x() + scroll->width(), fixture.drawer().backgroundView()->width());
    // A content of 430 with the attribute bar hidden is not above 460 - 26: the whole height.
    fixture.controller->window()->resize(900, 430 + fixture.controller->window()->height() - fixture.window->contentWidget()->height());
    // The resize added the window's height outside its content to 430: with 60 of it, the window
    // is asked for 490.
    QApplication::processEvents();
    EXPECT_EQ(scroll->height(), fixture.drawer().backgroundView()->height());
    EXPECT_LT(scroll->height(), 460);
}

TEST(DetailsDrawerCore, openingAndClosingKeepTheVisibleArea)
{
    DetailsDrawerFixture fixture;
    fixture.controller->restoreClipViewBounds({{150, 120}, {300, 300}});
    // What the controller reports is the reference, not the rectangle asked for, so an adjustment
    // made while restoring does not count as a shift.
    const std::optional<Rect> before = fixture.controller->clipViewBounds();
    ASSERT_TRUE(before);
    fixture.openDrawer(DrawerEdge::Left);
    fixture.drawer().clvCloseDrawer();
    QApplication::processEvents();
    const std::optional<Rect> after = fixture.controller->clipViewBounds();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->origin, before->origin);
}

TEST(DetailsDrawerCore, theGraphicBeingDrawnIsTheFocusOverTheSelection)
{
    DetailsDrawerFixture fixture;
    EXPECT_EQ(fixture.drawer().focusGraphic(), nullptr);
    EXPECT_FALSE(fixture.drawer().allAcceptScalingTransform());
    const auto selected = fixture.addRectangle({{10, 10}, {50, 50}});
    fixture.select({selected});
    EXPECT_EQ(fixture.drawer().focusGraphic(), selected);
    EXPECT_TRUE(fixture.drawer().allAcceptScalingTransform());
    auto drawing = std::make_shared<CLVRectangle>();
    fixture.view->setCreatingGraphic(drawing);
    // The new rectangle is neither selected nor in the document. The selected one stays selected
    // and still gives way to it.
    EXPECT_EQ(fixture.drawer().focusGraphic(), drawing);
    EXPECT_EQ(fixture.drawer().pageFocusGraphic(), drawing.get());
    EXPECT_EQ(fixture.drawer().focusGraphicOfKind(CLVRectangle::staticGraphicClass()), drawing.get());
    // A focus of another kind gives null.
    EXPECT_EQ(fixture.drawer().focusGraphicOfKind(CLVOval::staticGraphicClass()), nullptr);
    fixture.view->setCreatingGraphic(nullptr);
}

TEST(DetailsDrawerCore, aSizeHoldOffSkipsTheSyncOpenOrClosed)
{
    DetailsDrawerFixture fixture;
    const auto rectangle = fixture.addRectangle({{10, 10}, {50, 40}});
    fixture.openDrawer();
    fixture.select({rectangle});
    QLineEdit *width = fixture.field("rectWidthTextField");
    ASSERT_NE(width, nullptr);
    const QString shown = width->text();
    fixture.controller->pushHoldOffSync(HoldOffLevel::Size);
    // The model goes from 50 to 90 wide behind the drawer's back, so the field's text tells
    // whether a sync ran.
    rectangle->bezCreateWithRect({{10, 10}, {90, 40}});
    rectangle->invalidateBounds();
    fixture.drawer().syncGDetailsDrawer();
    EXPECT_EQ(width->text(), shown);
    fixture.controller->popHoldOffSync();
    // The sync is asked for again after the pop, so the test does not rely on the pop itself to
    // refresh the field.
    fixture.drawer().syncGDetailsDrawer();
    EXPECT_NE(width->text(), shown);
}

} // namespace
} // namespace velloran::test
