/*
 * Computes where the rulers go, classifies a redraw by the mouse position and the window's state,
 * and derives grid spacings from label texts. The functions keep no state: results depend on the
 * arguments, and only linkGridSpacing changes an object it is given.
 */
#include "model/ruler/RulerLayout.h"

#include "foundation/NumberText.h"
#include "model/layer/CLVLayer.h"

#include <cmath>

namespace velloran {

namespace {

// The tool whose tracking never scrolls: redraws under it are never scroller redraws.
constexpr int kRulerCauseToolWithoutScrolling = 1;

} // namespace

// Both rulers start where the corner ends. A host of 800 by 600 with 20-point rulers gives a
// horizontal ruler 780 long at x = 20 and a vertical one 580 long at y = 20. The host should be at
// least as large as the corner, since the lengths are plain differences.
RulerRects rulerRectsForHost(Size host, double widthVerticalRuler, double heightHorizontalRuler)
{
    RulerRects rects;
    rects.corner = Rect(0, 0, widthVerticalRuler, heightHorizontalRuler);
    const Rect &corner = rects.corner;
    rects.horizontal = Rect(corner.origin.x + corner.size.width, 0, host.width - corner.size.width, heightHorizontalRuler);
    rects.vertical = Rect(0, corner.origin.y + corner.size.height, widthVerticalRuler, host.height - corner.size.height);
    const Size stepper = kRulerTickStepperSize;
    // Both sides must be strictly larger. A corner of 20 by 20 puts the stepper at (3.5, 2.5); a
    // corner exactly 13 wide takes the other branch.
    if (corner.size.width > stepper.width && corner.size.height > stepper.height) {
        rects.tickStepper = Rect(corner.origin.x + corner.size.width / 2 - stepper.width / 2,
                                 corner.origin.y + corner.size.height / 2 - stepper.height / 2, stepper.width, stepper.height);
    } else {
        rects.tickStepper = Rect(corner.origin.x + corner.size.width + stepper.width,
                                 corner.origin.y + corner.size.height + stepper.height, stepper.width, stepper.height);
    }
    return rects;
}

// The first matching test decides, so a live resize is reported even while the tool without
// scrolling is selected.
RulerUpdateCause rulerUpdateCauseFor(const RulerCauseInput &input)
{
    if (!input.eventInControllerWindow)
        return RulerUpdateOther;
    if (input.canvasInLiveResize)
        return RulerUpdateLiveResize;
    if (input.selectedTool == kRulerCauseToolWithoutScrolling)
        return RulerUpdateOther;
    const Rect &w = input.window;
    // Each band stops short of the square where the scrollers meet. In a 1000 by 700 window at the
    // origin with scrollers 15 thick, the mouse at (990, 690) is in neither band and gives the
    // other cause.
    const double scrollerWidth = input.verticalScroller.size.width;
    const double scrollerHeight = input.horizontalScroller.size.height;
    // The bands along the window's bottom and right edges (y grows downwards here).
    const Rect bottomBand(w.origin.x, w.origin.y + w.size.height - scrollerHeight, w.size.width - scrollerWidth,
                          scrollerHeight);
    if (rectContainsPoint(bottomBand, input.mouse))
        return RulerUpdateHorizontalScroller;
    const Rect rightBand(w.origin.x + w.size.width - scrollerWidth, w.origin.y, scrollerWidth,
                         w.size.height - scrollerHeight);
    if (rectContainsPoint(rightBand, input.mouse))
        return RulerUpdateVerticalScroller;
    return RulerUpdateOther;
}

double majorSpacingForGrid(const std::vector<RulerLabelSet::Label> &horizontalLabels, const CLVLayer *activeLayer)
{
    if (horizontalLabels.size() < 2 || !activeLayer)
        return kRulerFallbackGridSpacing;
    // Read from the printed text, so the spacing carries the rounding of the labels. The absolute
    // difference below makes a reversed axis work too: 40 and 20 are 20 units apart.
    const double first = doubleValueOfText(horizontalLabels[0]->text());
    const double second = doubleValueOfText(horizontalLabels[1]->text());
    return activeLayer->clvScale().nativeLengthFromScaleLength(std::abs(second - first));
}

bool linkGridSpacing(RulerLinkedGrid &grid, double majorSpacing, double minorFraction)
{
    const double minor = majorSpacing * minorFraction;
    // Both spacings are tested before either is set, so a refusal leaves the grid untouched. A
    // major spacing of 10 with fraction 0.00005 gives 0.0005 and is refused. The negated
    // comparisons also catch NaN, and an infinite major spacing makes the minor one infinite or
    // NaN, so testing the minor one is enough.
    if (!(majorSpacing > kRulerMinGridSpacing) || !(minor > kRulerMinGridSpacing) || !std::isfinite(minor))
        return false;
    grid.setMajorGridSpacing({majorSpacing, majorSpacing});
    grid.setMinorGridSpacing({minor, minor});
    return true;
}

} // namespace velloran
