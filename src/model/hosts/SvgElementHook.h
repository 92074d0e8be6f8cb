// What the SVG writer asks of graphics and gradients, filled in by the writer when it is built:
// a graphic's SVG element (with the identifier suffix the writer chooses, "backing" for the
// fill-only copy under a pattern overlay), and whether a gradient can be written as SVG for a
// graphic. Until the writer installs its functions a graphic writes no element, and a gradient is
// taken to have an SVG form.
#pragma once

#include <QString>

#include <functional>

namespace velloran {

class CLVGradientFill;
class CLVGraphic;

// The graphic's SVG element text; empty for none.
using SvgElementFunction = std::function<QString(CLVGraphic &graphic, const QString &identifierSuffix)>;
using GradientSvgFormFunction = std::function<bool(const CLVGradientFill &gradient, const CLVGraphic &graphic)>;

void setSvgElementFunction(SvgElementFunction function);
[[nodiscard]] bool hasSvgElementFunction();
[[nodiscard]] QString svgRepresentation(CLVGraphic &graphic, const QString &identifierSuffix = {});

void setGradientSvgFormFunction(GradientSvgFormFunction function);
[[nodiscard]] bool hasGradientSvgFormFunction();
[[nodiscard]] bool gradientHasSVGRepresentationForGraphic(const CLVGradientFill &gradient, const CLVGraphic &graphic);

} // namespace velloran
