/*
 * Keeps a connector's path in step with the two graphics its ends are attached to.
 * connectionTarget_ says what each end holds, while a graphic keeps its own list of connectors, so
 * attaching and detaching concern both sides. After a file is read the ends have only tags, which
 * registerConnectorWithLayer turns into graphics. Dragging an end goes through movePointAtIndex,
 * which picks a connection point and may change the attachment; snapConnectorEnds works the other
 * way and brings the ends to the points they already hold. setConnectionTargetWithUndo replaces
 * both ends at once, and its undo step registers its own opposite.
 */
#include "model/connectors/CLVConnector.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/CLVMouseTrail.h"
#include "geometry/PathWeld.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/CursorKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/ConnectionRepairCandidates.h"
#include "model/shapes/ShapeClassNames.h"
#include "platform/Geometry.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace velloran {

namespace {

// Re-snapping notifies the graphics attached to the connector; through a cycle of attachments
// the same connector is reached again, so each one passes the news on at most this deep.
constexpr int kConnectorSnapRecursionLimit = 2;

// Compares the address of the class object, so a kind derived from the connector that answers its
// own class object does not count as plain. chooseConnectionCandidate uses this to rank connectors
// below other graphics.
bool isExactlyPlainConnector(const CLVGraphic &graphic)
{
    return &graphic.graphicClass() == &CLVConnector::staticGraphicClass();
}

} // namespace

