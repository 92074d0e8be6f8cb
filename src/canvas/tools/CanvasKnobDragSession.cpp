#include "canvas/tools/CanvasKnobDragSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasDragHost.h"
#include "canvas/tools/CanvasKnobTangentKeys.h"
#include "canvas/tools/CanvasKnobTracking.h"
#include "canvas/tracking/MoveTrackingRules.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/MoveServiceRoles.h"
#include "model/path/CLVBezier.h"
#include "model/roles/KnobEditingRole.h"
#include "model/roles/KnobUndoRole.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"

#include <QTimer>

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
constexpr int kKnobPressAndHoldMilliseconds = int(kPressAndHoldDelaySeconds * 1000);

bool isSpecialKnob(Index knob)
{
    // The high bit a graphic sets on a knob while its drag runs (a bubble's base) is no special knob.
    return (knob & kOrdinaryKnobMask) >= kAnnotationKnob;
}

void notifyDraggedKnobGraphic(CLVGraphic &graphic)
{
    graphic.didChange();
    for (const std::shared_ptr<CLVGraphic> &connected : graphic.connectedGraphics()) {
        if (connected)
            connected->didChange();
    }
}

// The event's flags with Option as it was at the press.
std::uint64_t knobDragFlags(std::uint64_t eventFlags, std::uint64_t downFlags)
{
    return (eventFlags & ~kOptionKeyModifierFlag) | (downFlags & kOptionKeyModifierFlag);
}

GridPairTangentRole *tangentsOf(CLVDocument *document)
{
    return document && documentContextOf(document)->gridPair() ? documentContextOf(document)->gridPair()->gridPairTangent() : nullptr;
}

} // namespace

CanvasKnobDragSession::Strategy CanvasKnobDragSession::strategyFor(Index knob, const CLVGraphic &graphic)
{
    return isSpecialKnob(knob) || !graphic.requiresCacheResize() ? Strategy::Individual : Strategy::CacheImage;
}

CanvasKnobDragSession::CanvasKnobDragSession(CanvasContext &context, std::shared_ptr<CanvasDragHost> host, Index knob,
                                             std::shared_ptr<CLVGraphic> graphic, const CanvasEvent &mouseDown,
                                             CanvasSpecialKnobs *specials, Finished finished)
    : context_(context), host_(std::move(host)), knob_(knob), graphic_(std::move(graphic)), mouseDown_(mouseDown),
      specials_(specials), finished_(std::move(finished)),
      strategy_(graphic_ ? strategyFor(knob, *graphic_) : Strategy::Individual)
{
}

CanvasKnobDragSession::~CanvasKnobDragSession()
{
    // A session dropped while it runs (its canvas went away) still records what it did and
    // closes its undo group, telling no one.
    finished_ = nullptr;
    if (begun_ && !done_)
        finish(false);
}

bool CanvasKnobDragSession::begin()
{
    CLVDocument *document = context_.document();
    if (!graphic_ || !context_.controller() || !document || !host_ || begun_)
        return false;
    begun_ = true;
    if (SyncHoldOffRole *hold = context_.syncHoldOff())
        hold->pushHoldOffSync(HoldOffLevel::Attributes);
    UndoManager &undo = documentContextOf(document)->undoManager();
    // The step is a group of its own: the drag spans many events, after each of which the event
    // loop would close an automatic group.
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    tracking_ = std::make_unique<TrackingInProgressGuard>();
    down_ = context_.documentPointFromWindow(mouseDown_.locationInWindow);
    last_ = down_;
    flags_ = mouseDown_.modifierFlags;

    if (strategy_ == Strategy::Individual) {
        gradientHeld_ = specials_ && graphic_->gradientFillIsOn();
        if (gradientHeld_)
            specials_->setGradientPaletteHoldoff(true);
        graphic_->setGraphicFlag(graphic_->graphicFlag() & ~kKnobDragClearedGraphicFlags);
        if (graphic_->requireReplaceForTrackingKnob(knob_)) {
            undoCopy_ = graphic_->copyWithZone();
        } else if (flags_ & kReplaceForKnobModifierFlags) {
            if (std::shared_ptr<CLVGraphic> replacement
                = graphic_->requireReplaceAndPrepareForTrackingKnob(&knob_, flags_)) {
                host_->replaceGraphic(graphic_, replacement);
                graphic_ = replacement;
            }
        }
        startKnob_ = knob_;
        // A press on a path's vertex or handle makes its vertex the one the details drawer shows,
        // whether or not the drag then moves it.
        if (auto *path = pathGraphicOf(graphic_.get()); path && !isSpecialKnob(knob_)) {
            const Index element = path->elementOfVertexKnob(knob_ & kOrdinaryKnobMask);
            if (element != kNotFound && element != path->lastTickledVertex()) {
                path->setLastTickledVertex(element);
                tickled_ = true;
            }
        }
        if (isGradientAdjusterKnob(knob_))
            fillBeforeDrag_ = graphic_->gradientFill();
        tangents_ = tangentsOf(document);
    }

    holdTimer_ = std::make_unique<QTimer>();
    holdTimer_->setSingleShot(true);
    QObject::connect(holdTimer_.get(), &QTimer::timeout, [this] { pressAndHold(); });
    holdTimer_->start(kKnobPressAndHoldMilliseconds);
    return true;
}

