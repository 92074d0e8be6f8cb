// The outlines of strokes as the raster engine fills them, kept from one redraw to the next. A
// wide stroke costs the painter an outline made anew at every drawing (the offset curves, the
// joins, the caps and the dashes), about half of what a drawing of many stroked shapes takes on
// the screen; the canvas keeps those outlines here, so that its tiles after a zoom, its strips
// after a scroll and a graphic drawn again over several tiles make each only once.
//
// An outline is found by what it is made of: the path's elements, the pen's width, cap, join,
// miter limit and dashes, and the scale of the transform it is drawn under (the curves are
// flattened finer the more the stroke is magnified). A graphic that changes, a change of its
// style or a zoom therefore finds none of the outlines made before, and never a stale one; those
// age out, the least recently drawn first, once the outlines together take more than the budget.
//
// The outline is the one the painter makes itself for a pen that is not cosmetic and is wider
// than a pixel on the device: filling it with the pen's brush under the same transform gives the
// pixels of the stroke. For thinner pens, and for paths of separate straight lines, the engine
// draws the stroke another way; outlineFor gives none for them, and the caller strokes as ever.
// It gives none either for a solid stroke the first time it meets it: drawn on a banded image,
// the band threads stroke it side by side, and only a stroke drawn again (in the next tile, the
// next redraw) is worth an outline made on the painter's thread.
//
// Used by: GraphicsContext (drawing on raster targets once a cache is given it with
// useStrokeOutlineCache); the canvas owns one per view (CanvasViewDrawing). Main thread only.
#pragma once

#include "platform/RecentlyUsedEntries.h"

#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velloran {

class StrokeOutlineCache {
public:
    // Enough for the outlines of a drawing of tens of thousands of stroked shapes at one zoom
    // and the zoom before.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t(64) << 20;

    explicit StrokeOutlineCache(std::size_t budgetBytes = kDefaultBudgetBytes) : entries_(budgetBytes) {}
    StrokeOutlineCache(const StrokeOutlineCache &) = delete;
    StrokeOutlineCache &operator=(const StrokeOutlineCache &) = delete;

    // The outline, in the path's coordinates, that the engine fills for the stroke of the path
    // with the pen under the transform (to device pixels); made now when none is kept, but for a
    // solid stroke met for the first time. None when the engine would not outline the stroke (a
    // cosmetic pen, one a pixel wide or less, no pen, a path of separate lines), and for a solid
    // stroke the first time: the caller strokes it as ever.
    // The pointer holds until the next call.
    [[nodiscard]] const QPainterPath *outlineFor(const QPainterPath &path, const QPen &pen,
                                                 const QTransform &toDevice);

    // The scale the engine reads from a transform, for the flatness of curves and the width of
    // a pen on the device, and whether the transform keeps angles (no shear, no uneven scale).
    [[nodiscard]] static double deviceScale(const QTransform &transform, bool *keepsAngles = nullptr);

    void clear();
    void setBudget(std::size_t bytes);
    [[nodiscard]] std::size_t bytes() const { return entries_.bytes(); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    // Outlines made and outlines found kept, since the cache was made.
    [[nodiscard]] std::uint64_t made() const { return made_; }
    [[nodiscard]] std::uint64_t found() const { return found_; }

private:
    struct PenKey {
        double width = 0;
        double miterLimit = 0;
        double dashOffset = 0;
        Qt::PenStyle style = Qt::SolidLine;
        Qt::PenCapStyle cap = Qt::FlatCap;
        Qt::PenJoinStyle join = Qt::MiterJoin;
        QList<qreal> dashes;
        friend bool operator==(const PenKey &, const PenKey &) = default;
    };
    struct Entry {
        std::uint64_t hash = 0;
        double scale = 1;
        PenKey pen;
        std::vector<QPainterPath::Element> source;
        QPainterPath outline;
        std::size_t bytes = 0;
    };
    using Entries = RecentlyUsedEntries<Entry>;

    [[nodiscard]] static bool sameSource(const Entry &entry, const QPainterPath &path);
    // Takes a dropped entry out of the index.
    void forget(const Entry &entry);

    // The solid strokes met, by their hash: outlined the second time.
    SeenOnce metOnce_;
    Entries entries_;
    std::unordered_multimap<std::uint64_t, Entries::Iterator> index_;
    std::uint64_t made_ = 0;
    std::uint64_t found_ = 0;
};

} // namespace velloran
