// The fields of a brush on the wire, beside the outline it was made from (ApiBrushSpec.h):
// "brushType" (the stored type name), "name" (of its brush path set), "pathCount", "style"
// ("path" or "brush"), "curveLinear", and the fields of its type: "startGuide" and "endGuide"
// ("Stretch Between"); "interval", "count", "phase", "alongReference" ("Start", "Center" or
// "End") and "sequenceTransform" (the interval and sequence types); "startCycle", "endCycle",
// "xScaleCycle", "yScaleCycle" and "syncCycle" ("Cycle"); "brushTransform" for every type.
// Transforms are [m11, m12, m21, m22, tX, tY], or null for none. Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QJsonObject>
#include <QString>

namespace velloran {

class CLVBrush;
class CLVMutableBrush;

// Adds the brush's fields to its wire form, each only where its type uses it.
void apiInsertBrushFields(PlistDictionary &spec, const CLVBrush &brush);

// Sets every field the object names on the brush (the type is the caller's); false with 422
// and why for a value out of its range or of the wrong kind, the brush then half changed.
bool apiApplyBrushFields(const QJsonObject &object, CLVMutableBrush &brush, int *status, QString *message);

} // namespace velloran
