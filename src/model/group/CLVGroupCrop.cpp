// The crop group: its path reference, the fixed answers that keep the crop whole, copies and
// rebuilds that carry the reference into the new group, drawing clipped to the crop path, and
// bounds taken from that path.
#include "model/hosts/DocumentServices.h"
#include "model/group/CLVCrop.h"
#include "model/graphic/GraphicKind.h"
#include "model/group/GroupClassNames_p.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/GroupShadowOutline.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

#include <QScopeGuard>

#include <algorithm>

namespace velloran {

namespace {

// The thinnest line a crop path's outline is given when it becomes a clip.
constexpr double kCropClipMinLineWidth = 0.01;

bool containsTagString(const std::vector<QString> &tagStrings, const QString &tagString)
{
    return std::find(tagStrings.begin(), tagStrings.end(), tagString) != tagStrings.end();
}

} // namespace

const CLVGraphicClass &CLVCrop::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVCropClassName,
        .superclass = &CLVGroup::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVCrop>,
        .menuNameKey = "Crop",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVCrop::graphicClass() const
{
    return staticGraphicClass();
}

// --- path references -----------------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVCrop::cropPath() const
{
    return cropPathID_ ? groupGraphicWithTagString(*cropPathID_) : nullptr;
}

bool CLVCrop::isPathMember(const CLVGraphic &member) const
{
    return cropPath().get() == &member;
}

void CLVCrop::cleanDanglineConnectionsWithValidTagStrings(const std::vector<QString> &validTagStrings)
{
    if (cropPathID_ && !containsTagString(validTagStrings, *cropPathID_))
        cropPathID_.reset();
    CLVGroup::cleanDanglineConnectionsWithValidTagStrings(validTagStrings);
}

void CLVCrop::changeReferencesWithTagString(const QString &oldTagString, std::uint32_t newTag,
                                            const QString &newTagString, const std::shared_ptr<CLVGraphic> &newGraphic)
{
    if (cropPathID_ == oldTagString)
        cropPathID_ = newTagString;
    CLVGroup::changeReferencesWithTagString(oldTagString, newTag, newTagString, newGraphic);
}

GraphicsColor CLVCrop::graphicHandleColor() const
{
    const DocumentControllerHost *controller = graphicController();
    return documentServices().theme.color(kThemeCropHandleColor, controller ? controller->windowIsMain() : true);
}

// --- the path that stands for the group ------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVCrop::graphicForReference() const
{
    return cropPath();
}

CLVGraphic *CLVCrop::graphicToSize()
{
    return graphicForReference().get();
}

GraphicRole *CLVCrop::roleFor(RoleId id)
{
    switch (id) {
    case RoleId::SnapPoints:
        return roleAs<SnapPointsRole>(this);
    case RoleId::TangentSnapping:
        return roleAs<TangentSnappingRole>(this);
    default:
        return id == CropPathRole::kRoleId ? roleAs<CropPathRole>(this) : CLVGroup::roleFor(id);
    }
}

void CLVCrop::loadPathsForTangentCheck(std::vector<BezierPath> &paths) const
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        if (isPathMember(*member))
            continue;
        if (const TangentSnappingRole *tangents = member->role<TangentSnappingRole>())
            tangents->loadPathsForTangentCheck(paths);
    }
}

void CLVCrop::flowAroundGraphics(GraphicList &graphics, const Rect &bounds, std::uint32_t frontOfGraphicTag)
{
    if (const std::shared_ptr<CLVGraphic> reference = graphicForReference())
        reference->flowAroundGraphics(graphics, bounds, frontOfGraphicTag);
}

std::optional<BezierPath> CLVCrop::flowAroundPathFilled(bool *filled)
{
    const std::shared_ptr<CLVGraphic> path = cropPath();
    if (!path)
        return std::nullopt;
    if (filled)
        *filled = true;
    return path->bezPath();
}

// --- copies and conversions ------------------------------------------------------------------------

std::optional<QString> CLVCrop::tagStringMadeFrom(const MemberOrigins &origins, const CLVGraphic *source)
{
    if (!source)
        return std::nullopt;
    const auto found = std::find_if(origins.begin(), origins.end(), [source](const auto &o) { return o.first == source; });
    if (found == origins.end() || found->second.empty())
        return std::nullopt;
    return found->second.back()->graphicTagString();
}

void CLVCrop::carryPathReferences(CLVCrop &made, const MemberOrigins &origins) const
{
    made.setCropPathID(tagStringMadeFrom(origins, cropPath().get()));
}

