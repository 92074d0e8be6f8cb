// What a path's arrow heads add to its drawing and bounds. The built-in answer is the real line
// ends of ArrowHeads.h; shadow drawing asks it for the heads along a shadow's outline (at a
// fraction of their size, in the shadow's colour) and the SVG writer for the shapes along a path.
// A document's services may carry other decorations (DocumentServices::arrows): tests put in a
// double that records the calls. The base class itself draws nothing.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>

namespace velloran {

class CLVArrow;
class CLVColorModification;
enum class ArrowPosition : std::int32_t;
class CLVGraphicStyle;
struct DocumentServices;

class ArrowDecorations {
public:
    virtual ~ArrowDecorations() = default;
    // The heads along the path in the style's colours (line and fill), scaled by sizeFraction.
    virtual void drawArrowsForPath(const CLVArrow &arrow, const BezierPath &path, const CLVGraphicStyle &style,
                                   const CLVColorModification *colorModification, double minLineWidth,
                                   double sizeFraction)
    {
        (void)arrow, (void)path, (void)style, (void)colorModification, (void)minLineWidth, (void)sizeFraction;
    }
    // The rectangle the heads cover; none adds nothing.
    [[nodiscard]] virtual std::optional<Rect> arrowBoundsForPath(const CLVArrow &arrow, const BezierPath &path,
                                                                 const CLVGraphicStyle &hostStyle, double minLineWidth)
    {
        (void)arrow, (void)path, (void)hostStyle, (void)minLineWidth;
        return std::nullopt;
    }
    // The custom shape the arrow repeats along the path, all its copies as one outline at the
    // arrow's size; none when the arrow repeats no shape (the SVG writer writes it beside the path).
    [[nodiscard]] virtual std::optional<BezierPath> customShapesAlongPath(const CLVArrow &arrow, const BezierPath &path)
    {
        (void)arrow, (void)path;
        return std::nullopt;
    }
    // The outline of one head with its tip at the point, pointing along the angle (radians):
    // the position's custom shape when it is on, else the standard form (readers turn a head
    // into a custom shape with it). None when no heads are drawn.
    [[nodiscard]] virtual std::optional<BezierPath> arrowHeadOutline(const CLVArrow &arrow, Point tip, double angle,
                                                                     ArrowPosition position, double arrowLineWidth)
    {
        (void)arrow, (void)tip, (void)angle, (void)position, (void)arrowLineWidth;
        return std::nullopt;
    }
};

// The decorations of these services; the real line ends when they carry none.
[[nodiscard]] ArrowDecorations &arrowDecorationsOf(const DocumentServices &services);

} // namespace velloran
