/*
 * Registers the undo of a knob drag and replays it. Each replay registers its own reverse, so a
 * step can be taken back and forth repeatedly. A drag is replayed as one knob move between its two
 * end points, a gradient change as a swap of whole fills. Both repaint the graphic, notify it and
 * its connected graphics, and end by flushing the panel sync.
 */
#include "canvas/tools/CanvasKnobTracking.h"

#include "canvas/context/CanvasDragHost.h"
#include "foundation/PanelSync.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GridPairHost.h"
#include "platform/UndoManager.h"

namespace velloran {

namespace {

// Without a live canvas only the repaint is skipped; the replay still changes the graphic.
void repaintKnobGraphic(const std::shared_ptr<CanvasDragHost> &host, CLVGraphic &graphic)
{
    if (host && host->canvasAlive())
        host->invalidateGraphic(graphic);
}

void notifyKnobGraphicChanged(CLVGraphic &graphic)
{
    graphic.didChange();
    for (const std::shared_ptr<CLVGraphic> &connected : graphic.connectedGraphics()) {
        if (connected)
            connected->didChange();
    }
}

void swapKnobGradientFill(const std::shared_ptr<CanvasDragHost> &host, CLVDocument *fallback,
                          const std::shared_ptr<CLVGraphic> &graphic, std::shared_ptr<const CLVGradientFill> fill)
{
    repaintKnobGraphic(host, *graphic);
    // The current fill is held before it is replaced, because it becomes the one the reverse step
    // puts back.
    const std::shared_ptr<const CLVGradientFill> current = graphic->gradientFill();
    graphic->willChange();
    graphic->setGradientFill(std::move(fill));
    graphic->didChangeAttribute();
    notifyKnobGraphicChanged(*graphic);
    registerKnobGradientFillUndo(host, fallback, graphic, current);
    syncManagerFlush();
}

} // namespace

void registerKnobUndo(const std::shared_ptr<CanvasDragHost> &host, CLVDocument *document, Index trackKnob,
                      const std::shared_ptr<CLVGraphic> &graphic, Point from, Point to, std::uint64_t modifierFlags)
{
    // The graphic's own document takes precedence; the one passed in serves only when the graphic
    // has none.
    if (graphic->graphicDocument())
        document = graphic->graphicDocument();
    if (!document)
        return;
    documentContextOf(document)->undoManager().registerUndo(graphic.get(), [host, trackKnob, graphic, from, to, modifierFlags] {
        undoKnobTrack(host, trackKnob, graphic, from, to, modifierFlags);
    });
}

void registerKnobGradientFillUndo(const std::shared_ptr<CanvasDragHost> &host, CLVDocument *document,
                                  const std::shared_ptr<CLVGraphic> &graphic,
                                  std::shared_ptr<const CLVGradientFill> fill)
{
    if (graphic->graphicDocument())
        document = graphic->graphicDocument();
    if (!document)
        return;
    documentContextOf(document)->undoManager().registerUndo(graphic.get(), [host, document, graphic, fill] {
        swapKnobGradientFill(host, document, graphic, fill);
    });
}

void undoKnobTrack(const std::shared_ptr<CanvasDragHost> &host, Index trackKnob, const std::shared_ptr<CLVGraphic> &graphic,
                   Point from, Point to, std::uint64_t modifierFlags)
{
    if (!graphic)
        return;
    repaintKnobGraphic(host, *graphic);
    CLVDocument *document = graphic->graphicDocument();
    // Every kind of snapping is off for the replay, not the grids alone: an end or guideline
    // snap would pull the replayed knob away from the point the drag started at.
    auto *grid = document && documentContextOf(document)->gridPair() ? documentContextOf(document)->gridPair()->gridPairHost() : nullptr;
    // The snap state is cleared just for the resize below and must be restored right after it, or
    // snapping would stay off for later drags.
    const std::uint32_t snapState = grid ? grid->returnAndClearSnapState() : 0;
    // Runs from the drag's end back to its start: a drag from (10, 10) to (40, 10) gives (-30, 0).
    Point vector = from - to;
    const Index knob = graphic->resizeByMovingKnob(trackKnob, vector, modifierFlags);
    if (grid)
        grid->restoreSnapState(snapState);
    // The end points are swapped, so the next replay moves by (30, 0) in that example. The knob
    // registered is the one the resize returned, since its index may differ from trackKnob.
    registerKnobUndo(host, document, knob, graphic, to, from, modifierFlags);
    graphic->didChange();
    graphic->generateAllBounds();
    notifyKnobGraphicChanged(*graphic);
    syncManagerFlush();
}

} // namespace velloran
