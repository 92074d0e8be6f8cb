// A group's side of the edits that answer new graphics in place of the old one: rebuilding the
// group from converted members, the knife and the vertex-insert picker reaching a member, filled
// shapes, the pivot knobs of pivot groups nested inside, and what the group passes on to its
// members for colour lists and colour-space targets.
//
// A new group made here never takes a graphic that the receiver still holds: the receiver stays
// intact for the undo of the replacement, and a graphic has one owner at a time.
#include "model/group/CLVBlend.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVJoin.h"
#include "model/group/GroupClassNames_p.h"

#include "foundation/PlaneGeometry.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/KnifeRoles.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace velloran {

namespace {

// A class a group may be asked to become that it answers by rebuilding itself as its own class.
bool groupRebuildsAs(const CLVGraphicClass &graphicClass)
{
    return &graphicClass == &CLVGroup::staticGraphicClass() || &graphicClass == &CLVJoin::staticGraphicClass()
           || &graphicClass == &CLVBlend::staticGraphicClass();
}

// Only a multi-cut mark this close to the knife's own cut point, in half handle widths, counts.
constexpr double kCutMarkNearnessHalfHandles = 3;

// How deep the ownership check looks into nested groups.
constexpr int kMaxOwnershipDepth = 64;

bool groupHolds(const CLVGroup &group, const CLVGraphic *graphic, int depth)
{
    for (const std::shared_ptr<CLVGraphic> &member : group.groupArray()) {
        if (member.get() == graphic)
            return true;
        const CLVGroup *inner = CLVGroup::asGroup(member.get());
        if (inner && depth < kMaxOwnershipDepth && groupHolds(*inner, graphic, depth + 1))
            return true;
    }
    return false;
}

// The graphic itself when it is free to join another group; a copy when the receiver still
// holds it (*copied then says so); none when such a graphic cannot be copied.
std::shared_ptr<CLVGraphic> unownedGraphic(const CLVGroup &receiver, const std::shared_ptr<CLVGraphic> &graphic,
                                           bool *copied)
{
    *copied = graphic && groupHolds(receiver, graphic.get(), 0);
    return *copied ? graphic->copyWithZone() : graphic;
}

// What a member answered when it changed nothing: no graphics, or only itself.
bool answersNothingDone(const CLVGraphic::GraphicList &graphics, const CLVGraphic &member)
{
    return graphics.empty() || (graphics.size() == 1 && graphics.front().get() == &member);
}

CLVGraphic::GraphicList selfList(CLVGraphic &graphic)
{
    std::shared_ptr<CLVGraphic> self = graphic.weak_from_this().lock();
    return self ? CLVGraphic::GraphicList{std::move(self)} : CLVGraphic::GraphicList();
}

// What the knife (or the insert picker) leaves of a member: a member that takes no cut stays whole.
CLVGraphic::GraphicList memberCut(const std::shared_ptr<CLVGraphic> &member, CLVGraphic &tool, bool insert)
{
    auto *target = member->role<KnifeTargetRole>();
    if (!target)
        return {member};
    return insert ? target->addVertexWithInsertPicker(tool) : target->cutWithKnife(tool);
}

// A copy of the receiver with member i replaced by the graphics, in order; with tickle, member
// i becomes the tickled member. Empty when the member changed nothing or the copy cannot stand
// for the receiver member by member.
CLVGraphic::GraphicList copyReplacingMember(const CLVGroup &receiver, Index i, const CLVGraphic::GraphicList &graphics,
                                            bool tickle)
{
    const CLVGraphic::GraphicList &members = receiver.groupArray();
    if (answersNothingDone(graphics, *members[std::size_t(i)]))
        return {};
    std::shared_ptr<CLVGraphic> copy = receiver.copyWithZone();
    CLVGroup *group = CLVGroup::asGroup(copy.get());
    // A member that gives no copy is left out of a group copy, which would shift the index.
    if (!group || group->memberCount() != receiver.memberCount())
        return {};
    CLVGraphic::GraphicList replaced = group->groupArray();
    replaced.erase(replaced.begin() + i);
    auto at = replaced.begin() + i;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        bool copied = false;
        std::shared_ptr<CLVGraphic> piece = unownedGraphic(receiver, graphic, &copied);
        if (!piece)
            continue;
        if (copied)
            giveGroupMemberNewTag(*piece, receiver.documentContext());
        at = replaced.insert(at, std::move(piece)) + 1;
    }
    group->setGroupArray(std::move(replaced));
    if (tickle)
        group->setLastTickledMember(i);
    group->invalidateBounds();
    return {std::move(copy)};
}

