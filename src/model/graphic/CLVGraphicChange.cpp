// The change protocol: willChange before an edit, didChange or didChangeAttribute after it,
// didMoveWithVector after a pure move; and the few toggles a graphic records for undo itself.
// Geometry changes are recorded for undo by the canvas commands, not here.
#include "model/graphic/CLVGraphic.h"

#include "attributes/CLVLock.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <unordered_set>

namespace velloran {

namespace {

// A text area told of a change tells its own connected graphics in turn; this bounds the chain
// (and a cycle) of graphics that tell each other. Main thread only.
constexpr int kMaxConnectedNotificationDepth = 64;
int gConnectedNotificationDepth = 0;

struct ConnectedNotificationDepth {
    ConnectedNotificationDepth() { ++gConnectedNotificationDepth; }
    ~ConnectedNotificationDepth() { --gConnectedNotificationDepth; }
    ConnectedNotificationDepth(const ConnectedNotificationDepth &) = delete;
    ConnectedNotificationDepth &operator=(const ConnectedNotificationDepth &) = delete;
};

// How many groups are telling their members of a change (CLVGraphic::GroupMemberChange).
thread_local int tGroupMemberChangeDepth = 0;

void postDocumentNotification(const char *name, CLVDocument *document)
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(name), document);
}

} // namespace

void CLVGraphic::registerUndoOnGraphic(std::function<void(CLVGraphic &)> action)
{
    if (!document_)
        return;
    documentContext()->undoManager().registerUndo(this, [weak = weak_from_this(), action = std::move(action)] {
        if (std::shared_ptr<CLVGraphic> graphic = weak.lock())
            action(*graphic);
    });
}

void CLVGraphic::redrawSelectedBounds()
{
    if (selected() && view_)
        view_->setNeedsDisplayInRect(selectedBounds());
}

void CLVGraphic::willChange()
{
    if (view_)
        view_->invalidateGraphic(*this);
}

CLVGraphic::GroupMemberChange::GroupMemberChange()
{
    ++tGroupMemberChangeDepth;
}

CLVGraphic::GroupMemberChange::~GroupMemberChange()
{
    --tGroupMemberChangeDepth;
}

bool CLVGraphic::inViewSelection(const GraphicViewHost &view) const
{
    // The flag answers at once for each of a large selection that a command changes.
    if (selected())
        return true;
    const auto selection = view.selectedGraphics();
    return std::any_of(selection.begin(), selection.end(), [this](const auto &g) { return g.get() == this; });
}

void CLVGraphic::didChange()
{
    invalidateBounds();
    // A member of a changing group leaves its effects, the redraw and its connections to the
    // group, whose own change that follows covers them all at once.
    const bool asGroupMember = tGroupMemberChangeDepth > 0;
    if (!asGroupMember)
        clearEffects();
    if (!document_)
        return;
    if (!asGroupMember && documentContext()->visibleLoadedLayer(layer_)) {
        notifyConnectedGraphicsOfChange();
        const bool sizeHoldOff = controller_ && controller_->sizeHoldOffSync();
        // A graphic just beyond the viewport shows in the picture the view draws ahead for a
        // scroll, which must not keep it as it was.
        if (view_ && (documentContext()->graphicVisible(*this) || view_->rectDrawnAhead(hiddenBounds())))
            view_->invalidateGraphic(*this);
        if (!sizeHoldOff) {
            if (view_ && view_->shouldCheckRuler()) {
                postDocumentNotification(kGraphicDidChangeNotification, document_);
            } else if (controller_ && view_ && controller_->graphicDetailsDrawerOpen() && inViewSelection(*view_)) {
                // One resynchronisation for all the selected graphics a command changes.
                controller_->requestGDetailsDrawerSync();
            }
        }
    }
    if (GraphicInspectorHost *inspector = visibleGraphicInspector(document_))
        inspector->invalidateGRecWithDocument(document_, layer_, this, QString::fromLatin1(kInspectorPropertyDrawGraphic), false);
}

void CLVGraphic::didChangeAttribute()
{
    didChange();
    if (!controller_ || controller_->attributesHoldOffSync())
        return;
    if (controller_->attributesBarVisible() || controller_->layersDrawerOpen())
        postDocumentNotification(kGraphicAttributeDidChangeNotification, document_);
}

void CLVGraphic::didMoveWithVector(double dx, double dy)
{
    // Without valid geometric bounds the next read regenerates every cache anyway.
    if (!hiddenBoundsValid())
        return;
    moveBoundsWithVector(dx, dy);
    moveEffectesWithVector(dx, dy);
    notifyConnectedGraphicsOfChange();
    if (!document_)
        return;
    if (GraphicInspectorHost *inspector = visibleGraphicInspector(document_)) {
        inspector->invalidateGRecWithDocument(document_, layer_, layer_, QString::fromLatin1(kInspectorPropertyDrawGraphic), false);
        inspector->invalidateGRecWithDocument(document_, layer_, this, QString::fromLatin1(kInspectorPropertyFirst), false);
    }
}

