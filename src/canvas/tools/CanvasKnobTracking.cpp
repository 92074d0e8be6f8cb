#include "canvas/tools/CanvasKnobTracking.h"

#include "canvas/CanvasEvent.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/tools/CanvasKnobTangentKeys.h"
#include "canvas/tracking/CanvasGestures.h"
#include "canvas/tracking/MoveTrackingRules.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GridPairHost.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"
#include "model/roles/KnobEditingRole.h"
#include "model/roles/TextLinkKnobRole.h"

#include <QPointer>

namespace velloran {

namespace {

// Kinds that show the knob tracking line set it for the drag's modifiers.
void checkKnobTracking(CLVGraphic &graphic, std::uint64_t flags)
{
    if (auto *editing = graphic.role<KnobEditingRole>())
        editing->checkKnobTrackingWithModifiers(flags);
}

// Bits 1 and 2 of the graphic's flag word, cleared before an individual drag.
constexpr std::uint32_t kKnobDragClearedGraphicFlags = 0x2 | 0x4;
constexpr std::uint64_t kReplaceForKnobModifierFlags = kOptionKeyModifierFlag | kCommandKeyModifierFlag;

bool isSpecialKnob(Index knob)
{
    // The high bit a graphic sets on a knob while its drag runs (a bubble's base) is no special knob.
    return (knob & kOrdinaryKnobMask) >= kAnnotationKnob;
}

void invalidateKnobGraphic(CLVDocumentView *view, CLVGraphic &graphic)
{
    if (!view)
        return;
    view->invalidateGraphic(graphic);
    for (const std::shared_ptr<CLVGraphic> &connected : graphic.connectedGraphics()) {
        if (connected)
            view->invalidateGraphic(*connected);
    }
}

void notifyKnobGraphicChanged(CLVGraphic &graphic)
{
    graphic.didChange();
    for (const std::shared_ptr<CLVGraphic> &connected : graphic.connectedGraphics()) {
        if (connected)
            connected->didChange();
    }
}

// The mouse-down flags with Option as it was at the press.
std::uint64_t knobDragFlags(std::uint64_t eventFlags, std::uint64_t downFlags)
{
    return (eventFlags & ~kOptionKeyModifierFlag) | (downFlags & kOptionKeyModifierFlag);
}

void registerKnobUndo(CLVDocumentView &view, Index trackKnob, const std::shared_ptr<CLVGraphic> &graphic, Point from,
                      Point to, std::uint64_t modifierFlags)
{
    CLVDocument *document = graphic->graphicDocument();
    if (!document)
        document = view.graphicDocument();
    if (!document)
        return;
    QPointer<CLVDocumentView> weakView(&view);
    document->undoManager().registerUndo(graphic.get(), [weakView, trackKnob, graphic, from, to, modifierFlags] {
        undoKnobTrack(weakView.data(), trackKnob, graphic, from, to, modifierFlags);
    });
}

// The adjuster's drag gives the graphic a new fill at every step: its undo puts the fill from
// before the drag back, and the redo the fill it ended with.
void swapKnobGradientFill(QPointer<CLVDocumentView> view, const std::shared_ptr<CLVGraphic> &graphic,
                          std::shared_ptr<const CLVGradientFill> fill)
{
    invalidateKnobGraphic(view.data(), *graphic);
    const std::shared_ptr<const CLVGradientFill> current = graphic->gradientFill();
    graphic->willChange();
    graphic->setGradientFill(std::move(fill));
    graphic->didChangeAttribute();
    notifyKnobGraphicChanged(*graphic);
    CLVDocument *document = graphic->graphicDocument();
    if (!document && view)
        document = view->graphicDocument();
    if (document) {
        document->undoManager().registerUndo(graphic.get(),
                                             [view, graphic, current] { swapKnobGradientFill(view, graphic, current); });
    }
    syncManagerFlush();
}

// Press and hold: the first event of the mask, or the context menu (answering none) when the
// button stayed still for the hold delay.
std::optional<TrackedMouseEvent> firstKnobEvent(CLVDocumentView &view, MouseTrackingSource &source,
                                                const CanvasEvent &mouseDown, TrackedEventMask mask, bool *menuShown)
{
    source.startPeriodicEvents(kPressAndHoldDelaySeconds, kAutoscrollSlowPeriodSeconds);
    std::optional<TrackedMouseEvent> first = source.nextEventMatchingMask(mask | kPeriodicMask);
    source.stopPeriodicEvents();
    if (first && first->isPeriodic()) {
        *menuShown = true;
        if (CanvasMenuPresenter *menus = view.gestures().menuPresenter())
            menus->popUpContextMenu(mouseDown);
        return std::nullopt;
    }
    return first;
}

} // namespace

bool trackKnob(CLVDocumentView &view, Index knob, const std::shared_ptr<CLVGraphic> &graphic,
               const CanvasEvent &mouseDown, CanvasSpecialKnobs *specials)
{
    CLVDocumentController *controller = view.graphicController();
    CLVDocument *document = view.graphicDocument();
    if (!graphic || !controller || !document)
        return false;
    QPointer<CLVDocumentView> alive(&view);
    controller->pushHoldOffSync(HoldOffLevel::Attributes);
    bool changed = false;
    UndoManager &undo = document->undoManager();
    // The step is a group of its own: the tracking loop runs the event loop, which would close
    // an automatic group in the middle of the drag.
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    auto *links = graphic->role<TextLinkKnobRole>();
    if (graphic->acceptsTextLink() && links && links->isLinkKnob(knob)) {
        // A group's link knob is its member text's: the link is pulled out of that text.
        const LinkKnobOwner owner = links->linkKnobOwner(knob);
        if (specials && owner.graphic && specials->textLinkAllowedToKnob(*graphic, knob))
            changed = specials->outLinkTextTrackKnob(view, *owner.graphic, owner.knob, mouseDown);
    } else if (isSpecialKnob(knob) || !graphic->requiresCacheResize()) {
        changed = individualTrackKnob(view, knob, graphic, mouseDown, specials);
    } else {
        changed = cacheImageTrackKnob(view, knob, graphic, mouseDown);
    }
    undo.endUndoGrouping();
    if (auto *tangents = document->gridPair() ? document->gridPair()->gridPairTangent() : nullptr)
        tangents->setTangentFound(false);
    controller->popHoldOffSync();
    syncManagerFlush();
    return changed && alive;
}

bool individualTrackKnob(CLVDocumentView &view, Index knob, std::shared_ptr<CLVGraphic> graphic,
                         const CanvasEvent &mouseDown, CanvasSpecialKnobs *specials)
{
    QPointer<CLVDocumentView> alive(&view);
    TrackingInProgressGuard tracking;
    const Point down = view.convertPointFromWindow(mouseDown.locationInWindow);
    Point last = down;
    const std::uint64_t downFlags = mouseDown.modifierFlags;
    const bool gradientHeld = specials && graphic->gradientFillIsOn();
    if (gradientHeld)
        specials->setGradientPaletteHoldoff(true);
    graphic->setGraphicFlag(graphic->graphicFlag() & ~kKnobDragClearedGraphicFlags);

    std::shared_ptr<CLVGraphic> undoCopy;
    if (graphic->requireReplaceForTrackingKnob(knob)) {
        undoCopy = graphic->copyWithZone();
    } else if (downFlags & kReplaceForKnobModifierFlags) {
        if (std::shared_ptr<CLVGraphic> replacement = graphic->requireReplaceAndPrepareForTrackingKnob(&knob, downFlags)) {
            view.replaceGraphic(graphic, replacement);
            graphic = replacement;
        }
    }
    const Index startKnob = knob;
    const std::shared_ptr<const CLVGradientFill> fillBeforeDrag =
        isGradientAdjusterKnob(knob) ? graphic->gradientFill() : nullptr;
    const auto finish = [&](bool changed) {
        graphic->clearKnobTracking();
        graphic->setNoteTrackingKnob(0);
        if (gradientHeld)
            specials->setGradientPaletteHoldoff(false);
        if (specials)
            specials->checkOrthogonal(*graphic);
        return changed;
    };

    std::unique_ptr<MouseTrackingSource> source = view.gestures().beginMouseTracking();
    if (!source)
        return finish(false);
    // Made after the source, so that its filter sees T, N and P before the source holds keys back.
    CLVDocument *tangentDocument = view.graphicDocument();
    CanvasKnobTangentKeys tangentKeys(
        &view, tangentDocument && tangentDocument->gridPair() ? tangentDocument->gridPair()->gridPairTangent() : nullptr);
    const TrackedEventMask mask = kLeftMouseUpMask | kLeftMouseDraggedMask | kFlagsChangedMask;
    bool menuShown = false;
    std::optional<TrackedMouseEvent> event = firstKnobEvent(view, *source, mouseDown, mask, &menuShown);
    if (!alive)
        return false;
    if (menuShown || !event || event->isMouseUp())
        return finish(false);

    std::uint64_t flags = downFlags;
    if (isSpecialKnob(knob)) {
        if (specials)
            specials->beginSpecialKnob(*graphic, knob);
    } else {
        flags = event->modifierFlags;
        checkKnobTracking(*graphic, flags);
    }
    bool changed = false;
    while (event && !event->isMouseUp()) {
        if (event->isFlagsChanged()) {
            graphic->clearKnobTracking();
            view.clearSnaps();
            flags = event->modifierFlags;
            checkKnobTracking(*graphic, flags);
        } else {
            const Point point = view.checkEdgesAndGetPointFromEvent(*event);
            flags = knobDragFlags(event->modifierFlags, downFlags);
            invalidateKnobGraphic(&view, *graphic);
            Point vector = point - last;
            Index now = knob;
            if (isSpecialKnob(knob))
                now = specials ? specials->resizeSpecialKnob(*graphic, knob, vector, flags) : knob;
            else
                now = graphic->resizeByMovingKnob(knob, vector, flags);
            if (vector != Point{}) {
                graphic->setNoteTrackingKnob(now);
                last = last + vector;
                notifyKnobGraphicChanged(*graphic);
                if (view.showCursorTape())
                    view.loadCursorTapePoint(last);
            }
            knob = now;
            const Point cursor = isSpecialKnob(knob) ? (specials ? specials->cursorPointForSpecialKnob(*graphic, knob) : last)
                                                     : graphic->cursorPointForKnob(knob & kOrdinaryKnobMask);
            view.checkAndUpdateCursor(0, cursor);
            changed = true;
        }
        event = source->nextEventMatchingMask(mask);
        if (!alive)
            return false;
    }
    source.reset();
    if (changed) {
        if (fillBeforeDrag) {
            QPointer<CLVDocumentView> weakView(&view);
            if (CLVDocument *document = view.graphicDocument()) {
                document->undoManager().registerUndo(graphic.get(), [weakView, graphic, fillBeforeDrag] {
                    swapKnobGradientFill(weakView, graphic, fillBeforeDrag);
                });
            }
        } else if (undoCopy && knob != startKnob) {
            QPointer<CLVDocumentView> weakView(&view);
            if (CLVDocument *document = view.graphicDocument()) {
                document->undoManager().registerUndo(graphic.get(), [weakView, graphic, undoCopy] {
                    if (weakView)
                        weakView->replaceGraphic(graphic, undoCopy);
                });
            }
        } else {
            // The individual loop's replay leaves Shift out: a constrained drag replays freely
            // between its exact end points.
            registerKnobUndo(view, knob, graphic, down, last, flags & ~kShiftKeyModifierFlag);
        }
        if (CLVDocument *document = view.graphicDocument())
            document->undoManager().setActionName(clvLocalizedString(QStringLiteral("Resize")));
    }
    return finish(changed);
}

bool cacheImageTrackKnob(CLVDocumentView &view, Index knob, const std::shared_ptr<CLVGraphic> &graphic,
                         const CanvasEvent &mouseDown)
{
    QPointer<CLVDocumentView> alive(&view);
    TrackingInProgressGuard tracking;
    const Point down = view.convertPointFromWindow(mouseDown.locationInWindow);
    Point last = down;
    const std::uint64_t downFlags = mouseDown.modifierFlags;
    std::unique_ptr<MouseTrackingSource> source = view.gestures().beginMouseTracking();
    if (!source)
        return false;
    const TrackedEventMask mask = kLeftMouseUpMask | kLeftMouseDraggedMask | kFlagsChangedMask;
    bool menuShown = false;
    std::optional<TrackedMouseEvent> event = firstKnobEvent(view, *source, mouseDown, mask, &menuShown);
    if (!alive || menuShown)
        return false;
    graphic->buildGraphicCacheImage();
    if (!event || event->isMouseUp()) {
        graphic->setNoteTrackingKnob(0);
        graphic->clearGraphicCacheImage();
        return false;
    }
    std::uint64_t flags = downFlags;
    bool changed = false;
    while (event && !event->isMouseUp()) {
        if (event->isFlagsChanged()) {
            view.clearSnaps();
        } else {
            const Point point = view.checkEdgesAndGetPointFromEvent(*event);
            changed = true;
            if (point != last) {
                if (view.showCursorTape())
                    view.loadCursorTapePoint(point);
                invalidateKnobGraphic(&view, *graphic);
                Point vector = point - last;
                view.setNeedsDisplayInRect(graphic->selectedBounds());
                flags = knobDragFlags(event->modifierFlags, downFlags);
                knob = graphic->cacheResizeByMovingKnob(knob, vector, flags);
                if (vector != Point{}) {
                    graphic->setNoteTrackingKnob(knob);
                    last = last + vector;
                    view.setNeedsDisplayInRect(graphic->selectedBounds());
                }
                view.checkAndUpdateCursor(0, graphic->cursorPointForKnob(knob & kOrdinaryKnobMask));
            }
        }
        event = source->nextEventMatchingMask(mask);
        if (!alive)
            return false;
    }
    source.reset();
    graphic->setNoteTrackingKnob(0);
    if (!changed) {
        graphic->clearGraphicCacheImage();
        return false;
    }
    // The cache loop's replay keeps Shift: its stretch was constrained the same way.
    registerKnobUndo(view, knob, graphic, down, last, flags);
    graphic->postCachedResize();
    notifyKnobGraphicChanged(*graphic);
    if (CLVDocument *document = view.graphicDocument())
        document->undoManager().setActionName(clvLocalizedString(QStringLiteral("Resize")));
    return true;
}

void undoKnobTrack(CLVDocumentView *view, Index trackKnob, const std::shared_ptr<CLVGraphic> &graphic, Point from,
                   Point to, std::uint64_t modifierFlags)
{
    if (!graphic)
        return;
    invalidateKnobGraphic(view, *graphic);
    CLVDocument *document = graphic->graphicDocument();
    // Every kind of snapping is off for the replay, not the grids alone: an end or guideline
    // snap would pull the replayed knob away from the point the drag started at.
    auto *grid = document && document->gridPair() ? document->gridPair()->gridPairHost() : nullptr;
    const std::uint32_t snapState = grid ? grid->returnAndClearSnapState() : 0;
    Point vector = from - to;
    const Index knob = graphic->resizeByMovingKnob(trackKnob, vector, modifierFlags);
    if (grid)
        grid->restoreSnapState(snapState);
    if (document) {
        QPointer<CLVDocumentView> weakView(view);
        document->undoManager().registerUndo(graphic.get(), [weakView, knob, graphic, from, to, modifierFlags] {
            undoKnobTrack(weakView.data(), knob, graphic, to, from, modifierFlags);
        });
    }
    graphic->didChange();
    graphic->generateAllBounds();
    notifyKnobGraphicChanged(*graphic);
    syncManagerFlush();
}

} // namespace velloran
