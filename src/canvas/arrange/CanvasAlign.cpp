// Aligning and distributing the selection, making graphics the same size or their natural size.
// Every move goes through the canvas's undoable move, which leaves a move-locked graphic where
// it is; the commands keep the selection and end with the deferred palette-sync flush.
#include "canvas/arrange/CanvasAlign.h"

#include "canvas/commands/ArrangeGeometry.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasUndo.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GridPairMoveRole.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

using AlignGraphicList = CanvasContext::GraphicList;

// Takes a separate list in selection order, so the loops below do not depend on the canvas's own
// list while graphics move. The front element is the first selected graphic, which the align and
// same-size commands use as their reference.
AlignGraphicList alignSelectionCopy(const CanvasContext &canvas)
{
    const auto selection = canvas.selectedGraphics();
    return AlignGraphicList(selection.begin(), selection.end());
}

// The English name doubles as the lookup key for the localized undo title, so changing a string
// passed in here also changes which translation is found. Without a document there is no undo
// manager and nothing is named.
void nameAlignStep(CLVDocument *document, const char *name)
{
    if (document)
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

// Sorted by the key's comparator; equal keys keep their selection order.
void sortByDistributeKind(AlignGraphicList &graphics, DistributeKind kind)
{
    // The compare methods return a signed order, and testing for below zero gives the strict
    // ordering the sort requires; accepting zero as well would break it for equal keys.
    std::stable_sort(graphics.begin(), graphics.end(), [kind](const auto &a, const auto &b) {
        switch (kind) {
        case DistributeKind::LeftEdges: return a->compareLeftEdges(*b) < 0;
        case DistributeKind::CentersAcross: return a->compareCentersAcross(*b) < 0;
        case DistributeKind::RightEdges: return a->compareRightEdges(*b) < 0;
        case DistributeKind::Tops: return a->compareTops(*b) < 0;
        case DistributeKind::CentersDown: return a->compareCentersDown(*b) < 0;
        case DistributeKind::Bottoms: return a->compareBottoms(*b) < 0;
        }
        // Reached just for a value outside the enumeration; all graphics then count as equal and
        // the list keeps its order.
        return false;
    });
}

// Lines up the second and later graphics with the first. The reference's bounds and centre are
// read once before the loop, which holds because the loop starts at index 1 and never moves the
// reference.
void alignSelection(CanvasContext &canvas, AlignKind kind, const char *stepName)
{
    const AlignGraphicList graphics = alignSelectionCopy(canvas);
    if (graphics.size() < 2)
        return;
    const std::shared_ptr<CLVGraphic> &reference = graphics.front();
    const Rect referenceBounds = reference->alignmentBounds();
    const Point referenceCenter = reference->nativeCenterGraphic();
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        const std::shared_ptr<CLVGraphic> &graphic = graphics[i];
        // The move is given as two points, the present origin and that origin plus the vector:
        // from (35, 20) with a vector of (-25, 0) the graphic goes to (10, 20).
        const Point from = graphic->alignmentBounds().origin;
        const Point vector = alignmentVector(kind, referenceBounds, referenceCenter, graphic->alignmentBounds(),
                                             graphic->nativeCenterGraphic());
        // A graphic already in line is skipped, so no empty move is made for it.
        if (vector.x != 0 || vector.y != 0)
            moveGraphic(canvas, graphic, from, from + vector);
    }
    nameAlignStep(canvas.document(), stepName);
    syncManagerFlush();
}

// Spaces the sort keys evenly, not the gaps between graphics, so graphics of different sizes can
// end up with unequal gaps. Fewer than three graphics leave nothing between the outer two, and
// just the flush runs.
void distributeSelection(CanvasContext &canvas, DistributeKind kind)
{
    AlignGraphicList graphics = alignSelectionCopy(canvas);
    sortByDistributeKind(graphics, kind);
    if (graphics.size() >= 3) {
        const double first = distributeKey(kind, graphics.front()->alignmentBounds());
        const double last = distributeKey(kind, graphics.back()->alignmentBounds());
        // The first and last in sorted order stay put, so the two keys read above remain valid
        // through the loop. With four graphics and outer keys of 0 and 90, the inner two go to 30
        // and 60.
        for (std::size_t i = 1; i + 1 < graphics.size(); ++i) {
            const Rect bounds = graphics[i]->alignmentBounds();
            const Point vector
                = distributionVector(kind, bounds, evenDistributionKey(first, last, graphics.size(), i));
            if (vector.x != 0 || vector.y != 0)
                moveGraphic(canvas, graphics[i], bounds.origin, bounds.origin + vector);
        }
    }
    syncManagerFlush();
}

