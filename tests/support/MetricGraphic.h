// A graphic that holds the given content metrics, the first its primary one, each worth the same
// value; its measurement reports are its bounds'.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/MeasurementReport.h"
#include "model/roles/ContentMetricsRole.h"
#include "support/RoleAnswers.h"

#include <algorithm>
#include <vector>

namespace velloran::test {

class MetricGraphic : public CLVGraphic, public ContentMetricsRole {
public:
    MetricGraphic(std::vector<std::int32_t> held, double value) : held_(std::move(held)), value_(value) {}
    GraphicRole *roleFor(RoleId role) override { return answerRoles<ContentMetricsRole>(this, role, CLVGraphic::roleFor(role)); }
    bool hasContent(std::int32_t metric) override { return std::find(held_.begin(), held_.end(), metric) != held_.end(); }
    std::int32_t primaryContentMetric() override { return held_.empty() ? kContentMetricNone : held_.front(); }
    double metricForContent(std::int32_t metric) override { return hasContent(metric) ? value_ : 0.0; }
    bool supportsDimensionReport(std::int32_t kind) override { return supportsBoundsReport(kind); }
    std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index, const CLVConnectorSpec *) override
    {
        return boundsReport(kind);
    }

private:
    std::vector<std::int32_t> held_;
    double value_;
};

} // namespace velloran::test
