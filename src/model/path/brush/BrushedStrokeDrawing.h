// What a brushed path paints: every placed copy of its brush paths, laid once for a brush and a
// host path and kept by the path graphic from one redraw to the next, so that a redraw of an
// unchanged path only paints. The graphic checks madeFor at each redraw (its path is edited in
// place) and lays it again when the brush or the path changed.
#pragma once

#include "platform/BezierPath.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVBrush;
class CLVColorModification;
class CLVGraphicStyle;

class BrushedStrokeDrawing {
public:
    BrushedStrokeDrawing(std::shared_ptr<const CLVBrush> brush, const BezierPath &host);

    // Laid by this brush object along an equal path.
    [[nodiscard]] bool madeFor(const std::shared_ptr<const CLVBrush> &brush, const BezierPath &host) const;
    // Paints the copies into the current graphics context in the order they were laid, each
    // with its brush path's style or the host's as the brush's style says, both changed by the
    // colour modification when one is given.
    void draw(const CLVGraphicStyle *hostStyle, const CLVColorModification *colorModification) const;

private:
    struct PlacedCopy {
        BezierPath path;
        std::size_t brushPath = 0;
    };

    std::shared_ptr<const CLVBrush> brush_;
    BezierPath host_;
    std::vector<PlacedCopy> copies_;
};

} // namespace velloran
