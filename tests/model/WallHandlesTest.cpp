// The straight wall's handles (the thickness handle and the corner sliders: where they lie, what
// a press hits, what their drags step and spread, their undo, how they are drawn), the thickness
// a joining wall takes over, what walls offer snapping, and the line dimensions measure.
#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/CLVSnap.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/KnobUndoRole.h"
#include "model/walls/CLVBezWall.h"
#include "model/walls/CLVPathPath.h"
#include "model/walls/CLVWallLine.h"
#include "platform/GraphicsContext.h"
#include "platform/UndoManager.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeUserInterfaceTheme.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace velloran {
namespace {

std::shared_ptr<CLVWallLine> handleTestWall(Point start, Point end, double thickness = 4)
{
    auto wall = std::make_shared<CLVWallLine>();
    BezierPath line;
    line.moveTo(start);
    line.lineTo(end);
    wall->setBezPath(std::move(line));
    CLVWallSpec spec;
    spec.setWallThickness(thickness);
    wall->setWallSpec(spec);
    wall->invalidateBounds();
    return wall;
}

// Walls in one layer of a document whose window has a half handle width of 3.
struct HandleDrawing {
    // What the drawing's walls ask of the program: nothing but what a test puts in (a theme).
    test::FakeDocumentServices services;
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>(services);
    test::FakeViewHost view;
    test::FakeDocumentController controller{document.get(), &view};

    HandleDrawing() { controller.halfHandleWidth = 3; }

    std::shared_ptr<CLVWallLine> add(Point start, Point end, double thickness = 4)
    {
        std::shared_ptr<CLVWallLine> wall = handleTestWall(start, end, thickness);
        CLVLayer *layer = document->layers().front().get();
        layer->insertGraphic(wall, kNotFound);
        wall->copyControllerTriad(&controller, layer);
        wall->invalidateBounds();
        return wall;
    }

    // Runs the step as one undo group, as the canvas's drag does.
    template <class Step>
    void step(Step &&run)
    {
        UndoManager &undo = document->undoManager();
        undo.beginUndoGrouping();
        run();
        undo.endUndoGrouping();
    }
};

void expectHandleRect(const Rect &actual, const Rect &expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-9);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

TEST(WallHandles, theThicknessHandleSitsOnTheRightFaceBetweenItsBounds)
{
    HandleDrawing drawing;
    // Half handle width 3: 15 by 7.8, centred half the length from the start, but at least
    // 33.6 and at most 73.5 along.
    auto wall = drawing.add({0, 0}, {100, 0});
    expectHandleRect(wall->wallThicknessHandleRect(), Rect{{42.5, 2}, {15, 7.8}});
    EXPECT_EQ(wall->knobUnderPoint({50, 6}), 16);
    auto shortWall = drawing.add({0, 300}, {40, 300});
    EXPECT_NEAR(shortWall->wallThicknessHandleRect().center().x, 33.6, 1e-9);
    auto longWall = drawing.add({0, 600}, {200, 600});
    EXPECT_NEAR(longWall->wallThicknessHandleRect().center().x, 73.5, 1e-9);
    // A vertical wall's right face is to the left of its way down the canvas.
    auto down = drawing.add({500, 0}, {500, 100});
    expectHandleRect(down->wallThicknessHandleRect(), Rect{{500 - 2 - 7.8, 42.5}, {7.8, 15}});
}

TEST(WallHandles, eachCornerHasASliderOutsideItsFaceUnlessRelievedOrArrowed)
{
    HandleDrawing drawing;
    // 21 long, 6.3 high, its middle 6.15 off the centre line and 10.5 in from the end, on a
    // wall without a line.
    auto wall = drawing.add({0, 0}, {100, 0});
    auto unstroked = std::make_shared<CLVMutableGraphicStyle>();
    unstroked->setDrawsLine(false);
    wall->setGraphicStyle(unstroked);
    wall->generateSelectedBounds();
    struct Case {
        MateFocusCorner corner;
        Rect rect;
        Index knob;
    };
    const Case cases[] = {
        {MateFocusCorner::StartLeft, {{0, -9.3}, {21, 6.3}}, 17},
        {MateFocusCorner::EndLeft, {{79, -9.3}, {21, 6.3}}, 18},
        {MateFocusCorner::EndRight, {{79, 3}, {21, 6.3}}, 19},
        {MateFocusCorner::StartRight, {{0, 3}, {21, 6.3}}, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.corner));
        expectHandleRect(wall->wallEndHandleHitRect(c.corner), c.rect);
        EXPECT_EQ(wall->knobUnderPoint(c.rect.center()), c.knob);
    }
    // The selected bounds reach round every handle.
    EXPECT_LE(wall->selectedBounds().minY(), -9.3);
    EXPECT_GE(wall->selectedBounds().maxY(), 9.8);

