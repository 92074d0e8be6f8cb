// Paths that older drawings stored as a typedstream archive of a path object (a path graphic's
// "ClBezPath"). The stream is read by the general typedstream reader; this decodes the path
// object in it. Safe on loading threads.
#pragma once

#include "platform/BezierPath.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velloran {

// The path, or none with the reason in *error: data that is no typedstream, a root that is no
// path object, or point records that do not make a path (a count the records do not reach, an
// unknown element kind, a curve short of its points, a coordinate that is not finite).
[[nodiscard]] std::optional<BezierPath> bezierPathFromTypedstream(const QByteArray &data, QString *error = nullptr);

} // namespace velloran