const CLVGraphicClass &CLVConnector::staticGraphicClass()
{
    // One object for the whole run, because kinds are told apart by its address. The lambdas call
    // staticGraphicClass() only when they are run, after this object has been built.
    static const CLVGraphicClass graphicClass{
        .name = kCLVConnectorClassName,
        .superclass = &CLVPath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVConnector>,
        .menuNameKey = "Connector",
        .makeDefault = [](const Rect &bounds) { return defaultConnectorWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVConnector>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Connector; },
        .createsByDragging = true,
        .kindFacts = kindFacts(KindFact::AttachedEnds),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVConnector::graphicClass() const
{
    return staticGraphicClass();
}

// Makes the graphic through the class given, so derived kinds can share this. A class without a
// maker, or one that makes something other than a connector, gives null.
std::shared_ptr<CLVGraphic> CLVConnector::defaultConnectorWithBounds(const CLVGraphicClass &graphicClass,
                                                                     const Rect &bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *connector = dynamic_cast<CLVConnector *>(graphic.get());
    if (!connector)
        return nullptr;
    Rect box = bounds;
    // A zero width would give a line of no length. With the origin at (10, 20) and width 0 the box
    // becomes 140 by 75, and the line runs from (10, 57.5) to (150, 57.5). The height given is
    // replaced too.
    if (box.size.width == 0)
        box.size = {140, 75};
    const double middle = box.origin.y + box.size.height / 2;
    BezierPath path;
    path.moveTo({box.origin.x, middle});
    path.lineTo({box.origin.x + box.size.width, middle});
    connector->setBezPath(std::move(path));
    connector->invalidateBounds();
    return graphic;
}

std::shared_ptr<CLVGraphic> CLVConnector::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVPath::copyWithZone();
    if (auto *connector = dynamic_cast<CLVConnector *>(copy.get())) {
        // The copy points at the same graphics but is not entered in their lists here;
        // setGraphicDocument does that once the copy is put into a document.
        connector->connectionTarget_ = connectionTarget_.copyConnectionTarget();
        connector->allowToDangle_ = allowToDangle_;
    }
    return copy;
}

// --- the ends ---------------------------------------------------------------------------------

void CLVConnector::setConnectionTarget(const CLVConnectionTarget &target)
{
    // The old graphics must drop this connector before the target is overwritten, since afterwards
    // nothing here knows which they were. The new graphics are not told; the caller follows with
    // registerWithTargetGraphics.
    for (Index spot = 0; spot < 2; ++spot) {
        if (const std::shared_ptr<CLVGraphic> graphic = connectionTarget_.targetGraphicOForSpot(spot))
            graphic->unRegisterConnectionFromGraphic(*this);
    }
    connectionTarget_ = target;
}

GraphicRole *CLVConnector::roleFor(RoleId id)
{
    switch (id) {
    case RoleId::ConnectionTarget:
        return roleAs<ConnectionTargetRole>(this);
    case RoleId::Connector:
        return roleAs<ConnectorRole>(this);
    case RoleId::ConnectionUpkeep:
        return roleAs<ConnectionUpkeepRole>(this);
    case RoleId::ConnectionMoveLock:
        return roleAs<ConnectionMoveLockRole>(this);
    case RoleId::ConnectionRecords:
        return roleAs<ConnectionRecordsRole>(this);
    default:
        break;
    }
    // These roles carry their identifier as a constant of their own, so they are compared one by
    // one after the switch. What matches none of them is left to the path.
    if (id == ConnectorEndRole::kRoleId)
        return roleAs<ConnectorEndRole>(this);
    if (id == ConnectorSpecRole::kRoleId)
        return roleAs<ConnectorSpecRole>(this);
    if (id == GroupConnectorRole::kRoleId)
        return roleAs<GroupConnectorRole>(this);
    if (id == TextLinkDangleRole::kRoleId)
        return roleAs<TextLinkDangleRole>(this);
    if (id == HandleRectRole::kRoleId)
        return roleAs<HandleRectRole>(this);
    return CLVPath::roleFor(id);
}

namespace {

// Runs the step on the connector and the graphic while both still exist.
template <class Step>
void registerConnectorUndo(CLVConnector &connector, CLVGraphic &graphic, Step step)
{
    // Outside a document there is no undo manager, and the change simply goes unrecorded.
    CLVDocument *document = connector.graphicDocument();
    if (!document)
        return;
    document->undoManager().registerUndo(
        &connector, [weakConnector = connector.weak_from_this(), weakGraphic = graphic.weak_from_this(), step] {
            // Weak references keep the undo stack from holding deleted graphics alive. If either
            // one is gone by the time of the undo, the step does nothing.
            const auto self = std::dynamic_pointer_cast<CLVConnector>(weakConnector.lock());
            const std::shared_ptr<CLVGraphic> target = weakGraphic.lock();
            if (self && target)
                step(*self, *target);
        });
}

} // namespace

// Both spots are tried, because a connector may start and end on the same graphic; each end that
// is cleared gets its own undo step.
void CLVConnector::disconnectFromGraphic(CLVGraphic &graphic)
{
    for (Index spot = 0; spot < 2; ++spot) {
        if (connectionTarget_.targetGraphicOForSpot(spot).get() == &graphic && connectionTarget_.isAttachedAtSpot(spot))
            redisconnectFromGraphic(graphic, spot);
    }
}

// Forms a pair with reconnectToGraphic: each performs its change and registers the other, so undo
// and redo can alternate.
void CLVConnector::redisconnectFromGraphic(CLVGraphic &graphic, Index spot)
{
    // Taken before the end is cleared, since the undo step needs the whole record: graphic, tag,
    // index and lock.
    const ConnectionTargetInfo saved = connectionTarget_.loadTargetInfo(spot);
    connectionTarget_.setTargetInfo(ConnectionTargetInfo{}, spot);
    graphic.unRegisterConnectionFromGraphic(*this);
    registerConnectorUndo(*this, graphic, [spot, saved](CLVConnector &connector, CLVGraphic &target) {
        connector.reconnectToGraphic(target, spot, saved);
    });
}

void CLVConnector::reconnectToGraphic(CLVGraphic &graphic, Index spot, const ConnectionTargetInfo &info)
{
    // The graphic lists the connector again first, then the saved record goes back into the end
    // unchanged, including the index it had.
    graphic.reRegisterConnectionToGraphic(shared_from_this());
    connectionTarget_.setTargetInfo(info, spot);
    registerConnectorUndo(*this, graphic, [spot](CLVConnector &connector, CLVGraphic &target) {
        connector.redisconnectFromGraphic(target, spot);
    });
}

// Only the first end found on the graphic is released, the start before the end. A connector with
// both ends there needs a second call for the other one.
void CLVConnector::unRegisterConnectionToGraphic(CLVGraphic &graphic)
{
    for (Index spot = 0; spot < 2; ++spot) {
        if (connectionTarget_.targetGraphicOForSpot(spot).get() == &graphic && connectionTarget_.isAttachedAtSpot(spot)) {
            unRegisterConnectionToGraphicWithTargetIndex(graphic, connectionTarget_.targetIndexForSpot(spot), spot);
            return;
        }
    }
}

// Clears the connector's end only and leaves the graphic's list as it is. The index travels with
// the undo step, because detachSpot overwrites it with -1.
void CLVConnector::unRegisterConnectionToGraphicWithTargetIndex(CLVGraphic &graphic, Index targetIndex, Index spot)
{
    if (!ConnectionTargetEnds::validSpot(spot))
        return;
    registerConnectorUndo(*this, graphic, [targetIndex, spot](CLVConnector &connector, CLVGraphic &target) {
        connector.reRegisterStartConnectionToGraphic(target, targetIndex, spot);
    });
    detachSpot(spot);
}

void CLVConnector::reRegisterStartConnectionToGraphic(CLVGraphic &graphic, Index targetIndex, Index spot)
{
    if (!ConnectionTargetEnds::validSpot(spot))
        return;
    registerConnectorUndo(*this, graphic, [targetIndex, spot](CLVConnector &connector, CLVGraphic &target) {
        connector.unRegisterConnectionToGraphicWithTargetIndex(target, targetIndex, spot);
    });
    // Index and graphic are set before the graphic is asked to register the connector, so that it
    // finds a complete end if it reads it.
    connectionTarget_.setTargetIndex(targetIndex, spot);
    connectionTarget_.loadTargetGraphic(&graphic, spot);
    // A graphic that left the drawing may have let its registry go; it lists the connector again
    // so that the end follows it.
    const std::shared_ptr<CLVGraphic> self = shared_from_this();
    const CLVGraphic::GraphicList listed = graphic.connectedGraphics();
    // Looked up first so that a graphic which still lists the connector does not get it a second
    // time.
    if (std::find(listed.begin(), listed.end(), self) == listed.end())
        graphic.registerConnectionFromGraphic(self);
}

void CLVConnector::loadConnectionTargetPropertyList(const PlistDictionary &propertyList)
{
    // Read without an archive store, so this is for settings written out in full and not as an
    // index text into a file's store.
    connectionTarget_.loadPropertyListRepresentation(propertyList);
}

void CLVConnector::setTargetGraphicForSpot(const std::shared_ptr<CLVGraphic> &graphic, Index spot)
{
    // Changes only this side: the index stays as it was and the graphic is not told.
    // registerWithTargetGraphics completes the attachment.
    connectionTarget_.loadTargetGraphic(graphic.get(), spot);
}

// Tells the graphics of both ends about this connector without looking whether they list it
// already. It belongs after setConnectionTarget, which has taken the connector out of the old
// lists.
void CLVConnector::registerWithTargetGraphics()
{
    const std::shared_ptr<CLVGraphic> self = shared_from_this();
    for (Index spot = 0; spot < 2; ++spot) {
        if (const std::shared_ptr<CLVGraphic> graphic = connectionTarget_.targetGraphicOForSpot(spot))
            graphic->registerConnectionFromGraphic(self);
    }
}

// Brings the graphics' lists back in line with the ends, and can be called repeatedly because a
// graphic that already lists the connector is passed over.
void CLVConnector::establishConnectorConnections()
{
    CLVGraphic::establishConnections();
    const std::shared_ptr<CLVGraphic> self = shared_from_this();
    for (Index spot = 0; spot < 2; ++spot) {
        const std::shared_ptr<CLVGraphic> graphic = connectionTarget_.targetGraphicOForSpot(spot);
        if (!graphic)
            continue;
        const CLVGraphic::GraphicList listed = graphic->connectedGraphics();
        if (std::find(listed.begin(), listed.end(), self) == listed.end())
            graphic->registerConnectionFromGraphic(self);
    }
}

void CLVConnector::setGraphicDocument(CLVDocument *document)
{
    CLVPath::setGraphicDocument(document);
    // While the object is still being constructed no shared pointer owns it, and shared_from_this
    // would throw; the connections then wait for a later call.
    if (document && !weak_from_this().expired())
        establishConnectorConnections();
}

// Takes the connector out of the graphics' lists but keeps its ends, so that
// establishConnectorConnections can restore the links when it comes back to a document.
void CLVConnector::removeConnections()
{
    CLVGraphic::removeConnections();
    for (Index spot = 0; spot < 2; ++spot) {
        if (const std::shared_ptr<CLVGraphic> graphic = connectionTarget_.targetGraphicOForSpot(spot))
            graphic->unRegisterConnectionFromGraphic(*this);
    }
}

// Forgets the graphics and their tags for good. Unlike removeConnections it does not tell the
// graphics, and the indexes stay.
void CLVConnector::deleteConnections()
{
    CLVGraphic::deleteConnections();
    connectionTarget_.deleteConnections();
}

// Finishes the reading of a file: ends with an index but no graphic are looked up in the layer by
// tag. Ends that already have their graphic are left alone, so a repeated call does not look them
// up again.
void CLVConnector::registerConnectorWithLayer(CLVLayer *layer)
{
    if (!layer)
        return;
    const std::shared_ptr<CLVGraphic> self = shared_from_this();
    const CLVConnectorSpec &spec = connectionTarget_.connectorSpec();
    // Registration waits until both ends are settled, because a graphic may read the connector's
    // ends while it registers it.
    CLVGraphic *found[2] = {nullptr, nullptr};
    for (Index spot = 0; spot < 2; ++spot) {
        if (!connectionTarget_.isAttachedAtSpot(spot) || connectionTarget_.targetGraphicOForSpot(spot))
            continue;
        const QString tagString = connectionTarget_.targetGraphicTagStringForSpot(spot);
        if (tagString.isEmpty()) {
            connectionTarget_.loadTargetGraphic(nullptr, spot);
            continue;
        }
        CLVGraphic *graphic = layer->linkGraphicWithTagString(tagString);
        // A file's index below -1, or past the graphic's points, names a point the graphic does
        // not have: that end is detached where it stands rather than put anywhere.
        const Index index = connectionTarget_.targetIndexForSpot(spot);
        // For a graphic with 4 points the indexes 0 to 3 pass, while 4 or -2 detach the end. A tag
        // that leads back to the connector itself is refused as well, since it cannot follow its
        // own points.
        if (!graphic || graphic == this || index < 0 || index >= graphic->maxConnectionsForConnectorSpec(spec)) {
            detachSpot(spot);
            continue;
        }
        connectionTarget_.loadTargetGraphic(graphic, spot);
        found[spot] = graphic;
    }
    for (CLVGraphic *graphic : found) {
        if (graphic)
            graphic->registerConnectionFromGraphic(self);
    }
}

namespace {

// Within this an end lies on its connection point.
constexpr double kConnectionRepairDistance = 0.5;
// A distance this small ends the search for a new graphic.
constexpr double kConnectionRepairExact = 0.0001;

} // namespace

// Refuses a graphic that is itself attached to this connector, because the two would keep moving
// each other's ends. Only direct attachments are looked at; longer cycles are stopped by the depth
// count in finishEndSnap.
bool CLVConnector::connectionAllowedToGraphic(const CLVGraphic &graphic) const
{
    const QString &own = graphicTagString();
    // Ends are compared by tag string. A connector without a tag would match every detached end,
    // so the check is skipped for it.
    if (const auto *other = roleOf<ConnectionTargetRole>(&graphic); other && !own.isEmpty()) {
        const ConnectionTargetEnds ends = other->connectionTargetEnds();
        for (const Index spot : {ConnectionTargetEnds::kSourceSpot, ConnectionTargetEnds::kDestinationSpot}) {
            if (ends.loadTargetInfo(spot).graphicTagString == own)
                return false;
        }
    }
    return true;
}

// Repairs ends whose stored index no longer agrees with where the path lies. The path is taken as
// right and stays unmoved; only graphic and index change. For each end it tries the present point,
// then other points of the same graphic, then other graphics. An end for which nothing fits keeps
// its old attachment.
void CLVConnector::makeConnectionsConsistent(ConnectionRepairCandidates &candidates)
{
    const CLVConnectorSpec &spec = connectionTarget_.connectorSpec();
    // Text links keep their ends through the text areas they join.
    if (spec.connectorResolution() == CLVConnectorSpec::kTextLinkResolution || path().elementCount() == 0)
        return;
    const std::shared_ptr<CLVGraphic> self = shared_from_this();
    for (Index spot = 0; spot < 2; ++spot) {
        const std::shared_ptr<CLVGraphic> target = connectionTarget_.targetGraphicOForSpot(spot);
        if (!target || !connectionTarget_.isAttachedAtSpot(spot))
            continue;
        const Point end = endPointAtSpot(spot);
        if (distanceBetweenPoints(target->pointForConnectionIndex(connectionTarget_.targetIndexForSpot(spot), spec), end)
            <= kConnectionRepairDistance)
            continue;
        // On another point of the same graphic: any of its points qualifies.
        const Rect grown = rectInset(target->hiddenBounds(), -kConnectionRepairMargin, -kConnectionRepairMargin);
        if (rectContainsPoint(grown, end)) {
            CLVConnectorSpec anyPoint = spec;
            anyPoint.setDynamicSnapDistance(false);
            // The diagonal is the longest distance inside the grown box, so no point within the
            // box is ruled out for being too far. The distance check below then decides whether
            // the one found is close enough.
            anyPoint.setSnapDistance(rectDiagonalLength(grown));
            const Index found = target->connectionIndexNearestPoint(end, anyPoint, this);
            if (found != -1 && distanceBetweenPoints(target->pointForConnectionIndex(found, spec), end) < kConnectionRepairDistance) {
                connectionTarget_.setTargetIndex(found, spot);
                continue;
            }
        }
        // On a point of another graphic of the drawing.
        if (!graphicDocument())
            continue;
        std::shared_ptr<CLVGraphic> choice;
        Index choiceIndex = -1;
        double choiceDistance = std::numeric_limits<double>::infinity();
        candidates.visitAround(end, [&](const std::shared_ptr<CLVGraphic> &candidate) {
            if (candidate.get() == this || candidate == target)
                return false;
            const Index found = candidate->connectionIndexNearestPoint(end, spec, this);
            if (found == -1)
                return false;
            // Whether a connector may attach to the candidate is asked last: it reads both ends.
            const double distance = distanceBetweenPoints(candidate->pointForConnectionIndex(found, spec), end);
            // A tie keeps the candidate met first. With points at distances 3, 1 and 1 the second
            // one is chosen.
            if ((!choice || distance < choiceDistance) && connectionAllowedToGraphic(*candidate)) {
                choice = candidate;
                choiceIndex = found;
                choiceDistance = distance;
            }
            // Ends the visit at a practically exact hit. Before a first choice the distance is
            // infinite, so the search goes on.
            return choiceDistance < kConnectionRepairExact;
        });
        if (!choice)
            continue;
        const std::shared_ptr<CLVGraphic> otherEnd = connectionTarget_.targetGraphicOForSpot(0);
        if (choice != target && !(spot == 1 && target == otherEnd))
            target->unRegisterConnectionFromGraphic(*this);
        connectionTarget_.loadTargetGraphic(choice.get(), spot);
        connectionTarget_.setTargetIndex(choiceIndex, spot);
        if (choice != target)
            choice->registerConnectionFromGraphic(self);
    }
}

// Called before graphics are moved together with their connectors. An end on a moving graphic is
// locked so that it travels with the connector and is not re-snapped; the answer says whether that
// applied to either end.
bool CLVConnector::setMoveConnectionLocksWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    const auto moving = [&graphics](const std::shared_ptr<CLVGraphic> &target) {
        // An empty list means that every attached graphic counts as moving.
        return target && (graphics.empty() || std::find(graphics.begin(), graphics.end(), target) != graphics.end());
    };
    bool locked = false;
    for (Index spot = 0; spot < 2; ++spot) {
        if (!connectionTarget_.isAttachedAtSpot(spot) || !moving(connectionTarget_.targetGraphicOForSpot(spot)))
            continue;
        connectionTarget_.setMoveConnectionLock(true, spot);
        const Index other = CLVConnectionTarget::otherSpotForSpot(spot);
        // A free end has nothing to hold it back, so it is locked along. With the start on a moved
        // graphic and the end free, both locks are on and moveBy shifts the whole path; an end on
        // a graphic that stays put is not locked here.
        if (!connectionTarget_.isAttachedAtSpot(other))
            connectionTarget_.setMoveConnectionLock(true, other);
        locked = true;
    }
    return locked;
}

