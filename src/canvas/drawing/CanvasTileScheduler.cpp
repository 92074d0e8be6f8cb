#include "canvas/drawing/CanvasTileScheduler.h"

#include <algorithm>
#include <cmath>

namespace velloran {

CanvasTileScheduler::CanvasTileScheduler()
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (turn_)
            turn_();
    });
}

std::vector<QRegion> CanvasTileScheduler::tilesNearestFirst(const QRegion &region, double devicePixelRatio,
                                                            QPointF focus)
{
    std::vector<QRegion> tiles;
    if (region.isEmpty())
        return tiles;
    const double ratio = std::max(devicePixelRatio, 0.01);
    int side = std::max(16, int(std::lround(kTilePixels / ratio)));
    // Where the ratio allows, tiles end on whole device pixels too (a ratio of 1.5 gives tiles
    // of 86 points, 129 pixels), so that no pixel is shared by two tiles.
    for (int candidate = side; candidate < side + 16; ++candidate) {
        const double pixels = candidate * ratio;
        if (std::abs(pixels - std::round(pixels)) < 1e-6) {
            side = candidate;
            break;
        }
    }
    const QRect bounds = region.boundingRect();
    auto cellStart = [side](int value) { return value >= 0 ? value / side : -((-value + side - 1) / side); };
    struct Cell {
        double distance;
        QRegion part;
    };
    std::vector<Cell> cells;
    for (int row = cellStart(bounds.top()); row * side <= bounds.bottom(); ++row) {
        for (int column = cellStart(bounds.left()); column * side <= bounds.right(); ++column) {
            const QRect cell(column * side, row * side, side, side);
            QRegion part = region & cell;
            if (part.isEmpty())
                continue;
            const QPointF centre = QRectF(cell).center();
            cells.push_back({std::hypot(centre.x() - focus.x(), centre.y() - focus.y()), std::move(part)});
        }
    }
    std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) { return a.distance < b.distance; });
    tiles.reserve(cells.size());
    for (Cell &cell : cells)
        tiles.push_back(std::move(cell.part));
    return tiles;
}

void CanvasTileScheduler::schedule()
{
    if (!timer_.isActive())
        timer_.start();
}

CanvasTileScheduler::Turn::Turn(CanvasTileScheduler &scheduler, Kind kind) : scheduler_(scheduler), kind_(kind)
{
    clock_.start();
}

bool CanvasTileScheduler::Turn::mayStartTile() const
{
    if (kind_ == Kind::Unlimited || (kind_ == Kind::Progress && tiles_ == 0))
        return true;
    const double elapsed = double(clock_.nsecsElapsed()) / 1e6;
    return elapsed + scheduler_.longestTileMilliseconds_ <= scheduler_.budgetMilliseconds_;
}

void CanvasTileScheduler::Turn::tileStarted()
{
    lastMark_ = double(clock_.nsecsElapsed()) / 1e6;
}

void CanvasTileScheduler::Turn::tileDone()
{
    const double took = double(clock_.nsecsElapsed()) / 1e6 - lastMark_;
    scheduler_.longestTileMilliseconds_ = std::max(took, scheduler_.longestTileMilliseconds_ * 0.75);
    ++tiles_;
}

} // namespace velloran
