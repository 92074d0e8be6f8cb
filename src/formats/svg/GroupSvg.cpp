#include "formats/svg/GroupSvg.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "formats/svg/GradientSvg.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathText.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVJoin.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/svg/SvgElementBuilders.h"

#include <QScopeGuard>

namespace velloran {

namespace {

// Digits after the point of an opacity, as the styles write theirs.
constexpr int kSvgGroupOpacityDigits = 5;

bool svgGroupIsCropPath(const CLVCrop &crop, CLVGraphic &member)
{
    return crop.cropPathID() && member.graphicTagString_Required() == *crop.cropPathID();
}

bool svgGroupIsFramePath(const CLVFrame &frame, CLVGraphic &member)
{
    return frame.framePathTagString() && member.graphicTagString_Required() == *frame.framePathTagString();
}

// The members written: all of a group; a crop's without its crop path; a frame's without its crop
// and frame paths.
bool svgGroupExportsMember(const SvgGroupOmitted &omitted, CLVGraphic &member)
{
    if (omitted.crop && svgGroupIsCropPath(*omitted.crop, member))
        return false;
    return !(omitted.frame && svgGroupIsFramePath(*omitted.frame, member));
}

// The id of a group: its name when DOM ids are off and it has one (always written), else the tag.
void svgGroupApplyID(CLVXMLElement &element, CLVGroup &group, const SvgExportContext &context)
{
    const std::optional<QString> &name = group.nameGraphic();
    if (name && !name->isEmpty() && !context.writeOptions.domIDs) {
        element.appendAttribute(QStringLiteral("id"), *name);
        element.setRequiredID(true);
    } else {
        element.appendAttribute(QStringLiteral("id"), group.graphicTagString_Required());
    }
}

// The group's exported members in painting order; the group's own fill and line are not written,
// only the filter of a bitmap shadow.
std::shared_ptr<CLVXMLElement> svgGroupMembersElement(CLVGroup &group, const SvgGroupOmitted &omitted, SvgExportContext &context)
{
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    svgGroupApplyID(*element, group, context);
    element->setUseNewlines(true);
    const std::shared_ptr<const CLVShadow> &shadow = group.graphicShadow();
    if (shadow && shadow->shadowOn() && shadow->shadowMethod() == ShadowMethod::Bitmap
        && svgProfileWritesFilters(context.options.profile) && context.definitions) {
        if (const std::optional<QString> reference =
                svgShadowFilter(context.definitions(), group.graphicTagString_Required(), *shadow, group.visibleBounds()))
            element->appendAttribute(QStringLiteral("style"), QStringLiteral("filter:url(") + *reference + QLatin1Char(')'));
    }
    // Over the members as a whole, as the group draws it.
    if (group.groupOpacity() < 1)
        element->appendAttribute(QStringLiteral("opacity"), compactNumberString(kSvgGroupOpacityDigits, group.groupOpacity()));
    // A copy of the list: writing a member may not change the group, but the list is the group's.
    const CLVGraphic::GraphicList members = group.groupArray();
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        if (!member || !svgGroupExportsMember(omitted, *member))
            continue;
        if (std::shared_ptr<CLVXMLElement> child = svgRepresentationCallTop0(*member, context))
            element->addChild(std::move(child));
    }
    return element;
}

std::optional<BezierPath> svgGroupMemberPath(CLVGraphic &member)
{
    std::optional<BezierPath> path;
    if (auto *drawn = member.role<DrawingPathRole>())
        path = drawn->bezPathForDrawing();
    else
        path = member.bezPath();
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

// The members without those omitted, clipped to the crop path.
std::shared_ptr<CLVXMLElement> svgCroppedElement(CLVCrop &crop, const SvgGroupOmitted &omitted, SvgExportContext &context)
{
    std::shared_ptr<CLVXMLElement> element = svgGroupMembersElement(crop, omitted, context);
    const std::shared_ptr<CLVGraphic> cropPath = crop.cropPath();
    if (!cropPath || !context.definitions)
        return element;
    const std::optional<BezierPath> outline = svgGroupMemberPath(*cropPath);
    if (!outline)
        return element;
    const std::shared_ptr<const CLVGraphicStyle> style = cropPath->graphicStyle();
    const WindingRule rule = style ? style->clvWindingRule() : WindingRule::NonZero;
    CLVXMLElement &definitions = context.definitions();
    const QString id = addSVGClipPath(definitions.children(), *outline, crop.graphicTagString_Required(), rule);
    for (const std::shared_ptr<CLVXMLElement> &child : definitions.children())
        child->setParentWeak(&definitions);
    element->appendAttribute(QStringLiteral("clip-path"), QStringLiteral("url(#%1)").arg(id));
    return element;
}

} // namespace

namespace {

// A faded group of one member is written as that member faded: opacity on an element fades the
// element as a whole, fill and stroke and markers together, as the group fades it, and a reader
// makes the same group of it again. Not when the group writes more than the opacity (a filter, a
// name) or the member is faded already.
std::shared_ptr<CLVXMLElement> svgFadedMemberAlone(const CLVGroup &group, std::shared_ptr<CLVXMLElement> element)
{
    const std::optional<QString> &name = group.nameGraphic();
    if ((name && !name->isEmpty()) || element->children().size() != 1 || element->valueForName(u"style"))
        return element;
    const std::optional<QString> opacity = element->valueForName(u"opacity");
    std::shared_ptr<CLVXMLElement> member = element->children().front();
    if (!opacity || !member || member->name().isEmpty() || member->valueForName(u"opacity"))
        return element;
    member->appendAttribute(QStringLiteral("opacity"), *opacity);
    member->setParentWeak(nullptr);
    return member;
}

} // namespace

std::shared_ptr<CLVXMLElement> svgGroupElement(CLVGroup &group, SvgExportContext &context)
{
    return svgFadedMemberAlone(group, svgGroupMembersElement(group, {}, context));
}

std::shared_ptr<CLVXMLElement> svgCropElement(CLVCrop &crop, SvgExportContext &context)
{
    return svgCroppedElement(crop, {&crop, nullptr}, context);
}

namespace {

// The frame path's element under a style changed for the moment, with the id tag + suffix.
std::shared_ptr<CLVXMLElement> svgFramePart(CLVFrame &frame, CLVGraphic &framePath, const CLVGraphicStyle &style,
                                            const BezierPath &data, const char *suffix, SvgExportContext &context)
{
    const std::shared_ptr<const CLVGraphicStyle> own = framePath.graphicStyle();
    const auto restore = qScopeGuard([&framePath, &own] { framePath.setGraphicStyle(own); });
    framePath.setGraphicStyle(std::make_shared<CLVMutableGraphicStyle>(style));
    return svgRepresentationPath(framePath, data, frame.graphicTagString_Required() + QLatin1String(suffix), context);
}

} // namespace

std::shared_ptr<CLVXMLElement> svgFrameElement(CLVFrame &frame, SvgExportContext &context)
{
    std::shared_ptr<CLVXMLElement> cropped = svgCroppedElement(frame, {&frame, &frame}, context);
    const std::shared_ptr<CLVGraphic> framePath = frame.framePath();
    const std::shared_ptr<CLVGraphic> cropPath = frame.cropPath();
    const std::shared_ptr<const CLVGraphicStyle> frameStyle = framePath ? framePath->graphicStyle() : nullptr;
    auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    group->appendAttribute(QStringLiteral("id"), frame.graphicTagString_Required() + QStringLiteral("_frameGroup"));
    group->setUseNewlines(true);
    group->addChild(std::move(cropped));
    if (!framePath || !frameStyle)
        return group;
    const std::optional<BezierPath> frameOutline = svgGroupMemberPath(*framePath);
    if (!frameOutline)
        return group;
    CLVMutableGraphicStyle band(*frameStyle);
    band.setDrawsFill(true);
    band.setDrawsLine(false);
    band.setCLVWindingRule(WindingRule::EvenOdd);
    // The band between the two outlines: the crop path's outline with the frame path's appended.
    BezierPath bandPath = cropPath ? svgGroupMemberPath(*cropPath).value_or(BezierPath()) : BezierPath();
    bandPath.appendPath(*frameOutline);
    if (std::shared_ptr<CLVXMLElement> fill = svgFramePart(frame, *framePath, band, bandPath, "_frame", context))
        group->addChild(std::move(fill));
    if (frameStyle->drawsLine()) {
        CLVMutableGraphicStyle line(*frameStyle);
        line.setDrawsFill(false);
        line.setDrawsLine(true);
        line.setCLVWindingRule(WindingRule::EvenOdd);
        if (std::shared_ptr<CLVXMLElement> outline = svgFramePart(frame, *framePath, line, *frameOutline, "_frameOutline", context))
            group->addChild(std::move(outline));
    }
    return group;
}

// The welded outline as one path in the lead path's style; the join's id follows no name rule.
std::shared_ptr<CLVXMLElement> svgJoinElement(CLVJoin &join, SvgExportContext &context)
{
    const std::optional<BezierPath> outline = join.bezPathForDrawing();
    if (!outline || outline->isEmpty())
        return nullptr;
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
    element->appendAttribute(QStringLiteral("id"), join.graphicTagString_Required() + QStringLiteral("_join"));
    if (CLVGraphic *lead = join.leadCLVBezier()) {
        if (const std::shared_ptr<const CLVGraphicStyle> style = lead->graphicStyle()) {
            if (const std::optional<QString> text =
                    svgStyleString(*style, lead->graphicShadow().get(), lead->graphicTagString_Required(), join.hiddenBounds(), context))
                element->appendAttribute(QStringLiteral("style"), *text);
        }
    }
    element->appendAttribute(QStringLiteral("d"), svgPathWithPrecision(*outline, kExportNumberDigits));
    element->setUseNewlines(true);
    // A gradient SVG cannot say natively is written as its bands, clipped to the welded outline.
    if (join.gradientFillIsOn()) {
        if (const std::shared_ptr<const CLVGradientFill> fill = join.gradientFill(); fill && !gradientHasSVGRepresentation(*fill, &join))
            return svgRepresentationVectorGradient(*fill, std::move(element), join, context);
    }
    return element;
}

// A transform group of one member is that member.
std::shared_ptr<CLVXMLElement> svgInteractiveElement(CLVInteractive &group, SvgExportContext &context)
{
    if (group.groupArray().size() == 1 && group.groupArray().front())
        return svgGraphicRepresentation(*group.groupArray().front(), context);
    return svgGroupElement(group, context);
}

// With the free transform, wrapped when the element is no "g" or has a transform of its own.
std::shared_ptr<CLVXMLElement> svgFreeTransformElement(CLVFreeTransformInteractive &group, bool aboutPivot,
                                                       SvgExportContext &context)
{
    std::shared_ptr<CLVXMLElement> element = svgInteractiveElement(group, context);
    if (!element)
        return element;
    const std::optional<AffineTransform> transform = buildSVGFreeTransformTransform(group, aboutPivot);
    if (!transform)
        return element;
    if (element->name() != u"g" || element->valueForName(u"transform")) {
        auto wrapper = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
        wrapper->appendAttribute(QStringLiteral("id"), group.graphicTagString_Required() + QStringLiteral("_transform"));
        wrapper->setUseNewlines(true);
        wrapper->addChild(std::move(element));
        element = std::move(wrapper);
    }
    element->appendAttribute(QStringLiteral("transform"), svgMatrixString(*transform, kExportNumberDigits));
    return element;
}

std::optional<AffineTransform> buildSVGFreeTransformTransform(CLVFreeTransformInteractive &group, bool aboutPivot)
{
    const CLVAffineTrans *own = group.graphicTransform();
    const std::optional<CLVAffineTrans> &exo = group.exoTransform();
    if (own && transformIsNotIdentity(*own)) {
        // A point is moved to the origin, transformed by the linear part and moved back.
        const Point center = aboutPivot ? group.pivotPoint() : group.hiddenBounds().center();
        AffineTransform combined = AffineTransform::translation(-center.x, -center.y);
        combined.append(AffineTransform{own->m11, own->m12, own->m21, own->m22, 0, 0});
        combined.append(AffineTransform::translation(center.x, center.y));
        if (!aboutPivot && exo)
            combined.append(*exo);
        return combined;
    }
    if (!aboutPivot && exo && transformIsNotIdentity(*exo)) {
        AffineTransform combined = AffineTransform::identity();
        combined.append(*exo);
        return combined;
    }
    return std::nullopt;
}

std::shared_ptr<CLVXMLElement> svgGroupShadowCopy(CLVGroup &group, const SvgGroupOmitted &omitted, SvgExportContext &context,
                                                  const std::optional<Color> &color)
{
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    element->appendAttribute(QStringLiteral("id"), group.graphicTagString_Required() + QStringLiteral("_shadow"));
    element->setUseNewlines(true);
    const CLVGraphic::GraphicList members = group.groupArray();
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        if (!member || !svgGroupExportsMember(omitted, *member))
            continue;
        if (std::shared_ptr<CLVXMLElement> copy = svgShadowCopyRepresentation(*member, context, color))
            element->addChild(std::move(copy));
    }
    return element;
}

} // namespace velloran
