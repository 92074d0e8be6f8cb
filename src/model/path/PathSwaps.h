// The undoable swaps of a path graphic's path, as the document's other swaps
// (model/document/undo/DocumentSwaps.h): each makes the change, registers the same swap with the
// paths exchanged as its undo, redisplays the path and asks for a sync of the details drawer.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Types.h"

#include <memory>

namespace velloran {

class CLVBezSegment;
class CLVBezier;
class CLVDocument;

void swapWithUndoCLVBezier(CLVDocument &document, const std::shared_ptr<CLVBezier> &path, const BezierPath &newBezier,
                           const BezierPath &oldBezier);
void swapWithUndoCLVBezSeg(CLVDocument &document, const std::shared_ptr<CLVBezier> &path,
                           const std::shared_ptr<const CLVBezSegment> &newSegment,
                           const std::shared_ptr<const CLVBezSegment> &oldSegment, Index segmentIndex);

} // namespace velloran
