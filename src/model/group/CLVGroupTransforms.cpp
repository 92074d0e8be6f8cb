// A group under the commands that move, transform, flip, morph or reverse graphics: the work is
// passed on to the members, and the group's own rectangles follow a move without being
// regenerated. Also the capability answers that commands and palettes read from the members.
#include "model/group/CLVGroup.h"

#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/hosts/MoveServiceRoles.h"

#include <QScopeGuard>

#include <algorithm>

namespace velloran {

namespace {

// The two limits must match the cases of flippedPoint, which returns the point unchanged for any
// other code; flipWithFlipSpec turns such codes away before it gets there.
constexpr int kFirstFlipSpec = 1;
constexpr int kLastFlipSpec = 5;

bool livesInsideAnotherGraphic(const CLVGraphic &graphic)
{
    // Graphics without the role count as free-standing, and so does text that has no container.
    const auto *text = graphic.role<TextContainmentRole>();
    return text && text->containingGraphic();
}

// Where a flip about c takes the point m (y grows downwards: code 3 turns right into down).
Point flippedPoint(int flipSpec, Point m, Point c)
{
    // With centre (10, 10) and point (13, 10), code 1 gives (7, 10), code 2 leaves (13, 10), code
    // 3 gives (10, 13), code 4 gives (10, 7) and code 5 gives (7, 10).
    switch (flipSpec) {
    case 1: return {2 * c.x - m.x, m.y};
    case 2: return {m.x, 2 * c.y - m.y};
    case 3: return {c.x - (m.y - c.y), c.y + (m.x - c.x)};
    case 4: return {c.x + (m.y - c.y), c.y - (m.x - c.x)};
    case 5: return {2 * c.x - m.x, 2 * c.y - m.y};
    default: return m;
    }
}

// Makes an empty group through the class record of the given one, so a special kind of group is
// replaced by its own kind. The result is null when the class has no maker or makes something that
// is not a group, and the cast is done only after that check.
std::shared_ptr<CLVGroup> newGroupOfClass(const CLVGroup &group)
{
    const CLVGraphicClass &graphicClass = group.graphicClass();
    std::shared_ptr<CLVGraphic> made = graphicClass.make ? graphicClass.make() : nullptr;
    return CLVGroup::asGroup(made.get()) ? std::static_pointer_cast<CLVGroup>(made) : nullptr;
}

// Is true for an empty list, so an empty group answers yes to every capability that is tested this
// way.
template <class Test>
bool everyMember(const CLVGraphic::GraphicList &members, Test test)
{
    return std::all_of(members.begin(), members.end(), [&test](const auto &member) { return test(*member); });
}

// Connector members let go of graphics outside the group, which do not move with them.
void cleanConnectorMember(CLVGroup &group, CLVGraphic &member)
{
    if (member.isConnector())
        group.cleanConnectorForGroupModification(member);
}

} // namespace

// --- transforms and moves ----------------------------------------------------------------------------

void CLVGroup::transformGraphic(const CLVAffineTrans &transform)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        // The connector is released before it is transformed; still attached, it would be tied to
        // a graphic that stays where it is.
        cleanConnectorMember(*this, *member);
        member->transformGraphic(transform);
    }
}

void CLVGroup::transformGraphicTransformProperties(const CLVAffineTrans *transform, std::uint32_t transformProperties)
{
    // An identity or a pure move needs no special treatment by the members and goes to the base
    // class. classForTransformProperties tests the same two bits, so the two conditions must stay
    // alike.
    if (transformProperties & (kTransformPropertyIdentity | kTransformPropertyPureTranslation)) {
        CLVGraphic::transformGraphicTransformProperties(transform, transformProperties);
        return;
    }
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        cleanConnectorMember(*this, *member);
        member->transformGraphicTransformProperties(transform, transformProperties);
    }
}

// Null means that the group can take the transform as it is. One member that names a class for
// itself is enough to make the group answer with its own class name.
const char *CLVGroup::classForTransformProperties(std::uint32_t transformProperties) const
{
    if (transformProperties & (kTransformPropertyIdentity | kTransformPropertyPureTranslation))
        return nullptr;
    const bool membersTakeIt = everyMember(groupArray_, [transformProperties](const CLVGraphic &member) {
        return member.classForTransformProperties(transformProperties) == nullptr;
    });
    return membersTakeIt ? nullptr : graphicClass().name;
}

void CLVGroup::transformGraphicAndGradientFill(const CLVAffineTrans &transform, bool includeShadow)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        cleanConnectorMember(*this, *member);
        member->transformGraphicAndGradientFill(transform, includeShadow);
    }
    // Comes after the loop, when the members have their new shape, so that no effect built from
    // the old one is kept on the group.
    clearEffects();
}

