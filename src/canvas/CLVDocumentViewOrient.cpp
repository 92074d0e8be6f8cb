// Turning the selection: orienting graphics relative to the first selected one or to an absolute
// direction, and the five flips. A right-angle turn that a graphic can take as a flip keeps its
// class; any other turn replaces the graphic by its turned copy or conversion.
#include "canvas/CLVDocumentView.h"

#include "canvas/commands/ArrangeGeometry.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/commands/CanvasLayerActivation.h"
#include "canvas/rotate/CanvasRotateTool.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "foundation/Angles.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGridRef.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextArea.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

using OrientGraphicList = CLVDocumentView::GraphicList;

// The turned copies of a graphic whose replacement the drawing refused never entered it: the
// selection takes only graphics that stand in a layer.
OrientGraphicList graphicsInLayers(const OrientGraphicList &graphics)
{
    // The order of the input is kept and null entries are dropped, so the orient and flip loops
    // can collect results without checking each one first.
    OrientGraphicList inLayers;
    inLayers.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic && graphic->graphicLayer() && graphic->graphicLayerIndex() != kNotFound)
            inLayers.push_back(graphic);
    }
    return inLayers;
}

// The grid reference follows the flip of the graphic's old bounds; none to carry for "None".
void carryGridRefOver(const CLVGraphic &from, CLVGraphic &to, int flipSpec, const Rect &bounds)
{
    // Both arguments may be the same graphic, as in flipGraphic: the new reference is computed in
    // full before it is set. The bounds must be those from before the flip, so callers read them
    // first.
    const std::shared_ptr<const CLVGridRef> &gridRef = from.gridRef();
    if (!gridRef || gridRef->gridRefPosition() == GridRefPosition::None)
        return;
    to.setGridRef(transformGridRef(gridRef, flipTransformAboutRect(flipSpec, bounds), bounds));
}

} // namespace

// --- rotation primitives --------------------------------------------------------------------------

bool CLVDocumentView::replaceGraphicWithGraphics(const std::shared_ptr<CLVGraphic> &graphic,
                                                 const GraphicList &graphics)
{
    // Nothing to put in its place would only lose the graphic.
    if (!document_ || !graphic || !graphic->graphicLayer() || graphics.empty())
        return false;
    // The index is read while the graphic still stands in its layer, because the replacements go
    // in at that same place. The refusals all come before the first change, so a false result
    // leaves the document as it was.
    const Index index = graphic->graphicLayerIndex();
    if (index == kNotFound)
        return false;
    // The linked text would be lost with its holder: the graphic keeps its place.
    if (graphic->textContained())
        return false;
    // The first replacement takes over the identifier of the graphic it stands for; further pieces
    // of a conversion keep their own.
    graphics.front()->setGraphicUUID(graphic->graphicUUID());
    CanvasLayerActivation layers(*document_);
    // Removal and insertion run with the graphic's own layer active, and the previous activation
    // is put back afterwards. Leaving out the restore would change the layer in which the user
    // goes on working.
    layers.activateLayerOfGraphic(*graphic);
    document_->removeGraphic(graphic);
    insertGraphicsAtKeyIndex(graphics, index);
    layers.restore();
    return true;
}

// Returns the graphics that now stand for the given one: the turned pieces on success, or the
// untouched graphic when no copy or conversion could be made or the replacement was refused. A
// null graphic gives an empty list. The transform is applied to the new pieces only, so a refusal
// needs nothing undone.
CLVDocumentView::GraphicList CLVDocumentView::rotateGraphic(const std::shared_ptr<CLVGraphic> &graphic, double angle,
                                                            Point pivot)
{
    if (!graphic)
        return {};
    const CLVAffineTrans transform = rotationAboutPivot(angle, pivot);
    GraphicList turned;
    // A graphic that can take the transform keeps its class through a copy; the conversion, which
    // may yield several graphics, is tried only for one that cannot.
    if (graphic->acceptsRotationTransform()) {
        if (std::shared_ptr<CLVGraphic> copy = graphic->copyWithZone())
            turned.push_back(std::move(copy));
    } else if (const CLVGraphicClass *conversion = graphic->conversionClassForRotation()) {
        turned = graphic->convertToClass(*conversion);
    }
    if (turned.empty())
        return {graphic};
    for (const std::shared_ptr<CLVGraphic> &each : turned)
        each->transformGraphicAndGradientFill(transform);
    if (const std::shared_ptr<CLVGraphic> text = graphic->textContained(); text && turned.back()->acceptsAnnotation()) {
        auto *area = text->role<TextAreaRole>();
        auto *path = turned.back()->role<PathRole>();
        if (area && path)
            path->setAnnotation(area->annotationEquivalent());
    }
    if (!replaceGraphicWithGraphics(graphic, turned))
        return {graphic};
    return turned;
}

