// What the text forms of path geometry (the CSV line and the copy-special texts) take from the
// application and the details drawer: the texts of a position, the separator of table columns,
// and the number precision of SVG path data. The application installs its host; until then the
// built-in host below answers.
#pragma once

#include "foundation/NumberText.h"

#include <QString>

#include <optional>

namespace velloran {

class CLVGraphic;

// The precision of SVG path data when nobody has set it: the archive precision every other SVG
// text is written at.
inline constexpr int kDefaultSvgTextPrecision = kDefaultArchivePrecision;

class PathTextExportHost {
public:
    virtual ~PathTextExportHost() = default;
    // The text of a document x (or y) for the graphic's layer: the position measured from the
    // layer scale's origin, in the directions, units and precision in which the drawing shows
    // lengths; none when it cannot be told. The built-in host writes it in the form of the
    // drawing's display details (CLVDisplayDetails.h); for a layer in no drawing, the scale
    // position in the scale's units with the decimals those units are shown with, and without a
    // layer the document coordinate itself.
    [[nodiscard]] virtual std::optional<QString> across(double x, const CLVGraphic &graphic) const;
    [[nodiscard]] virtual std::optional<QString> down(double y, const CLVGraphic &graphic) const;
    // The column separator the user chose for text tables; a tab in the built-in host.
    [[nodiscard]] virtual QString textTableSeparatorString() const;
    // The number precision of SVG path data in force (digits after the point).
    [[nodiscard]] virtual int svgNumberPrecision() const { return svgPrecision_; }
    void setSvgNumberPrecision(int digits) { svgPrecision_ = digits; }

private:
    int svgPrecision_ = kDefaultSvgTextPrecision;
};

// The installed host, or the built-in one. Main thread only.
[[nodiscard]] PathTextExportHost &pathTextExportHost();
// Installs a host (null restores the built-in one); the caller keeps it alive while installed.
void setPathTextExportHost(PathTextExportHost *host);

// Puts a host in force for one export (a copy with its own settings) and the one it replaced back
// after. The host must outlive the object.
class ScopedPathTextExportHost {
public:
    explicit ScopedPathTextExportHost(PathTextExportHost &host);
    ~ScopedPathTextExportHost();
    ScopedPathTextExportHost(const ScopedPathTextExportHost &) = delete;
    ScopedPathTextExportHost &operator=(const ScopedPathTextExportHost &) = delete;

private:
    PathTextExportHost *previous_;
};

// Sets the SVG precision of the installed host for one copy and puts the old one back.
class ScopedSvgTextPrecision {
public:
    explicit ScopedSvgTextPrecision(int digits);
    ~ScopedSvgTextPrecision();
    ScopedSvgTextPrecision(const ScopedSvgTextPrecision &) = delete;
    ScopedSvgTextPrecision &operator=(const ScopedSvgTextPrecision &) = delete;

private:
    int saved_;
};

} // namespace velloran
