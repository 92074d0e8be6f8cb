// Where a window's rulers sit, why they are being redrawn, and how a grid linked to the rulers
// takes its spacing from their labels.
#pragma once

#include "model/hosts/RulerLinkedGrid.h"

#include "model/ruler/RulerLabels.h"
#include "platform/Geometry.h"

#include <vector>

namespace velloran {

class CLVLayer;

// Why a ruler is being redrawn; stored values.
enum RulerUpdateCause : int {
    RulerUpdateLiveResize = 3367,
    // The mouse is over the band of the window that the horizontal scroller occupies.
    RulerUpdateHorizontalScroller = 3368,
    RulerUpdateVerticalScroller = 3369,
    RulerUpdateOther = 3370,
};

// The tick stepper in the corner.
inline constexpr Size kRulerTickStepperSize{13, 15};
// The linked major grid's spacing while the horizontal ruler has fewer than two labels.
inline constexpr double kRulerFallbackGridSpacing = 10;
// Grid spacings at or below this are not set.
inline constexpr double kRulerMinGridSpacing = 0.001;

// The rulers' rectangles in the coordinates of the canvas's scroll view, whose size is host.
struct RulerRects {
    Rect corner;
    Rect horizontal;
    Rect vertical;
    // Centred in the corner when the corner is larger than the stepper; otherwise beyond the
    // corner's far edges, where the corner clips it away.
    Rect tickStepper;
};
[[nodiscard]] RulerRects rulerRectsForHost(Size host, double widthVerticalRuler, double heightHorizontalRuler);

// What the redraw cause reads of the application. Rectangles are in screen coordinates with y
// growing downwards; a missing scroller is the zero rectangle.
struct RulerCauseInput {
    bool eventInControllerWindow = true;
    bool canvasInLiveResize = false;
    int selectedTool = 0;
    Point mouse;
    Rect window;
    Rect verticalScroller;
    Rect horizontalScroller;
};
[[nodiscard]] RulerUpdateCause rulerUpdateCauseFor(const RulerCauseInput &input);

// The spacing, in points, between the first two labels of the horizontal ruler (sorted).
[[nodiscard]] double majorSpacingForGrid(const std::vector<RulerLabelSet::Label> &horizontalLabels,
                                         const CLVLayer *activeLayer);

// Sets the major spacing and the minor one (major × fraction); changes nothing and answers false
// when either would be 0.001 or less (or not finite).
bool linkGridSpacing(RulerLinkedGrid &grid, double majorSpacing, double minorFraction);

} // namespace velloran
