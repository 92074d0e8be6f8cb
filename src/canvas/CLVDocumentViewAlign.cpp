// Aligning and distributing the selection, making graphics the same size or their natural size.
// Every move goes through the canvas's undoable move, which leaves a move-locked graphic where
// it is; the commands keep the selection and end with the deferred palette-sync flush.
#include "canvas/CLVDocumentView.h"

#include "canvas/commands/ArrangeGeometry.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "canvas/tracking/GridPairMoveRole.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

using AlignGraphicList = CLVDocumentView::GraphicList;

// Gives the commands their own list, so a change to the selection during a loop can't disturb it.
// The order is that of selectedGraphics(), which matters because aligning and same-sizing take the
// first entry as the reference.
AlignGraphicList alignSelectionCopy(const CLVDocumentView &view)
{
    const auto selection = view.selection().selectedGraphics();
    return AlignGraphicList(selection.begin(), selection.end());
}

// The name is a key for clvLocalizedString, so a new command needs its text there too. A null
// document is let through and nothing is named.
void nameAlignStep(CLVDocument *document, const char *name)
{
    if (document)
        document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

// Sorted by the key's comparator; equal keys keep their selection order.
void sortByDistributeKind(AlignGraphicList &graphics, DistributeKind kind)
{
    std::stable_sort(graphics.begin(), graphics.end(), [kind](const auto &a, const auto &b) {
        switch (kind) {
        case DistributeKind::LeftEdges: return a->compareLeftEdges(*b) < 0;
        case DistributeKind::CentersAcross: return a->compareCentersAcross(*b) < 0;
        case DistributeKind::RightEdges: return a->compareRightEdges(*b) < 0;
        case DistributeKind::Tops: return a->compareTops(*b) < 0;
        case DistributeKind::CentersDown: return a->compareCentersDown(*b) < 0;
        case DistributeKind::Bottoms: return a->compareBottoms(*b) < 0;
        }
        // Reached only when kind holds none of the enumerators; all graphics then compare equal
        // and the stable sort leaves the list as it was.
        return false;
    });
}

// The first selected graphic is the reference and stays put; each later one is moved by the vector
// alignmentVector works out against it. With fewer than two graphics there is nothing to align to,
// and the function returns at once.
void alignSelection(CLVDocumentView &view, AlignKind kind, const char *stepName)
{
    const AlignGraphicList graphics = alignSelectionCopy(view);
    if (graphics.size() < 2)
        return;
    const std::shared_ptr<CLVGraphic> &reference = graphics.front();
    // Read once before the loop, which starts at index 1 and so leaves the reference where these
    // values found it.
    const Rect referenceBounds = reference->alignmentBounds();
    const Point referenceCenter = reference->nativeCenterGraphic();
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        const std::shared_ptr<CLVGraphic> &graphic = graphics[i];
        const Point from = graphic->alignmentBounds().origin;
        const Point vector = alignmentVector(kind, referenceBounds, referenceCenter, graphic->alignmentBounds(),
                                             graphic->nativeCenterGraphic());
        // An already aligned graphic has a zero vector and gets no move call, so it adds no move
        // to the undo step.
        if (vector.x != 0 || vector.y != 0)
            moveGraphic(&view, graphic, from, from + vector);
    }
    nameAlignStep(view.graphicDocument(), stepName);
    syncManagerFlush();
}

// Sorting comes first, so the two ends of the list are the extremes for this kind, not the first
// and last graphics selected. The ends stay in place and the ones between are spread over the keys
// from first to last. With four graphics, indexes 1 and 2 move while 0 and 3 hold still.
void distributeSelection(CLVDocumentView &view, DistributeKind kind)
{
    AlignGraphicList graphics = alignSelectionCopy(view);
    sortByDistributeKind(graphics, kind);
    // With fewer than three graphics none lies between the ends, so only the flush runs.
    if (graphics.size() >= 3) {
        const double first = distributeKey(kind, graphics.front()->alignmentBounds());
        const double last = distributeKey(kind, graphics.back()->alignmentBounds());
        for (std::size_t i = 1; i + 1 < graphics.size(); ++i) {
            const Rect bounds = graphics[i]->alignmentBounds();
            const Point vector
                = distributionVector(kind, bounds, evenDistributionKey(first, last, graphics.size(), i));
            if (vector.x != 0 || vector.y != 0)
                moveGraphic(&view, graphics[i], bounds.origin, bounds.origin + vector);
        }
    }
    syncManagerFlush();
}

