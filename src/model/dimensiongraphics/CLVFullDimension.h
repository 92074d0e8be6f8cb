// CLVFullDimension ("Free Dimension"): the linear dimension of a technical drawing. Two witness
// lines stand off from the two measured points (the ends of its path, each attachable to another
// graphic's connection point), a dimension line with arrows runs between them parallel to the
// measured points' line, and the distance is written on it. The standoff, size and overhang that
// shape it live in its dimension annotation (stored there; the class writes no keys of its own)
// and are set by three knobs.
//
// It is the base of the side and external dimensions, which replace its geometry.
#pragma once

#include "model/dimensiongraphics/CLVAutoConnector.h"
#include "model/dimensiongraphics/DimensionDxfExport.h"

namespace velloran {

inline constexpr char kCLVFullDimensionClassName[] = "CLVFullDimension";

// The knobs a free dimension adds after its path's.
inline constexpr Index kFullDimensionStandoffKnob = 16;
inline constexpr Index kFullDimensionReferenceKnob = 17;
inline constexpr Index kFullDimensionSizeKnob = 18;

// The values the dimension palette shows for the last witness-line value edited.
inline constexpr std::int32_t kInspectingStandoff = 3356;
inline constexpr std::int32_t kInspectingExtension = 3357;
inline constexpr std::int32_t kInspectingLength = 3358;
inline constexpr std::int32_t kInspectingGap = 3359;

// The six points of a free dimension: where each witness line starts (standoff), ends (size) and
// meets the dimension line (size less overhang), for the first and the second measured point.
struct FullDimensionPoints {
    Point aRefStart, aRefEnd, aRefPoint;
    Point bRefStart, bRefEnd, bRefPoint;
};

class CLVFullDimension : public CLVAutoConnector {
public:
    CLVFullDimension();
    explicit CLVFullDimension(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    // From (x, y + h) to (x + w, y); a rectangle of no width is taken as 140 by 75.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultFullDimensionWithBounds(const CLVGraphicClass &graphicClass,
                                                                                 const Rect &bounds);

    // --- the values in the annotation --------------------------------------------------------
    [[nodiscard]] double dimensionStandoff() const;
    void setDimensionStandoff(double value);
    [[nodiscard]] double dimensionSize() const;
    void setDimensionSize(double value);
    [[nodiscard]] double dimensionOverhang() const;
    void setDimensionOverhang(double value);
    // Each keeps 0 <= standoff <= size - overhang, 0 <= overhang <= size - standoff and
    // size >= standoff + overhang, and tells the palette which value was edited last (posted for
    // the palette of its drawing, model/path/CLVDimensionAnnotation.h). A size too
    // small first shortens the overhang while that stays above the half handle width.
    void checkAndSetDimensionSize(double size);
    void checkAndSetDimensionOverhang(double overhang);
    void checkAndSetDimensionStandoff(double standoff);
    // The knobs' values from where they are dragged; the side kinds measure along their axis.
    virtual void setStandoffFromKnobPoint(Point knob);
    virtual void setReferenceFromKnobPoint(Point knob);
    virtual void setSizeFromKnobPoint(Point knob);
    // The value the palette last saw edited (kInspectingStandoff to kInspectingLength).
    [[nodiscard]] std::int32_t inspectingFull() const { return inspectingFull_; }

    // --- geometry -------------------------------------------------------------------------------
    // The measured points are the path's elements 0 and 1; n is their direction turned by -90
    // degrees, along which every point stands off. Kinds below replace the points.
    [[nodiscard]] virtual FullDimensionPoints referencePoints() const;
    [[nodiscard]] BezierPath aRefPath() const;
    [[nodiscard]] BezierPath bRefPath() const;
    // The line from the first to the second dimension-line point: where the text is written.
    [[nodiscard]] BezierPath bezPathForAnnotation() const override;
    // The dimension line, broken round the text.
    [[nodiscard]] virtual BezierPath dimensionPathForDrawing();
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override;
    // The dimension line with its arrows and text (the path's drawing), then the witness lines.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    Rect generateVisibleBounds() override;
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;

    // --- measuring -------------------------------------------------------------------------------
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;
    // Its ends follow their graphics; the change that follows re-measures.
    void snapConnectorEnds() override { snapEndsRemeasuringOnce(); }
    // Its length, and its side kinds' runs, stay when both ends move alike.
    [[nodiscard]] bool measurementFollowsTranslation() const override { return true; }
    // A copy carrying another drawing's scale is re-measured for it on the clipboard.
    [[nodiscard]] bool requireDimensionBuild() const override { return travelingScaleDictionary().has_value(); }
    [[nodiscard]] bool isDimension() const override { return true; }
    // Each end attaches to the graphic's connection point nearest it, unless the graphic is this
    // dimension or offers none; then the ends move onto their points.
    void attachEndsToGraphic(CLVGraphic &target);
    // An end whose stored graphic is another free dimension is detached; the others as any
    // connector's.
    void registerConnectorWithLayer(CLVLayer *layer) override;

    // --- knobs ---------------------------------------------------------------------------------
    [[nodiscard]] Index nKnobs() const override { return CLVAutoConnector::nKnobs() + 3; }
    [[nodiscard]] Index maxKnobIndex() const override { return kFullDimensionSizeKnob; }
    [[nodiscard]] Point pointForFullDimensionKnob(Index knob) const;
    // Knobs 16 to 18 from the points above; the zero point for the path's own knobs (so node
    // selection never picks an end); the base's up to 8.
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Point cursorPointForKnob(Index knob) override;
    // Tried in the order 17, 16, 18, then the base's.
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;

    // --- snapping --------------------------------------------------------------------------------
    [[nodiscard]] Index guidelinePoints() const override { return 4; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override { return index < 2 ? 3 : 1; }

    // --- no connector attaches to a dimension ---------------------------------------------------
    [[nodiscard]] Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &) override { return 0; }
    [[nodiscard]] Point pointForConnectionIndex(Index, const CLVConnectorSpec &) override { return kZeroPoint; }
    [[nodiscard]] Index connectionIndexNearestPoint(Point, const CLVConnectorSpec &, const CLVGraphic *) override
    {
        return -1;
    }
    [[nodiscard]] CLVGraphic *graphicWithConnectionIndex(Index, const CLVConnectorSpec *) override { return nullptr; }

    // --- SVG: the witness lines, the box and the dimension line ---------------------------------
    [[nodiscard]] SvgDimensionKind svgDimensionKind() const override { return SvgDimensionKind::Free; }
    [[nodiscard]] BezierPath svgDimensionPath() override { return dimensionPathForDrawing(); }
    [[nodiscard]] std::optional<std::pair<BezierPath, BezierPath>> svgWitnessLines() override
    {
        return std::pair{aRefPath(), bRefPath()};
    }
    [[nodiscard]] bool svgDimensionBoxAsked() const override;

protected:
    // The dimension line broken round the text as the free dimension breaks it.
    [[nodiscard]] BezierPath fullDimensionDrawingPath(Point a, Point b);
    // The palette shows the length last set from then on.
    void tellPaletteOfInspecting() const;

private:
    std::int32_t inspectingFull_ = 0;
    LazyDimensionRole<FullDimensionDxfExport, CLVFullDimension> dxfExport_;
};

} // namespace velloran