    // Each shape puts the tab at its place along the rail: position 1 towards the middle.
    wall->mutableWallSpec().setStartLeftWallCornerShape(kWallCornerRelief);
    wall->mutableWallSpec().setStartRightWallCornerShape(kWallCornerButt);
    wall->mutableWallSpec().setEndLeftWallCornerShape(kWallCornerJoinedRelief);
    wall->didChange();
    wall->generateSelectedBounds();
    const auto tabMiddle = [&](MateFocusCorner corner) {
        const BezierPath &handle = wall->wallEndHandlePath(corner);
        return (handle.elementPoints(2).front().x + handle.elementPoints(5).front().x) * 0.5;
    };
    // Half Back (1) 1.8 half handle widths short of the rail's far end; Closed (0) as far from
    // the wall's end.
    EXPECT_NEAR(tabMiddle(MateFocusCorner::StartLeft), 21 - 5.4, 1e-9);
    EXPECT_NEAR(tabMiddle(MateFocusCorner::StartRight), 5.4, 1e-9);
    EXPECT_TRUE(wall->wallEndHandlePath(MateFocusCorner::EndLeft).isEmpty());
    // Nor does it keep the hit area its earlier slider had.
    EXPECT_EQ(wall->wallEndHandleHitRect(MateFocusCorner::EndLeft), kZeroRect);
    // No slider, no knob: the press falls through.
    EXPECT_EQ(wall->knobUnderPoint({89.5, -6.15}), 0);
}