bool CLVGroup::applyMorphMethod(const MorphMethodScaling &morph)
{
    bool changed = false;
    // The call stands before the or: written the other way round, the first member that changed
    // would keep all later members from being morphed.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        changed = member->applyMorphMethod(morph) || changed;
    return changed;
}

void CLVGroup::moveBy(double dx, double dy)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        cleanConnectorMember(*this, *member);
        member->moveBy(dx, dy);
    }
}

void CLVGroup::didMoveWithVector(double dx, double dy)
{
    // The false selects the full version, which also gathers the walls joined to the members and
    // checks their ends afterwards; didMoveWithDrawing leaves that out.
    didMoveMembers(dx, dy, false);
}

void CLVGroup::didMoveWithDrawing(double dx, double dy)
{
    didMoveMembers(dx, dy, true);
}

void CLVGroup::didMoveMembers(double dx, double dy, bool withDrawing)
{
    // Without valid geometric bounds the next read regenerates everything.
    if (!hiddenBoundsValid())
        return;

    // Members told of the move must not snap on their own; the switches come back on every way
    // out.
    DocumentControllerHost *controller = graphicDocument() ? graphicController() : nullptr;
    GridPairHost *snapState = controller ? controller->gridPair() : nullptr;
    // The switches are read and cleared in one step, and the saved value goes back through the
    // guard. Without a document or controller there is nothing to save, and the guard does
    // nothing.
    const std::uint32_t savedSnapState = snapState ? snapState->returnAndClearSnapState() : 0;
    const auto restoreSnap = qScopeGuard([snapState, savedSnapState] {
        if (snapState)
            snapState->restoreSnapState(savedSnapState);
    });

    GraphicList walls;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        // Must come before the member hears of the move: a nested group without valid bounds would
        // return at once from this same method and pass nothing on to its members.
        member->makeBoundsValid();
        // Text inside another graphic is moved by that graphic.
        if (!livesInsideAnotherGraphic(*member)) {
            if (withDrawing)
                member->didMoveWithDrawing(dx, dy);
            else
                member->didMoveWithVector(dx, dy);
        }
        // During a move with drawing no walls are collected, so the loop over walls further down
        // has nothing to do.
        if (withDrawing)
            continue;
        // No point is given, so the question is not limited to one place. A member may answer with
        // no list at all, which is different from an empty one.
        if (std::optional<GraphicList> mates = member->wallMateGraphicsAtPoint(std::nullopt))
            walls.insert(walls.end(), mates->begin(), mates->end());
    }

    // The members have moved or dropped their own effects already; this drops the group's.
    clearEffects();
    // The stored rectangles are shifted by the same vector as the members, which saves working
    // them out again from every member.
    moveBoundsWithVector(dx, dy);
    notifyConnectedGraphicsOfChange();

    // Done after the loop, when every member is in its new place; checked earlier, a wall could be
    // compared with a mate that has yet to move. Both ends are checked, because either may be
    // joined.
    for (const std::shared_ptr<CLVGraphic> &wall : walls) {
        if (auto *path = roleOf<WallPathRole>(wall.get())) {
            path->checkMateWallEndsWithKeyPoint(path->startWallPoint());
            path->checkMateWallEndsWithKeyPoint(path->endWallPoint());
        }
    }

    CLVDocument *document = graphicDocument();
    GraphicInspectorHost *inspector = visibleGraphicInspector(document);
    if (inspector) {
        CLVLayer *layer = graphicLayer();
        // Two rows are refreshed: the one for the layer, which shows its graphics, and the one for
        // this group.
        inspector->invalidateGRecWithDocument(document, layer, layer, QString::fromLatin1(kInspectorPropertyDrawGraphic),
                                              false);
        inspector->invalidateGRecWithDocument(document, layer, this, QString::fromLatin1(kInspectorPropertyFirst), false);
    }
}

void CLVGroup::didChange()
{
    {
        // The inner block sets how long synchronising is held off. Its locals end in reverse
        // order, so the member-change marker goes first and the hold-off is popped after it, both
        // before the group reports its own change.
        DocumentControllerHost *controller = graphicController();
        SyncHoldOffRole *holdOff = controller ? controller->asSyncHoldOffRole() : nullptr;
        if (holdOff)
            holdOff->pushWithUndoHoldOffSync(HoldOffLevel::Full);
        // The guard pops exactly when a push was made, even if a member leaves the loop by an
        // exception.
        const auto pop = qScopeGuard([holdOff] {
            if (holdOff)
                holdOff->popWithUndoHoldOffSync();
        });
        const GroupMemberChange asMembers;
        for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
            member->didChange();
    }
    // Runs outside the block, so the group's own change is reported once, with the hold-off
    // released and the member marker gone.
    CLVGraphic::didChange();
}

