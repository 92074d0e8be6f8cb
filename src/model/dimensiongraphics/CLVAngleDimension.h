// CLVAngleDimension ("Angle Dimension"): measures the angle at a point of another graphic, as
// between two edges meeting at a polygon's vertex or between a curve's tangent and a line. Its
// first end (the centre) sits on a connection point of the measured graphic, its second (the tip)
// marks the second direction; the reference direction comes from the graphic under the centre:
// the neighbouring connection point along its outline, or its tangent where the outline is
// curved. The angle is drawn as an arc between the two directions with the text in a gap of it.
// Three knobs set the arc's radius, which way it turns, and which side supplies the reference.
#pragma once

#include "model/dimensiongraphics/CLVAutoConnector.h"

namespace velloran {

inline constexpr char kCLVAngleDimensionClassName[] = "CLVAngleDimension";

// The knobs an angle dimension adds after its path's.
inline constexpr Index kAngleClockwiseSpinnerKnob = 16;
inline constexpr Index kAngleArcRadiusKnob = 17;
inline constexpr Index kAngleAttachSpinnerKnob = 18;

// The clockwise spinner stays within this many degrees either side of the tip line.
inline constexpr double kAngleClockwiseSpinnerSpanDegrees = 60;

class CLVAngleDimension : public CLVAutoConnector {
public:
    CLVAngleDimension() = default;
    explicit CLVAngleDimension(const CLVGraphic &source) : CLVAutoConnector(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The four settings; what the last drawing recorded is drawn again from fresh values.
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // --- settings -------------------------------------------------------------------------------
    // Degrees from the tip line; the arc turns clockwise while it lies in [0, 180).
    [[nodiscard]] double clockwiseSpinnerAngle() const { return clockwiseSpinnerAngle_; }
    void setClockwiseSpinnerAngle(double degrees) { clockwiseSpinnerAngle_ = degrees; }
    // The arc's radius as a share of the distance from centre to tip.
    [[nodiscard]] double arcRadiusFraction() const { return arcRadiusFraction_; }
    void setArcRadiusFraction(double fraction) { arcRadiusFraction_ = fraction; }
    // The attach spinner's direction from the centre (radians) and its distance as a share of the
    // distance from centre to tip.
    [[nodiscard]] double attachSpinnerAngle() const { return attachSpinnerAngle_; }
    void setAttachSpinnerAngle(double radians) { attachSpinnerAngle_ = radians; }
    [[nodiscard]] double attachSpinnerRadiusFraction() const { return attachSpinnerRadiusFraction_; }
    void setAttachSpinnerRadiusFraction(double fraction) { attachSpinnerRadiusFraction_ = fraction; }
    // What the last drawing did (written for readers of the file, never drawn from).
    [[nodiscard]] double recordedStartAngle() const { return recordedStartAngle_; }
    [[nodiscard]] double recordedEndAngle() const { return recordedEndAngle_; }
    [[nodiscard]] bool drewReferencePath() const { return drewReferencePath_; }
    [[nodiscard]] bool drewAttachPath() const { return drewAttachPath_; }

    // --- geometry -------------------------------------------------------------------------------
    // The centre (element 0), the tip (element 1) and the distance between them.
    [[nodiscard]] Point centerAngleDimension() const { return measuredStart(); }
    [[nodiscard]] Point tipAngleDimension() const { return measuredEnd(); }
    [[nodiscard]] double referenceDistanceAngleDimension() const;
    [[nodiscard]] double radiusAngleDimension() const { return arcRadiusFraction_ * referenceDistanceAngleDimension(); }
    [[nodiscard]] double attachSpinnerRadius() const { return attachSpinnerRadiusFraction_ * referenceDistanceAngleDimension(); }
    // Six half handle widths of the window (none without one).
    [[nodiscard]] double spinnerLength() const;
    [[nodiscard]] bool clockwiseAngleDimension() const { return clockwiseSpinnerAngle_ >= 0 && clockwiseSpinnerAngle_ < 180; }
    // The tip's direction from the centre, the reference's, and the angle from one to the other.
    [[nodiscard]] double endAngleDimension() const;
    [[nodiscard]] double startAngleDimension() const;
    [[nodiscard]] double angleAngleDimension() const;

    // The graphics the centre and the tip are attached to.
    [[nodiscard]] std::shared_ptr<CLVGraphic> startAttachGraphic() const;
    [[nodiscard]] std::shared_ptr<CLVGraphic> endAttachGraphic() const;
    [[nodiscard]] bool startAttachedToVertex() const;
    [[nodiscard]] bool bothEndsAttachedToSameSegment() const;
    // The centre sits between the first and last connection points of its graphic and the tip on
    // another (or none): either neighbour may give the reference, the attach spinner chooses.
    [[nodiscard]] bool choicePossibleForReferenceEndPoint() const;

    // The reference line, from its start (the centre, or across it along a curve's tangent) to
    // its end (the neighbouring connection point, the tangent's point or the attach spinner).
    [[nodiscard]] Point angleReferenceEndPoint() const;
    [[nodiscard]] Point angleReferenceEndPointCurvedTarget() const;
    [[nodiscard]] Point angleReferenceStartPoint() const;
    [[nodiscard]] BezierPath angleReferencePath() const;
    // Whether the reference line and the centre-to-tip line are drawn.
    [[nodiscard]] bool drawsReferencePath() const;
    [[nodiscard]] bool drawsAttachPath() const { return !bothEndsAttachedToSameSegment(); }

    // The whole arc from the reference to the tip direction: where the text is written.
    [[nodiscard]] BezierPath angleArcPath() const;
    [[nodiscard]] BezierPath bezPathForAnnotation() const override { return angleArcPath(); }
    // The arc with a gap for the text, built afresh on every call.
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override;
    // The arc with its arrows and text, the centre-to-tip line and the reference line.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;

    // --- measuring -------------------------------------------------------------------------------
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    // The arc's angle in degrees (or radians for that kind), by the annotation's own kind.
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;
    // The graphic under the centre may change its outline without moving either end: the
    // reference follows it, so the arc is redrawn where it was and where it now is.
    void snapConnectorEnds() override;
    [[nodiscard]] bool requireDimensionBuild() const override { return travelingScaleDictionary().has_value(); }
    [[nodiscard]] bool isDimension() const override { return true; }
    // Never another angle dimension, nor a plain text area.
    [[nodiscard]] bool connectionAllowedToGraphic(const CLVGraphic &graphic) const override;

    // --- knobs ---------------------------------------------------------------------------------
    [[nodiscard]] Index nKnobs() const override { return CLVAutoConnector::nKnobs() + 3; }
    [[nodiscard]] Index maxKnobIndex() const override { return kAngleAttachSpinnerKnob; }
    [[nodiscard]] Point clockwiseSpinnerKnobPoint() const;
    [[nodiscard]] Point arcRadiusKnobPoint() const;
    [[nodiscard]] Point attachSpinnerKnobPoint() const;
    [[nodiscard]] Point pointForAngleDimensionKnob(Index knob) const;
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Point cursorPointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    // The knob setters, from the knob's new point.
    void setArcRadiusFractionFromKnobPoint(Point knob);
    void setClockwiseSpinnerAngleFromKnobPoint(Point knob);
    void setAttachSpinnerFromKnobPoint(Point knob, std::uint64_t modifierFlags);
    // The arc round the arc-radius knob along which the clockwise spinner moves.
    [[nodiscard]] BezierPath clockwiseControlPath() const;

    // --- snapping --------------------------------------------------------------------------------
    [[nodiscard]] Index guidelinePoints() const override { return 5; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;

    // --- SVG: the arc, the centre-to-tip line and the reference line ------------------------------
    [[nodiscard]] SvgDimensionKind svgDimensionKind() const override { return SvgDimensionKind::Angle; }
    [[nodiscard]] BezierPath svgDimensionPath() override;
    [[nodiscard]] std::optional<Segment> svgAngleIndicator() override;
    [[nodiscard]] std::optional<Segment> svgAngleReferenceLine() override;

    // --- archive ----------------------------------------------------------------------------------
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    // The start graphic's connection point k under the dimension's settings.
    [[nodiscard]] Point startConnectionPoint(CLVGraphic &start, Index k) const;
    [[nodiscard]] bool startPathIsCurved() const;

    double clockwiseSpinnerAngle_ = 45;
    double arcRadiusFraction_ = 0.75;
    double attachSpinnerAngle_ = 0;
    double attachSpinnerRadiusFraction_ = 0.25;
    double recordedStartAngle_ = 0;
    double recordedEndAngle_ = 0;
    bool drewReferencePath_ = false;
    bool drewAttachPath_ = false;
};

} // namespace velloran
