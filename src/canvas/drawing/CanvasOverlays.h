// What the canvas draws over the graphics while a gesture runs: the create session's overlay,
// the rubber band or lasso with the graphics it would select, the instant-alpha region, the zoom
// rectangle, the tool graphic of the rotate, insert-point or knife tool, and the picture of a
// selection being dragged. The gestures set these and clear them when they end; the drawing
// reads them.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QImage>

#include <memory>
#include <vector>

namespace velloran {

class CanvasSessionOverlay;
class CLVGraphic;

struct CanvasOverlays {
    // The running tool session (create or drag); none between sessions.
    std::shared_ptr<CanvasSessionOverlay> toolSession;
    // The graphics inside the rubber band or lasso being dragged, compared by identity.
    std::vector<std::shared_ptr<CLVGraphic>> rubberbandGraphics;
    BezierPath rubberbandPath;
    // The rubber band is a zoom rectangle.
    bool zoomDrag = false;
    BezierPath instantAlphaPath;
    // The line of the knife, the insert-point picker and the rotator's arm: each a graphic that
    // exists only while its tool's loop runs, and draws itself over the page breaks.
    std::shared_ptr<CLVGraphic> knife;
    std::shared_ptr<CLVGraphic> insertPicker;
    std::shared_ptr<CLVGraphic> rotator;
    // The picture of the selection being dragged (none while no drag shows one), drawn with its
    // bottom-left corner at the current image point.
    QImage dragImage;
    Point currentImagePoint;
};

} // namespace velloran
