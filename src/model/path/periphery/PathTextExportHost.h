// What the text forms of path geometry (the CSV line and the copy-special texts) take from the
// export that writes them: the texts of a position, the separator of table columns, and the
// number precision of SVG path data. Each export hands its own host to the graphics it writes;
// the class itself is the built-in host, which every export starts from.
#pragma once

#include "foundation/NumberText.h"

#include <QString>

#include <optional>

namespace velloran {

class CLVGraphic;

// The precision of SVG path data when nobody has set it: the digits every other SVG
// text is written at.
inline constexpr int kDefaultSvgTextPrecision = kExportNumberDigits;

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
    // The number precision of SVG path data of the export (digits after the point).
    [[nodiscard]] virtual int svgNumberPrecision() const { return svgPrecision_; }
    void setSvgNumberPrecision(int digits) { svgPrecision_ = digits; }

private:
    int svgPrecision_ = kDefaultSvgTextPrecision;
};

} // namespace velloran
