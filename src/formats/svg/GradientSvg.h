// How a graphic's gradient fill is written to SVG. Where an SVG gradient can show the fill as
// the program draws it (the linear kinds with the plain run and convergence, centred spots and
// eggs) it becomes a native linearGradient or radialGradient definition the graphic's fill refers
// to; every other fill becomes the same bands, rings, wedges and strips the drawing paints (the
// drawing's own band computation, CLVGradientFill::paintGradientBands, hands them over), as
// one-colour paths in a group clipped to the gradient outline, under the graphic's own element.
// Stop lists and definitions are shared between graphics with equal ones; a stop list that one
// gradient alone uses is written inside it when the export is done.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "formats/svg/SvgExportContext.h"
#include "platform/Geometry.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVGradientFill;
class CLVGraphic;
struct SvgExportContext;

// Plain convergence and a run from within 2 of 0 to within 2 of 100 percent.
[[nodiscard]] bool gradientGeometryAllowsSVGRepresentation(const CLVGradientFill &fill);
// Whether the native form is used for the graphic: never without a graphic or for a wall.
[[nodiscard]] bool gradientHasSVGRepresentation(const CLVGradientFill &fill, CLVGraphic *graphic);

// The stop list "linearStops_" + tag (end colour at 0, intermediates, start colour at 1) added
// to the definitions unless an equal one is there; answers "#" + the id of the list kept.
std::optional<QString> svgLinearStopsLoadDefs(const CLVGradientFill &fill, CLVXMLElement &defs, const QString &tag);
// The native definition for the fill's kind, added to the definitions; its reference, or none
// for kinds without one. A linear one is in bounding-box units, fitted to the box the fill runs
// across in the drawing (a box without area takes the direction as it is); with the linear
// gradients written so far, one of the same stops whose ends lie within a thousandth or so of
// the box stands for it, and a new one is added to them.
std::optional<QString> svgGradientStyleLoadDefs(const CLVGradientFill &fill, CLVXMLElement &defs, const QString &tag,
                                                const Rect &box, SvgLinearVectors *written = nullptr);

// Each stop list that one gradient alone refers to written into that gradient and taken out of
// the definitions, so that a gradient of stops of its own is one definition; lists that several
// gradients share stay apart. For the definitions of a finished export, just before they are
// written.
void svgInlineSingleUseStopLists(CLVXMLElement &defs);

// The outer group "vectorGradient_" + tag: the clipped bands (outside the Tiny profiles), then
// the graphic's own element.
[[nodiscard]] std::shared_ptr<CLVXMLElement>
svgRepresentationVectorGradient(const CLVGradientFill &fill, std::shared_ptr<CLVXMLElement> builtElement,
                                CLVGraphic &graphic, SvgExportContext &context);

// The paint reference to put in the graphic's fill in place of its colour: the native gradient
// definition, else the pattern definition; none when neither applies. `vectorGradient` tells
// whether the graphic's fill is written as bands (its own element then fills with nothing).
struct SvgFillPaint {
    std::optional<QString> reference;
    bool vectorGradient = false;
};
[[nodiscard]] SvgFillPaint svgFillPaintForGraphic(CLVGraphic &graphic, SvgExportContext &context);
// The style text with its fill replaced by the paint: "fill:url(#…)" for a reference, "fill:none"
// for a vector gradient; the style as it is otherwise.
[[nodiscard]] std::optional<QString> svgStyleWithFillPaint(const std::optional<QString> &style, const SvgFillPaint &paint);

} // namespace velloran
