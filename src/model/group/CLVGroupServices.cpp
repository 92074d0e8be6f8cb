// The smaller services through which other parts of the program reach into a group: crossover
// candidates for members that jump other paths, text colour and styled text for the members that
// hold text, the touch bar a group asks for, editable text under a point, library record icons and
// icon-set specifiers; and the ordering of graphics by their distance from a point.
#include "model/group/CLVGroup.h"
#include "model/group/GroupClassNames_p.h"

#include "model/graphic/GraphicDistanceOrder.h"
#include "model/graphic/GraphicOrder.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/PathRole.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velloran {

namespace {

inline constexpr char kTextGroupTouchBarIdentifier[] = "com.velloran.text.group.touchbarID";

// The touch bar is offered for small groups only.
constexpr Index kTouchBarMaximumMembers = 9;
// A crossing member looks for paths within this distance of its geometric bounds.
constexpr double kCrossOverCandidateMargin = 2;
// A group narrower or lower than this draws no library record.
constexpr double kLibRecordMinimumExtent = 0.005;

// Overlap with strict comparisons on all four sides: rectangles that only touch do not overlap.
bool overlapsStrictly(const Rect &a, const Rect &b)
{
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

} // namespace

// --- crossover candidates ----------------------------------------------------------------------------

void CLVGroup::loadOnCopeeGraphicsToCheck(const GraphicList &graphics)
{
    if (graphics.empty() || groupArray_.empty())
        return;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (!member->hasActiveAutomaticCrossover())
            continue;
        const Rect near = rectInset(member->hiddenBounds(), -kCrossOverCandidateMargin, -kCrossOverCandidateMargin);
        GraphicList candidates;
        // Paths drawn before the group, then the group's own paths near the member.
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (overlapsStrictly(graphic->visibleBounds(), near)) {
                if (CLVGroup *group = asGroup(graphic.get()))
                    group->expandedBezierGraphics(candidates, near);
                else if (graphic->role<PathRole>())
                    candidates.push_back(graphic);
            }
            if (graphic.get() == this)
                break;
        }
        if (!candidates.empty())
            member->loadOnCopeeGraphicsToCheck(candidates);
    }
}

// --- text -------------------------------------------------------------------------------------------------

void CLVGroup::touchBarSetTextColor(const GraphicsColor &color, bool withUndo)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (!isGroupTextAreaMember(*member))
            continue;
        if (auto *touchBar = member->role<TouchBarRole>())
            touchBar->touchBarSetTextColor(color, withUndo);
    }
}

QString CLVGroup::preferredTouchBar() const
{
    if (memberCount() > kTouchBarMaximumMembers)
        return {};
    const auto textAreas = std::count_if(groupArray_.begin(), groupArray_.end(),
                                         [](const auto &member) { return isGroupTextAreaMember(*member); });
    if (textAreas == 1 || textAreas == memberCount())
        return QString::fromLatin1(kTextGroupTouchBarIdentifier);
    return {};
}

void CLVGroup::loadAttributedStrings(AttributedStringList &strings, bool annotative)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (CLVGroup *group = asGroup(member.get()))
            group->loadAttributedStrings(strings, annotative);
        else if (auto *target = member->role<CLVTextTarget>())
            target->loadAttributedStrings(strings, annotative);
    }
}

CLVGraphic *CLVGroup::editableContentAtPoint(Point point)
{
    if (CLVGraphic *own = CLVGraphic::editableContentAtPoint(point))
        return own;
    for (auto member = groupArray_.rbegin(); member != groupArray_.rend(); ++member) {
        if (CLVGraphic *content = (*member)->editableContentAtPoint(point))
            return content;
    }
    return nullptr;
}

// --- library records and icon sets ------------------------------------------------------------------------

void CLVGroup::drawLibraryRecord(const Rect &rect)
{
    const Rect bounds = visibleBounds();
    if (!(bounds.width() > kLibRecordMinimumExtent && bounds.height() > kLibRecordMinimumExtent) || groupArray_.empty())
        return;
    const double scale = std::min(rect.width() / bounds.width(), rect.height() / bounds.height());
    const Point origin = rect.center() - Point{bounds.width(), bounds.height()} * (scale / 2);
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        const Rect memberBounds = member->visibleBounds();
        member->drawLibRecordInRect({(memberBounds.origin - bounds.origin) * scale + origin,
                                     Size{memberBounds.width() * scale, memberBounds.height() * scale}});
    }
}

bool CLVGroup::possibleIconSetSpecifier() const
{
    if (memberCount() != 2)
        return false;
    const CLVGraphic &first = *groupArray_[0];
    const CLVGraphic &second = *groupArray_[1];
    const auto is = [](const CLVGraphic &graphic, KindFact fact) { return graphic.graphicClass().declaresKindFact(fact); };
    return (is(first, KindFact::IconSetFrame) && is(second, KindFact::IconSetLabel))
        || (is(first, KindFact::IconSetLabel) && is(second, KindFact::IconSetFrame));
}

QString CLVGroup::nameIconSet() const
{
    if (!possibleIconSetSpecifier())
        return {};
    const CLVGraphic &first = *groupArray_[0];
    return first.graphicClass().declaresKindFact(KindFact::IconSetLabel) ? first.clvContents() : groupArray_[1]->clvContents();
}

// --- ordering by distance ------------------------------------------------------------------------------------

int compareGraphicsByDistance(CLVGraphic &a, CLVGraphic &b, std::optional<Point> point)
{
    const double da = point ? a.nearestDistanceToPoint(*point) : a.reportDistanceToPoint();
    const double db = point ? b.nearestDistanceToPoint(*point) : b.reportDistanceToPoint();
    const bool aUnknown = std::isnan(da);
    const bool bUnknown = std::isnan(db);
    if (aUnknown || bUnknown)
        return aUnknown == bUnknown ? 0 : (aUnknown ? 1 : -1);
    if (da < db)
        return -1;
    return db < da ? 1 : 0;
}

void sortGraphicsByDistance(CLVGraphic::GraphicList &graphics, std::optional<Point> point)
{
    sortGraphics(graphics, [point](CLVGraphic &a, CLVGraphic &b) { return compareGraphicsByDistance(a, b, point); });
}

} // namespace velloran
