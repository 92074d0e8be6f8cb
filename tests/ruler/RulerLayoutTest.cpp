/*
 * Checks the geometry around the rulers and the spacing they pass to a linked grid. A host size
 * and two thicknesses give the corner, both rulers and the tick stepper; the mouse position in the
 * window gives the cause of a redraw. For the grid, the first two label texts give the major
 * spacing, and the tick pattern's minor fraction of it gives the minor one.
 */
#include "model/ruler/RulerLayout.h"

#include "foundation/CLVUnits.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velloran;

namespace {

TEST(RulerLayout, RectanglesAndTheStepperInsideOrOutsideTheCorner)
{
    const RulerRects rects = rulerRectsForHost({500, 400}, 18, 20);
    EXPECT_EQ(rects.corner, Rect(0, 0, 18, 20));
    // Each ruler starts where the corner ends: 500 - 18 = 482 wide and 400 - 20 = 380 high.
    EXPECT_EQ(rects.horizontal, Rect(18, 0, 482, 20));
    EXPECT_EQ(rects.vertical, Rect(0, 20, 18, 380));
    // Centred in the corner: (18 - 13) / 2 and (20 - 15) / 2 are both 2.5.
    EXPECT_EQ(rects.tickStepper, Rect(2.5, 2.5, 13, 15));

    // A corner of exactly 13 × 15 is not larger than the stepper: it goes beyond the corner.
    const RulerRects small = rulerRectsForHost({500, 400}, 13, 15);
    // The origin is the corner's size plus the stepper's: 13 + 13 = 26 and 15 + 15 = 30.
    EXPECT_EQ(small.tickStepper, Rect(26, 30, 13, 15));
    EXPECT_FALSE(rectsIntersect(small.tickStepper, small.corner));
    // Being wider than the stepper is not enough; the corner must exceed it in both directions.
    // Here x is 14 + 13 = 27.
    EXPECT_EQ(rulerRectsForHost({500, 400}, 14, 15).tickStepper.origin, Point(27, 30));
}

TEST(RulerLayout, RedrawCauseBands)
{
    RulerCauseInput input;
    input.window = Rect(100, 50, 800, 600); // right edge 900, bottom edge 650
    // The scrollers lend their thickness to the bands: the bottom one starts at 650 - 15 = 635 and
    // the right one at 900 - 15 = 885. Where the two bands cross, neither counts.
    input.verticalScroller = Rect(0, 0, 15, 500);
    input.horizontalScroller = Rect(0, 0, 700, 15);
    const struct {
        const char *name;
        Point mouse;
        RulerUpdateCause cause;
    } rows[] = {
        {"bottom band", {300, 640}, RulerUpdateHorizontalScroller},
        {"bottom band, under the vertical scroller", {890, 640}, RulerUpdateOther},
        {"right band", {890, 300}, RulerUpdateVerticalScroller},
        {"above the bottom band", {300, 634}, RulerUpdateOther},
        {"middle", {500, 300}, RulerUpdateOther},
        {"outside the window", {50, 640}, RulerUpdateOther},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        input.mouse = row.mouse;
        EXPECT_EQ(rulerUpdateCauseFor(input), row.cause);
    }
    // From here the input keeps its earlier settings, so each check shows what overrides the last:
    // a selected tool hides the scroller band, live resize wins over the tool, and an event from
    // another window wins over both.
    input.mouse = {300, 640};
    input.selectedTool = 1;
    EXPECT_EQ(rulerUpdateCauseFor(input), RulerUpdateOther);
    input.canvasInLiveResize = true;
    EXPECT_EQ(rulerUpdateCauseFor(input), RulerUpdateLiveResize);
    input.eventInControllerWindow = false;
    EXPECT_EQ(rulerUpdateCauseFor(input), RulerUpdateOther);

    // Without scrollers the bands have no thickness, so a point one unit above the bottom edge is
    // in none.
    RulerCauseInput noScrollers;
    noScrollers.window = Rect(0, 0, 100, 100);
    noScrollers.mouse = {50, 99};
    EXPECT_EQ(rulerUpdateCauseFor(noScrollers), RulerUpdateOther);
}

// Keeps the last spacings it was given. The start value of -1 cannot come from an accepted
// spacing, so it shows that a setter was not called.
class RecordingLinkedGrid final : public RulerLinkedGrid {
public:
    void setMajorGridSpacing(Size spacing) override { major = spacing; }
    void setMinorGridSpacing(Size spacing) override { minor = spacing; }
    Size major{-1, -1};
    Size minor{-1, -1};
};

RulerLabelSet::Label rulerLayoutLabel(const char *text)
{
    auto label = std::make_shared<CLVRulerText>();
    label->setText(QString::fromLatin1(text));
    return label;
}

TEST(RulerLayout, LinkedGridSpacingFromTheFirstTwoLabels)
{
    CLVLayer layer;
    layer.clvScale().setUnits(CLVUnits::unitsFromIndex(kUnitsInches));
    // With fewer than two labels there is no distance to measure, and 10 is used.
    EXPECT_EQ(majorSpacingForGrid({}, &layer), 10);
    EXPECT_EQ(majorSpacingForGrid({rulerLayoutLabel("1.0")}, &layer), 10);
    // The difference of the texts is one inch, 72 points. Its sign is dropped, so falling labels
    // work as well.
    EXPECT_DOUBLE_EQ(majorSpacingForGrid({rulerLayoutLabel("2.0"), rulerLayoutLabel("1.0")}, &layer), 72);

    RecordingLinkedGrid grid;
    EXPECT_TRUE(linkGridSpacing(grid, 72, 0.25));
    EXPECT_EQ(grid.major, Size(72, 72));
    // 72 × 0.25 = 18, the same in both directions.
    EXPECT_EQ(grid.minor, Size(18, 18));

    const struct {
        const char *name;
        double major;
        double fraction;
    } unchanged[] = {{"major at the limit", 0.001, 1},
                     {"minor at the limit", 0.01, 0.1},
                     {"not finite", std::numeric_limits<double>::infinity(), 0.5},
                     {"not a number", std::numeric_limits<double>::quiet_NaN(), 0.5}};
    for (const auto &row : unchanged) {
        SCOPED_TRACE(row.name);
        RecordingLinkedGrid untouched;
        EXPECT_FALSE(linkGridSpacing(untouched, row.major, row.fraction));
        EXPECT_EQ(untouched.major, Size(-1, -1));
    }
}

} // namespace
