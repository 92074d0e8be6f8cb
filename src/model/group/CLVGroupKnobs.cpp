// The knobs of a group: its eight bounding knobs, the members' knobs that Free and Rigid groups
// offer as their own, the resize by a bounding knob that scales every member about a hold point,
// the clean-up of member connectors that the scaling leaves attached outside, and the knob edit,
// node and text-link questions.
#include "model/group/CLVGroup.h"
#include "model/group/FreeTransformGeometry_p.h"
#include "model/group/GroupClassNames_p.h"

#include "attributes/CLVLock.h"
#include "model/graphic/ConnectionTargetEnds.h"
#include "model/hosts/ConnectorEndRole.h"
#include "model/hosts/DocumentControllerHost.h"

#include <algorithm>
#include <utility>

namespace velloran {

namespace {

// The first knob number of the first member: one past the group's own knobs 0 to 8.
constexpr Index kFirstMemberKnobBase = 10;
// The square repainted round a selected node: this many half handle widths across, then grown by
// a tenth of a half handle width and a point on every side.
constexpr double kNodeSquareFactor = 2 * 1.35;
constexpr double kNodeSquareGrowFactor = 0.1;
constexpr double kNodeSquareGrowPoints = 1;
// Knob bits of the two diagonal corners, the knobs of a group that takes only uniform scaling.
constexpr std::uint32_t kDiagonalCornerKnobMask = (1u << kTopLeftKnob) | (1u << kBottomRightKnob);

bool showsMemberKnobs(std::int32_t groupEdit)
{
    return groupEdit == kGroupEditFree || groupEdit == kGroupEditRigid;
}

bool isCorner(Index knob)
{
    return knob == kTopLeftKnob || knob == kTopRightKnob || knob == kBottomLeftKnob || knob == kBottomRightKnob;
}

// The scale along one axis for a working size: 1 for a degenerate axis; through the opposite edge
// (below minus the minimum) the axis flips; else the size is held at the minimum or more.
struct AxisScale {
    // Carries no sign for a flip: groupResizeByMovingKnob negates it later, once it knows whether
    // the group can take the mirroring.
    double factor = 1;
    bool flipped = false;
};

AxisScale axisScale(double working, double original, bool degenerate, double minimum)
{
    if (degenerate)
        return {};
    // With an original size of 100 and a minimum of 10, a working size of 150 gives 1.5, sizes
    // from -10 to 10 are all held at 0.1, and -40 gives 0.4 with the axis flipped. The degenerate
    // case has to be settled first, because both other results divide by the original size.
    if (working < -minimum)
        return {-working / original, true};
    return {std::max(working, minimum) / original, false};
}

} // namespace

// --- knob numbers and positions ---------------------------------------------------------------------

std::vector<CLVGroup::MemberKnobRange> CLVGroup::memberKnobRanges() const
{
    // Built afresh from the present member list on each call, so adding, removing or reordering
    // members can renumber the knobs. A knob number kept across such a change may come to name
    // another member's knob.
    std::vector<MemberKnobRange> ranges;
    Index base = kFirstMemberKnobBase;
    for (const std::shared_ptr<CLVGraphic> &member : groupArrayNoContainedObjects()) {
        // A negative highest knob counts as 0, so the bases never run backwards;
        // memberKnobRangeFor depends on that order.
        const Index count = std::max<Index>(member->maxKnobIndex(), 0);
        // The last number is inclusive and the next member's base repeats it. Two members with
        // highest knobs 8 and 4 get the ranges 10 to 18 and 18 to 22.
        ranges.push_back({member, base, base + count});
        base += count;
    }
    return ranges;
}

// The first match in list order wins, so a number shared by two ranges goes to the earlier member.
// If the candidate test refuses that member the walk goes on, and the next range may still claim
// the number. A null candidate accepts any member.
std::optional<CLVGroup::MemberKnobRange> CLVGroup::memberKnobRangeFor(Index knob,
                                                                      bool (*candidate)(const CLVGraphic &)) const
{
    for (const MemberKnobRange &range : memberKnobRanges()) {
        // Later bases are equal or higher, so no later range can hold the knob. The same test
        // turns away the group's own numbers, which lie below the first base.
        if (knob < range.base)
            break;
        if (knob <= range.last && (!candidate || candidate(*range.member)))
            return range;
    }
    return std::nullopt;
}

// One bit per knob number, read by groupGraphicKnobUnderPoint: all knobs when the axes may scale
// separately, two corners when they must scale together, none when the group takes no scaling.
std::uint32_t CLVGroup::knobMask() const
{
    if (acceptsScalingTransform())
        return 0xFFFFFFFF;
    return acceptsUniformScalingTransform() ? kDiagonalCornerKnobMask : 0;
}

// A total, not the highest knob number. Member numbering starts at 10 and advances by
// maxKnobIndex, so a loop up to this count would not visit the same numbers as memberKnobRanges.
Index CLVGroup::nKnobs() const
{
    Index count = kBottomRightKnob + 1;
    for (const std::shared_ptr<CLVGraphic> &member : groupArrayNoContainedObjects())
        count += member->nKnobs();
    return count;
}

Point CLVGroup::groupPointForKnob(Index knob)
{
    const DocumentControllerHost *controller = graphicController();
    const double halfHandle = controller ? controller->graphicHalfHandleWidth() : 0;
    // As groupBorder is itself the half handle width, the difference comes to 0 and the knobs sit
    // on the visible bounds. A wider border would push them outwards by the excess.
    const double grow = groupBorder() - halfHandle;
    return knobPointOnRect(knob, rectInset(visibleBounds(), -grow, -grow));
}

Point CLVGroup::pointForKnob(Index knob)
{
    if (knob <= kBottomRightKnob + 1)
        return groupPointForKnob(knob);
    // Outside the Free and Rigid modes a member's knob has no place on the canvas, and the zero
    // point stands for that, as it does for a number that no member owns.
    if (!showsMemberKnobs(determineGroupEdit()))
        return kZeroPoint;
    const std::optional<MemberKnobRange> owner = memberKnobRangeFor(knob);
    return owner ? owner->member->pointForKnob(owner->knobOnMember(knob)) : kZeroPoint;
}

Index CLVGroup::knobUnderPoint(Point point)
{
    const std::int32_t groupEdit = determineGroupEdit();
    if (showsMemberKnobs(groupEdit)) {
        // Members are asked before the group itself, so a member's knob wins over a bounding knob
        // at the same spot. Among members the first in the list wins. Adding the base turns the
        // member's own number into the group's, the reverse of knobOnMember.
        for (const MemberKnobRange &range : memberKnobRanges()) {
            if (const Index knob = range.member->knobUnderPoint(point); knob != kNoKnob)
                return range.base + knob;
        }
    }
    return groupGraphicKnobUnderPoint(groupEdit, point);
}

Index CLVGroup::groupGraphicKnobUnderPoint(std::int32_t groupEdit, Point point)
{
    if (groupEdit > kGroupEditFixed)
        return kNoKnob;
    const std::uint32_t mask = knobMask();
    // Where handles overlap, as on a very small group, the lowest knob number is taken.
    for (Index knob = kTopLeftKnob; knob <= kBottomRightKnob; ++knob) {
        if ((mask & (std::uint32_t(1) << knob)) && rectContainsPoint(handleRectAtPoint(groupPointForKnob(knob)), point))
            return knob;
    }
    return kNoKnob;
}

// --- resizing -----------------------------------------------------------------------------------------

Index CLVGroup::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    Index answer = knob;
    if (knob > kBottomRightKnob + 1) {
        // The member works in its own numbering, and the knob it answers with is moved back into
        // the group's by the base. A number without an owner comes back as it was, with the vector
        // untouched.
        if (const std::optional<MemberKnobRange> owner = memberKnobRangeFor(knob))
            answer = owner->base + owner->member->resizeByMovingKnob(owner->knobOnMember(knob), vector, modifierFlags);
    } else {
        answer = groupResizeByMovingKnob(knob, vector, modifierFlags);
    }
    // Done here for both branches, so that graphics connected to the group hear of a change made
    // through a member's knob as well.
    notifyConnectedGraphicsOfChange();
    return answer;
}

