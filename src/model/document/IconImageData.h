// The icon images a copy of graphics promises under "com.calvorn.dragndrop.icon.graphic", for
// the libraries, which show an element made from a copy by a picture of it: one dictionary per
// graphic that converts into exactly one image graphic, holding that image graphic's dictionary
// under "CLVTagIconImage" and the tag string of the graphic it was made from under
// "CLVImageIconImageKey". The data is the keyed archive of that array.
#pragma once

#include "platform/PropertyList.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;

inline constexpr char kTagIconImageKey[] = "CLVTagIconImage";
inline constexpr char kImageIconImageKey[] = "CLVImageIconImageKey";

// Each graphic is pictured as the document's own graphic of the same tag when the document
// holds one (the copy's graphics are read back from the clipboard), else as itself. A graphic
// without a tag string is given a new one. Empty when no graphic converts.
[[nodiscard]] PlistArray iconImageArrayForGraphics(const CLVDocument *document,
                                                   const std::vector<std::shared_ptr<CLVGraphic>> &graphics);
// The keyed archive of that array; none when it is empty.
[[nodiscard]] std::optional<QByteArray> iconImageDataForGraphics(const CLVDocument *document,
                                                                 const std::vector<std::shared_ptr<CLVGraphic>> &graphics);

} // namespace velloran
