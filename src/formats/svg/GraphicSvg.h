// How a graphic becomes SVG: its kind answers its SVG form (model/roles/SvgWritingRole.h) and a
// path kind builds the geometry element (CLVPath::svgElement and the overrides beside the kinds);
// this adds the protocol around it: the id by the id rule, the style
// text measured against the layer's style, the bitmap shadow's filter, the hatch, the vector
// shadow, the backing under a pattern overlay and the centre mark; and the small routines the SVG
// forms of the kinds share. Installed as the model's SVG element function. Gradient and pattern
// fill references come with their own part of the writer.
#pragma once

#include "attributes/Color.h"
#include "foundation/CLVXMLElement.h"
#include "model/svg/SvgMatrix.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVGraphic;
class CLVGraphicStyle;
class CLVShadow;
struct SvgExportContext;

// The graphic as placed in a layer: its own element with its backing, hatch, vector shadow and
// centre mark around it; none for a graphic without an SVG form.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgRepresentationCallTop0(CLVGraphic &graphic, SvgExportContext &context);
// The graphic's own element: the kind's geometry under the root attributes ("style", "id").
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgGraphicRepresentation(CLVGraphic &graphic, SvgExportContext &context,
                                                                      const QString &idSuffix = {});

// Whether the graphic's SVG form is one of the group kinds.
[[nodiscard]] bool svgWritesAsGroup(CLVGraphic &graphic);

// The graphic drawn in the shadow colour, with its tag + "_shadow", without shadow or pattern (a
// group: its members' copies); what the graphic wears is put back afterwards.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgShadowCopyRepresentation(CLVGraphic &graphic, SvgExportContext &context,
                                                                         const std::optional<Color> &color);

// The style text of the style (and the shadow's filter when a tag, bounds and definitions are
// given), holding only the properties that differ from the layer style; none when empty.
[[nodiscard]] std::optional<QString> svgStyleString(const CLVGraphicStyle &style, const CLVShadow *shadow,
                                                    const QString &tag, const Rect &graphicBounds,
                                                    SvgExportContext &context);
// The style against a reference: only what differs from it; without one, against the layer.
[[nodiscard]] std::optional<QString> svgStyleStringAgainstStyle(const CLVGraphicStyle &style,
                                                                const CLVGraphicStyle *reference,
                                                                SvgExportContext &context);

// The drop-shadow filter of a bitmap shadow added to the definitions (shared with an equal one
// already there); "#" and the filter's id, or none when the bounds have no area (the region's
// fractions would divide by zero: the graphic keeps its element without a filter).
[[nodiscard]] std::optional<QString> svgShadowFilter(CLVXMLElement &definitions, const QString &tag, const CLVShadow &shadow,
                                                     const Rect &graphicBounds);
// "0 0 0 r 0      0 0 0 g 0      0 0 0 b 0      0 0 0 a 0"; none for a colour without RGB.
[[nodiscard]] std::optional<QString> svgColorMatrixValues(const std::optional<Color> &color);

// A "g" with the id tag + suffix holding the two elements, the inserted one first.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgInsertAndGroup(CLVGraphic &graphic, std::shared_ptr<CLVXMLElement> inserted,
                                                               std::shared_ptr<CLVXMLElement> host, const char *suffix);
// The centre mark's path, stroked in the graphic's line, with the id tag + "_CenterMark"; none
// when the graphic has no mark path.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgDrawMarkCenter(CLVGraphic &graphic, SvgExportContext &context);
// "stroke:none;fill:#rrggbb", "stroke:#rrggbb" and "fill:#rrggbb;stroke:none", each followed by
// the opacity (5 digits) when the colour's alpha is 0.08 or more below 1.
[[nodiscard]] QString svgNoStrokeFillStyle(const Color &color);
[[nodiscard]] QString svgStrokeStyle(const Color &color);
[[nodiscard]] QString svgFillNoStrokeStyle(const Color &color);
// Appends "x", "y", "width" and "height" at the exports' digits.
void addSVGRectAttributes(CLVXMLElement &element, const Rect &rect);
// The style text of the style alone: never a reference to a definition.
[[nodiscard]] std::optional<QString> svgPlainStyleString(const CLVGraphicStyle &style, const CLVShadow *shadow,
                                                         SvgExportContext &context);

// The style text of a stroke without fill, round caps and bevel joins in the default line colour,
// of the width, against the layer style.
[[nodiscard]] std::optional<QString> svgStrokeStyleWithWidth(double lineWidth, SvgExportContext &context);
// The graphic's root element ("style", "id" by the id rule) named "path" with the path's data, or
// named "rect" with the rectangle's "x", "y", "width" and "height".
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgRepresentationPath(CLVGraphic &graphic, const BezierPath &path, const QString &id,
                                                                   SvgExportContext &context);
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgRepresentationRect(CLVGraphic &graphic, const Rect &rect, const QString &id,
                                                                   SvgExportContext &context);
// The root "path" wearing the graphic's fill as the graphic itself would: its pattern or native
// gradient referred to from "fill", or, for a gradient SVG cannot say, "fill:none" with the
// bands written under it in the gradient's wrapper (unless `withBands` is false).
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgRepresentationFilledPath(CLVGraphic &graphic, const BezierPath &path,
                                                                         const QString &id, SvgExportContext &context,
                                                                         bool withBands = true);

} // namespace velloran
