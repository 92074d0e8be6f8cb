// The drawing marker: the page edges and centre lines a dragged selection's bounds snapped to,
// drawn as a strip along each across the page rectangle. Its found value holds flags, one per
// feature, combined with addSnapFound.
#pragma once

#include "model/graphic/CLVSnap.h"
#include "platform/BezierPath.h"

#include <cstdint>

namespace velloran {

class CLVDocument;
class GraphicViewHost;

inline constexpr std::uint32_t kDrawingSnapCenterX = 0x10000;
inline constexpr std::uint32_t kDrawingSnapCenterY = 0x20000;
inline constexpr std::uint32_t kDrawingSnapMinX = 0x40000;
inline constexpr std::uint32_t kDrawingSnapMinY = 0x80000;
inline constexpr std::uint32_t kDrawingSnapMaxX = 0x100000;
inline constexpr std::uint32_t kDrawingSnapMaxY = 0x200000;
inline constexpr std::uint32_t kDrawingSnapXFlags = kDrawingSnapCenterX | kDrawingSnapMinX | kDrawingSnapMaxX;
inline constexpr std::uint32_t kDrawingSnapYFlags = kDrawingSnapCenterY | kDrawingSnapMinY | kDrawingSnapMaxY;

class CLVSnapDrawing final : public CLVSnap {
public:
    // The marker of the drawing's canvas; the document gives the knob size (may be null), the
    // view is redrawn under the strips as they show or hide (may be null: nothing is redrawn).
    explicit CLVSnapDrawing(const CLVDocument *document, GraphicViewHost *view = nullptr)
        : document_(document), view_(view)
    {
    }

    [[nodiscard]] std::uint32_t drawingFlags() const { return std::uint32_t(snapKind()); }
    void addSnapFound(std::uint32_t flags) { setSnapFound(std::int32_t(drawingFlags() | flags)); }
    // The page (or drawing) whose edges were snapped to, and the whole drawing's bounds.
    void setDrawingReferenceRect(const Rect &page, const Rect &fullDrawing);
    [[nodiscard]] const Rect &pageRect() const { return pageRect_; }
    // Three knob half-widths.
    [[nodiscard]] double drawingGuideLineWidth() const;
    // Where the vertical (horizontal) line runs: the centre, else the max edge, else the min edge
    // of the page, an edge on the drawing's own edge moved half a strip inside; 0 for no flag.
    [[nodiscard]] double xDrawingSnap() const;
    [[nodiscard]] double yDrawingSnap() const;

    void drawSnap() override;
    // The strips over the lines.
    [[nodiscard]] Rect snapBounds() const;
    // A change of the show flag redraws the strips it leaves and those it shows, nothing else.
    void snapSnap(bool flag) override;

private:
    [[nodiscard]] double halfHandle() const;
    const CLVDocument *document_;
    GraphicViewHost *view_;
    // The strips the last show put on the view; empty while hidden.
    Rect shownStrips_ = kZeroRect;
    Rect pageRect_;
    Rect fullDrawingRect_;
    BezierPath snapPath_;
};

} // namespace velloran