// The flip can answer in three ways: null when it cannot be done, the same graphic when it changed
// in place, or a new one. The last two both end in replaceGraphic, so the original object leaves
// unflipped. The graphic must not be null.
CLVDocumentView::GraphicList CLVDocumentView::flipOrientGraphic(const std::shared_ptr<CLVGraphic> &graphic, int flipSpec)
{
    std::shared_ptr<CLVGraphic> flipped = graphic->flipWithFlipSpec(flipSpec);
    if (!flipped)
        return {graphic};
    flipped->invalidateBounds();
    if (flipped == graphic) {
        // Flipped where it stands: a flipped copy takes its place and the graphic itself is put
        // back as it was, so that undo brings back the graphic unchanged.
        flipped = graphic->copyWithZone();
        // The copy above has to be taken while the graphic is flipped; only then does the opposite
        // flip turn the original back. This runs before the null check, so a failed copy also
        // leaves the original as it was.
        graphic->flipWithFlipSpec(complimentFlipSpec(flipSpec));
        graphic->invalidateBounds();
        if (!flipped)
            return {graphic};
    }
    replaceGraphic(graphic, flipped);
    // A replacement without a layer was not taken in, so the original is reported instead.
    if (!flipped->graphicLayer())
        return {graphic};
    return {flipped};
}

// No value means there was nothing to turn: a null graphic or an angle within kOrientRadianLimit.
// Otherwise the list holds what now stands for the graphic, which may be the graphic itself.
std::optional<CLVDocumentView::GraphicList> CLVDocumentView::orientGraphic(const std::shared_ptr<CLVGraphic> &graphic,
                                                                           double angle, Point pivot)
{
    if (!graphic || std::abs(angle) <= kOrientRadianLimit)
        return std::nullopt;
    // Read before the flip, since the shift below is measured from the old centre.
    const Point center = graphic->nativeCenterGraphic();
    const std::optional<int> spec = orientFlipSpec(angle, graphic->orientationGraphic());
    if (spec && graphic->acceptsFlipWithFlipSpec(*spec)) {
        GraphicList result = flipOrientGraphic(graphic, *spec);
        // A flip turns about the graphic's own centre; the centre then goes where the turn about
        // the pivot would have put it.
        if (std::hypot(center.x - pivot.x, center.y - pivot.y) > kOrientPivotDistance) {
            // For a half turn with the centre at (30,20) and the pivot at (10,20), the target is
            // (-10,20).
            const Point target = turnAboutPivot(center, pivot, angle);
            for (const std::shared_ptr<CLVGraphic> &each : result)
                moveGraphic(this, each, center, target);
        }
        return result;
    }
    return rotateGraphic(graphic, angle, pivot);
}

// --- orient commands ------------------------------------------------------------------------------

void CLVDocumentView::alignWithRelativeRadians(double angle)
{
    // A copy, because the selection is cleared below while these graphics are still being worked
    // through.
    const GraphicList graphics(selection_.begin(), selection_.end());
    if (graphics.size() < 2)
        return;
    const std::shared_ptr<CLVGraphic> reference = graphics.front();
    // The first selected graphic stays put and sets the direction. If it stands at 30 degrees and
    // the angle is 90, the target is 120, and a graphic at 100 has 20 degrees left to turn.
    const double target = normalizeAngle(angle + reference->orientationGraphic());
    clearSelectionAction();
    selectGraphic(reference);
    GraphicList collected;
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        const std::shared_ptr<CLVGraphic> &graphic = graphics[i];
        const double direction = graphic->orientationGraphic();
        if (anglesWithinTolerance(direction, target, kOrientRadianLimit))
            continue;
        // Each graphic turns about its own reference point, so the graphics do not swing around
        // the first one.
        if (std::optional<GraphicList> result
            = orientGraphic(graphic, angleDifference(target, direction), graphic->referencePointGraphic()))
            collected.insert(collected.end(), result->begin(), result->end());
    }
    selectGraphics(graphicsInLayers(collected));
}