void CLVGraphic::notifyConnectedGraphicsOfChange()
{
    if (gConnectedNotificationDepth >= kMaxConnectedNotificationDepth)
        return;
    const ConnectedNotificationDepth depth;

    // A copy: re-snapping may change the registry while the walk runs.
    const GraphicList connected = connectedGraphics();
    // Each graphic once (a connector attached by both ends is listed twice), found by address:
    // a graphic with a thousand connectors attached would otherwise compare every pair.
    std::unordered_set<const CLVGraphic *> visited;
    visited.reserve(connected.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : connected) {
        if (graphic.get() == this || !visited.insert(graphic.get()).second)
            continue;
        if (auto *upkeep = graphic->role<ConnectionUpkeepRole>())
            upkeep->snapConnectorEnds();
        if (roleOf<TextAreaRole>(graphic.get()))
            graphic->didChange();
    }

    if (!view_ || view_->holdOnScreenNotice(*this))
        return;
    const auto onScreen = view_->onScreenFlowAroundText();
    if (!onScreen.empty())
        notifyFlowingTextOfChange(*view_, onScreen, selectedBounds());
}

void CLVGraphic::notifyGraphicScaleChanged()
{
    if (document_ && acceptsDimension() && view_)
        view_->invalidateGraphic(*this);
}

// --- undoable toggles ----------------------------------------------------------------------------

void CLVGraphic::performCloakVertices()
{
    performCloak(kGraphicFlagCloakVertices, true);
}

void CLVGraphic::performUncloakVertices()
{
    performCloak(kGraphicFlagCloakVertices, false);
}

void CLVGraphic::performCloakGuidelines()
{
    performCloak(kGraphicFlagCloakGuidelines, true);
}

void CLVGraphic::performUncloakGuidelines()
{
    performCloak(kGraphicFlagCloakGuidelines, false);
}

void CLVGraphic::performCloak(std::uint32_t cloakBit, bool cloak)
{
    registerUndoOnGraphic([cloakBit, cloak](CLVGraphic &graphic) { graphic.performCloak(cloakBit, !cloak); });
    setFlag(cloakBit, cloak);
    // The on-screen snapping analysis forgets or learns the graphic's vertices and guidelines.
    if (view_)
        view_->queueUpdateOnScreenGraphics();
    redrawSelectedBounds();
}

void CLVGraphic::swapLock(std::shared_ptr<const CLVLock> newLock, std::shared_ptr<const CLVLock> oldLock)
{
    registerUndoOnGraphic([newLock, oldLock](CLVGraphic &graphic) { graphic.swapLock(oldLock, newLock); });
    setCLVLock(std::move(newLock));
    redrawSelectedBounds();
}

void CLVGraphic::swapMarkCenter(bool newSetting, bool oldSetting)
{
    const bool hadConnections = !connGraphics_.empty();
    if (view_)
        view_->invalidateGraphic(*this);
    registerUndoOnGraphic([newSetting, oldSetting](CLVGraphic &graphic) { graphic.swapMarkCenter(oldSetting, newSetting); });
    setMarkCenter(newSetting);

    if (!newSetting && hadConnections) {
        // Connectors attach to the centre mark; without it they detach. Disconnecting removes
        // the connector from the registry, so the walk re-reads the list after every step and
        // looks at the same position again when it became shorter.
        std::vector<const CLVGraphic *> visited;
        const std::size_t cap = 2 * connGraphics_.size() + 16;
        std::size_t position = 0;
        for (std::size_t step = 0; position < connGraphics_.size() && step < cap; ++step) {
            const std::size_t countBefore = connGraphics_.size();
            std::shared_ptr<CLVGraphic> graphic = connGraphics_[position].lock();
            if (graphic && std::find(visited.begin(), visited.end(), graphic.get()) == visited.end()) {
                visited.push_back(graphic.get());
                if (auto *connector = roleOf<ConnectorRole>(graphic.get()))
                    connector->disconnectFromGraphic(*this);
            }
            if (connGraphics_.size() >= countBefore)
                ++position;
        }
    }

    didChange();
    // The mark widens the drawn and selected bounds.
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
    if (document_)
        documentContext()->undoManager().setActionName(clvLocalizedString(QStringLiteral("Change Mark Center")));
}

void CLVGraphic::swapWithUndoRotationRadians(double newRadians, double oldRadians)
{
    if (!acceptsRotationAttribute())
        return;
    registerUndoOnGraphic([newRadians, oldRadians](CLVGraphic &graphic) {
        graphic.swapWithUndoRotationRadians(oldRadians, newRadians);
    });
    setRotationRadians(newRadians);
}

} // namespace velloran
