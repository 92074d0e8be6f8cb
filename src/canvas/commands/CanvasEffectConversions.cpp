/*
 * Turns effects and contents of the selected graphics into graphics of their own, and answers
 * whether the selection lends itself to that. Plain replacements hand a converter to the canvas's
 * conversion pass, which asks it for the substitutes of one graphic at a time. Separating shadows
 * and outlining annotations keep the graphic, so these two walk the ordered selection and insert
 * the new pieces by layer index themselves. The commands open a CanvasCommandFrame, stop when it
 * has no document, and name the undo step last. Because the questions look at a limited front part
 * of the selection, the converters test each graphic again.
 */
#include "canvas/commands/CanvasEffectConversions.h"

#include "attributes/CLVShadow.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/commands/CanvasConversions.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/drawingsettings/DrawingSettingsClipboard.h"
#include "model/graphic/GraphicKind.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/DocumentServices.h"
#include "model/image/CLVImage.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/document/PageTileOffset.h"
#include "model/path/CLVBezier.h"
#include "model/line/CLVLine.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "model/roles/PathConversionRole.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace velloran {

namespace {

// The items' questions read no further into the selection than this.
constexpr std::size_t kEffectValidationLimit = 10;
// A text area made from an annotation starts at least this wide and high.
constexpr double kAnnotationTextMinimumWidth = 100;
constexpr double kAnnotationTextMinimumHeight = 20;

// Graphics past the limit have no say: with twelve selected and only the twelfth unfit, the answer
// is still true, so a command must cope with graphics that do not fit. A null entry among the
// first ten makes it false.
template <class Predicate>
bool effectAllOfFirst(const CanvasContext &canvas, Predicate predicate)
{
    const auto selection = canvas.selectedGraphics();
    // std::all_of is true for an empty range, so without this an empty selection would pass every
    // such question.
    if (selection.empty())
        return false;
    // The smaller count keeps the end inside the list: 3 selected gives begin + 3, 25 selected
    // gives begin + 10.
    const auto end = selection.begin() + std::ptrdiff_t(std::min(selection.size(), kEffectValidationLimit));
    return std::all_of(selection.begin(), end, [&](const auto &graphic) { return graphic && predicate(*graphic); });
}

// Needs no check for an empty selection, since std::any_of over an empty range is false. A match
// in eleventh place or later goes unseen.
template <class Predicate>
bool effectAnyOfFirst(const CanvasContext &canvas, Predicate predicate)
{
    const auto selection = canvas.selectedGraphics();
    const auto end = selection.begin() + std::ptrdiff_t(std::min(selection.size(), kEffectValidationLimit));
    return std::any_of(selection.begin(), end, [&](const auto &graphic) { return graphic && predicate(*graphic); });
}

// The marker may stand anywhere in the first 1024 bytes, so a few bytes ahead of the header do not
// hide it, and large data is not searched to its end.
bool effectIsPdfData(const std::optional<QByteArray> &data)
{
    return data && data->left(1024).contains("%PDF-");
}

// An image with a source graphic does not count even when its data is PDF:
// vectorGraphicsForImage() answers such an image from the source instead.
bool effectIsPlacedPdfPage(const CLVGraphic &graphic)
{
    const auto *image = imageGraphicOf(&graphic);
    return image && !image->sourceGraphic() && effectIsPdfData(image->imageData());
}

// A placed page that its document's program can turn into graphics.
bool effectIsConvertiblePdfPage(const CLVGraphic &graphic)
{
    return graphic.documentServices().vectorContentImporter && effectIsPlacedPdfPage(graphic);
}

// An annotation can be present without being in use; that answers false, just as a missing
// annotation or a graphic without the path role does.
bool effectAnnotationInUse(const CLVGraphic &graphic)
{
    const auto *path = graphic.role<PathRole>();
    return path && path->annotation() && path->annotation()->annotationInUse();
}

// A text area holding the annotation's text over the path's bounds, at least 100 by 20 points,
// then as tall as its text needs at that width.
std::shared_ptr<CLVGraphic> textAreaForAnnotation(CLVBezier &path)
{
    const CLVAnnotation *annotation = path.annotation();
    if (!annotation || !annotation->annotateText())
        return nullptr;
    auto area = std::make_shared<CLVTextArea>();
    area->setGraphicDocument(path.graphicDocument());
    area->setCLVContentsWithAttributedString(*annotation->annotateText());
    const Rect bounds = path.hiddenBounds();
    // The minimums shape the starting rectangle only: a path 60 wide and 200 high starts as 100 by
    // 200. If the text then needs 34 points of height at width 100, the area ends 34 high, since
    // both final sides come from requiredSize().
    const Rect start{bounds.origin.x, bounds.origin.y, std::max(bounds.size.width, kAnnotationTextMinimumWidth),
                     std::max(bounds.size.height, kAnnotationTextMinimumHeight)};
    area->setHiddenBounds(start);
    area->setHiddenBoundsValid(true);
    const Size required = area->requiredSize(start.size.width);
    area->setHiddenBounds({start.origin.x, start.origin.y, required.width, required.height});
    area->setHiddenBoundsValid(true);
    // The hidden bounds were set by hand and are marked valid; the other two kinds were not worked
    // out for the new rectangle, so they are marked stale.
    area->setVisibleBoundsValid(false);
    area->setSelectedBoundsValid(false);
    return area;
}

// The path's annotation taken away with undo: undo puts a copy of it back, laid out again, and
// registers the taking for redo.
void removeAnnotationWithUndo(CLVBezier &path, UndoManager &undo)
{
    const CLVAnnotation *annotation = path.annotation();
    if (!annotation)
        return;
    // The copy has to be taken before removeAnnotation() below, as the undo step has nothing else
    // to rebuild the annotation from.
    const std::shared_ptr<const CLVAnnotation> kept = annotation->copyAnnotation();
    // Held weakly, so that the undo stack does not keep a path alive that is otherwise gone.
    const std::weak_ptr<CLVGraphic> weak = path.weak_from_this();
    undo.registerUndo(&path, [weak, kept, &undo] {
        auto *again = pathGraphicOf(weak.lock().get());
        if (!again)
            return;
        again->willChange();
        // The path gets a copy of the kept annotation, not the kept one itself, so the layout on
        // the next line and later edits cannot alter what this step holds.
        again->setAnnotation(kept->copyAnnotation());
        again->annotation()->buildAnnotationForPath(*again, nullptr);
        again->invalidateBounds();
        again->didChange();
        const std::weak_ptr<CLVGraphic> redo = again->weak_from_this();
        // Redo runs the whole function again, which takes a new copy and registers a new undo, so
        // undo and redo can alternate any number of times.
        undo.registerUndo(again, [redo, &undo] {
            if (auto *once = pathGraphicOf(redo.lock().get()))
                removeAnnotationWithUndo(*once, undo);
        });
    });
    path.willChange();
    path.removeAnnotation();
    path.didChange();
}

// One replacing pass as its own named step.
void runEffectPass(CanvasContext &canvas, const GraphicConverter &convert, const char *stepName, bool holdSyncs = false)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    (void)runConversionPass(canvas, frame, convert, ConversionPassRules{.holdSyncs = holdSyncs, .dropContainedText = false});
    frame.nameStep(stepName);
}

} // namespace

