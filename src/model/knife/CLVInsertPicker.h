// The insert tool's picker: a multi-knife in its own colour whose crossings become new vertices
// (each crossed path answers addVertexWithInsertPicker) instead of cuts.
#pragma once

#include "model/knife/CLVMultiKnife.h"

namespace velloran {

class CLVInsertPicker : public CLVMultiKnife {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    void initWithPoint(Point point, CLVDocument *document,
                       std::span<const std::shared_ptr<CLVGraphic>> onScreenSelectable = {}) override;

    [[nodiscard]] Point insertPoint() const { return cutPoint(); }
    [[nodiscard]] Index insertSegment() const { return cutSegment(); }
    // A square of 4 half handle widths on the insert point; empty without one.
    [[nodiscard]] Rect cutMarkRect() const override;
    [[nodiscard]] BezierPath cutMarkPath() const override;
};

} // namespace velloran
