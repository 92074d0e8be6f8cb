// A graphic's fill and line on the wire:
//   {"fill": {"color": "#RRGGBB" | "none", "rule": "nonzero" | "evenodd"},
//    "stroke": {"color", "width", "cap": "butt" | "round" | "square", "join": "miter" | "round" | "bevel"}}
// The reader writes every key; the builder takes what it can use and skips the rest (it never
// fails); the setter is one undoable swap.
#pragma once

#include "platform/PropertyList.h"

#include <QJsonObject>

#include <memory>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVGraphicStyle;

[[nodiscard]] PlistDictionary apiStyleDictForGraphic(const CLVGraphic &graphic);
// A new style: the base (the shared default for none) with what the body's "fill" and "stroke"
// objects set. Colour text that does not read, negative widths and unknown names are skipped;
// "none" in any case, or null, turns the fill or line off.
[[nodiscard]] std::shared_ptr<const CLVGraphicStyle> apiStyleFromBody(const QJsonObject &body,
                                                                      const std::shared_ptr<const CLVGraphicStyle> &base);
void apiSetGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style, CLVGraphic &graphic, CLVDocument &document);

} // namespace velloran