std::shared_ptr<CLVGraphic> CLVCrop::copyCarryingReferences(bool keepTags) const
{
    // The members are copied here rather than by the group's copy, so that each copy is known
    // by the member it came from: a member that gives no copy shifts every index after it.
    std::shared_ptr<CLVGraphic> shell = CLVGraphic::copyWithZone();
    auto *copy = graphicOfKind<CLVCrop>(shell.get());
    if (!copy)
        return shell;
    GraphicDocumentContext *document = documentContext();
    MemberOrigins origins;
    GraphicList members;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        std::shared_ptr<CLVGraphic> memberCopy =
            keepTags ? member->copyIncludingConnectionsWithZone() : member->copyWithZone();
        if (!memberCopy)
            continue;
        if (!keepTags)
            giveGroupMemberNewTag(*memberCopy, document);
        memberCopy->bezCreate();
        origins.emplace_back(member.get(), GraphicList{memberCopy});
        members.push_back(std::move(memberCopy));
    }
    copy->setGroupArray(std::move(members));
    copy->setLastTickledMember(lastTickledMember());
    copy->setGroupEdit(groupEdit());
    copy->setGroupEditInEffect(groupEditInEffect());
    if (keepTags && !connectionRegistryEmpty())
        copy->copyConnectionRegistryFrom(*this);
    carryPathReferences(*copy, origins);
    return shell;
}

std::shared_ptr<CLVGraphic> CLVCrop::copyWithZone() const
{
    return copyCarryingReferences(false);
}

std::shared_ptr<CLVGraphic> CLVCrop::copyIncludingConnectionsWithZone() const
{
    return copyCarryingReferences(true);
}

template <class Qualifies, class Convert>
CLVGraphic::GraphicList CLVCrop::rebuildCarryingReferences(Qualifies qualifies, Convert convert,
                                                           bool rebuildOutlines) const
{
    std::shared_ptr<CLVGraphic> made = graphicClass().make ? graphicClass().make() : nullptr;
    auto *rebuilt = graphicOfKind<CLVCrop>(made.get());
    if (!rebuilt)
        return {};
    MemberOrigins origins;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        GraphicList pieces;
        if (qualifies(*member)) {
            pieces.push_back(member->copyWithZone());
        } else {
            pieces = convert(*member);
            // A conversion that answers the member itself would give it two owners.
            for (std::shared_ptr<CLVGraphic> &piece : pieces) {
                if (piece == member)
                    piece = member->copyWithZone();
            }
        }
        std::erase(pieces, nullptr);
        for (const std::shared_ptr<CLVGraphic> &piece : pieces) {
            giveGroupMemberNewTag(*piece, member->documentContext());
            if (rebuildOutlines)
                piece->bezCreate();
            rebuilt->groupAddGraphic(piece);
        }
        origins.emplace_back(member.get(), std::move(pieces));
    }
    carryPathReferences(*rebuilt, origins);
    return {std::move(made)};
}

CLVGraphic::GraphicList CLVCrop::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass != &staticGraphicClass())
        return CLVGroup::convertToClass(graphicClass);
    return rebuildCarryingReferences(
        [](const CLVGraphic &m) { return m.acceptsRotationTransform(); },
        [](CLVGraphic &m) {
            const CLVGraphicClass *target = m.conversionClassForRotation();
            return target ? m.convertToClass(*target) : GraphicList();
        },
        false);
}

CLVGraphic::GraphicList CLVCrop::convertForRotation()
{
    if (acceptsRotationTransform())
        return {weak_from_this().lock()};
    return rebuildCarryingReferences([](const CLVGraphic &m) { return m.acceptsRotationTransform(); },
                                     [](CLVGraphic &m) { return m.convertForRotation(); }, true);
}

CLVGraphic::GraphicList CLVCrop::convertForScaling()
{
    if (acceptsScalingTransform())
        return {weak_from_this().lock()};
    return rebuildCarryingReferences([](const CLVGraphic &m) { return m.acceptsScalingTransform(); },
                                     [](CLVGraphic &m) { return m.convertForScaling(); }, true);
}

CLVGraphic::GraphicList CLVCrop::convertForFreeTransform()
{
    if (acceptsFreeTransform())
        return {weak_from_this().lock()};
    return rebuildCarryingReferences([](const CLVGraphic &m) { return m.acceptsFreeTransform(); },
                                     [](CLVGraphic &m) { return m.convertForFreeTransform(); }, true);
}

// --- drawing, bounds and handles -------------------------------------------------------------------

std::optional<BezierPath> CLVCrop::drawingPath(CLVGraphic &member)
{
    if (auto *role = member.role<DrawingPathRole>())
        return role->bezPathForDrawing();
    return member.bezPath();
}

std::optional<BezierPath> CLVCrop::styledDrawingPath(CLVGraphic &member)
{
    std::optional<BezierPath> path = drawingPath(member);
    if (!path)
        return std::nullopt;
    if (const std::shared_ptr<const CLVGraphicStyle> style = member.graphicStyle())
        style->applyStyleToBezier(*path, kCropClipMinLineWidth);
    return path;
}