TEST(WallHandles, aSliderStepsItsCornerOnceItsDragPassesATenthOfTheRail)
{
    HandleDrawing drawing;
    auto wall = drawing.add({0, 0}, {100, 0});
    wall->generateSelectedBounds();
    ASSERT_EQ(wall->wallSpec().startLeftWallCornerShape(), kWallCornerExtend);
    // The rail is 21 long: 2 along it is too little and gathers (the vector comes back zero).
    Point vector{2, 0};
    drawing.step([&] { wall->resizeByMovingKnob(17, vector, 0); });
    EXPECT_EQ(vector, (Point{}));
    EXPECT_EQ(wall->wallSpec().startLeftWallCornerShape(), kWallCornerExtend);
    // 2.2 towards the middle steps once towards Half Back, and the vector stays.
    vector = {2.2, 0.5};
    drawing.step([&] { wall->resizeByMovingKnob(17, vector, 0); });
    EXPECT_EQ(vector, (Point{2.2, 0.5}));
    EXPECT_EQ(wall->wallSpec().startLeftWallCornerShape(), kWallCornerOpen);
    // The end-left rail runs the other way: a drag towards the end steps towards Closed.
    vector = {2.2, 0};
    drawing.step([&] { wall->resizeByMovingKnob(18, vector, 0); });
    EXPECT_EQ(wall->wallSpec().endLeftWallCornerShape(), kWallCornerMiter);
    // The handles register their own undo, which gives the shapes back step by step.
    ASSERT_TRUE(wall->role<KnobUndoRole>());
    EXPECT_TRUE(wall->role<KnobUndoRole>()->registersKnobUndo(17));
    EXPECT_FALSE(wall->role<KnobUndoRole>()->registersKnobUndo(10));
    ASSERT_TRUE(drawing.document->undoManager().undo());
    EXPECT_EQ(wall->wallSpec().endLeftWallCornerShape(), kWallCornerExtend);
    ASSERT_TRUE(drawing.document->undoManager().undo());
    EXPECT_EQ(wall->wallSpec().startLeftWallCornerShape(), kWallCornerExtend);

    // The stepping rules at their ends.
    EXPECT_EQ(CLVWallLine::resizeWallCornerShape(kWallCornerRelief, 0.5), kWallCornerRelief);
    EXPECT_EQ(CLVWallLine::resizeWallCornerShape(kWallCornerButt, -0.5), kWallCornerButt);
    EXPECT_EQ(CLVWallLine::resizeWallCornerShape(kWallCornerSweptArrow, -0.5), kWallCornerOpen);
    EXPECT_EQ(CLVWallLine::resizeWallCornerShape(kWallCornerJoinedBevel, 0.5), kWallCornerJoinedBevel);
    EXPECT_EQ(CLVWallLine::resizeWallJoinStyle(kWallJoinBevel, -0.19), kWallJoinBevel);
    EXPECT_EQ(CLVWallLine::resizeWallJoinStyle(kWallJoinBevel, -0.21), kWallJoinRound);
    EXPECT_EQ(CLVWallLine::resizeWallJoinStyle(kWallJoinMiter, 0.21), kWallJoinRound);
}

TEST(WallHandles, atAJoinedEndTheSliderStepsTheJoinStyleAndJoinsAgain)
{
    HandleDrawing drawing;
    auto a = drawing.add({0, 0}, {100, 0});
    auto b = drawing.add({100, 0}, {100, 80});
    drawing.step([&] { b->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{100, 0})); });
    ASSERT_TRUE(a->wallSpec().endMated());
    ASSERT_EQ(a->wallSpec().endLeftWallCornerShape(), kWallCornerJoinedBevel);
    a->generateSelectedBounds();
    // The inside corner (Joined Relief) has no slider: its knob takes the outside one's rail,
    // which runs from the end towards the middle (-x). 4.3 against it is past 0.2 of the rail.
    EXPECT_TRUE(a->wallEndHandlePath(MateFocusCorner::EndRight).isEmpty());
    Point vector{4.3, 0};
    drawing.step([&] { a->resizeByMovingKnob(19, vector, 0); });
    EXPECT_EQ(a->wallSpec().endWallJoinStyle(), kWallJoinRound);
    EXPECT_EQ(a->wallSpec().endLeftWallCornerShape(), kWallCornerJoinedRound);
    EXPECT_EQ(b->wallSpec().startWallJoinStyle(), kWallJoinRound);
    // Undone in one step: the style and both walls' corners.
    ASSERT_TRUE(drawing.document->undoManager().undo());
    EXPECT_EQ(a->wallSpec().endWallJoinStyle(), kWallJoinBevel);
    EXPECT_EQ(a->wallSpec().endLeftWallCornerShape(), kWallCornerJoinedBevel);
    EXPECT_EQ(b->wallSpec().startWallJoinStyle(), kWallJoinBevel);
    EXPECT_TRUE(a->wallSpec().endMated());
}

