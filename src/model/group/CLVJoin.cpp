// The join's paths and its attributes, which are all its lead's.
#include "model/hosts/DocumentServices.h"
#include "model/group/CLVJoin.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "geometry/PathElementAppend.h"
#include "geometry/PathWeld.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/roles/PathRole.h"

namespace velloran {

namespace {

// A member without the drawing role and one whose role has no path both answer nullopt, so callers
// handle the two cases alike.
std::optional<BezierPath> joinMemberDrawingPath(CLVGraphic &member)
{
    auto *drawing = member.role<DrawingPathRole>();
    return drawing ? drawing->bezPathForDrawing() : std::nullopt;
}

// Copies the path element by element, so that its first move starts a subpath of its own.
void appendJoinSubpaths(BezierPath &joined, const BezierPath &path)
{
    // Only elements and their points are passed on. The stroke settings and winding rule of the
    // source path are not, so the joined path keeps those it already has.
    for (Index k = 0; k < path.elementCount(); ++k)
        pathAppendElement(joined, path.elementAt(k), path.elementPoints(k));
}

} // namespace

const CLVGraphicClass &CLVJoin::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVJoinClassName,
        .superclass = &CLVGroup::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVJoin>,
        .menuNameKey = "Join",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVJoin::graphicClass() const
{
    return staticGraphicClass();
}

bool CLVJoin::isJoinPathMember(const CLVGraphic &graphic)
{
    // Decided by the role a graphic answers, not by its class descriptor.
    return graphic.role<PathRole>() != nullptr;
}

CLVGraphic *CLVJoin::leadCLVBezier() const
{
    // Searched anew on each call, so the lead follows member order. With a non-path, A and B as
    // members, A leads; moving B before A makes B the lead, and the attributes read from the join
    // change with it. The raw pointer does not own the member.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        if (isJoinPathMember(*member))
            return member.get();
    }
    return nullptr;
}

// --- paths -----------------------------------------------------------------------------------------

std::vector<BezierPath> CLVJoin::memberDrawingPaths() const
{
    std::vector<BezierPath> paths;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        // Non-path members and path members without a drawing path are both left out. The result
        // can be shorter than the member list, so its indexes must not be used on groupArray().
        if (!isJoinPathMember(*member))
            continue;
        if (std::optional<BezierPath> path = joinMemberDrawingPath(*member))
            paths.push_back(std::move(*path));
    }
    return paths;
}

std::optional<BezierPath> CLVJoin::bezPathForDrawing()
{
    // Goes through the virtual bezPath(), so a derived class that overrides that one changes the
    // drawing path and the gradient fill path as well.
    return bezPath();
}

std::optional<BezierPath> CLVJoin::bezPath() const
{
    BezierPath joined;
    const std::vector<BezierPath> paths = memberDrawingPaths();
    if (!paths.empty()) {
        // The joined path draws with the first member's stroke settings and winding rule.
        joined = paths.front();
        // The copy is wanted for its settings only. The loop below appends every path, the first
        // included, so without this the first would appear twice: members of 5 and 4 elements
        // would give 14 elements instead of 9.
        joined.removeAllPoints();
    }
    for (const BezierPath &path : paths)
        appendJoinSubpaths(joined, path);
    // The optional is always engaged. Without any member path it holds an empty path, so callers
    // have to test for emptiness and not just for a value.
    return joined;
}

std::optional<BezierPath> CLVJoin::bezPathJoined() const
{
    const GraphicList &members = groupArray();
    // Stricter than leadCLVBezier(): only the very first member counts. A non-path followed by two
    // paths gives none here, although the join has a lead.
    if (members.empty() || !isJoinPathMember(*members.front()))
        return std::nullopt;
    std::optional<BezierPath> first = joinMemberDrawingPath(*members.front());
    // A first member that is a path graphic but has no drawing path starts the result as an empty
    // path; it does not end the call.
    BezierPath joined = first.value_or(BezierPath());
    for (std::size_t k = 1; k < members.size(); ++k) {
        if (!isJoinPathMember(*members[k]))
            continue;
        // Each step joins onto the result so far, so three paths are combined as
        // joinPath(joinPath(A, B), C) and member order matters.
        if (std::optional<BezierPath> path = joinMemberDrawingPath(*members[k]))
            joined = joinPath(joined, *path);
    }
    return joined;
}

// --- attributes --------------------------------------------------------------------------------------

std::shared_ptr<const CLVGraphicStyle> CLVJoin::graphicStyle() const
{
    const CLVGraphic *lead = leadCLVBezier();
    // A join without a lead answers null, so callers must check before using the style.
    return lead ? lead->graphicStyle() : nullptr;
}

void CLVJoin::setGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style)
{
    if (CLVGraphic *lead = leadCLVBezier())
        lead->setGraphicStyle(std::move(style));
}

