// The converter's diagnostics: one line each on the standard error stream, so that standard
// output carries nothing but the converted standard input.
#pragma once

#include <QString>

#include <functional>

namespace velloran {

// Writes the line and a line break, at once.
void converterLog(const QString &line);
// Where the lines go instead of the standard error stream (tests); none restores it.
using ConverterLogSink = std::function<void(const QString &line)>;
void setConverterLogSink(ConverterLogSink sink);

} // namespace velloran