// Undo calls this same function with the old angle, and that call registers the angle it replaces,
// which serves redo: after a change from 30 to 45, undo sets 30 and records 45. Without a
// document, graphic or shadow nothing happens and nothing is registered.
void setGraphicShadowAngle(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, double degrees)
{
    CLVDocument *document = canvas.document();
    // The conditional yields a shared pointer by value whose life the reference extends, so the
    // old shadow lives until the function ends, even after the graphic has taken the new one.
    const std::shared_ptr<const CLVShadow> &shadow = graphic ? graphic->graphicShadow() : nullptr;
    if (!document || !shadow)
        return;
    const double old = shadow->shadowAngleDegrees();
    // The window may close before the step is undone: its canvas is held weakly.
    documentContextOf(document)->undoManager().registerUndo(graphic.get(), [alive = QPointer<QWidget>(canvas.eventWidget()), &canvas, graphic, old] {
        if (alive)
            setGraphicShadowAngle(canvas, graphic, old);
    });
    // The repaint is asked for on both sides of the change: here for the area the shadow leaves,
    // and below for the area it falls on at the new angle.
    canvas.invalidateGraphic(*graphic);
    // The graphic's shadow is shared and const, so the angle is changed on a mutable copy, and a
    // new const shadow built from that copy takes its place.
    CLVMutableShadow changed(*shadow);
    changed.setShadowAngleDegrees(degrees);
    graphic->setGraphicShadow(std::make_shared<const CLVShadow>(static_cast<const CLVShadow &>(changed)));
    canvas.invalidateGraphic(*graphic);
}

