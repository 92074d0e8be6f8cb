// The morph of the selection by an affine transform, and the scaling of its line widths and
// dashes.
#include "canvas/CLVDocumentView.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/drag/CanvasDragImage.h"
#include "foundation/CLVAffineTrans.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/TransformMorphOptions.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"

#include <QPointer>

#include <cmath>
#include <optional>

namespace velloran {

namespace {

// Below this magnitude of its determinant a transform cannot be undone and is refused.
constexpr double kMorphDeterminantFloor = 5.5e-4;

// One morph: each graphic about the pivot, or about its own centre when none is given; the
// inverse is registered as the undo.
void morphGraphics(CLVDocumentView &view, const CLVAffineTrans &morph, std::optional<Point> pivot, bool includeText)
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument())
        return;
    const AffineTransform &transform = morph;
    // Scaling by 0.02 both ways has determinant 0.0004 and is refused; 0.03 gives 0.0009 and
    // passes. The absolute value lets mirroring transforms, whose determinant is negative,
    // through.
    if (std::abs(transform.determinant()) <= kMorphDeterminantFloor)
        return;
    CLVDocumentView::GraphicList graphics = frame.selection();
    if (!pivot && graphics.empty())
        return;
    if (includeText)
        graphics = expandToIncludeContainedText(graphics);
    const std::optional<AffineTransform> inverse = transform.inverted();
    if (!inverse)
        return;
    // The early returns all lie before this hold, so it is matched by the releaseSyncs at the end.
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    // The undo is registered for the document, which may outlast the view, so the view is held
    // weakly and the undo does nothing once it is gone.
    QPointer<CLVDocumentView> weakView(&view);
    frame.undoManager().registerUndo(&frame.document(), [weakView, undo = *inverse, pivot, includeText] {
        if (!weakView)
            return;
        // Undoing comes back through morphGraphics with the inverse, which registers the inverse
        // of that in turn and so supplies the redo. The pivot must be the same one, or the
        // graphics would not return to their old place.
        if (pivot)
            weakView->morphSelectedGraphicsWithTransform(undo, *pivot, includeText);
        else
            weakView->morphSelectedGraphicsWithTransform(undo, includeText);
    });
    // Exact comparison is meant to catch a matrix whose linear part is the identity; the offsets
    // do not matter.
    const bool translation = transform.m11 == 1 && transform.m12 == 0 && transform.m21 == 0 && transform.m22 == 1;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!includeText && graphic->isKindOfClassNamed("CLVTextArea"))
            continue;
        const Point about = pivot ? *pivot : graphic->nativeCenterGraphic();
        // Moves the pivot to the origin, transforms, then moves it back. Doubling about x 10 takes
        // x 15 to 5, then 10, then 20, while x 10 itself stays put.
        AffineTransform combined = AffineTransform::translation(-about.x, -about.y);
        combined.append(transform);
        combined.append(AffineTransform::translation(about.x, about.y));
        CLVAffineTrans trans(combined);
        // The combined matrix is a bare transform, so what is known about the morph has to be set
        // on the new object again.
        trans.setPureTranslation(translation);
        trans.setPurePivotRotation(morph.pureRotation());
        if (!pivot)
            trans.setTextMorphMethod(morph.textMorphMethod());
        // Comes before the transform, while the graphic still has its old geometry, so that the
        // place it leaves is the one invalidated.
        view.invalidateGraphic(*graphic);
        graphic->transformGraphicAndGradientFill(trans);
        graphic->didChange();
    }
    frame.nameStep("Transform");
    frame.releaseSyncs();
}

} // namespace

void CLVDocumentView::morphSelectedGraphicsWithTransform(const AffineTransform &transform, Point pivot, bool includeText)
{
    morphGraphics(*this, CLVAffineTrans(transform), pivot, includeText);
}

void CLVDocumentView::morphSelectedGraphicsWithTransform(const AffineTransform &transform, bool includeText)
{
    morphGraphics(*this, CLVAffineTrans(transform), std::nullopt, includeText);
}

// Takes the morph object whole, so its pure rotation mark and text morph method reach the
// graphics; the overloads above build a new one from a plain matrix.
void CLVDocumentView::morphSelectedGraphicsWithMorph(const CLVAffineTrans &transform, std::optional<Point> pivot, bool includeText)
{
    morphGraphics(*this, transform, pivot, includeText);
}

bool CLVDocumentView::applyMorphMethod(const CLVTransMorphMethod &method)
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return false;
    const Size factor = method.scaleFactorMorphMethod();
    // A zero factor has no reciprocal, so the undo below could not be built.
    if (factor.width == 0 || factor.height == 0)
        return false;
    const GraphicList graphics = expandToIncludeContainedText(frame.selection());
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    // Keeps the same two scaling choices and inverts the factors: 2 by 0.5 is undone by 0.5 by 2.
    CLVTransMorphMethod inverse(method.scaleLineWidthMorphMethod(), method.scaleDashesMorphMethod(),
                                Size{1 / factor.width, 1 / factor.height});
    QPointer<CLVDocumentView> weakView(this);
    frame.undoManager().registerUndo(&frame.document(), [weakView, inverse] {
        if (weakView)
            weakView->applyMorphMethod(inverse);
    });
    bool changed = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        invalidateGraphic(*graphic);
        // Only a graphic that reports a change is told didChange, and one such graphic is enough
        // to make the result true.
        if (graphic->applyMorphMethod(method)) {
            graphic->didChange();
            changed = true;
        }
    }
    frame.releaseSyncs();
    // Line widths and dashes may have changed under the style palette.
    if (DocumentApplicationHost *host = documentApplicationHost())
        host->syncStylePanel();
    frame.nameStep("Scale Attributes");
    return changed;
}

void CLVDocumentView::invalidateWithRedo(const Rect &rect)
{
    setNeedsDisplayInRect(rect);
    if (!document_)
        return;
    const QPointer<CLVDocumentView> view(this);
    // The undo calls this method again, which repaints and registers itself once more, so the
    // rectangle is repainted on undo and redo alike. Without a document it is repainted just this
    // once.
    document_->undoManager().registerUndo(document_, [view, rect] {
        if (view)
            view->invalidateWithRedo(rect);
    });
}

} // namespace velloran
