// The job that builds one abstract fill's cell map from the segment lists of the on-screen
// graphics, meant to run on a worker thread. The owner may ask it to stop at any time (an atomic
// flag read between graphics, between stages and between cells); it reads the map only once the
// job says it has finished, and then from one thread only.
#pragma once

#include "canvas/abstractfill/AbstractFillCellMap.h"
#include "model/graphic/CLVGraphicBSegs.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVBuildCellmapAbstractFill {
public:
    // Keeps the segment lists (which nothing else may touch while the job runs), the cell size
    // and the analysed rectangle.
    CLVBuildCellmapAbstractFill(std::vector<CLVGraphicBSegs> graphicBSegs, double cellSize, const Rect &analyzeBounds);

    // Builds the map: the graphics in order, then the redundant segments, the meetings and the
    // loose ends, each only while not cancelled. Sets isFinished() last, whether cancelled or not.
    void main();

    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    [[nodiscard]] bool isCancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    [[nodiscard]] bool isFinished() const { return finished_.load(std::memory_order_acquire); }

    // The region's outline around the point; none before the job finished, after a cancel, and
    // when the region is open. A map is traced once.
    [[nodiscard]] std::optional<BezierPath> abstractPathWithHitPoint(Point hitPoint);
    // The finished map (tests and benchmarks); null before.
    [[nodiscard]] CLVPathCellMapAbstractFill *pathCellMap() const { return isFinished() ? pathCellMap_.get() : nullptr; }

private:
    std::vector<CLVGraphicBSegs> graphicBSegs_;
    double cellSize_;
    Rect analyzeBounds_;
    std::unique_ptr<CLVPathCellMapAbstractFill> pathCellMap_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
};

} // namespace velloran
