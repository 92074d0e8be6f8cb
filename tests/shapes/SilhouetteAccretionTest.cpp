// Silhouette accretion: a closed stroke over the last silhouette of the layer grows it, cuts it
// (Shift), keeps only the overlap (Option) or keeps the new stroke minus it (Control); the
// merged graphic's bounds are those of its new outline. Strokes that must not merge are added.
#include "model/path/freehand/SilhouetteAccretion.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/freehand/FreehandBeziers.h"
#include "model/path/CLVBrushTrail.h"
#include "model/path/freehand/FreehandCreation.h"
#include "model/path/freehand/FreehandStroke.h"
#include "ShapeCreationTestHost.h"
#include "platform/EventTracking.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Checks accreteSilhouette with overlapping squares whose combined areas are easily worked out,
// and once with a stroke fitted from scripted mouse events. A fake host supplies the modifier
// flags and the held-tool state that the function asks for. A false result means that the stroke
// was absorbed by the earlier graphic, whose own path then holds the combination; true means that
// the stroke is still to be added. The function is called inside an open undo group, so a merge
// can be undone as one step.
class FakeSilhouetteHost : public SilhouetteAccretionHost {
public:
    bool holdButtonOnUse() const override { return hold; }
    std::uint64_t currentModifierFlags() const override { return modifiers; }
    double graphicHalfHandleWidth() const override { return 3.0; }
    bool hold = false;
    std::uint64_t modifiers = 0;
};

// The enclosed area, by the shoelace sum over the flattened subpaths.
double silhouetteEnclosedArea(const BezierPath &path)
{
    // Flattening turns curves into short lines within 0.01, so the loop needs to handle only
    // moves, lines and closes.
    const BezierPath flat = path.flattened(0.01);
    double twiceArea = 0;
    Point start{};
    Point previous{};
    for (Index i = 0; i < flat.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = flat.elementAt(i, points);
        if (kind == PathElement::MoveTo) {
            // A close carries no point of its own, so the start of the subpath is remembered for
            // its last edge.
            start = previous = points[0];
        } else if (kind == PathElement::LineTo) {
            twiceArea += previous.x * points[0].y - points[0].x * previous.y;
            previous = points[0];
        } else if (kind == PathElement::ClosePath) {
            // The closing edge is added only here; a subpath without a close would lack it in the
            // sum.
            twiceArea += previous.x * start.y - start.x * previous.y;
            previous = start;
        }
    }
    // The sign depends on the winding direction, so it is dropped at the very end. Dropping it per
    // subpath would add a hole wound the other way instead of subtracting it. A square of side 100
    // sums to 20000 and gives 10000.
    return std::abs(twiceArea) / 2;
}

void setSilhouetteFill(CLVGraphic &graphic, bool fill)
{
    // Replaces the graphic's whole style with a default one in which only the fill flag is set; an
    // earlier style is not carried over.
    CLVMutableGraphicStyle style;
    style.setDrawsFill(fill);
    graphic.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
}

// A scripted view that also offers the freehand tool settings.
class FreehandToolTestHost : public test::ShapeCreationTestHost, public FreehandToolHost {
public:
    // Lets code that holds only the creation host reach the tool settings, which this same object
    // supplies.
    FreehandToolHost *asFreehandToolHost() override { return this; }
    bool holdButtonOnUse() const override { return hold; }
    std::uint64_t currentModifierFlags() const override { return 0; }
    double graphicHalfHandleWidth() const override { return 3.0; }
    double pencilFit() const override { return 0.5; }
    bool pencilDynamic() const override { return false; }
    double brushFit() const override { return 0.5; }
    bool brushDynamic() const override { return false; }
    void setHoldButtonOnUse(bool on) override { hold = on; }
    void externalDoubleClick() override { ++doubleClicks; }
    bool hold = false;
    int doubleClicks = 0;
};

// The class is a template parameter because merging depends on the kind of both graphics. The
// square gets its document but joins no layer; a test that needs it as the earlier graphic adds it
// itself. The bounds are dropped last, after the path is set.
template <typename Kind>
std::shared_ptr<Kind> silhouetteSquare(CLVDocument &document, double x, double y, double side)
{
    auto graphic = std::make_shared<Kind>();
    graphic->setBezPath(BezierPath::withRect(Rect{x, y, side, side}));
    graphic->setGraphicDocument(&document);
    graphic->invalidateBounds();
    return graphic;
}

