/*
 * Sorts graphics by the ends of their drawing paths. The path geometry works on indexes alone, so
 * both functions depend on graphics[i] and paths[i] belonging together.
 */
#include "model/group/GraphicChain.h"

#include "geometry/PathChain.h"
#include "model/hosts/GroupDrawingHosts.h"

#include <algorithm>

namespace velloran {

namespace {

std::vector<BezierPath> chainDrawingPaths(const CLVGraphic::GraphicList &graphics)
{
    std::vector<BezierPath> paths;
    paths.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        auto *drawing = graphic->role<DrawingPathRole>();
        std::optional<BezierPath> path = drawing ? drawing->bezPathForDrawing() : std::nullopt;
        // A graphic without a path still gets an entry; skipping it would shift every later index
        // onto the wrong graphic.
        paths.push_back(path.value_or(BezierPath()));
    }
    return paths;
}

} // namespace

void orderGraphicsIntoChain(CLVGraphic::GraphicList &graphics, bool looseEnd)
{
    if (graphics.size() < 3)
        return;
    const std::vector<BezierPath> paths = chainDrawingPaths(graphics);
    const std::vector<Index> order = pathChainOrder(paths, looseEnd);
    CLVGraphic::GraphicList ordered;
    ordered.reserve(graphics.size());
    // An order of 0, 2, 1 turns A, B, C into A, C, B.
    for (const Index index : order)
        ordered.push_back(graphics[std::size_t(index)]);
    graphics = std::move(ordered);
}

void moveLooseEndGraphicToFront(CLVGraphic::GraphicList &graphics, std::vector<BezierPath> &paths)
{
    if (graphics.size() < 3 || graphics.size() != paths.size())
        return;
    const Index loose = looseEndPathIndex(paths);
    if (loose <= 0)
        return;
    const auto at = std::size_t(loose);
    // Rotating keeps the others in sequence: index 2 in A, B, C, D gives C, A, B, D. The paths
    // need the same rotation to stay paired.
    std::rotate(graphics.begin(), graphics.begin() + std::ptrdiff_t(at), graphics.begin() + std::ptrdiff_t(at) + 1);
    std::rotate(paths.begin(), paths.begin() + std::ptrdiff_t(at), paths.begin() + std::ptrdiff_t(at) + 1);
}

} // namespace velloran
