// The canvas's drawn cursor crosses. While the document's cursor mode is not 0 the canvas draws
// lines through up to eight points: slot 0 follows the pointer, the others are placed by tools (a
// rubber band's anchor, the corner of a shape being drawn, cut points). This class keeps which
// slots are shown and where; the view turns each change into repaints of the lines' bands.
#pragma once

#include "platform/Geometry.h"

#include <array>

namespace velloran {

// How wide the cursor lines are drawn, as factors of the line-width unit: the pointer's lines
// and the further lines, each 1.5 times wider with the contrast line under them. The factory
// values stand until the preferences supply the user's.
struct CursorLineSettings {
    double primaryWidth = 0.75;
    double secondaryWidth = 0.5;
    bool drawContrast = false;
};

// The cursor line-width unit in document points: 0.08 of 16 screen points at the zoom factor.
[[nodiscard]] double cursorLineWidthUnit(double zoomFactor);
// Half the width of the band a slot's lines cover, in document points.
[[nodiscard]] double cursorBandHalfWidth(int slot, double zoomFactor, const CursorLineSettings &settings);

class CanvasCursorSlots {
public:
    static constexpr int kSlotCount = 8;

    // Out-of-range slots are never shown.
    [[nodiscard]] bool shown(int slot) const;
    [[nodiscard]] Point point(int slot) const;
    void show(int slot, Point point);
    void hide(int slot);
    // How many slots are drawn: those shown from slot 0 up to the first hidden one.
    [[nodiscard]] int drawnSlotCount() const;

    // The corner of the rectangle nearest the point (the nearer vertical and the nearer
    // horizontal edge; on a tie the greater coordinate), and the corner opposite it.
    [[nodiscard]] static std::array<Point, 2> nearestAndOppositeCorners(Point point, const Rect &rect);

private:
    [[nodiscard]] static bool validSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

    std::array<bool, kSlotCount> shown_{};
    std::array<Point, kSlotCount> points_{};
};

} // namespace velloran
