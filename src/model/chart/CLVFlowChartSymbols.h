// The flow-chart symbols: six chart shapes drawn in their frame in one orientation only, so none
// offers a flip (a free rotation makes a Bezier path of them first).
//
// - CLVBowTie: eight straight edges; its top and bottom dip toward the centre by the down fraction
//   (parameter A "Down", default 0.5, of half the height; knob 10) and its sides come in by the
//   over fraction (B "Over", default 0, of half the width; knob 9). The knobs clamp to [0, 1],
//   snap to nothing, and a frame 0.05 or less across ignores their drags. All eight edges are
//   offered to snapping and orientation. Stored: "DownBowtieChartFraction",
//   "OverBowtieChartFraction". Written to SVG as a polygon.
// - CLVCloud: ten cubics through fixed fractions of the frame; their controls reach outside it,
//   and so do its precise bounds. It snaps to its centre alone.
// - CLVFolderChart: an open outline of twelve cubics, a tab over a third of the width with
//   half-radius corners, the tab's base line drawn across. Natural height 17/22 of the width.
// - CLVHexagonChart: six edges, the four slanted ones offered to orientation.
// - CLVPaperChart: a sheet with its top-right corner folded, an open outline of nine lines; the
//   fold edges are drawn half a line width inside the page, or on the fold lines themselves when
//   the top edge left is a line width or less. The corner, c = min(fraction x width, height), is
//   knob 9's and no shape parameter (the details drawer shows none). Stored:
//   "CornerPaperChartFraction", default 0.15. Natural height 22/17 of the width.
// - CLVCardChart: the paper's corner cut straight instead, a closed outline of five edges; knob 9
//   in the middle of the cut.
#pragma once

#include "model/chart/CLVRectGraphic.h"

#include <vector>

namespace velloran {

inline constexpr char kDownBowtieChartFractionKey[] = "DownBowtieChartFraction";
inline constexpr char kOverBowtieChartFractionKey[] = "OverBowtieChartFraction";
inline constexpr char kCornerPaperChartFractionKey[] = "CornerPaperChartFraction";

#define VELLORAN_FLOW_CHART_CLASS(Kind, Base)                                                                     \
public:                                                                                                          \
    Kind() = default;                                                                                            \
    explicit Kind(const CLVGraphic &source) : Base(source) {}                                                    \
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();                                            \
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }

class CLVBowTie : public CLVRectGraphic {
    VELLORAN_FLOW_CHART_CLASS(CLVBowTie, CLVRectGraphic)
    static constexpr double kDefaultDown = 0.5;
    static constexpr double kDefaultOver = 0;
    static constexpr Index kOverKnob = 9;
    static constexpr Index kDownKnob = 10;

    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] double downBowtieChartFraction() const { return down_; }
    void setDownBowtieChartFraction(double value) { down_ = value; }
    [[nodiscard]] double overBowtieChartFraction() const { return over_; }
    void setOverBowtieChartFraction(double value) { over_ = value; }

    [[nodiscard]] std::optional<QString> aParameterName() const override;
    [[nodiscard]] std::optional<QString> bParameterName() const override;
    [[nodiscard]] double aParameterValue() const override { return down_; }
    [[nodiscard]] double bParameterValue() const override { return over_; }
    void setAParameterValue(double value) override { down_ = value; }
    void setBParameterValue(double value) override { over_ = value; }
    [[nodiscard]] double defaultAParameterValue() const override { return kDefaultDown; }
    [[nodiscard]] double defaultBParameterValue() const override { return kDefaultOver; }

    void bezCreateWithRect(const Rect &rect) override;
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;
    [[nodiscard]] bool acceptsConvertToFilledShape() const override;

    [[nodiscard]] Index nKnobs() const override { return kDownKnob; }
    [[nodiscard]] Point pointForBowtieKnob(Index knob);
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    // The fractions from a knob at the point; nothing in a frame 0.05 or less across.
    void setDownBowtieFractionFromPoint(Point point);
    void setOverBowtieFractionFromPoint(Point point);
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;

    // Its eight edges.
    [[nodiscard]] Index nSnappingLines() const override { return outlineSides(); }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override { outlineSideAtIndex(index, a, b); }
    [[nodiscard]] Index orientSegments() const override { return outlineSides(); }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override { outlineSideAtIndex(index, a, b); }
    [[nodiscard]] Index nSnappingPoints() const override { return midPointSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return midPointSnappingPointAtIndex(index); }
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &,
                                               const CLVGraphic *callingGraphic) override
    {
        return bestPathDistanceFromPoint(p, pointFound, callingGraphic, true);
    }
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return svgRepresentationPolygon(); }

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    double down_ = kDefaultDown;
    double over_ = kDefaultOver;
};

