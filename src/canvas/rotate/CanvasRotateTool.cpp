/*
 * Rotates graphics by a line drawn across them, in two stages of one session. The first drag lays
 * the line; if it has a cut point when the button is released, the turn begins and follows the
 * mouse with the button up until the next press, or the hiding of the viewport, carries it out.
 * The rotation then leaves copies behind if Option was held, converts graphics that cannot rotate
 * as they are, and transforms what ended up selected, all in one undo group. Whichever way the
 * session ends, it passes through finish, which does its work once and gives back what the
 * constructor took.
 */
#include "canvas/rotate/CanvasRotateTool.h"
#include "canvas/context/CanvasCommandServices.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "canvas/commands/CanvasLayerActivation.h"
#include "canvas/drawing/CanvasOverlays.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "canvas/commands/CanvasLayerActivation.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/hosts/MoveServiceRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/rotator/CLVRotator.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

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
    // Going backwards at a fixed index gives the forward order: with A, B, C at index 4, C goes in
    // at 4, B pushes it to 5, and A pushes both, leaving A at 4, B at 5 and C at 6.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (*it)
            documentContextOf(document).insertGraphic(*it, index);
    }
}

// Puts the conversion of one graphic in its place; answers the text area that went with it, if
// any, so that the caller does not handle it again.
std::shared_ptr<CLVGraphic> replaceForRotation(CanvasContext &context, const std::shared_ptr<CLVGraphic> &graphic,
                                               const RotateGraphicList &converted)
{
    CLVDocument &document = *context.document();
    // The index and the text are read while the graphic is still in its layer, and the layer is
    // activated before the insertions, which go into the active layer.
    const Index index = graphic->graphicLayerIndex();
    const std::shared_ptr<CLVGraphic> text = graphic->textContained();
    CanvasLayerActivation layers(document);
    layers.activateLayerOfGraphic(*graphic);
    if (text) {
        const std::shared_ptr<CLVGraphic> textCopy = text->copyWithZone();
        // The text can stay contained only if the conversion gave exactly one graphic and that one
        // takes a text.
        if (converted.size() == 1 && converted.front()->acceptsTextInsert()) {
            context.commandServices().linkIDSForGraphic(converted.front(), textCopy);
            editContextOf(document).removeConnectedGraphicPair({graphic, text});
            editContextOf(document).insertConnectedGraphicPair({converted.front(), textCopy}, index);
        } else {
            // No single shape is left to hold the text, so its copy is freed from both pointer and
            // tag and stands on its own.
            if (auto *contained = roleOf<TextContainmentRole>(textCopy.get())) {
                contained->setContainingGraphicO(nullptr);
                contained->setContainingGraphicTagString(QString());
            }
            editContextOf(document).removeGraphic(graphic);
            // The text goes in first and the pieces after it at the same index, which lifts it
            // above them: at index 3 with pieces P and Q the result is P at 3, Q at 4 and the text
            // at 5.
            documentContextOf(document).insertGraphic(textCopy, index);
            insertRotationGraphicsAtIndex(document, converted, index);
        }
    } else {
        editContextOf(document).removeGraphic(graphic);
        insertRotationGraphicsAtIndex(document, converted, index);
    }
    layers.restore();
    return text;
}

// Copies of the graphics for an Option click, a text copy tied to its shape's copy.
RotateGraphicList copiesOfRotatingGraphics(CanvasContext &context, const RotateGraphicList &graphics)
{
    // Two passes, because a text may come before its shape in the list; links are made only once
    // all the copies exist and can be looked up by their original.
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
        // A text whose shape was copied too is linked to that copy. One whose shape was not copied
        // is cut loose, or its copy would still name the original shape as its container.
        if (shape != copyOf.end()) {
            context.commandServices().linkIDSForGraphic(shape->second, text->second);
        } else if (auto *copied = roleOf<TextContainmentRole>(text->second.get())) {
            copied->setContainingGraphicO(nullptr);
            copied->setContainingGraphicTagString(QString());
        }
    }
    return copies;
}