// Belongs after the move. An end whose lock stayed on would be left out by endSnapOffsets and no
// longer follow its graphic.
void CLVConnector::clearMoveConnectionLocks()
{
    connectionTarget_.setMoveConnectionLock(false, 0);
    connectionTarget_.setMoveConnectionLock(false, 1);
}

// Other settings can number a graphic's points differently, so an old index may name another
// place. Each attached end first gets the index, under the new settings, of the point nearest to
// it, and only then is it snapped there.
void CLVConnector::setConnectorSpec(const CLVConnectorSpec &spec)
{
    for (Index spot = 0; spot < 2; ++spot) {
        const std::shared_ptr<CLVGraphic> target = connectionTarget_.targetGraphicOForSpot(spot);
        if (!target || !connectionTarget_.isAttachedAtSpot(spot))
            continue;
        // Any point of the graphic qualifies: the one nearest where the end stands.
        CLVConnectorSpec anyPoint = spec;
        anyPoint.setDynamicSnapDistance(false);
        anyPoint.setSnapDistance(rectDiagonalLength(target->hiddenBounds()));
        const Index found = target->connectionIndexNearestPoint(endPointAtSpot(spot), anyPoint, this);
        // When the graphic offers no point under the new settings, the old index is kept and the
        // end stays attached.
        if (found != -1)
            connectionTarget_.setTargetIndex(found, spot);
    }
    connectionTarget_.setConnectorSpec(spec);
    // Must follow the storing of the settings, since the snap asks the graphics for their points
    // with the stored ones.
    snapConnectorEnds();
}