// Scales every graphic after the first towards the first one's width or height, as widths selects.
// Sizes come from hiddenBounds(), not from the alignment bounds the align and distribute commands
// use.
void makeSameSize(CLVDocumentView &view, bool widths, const char *stepName)
{
    const AlignGraphicList graphics = alignSelectionCopy(view);
    if (graphics.size() < 2) {
        syncManagerFlush();
        return;
    }
    const Rect reference = graphics.front()->hiddenBounds();
    const double referenceSize = widths ? reference.width() : reference.height();
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        const std::shared_ptr<CLVGraphic> &graphic = graphics[i];
        const Rect bounds = graphic->hiddenBounds();
        // What the graphic accepts decides how it is scaled: along one axis, uniformly, or, when
        // neither kind comes back, not at all.
        const SameSizeScaling scaling
            = sameSizeScaling(referenceSize, widths ? bounds.width() : bounds.height(),
                              graphic->acceptsScalingTransform(), graphic->acceptsUniformScalingTransform());
        // The other axis gets 1.0 and keeps its size: a factor of 2 with widths set becomes
        // scaleGraphic(graphic, 2, 1).
        if (scaling.kind == SameSizeScaling::Kind::OneAxis)
            view.scaleGraphic(graphic, widths ? scaling.factor : 1.0, widths ? 1.0 : scaling.factor);
        else if (scaling.kind == SameSizeScaling::Kind::Uniform)
            view.uniformScaleGraphic(graphic, scaling.factor);
    }
    nameAlignStep(view.graphicDocument(), stepName);
    syncManagerFlush();
}

} // namespace

void CLVDocumentView::alignLeftEdges() { alignSelection(*this, AlignKind::LeftEdges, "Align Left Edges"); }
void CLVDocumentView::alignRightEdges() { alignSelection(*this, AlignKind::RightEdges, "Align Right Edges"); }
void CLVDocumentView::alignTopEdges() { alignSelection(*this, AlignKind::TopEdges, "Align Top Edges"); }
void CLVDocumentView::alignBottomEdges() { alignSelection(*this, AlignKind::BottomEdges, "Align Bottom Edges"); }
void CLVDocumentView::alignHorizontalCenters()
{
    alignSelection(*this, AlignKind::HorizontalCenters, "Align Horizontal Centers");
}
void CLVDocumentView::alignVerticalCenters()
{
    alignSelection(*this, AlignKind::VerticalCenters, "Align Vertical Centers");
}
// Named after the menu's own title for it.
void CLVDocumentView::alignCenters() { alignSelection(*this, AlignKind::Centers, "Align Centers"); }

void CLVDocumentView::distributeLeftEdges() { distributeSelection(*this, DistributeKind::LeftEdges); }
void CLVDocumentView::distributeCentersAcross() { distributeSelection(*this, DistributeKind::CentersAcross); }
void CLVDocumentView::distributeRightEdges() { distributeSelection(*this, DistributeKind::RightEdges); }
void CLVDocumentView::distributeTops() { distributeSelection(*this, DistributeKind::Tops); }
void CLVDocumentView::distributeCentersDown() { distributeSelection(*this, DistributeKind::CentersDown); }
void CLVDocumentView::distributeBottoms() { distributeSelection(*this, DistributeKind::Bottoms); }

// Builds a chain: the first graphic in the chosen order is the anchor, and each next one is placed
// from the bounds of the one before it, along the axes that across and down switch on. The order
// therefore decides both which graphic stays and where the rest land.
void CLVDocumentView::distributeRightToLeft(bool across, bool down, double gapAcross, double gapDown, int key)
{
    AlignGraphicList graphics;
    if (key == kChainSortPaintingOrder) {
        graphics = selection_.orderedSelectedGraphics();
    } else {
        graphics = alignSelectionCopy(*this);
        // A key that chainSortKind doesn't map to a kind leaves the graphics in selection order.
        if (const std::optional<DistributeKind> kind = chainSortKind(key))
            sortByDistributeKind(graphics, *kind);
    }
    if (graphics.size() >= 2) {
        for (std::size_t i = 1; i < graphics.size(); ++i) {
            // The previous graphic is read where this pass left it, so the chain runs on from a
            // graphic that a lock kept in place.
            const Rect previous = graphics[i - 1]->hiddenBounds();
            const Rect own = graphics[i]->hiddenBounds();
            const Point origin = chainOrigin(previous, own, across, down, gapAcross, gapDown);
            if (origin.x != own.minX() || origin.y != own.minY())
                moveGraphic(this, graphics[i], own.origin, origin);
        }
    }
    syncManagerFlush();
}

void CLVDocumentView::makeRightToLeft() { distributeRightToLeft(true, false, 0, 0, kChainSortLeftEdges); }
void CLVDocumentView::makeBottomToTop() { distributeRightToLeft(false, true, 0, 0, kChainSortTops); }

void CLVDocumentView::makeSameWidth() { makeSameSize(*this, true, "Make Same Width"); }
void CLVDocumentView::makeSameHeight() { makeSameSize(*this, false, "Make Same Height"); }

