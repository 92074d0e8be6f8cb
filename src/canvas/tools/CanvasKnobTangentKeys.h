// The T, N and P keys of a knob drag: while the drag runs, T makes the snapping look for
// tangents and N or P for normals, until the key's release.
#pragma once

#include "model/hosts/GridPairTangentRole.h"

#include <QString>

namespace velloran {

// The search that a key's text starts: T for tangents, N or P for normals, None for any other.
[[nodiscard]] TangentSearch tangentSearchForKeyText(const QString &text);

} // namespace velloran