void CLVConnector::attachSpot(Index spot, CLVGraphic &graphic, Index index)
{
    // The end is set before the graphic registers the connector: a group hands a text link on
    // to the member that its end's index names, which it reads from this end.
    connectionTarget_.loadTargetGraphic(&graphic, spot);
    connectionTarget_.setTargetIndex(index, spot);
    graphic.registerConnectionFromGraphic(shared_from_this());
}

// Leaves the graphic's list and the move lock untouched; a caller that needs the graphic to forget
// the connector has to tell it separately.
void CLVConnector::detachSpot(Index spot)
{
    connectionTarget_.loadTargetGraphic(nullptr, spot);
    connectionTarget_.setTargetIndex(-1, spot);
}

Point CLVConnector::endPointAtSpot(Index spot) const
{
    const Index n = path().elementCount();
    // An empty path has no ends, and the origin stands in for them. Callers for which that matters
    // check the element count first.
    if (n == 0)
        return {};
    return pointForPathIndex(spot == 0 ? 0 : n - 1);
}

// --- moving ends ------------------------------------------------------------------------------

bool CLVConnector::moveConnectionAppliesAtIndex(Index index) const
{
    return path().elementCount() > 0 && (index == 0 || index == lastPointIndex());
}

// Answers whether a point moves as part of a locked move, in which case movePointAtIndex leaves
// the attachment alone. A lock on a free end does not count here.
bool CLVConnector::moveConnectionLockAppliesAtIndex(Index index) const
{
    if (path().elementCount() == 0)
        return false;
    const auto lockedAt = [this](Index spot) {
        return connectionTarget_.isAttachedAtSpot(spot) && connectionTarget_.moveConnectionLockForSpot(spot);
    };
    if (index == 0)
        return lockedAt(0);
    if (index == lastPointIndex())
        return lockedAt(1);
    // A point between the ends counts as locked only when both ends are.
    return lockedAt(0) && lockedAt(1);
}

