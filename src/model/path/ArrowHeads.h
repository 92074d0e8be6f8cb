// The geometry of arrow heads on a path, and their drawing: the outline of each of the 35
// standard forms or of a custom shape at a tip, where heads sit (front end, back end, every inner
// vertex), how far the line is shortened (or lengthened) under a head so that line and head meet,
// the rectangle the heads cover, and the heads drawn in the path's colours or their own style.
// The path graphic, its shadows, joins and tab leaders draw through these; the SVG and Keynote
// writers place the same outlines.
#pragma once

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QPainterPath>

#include <memory>
#include <optional>

namespace velloran {

class CLVColorModification;
class GraphicsContext;

// One head's outline with its tip at `tip`, pointing along `angle` (radians, out of the path):
// the custom shape of the position when it is on (the Standard position never takes one), else
// the standard form. arrowLineWidth is the width the heads are stroked with; with miterTip the
// diode forms draw their tip back so that the mitred corner ends on the path's end. Empty for a
// form code outside 0-34.
[[nodiscard]] BezierPath arrowHeadAt(const CLVArrow &arrow, Point tip, double angle, ArrowPosition position,
                                     double arrowLineWidth, bool miterTip = false);
// The tip of the diode forms (above).
[[nodiscard]] Point arrowDiodeTip(const CLVArrow &arrow, Point tip, double angle, double arrowLineWidth, bool miterTip);

// The head with its tip at the end point of element toIndex, aimed by element fromIndex (a
// curve's nearer control point, further points when it coincides with the tip). In Offset mode
// the tip moves by the offset. None when an index is outside the path or element toIndex closes
// a subpath. arrowLineWidth defaults to the path's own line width.
[[nodiscard]] std::optional<BezierPath> arrowOnPath(const CLVArrow &arrow, const BezierPath &path, Index toIndex,
                                                    Index fromIndex, ArrowPosition position,
                                                    std::optional<double> arrowLineWidth = std::nullopt,
                                                    bool miterTip = false);
// The front head and, with a head at each vertex, the vertex heads pointing back to the start;
// the back head and the vertex heads pointing along. None for fewer than two elements.
[[nodiscard]] std::optional<BezierPath> arrowsAtFrontEnd(const CLVArrow &arrow, const BezierPath &path,
                                                         std::optional<double> arrowLineWidth = std::nullopt,
                                                         bool miterTip = false);
[[nodiscard]] std::optional<BezierPath> arrowsAtBackEnd(const CLVArrow &arrow, const BezierPath &path,
                                                        std::optional<double> arrowLineWidth = std::nullopt,
                                                        bool miterTip = false);
// Every outline the arrow draws on the path as one: the ends that are on and the along shape.
// Empty when there is none.
[[nodiscard]] BezierPath arrowOutlineForPath(const CLVArrow &arrow, const BezierPath &path,
                                             std::optional<double> arrowLineWidth = std::nullopt, bool miterTip = false);

// How far the line is shortened under a head (negative: lengthened), the arrow's offset
// included: hostWidth and cap are the path's, arrowWidth the heads' line width.
[[nodiscard]] double arrowReliefFor(const CLVArrow &arrow, std::int32_t form, double hostWidth, double arrowWidth,
                                    ArrowPosition position, LineCap cap);
// The width the heads are stroked with on a path of the given style.
[[nodiscard]] double arrowLineWidthFor(const CLVArrow &arrow, const CLVGraphicStyle &hostStyle);
// The path to stroke under the heads: shortened (or lengthened) at each end that is on in
// Relief mode; the path itself when nothing applies or a walk meets a closing segment, a jump
// or runs out of path. The path's stroke settings are kept.
[[nodiscard]] BezierPath adjustReliefWithPath(const CLVArrow &arrow, const BezierPath &path,
                                              const CLVGraphicStyle &hostStyle);
// The rectangle the heads, along shapes and relief extensions cover; none when there is none.
[[nodiscard]] std::optional<Rect> arrowBoundsForPath(const CLVArrow &arrow, const BezierPath &path,
                                                     const CLVGraphicStyle &hostStyle);
// Draws the heads and along shapes into the context: in the host style's line colour (filled
// forms filled with it) or the arrow's own style passed through the colour modification. Nothing
// in outline mode. sizeFraction scales the heads (shadows draw them smaller).
void drawArrowsForPath(GraphicsContext &context, const CLVArrow &arrow, const BezierPath &path,
                       const CLVGraphicStyle &hostStyle, const CLVColorModification *colorModification,
                       double minLineWidth, double sizeFraction = 1.0);

// What a path's heads draw, made once and kept by the path graphic from one redraw to the next:
// the line stroked under the heads (relieved as adjustReliefWithPath relieves it) and the heads
// and along shapes ready for the painter, drawn exactly as drawArrowsForPath draws them at full
// size with no colour modification. Immutable once made, so copies of a graphic may share one.
// It holds what it was made from (the arrow and style themselves, a copy of the path) and
// answers whether it still fits: a path edited in place, another arrow or style, or another
// least line width calls for a new one.
class ArrowDrawing {
public:
    // The path is the drawn one, already in the host style's stroke settings.
    ArrowDrawing(std::shared_ptr<const CLVArrow> arrow, const BezierPath &path,
                 std::shared_ptr<const CLVGraphicStyle> hostStyle, double minLineWidth);

    [[nodiscard]] bool madeFor(const std::shared_ptr<const CLVArrow> &arrow, const BezierPath &path,
                               const std::shared_ptr<const CLVGraphicStyle> &hostStyle, double minLineWidth) const;
    [[nodiscard]] const BezierPath &line() const { return line_; }
    // The heads and along shapes, in the path's colours or the arrow's own style.
    void draw(GraphicsContext &context) const;

private:
    enum class Kind { None, PathColours, OwnStyle };

    std::shared_ptr<const CLVArrow> arrow_;
    BezierPath path_;
    std::shared_ptr<const CLVGraphicStyle> hostStyle_;
    double minLineWidth_;
    BezierPath line_;
    Kind kind_ = Kind::None;
    bool fills_ = false;
    // In the path's colours: the painter's outline and the settings it is stroked with. In the
    // arrow's own style: the outline itself, carrying that style's settings.
    QPainterPath headOutline_;
    BezierPath headSettings_;
    std::shared_ptr<const CLVGraphicStyle> ownStyle_;
};

// The style the heads are drawn in: the path's colours (filled with its line colour at the
// arrow's fraction of its width, the arrow style's miter limit), or the arrow's own style.
[[nodiscard]] CLVMutableGraphicStyle arrowHeadStyle(const CLVArrow &arrow, const CLVGraphicStyle &hostStyle);

// The real line ends, what arrowDecorationsOf answers for services that carry no decorations.
class ArrowDecorations;
[[nodiscard]] ArrowDecorations &lineEndArrowDecorations();

} // namespace velloran
