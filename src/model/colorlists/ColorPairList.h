// Pair colour lists: an ordinary colour list in which every gradient takes two consecutive keys,
// its start colour, then its end colour tagged with the gradient's type code. The canvas's
// context menu for the inside of a closed shape offers the drawing's gradients from one
// (ui/window/canvasmenus/CanvasColorContextMenu.cpp): each pair an item titled by its keys with
// a small image of its two colours blended, and the chosen title found back as its colours and
// code.
//
// Keys: the start colour's name ("RGB_" + red, green, blue as two upper-case hexadecimal digits
// each, the component times 255 cut toward zero, + alpha when its byte is at most 254; "CMYK_" +
// cyan, magenta, yellow, black, + alpha), then the end
// colour's name followed by "." and the type code ("VT", "HZ", ...; nothing for a type without
// one). A key the list already holds gets "_" and a two-digit number (01 to 99) before its code.
#pragma once

#include "attributes/CLVGradientFill.h"
#include "attributes/Color.h"

#include <QImage>
#include <QString>

#include <optional>

namespace velloran {

class CLVColorList;

// Pixels a side of a pair's menu image, and its blend step per column.
inline constexpr int kColorPairImageSide = 16;
// Colours whose components all differ by less than this are the same pair.
inline constexpr double kColorPairTolerance = 1.0 / 128.0;

// The key of an RGB (or CMYK) colour, unique among the list's keys once the suffix is added.
[[nodiscard]] QString rgbNameWithColor(const CLVColorList &list, const Color &color, const QString &suffix = QString());
[[nodiscard]] QString cmykNameWithColor(const CLVColorList &list, const Color &color, const QString &suffix = QString());

// Adds the gradient's two colours as a pair unless an equal pair is listed; nothing for colours
// of different models, grey colours, pattern or catalog colours. True when a pair was added.
bool addGradientFillPair(CLVColorList &list, const CLVGradientFill &gradient);
bool addColorPair(CLVColorList &list, const Color &start, const Color &end, GradientFillType type);

// 16 × 16 pixels: column x is the start colour blended x/16 of the way to the end colour.
[[nodiscard]] QImage colorPairMenuImage(const Color &start, const Color &end);
// The first key, "/", and the second key from the character after its first "_".
[[nodiscard]] QString colorPairMenuTitle(const QString &firstKey, const QString &secondKey);

struct ColorPairChoice {
    Color start;
    Color end;
    // The last two characters of the pair's second key.
    QString code;
};
// The first pair, in key order, whose title is the text; none for an empty list or no match.
[[nodiscard]] std::optional<ColorPairChoice> colorPairAndGradientCodeWithTitle(const CLVColorList &list, const QString &title);
// The gradient type whose code is the text, else the first whose code ends with it; None otherwise.
[[nodiscard]] GradientFillType gradientTypeForPairCode(const QString &code);

} // namespace velloran
