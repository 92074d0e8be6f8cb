// The cubic family: v = a (u + b)^3 + c across the frame. The full cubic has its flat inflection at
// the centre and runs from the left edge at the top to the right edge at the bottom (its mirror the
// other way); the "plus" half-cubic has its flat point at its end (its mirror at its start). A
// horizontal or vertical flip turns each into its twin, with the arrow ends exchanged and the drawn
// curve kept in place. Their content is their length.
#pragma once

#include "model/math/CLVMathRotRect.h"

namespace velloran {

struct CubicVars {
    double a = 0;
    double b = 0;
    double c = 0;
};

class CLVCubicMath : public CLVMathRotRect {
public:
    CLVCubicMath() = default;
    explicit CLVCubicMath(const CLVGraphic &source) : CLVMathRotRect(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] virtual CubicVars loadCubicVars(double width, double height) const;

    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }
    BezierPath &masterRotatedRectPath() override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;

    // Content kind 0, the length of the drawn curve, and no other.
    [[nodiscard]] bool hasContent(std::int32_t metric) override { return metric == 0; }
    [[nodiscard]] std::int32_t primaryContentMetric() override { return 0; }
    [[nodiscard]] double metricForContent(std::int32_t metric) override;

protected:
    [[nodiscard]] std::pair<Point, Point> fallbackLineEnds() const override;
};

class CLVMirrorCubicMath : public CLVCubicMath {
public:
    CLVMirrorCubicMath() = default;
    explicit CLVMirrorCubicMath(const CLVGraphic &source) : CLVCubicMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] CubicVars loadCubicVars(double width, double height) const override;
};

class CLVPlusCubicMath : public CLVCubicMath {
public:
    CLVPlusCubicMath() = default;
    explicit CLVPlusCubicMath(const CLVGraphic &source) : CLVCubicMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] CubicVars loadCubicVars(double width, double height) const override;
    // The tape measures from the right edge (knobs 3 to 8) and the lower edge (knobs 6 to 8).
    [[nodiscard]] Point tapeMarkBaseLineStart() const override { return canvasPointOfOwn({widthRotatedRect() / 2, -heightRotatedRect() / 2}); }
    [[nodiscard]] Point tapeMarkBaseLineEnd() const override { return canvasPointOfOwn({widthRotatedRect() / 2, heightRotatedRect() / 2}); }
    [[nodiscard]] Point tapeMarkCenterLineStart() const override { return canvasPointOfOwn({-widthRotatedRect() / 2, heightRotatedRect() / 2}); }
    [[nodiscard]] Point tapeMarkCenterLineEnd() const override { return canvasPointOfOwn({widthRotatedRect() / 2, heightRotatedRect() / 2}); }
    [[nodiscard]] std::optional<Point> curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                      std::int64_t *found, std::uint64_t flags) override
    {
        return curveTapeQuery(point, markInfo, radius, found, flags, {});
    }
};

class CLVMirrorPlusCubicMath : public CLVCubicMath {
public:
    CLVMirrorPlusCubicMath() = default;
    explicit CLVMirrorPlusCubicMath(const CLVGraphic &source) : CLVCubicMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] CubicVars loadCubicVars(double width, double height) const override;
    // The tape measures from the right edge (knobs 3 to 8) and the lower edge (knobs 6 to 8).
    [[nodiscard]] Point tapeMarkBaseLineStart() const override { return canvasPointOfOwn({widthRotatedRect() / 2, -heightRotatedRect() / 2}); }
    [[nodiscard]] Point tapeMarkBaseLineEnd() const override { return canvasPointOfOwn({widthRotatedRect() / 2, heightRotatedRect() / 2}); }
    [[nodiscard]] Point tapeMarkCenterLineStart() const override { return canvasPointOfOwn({-widthRotatedRect() / 2, heightRotatedRect() / 2}); }
    [[nodiscard]] Point tapeMarkCenterLineEnd() const override { return canvasPointOfOwn({widthRotatedRect() / 2, heightRotatedRect() / 2}); }
    [[nodiscard]] std::optional<Point> curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                      std::int64_t *found, std::uint64_t flags) override
    {
        return curveTapeQuery(point, markInfo, radius, found, flags, {});
    }
};

} // namespace velloran