// Reads the whole selection, without the limit of ten. Three selected graphics with one shadow
// switched on answer false.
bool canAlignShadowAngles(const CanvasContext &canvas)
{
    const auto selection = canvas.selectedGraphics();
    return selection.size() >= 2
        && std::count_if(selection.begin(), selection.end(), [](const auto &g) { return g && g->shadowIsOn(); }) >= 2;
}

void alignShadowAngles(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    const EffectGraphicList selection = frame.selection();
    // The first graphic is the model for the rest, so without a shadow on it there is no angle to
    // hand out.
    if (selection.size() < 2 || !selection.front() || !selection.front()->graphicShadow())
        return;
    const double angle = selection.front()->graphicShadow()->shadowAngleDegrees();
    // Starts at 1 because the first graphic already has the angle. Graphics without a shadow are
    // passed over inside setGraphicShadowAngle(), which also registers the undo for each one
    // changed.
    for (std::size_t i = 1; i < selection.size(); ++i)
        setGraphicShadowAngle(canvas, selection[i], angle);
    frame.nameStep("Align Shadow Angles");
}

void dashesToStrokes(CanvasContext &canvas)
{
    runEffectPass(
        canvas,
        [](CLVGraphic &graphic) {
            // An empty list tells the pass that there is nothing to put in the graphic's place.
            // This is the one command here that has the pass hold the syncs.
            auto *conversion = graphic.role<PathConversionRole>();
            return conversion ? conversion->dashesToStrokes() : CLVGraphic::GraphicList{};
        },
        "Dashes to Strokes", true);
}

void separateEffects(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    const EffectGraphicList graphics = frame.orderedSelection();
    canvas.deselectGraphics(graphics);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        CLVLayer *layer = graphic ? graphic->graphicLayer() : nullptr;
        // Layer and index are read afresh in each round, because pieces inserted for one graphic
        // shift those above it: after one piece goes in at index 2, a graphic that lay at 5 in the
        // same layer lies at 6.
        const Index index = graphic ? graphic->graphicLayerIndex() : kNotFound;
        if (!layer || index == kNotFound)
            continue;
        auto *conversion = graphic ? graphic->role<PathConversionRole>() : nullptr;
        const EffectGraphicList separated = conversion ? conversion->seperateShadow() : EffectGraphicList{};
        if (separated.empty())
            continue;
        // At the graphic's own index: the shadow lands just below the graphic it fell from.
        canvas.commandServices().insertGraphicsAtKeyIndex(separated, index, layer);
        for (const std::shared_ptr<CLVGraphic> &piece : separated)
            canvas.invalidateGraphic(*piece);
    }
    frame.nameStep("Separate Effects");
}

