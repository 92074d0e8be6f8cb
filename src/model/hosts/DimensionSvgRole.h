// What the SVG writer reads of a measuring graphic: its kind, its drawn line or pointer, its
// dimension text (an annotation, AnnotationSvgRole.h) with the framed box the "Dimension" format
// asks for, the extra lines of angle, centre and diameter dimensions, the arrow heads of its
// lines, and a centre dimension's target, whose centre mark it shows. The dimension kinds answer it from roleFor
// (SvgDimensionRole::kRoleId): the auto connector, auto line and report dimension
// (model/dimensiongraphics) as measured lines, the free, side and external dimensions as Free, the
// centre and diameter dimensions as theirs. The SVG writer is formats/svg/DimensionSvg.h.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <utility>

namespace velloran {

class CLVArrow;
class CLVGraphic;
class CLVGraphicStyle;
class SvgAnnotationRole;

// Free: a free dimension and its side and external kinds: the witness lines, the box and the
// dimension line in a group of the graphic's own.
enum class SvgDimensionKind { Line, Angle, Center, Diameter, Free };

class SvgDimensionRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("SvgDimension");
    using Segment = std::pair<Point, Point>;
    virtual ~SvgDimensionRole() = default;
    [[nodiscard]] virtual SvgDimensionKind svgDimensionKind() const = 0;
    // The measured line, or the pointer of a centre or diameter dimension (bent to its target
    // when the target's outline holds the centre and not the hinge).
    [[nodiscard]] virtual BezierPath svgDimensionPath() = 0;
    [[nodiscard]] virtual bool svgDimensionPointerBent() { return false; }
    // The dimension text when its annotation is in use; none otherwise.
    [[nodiscard]] virtual SvgAnnotationRole *svgDimensionAnnotation() = 0;
    // The box behind the text: asked by the "Dimension" format (code 6).
    [[nodiscard]] virtual bool svgDimensionBoxAsked() const = 0;
    [[nodiscard]] virtual std::shared_ptr<const CLVGraphicStyle> svgDimensionBoxStyle() const = 0;
    [[nodiscard]] virtual double svgDimensionVoid() const = 0;
    [[nodiscard]] virtual Rect svgDimensionEnclosingRect() = 0;
    // Angle dimensions: the indicator (none when both ends lie on one segment) and the
    // reference line when one is drawn.
    [[nodiscard]] virtual std::optional<Segment> svgAngleIndicator() { return std::nullopt; }
    [[nodiscard]] virtual std::optional<Segment> svgAngleReferenceLine() { return std::nullopt; }
    // Centre dimensions: the faint line inside the target; diameter dimensions: the line across.
    [[nodiscard]] virtual std::optional<Segment> svgCenterInsideLine() { return std::nullopt; }
    [[nodiscard]] virtual std::optional<Segment> svgDiameterLine() { return std::nullopt; }
    // Diameter dimensions: the arrow whose heads the line across draws (at both of its ends);
    // none draws no heads there. The other lines carry the graphic's own arrow (PathRole).
    [[nodiscard]] virtual std::shared_ptr<const CLVArrow> svgDiameterLineArrow() { return nullptr; }
    // Free dimensions: the two witness lines.
    [[nodiscard]] virtual std::optional<std::pair<BezierPath, BezierPath>> svgWitnessLines() { return std::nullopt; }
    // Centre dimensions: the graphic they point at, whose centre mark they show; none without one.
    [[nodiscard]] virtual CLVGraphic *svgCenterTarget() { return nullptr; }
};

} // namespace velloran
