// The two quadratic path kinds: CLVQuadraticBezier draws and fits quadratic curves, and
// CLVQuadContinuousBezier also keeps each joint of two quadratics (or two cubics) smooth while a
// control handle is dragged. Both store the path graphic's dictionary under their own class
// name and add no keys.
//
// Taking over another path graphic (clvinitWithCLVBez) turns each cubic into a quadratic to the
// same end whose control is the midpoint of the cubic's two controls; moves, lines, closes and
// quadratics stay as they are.
#pragma once

#include "model/path/CLVBezier.h"
#include "model/shapes/ShapeClassNames.h"

namespace velloran {

// The path with every cubic turned into the quadratic described above.
[[nodiscard]] BezierPath quadraticPathFromPath(const BezierPath &path);

class CLVQuadraticBezier : public CLVBezier {
public:
    CLVQuadraticBezier() = default;
    explicit CLVQuadraticBezier(const CLVGraphic &source) : CLVBezier(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // The source's attributes and decorations, with its path made quadratic.
    void clvinitWithCLVBez(const CLVBezier &source) override;
    // The theme's quadratic control colour.
    [[nodiscard]] GraphicsColor controlHandleColor() const override;
    // A knife's pieces stay quadratic paths.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;

    [[nodiscard]] std::int32_t pathConstraint() const override { return 4; }
    // A move-to and a quadratic of zero length at the point.
    [[nodiscard]] std::unique_ptr<CLVMouseTrail> firstPointBez(Point point) override;
    // Commits the segment in progress and starts a zero-length quadratic.
    void addSegmentForTrail(CLVMouseTrail *trail) override;
};

class CLVQuadContinuousBezier : public CLVBezier {
public:
    CLVQuadContinuousBezier() = default;
    explicit CLVQuadContinuousBezier(const CLVGraphic &source) : CLVBezier(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    void clvinitWithCLVBez(const CLVBezier &source) override;

    [[nodiscard]] std::int32_t pathConstraint() const override { return 5; }
    [[nodiscard]] std::unique_ptr<CLVMouseTrail> firstPointBez(Point point) override;
    void addSegmentForTrail(CLVMouseTrail *trail) override;
    // Off with an arrow or a dash; otherwise whether the line is drawn (a brush does not matter).
    [[nodiscard]] bool acceptsConvertToFilledShape() const override;
    // Control handles of smooth joints turn their opposite handle; everything else as the base.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
};

// The shared creation steps of the quadratic kinds.
std::unique_ptr<CLVMouseTrail> quadraticFirstPointBez(CLVBezier &graphic, Point point);
void quadraticAddSegmentForTrail(CLVBezier &graphic, CLVMouseTrail *trail);

} // namespace velloran
