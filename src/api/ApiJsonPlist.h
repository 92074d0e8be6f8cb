// JSON values from request bodies kept as property-list values (to echo them back or store them
// in a drawing): numbers as reals, null left out of arrays and objects and answered as none.
#pragma once

#include "platform/PropertyList.h"

#include <QJsonValue>

namespace velloran {

[[nodiscard]] PlistValue apiPlistFromJson(const QJsonValue &value);

} // namespace velloran
