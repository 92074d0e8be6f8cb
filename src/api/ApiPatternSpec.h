// A graphic's pattern fill on the wire: "none", or {"set": a pattern set's display name, "name":
// an entry of that set, "overlay": boolean}. The sets are the built-in pattern lists the pattern
// palettes offer, each under the name clients see ("Favorites" for the toolbar's list, the file
// names without ".vlodoc"). The builder answers a new pattern or a status (400 for the wrong
// shape, 422 for a bad value) and a message; the setter is one undoable swap. Also the catalogue
// of the sets and their entries. Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QJsonValue>
#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVPattern;

// The internal list name of a display name (any case), none when no set is called so.
[[nodiscard]] std::optional<QString> apiInternalPatternSetForDisplay(const QString &display);
// The display name of an internal list name; the name itself when it is no set's.
[[nodiscard]] QString apiDisplayPatternSetForInternal(const QString &internal);
// [{"name": display name, "patterns": [entry names]}] for every set whose list has entries.
[[nodiscard]] PlistArray apiPatternSetsCatalog();
// "none" unless the graphic takes patterns and shows one; else "set", "name" (each left out when
// the pattern names none) and "overlay".
[[nodiscard]] PlistValue apiPatternSpecForGraphic(const CLVGraphic &graphic);
// "none" turns fill and overlay off and keeps the rest of the base; an object takes the named
// entry's tile, fill on and "overlay" by its truth. None with *status and *message otherwise.
[[nodiscard]] std::shared_ptr<const CLVPattern> apiPatternFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVPattern> &base,
                                                                   int *status, QString *message);
void apiSetGraphicPattern(std::shared_ptr<const CLVPattern> pattern, CLVGraphic &graphic, CLVDocument &document);

} // namespace velloran
