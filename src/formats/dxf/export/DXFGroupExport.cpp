#include "formats/dxf/export/DXFGroupExport.h"

#include "attributes/CLVArrow.h"
#include "formats/dxf/DXFLinePair.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/export/DXFGraphicHandles.h"
#include "foundation/CLVAffineTrans.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/roles/PathRole.h"

#include <vector>

namespace velloran {

namespace {

// Groups nested deeper than this write nothing further down: a drawing read from a hostile file
// could nest them deep enough to exhaust the stack.
constexpr int kMostNestedGroups = 256;
thread_local int nestedGroups = 0;

class GroupNesting {
public:
    GroupNesting() { ++nestedGroups; }
    ~GroupNesting() { --nestedGroups; }
    GroupNesting(const GroupNesting &) = delete;
    GroupNesting &operator=(const GroupNesting &) = delete;
    [[nodiscard]] bool tooDeep() const { return nestedGroups > kMostNestedGroups; }
};

// The member's entities and, when its arrow is on, its heads; its annotation is not written.
void writeMemberWithArrows(CLVGraphic &member, DXFEntityTarget &target)
{
    dxfEntitiesWithStyleTable(member, target);
    PathRole *path = member.role<PathRole>();
    if (path && member.acceptsArrow() && path->arrowIsOn()) {
        if (const std::shared_ptr<const CLVArrow> arrow = path->arrow())
            dxfArrowEntitiesWithStyleTable(*arrow, target, member);
    }
}

// A translation declared as one.
CLVAffineTrans translationBy(Point offset)
{
    CLVAffineTrans translation(AffineTransform::translation(offset.x, offset.y));
    translation.setPureTranslation(true);
    return translation;
}

// Minus the centre, then the linear part, then back: the working transform about a point.
CLVAffineTrans transformAbout(Point center, const AffineTransform &linear)
{
    CLVAffineTrans working = translationBy({-center.x, -center.y});
    working.append(linear);
    working.append(translationBy(center));
    return working;
}

// Each graphic given the group's place, transformed and written with its own row. A converted
// graphic is new: it takes a new tag. The member's copy keeps the member's tag; the member
// answers for the handle of the first entity written for it.
void writeTransformedCopies(CLVGroup &group, CLVGraphic &member, std::vector<std::shared_ptr<CLVGraphic>> graphics,
                            bool converted, const CLVAffineTrans &working, DXFEntityTarget &target)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        graphic->setGraphicDocument(group.graphicDocument());
        graphic->setGraphicLayer(group.graphicLayer());
        if (converted) {
            std::uint32_t tag = 0;
            graphic->setGraphicTagString(buildGraphicTagStringSettingTag(group.documentServices().tags, &tag));
            graphic->setGraphicTag(tag);
        }
        graphic->transformGraphicAndGradientFill(working);
        dxfEntitiesWithStyleTable(*graphic, target);
        // The member's GROUP lists name the first entity written for it.
        if (target.handles.knownHandleForGraphic(member).isEmpty())
            target.handles.shareHandle(*graphic, member);
        target.handles.forgetGraphic(*graphic);
    }
}

} // namespace

void dxfGroupEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    auto *group = CLVGroup::asGroup(&graphic);
    const GroupNesting nesting;
    if (!group || nesting.tooDeep())
        return;
    // The reactor names the group's GROUP object, whose handle the book gives the writer too.
    const DXFLinePair *reactor = target.arena.add(DXFLinePair::handle(5, target.handles.handleForGraphic(graphic)));
    // A copy of the list: writing a member may not change the group, but the list is the group's.
    const std::vector<std::shared_ptr<CLVGraphic>> members = group->groupArray();
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        if (!member)
            continue;
        const std::size_t before = target.entities.size();
        writeMemberWithArrows(*member, target);
        for (std::size_t i = before; i < target.entities.size(); ++i)
            target.entities[i]->addReactor(reactor);
    }
}

void dxfFreeTransformGroupEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    auto *group = CLVGroup::asGroup(&graphic);
    if (!group || group->memberCount() != 1 || !group->groupArray().front())
        return;
    const CLVAffineTrans *own = group->graphicTransform();
    const CLVAffineTrans working = transformAbout(group->nativeCenterGraphic(), own ? *own : CLVAffineTrans());
    CLVGraphic &member = *group->groupArray().front();
    std::shared_ptr<CLVGraphic> copy = member.copyWithZone();
    if (!copy)
        return;
    copy->setGraphicDocument(group->graphicDocument());
    copy->setGraphicLayer(group->graphicLayer());
    const bool convert = (!copy->acceptsFreeTransform() && copy->conversionClassForFreeTransform()) ||
                         copy->graphicClass().isKindOfClassNamed("CLVTextArea");
    if (convert)
        writeTransformedCopies(*group, member, copy->convertForFreeTransform(), true, working, target);
    else
        writeTransformedCopies(*group, member, {copy}, false, working, target);
}

void dxfPivotGroupEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    auto *group = dynamic_cast<CLVPivotInteractive *>(&graphic);
    if (!group || group->memberCount() != 1 || !group->groupArray().front())
        return;
    // The linear part, taken on a copy: the group's own transform is not changed.
    AffineTransform linear = group->graphicTransform() ? AffineTransform(*group->graphicTransform()) : AffineTransform();
    linear.tX = 0;
    linear.tY = 0;
    const CLVAffineTrans working = transformAbout(group->pivotPoint(), linear);
    CLVGraphic &member = *group->groupArray().front();
    std::shared_ptr<CLVGraphic> copy = member.copyWithZone();
    if (!copy)
        return;
    if (copy->conversionClassForRotation())
        writeTransformedCopies(*group, member, copy->convertForRotation(), true, working, target);
    else
        writeTransformedCopies(*group, member, {copy}, false, working, target);
}

} // namespace velloran
