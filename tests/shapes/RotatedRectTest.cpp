// The turned rectangle and oval: the tool's default, the angle in degrees through the stored forms,
// the knob drags (centre lock on and off, crossing sides, Shift squares), the knob hit order, the
// flips, the two creation stages, the oval's frame knobs, its knife and its SVG elements.
#include "model/shapes/CLVRotatedRect.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "foundation/CLVXMLElement.h"
#include "foundation/NumberText.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/KnifeRoles.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/ShapeLocks.h"

#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

constexpr double kRotPi = std::numbers::pi;

// Builds a shape from its frame, with the angle in radians. bezCreate() comes last so that the
// outline is made from all four values. Kind defaults to the rectangle; the oval tests name their
// own class.
template <class Kind = CLVRotatedRect>
std::shared_ptr<Kind> turnedBox(Point centre, double w, double h, double angle)
{
    auto box = std::make_shared<Kind>();
    box->setCenterRotatedRect(centre);
    box->setWidthRotatedRect(w);
    box->setHeightRotatedRect(h);
    box->setAngleRotatedRect(angle);
    box->bezCreate();
    return box;
}

// Changes one flag on a copy of the present lock, or on a default one if there is none, so the
// other lock settings carry over and the lock object already held is not edited.
void setCenterLock(CLVGraphic &graphic, bool on)
{
    auto lock = std::make_shared<CLVMutableLock>(graphic.clvLock() ? *graphic.clvLock() : CLVLock());
    lock->setCenterLock(on);
    graphic.setCLVLock(std::move(lock));
}

// A knife whose focused pair of crossings the test names.
class PairOfCrossings : public CLVGraphic, public MultiKnifeRole {
public:
    explicit PairOfCrossings(std::vector<Point> points) : points_(std::move(points)) {}
    // Answers for the knife role itself and leaves other roles to the base class.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == MultiKnifeRole::kRoleId ? roleAs<MultiKnifeRole>(this) : CLVGraphic::roleFor(id);
    }
    // No cut marks are offered and preparing for one does nothing, so what a cut can learn from
    // this knife is its list of points.
    [[nodiscard]] std::vector<CutMark> knifeCutMarks() const override { return {}; }
    void prepForCutMark(Index) override {}
    // Hands back the list as given, whatever its length; the cutting test also passes one point
    // and three.
    [[nodiscard]] std::vector<Point> cutMarkPairPoints() const override { return points_; }

private:
    std::vector<Point> points_;
};