Index CLVConnector::connectionIndexWithTargetGraphic(CLVGraphic &graphic, Point wanted, Index)
{
    // The unnamed last parameter carries the index the end holds now; the choice here depends on
    // distance alone.
    return graphic.connectionIndexNearestPoint(wanted, connectionTarget_.connectorSpec(), this);
}

// Finds the graphic an end should attach to near the wanted place. The list is walked from its
// back, and *index is written only together with a choice, so it keeps the caller's value when
// null is returned.
std::shared_ptr<CLVGraphic> CLVConnector::chooseConnectionCandidate(Point wanted, Index spot, Index *index)
{
    CLVDocument *document = graphicDocument();
    CLVLayer *layer = graphicLayer();
    if (!document && !layer)
        return nullptr;
    const CLVConnectorSpec &spec = connectionTarget_.connectorSpec();
    const Index otherSpot = CLVConnectionTarget::otherSpotForSpot(spot);
    const std::shared_ptr<CLVGraphic> other = connectionTarget_.targetGraphicOForSpot(otherSpot);
    std::shared_ptr<CLVGraphic> choice;
    double choiceDistance = std::numeric_limits<double>::infinity();
    bool keepChoice = false;
    // The graphics that take part in selection (guides left out); a connector outside a drawing
    // looks at its layer.
    const CLVGraphic::GraphicList graphics =
        document ? document->graphicsForSelectionCheckIncludeGuides(false) : layer->graphics();
    // The nearest point wins, except that a plain connector yields to the next graphic of another
    // kind even if that is farther away. Met in the order connector at 1, shape at 6, shape at 2,
    // the first shape is taken and the search ends. Without the connector the shape at 2 would
    // win.
    for (auto it = graphics.rbegin(); it != graphics.rend() && !keepChoice; ++it) {
        const std::shared_ptr<CLVGraphic> &candidate = *it;
        if (candidate.get() == this || !connectionAllowedToGraphic(*candidate))
            continue;
        const Index found = candidate->connectionIndexNearestPoint(wanted, spec, this);
        // Never the very point the other end holds on the same graphic.
        if (found == -1 || (candidate == other && found == connectionTarget_.targetIndexForSpot(otherSpot)))
            continue;
        const Point at = candidate->pointForConnectionIndex(found, spec);
        const double distance = std::hypot(at.x - wanted.x, at.y - wanted.y);
        if (!choice) {
            choice = candidate;
        } else if (isExactlyPlainConnector(*choice)) {
            // A plain connector gives way to the first graphic of another kind, which then stays.
            if (isExactlyPlainConnector(*candidate))
                continue;
            choice = candidate;
            keepChoice = true;
        } else if (isExactlyPlainConnector(*candidate) || distance >= choiceDistance) {
            // At equal distance the graphic met earlier, the one later in the list, is kept.
            continue;
        } else {
            choice = candidate;
        }
        *index = found;
        choiceDistance = distance;
    }
    return choice;
}

// Moves an end and decides its attachment on the way. The order is the graphic it is on, then the
// best other candidate, then free. On return *vector holds the movement asked of the path, not the
// one the caller wanted. Inner points and locked ends take the path's plain move.
void CLVConnector::movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    if (!vector || moveConnectionLockAppliesAtIndex(index) || !moveConnectionAppliesAtIndex(index)) {
        CLVPath::movePointAtIndex(index, vector, modifierFlags);
        return;
    }
    const Index spot = index == lastPointIndex() ? 1 : 0;
    // A plain end goes to the connection point, never to the grid.
    GridPairHost *grid = !gridSnapAppliesAtIndex(index) && graphicController() ? graphicController()->gridPair() : nullptr;
    // The grid's snap state is taken away for the duration of the move and put back at the end, so
    // that it cannot pull the end off the connection point.
    const std::uint32_t snapState = grid ? grid->returnAndClearSnapState() : 0;
    const Point current = endPointAtSpot(spot);
    Point wanted = current + *vector;
    const CLVConnectorSpec &spec = connectionTarget_.connectorSpec();
    bool placed = false;
    if (const std::shared_ptr<CLVGraphic> target = connectionTarget_.targetGraphicOForSpot(spot)) {
        const Index found = connectionIndexWithTargetGraphic(*target, wanted, connectionTarget_.targetIndexForSpot(spot));
        if (found != -1) {
            connectionTarget_.setTargetIndex(found, spot);
            // With the end at (100, 50) and a vector of (8, 0) the wanted place is (108, 50). If
            // the graphic's nearest point is (110, 52), the end goes there and the vector becomes
            // (10, 2).
            wanted = target->pointForConnectionIndex(found, spec);
            placed = true;
        } else {
            // The end was pulled out of reach of its graphic. The end itself still names that
            // graphic until attachSpot or detachSpot below replaces it.
            target->unRegisterConnectionFromGraphic(*this);
        }
    }
    if (!placed) {
        Index found = -1;
        if (const std::shared_ptr<CLVGraphic> choice = chooseConnectionCandidate(wanted, spot, &found)) {
            attachSpot(spot, *choice, found);
            wanted = choice->pointForConnectionIndex(found, spec);
        } else {
            detachSpot(spot);
        }
    }
    *vector = wanted - current;
    // The path's own version is called, because the attachment is already decided and this method
    // would decide it again.
    CLVPath::movePointAtIndex(index, vector, modifierFlags);
    if (grid)
        grid->restoreSnapState(snapState);
}