// Adds a graphic to a rebuilt group: new tag, outline rebuilt from its parameters.
void addRebuiltGraphic(CLVGroup &rebuilt, const CLVGroup &receiver, const std::shared_ptr<CLVGraphic> &graphic,
                       GraphicDocumentContext *document)
{
    bool copied = false;
    std::shared_ptr<CLVGraphic> piece = unownedGraphic(receiver, graphic, &copied);
    if (!piece)
        return;
    giveGroupMemberNewTag(*piece, document);
    piece->bezCreate();
    rebuilt.groupAddGraphic(piece);
}

} // namespace

// --- conversions -----------------------------------------------------------------------------------

namespace {

// The rebuild shared by the conversions: a new group of the receiver's class, the members that
// qualify copied, the others replaced by their conversion. Empty when the class makes no group.
template <class Qualifies, class Convert>
CLVGraphic::GraphicList rebuildGroup(const CLVGroup &receiver, bool takeShadow, Qualifies qualifies, Convert convert)
{
    const CLVGraphicClass &graphicClass = receiver.graphicClass();
    std::shared_ptr<CLVGraphic> made = graphicClass.make ? graphicClass.make() : nullptr;
    CLVGroup *rebuilt = CLVGroup::asGroup(made.get());
    if (!rebuilt)
        return {};
    if (takeShadow)
        rebuilt->setGraphicShadow(receiver.graphicShadow());
    for (const std::shared_ptr<CLVGraphic> &member : receiver.groupArray()) {
        GraphicDocumentContext *document = member->documentContext();
        if (qualifies(*member)) {
            if (std::shared_ptr<CLVGraphic> copy = member->copyWithZone())
                addRebuiltGraphic(*rebuilt, receiver, copy, document);
            continue;
        }
        for (const std::shared_ptr<CLVGraphic> &piece : convert(*member))
            addRebuiltGraphic(*rebuilt, receiver, piece, document);
    }
    return {std::move(made)};
}

} // namespace

CLVGraphic::GraphicList CLVGroup::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (graphicClass.declaresKindFact(KindFact::Picture))
        return convertToImageWithCacheImage();
    if (!groupRebuildsAs(graphicClass))
        return {};
    return rebuildGroup(
        *this, true, [](const CLVGraphic &m) { return m.acceptsRotationTransform(); },
        [](CLVGraphic &m) {
            const CLVGraphicClass *target = m.conversionClassForRotation();
            return target ? m.convertToClass(*target) : GraphicList();
        });
}

CLVGraphic::GraphicList CLVGroup::convertForRotation()
{
    if (acceptsRotationTransform())
        return selfList(*this);
    return rebuildGroup(
        *this, false, [](const CLVGraphic &m) { return m.acceptsRotationTransform(); },
        [](CLVGraphic &m) { return m.convertForRotation(); });
}

CLVGraphic::GraphicList CLVGroup::convertForScaling()
{
    if (acceptsScalingTransform())
        return selfList(*this);
    return rebuildGroup(
        *this, false, [](const CLVGraphic &m) { return m.acceptsScalingTransform(); },
        [](CLVGraphic &m) { return m.convertForScaling(); });
}