// The tolerance applies to x and y separately, not to the distance between the points.
void expectNear(Point a, Point b, double tolerance = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST(RotatedRect, DefaultFromBoundsOfNoWidthIsTheToolSizeLessTheLineAtThirtyDegrees)
{
    // A box of no width asks for the tool's own size, 140 by 75, at the given origin.
    const std::shared_ptr<CLVGraphic> made = CLVRotatedRect::staticGraphicClass().makeDefault({{10, 20}, {0, 0}});
    auto *box = graphicOfKind<CLVRotatedRect>(made.get());
    ASSERT_NE(box, nullptr);
    // The line width comes off the whole width and height, half on each side, so the centre does
    // not depend on it: 10 + 140 / 2 = 80 and 20 + 75 / 2 = 57.5.
    const double line = box->graphicStyle() && box->graphicStyle()->drawsLine() ? box->graphicStyle()->lineWidth() : 0;
    EXPECT_NEAR(box->widthRotatedRect(), 140 - line, 1e-9);
    EXPECT_NEAR(box->heightRotatedRect(), 75 - line, 1e-9);
    EXPECT_NEAR(box->angleRotatedRect(), 30 * kRotPi / 180, 1e-12);
    expectNear(box->centerRotatedRect(), {80, 57.5});
    EXPECT_TRUE(box->clvLock() && box->clvLock()->centerLock());
    EXPECT_FALSE(box->path().isEmpty());
}

TEST(RotatedRect, AngleIsStoredInDegreesAndReadFromEveryForm)
{
    auto box = turnedBox({10, 20}, 40, 30, kRotPi / 2);
    const PlistDictionary stored = box->propertyListWith(ArchiveWriting{});
    // The member holds radians, but the file gets the text "90", compared exactly, so rounding
    // noise from the conversion would fail here.
    EXPECT_EQ(stored.value(QStringLiteral("AngleRotatedRect")).toString(), QStringLiteral("90"));

    // Point text, an X/Y dictionary, and a missing key that keeps the value.
    struct Case {
        const char *name;
        PlistValue center;
        Point expected;
    };
    PlistDictionary xy;
    xy.insert(QStringLiteral("X"), PlistValue::string(QStringLiteral("7")));
    xy.insert(QStringLiteral("Y"), PlistValue::string(QStringLiteral("8")));
    // The first row reuses the text just written, which makes it a round trip. The empty value in
    // the last row means the key is left out.
    const Case cases[] = {
        {"text", stored.value(QStringLiteral("CenterRotatedRect")), {10, 20}},
        {"dictionary", PlistValue(xy), {7, 8}},
        {"missing", PlistValue(), {3, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Width, height and angle stay as stored in each case; the centre's form alone varies.
        PlistDictionary read = stored;
        read.remove(QStringLiteral("CenterRotatedRect"));
        if (!c.center.isNone())
            read.insert(QStringLiteral("CenterRotatedRect"), c.center);
        CLVRotatedRect back;
        // Set before the load, so that the row without the key can tell a kept value, (3, 4), from
        // one reset to zero or taken from the first box.
        back.setCenterRotatedRect({3, 4});
        back.loadPropertyListRepresentation(read);
        expectNear(back.centerRotatedRect(), c.expected);
        EXPECT_NEAR(back.angleRotatedRect(), kRotPi / 2, 1e-12);
        EXPECT_EQ(back.widthRotatedRect(), 40);
        EXPECT_EQ(back.heightRotatedRect(), 30);
    }
}

TEST(RotatedRect, KnobsLieOnTheTurnedFrameAndKnobOneWinsTheHitTest)
{
    // A quarter turn takes an own point (x, y) to (-y, x). Knob 1 is the frame corner (-20, -10),
    // which lands on (10, -20); knob 7, the middle of the far long edge at (0, 10), lands on (-10,
    // 0).
    auto box = turnedBox({0, 0}, 40, 20, kRotPi / 2);
    // Turned a quarter: own x runs down the canvas.
    expectNear(box->pointForKnob(1), {10, -20});
    expectNear(box->pointForKnob(5), {0, 20});
    expectNear(box->pointForKnob(7), {-10, 0});
    // The angle knob lies on the own x axis at three eighths of the width from the centre: 15 for
    // a width of 40.
    expectNear(box->pointForKnob(9), {0, 15});
    test::FakeDocumentController controller(nullptr, nullptr);
    box->copyControllerTriad(&controller, nullptr);
    EXPECT_EQ(box->knobUnderPoint({10, -20}), 1u);
    EXPECT_EQ(box->knobUnderPoint({0, 15}), 9u);
    // Zero stands for no knob hit, so knob numbers start at 1.
    EXPECT_EQ(box->knobUnderPoint({50, 50}), 0u);
    // A frame so small that knob 1 and the angle knob meet at the centre: knob 1 first.
    auto dot = turnedBox({5, 5}, 0, 0, 0);
    dot->copyControllerTriad(&controller, nullptr);
    EXPECT_EQ(dot->knobUnderPoint({5, 5}), 1u);
}

TEST(RotatedRect, KnobDragsAsATable)
{
    struct Case {
        const char *name;
        Index knob;
        Point vector;
        bool centerLock;
        std::uint64_t flags;
        double width, height;
        Point centre;
        // The knob that carries the drag on. When a side crosses its opposite, the width or height
        // stays positive and the mirrored knob takes over: 8 becomes 6 across one side and 1
        // across both, 5 becomes 4, and 2 becomes 7. Landing exactly on the opposite side gives
        // size 0 but no change of knob.
        Index continuing;
    };
    const std::uint64_t shift = CLVGraphic::kShiftModifierFlag;
    // A box 40 by 20 about (100, 100), unturned: knob 8 at (120, 110), knob 1 at (80, 90).
    const Case cases[] = {
        {"corner about the centre", 8, {5, 3}, true, 0, 50, 26, {100, 100}, 8},
        {"corner from the anchor", 8, {5, 3}, false, 0, 45, 23, {102.5, 101.5}, 8},
        {"corner across both sides", 8, {-50, -30}, false, 0, 10, 10, {75, 85}, 1},
        {"corner across one side only", 8, {-50, 0}, false, 0, 10, 20, {75, 100}, 6},
        {"corner onto the side keeps it", 8, {-40, 0}, false, 0, 0, 20, {80, 100}, 8},
        {"corner squared about the centre", 8, {5, 3}, true, shift, 38, 38, {100, 100}, 8},
        {"edge about the centre", 5, {10, 7}, true, 0, 60, 20, {100, 100}, 5},
        {"edge from the opposite edge", 5, {10, 7}, false, 0, 50, 20, {105, 100}, 5},
        {"edge across the opposite edge", 5, {-60, 0}, false, 0, 20, 20, {70, 100}, 4},
        {"upper edge across", 2, {0, 30}, false, 0, 40, 10, {100, 115}, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto box = turnedBox({100, 100}, 40, 20, 0);
        setCenterLock(*box, c.centerLock);
        // Taken before the drag, because the knob's position follows the frame that the drag
        // changes.
        const Point before = box->pointForKnob(c.knob);
        // A copy, since the call takes the vector by reference and rewrites it.
        Point vector = c.vector;
        const Index continuing = box->resizeByMovingKnob(c.knob, vector, c.flags);
        EXPECT_EQ(continuing, c.continuing);
        EXPECT_NEAR(box->widthRotatedRect(), c.width, 1e-9);
        EXPECT_NEAR(box->heightRotatedRect(), c.height, 1e-9);
        expectNear(box->centerRotatedRect(), c.centre);
        // The vector handed back leads from the dragged knob to the one that goes on.
        expectNear(before + vector, box->pointForKnob(continuing));
    }
}

TEST(RotatedRect, ShiftSquaresACornerAndKeepsTheAnchor)
{
    // The box is turned by 30 degrees, so squaring and anchoring have to work along the box's own
    // axes, not the canvas axes.
    auto box = turnedBox({100, 100}, 40, 20, kRotPi / 6);
    setCenterLock(*box, false);
    // Knob 1 is the corner opposite knob 8. With the centre lock off it has to stay put, although
    // centre, width and height all change.
    const Point anchor = box->pointForKnob(1);
    Point vector{7, 2};
    (void)box->resizeByMovingKnob(8, vector, CLVGraphic::kShiftModifierFlag);
    EXPECT_NEAR(box->widthRotatedRect(), box->heightRotatedRect(), 1e-9);
    expectNear(box->pointForKnob(1), anchor, 1e-9);
}

TEST(RotatedRect, TheAngleKnobTurnsAndShiftRoundsToFifteenDegrees)
{
    auto box = turnedBox({0, 0}, 40, 20, 0);
    Point vector{-15, 15 + 1}; // from (15, 0) to (0, 16): straight down
    // The direction from the centre to the dragged point sets the angle; that the point is 16 away
    // and not 15 makes no difference. The angle knob never hands over to another, so 9 comes back.
    EXPECT_EQ(box->resizeByMovingKnob(9, vector, 0), 9u);
    EXPECT_NEAR(box->angleRotatedRect(), kRotPi / 2, 1e-12);
    // 0.9 radians is about 51.6 degrees, nearer to 45 than to 60. The start point is asked for
    // again because the first drag moved the knob.
    Point nudge = Point{15 * std::cos(0.9), 15 * std::sin(0.9)} - box->pointForKnob(9);
    (void)box->resizeByMovingKnob(9, nudge, CLVGraphic::kShiftModifierFlag);
    EXPECT_NEAR(degreesFromRadians(box->angleRotatedRect()), 45, 1e-9);
}

TEST(RotatedRect, TheAngleKnobTurnsAnActiveGradientWithTheShape)
{
    // Runs the same drags with a gradient that is on and with one that is off, which must keep its
    // 0.5 throughout.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        auto box = turnedBox({0, 0}, 40, 20, 0.2);
        auto gradient = std::make_shared<CLVMutableGradientFill>();
        gradient->setGradientFillType(on ? GradientFillType::Shade : GradientFillType::None);
        // 0.3 more than the shape's own 0.2; this lead is what the drags must preserve.
        gradient->setGradientAngle(0.5);
        box->setGradientFill(gradient);
        // Two steps from 0.2 to 1.4 and then to 6.1 (across the zero angle): the gradient keeps its
        // place on the shape, 0.3 ahead of it.
        for (const double to : {1.4, 6.1}) {
            // Aims the knob at the wanted angle on its circle of radius 15, starting from where
            // the previous step left it.
            Point vector = Point{15 * std::cos(to), 15 * std::sin(to)} - box->pointForKnob(9);
            (void)box->resizeByMovingKnob(9, vector, 0);
            // At 1.4 the gradient stands at 1.7. At 6.1 the sum of 6.4 passes a full turn and is
            // brought back to about 0.117.
            EXPECT_NEAR(box->gradientFill()->gradientAngle(), on ? normalizeAngle(to + 0.3) : 0.5, 1e-9);
        }
        // The drag's replay backwards turns it back.
        Point back = Point{15 * std::cos(0.2), 15 * std::sin(0.2)} - box->pointForKnob(9);
        (void)box->resizeByMovingKnob(9, back, 0);
        // Holds for both passes: 0.2 + 0.3 when the gradient is on, and the untouched 0.5 when it
        // is off.
        EXPECT_NEAR(box->gradientFill()->gradientAngle(), 0.5, 1e-9);
    }
}

TEST(RotatedRect, FlipsTurnTheAngleInPlace)
{
    const double a = 0.3;
    struct Case {
        int spec;
        double angle;
    };
    // Specs 1 and 2 mirror the angle, 3 and 4 turn it a quarter forwards and back, 5 turns it by
    // half. Results are kept within one turn: for spec 4, 0.3 - 1.571 is negative and becomes
    // about 5.012.
    const Case cases[] = {{1, kRotPi - a}, {2, 2 * kRotPi - a}, {3, a + kRotPi / 2}, {4, 2 * kRotPi + a - kRotPi / 2},
                          {5, kRotPi + a}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.spec);
        auto box = turnedBox({50, 60}, 40, 20, a);
        const std::shared_ptr<CLVGraphic> flipped = box->flipWithFlipSpec(c.spec);
        // The flip edits the shape and returns that same object, not a copy.
        EXPECT_EQ(flipped.get(), box.get());
        EXPECT_NEAR(box->angleRotatedRect(), c.angle, 1e-12);
        expectNear(box->centerRotatedRect(), {50, 60});
    }
    auto box = turnedBox({50, 60}, 40, 20, a);
    (void)box->flipWithFlipSpec(3);
    (void)box->flipWithFlipSpec(4);
    EXPECT_NEAR(box->angleRotatedRect(), a, 1e-12);
}

TEST(RotatedRect, FlipsTurnAnActiveGradientWithTheShape)
{
    // A shade laid at 30 degrees on the canvas: each flip mirrors or turns its direction as it
    // does the outline; a fill that is off is left as it is.
    struct Case {
        int spec;
        double degrees;
    };
    // The same rules applied to 30 degrees: 180 - 30, 360 - 30, 30 + 90, 30 - 90 + 360 and 30 +
    // 180. The shape's own angle of 0.3 plays no part in the expected values.
    const Case cases[] = {{1, 150}, {2, 330}, {3, 120}, {4, 300}, {5, 210}};
    for (const bool oval : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << (oval ? "oval " : "rect ") << c.spec);
            // The oval is converted to the base pointer explicitly so that both branches have one
            // type.
            std::shared_ptr<CLVRotatedRect> box = oval ? std::shared_ptr<CLVRotatedRect>(turnedBox<CLVRotatedOval>({50, 60}, 40, 20, 0.3))
                                                       : turnedBox({50, 60}, 40, 20, 0.3);
            auto gradient = std::make_shared<CLVMutableGradientFill>();
            gradient->setGradientFillType(GradientFillType::Shade);
            gradient->setGradientAngle(radiansFromDegrees(30));
            box->setGradientFill(gradient);
            (void)box->flipWithFlipSpec(c.spec);
            // The remainder measures the difference to the nearest whole turn, so 300 and -60
            // degrees count as the same direction and the test does not depend on how the angle is
            // wrapped.
            EXPECT_NEAR(std::remainder(box->gradientFill()->gradientAngle() - radiansFromDegrees(c.degrees), 2 * kRotPi), 0,
                        1e-9);
        }
    }
    auto plain = turnedBox({50, 60}, 40, 20, 0.3);
    // The type is left as made, and such a fill counts as off.
    auto off = std::make_shared<CLVMutableGradientFill>();
    off->setGradientAngle(radiansFromDegrees(30));
    plain->setGradientFill(off);
    (void)plain->flipWithFlipSpec(1);
    EXPECT_NEAR(plain->gradientFill()->gradientAngle(), radiansFromDegrees(30), 1e-12);
}