// Scales the second and later graphics so that their width, or their height, matches the first
// one's. The size compared is that of hiddenBounds(), not the alignment rectangle used for
// aligning.
void makeSameSize(CanvasContext &canvas, bool widths, const char *stepName)
{
    const AlignGraphicList graphics = alignSelectionCopy(canvas);
    if (graphics.size() < 2) {
        syncManagerFlush();
        return;
    }
    const Rect reference = graphics.front()->hiddenBounds();
    const double referenceSize = widths ? reference.width() : reference.height();
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        const std::shared_ptr<CLVGraphic> &graphic = graphics[i];
        const Rect bounds = graphic->hiddenBounds();
        // What the graphic accepts decides the kind of scaling; a result that is neither OneAxis
        // nor Uniform leaves the graphic as it is.
        const SameSizeScaling scaling
            = sameSizeScaling(referenceSize, widths ? bounds.width() : bounds.height(),
                              graphic->acceptsScalingTransform(), graphic->acceptsUniformScalingTransform());
        // For widths with a factor of 2, OneAxis scales by (2, 1) and keeps the height, while
        // Uniform scales by (2, 2), so the height doubles too.
        if (scaling.kind == SameSizeScaling::Kind::OneAxis)
            scaleGraphic(canvas, graphic, widths ? scaling.factor : 1.0, widths ? 1.0 : scaling.factor);
        else if (scaling.kind == SameSizeScaling::Kind::Uniform)
            uniformScaleGraphic(canvas, graphic, scaling.factor);
    }
    nameAlignStep(canvas.document(), stepName);
    syncManagerFlush();
}

} // namespace

void alignLeftEdges(CanvasContext &canvas) { alignSelection(canvas, AlignKind::LeftEdges, "Align Left Edges"); }
void alignRightEdges(CanvasContext &canvas) { alignSelection(canvas, AlignKind::RightEdges, "Align Right Edges"); }
void alignTopEdges(CanvasContext &canvas) { alignSelection(canvas, AlignKind::TopEdges, "Align Top Edges"); }
void alignBottomEdges(CanvasContext &canvas) { alignSelection(canvas, AlignKind::BottomEdges, "Align Bottom Edges"); }
void alignHorizontalCenters(CanvasContext &canvas)
{
    alignSelection(canvas, AlignKind::HorizontalCenters, "Align Horizontal Centers");
}
void alignVerticalCenters(CanvasContext &canvas)
{
    alignSelection(canvas, AlignKind::VerticalCenters, "Align Vertical Centers");
}
// Named after the menu's own title for it.
void alignCenters(CanvasContext &canvas) { alignSelection(canvas, AlignKind::Centers, "Align Centers"); }

void distributeLeftEdges(CanvasContext &canvas) { distributeSelection(canvas, DistributeKind::LeftEdges); }
void distributeCentersAcross(CanvasContext &canvas) { distributeSelection(canvas, DistributeKind::CentersAcross); }
void distributeRightEdges(CanvasContext &canvas) { distributeSelection(canvas, DistributeKind::RightEdges); }
void distributeTops(CanvasContext &canvas) { distributeSelection(canvas, DistributeKind::Tops); }
void distributeCentersDown(CanvasContext &canvas) { distributeSelection(canvas, DistributeKind::CentersDown); }
void distributeBottoms(CanvasContext &canvas) { distributeSelection(canvas, DistributeKind::Bottoms); }

// Builds a chain in which each graphic is placed against the one before it; the first in the order
// is the anchor and does not move. Fewer than two graphics make no chain, and just the flush runs.
void distributeRightToLeft(CanvasContext &canvas, bool across, bool down, double gapAcross, double gapDown, int key)
{
    AlignGraphicList graphics;
    if (key == kChainSortPaintingOrder) {
        graphics = canvas.orderedSelectedGraphics();
    } else {
        graphics = alignSelectionCopy(canvas);
        // A key that stands for no sort kind leaves the graphics in selection order.
        if (const std::optional<DistributeKind> kind = chainSortKind(key))
            sortByDistributeKind(graphics, *kind);
    }
    if (graphics.size() >= 2) {
        for (std::size_t i = 1; i < graphics.size(); ++i) {
            // The previous graphic is read where this pass left it, so the chain runs on from a
            // graphic that a lock kept in place.
            const Rect previous = graphics[i - 1]->hiddenBounds();
            const Rect own = graphics[i]->hiddenBounds();
            // Chained across with a gap of 5, a graphic whose predecessor ends at x = 40 starts at
            // x = 45.
            const Point origin = chainOrigin(previous, own, across, down, gapAcross, gapDown);
            if (origin.x != own.minX() || origin.y != own.minY())
                moveGraphic(canvas, graphics[i], own.origin, origin);
        }
    }
    syncManagerFlush();
}

// The sort key has to match the chained axis, left edges for across and tops for down; otherwise
// graphics would be placed in an order unrelated to where they lie.
void makeRightToLeft(CanvasContext &canvas) { distributeRightToLeft(canvas, true, false, 0, 0, kChainSortLeftEdges); }
void makeBottomToTop(CanvasContext &canvas) { distributeRightToLeft(canvas, false, true, 0, 0, kChainSortTops); }

void makeSameWidth(CanvasContext &canvas) { makeSameSize(canvas, true, "Make Same Width"); }
void makeSameHeight(CanvasContext &canvas) { makeSameSize(canvas, false, "Make Same Height"); }