// The copies go right above the first rotating graphic and stay where the originals were.
void leaveRotationCopies(CanvasContext &context, const RotateGraphicList &graphics)
{
    CLVDocument *document = context.document();
    if (!document || graphics.empty() || !editContextOf(document)->activeLayer())
        return;
    const RotateGraphicList copies = copiesOfRotatingGraphics(context, graphics);
    // The index is held within the active layer's count, since the first graphic may be in another
    // layer. At 2 in a layer of 5 the copies go to 3; at 7, with only 3 graphics in the active
    // layer, they go to 3, the top; without a place they go to the top as well.
    const Index count = static_cast<Index>(editContextOf(document)->activeLayer()->graphics().size());
    const Index first = graphics.front()->graphicLayerIndex();
    const Index index = std::min(first == kNotFound ? count : first + 1, count);
    insertRotationGraphicsAtIndex(*document, copies, index);
}

// Keeps the presses of other buttons from the canvas during the turn, and tells the session when
// the viewport is hidden.
class RotateTurnWatcher : public QObject {
public:
    RotateTurnWatcher(QWidget *viewport, CanvasRotateSession &session) : viewport_(viewport), session_(session)
    {
        viewport->installEventFilter(this);
    }
    ~RotateTurnWatcher() override
    {
        // The pointer clears itself when the widget is destroyed, so a watcher that outlives its
        // viewport has nothing to detach from.
        if (viewport_)
            viewport_->removeEventFilter(this);
    }
    // Ends the watching at once, although the object itself is deleted later by the event loop.
    void stop()
    {
        if (viewport_)
            viewport_->removeEventFilter(this);
        viewport_ = nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != viewport_)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // True swallows the press. The left button is let through, because its press is what
            // ends the turn.
            return static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton;
        case QEvent::Hide:
            // This can end the turn and stop this very watcher while its filter is still running,
            // so no member is used after the call.
            session_.viewportHidden();
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> viewport_;
    CanvasRotateSession &session_;
};

} // namespace

void performRequiredRotationConversionsWithGraphics(CanvasContext &context, const RotateGraphicList &graphics,
                                                    int flipSpec)
{
    if (!context.document())
        return;
    // A working copy, since texts already handled along with their shape are taken out of it
    // during the loop.
    RotateGraphicList work = graphics;
    for (std::size_t i = 0; i < work.size(); ++i) {
        const std::shared_ptr<CLVGraphic> graphic = work[i];
        if (!graphic)
            continue;
        // These graphics are selected unchanged: they flip as asked, they take a rotation, or they
        // have no class to convert to. The flip counts only with a nonzero flipSpec; plain
        // rotations use this function without one.
        if ((flipSpec != 0 && graphic->acceptsFlipWithFlipSpec(flipSpec)) || graphic->acceptsRotationTransform()
            || !graphic->conversionClassForRotation()) {
            context.selection().selectGraphic(graphic);
            continue;
        }
        if (graphic->graphicLayerIndex() == kNotFound)
            continue;
        const RotateGraphicList converted = graphic->convertForRotation();
        // A refused conversion leaves the graphic as it stands, unrotated.
        if (converted.empty())
            continue;
        // Only entries after the current one are erased, so i stays valid and the next round goes
        // on with the right graphic.
        if (const std::shared_ptr<CLVGraphic> text = replaceForRotation(context, graphic, converted))
            work.erase(std::remove(work.begin() + static_cast<std::ptrdiff_t>(i) + 1, work.end(), text), work.end());
        context.selection().selectGraphics(converted);
    }
}

void rotateGraphics(CanvasContext &context, const RotateGraphicList &graphics, const CLVAffineTrans &transform)
{
    CLVDocument *document = context.document();
    // A pure rotation has determinant 1 and passes. A transform shrinking both axes to 0.02 has
    // 0.0004 and is refused before the selection is touched; such a transform could hardly be
    // inverted for the undo.
    if (!document || std::abs(transform.determinant()) <= kSmallestRotationDeterminant)
        return;
    // The selection is the channel between the two steps: the conversion adds to it what can be
    // turned, the results of conversions included, and the list below is read from it. Anything
    // selected beforehand would be turned too.
    context.selection().clearSelection();
    performRequiredRotationConversionsWithGraphics(context, graphics);
    const RotateGraphicList selection(context.selection().selectedGraphics().begin(), context.selection().selectedGraphics().end());
    CLVAffineTrans inverse = transform;
    inverse.invert();
    // The undo manager may keep the action longer than the canvas lives. A weak reference neither
    // prolongs that life nor reaches a canvas that is gone; the action then does nothing.
    const std::weak_ptr<CanvasContext> target = context.weakReference();
    documentContextOf(document)->undoManager().registerUndo(context.notificationSender(), [target, selection, inverse] {
        // Undo runs this same function with the inverse, which registers its own inverse in turn
        // and so provides the redo.
        if (const std::shared_ptr<CanvasContext> canvas = target.lock())
            rotateGraphics(*canvas, selection, inverse);
    });
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        // Invalidated before the transform, while the graphic still covers its old area.
        context.invalidateGraphic(*graphic);
        graphic->transformGraphicAndGradientFill(transform);
        graphic->didChange();
    }
    documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Rotate")));
}

