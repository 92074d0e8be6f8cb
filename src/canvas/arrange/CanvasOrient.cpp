// Turning the selection: orienting graphics relative to the first selected one or to an absolute
// direction, and the five flips. A right-angle turn that a graphic can take as a flip keeps its
// class; any other turn replaces the graphic by its turned copy or conversion.
#include "canvas/arrange/CanvasOrient.h"

#include "canvas/commands/ArrangeGeometry.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasUndo.h"
#include "canvas/commands/CanvasLayerActivation.h"
#include "canvas/commands/CanvasLayerActivation.h"
#include "canvas/rotate/CanvasRotateTool.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "foundation/Angles.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGridRef.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextArea.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The turned copies of a graphic whose replacement the drawing refused never entered it: the
// selection takes only graphics that stand in a layer.
OrientGraphicList graphicsInLayers(const OrientGraphicList &graphics)
{
    // The order of the given list is kept; null entries are dropped as well.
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
    // The bounds must be those from before the flip, since the reference was placed against them.
    // Both graphics may be the same one: the new reference is worked out in full before it is set.
    const std::shared_ptr<const CLVGridRef> &gridRef = from.gridRef();
    if (!gridRef || gridRef->gridRefPosition() == GridRefPosition::None)
        return;
    to.setGridRef(gridRef->transformGridRef(flipTransformAboutRect(flipSpec, bounds), bounds));
}

} // namespace

// --- rotation primitives --------------------------------------------------------------------------

bool replaceGraphicWithGraphics(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                                const OrientGraphicList &graphics)
{
    // Nothing to put in its place would only lose the graphic.
    CLVDocument *document = canvas.document();
    if (!document || !graphic || !graphic->graphicLayer() || graphics.empty())
        return false;
    // Read before the removal, after which the graphic no longer has this place to give to its
    // replacements.
    const Index index = graphic->graphicLayerIndex();
    if (index == kNotFound)
        return false;
    // The linked text would be lost with its holder: the graphic keeps its place.
    if (graphic->textContained())
        return false;
    // The first replacement takes over the identity of the graphic. This comes after all the
    // refusals, so a false answer leaves the given graphics unchanged too.
    graphics.front()->setGraphicUUID(graphic->graphicUUID());
    // The graphic's layer is made the active one around the removal and the insertion, because the
    // insertion is given an index but no layer. The earlier activation has to be restored
    // afterwards, or the user would be left on another layer.
    CanvasLayerActivation layers(*document);
    layers.activateLayerOfGraphic(*graphic);
    editContextOf(document)->removeGraphic(graphic);
    canvas.commandServices().insertGraphicsAtKeyIndex(graphics, index);
    layers.restore();
    return true;
}

// Answers the graphics that now stand for the given one: its turned copy, the parts of its
// conversion, or the graphic itself when no turn came about. A null graphic gives an empty list.
OrientGraphicList rotateGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, double angle, Point pivot)
{
    if (!graphic)
        return {};
    const CLVAffineTrans transform = rotationAboutPivot(angle, pivot);
    OrientGraphicList turned;
    // A graphic that takes a rotation is copied under its own class; otherwise it is converted to
    // a class that can turn, which may give several graphics. With neither way open, or a failed
    // copy, the list stays empty and the graphic is answered unturned.
    if (graphic->acceptsRotationTransform()) {
        if (std::shared_ptr<CLVGraphic> copy = graphic->copyWithZone())
            turned.push_back(std::move(copy));
    } else if (const CLVGraphicClass *conversion = graphic->conversionClassForRotation()) {
        turned = graphic->convertToClass(*conversion);
    }
    if (turned.empty())
        return {graphic};
    // Only the copies are transformed. The original keeps its geometry, which matters when the
    // replacement is refused and also when undo brings it back.
    for (const std::shared_ptr<CLVGraphic> &each : turned)
        each->transformGraphicAndGradientFill(transform);
    if (const std::shared_ptr<CLVGraphic> text = graphic->textContained(); text && turned.back()->acceptsAnnotation()) {
        auto *area = text->role<TextAreaRole>();
        auto *path = turned.back()->role<PathRole>();
        if (area && path)
            path->setAnnotation(area->annotationEquivalent());
    }
    // After a refusal the turned copies are dropped and the caller goes on with the original.
    if (!replaceGraphicWithGraphics(canvas, graphic, turned))
        return {graphic};
    return turned;
}