CLVGraphic::GraphicList CLVGroup::convertForFreeTransform()
{
    if (acceptsFreeTransform())
        return selfList(*this);
    return rebuildGroup(
        *this, false, [](const CLVGraphic &m) { return m.acceptsFreeTransform(); },
        [](CLVGraphic &m) { return m.convertForFreeTransform(); });
}

void CLVGroup::convertToFilledShapes(GraphicList &shapes)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (auto *conversion = member->role<PathConversionRole>())
            conversion->convertToFilledShapes(shapes);
    }
}

bool CLVGroup::acceptsConvertToFilledShape() const
{
    return std::all_of(groupArray_.rbegin(), groupArray_.rend(),
                       [](const auto &member) {
                           const auto *conversion = std::as_const(*member).template role<PathConversionRole>();
                           return conversion && conversion->acceptsConvertToFilledShape();
                       });
}

// --- knife cuts and vertex insertion ---------------------------------------------------------------

CLVGraphic::GraphicList CLVGroup::cutWithKnife(CLVGraphic &knife)
{
    if (std::optional<GraphicList> cut = multiCutWithKnife(knife))
        return *cut;
    auto *tool = knife.role<KnifeRole>();
    if (!tool)
        return selfList(*this);
    const GraphicList keptTargets = tool->graphicsForKnife();
    tool->setGraphicsForKnife(groupArray_);
    tool->runIntersectCheckWithFlags(0);
    GraphicList answer;
    if (tool->haveCutPoint()) {
        const Index i = indexOfMember(tool->graphicToCut());
        if (i != kNotFound)
            answer = copyReplacingMember(*this, i, memberCut(groupArray_[std::size_t(i)], knife, false), true);
    }
    tool->setGraphicsForKnife(keptTargets);
    return answer.empty() ? selfList(*this) : answer;
}

std::optional<CLVGraphic::GraphicList> CLVGroup::multiCutWithKnife(CLVGraphic &knife)
{
    const auto *tool = std::as_const(knife).role<KnifeRole>();
    const auto *multi = std::as_const(knife).role<MultiKnifeRole>();
    if (!tool || !multi)
        return std::nullopt;
    const std::vector<CutMark> marks = multi->knifeCutMarks();
    const auto marksOnGroup = std::count_if(marks.begin(), marks.end(), [this](const CutMark &m) { return m.graphicToCut == this; });
    if (marks.size() <= 1 || marksOnGroup <= 1)
        return std::nullopt;
    // Nearness is measured in handle widths on screen; without a window there is no such measure.
    const DocumentControllerHost *controller = graphicController();
    if (!controller)
        return std::nullopt;

    const std::shared_ptr<CLVGraphic> knifeCopy = knife.copyWithZone();
    auto *copyTool = roleOf<KnifeRole>(knifeCopy.get());
    auto *copyMulti = roleOf<MultiKnifeRole>(knifeCopy.get());
    if (!copyTool || !copyMulti)
        return std::nullopt;
    copyTool->setGraphicsForKnife(groupArray_);
    copyTool->runIntersectCheckWithFlags(0);
    if (!copyTool->haveCutPoint())
        return std::nullopt;

    const Point target = tool->cutPoint();
    double best = kCutMarkNearnessHalfHandles * controller->graphicHalfHandleWidth();
    Index bestMark = kNotFound;
    const std::vector<CutMark> copyMarks = copyMulti->knifeCutMarks();
    for (std::size_t j = 0; j < copyMarks.size(); ++j) {
        const double distance = distanceBetweenPoints(copyMarks[j].cutPoint, target);
        if (distance < best) {
            best = distance;
            bestMark = Index(j);
        }
    }
    if (bestMark == kNotFound)
        return std::nullopt;
    copyMulti->prepForCutMark(bestMark);
    const Index i = indexOfMember(copyTool->graphicToCut());
    if (i == kNotFound)
        return std::nullopt;
    GraphicList answer = copyReplacingMember(*this, i, memberCut(groupArray_[std::size_t(i)], *knifeCopy, false), true);
    return answer.empty() ? selfList(*this) : answer;
}