EffectGraphicList vectorGraphicsForImage(CLVGraphic &graphic)
{
    auto *image = imageGraphicOf(&graphic);
    if (!image)
        return {};
    if (const std::shared_ptr<CLVGraphic> &source = image->sourceGraphic()) {
        // The source still belongs to the image, so a copy is moved and handed out and the source
        // stays where it is.
        std::shared_ptr<CLVGraphic> copy = source->copyWithZone();
        if (!copy)
            return {};
        // The image was made over the source's drawn bounds, a pixel a point; where the image
        // rectangle shows now is where the copy goes.
        const Rect drawn = source->visibleBounds();
        const Size pixels = image->sourceImageSize();
        // The drawn sizes are divisors below and the pixel sizes are scale factors. Written as !(x
        // > 0), the test also turns away NaN, which x <= 0 would let through.
        if (!(drawn.size.width > 0) || !(drawn.size.height > 0) || !(pixels.width > 0) || !(pixels.height > 0))
            return {};
        // The steps apply in the order they are appended. With a source drawn at (50, 20), 100 by
        // 40, an image of 200 by 80 pixels and an image point of (10, 10), the corner (150, 60)
        // goes to (100, 40), then (200, 80), then (210, 90), and last through the image's own
        // transforms. Scaling before the first shift would also scale the source's offset.
        AffineTransform map = AffineTransform::translation(-drawn.origin.x, -drawn.origin.y);
        map.append(AffineTransform::scaling(pixels.width / drawn.size.width, pixels.height / drawn.size.height));
        map.append(AffineTransform::translation(image->imagePoint().x, image->imagePoint().y));
        map.append(image->combinedTransforms());
        copy->setGraphicDocument(image->graphicDocument());
        copy->transformGraphicAndGradientFill(CLVAffineTrans(map));
        // Bounds worked out before the transform no longer fit the copy.
        copy->invalidateBounds();
        return {copy};
    }
    // A placed PDF page converts itself into one group, placed where it shows the page.
    if (!effectIsConvertiblePdfPage(*image))
        return {};
    return image->convertToClass(CLVGroup::staticGraphicClass());
}

// The flag changes nothing but the step's name; images with a source graphic and placed PDF pages
// are converted either way.
void convertSelectedToVectorGraphics(CanvasContext &canvas, bool ungroupPdf)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    // Where the placed PDF pages taken apart lay: pages placed one per tile may lie past the
    // drawing's pages, and the graphics of each are to lie on a page of the drawing.
    std::vector<Rect> pages;
    const auto convert = [&pages](CLVGraphic &graphic) {
        EffectGraphicList made = vectorGraphicsForImage(graphic);
        // The bounds are noted here, while the placed page is still at hand, and only if it gave
        // graphics. Images made from a source graphic are left out, as they ask for no further
        // pages.
        const auto *image = imageGraphicOf(&graphic);
        if (!made.empty() && image && !image->sourceGraphic())
            pages.push_back(graphic.hiddenBounds());
        return made;
    };
    (void)runConversionPass(canvas, frame, convert, ConversionPassRules{.holdSyncs = false, .dropContainedText = false});
    // Runs after the pass, when the bounds of all converted pages are known. An empty optional
    // leaves the drawing's pages as they are.
    if (const std::optional<CLVPagesSpec> grown = pagesSpecHoldingRects(frame.document(), pages))
        pastePagesSpec(canvas, *grown);
    frame.nameStep(ungroupPdf ? "Ungroup PDF" : "Convert To Vector Graphic(s)");
}

void convertTextToAnnotation(CanvasContext &canvas)
{
    runEffectPass(
        canvas,
        [](CLVGraphic &graphic) {
            // The role test keeps other selected graphics out, since the menu question is
            // satisfied by a single text area among them.
            return graphic.role<TextAreaRole>() ? graphic.convertToClass(CLVLine::staticGraphicClass())
                                                : EffectGraphicList();
        },
        "Convert Text to Annotation");
}