// The flip can give nothing, the same graphic flipped in place, or another graphic. The last two
// both end as a replacement, so one kind of undo serves them. The graphic must not be null; the
// caller has tested that.
OrientGraphicList flipOrientGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, int flipSpec)
{
    std::shared_ptr<CLVGraphic> flipped = graphic->flipWithFlipSpec(flipSpec);
    if (!flipped)
        return {graphic};
    flipped->invalidateBounds();
    // The copy has to be taken before the complementary flip, while the graphic still shows the
    // flipped state. A failed copy is looked at only after the flip back, so the graphic is whole
    // again when it is answered.
    if (flipped == graphic) {
        // Flipped where it stands: a flipped copy takes its place and the graphic itself is put
        // back as it was, so that undo brings back the graphic unchanged.
        flipped = graphic->copyWithZone();
        graphic->flipWithFlipSpec(complimentFlipSpec(flipSpec));
        graphic->invalidateBounds();
        if (!flipped)
            return {graphic};
    }
    canvas.commandServices().replaceGraphic(graphic, flipped);
    // A replacement that stands in no layer did not enter the drawing, so the original is still
    // the one to work with.
    if (!flipped->graphicLayer())
        return {graphic};
    return {flipped};
}

// Answers nothing when there is no graphic or the angle is within the limit, as distinct from a
// list holding the unchanged graphic. Otherwise a flip is tried first and the general rotation is
// the fallback.
std::optional<OrientGraphicList> orientGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                                               double angle, Point pivot)
{
    if (!graphic || std::abs(angle) <= kOrientRadianLimit)
        return std::nullopt;
    // Taken before the flip, because the graphic may be replaced by then and the move below starts
    // from the old centre.
    const Point center = graphic->nativeCenterGraphic();
    const std::optional<int> spec = orientFlipSpec(angle, graphic->orientationGraphic());
    if (spec && graphic->acceptsFlipWithFlipSpec(*spec)) {
        OrientGraphicList result = flipOrientGraphic(canvas, graphic, *spec);
        // A flip turns about the graphic's own centre; the centre then goes where the turn about
        // the pivot would have put it.
        if (std::hypot(center.x - pivot.x, center.y - pivot.y) > kOrientPivotDistance) {
            const Point target = turnAboutPivot(center, pivot, angle);
            for (const std::shared_ptr<CLVGraphic> &each : result)
                moveGraphic(canvas, each, center, target);
        }
        return result;
    }
    return rotateGraphic(canvas, graphic, angle, pivot);
}

// --- orient commands ------------------------------------------------------------------------------

void alignWithRelativeRadians(CanvasContext &canvas, double angle)
{
    const auto selection = canvas.selectedGraphics();
    // Held in a list of its own, because the selection is cleared before the loop runs through it.
    const OrientGraphicList graphics(selection.begin(), selection.end());
    if (graphics.size() < 2)
        return;
    const std::shared_ptr<CLVGraphic> reference = graphics.front();
    // With the first graphic at 30 degrees and an angle of 90, the target is 120. A graphic at 100
    // then turns by 20, and one at 120 is passed over.
    const double target = normalizeAngle(angle + reference->orientationGraphic());
    canvas.commandServices().clearSelectionAction();
    canvas.selectGraphic(reference);
    OrientGraphicList collected;
    // Starts at 1, as the first graphic sets the direction and is not turned itself.
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        const std::shared_ptr<CLVGraphic> &graphic = graphics[i];
        const double direction = graphic->orientationGraphic();
        if (anglesWithinTolerance(direction, target, kOrientRadianLimit))
            continue;
        // Each graphic turns about its own reference point, by what separates its direction from
        // the target. One graphic can come back as several, so the whole list is added.
        if (std::optional<OrientGraphicList> result
            = orientGraphic(canvas, graphic, angleDifference(target, direction), graphic->referencePointGraphic()))
            collected.insert(collected.end(), result->begin(), result->end());
    }
    // Done after the loop, when it is settled which of the results stand in the drawing.
    canvas.selectGraphics(graphicsInLayers(collected));
}