// On return the vector holds the distance really moved, which differs from the one asked for when
// a size is held at the minimum or the drag is refused. The answer is the knob the drag should go
// on with, which changes when an axis flips.
Index CLVGroup::groupResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // Taken before anything is scaled, because the vector handed back is measured from here.
    const Point knobPoint = groupPointForKnob(knob);
    const Rect original = hiddenBounds();
    const double w0 = original.width();
    const double h0 = original.height();
    const DocumentControllerHost *controller = graphicController();
    const double minimum =
        std::max(kGroupMinimumSizeFactor * (controller ? controller->graphicHalfHandleWidth() : 0), kGroupMinimumSizeFloor);
    // Written as a negated comparison so that a width that is not a number also counts as flat and
    // is never used as a divisor.
    const bool flatWidth = !(w0 > kDegenerateGroupAxis);
    const bool flatHeight = !(h0 > kDegenerateGroupAxis);
    // A refused drag reports no movement, and nothing has been scaled at any place where this is
    // used.
    const auto refuse = [&vector](Index answer) {
        vector = {0, 0};
        return answer;
    };
    if (!isFinitePoint(vector))
        return refuse(knob);

    double width = w0;
    double height = h0;
    Index held = knob;
    const bool aspect = (modifierFlags & kCommandModifierFlag) && isCorner(knob);
    if (aspect) {
        Rect working = original;
        Point aspectVector = vector;
        held = holdAspectRationAndResizeBounds(working, knob, aspectVector, modifierFlags);
        // Here a size that is too small is refused, not held at the minimum as in the free case,
        // since clamping one axis alone would break the ratio being kept.
        if (working.height() < minimum)
            return refuse(held);
        width = working.width();
        height = working.height();
    } else {
        const bool horizontalEdge = (modifierFlags & kCommandModifierFlag)
                                        ? (knob == kLeftCenterKnob || knob == kRightCenterKnob)
                                        : (onLeftEdge(knob) || onRightEdge(knob));
        if (horizontalEdge) {
            // A flat group has no width to scale, so its side knobs do nothing. A corner knob goes
            // on and may still change the height, with the width factor left at 1.
            if (flatWidth && (knob == kLeftCenterKnob || knob == kRightCenterKnob))
                return refuse(knob);
            // A left knob moves against the width: dragging it 20 to the right takes a width of
            // 100 to 80, while the same drag on the right edge gives 120. Top and bottom below
            // follow the same pattern.
            if (!flatWidth)
                width = onLeftEdge(knob) ? w0 - vector.x : w0 + vector.x;
        }
        if (onTopEdge(knob) || onBottomEdge(knob)) {
            if (flatHeight && (knob == kTopCenterKnob || knob == kBottomCenterKnob))
                return refuse(knob);
            if (!flatHeight)
                height = onTopEdge(knob) ? h0 - vector.y : h0 + vector.y;
        }
    }

    const AxisScale across = axisScale(width, w0, flatWidth, minimum);
    const AxisScale down = axisScale(height, h0, flatHeight, minimum);
    if (across.flipped)
        held = flipKnob(held, true);
    if (down.flipped)
        held = flipKnob(held, false);
    double sx = across.factor;
    double sy = down.factor;
    const bool anyScaling = acceptsScalingTransform();
    // A group limited to uniform scaling takes the mean of both factors: 1.5 across and 1.1 down
    // give 1.3 for both. An axis that is flat or was not dragged enters the mean as 1.
    if (!anyScaling)
        sx = sy = (sx + sy) / 2;

    const bool centreLocked = clvLock() && clvLock()->centerLock();
    Point hold = original.center();
    // In the plain case the edge opposite the knob stays put, so the right centre knob holds minX.
    // An axis without a dragged edge falls back to its minimum; that does no harm where its factor
    // is 1, as scaling by 1 moves nothing.
    if (!(modifierFlags & kOptionModifierFlag) && !across.flipped && !down.flipped && !centreLocked)
        hold = {onLeftEdge(knob) ? original.maxX() : original.minX(), onTopEdge(knob) ? original.maxY() : original.minY()};

    Point scale{sx, sy};
    // Two flips together amount to a half turn, not a mirror image, so a uniformly scaled group
    // can take them as well.
    if (across.flipped == down.flipped || anyScaling) {
        scale = {across.flipped ? -sx : sx, down.flipped ? -sy : sy};
    } else {
        // One flipped axis would turn a uniformly scaled group into a mirror image it cannot take.
        held = knob;
    }
    scaleGroupGraphics(AffineTransform::scaling(scale.x, scale.y), hold);
    // Has to follow the scaling, as it reads the knob's new place from the bounds of the scaled
    // members.
    vector = groupPointForKnob(held) - knobPoint;
    return held;
}