// Starts a connector where the mouse went down. Both points are laid on the press, and the search
// for an attachment is run on the second one and then handed to the first.
std::unique_ptr<CLVMouseTrail> CLVConnector::firstPointBez(Point point)
{
    bezPath().moveTo(point);
    bezPath().lineTo(point);
    // A move by nothing still runs the search in movePointAtIndex, which is what attaches the
    // point to a graphic under the press.
    Point stay{};
    movePointAtIndex(1, &stay, 0);
    const BezierPath &drawn = path();
    if (drawn.elementCount() == 2 && drawn.elementAt(0) == PathElement::MoveTo && drawn.elementAt(1) == PathElement::LineTo) {
        // The attachment found under the press belongs to the start; the end is free again.
        connectionTarget_.setTargetInfo(connectionTarget_.loadTargetInfo(1), 0);
        detachSpot(1);
        Point toEnd = pointForPathIndex(1) - pointForPathIndex(0);
        // The second point may have jumped to a connection point, and the first is brought to the
        // same place. The path's own move is used so that the start keeps the attachment it was
        // just given.
        CLVPath::movePointAtIndex(0, &toEnd, 0);
    }
    didChange();
    return std::make_unique<CLVMouseTrail>();
}

// Continues the drag: the last point follows the mouse and may attach to graphics or let go of
// them at each step. It needs the two points that firstPointBez laid.
void CLVConnector::createWithPoint(CLVMouseTrail *trail, Point point)
{
    if (!trail || path().elementCount() < 2)
        return;
    trail->setPathConstraint(pathConstraint());
    trail->addPoint(point, bezPath());
    // Read after addPoint, which is given the path itself; an index or vector taken earlier could
    // be out of date.
    const Index last = lastPointIndex();
    Point vector = point - pointForPathIndex(last);
    movePointAtIndex(last, &vector, 0);
}

// Computes how far each end lies from its connection point, without moving anything. Free and
// locked ends give zero. An end at (200, 80) whose point is at (205, 80) gives (5, 0), and the
// answer is true as soon as one offset is not zero.
bool CLVConnector::endSnapOffsets(Point offsets[2]) const
{
    const CLVConnectorSpec &spec = connectionTarget_.connectorSpec();
    const Point zero{};
    for (Index spot = 0; spot < 2; ++spot) {
        offsets[spot] = zero;
        const std::shared_ptr<CLVGraphic> target = connectionTarget_.targetGraphicOForSpot(spot);
        if (!target || !connectionTarget_.isAttachedAtSpot(spot) || connectionTarget_.moveConnectionLockForSpot(spot))
            continue;
        offsets[spot] = target->pointForConnectionIndex(connectionTarget_.targetIndexForSpot(spot), spec)
                      - endPointAtSpot(spot);
    }
    return !(offsets[0] == zero && offsets[1] == zero);
}

// The common closing steps after ends were moved: cached bounds and effects are dropped before
// others are told, so that they do not work with the old shape.
void CLVConnector::finishEndSnap()
{
    invalidateBounds();
    clearEffects();
    // The test lets depths 0, 1 and 2 through, so at most three of these notifications nest for
    // one connector. The count is raised only around the call and is back at its old value
    // afterwards.
    if (snapRecursionDepth_ <= kConnectorSnapRecursionLimit) {
        ++snapRecursionDepth_;
        notifyConnectedGraphicsOfChange();
        --snapRecursionDepth_;
    }
    GraphicViewHost *view = graphicView();
    if (view)
        view->invalidateGraphic(*this);
    // The drawer and the rulers follow the one graphic they show; while the window holds its
    // size syncs off, the graphic being resized tells them itself when it is done.
    const DocumentControllerHost *controller = graphicController();
    if (view && view->selectedGraphics().size() == 1 && !(controller && controller->sizeHoldOffSync()))
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification),
                                                                 graphicDocument());
    didChange();
}

// Brings the attached ends to where their graphics' points are now. When they lie there already it
// returns without notifying, which also lets a chain of connected graphics come to rest.
void CLVConnector::snapConnectorEnds()
{
    if (path().elementCount() == 0)
        return;
    Point offsets[2];
    if (!endSnapOffsets(offsets))
        return;
    // Asked for before the move so that the area the connector leaves is drawn again;
    // finishEndSnap asks again for the new place.
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
    const Point zero{};
    for (Index spot = 0; spot < 2; ++spot) {
        // The path's own move keeps the attachment as it is. This class's version would search for
        // a connection point and might choose another.
        if (!(offsets[spot] == zero))
            CLVPath::movePointAtIndex(spot == 0 ? 0 : lastPointIndex(), &offsets[spot], 0);
    }
    finishEndSnap();
}

// Shifts the whole path when both ends are free or both are locked. Otherwise attached ends stay
// on their graphics and only the points that are free to move are shifted.
void CLVConnector::moveBy(double dx, double dy)
{
    const bool startAttached = connectionTarget_.isAttachedAtSpot(0);
    const bool endAttached = connectionTarget_.isAttachedAtSpot(1);
    const bool bothLocked = connectionTarget_.moveConnectionLockForSpot(0) && connectionTarget_.moveConnectionLockForSpot(1);
    if ((!startAttached && !endAttached) || bothLocked) {
        CLVPath::moveBy(dx, dy);
        return;
    }
    // With last index 3 and only the start attached, points 1 to 3 move; with both ends attached,
    // 1 and 2. A straight line attached at both ends gives first 1 and last 0, so nothing moves.
    const Index first = startAttached ? 1 : 0;
    const Index last = endAttached ? lastPointIndex() - 1 : lastPointIndex();
    for (Index index = first; index <= last; ++index) {
        Point vector{dx, dy};
        CLVPath::movePointAtIndex(index, &vector, 0);
    }
    invalidateBounds();
}

