// Folding a group's opacity into its members as the group is taken apart.
#include "canvas/structure/GroupOpacityFold.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicRoles.h"
#include "platform/Geometry.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <vector>

namespace velloran {

namespace {

// A graphic whose paint lies nowhere over other paint of its own: one of fill and stroke, in a
// plain colour, with no shadow beneath, no hatch or pattern, no arrowheads and no text of its own.
bool fadesAsOne(const CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (!style || style->drawsFill() == style->drawsLine())
        return false;
    if (graphic.gradientFillIsOn() || graphic.patternIsOn() || graphic.hatchIsOn() || graphic.shadowIsOn())
        return false;
    if (style->drawsLine() && graphic.acceptsArrow())
        return false;
    // Text put into a shape or along a path is a graphic of its own; a text area paints its text
    // over its own fill.
    return graphic.role<TextAreaRole>() == nullptr;
}

// A member group draws everything of its own, shadow included, under its own opacity.
bool memberTakesOpacity(const CLVGraphic &member)
{
    return CLVGroup::asGroup(&member) ? true : fadesAsOne(member);
}

// Whether two members' drawn areas meet: a sweep over the bounds sorted by their left edges.
bool membersOverlap(const CLVGroup &group)
{
    std::vector<Rect> bounds;
    bounds.reserve(group.groupArray().size());
    for (const std::shared_ptr<CLVGraphic> &member : group.groupArray())
        bounds.push_back(member->visibleBounds());
    std::sort(bounds.begin(), bounds.end(), [](const Rect &a, const Rect &b) { return a.origin.x < b.origin.x; });
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const double right = bounds[i].origin.x + bounds[i].size.width;
        for (std::size_t j = i + 1; j < bounds.size() && bounds[j].origin.x < right; ++j) {
            if (rectsIntersect(bounds[i], bounds[j]))
                return true;
        }
    }
    return false;
}

void setMemberStyle(const std::shared_ptr<CLVGraphic> &member, std::shared_ptr<const CLVGraphicStyle> style,
                    UndoManager *undo)
{
    if (undo) {
        undo->registerUndo(member.get(), [weak = std::weak_ptr<CLVGraphic>(member), old = member->graphicStyle(), undo] {
            if (const std::shared_ptr<CLVGraphic> live = weak.lock())
                setMemberStyle(live, old, undo);
        });
    }
    member->setGraphicStyle(std::move(style));
    member->didChangeAttribute();
}

void setMemberGroupOpacity(const std::shared_ptr<CLVGraphic> &member, double opacity, UndoManager *undo)
{
    CLVGroup *group = CLVGroup::asGroup(member.get());
    if (undo) {
        undo->registerUndo(member.get(), [weak = std::weak_ptr<CLVGraphic>(member), old = group->groupOpacity(), undo] {
            if (const std::shared_ptr<CLVGraphic> live = weak.lock())
                setMemberGroupOpacity(live, old, undo);
        });
    }
    group->setGroupOpacity(opacity);
    member->didChangeAttribute();
}

} // namespace

bool groupOpacityFoldsIntoMembers(const CLVGroup &group)
{
    if (!(group.groupOpacity() < 1))
        return true;
    const auto &members = group.groupArray();
    return std::all_of(members.begin(), members.end(),
                       [](const std::shared_ptr<CLVGraphic> &member) { return member && memberTakesOpacity(*member); })
           && !membersOverlap(group);
}

void foldGroupOpacityIntoMembers(const CLVGroup &group, UndoManager *undo)
{
    const double opacity = group.groupOpacity();
    if (!(opacity < 1))
        return;
    for (const std::shared_ptr<CLVGraphic> &member : group.groupArray()) {
        if (const CLVGroup *inner = CLVGroup::asGroup(member.get())) {
            setMemberGroupOpacity(member, inner->groupOpacity() * opacity, undo);
            continue;
        }
        CLVMutableGraphicStyle faded(*member->graphicStyle());
        if (faded.drawsFill() && faded.fillColor())
            faded.setFillColor(faded.fillColor()->withAlpha(faded.fillColor()->alpha * opacity));
        if (faded.drawsLine() && faded.lineColor())
            faded.setLineColor(faded.lineColor()->withAlpha(faded.lineColor()->alpha * opacity));
        setMemberStyle(member, std::make_shared<const CLVGraphicStyle>(faded), undo);
    }
}

} // namespace velloran
