// The handles of a selected text area: the knob table upright and turned, arrows hit even when
// too low to be drawn, the corner arrow's room, the angle arc's span and the double click.
#include "support/FakeViewHost.h"

#include "text/area/CLVTextArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

// a = 4 (the fake controller's half handle width): arrows 12.16 x 10.
struct KnobAreaFixture {
    FakeViewHost view;
    FakeDocumentController controller{nullptr, &view};
    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();

    KnobAreaFixture(const Rect &box, double radians)
    {
        area->setHiddenBounds(box);
        area->setRotateRadiansText(radians);
        area->copyControllerTriad(&controller, nullptr);
    }
};

TEST(CLVTextAreaKnobs, theKnobTableUprightAndTurnedBy30Degrees)
{
    const Rect box{{100, 100}, {200, 80}};  // centre (200, 140)
    struct Row {
        Index knob;
        Point offset;
    };
    const Row rows[] = {
        {1, {-100, -40}}, {2, {0, -40}}, {3, {100, -40}}, {4, {-100, 0}}, {5, {100, 0}}, {6, {-100, 40}},
        {7, {0, 40}}, {8, {100, 40}}, {9, {100 - 4 - 12.16, 20}}, {10, {60, 40 - 4 - 10}},
        {11, {100 - 4 - 12.16, 40 - 4 - 10}}, {12, {80, 0}}, {0, {0, 0}},
    };
    for (const double radians : {0.0, std::numbers::pi / 6}) {
        KnobAreaFixture fixture(box, radians);
        EXPECT_EQ(fixture.area->nKnobs(), 12);
        for (const Row &row : rows) {
            SCOPED_TRACE(testing::Message() << "knob " << row.knob << " at " << radians << " rad");
            const double c = std::cos(radians), s = std::sin(radians);
            const Point expected{200 + c * row.offset.x - s * row.offset.y, 140 + s * row.offset.x + c * row.offset.y};
            const Point point = fixture.area->pointForKnob(row.knob);
            EXPECT_NEAR(point.x, expected.x, 1e-6);
            EXPECT_NEAR(point.y, expected.y, 1e-6);
            if (row.knob >= 1 && row.knob <= 8) {
                EXPECT_EQ(fixture.area->knobUnderPoint(point), row.knob);
            }
        }
    }
}

TEST(CLVTextAreaKnobs, arrowsAreHitWhenTooLowToBeDrawnAndTheCornerArrowNeedsRoom)
{
    // 30 points high: below 9 a = 36, so no arrows are drawn; the across arrow is still hit.
    KnobAreaFixture low({{0, 0}, {200, 30}}, 0);
    const Point across = low.area->pointForKnob(9);
    EXPECT_EQ(low.area->knobUnderPoint({across.x + 6, across.y}), 9);
    // Here the corner arrow reaches into the across arrow: it is neither drawn nor hit.
    EXPECT_FALSE(low.area->roomForCornerStretch());
    const Point corner = low.area->pointForKnob(11);
    EXPECT_NE(low.area->knobUnderPoint({corner.x + 5, corner.y + 5}), 11);

    KnobAreaFixture tall({{0, 0}, {200, 120}}, 0);
    EXPECT_TRUE(tall.area->roomForCornerStretch());
    const Point tallCorner = tall.area->pointForKnob(11);
    EXPECT_EQ(tall.area->knobUnderPoint({tallCorner.x + 5, tallCorner.y + 5}), 11);
}

TEST(CLVTextAreaKnobs, theAngleArcHidesOnLowBoxesAndItsDoubleClickNeedsATurn)
{
    // 0.2 h < 2 a = 8 for h below 40.
    EXPECT_EQ(KnobAreaFixture({{0, 0}, {200, 39}}, 0).area->angleHandleSpanDegrees(), 0);
    const double span = KnobAreaFixture({{0, 0}, {200, 80}}, 0).area->angleHandleSpanDegrees();
    EXPECT_NEAR(span, std::atan(80.0 / 400) * 180 / std::numbers::pi / 1.5, 1e-9);
    EXPECT_EQ(KnobAreaFixture({{0, 0}, {100, 400}}, 0).area->angleHandleSpanDegrees(), 15);

    KnobAreaFixture upright({{0, 0}, {200, 80}}, 0);
    const Point handle = upright.area->pointForKnob(12);
    EXPECT_EQ(upright.area->knobUnderPoint(handle), 12);
    EXPECT_EQ(upright.area->doubleClickClearStretchWithHitPoint(handle), 0);
    KnobAreaFixture turned({{0, 0}, {200, 80}}, 0.2);
    EXPECT_EQ(turned.area->doubleClickClearStretchWithHitPoint(turned.area->pointForKnob(12)), 12);
    const Point across = upright.area->pointForKnob(9);
    EXPECT_EQ(upright.area->doubleClickClearStretchWithHitPoint({across.x + 6, across.y}), 9);
}

} // namespace
} // namespace velloran::test