// GoogleTest makes a new fixture for each test, so the document starts with no graphics and no
// undo steps.
struct SilhouetteAccretionFixture : ::testing::Test {
    CLVDocument document;
    FakeSilhouetteHost host;

    // Passes true as the last argument, as for a stroke that was drawn successfully, and returns
    // whether the stroke is still to be added.
    bool accrete(CLVBezier &stroke, bool silhouette)
    {
        document.undoManager().beginUndoGrouping();
        const bool added = accreteSilhouette(stroke, document, host, silhouette, true);
        document.undoManager().endUndoGrouping();
        return added;
    }
};

TEST_F(SilhouetteAccretionFixture, ModifiersChooseTheCombinationAndBoundsFollowTheNewOutline)
{
    struct Case {
        std::uint64_t modifiers;
        double area;
        Rect bounds;
    };
    // Two squares of 10000 overlap in a 50 by 50 corner of 2500. The union is 20000 - 2500 =
    // 17500, either difference is 7500 and the intersection is 2500. Shift leaves an L that still
    // spans the old box, Control an L that spans the new stroke's box.
    for (const Case &c : {Case{0, 17500, Rect{0, 0, 150, 150}},
                          Case{kShiftKeyModifierFlag, 7500, Rect{0, 0, 100, 100}},
                          Case{kControlKeyModifierFlag, 7500, Rect{50, 50, 100, 100}},
                          Case{kOptionKeyModifierFlag, 2500, Rect{50, 50, 50, 50}}}) {
        // A document for each case keeps the undo stack and the last graphic of the layer free of
        // the case before.
        CLVDocument caseDocument;
        const auto earlier = silhouetteSquare<CLVSilhouette>(caseDocument, 0, 0, 100);
        caseDocument.activeLayer()->addGraphic(earlier);
        const auto stroke = silhouetteSquare<CLVSilhouette>(caseDocument, 50, 50, 100);
        host.modifiers = c.modifiers;
        caseDocument.undoManager().beginUndoGrouping();
        EXPECT_FALSE(accreteSilhouette(*stroke, caseDocument, host, true, true)) << c.modifiers;
        caseDocument.undoManager().endUndoGrouping();
        // The result is read from the earlier graphic in all four cases, even for Control, where
        // the area kept comes from the new stroke.
        EXPECT_NEAR(silhouetteEnclosedArea(earlier->bezPath()), c.area, 1.0) << c.modifiers;
        // The earlier square was 100 by 100 at the origin. For the union, bounds left over from
        // before the merge would miss the part from 100 to 150.
        const Rect bounds = earlier->hiddenBounds();
        EXPECT_NEAR(bounds.minX(), c.bounds.minX(), 0.5) << c.modifiers;
        EXPECT_NEAR(bounds.minY(), c.bounds.minY(), 0.5) << c.modifiers;
        EXPECT_NEAR(bounds.size.width, c.bounds.size.width, 0.5) << c.modifiers;
        EXPECT_NEAR(bounds.size.height, c.bounds.size.height, 0.5) << c.modifiers;
        EXPECT_EQ(caseDocument.undoManager().undoActionName(), QStringLiteral("Silhouette Draw"));
        // A single undo brings back the full square of 10000, so the whole merge is one step.
        ASSERT_TRUE(caseDocument.undoManager().undo());
        EXPECT_NEAR(silhouetteEnclosedArea(earlier->bezPath()), 10000, 1.0);
    }
}

