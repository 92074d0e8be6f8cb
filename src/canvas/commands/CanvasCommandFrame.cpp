/*
 * Brackets one canvas command: construction opens the on-screen batch, the methods add a palette
 * hold and layer switches as needed, and destruction closes whatever is still open. The held-sync
 * flag and the first layer record are the shared state that tells the closing methods whether
 * there is work left. That makes an explicit release or restore followed by the destructor
 * harmless. Commands must check for a document before using the undo manager or the document
 * reference, as these dereference the pointer.
 */
#include "canvas/commands/CanvasCommandFrame.h"

#include "canvas/commands/CanvasStepNaming.h"
#include "canvas/context/CanvasCommandServices.h"

#include "attributes/CLVLock.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/MoveServiceRoles.h"
#include "model/layer/CLVLayer.h"
#include "platform/NotificationCenter.h"

namespace velloran {

namespace {

constexpr char kFrameColorSpaceChangeNotification[] = "ColorSpaceChange";

} // namespace

bool graphicDeletable(const CLVGraphic &graphic)
{
    // A graphic in no layer has no layer lock to obey, so only its own lock decides; a missing
    // lock object counts as unlocked.
    if (const CLVLayer *layer = graphic.graphicLayer(); layer && layer->layerLock())
        return false;
    const std::shared_ptr<const CLVLock> &lock = graphic.clvLock();
    return !lock || !lock->deleteLock();
}

bool graphicSendable(const CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVLock> &lock = graphic.clvLock();
    return !lock || !lock->sendLock();
}

CanvasCommandFrame::CanvasCommandFrame(CanvasContext &canvas)
    : canvas_(canvas), document_(canvas.document()), holds_(canvas.syncHoldOff())
{
    // A command may swap thousands of graphics: the on-screen lists follow it once, at the end.
    canvas_.beginOnScreenBatch();
}

CanvasCommandFrame::~CanvasCommandFrame()
{
    // The layers come back while the batch and the hold are still open, so the changes this causes
    // are covered by both. The flush comes last because syncs deferred under the hold can only run
    // once it is popped.
    restoreLayers();
    canvas_.endOnScreenBatch();
    releaseSyncs();
    syncManagerFlush();
}

UndoManager &CanvasCommandFrame::undoManager() const
{
    return document_->undoManager();
}

CanvasCommandFrame::GraphicList CanvasCommandFrame::orderedSelection() const
{
    return canvas_.orderedSelectedGraphics();
}

CanvasCommandFrame::GraphicList CanvasCommandFrame::selection() const
{
    const auto selected = canvas_.selectedGraphics();
    return GraphicList(selected.begin(), selected.end());
}

void CanvasCommandFrame::endEditing()
{
    canvas_.endEditing();
}

void CanvasCommandFrame::holdSyncs(CanvasSyncHold kind)
{
    // A second call is ignored even when it asks for the other kind: the first kind stays in force
    // until it is released.
    if (holding_ || !holds_)
        return;
    holding_ = true;
    holdKind_ = kind;
    if (kind == CanvasSyncHold::WithUndo)
        holds_->pushWithUndoHoldOffSync(HoldOffLevel::Full);
    else
        holds_->pushHoldOffSync(HoldOffLevel::Full);
}

void CanvasCommandFrame::releaseSyncs()
{
    if (!holding_)
        return;
    holding_ = false;
    // The pop must match the push, so the kind is taken from the stored value and not from the
    // caller.
    if (holdKind_ == CanvasSyncHold::WithUndo)
        holds_->popWithUndoHoldOffSync();
    else
        holds_->popHoldOffSync();
}

void CanvasCommandFrame::activateLayerOf(const CLVGraphic &graphic)
{
    if (!document_)
        return;
    CLVLayer *layer = graphic.graphicLayer();
    if (!layer || graphic.graphicLayerIndex() == kNotFound || layer == document_->activeLayer())
        return;
    // Recorded before the switch, so the record still names the old active layer. With layer A
    // active and graphics in B, B and C, the first call records A and goes to B, the second
    // returns early, and the third records B and goes to C; restoreLayers then applies the A
    // record.
    PlistArray states = CLVDocument::recordLayerStates(document_->layers());
    if (!firstLayerStates_)
        firstLayerStates_ = states;
    CLVDocument *document = document_;
    // The closure owns its record, separate from the copy kept for restoreLayers, so restoring
    // does not disturb what undo will replay.
    document_->undoManager().registerUndo(document, [document, states = std::move(states)] {
        document->setValuesForLayersWithRecordArray(states);
    });
    document_->setActiveLayer(layer);
}

void CanvasCommandFrame::restoreLayers()
{
    if (!firstLayerStates_)
        return;
    const PlistArray states = std::move(*firstLayerStates_);
    // Moving the value out leaves the optional engaged, so it must be reset for a second call to
    // do nothing and for a later switch to start a new first record.
    firstLayerStates_.reset();
    document_->setValuesForLayersWithRecordArray(states);
}

void CanvasCommandFrame::postSelectionDidChange() const
{
    NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), &canvas_.graphicViewHost());
}

void CanvasCommandFrame::postGraphicDidChange(const void *object) const
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), object);
}

void CanvasCommandFrame::postColorSpaceChange() const
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kFrameColorSpaceChangeNotification),
                                                             document_);
}

void CanvasCommandFrame::syncLayersDrawer() const
{
    canvas_.commandServices().syncLayersDrawer();
}

void CanvasCommandFrame::nameStep(const char *literal) const
{
    if (!document_)
        return;
    nameRegisteredStep(document_->undoManager(), clvLocalizedString(QString::fromLatin1(literal)));
}

void CanvasCommandFrame::offerRepeat(const char *action, const char *enabler, const char *literalTitle) const
{
    offerRepeatTitled(action, enabler, clvLocalizedString(QString::fromLatin1(literalTitle)));
}

void CanvasCommandFrame::offerRepeatTitled(const char *action, const char *enabler, const QString &title) const
{
    if (CanvasRepeatHost *host = canvas_.repeatHost())
        host->offerCommandRepeat(QString::fromLatin1(action), QString::fromLatin1(enabler), title);
}

} // namespace velloran
