// The path kinds' SVG form: the writer is handed the graphic as a path, whose element is its drawn
// outline unless a kind builds an element of its own (CLVPath and the shapes).
#include "model/path/CLVBezier.h"

#include "foundation/NumberText.h"
#include "geometry/PathText.h"

namespace velloran {

std::shared_ptr<CLVXMLElement> CLVBezier::writeSvgForm(SvgFormWriter &writer)
{
    return writer.writePath(*this, *this);
}

std::optional<CLVXMLElement> CLVBezier::svgElement()
{
    const std::optional<BezierPath> outline = bezPathForDrawing();
    if (!outline || outline->isEmpty())
        return std::nullopt;
    CLVXMLElement element(QStringLiteral("path"));
    element.appendAttribute(QStringLiteral("d"), svgPathWithPrecision(*outline, currentArchivePrecision()));
    return element;
}

} // namespace velloran
