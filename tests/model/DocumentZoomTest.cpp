// The document's zoom: fitting an area into the window, the zoom's undo, a percent that cannot be
// divided by, and the curve flatness that follows the zoom.
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"
#include "PagesTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

// Checks how a document computes and stores its zoom, with a fake controller standing in for the
// window. The controller hands the document a clip rectangle and a screen centre, and counts the
// change notices that come back. ZoomFixture wires the two together, and the tests then read
// percent, centre, undo state and notice count after each call. The flatness test uses a bare
// document with no controller.
class ZoomTestController : public test::FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    std::optional<Rect> clipViewBounds() const override { return clip; }
    Point currentScreenCenter() const override { return screenCenter; }
    void zoomPercentChanged() override { ++zoomChanges; }
    void invalidateZoomMenuView() override { ++zoomMenuInvalidations; }

    std::optional<Rect> clip = Rect{0, 0, 800, 600};
    Point screenCenter{400, 300};
    int zoomChanges = 0;
    int zoomMenuInvalidations = 0;
};

struct ZoomFixture {
    ZoomFixture()
    {
        document.setGraphicController(&controller);
        // Groups open and close only where a test says so, which lets it look at the undo stack
        // straight after endUndoGrouping().
        document.undoManager().setGroupsByEvent(false);
    }
    test::FakeViewHost view;
    CLVDocument document;
    // Declared last because it takes the addresses of the other two members, which must be
    // constructed first.
    ZoomTestController controller{&document, &view};
};

TEST(DocumentZoom, zoomToSizeFillsNinetyFivePercentOfTheWindow)
{
    ZoomFixture fixture;
    fixture.document.zoomToSize(800, 600, std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(fixture.document.zoomPercent(), 95);
    // The window is twice this area both ways, so the percent is 2 * 0.95 * 100 = 190, and the
    // given centre is stored with it.
    fixture.document.zoomToSize(400, 300, 10.0, 20.0);
    EXPECT_DOUBLE_EQ(fixture.document.zoomPercent(), 190);
    EXPECT_EQ(fixture.document.zoomCenter(), (Point{10, 20}));
    EXPECT_EQ(fixture.controller.zoomChanges, 2);

    // The zoom shown already changes nothing; without a window nothing zooms.
    fixture.document.zoomToSize(400, 300, std::nullopt, std::nullopt);
    EXPECT_EQ(fixture.controller.zoomChanges, 2);
    // An empty clip means no window. The next call would otherwise bring the percent back to 95.
    fixture.controller.clip.reset();
    fixture.document.zoomToSize(800, 600, std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(fixture.document.zoomPercent(), 190);
}

TEST(DocumentZoom, aZoomIsNoUndoStepBeforeOrAfterAnEdit)
{
    ZoomFixture fixture;
    UndoManager &undo = fixture.document.undoManager();
    undo.beginUndoGrouping();
    fixture.document.setZoomPercent(200.0, 5.0, 6.0);
    undo.endUndoGrouping();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_DOUBLE_EQ(fixture.document.zoomPercent(), 200);

    int edits = 0;
    undo.beginUndoGrouping();
    // The address of edits serves only as the undo target; the handler counts how often the step
    // is undone.
    undo.registerUndo(&edits, [&edits] { ++edits; });
    undo.setActionName(QStringLiteral("Edit"));
    undo.endUndoGrouping();
    undo.beginUndoGrouping();
    fixture.document.setZoomPercent(300.0, 50.0, 60.0);
    undo.endUndoGrouping();
    // Undo takes back the edit and leaves the view as the user zoomed it.
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Edit"));
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(edits, 1);
    EXPECT_DOUBLE_EQ(fixture.document.zoomPercent(), 300);
    // The edit was the only step, so neither zoom group left one behind.
    EXPECT_FALSE(undo.canUndo());
}

TEST(DocumentZoom, aPercentThatCannotBeDividedByChangesNothing)
{
    ZoomFixture fixture;
    int edits = 0;
    UndoManager &undo = fixture.document.undoManager();
    undo.beginUndoGrouping();
    undo.registerUndo(&edits, [&edits] { ++edits; });
    undo.setActionName(QStringLiteral("Edit"));
    undo.endUndoGrouping();
    for (double bad : {0.0, -50.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        undo.beginUndoGrouping();
        fixture.document.setZoomPercent(bad, 1.0, 2.0);
        fixture.document.setZoomPercent(bad);
        undo.endUndoGrouping();
        EXPECT_DOUBLE_EQ(fixture.document.zoomPercent(), 100);
        // The centre (1, 2) is valid by itself, but a refused percent discards the whole call.
        EXPECT_EQ(fixture.document.zoomCenter(), Point{});
        EXPECT_EQ(undo.undoActionName(), QStringLiteral("Edit"));
    }
    EXPECT_EQ(fixture.controller.zoomChanges, 0);
    EXPECT_DOUBLE_EQ(fixture.document.screenLengthFromZoomLength(10), 10);
    // A tiny positive percent is stored as given.
    fixture.document.setZoomPercent(0.001, std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(fixture.document.zoomPercent(), 0.001);
}

TEST(DocumentZoom, flatnessFollowsTheZoomAtTheBoundaries)
{
    // The pairs sit on both sides of the steps: 25 and 80 already take the finer value, while 300
    // and 1500 still keep the coarser one.
    const std::pair<double, double> rows[] = {{24.9, 30}, {25, 10}, {50, 2}, {79.9, 2}, {80, 1.0}, {300, 1.0},
                                              {300.5, 0.8}, {700, 0.8}, {1000, 0.5}, {1500, 0.4}, {1500.1, 0.2}};
    CLVDocument document;
    for (const auto &[zoom, flatness] : rows) {
        SCOPED_TRACE(zoom);
        document.setZoomPercent(zoom);
        EXPECT_DOUBLE_EQ(document.flatnessFromZoom(), flatness);
    }
}

TEST(DocumentZoom, selectionCommandsUseTheSelectionsBounds)
{
    ZoomFixture fixture;
    test::layOutPages(fixture.document, {.page = {1000, 1000}, .margin = 0});
    fixture.view.selection = {test::boxWithBounds({100, 100, 80, 60})};
    fixture.document.focusSelectedGraphics();
    // The 80 by 60 box is fitted as 240 by 180, three times its size, giving about 316.67 percent.
    // Its middle is (100 + 40, 100 + 30).
    EXPECT_DOUBLE_EQ(fixture.document.zoomPercent(), 0.95 * std::min(800.0 / 240, 600.0 / 180) * 100);
    EXPECT_EQ(fixture.document.zoomCenter(), (Point{140, 130}));
    fixture.view.selection.clear();
    fixture.document.zoomSelectedGraphics();
    // With nothing selected there are no bounds to centre on, so the earlier centre stays.
    EXPECT_EQ(fixture.document.zoomCenter(), (Point{140, 130}));
}

} // namespace
} // namespace velloran