// Turns the direction around without moving the line. The end records are exchanged along with the
// points, so each graphic still holds the same place; its list needs no change.
void CLVConnector::reverseConnectorPath()
{
    setBezPath(velloran::reversePath(path()));
    // Saved first, because the next line overwrites spot 0.
    const ConnectionTargetInfo start = connectionTarget_.loadTargetInfo(0);
    connectionTarget_.setTargetInfo(connectionTarget_.loadTargetInfo(1), 0);
    connectionTarget_.setTargetInfo(start, 1);
    invalidateBounds();
}

// --- questions --------------------------------------------------------------------------------

double CLVConnector::computeDistanceToPoint(Point point)
{
    // An empty path is infinitely far away, so it cannot win a search for the nearest graphic. The
    // result is also kept in reportedDistance_.
    reportedDistance_ = path().isEmpty() ? std::numeric_limits<double>::infinity() : nearestDistanceToPoint(point);
    return reportedDistance_;
}

bool CLVConnector::isMasterGraphic() const
{
    // A connector attached at either end depends on another graphic's position, so only one with
    // two free ends counts.
    return !connectionTarget_.isAttachedAtSpot(0) && !connectionTarget_.isAttachedAtSpot(1);
}

Rect CLVConnector::generateSelectedBounds()
{
    Rect bounds = CLVPath::generateSelectedBounds();
    if (connectionTarget_.isAttachedAtSpot(0) || connectionTarget_.isAttachedAtSpot(1)) {
        // A half handle width of 5 adds 1 on each side, so the box becomes 2 wider and 2 higher.
        // The grown box is stored again because the path's version worked without the growth.
        const double grow = 0.2 * halfHandleWidth();
        bounds = Rect{{bounds.origin.x - grow, bounds.origin.y - grow},
                      {bounds.size.width + 2 * grow, bounds.size.height + 2 * grow}};
        setSelectedBounds(bounds);
    }
    return bounds;
}

// --- archive ----------------------------------------------------------------------------------

PlistDictionary CLVConnector::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVPath::propertyListWith(writing);
    // The entry is written even for a connector with two free ends, since it carries the connector
    // settings too.
    propertyList.insert(QString::fromLatin1(kConnectorTargetInfoKey), connectionTarget_.propertyListRepresentation(archiveStoreRef()));
    return propertyList;
}

void CLVConnector::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVPath::loadPropertyListRepresentation(propertyList);
    const QString key = QString::fromLatin1(kConnectorTargetInfoKey);
    // An entry that is no dictionary is passed over and the ends stay as they were. Those that are
    // read have tags only and wait for registerConnectorWithLayer.
    if (propertyList.contains(key) && propertyList.value(key).isDictionary())
        connectionTarget_.loadPropertyListRepresentation(propertyList.value(key).toDictionary(), archiveStoreRef());
}

// Follows a graphic whose tag was changed or which was replaced. The index stays, so the end holds
// the same point number on the new graphic, and the graphic is not told of the connector here.
void CLVConnector::changeReferencesWithTagString(const QString &oldTagString, std::uint32_t newTag,
                                                 const QString &newTagString, const std::shared_ptr<CLVGraphic> &newGraphic)
{
    CLVPath::changeReferencesWithTagString(oldTagString, newTag, newTagString, newGraphic);
    for (const Index spot : {ConnectionTargetEnds::kSourceSpot, ConnectionTargetEnds::kDestinationSpot}) {
        // Free ends have an empty tag, so an empty old tag would match them and attach them to the
        // new graphic.
        if (oldTagString.isEmpty() || connectionTarget_.targetGraphicTagStringForSpot(spot) != oldTagString)
            continue;
        connectionTarget_.setTargetGraphicTagString(newTagString, spot);
        connectionTarget_.setTargetGraphicO(newGraphic, spot);
    }
}

// Detaches the ends whose tag is not among the valid ones, so that no end keeps naming a graphic
// that is gone. The index is set to -1 as well, as the end would otherwise still count as
// attached.
void CLVConnector::cleanDanglineConnectionsWithValidTagStrings(const std::vector<QString> &validTagStrings)
{
    CLVPath::cleanDanglineConnectionsWithValidTagStrings(validTagStrings);
    for (const Index spot : {ConnectionTargetEnds::kSourceSpot, ConnectionTargetEnds::kDestinationSpot}) {
        const QString tagString = connectionTarget_.targetGraphicTagStringForSpot(spot);
        if (tagString.isEmpty()
            || std::find(validTagStrings.begin(), validTagStrings.end(), tagString) != validTagStrings.end())
            continue;
        connectionTarget_.setTargetGraphicO(nullptr, spot);
        connectionTarget_.setTargetGraphicTagString(QString(), spot);
        connectionTarget_.setTargetIndex(-1, spot);
    }
}

bool CLVConnector::requiresConnectionCheck() const
{
    // A tag is enough to ask for the check, whether or not its graphic has been found yet.
    return CLVPath::requiresConnectionCheck()
           || !connectionTarget_.targetGraphicTagStringForSpot(ConnectionTargetEnds::kSourceSpot).isEmpty()
           || !connectionTarget_.targetGraphicTagStringForSpot(ConnectionTargetEnds::kDestinationSpot).isEmpty();
}