void clvRotateWithEvent(CanvasContext &context, const CanvasEvent &mouseDown)
{
    // The press is ignored when the canvas lacks a document, a controller or a sync hold-off, or
    // while another tool session is running.
    CanvasSessionHost *gestures = &context.sessions();
    if (!context.document() || !context.controller() || !context.syncHoldOff() || !gestures
        || gestures->toolSession())
        return;
    gestures->beginDragSession(std::make_shared<CanvasRotateSession>(context, *gestures, mouseDown));
}

CanvasRotateSession::CanvasRotateSession(CanvasContext &context, CanvasSessionHost &gestures, const CanvasEvent &mouseDown)
    : context_(context), gestures_(gestures), canvas_(context.weakReference()), flags_(mouseDown.modifierFlags),
      tracking_(std::make_unique<TrackingInProgressGuard>()), watcher_(nullptr, [](QObject *watcher) {
          // Deletion is left to the event loop because the session can end from inside the
          // watcher's own event filter.
          if (watcher)
              watcher->deleteLater();
      })
{
    CLVDocument *document = context_.document();
    // Pushed once here and popped once in finish; the overlay's hold on the rotator is likewise
    // set here and dropped there.
    context_.syncHoldOff()->pushHoldOffSync(HoldOffLevel::Full);
    rotator_ = std::make_shared<CLVRotator>();
    rotator_->initWithPoint(context_.documentPointFromWindow(mouseDown.locationInWindow), document,
                            context_.onScreen().selectableGraphicsOnScreen());
    context_.overlays().rotator = rotator_;
}

// A session dropped midway still gives back the hold-off and the overlay, without resetting the
// tool.
CanvasRotateSession::~CanvasRotateSession()
{
    if (!done_)
        finish(false);
}

void CanvasRotateSession::mouseDragged(const CanvasEvent &event)
{
    if (!turning_ && !done_)
        armStep(event);
}

void CanvasRotateSession::mouseUp(const CanvasEvent &event)
{
    if (turning_ || done_)
        return;
    // The release counts as a last drag step, so the line ends where the button came up before it
    // is asked for a cut point.
    armStep(event);
    if (!canvas_.expired())
        context_.setMarksNeedDisplayInRect(rotator_->visibleBounds());
    if (rotator_->haveCutPoint())
        beginTurn();
    else
        finish(true);
}

void CanvasRotateSession::mouseMoved(const CanvasEvent &event)
{
    if (turning_)
        turnStep(event);
}

void CanvasRotateSession::mouseDown(const CanvasEvent &event)
{
    if (!turning_)
        return;
    // The press is first taken as a move, so that its position and its modifier keys are the ones
    // the rotation uses; Option held at this press is what leaves the copies.
    turnStep(event);
    rotate();
}

bool CanvasRotateSession::keyDown(const CanvasEvent &event)
{
    (void)event;
    // Answers true for every key and acts on none, so no key changes or ends the turn from here.
    return true;
}

void CanvasRotateSession::viewportHidden()
{
    // A turn in progress is carried out as it stands, not dropped; a line still being laid is left
    // alone.
    if (turning_)
        rotate();
}

void CanvasRotateSession::abandonSession()
{
    if (!done_)
        finish(false);
}

void CanvasRotateSession::armStep(const CanvasEvent &event)
{
    if (canvas_.expired())
        return;
    // What the knife's line does with each drag: the end follows, the line looks for what it
    // crosses, the tape follows, and both places of the line are redrawn.
    const Point point = context_.trackedPointFromEvent(event);
    context_.setMarksNeedDisplayInRect(rotator_->visibleBounds());
    rotator_->movePointAtIndexToPoint(1, point);
    rotator_->runIntersectCheckWithFlags(static_cast<std::uint32_t>(event.modifierFlags));
    if (context_.cursorTracking().showCursorTape())
        context_.cursorTracking().loadCursorTapePoint(point);
    rotator_->didChange();
    context_.setMarksNeedDisplayInRect(rotator_->visibleBounds());
}