TEST(WallHandles, theThicknessDragSpreadsToJoinedWallsAndStopsAtItsLeast)
{
    HandleDrawing drawing;
    auto a = drawing.add({0, 0}, {100, 0});
    auto b = drawing.add({100, 0}, {100, 80});
    auto apart = drawing.add({0, 300}, {100, 300});
    drawing.step([&] { b->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{100, 0})); });
    a->generateSelectedBounds();
    // 3 across towards the right face: twice that on the thickness.
    Point vector{0, 3};
    drawing.step([&] { a->resizeByMovingKnob(16, vector, 0); });
    EXPECT_DOUBLE_EQ(a->wallSpec().wallThickness(), 10);
    EXPECT_DOUBLE_EQ(b->wallSpec().wallThickness(), 10);
    EXPECT_DOUBLE_EQ(apart->wallSpec().wallThickness(), 4);
    EXPECT_TRUE(a->wallSpec().endMated());
    EXPECT_TRUE(b->wallSpec().startMated());
    ASSERT_TRUE(drawing.document->undoManager().undo());
    EXPECT_DOUBLE_EQ(a->wallSpec().wallThickness(), 4);
    EXPECT_DOUBLE_EQ(b->wallSpec().wallThickness(), 4);

    // Far across the other way: no thinner than three half handle widths, nor than 0.75 of a
    // stroked wall's line.
    vector = {0, -50};
    drawing.step([&] { apart->resizeByMovingKnob(16, vector, 0); });
    EXPECT_DOUBLE_EQ(apart->wallSpec().wallThickness(), 9);
    // A change within 3 % of three half handle widths is no change: the drag gathers.
    vector = {0, 0.1};
    drawing.step([&] { apart->resizeByMovingKnob(16, vector, 0); });
    EXPECT_EQ(vector, (Point{}));
    EXPECT_DOUBLE_EQ(apart->wallSpec().wallThickness(), 9);
}

TEST(WallHandles, aPolylineWallsThicknessHandleThickensItInOneUndoStep)
{
    test::FakeUserInterfaceTheme theme;
    theme.colors[kThemeGraphicHandleColor] = {0, 0, 1, 1};
    HandleDrawing drawing;
    drawing.services.theme = theme.handle();
    auto wall = std::make_shared<CLVPathPath>();
    BezierPath polyline;
    polyline.moveTo({0, 0});
    polyline.lineTo({100, 0});
    polyline.lineTo({100, 80});
    wall->setBezPath(std::move(polyline));
    wall->setWallSpec(CLVWallSpec());
    CLVLayer *layer = drawing.document->layers().front().get();
    layer->insertGraphic(wall, kNotFound);
    wall->copyControllerTriad(&drawing.controller, layer);
    wall->invalidateBounds();
    // The handle sits on the first segment's right face, as a straight wall's does; its knob
    // follows the three vertices' knobs.
    expectHandleRect(wall->wallThicknessHandleRect(), Rect{{42.5, 2}, {15, 7.8}});
    const Index knob = wall->thicknessKnob();
    EXPECT_EQ(knob, 3 * 3 + 9 + 1);
    EXPECT_EQ(wall->knobUnderPoint({50, 6}), knob);
    // Drawn among its handles, in the graphic handle colour.
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        wall->drawHandlesInView(&drawing.view);
        context.finish();
    }
    const QRgb middle = image.pixel(50, 6);
    EXPECT_TRUE(qBlue(middle) > 200 && qGreen(middle) < 60 && qAlpha(middle) > 200);
    Point vector{0, 3};
    drawing.step([&] { wall->resizeByMovingKnob(knob, vector, 0); });
    EXPECT_DOUBLE_EQ(wall->wallSpec().wallThickness(), 10);
    // The band follows: the first segment's left face now lies 5 above it.
    const std::optional<BezierPath> band = wall->bezPathForDrawing();
    ASSERT_TRUE(band);
    EXPECT_NEAR(band->bounds().minY(), -5, 1e-9);
    ASSERT_TRUE(drawing.document->undoManager().undo());
    EXPECT_DOUBLE_EQ(wall->wallSpec().wallThickness(), 4);
    EXPECT_FALSE(drawing.document->undoManager().canUndo());
}

