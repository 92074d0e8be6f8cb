// Guide lines: the straight lines pulled out of the rulers that graphics snap to. CLVGuideLine is
// a line with nearly every capability switched off; CLVVerticalGuide sits at one x position and
// CLVHorizontalGuide at one y position. Whatever its two stored points, an axis guide is drawn,
// bounded and hit across the whole extent of its canvas view, and it moves only across its own
// direction. Its stored end points are rewritten to the view's extent whenever it is drawn,
// bounded or placed; a guide without a view uses the zero rectangle.
//
// A guide draws as a thin line whose width follows the handle size, not its style, and when
// selected shows one small hexagonal marker near the visible area's edge instead of end handles.
// Off the active layer only that marker selects it.
//
// The horizontal guide is the vertical one with x and y exchanged: the axis operations are written
// once in the vertical guide's frame and the horizontal guide swaps its coordinates in and out.
//
// The implementation is split: CLVGuideLine.cpp (classes, capabilities, drawing) and
// CLVGuideLineAxes.cpp (the axis guides' moves, bounds, marker and grid snap).
#pragma once

#include "model/guides/GuideLineRole.h"
#include "model/line/CLVLine.h"

namespace velloran {

class CLVGraphicStyle;

inline constexpr char kCLVVerticalGuideClassName[] = "CLVVerticalGuide";
inline constexpr char kCLVHorizontalGuideClassName[] = "CLVHorizontalGuide";

class CLVGuideLine : public CLVLine, public GuideLineRole {
public:
    CLVGuideLine() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == GuideLineRole::kRoleId ? roleAs<GuideLineRole>(this) : CLVLine::roleFor(id);
    }
    [[nodiscard]] GuideDirection guideDirection() const override { return GuideDirection::Free; }

    // Line width 0.5, the theme's guides colour, line on, fill off, butt caps.
    [[nodiscard]] static std::shared_ptr<const CLVGraphicStyle> guideLineStyle();
    // A new guide of the class from start to end with the guide style and the shared default arrow.
    [[nodiscard]] static std::shared_ptr<CLVGuideLine> defaultLineWithZone(const CLVGraphicClass &graphicClass,
                                                                         Point start, Point end);

    // Moves the guide to the position across its direction (x of a vertical guide, y of a
    // horizontal one); nothing in the plain guide line.
    void setPosition(double position) override;
    // The grid snap of a drag along the guide's free axis: the dragged point's new place, with
    // the vector corrected to reach it. The plain guide line answers the zero point and leaves the
    // vector alone.
    [[nodiscard]] virtual Point snapVectorPointer(Point *vector, Point fromPoint, Point gridOrigin, double spacing);

    // The drawing path with the line width 0.25 half handle widths and the dash pattern; no fill,
    // shadow, arrow, annotation or brush.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    // The line width a guide strokes with, whatever its style: a quarter of the half handle width.
    [[nodiscard]] double guideDrawnLineWidth() const;

    [[nodiscard]] Index loadTangentCheckAngle(double *, const CLVBezSegment *, Point, Index, Point) override { return 0; }
    [[nodiscard]] bool hasContent(std::int32_t) override { return false; }
    [[nodiscard]] std::int32_t primaryContentMetric() override { return 5; }
    [[nodiscard]] double metricForContent(std::int32_t) override { return 0; }
    [[nodiscard]] const CLVGraphicClass *conversionClassForRotation() const override;

    // --- capabilities ----------------------------------------------------------------------------

