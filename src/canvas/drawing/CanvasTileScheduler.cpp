#include "canvas/drawing/CanvasTileScheduler.h"

#include <algorithm>
#include <cmath>

namespace velloran {

CanvasTileScheduler::CanvasTileScheduler()
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    sinceStart_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (turn_)
            turn_();
        lastTurnEnded_ = now();
    });
}

double CanvasTileScheduler::now() const
{
    return clock_ ? clock_() : double(sinceStart_.nsecsElapsed()) / 1e6;
}

bool CanvasTileScheduler::turnsUnderWay() const
{
    return scheduled() || (lastTurnEnded_ && now() - *lastTurnEnded_ < kTurnBudgetMilliseconds);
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

namespace {

// Where a side of the rect may be cut in two on a whole device pixel near its middle: the
// length of the first part, or 0 where none is whole.
int halfOnWholePixels(int length, double ratio)
{
    for (int half = length / 2; half > length / 2 - 16 && half > 0; --half) {
        const double pixels = half * ratio;
        if (std::abs(pixels - std::round(pixels)) < 1e-6)
            return half;
    }
    return 0;
}

} // namespace

std::vector<QRegion> CanvasTileScheduler::piecesOfTile(const QRegion &tile, double devicePixelRatio, QPointF focus,
                                                       const LeafCount &leavesMeeting) const
{
    std::vector<QRegion> pieces;
    const double ratio = std::max(devicePixelRatio, 0.01);
    const std::function<void(const QRegion &, std::ptrdiff_t)> cut = [&](const QRegion &piece, std::ptrdiff_t leaves) {
        const QRect bounds = piece.boundingRect();
        // A side is cut where both halves keep the smallest side, on a whole device pixel.
        const int halfWidth = bounds.width() * ratio >= 2 * kSmallestTilePixels ? halfOnWholePixels(bounds.width(), ratio) : 0;
        const int halfHeight = bounds.height() * ratio >= 2 * kSmallestTilePixels ? halfOnWholePixels(bounds.height(), ratio) : 0;
        if (leaves < 0 || (halfWidth == 0 && halfHeight == 0)
            || foreseenMilliseconds(std::size_t(leaves)) <= tileLimitMilliseconds_) {
            pieces.push_back(piece);
            return;
        }
        struct Part {
            double distance;
            QRegion part;
            std::ptrdiff_t leaves;
        };
        // The parts of the piece between the cuts at the xs and the ys, each with the leaves that
        // meet it; none where the leaves of one cannot be counted.
        const auto partsBetween = [&](const std::vector<int> &xs, const std::vector<int> &ys, std::vector<Part> &parts) {
            parts.clear();
            for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
                for (std::size_t column = 0; column + 1 < xs.size(); ++column) {
                    const QRect rect(QPoint(xs[column], ys[row]), QPoint(xs[column + 1] - 1, ys[row + 1] - 1));
                    QRegion part = piece & rect;
                    if (part.isEmpty())
                        continue;
                    const std::ptrdiff_t count = leavesMeeting(part.boundingRect());
                    if (count < 0)
                        return false;
                    const QPointF centre = QRectF(rect).center();
                    parts.push_back({std::hypot(centre.x() - focus.x(), centre.y() - focus.y()), std::move(part), count});
                }
            }
            return true;
        };
        const auto dearestOf = [](const std::vector<Part> &parts) {
            std::ptrdiff_t dearest = 0;
            for (const Part &part : parts)
                dearest = std::max(dearest, part.leaves);
            return dearest;
        };
        const std::vector<int> wholeWidth{bounds.left(), bounds.right() + 1};
        const std::vector<int> wholeHeight{bounds.top(), bounds.bottom() + 1};
        const std::vector<int> halvedWidth{bounds.left(), bounds.left() + halfWidth, bounds.right() + 1};
        const std::vector<int> halvedHeight{bounds.top(), bounds.top() + halfHeight, bounds.bottom() + 1};
        // A leaf costs much the same drawn in a piece as in the whole tile (the rasteriser takes
        // all of its outline), so what the parts meet in all is what they cost in all. Quarters
        // (a strip's halves) are taken where none meets more than half of the leaves. Where they
        // are not, the halves that part the leaves best (side by side or one over the other) are
        // taken where neither meets more than two thirds of them: the two cost at most a third
        // more than the whole, and the dearer of them at least a third less.
        std::vector<Part> parts;
        if (!partsBetween(halfWidth > 0 ? halvedWidth : wholeWidth, halfHeight > 0 ? halvedHeight : wholeHeight, parts)) {
            pieces.push_back(piece);
            return;
        }
        bool taken = dearestOf(parts) * 2 <= leaves;
        if (!taken && halfWidth > 0 && halfHeight > 0) {
            std::vector<Part> best;
            for (const bool acrossHeight : {true, false}) {
                std::vector<Part> halves;
                if (!partsBetween(acrossHeight ? wholeWidth : halvedWidth, acrossHeight ? halvedHeight : wholeHeight,
                                  halves)) {
                    pieces.push_back(piece);
                    return;
                }
                if (best.empty() || dearestOf(halves) < dearestOf(best))
                    best = std::move(halves);
            }
            if (dearestOf(best) * 3 <= leaves * 2) {
                parts = std::move(best);
                taken = true;
            }
        }
        if (!taken) {
            pieces.push_back(piece);
            return;
        }
        ++cuts_;
        std::stable_sort(parts.begin(), parts.end(), [](const Part &a, const Part &b) { return a.distance < b.distance; });
        for (const Part &part : parts)
            cut(part.part, part.leaves);
    };
    if (!tile.isEmpty())
        cut(tile, leavesMeeting(tile.boundingRect()));
    return pieces;
}

