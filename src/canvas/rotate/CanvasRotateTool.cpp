#include "canvas/rotate/CanvasRotateTool.h"

#include "canvas/CanvasEvent.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/knife/CanvasKnifeLineTracking.h"
#include "canvas/knife/CanvasLayerActivation.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/rotator/CLVRotator.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <map>

namespace velloran {

namespace {

using RotateGraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// A rotation that flattens the graphics (or nearly) is no rotation.
constexpr double kSmallestRotationDeterminant = 0.00055;

// Inserts the graphics at one index of the active layer, keeping their order upwards.
void insertRotationGraphicsAtIndex(CLVDocument &document, const RotateGraphicList &graphics, Index index)
{
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (*it)
            document.insertGraphic(*it, index);
    }
}

// Puts the conversion of one graphic in its place; answers the text area that went with it, if
// any, so that the caller does not handle it again.
std::shared_ptr<CLVGraphic> replaceForRotation(CLVDocumentView &view, const std::shared_ptr<CLVGraphic> &graphic,
                                               const RotateGraphicList &converted)
{
    CLVDocument &document = *view.graphicDocument();
    const Index index = graphic->graphicLayerIndex();
    const std::shared_ptr<CLVGraphic> text = graphic->textContained();
    CanvasLayerActivation layers(document);
    layers.activateLayerOfGraphic(*graphic);
    if (text) {
        const std::shared_ptr<CLVGraphic> textCopy = text->copyWithZone();
        if (converted.size() == 1 && converted.front()->acceptsTextInsert()) {
            view.linkIDSForGraphic(converted.front(), textCopy);
            document.removeConnectedGraphicPair({graphic, text});
            document.insertConnectedGraphicPair({converted.front(), textCopy}, index);
        } else {
            if (auto *contained = roleOf<TextContainmentRole>(textCopy.get())) {
                contained->setContainingGraphicO(nullptr);
                contained->setContainingGraphicTagString(QString());
            }
            document.removeGraphic(graphic);
            document.insertGraphic(textCopy, index);
            insertRotationGraphicsAtIndex(document, converted, index);
        }
    } else {
        document.removeGraphic(graphic);
        insertRotationGraphicsAtIndex(document, converted, index);
    }
    layers.restore();
    return text;
}

// Copies of the graphics for an Option click, a text copy tied to its shape's copy.
RotateGraphicList copiesOfRotatingGraphics(CLVDocumentView &view, const RotateGraphicList &graphics)
{
    RotateGraphicList copies;
    std::map<const CLVGraphic *, std::shared_ptr<CLVGraphic>> copyOf;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        std::shared_ptr<CLVGraphic> copy = graphic ? graphic->copyWithZone() : nullptr;
        if (!copy)
            continue;
        copyOf[graphic.get()] = copy;
        copies.push_back(std::move(copy));
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const auto *contained = roleOf<TextContainmentRole>(graphic.get());
        const std::shared_ptr<CLVGraphic> container = contained ? contained->containingGraphic() : nullptr;
        const auto text = copyOf.find(graphic.get());
        const auto shape = container ? copyOf.find(container.get()) : copyOf.end();
        if (text == copyOf.end())
            continue;
        if (shape != copyOf.end()) {
            view.linkIDSForGraphic(shape->second, text->second);
        } else if (auto *copied = roleOf<TextContainmentRole>(text->second.get())) {
            copied->setContainingGraphicO(nullptr);
            copied->setContainingGraphicTagString(QString());
        }
    }
    return copies;
}

// The copies go right above the first rotating graphic and stay where the originals were.
void leaveRotationCopies(CLVDocumentView &view, const RotateGraphicList &graphics)
{
    CLVDocument *document = view.graphicDocument();
    if (!document || graphics.empty() || !document->activeLayer())
        return;
    const RotateGraphicList copies = copiesOfRotatingGraphics(view, graphics);
    const Index count = static_cast<Index>(document->activeLayer()->graphics().size());
    const Index first = graphics.front()->graphicLayerIndex();
    const Index index = std::min(first == kNotFound ? count : first + 1, count);
    insertRotationGraphicsAtIndex(*document, copies, index);
}

TrackedMouseEvent rotationTrackedEvent(const CanvasEvent &event)
{
    return {TrackedMouseEventType::LeftMouseDragged, event.locationInWindow, event.modifierFlags, event.timestamp};
}

