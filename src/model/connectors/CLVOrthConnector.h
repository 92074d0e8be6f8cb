// CLVOrthConnector: a connector whose path runs in horizontal and vertical segments. This holds
// what the text link builds on: the class and its stored form (the connector's, under its own
// class name), its three-segment default, grid snapping at every point and the clean-up that
// ends a creation. The orthogonal point moves, corner shapes and editing commands grow here.
#pragma once

#include "model/connectors/CLVConnector.h"
#include "model/shapes/ShapeClassNames.h"

namespace velloran {

// Two coordinates closer than this count as the same x or y.
inline constexpr double kOrthogonalTolerance = 0.01;

class CLVOrthConnector : public CLVConnector {
public:
    CLVOrthConnector() = default;
    explicit CLVOrthConnector(const CLVGraphic &source) : CLVConnector(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The graphic as an orthogonal connector (text link paths included); null for other graphics.
    [[nodiscard]] static CLVOrthConnector *asOrthConnector(CLVGraphic *graphic);
    // The step (x, y+h), (x+w/2, y+h), (x+w/2, y+2h), (x+w, y+2h) in the bounds inset by half
    // the line width; width 0 gives 140 by 75.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultOrthConnectorWithBounds(const CLVGraphicClass &graphicClass,
                                                                                 const Rect &bounds);

    [[nodiscard]] bool gridSnapAppliesAtIndex(Index) const override { return true; }
    [[nodiscard]] std::int32_t pathConstraint() const override { return 1; }
    [[nodiscard]] bool acceptsMultiSegmentCreate() const override { return true; }
    // Ends a creation: points that repeat their predecessor, and the middle of three points in
    // one straight run, are dropped.
    void lastPointBezInView(BezierCreationHost *view) override;
    // Point k+1 is worth keeping after point k: distinct from it, and a turn (or the last point).
    [[nodiscard]] bool pointsNonlinearAndDistinctFromIndex(Index k) const;
    // Each segment from the first made exactly horizontal or vertical, alternating.
    void checkOrthogonal() override;
};

} // namespace velloran
