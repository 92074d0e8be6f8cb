// What the snapping engine of the drawing's grid pair asks of the canvas it snaps on: the
// graphics on screen that offer vertices or guidelines or show at all, the canvas's snap markers by kind (made on first use
// through the canvas's snap factory), hiding every marker, the visible rectangle and a redraw of
// the marks. The canvas answers it from its model roles (canvas/roles/CanvasModelRoles), handed
// out by GraphicViewHost::asSnapCanvasRole; without it the engine snaps to the grids only.
#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVSnap;

// The snap markers a canvas keeps, one of each kind.
enum class SnapObjectKind : std::uint8_t {
    Drawing,
    Vertex,
    HorizontalGuide,
    VerticalGuide,
    Orient,
    List,
};
inline constexpr std::size_t kSnapObjectKindCount = 6;

class SnapCanvasRole {
public:
    // The graphics on screen whose vertices may be snapped to, in drawing order.
    [[nodiscard]] virtual const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVertexGraphics() = 0;
    // The graphics on screen that offer guidelines, and every graphic visible, in drawing order.
    [[nodiscard]] virtual const std::vector<std::shared_ptr<CLVGraphic>> &onScreenGuidelineGraphics() = 0;
    [[nodiscard]] virtual const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVisibleGraphics() = 0;
    // The canvas's marker of the kind; none when the canvas cannot make one.
    [[nodiscard]] virtual CLVSnap *snapMarker(SnapObjectKind kind) = 0;
    // Every marker stops showing.
    virtual void clearSnaps() = 0;
    // The part of the drawing the window shows, in document points.
    [[nodiscard]] virtual Rect visibleSnapRect() const = 0;
    // The marks changed: the canvas draws them again.
    virtual void snapMarksChanged() = 0;

protected:
    ~SnapCanvasRole() = default;
};

} // namespace velloran
