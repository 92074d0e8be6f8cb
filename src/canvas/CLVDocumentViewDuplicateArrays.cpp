// Duplicates of the selection in arrays (rectangular, around a circle, along a line) and the
// morph of the selection by an affine transform. Array counts come from a sheet where a mistyped
// number is easy: they are bounded, so that no request can hang the program or exhaust memory.
#include "canvas/CLVDocumentView.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/drag/CanvasDragImage.h"
#include "canvas/tools/CanvasBeep.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/TransformMorphOptions.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"

#include <QPointer>

#include <cmath>

namespace velloran {

namespace {

// Below this magnitude of its determinant a transform cannot be undone and is refused.
constexpr double kMorphDeterminantFloor = 5.5e-4;
// Rotations of a linear array up to this many degrees are taken as none.
constexpr double kLinearRotationFloor = 0.5;

bool arrayOffsetIsZero(Point v) { return v.x == 0 && v.y == 0; }

// A count the sheet may ask for: at least one copy in all and not more than the bound.
bool countWithinBound(long long copies)
{
    // Checks the upper limit alone. Zero and negative counts pass, and the callers' loops then
    // make no copies.
    return copies <= CLVDocumentView::kMaxDuplicateCopies;
}

// Applies translate(-centre), the step, translate(+centre) to the graphic.
void transformAbout(CLVGraphic &graphic, Point centre, const AffineTransform &step, bool pureRotation = false)
{
    // The steps apply in the order appended, so the centre stays put. With centre (10, 5) and a
    // scaling by 2, the point (12, 5) goes to (2, 0), then (4, 0), then (14, 5).
    AffineTransform combined = AffineTransform::translation(-centre.x, -centre.y);
    combined.append(step);
    combined.append(AffineTransform::translation(centre.x, centre.y));
    CLVAffineTrans trans(combined);
    trans.setPurePivotRotation(pureRotation);
    graphic.didChange();
    graphic.transformGraphicAndGradientFill(trans);
    graphic.didChange();
}

// Takes the first source, where dupWithOffset takes the last, and falls back to the top of the
// active layer. The source list must not be empty.
Index insertionKey(const CLVDocumentView::GraphicList &sources, const CLVDocument &document)
{
    const Index key = CLVDocumentView::keyIndexWithGraphic(*sources.front());
    if (key != kNotFound)
        return key + 1;
    return document.activeLayer() ? Index(document.activeLayer()->graphics().size()) : 0;
}

// What every array shares: the refusal of a count beyond the bound, the source list, the index
// every batch goes in at, and at the end the copies selected and the step named.
class ArrayDuplicateRun {
public:
    // Every early return leaves running_ false, and callers must check running() before using the
    // run. Only a count beyond the bound beeps; a missing document or an empty selection is
    // refused silently.
    ArrayDuplicateRun(CLVDocumentView &view, bool withinBound) : view_(view), frame_(view)
    {
        if (!frame_.hasDocument())
            return;
        if (!withinBound) {
            canvasBeep();
            return;
        }
        sources_ = expandToIncludeContainedText(frame_.orderedSelection());
        if (sources_.empty())
            return;
        frame_.endEditing();
        // Read after editing has ended and then kept for the whole run. Since every batch goes in
        // at this same index, later batches lie below earlier ones.
        key_ = insertionKey(sources_, frame_.document());
        frame_.holdSyncs(CanvasSyncHold::WithUndo);
        // The sources are already held in sources_, so the selection can be emptied until finish
        // selects the copies.
        view_.selection().clearSelection();
        running_ = true;
    }
    [[nodiscard]] bool running() const { return running_; }