class CLVCloud : public CLVRectGraphic {
    VELLORAN_FLOW_CHART_CLASS(CLVCloud, CLVRectGraphic)
    void bezCreateWithRect(const Rect &rect) override;
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    // The controls reach outside the frame: the bounds of the curves themselves.
    [[nodiscard]] Rect preciseBounds() const override { return bezierPreciseBounds(); }
    void loadPathsForTangentCheck(std::vector<BezierPath> &paths) const override;
    [[nodiscard]] Index nSnappingLines() const override { return 0; }
    [[nodiscard]] Index nSnappingPoints() const override { return 1; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                               const CLVGraphic *callingGraphic) override;
};

class CLVFolderChart : public CLVRectGraphic {
    VELLORAN_FLOW_CHART_CLASS(CLVFolderChart, CLVRectGraphic)
    static constexpr double kNaturalHeightRatio = 17.0 / 22;
    void bezCreateWithRect(const Rect &rect) override;
    [[nodiscard]] bool acceptsCombine() const override { return false; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] Index nSnappingLines() const override { return 6; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] std::optional<PlistDictionary> naturalProperties() const override;
};

class CLVHexagonChart : public CLVRectGraphic {
    VELLORAN_FLOW_CHART_CLASS(CLVHexagonChart, CLVRectGraphic)
    void bezCreateWithRect(const Rect &rect) override;
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;
    [[nodiscard]] Index nSnappingLines() const override { return 6; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override { outlineSideAtIndex(index, a, b); }
    // The four slanted edges.
    [[nodiscard]] Index orientSegments() const override { return 4; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index nSnappingPoints() const override { return midPointSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return midPointSnappingPointAtIndex(index); }
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &,
                                               const CLVGraphic *callingGraphic) override
    {
        return bestPathDistanceFromPoint(p, pointFound, callingGraphic, true);
    }
};

class CLVPaperChart : public CLVRectGraphic {
    VELLORAN_FLOW_CHART_CLASS(CLVPaperChart, CLVRectGraphic)
    static constexpr double kDefaultCorner = 0.15;
    static constexpr Index kCornerKnob = 9;
    static constexpr double kNaturalHeightRatio = 22.0 / 17;

    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] double cornerPaperChartFraction() const { return corner_; }
    void setCornerPaperChartFraction(double value) { corner_ = value; }
    [[nodiscard]] double defaultAParameterValue() const override { return kDefaultCorner; }
    // The corner's length in the frame: the fraction of the width, at most the height.
    [[nodiscard]] double cornerWithRect(const Rect &rect) const { return std::min(corner_ * rect.width(), rect.height()); }
    void initWithCLVRectGraphic(const CLVRectGraphic &other) override;

    void bezCreateWithRect(const Rect &rect) override;
    [[nodiscard]] bool acceptsCombine() const override { return false; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }

    [[nodiscard]] Index nKnobs() const override { return kChartKnobs + 1; }
    [[nodiscard]] Index maxKnobIndex() const override { return kCornerKnob; }
    // Knob 9 at the fold's inner corner; the frame's origin for any other number.
    [[nodiscard]] virtual Point pointForPaperChartKnob(Index knob);
    // The corner fraction from a knob at the point, clamped to [0, 1]; kept in a frame of no width.
    virtual void setCornerPaperChartFromPoint(Point point);
    [[nodiscard]] std::optional<Point> parameterKnobPoint() override { return pointForPaperChartKnob(kCornerKnob); }
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;

    [[nodiscard]] Index nSnappingLines() const override { return 7; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    // The fold's diagonal, whatever the index.
    [[nodiscard]] Index orientSegments() const override { return 1; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] std::optional<PlistDictionary> naturalProperties() const override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    [[nodiscard]] Rect paperFrame() const { return const_cast<CLVPaperChart *>(this)->hiddenBounds(); }

private:
    double corner_ = kDefaultCorner;
};

class CLVCardChart : public CLVPaperChart {
    VELLORAN_FLOW_CHART_CLASS(CLVCardChart, CLVPaperChart)
    void bezCreateWithRect(const Rect &rect) override;
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;
    [[nodiscard]] bool acceptsSmoothPath() const override { return true; }
    // Knob 9 in the middle of the cut.
    [[nodiscard]] Point pointForPaperChartKnob(Index knob) override;
    void setCornerPaperChartFromPoint(Point point) override;
    // Its five edges.
    [[nodiscard]] Index nSnappingLines() const override { return 5; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override { outlineSideAtIndex(index, a, b); }
    // The cut, whatever the index.
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
};

#undef VELLORAN_FLOW_CHART_CLASS

} // namespace velloran
