/*
 * Applies an affine transform, or a scaling of line attributes, to the selection, and registers
 * the opposite change before it touches a graphic. The morph entry points all end in one worker,
 * which refuses a transform it cannot invert, shifts it to the pivot or to each graphic's centre
 * and hands the result to the graphic. The undo calls a public function again, so running it
 * registers the next inverse and redo needs no code of its own. That call reads the selection at
 * the moment it runs; no list of graphics is stored with the step.
 */
#include "canvas/arrange/CanvasMorph.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/commands/ContainedTextExpansion.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/CLVAffineTrans.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/TransformMorphOptions.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/GraphicRoles.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <memory>
#include <optional>

namespace velloran {

namespace {

// Below this magnitude of its determinant a transform cannot be undone and is refused.
constexpr double kMorphDeterminantFloor = 5.5e-4;

// One morph: each graphic about the pivot, or about its own centre when none is given; the
// inverse is registered as the undo.
void morphGraphics(CanvasContext &canvas, const CLVAffineTrans &morph, std::optional<Point> pivot, bool includeText)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    const AffineTransform &transform = morph;
    // The determinant is the factor by which areas change: scaling both sides by 0.02 gives 0.0004
    // and is refused, by 0.03 gives 0.0009 and goes on. Its sign is dropped, since a mirroring
    // transform has a negative one and can be inverted as well.
    if (std::abs(transform.determinant()) <= kMorphDeterminantFloor)
        return;
    CanvasContext::GraphicList graphics = frame.selection();
    if (!pivot && graphics.empty())
        return;
    if (includeText)
        graphics = expandToIncludeContainedText(graphics);
    const std::optional<AffineTransform> inverse = transform.inverted();
    if (!inverse)
        return;
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    const std::weak_ptr<CanvasContext> weakCanvas = canvas.weakReference();
    // The weak pointer keeps a waiting undo step from holding the canvas alive. The pivot is
    // stored as it was given: with none, the inverse again works about each graphic's own centre,
    // the point the morph left in place.
    frame.undoManager().registerUndo(&frame.document(), [weakCanvas, undo = *inverse, pivot, includeText] {
        const std::shared_ptr<CanvasContext> canvas = weakCanvas.lock();
        if (!canvas)
            return;
        if (pivot)
            morphSelectedGraphicsWithTransform(*canvas, undo, *pivot, includeText);
        else
            morphSelectedGraphicsWithTransform(*canvas, undo, includeText);
    });
    // Only the linear part is compared, and exactly, so a scale of 1.0001 is no translation. For a
    // translation the shifts to the pivot and back cancel out.
    const bool translation = transform.m11 == 1 && transform.m12 == 0 && transform.m21 == 0 && transform.m22 == 1;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!includeText && graphic->role<TextAreaRole>())
            continue;
        const Point about = pivot ? *pivot : graphic->nativeCenterGraphic();
        // The pivot goes to the origin, the transform is applied there, and the pivot goes back.
        // Doubling about (10, 20) takes the point (12, 20) to (2, 0), then (4, 0), then (14, 20),
        // while the pivot itself stays put.
        AffineTransform combined = AffineTransform::translation(-about.x, -about.y);
        combined.append(transform);
        combined.append(AffineTransform::translation(about.x, about.y));
        CLVAffineTrans trans(combined);
        trans.setPureTranslation(translation);
        trans.setPurePivotRotation(morph.pureRotation());
        if (!pivot)
            trans.setTextMorphMethod(morph.textMorphMethod());
        // Asked for before the transform, while the graphic still has its old bounds.
        canvas.invalidateGraphic(*graphic);
        graphic->transformGraphicAndGradientFill(trans);
        graphic->didChange();
    }
    frame.nameStep("Transform");
    frame.releaseSyncs();
}

} // namespace

void morphSelectedGraphicsWithTransform(CanvasContext &canvas, const AffineTransform &transform, Point pivot, bool includeText)
{
    morphGraphics(canvas, CLVAffineTrans(transform), pivot, includeText);
}

void morphSelectedGraphicsWithTransform(CanvasContext &canvas, const AffineTransform &transform, bool includeText)
{
    morphGraphics(canvas, CLVAffineTrans(transform), std::nullopt, includeText);
}

void morphSelectedGraphicsWithMorph(CanvasContext &canvas, const CLVAffineTrans &transform, std::optional<Point> pivot,
                                    bool includeText)
{
    morphGraphics(canvas, transform, pivot, includeText);
}

bool applyMorphMethod(CanvasContext &canvas, const CLVTransMorphMethod &method)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return false;
    const Size factor = method.scaleFactorMorphMethod();
    // A zero factor has no inverse, so undo could not bring the widths back.
    if (factor.width == 0 || factor.height == 0)
        return false;
    const CanvasContext::GraphicList graphics = expandToIncludeContainedText(frame.selection());
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    const CLVTransMorphMethod inverse = method.inverseMorphMethod();
    const std::weak_ptr<CanvasContext> weakCanvas = canvas.weakReference();
    frame.undoManager().registerUndo(&frame.document(), [weakCanvas, inverse] {
        if (const std::shared_ptr<CanvasContext> canvas = weakCanvas.lock())
            applyMorphMethod(*canvas, inverse);
    });
    bool changed = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        canvas.invalidateGraphic(*graphic);
        // The graphic answers whether the method altered it; one that did is enough for the result
        // to be true.
        if (graphic->applyMorphMethod(method)) {
            graphic->didChange();
            changed = true;
        }
    }
    frame.releaseSyncs();
    // Line widths and dashes may have changed under the style palette.
    if (DocumentApplicationHost *host = frame.document().services().application)
        host->syncStylePanel();
    frame.nameStep("Scale Attributes");
    return changed;
}

// The repaint happens even without a document, which is needed only for the undo. Each run of the
// undo comes back here and registers the same rectangle anew.
void invalidateWithRedo(CanvasContext &canvas, const Rect &rect)
{
    canvas.setNeedsDisplayInRect(rect);
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    const std::weak_ptr<CanvasContext> weakCanvas = canvas.weakReference();
    document->undoManager().registerUndo(document, [weakCanvas, rect] {
        if (const std::shared_ptr<CanvasContext> canvas = weakCanvas.lock())
            invalidateWithRedo(*canvas, rect);
    });
}

} // namespace velloran
