// Glyph outlines made of curves only, so that a converted letter edits as smooth nodes.
#pragma once

#include "platform/BezierPath.h"

namespace velloran {

// The path with every straight segment turned into a cubic curve whose control points lie at
// one and two thirds along it; curves, moves and closes are kept. A path ends as it did: a glyph
// outline's trailing move after its last close is the close's own.
[[nodiscard]] BezierPath individuaCurvedPathsFromPath(const BezierPath &path);

} // namespace velloran
