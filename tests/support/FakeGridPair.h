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

    [[nodiscard]] std::uint32_t returnAndClearSnapState() override
    {
        ++snapStateClears;
        const std::uint32_t state = (snapToGrid ? 1u : 0u) | (guidesLayer ? 2u : 0u) | (ends ? 4u : 0u) | (guidelines ? 8u : 0u);
        snapToGrid = guidesLayer = ends = guidelines = false;
        return state;
    }
    void restoreSnapState(std::uint32_t state) override
    {
        ++snapStateRestores;
        snapToGrid = state & 1u;
        guidesLayer = state & 2u;
        ends = state & 4u;
        guidelines = state & 8u;
    }

    double gridSpacing = 0;
    int snapStateClears = 0;
    int snapStateRestores = 0;
    bool snapToGrid = false;
    bool guidesLayer = false;
    bool ends = false;
    bool guidelines = false;
    std::vector<SnapCall> calls;
};

} // namespace velloran::test