void CLVDocumentView::uniformScaleGraphic(const std::shared_ptr<CLVGraphic> &graphic, double factor)
{
    scaleGraphic(graphic, factor, factor);
}

// Scales about the graphic's centre and registers the reciprocal factors as the undo: 2 across and
// 1 down is undone by 0.5 and 1. A zero factor is refused because it has no reciprocal.
void CLVDocumentView::scaleGraphic(const std::shared_ptr<CLVGraphic> &graphic, double widthFactor, double heightFactor)
{
    if (!graphic || !document_ || widthFactor == 0 || heightFactor == 0)
        return;
    const Point center = graphic->nativeCenterGraphic();
    // The undo callback can outlive the view; the QPointer then reads null and the callback does
    // nothing. The graphic is captured as a shared pointer, so the registered step keeps it alive.
    QPointer<CLVDocumentView> view(this);
    // Undoing runs scaleGraphic again, which registers the opposite scaling in its turn, so redo
    // takes the same path.
    document_->undoManager().registerUndo(this, [view, graphic, widthFactor, heightFactor] {
        if (view)
            view->scaleGraphic(graphic, 1 / widthFactor, 1 / heightFactor);
    });
    // Invalidated before and after the transform, because the old and the new area can differ and
    // both need repainting.
    invalidateGraphic(*graphic);
    graphic->transformGraphicAndGradientFill(scaleAboutPoint(center, widthFactor, heightFactor));
    graphic->didChange();
    invalidateGraphic(*graphic);
}

// Overlays properties and registers the same call with the two dictionaries exchanged. This method
// doesn't read the old values itself, so the caller must pass oldProperties as they stood before
// the change, or undo restores the wrong state.
void CLVDocumentView::graphicSwapProperties(const std::shared_ptr<CLVGraphic> &graphic,
                                            const PlistDictionary &properties, const PlistDictionary &oldProperties)
{
    if (!graphic || !document_)
        return;
    // Marks the area the graphic covers before the overlay; the call at the end marks its selected
    // bounds after it.
    invalidateGraphic(*graphic);
    QPointer<CLVDocumentView> view(this);
    document_->undoManager().registerUndo(this, [view, graphic, properties, oldProperties] {
        if (view)
            view->graphicSwapProperties(graphic, oldProperties, properties);
    });
    graphic->overlayProperties(properties);
    graphic->didChange();
    setNeedsDisplayInRect(graphic->selectedBounds());
}

void CLVDocumentView::makeNaturalSize()
{
    const AlignGraphicList graphics = alignSelectionCopy(*this);
    if (graphics.empty())
        return;
    // A graphic lacking either its natural or its current properties is skipped: without the first
    // there is nothing to apply, without the second nothing to undo to.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const std::optional<PlistDictionary> natural = graphic->naturalProperties();
        const std::optional<PlistDictionary> current = graphic->currentNaturalProperties();
        if (natural && current)
            graphicSwapProperties(graphic, *natural, *current);
    }
    // Named after the swaps: the step exists only once something is registered. The first
    // selected graphic decides the name, whatever else changed.
    nameAlignStep(document_, roleOf<TextAreaRole>(graphics.front().get()) ? "Fit Text Box" : "Make Natural Size");
    syncManagerFlush();
}

// With a selection this is makeNaturalSize, which does its own naming and flush. With none, it
// asks every graphic directly in each layer's list to fit its text box.
void CLVDocumentView::fitTextBoxAction()
{
    if (!selection_.selectedGraphics().empty()) {
        makeNaturalSize();
        return;
    }
    if (!document_)
        return;
    for (const std::shared_ptr<CLVLayer> &layer : document_->layers()) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
            graphic->fitTextBox();
    }
    // Any graphic in the document may have changed, so the whole view is repainted.
    setNeedsDisplay();
    syncManagerFlush();
}

// Finds the point of the graphic's alignment bounds that code stands for. A null graphic gives a
// default Point. Only the grid reference needs the graphic itself; every other code is worked out
// from the rectangle alone.
Point CLVDocumentView::graphicReference(CLVGraphic *graphic, int code)
{
    if (!graphic)
        return {};
    const Rect rect = graphic->alignmentBounds();
    if (code == kReferenceGridReference) {
        // The snapping's grid pair knows every kind of reference; without it the named ones do.
        if (auto *grid = document_ && document_->gridPair() ? document_->gridPair()->gridPairMove() : nullptr)
            return grid->gridRefPointWithRect(rect, *graphic, rect.center());
        return gridReferencePointOfRect(graphic->gridRef().get(), rect);
    }
    return referencePointOfRect(code, rect);
}

} // namespace velloran