void CLVGroup::scaleGroupGraphics(const AffineTransform &scale, Point holdPoint, bool includeShadow)
{
    // The order matters: the hold point is moved to the origin, the scale applied, and the point
    // moved back. With a hold at x 10 and a factor of 2, a point at 15 becomes 5, then 10, then
    // 20, while 10 stays at 10.
    CLVAffineTrans aboutHold;
    aboutHold.append(AffineTransform::translation(-holdPoint.x, -holdPoint.y));
    aboutHold.append(scale);
    aboutHold.append(AffineTransform::translation(holdPoint.x, holdPoint.y));
    // Runs over the whole list, not the filtered one used for knobs, so text contained in another
    // member is given the transform too.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (member->isConnector())
            cleanConnectorForGroupModification(*member);
        member->transformGraphicAndGradientFill(aboutHold, includeShadow);
    }
    didChange();
}

void CLVGroup::cleanConnectorForGroupModification(CLVGraphic &connector)
{
    if (isGroupTextLinkPath(connector))
        return;
    const auto *target = connector.role<ConnectionTargetRole>();
    auto *ends = connector.role<ConnectorEndRole>();
    if (!target || !ends)
        return;
    // Both ends are read from one copy, taken before either is released. They are judged
    // separately, so a connector can lose one end and keep the other.
    const ConnectionTargetEnds connection = target->connectionTargetEnds();
    for (const Index spot : {ConnectionTargetEnds::kSourceSpot, ConnectionTargetEnds::kDestinationSpot}) {
        const Index index = connection.targetIndexForSpot(spot);
        const std::shared_ptr<CLVGraphic> graphic = connection.targetGraphicForSpot(spot);
        // An end attached to this group, or to a group holding it, moves with the group.
        if (index == -1 || !graphic || graphic->graphicWithTag(graphicTag()))
            continue;
        ends->unRegisterConnectionToGraphicWithTargetIndex(*graphic, index, spot);
    }
}

