// CLVReportDimension ("Report Information"): a leader that labels another graphic with one of its
// measurements. Its first end (P0) attaches to the measured graphic and is the only end that
// follows it; the second (P1, the hinge) stays where it was put. A leader runs from a standoff
// beyond P0 to P1 and goes on as a horizontal arm, at whose end the text sits. What it shows is
// what the attached graphic reports for the annotation's report kind; unattached, its own
// position. The standoff and the arm are set by two knobs and live in the annotation.
//
// It is the base of the centre and diameter dimensions (CLVCenterDimension.h).
#pragma once

#include "model/dimensiongraphics/CLVAutoConnector.h"

namespace velloran {

inline constexpr char kCLVReportDimensionClassName[] = "CLVReportDimension";

// The knobs a report dimension adds after its path's.
inline constexpr Index kReportStandoffKnob = 16;
inline constexpr Index kReportArmKnob = 17;

class CLVReportDimension : public CLVAutoConnector {
public:
    CLVReportDimension();
    explicit CLVReportDimension(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // --- the values in the annotation ----------------------------------------------------------
    [[nodiscard]] double reportStandoff() const;
    void setReportStandoff(double value);
    [[nodiscard]] double reportArmLength() const;
    void setReportArmLength(double value);
    // The value the dimension palette last saw edited by a knob (3356 to 3359), 0 before any.
    [[nodiscard]] std::int32_t inspectingReport() const { return inspecting_; }

    // --- points ----------------------------------------------------------------------------------
    // End 0, on the measured graphic, and P1, the hinge.
    [[nodiscard]] Point startPoint() const { return measuredStart(); }
    // Attaches end 0 to the graphic's connection point nearest it, unless the graphic is this
    // one or refuses the connection; true when attached.
    bool attachMeasuredEndToGraphic(CLVGraphic &target);
    [[nodiscard]] Point hingePoint() const { return measuredEnd(); }
    // P0 + standoff along the direction from P0 to P1: where the leader starts.
    [[nodiscard]] Point standoffTipPoint() const;
    // Four half handle widths: the standoff knob stands that far beyond the leader's start.
    [[nodiscard]] double standoffKnobAdder() const;
    [[nodiscard]] virtual Point standoffKnobPoint();
    // (P1.x + arm length, P1.y).
    [[nodiscard]] Point armTipPoint() const;
    // 0.9 of the distance from P0 to P1 less the knob allowance, never below 0.
    [[nodiscard]] double maxStandoffReportDimension() const override;
    // From a dragged knob: the standoff is the distance from P0 less the allowance, within
    // 0 and the largest standoff; the arm is the knob's x less P1's (negative to the left).
    virtual void setReportStandoffFromKnobPoint(Point knob);
    void setReportArmFromKnobPoint(Point knob);

    // --- measuring -------------------------------------------------------------------------------
    // Attached (end 0 on a point of a graphic): what that graphic supports and reports for the
    // kind, asked with the end's connection index and settings. Unattached: Auto and Free only,
    // reported as end 0's position.
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;
    // The attached graphic at end 0; none without one.
    [[nodiscard]] std::shared_ptr<CLVGraphic> measuredTarget() const;

    // --- drawing ---------------------------------------------------------------------------------
    // The leader: from the standoff tip to P1 and on to the arm tip, made anew each time.
    [[nodiscard]] virtual BezierPath reportLeaderPath();
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override { return reportLeaderPath(); }
    [[nodiscard]] BezierPath bezPathForAnnotation() const override;
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;
    // Within the selection bounds: near the leader, in the text grown by the hit distance, or
    // on a knob.
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;

    // --- ends ------------------------------------------------------------------------------------
    // Only the attached end follows its graphic; the hinge stays where it was put.
    [[nodiscard]] bool moveConnectionAppliesAtIndex(Index index) const override;
    // The press attaches end 0 where a connection point is in range; the hinge starts there too.
    [[nodiscard]] std::unique_ptr<CLVMouseTrail> firstPointBez(Point point) override;
    // A loose end in the theme's virtual-handle colour.
    [[nodiscard]] GraphicsColor graphicHandleColorForIndex(Index index) const override;
    [[nodiscard]] GraphicsColor reportHandleColor() const;

    // --- capabilities ----------------------------------------------------------------------------
    [[nodiscard]] bool requireDimensionBuild() const override { return travelingScaleDictionary().has_value(); }
    [[nodiscard]] bool isDimension() const override { return true; }
    [[nodiscard]] bool useLengthAndAngleForTapeCreate() const override { return false; }
    void oGuideIntraTest(CLVSnap &) override {}

    // --- knobs -----------------------------------------------------------------------------------
    [[nodiscard]] Index nKnobs() const override { return CLVAutoConnector::nKnobs() + 2; }
    [[nodiscard]] Index maxKnobIndex() const override { return kReportArmKnob; }
    [[nodiscard]] Point pointForReportDimensionKnob(Index knob);
    // Every index above 8 answers the knobs' points (the zero point for the path's own), so node
    // selection never picks an end; the base's up to 8.
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Point cursorPointForKnob(Index knob) override;
    // The base's knobs first, then 16, then 17.
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;

    // --- snapping: the path's two points (kind 8), then the leader's start (kind 3) ----------
    [[nodiscard]] Index guidelinePoints() const override { return 3; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override { return index < 2 ? 8 : 3; }

protected:
    // The direction from P0 to P1 as a unit vector.
    [[nodiscard]] Point reportDirection() const;
    [[nodiscard]] double reportHitDistance(double tolerance) const;
    [[nodiscard]] bool nearPath(const BezierPath &path, Point point, double distance);
    // Tells which value a knob drag edited last, and the dimension palette with it: under the
    // report lengths for a report dimension, under the centre-mark ones for the centre kinds.
    void setInspecting(std::int32_t value);
    // Whether the point lies inside the text grown by the distance.
    [[nodiscard]] bool inText(Point point, double distance);

private:
    std::int32_t inspecting_ = 0;
};

} // namespace velloran
