/*
 * Answers the metrics by calling one program-wide source function on each request, so changed
 * values show at the next call.
 */
#include "ui/panels/tools/ToolButtonMetrics.h"

namespace velloran {

namespace {

std::function<ToolButtonMetrics()> &toolButtonMetricsSource()
{
    static std::function<ToolButtonMetrics()> source;
    return source;
}

} // namespace

ToolButtonMetrics toolButtonMetrics()
{
    const std::function<ToolButtonMetrics()> &source = toolButtonMetricsSource();
    return source ? source() : ToolButtonMetrics{};
}

void setToolButtonMetricsSource(std::function<ToolButtonMetrics()> source)
{
    // An empty function brings the default values back.
    toolButtonMetricsSource() = std::move(source);
}

} // namespace velloran
