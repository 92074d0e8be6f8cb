// The import analysis of an opened DXF drawing: where its graphics lie, as counts on a grid of
// bins over the union of their bounds. The DXF load operation makes it on the loading thread
// from the layers' graphics; the analysis sheet (ui/dxfanalysis) shows it as a density map and
// reads it only. Complete at construction and never changed afterwards, so it may be handed to
// the main thread once the operation has finished.
//
// The grid has 15 bins on the drawing's shorter side and 15 to 75 on the longer one, in
// proportion; row 0 lies at the smallest document y (the top of the drawing). Each graphic is
// sampled from its own top-left corner in steps of one bin, so a graphic narrower than a bin
// counts in the bin of its left edge only.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVLayer;

// The bins on the shorter side of the drawing, and the most on the longer one.
inline constexpr std::int64_t kBoundsAnalysisShortSideBins = 15;
inline constexpr std::int64_t kBoundsAnalysisLongSideMaxBins = 75;

class CLVBoundsAnalysis {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // The analysis of the top-level graphics (groups are counted by their members). No graphics:
    // no bins and the zero rectangle as full bounds.
    explicit CLVBoundsAnalysis(const GraphicList &graphics);
    // The same of the graphics of the lists in turn, as one list of them all would give: a
    // drawing's layers' own lists, with no list of every graphic made beside them.
    [[nodiscard]] static CLVBoundsAnalysis ofGraphicLists(const std::vector<const GraphicList *> &lists);

    [[nodiscard]] std::int64_t binsAcross() const { return binsAcross_; }
    [[nodiscard]] std::int64_t binsDown() const { return binsDown_; }
    // The union of the graphics' bounds, in document points.
    [[nodiscard]] const Rect &fullEnclosingBounds() const { return fullEnclosingBounds_; }
    // How many non-group graphics the analysed ones hold. The analysis keeps none of them: a
    // drawing's analysis would otherwise hold a second list of all its graphics, and keep those
    // deleted since.
    [[nodiscard]] std::size_t expandedGraphicCount() const { return expandedGraphicCount_; }

    // The largest count of any bin; 0 without bins.
    [[nodiscard]] std::uint64_t maxCount() const;
    // The count shown for a bin: its own when non-zero; else the weakest of the nearest counts
    // to its right, left, above and below, each 0 when it meets none before the grid's edge, so
    // that holes inside the drawing are filled and empty bins open to any side stay empty. 0 for
    // a bin outside the grid.
    [[nodiscard]] std::uint64_t countAtDown(std::int64_t row, std::int64_t column) const;
    // The bin's own count (0 outside the grid).
    [[nodiscard]] std::uint64_t binCount(std::int64_t row, std::int64_t column) const;

    // The grid size for full bounds of that size: 15 on the shorter side, trunc(15 x ratio)
    // bounded to 15 ... 75 on the longer, 15 x 15 for a square or a longer side of 0.01 or less.
    struct GridSize {
        std::int64_t across = 0;
        std::int64_t down = 0;
    };
    [[nodiscard]] static GridSize gridSizeForBounds(Size size);

private:
    // Of a fresh analysis (of no graphics).
    void analyzeGraphicLists(const std::vector<const GraphicList *> &lists);
    // Counts each of the non-group graphics in the bins its bounds sample.
    void analyzeGraphics(const std::vector<CLVGraphic *> &graphics);
    [[nodiscard]] std::uint64_t nearestCount(std::int64_t row, std::int64_t column, std::int64_t rowStep,
                                             std::int64_t columnStep) const;

    std::size_t expandedGraphicCount_ = 0;
    // binsAcross_ x binsDown_ counts by rows: row r, column c at r x binsAcross_ + c.
    std::vector<std::uint64_t> densityOfGraphics_;
    std::int64_t binsAcross_ = 0;
    std::int64_t binsDown_ = 0;
    Rect fullEnclosingBounds_;
};

// The analysis of the layers' graphics, the layers in order.
[[nodiscard]] std::shared_ptr<CLVBoundsAnalysis> boundsAnalysisOfLayers(const std::vector<std::shared_ptr<CLVLayer>> &layers);

} // namespace velloran