CLVGraphic::GraphicList CLVGroup::addVertexWithInsertPicker(CLVGraphic &insertPicker)
{
    auto *tool = insertPicker.role<KnifeRole>();
    if (!tool)
        return selfList(*this);
    tool->setGraphicsForKnife(groupArray_);
    tool->runIntersectCheckWithFlags(0);
    if (!tool->haveCutPoint())
        return selfList(*this);
    const Index i = indexOfMember(tool->graphicToCut());
    if (i == kNotFound)
        return selfList(*this);
    GraphicList answer =
        copyReplacingMember(*this, i, memberCut(groupArray_[std::size_t(i)], insertPicker, true), false);
    return answer.empty() ? selfList(*this) : answer;
}

// --- nested pivots -----------------------------------------------------------------------------------

namespace {

// The member that answers for a group-level pivot knob, with its own knob number; none for a
// knob outside 1 to the group's count.
std::pair<NestedPivotRole *, Index> memberForPivotKnob(const CLVGraphic::GraphicList &members, Index knob)
{
    if (knob < 1)
        return {nullptr, 0};
    Index before = 0;
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        auto *pivots = member->role<NestedPivotRole>();
        const Index count = pivots ? pivots->numberNestedPivotKnobs() : 0;
        if (before + count >= knob)
            return {pivots, knob - before};
        before += count;
    }
    return {nullptr, 0};
}

} // namespace

bool CLVGroup::anyNestedPivots() const
{
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &member) {
        const auto *pivots = member->template role<NestedPivotRole>();
        return pivots && pivots->anyNestedPivots();
    });
}

Index CLVGroup::numberNestedPivotKnobs() const
{
    Index count = 0;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        if (const auto *pivots = member->role<NestedPivotRole>())
            count += pivots->numberNestedPivotKnobs();
    return count;
}

Index CLVGroup::pivotNestedKnobUnderPoint(Point point)
{
    Index before = 0;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        auto *pivots = member->role<NestedPivotRole>();
        const Index count = pivots ? pivots->numberNestedPivotKnobs() : 0;
        if (count > 0) {
            // A member's answer outside its own knobs would name another member's knob.
            const Index knob = pivots->pivotNestedKnobUnderPoint(point);
            if (knob >= 1 && knob <= count)
                return before + knob;
        }
        before += count;
    }
    return 0;
}

bool CLVGroup::resizePivotKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const auto [member, memberKnob] = memberForPivotKnob(groupArray_, knob);
    return member && member->resizePivotKnob(memberKnob, vector, modifierFlags);
}

Point CLVGroup::nestedPivotForKnob(Index knob)
{
    const auto [member, memberKnob] = memberForPivotKnob(groupArray_, knob);
    return member ? member->nestedPivotForKnob(memberKnob) : kZeroPoint;
}

void CLVGroup::drawNestedPivotHandlesInView(GraphicViewHost *view)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        if (auto *pivots = member->role<NestedPivotRole>())
            pivots->drawNestedPivotHandlesInView(view);
}

// --- orientation and what the members contribute ------------------------------------------------------

double CLVGroup::orientationGraphic() const
{
    const std::shared_ptr<CLVGraphic> reference = graphicForReference();
    return reference ? reference->orientationGraphic() : 0;
}

void CLVGroup::addColorsToColorList(ColorCollector &colorList) const
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->addColorsToColorList(colorList);
}

void CLVGroup::addColorsToPairColorList(ColorCollector &colorList) const
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->addColorsToPairColorList(colorList);
}

void CLVGroup::loadAllColorSpaceTargets(GraphicList &targets)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->loadAllColorSpaceTargets(targets);
}

void CLVGroup::loadActiveColorSpaceTargets(GraphicList &targets)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->loadActiveColorSpaceTargets(targets);
}

void CLVGroup::loadPDFImages(GraphicList &images)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (auto *pdf = member->role<PdfImagesRole>())
            pdf->loadPDFImages(images);
    }
}

} // namespace velloran
