// The dimension graphics as the readers of foreign drawings make them: a bottom, top, left or
// right dimension, a free dimension along two points, the external kinds whose arrows sit
// outside the extension lines, an angle dimension drawn as an arc round a vertex, and the
// leaders of a diameter or a centre dimension, each with its annotation (the measured text, its
// place along the dimension, its form, units and precision). The DXF reader builds its linear,
// aligned, angular, diameter and radius dimensions through this interface; the dimension
// graphics implement it.
//
// A read is handed its maker in its options (DXFReadOptions::dimensionMaker). Without one no
// dimension graphic can be made: the DXF reader then shows every dimension through its block,
// the lines, arrows and text the file drew for it.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace velloran {

class CLVArrow;
class CLVGraphic;
class CLVGraphicStyle;

enum class DimensionGraphicKind : std::uint8_t {
    Full,
    Bottom,
    Top,
    Left,
    Right,
    ExternalFull,
    ExternalBottom,
    ExternalTop,
    ExternalLeft,
    ExternalRight,
    // The angle at its first point, from a reference direction to the direction of its second.
    Angle,
    // Leaders from their first point to the text: a diameter's and a centre's.
    Diameter,
    Center,
    // A report leader from the point it marks on a circle or arc to the text, reporting the
    // radius of what it is tied to.
    Radius,
};

// The external kind that stands for a kind when its arrows or text do not fit (an external kind
// answers itself).
[[nodiscard]] constexpr DimensionGraphicKind externalDimensionKind(DimensionGraphicKind kind)
{
    switch (kind) {
    case DimensionGraphicKind::Full: return DimensionGraphicKind::ExternalFull;
    case DimensionGraphicKind::Bottom: return DimensionGraphicKind::ExternalBottom;
    case DimensionGraphicKind::Top: return DimensionGraphicKind::ExternalTop;
    case DimensionGraphicKind::Left: return DimensionGraphicKind::ExternalLeft;
    case DimensionGraphicKind::Right: return DimensionGraphicKind::ExternalRight;
    default: return kind;
    }
}

// Annotation formats of a dimension's text.
inline constexpr std::int32_t kDimensionAnnotationAlong = 1;
inline constexpr std::int32_t kDimensionAnnotationReverse = 5;
inline constexpr std::int32_t kDimensionAnnotationDimension = 6;
// The forms and units namings of the measured value are the formatter's (CLVDimensionForm,
// CLVDimensionUnits in model/dimensions/CLVDimension.h).

class DimensionGraphicMaker {
public:
    virtual ~DimensionGraphicMaker() = default;

    // A new dimension of the kind with default settings; none when the kind cannot be made.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> makeDimension(DimensionGraphicKind kind) = 0;
    // The kind of a dimension this maker made; none for any other graphic.
    [[nodiscard]] virtual std::optional<DimensionGraphicKind> dimensionKind(const CLVGraphic &graphic) const = 0;
    // A new dimension of the external kind that takes over the other's path, style, arrow,
    // size, overhang, standoff and a copy of its annotation, with the external arrow length a
    // new graphic of that kind has.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> makeExternalDimension(DimensionGraphicKind externalKind,
                                                                            const CLVGraphic &from) = 0;
    // The length of the arrows drawn outside on a new graphic of the external kind.
    [[nodiscard]] virtual double externalArrowLength(DimensionGraphicKind externalKind) const = 0;

    // The measured path: its points removed, then a move to the first and a line to the last.
    // For an angle dimension the vertex and a point along the measured direction; for a leader
    // its start and its hinge.
    virtual void setDimensionPoints(CLVGraphic &dimension, Point first, Point last) = 0;
    // An angle dimension's arc, its points set: the reference direction (radians from the vertex,
    // y down) and the reference line's length, the arc's radius (document lengths), and whether
    // the arc turns from the reference towards smaller angles.
    virtual void setAngleArc(CLVGraphic &dimension, double referenceAngle, double referenceLength, double arcRadius,
                             bool towardsSmallerAngles) = 0;
    // A leader's gap before its start and the signed length of its horizontal arm.
    virtual void setLeader(CLVGraphic &dimension, double standoff, double armLength) = 0;
    // Document lengths the dimension keeps in its annotation.
    virtual void setDimensionSize(CLVGraphic &dimension, double size) = 0;
    virtual void setDimensionOverhang(CLVGraphic &dimension, double overhang) = 0;
    virtual void setDimensionStandoff(CLVGraphic &dimension, double standoff) = 0;
    [[nodiscard]] virtual std::shared_ptr<const CLVArrow> dimensionArrow(const CLVGraphic &dimension) const = 0;
    virtual void setDimensionArrow(CLVGraphic &dimension, std::shared_ptr<const CLVArrow> arrow) = 0;

    // The annotation: its format, its text, the text's place in percent along the path and a
    // slide in points, the form, units and precision of the measured value, the style of the
    // box around the text, and the range of the text that holds the value.
    [[nodiscard]] virtual std::int32_t annotationFormat(const CLVGraphic &dimension) const = 0;
    virtual void setAnnotationFormat(CLVGraphic &dimension, std::int32_t format) = 0;
    [[nodiscard]] virtual AttributedText annotationText(const CLVGraphic &dimension) const = 0;
    virtual void setAnnotationText(CLVGraphic &dimension, AttributedText text) = 0;
    [[nodiscard]] virtual double annotationPosition(const CLVGraphic &dimension) const = 0;
    virtual void setAnnotationPosition(CLVGraphic &dimension, double percent) = 0;
    virtual void setAnnotationSlide(CLVGraphic &dimension, double points) = 0;
    virtual void setDimensionForm(CLVGraphic &dimension, std::int32_t form) = 0;
    virtual void setDimensionUnits(CLVGraphic &dimension, std::int32_t units) = 0;
    virtual void setDimensionPrecision(CLVGraphic &dimension, std::int64_t decimals) = 0;
    [[nodiscard]] virtual std::shared_ptr<const CLVGraphicStyle> dimensionBoxStyle(const CLVGraphic &dimension) const = 0;
    virtual void setDimensionBoxStyle(CLVGraphic &dimension, std::shared_ptr<const CLVGraphicStyle> style) = 0;
    virtual void setDimensionRange(CLVGraphic &dimension, Index location, Index length) = 0;
    // Remeasures the dimension and rebuilds its annotation's text and layout.
    virtual void rebuildAnnotation(CLVGraphic &dimension) = 0;
    // The drawing size of the annotation's text.
    [[nodiscard]] virtual Size annotationTextSize(const CLVGraphic &dimension) const = 0;

    [[nodiscard]] virtual std::int32_t dimensionForm(const CLVGraphic &dimension) const = 0;
    // The range of the text that holds the value, as (location, length).
    [[nodiscard]] virtual std::pair<Index, Index> dimensionRange(const CLVGraphic &dimension) const = 0;

    // Attaches the dimension to the graphic, unless the graphic is the dimension itself or
    // refuses connections: a line dimension's ends to its nearest connection points, a diameter
    // or centre dimension's first end to its centre. True when attached.
    virtual bool snapDimensionToGraphic(CLVGraphic &dimension, CLVGraphic &target) = 0;
};

} // namespace velloran