// Here the direction is given outright, so no graphic serves as reference and a single selected
// one is enough. Each turns by its own difference: for a direction of 90 degrees, one at 30 turns
// by 60.
void alignWithAbsoluteRadians(CanvasContext &canvas, double direction)
{
    const auto selection = canvas.selectedGraphics();
    const OrientGraphicList graphics(selection.begin(), selection.end());
    if (graphics.empty())
        return;
    canvas.commandServices().clearSelectionAction();
    OrientGraphicList collected;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const double own = graphic->orientationGraphic();
        if (anglesWithinTolerance(own, direction, kOrientRadianLimit))
            continue;
        if (std::optional<OrientGraphicList> result
            = orientGraphic(canvas, graphic, angleDifference(direction, own), graphic->referencePointGraphic()))
            collected.insert(collected.end(), result->begin(), result->end());
    }
    canvas.selectGraphics(graphicsInLayers(collected));
}

// Two are needed, one as reference and one to turn, yet the reference must be able to rotate as
// well.
bool selectedGraphicsCanOrientRelative(const CanvasContext &canvas)
{
    const auto selection = canvas.selectedGraphics();
    return selection.size() >= 2
        && std::all_of(selection.begin(), selection.end(), [](const auto &graphic) { return graphic->canRotate(); });
}

bool selectedGraphicsCanOrientAbsolute(const CanvasContext &canvas)
{
    const auto selection = canvas.selectedGraphics();
    return !selection.empty()
        && std::all_of(selection.begin(), selection.end(), [](const auto &graphic) { return graphic->canRotate(); });
}

// The selection test comes first and guarantees at least two graphics, so taking the front one is
// in order. With it at 30 degrees, an offer of 90 asks whether some other graphic is off 120.
bool canEnableOrientRelativeDegrees(const CanvasContext &canvas, double degrees)
{
    const auto selection = canvas.selectedGraphics();
    if (!selectedGraphicsCanOrientRelative(canvas))
        return false;
    const double reference = selection.front()->orientationGraphic();
    return canEnableOrientRelativeToAngle(canvas, radiansFromDegrees(degreesFromRadians(reference) + degrees));
}

// The angle is the final direction, with the reference's own direction already added by the
// caller. The first graphic is left out, being the one the others are measured against.
bool canEnableOrientRelativeToAngle(const CanvasContext &canvas, double angle)
{
    const auto selection = canvas.selectedGraphics();
    if (selection.size() < 2)
        return false;
    return std::any_of(selection.begin() + 1, selection.end(), [angle](const auto &graphic) {
        return !anglesWithinTolerance(graphic->orientationGraphic(), angle, kOrientRadianLimit);
    });
}

bool canEnableOrientAbsoluteDegrees(const CanvasContext &canvas, double degrees)
{
    const auto selection = canvas.selectedGraphics();
    return selectedGraphicsCanOrientAbsolute(canvas) && canEnableOrientAbsoluteToAngle(canvas, radiansFromDegrees(degrees));
}

// False for an empty selection, as no graphic is then off the angle. The tolerance is the one by
// which the command passes graphics over.
bool canEnableOrientAbsoluteToAngle(const CanvasContext &canvas, double angle)
{
    const auto selection = canvas.selectedGraphics();
    return std::any_of(selection.begin(), selection.end(), [angle](const auto &graphic) {
        return !anglesWithinTolerance(graphic->orientationGraphic(), angle, kOrientRadianLimit);
    });
}

void orientRelativeCommand(CanvasContext &canvas, double degrees, const char *stepName)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    // Graphics are replaced: an edited text ends first.
    frame.endEditing();
    // The palette's degrees become radians here, the unit of the functions above. The step is
    // named once the replacements have been made.
    alignWithRelativeRadians(canvas, radiansFromDegrees(degrees));
    frame.nameStep(stepName);
}

void orientAbsoluteCommand(CanvasContext &canvas, double degrees, const char *stepName)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    // As in the relative command, editing ends before the selection is read, since the edited
    // graphic may be replaced.
    frame.endEditing();
    alignWithAbsoluteRadians(canvas, radiansFromDegrees(degrees));
    frame.nameStep(stepName);
}

// --- flips ----------------------------------------------------------------------------------------