TEST_F(SilhouetteAccretionFixture, StrokesThatMustNotMergeAreAdded)
{
    const auto earlier = silhouetteSquare<CLVSilhouette>(document, 0, 0, 100);
    document.activeLayer()->addGraphic(earlier);
    // Away from the earlier silhouette's bounds.
    EXPECT_TRUE(accrete(*silhouetteSquare<CLVSilhouette>(document, 300, 300, 50), true));
    // The last graphic of the layer is of another kind.
    document.activeLayer()->addGraphic(silhouetteSquare<CLVBezier>(document, 0, 0, 100));
    // The stroke does overlap the silhouette at the bottom of the layer, but only the last graphic
    // counts, and that is now a plain bezier.
    EXPECT_TRUE(accrete(*silhouetteSquare<CLVSilhouette>(document, 50, 50, 100), true));
    EXPECT_NEAR(silhouetteEnclosedArea(earlier->bezPath()), 10000, 1.0);
    // Two undo groups were opened and closed, yet nothing was recorded in them, so there is no
    // step to undo.
    EXPECT_FALSE(document.undoManager().canUndo());
}

TEST_F(SilhouetteAccretionFixture, AFilledPencilStrokeMergesOnlyWhileItsToolIsHeld)
{
    const auto earlier = silhouetteSquare<CLVPencilBez>(document, 0, 0, 100);
    document.activeLayer()->addGraphic(earlier);
    // Makes a new stroke at each call, so the refused one is not used again for the merge.
    const auto filled = [this] {
        auto stroke = silhouetteSquare<CLVPencilBez>(document, 50, 50, 100);
        setSilhouetteFill(*stroke, true);
        return stroke;
    };
    host.hold = false;
    const auto notHeld = filled();
    EXPECT_TRUE(accrete(*notHeld, false));
    EXPECT_NEAR(silhouetteEnclosedArea(earlier->bezPath()), 10000, 1.0);
    host.hold = true;
    EXPECT_FALSE(accrete(*filled(), false));
    EXPECT_NEAR(silhouetteEnclosedArea(earlier->bezPath()), 17500, 1.0);
    // An unfilled stroke never merges.
    auto open = silhouetteSquare<CLVPencilBez>(document, 60, 60, 100);
    // The tool is still held and the square still overlaps the merged outline, so the missing fill
    // is what decides.
    setSilhouetteFill(*open, false);
    EXPECT_TRUE(accrete(*open, false));
}

TEST_F(SilhouetteAccretionFixture, ADrawnSilhouetteStrokeGrowsTheSilhouetteBeforeIt)
{
    const auto earlier = silhouetteSquare<CLVSilhouette>(document, 0, 0, 100);
    document.activeLayer()->addGraphic(earlier);
    FreehandToolTestHost view;
    view.document = &document;
    // Around the square (50, 50)-(150, 150), two units a step.
    const Point corners[] = {{50, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 50}};
    for (int side = 0; side < 4; ++side)
        for (int step = 1; step <= 50; ++step) {
            // Steps run from 1 to 50 because each side's first corner is already the end of the
            // side before, or the press point for the first side. The last step of the last side
            // becomes the release.
            const Point a = corners[side];
            const Point b = corners[side + 1];
            const Point p{a.x + (b.x - a.x) * step / 50.0, a.y + (b.y - a.y) * step / 50.0};
            if (side == 3 && step == 50)
                view.release(p);
            else
                view.drag(p);
        }
    // The stroke fitted on the document's queue, as drawn, then accreted at the release.
    CLVSilhouette stroke;
    stroke.setGraphicDocument(&document);
    // The queue and the clock are declared before the fitted stroke, so they are destroyed after
    // it.
    DocFreehandFitQueue queue(document.docOperationQueue());
    SteadyFreehandWaitClock clock;
    FreehandStroke fitted(stroke, queue, clock, corners[0], 0.5, kBrushTrailFitCorners);
    // Only drags are fed here. The press point went in through the constructor, and the release
    // point goes to finishAt, which ends the stroke.
    for (const CreationEvent &event : view.events) {
        if (event.type == CreationEventType::LeftMouseDragged)
            fitted.dragTo(event.locationInWindow);
    }
    const bool drawn = fitted.finishAt(view.events.back().locationInWindow, &view);
    view.hold = true;
    EXPECT_FALSE(accreteSilhouette(stroke, document, view, true, drawn))
        << "the stroke lives on in the earlier silhouette";
    // The fitted curves only approximate the square, so the tolerance is 100 here instead of 1,
    // still under one percent of the area.
    EXPECT_NEAR(silhouetteEnclosedArea(earlier->bezPath()), 17500, 100);
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Silhouette Draw"));
}

} // namespace
} // namespace velloran