std::shared_ptr<const CLVDashPattern> CLVJoin::dashPattern() const
{
    const CLVGraphic *lead = leadCLVBezier();
    return lead ? lead->dashPattern() : nullptr;
}

void CLVJoin::setDashPattern(std::shared_ptr<const CLVDashPattern> pattern)
{
    if (CLVGraphic *lead = leadCLVBezier())
        lead->setDashPattern(std::move(pattern));
}

const std::shared_ptr<const CLVGradientFill> &CLVJoin::gradientFill() const
{
    // The method returns a reference, so the null answer needs an object that outlives the call.
    // Returning nullptr in its place would bind the reference to a temporary and leave it
    // dangling.
    static const std::shared_ptr<const CLVGradientFill> none;
    const CLVGraphic *lead = leadCLVBezier();
    return lead ? lead->gradientFill() : none;
}

void CLVJoin::setGradientFill(std::shared_ptr<const CLVGradientFill> gradientFill)
{
    if (CLVGraphic *lead = leadCLVBezier())
        lead->setGradientFill(std::move(gradientFill));
}

const std::shared_ptr<const CLVPattern> &CLVJoin::graphicPattern() const
{
    // Static for the same reason as in gradientFill(): the null pointer is returned by reference.
    static const std::shared_ptr<const CLVPattern> none;
    const CLVGraphic *lead = leadCLVBezier();
    return lead ? lead->graphicPattern() : none;
}

void CLVJoin::setGraphicPattern(std::shared_ptr<const CLVPattern> pattern)
{
    if (CLVGraphic *lead = leadCLVBezier())
        lead->setGraphicPattern(std::move(pattern));
}

const std::shared_ptr<const CLVHatch> &CLVJoin::graphicHatch() const
{
    static const std::shared_ptr<const CLVHatch> none;
    const CLVGraphic *lead = leadCLVBezier();
    return lead ? lead->graphicHatch() : none;
}

void CLVJoin::setGraphicHatch(std::shared_ptr<const CLVHatch> hatch)
{
    if (CLVGraphic *lead = leadCLVBezier())
        lead->setGraphicHatch(std::move(hatch));
}

std::shared_ptr<const CLVShadow> CLVJoin::joinShadow() const
{
    const CLVGraphic *lead = leadCLVBezier();
    return lead ? lead->graphicShadow() : nullptr;
}

void CLVJoin::setJoinShadow(std::shared_ptr<const CLVShadow> shadow)
{
    if (CLVGraphic *lead = leadCLVBezier())
        lead->setGraphicShadow(std::move(shadow));
}

bool CLVJoin::patternIsOn() const
{
    const CLVGraphic *lead = leadCLVBezier();
    return lead && lead->patternIsOn();
}

bool CLVJoin::hasDashes() const
{
    // Both come from the lead, so a join without one has no dashes. The null tests below must
    // precede the calls they guard. A pattern with two dashes still answers false when dash() is
    // off or the style draws no line.
    const std::shared_ptr<const CLVDashPattern> pattern = dashPattern();
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    return pattern && pattern->countDash() > 0 && pattern->dash() && style && style->drawsLine();
}

CLVGraphic::GraphicList CLVJoin::expandedGraphicStyleGraphics()
{
    // Without a lead the list holds the join alone. The lead is shared, not copied, so a change
    // made through the list reaches the member itself.
    GraphicList graphics{shared_from_this()};
    if (CLVGraphic *lead = leadCLVBezier())
        graphics.push_back(lead->shared_from_this());
    return graphics;
}

CLVGraphic::GraphicList CLVJoin::expandedGraphicHatchGraphics()
{
    return expandedGraphicStyleGraphics();
}

void CLVJoin::expandedActiveGradientFillGraphics(GraphicList &graphics)
{
    const GraphicList joinAndLead = expandedGraphicStyleGraphics();
    // Appends to the caller's list and keeps what is already in it.
    graphics.insert(graphics.end(), joinAndLead.begin(), joinAndLead.end());
}

void CLVJoin::flowAroundGraphics(GraphicList &graphics, const Rect &bounds, std::uint32_t frontOfGraphicTag)
{
    // The members are never asked, so they don't appear as separate obstacles. With any tag other
    // than 0 nothing is added, even when the bounds meet.
    if (frontOfGraphicTag == 0 && rectsIntersect(visibleBounds(), bounds))
        graphics.push_back(shared_from_this());
}

GraphicsColor CLVJoin::graphicHandleColor() const
{
    const DocumentControllerHost *controller = graphicController();
    return documentServices().theme.color(kThemeJoinIndicatorColor, controller ? controller->windowIsMain() : true);
}

double CLVJoin::joinMinLineWidth(double fallback) const
{
    const DocumentControllerHost *controller = graphicController();
    // The fallback is used only when there is no controller; a controller's value is returned as
    // it is, without comparing the two.
    return controller ? controller->minLineWidth() : fallback;
}

} // namespace velloran