std::optional<CLVGraphic::GraphicList> CLVGroup::wallMateGraphicsAtPoint(std::optional<Point> point)
{
    // Stays without a value until some member gives a list, so callers can tell that no member
    // answered from an answer that names no walls.
    std::optional<GraphicList> walls;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        std::optional<GraphicList> mates = member->wallMateGraphicsAtPoint(point);
        if (!mates)
            continue;
        if (!walls)
            walls.emplace();
        walls->insert(walls->end(), mates->begin(), mates->end());
    }
    return walls;
}

// --- flips and reversal --------------------------------------------------------------------------------

bool CLVGroup::flipRequiesSwap(int flipSpec) const
{
    // One member that has to be replaced forces the whole group onto the copying path in
    // flipWithFlipSpec.
    return std::any_of(groupArray_.begin(), groupArray_.end(),
                       [flipSpec](const auto &member) { return member->flipRequiesSwap(flipSpec); });
}

void CLVGroup::flipPatternWithFlipSpec(int flipSpec)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (member->patternIsOn())
            member->flipPatternWithFlipSpec(flipSpec);
    }
}

std::shared_ptr<CLVGraphic> CLVGroup::flipWithFlipSpec(int flipSpec)
{
    // Returning the group itself means that it was changed in place or could not be flipped; a
    // different graphic is a replacement for the caller to put in.
    std::shared_ptr<CLVGraphic> self = weak_from_this().lock();
    if (flipSpec < kFirstFlipSpec || flipSpec > kLastFlipSpec)
        return self;
    // Read before any member is touched, since the centre would shift while the members are being
    // flipped.
    const Point c = nativeCenterGraphic();

    if (!flipRequiesSwap(flipSpec)) {
        const CLVAffineTrans flip = flipTransformWithFlipSpec(flipSpec, c);
        for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
            cleanConnectorMember(*this, *member);
            // The transform takes the shape and gradient along but not the pattern, which is
            // flipped in a step of its own.
            member->transformGraphicAndGradientFill(flip);
            member->flipPatternWithFlipSpec(flipSpec);
        }
        return self;
    }

    // Some member changes class when flipped: build a new group of flipped copies, each flipped
    // about its own centre and then moved to where the flip about the group's centre takes it.
    std::shared_ptr<CLVGroup> flipped = newGroupOfClass(*this);
    // From here on only copies are changed, so giving up at any point leaves the present group as
    // it was.
    if (!flipped)
        return self;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        // Taken from the original member. Its copy turns about its own centre and therefore still
        // has its middle here, which makes this the starting point of the move below.
        const Point m = member->hiddenBounds().center();
        std::shared_ptr<CLVGraphic> copy = member->copyWithZone();
        std::shared_ptr<CLVGraphic> turned = copy ? copy->flipWithFlipSpec(flipSpec) : nullptr;
        // A replacement that lost a member would lose the user's drawing.
        if (!turned)
            return self;
        // For a group centre of (10, 10), a member centre of (13, 10) and code 1 the target is (7,
        // 10), so the turned copy is moved by (-6, 0).
        const Point w = flippedPoint(flipSpec, m, c);
        flipped->groupAddGraphic(turned);
        CLVAffineTrans move;
        move.cleanTransform();
        move.setPureTranslation(true);
        move.translate(w.x - m.x, w.y - m.y);
        turned->transformGraphicAndGradientFill(move);
    }
    return flipped;
}

// Builds a second group and leaves this one unchanged; if no group of the same class can be made,
// this group is returned instead.
std::shared_ptr<CLVGraphic> CLVGroup::reversePath()
{
    std::shared_ptr<CLVGroup> reversed = newGroupOfClass(*this);
    if (!reversed)
        return weak_from_this().lock();
    for (const std::shared_ptr<CLVGraphic> &graphic : objectsForReversePath()) {
        auto *conversion = graphic->role<PathConversionRole>();
        // A graphic that has no path conversion is kept as it is, which leads to the copy below;
        // one whose conversion returns nothing is left out of the new group.
        std::shared_ptr<CLVGraphic> reversal = conversion ? conversion->reversePath() : graphic;
        // A graphic that does not reverse answers itself; the old group, which undo keeps, still
        // owns it, so the new group takes a copy with the same tag.
        if (reversal == graphic)
            reversal = graphic->copyIncludingConnectionsWithZone();
        if (reversal)
            reversed->groupAddGraphic(reversal);
    }
    // Must follow the adding of members, because a group passes attributes on to its reference
    // member and an empty one has none to receive them.
    reversed->transferAttributesFromGraphic(*this);
    return reversed;
}

