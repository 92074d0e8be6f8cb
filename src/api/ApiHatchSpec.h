// A graphic's hatch on the wire: "none", or {"name", "angle" (degrees), "scale", "double"}. A
// hatch is written by the name of a factory hatch and starts from that hatch's own settings;
// the angle turns the other way from the hatch's and reads back within [0, 360). The builder
// answers a new hatch or a status (400 for the wrong shape, 422 for a bad value) and a message;
// the setter is one undoable swap. Also the catalogue of the names.
//
// The factory hatches ship as a drawing among the resources that the hatch palette's code
// reads; the handlers reach them through their context (ApiContext::namedHatches), which the
// composition root fills with apiNamedHatchesReadOnce over the function that answers them as
// property-list data. Without it, or with data that is no array, there are none: the catalogue is
// empty and every name is unknown.
// Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QByteArray>
#include <QJsonValue>

#include <functional>
#include <memory>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVHatch;
struct ApiContext;

// Answers the factory hatches as property-list data: an array of {"HatchName", "Hatch"}.
using ApiNamedHatchesData = std::function<QByteArray()>;
// The entries of the data, read at the first call and kept by the function answered (and its
// copies); no entries without data.
[[nodiscard]] std::function<const PlistArray &()> apiNamedHatchesReadOnce(ApiNamedHatchesData data);

// The context's entries' names in order, without entries that are no dictionary and empty names.
[[nodiscard]] PlistArray apiHatchCatalog(const ApiContext &context);
// "none" unless the graphic takes hatches, its hatch is on and it has one.
[[nodiscard]] PlistValue apiHatchSpecForGraphic(const CLVGraphic &graphic);
// "none" turns the base's hatch off; an object takes the named entry of the context (any case)
// and then its "angle", "scale" and "double". None with *status and *message otherwise.
[[nodiscard]] std::shared_ptr<const CLVHatch> apiHatchFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVHatch> &base,
                                                               const ApiContext &context, int *status, QString *message);
void apiSetGraphicHatch(std::shared_ptr<const CLVHatch> hatch, CLVGraphic &graphic, CLVDocument &document);

} // namespace velloran