TEST(WallHandles, aJoiningWallTakesTheOtherWallsThickness)
{
    HandleDrawing drawing;
    auto a = drawing.add({0, 0}, {100, 0});
    auto c = drawing.add({100, 0}, {100, 80}, 8);
    drawing.step([&] { c->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{100, 0})); });
    EXPECT_DOUBLE_EQ(c->wallSpec().wallThickness(), 4);
    EXPECT_DOUBLE_EQ(a->wallSpec().wallThickness(), 4);
    EXPECT_TRUE(c->wallSpec().startMated());
    ASSERT_TRUE(drawing.document->undoManager().undo());
    EXPECT_DOUBLE_EQ(c->wallSpec().wallThickness(), 8);
    EXPECT_FALSE(c->wallSpec().startMated());
}

TEST(WallHandles, theHandlesAreDrawnInTheirColours)
{
    test::FakeUserInterfaceTheme theme;
    theme.colors[kThemeWallEndHandlesColor] = {0, 1, 0, 1};
    theme.colors[kThemeGraphicHandleColor] = {0, 0, 1, 1};
    HandleDrawing drawing;
    drawing.services.theme = theme.handle();
    auto wall = drawing.add({20, 50}, {180, 50});
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        wall->drawHandlesInView(&drawing.view);
        context.finish();
    }
    const auto isGreen = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return qGreen(pixel) > 200 && qBlue(pixel) < 60 && qRed(pixel) < 60 && qAlpha(pixel) > 200;
    };
    const auto isBlue = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return qBlue(pixel) > 200 && qGreen(pixel) < 60 && qAlpha(pixel) > 200;
    };
    // The start-left slider (Half Forward) of the wall stroked 1 wide: its rail from x 20 to 41
    // at y 44.1 to 46.5, its tab from x 28.8 to 34.2 up to y 40.2; nothing above the rail beside
    // the tab.
    EXPECT_TRUE(isGreen(26, 45));
    EXPECT_TRUE(isGreen(39, 45));
    EXPECT_TRUE(isGreen(31, 42));
    EXPECT_EQ(qAlpha(image.pixel(38, 42)), 0);
    // The end-right slider mirrors it below the wall's end.
    EXPECT_TRUE(isGreen(172, 54));
    EXPECT_TRUE(isGreen(169, 58));
    // The thickness handle in the graphic handle colour, 73.5 along on the right face.
    EXPECT_TRUE(isBlue(93, 56));
    EXPECT_EQ(qAlpha(image.pixel(93, 61)), 0);
    // The band itself is not a handle.
    EXPECT_EQ(qAlpha(image.pixel(60, 50)), 0);

    // Along no axis the handle is the turned rectangle: on a wall from (20, 20) down to the
    // right, centred 70.7 along and 5.9 out from the centre line, at about (65.8, 74.2).
    auto diagonal = drawing.add({20, 20}, {120, 120});
    image.fill(Qt::transparent);
    {
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        diagonal->drawHandlesInView(&drawing.view);
        context.finish();
    }
    const Rect handle = diagonal->wallThicknessHandlePath().bounds();
    EXPECT_NEAR(handle.center().x, 20 + 70.7107 * M_SQRT1_2 - 5.9 * M_SQRT1_2, 1e-3);
    EXPECT_NEAR(handle.center().y, 20 + 70.7107 * M_SQRT1_2 + 5.9 * M_SQRT1_2, 1e-3);
    EXPECT_TRUE(isBlue(66, 74));
    // The axis rectangle around it is not filled: its corner lies off the turned one.
    EXPECT_EQ(qAlpha(image.pixel(int(handle.minX()) + 1, int(handle.minY()) + 1)), 0);
}