void convertAnnotationToText(CanvasContext &canvas)
{
    runEffectPass(
        canvas,
        [](CLVGraphic &graphic) {
            auto *path = graphic.role<PathRole>();
            std::shared_ptr<CLVGraphic> area =
                path && effectAnnotationInUse(graphic) ? textAreaForAnnotation(path->pathGraphic()) : nullptr;
            // textAreaForAnnotation() answers null for an annotation without text. The list must
            // then be empty, because a list holding a null would still count as one replacement.
            return area ? EffectGraphicList{area} : EffectGraphicList();
        },
        "Convert Annotation to Text");
}

void convertAnnotationToBezier(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    CLVDocument *document = canvas.document();
    EffectGraphicList made;
    for (const std::shared_ptr<CLVGraphic> &graphic : frame.orderedSelection()) {
        auto *path = graphic ? pathGraphicOf(graphic.get()) : nullptr;
        if (!path || !graphic->acceptsAnnotation() || !effectAnnotationInUse(*graphic))
            continue;
        // effectAnnotationInUse() has just found the annotation, so it can be dereferenced. The
        // reference must not be used once removeAnnotationWithUndo() has run.
        CLVAnnotation &annotation = *path->annotation();
        canvas.deselectGraphics({graphic});
        // The outlines are made from the live annotation, so this has to come before it is hidden
        // or removed.
        const std::vector<std::shared_ptr<CLVBezier>> outlines = annotation.convertToBezierGraphics(*path);
        CLVLayer *layer = graphic->graphicLayer();
        const Index index = graphic->graphicLayerIndex();
        if (!layer || index == kNotFound || outlines.empty())
            continue;
        const EffectGraphicList pieces(outlines.begin(), outlines.end());
        canvas.commandServices().insertGraphicsAtKeyIndex(pieces, index, layer);
        // The text now stands in the outlines: a path gives it up (undo brings it back), so that
        // no hidden copy is left to be written or indexed; a dimension, whose text is its
        // measurement, keeps it hidden.
        canvas.invalidateGraphic(*graphic);
        if (graphic->isDimension())
            annotation.swapAnnotateShow(kAnnotationShowHide, annotation.annotationShowMode(), documentContextOf(document)->undoManager(), *path);
        else
            removeAnnotationWithUndo(*path, documentContextOf(document)->undoManager());
        canvas.invalidateGraphic(*graphic);
        made.insert(made.end(), pieces.begin(), pieces.end());
    }
    // When no annotation gave outlines, no new selection is made.
    if (!made.empty())
        canvas.selectGraphics(made);
    frame.nameStep("Convert Annotation to Bezier");
}

bool allSelectedCanSeparateEffects(const CanvasContext &canvas)
{
    return effectAllOfFirst(canvas, [](const CLVGraphic &graphic) { return graphic.shadowIsOn(); });
}

bool allSelectedHaveDashes(const CanvasContext &canvas)
{
    return effectAllOfFirst(canvas, [](const CLVGraphic &graphic) {
        const auto *conversion = graphic.role<PathConversionRole>();
        return conversion && conversion->hasDashes();
    });
}

// The two accepted cases match the two routes of vectorGraphicsForImage(): a source graphic to
// copy, or a PDF page with an importer to read it.
bool allSelectedCanConvertToVectorGraphic(const CanvasContext &canvas)
{
    return effectAllOfFirst(canvas, [](const CLVGraphic &graphic) {
        const auto *image = imageGraphicOf(&graphic);
        return image && (image->sourceGraphic() || effectIsConvertiblePdfPage(*image));
    });
}

// Narrower than the question above: a single image with a source graphic among the first ten makes
// this false.
bool selectionCanUngroupPdf(const CanvasContext &canvas)
{
    return effectAllOfFirst(canvas, effectIsConvertiblePdfPage);
}

bool anySelectedHasAnnotation(const CanvasContext &canvas)
{
    return effectAnyOfFirst(canvas, effectAnnotationInUse);
}

bool anySelectedIsTextArea(const CanvasContext &canvas)
{
    return effectAnyOfFirst(canvas, [](const CLVGraphic &graphic) { return graphic.role<TextAreaRole>() != nullptr; });
}

} // namespace velloran
