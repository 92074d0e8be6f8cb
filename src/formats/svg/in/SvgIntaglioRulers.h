// The ruler scale and guide grid that files written by Intaglio carry as two attributes of the
// root element, "intaglio:ruler" and "intaglio:grid": lists of numeric fields separated by
// commas or white space. The root start reads them in such files only.
#pragma once

#include "attributes/Color.h"
#include "model/layer/CLVScale.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace velloran {

class CLVError;

// The scale of a ruler string of 7 fields (flag, drawing unit, real unit, drawing length, real
// length, origin x and y). A string of 10 characters or fewer, or with characters outside ASCII,
// gives the default: factor 1, no unit, origin zero, and leaves *rulers alone; otherwise *rulers
// becomes 1 (shown) or -1 (hidden). A wrong character, field count or unit code is error 63 and
// answers none.
[[nodiscard]] std::optional<CLVScale> intaglioScaleFromRulerString(std::string_view text, std::int64_t *rulers,
                                                                 CLVError *error);

// The guide grid of a grid string of 10 fields (major width and height, minor divisions across and
// down, opacity, colour, shows, unused, prints, unused).
struct IntaglioGrid {
    Size majorSpacing{72, 72};
    Size minorSpacing{18, 18};
    double opacity = 0.5;
    std::optional<Color> color;
    bool showsMajor = false;
    bool showsMinor = false;
    bool prints = false;
};
// None with error 64 for a wrong character or field count, and for spacings or divisions that
// would draw a grid without end (0, negative or not finite); the colour's own error for a
// colour that does not read. Short or non-ASCII strings give the defaults.
[[nodiscard]] std::optional<IntaglioGrid> intaglioGridFromString(std::string_view text, CLVSupportedColorSpace space,
                                                                CLVError *error);

// The grid as the drawing stores its grid pair under "CLVGrids": both grids' spacings, the one
// colour (its alpha the opacity), showing and printing flags. The keys it leaves out take the
// pair's defaults when the drawing opens.
[[nodiscard]] PlistDictionary intaglioGridPairPropertyList(const IntaglioGrid &grid);

} // namespace velloran