// Works like the relative form but with no reference graphic: the first selected graphic turns
// too, and a selection of one is enough.
void CLVDocumentView::alignWithAbsoluteRadians(double direction)
{
    const GraphicList graphics(selection_.begin(), selection_.end());
    if (graphics.empty())
        return;
    clearSelectionAction();
    GraphicList collected;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const double own = graphic->orientationGraphic();
        if (anglesWithinTolerance(own, direction, kOrientRadianLimit))
            continue;
        if (std::optional<GraphicList> result
            = orientGraphic(graphic, angleDifference(direction, own), graphic->referencePointGraphic()))
            collected.insert(collected.end(), result->begin(), result->end());
    }
    selectGraphics(graphicsInLayers(collected));
}

// Needs a reference and at least one graphic to turn, and the reference must be able to rotate as
// well.
bool CLVDocumentView::selectedGraphicsCanOrientRelative() const
{
    return selection_.size() >= 2
        && std::all_of(selection_.begin(), selection_.end(), [](const auto &graphic) { return graphic->canRotate(); });
}

bool CLVDocumentView::selectedGraphicsCanOrientAbsolute() const
{
    // The test for an empty selection is needed because all_of is true for an empty range.
    return !selection_.empty()
        && std::all_of(selection_.begin(), selection_.end(), [](const auto &graphic) { return graphic->canRotate(); });
}

// With the reference at 30 degrees and 90 asked for, the command is enabled if some other selected
// graphic does not already stand at 120.
bool CLVDocumentView::canEnableOrientRelativeDegrees(double degrees) const
{
    if (!selectedGraphicsCanOrientRelative())
        return false;
    const double reference = selection_.front()->orientationGraphic();
    return canEnableOrientRelativeToAngle(radiansFromDegrees(degreesFromRadians(reference) + degrees));
}

bool CLVDocumentView::canEnableOrientRelativeToAngle(double angle) const
{
    if (selection_.size() < 2)
        return false;
    // The reference is left out of the search. The size check above also keeps begin() + 1 within
    // the range.
    return std::any_of(selection_.begin() + 1, selection_.end(), [angle](const auto &graphic) {
        return !anglesWithinTolerance(graphic->orientationGraphic(), angle, kOrientRadianLimit);
    });
}

bool CLVDocumentView::canEnableOrientAbsoluteDegrees(double degrees) const
{
    return selectedGraphicsCanOrientAbsolute() && canEnableOrientAbsoluteToAngle(radiansFromDegrees(degrees));
}

// An empty selection gives false, as any_of finds nothing.
bool CLVDocumentView::canEnableOrientAbsoluteToAngle(double angle) const
{
    return std::any_of(selection_.begin(), selection_.end(), [angle](const auto &graphic) {
        return !anglesWithinTolerance(graphic->orientationGraphic(), angle, kOrientRadianLimit);
    });
}

void CLVDocumentView::orientRelativeCommand(double degrees, const char *stepName)
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    // Graphics are replaced: an edited text ends first.
    frame.endEditing();
    // The selection is handled in radians from here on; the commands and menu checks speak
    // degrees.
    alignWithRelativeRadians(radiansFromDegrees(degrees));
    frame.nameStep(stepName);
}

void CLVDocumentView::orientAbsoluteCommand(double degrees, const char *stepName)
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    frame.endEditing();
    alignWithAbsoluteRadians(radiansFromDegrees(degrees));
    frame.nameStep(stepName);
}

// --- flips ----------------------------------------------------------------------------------------

