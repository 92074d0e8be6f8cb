// Attribute-only elements: a small holder shape (a rounded rectangle, a line or an auto line)
// that carries one attribute and a transfer applying only that attribute, so that using the
// element puts the attribute on the drawing's selection instead of adding a shape. Each maker
// answers a graphics copy dictionary, {"GraphicsList": [the holder's graphic dictionary]}, which a
// library pastes as one graphic element when an attribute is dropped or pasted onto it.
//
// Holder names are localised, but for "Dash", which every language keeps. A missing attribute
// still gives a holder (with the holder's own attribute), as a drop of unreadable data gives an
// element the user can see and remove. Main thread only.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"

#include <memory>

namespace velloran {

class CLVAnnotation;
class CLVArrow;
class CLVBrush;
class CLVCrossOver;
class CLVDashPattern;
class CLVDimensionAnnotation;
class CLVGradientFill;
class CLVGraphicStyle;
class CLVHatch;
class CLVPattern;
class CLVShadow;

// The holder is named after the colour's name in the colour lists and filled with it.
[[nodiscard]] PlistDictionary colorGraphicsListDictWithColor(const Color &color);
[[nodiscard]] PlistDictionary hatchGraphicsListDictWithHatch(std::shared_ptr<const CLVHatch> hatch);
// A pattern whose fill is off is given with its fill on.
[[nodiscard]] PlistDictionary patternGraphicsListDictWithPattern(std::shared_ptr<const CLVPattern> pattern);
[[nodiscard]] PlistDictionary colorAndStyleGraphicsListDictWithGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style);
[[nodiscard]] PlistDictionary gradientGraphicsListDictWithGradientFill(std::shared_ptr<const CLVGradientFill> gradient);
[[nodiscard]] PlistDictionary arrowGraphicsListDictWithGraphicArrow(std::shared_ptr<const CLVArrow> arrow);
[[nodiscard]] PlistDictionary brushGraphicsListDictWithGraphicBrush(std::shared_ptr<const CLVBrush> brush);
[[nodiscard]] PlistDictionary dashGraphicsListDictWithDashPattern(std::shared_ptr<const CLVDashPattern> dashes);
[[nodiscard]] PlistDictionary crossOverGraphicsListDictWithCrossOver(std::shared_ptr<const CLVCrossOver> crossOver);
[[nodiscard]] PlistDictionary lineStyleGraphicsListDictWithGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style);
// The holder rectangle is drawn filled white and outlined, so the shadow shows.
[[nodiscard]] PlistDictionary shadowGraphicsListDictWithShadow(std::shared_ptr<const CLVShadow> shadow);
[[nodiscard]] PlistDictionary annotationGraphicsListDictWithAnnotation(const CLVAnnotation *annotation);
// The dimension becomes the auto line's annotation.
[[nodiscard]] PlistDictionary dimensionGraphicsListDictWithDimension(const CLVDimensionAnnotation *dimension);

} // namespace velloran
