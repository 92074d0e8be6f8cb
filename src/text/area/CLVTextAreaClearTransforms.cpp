// The commands a double click on a stretch arrow or the angle handle runs: the text loses its
// horizontal stretch, its vertical stretch, its whole stretch or its rotation. Each is one
// undoable change that keeps the old value and nothing when there is nothing to clear.
#include "text/area/CLVTextArea.h"

#include "foundation/PlaneGeometry.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/UndoManager.h"

namespace velloran {

void CLVTextArea::swapTextTransforms(std::optional<AffineTransform> combined, double radians)
{
    const std::optional<AffineTransform> oldCombined = combinedTransforms_;
    const double oldRadians = rotateRadiansText_;
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        documentContextOf(document)->undoManager().registerUndo(this, [weak, oldCombined, oldRadians] {
            if (const auto graphic = weak.lock())
                static_cast<CLVTextArea &>(*graphic).swapTextTransforms(oldCombined, oldRadians);
        });
    }
    if (GraphicViewHost *view = graphicView())
        view->setNeedsDisplayInRect(drawingBounds());
    combinedTransforms_ = combined;
    setRotateRadiansText(radians);
    invalidateBounds();
    didChange();
}

void CLVTextArea::acrossClearStretchText()
{
    if (!textXStretched())
        return;
    AffineTransform cleared = *combinedTransforms_;
    cleared.m11 = 1;
    swapTextTransforms(transformIsNotIdentity(cleared) ? std::optional(cleared) : std::nullopt, rotateRadiansText_);
}

void CLVTextArea::downClearStretchText()
{
    if (!textYStretched())
        return;
    AffineTransform cleared = *combinedTransforms_;
    cleared.m22 = 1;
    swapTextTransforms(transformIsNotIdentity(cleared) ? std::optional(cleared) : std::nullopt, rotateRadiansText_);
}

void CLVTextArea::clearStretchText()
{
    if (combinedTransforms_)
        swapTextTransforms(std::nullopt, rotateRadiansText_);
}

void CLVTextArea::clearRotationText()
{
    if (rotateRadiansText_ != 0)
        swapTextTransforms(combinedTransforms_, 0);
}

} // namespace velloran