// Replaces both ends in one undoable step: the new target is corrected first, then exchanged, then
// the path is snapped to it. The corrected target is what the undo step records. With resnap each
// end takes the point nearest to where it stands instead of the index given.
void CLVConnector::setConnectionTargetWithUndo(const CLVConnectionTarget &newTarget, bool resnap)
{
    // Copied before anything changes, since the undo step has to bring back this state. Both
    // copies leave the move locks off, so the snap below is not held back.
    const CLVConnectionTarget old = connectionTarget_.copyConnectionTarget();
    CLVConnectionTarget target = newTarget.copyConnectionTarget();
    const CLVConnectorSpec &spec = target.connectorSpec();
    for (Index spot = 0; spot < 2; ++spot) {
        const std::shared_ptr<CLVGraphic> graphic = target.targetGraphicOForSpot(spot);
        if (!graphic || !target.isAttachedAtSpot(spot))
            continue;
        const Index count = graphic->maxConnectionsForConnectorSpec(spec);
        const Index index = target.targetIndexForSpot(spot);
        // A point the graphic does not have: its last one (a stray negative index too).
        if (count > 0 && (index >= count || index < 0))
            target.setTargetIndex(count - 1, spot);
    }
    // Two ends on one point of one graphic would make a connector of no length.
    const std::shared_ptr<CLVGraphic> start = target.targetGraphicOForSpot(0);
    // If both ends name point 0 the end goes to point 1; if both name point 3 it goes to point 0.
    if (start && start == target.targetGraphicOForSpot(1) && target.isAttachedAtSpot(0)
        && target.targetIndexForSpot(0) == target.targetIndexForSpot(1))
        target.setTargetIndex(target.targetIndexForSpot(0) == 0 ? 1 : 0, 1);
    // Filled only for ends attached in the new target of a path that has points. The others stay
    // empty, and the undo step then does not move them.
    std::optional<Point> oldEnds[2];
    for (Index spot = 0; spot < 2; ++spot) {
        const std::shared_ptr<CLVGraphic> graphic = target.targetGraphicOForSpot(spot);
        if (!graphic || !target.isAttachedAtSpot(spot) || path().elementCount() == 0)
            continue;
        oldEnds[spot] = endPointAtSpot(spot);
        if (!resnap)
            continue;
        // Any point of the graphic qualifies: the one nearest where the end stands.
        CLVConnectorSpec anyPoint = spec;
        anyPoint.setDynamicSnapDistance(false);
        anyPoint.setSnapDistance(rectDiagonalLength(graphic->hiddenBounds()));
        const Index nearest = graphic->connectionIndexNearestPoint(*oldEnds[spot], anyPoint, this);
        if (nearest != -1)
            target.setTargetIndex(nearest, spot);
    }
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
    // The order matters when a graphic is in both the old and the new target: it drops the
    // connector first and lists it again afterwards. The other way round it would end up without
    // it.
    setConnectionTarget(target);
    registerWithTargetGraphics();
    snapConnectorEnds();
    didChange();
    std::optional<Point> newEnds[2];
    for (Index spot = 0; spot < 2; ++spot) {
        // Read after the snap, so that the difference to the old place is what undo has to take
        // back.
        if (oldEnds[spot])
            newEnds[spot] = endPointAtSpot(spot);
    }
    invalidateEndGraphics(old);
    // The old state goes first because it is what undo returns to. If the start went from (10, 10)
    // to (30, 10), the step moves it by (-20, 0).
    registerTargetSwap(old, target.copyConnectionTarget(), oldEnds[0], newEnds[0], oldEnds[1], newEnds[1]);
}

void CLVConnector::invalidateEndGraphics(const CLVConnectionTarget &other) const
{
    GraphicViewHost *view = graphicView();
    if (!view)
        return;
    for (Index spot = 0; spot < 2; ++spot) {
        // Graphics of both the present and the other target are redrawn, as one side has gained a
        // connector and the other has lost it.
        for (const CLVConnectionTarget *ends : {&connectionTarget_, &other}) {
            if (const std::shared_ptr<CLVGraphic> graphic = ends->targetGraphicOForSpot(spot))
                view->invalidateGraphic(*graphic);
        }
    }
}

void CLVConnector::registerTargetSwap(const CLVConnectionTarget &target, const CLVConnectionTarget &other,
                                      std::optional<Point> newStart, std::optional<Point> oldStart,
                                      std::optional<Point> newEnd, std::optional<Point> oldEnd)
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    // Targets and points are captured as copies, so later edits cannot change what the step
    // restores. The connector is held weakly, and a deleted one makes the step do nothing.
    document->undoManager().registerUndo(this, [weak = weak_from_this(), target, other, newStart, oldStart, newEnd, oldEnd] {
        if (auto connector = std::dynamic_pointer_cast<CLVConnector>(weak.lock()))
            connector->swapWithUndoConnectorTarget(target, other, newStart, oldStart, newEnd, oldEnd);
    });
}

void CLVConnector::swapWithUndoConnectorTarget(const CLVConnectionTarget &target, const CLVConnectionTarget &other,
                                               std::optional<Point> newStart, std::optional<Point> oldStart,
                                               std::optional<Point> newEnd, std::optional<Point> oldEnd)
{
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
    const Index n = path().elementCount();
    // The vector is the difference of the two recorded places and is applied to where the end is
    // now. If either place is missing the end stays where it is.
    if (n > 0 && newStart && oldStart) {
        Point vector = *newStart - *oldStart;
        movePointAtIndex(0, &vector, 0);
    }
    if (n > 0 && newEnd && oldEnd) {
        Point vector = *newEnd - *oldEnd;
        movePointAtIndex(lastPointIndex(), &vector, 0);
    }
    // Must come after the moves: movePointAtIndex may have attached the ends to whatever lay
    // nearby, and this puts the recorded target in place of that. The graphics picked up on the
    // way are told to drop the connector.
    setConnectionTarget(target.copyConnectionTarget());
    registerWithTargetGraphics();
    didChange();
    invalidateEndGraphics(other);
    // The opposite swap, so that undo and redo alternate without end.
    registerTargetSwap(other, target, oldStart, newStart, oldEnd, newEnd);
    // An open details drawer would otherwise go on showing the ends from before the swap.
    if (DocumentControllerHost *controller = graphicController(); controller && controller->graphicDetailsDrawerOpen())
        controller->requestGDetailsDrawerSync();
}

void CLVConnector::setConnectionTargetEndsWithUndo(const ConnectionTargetEnds &ends, bool resnap)
{
    // The bare ends are wrapped into a full target, so that they get the same correction and the
    // same undo step.
    setConnectionTargetWithUndo(CLVConnectionTarget(ends), resnap);
}

} // namespace velloran