TEST(RotatedRect, ReversingExchangesTheArrowEndsAndRunsTheOutlineTheOtherWay)
{
    auto box = turnedBox({0, 0}, 40, 20, 0);
    PlistDictionary ends;
    // An arrow at the front end alone, so an exchange is visible at both ends.
    ends.insert(QString::fromLatin1(kArrowFrontEndKey), PlistValue::string(QStringLiteral("YES")));
    box->setArrow(std::make_shared<const CLVArrow>(ends));
    // Where the second path element ends. Reversing runs to a different corner first, so this
    // point must change even though the set of corners does not.
    const Point second = box->path().elementPoints(1).back();
    (void)box->reversePath();
    EXPECT_TRUE(box->reversedPath());
    ASSERT_TRUE(box->arrow());
    EXPECT_FALSE(box->arrow()->arrowAtFrontEnd());
    EXPECT_TRUE(box->arrow()->arrowAtBackEnd());
    EXPECT_NE(box->path().elementPoints(1).back(), second);
    // The frame is what the reports measure.
    const auto area = box->dimensionReport(kReportArea, 0, nullptr);
    ASSERT_TRUE(area && area->size() == 1);
    // 40 * 20 = 800 for the area, and 2 * (40 + 20) = 120 for the perimeter below.
    EXPECT_EQ(area->front().value(), 800);
    const auto perimeter = box->dimensionReport(kReportPerimeter, 0, nullptr);
    ASSERT_TRUE(perimeter && perimeter->size() == 1);
    EXPECT_EQ(perimeter->front().value(), 120);
}

