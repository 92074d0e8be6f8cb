// A path's brush on the wire: "none", a profile brush {"type": "profile", "widthProfile":
// [{"t", "widthScale"}...], "strokeWidthBase", "density"}, or an outline brush {"type":
// "artistic", "outline": {"closed", "nodes"}}, both with "curveLinear". The brush keeps the
// settings it was made from, so it reads back as written, with "style" ("path" for brushes
// made here) and the fields of ApiBrushFields.h: an outline is laid by the placement its
// "brushType" names ("Artistic" without one), and "brushType" without "type" places the
// graphic's own brush paths anew, as the palette does. The builder answers a new brush or a
// status (400 for the wrong shape, 422 for a bad value) and a message; the setter is one
// undoable swap. Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QJsonValue>

#include <memory>

namespace velloran {

class CLVBezier;
class CLVBrush;
class CLVDocument;
class CLVGraphic;

// "none" unless the graphic is a path that takes brushes and its brush is on.
[[nodiscard]] PlistValue apiBrushSpecForGraphic(const CLVGraphic &graphic);
// "none" turns the base's brush off and keeps its settings. None with *status and *message for
// anything else that is no profile or artistic brush as above.
[[nodiscard]] std::shared_ptr<const CLVBrush> apiBrushFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVBrush> &base,
                                                               int *status, QString *message);
void apiSetGraphicBrush(std::shared_ptr<const CLVBrush> brush, CLVBezier &path, CLVDocument &document);

} // namespace velloran
