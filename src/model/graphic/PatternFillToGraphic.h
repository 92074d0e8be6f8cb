// A graphic's pattern painted over a path, after the drawing pass's colour modification has had
// its say (outline mode switches the pattern off). Path graphics, joins and text areas call it
// for their pattern layer. Main thread only.
#pragma once

#include <memory>

namespace velloran {

class BezierPath;
class CLVColorModification;
class CLVPattern;
class GraphicsContext;

void fillPatternWithPath(const std::shared_ptr<const CLVPattern> &pattern, const BezierPath &path,
                         const CLVColorModification *colorModification, GraphicsContext &context);

} // namespace velloran
