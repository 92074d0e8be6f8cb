// What the measuring lines share: the reports of a straight run between two points, the drawn
// line broken where the text sits, the watch on the layer's drawing scale that has the text
// re-measured when the scale changes, and their answers to the SVG writer.
#pragma once

#include "model/graphic/MeasurementReport.h"
#include "model/hosts/DimensionSvgRole.h"
#include "platform/BezierPath.h"
#include "platform/NotificationCenter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVBezier;
class CLVDimensionAnnotation;
class CLVGraphic;

// The report kinds a straight run answers: Auto, Length, the deltas, Slope, Degrees, Radians.
[[nodiscard]] bool lineDimensionSupportsReport(std::int32_t kind);
// The reports of the run from p0 to p1 for the kind (none for another kind). Angles go through
// the angle format of the graphic's drawing with its layer's scale when the graphic has a layer.
[[nodiscard]] std::optional<std::vector<CLVReportInfo>> lineDimensionReport(const CLVGraphic &graphic, Point p0, Point p1,
                                                                            std::int32_t kind);
// The graphic's two end points: its first and second elements' points (the zero point where
// missing).
[[nodiscard]] Point lineDimensionEnd(const BezierPath &path, Index element);

// The drawn line of a measuring path: a move to the first point and a line to the last, broken
// between the two crossings of the text's rectangle (grown by the void, twice it with a framed
// box) when the text sits on the line in the dimension format.
[[nodiscard]] BezierPath lineDimensionDrawingPath(const BezierPath &path, const CLVDimensionAnnotation *dimension);

// The cached drawn line and the watch on the layer's scale of one measuring graphic.
class DimensionLineUpkeep {
public:
    DimensionLineUpkeep() = default;
    DimensionLineUpkeep(const DimensionLineUpkeep &) {}
    DimensionLineUpkeep &operator=(const DimensionLineUpkeep &) { return *this; }
    ~DimensionLineUpkeep() { stopWatchingScale(); }

    [[nodiscard]] const BezierPath &drawingPath(const BezierPath &path, const CLVDimensionAnnotation *dimension);
    // The cached line, built by the kind's own rule while it is not valid.
    template <class Build>
    [[nodiscard]] const BezierPath &drawingPathBuiltBy(Build build)
    {
        if (!drawingValid_) {
            drawing_ = build();
            drawingValid_ = true;
        }
        return drawing_;
    }
    void invalidateDrawingPath() { drawingValid_ = false; }
    [[nodiscard]] bool drawingPathValid() const { return drawingValid_; }
    // A move translates the drawn line instead of rebuilding it.
    void moveDrawingPath(double dx, double dy);

    // One watch per graphic: watching again replaces the earlier one.
    void watchScaleOfLayer(const void *layer, std::function<void()> changed);
    void stopWatchingScale();
    [[nodiscard]] bool watchingScale() const { return token_ != ObserverToken::None; }

private:
    BezierPath drawing_;
    bool drawingValid_ = false;
    ObserverToken token_ = ObserverToken::None;
};

// The SVG writer's questions every measuring line answers alike, from its drawn line and its
// annotation; the line kinds take this in place of SvgDimensionRole and name the three below.
class MeasuringLineSvgRole : public SvgDimensionRole {
public:
    [[nodiscard]] BezierPath svgDimensionPath() override;
    [[nodiscard]] SvgAnnotationRole *svgDimensionAnnotation() override;
    // No: the dimension annotation writes its own framed box with its text.
    [[nodiscard]] bool svgDimensionBoxAsked() const override { return false; }
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> svgDimensionBoxStyle() const override;
    [[nodiscard]] double svgDimensionVoid() const override;
    [[nodiscard]] Rect svgDimensionEnclosingRect() override;

protected:
    // The measuring path itself, the upkeep of its drawn line, and its annotation (none without).
    [[nodiscard]] virtual CLVBezier &measuringPath() = 0;
    [[nodiscard]] virtual DimensionLineUpkeep &measuringUpkeep() = 0;
    [[nodiscard]] virtual const CLVDimensionAnnotation *measuringDimension() const = 0;
};

// The re-measure of a measuring path: its annotation rebuilt under the layer's colour
// modification (or none).
void rebuildDimensionText(CLVBezier &path, bool withLayerColorModification);
// Whether a scale change concerns the graphic: it sits in a drawing, on a visible layer that
// is not the guides layer.
[[nodiscard]] bool dimensionShownForScaleChange(const CLVGraphic &graphic);
// Every graphic of a conversion that takes an annotation gets a hidden plain one, so that a
// converted graphic keeps no measurement.
void hideConvertedMeasurements(std::vector<std::shared_ptr<CLVGraphic>> &graphics);
// The canvas redraws the graphic, when it has one.
void redrawDimensionGraphic(CLVGraphic &graphic);

} // namespace velloran