CanvasTileScheduler::Turn::Turn(CanvasTileScheduler &scheduler, Kind kind)
    : scheduler_(scheduler), kind_(kind), start_(scheduler.now())
{
}

double CanvasTileScheduler::Turn::elapsed() const
{
    return scheduler_.now() - start_;
}

bool CanvasTileScheduler::Turn::mayStart(double foreseen) const
{
    if (kind_ == Kind::Unlimited || (kind_ == Kind::Progress && tiles_ == 0 && !otherWork_))
        return true;
    return elapsed() + foreseen <= scheduler_.budgetMilliseconds_;
}

bool CanvasTileScheduler::Turn::mayStartTile() const
{
    return mayStart(scheduler_.longestTileMilliseconds_);
}

bool CanvasTileScheduler::Turn::mayStartTile(std::size_t leaves) const
{
    // A paint after a change of the frame waits for a later turn to measure tiles of it.
    if (kind_ == Kind::Paint && scheduler_.paintWaitsForMeasure_)
        return false;
    return mayStart(scheduler_.foreseenMilliseconds(leaves));
}

bool CanvasTileScheduler::Turn::mayDrawOverTurns() const
{
    return kind_ == Kind::Progress && scheduler_.budgetMilliseconds_ > 0 && elapsed() < scheduler_.budgetMilliseconds_;
}

double CanvasTileScheduler::Turn::millisecondsLeft() const
{
    if (kind_ == Kind::Unlimited || scheduler_.budgetMilliseconds_ <= 0)
        return -1;
    return std::max(0.0, scheduler_.budgetMilliseconds_ - elapsed());
}

bool CanvasTileScheduler::Turn::budgetSpent() const
{
    return kind_ != Kind::Unlimited && scheduler_.budgetMilliseconds_ > 0 && elapsed() >= scheduler_.budgetMilliseconds_;
}

void CanvasTileScheduler::Turn::tileStarted()
{
    lastMark_ = elapsed();
}

void CanvasTileScheduler::Turn::tileDone()
{
    const double took = elapsed() - lastMark_;
    scheduler_.longestTileMilliseconds_ = std::max(took, scheduler_.longestTileMilliseconds_ * 0.75);
    ++tiles_;
}

void CanvasTileScheduler::Turn::tileDone(std::size_t leaves)
{
    const double took = elapsed() - lastMark_;
    tileDone();
    if (kind_ != Kind::Paint)
        scheduler_.paintWaitsForMeasure_ = false;
    // A tile of few leaves (the canvas's edge, the window beyond it) costs mostly what any tile
    // costs, which says little of a leaf.
    if (leaves < kFewestLeavesMeasured)
        return;
    const double perLeaf = took / double(leaves);
    double &rate = scheduler_.millisecondsPerLeaf_;
    // The first measure replaces the guess; later ones move the rate by steps, so that one
    // tile slowed by the machine does not cut every tile after it.
    rate = scheduler_.perLeafMeasured_ ? 0.7 * rate + 0.3 * perLeaf : perLeaf;
    scheduler_.perLeafMeasured_ = true;
}

} // namespace velloran
