// The parabola family: nine function curves whose lowest point, the vertex, lies on the right edge
// of the frame (v = -w/2) and whose end farther from it reaches the left edge. The plain, "plus"
// (vertex in the lower right corner) and mirrored-half (upper right) parabola, the quartic in the
// same three forms, and three whose vertex a knob (10) and the first variable slide along the right
// edge: the adjustable parabola and quartic and the hyperbolic cosine (a catenary).
//
// The vertex shift s is a fraction of the height: the vertex lies at abscissa s h. Horizontal and
// vertical flips read the curve backwards: the result is the mirror class with s negated and the
// arrow ends exchanged, placed so that the drawn curve keeps its centre.
#pragma once

#include "model/math/CLVMathRotRect.h"

namespace velloran {

// The coefficient, the vertex abscissa and the offset of v = A (u - u0)^p + B.
struct ParabolaVars {
    double a = 0;
    double u0 = 0;
    double b = 0;
};

class CLVParabolaMath : public CLVMathRotRect {
public:
    static constexpr Index kShiftKnob = 10;

    CLVParabolaMath();
    explicit CLVParabolaMath(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    void initWithMathGraphic(const CLVMathRotRect &source) override;

    // Stored without a clamp or a rebuild.
    [[nodiscard]] double xShiftParabola() const { return xShift_; }
    void setXShiftParabola(double shift) { xShift_ = shift; }
    [[nodiscard]] virtual ParabolaVars loadParabolaVars(double width, double height) const;
    // 2 for the parabolas, 4 for the quartics.
    [[nodiscard]] virtual int curvePower() const { return 2; }

    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }
    BezierPath &masterRotatedRectPath() override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;

    // The vertex and the two ends of a centred curve: knobs 5, 1 and 6.
    [[nodiscard]] Index nSnappingPoints() const override { return 3; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;

    // The tape's base line is the right edge (knobs 3 to 8), its centre line crosses the frame at
    // the vertex's abscissa; a point on the curve reads in those axes.
    [[nodiscard]] Point tapeMarkBaseLineStart() const override { return ownKnob(3); }
    [[nodiscard]] Point tapeMarkBaseLineEnd() const override { return ownKnob(8); }
    [[nodiscard]] Point tapeMarkCenterLineStart() const override;
    [[nodiscard]] Point tapeMarkCenterLineEnd() const override;
    [[nodiscard]] std::optional<Point> curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                      std::int64_t *found, std::uint64_t flags) override;

