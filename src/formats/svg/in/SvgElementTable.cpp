#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/SvgKeywords.h"

#include "formats/svg/in/CLVXMLParserDelegate.h"

namespace velloran {

const std::vector<SvgElementRow> &svgElementRows()
{
    using P = SvgContextPush;
    // {name, push, start, startRequired, end, loadsWithStyle, intaglioOnly}
    static const std::vector<SvgElementRow> rows{
        // Containers and definitions.
        {svgkw::kDefs, P::No, &startSVGDefs, true, &endDefs},
        {svgkw::kSvg, P::Yes, &startNestedSVG, true, &endGroupGraphic},
        {svgkw::kG, P::Yes, &startGroupGraphic, true, &endGroupGraphic},
        {svgkw::kFlowRegion, P::Yes, &startGroupGraphic, true, &endFlowRegion},
        {svgkw::kSymbol, P::Symbol, &startGroupGraphic, true, &endSymbol},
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
        // Text.
        {svgkw::kText, P::Yes, nullptr, true, nullptr},
        {svgkw::kTspan, P::Yes, nullptr, true, nullptr},
        {svgkw::kTextPath, P::Yes, nullptr, true, nullptr},
        {svgkw::kFlowRoot, P::Yes, nullptr, true, nullptr},
        {svgkw::kFlowPara, P::Yes, nullptr, true, nullptr},
        {svgkw::kFlowSpan, P::Yes, nullptr, true, nullptr},
        // SVG fonts.
        {svgkw::kFont, P::No, nullptr, true, nullptr},
        {svgkw::kFontFace, P::No, nullptr, true, nullptr},
        {svgkw::kGlyph, P::No, nullptr, true, nullptr},
        {svgkw::kMissingGlyph, P::No, nullptr, true, nullptr},
        // Shapes and images.
        {svgkw::kLine, P::Yes, nullptr, false, &endLineGraphic},
        {svgkw::kRect, P::Yes, nullptr, false, &endRectGraphic},
        {svgkw::kCircle, P::Yes, nullptr, false, &endCircleGraphic},
        {svgkw::kEllipse, P::Yes, nullptr, false, &endEllipseGraphic},
        {svgkw::kPolyline, P::Yes, nullptr, false, &endPolylineGraphic},
        {svgkw::kPolygon, P::Yes, nullptr, false, &endPolygonGraphic},
        {svgkw::kPath, P::Yes, nullptr, false, &endPathGraphic},
        {svgkw::kImage, P::Yes, nullptr, false, &endImageGraphic},
    };
    return rows;
}

} // namespace velloran
