// Whether the palettes of grids, grid references and connectors show lengths in millimetres: a
// locale that measures in metric does, but the C and POSIX locales (which Qt counts as metric)
// show points, as the program's other users of the process's measurement system expect.
#pragma once

#include "model/document/CLVFineScale.h"

#include <QLocale>

namespace velloran {

[[nodiscard]] inline bool paletteLocaleMeasuresInMetric(const QLocale &locale = QLocale::system())
{
    return locale.measurementSystem() == QLocale::MetricSystem && locale.language() != QLocale::C;
}

// Millimetres at the metric precision where the locale measures in metric, else points.
inline void useMeasureLengthUnits(CLVFineScale &fineScale, int metricPrecision, int pointsPrecision,
                                  const QLocale &locale = QLocale::system())
{
    const bool metric = paletteLocaleMeasuresInMetric(locale);
    fineScale.setUnitsFineScale(metric ? CLVUnits::mm() : CLVUnits::points());
    fineScale.setPrecisionFineScale(metric ? metricPrecision : pointsPrecision);
    fineScale.syncFormatters();
}

} // namespace velloran
