// Content metrics: how much content a graphic holds (a length, an area, a count of characters
// or words, a size in bytes), shown and summed over a selection by the details drawer, and the
// choice of metrics to offer for a selection.
#pragma once

#include "model/graphic/CLVGraphic.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

// Content metric codes.
inline constexpr std::int32_t kContentMetricLength = 0;
inline constexpr std::int32_t kContentMetricArea = 1;
inline constexpr std::int32_t kContentMetricChars = 2;
inline constexpr std::int32_t kContentMetricWords = 3;
inline constexpr std::int32_t kContentMetricBytes = 4;
inline constexpr std::int32_t kContentMetricNone = 5;

// The display word of a metric; empty (null) for a code outside 0 to 5.
[[nodiscard]] QString contentMetricName(std::int32_t metric);
// The primary metric that most graphics answer, the first seen among equal counts; None for
// no graphics. Only the first 21 graphics are asked unless they show three or more metrics.
[[nodiscard]] std::int32_t prevailingContentMetric(std::span<const std::shared_ptr<CLVGraphic>> graphics);
// Appends the metrics to offer: the prevailing one, then the others that graphics hold, most
// held first (the lower code among equals).
void contentMetricsOfGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics,
                              std::vector<std::int32_t> &metrics);
// A graphic's own metrics and reports, whatever its kind: the answers of its ContentMetricsRole;
// a graphic without the role holds no content metric (None, nothing, 0) and reports its bounds.
[[nodiscard]] bool graphicHasContent(CLVGraphic &graphic, std::int32_t metric);
[[nodiscard]] std::int32_t graphicPrimaryContentMetric(CLVGraphic &graphic);
[[nodiscard]] double graphicMetricForContent(CLVGraphic &graphic, std::int32_t metric);
[[nodiscard]] bool graphicSupportsDimensionReport(CLVGraphic &graphic, std::int32_t kind);
[[nodiscard]] std::optional<std::vector<CLVReportInfo>> graphicDimensionReport(CLVGraphic &graphic, std::int32_t kind,
                                                                             Index index,
                                                                             const CLVConnectorSpec *connectorSpec);
// The metric summed over the first 32 graphics.
[[nodiscard]] double sumMetricForContent(std::span<const std::shared_ptr<CLVGraphic>> graphics, std::int32_t metric);

} // namespace velloran
