/*
 * Holds the fixed tables and tests by which SVG elements are told apart by name. One table ties an
 * element name to its start and end handlers and a few flags, and the handlers themselves are
 * defined elsewhere. Two separate predicates serve conditional content: one asks whether a name
 * may be a choice of a switch, the other whether an element's conditional attributes let it be
 * used. Neither predicate consults the table or keeps any state.
 */
#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/SvgKeywords.h"

#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/in/SvgEmbeddedFonts.h"
#include "formats/svg/in/SvgValues.h"

namespace velloran {

// The comparison is exact and case-sensitive, so `Rect` is no candidate though `rect` is. A switch
// may itself be a choice of another. The list is independent of the element rows: `a` and
// `foreignObject` are candidates without having a row there, so a new drawable element may need an
// entry in both.
bool isSvgSwitchCandidate(std::string_view name)
{
    static constexpr std::string_view kCandidates[] = {
        svgkw::kSvg,  svgkw::kG,      svgkw::kUse,   svgkw::kPath,  svgkw::kRect, svgkw::kLine,
        svgkw::kCircle, svgkw::kEllipse, svgkw::kPolyline, svgkw::kPolygon, svgkw::kImage, svgkw::kText,
        kSvgSwitchElement, "a", "foreignObject"};
    for (const std::string_view candidate : kCandidates) {
        if (candidate == name)
            return true;
    }
    return false;
}

// Both conditions must hold, and an absent attribute counts as holding, so an element with neither
// passes whatever the user's languages are.
bool svgConditionsHold(const SvgAttributes &attributes, const std::vector<std::string> &userLanguages)
{
    if (const std::string *extensions = svgAttribute(attributes, "requiredExtensions")) {
        // No extension is supported, so naming one fails the element at its first character that
        // is not white space. An empty or blank value names none and goes on to the language test.
        for (const char c : *extensions) {
            if (!isSvgWhiteSpace(c))
                return false;
        }
    }
    if (const std::string *languages = svgAttribute(attributes, "systemLanguage"))
        return svgSystemLanguageMatches(*languages, userLanguages);
    return true;
}

// Elements may share handlers: `switch` opens and closes as `g` does, while `flowRegion` shares
// only the start. Either handler can be null, as the start is for `use` and `image` and the end
// for `glyph`, so test before calling. Fields are positional, and flags left off the end of a row
// take their defaults.
const std::vector<SvgElementRow> &svgElementRows()
{
    using P = SvgContextPush;
    // {name, push, start, startRequired, end, loadsWithStyle, intaglioOnly}
    static const std::vector<SvgElementRow> rows{
        // Containers and definitions.
        {svgkw::kDefs, P::No, &startSVGDefs, true, &endDefs},
        {svgkw::kSvg, P::Yes, &startNestedSVG, true, &endNestedSVG},
        {svgkw::kG, P::Yes, &startGroupGraphic, true, &endGroupGraphic},
        {kSvgSwitchElement, P::Yes, &startGroupGraphic, true, &endGroupGraphic},
        {svgkw::kFlowRegion, P::Yes, &startGroupGraphic, true, &endFlowRegion},
        {svgkw::kSymbol, P::Symbol, &startSymbol, true, &endSymbol},
        {svgkw::kStyle, P::No, &startStyleSubstitutions, false, &endStyleSubstitutions},
        {svgkw::kUse, P::Yes, nullptr, false, &endUseGraphic},
        // Paint servers, markers and clipping.
        {svgkw::kMarker, P::Yes, &startMarker, true, &endMarker, true},
        {svgkw::kPattern, P::Yes, &startPattern, true, &endPattern, true},
        {svgkw::kLinearGradient, P::Yes, &startLinearGradient, true, &endGradient, true},
        {svgkw::kRadialGradient, P::Yes, &startRadialGradient, true, &endGradient, true},
        {"lineargradient", P::Yes, &startLinearGradient, true, &endGradient, true, true},
        {"radialgradient", P::Yes, &startRadialGradient, true, &endGradient, true, true},
        {svgkw::kStop, P::Yes, &startGradientStop, true, &endGradientStop, true},
        {svgkw::kClipPath, P::Yes, &startClipPath, true, &endClipPath, true},
        {"mask", P::Yes, &startMask, true, &endMask, true},
        // Text.
        {svgkw::kText, P::Yes, &startTextGraphic, true, &endTextGraphic},
        {svgkw::kTspan, P::Yes, &startTSpan, true, &endTSpan},
        {svgkw::kTextPath, P::Yes, &startTextPath, true, &endTextPath},
        {svgkw::kFlowRoot, P::Yes, &startFlowRoot, true, &endFlowRoot},
        {svgkw::kFlowPara, P::Yes, &startTSpan, true, &endTSpan},
        {svgkw::kFlowSpan, P::Yes, &startTSpan, true, &endTSpan},
        // SVG fonts.
        {svgkw::kFont, P::No, &startSVGFont, true, &endSVGFont},
        {svgkw::kFontFace, P::No, &startSVGFontFace, true, nullptr},
        {svgkw::kGlyph, P::No, &startSVGGlyph, true, nullptr},
        {svgkw::kMissingGlyph, P::No, &startSVGMissingGlyph, true, nullptr},
        // Shapes and images.
        {svgkw::kLine, P::Yes, &startSvgShape, false, &endLineGraphic},
        {svgkw::kRect, P::Yes, &startSvgGeometryShape, false, &endRectGraphic},
        {svgkw::kCircle, P::Yes, &startSvgGeometryShape, false, &endCircleGraphic},
        {svgkw::kEllipse, P::Yes, &startSvgGeometryShape, false, &endEllipseGraphic},
        {svgkw::kPolyline, P::Yes, &startSvgShape, false, &endPolylineGraphic},
        {svgkw::kPolygon, P::Yes, &startSvgShape, false, &endPolygonGraphic},
        {svgkw::kPath, P::Yes, &startSvgShape, false, &endPathGraphic},
        {svgkw::kImage, P::Yes, nullptr, false, &endImageGraphic},
    };
    // Built on the first call and unchanged afterwards, so references to its rows stay valid
    // between calls.
    return rows;
}

} // namespace velloran
