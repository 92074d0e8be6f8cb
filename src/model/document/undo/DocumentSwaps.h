// The undoable swaps through which the details drawer and the editing commands change one
// property of one graphic: each makes the change, registers the same swap with the values
// exchanged as its undo (so undo and redo alternate), redisplays the graphic and asks for a
// sync of the details drawer. None names the undo step: the command that calls it does. The
// swaps of paths are the path kinds' (model/path/PathSwaps.h).
#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>

namespace velloran {

class CLVDocument;
class CLVGraphic;

// The steps every swap shares: the graphic redisplayed, the change made, the undo registered on
// the document's undo manager, the graphic redisplayed again and the details drawer synced.
void performDocumentSwap(CLVDocument &document, CLVGraphic &graphic, const std::function<void()> &change,
                         std::function<void()> undo);

void swapWithUndoCLVPDFImage(CLVDocument &document, const std::shared_ptr<CLVGraphic> &image,
                             std::int64_t newPageNumber, std::int64_t oldPageNumber);
void swapWithUndoResampledImage(CLVDocument &document, const std::shared_ptr<CLVGraphic> &image,
                                const QByteArray &newImageData, const QByteArray &oldImageData);
void swapWithUndoCLVImage(CLVDocument &document, const std::shared_ptr<CLVGraphic> &image,
                          const QByteArray &newImageData, const QByteArray &oldImageData);
// The undo takes the angles the arc had; it is registered even when they do not change.
void swapWithUndoCLVArc(CLVDocument &document, const std::shared_ptr<CLVGraphic> &arc, double newStartAngle,
                        double newEndAngle);

} // namespace velloran
