// Colours named by the keys of the built-in colour lists: "HSB_F0FFFF" names a hue, saturation
// and brightness, "WS_333333" a web-safe colour. Both answer opaque colours in the application's
// default RGB space.
#pragma once

#include "attributes/Color.h"

#include <QString>

namespace velloran {

// The last six characters as three hexadecimal bytes (either case; any other character, and a
// missing one in a short key, counts as 0): hue, saturation, brightness, each over 255. A fully
// saturated, full-brightness key gives a step of a 16-step colour wheel chosen by the hue instead.
[[nodiscard]] Color colorFromHSBKey(const QString &key);
// The last six characters; only the first of each pair counts, for red, green and blue: 3 gives
// 0.2, 6 0.4, 8 0.5, 9 0.6, C 0.8, F 1.0 (upper case only), anything else 0.
[[nodiscard]] Color colorFromWebSafeKey(const QString &key);

} // namespace velloran
