// CLVAutoConnector: a connector that measures the straight run between its two ends and shows
// the value as text along its line, through its dimension annotation, which also holds its
// arrows and, while in use, its line style. It re-measures whenever its geometry changes and when
// the drawing scale of its layer changes. The base of the angle and report dimensions.
//
// CLVAutoLine (CLVAutoLine.h) is its twin on the plain line, without attached ends.
#pragma once

#include "model/connectors/CLVConnector.h"
#include "model/dimensiongraphics/DimensionLineUpkeep.h"
#include "model/hosts/DimensionSvgRole.h"
#include "model/hosts/GraphicRoles.h"

namespace velloran {

inline constexpr char kCLVAutoConnectorClassName[] = "CLVAutoConnector";

class CLVAutoConnector : public CLVConnector, public AutoDimensionRole, public MeasuringLineSvgRole {
public:
    CLVAutoConnector();
    explicit CLVAutoConnector(const CLVGraphic &source);
    ~CLVAutoConnector() override;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;

    // --- measuring --------------------------------------------------------------------------------
    [[nodiscard]] CLVDimensionAnnotation *dimension() override;
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;
    // The text re-measured with the layer's colours when the scale of a shown layer changes,
    // then the graphic redrawn.
    void notifyGraphicScaleChanged();

    // --- the annotation's arrow and line style --------------------------------------------------
    [[nodiscard]] const std::shared_ptr<const CLVArrow> &arrow() const override;
    void setArrow(std::shared_ptr<const CLVArrow> arrow) override;
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> graphicStyle() const override;
    void setGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style) override;

    // --- re-measuring after changes ---------------------------------------------------------------
    // One re-measure per change: the text laid out again by the effects' clearing that the change
    // and an end snap run on the way is laid out once, at the end, with the new measurement.
    void didChange() override;
    void clearEffects() override;
    void createWithPoint(CLVMouseTrail *trail, Point point) override;
    void movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags) override;
    void didMoveWithVector(double dx, double dy) override;
    void moveBoundsWithVector(double dx, double dy) override;
    void snapConnectorEnds() override;
    // In a drawing with a canvas, controller and layer it watches the layer's scale and
    // re-measures; leaving it stops the watch.
    void setGraphicDocument(CLVDocument *document) override;
    void setGraphicLayer(CLVLayer *layer) override;
    // The line broken where the text sits.
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override;

    // --- conversions ------------------------------------------------------------------------------
    // Into a plain line from its path and attributes; any conversion's graphics keep no
    // measurement (a hidden plain annotation).
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;

    // --- capabilities -----------------------------------------------------------------------------
    [[nodiscard]] bool requiresImageIcon() const override { return true; }
    [[nodiscard]] bool acceptsShadow() const override { return false; }
    [[nodiscard]] bool acceptsKnife() override { return false; }
    [[nodiscard]] bool acceptsHalveVertices() const override { return false; }
    [[nodiscard]] bool acceptsDoubleVertices() const override { return false; }
    [[nodiscard]] bool acceptsTextInsert() const override { return false; }
    [[nodiscard]] bool acceptsTextAttach() const override { return false; }
    [[nodiscard]] bool hasLastTickledVertex() const override { return false; }
    [[nodiscard]] bool acceptsReversePath() const override { return false; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] bool acceptsGradientFill() const override { return false; }
    [[nodiscard]] bool acceptsCrossOver() const override { return false; }
    [[nodiscard]] Index nSnappingPoints() const override { return 0; }
    [[nodiscard]] Point snappingPointAtIndex(Index) const override { return kZeroPoint; }
    // Never the nearest graphic.
    [[nodiscard]] double bestDistanceFromPoint(Point, Point *, const Rect &, const CLVGraphic *) override { return 1000000; }

    // --- SVG --------------------------------------------------------------------------------------
    [[nodiscard]] SvgDimensionKind svgDimensionKind() const override { return SvgDimensionKind::Line; }

protected:
    [[nodiscard]] CLVBezier &measuringPath() override { return *this; }
    [[nodiscard]] DimensionLineUpkeep &measuringUpkeep() override { return upkeep_; }
    [[nodiscard]] const CLVDimensionAnnotation *measuringDimension() const override { return constDimension(); }
    // The measured run: the first and second elements' points.
    [[nodiscard]] Point measuredStart() const { return lineDimensionEnd(path(), 0); }
    [[nodiscard]] Point measuredEnd() const { return lineDimensionEnd(path(), 1); }
    void remeasure(bool withLayerColorModification);
    // The connector's end snap, whose change re-measures once; when both ends move by one vector
    // and the kind's measurement follows a translation, the laid-out text moves with them.
    void snapEndsRemeasuringOnce();
    // Whether moving both ends by one vector leaves the measured text as it was. No for a kind
    // that reports positions or measures through other graphics.
    [[nodiscard]] virtual bool measurementFollowsTranslation() const { return false; }
    // Watches the scale of its layer while shown on a canvas, and re-measures once in a layer.
    void joinedDrawing();
    [[nodiscard]] const CLVDimensionAnnotation *constDimension() const;
    DimensionLineUpkeep upkeep_;
    // While above 0, clearing the effects leaves the text to the re-measure that follows.
    int remeasureFollows_ = 0;
    // The ends the text was last laid out for, and the vector a translating end snap moves it by.
    std::optional<std::pair<Point, Point>> laidOutEnds_;
    std::optional<Point> translatingBy_;
};

} // namespace velloran
