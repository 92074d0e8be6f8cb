// The state that one command-line run shares between its conversions: where the settings are
// read, the run's log, the services of other subsystems, the SVG pixel size given by -p, and the
// files written so far, so that two inputs with one stem never write one output name.
#pragma once

#include "converter/ConverterLog.h"
#include "converter/ConverterServices.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace velloran {

class UserDefaults;

class ConversionSession {
public:
    // The lines go to the log's sink (the standard error stream by default).
    explicit ConversionSession(UserDefaults &defaults, ConverterLog log = ConverterLog())
        : defaults_(defaults), log_(std::move(log))
    {
    }

    [[nodiscard]] UserDefaults &defaults() const { return defaults_; }
    [[nodiscard]] const ConverterLog &log() const { return log_; }
    [[nodiscard]] ConverterServices &services() { return services_; }
    [[nodiscard]] const ConverterServices &services() const { return services_; }

    // The pixels per inch that -p gave, which the SVG reader uses over the application state.
    [[nodiscard]] std::optional<int> svgPixelsPerInchOverride() const { return svgPixelsPerInch_; }
    void setSvgPixelsPerInchOverride(std::optional<int> pixelsPerInch) { svgPixelsPerInch_ = pixelsPerInch; }

    // With -v every file written is named on the log as it is recorded.
    void setVerbose(bool verbose) { verbose_ = verbose; }

    // What the run read ahead for its texts (fontconfig's configuration), waited for where the
    // run's first text may come next: before each input but a PDF taken apart, whose reading
    // needs no font, and before its pages are. Once waited for, or when nothing was read ahead,
    // the wait returns at once.
    void setTextFontsAhead(std::function<void()> await) { awaitTextFonts_ = std::move(await); }
    void awaitTextFonts()
    {
        if (awaitTextFonts_)
            std::exchange(awaitTextFonts_, {})();
    }

    // Paths are compared as absolute, cleaned paths.
    [[nodiscard]] bool wasWritten(const QString &path) const;
    void recordWritten(const QString &path);
    // Where an input's conversion notes that its output lacks part of the input: the program's
    // (which its PDF page drawing also reaches), else the session's own. The driver takes the
    // note after each input, says it in one line and ends the run with the failure status.
    [[nodiscard]] PartialResults &partialResults()
    {
        return services_.partialResults ? *services_.partialResults : ownPartialResults_;
    }

private:
    UserDefaults &defaults_;
    ConverterLog log_;
    ConverterServices services_;
    std::optional<int> svgPixelsPerInch_;
    QSet<QString> written_;
    bool verbose_ = false;
    PartialResults ownPartialResults_;
    std::function<void()> awaitTextFonts_;
};

} // namespace velloran
