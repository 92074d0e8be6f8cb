// ContentMetricsRole: how much content a graphic holds (a length, an area, a count of characters
// or words) and the measurement reports it gives beyond its bounds. Paths and every kind built on
// CLVBezier (lines, shapes, guides), text areas and their kinds, and groups (for their members)
// take it. A graphic without it holds no content metric and reports only its bounds, centre,
// pair, area and perimeter (CLVGraphic::supportsBoundsReport and boundsReport); the helpers of
// model/graphic/ContentMetrics.h give either answer for any graphic.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

class CLVConnectorSpec;
class CLVReportInfo;

class ContentMetricsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ContentMetrics;

    // Content metric codes are those of model/graphic/ContentMetrics.h.
    [[nodiscard]] virtual bool hasContent(std::int32_t metric) = 0;
    [[nodiscard]] virtual std::int32_t primaryContentMetric() = 0;
    [[nodiscard]] virtual double metricForContent(std::int32_t metric) = 0;
    // Report kinds are those of model/graphic/MeasurementReport.h; the index names a vertex,
    // segment or connection point where the kind measures one.
    [[nodiscard]] virtual bool supportsDimensionReport(std::int32_t kind) = 0;
    [[nodiscard]] virtual std::optional<std::vector<CLVReportInfo>>
    dimensionReport(std::int32_t kind, Index index, const CLVConnectorSpec *connectorSpec) = 0;
};

} // namespace velloran