// The turn, with the button up, until a click; answers the modifier flags of the ending click.
std::uint64_t trackRotation(CLVDocumentView &view, CLVRotator &rotator, RotationPhaseSource &source,
                            std::uint64_t flags, const QPointer<CLVDocumentView> &alive)
{
    Point last = rotator.knifeEndPoint();
    for (;;) {
        const std::optional<CanvasEvent> event = source.nextEvent();
        if (!alive || !event)
            return flags;
        flags = event->modifierFlags;
        const Point point = view.checkEdgesAndGetPointFromEvent(rotationTrackedEvent(*event));
        Point vector = point - last;
        view.setNeedsDisplayInRect(rectUnion(rotator.selectedBounds(), rotator.visibleBounds()));
        rotator.movePointAtIndex(1, &vector, flags);
        rotator.didChange();
        if (view.showCursorTape())
            view.loadCursorTapePoint(point);
        view.setNeedsDisplayInRect(rectUnion(rotator.selectedBounds(), rotator.visibleBounds()));
        last = last + vector;
        if (event->type == CanvasEventType::LeftMouseDown)
            return flags;
    }
}

} // namespace

void performRequiredRotationConversionsWithGraphics(CLVDocumentView &view, const RotateGraphicList &graphics,
                                                    int flipSpec)
{
    if (!view.graphicDocument())
        return;
    RotateGraphicList work = graphics;
    for (std::size_t i = 0; i < work.size(); ++i) {
        const std::shared_ptr<CLVGraphic> graphic = work[i];
        if (!graphic)
            continue;
        if ((flipSpec != 0 && graphic->acceptsFlipWithFlipSpec(flipSpec)) || graphic->acceptsRotationTransform()
            || !graphic->conversionClassForRotation()) {
            view.selectGraphic(graphic);
            continue;
        }
        if (graphic->graphicLayerIndex() == kNotFound)
            continue;
        const RotateGraphicList converted = graphic->convertForRotation();
        // A refused conversion leaves the graphic as it stands, unrotated.
        if (converted.empty())
            continue;
        if (const std::shared_ptr<CLVGraphic> text = replaceForRotation(view, graphic, converted))
            work.erase(std::remove(work.begin() + static_cast<std::ptrdiff_t>(i) + 1, work.end(), text), work.end());
        view.selectGraphics(converted);
    }
}

void rotateGraphics(CLVDocumentView &view, const RotateGraphicList &graphics, const CLVAffineTrans &transform)
{
    CLVDocument *document = view.graphicDocument();
    if (!document || std::abs(transform.determinant()) <= kSmallestRotationDeterminant)
        return;
    view.clearSelection();
    performRequiredRotationConversionsWithGraphics(view, graphics);
    const RotateGraphicList selection(view.selectedGraphics().begin(), view.selectedGraphics().end());
    CLVAffineTrans inverse = transform;
    inverse.invert();
    QPointer<CLVDocumentView> target(&view);
    document->undoManager().registerUndo(&view, [target, selection, inverse] {
        if (target)
            rotateGraphics(*target, selection, inverse);
    });
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        view.invalidateGraphic(*graphic);
        graphic->transformGraphicAndGradientFill(transform);
        graphic->didChange();
    }
    document->undoManager().setActionName(clvLocalizedString(QStringLiteral("Rotate")));
}

void clvRotateWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown, const RotationPhaseSourceFactory &phaseSource)
{
    CLVDocument *document = view.graphicDocument();
    CLVDocumentController *controller = view.graphicController();
    if (!document || !controller)
        return;
    QPointer<CLVDocumentView> alive(&view);
    controller->pushHoldOffSync(HoldOffLevel::Full);
    auto rotator = std::make_shared<CLVRotator>();
    rotator->initWithPoint(view.convertPointFromWindow(mouseDown.locationInWindow), document,
                           view.onScreen().selectableGraphicsOnScreen());
    view.drawing().overlays().rotator = rotator;

    // The arm, drawn with the button down.
    trackKnifeLine(view, *rotator, mouseDown);
    if (!alive)
        return;
    if (rotator->haveCutPoint()) {
        rotator->setNowRotating(true);
        rotator->markReference();
        rotator->setGraphicCacheImage(rotator->compositeRotatingCacheImage());
        std::unique_ptr<RotationPhaseSource> source
            = phaseSource ? phaseSource() : std::make_unique<WindowRotationPhaseSource>(view.viewport());
        std::uint64_t flags = mouseDown.modifierFlags;
        if (source)
            flags = trackRotation(view, *rotator, *source, flags, alive);
        source.reset();
        if (!alive)
            return;

        UndoManager &undo = document->undoManager();
        // One explicit step: the phases ran the event loop, so no automatic group is open.
        undo.closeEventGroup();
        undo.beginUndoGrouping();
        const RotateGraphicList rotating = rotator->rotatingGraphics();
        if (flags & kOptionKeyModifierFlag)
            leaveRotationCopies(view, rotating);
        rotateGraphics(view, rotating, rotator->rotatorTransform());
        undo.endUndoGrouping();
    }
    view.resetToolSelection();
    view.setNeedsDisplayInRect(rotator->visibleBounds());
    view.drawing().overlays().rotator.reset();
    controller->popHoldOffSync();
}

} // namespace velloran