bool CanvasKnobDragSession::takeFirstEvent(const CanvasEvent &event)
{
    if (firstEventSeen_)
        return true;
    holdTimer_->stop();
    // The first event came after the hold delay: the button stayed still that long, even if the
    // timer could not run in between.
    if (event.timestamp >= mouseDown_.timestamp + kKnobPressAndHoldMilliseconds && mouseDown_.timestamp != 0) {
        pressAndHold();
        return false;
    }
    firstEventSeen_ = true;
    if (event.type == CanvasEventType::LeftMouseUp)
        return true;
    if (strategy_ == Strategy::CacheImage) {
        graphic_->buildGraphicCacheImage();
    } else if (isSpecialKnob(knob_)) {
        if (specials_)
            specials_->beginSpecialKnob(*graphic_, knob_);
    } else {
        flags_ = event.modifierFlags;
        checkKnobTracking(*graphic_, flags_);
    }
    return true;
}

void CanvasKnobDragSession::pressAndHold()
{
    if (done_ || firstEventSeen_)
        return;
    holdTimer_->stop();
    // The menu shows the canvas as the press left it; the drag ends once it closes, and no
    // event reaches the drag meanwhile.
    menuShown_ = true;
    host_->popUpContextMenu(mouseDown_);
    finish(true);
}

void CanvasKnobDragSession::mouseDragged(const CanvasEvent &event)
{
    if (done_ || menuShown_ || !takeFirstEvent(event))
        return;
    if (strategy_ == Strategy::Individual)
        individualStep(event);
    else
        cacheImageStep(event);
}

void CanvasKnobDragSession::mouseUp(const CanvasEvent &event)
{
    if (done_ || menuShown_ || !takeFirstEvent(event))
        return;
    finish(true);
}

void CanvasKnobDragSession::flagsChanged(const CanvasEvent &event)
{
    if (done_ || menuShown_ || !takeFirstEvent(event))
        return;
    if (strategy_ == Strategy::Individual) {
        graphic_->clearKnobTracking();
        host_->clearSnaps();
        flags_ = event.modifierFlags;
        checkKnobTracking(*graphic_, flags_);
    } else {
        host_->clearSnaps();
    }
}

bool CanvasKnobDragSession::keyDown(const CanvasEvent &event)
{
    if (done_ || menuShown_ || !tangents_)
        return false;
    const TangentSearch search = tangentSearchForKeyText(event.characters);
    if (search == TangentSearch::None)
        return false;
    tangents_->setLookForTangent(search);
    return true;
}

void CanvasKnobDragSession::keyUp(const CanvasEvent &event)
{
    (void)event;
    // Any key's real release ends the search (held keys' repeated releases never come here).
    if (!done_ && tangents_)
        tangents_->setLookForTangent(TangentSearch::None);
}

void CanvasKnobDragSession::abandonSession()
{
    // The canvas is going: the step stays, and nothing that follows a finished drag runs.
    finished_ = nullptr;
    if (begun_ && !done_)
        finish(true);
}

void CanvasKnobDragSession::individualStep(const CanvasEvent &event)
{
    const Point point = context_.trackedPointFromEvent(event);
    flags_ = knobDragFlags(event.modifierFlags, mouseDown_.modifierFlags);
    host_->invalidateGraphic(*graphic_);
    Point vector = point - last_;
    Index now = knob_;
    if (isSpecialKnob(knob_))
        now = specials_ ? specials_->resizeSpecialKnob(*graphic_, knob_, vector, flags_) : knob_;
    else
        now = graphic_->resizeByMovingKnob(knob_, vector, flags_);
    if (vector != Point{}) {
        graphic_->setNoteTrackingKnob(now);
        last_ = last_ + vector;
        notifyDraggedKnobGraphic(*graphic_);
        host_->followPointWithCursorTape(last_, *graphic_);
    }
    knob_ = now;
    const Point cursor = isSpecialKnob(knob_)
                             ? (specials_ ? specials_->cursorPointForSpecialKnob(*graphic_, knob_) : last_)
                             : graphic_->cursorPointForKnob(knob_ & kOrdinaryKnobMask);
    host_->updateTrackingCursor(cursor);
    changed_ = true;
}

