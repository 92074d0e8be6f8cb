// Dragging a speech bubble's tip handles: a table of drags (knob, starting tip, mouse vector,
// modifier flags, resulting fractions), the base running into corners, the bend stop, the
// radius, a bubble of no size, the knob search on a turned bubble, node picking and the drawer.
#include "support/FakeViewHost.h"

#include "model/graphic/CLVNode.h"
#include "text/kinds/CLVCloudTextBubble.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "text/kinds/CLVRoundedTextBubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velloran::test {
namespace {

constexpr std::uint64_t kBubbleKnobShift = 0x20000;
constexpr std::uint64_t kBubbleKnobControl = 0x40000;
constexpr std::uint64_t kBubbleKnobCommand = 0x100000;

// A controller whose details drawer is open and remembers the field it was switched to.
class BubbleKnobDrawerController : public FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    [[nodiscard]] std::int32_t inspectingTxtBubbleIndex() const override { return field; }
    void setInspectingTxtBubbleIndex(std::int32_t index) override { field = index; }
    std::int32_t field = 0;
};

// A 200 x 100 box at the origin (S = 150) with its tip where the row puts it.
struct BubbleKnobFixture {
    FakeViewHost view;
    BubbleKnobDrawerController controller{nullptr, &view};
    std::shared_ptr<CLVTextBubble> bubble;

    explicit BubbleKnobFixture(std::shared_ptr<CLVTextBubble> made, double across = 0, double down = 0.3,
                               const Rect &box = {{0, 0}, {200, 100}})
        : bubble(std::move(made))
    {
        bubble->setHiddenBounds(box);
        bubble->setPositionAcrossFractTip(across);
        bubble->setPositionDownFractTip(down);
        bubble->updateEdgeForTip();
        bubble->copyControllerTriad(&controller, nullptr);
        controller.detailsDrawer = true;
    }

    Index drag(Index knob, Point vector, std::uint64_t flags = 0)
    {
        return bubble->resizeByMovingKnob(knob, vector, flags);
    }
    // Drags the knob's handle to a canvas point.
    Index dragTo(Index knob, Point target, std::uint64_t flags = 0)
    {
        const Point from = bubble->pointForKnob(knob);
        return drag(knob, {target.x - from.x, target.y - from.y}, flags);
    }
};

Point bubbleKnobPolar(Point origin, double degrees, double length)
{
    const double radians = degrees * M_PI / 180;
    return {origin.x + length * std::cos(radians), origin.y + length * std::sin(radians)};
}

TEST(TextBubbleKnobs, tipDragsFollowTheModifierRules)
{
    // The base is at (0, 30) on the left edge, whose normal points along 180 degrees.
    const Point base{0, 30};
    const struct {
        const char *name;
        Point target;
        std::uint64_t flags;
        double length;
        double angle;
    } rows[] = {
        {"straight out", bubbleKnobPolar(base, 180, 75), 0, 0.5, 0},
        {"ten degrees counter-clockwise", bubbleKnobPolar(base, 170, 75), 0, 0.5, 350},
        {"shift snaps to 15 degrees", bubbleKnobPolar(base, 200, 75), kBubbleKnobShift, 0.5, 15},
        {"shift rounds 350 to 345", bubbleKnobPolar(base, 170, 75), kBubbleKnobShift, 0.5, 345},
        {"shift rounds 355 to 0", bubbleKnobPolar(base, 175, 75), kBubbleKnobShift, 0.5, 0},
        {"command turns only", bubbleKnobPolar(base, 210, 75), kBubbleKnobCommand, 0.25, 30},
        {"control stretches only", bubbleKnobPolar(base, 210, 75), kBubbleKnobControl, 0.5, 15},
        {"control and command turn only", bubbleKnobPolar(base, 210, 75), kBubbleKnobControl | kBubbleKnobCommand, 0.25, 30},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        BubbleKnobFixture fixture(std::make_shared<CLVRoundedTextBubble>());
        fixture.bubble->setRadiusTextBubble(0);
        EXPECT_EQ(fixture.dragTo(kBubbleTipKnob, row.target, row.flags), kBubbleTipKnob);
        EXPECT_NEAR(fixture.bubble->lengthFractTip(), row.length, 1e-9);
        EXPECT_NEAR(fixture.bubble->angleFromNormalDegreesTip(), row.angle, 1e-6);
        EXPECT_EQ(fixture.controller.field, kTxtBubbleFieldTip);
    }
}

