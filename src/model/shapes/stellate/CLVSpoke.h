// The spokes: n spokes radiating from the centre, spoke i in the direction start + i periods,
// each from the inside radius (the centre when it is 0) out to the outer radius. The outline is
// one open subpath per spoke, starting at its inner end, and the reversed flag is not applied.
// CLVFreeSpoke bends every spoke by two shared controls; CLVRectSpoke draws each as a rectangle
// of adjustable width with optionally rounded outer corners.
#pragma once

#include "model/shapes/stellate/CLVEquilateralPolygon.h"

namespace velloran {

// A control's distance from the centre is held to this many outer radii.
inline constexpr double kSpokeMaxRadiusFraction = 5;

class CLVSpoke : public CLVEquilateralPolygon {
public:
    CLVSpoke() = default;
    explicit CLVSpoke(const CLVGraphic &source) : CLVEquilateralPolygon(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // The point of spoke i (wrapped into the count) at the radius; the centre for a radius of 0
    // or less.
    [[nodiscard]] Point spokePoint(Index index, double radius) const;
    [[nodiscard]] Point insideSpokePoint(Index index) const { return spokePoint(index, insideRadiusStellate()); }
    [[nodiscard]] Point outsideSpokePoint(Index index) const { return spokePoint(index, radiusStellate()); }
    // A move to each inner end and a line to its outer end.
    void bezCreate() override;

    // --- knobs: 9 + i the outer end of spoke i, 9 + n + i its inner end (the centre while the
    // inside radius is 0) ---
    [[nodiscard]] Index nKnobs() const override { return sidesStellate() > 0 ? 2 * sidesStellate() : 0; }
    [[nodiscard]] Index maxKnobIndex() const override { return nKnobs() + kStellateFirstKnob; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    // The outer ends, the first hit; then the inner ends, the last hit, or the centre while the
    // inside radius is 0.
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    // An outer end sets the radius (at least the inside radius plus two half handles) and turns
    // the spokes, an inner end the inside radius (0 near the centre, at most the radius less two
    // half handles) and turns them once it is past four half handles; Control only sizes, Shift
    // rounds the turn to 15 degrees.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;

    [[nodiscard]] bool acceptsInsideRadius() const override { return true; }
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    [[nodiscard]] bool acceptsTextInsert() const override { return false; }
    [[nodiscard]] bool acceptsCombine() const override { return false; }
    [[nodiscard]] bool acceptsHalveVertices() const override { return false; }
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return svgRepresentationBezier(); }

    // Snapping lines: the spokes themselves, inner end to outer end (the lines between one
    // spoke's end and the next one's start, which a polygon would offer, are drawn nowhere); the
    // rectangle spokes offer their long sides.
    [[nodiscard]] Index orientSegments() const override;
    [[nodiscard]] Index nSnappingLines() const override { return orientSegments(); }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override { loadOrientWithIndex(index, a, b); }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    // Snapping points: the centre, then each spoke's inner end, middle and outer end (not the
    // points between one spoke's end and the next one's start, which a polygon would offer).
    [[nodiscard]] Index nSnappingPoints() const override;
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;

    // Lines, one path, Bezier paths, a polygon, a star or a circle of the spokes; never the
    // shape's own class. Each answer is new graphics and the spokes stay as they were.
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;

protected:
    // The spokes' shapes as new graphics of a class; the free and rectangle spokes replace some.
    [[nodiscard]] virtual GraphicList chopSpokesToLines();
    [[nodiscard]] virtual GraphicList convertSpokesToPath();
    [[nodiscard]] virtual GraphicList chopSpokesToBezier();
    [[nodiscard]] virtual GraphicList chopSpokesToRotatedRectanglesWithClass(const CLVGraphicClass &) { return {}; }
    [[nodiscard]] virtual bool acceptsRotatedRectangles() const { return false; }
    // A new graphic of the named class carrying this one's attributes and the path; none when the
    // class is not registered.
    [[nodiscard]] std::shared_ptr<CLVGraphic> graphicOfClassWithPath(const char *className, BezierPath path) const;
    // The point half-way along spoke i.
    [[nodiscard]] virtual Point spokeMiddle(Index index) const;
    // The spoke's direction: from its inner to its outer end.
    [[nodiscard]] double spokeDirection(Index index) const;
    [[nodiscard]] double spokePeriod() const;
    // The spoke handles; the free and rectangle spokes add theirs.
    void drawSpokeHandles(GraphicViewHost *view);
};

class CLVFreeSpoke : public CLVSpoke {
public:
    CLVFreeSpoke() = default;
    explicit CLVFreeSpoke(const CLVGraphic &source) : CLVSpoke(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] double c1AngleFractionSpoke() const { return c1Angle_; }
    void setC1AngleFractionSpoke(double value) { c1Angle_ = value; }
    [[nodiscard]] double c2AngleFractionSpoke() const { return c2Angle_; }
    void setC2AngleFractionSpoke(double value) { c2Angle_ = value; }
    [[nodiscard]] double c1RadiusFractionSpoke() const { return c1Radius_; }
    void setC1RadiusFractionSpoke(double value) { c1Radius_ = value; }
    [[nodiscard]] double c2RadiusFractionSpoke() const { return c2Radius_; }
    void setC2RadiusFractionSpoke(double value) { c2Radius_ = value; }

