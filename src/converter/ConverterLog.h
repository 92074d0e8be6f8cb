// The converter's diagnostics: one line each on the standard error stream, so that standard
// output carries nothing but the converted standard input.
#pragma once

#include "foundation/CLVError.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velloran {

// Writes the line and a line break, at once.
void converterLog(const QString &line);
// The one line that says an input was not converted: the input, that nothing was written for it,
// and why ("<input>: not converted, nothing written: <reason>").
void logRefusal(const QString &input, const QString &reason);
// One line per SVG feature the reader read but left out of the drawing (with -v).
void logDroppedSvgFeatures(const QStringList &features);
// An error as that reason: its description, then its failure reason when it has one.
[[nodiscard]] QString refusalReason(const CLVError &error);

// Where the lines go instead of the standard error stream (tests); none restores it.
using ConverterLogSink = std::function<void(const QString &line)>;
void setConverterLogSink(ConverterLogSink sink);

} // namespace velloran
