// CLVCircle: the oval held to a square defining rectangle, with an outline of its own: sixteen
// cubics, each passing through two points of the true circle at its thirds. Whatever rectangle
// it is asked to fill, the circle takes the mean of its sides as the diameter about the
// rectangle's centre. It keeps its class under uniform scaling and rotation, resizes about its
// fixed centre from the four edge-middle knobs, reports from its width alone, writes an SVG
// "circle" and is stored in libraries as an oval.
#pragma once

#include "model/shapes/ovals/CLVOval.h"
#include "model/roles/LibraryConversionRole.h"

namespace velloran {

// The smallest diameter a circle is built with, so that its outline never collapses to a point.
inline constexpr double kCircleMinimumDiameter = 2e-6;

class CLVCircle : public CLVOval, public LibraryConversionRole {
public:
    CLVCircle() = default;
    explicit CLVCircle(const CLVGraphic &source) : CLVOval(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // Libraries store it in another form.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        if (id == RoleId::LibraryConversion)
            return roleAs<LibraryConversionRole>(this);
        return CLVOval::roleFor(id);
    }

    // The square of side (w + h) / 2 centred on the rectangle, built by the sixteen-segment
    // builder.
    void bezCreateWithRect(const Rect &rect) override;
    // A pair of crossings makes two circular arcs meeting at them; else the oval's cut.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;
    // Sixteen cubics from the right end of the square's horizontal diameter, clockwise on screen
    // unless the path is reversed; reads the width only.
    void highPrecisionBezCreateWithRect(const Rect &rect);

    // Top (2), left (4), right (5) and bottom (7) knobs only.
    [[nodiscard]] std::uint32_t knobMask() const override { return 180; }
    // The dragged edge's snapped position sets the radius about the fixed centre; a drag through
    // the centre continues on the opposite knob.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;

    [[nodiscard]] const char *classForTransformProperties(std::uint32_t transformProperties) const override;
    // A turn with even scaling leaves a circle a circle: its centre moves and its radius scales
    // (the box of its turned box would widen it). Other transforms as a rectangle's.
    void transformGraphicTransformProperties(const CLVAffineTrans *transform, std::uint32_t transformProperties) override;
    [[nodiscard]] bool acceptsRotationTransform() const override { return true; }
    [[nodiscard]] const CLVGraphicClass *conversionClassForRotation() const override { return nullptr; }
    [[nodiscard]] bool acceptsScalingTransform() const override { return false; }
    [[nodiscard]] bool acceptsUniformScalingTransform() const override { return true; }
    [[nodiscard]] const CLVGraphicClass *conversionClassForScaling() const override;
    [[nodiscard]] const CLVGraphicClass *conversionClassForFreeTransform() const override;
    // A flip of a plain circle changes nothing; only a pattern turns with it.
    [[nodiscard]] bool acceptsFlipWithFlipSpec(int) const override { return patternIsOn(); }
    [[nodiscard]] bool acceptsCenterLock() const override { return false; }

    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    void convertToFilledShapes(GraphicList &shapes) override;
    [[nodiscard]] bool requiresLibraryConversion() const override { return true; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> convertForLibrary() override;
    [[nodiscard]] bool requiresLibraryImageIcon() const override { return false; }

    [[nodiscard]] double metricForContent(std::int32_t metric) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;


    // "circle" with "cx", "cy" and "r"; a path while an arrow is on.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override;
};

} // namespace velloran