TEST(TextBubbleKnobs, theTipLandsWhereItIsSentAndReplaysBackwards)
{
    // The oval and shout tips grow from the chord across their gap; a wide base makes the arc
    // bulge well past that chord, so a tip measured from the ellipse would land short.
    for (const auto &made : {std::shared_ptr<CLVTextBubble>(std::make_shared<CLVTextBubble>()),
                             std::shared_ptr<CLVTextBubble>(std::make_shared<CLVRoundedTextBubble>()),
                             std::shared_ptr<CLVTextBubble>(std::make_shared<CLVOvalTextBubble>()),
                             std::shared_ptr<CLVTextBubble>(std::make_shared<CLVShoutTextBubble>())}) {
        for (const double baseWidth : {0.1, 0.3}) {
            SCOPED_TRACE(std::string(made->graphicClass().name) + " base " + std::to_string(baseWidth));
            BubbleKnobFixture fixture(std::shared_ptr<CLVTextBubble>(std::static_pointer_cast<CLVTextBubble>(made->copyWithZone())));
            fixture.bubble->setBaseWidthFractTip(baseWidth);
            fixture.bubble->invalidateBubblePath();
            const Point before = fixture.bubble->pointForKnob(kBubbleTipKnob);
            const double length = fixture.bubble->lengthFractTip(), angle = fixture.bubble->angleFromNormalDegreesTip();
            const Point sent{-20, 14};
            Point vector = sent;
            fixture.bubble->resizeByMovingKnob(kBubbleTipKnob, vector, 0);
            const Point after = fixture.bubble->pointForKnob(kBubbleTipKnob);
            EXPECT_NEAR(after.x - before.x, sent.x, 1e-6);
            EXPECT_NEAR(after.y - before.y, sent.y, 1e-6);
            // The canvas undoes a tip drag by replaying the movement the other way.
            Point back{-vector.x, -vector.y};
            fixture.bubble->resizeByMovingKnob(kBubbleTipKnob, back, 0);
            EXPECT_NEAR(fixture.bubble->lengthFractTip(), length, 1e-9);
            EXPECT_NEAR(fixture.bubble->angleFromNormalDegreesTip(), angle, 1e-6);
        }
    }

    BubbleKnobFixture fixture(std::make_shared<CLVTextBubble>());

    // The base drag answers a knob of its own, so the canvas restores its copy of the bubble.
    EXPECT_TRUE(fixture.bubble->requireReplaceForTrackingKnob(kBubbleBaseKnob));
    EXPECT_FALSE(fixture.bubble->requireReplaceForTrackingKnob(kBubbleTipKnob));
    EXPECT_EQ(fixture.drag(kBubbleBaseKnob, {0, 5}), kBubbleBaseDraggingKnob);
    EXPECT_EQ(fixture.drag(kBubbleBaseDraggingKnob, {0, 5}), kBubbleBaseDraggingKnob);
    EXPECT_EQ(fixture.drag(kBubbleBendKnob, {0, 5}), kBubbleBendKnob);
    EXPECT_EQ(fixture.drag(kBubbleBaseWidthKnob, {0, 5}), kBubbleBaseWidthKnob);
}

TEST(TextBubbleKnobs, theBaseRunsToACornerAndTurnsItOnTheNextMove)
{
    BubbleKnobFixture fixture(std::make_shared<CLVTextBubble>(), 0.5, 0);
    fixture.drag(kBubbleBaseKnob, {500, 0});
    EXPECT_EQ(fixture.bubble->positionAcrossFractTip(), 1);
    EXPECT_EQ(fixture.bubble->positionDownFractTip(), 0);
    EXPECT_EQ(fixture.bubble->edgeForTip(), kTextBubbleEdgeTop);
    EXPECT_EQ(fixture.controller.field, kTxtBubbleFieldAcross);
    fixture.drag(kBubbleBaseDraggingKnob, {0, 20});
    EXPECT_EQ(fixture.bubble->edgeForTip(), kTextBubbleEdgeRight);
    EXPECT_NEAR(fixture.bubble->positionDownFractTip(), 0.2, 1e-9);
    EXPECT_EQ(fixture.controller.field, kTxtBubbleFieldDown);

    // From the top-left corner downwards the base goes onto the left side near its top; a move
    // to the left from there leaves it.
    BubbleKnobFixture corner(std::make_shared<CLVTextBubble>(), 0, 0);
    corner.drag(kBubbleBaseKnob, {0, 10});
    EXPECT_EQ(corner.bubble->edgeForTip(), kTextBubbleEdgeLeft);
    EXPECT_NEAR(corner.bubble->positionDownFractTip(), 0.1, 1e-9);
    EXPECT_NEAR(corner.bubble->baseFractionAround(), 0.975, 1e-9);
    corner.drag(kBubbleBaseDraggingKnob, {-10, 0});
    EXPECT_NEAR(corner.bubble->positionDownFractTip(), 0.1, 1e-9);

    // With Shift it moves in steps of 1/32 of the way round.
    BubbleKnobFixture steps(std::make_shared<CLVTextBubble>(), 0.5, 0);
    steps.drag(kBubbleBaseKnob, {10, 0}, kBubbleKnobShift);
    EXPECT_EQ(steps.bubble->positionAcrossFractTip(), 0.5);
    steps.drag(kBubbleBaseDraggingKnob, {30, 0}, kBubbleKnobShift);
    EXPECT_EQ(steps.bubble->baseFractionAround(), 5.0 / 32);
}