void CLVCrop::drawContentWithRect(const Rect &rect, const CLVColorModification *colorModification)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        if (!isPathMember(*member))
            member->drawWithRect(rect, colorModification, 1);
    }
}

void CLVCrop::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    context->saveGraphicsState();
    const auto restore = qScopeGuard([context] { context->restoreGraphicsState(); });
    if (shadowIsOn())
        groupDrawShadowWithRect(rect, colorModification, renderTarget);
    // The clip follows the outline under the path's winding rule, not its stroke.
    if (const std::shared_ptr<CLVGraphic> path = cropPath()) {
        if (std::optional<BezierPath> clip = styledDrawingPath(*path))
            context->clipToPath(*clip);
    }
    drawContentWithRect(rect, colorModification);
}

Rect CLVCrop::generateHiddenBounds()
{
    const std::shared_ptr<CLVGraphic> path = cropPath();
    if (!path)
        return kZeroRect;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray())
        member->generateHiddenBounds();
    const Rect bounds = path->hiddenBounds();
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

Rect CLVCrop::generateVisibleBounds()
{
    invalidateBezPathForRubberbandSelect();
    const std::shared_ptr<CLVGraphic> path = cropPath();
    if (!path)
        return kZeroRect;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray())
        member->generateVisibleBounds();
    // The content is clipped to the outline, so the path's line adds nothing.
    Rect bounds = path->hiddenBounds();
    if (shadowIsOn())
        bounds = rectUnion(bounds, groupShadowBounds());
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    return bounds;
}

Rect CLVCrop::generateSelectedBounds()
{
    Rect bounds = CLVGroup::generateSelectedBounds();
    if (CLVGraphic *sized = graphicToSize())
        bounds = unionRectWithLines(bounds, sized->selectedBounds());
    if (shadowIsOn())
        bounds = rectUnion(bounds, groupShadowBounds());
    bounds = adjustBoundsRect(bounds);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

Rect CLVCrop::exactBounds()
{
    const std::shared_ptr<CLVGraphic> path = cropPath();
    if (!path)
        return kZeroRect;
    const std::shared_ptr<const CLVGraphicStyle> style = path->graphicStyle();
    if (!style)
        return path->exactBounds();
    CLVMutableGraphicStyle lineOff(*style);
    lineOff.setDrawsLine(false);
    path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(lineOff));
    const auto restore = qScopeGuard([&path, &style] { path->setGraphicStyle(style); });
    return path->exactBounds();
}

std::shared_ptr<CLVGroupShadowOutline> CLVCrop::groupShadowBezier()
{
    auto outline = std::make_shared<CLVGroupShadowOutline>();
    if (const std::shared_ptr<CLVGraphic> reference = graphicForReference()) {
        const std::optional<BezierPath> path = drawingPath(*reference);
        if (path && path->elementCount() > 1)
            outline->appendOutlinePath(*path);
    }
    return outline;
}

void CLVCrop::drawPathMemberHandlesInView(CLVGraphic &member, GraphicViewHost *view)
{
    GraphicsContext *context = GraphicsContext::current();
    std::optional<BezierPath> outline = drawingPath(member);
    const DocumentControllerHost *controller = graphicController();
    if (context && outline) {
        // A copy: the member's own line width stays as it is.
        outline->setLineWidth((controller ? controller->graphicHalfHandleWidth() : 0) / 2);
        context->saveGraphicsState();
        context->setStrokeColor(graphicHandleColor());
        context->strokePath(*outline);
        context->restoreGraphicsState();
    }
    member.drawHandlesInView(view);
}

void CLVCrop::drawHandlesInView(GraphicViewHost *view)
{
    const std::int32_t mode = determineGroupEdit();
    if (mode > kGroupEditFixed) {
        CLVGroup::drawHandlesInView(view);
        return;
    }
    groupDrawHandlesInView(view, mode);
    if (mode != kGroupEditFree)
        return;
    if (const std::shared_ptr<CLVGraphic> path = cropPath())
        drawPathMemberHandlesInView(*path, view);
}

// --- archiving -------------------------------------------------------------------------------------

PlistDictionary CLVCrop::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVGroup::propertyListWith(writing);
    if (cropPathID_)
        propertyList.insert(QString::fromLatin1(kCropPathIDKey), PlistValue::string(*cropPathID_));
    return propertyList;
}

void CLVCrop::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVGroup::loadPropertyListRepresentation(propertyList);
    const PlistValue value = propertyList.value(QString::fromLatin1(kCropPathIDKey));
    if (value.isString())
        cropPathID_ = value.toString();
}

} // namespace velloran
