// CLVCogCircle ("Cog"): a circle interrupted by a gap from its end angle round to its start
// angle, the arc's ends joined by two straight lines to a tip on the gap's bisector at the second
// radius: a V notch with the tip inside the circle (as drawn out), a tooth outside it.
// CLVKeyCircle ("Key"): the gap closed by a rectangle whose sides continue the arc's ends,
// parallel to the bisector, to the second radius: a keyway inside, a key outside.
//
// The arc runs through increasing angles from the start to the end angle; the clockwise flag
// runs the same outline the other way. The gap never reaches half a turn by a knob.
#pragma once

#include "model/shapes/modcircles/CLVModifiedCircle.h"

namespace velloran {

// Half the gap of a cog drawn out, and its main radius over the tip's distance.
inline constexpr double kCogCreateAngleDeltaDegrees = 15;
inline constexpr double kModifiedCircleCreateSecondRadiusFraction = 1.2;

class CLVCogCircle : public CLVModifiedCircle {
public:
    CLVCogCircle() = default;
    explicit CLVCogCircle(const CLVGraphic &source) : CLVModifiedCircle(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] ModifiedCircleForm modifiedCircleForm() const override { return ModifiedCircleForm::Cog; }
    [[nodiscard]] double startAngleModifiedCircle() const override { return startAngle_; }
    void setStartAngleModifiedCircle(double radians) override { startAngle_ = radians; }
    [[nodiscard]] double endAngleModifiedCircle() const override { return endAngle_; }
    void setEndAngleModifiedCircle(double radians) override { endAngle_ = radians; }
    // The angles the outline is drawn from and to: swapped when clockwise.
    [[nodiscard]] double startAngleModifiedCircleBezCreate() const;
    [[nodiscard]] double endAngleModifiedCircleBezCreate() const;
    // The tip's direction: the angles' mean across the shorter arc between them.
    [[nodiscard]] double tipAngle() const;
    [[nodiscard]] Point tipPoint() const;

    void bezCreate() override;
    [[nodiscard]] Point pointForKnob(Index knob) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // The gap turns about the centre (Command also sets the radius).
    void resizeRadiusAndAngleModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // The tip's distance; past the centre it is 0; Command also turns the gap.
    void resizeTipModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // The start or end angle, never so that the gap reaches pi - 0.001.
    void resizeAngleModifiedCircle(double &angle, Index knob, Point &vector, std::uint64_t modifierFlags);
    void modifiedCircleCreationStep(double distance, double angle, std::uint64_t modifierFlags) override;

    // Uniform scales, turns, mirrors and moves change the numbers; an uneven scale the outline only.
    void transformGraphic(const CLVAffineTrans &transform) override;
    [[nodiscard]] double orientationGraphic() const override { return tipAngle(); }
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;

    // 0 the centre; 1, 2 the arc's ends; 3 the tip; 4, 5 the sides; 6 the back.
    [[nodiscard]] Index nSnappingPoints() const override { return 7; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] Index nSnappingLines() const override { return 2; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index orientSegments() const override { return 3; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    // The arc from the drawing start to the drawing end angle, in the outline's direction.
    void appendCogArc(BezierPath &path) const;
    // The arc's ends on the circle at the drawing angles.
    [[nodiscard]] Point arcStartPoint() const { return circlePoint(startAngleModifiedCircleBezCreate()); }
    [[nodiscard]] Point arcEndPoint() const { return circlePoint(endAngleModifiedCircleBezCreate()); }
    void turnGap(Point from, Point vector, std::uint64_t modifierFlags);

private:
    double startAngle_ = 0;
    double endAngle_ = 0;
};

class CLVKeyCircle : public CLVCogCircle {
public:
    CLVKeyCircle() = default;
    explicit CLVKeyCircle(const CLVGraphic &source) : CLVCogCircle(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] ModifiedCircleForm modifiedCircleForm() const override { return ModifiedCircleForm::Key; }

    void bezCreate() override;
    // The key's outer corners: K1 on the side of the arc's drawn end, K2 on its start's.
    [[nodiscard]] Point keyCorner(bool first) const;
    // The cog's points, then 7 and 8 the ends of the key's outer edge.
    [[nodiscard]] Index nSnappingPoints() const override { return 9; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] Index nSnappingLines() const override { return 4; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index orientSegments() const override { return 1; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;

private:
    // The distance between the arc's ends.
    [[nodiscard]] double keyWidth() const;
};

} // namespace velloran
