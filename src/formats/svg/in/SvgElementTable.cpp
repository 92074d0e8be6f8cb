#include "formats/svg/in/SvgElementTable.h"

#include "formats/svg/in/CLVXMLParserDelegate.h"

namespace velloran {

const std::vector<SvgElementRow> &svgElementRows()
{
    using P = SvgContextPush;
    // {name, push, start, startRequired, end, loadsWithStyle, intaglioOnly}
    static const std::vector<SvgElementRow> rows{
        // Containers and definitions.
        {"defs", P::No, nullptr, true, nullptr},
        {"svg", P::Yes, nullptr, true, nullptr},
        {"g", P::Yes, nullptr, false, nullptr},
        {"flowRegion", P::Yes, nullptr, false, nullptr},
        {"symbol", P::Symbol, nullptr, false, nullptr},
        {"style", P::No, &startStyleSubstitutions, false, &endStyleSubstitutions},
        {"use", P::Yes, nullptr, false, nullptr},
        // Paint servers, markers and clipping.
        {"marker", P::Yes, nullptr, true, nullptr, true},
        {"pattern", P::Yes, nullptr, true, nullptr, true},
        {"linearGradient", P::Yes, nullptr, true, nullptr, true},
        {"radialGradient", P::Yes, nullptr, true, nullptr, true},
        {"lineargradient", P::Yes, nullptr, true, nullptr, true, true},
        {"radialgradient", P::Yes, nullptr, true, nullptr, true, true},
        {"stop", P::Yes, nullptr, true, nullptr, true},
        {"clipPath", P::Yes, nullptr, true, nullptr, true},
        // Text.
        {"text", P::Yes, nullptr, true, nullptr},
        {"tspan", P::Yes, nullptr, true, nullptr},
        {"textPath", P::Yes, nullptr, true, nullptr},
        {"flowRoot", P::Yes, nullptr, true, nullptr},
        {"flowPara", P::Yes, nullptr, true, nullptr},
        {"flowSpan", P::Yes, nullptr, true, nullptr},
        // SVG fonts.
        {"font", P::No, nullptr, true, nullptr},
        {"font-face", P::No, nullptr, true, nullptr},
        {"glyph", P::No, nullptr, true, nullptr},
        {"missing-glyph", P::No, nullptr, true, nullptr},
        // Shapes and images.
        {"line", P::Yes, nullptr, false, nullptr},
        {"rect", P::Yes, nullptr, false, nullptr},
        {"circle", P::Yes, nullptr, false, nullptr},
        {"ellipse", P::Yes, nullptr, false, nullptr},
        {"polyline", P::Yes, nullptr, false, nullptr},
        {"polygon", P::Yes, nullptr, false, nullptr},
        {"path", P::Yes, nullptr, false, nullptr},
        {"image", P::Yes, nullptr, false, nullptr},
    };
    return rows;
}

} // namespace velloran