TEST(TextBubbleKnobs, bendStopsAtSixtyAndBaseWidthAtZero)
{
    BubbleKnobFixture fixture(std::make_shared<CLVTextBubble>());
    fixture.bubble->setAngleFromNormalDegreesTip(0);
    fixture.dragTo(kBubbleBendKnob, {0, 300});
    EXPECT_EQ(fixture.bubble->angleBendDegreesTip(), -60);
    EXPECT_EQ(fixture.controller.field, kTxtBubbleFieldBend);
    fixture.dragTo(kBubbleBendKnob, {0, -300});
    EXPECT_EQ(fixture.bubble->angleBendDegreesTip(), 60);

    // The left edge's base width handle sits above the base: dragging it down past the base's
    // centre closes the base.
    fixture.drag(kBubbleBaseWidthKnob, {0, 100});
    EXPECT_EQ(fixture.bubble->baseWidthFractTip(), 0);
    EXPECT_EQ(fixture.controller.field, kTxtBubbleFieldBase);
    fixture.drag(kBubbleBaseWidthKnob, {0, -1000});
    EXPECT_NEAR(fixture.bubble->baseWidthFractTip(), (100.0 / 150) / 2, 1e-9);
}

TEST(TextBubbleKnobs, theRadiusKnobStaysWithinZeroAndHalfTheSmallerSide)
{
    BubbleKnobFixture fixture(std::make_shared<CLVRoundedTextBubble>());
    const Point radiusHandle = fixture.bubble->pointForKnob(kBubbleRadiusKnob);
    EXPECT_EQ(radiusHandle, (Point{10, 90}));
    EXPECT_EQ(fixture.bubble->knobUnderPoint(radiusHandle), kBubbleRadiusKnob);
    fixture.drag(kBubbleRadiusKnob, {-100, 100});
    EXPECT_EQ(fixture.bubble->radiusTextBubble(), 0);
    EXPECT_EQ(fixture.controller.field, kTxtBubbleFieldCorner);
    fixture.drag(kBubbleRadiusKnob, {500, -500});
    EXPECT_EQ(fixture.bubble->radiusTextBubble(), 50);
}

TEST(TextBubbleKnobs, aBubbleOfNoSizeKeepsItsTip)
{
    for (const auto &made : {std::shared_ptr<CLVTextBubble>(std::make_shared<CLVRoundedTextBubble>()),
                             std::shared_ptr<CLVTextBubble>(std::make_shared<CLVOvalTextBubble>()),
                             std::shared_ptr<CLVTextBubble>(std::make_shared<CLVShoutTextBubble>())}) {
        SCOPED_TRACE(made->graphicClass().name);
        BubbleKnobFixture fixture(made, 0, 0.3, {{10, 10}, {0, 0}});
        for (const Index knob : {kBubbleTipKnob, kBubbleBaseKnob, kBubbleBaseWidthKnob, kBubbleBendKnob}) {
            Point vector{7, -3};
            fixture.bubble->resizeByMovingKnob(knob, vector, kBubbleKnobShift);
            EXPECT_EQ(vector, (Point{}));
        }
        EXPECT_EQ(fixture.bubble->lengthFractTip(), 0.25);
        EXPECT_EQ(fixture.bubble->positionDownFractTip(), 0.3);
        EXPECT_EQ(fixture.bubble->baseWidthFractTip(), 0.1);
        const Rect bounds = fixture.bubble->textBoxPath().bounds();
        EXPECT_TRUE(std::isfinite(bounds.width()) && std::isfinite(bounds.minX()));
    }
}

