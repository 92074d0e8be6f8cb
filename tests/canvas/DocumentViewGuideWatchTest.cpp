// Watching guides under the mouse: which snaps watch for the grid pair's switches, which graphics
// are asked as the pointer hovers, the snapped point shown, and the guides let go when the mouse
// leaves.

#include "CanvasDrawTestFixture.h"

#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/snapping/CanvasSnapObjects.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "model/hosts/GuideWatchRole.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/roles/GuideTestRole.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

// Runs the view's cursor tracking against a grid pair whose switches are plain public fields, then
// reads the outcome from the view's snap objects. The fixture puts its own grid pair and snap
// factory in place before a test body runs. A test may change the fields, then calls
// startSnapWatch, and feeds points in either directly or as mouse events on the viewport. The
// horizontal and vertical guide snaps carry the result between calls: whether they show, and at
// which point.
class GuideWatchGridPair : public DocumentGridPair, public GuideWatchRole {
public:
    // The grid pair is its own watch role, so whatever the tracking reads through either interface
    // comes from the same fields below.
    GuideWatchRole *guideWatch() override { return this; }
    // One field answers both guides layer questions, so a test cannot set them apart.
    bool snappingGuidesLayer() const override { return guidesLayerOnly; }
    bool guidesLayer() const override { return guidesLayerOnly; }
    void setGuidesLayer(bool) override {}
    void setSnapGuidelines(bool) override {}

    bool snappingGuidelines() const override { return guidelinesSnapping; }
    bool snappingEnds() const override { return endsSnapping; }
    bool snapGuidelines() const override { return guidelinesSwitch; }
    bool snapEnds() const override { return endsSwitch; }
    double snapRadius() const override { return radius; }

    // These defaults equal the "guidelines" row of the switch test: the guide snaps watch and the
    // vertex snap does not. The later tests rely on that and set no switches.
    bool guidesLayerOnly = false;
    bool guidelinesSnapping = true;
    bool endsSnapping = false;
    bool guidelinesSwitch = true;
    bool endsSwitch = false;
    // With 5, a pointer at x = 103 reaches the edge at x = 100, and one at x = 95 just misses it.
    double radius = 5;
};

class GuideWatchSnapFactory : public CanvasSnapFactory {
public:
    // The kind is ignored: whatever is asked for gets a plain CLVSnap, owned by the caller.
    std::unique_ptr<CLVSnap> makeSnap(SnapObjectKind, CLVDocumentController &, CLVDocument &, CanvasContext &) override
    {
        return std::make_unique<CLVSnap>();
    }
};

struct GuideWatchFixture : CanvasDrawFixture {
    // The members are built before this body runs, so the addresses handed over already point at
    // finished objects.
    GuideWatchFixture()
    {
        document->setGridPair(&gridPair);
        view->snaps().setSnapFactory(&factory);
    }
    // This body runs before gridPair is destroyed. The document is pointed back at the base
    // fixture's grid here, so it does not keep the address of a member that is about to go.
    ~GuideWatchFixture()
    {
        controller->cleanControllerTriad();
        document->setGridPair(&grid);
    }

    GuideWatchGridPair gridPair;
    GuideWatchSnapFactory factory;
};