// The curved walls' nodes, control handles and control lines, each in its theme colour: the
// smooth wall's nodes in the smooth path colour with one line through each inner node from its
// incoming to its outgoing handle, the Bezier wall's in the graphic handle colour with each
// curve's line between its own two controls.
TEST(WallHandles, theCurvedWallsHandlesAreDrawnInTheirColours)
{
    test::FakeUserInterfaceTheme theme;
    theme.colors[kThemeWallEndHandlesColor] = {0, 1, 0, 1};
    theme.colors[kThemeGraphicHandleColor] = {0, 0, 1, 1};
    theme.colors[8] = {1, 0, 0, 1};
    theme.colors[kThemeControlHandleColor] = {1, 1, 0, 1};
    theme.colors[11] = {1, 0, 1, 1};
    HandleDrawing drawing;
    drawing.services.theme = theme.handle();
    const auto draw = [&](CLVGraphic &wall) {
        CLVLayer *layer = drawing.document->layers().front().get();
        wall.copyControllerTriad(&drawing.controller, layer);
        wall.invalidateBounds();
        QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        wall.drawHandlesInView(&drawing.view);
        context.finish();
        return image;
    };
    const auto colourAt = [](const QImage &image, int x, int y) -> char {
        const QRgb pixel = image.pixel(x, y);
        if (qAlpha(pixel) < 100)
            return '-';
        const bool r = qRed(pixel) > 100;
        const bool g = qGreen(pixel) > 100;
        const bool b = qBlue(pixel) > 100;
        return r && g && !b ? 'Y' : r && !g && b ? 'M' : r && !g && !b ? 'R' : !r && g && !b ? 'G' : !r && !g && b ? 'B' : '?';
    };

    // The smooth arch: nodes (20, 95), (90, 20), (160, 95); the apex's handles at (43.3, 20)
    // and (136.7, 20).
    auto smooth = CLVSmoothWall::defaultGraphicWithZone({{20, 20}, {140, 75}});
    const QImage arch = draw(*smooth);
    EXPECT_EQ(colourAt(arch, 90, 20), 'R');
    EXPECT_EQ(colourAt(arch, 43, 20), 'M');
    EXPECT_EQ(colourAt(arch, 136, 20), 'M');
    EXPECT_EQ(colourAt(arch, 65, 20), 'Y');
    EXPECT_EQ(colourAt(arch, 115, 20), 'Y');
    // Its thickness handle keeps the graphic handle colour.
    const Point thickness = std::static_pointer_cast<CLVSmoothWall>(smooth)->wallThicknessHandlePath().bounds().center();
    EXPECT_EQ(colourAt(arch, int(thickness.x), int(thickness.y)), 'B');

    // The pointed arch: nodes in the graphic handle colour, the first curve's line from
    // (43.3, 95) to (78.8, 45) between its controls, the node handle outside the apex.
    auto pointed = CLVBezWall::defaultGraphicWithZone({{20, 20}, {140, 75}});
    const QImage apex = draw(*pointed);
    EXPECT_EQ(colourAt(apex, 90, 20), 'B');
    EXPECT_EQ(colourAt(apex, 61, 70), 'Y');
    Rect hit;
    BezierPath nodeHandle;
    std::static_pointer_cast<CLVBezWall>(pointed)->generateNodeWallHandleRect(hit, nodeHandle);
    ASSERT_LT(hit.maxX(), 90);
    Index green = 0;
    for (int y = int(hit.minY()); y <= int(hit.maxY()); ++y) {
        for (int x = int(hit.minX()); x <= int(hit.maxX()); ++x)
            green += colourAt(apex, x, y) == 'G' ? 1 : 0;
    }
    EXPECT_GT(green, 10);
}

TEST(WallSnapping, theCentreLineAndALineAcrossEachEnd)
{
    struct Case {
        Point end;
        Point lines[3][2];
    };
    // Thickness 4: the lines across reach 4 to either side of the vertex.
    const Case cases[] = {
        {{100, 10}, {{{0, 0}, {100, 10}}, {{0, -4}, {0, 4}}, {{100, 6}, {100, 14}}}},
        {{10, 100}, {{{0, 0}, {10, 100}}, {{-4, 0}, {4, 0}}, {{6, 100}, {14, 100}}}},
    };
    for (const Case &c : cases) {
        auto wall = handleTestWall({0, 0}, c.end);
        ASSERT_EQ(wall->nSnappingLines(), 3);
        for (Index i = 0; i < 3; ++i) {
            Point a{-1, -1};
            Point b{-1, -1};
            wall->snappingLineAtIndex(i, &a, &b);
            EXPECT_EQ(a, c.lines[i][0]) << i;
            EXPECT_EQ(b, c.lines[i][1]) << i;
        }
    }
}

