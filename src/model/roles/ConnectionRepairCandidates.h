// The graphics a connector's end may move onto when the graphic it names no longer has a
// connection point where the end stands: the drawing's selectable graphics, gathered once for a
// whole pass of repairs and bucketed by their bounds, so that each end asks only the graphics
// around it rather than every graphic of the drawing (a drawing of thousands of connectors read
// in one pass stays linear). Nothing is gathered until an end first asks.
//
// The graphics must keep their bounds while the pass lasts: the repairs change only which point
// each end names.
#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velloran {

class CLVGraphic;

// An end this far past a graphic's bounds still stands on the graphic for a repair.
inline constexpr double kConnectionRepairMargin = 1;

class ConnectionRepairCandidates {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // `gather` lists the candidates in the order a search prefers them; `margin` widens each
    // graphic's bounds for the test that an end stands on it.
    ConnectionRepairCandidates(std::function<GraphicList()> gather, double margin);

    // Hands the candidates whose bounds, widened by the margin, hold the point to the visitor,
    // in the gathered order, until it answers true: thousands of graphics over one spot cost an
    // end that stops at the first of them nothing for the rest.
    void visitAround(Point point, const std::function<bool(const std::shared_ptr<CLVGraphic> &)> &visit);

private:
    void gatherOnce();
    [[nodiscard]] long long cellKey(long long column, long long row) const;

    std::function<GraphicList()> gather_;
    double margin_;
    bool gathered_ = false;
    GraphicList graphics_;
    std::vector<Rect> widened_;
    // Indexes into graphics_ by grid cell; graphics that span too many cells stand apart.
    std::unordered_map<long long, std::vector<std::size_t>> cells_;
    std::vector<std::size_t> spanning_;
    Rect extent_{};
    double cellSize_ = 1;
};

} // namespace velloran
