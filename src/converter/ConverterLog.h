// The converter's diagnostics: one line each, by default on the standard error stream, so that
// standard output carries nothing but the converted standard input. Each run has its log
// (ConversionSession::log(), handed to the steps that write to it); a test makes one with a sink
// of its own to read the lines.
#pragma once

#include "foundation/CLVError.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velloran {

class ConverterLog {
public:
    // Where the lines go; empty: the standard error stream.
    using Sink = std::function<void(const QString &line)>;
    explicit ConverterLog(Sink sink = {}) : sink_(std::move(sink)) {}

    // Writes the line and a line break, at once.
    void line(const QString &text) const;
    // The one line that says an input was not converted: the input, that nothing was written for
    // it, and why ("<input>: not converted, nothing written: <reason>").
    void refusal(const QString &input, const QString &reason) const;
    // The one line that says an input's output was written but holds only part of it (a placed
    // PDF page that could not be drawn, a file cut short): "<input>: written in part: <reason>".
    void partialResult(const QString &input, const QString &reason) const;
    // One line per SVG feature the reader read but left out of the drawing (with -v).
    void droppedSvgFeatures(const QStringList &features) const;

private:
    Sink sink_;
};

// An error as a refusal's reason: its description, then its failure reason when it has one.
[[nodiscard]] QString refusalReason(const CLVError &error);

} // namespace velloran