    // Each spoke a cubic from its inner to its outer end, its controls turned with it.
    void bezCreate() override;
    [[nodiscard]] Point controlPointWithAngleFractionSpoke(double angleFraction, double radiusFraction) const;
    [[nodiscard]] Point control1HandlePoint() const { return controlPointWithAngleFractionSpoke(c1Angle_, c1Radius_); }
    [[nodiscard]] Point control2HandlePoint() const { return controlPointWithAngleFractionSpoke(c2Angle_, c2Radius_); }
    [[nodiscard]] Index control1Knob() const { return 2 * sidesStellate() + 10; }
    [[nodiscard]] Index control2Knob() const { return 2 * sidesStellate() + 11; }
    [[nodiscard]] Index nKnobs() const override { return sidesStellate() > 0 ? 2 * sidesStellate() + 2 : 0; }
    [[nodiscard]] Index maxKnobIndex() const override { return 2 * sidesStellate() + 11; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    // The handles follow the pointer unsnapped: distance in outer radii (0..5), angle in periods
    // within half a turn of spoke 0. With no outer radius or no count nothing moves.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    Rect generateSelectedBounds() override;
    // No snapping lines; the nearest snapping point is one of its own, never the bounds' centre.
    [[nodiscard]] Index orientSegments() const override { return 0; }
    [[nodiscard]] Index nSnappingLines() const override { return 0; }
    [[nodiscard]] SnapSearch stellateSnapSearch() const override { return SnapSearch::PointsWithoutCenter; }

    // "Angle 1", "Radius 1", "Angle 2", "Radius 2": the fractions as stored.
    [[nodiscard]] std::span<const StellateParameter> stellateParameters() const override;

protected:
    [[nodiscard]] GraphicList chopSpokesToBezier() override;
    // Half-way along its curve.
    [[nodiscard]] Point spokeMiddle(Index index) const override;

private:
    // The cubic of spoke i.
    void appendSpokeCurve(BezierPath &path, Index index, double direction) const;
    double c1Angle_ = 0.1;
    double c2Angle_ = -0.1;
    double c1Radius_ = 0.65;
    double c2Radius_ = 0.85;
};

class CLVRectSpoke : public CLVSpoke {
public:
    CLVRectSpoke() = default;
    explicit CLVRectSpoke(const CLVGraphic &source) : CLVSpoke(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] double widthFraction() const { return c1_; }
    void setWidthFraction(double value) { c1_ = value; }
    [[nodiscard]] double cornerFraction() const { return c2_; }
    void setCornerFraction(double value) { c2_ = value; }

    // The width handle, on the circle through the spokes' mid-points, and the corner handle, at
    // the centre of the rounding on spoke 0's +90 degree side.
    [[nodiscard]] Point control1HandlePoint() const;
    [[nodiscard]] Point control2HandlePoint() const;
    // The rectangles' half width and their outer corners' radius.
    [[nodiscard]] double rectSpokeWidth() const;
    [[nodiscard]] double spokeRectCornerRadius() const;
    // Each spoke a rectangle about it, its corners rounded by the corner radius.
    void bezCreate() override;

    [[nodiscard]] Index control1Knob() const { return 2 * sidesStellate() + 10; }
    [[nodiscard]] Index control2Knob() const { return 2 * sidesStellate() + 11; }
    [[nodiscard]] Index nKnobs() const override { return sidesStellate() > 0 ? 2 * sidesStellate() + 2 : 0; }
    [[nodiscard]] Index maxKnobIndex() const override { return 2 * sidesStellate() + 11; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    // The handles take their direction from the centre (0 to half the count periods): the width
    // handle the width fraction, the corner handle the corner fraction.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    Rect generateSelectedBounds() override;
    // Two snapping lines a spoke: its long sides, a half width either side of it.
    [[nodiscard]] Index orientSegments() const override { return 2 * CLVSpoke::orientSegments(); }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;

    // "Rect Width" as stored, "Rect Corner" ten times the corner fraction.
    [[nodiscard]] std::span<const StellateParameter> stellateParameters() const override;

protected:
    [[nodiscard]] GraphicList chopSpokesToLines() override;
    [[nodiscard]] GraphicList convertSpokesToPath() override;
    [[nodiscard]] GraphicList chopSpokesToBezier() override;
    [[nodiscard]] GraphicList chopSpokesToRotatedRectanglesWithClass(const CLVGraphicClass &graphicClass) override;
    [[nodiscard]] bool acceptsRotatedRectangles() const override { return true; }

private:
    // The rounded outline of spoke i into the path; as cubics only (straight stretches as
    // cubics with controls at their thirds) when `cubicsOnly`.
    void appendRoundedSpoke(BezierPath &path, Index index, bool cubicsOnly) const;
    double c1_ = 0.1;
    double c2_ = 0.1;
};

} // namespace velloran
