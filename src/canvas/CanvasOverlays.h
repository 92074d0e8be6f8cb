// What the canvas draws over the graphics while a gesture runs: the rubber band or lasso with
// the graphics it would select, the instant-alpha region, the zoom rectangle and the picture of
// a selection being dragged. The gestures set these; the drawing reads them.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QImage>

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

struct CanvasOverlays {
    // The graphics inside the rubber band or lasso being dragged, compared by identity.
    std::vector<std::shared_ptr<CLVGraphic>> rubberbandGraphics;
    BezierPath rubberbandPath;
    // The rubber band is a zoom rectangle.
    bool zoomDrag = false;
    BezierPath instantAlphaPath;
    // The picture of the selection being dragged (none while no drag shows one), drawn with its
    // bottom-left corner at the current image point.
    QImage dragImage;
    Point currentImagePoint;
};

} // namespace velloran
