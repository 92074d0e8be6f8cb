/*
 * Runs the cell map's building stages one after another and publishes the result through an atomic
 * flag, which the tracing call tests before it touches the map.
 */
#include "canvas/abstractfill/CLVBuildCellmapAbstractFill.h"

namespace velloran {

CLVBuildCellmapAbstractFill::CLVBuildCellmapAbstractFill(std::vector<CLVGraphicBSegs> graphicBSegs, double cellSize,
                                                         const Rect &analyzeBounds)
    : graphicBSegs_(std::move(graphicBSegs)), cellSize_(cellSize), analyzeBounds_(analyzeBounds)
{
}

void CLVBuildCellmapAbstractFill::main()
{
    pathCellMap_ = std::make_unique<CLVPathCellMapAbstractFill>(analyzeBounds_, cellSize_, &cancelled_);
    CLVPathCellMapAbstractFill &map = *pathCellMap_;
    for (const CLVGraphicBSegs &graphic : graphicBSegs_) {
        if (isCancelled())
            break;
        map.loadGraphicBSegs(graphic);
    }
    if (!isCancelled())
        map.removeRedundantSegments();
    if (!isCancelled())
        map.analyzeCells();
    if (!isCancelled())
        map.cleanLooseEnds();
    // The release store pairs with the acquire load in isFinished(), so a thread that reads true
    // also sees the map pointer and all cells written above.
    finished_.store(true, std::memory_order_release);
}

std::optional<BezierPath> CLVBuildCellmapAbstractFill::abstractPathWithHitPoint(Point hitPoint)
{
    // A cancelled job also reports finished but may hold a half-built map, so both flags are
    // tested, isFinished() before the pointer is read.
    if (!isFinished() || isCancelled() || !pathCellMap_)
        return std::nullopt;
    return pathCellMap_->abstractPathWithHitPoint(hitPoint);
}

} // namespace velloran
