// The element table of the SVG reader: one row per SVG element name, saying whether the element
// takes a context push (attributes, transform and style level) and which operations run at its
// start and end. The driver dispatches through it and does nothing else per element, so the
// element kinds (containers, shapes, markers, gradients, text, fonts, patterns, clip paths,
// images) come in by filling their rows here, without touching the driver.
//
// A row whose start is required (the element makes an object, such as a gradient or a text
// element) but not yet filled skips its element quietly: no context push, no end operation, and no
// error. A row whose start is optional and unfilled does only the context push; its end then only
// pops the context, unless an end operation is filled.
#pragma once

#include "formats/svg/in/SvgImportContext.h"

#include <string_view>
#include <vector>

namespace velloran {

class CLVXMLParserDelegate;

// The switch element: a group of which only the first child whose conditions hold is drawn.
inline constexpr std::string_view kSvgSwitchElement = "switch";
// The children a switch chooses among: the elements that draw (others inside it are read as
// anywhere else).
[[nodiscard]] bool isSvgSwitchCandidate(std::string_view name);
// The conditions of an element: systemLanguage names one of the user's languages, and
// requiredExtensions names none (no extension is supported); requiredFeatures always holds, as
// SVG 2 has it.
[[nodiscard]] bool svgConditionsHold(const SvgAttributes &attributes, const std::vector<std::string> &userLanguages);

enum class SvgContextPush {
    No,
    Yes,
    // A symbol: its transform is built on a new identity rather than on the parent's.
    Symbol,
};

struct SvgElementRow {
    using Start = bool (*)(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
    using End = bool (*)(CLVXMLParserDelegate &reader);

    std::string_view name;
    SvgContextPush push = SvgContextPush::No;
    Start start = nullptr;
    // The element cannot be read without its start operation.
    bool startRequired = false;
    End end = nullptr;
    // A definition element that loads from its attributes with its style attribute's declarations
    // written in.
    bool loadsWithStyle = false;
    // Only in files written by Intaglio (its lower-case gradient names).
    bool intaglioOnly = false;
};

// The program's rows, in no particular order.
[[nodiscard]] const std::vector<SvgElementRow> &svgElementRows();

// The root svg element: sets the drawing size and starts the drawing; at its end the top-level
// graphics become the result layers.
bool startSVGDrawingWithAttributes(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endSVGDrawing(CLVXMLParserDelegate &reader);

// Containers and definitions (SvgPlacement.cpp): defs builds its content in root coordinates on
// stacks of its own; g, nested svg and symbol make groups; use places a copy of what it names.
bool startSVGDefs(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endDefs(CLVXMLParserDelegate &reader);
bool startGroupGraphic(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
// A nested svg is a group in a viewport of its own: x, y, width and height (100 % when not
// given) place it, its viewBox maps onto it by preserveAspectRatio, and unless its overflow is
// visible it clips what it draws to it.
bool startNestedSVG(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endNestedSVG(CLVXMLParserDelegate &reader);
bool startSymbol(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endGroupGraphic(CLVXMLParserDelegate &reader);
bool endSymbol(CLVXMLParserDelegate &reader);
// A flowRegion is a group shaping the text of its flowRoot, handed to it; it is never drawn.
bool endFlowRegion(CLVXMLParserDelegate &reader);
bool endUseGraphic(CLVXMLParserDelegate &reader);
// Every shape element: an opacity below 1 the shape gives itself is set aside from the style its
// colours take, under kSvgShapeOpacityName, for the shape's end to apply to the shape as a whole.
inline constexpr std::string_view kSvgShapeOpacityName = "-opacity-over-shape";
bool startSvgShape(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
// The start of rect, circle and ellipse: as startSvgShape, and the geometry the style attribute
// gives as properties (x, y, width, height, rx, ry, cx, cy, r) over the attributes of the same
// names; a value that is no length is passed over.
bool startSvgGeometryShape(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
// The opacity startSvgShape set aside, 1 when none.
[[nodiscard]] double svgShapeOpacity(const SvgAttributes &attributes);
// Markers (SvgMarkers.h), kept among the definitions for the styles that name them.
bool startMarker(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endMarker(CLVXMLParserDelegate &reader);
// Clip paths (SvgClipPaths.h).
bool startClipPath(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endClipPath(CLVXMLParserDelegate &reader);
// Masks (SvgMasks.h).
bool startMask(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endMask(CLVXMLParserDelegate &reader);
// Patterns (SvgPatterns.h).
bool startPattern(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endPattern(CLVXMLParserDelegate &reader);
// Gradients and their stops (SvgGradients.h), kept among the definitions.
bool startLinearGradient(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool startRadialGradient(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endGradient(CLVXMLParserDelegate &reader);
bool startGradientStop(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endGradientStop(CLVXMLParserDelegate &reader);

// The basic shapes and paths (SvgShapes.cpp).
bool endLineGraphic(CLVXMLParserDelegate &reader);
bool endRectGraphic(CLVXMLParserDelegate &reader);
bool endCircleGraphic(CLVXMLParserDelegate &reader);
bool endEllipseGraphic(CLVXMLParserDelegate &reader);
bool endPolylineGraphic(CLVXMLParserDelegate &reader);
bool endPolygonGraphic(CLVXMLParserDelegate &reader);
bool endPathGraphic(CLVXMLParserDelegate &reader);

// The image element (SvgImages.cpp): a linked or embedded picture fitted into its viewport.
bool endImageGraphic(CLVXMLParserDelegate &reader);

// Text (SvgTextBuilding.cpp): text, tspan and textPath are collected while open; a span joins
// its text at its end, and the end of a text builds its text areas.
bool startTextGraphic(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool startTSpan(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool startTextPath(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endTextGraphic(CLVXMLParserDelegate &reader);
bool endTSpan(CLVXMLParserDelegate &reader);
bool endTextPath(CLVXMLParserDelegate &reader);
// The end of an Intaglio group whose spans made it a text (see endTSpan): builds that text.
bool endIntaglioTextGroup(CLVXMLParserDelegate &reader);
// flowRoot: its paragraphs (flowPara, flowSpan) are spans; its text fills its first flowRegion.
bool startFlowRoot(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endFlowRoot(CLVXMLParserDelegate &reader);

// The style element: collects CSS unless its type names another content type.
bool startStyleSubstitutions(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endStyleSubstitutions(CLVXMLParserDelegate &reader);

} // namespace velloran