TEST(WallSnapping, guidelinePointsAreTheEndsThenTheFacesExceptForAnotherWall)
{
    auto wall = handleTestWall({0, 0}, {10, 0});
    // Half Forward corners: "M-2,-2 L12,-2 L12,-2 M12,2 L-2,2", five elements.
    ASSERT_EQ(wall->guidelinePoints(), 7);
    EXPECT_EQ(wall->guideLinePointWithIndex(0, nullptr), (Point{0, 0}));
    EXPECT_EQ(wall->guideLinePointWithIndex(1, nullptr), (Point{10, 0}));
    EXPECT_EQ(wall->guideLinePointWithIndex(2, nullptr), (Point{-2, -2}));
    EXPECT_EQ(wall->guideLinePointWithIndex(5, nullptr), (Point{12, 2}));
    EXPECT_EQ(wall->guideLinePointWithIndex(7, nullptr), (Point{}));
    auto other = handleTestWall({50, 50}, {80, 50});
    CLVSnap fromWall(other.get(), {0, 0}, 5);
    EXPECT_EQ(wall->guideLinePointWithIndex(5, &fromWall), (Point{0, 0}));
    EXPECT_EQ(wall->snapFoundWithIndex(0), 8);
    EXPECT_EQ(wall->snapFoundWithIndex(1), 8);
    EXPECT_EQ(wall->snapFoundWithIndex(4), 3);
    EXPECT_EQ(wall->orientSegments(), 0);
    // No tangent snapping to the band.
    EXPECT_FALSE(wall->acceptsTangentSnapRefine());
    std::vector<BezierPath> tangents;
    wall->loadPathsForTangentCheck(tangents);
    EXPECT_TRUE(tangents.empty());
    EXPECT_EQ(*wall->bezPathForSnapping(), wall->path());
}

TEST(WallDimensions, theDimensionLineLiesOnTheNamedFaceAlongAnAxis)
{
    struct Case {
        Point end;
        std::uint32_t dimension;
        Point moved;
    };
    const Case cases[] = {
        {{100, 10}, kWallDimensionOutside, {0, -2}},
        {{100, 10}, kWallDimensionInside, {0, 2}},
        {{-100, 10}, kWallDimensionOutside, {0, 2}},
        {{10, 10}, kWallDimensionOutside, {2, 0}},
        {{10, -10}, kWallDimensionOutside, {-2, 0}},
        {{100, 10}, kWallDimensionCenter, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dimension);
        auto wall = handleTestWall({0, 0}, c.end);
        wall->mutableWallSpec().setWallDimension(c.dimension);
        const BezierPath measured = wall->bezPathForDimensions();
        ASSERT_EQ(measured.elementCount(), 2);
        EXPECT_EQ(measured.elementPoints(0).front(), c.moved);
        EXPECT_EQ(measured.elementPoints(1).front(), c.end + c.moved);
        EXPECT_EQ(wall->generateWallDimensionPath().isEmpty(), c.dimension == kWallDimensionCenter);
    }
    // What attaches to the wall (a dimension, a connector) meets it on that line.
    auto wall = handleTestWall({0, 0}, {100, 10});
    wall->mutableWallSpec().setWallDimension(kWallDimensionOutside);
    CLVConnectorSpec ends;
    ends.setConnectorResolution(2);
    ends.setConnectCenter(false);
    EXPECT_EQ(wall->pointForConnectionIndex(1, ends), (Point{50, 3}));
}

} // namespace
} // namespace velloran
