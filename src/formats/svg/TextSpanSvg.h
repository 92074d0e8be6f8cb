// Text leaves the drawing as "text" elements whose children are "tspan" elements, one per span:
// a piece of the text with one set of attributes, placed by the text flow or by an explicit
// baseline point. This holds the span record, the routines that cut and regroup spans (by
// attribute runs, at overlines, into shadow groups), the writer of one "tspan" and the rule that
// decides which attributes a span writes and which it leaves to its "text" element: a span
// carries its own position, its own style differences, and only the font, decoration and
// kerning values that differ from its parent. Used by the text area writer (TextAreaSvg.h).
#pragma once

#include "foundation/CLVXMLElement.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRange.h"
#include "platform/Geometry.h"

#include <QString>

#include <memory>
#include <vector>

namespace velloran {

class CLVMutableGraphicStyle;
class CLVShadow;
struct DocumentServices;
struct SvgExportContext;

struct CLVTSpan {
    CLVRange range{0, 0};
    // x where the span starts, y the top of its line, its width, and the line height.
    Rect rectTSpan;
    std::shared_ptr<const TextRunAttributes> attributesTSpan;
    // Written with explicit "x" and "y".
    bool positionAppliesTSpan = false;
    // Written with "rotate" and a position turned about the rectangle's origin.
    bool rotationApplies = false;
    double rotationDegrees = 0;
    bool loadDecoration = true;
    bool overline = false;
    // The start of the span's baseline in document coordinates.
    Point rawActualLayoutManagerStartPoint;
};

// A span written at its own baseline start.
[[nodiscard]] CLVTSpan placedTSpan(CLVRange range, const Rect &rect, Point baselineStart);

// The attribute names and values of one element, in written order.
struct SvgAttributeList {
    std::vector<QString> names;
    std::vector<QString> values;
    [[nodiscard]] bool empty() const { return names.empty(); }
};

// Appends, replaces or (when the parent already has the equal value) leaves out the attribute.
// "dx" and "dy" are always appended.
void addTSpanAttribute(const QString &name, const QString &value, SvgAttributeList &own, const SvgAttributeList *parent);
// "font-family", "font-size", "font-weight" and "font-style" of the font, by the rule above.
void addTSpanFontAttributes(const QFont &font, SvgAttributeList &own, const SvgAttributeList *parent);
// The span's attributes: "text-decoration", "kerning", "style" (measured against the context's
// layer style, built on the work style), the position when it applies, and the font (a run
// without one takes the base font of the services' application: those of the graphic written).
void tSpanLoadAttributes(const CLVTSpan &span, SvgAttributeList &own, const SvgAttributeList *parent,
                         CLVMutableGraphicStyle &workStyle, const DocumentServices &services,
                         SvgExportContext &context);

// One "tspan" holding the span's escaped text; none for an empty string or text, or a range that
// does not lie in the string.
[[nodiscard]] std::shared_ptr<CLVXMLTextElement> svgTSpanElement(const CLVTSpan &span, const SvgAttributeList &parent,
                                                                  const AttributedText &text,
                                                                  CLVMutableGraphicStyle &workStyle,
                                                                  const DocumentServices &services,
                                                                  SvgExportContext &context);

// One span per attribute run within each span; only the first of a span's runs keeps the
// position, and the runs' rectangles advance by their widths.
[[nodiscard]] std::vector<CLVTSpan> tspansByAttributeRuns(const std::vector<CLVTSpan> &spans, const AttributedText &text,
                                                          const DocumentServices &services);
// The spans cut at the overline ranges' boundaries, the pieces under a range marked overline;
// cut pieces follow the text flow. No text is lost.
[[nodiscard]] std::vector<CLVTSpan> tspansSplitAtOverlines(const std::vector<CLVTSpan> &spans,
                                                           const std::vector<CLVRange> &overlines);
// The spans in groups that share one text shadow (or none); every span its own group under a
// Tiny profile. Empty for one group. `anyShadow` tells whether any span has a text shadow.
[[nodiscard]] std::vector<std::vector<CLVTSpan>> tspanShadowGroups(std::vector<CLVTSpan> &spans, bool tinyProfile,
                                                                   bool &anyShadow);
// The "filter" of the span's text shadow on the element; nothing without one.
void addTSpanShadowFilter(CLVXMLElement &element, const CLVTSpan &span, const QString &idString, const Rect &bounds,
                          SvgExportContext &context);
// The text's colours turned to the shadow colour, without strokes, backgrounds, shadows,
// strike-throughs and underline colours, for a vector shadow copy.
void recolorTextForShadow(AttributedText &text, const Color &color);

} // namespace velloran