void CanvasRotateSession::beginTurn()
{
    rotator_->setNowRotating(true);
    rotator_->markReference();
    rotator_->setGraphicCacheImage(rotator_->compositeRotatingCacheImage());
    // The first move is measured from the end of the line, not from where the mouse happens to be.
    last_ = rotator_->knifeEndPoint();
    turning_ = true;
    // The button is up: only the viewport's mouse tracking brings the moves.
    viewport_ = context_.eventWidget();
    if (viewport_) {
        // Kept so that endTurnTracking can put back the viewport's own setting instead of
        // switching tracking off for everyone.
        hadMouseTracking_ = viewport_->hasMouseTracking();
        viewport_->setMouseTracking(true);
        watcher_.reset(new RotateTurnWatcher(viewport_, *this));
    }
}

void CanvasRotateSession::turnStep(const CanvasEvent &event)
{
    if (canvas_.expired())
        return;
    flags_ = event.modifierFlags;
    const Point point = context_.trackedPointFromEvent(event);
    // The rotator receives the step by pointer and may change it, so last_ then advances by the
    // step as it came back. From (100, 50) with the mouse at (110, 53) the step is (10, 3); if it
    // came back as (10, 0), last_ would be (110, 50) and the next step would be measured from
    // there.
    Point vector = point - last_;
    context_.setNeedsDisplayInRect(rectUnion(rotator_->selectedBounds(), rotator_->visibleBounds()));
    rotator_->movePointAtIndex(1, &vector, flags_);
    rotator_->didChange();
    if (context_.cursorTracking().showCursorTape())
        context_.cursorTracking().loadCursorTapePoint(point);
    context_.setNeedsDisplayInRect(rectUnion(rotator_->selectedBounds(), rotator_->visibleBounds()));
    last_ = last_ + vector;
}

void CanvasRotateSession::endTurnTracking()
{
    if (!turning_)
        return;
    // Cleared first, so a second call returns at once; both rotate and finish come through here.
    turning_ = false;
    if (watcher_)
        static_cast<RotateTurnWatcher *>(watcher_.get())->stop();
    if (viewport_)
        viewport_->setMouseTracking(hadMouseTracking_);
}

void CanvasRotateSession::rotate()
{
    endTurnTracking();
    // The weak reference is asked before context_, which is a plain reference and must not be used
    // once the canvas is gone.
    CLVDocument *document = canvas_.expired() ? nullptr : context_.document();
    if (!document) {
        finish(false);
        return;
    }
    UndoManager &undo = documentContextOf(document)->undoManager();
    // One explicit step: the turn lasted many events, so no automatic group is open.
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    // The list is taken before the rotation, whose conversions may replace some of these graphics.
    // The copies are also made before it, while the graphics are still unturned.
    const RotateGraphicList rotating = rotator_->rotatingGraphics();
    if (flags_ & kOptionKeyModifierFlag)
        leaveRotationCopies(context_, rotating);
    rotateGraphics(context_, rotating, rotator_->rotatorTransform());
    undo.endUndoGrouping();
    finish(true);
}

void CanvasRotateSession::finish(bool tell)
{
    if (done_)
        return;
    // Set before the work below, so that a call coming back in, such as from the destructor or
    // abandonSession, does not pop the hold-off twice.
    done_ = true;
    endTurnTracking();
    if (canvas_.expired())
        return;
    // True when the gesture ran its course, with or without a turn; an abandoned or destroyed
    // session leaves the tool selection as it is.
    if (tell)
        context_.cursorTracking().resetToolSelection();
    context_.setNeedsDisplayInRect(rotator_->visibleBounds());
    context_.overlays().rotator.reset();
    if (SyncHoldOffRole *holdOff = context_.syncHoldOff())
        holdOff->popHoldOffSync();
    // Work parked during the gesture runs once it is done.
    tracking_.reset();
    // Kept as the last statement: the host learns of the end only when the overlay, the hold-off
    // and the tracking guard have been given back, and no member is used after it.
    gestures_.dragSessionDidFinish();
}

} // namespace velloran
