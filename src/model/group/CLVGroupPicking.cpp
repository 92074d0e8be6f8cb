// How the canvas reaches through a group: which member a click tickles and a drag moves, the
// group's hit and opacity tests, and the flags, back references, tags and content metrics that
// the group answers from or passes on to its members.
#include "model/group/CLVGroup.h"
#include "model/group/GroupClassNames_p.h"

#include "model/graphic/ContentMetrics.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GroupMemberRoles.h"

#include <algorithm>
#include <iterator>

namespace velloran {

namespace {

// A text area that fills the outline of another graphic; it moves and is numbered with that
// graphic, not as a member of its own.
bool isContainedText(const CLVGraphic &graphic)
{
    const auto *text = graphic.role<TextContainmentRole>();
    return text && !text->containingGraphicTagString().isEmpty();
}

bool drawnBoundsHold(CLVGraphic &graphic, Point point)
{
    return rectContainsPoint(graphic.visibleBounds(), point);
}

} // namespace

CLVGraphic::GraphicList CLVGroup::groupArrayNoContainedObjects() const
{
    GraphicList members;
    std::copy_if(groupArray_.begin(), groupArray_.end(), std::back_inserter(members),
                 [](const auto &member) { return !isContainedText(*member); });
    return members;
}

// --- picking members -------------------------------------------------------------------------------

void CLVGroup::clickTickledWithMousePoint(Point point)
{
    const std::shared_ptr<CLVGraphic> tickled = lastTickledGraphic();
    std::shared_ptr<CLVGraphic> chosen;
    if (tickled && drawnBoundsHold(*tickled, point)) {
        // Repeated clicks at one point step through the unlocked members stacked under it, back
        // to front and round again.
        GraphicList underPoint;
        std::copy_if(groupArray_.begin(), groupArray_.end(), std::back_inserter(underPoint),
                     [point](const auto &member) { return !member->moveLock() && drawnBoundsHold(*member, point); });
        if (underPoint.empty())
            return;
        auto found = std::find(underPoint.begin(), underPoint.end(), tickled);
        if (found != underPoint.end())
            ++found;
        chosen = found == underPoint.end() ? underPoint.front() : *found;
    } else {
        const auto found = std::find_if(groupArray_.begin(), groupArray_.end(),
                                        [point](const auto &member) { return drawnBoundsHold(*member, point); });
        if (found == groupArray_.end())
            return;
        chosen = *found;
    }
    invalidateBounds();
    setLastTickledMember(indexOfMember(chosen.get()));
    didChange();
}

CLVGraphic *CLVGroup::moveGraphicWithSelectionPoint(Point point, std::uint64_t)
{
    if (determineGroupEdit() > kGroupEditFree || !drawnBoundsHold(*this, point))
        return this;
    const std::shared_ptr<CLVGraphic> tickled = lastTickledGraphic();
    if (tickled && drawnBoundsHold(*tickled, point) && !tickled->moveLock())
        return tickled.get();
    return this;
}

double CLVGroup::groupBorder() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

// --- hit tests and opacity ---------------------------------------------------------------------------

bool CLVGroup::graphicIsUnderPoint(Point point)
{
    Rect area = visibleBounds();
    double margin = 0;
    if (selected()) {
        margin = groupBorder();
        if (determineGroupEdit() <= kGroupEditRigid)
            area = selectedBounds();
    } else if (const DocumentControllerHost *controller = graphicController()) {
        margin = controller->graphicHitDistance();
    }
    return rectContainsPoint(rectInset(area, -margin, -margin), point);
}

bool CLVGroup::graphicHitPoint(Point point, double distance)
{
    if (selected())
        return true;
    return std::any_of(groupArray_.begin(), groupArray_.end(), [point, distance](const auto &member) {
        return rectContainsPoint(rectInset(member->visibleBounds(), -distance, -distance), point)
            && member->graphicHitPoint(point, distance);
    });
}

bool CLVGroup::graphicIsOpaque() const
{
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &member) { return member->graphicIsOpaque(); });
}

bool CLVGroup::graphicIsOpaqueAndContainsPoint(Point point)
{
    return std::any_of(groupArray_.begin(), groupArray_.end(), [point](const auto &member) {
        return member->graphicIsOpaque() && member->containsPoint(point);
    });
}

// --- propagation to the members -----------------------------------------------------------------------

void CLVGroup::setSelected(bool flag)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        // A text-link path shows the link between text areas; it is not selected with them.
        if (!isGroupTextLinkPath(*member))
            member->setSelected(flag);
    }
    CLVGraphic::setSelected(flag);
}

void CLVGroup::markMatchGraphics()
{
    if (matched() || groupArray_.empty())
        return;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        CLVGroup *memberGroup = asGroup(member.get());
        if (memberGroup && !member->matched())
            memberGroup->markMatchGraphics();
        if (!member->matched())
            continue;
        if (!memberGroup)
            member->setMatchedGroupNested(true);
        setMatched(true);
    }
}

void CLVGroup::setGraphicLayer(CLVLayer *layer)
{
    CLVGraphic::setGraphicLayer(layer);
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->setGraphicLayer(layer);
}

void CLVGroup::loadGraphicTags(std::vector<QString> &tagStrings) const
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->loadGraphicTags(tagStrings);
}

// --- content metrics -----------------------------------------------------------------------------------

bool CLVGroup::hasContent(std::int32_t metric)
{
    return std::any_of(groupArray_.begin(), groupArray_.end(), [metric](const auto &member) { return graphicHasContent(*member, metric); });
}

std::int32_t CLVGroup::primaryContentMetric()
{
    return prevailingContentMetric(groupArray_);
}

double CLVGroup::metricForContent(std::int32_t metric)
{
    return sumMetricForContent(groupArray_, metric);
}

} // namespace velloran
