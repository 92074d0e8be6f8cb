// A grid pair for tests: switches the test sets, and a snap that moves the dragged point onto a
// square grid of the given spacing (nothing when the spacing is 0), recording each request.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GridPairHost.h"

#include <cmath>
#include <vector>

namespace velloran::test {

class FakeGridPair : public GridPairHost {
public:
    struct SnapCall {
        Point vector;
        Point fromPoint;
        Index snapRequest;
        std::uint64_t modifierFlags;
    };

    void snapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &graphic, std::uint64_t modifierFlags) override
    {
        calls.push_back({*vector, fromPoint, graphic.snapRequest(), modifierFlags});
        if (!(gridSpacing > 0))
            return;
        const Point target = fromPoint + *vector;
        *vector = Point{std::round(target.x / gridSpacing) * gridSpacing,
                        std::round(target.y / gridSpacing) * gridSpacing} - fromPoint;
    }
    [[nodiscard]] bool snapsToGrid() const override { return snapToGrid; }
    [[nodiscard]] bool snappingGuidesLayer() const override { return guidesLayer; }
    [[nodiscard]] bool snappingEnds() const override { return ends; }
    [[nodiscard]] bool snappingGuidelines() const override { return guidelines; }

    double gridSpacing = 0;
    bool snapToGrid = false;
    bool guidesLayer = false;
    bool ends = false;
    bool guidelines = false;
    std::vector<SnapCall> calls;
};

} // namespace velloran::test