    [[nodiscard]] bool acceptsSelectAllSelect() const override { return true; }
    [[nodiscard]] bool acceptsConvertToFilledShape() const override { return false; }
    [[nodiscard]] bool acceptsExtendOrTrim() const override { return false; }
    [[nodiscard]] bool acceptsShadow() const override { return false; }
    [[nodiscard]] bool acceptsKnife() override { return false; }
    [[nodiscard]] bool hasLastTickledVertex() const override { return false; }
    [[nodiscard]] bool acceptsTextInsert() const override { return false; }
    [[nodiscard]] bool acceptsTextAttach() const override { return false; }
    [[nodiscard]] bool acceptsReversePath() const override { return false; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] bool acceptsDoubleVertices() const override { return false; }
    [[nodiscard]] bool acceptsMultiSegmentCreate() const override { return false; }
    [[nodiscard]] bool acceptsGradientFill() const override { return false; }
    [[nodiscard]] bool acceptsRotationTransform() const override { return false; }
    [[nodiscard]] bool acceptsCenterLock() const override { return false; }
    [[nodiscard]] bool acceptsLengthLock() const override { return false; }
    [[nodiscard]] bool acceptsAngleLock() const override { return false; }
    [[nodiscard]] bool acceptsCombine() const override { return false; }
    [[nodiscard]] bool acceptsCrossOver() const override { return false; }
    [[nodiscard]] bool acceptsHalveVertices() const override { return false; }
    [[nodiscard]] bool acceptsArrow() const override { return false; }
    [[nodiscard]] bool acceptsBrush() const override { return false; }
    [[nodiscard]] bool acceptsArrowForm(int) const override { return false; }
    [[nodiscard]] bool acceptsAnnotation() const override { return false; }
    [[nodiscard]] bool acceptsRubberbandSelect() const override { return false; }

protected:
    // The view's bounds, as the canvas gives them to creation (zero without such a view), and the
    // visible part of the drawing (zero without one).
    [[nodiscard]] Rect guideViewBounds() const;
    [[nodiscard]] Rect guideVisibleRect() const;
    // The window's half handle width; 0 without a window.
    [[nodiscard]] double guideHalfHandleWidth() const;
};

// What the vertical and horizontal guides share. Its operations are written in the vertical
// guide's frame; the horizontal guide exchanges x and y around them.
class CLVAxisGuide : public CLVGuideLine {
public:
    // The x of a vertical guide's first point; the y of a horizontal one's.
    [[nodiscard]] double guidePosition() const;
    void setPosition(double position) override;
    // Moves only across the guide: the component along it is dropped.
    void moveBy(double dx, double dy) override;
    void moveBoundsWithVector(double dx, double dy) override;
    // The caller's vector loses its component along the guide before the move, and sees that.
    void movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // Only the coordinate across the guide of a move-to or line-to element is replaced; out of
    // range, curve and close elements are ignored, and nothing is invalidated.
    void movePointAtIndexToPoint(Index index, Point point);

    // A line of zero width through the guide's position spanning the view.
    Rect generateHiddenBounds() override;
    // The stored path, first stretched across the view.
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override;
    // The marker alone, filled, or outlined under a move lock; no end handles.
    void drawHandlesInView(GraphicViewHost *view) override;
    // The marker's hexagon for the guide's current place.
    [[nodiscard]] BezierPath guideMarkerPath() const;
    // On the active layer the line's own; elsewhere only the area around the marker.
    [[nodiscard]] Rect selectionBounds() override;
    // Rounds the distance from the grid origin along the free axis to whole grid steps (halves
    // away from zero); a spacing of 0.001 or less does not snap.
    [[nodiscard]] Point snapVectorPointer(Point *vector, Point fromPoint, Point gridOrigin, double spacing) override;

protected:
    // Whether the guide's coordinates are exchanged into the vertical frame: the horizontal guide.
    [[nodiscard]] virtual bool guideAxisSwapped() const = 0;
};

// The guide at one x position, spanning its view's height.
class CLVVerticalGuide final : public CLVAxisGuide {
public:
    CLVVerticalGuide() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GuideDirection guideDirection() const override { return GuideDirection::Vertical; }

protected:
    [[nodiscard]] bool guideAxisSwapped() const override { return false; }
};

// The guide at one y position, spanning its view's width.
class CLVHorizontalGuide final : public CLVAxisGuide {
public:
    CLVHorizontalGuide() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GuideDirection guideDirection() const override { return GuideDirection::Horizontal; }

protected:
    [[nodiscard]] bool guideAxisSwapped() const override { return true; }
};

} // namespace velloran