TEST(DocumentViewGuideWatch, theSwitchesDecideWhichSnapsWatch)
{
    // Five switch settings followed by the two expected results. The horizontal and vertical
    // guides share one expectation because the same switches govern both.
    struct Row {
        const char *name;
        bool guidelinesSnapping, endsSnapping, guidesLayerOnly, guidelinesSwitch, endsSwitch;
        bool guidesWatch, vertexWatches;
    } const rows[] = {
        {"nothing snaps", false, false, false, true, true, false, false},
        {"snapping only to the guides layer", true, true, true, true, true, false, false},
        {"guidelines", true, false, false, true, false, true, false},
        {"ends", false, true, false, false, true, false, true},
        {"both", true, true, false, true, true, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row keeps snaps made for one row from being found by the next.
        GuideWatchFixture fixture;
        GuideWatchGridPair &grid = fixture.gridPair;
        grid.guidelinesSnapping = row.guidelinesSnapping;
        grid.endsSnapping = row.endsSnapping;
        grid.guidesLayerOnly = row.guidesLayerOnly;
        grid.guidelinesSwitch = row.guidelinesSwitch;
        grid.endsSwitch = row.endsSwitch;
        CLVDocumentView &view = *fixture.view;
        // The switches have to be set by now, as the expectations are read straight after the
        // watch starts.
        view.cursorTracking().startSnapWatch();
        // A missing snap counts as not watching, so a row passes whether its snap was never made
        // or was made and left idle.
        const auto watching = [&view](SnapObjectKind kind) {
            const CLVSnap *snap = view.snaps().existingSnapObject(kind);
            return snap && snap->watchingSnap();
        };
        EXPECT_EQ(watching(SnapObjectKind::HorizontalGuide), row.guidesWatch);
        EXPECT_EQ(watching(SnapObjectKind::VerticalGuide), row.guidesWatch);
        EXPECT_EQ(watching(SnapObjectKind::Vertex), row.vertexWatches);
        view.cursorTracking().stopSnapWatch();
        EXPECT_FALSE(watching(SnapObjectKind::HorizontalGuide));
        EXPECT_FALSE(watching(SnapObjectKind::Vertex));
    }
}

TEST(DocumentViewGuideWatch, theGuidesNearThePointerShowAtTheSnappedPoint)
{
    GuideWatchFixture fixture;
    CLVDocumentView &view = *fixture.view;
    view.cursorTracking().startSnapWatch();
    CLVSnap &horizontal = *view.snaps().hSnapGuide();
    CLVSnap &vertical = *view.snaps().vSnapGuide();
    // "top" covers (100, 100) to (140, 130); within 5 of its left edge and of its top edge. The
    // graphics' own guide tests line the pointer up with their corners.
    struct Row {
        const char *name;
        Point mouse;
        bool horizontalShows, verticalShows;
        Point snapped;
    } const rows[] = {
        {"near the left edge only", {103, 250}, true, false, {100, 250}},
        {"near both edges", {103, 102}, true, true, {100, 100}},
        {"near nothing", {400, 60}, false, false, {}},
        // The reach is open: exactly 5 to the left of the edge asks no graphic on that axis.
        {"at the edge of the reach", {95, 250}, false, false, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // What showed for the last point goes first.
        horizontal.snapSnap(true);
        vertical.snapSnap(true);
        // For (103, 102) the pointer is 3 from x = 100 and 2 from y = 100, both under 5, so both
        // guides show at (100, 100). For (103, 250) only x is in reach, so the snapped point keeps
        // the mouse's y of 250.
        view.cursorTracking().watchGuidesWithMousePoint(row.mouse);
        EXPECT_EQ(horizontal.showSnap(), row.horizontalShows);
        EXPECT_EQ(vertical.showSnap(), row.verticalShows);
        // A guide that does not show has no expected point; the empty points in the table are
        // never compared.
        if (row.horizontalShows) {
            EXPECT_EQ(horizontal.snapReference(), row.snapped);
        }
        if (row.verticalShows) {
            EXPECT_EQ(vertical.snapReference(), row.snapped);
        }
        // Each check starts afresh, over the visible area, for no dragged graphic.
        EXPECT_EQ(horizontal.callingGraphic(), nullptr);
        EXPECT_EQ(horizontal.limitBounds(), view.canvasGeometry().visibleRect());
    }

    // A bad radius asks nothing and shows nothing.
    fixture.gridPair.radius = std::nan("");
    // With a radius of 5 this same point showed both guides, so only the radius can account for
    // the two hidden ones.
    view.cursorTracking().watchGuidesWithMousePoint({103, 102});
    EXPECT_FALSE(horizontal.showSnap());
    EXPECT_FALSE(vertical.showSnap());
}

TEST(DocumentViewGuideWatch, theMouseDrivesTheWatchAndLeavingLetsTheGuidesGo)
{
    GuideWatchFixture fixture;
    CLVDocumentView &view = *fixture.view;
    QWidget *viewport = view.viewport();
    // Not watching: hovering shows nothing.
    QTest::mouseMove(viewport, QPoint(103, 250));
    EXPECT_FALSE(view.snaps().hSnapGuide()->showSnap());

    view.cursorTracking().startSnapWatch();
    // Now 4 from the left edge, still inside the radius of 5, and a different pixel from the hover
    // before the watch.
    QTest::mouseMove(viewport, QPoint(104, 250));
    EXPECT_TRUE(view.snaps().hSnapGuide()->showSnap());
    EXPECT_EQ(view.snaps().hSnapGuide()->snapReference(), (Point{100, 250}));

    QEvent leave(QEvent::Leave);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the checks can follow directly.
    QCoreApplication::sendEvent(viewport, &leave);
    EXPECT_FALSE(view.snaps().hSnapGuide()->showSnap());
    EXPECT_FALSE(view.snaps().vSnapGuide()->showSnap());

    view.cursorTracking().stopSnapWatch();
    // The pointer is back within reach of the edge, so it is the stopped watch that keeps the
    // guide hidden.
    QTest::mouseMove(viewport, QPoint(103, 250));
    EXPECT_FALSE(view.snaps().hSnapGuide()->showSnap());
}

} // namespace
} // namespace velloran::test