void CLVGroup::transferAttributesFromGraphic(const CLVGraphic &graphic)
{
    // The group stores none of these attributes itself; they go to the reference member, and
    // without one nothing is transferred.
    const std::shared_ptr<CLVGraphic> first = graphicForReference();
    if (!first)
        return;
    if (const CLVGroup *firstGroup = asGroup(first.get())) {
        if (const std::shared_ptr<CLVGraphic> inner = firstGroup->graphicForReference())
            first->transferAttributesFromGraphic(*inner);
        return;
    }
    first->transferAttributesFromGraphic(graphic);
}

// --- connections of moving members -------------------------------------------------------------------

bool CLVGroup::setMoveConnectionLocksWithGraphics(const GraphicList &graphics)
{
    bool locked = false;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        // The call comes before the or so that every member sets its locks, even when an earlier
        // one has already answered true.
        if (auto *locks = member->role<ConnectionMoveLockRole>())
            locked = locks->setMoveConnectionLocksWithGraphics(graphics) || locked;
    }
    return locked;
}

void CLVGroup::clearMoveConnectionLocks()
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (auto *locks = member->role<ConnectionMoveLockRole>())
            locks->clearMoveConnectionLocks();
    }
}

void CLVGroup::makeConnectionsConsistent(ConnectionRepairCandidates &candidates)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        // All members work on the same candidates object, so what one of them does to it is seen
        // by those after it.
        if (auto *upkeep = member->role<ConnectionUpkeepRole>())
            upkeep->makeConnectionsConsistent(candidates);
    }
}

// --- capabilities --------------------------------------------------------------------------------------

bool CLVGroup::acceptsRotationTransform() const
{
    return everyMember(groupArray_, [](const CLVGraphic &m) { return m.acceptsRotationTransform(); });
}

bool CLVGroup::acceptsScalingTransform() const
{
    return everyMember(groupArray_, [](const CLVGraphic &m) { return m.acceptsScalingTransform(); });
}

bool CLVGroup::acceptsUniformScalingTransform() const
{
    return everyMember(groupArray_, [](const CLVGraphic &m) { return m.acceptsUniformScalingTransform(); });
}

bool CLVGroup::acceptsReversePath() const
{
    return everyMember(groupArray_, [](const CLVGraphic &m) {
        // A member without path conversion counts as a refusal, which makes the whole group
        // refuse.
        const auto *conversion = m.role<PathConversionRole>();
        return conversion && conversion->acceptsReversePath();
    });
}

bool CLVGroup::acceptsGradientFill() const
{
    return everyMember(groupArray_, [](const CLVGraphic &m) { return m.acceptsGradientFill(); });
}

bool CLVGroup::acceptsPattern() const
{
    return everyMember(groupArray_, [](const CLVGraphic &m) { return m.acceptsPattern(); });
}

bool CLVGroup::acceptsHatch() const
{
    return everyMember(groupArray_, [](const CLVGraphic &m) { return m.acceptsHatch(); });
}

bool CLVGroup::acceptsFill() const
{
    return everyMember(groupArray_, [](const CLVGraphic &m) { return m.acceptsFill(); });
}

bool CLVGroup::acceptsDashes() const
{
    // Differs from the tests above: one member that takes dashes is enough, and an empty group
    // answers no.
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &m) { return m->acceptsDashes(); });
}

const std::shared_ptr<const CLVHatch> &CLVGroup::graphicHatch() const
{
    // Static because a reference is returned, which must stay valid after the call when no member
    // accepts a hatch.
    static const std::shared_ptr<const CLVHatch> kNoHatch;
    // The first member that accepts a hatch speaks for the group, even if it has none set and a
    // later member does.
    const auto found = std::find_if(groupArray_.begin(), groupArray_.end(), [](const auto &m) { return m->acceptsHatch(); });
    return found != groupArray_.end() ? (*found)->graphicHatch() : kNoHatch;
}

void CLVGroup::setGraphicHatch(std::shared_ptr<const CLVHatch> hatch)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        // The same hatch object is shared by all members that accept one. The pointer is copied
        // each time and not moved, since the next member needs it too.
        if (member->acceptsHatch())
            member->setGraphicHatch(hatch);
    }
}

} // namespace velloran
