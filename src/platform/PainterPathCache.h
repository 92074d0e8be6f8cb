// The painter's form of paths drawn again and again, kept from one redraw to the next. Drawing a
// graphic hands its path to Qt as a QPainterPath, made element by element from the BezierPath at
// every fill and stroke: a fifth of what the canvas's thread spends drawing a large drawing
// anew. The canvas keeps those here, so that a redraw, a zoom's pieces and a scroll's strips make
// each path's Qt form once.
//
// A path is found by its content stamp (BezierPath::contentStamp), which names what it holds for
// the program's life: a path that changes finds nothing kept, never a stale form, and copies of
// one path (a graphic and its undo) find the same. A form is kept the second time its path is
// drawn: work paths made anew at every drawing (a gradient's bands) are drawn once each and would
// push out the forms worth keeping. Forms kept age out, the least recently drawn first, once
// together they take more than the budget.
//
// The kept paths are this thread's. A painter that hands a path to other threads shares it only
// once its lazily made bounds are made, and each thread draws a copy of its own (BandedImage):
// Qt fills a path's caches lazily in data its copies share.
//
// Used by: GraphicsContext (once given one with useKeptPainterPaths); the canvas owns one per
// view (CanvasViewDrawing). Main thread only.
#pragma once

#include "platform/RecentlyUsedEntries.h"

#include <QPainterPath>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace velloran {

class BezierPath;

class PainterPathCache {
public:
    // The paths of a drawing of tens of thousands of shapes, a few hundred bytes each.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t(32) << 20;

    explicit PainterPathCache(std::size_t budgetBytes = kDefaultBudgetBytes) : entries_(budgetBytes) {}
    PainterPathCache(const PainterPathCache &) = delete;
    PainterPathCache &operator=(const PainterPathCache &) = delete;

    // The path as BezierPath::toQPainterPath makes it, made now when none is kept. The reference
    // holds until the next call.
    [[nodiscard]] const QPainterPath &pathFor(const BezierPath &path);

    void clear();
    void setBudget(std::size_t bytes);
    [[nodiscard]] std::size_t bytes() const { return entries_.bytes(); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    // Paths made into their Qt form and paths found kept, since the cache was made.
    [[nodiscard]] std::uint64_t made() const { return made_; }
    [[nodiscard]] std::uint64_t found() const { return found_; }

private:
    struct Entry {
        std::uint64_t stamp = 0;
        QPainterPath path;
        std::size_t bytes = 0;
    };
    using Entries = RecentlyUsedEntries<Entry>;

    // Stamps drawn once and not kept.
    SeenOnce seenOnce_;
    // The form of a path drawn once, made in storage kept from the last.
    QPainterPath scratch_;
    Entries entries_;
    std::unordered_map<std::uint64_t, Entries::Iterator> index_;
    std::uint64_t made_ = 0;
    std::uint64_t found_ = 0;
};

} // namespace velloran
