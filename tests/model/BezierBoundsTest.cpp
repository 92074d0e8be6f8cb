// The three bounds of path graphics: the outline's geometry, what its drawing touches (stroke
// width, caps, brush, shadow) and what its handles need.
#include "BezierTestSupport.h"

#include "attributes/CLVBrush.h"
#include "attributes/CLVShadow.h"
#include "support/BrushTestBrushes.h"
#include "support/GeometryAssertions.h"
#include "support/PathFixtures.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

std::shared_ptr<const CLVBrush> boundsBrush(const char *type)
{
    PlistDictionary brush;
    brush.insert(QString::fromLatin1(kBrushTypeKey), PlistValue::string(QString::fromLatin1(type)));
    return std::make_shared<const CLVBrush>(brush);
}

std::shared_ptr<const CLVShadow> boundsShadow()
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowMethod(ShadowMethod::Bitmap);
    shadow.setShadowBlurRadius(2);
    return std::make_shared<const CLVShadow>(shadow);
}

TEST(BezierBounds, followTheStrokeOfThePath)
{
    struct Row {
        const char *name;
        const char *svg;
        double width;
        Rect hidden;
        Rect visible;
    };
    const Row rows[] = {
        {"empty path", "", 4, {}, {}},
        {"lone move: the stroke of its point", "M10,10", 4, {10, 10, 0, 0}, {8, 8, 4, 4}},
        {"horizontal line keeps its height from the width", "M0,10 L100,10", 4, {0, 10, 100, 0}, {0, 8, 100, 4}},
        // Butt ends meet the curve's vertical tangents: the line widens it sideways only there.
        {"curve: bounds of the curve, not of its control points", "M0,0 C0,40 100,40 100,0", 2, {0, 0, 100, 30},
         {-1, 0, 102, 31}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto bezier = bezierWithPath(row.svg);
        bezier->setGraphicStyle(bezierTestStyle(false, true, row.width));
        expectRectNear(bezier->hiddenBounds(), row.hidden, 0.01);
        // The stroke bounds hold the stroke to within their tolerance of 0.05.
        expectRectNear(bezier->visibleBounds(), row.visible, 0.11);
        expectRectNear(bezier->preciseBounds(), row.hidden, 0.01);
    }
}

TEST(BezierBounds, aBrushThatIsOnBoundsItsOutlinesAndGrowsByItsWidestLine)
{
    // An artistic band 10 thick whose outline is stroked 4 wide, on a line stroked 6 wide.
    const auto band = brushLaying(BrushType::Artistic,
                                  brushPathSet({polylinePath({{0, -5}, {100, -5}, {100, 5}, {0, 5}}, true)},
                                               brushPathStyle(Color::srgb(1, 0, 0), 4)));
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        auto bezier = bezierWithPath("M0,10 L100,10");
        bezier->setGraphicStyle(bezierTestStyle(false, true, 6));
        bezier->setBrush(on ? band : boundsBrush("None"));
        expectRectNear(bezier->hiddenBounds(), on ? Rect{0, 5, 100, 10} : Rect{0, 10, 100, 0}, 0.01);
        expectRectNear(bezier->visibleBounds(), on ? Rect{-2, 3, 104, 14} : Rect{0, 7, 100, 6}, 0.11);
    }
}

TEST(BezierBounds, aShadowWidensTheDrawnBoundsOnlyInAPlacedView)
{
    BezierTestWindow window;
    auto bezier = bezierWithPath("M0,0 L100,0 L100,100 Z");
    bezier->setGraphicStyle(bezierTestStyle(true, false, 1));
    bezier->setGraphicShadow(boundsShadow());
    // No view: a graphic not yet inserted.
    expectRectNear(bezier->exactBounds(), {0, 0, 100, 100}, 0.01);
    window.attach(*bezier);
    window.view.placedInWindow = false;
    expectRectNear(bezier->exactBounds(), {0, 0, 100, 100}, 0.01);
    window.view.placedInWindow = true;
    const Rect withShadow = bezier->exactBounds();
    // The default drop moves the shadow 8.49 down and right; the blur adds 2 on every side.
    EXPECT_NEAR(withShadow.maxX(), 100 + 8.485 + 2, 0.01);
    EXPECT_NEAR(withShadow.maxY(), 100 + 8.485 + 2, 0.01);
    EXPECT_NEAR(withShadow.minX(), 0, 0.01);
}

TEST(BezierBounds, selectedBoundsHoldTheControlPointsAndHandles)
{
    BezierTestWindow window;
    window.controller.halfHandleBoundsWidth = 5;
    auto bezier = bezierWithPath("M0,0 C0,40 100,40 100,0");
    bezier->setGraphicStyle(bezierTestStyle(false, true, 2));
    window.attach(*bezier);
    // Control points reach y = 40; handles 5 more, and 1 more for the selection's own margin.
    expectRectNear(bezier->selectedBounds(), {-6, -6, 112, 52}, 0.05);

    // An empty path has only the margin of the empty rectangle.
    auto empty = bezierWithPath("");
    expectRectNear(empty->selectedBounds(), {-1, -1, 2, 2}, 1e-9);
}

TEST(BezierBounds, theDefaultShapeIsAnSCurveInsetByHalfTheLine)
{
    const std::shared_ptr<CLVGraphic> plain = CLVBezier::staticGraphicClass().defaultGraphicWithZone({10, 20, 0, 40});
    auto *bezier = dynamic_cast<CLVBezier *>(plain.get());
    ASSERT_TRUE(bezier);
    bezier->setGraphicStyle(bezierTestStyle(false, false, 4));
    // Made with the style of new graphics: rebuild it with no line to see the bare frame.
    bezier->bezPath().removeAllPoints();
    bezier->appendDefaultShape({10, 20, 140, 75});
    expectPathNear(bezier->path(),
                   bezierTestPath("M10,95 C33.3333333,95 68.8,45 80,20 C91.2,45 126.6666667,95 150,95"), 1e-6);
    bezier->setGraphicStyle(bezierTestStyle(false, true, 4));
    bezier->bezPath().removeAllPoints();
    bezier->appendDefaultShape({10, 20, 140, 75});
    expectRectNear(bezier->path().controlPointBounds(), {12, 22, 136, 71}, 1e-6);
}

} // namespace
} // namespace velloran::test