// Goes through scaleGraphic, which registers the undo and refuses a factor of zero.
void uniformScaleGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, double factor)
{
    scaleGraphic(canvas, graphic, factor, factor);
}

// Undo calls this same function with the reciprocal factors, and that call registers its own
// opposite, which gives redo: 2 is undone by 0.5 and redone by 2. A zero factor is refused because
// it has no reciprocal.
void scaleGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, double widthFactor,
                  double heightFactor)
{
    CLVDocument *document = canvas.document();
    if (!graphic || !document || widthFactor == 0 || heightFactor == 0)
        return;
    // Read before the transform. Scaling about the centre leaves the centre in place, so the
    // reciprocal scaling can find it again from the graphic and needs no stored point.
    const Point center = graphic->nativeCenterGraphic();
    // The undo entry shares ownership of the graphic, so the graphic outlives its removal from the
    // drawing while the entry exists. The canvas is not captured; the entry works on the context
    // handed to it when it runs.
    registerCanvasUndo(documentContextOf(document)->undoManager(), canvas.notificationSender(), canvas,
                       [graphic, widthFactor, heightFactor](CanvasContext &live) {
                           scaleGraphic(live, graphic, 1 / widthFactor, 1 / heightFactor);
                       });
    // Invalidated before and after the change, since the old and the new area both need redrawing.
    canvas.invalidateGraphic(*graphic);
    graphic->transformGraphicAndGradientFill(scaleAboutPoint(center, widthFactor, heightFactor));
    graphic->didChange();
    canvas.invalidateGraphic(*graphic);
}

// Undo makes the same call with the two dictionaries exchanged, and so does redo in turn. Nothing
// here checks that oldProperties matches the graphic, so the caller must read it before the call;
// undo can bring back just what it holds.
void graphicSwapProperties(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                           const PlistDictionary &properties, const PlistDictionary &oldProperties)
{
    CLVDocument *document = canvas.document();
    if (!graphic || !document)
        return;
    // Marks the area the graphic covers before the overlay; the rectangle at the end covers it
    // afterwards.
    canvas.invalidateGraphic(*graphic);
    registerCanvasUndo(documentContextOf(document)->undoManager(), canvas.notificationSender(), canvas,
                       [graphic, properties, oldProperties](CanvasContext &live) {
                           graphicSwapProperties(live, graphic, oldProperties, properties);
                       });
    graphic->overlayProperties(properties);
    graphic->didChange();
    canvas.setNeedsDisplayInRect(graphic->selectedBounds());
}

void makeNaturalSize(CanvasContext &canvas)
{
    const AlignGraphicList graphics = alignSelectionCopy(canvas);
    if (graphics.empty())
        return;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const std::optional<PlistDictionary> natural = graphic->naturalProperties();
        // The current values are read before the swap because they become the undo state. A
        // graphic that lacks either dictionary is passed over.
        const std::optional<PlistDictionary> current = graphic->currentNaturalProperties();
        if (natural && current)
            graphicSwapProperties(canvas, graphic, *natural, *current);
    }
    // Named after the swaps: the step exists only once something is registered. The first
    // selected graphic decides the name, whatever else changed.
    nameAlignStep(canvas.document(), roleOf<TextAreaRole>(graphics.front().get()) ? "Fit Text Box" : "Make Natural Size");
    syncManagerFlush();
}

// With a selection this is the natural size command, undo naming included. Without one, the
// graphics of each layer in the document are asked to fit their text box.
void fitTextBoxAction(CanvasContext &canvas)
{
    if (!canvas.selectedGraphics().empty()) {
        makeNaturalSize(canvas);
        return;
    }
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    for (const std::shared_ptr<CLVLayer> &layer : documentContextOf(document)->layers()) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
            graphic->fitTextBox();
    }
    // The whole canvas is redrawn, as boxes on any layer may have changed.
    canvas.setNeedsDisplay();
    syncManagerFlush();
}

// Gives the reference point for one graphic, read from its alignment rectangle in each case; a
// null graphic gives a default point.
Point graphicReference(const CanvasContext &canvas, CLVGraphic *graphic, int code)
{
    const CLVDocument *document = canvas.document();
    if (!graphic)
        return {};
    const Rect rect = graphic->alignmentBounds();
    // The grid pair is used just when there is a document, the document has a pair and the pair
    // has a move role; if one of these is missing, the graphic's own grid reference is applied to
    // the rectangle.
    if (code == kReferenceGridReference) {
        // The snapping's grid pair knows every kind of reference; without it the named ones do.
        if (auto *grid = document && documentContextOf(document)->gridPair() ? documentContextOf(document)->gridPair()->gridPairMove() : nullptr)
            return grid->gridRefPointWithRect(rect, *graphic, rect.center());
        return gridReferencePointOfRect(graphic->gridRef().get(), rect);
    }
    return referencePointOfRect(code, rect);
}

} // namespace velloran