void CanvasKnobDragSession::cacheImageStep(const CanvasEvent &event)
{
    const Point point = context_.trackedPointFromEvent(event);
    changed_ = true;
    if (point == last_)
        return;
    host_->followPointWithCursorTape(point);
    host_->invalidateGraphic(*graphic_);
    Point vector = point - last_;
    context_.setNeedsDisplayInRect(graphic_->selectedBounds());
    flags_ = knobDragFlags(event.modifierFlags, mouseDown_.modifierFlags);
    knob_ = graphic_->cacheResizeByMovingKnob(knob_, vector, flags_);
    if (vector != Point{}) {
        graphic_->setNoteTrackingKnob(knob_);
        last_ = last_ + vector;
        context_.setNeedsDisplayInRect(graphic_->selectedBounds());
    }
    host_->updateTrackingCursor(graphic_->cursorPointForKnob(knob_ & kOrdinaryKnobMask));
}

bool CanvasKnobDragSession::recordIndividualStep()
{
    CLVDocument *document = context_.document();
    if (changed_ && document) {
        UndoManager &undo = documentContextOf(document)->undoManager();
        if (fillBeforeDrag_) {
            registerKnobGradientFillUndo(host_, document, graphic_, fillBeforeDrag_);
        } else if (undoCopy_ && knob_ != startKnob_) {
            const std::shared_ptr<CanvasDragHost> host = host_;
            undo.registerUndo(graphic_.get(), [host, graphic = graphic_, copy = undoCopy_] {
                if (host->canvasAlive())
                    host->replaceGraphic(graphic, copy);
            });
        } else if (const auto *own = graphic_->role<KnobUndoRole>(); own && own->registersKnobUndo(startKnob_)) {
            // The graphic registered the undo of what its drag changed as it went.
        } else {
            // The individual drag's replay leaves Shift out: a constrained drag replays freely
            // between its exact end points.
            registerKnobUndo(host_, document, knob_, graphic_, down_, last_, flags_ & ~kShiftKeyModifierFlag);
        }
        undo.setActionName(clvLocalizedString(QStringLiteral("Resize")));
    }
    graphic_->clearKnobTracking();
    graphic_->setNoteTrackingKnob(0);
    if (gradientHeld_)
        specials_->setGradientPaletteHoldoff(false);
    if (specials_)
        specials_->checkOrthogonal(*graphic_);
    if (tangents_)
        tangents_->setLookForTangent(TangentSearch::None);
    return changed_;
}

bool CanvasKnobDragSession::recordCacheImageStep()
{
    if (!firstEventSeen_)
        return false;
    graphic_->setNoteTrackingKnob(0);
    if (!changed_) {
        graphic_->clearGraphicCacheImage();
        return false;
    }
    CLVDocument *document = context_.document();
    // The cache drag's replay keeps Shift: its stretch was constrained the same way.
    registerKnobUndo(host_, document, knob_, graphic_, down_, last_, flags_);
    graphic_->postCachedResize();
    notifyDraggedKnobGraphic(*graphic_);
    if (document)
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Resize")));
    return true;
}

void CanvasKnobDragSession::finish(bool notify)
{
    if (done_)
        return;
    done_ = true;
    if (holdTimer_)
        holdTimer_->stop();
    const bool changed = strategy_ == Strategy::Individual ? recordIndividualStep() : recordCacheImageStep();
    if (CLVDocument *document = context_.document()) {
        documentContextOf(document)->undoManager().endUndoGrouping();
        if (GridPairTangentRole *tangents = tangentsOf(document))
            tangents->setTangentFound(false);
    }
    if (SyncHoldOffRole *hold = context_.controller() ? context_.syncHoldOff() : nullptr)
        hold->popHoldOffSync();
    tracking_.reset();
    syncManagerFlush();
    // The host and the callback outlive this call even if the gestures release the session.
    const std::shared_ptr<CanvasDragHost> host = host_;
    const Finished finished = finished_;
    if (!notify)
        return;
    // A press that moved nothing still chose the vertex the details drawer shows.
    if (CLVDocument *document = context_.document(); tickled_ && !changed && document)
        if (DocumentControllerHost *controller = documentContextOf(document)->graphicController())
            controller->syncGDetailsDrawer();
    host->dragSessionDidFinish();
    if (finished)
        finished(changed);
}

} // namespace velloran