void CLVGroup::checkKnobTrackingWithModifiers(std::uint64_t modifierFlags)
{
    // Sets the flag but never clears it, so calling this again without the modifier does not undo
    // an earlier call.
    if ((modifierFlags & kCommandModifierFlag) || (acceptsUniformScalingTransform() && !acceptsScalingTransform()))
        setFlag(kGraphicFlagKnobTracking, true);
}

// --- knob edits, nodes and text links ------------------------------------------------------------------

bool CLVGroup::editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes, std::optional<CLVNode> *conflict) const
{
    if (nodes.empty())
        return true;
    // Reading the mode in effect may settle it; that is a cache, not a change of the group.
    if (const_cast<CLVGroup *>(this)->determineGroupEdit() > kGroupEditFree)
        return rectBoundsEditKnob(knob, nodes, conflict);
    if (knob >= kBottomRightKnob + 1) {
        // The number between the bounding knobs and the first member range also arrives here,
        // finds no owner and is allowed.
        const std::optional<MemberKnobRange> owner = memberKnobRangeFor(knob);
        if (!owner)
            return true;
        const auto *editing = std::as_const(*owner->member).role<KnobEditingRole>();
        return editing && editing->editKnobAllowedWithNodes(owner->knobOnMember(knob), nodes, conflict);
    }
    // A clash with another bounding knob of this same group is reported through conflict, yet the
    // answer stays true. Callers that care must look at conflict too; it is left untouched when
    // nothing clashes.
    if (conflict) {
        const auto found = std::find_if(nodes.begin(), nodes.end(), [this, knob](const CLVNode &node) {
            return node.graphicTagNode() == graphicTag() && node.knobNode() != knob && node.knobNode() <= kBottomRightKnob;
        });
        if (found != nodes.end())
            *conflict = *found;
    }
    return true;
}

