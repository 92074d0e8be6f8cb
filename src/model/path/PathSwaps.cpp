/*
 * Each function hands performDocumentSwap two closures: one that makes the change at once, and one
 * that calls the same function again with new and old exchanged. Undoing therefore registers its
 * own redo.
 */
#include "model/path/PathSwaps.h"

#include "geometry/CLVBezSegment.h"
#include "geometry/PathEditing.h"
#include "model/document/undo/DocumentSwaps.h"
#include "model/path/CLVBezier.h"

namespace velloran {

void swapWithUndoCLVBezier(CLVDocument &document, const std::shared_ptr<CLVBezier> &path, const BezierPath &newBezier,
                           const BezierPath &oldBezier)
{
    if (!path)
        return;
    // The first closure borrows the arguments, while the second copies the path pointer and both
    // paths, because it runs after this call has ended. The document is still held by reference
    // there, so it must outlive its undo entries.
    performDocumentSwap(
        document, *path,
        [&path, &newBezier] {
            path->setBezPath(newBezier);
            path->invalidateBounds();
        },
        [&document, path, newBezier, oldBezier] { swapWithUndoCLVBezier(document, path, oldBezier, newBezier); });
}

void swapWithUndoCLVBezSeg(CLVDocument &document, const std::shared_ptr<CLVBezier> &path,
                           const std::shared_ptr<const CLVBezSegment> &newSegment,
                           const std::shared_ptr<const CLVBezSegment> &oldSegment, Index segmentIndex)
{
    if (!path || !newSegment)
        return;
    performDocumentSwap(
        document, *path,
        [&path, &newSegment, segmentIndex] {
            swapBezSeg(path->bezPath(), *newSegment, segmentIndex);
            path->invalidateBounds();
        },
        [&document, path, newSegment, oldSegment, segmentIndex] {
            swapWithUndoCLVBezSeg(document, path, oldSegment, newSegment, segmentIndex);
        });
}

} // namespace velloran