bool allGraphicsAcceptFlipSpec(const CanvasContext &canvas, int flipSpec)
{
    // An empty selection is ruled out first, because the test of all graphics would otherwise hold
    // for it.
    const auto selection = canvas.selectedGraphics();
    return !selection.empty() && std::all_of(selection.begin(), selection.end(), [flipSpec](const auto &graphic) {
        return graphic->acceptsFlipWithFlipSpec(flipSpec);
    });
}

namespace {

// The undo of an in-place flip is the complementary flip, while the canvas lives.
void registerFlipUndo(CanvasContext &canvas, CLVDocument &document, const std::shared_ptr<CLVGraphic> &graphic,
                      int flipSpec)
{
    const int complement = complimentFlipSpec(flipSpec);
    registerCanvasUndo(documentContextOf(document).undoManager(), canvas.notificationSender(), canvas,
                       [graphic, complement](CanvasContext &live) { flipGraphic(live, graphic, complement); });
}

} // namespace

// The form that undo and redo run, for a graphic that flips where it stands: the answer of the
// flip is dropped and nothing is replaced. The change is announced and a repaint asked for on both
// sides of the flip, to cover the old place and the new one.
void flipGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, int flipSpec)
{
    CLVDocument *document = canvas.document();
    if (!graphic || !document)
        return;
    // Saved before the flip, as the grid reference is carried over against the old bounds at the
    // end.
    const Rect bounds = graphic->hiddenBounds();
    registerFlipUndo(canvas, *document, graphic, flipSpec);
    canvas.invalidateGraphic(*graphic);
    graphic->didChange();
    (void)graphic->flipWithFlipSpec(flipSpec);
    graphic->invalidateBounds();
    graphic->didChange();
    canvas.invalidateGraphic(*graphic);
    carryGridRefOver(*graphic, *graphic, flipSpec, bounds);
}

void flipGraphicsWithFlipSpec(CanvasContext &canvas, int flipSpec)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    // A quarter turn may need graphics of another class, so the selection is converted first. It
    // is read again below because the conversion can have put other graphics in the place of
    // these.
    if (flipSpec == kFlipPlus90 || flipSpec == kFlipMinus90) {
        const OrientGraphicList converting = canvas.orderedSelectedGraphics();
        canvas.commandServices().convertGraphicsForRotation(converting, flipSpec);
    }
    const OrientGraphicList graphics = canvas.orderedSelectedGraphics();
    // Deselected before the loop, as some of the graphics may leave the drawing; the results are
    // selected at the end.
    canvas.deselectGraphics(graphics);
    OrientGraphicList collected;
    collected.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // The old bounds and the old area are dealt with before the flip, which may alter this
        // very graphic.
        const Rect bounds = graphic->hiddenBounds();
        canvas.invalidateGraphic(*graphic);
        graphic->didChange();
        std::shared_ptr<CLVGraphic> flipped = graphic->flipWithFlipSpec(flipSpec);
        if (!flipped)
            continue;
        flipped->invalidateBounds();
        carryGridRefOver(*graphic, *flipped, flipSpec, bounds);
        // A graphic flipped in place gets the complementary flip as its undo. A new one goes in
        // through the replacement service, with no flip undo registered for it here.
        if (flipped == graphic)
            registerFlipUndo(canvas, *document, graphic, flipSpec);
        else
            canvas.commandServices().replaceGraphic(graphic, flipped);
        flipped->didChange();
        canvas.invalidateGraphic(*flipped);
        // Comes last, since the move leaves the pointer empty.
        collected.push_back(std::move(flipped));
    }
    canvas.selectGraphics(graphicsInLayers(collected));
}

void flipCommand(CanvasContext &canvas, int flipSpec)
{
    static constexpr const char *kFlipStepNames[] = {"Flip Horizontal", "Flip Vertical", "Flip 90 CW", "Flip 90 CCW",
                                                     "Flip Mirror"};
    CanvasCommandFrame frame(canvas);
    // The range test must stand before the lookup of the step's name, which would otherwise read
    // outside the table.
    if (!frame.hasDocument() || flipSpec < kFlipHorizontal || flipSpec > kFlipMirror)
        return;
    frame.endEditing();
    flipGraphicsWithFlipSpec(canvas, flipSpec);
    // The flip values count from 1 and the table from 0: value 1 gives "Flip Horizontal", value 5
    // "Flip Mirror". The names have to stay in the order of the values.
    frame.nameStep(kFlipStepNames[flipSpec - 1]);
}

} // namespace velloran
