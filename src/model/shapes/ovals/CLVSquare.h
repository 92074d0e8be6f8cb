// CLVSquare: the rectangle held square. Every build of its outline takes the mean of the width
// and height it is asked for as the side, at the asked origin, so a stored non-square "Bounds"
// reads back square. It shows only the top-left and bottom-right knobs and resizes in four
// modes: plain or about its centre (the centre lock, inverted by Option), each with or without
// guideline snapping. Box creation keeps the press point as one corner and grows the square
// along the diagonal of the quadrant the mouse is in.
#pragma once

#include "model/shapes/CLVRectangle.h"
#include "model/roles/LibraryConversionRole.h"

namespace velloran {

// A snap that moved a coordinate by no more than this left it where it was.
inline constexpr double kSquareSnapMoveTolerance = 0.01;

class CLVSquare : public CLVRectangle, public LibraryConversionRole {
public:
    CLVSquare() = default;
    explicit CLVSquare(const CLVGraphic &source) : CLVRectangle(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // Libraries store it in another form.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        if (id == RoleId::LibraryConversion)
            return roleAs<LibraryConversionRole>(this);
        return CLVRectangle::roleFor(id);
    }

    void bezCreateWithRect(const Rect &rect) override;

    // --- creation ------------------------------------------------------------------------------

    // The square from the creation pivot towards the point, in the point's quadrant, with the
    // side that makes the pivot-to-point distance its diagonal.
    void movePointAtIndexForCreate(Index index, Point point) override;
    // The correction of a creation drag that guideline snapping moved along one axis only: the
    // point goes onto the diagonal through the press point that lies in the drag's own quadrant,
    // where it meets the guide, so that the corner stays on the guide and on the mouse's side.
    [[nodiscard]] static Point guidelineCorrectedCreationPoint(Point press, Point unsnapped, Point snapped);
    [[nodiscard]] Point guidelineCreationPoint(Point press, Point unsnapped, Point snapped) const override
    {
        return guidelineCorrectedCreationPoint(press, unsnapped, snapped);
    }

    // --- knobs ---------------------------------------------------------------------------------

    // Bounds knobs 1 (the origin corner) and 8 (the far corner).
    [[nodiscard]] std::uint32_t knobMask() const override { return 0x102; }
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;

    // --- transforms and conversions --------------------------------------------------------------

    [[nodiscard]] bool acceptsScalingTransform() const override { return false; }
    [[nodiscard]] bool acceptsUniformScalingTransform() const override { return true; }
    [[nodiscard]] const CLVGraphicClass *conversionClassForScaling() const override;
    [[nodiscard]] const CLVGraphicClass *conversionClassForFreeTransform() const override;
    [[nodiscard]] const CLVGraphicClass *conversionClassForRotation() const override;
    [[nodiscard]] bool acceptsFlipWithFlipSpec(int) const override { return patternIsOn(); }
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    // Two squares (line-coloured outer, inner with the fill) for a filled, mitre-joined square.
    void convertToFilledShapes(GraphicList &shapes) override;
    [[nodiscard]] bool requiresLibraryConversion() const override { return true; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> convertForLibrary() override;
    [[nodiscard]] bool requiresLibraryImageIcon() const override { return false; }

    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;

private:
    // The four resize modes; each leaves the new origin and side in place for finishResize.
    void resizeSquarePlain(Index knob, Point &vector, Point &origin, double &side);
    void resizeSquareAboutCenter(Index knob, Point &vector, std::uint64_t modifierFlags, Point &origin, double &side);
    void resizeSquareOnGuidelines(Index knob, Point &vector, Point &origin, double &side);
    void resizeSquareAboutCenterOnGuidelines(Index knob, Point &vector, std::uint64_t modifierFlags, Point &origin,
                                             double &side);
};

} // namespace velloran