bool CLVDocumentView::allGraphicsAcceptFlipSpec(int flipSpec) const
{
    // An empty selection must not count as accepting the flip, which all_of alone would report.
    return !selection_.empty() && std::all_of(selection_.begin(), selection_.end(), [flipSpec](const auto &graphic) {
        return graphic->acceptsFlipWithFlipSpec(flipSpec);
    });
}

// Flips a graphic in place and registers the opposite flip. Undoing calls this same method, which
// registers its own opposite in turn. The result of the flip is ignored, so this suits only
// graphics that flip where they stand.
void CLVDocumentView::flipGraphic(const std::shared_ptr<CLVGraphic> &graphic, int flipSpec)
{
    if (!graphic || !document_)
        return;
    const Rect bounds = graphic->hiddenBounds();
    // The registered step can outlive the view; the pointer then reads null and the step does
    // nothing. The graphic is captured as a shared pointer and stays alive with the step.
    QPointer<CLVDocumentView> view(this);
    const int complement = complimentFlipSpec(flipSpec);
    document_->undoManager().registerUndo(this, [view, graphic, complement] {
        if (view)
            view->flipGraphic(graphic, complement);
    });
    // Invalidated here and again after the flip, so that both the old and the new area are
    // redrawn.
    invalidateGraphic(*graphic);
    graphic->didChange();
    (void)graphic->flipWithFlipSpec(flipSpec);
    graphic->invalidateBounds();
    graphic->didChange();
    invalidateGraphic(*graphic);
    carryGridRefOver(*graphic, *graphic, flipSpec, bounds);
}

void CLVDocumentView::flipGraphicsWithFlipSpec(int flipSpec)
{
    if (!document_)
        return;
    if (flipSpec == kFlipPlus90 || flipSpec == kFlipMinus90) {
        // Quarter turns may need graphics converted first. The call gets a copy of the selection,
        // and the list below is read afresh so that it reflects the selection after the
        // conversions.
        const GraphicList converting = orderedSelection_;
        performRequiredRotationConversionsWithGraphics(*this, converting, flipSpec);
    }
    const GraphicList graphics = orderedSelection_;
    deselectGraphics(graphics);
    GraphicList collected;
    collected.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const Rect bounds = graphic->hiddenBounds();
        invalidateGraphic(*graphic);
        graphic->didChange();
        std::shared_ptr<CLVGraphic> flipped = graphic->flipWithFlipSpec(flipSpec);
        // A graphic that cannot be flipped stays in the document but is not collected for the new
        // selection.
        if (!flipped)
            continue;
        flipped->invalidateBounds();
        carryGridRefOver(*graphic, *flipped, flipSpec, bounds);
        // A graphic flipped in place has no replacement to record, so the opposite flip is
        // registered as its undo. A new object goes through replaceGraphic instead.
        if (flipped == graphic) {
            QPointer<CLVDocumentView> view(this);
            const int complement = complimentFlipSpec(flipSpec);
            document_->undoManager().registerUndo(this, [view, graphic, complement] {
                if (view)
                    view->flipGraphic(graphic, complement);
            });
        } else {
            replaceGraphic(graphic, flipped);
        }
        flipped->didChange();
        invalidateGraphic(*flipped);
        collected.push_back(std::move(flipped));
    }
    // Selected in one go at the end, leaving out results that did not end up in a layer.
    selectGraphics(graphicsInLayers(collected));
}

void CLVDocumentView::flipCommand(int flipSpec)
{
    // Indexed by the flip value less one, so the order must match the flip constants from
    // kFlipHorizontal to kFlipMirror: value 3 gives "Flip 90 CW". The range check below keeps the
    // index inside the table.
    static constexpr const char *kFlipStepNames[] = {"Flip Horizontal", "Flip Vertical", "Flip 90 CW", "Flip 90 CCW",
                                                     "Flip Mirror"};
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument() || flipSpec < kFlipHorizontal || flipSpec > kFlipMirror)
        return;
    frame.endEditing();
    flipGraphicsWithFlipSpec(flipSpec);
    frame.nameStep(kFlipStepNames[flipSpec - 1]);
}

} // namespace velloran