    // A batch of copies of the sources inserted at the key, not yet moved.
    CLVDocumentView::GraphicList insertBatch(bool forRotation)
    {
        CLVDocumentView::GraphicList batch = forRotation ? CLVDocumentView::dupGraphicsForRotation(sources_)
                                                         : CLVDocumentView::dupGraphics(sources_);
        view_.newPasteIDsWithArray(batch);
        view_.insertGraphicsAtKeyIndex(batch, key_);
        return batch;
    }
    void moveBatch(const CLVDocumentView::GraphicList &batch, Point offset)
    {
        if (!arrayOffsetIsZero(offset))
            moveSelectedGraphics(&view_, batch, offset, nullptr);
    }
    // Call this after the batch has had its last move or transform, because connector ends are
    // snapped here.
    void keepBatch(const CLVDocumentView::GraphicList &batch)
    {
        CLVDocumentView::checkAndSnapConnectors(batch);
        copies_.insert(copies_.end(), batch.begin(), batch.end());
    }
    // Ends a running array: the syncs held by the constructor are released before the copies are
    // selected and the change is announced.
    void finish(const char *stepName)
    {
        frame_.releaseSyncs();
        view_.selection().selectGraphics(copies_);
        frame_.postSelectionDidChange();
        frame_.nameStep(stepName);
    }

private:
    CLVDocumentView &view_;
    // Lives as long as the run, so all batches fall within one command frame.
    CanvasCommandFrame frame_;
    CLVDocumentView::GraphicList sources_;
    CLVDocumentView::GraphicList copies_;
    Index key_ = 0;
    bool running_ = false;
};

} // namespace

bool CLVDocumentView::performArrayDup(long long columns, double columnStep, long long rows, double rowStep)
{
    const bool makes = columns >= 1 && rows >= 1;
    // Both factors are checked before they are multiplied, so a huge entry never reaches the
    // product. The source fills one cell: 3 columns by 2 rows ask for 5 copies. Grids without
    // cells skip the check and do not beep.
    const bool withinBound = !makes
        || (columns <= kMaxDuplicateCopies && rows <= kMaxDuplicateCopies && countWithinBound(columns * rows - 1));
    ArrayDuplicateRun run(*this, withinBound);
    if (!run.running())
        return false;
    for (long long r = 0; makes && r < rows; ++r) {
        for (long long c = 0; c < columns; ++c) {
            // Cell (0, 0) is the source itself.
            if (r == 0 && c == 0)
                continue;
            const GraphicList batch = run.insertBatch(false);
            // Each offset is measured from the source, not from the previous copy. With steps of
            // 10 and 5, the cell at column 2, row 1 is moved by (20, 5).
            run.moveBatch(batch, Point{double(c) * columnStep, double(r) * rowStep});
            run.keepBatch(batch);
        }
    }
    run.finish("Duplicate Array");
    return true;
}

// The first copy sits at the start angle and each further one a step on. With center (100, 50),
// radius 20 and start 0, the first position is (120, 50). That is the copy's centre when relative
// is false, and an offset from the source when it is true.
bool CLVDocumentView::performPolarDup(long long copies, double radius, double startDegrees, double stepDegrees, Point center,
                                      bool relative, bool spin)
{
    ArrayDuplicateRun run(*this, countWithinBound(copies));
    if (!run.running())
        return false;
    double angle = radiansFromDegrees(startDegrees);
    for (long long i = 1; i <= copies; ++i) {
        const GraphicList batch = run.insertBatch(spin);
        // Bringing each graphic's centre to the origin turns the move below into an absolute
        // placement. Every graphic is centred on its own, so those of one batch end up on the same
        // point.
        if (!relative) {
            for (const std::shared_ptr<CLVGraphic> &graphic : batch) {
                const Point c = graphic->nativeCenterGraphic();
                graphic->didChange();
                graphic->transformGraphicAndGradientFill(CLVAffineTrans(AffineTransform::translation(-c.x, -c.y)));
                graphic->didChange();
            }
        }
        run.moveBatch(batch, Point{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
        // Spinning comes after the move and turns each graphic about its own new centre, by the
        // full current angle with the start angle included.
        if (spin) {
            for (const std::shared_ptr<CLVGraphic> &graphic : batch)
                transformAbout(*graphic, graphic->nativeCenterGraphic(), AffineTransform::rotationRadians(angle), true);
        }
        run.keepBatch(batch);
        // Normalized at each step, so the running angle does not grow with the number of copies.
        angle = normalizeAngle(radiansFromDegrees(stepDegrees) + angle);
    }
    run.finish("Duplicate Polar");
    return true;
}

bool CLVDocumentView::performLinearDup(long long copies, Point step, double scale, double rotationDegrees)
{
    ArrayDuplicateRun run(*this, countWithinBound(copies));
    if (!run.running())
        return false;
    for (long long j = 1; j <= copies; ++j) {
        // The scale compounds: 0.5 gives 0.5 for the first copy, 0.25 for the second.
        const double factor = std::pow(scale, double(j));
        // The floor is tested on the angle per step, not on the sum. A step of 0.4 degrees never
        // turns a copy, even the tenth, while 15 degrees gives 15, 30, 45.
        const double rotation = std::abs(rotationDegrees) > kLinearRotationFloor ? double(j) * rotationDegrees : 0.0;
        const bool turns = std::abs(rotation) > kLinearRotationFloor;
        const GraphicList batch = run.insertBatch(turns);
        run.moveBatch(batch, Point{double(j) * step.x, double(j) * step.y});
        if (turns || factor != 1.0) {
            // The scaling is the same on both axes, so its order with the rotation does not
            // matter. The change is not flagged as a pure rotation, since it may also scale.
            AffineTransform change = AffineTransform::rotationDegrees(rotation);
            change.append(AffineTransform::scaling(factor, factor));
            for (const std::shared_ptr<CLVGraphic> &graphic : batch)
                transformAbout(*graphic, graphic->nativeCenterGraphic(), change);
        }
        run.keepBatch(batch);
    }
    run.finish("Duplicate Linear");
    return true;
}

namespace {

// One morph: each graphic about the pivot, or about its own centre when none is given; the
// inverse is registered as the undo.
void morphGraphics(CLVDocumentView &view, const CLVAffineTrans &morph, std::optional<Point> pivot, bool includeText)
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument())
        return;
    const AffineTransform &transform = morph;
    // Refused before anything is changed or registered. Scaling both axes by 0.02 gives 0.0004 and
    // is refused; 0.03 gives 0.0009 and passes.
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
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    QPointer<CLVDocumentView> weakView(&view);
    // The undo goes back through the public method, so it works on the selection of that moment
    // and registers its own inverse in turn, which serves as the redo. The weak pointer turns it
    // into a no-op once the view is gone.
    frame.undoManager().registerUndo(&frame.document(), [weakView, undo = *inverse, pivot, includeText] {
        if (!weakView)
            return;
        if (pivot)
            weakView->morphSelectedGraphicsWithTransform(undo, *pivot, includeText);
        else
            weakView->morphSelectedGraphicsWithTransform(undo, includeText);
    });
    // The linear part must be exactly the identity; the offsets are left out of the test.
    const bool translation = transform.m11 == 1 && transform.m12 == 0 && transform.m21 == 0 && transform.m22 == 1;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!includeText && graphic->isKindOfClassNamed("CLVTextArea"))
            continue;
        // Without a pivot the centre is read for each graphic before it is transformed, so
        // graphics change in place rather than about a common point.
        const Point about = pivot ? *pivot : graphic->nativeCenterGraphic();
        AffineTransform combined = AffineTransform::translation(-about.x, -about.y);
        combined.append(transform);
        combined.append(AffineTransform::translation(about.x, about.y));
        CLVAffineTrans trans(combined);
        trans.setPureTranslation(translation);
        trans.setPurePivotRotation(morph.pureRotation());
        // The text morph method is passed on only when graphics morph about their own centres.
        if (!pivot)
            trans.setTextMorphMethod(morph.textMorphMethod());
        // Invalidated while the graphic still has its old shape, so that the area it leaves is
        // redrawn as well.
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

// Takes the morph itself, so its pure rotation flag and text morph method reach morphGraphics; the
// overloads above start from a bare matrix.
void CLVDocumentView::morphSelectedGraphicsWithMorph(const CLVAffineTrans &transform, std::optional<Point> pivot, bool includeText)
{
    morphGraphics(*this, transform, pivot, includeText);
}

// Returns true if at least one graphic reports a change. False means either a refusal or that
// nothing changed.
bool CLVDocumentView::applyMorphMethod(const CLVTransMorphMethod &method)
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return false;
    const Size factor = method.scaleFactorMorphMethod();
    // The undo needs the reciprocal of both factors, so a zero in either is refused.
    if (factor.width == 0 || factor.height == 0)
        return false;
    const GraphicList graphics = expandToIncludeContainedText(frame.selection());
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    // Factors of 2 and 0.5 are undone by 0.5 and 2, with the same choice of line widths and
    // dashes. Applying the inverse registers its own inverse again for the redo.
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

} // namespace velloran
