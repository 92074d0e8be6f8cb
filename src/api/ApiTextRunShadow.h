// A text run's shadow on the wire: {"offset": {"x", "y"}, "blur": radius, "color": "#RRGGBB"}.
// The offset's y points up the page, so the usual shadow below and to the right is (2, -2);
// the drawn shadow's shift is (x, -y). Used by the text-run reader and its attribute operations
// (ApiTextRuns.cpp).
#pragma once

#include "platform/PropertyList.h"

#include <QJsonValue>
#include <QString>

#include <memory>

namespace velloran {

class CLVShadow;

// The wire form of a shadow that is on; "color" only when the colour has a text.
[[nodiscard]] PlistDictionary apiWireTextShadow(const CLVShadow &shadow);
// The first problem of a "set" value for "shadow", or an empty text.
[[nodiscard]] QString apiTextShadowProblem(const QJsonValue &value);
// A checked "set" value as a new shadow: offset (2, -2), blur 2 and black unless given; a blur
// is kept between 0 and the largest blur the program draws.
[[nodiscard]] std::shared_ptr<const CLVShadow> apiTextShadowFromWire(const QJsonValue &value);

} // namespace velloran