    // The base's guide points and the vertex (knob 5; the moving vertex on the adjustable kinds).
    [[nodiscard]] Index guidelinePoints() const override { return 7; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    // Where the vertex guide point lies.
    [[nodiscard]] virtual Point vertexGuidePoint() const { return ownKnob(5); }
    void prepareMirroredTwin(CLVMathRotRect &twin) const override;
    [[nodiscard]] std::pair<Point, Point> fallbackLineEnds() const override;
    // The abscissa flip: the mirror class, read backwards, at the flipped angle, re-centred.
    [[nodiscard]] std::shared_ptr<CLVGraphic> abscissaFlip(int flipSpec);
    // Own-frame points of knobs, without a const path.
    [[nodiscard]] Point ownKnob(Index knob) const;

private:
    double xShift_ = 0;
};

// The half parabola with its vertex in the lower right corner (knob 8) and its far end at knob 1.
class CLVPlusParabolaMath : public CLVParabolaMath {
public:
    CLVPlusParabolaMath();
    explicit CLVPlusParabolaMath(const CLVGraphic &source) : CLVParabolaMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    // The vertex sits in a corner: the whole height lies on one side of it.
    [[nodiscard]] double referenceBaseWidth() const override { return heightRotatedRect(); }
    // The far end and the vertex; the base's guide points only.
    [[nodiscard]] Index nSnappingPoints() const override { return 2; }
    [[nodiscard]] Index guidelinePoints() const override { return 6; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
};

// Its mirror: the vertex in the upper right corner (knob 3), the far end at knob 6.
class CLVMirrorPlusParabolaMath : public CLVParabolaMath {
public:
    CLVMirrorPlusParabolaMath();
    explicit CLVMirrorPlusParabolaMath(const CLVGraphic &source) : CLVParabolaMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] double referenceBaseWidth() const override { return heightRotatedRect(); }
    [[nodiscard]] Index nSnappingPoints() const override { return 2; }
    [[nodiscard]] Index guidelinePoints() const override { return 6; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
};

// A u^4 + B, its vertex at knob 5 and both ends on the left edge, whatever the shift holds.
class CLVQuarticMath : public CLVParabolaMath {
public:
    CLVQuarticMath() = default;
    explicit CLVQuarticMath(const CLVGraphic &source) : CLVParabolaMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] ParabolaVars loadParabolaVars(double width, double height) const override;
    [[nodiscard]] int curvePower() const override { return 4; }
};

// The half quartic with its vertex at knob 8, and its mirror with the vertex at knob 3.
class CLVPlusQuarticMath : public CLVQuarticMath {
public:
    CLVPlusQuarticMath() = default;
    explicit CLVPlusQuarticMath(const CLVGraphic &source) : CLVQuarticMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] ParabolaVars loadParabolaVars(double width, double height) const override;
    [[nodiscard]] double referenceBaseWidth() const override { return heightRotatedRect(); }
    [[nodiscard]] Index nSnappingPoints() const override { return 2; }
    [[nodiscard]] Index guidelinePoints() const override { return 6; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
};

class CLVMirrorQuarticMath : public CLVQuarticMath {
public:
    CLVMirrorQuarticMath() = default;
    explicit CLVMirrorQuarticMath(const CLVGraphic &source) : CLVQuarticMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] ParabolaVars loadParabolaVars(double width, double height) const override;
    [[nodiscard]] double referenceBaseWidth() const override { return heightRotatedRect(); }
    [[nodiscard]] Index nSnappingPoints() const override { return 2; }
    [[nodiscard]] Index guidelinePoints() const override { return 6; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
};

// The parabola whose vertex slides along the right edge: knob 10 and the variable "Shift:".
class CLVAdjustParabolic : public CLVParabolaMath {
public:
    CLVAdjustParabolic() = default;
    explicit CLVAdjustParabolic(const CLVGraphic &source) : CLVParabolaMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    [[nodiscard]] double mathVariable1() const override { return xShiftParabola(); }
    // Clamped to [-0.5, 0.5]; no rebuild.
    void setMathVariable1(double value) override;
    [[nodiscard]] std::optional<QString> titleVariable1() const override;

    // The vertex: knob 5 moved s h along the own y axis.
    [[nodiscard]] Point xShiftHandlePoint() const;
    [[nodiscard]] Index nKnobs() const override { return 10; }
    [[nodiscard]] Index maxKnobIndex() const override { return 10; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    Rect generateSelectedBounds() override;

    // The curve's first point, its last, and the vertex.
    [[nodiscard]] Index nSnappingPoints() const override { return 3; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;

    // The vertex handle reads the shift (99336).
    [[nodiscard]] std::optional<Point> curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                      std::int64_t *found, std::uint64_t flags) override;

protected:
    [[nodiscard]] Point vertexGuidePoint() const override { return xShiftHandlePoint(); }

private:
    Index resizeWithXShiftKnob(Point &vector, std::uint64_t modifierFlags);
};

class CLVAdjustQuartic : public CLVAdjustParabolic {
public:
    CLVAdjustQuartic() = default;
    explicit CLVAdjustQuartic(const CLVGraphic &source) : CLVAdjustParabolic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] ParabolaVars loadParabolaVars(double width, double height) const override;
    [[nodiscard]] int curvePower() const override { return 4; }
};

// The catenary (1/k) cosh(k (u - u0)) + B through the vertex and the far corner.
class CLVCosHyperbolic : public CLVAdjustParabolic {
public:
    CLVCosHyperbolic() = default;
    explicit CLVCosHyperbolic(const CLVGraphic &source) : CLVAdjustParabolic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    BezierPath &masterRotatedRectPath() override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;

    // The k > 0 for which the curve rises by the width between the vertex and the far end,
    // (cosh(k c) - 1) / k = w with c = (0.5 + |s|) h, by bisection.
    [[nodiscard]] static double catenaryParameter(double width, double height, double shift);
    // The first guess of that search, by the ratio of height to width.
    [[nodiscard]] static double catenaryFirstGuess(double width, double height, double shift);
};

} // namespace velloran
