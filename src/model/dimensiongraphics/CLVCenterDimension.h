// CLVCenterDimension ("Center Dimension"): a report dimension whose attached end sits on the
// measured graphic's centre, marked there with a dashed cross, reporting the centre's position.
// When the centre lies inside the graphic's outline and the hinge outside, the leader starts at
// the outline (a standoff beyond it) and a faint line joins the outline to the centre.
//
// CLVDiameterDimension ("Diameter Dimension") is one that draws, in place of the cross, the
// diameter through the centre with arrows at both ends and reports the diameter.
#pragma once

#include "model/dimensiongraphics/CLVReportDimension.h"
#include "model/hosts/DxfExportRoles.h"

namespace velloran {

inline constexpr char kCLVCenterDimensionClassName[] = "CLVCenterDimension";
inline constexpr char kCLVDiameterDimensionClassName[] = "CLVDiameterDimension";

inline constexpr Index kCenterMarkKnob = 18;
inline constexpr Index kFaintLineKnob = 19;

// The measured graphic's centre and outline, and where the leader and the faint line meet it.
struct CenterDimensionGeometry {
    Point center;
    BezierPath outline;
    // The outline holds the centre and not the hinge: the leader starts at the outline.
    bool pointsIn = false;
    // Where the line from the centre to the hinge crosses the outline (the centre when it does not).
    Point intersect;
};

class CLVCenterDimension : public CLVReportDimension, public DxfCenterDimensionExportRole {
public:
    CLVCenterDimension();
    explicit CLVCenterDimension(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;

    // --- the values in the annotation ----------------------------------------------------------
    [[nodiscard]] double centerMarkLength() const override;
    void setCenterMarkLength(double value);
    [[nodiscard]] double faintLineStandoff() const;
    void setFaintLineStandoff(double value);

    // --- geometry ----------------------------------------------------------------------------------
    // None without a graphic at end 0.
    [[nodiscard]] std::optional<CenterDimensionGeometry> centerGeometry();
    // The point the standoff beyond the outline's crossing on the way from the centre to the
    // hinge (*intersectPoint the crossing, or the centre when there is none).
    [[nodiscard]] Point tipPointForGraphicCenter(Point center, Point hinge, const BezierPath &graphicPath,
                                                 Point *intersectPoint) override;
    // Where the line from the hinge through the centre leaves the outline on the far side; the
    // centre without an outline or a crossing.
    [[nodiscard]] Point oppositePointForGraphicCenter(Point center, Point hinge, const BezierPath &graphicPath) override;
    // The dashed cross: three dashes on each axis over a span of twice the mark length.
    [[nodiscard]] BezierPath centerMarkAtPoint(Point point) const;
    // (P0.x - mark length, P0.y).
    [[nodiscard]] Point centerMarkSizePoint() const;
    [[nodiscard]] Point faintLineStandoffKnobPoint() const;
    // Where the faint line stops: at the centre while the standoff is under 0.35 of the mark
    // length, else that far from it.
    [[nodiscard]] Point faintLineStandoffPoint() const;
    // The faint line from the outline to its stop when it has any length; none otherwise.
    [[nodiscard]] std::optional<std::pair<Point, Point>> faintLine();

    // Knob 16 stands at the leader's start when it starts at the outline.
    [[nodiscard]] Point standoffKnobPoint() override;
    // With the leader at the outline: 0 with the knob inside it, else its distance from the
    // crossing, at most 0.9 of the crossing's distance to the hinge.
    void setReportStandoffFromKnobPoint(Point knob) override;
    void setCenterMarkSizeFromKnobPoint(Point knob);
    void setFaintLineStandoffFromKnobPoint(Point knob);
    // Attaches end 0 to the graphic's connection point nearest it (its centre at this kind's
    // settings), unless the graphic is this one or refuses the connection; true when attached.
    bool attachCenterToGraphic(CLVGraphic &target);
    // The press starts the leader as the report dimension's does; a press that found no centre
    // within snapping reach but lies on or inside a graphic marks that graphic's centre, as a
    // user pressing on the circle to dimension it means.
    [[nodiscard]] std::unique_ptr<CLVMouseTrail> firstPointBez(Point point) override;
    // The topmost graphic, other than this one, that takes the start and whose outline holds or
    // passes near the point; none when no graphic does.
    [[nodiscard]] std::shared_ptr<CLVGraphic> centredGraphicUnderPoint(Point point);

    // --- measuring: Auto, Center and (x,y), through the measured graphic -------------------------
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;

    // --- drawing -----------------------------------------------------------------------------------
    [[nodiscard]] BezierPath reportLeaderPath() override;
    // The leader with its arrows and text, then the cross at the centre and the faint line at a
    // quarter of the line's opacity.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;

    // --- knobs -----------------------------------------------------------------------------------
    [[nodiscard]] Index nKnobs() const override { return CLVReportDimension::nKnobs() + 2; }
    [[nodiscard]] Index maxKnobIndex() const override { return kFaintLineKnob; }
    [[nodiscard]] Point pointForCenterDimensionKnob(Index knob);
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Point cursorPointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;

    // --- archive: the centre, and with the leader at the outline the hinge and the crossing, for
    // readers of the file (never read back) -----------------------------------------------------
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;

    // --- SVG ---------------------------------------------------------------------------------------
    [[nodiscard]] SvgDimensionKind svgDimensionKind() const override { return SvgDimensionKind::Center; }
    [[nodiscard]] BezierPath svgDimensionPath() override { return reportLeaderPath(); }
    [[nodiscard]] bool svgDimensionPointerBent() override;
    [[nodiscard]] std::optional<SvgDimensionRole::Segment> svgCenterInsideLine() override { return faintLine(); }
    [[nodiscard]] CLVGraphic *svgCenterTarget() override { return measuredTarget().get(); }

    // --- DXF ---------------------------------------------------------------------------------------
    [[nodiscard]] bool isDiameterDimension() const override { return false; }
    [[nodiscard]] CLVGraphic *measuredGraphic() override { return measuredTarget().get(); }
    [[nodiscard]] Point hingePoint() const override { return CLVReportDimension::hingePoint(); }
    [[nodiscard]] Point armTipPoint() const override { return CLVReportDimension::armTipPoint(); }

protected:
    // Whether the knobs 18 and 19 are offered.
    [[nodiscard]] virtual bool offersCenterKnobs() const { return true; }
    [[nodiscard]] double leastLineWidth() const;
};

class CLVDiameterDimension : public CLVCenterDimension {
public:
    CLVDiameterDimension();
    explicit CLVDiameterDimension(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // Auto and Diameter only, through the measured graphic.
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    // The diameter line from the outline's crossing to the far side; none unless the leader
    // starts at the outline.
    [[nodiscard]] std::optional<std::pair<Point, Point>> diameterLine();
    // The leader with its arrows and text, then the diameter line with arrows at both ends.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    Rect generateVisibleBounds() override;
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;

    // --- snapping: the path's two points -------------------------------------------------------
    [[nodiscard]] Index guidelinePoints() const override { return 2; }
    [[nodiscard]] Index snapFoundWithIndex(Index) override { return 8; }

    [[nodiscard]] SvgDimensionKind svgDimensionKind() const override { return SvgDimensionKind::Diameter; }
    [[nodiscard]] std::optional<SvgDimensionRole::Segment> svgCenterInsideLine() override { return std::nullopt; }
    [[nodiscard]] std::optional<SvgDimensionRole::Segment> svgDiameterLine() override { return diameterLine(); }
    [[nodiscard]] std::shared_ptr<const CLVArrow> svgDiameterLineArrow() override { return bothEndsArrow(); }
    [[nodiscard]] CLVGraphic *svgCenterTarget() override { return nullptr; }
    [[nodiscard]] bool isDiameterDimension() const override { return true; }

protected:
    [[nodiscard]] bool offersCenterKnobs() const override { return false; }

private:
    // Both ends of the graphic's arrow on.
    [[nodiscard]] std::shared_ptr<const CLVArrow> bothEndsArrow() const;
};

} // namespace velloran
