// CLVAutoLine: the measuring twin of the auto connector on the plain line: the same reports,
// drawn line and re-measuring, without attached ends. It keeps its own line style; its arrow is
// the annotation's.
#pragma once

#include "model/dimensiongraphics/DimensionDxfExport.h"
#include "model/dimensiongraphics/DimensionLineUpkeep.h"
#include "model/hosts/DimensionSvgRole.h"
#include "model/hosts/GraphicRoles.h"
#include "model/line/CLVLine.h"

namespace velloran {

inline constexpr char kCLVAutoLineClassName[] = "CLVAutoLine";

class CLVAutoLine : public CLVLine, public AutoDimensionRole, public MeasuringLineSvgRole {
public:
    CLVAutoLine();
    explicit CLVAutoLine(const CLVGraphic &source);
    ~CLVAutoLine() override;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    // The libraries' carrier of a dimension: (0, 25) to (90, 0), factory attributes, its style
    // a copy with the line drawn and no fill.
    [[nodiscard]] static std::shared_ptr<CLVAutoLine> propertyHolderAutoLine();

    [[nodiscard]] CLVDimensionAnnotation *dimension() override;
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;
    void notifyGraphicScaleChanged();

    [[nodiscard]] const std::shared_ptr<const CLVArrow> &arrow() const override;
    void setArrow(std::shared_ptr<const CLVArrow> arrow) override;

    void didChange() override;
    void createWithPoint(CLVMouseTrail *trail, Point point) override;
    void movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags) override;
    void didMoveWithVector(double dx, double dy) override;
    void moveBoundsWithVector(double dx, double dy) override;
    void setGraphicDocument(CLVDocument *document) override;
    void setGraphicLayer(CLVLayer *layer) override;
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override;
    // Snapping reads the line itself, not its broken drawing.
    [[nodiscard]] std::optional<BezierPath> bezPathForSnapping() const override { return path(); }

    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    // Another path converted to an auto line: its path and attributes, and a dimension to measure
    // with when its own annotation is none.
    void clvinitWithCLVBez(const CLVBezier &source) override;
    // Both pieces of a cut measure too.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;
    // Never replaced while a knob is dragged.
    [[nodiscard]] std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *, std::uint64_t) override
    {
        return nullptr;
    }
    [[nodiscard]] bool acceptsReversePath() const override { return false; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] bool acceptsConvertToFilledShape() const override { return false; }
    [[nodiscard]] bool acceptsFilletWeld() const override { return false; }

    [[nodiscard]] SvgDimensionKind svgDimensionKind() const override { return SvgDimensionKind::Line; }

protected:
    [[nodiscard]] CLVBezier &measuringPath() override { return *this; }
    [[nodiscard]] DimensionLineUpkeep &measuringUpkeep() override { return upkeep_; }
    [[nodiscard]] const CLVDimensionAnnotation *measuringDimension() const override { return constDimension(); }

private:
    void remeasure(bool withLayerColorModification);
    void joinedDrawing();
    [[nodiscard]] const CLVDimensionAnnotation *constDimension() const;
    DimensionLineUpkeep upkeep_;
    LazyDimensionRole<AutoLineDxfExport, CLVAutoLine> dxfExport_;
};

} // namespace velloran