TEST(RotatedRect, ReportsItsTurnInDegreesAndRadians)
{
    auto box = turnedBox({0, 0}, 40, 20, kRotPi / 6);
    for (const std::int32_t kind : {kReportCenter, kReportArea, kReportPerimeter, kReportDegrees, kReportRadians})
        EXPECT_TRUE(box->supportsDimensionReport(kind)) << kind;
    // The number and its kind are checked separately, because the kind is what tells a reader
    // whether 0.52 or 30 is meant as radians or degrees.
    const auto degrees = box->dimensionReport(kReportDegrees, 0, nullptr);
    ASSERT_TRUE(degrees && degrees->size() == 1);
    EXPECT_NEAR(degrees->front().value(), 30, 1e-9);
    EXPECT_EQ(degrees->front().kind(), ReportValueKind::AngleDegrees);
    const auto radians = box->dimensionReport(kReportRadians, 0, nullptr);
    ASSERT_TRUE(radians && radians->size() == 1);
    EXPECT_NEAR(radians->front().value(), kRotPi / 6, 1e-12);
    EXPECT_EQ(radians->front().kind(), ReportValueKind::AngleRadians);
}

TEST(RotatedRect, TapeAttachesToEdgeMiddlesTheCentreAndTheAngleKnob)
{
    struct Case {
        const char *name;
        Point pointer;
        std::int64_t found;
        Point at;
    };
    // 80 by 40 about (100, 100), unturned: knob 5 at (140, 100), the angle knob at (130, 100).
    const Case cases[] = {
        {"inside by knob 5: a radius from the centre", {138, 100}, 99331, {140, 100}},
        {"on the centre", {101, 101}, 99322, {100, 100}},
        {"by the angle knob", {128, 101}, 99326, {130, 100}},
        {"nothing near", {115, 108}, 99321, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto box = turnedBox({100, 100}, 80, 40, 0);
        TapeMarkInfo mark;
        // Starts at the value that the last row expects back when nothing is near; the mark's
        // position is not compared in that case.
        std::int64_t found = 99321;
        box->tapePoint(c.pointer, &mark, 3, &found, 0);
        EXPECT_EQ(found, c.found);
        if (found != 99321)
            expectNear({mark.xPoint, mark.yPoint}, c.at);
        if (found == 99326) {
            EXPECT_EQ(mark.width, 80);
        }
    }
}

TEST(RotatedRect, FilledShapesAreTwoTurnedShapesOrARing)
{
    struct Case {
        const char *name;
        bool oval;
        bool filled;
        LineJoin join;
        std::vector<const char *> classes;
    };
    // The expected classes are listed in result order. A filled shape gives an outer and an inner
    // shape of its own class, so it stays an editable turned rectangle or oval; an unfilled one
    // gives a single path with a hole.
    const Case cases[] = {
        {"filled rectangle, miter joins", false, true, LineJoin::Miter, {"CLVRotatedRect", "CLVRotatedRect"}},
        {"unfilled rectangle, miter joins", false, false, LineJoin::Miter, {"CLVBezier"}},
        {"filled oval, round joins", true, true, LineJoin::Round, {"CLVRotatedOval", "CLVRotatedOval"}},
        {"unfilled oval", true, false, LineJoin::Bevel, {"CLVBezier"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<CLVRotatedRect> shape = c.oval ? std::shared_ptr<CLVRotatedRect>(turnedBox<CLVRotatedOval>({50, 50}, 40, 20, 0.3))
                                                       : turnedBox({50, 50}, 40, 20, 0.3);
        CLVMutableGraphicStyle style;
        style.setDrawsLine(true);
        style.setLineWidth(2);
        style.setLineJoinStyle(c.join);
        style.setDrawsFill(c.filled);
        shape->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
        CLVGraphic::GraphicList shapes;
        shape->convertToFilledShapes(shapes);
        ASSERT_EQ(shapes.size(), c.classes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i)
            EXPECT_STREQ(shapes[i]->graphicClass().name, c.classes[i]);
        // The outer shape must come first. Half the line of 2 is added or removed on each side:
        // the outer width is 40 + 2 = 42 and the inner height 20 - 2 = 18.
        if (shapes.size() == 2) {
            const auto *outer = graphicOfKind<CLVRotatedRect>(shapes[0].get());
            const auto *inner = graphicOfKind<CLVRotatedRect>(shapes[1].get());
            EXPECT_EQ(outer->widthRotatedRect(), 42);
            EXPECT_EQ(inner->heightRotatedRect(), 18);
            // The former line is now an area, so the results carry no line of their own; drawing
            // one would widen them again.
            EXPECT_FALSE(outer->graphicStyle()->drawsLine());
            EXPECT_TRUE(outer->graphicStyle()->drawsFill());
            EXPECT_FALSE(inner->graphicStyle()->drawsLine());
        } else {
            // Even-odd is what leaves the middle open, whichever way the two edges run.
            EXPECT_EQ(shapes[0]->graphicStyle()->clvWindingRule(), WindingRule::EvenOdd);
            // The ring's outer edge lies a half line outside the frame, its inner one inside.
            const auto *ring = graphicOfKind<CLVBezier>(shapes[0].get());
            // Knob 5 lies on the original frame, midway between the ring's two edges, so it is in
            // the painted band, while the centre falls in the hole.
            EXPECT_TRUE(ring->path().containsPointWithRule(shape->pointForKnob(5), WindingRule::EvenOdd));
            EXPECT_FALSE(ring->path().containsPointWithRule({50, 50}, WindingRule::EvenOdd));
        }
    }
    // Round joins on a rectangle take the path's own outline.
    auto round = turnedBox({50, 50}, 40, 20, 0);
    CLVMutableGraphicStyle style;
    style.setDrawsLine(true);
    style.setLineWidth(2);
    style.setLineJoinStyle(LineJoin::Round);
    round->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    CLVGraphic::GraphicList shapes;
    round->convertToFilledShapes(shapes);
    for (const auto &made : shapes)
        EXPECT_STRNE(made->graphicClass().name, "CLVRotatedRect");
}

TEST(RotatedRect, CreationFillsTheBoxFromThePressToThePoint)
{
    CLVRotatedOval oval;
    oval.beginRotatedCreation(nullptr, {100, 100});
    // Dragging left and down from (100, 100) still gives positive sizes: 100 - 40 = 60 and 140 -
    // 100 = 40, with the centre halfway between the two points.
    oval.rotatedBoxCreationTo({40, 140}, false);
    expectNear(oval.centerRotatedRect(), {70, 120});
    EXPECT_NEAR(oval.widthRotatedRect(), 60, 1e-9);
    EXPECT_NEAR(oval.heightRotatedRect(), 40, 1e-9);
    EXPECT_NEAR(oval.angleRotatedRect(), 0, 1e-12);
    // Square: the longer side both ways, towards the point.
    oval.rotatedBoxCreationTo({40, 140}, true);
    expectNear(oval.centerRotatedRect(), {70, 130});
    EXPECT_NEAR(oval.heightRotatedRect(), 60, 1e-9);
    // The argument is the zoom in percent. At 100 the box is 60 screen points each way, well over
    // the limit.
    EXPECT_TRUE(oval.endRotatedBoxCreation(100));

    // Ten screen points or less both ways makes nothing: 8 wide at 125 % is exactly 10.
    CLVRotatedRect narrow;
    narrow.beginRotatedCreation(nullptr, {0, 0});
    narrow.rotatedBoxCreationTo({8, 3}, false);
    // The limit itself still counts as too small, and the height of 3 comes to 3.75 screen points.
    EXPECT_FALSE(narrow.endRotatedBoxCreation(125));
}

TEST(RotatedOval, KnobOneIsTheFrameCornerOffTheEllipse)
{
    auto oval = turnedBox<CLVRotatedOval>({0, 0}, 40, 20, 0);
    expectNear(oval->pointForKnob(1), {-20, -10});
    const Rect drawn = oval->path().bounds();
    // The looser tolerance allows for the outline being curves fitted to the ellipse.
    EXPECT_NEAR(drawn.width(), 40, 1e-6);
    EXPECT_NEAR(drawn.height(), 20, 1e-6);
    // A point just inside the frame corner but outside the ellipse: (19.5 / 20)² + (9.5 / 10)² is
    // about 1.85, more than 1.
    EXPECT_FALSE(oval->path().containsPoint({-19.5, -9.5}));
    // The outline is the sampled ellipse of 40 cubics.
    Index curves = 0;
    // The comparison adds 1 for each curve and 0 for a move or close element.
    for (Index i = 0; i < oval->path().elementCount(); ++i)
        curves += oval->path().elementAt(i) == PathElement::CurveTo;
    EXPECT_EQ(curves, 40u);
}

TEST(RotatedOval, TwoCrossingsOpenItIntoTwoArcsAnyOtherCountIsThePathCut)
{
    struct Case {
        const char *name;
        double w, h;
        std::vector<Point> crossings;
        std::size_t arcs;
        Point axes;
    };
    // Turned a quarter about (0, 0): the 60 wide, 20 high oval stands 20 wide and 60 high.
    const Case cases[] = {
        {"wider than high", 60, 20, {{0, -30}, {10, 0}}, 2, {3, 1}},
        {"higher than wide", 20, 60, {{-30, 0}, {0, 10}}, 2, {1, 3}},
        {"no width", 0, 60, {{0, -30}, {0, 30}}, 2, {1, 1}},
        {"one crossing", 60, 20, {{0, -30}}, 0, {}},
        {"three crossings", 60, 20, {{0, -30}, {10, 0}, {0, 30}}, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto oval = turnedBox<CLVRotatedOval>({0, 0}, c.w, c.h, kRotPi / 2);
        PairOfCrossings knife(c.crossings);
        const CLVGraphic::GraphicList pieces = oval->cutWithKnife(knife);
        std::size_t arcs = 0;
        double sweep = 0;
        for (const auto &piece : pieces) {
            // Pieces of other classes are passed over, so for one or three crossings the test asks
            // just that no arc is made.
            auto *arc = graphicOfKind<CLVArc>(piece.get());
            if (!arc)
                continue;
            ++arcs;
            expectNear(arc->axesArc(), c.axes, 1e-12);
            EXPECT_NEAR(arc->orientationArc(), kRotPi / 2, 1e-12);
            // Normalising the difference handles an arc that runs through the zero angle. In the
            // first row the crossings are a quarter turn apart, so the two arcs cover 90 and 270
            // degrees.
            sweep += normalizeAngle(arc->endAngleArc() - arc->startAngleArc());
            if (c.w > 0) {
                // Each arc starts on one crossing and ends on the other.
                expectNear(arc->pointForKnob(kArcStartKnob), arcs == 1 ? c.crossings[0] : c.crossings[1], 1e-6);
                expectNear(arc->pointForKnob(kArcEndKnob), arcs == 1 ? c.crossings[1] : c.crossings[0], 1e-6);
            }
        }
        EXPECT_EQ(arcs, c.arcs);
        if (c.arcs == 2) {
            // The two arcs must cover the whole oval with neither gap nor overlap.
            EXPECT_NEAR(sweep, 2 * kRotPi, 1e-9);
        }
    }
}

TEST(RotatedOval, SvgIsAnEllipseTurnedByItsMatrix)
{
    auto upright = turnedBox<CLVRotatedOval>({30, 40}, 20, 10, 0);
    const std::optional<CLVXMLElement> element = upright->svgElement();
    ASSERT_TRUE(element);
    EXPECT_EQ(element->name(), QStringLiteral("ellipse"));
    EXPECT_EQ(element->valueForName(u"cx").value_or(QString()), QStringLiteral("30"));
    EXPECT_EQ(element->valueForName(u"cy").value_or(QString()), QStringLiteral("40"));
    // The radii are half the frame: 20 / 2 = 10 and 10 / 2 = 5.
    EXPECT_EQ(element->valueForName(u"rx").value_or(QString()), QStringLiteral("10"));
    EXPECT_EQ(element->valueForName(u"ry").value_or(QString()), QStringLiteral("5"));
    // The matrix is written even when there is no turn, as the identity.
    EXPECT_EQ(element->valueForName(u"transform").value_or(QString()), QStringLiteral("matrix(1,0,0,1,0,0)"));

    // Turned, the centre is written in the unturned frame that the matrix turns back.
    auto turned = turnedBox<CLVRotatedRect>({30, 40}, 20, 10, kRotPi / 2);
    const std::optional<CLVXMLElement> rect = turned->svgElement();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->name(), QStringLiteral("rect"));
    // Turning (30, 40) back by a quarter about the canvas origin gives (40, -30). Taking off half
    // the size, 10 and 5, leaves the corner at (30, -35).
    EXPECT_EQ(rect->valueForName(u"x").value_or(QString()), QStringLiteral("30"));
    EXPECT_EQ(rect->valueForName(u"y").value_or(QString()), QStringLiteral("-35"));
}

} // namespace
} // namespace velloran