TEST(TextBubbleKnobs, theOvalsBaseGlidesRoundAndItsWidthStopsAtThreeTenths)
{
    BubbleKnobFixture fixture(std::make_shared<CLVOvalTextBubble>(), 0.5, 0);
    auto &oval = dynamic_cast<CLVOvalTextBubble &>(*fixture.bubble);
    // Walk the base clockwise along the ellipse, well past what would be the box's corner.
    double previous = oval.baseFractionAround();
    for (int step = 0; step < 10; ++step) {
        double tangent = 0;
        (void)oval.ovalPointAtFraction(oval.baseFractionAround(), &tangent);
        fixture.drag(kBubbleBaseKnob, {12 * std::cos(tangent), 12 * std::sin(tangent)});
        EXPECT_GT(oval.baseFractionAround(), previous);
        previous = oval.baseFractionAround();
    }
    EXPECT_GT(previous, 0.25);
    fixture.drag(kBubbleBaseWidthKnob, {400, 400});
    fixture.drag(kBubbleBaseWidthKnob, {-400, -400});
    fixture.drag(kBubbleBaseWidthKnob, {400, -400});
    EXPECT_LE(oval.baseWidthFractTip(), 0.3);
    EXPECT_GE(oval.baseWidthFractTip(), 0);
}

TEST(TextBubbleKnobs, aTurnedBubbleFindsEachHandleWhereItIsDrawn)
{
    for (const auto &made : {std::shared_ptr<CLVTextBubble>(std::make_shared<CLVRoundedTextBubble>()),
                             std::shared_ptr<CLVTextBubble>(std::make_shared<CLVCloudTextBubble>()),
                             std::shared_ptr<CLVTextBubble>(std::make_shared<CLVOvalTextBubble>())}) {
        SCOPED_TRACE(made->graphicClass().name);
        BubbleKnobFixture fixture(made, 0, 0.5);
        fixture.bubble->setLengthFractTip(0.6);
        fixture.bubble->setBaseWidthFractTip(0.4);
        fixture.bubble->setRotateRadiansText(M_PI / 6);
        fixture.bubble->invalidateBubblePath();
        for (const Index knob : {kBubbleTipKnob, kBubbleBaseWidthKnob, kBubbleBaseKnob, kBubbleBendKnob}) {
            const Point point = fixture.bubble->pointForKnob(knob);
            EXPECT_EQ(fixture.bubble->knobUnderPoint(point), knob) << knob;
        }
        fixture.bubble->setSelected(true);
        EXPECT_TRUE(fixture.bubble->graphicIsUnderPoint(fixture.bubble->pointForKnob(kBubbleTipKnob)));
        EXPECT_TRUE(fixture.bubble->graphicIsUnderPoint({100, 50}));
        EXPECT_FALSE(fixture.bubble->graphicIsUnderPoint({1000, 1000}));
    }
}

TEST(TextBubbleKnobs, aRubberBandPicksOneKnobPerBubble)
{
    BubbleKnobFixture fixture(std::make_shared<CLVTextBubble>());
    fixture.bubble->setGraphicTag(41);
    const Point tip = fixture.bubble->pointForKnob(kBubbleTipKnob);
    // Around the tip handle and the top-left corner.
    const Rect band{{tip.x - 2, -2}, {4 - tip.x, tip.y + 4}};
    std::vector<CLVNode> nodes;
    fixture.bubble->selectNodes(nodes, band);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes.front().knobNode(), kBubbleTipKnob);
    fixture.bubble->selectNodes(nodes, band);
    EXPECT_EQ(nodes.size(), 1u);
    std::vector<CLVNode> none;
    fixture.bubble->selectNodes(none, {{500, 500}, {5, 5}});
    EXPECT_TRUE(none.empty());

    // The edge midpoint on the tip's side is no node to edit.
    CLVRoundedTextBubble rounded;
    EXPECT_FALSE(rounded.editKnobAllowedWithNodes(4, {}, nullptr));
    EXPECT_TRUE(rounded.editKnobAllowedWithNodes(2, {}, nullptr));
}

} // namespace
} // namespace velloran::test
