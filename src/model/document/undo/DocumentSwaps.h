// The undoable swaps through which the details drawer and the editing commands change one
// property of one graphic: each makes the change, registers the same swap with the values
// exchanged as its undo (so undo and redo alternate), redisplays the graphic and asks for a
// sync of the details drawer. None names the undo step: the command that calls it does.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Types.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace velloran {

class CLVBezSegment;
class CLVBezier;
class CLVDocument;
class CLVGraphic;

void swapWithUndoCLVPDFImage(CLVDocument &document, const std::shared_ptr<CLVGraphic> &image,
                             std::int64_t newPageNumber, std::int64_t oldPageNumber);
void swapWithUndoResampledImage(CLVDocument &document, const std::shared_ptr<CLVGraphic> &image,
                                const QByteArray &newImageData, const QByteArray &oldImageData);
void swapWithUndoCLVImage(CLVDocument &document, const std::shared_ptr<CLVGraphic> &image,
                          const QByteArray &newImageData, const QByteArray &oldImageData);
void swapWithUndoCLVBezier(CLVDocument &document, const std::shared_ptr<CLVBezier> &path, const BezierPath &newBezier,
                           const BezierPath &oldBezier);
// The undo takes the angles the arc had; it is registered even when they do not change.
void swapWithUndoCLVArc(CLVDocument &document, const std::shared_ptr<CLVGraphic> &arc, double newStartAngle,
                        double newEndAngle);
void swapWithUndoCLVBezSeg(CLVDocument &document, const std::shared_ptr<CLVBezier> &path,
                           const std::shared_ptr<const CLVBezSegment> &newSegment,
                           const std::shared_ptr<const CLVBezSegment> &oldSegment, Index segmentIndex);

} // namespace velloran