void CLVGroup::selectNodes(std::vector<CLVNode> &nodes, const Rect &rect)
{
    const bool groupNodeSelected = std::any_of(nodes.begin(), nodes.end(),
                                               [this](const CLVNode &node) { return node.graphicTagNode() == graphicTag(); });
    // A list that already names a node of this group is left alone, so repeated selection does not
    // pile up further nodes for it.
    if (!groupNodeSelected)
        rectSelectNodes(nodes, rect);
}

// With a half handle width of 4 the side is 10.8 and the growth 1.4 on every side, making a square
// of 13.6. Without a controller the width is 0 and a square of 2 points remains.
Rect CLVGroup::selectedBoundsRectForNode(const CLVNode &node)
{
    const DocumentControllerHost *controller = graphicController();
    const double halfHandle = controller ? controller->graphicHalfHandleWidth() : 0;
    const double side = kNodeSquareFactor * halfHandle;
    const Point centre = pointForKnob(node.knobNode());
    const double grow = kNodeSquareGrowFactor * halfHandle + kNodeSquareGrowPoints;
    return rectInset({centre.x - side / 2, centre.y - side / 2, side, side}, -grow, -grow);
}

bool CLVGroup::textLinkAllowedToKnob(Index knob)
{
    if (!allowTextLink() || !showsMemberKnobs(determineGroupEdit()))
        return false;
    // Members that take no text link are passed over in the search itself, so a number shared by
    // two ranges can still reach the second member.
    const auto owner = memberKnobRangeFor(knob, [](const CLVGraphic &member) { return member.acceptsTextLink(); });
    auto *links = owner ? owner->member->role<TextLinkKnobRole>() : nullptr;
    return links && links->textLinkAllowedToKnob(owner->knobOnMember(knob));
}

// For a link knob the member gives the answer, so the knob number in it is the member's and not
// this group's. Otherwise the group names itself with the number unchanged; the owner is null if
// no shared pointer holds the group.
LinkKnobOwner CLVGroup::linkKnobOwner(Index knob)
{
    const auto owner = memberKnobRangeFor(knob, [](const CLVGraphic &member) { return member.acceptsTextLink(); });
    if (!owner || !isLinkKnob(knob))
        return {weak_from_this().lock(), knob};
    // isLinkKnob found the member's role.
    return owner->member->role<TextLinkKnobRole>()->linkKnobOwner(owner->knobOnMember(knob));
}

bool CLVGroup::isLinkKnob(Index knob)
{
    if (!allowTextLink() || !showsMemberKnobs(determineGroupEdit()))
        return false;
    const auto owner = memberKnobRangeFor(knob, [](const CLVGraphic &member) { return member.acceptsTextLink(); });
    auto *links = owner ? owner->member->role<TextLinkKnobRole>() : nullptr;
    return links && links->isLinkKnob(owner->knobOnMember(knob));
}

} // namespace velloran
