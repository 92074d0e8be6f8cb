// Zooming from the keyboard: about the document point under the mouse, remembering it while the
// keys are pressed again with the mouse still.

#include "canvas/CLVDocumentController.h"

#include "canvas/CLVDocumentView.h"
#include "model/document/CLVDocument.h"
#include "foundation/LocalizedStrings.h"

#include <chrono>

namespace velloran {

namespace {

constexpr double kKeyZoomInFactor = 1.5;
constexpr double kKeyZoomOutFactor = 0.75;

double keyZoomSecondsNow()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void CLVDocumentController::iKeyZoomIn()
{
    keyZoomPct(zoomPercent() * kKeyZoomInFactor);
}

void CLVDocumentController::oKeyZoomOut()
{
    keyZoomPct(zoomPercent() * kKeyZoomOutFactor);
}

void CLVDocumentController::keyZoomPct(double percent)
{
    if (!view_)
        return;
    // The adapter's last mouse location: the offscreen platform and virtual displays do not
    // track QCursor::pos().
    const std::optional<Point> mouse = view_->eventAdapter().mouseLocation();
    Point center = currentScreenCenter();
    if (mouse) {
        const QPoint local = view_->viewport()->mapFrom(window_.get(), QPointF(mouse->x, mouse->y)).toPoint();
        const bool inside = view_->viewport()->rect().contains(local);
        center = keyZoomMemory_.zoomCenter(*mouse, view_->convertPointFromWindow(*mouse), inside, keyZoomSecondsNow());
    }
    setZoomPercentWithCenter(percent, center, true);
}

void CLVDocumentController::setZoomPercentWithCenter(double percent, Point center, bool withUndo)
{
    if (!view_)
        return;
    if (withUndo && document_ && document_->undoManager().canUndo()) {
        const double oldPercent = zoomPercent();
        const Point oldCenter = currentScreenCenter();
        document_->undoManager().registerUndo(this, [this, oldPercent, oldCenter] {
            setZoomPercentWithCenter(oldPercent, oldCenter, true);
        }, UndoManager::Scope::View);
        document_->undoManager().setActionName(clvLocalizedString(QStringLiteral("Zoom")));
    }
    view_->setZoomPercent(percent);
    if (document_) {
        document_->setZoomPercent(view_->canvasGeometry().zoomPercent());
        document_->setZoomCenter(center);
    }
    centerOnPoint(center);
    recomputeHandles();
    // The zoom strip and the zoom palette show the new percentage.
    if (parts_)
        parts_->zoomChanged();
}

} // namespace velloran
