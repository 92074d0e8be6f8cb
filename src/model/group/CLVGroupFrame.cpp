// The frame group: a crop that also draws the frame path round the crop path and fills the ring
// between the two outlines in the frame path's fill colour. The frame path carries the frame's
// line attributes and stands for the group wherever one graphic must.
#include "model/hosts/DocumentServices.h"
#include "model/group/CLVCrop.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/PathColorFill.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

#include <QScopeGuard>

#include <algorithm>

namespace velloran {

namespace {

// The union of the rectangles of the paths that are there; zero when neither is.
template <class Bounds>
Rect unionOfPaths(const std::shared_ptr<CLVGraphic> &first, const std::shared_ptr<CLVGraphic> &second, Bounds bounds)
{
    Rect united = kZeroRect;
    // The list holds copies of both pointers, so the paths stay alive while they are measured.
    for (const std::shared_ptr<CLVGraphic> &path : {first, second}) {
        if (path)
            united = unionRectWithLines(united, bounds(*path));
    }
    return united;
}

} // namespace

const CLVGraphicClass &CLVFrame::staticGraphicClass()
{
    // Built on the first call and kept for the life of the program, so its address can serve as
    // the identity of the class and as a superclass pointer.
    static const CLVGraphicClass graphicClass{
        .name = kCLVFrameClassName,
        .superclass = &CLVCrop::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVFrame>,
        .menuNameKey = "Frame",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVFrame::graphicClass() const
{
    return staticGraphicClass();
}

// --- path references -----------------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVFrame::framePath() const
{
    // The frame path is kept as a tag and looked up among the members at every call, so no pointer
    // has to be mended when a member is replaced. Callers must expect null.
    return framePathTagString_ ? groupGraphicWithTagString(*framePathTagString_) : nullptr;
}

bool CLVFrame::isPathMember(const CLVGraphic &member) const
{
    // Without a frame path the pointer is null and matches no member, which leaves the decision to
    // the crop.
    return framePath().get() == &member || CLVCrop::isPathMember(member);
}

void CLVFrame::cleanDanglineConnectionsWithValidTagStrings(const std::vector<QString> &validTagStrings)
{
    // A tag that names no valid member is forgotten, so the frame then acts as one without a frame
    // path. The crop does the same work for its own references.
    if (framePathTagString_
        && std::find(validTagStrings.begin(), validTagStrings.end(), *framePathTagString_) == validTagStrings.end())
        framePathTagString_.reset();
    CLVCrop::cleanDanglineConnectionsWithValidTagStrings(validTagStrings);
}

void CLVFrame::changeReferencesWithTagString(const QString &oldTagString, std::uint32_t newTag,
                                             const QString &newTagString, const std::shared_ptr<CLVGraphic> &newGraphic)
{
    // An unset tag never equals the old one, so a frame without a frame path gains none here.
    if (framePathTagString_ == oldTagString)
        framePathTagString_ = newTagString;
    CLVCrop::changeReferencesWithTagString(oldTagString, newTag, newTagString, newGraphic);
}

void CLVFrame::carryPathReferences(CLVCrop &made, const MemberOrigins &origins) const
{
    CLVCrop::carryPathReferences(made, origins);
    // The new group need not be a frame, hence the check. Its tag must name the member made from
    // this frame path, not the original member, so it is found through the origins.
    if (auto *frame = graphicOfKind<CLVFrame>(&made))
        frame->setFramePathTagString(tagStringMadeFrom(origins, framePath().get()));
}

// --- the frame path's attributes -------------------------------------------------------------------

void CLVFrame::setGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style)
{
    // The frame keeps no style of its own: setting one changes the frame path, and without that
    // path the style is dropped. The getters and the accepts methods go the same way and answer
    // null or false.
    if (const std::shared_ptr<CLVGraphic> path = framePath())
        path->setGraphicStyle(std::move(style));
}

std::shared_ptr<const CLVGraphicStyle> CLVFrame::graphicStyle() const
{
    const std::shared_ptr<CLVGraphic> path = framePath();
    return path ? path->graphicStyle() : nullptr;
}

void CLVFrame::setDashPattern(std::shared_ptr<const CLVDashPattern> pattern)
{
    if (const std::shared_ptr<CLVGraphic> path = framePath())
        path->setDashPattern(std::move(pattern));
}

std::shared_ptr<const CLVDashPattern> CLVFrame::dashPattern() const
{
    const std::shared_ptr<CLVGraphic> path = framePath();
    return path ? path->dashPattern() : nullptr;
}

bool CLVFrame::acceptsStyle() const
{
    const std::shared_ptr<CLVGraphic> path = framePath();
    return path && path->acceptsStyle();
}

bool CLVFrame::acceptsPattern() const
{
    const std::shared_ptr<CLVGraphic> path = framePath();
    return path && path->acceptsPattern();
}

bool CLVFrame::acceptsHatch() const
{
    const std::shared_ptr<CLVGraphic> path = framePath();
    return path && path->acceptsHatch();
}

bool CLVFrame::acceptsDashes() const
{
    const std::shared_ptr<CLVGraphic> path = framePath();
    return path && path->acceptsDashes();
}

bool CLVFrame::acceptsArrow() const
{
    const std::shared_ptr<CLVGraphic> path = framePath();
    return path && path->acceptsArrow();
}

bool CLVFrame::acceptsAnnotation() const
{
    const std::shared_ptr<CLVGraphic> path = framePath();
    return path && path->acceptsAnnotation();
}

std::shared_ptr<CLVGraphic> CLVFrame::graphicForReference() const
{
    return framePath();
}

CLVGraphic *CLVFrame::graphicToSize()
{
    return framePath().get();
}

GraphicsColor CLVFrame::graphicHandleColor() const
{
    const DocumentControllerHost *controller = graphicController();
    return documentServices().theme.color(kThemeFrameHandleColor, controller ? controller->windowIsMain() : true);
}

std::optional<BezierPath> CLVFrame::flowAroundPathFilled(bool *filled)
{
    const std::shared_ptr<CLVGraphic> path = framePath();
    if (!path)
        return std::nullopt;
    // The flag is written only when a path is returned, and the caller may pass null if it does
    // not want it.
    if (filled)
        *filled = true;
    return path->bezPath();
}

// --- drawing, bounds and handles -------------------------------------------------------------------

void CLVFrame::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const std::shared_ptr<CLVGraphic> frame = framePath();
    const std::shared_ptr<CLVGraphic> crop = cropPath();
    const std::optional<BezierPath> outer = frame ? drawingPath(*frame) : std::nullopt;
    const std::optional<BezierPath> inner = crop ? styledDrawingPath(*crop) : std::nullopt;

    context->saveGraphicsState();
    // Undoes the state on every way out of the method, which also removes the crop clip set
    // further down.
    const auto restore = qScopeGuard([context] { context->restoreGraphicsState(); });
    // Cast before the clip is set, because the shadow has to show outside the crop path.
    if (shadowIsOn())
        groupDrawShadowWithRect(rect, colorModification, renderTarget);

    if (frame) {
        const std::shared_ptr<const CLVGraphicStyle> ownStyle = frame->graphicStyle();
        const std::shared_ptr<const CLVGraphicStyle> ringStyle =
            colorModification ? colorModification->modifyGraphicStyle(ownStyle) : ownStyle;
        // The ring is filled whether or not the frame path draws its own fill, but not in an
        // outline pass, which drops every fill.
        const bool outlinePass = colorModification && colorModification->outlineColorMod();
        if (outer && inner && !outlinePass && ringStyle && ringStyle->fillColor()) {
            BezierPath ring = *inner;
            ring.appendPath(*outer);
            // Even-odd keeps the inside open: a point between the outlines is enclosed once and
            // filled, a point within the crop path is enclosed twice and left out. This holds
            // whichever way the two paths run.
            ring.setWindingRule(WindingRule::EvenOdd);
            fillPathWithColor(context, ring, *ringStyle->fillColor());
        }
        // The frame path draws its line over the ring, its fill left out for the draw only.
        if (ownStyle) {
            CLVMutableGraphicStyle fillOff(*ownStyle);
            fillOff.setDrawsFill(false);
            frame->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(fillOff));
        }
        // The frame path really carries the changed style while it draws, so its own style is
        // given back when this block ends, even by an exception. The local pointer keeps that
        // style alive meanwhile.
        const auto giveBack = qScopeGuard([&frame, &ownStyle] { frame->setGraphicStyle(ownStyle); });
        frame->drawWithRect(rect, colorModification, 1);
    }

    // The clip comes after the frame path's line, which would otherwise be cut at the crop path.
    // The contents are drawn last and so lie over whatever part of the line reaches inside;
    // without a crop path they are not clipped.
    if (inner)
        context->clipToPath(*inner);
    drawContentWithRect(rect, colorModification);
}

Rect CLVFrame::generateHiddenBounds()
{
    // The members are measured first because the union below reads the bounds of two of them. The
    // contents do not count towards the frame's bounds, since they show only inside the crop path.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray())
        member->generateHiddenBounds();
    const Rect bounds = unionOfPaths(framePath(), cropPath(), [](CLVGraphic &path) { return path.hiddenBounds(); });
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

Rect CLVFrame::generateVisibleBounds()
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray())
        member->generateVisibleBounds();
    const Rect bounds = unionOfPaths(framePath(), cropPath(), [](CLVGraphic &path) { return path.visibleBounds(); });
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    // The path used for rubber band selection is dropped with the old bounds, so it is not kept
    // beyond them.
    invalidateBezPathForRubberbandSelect();
    return bounds;
}

Rect CLVFrame::exactBounds()
{
    // The frame path alone gives the exact size, without the crop path, in keeping with
    // graphicToSize.
    const std::shared_ptr<CLVGraphic> path = framePath();
    return path ? path->exactBounds() : kZeroRect;
}

void CLVFrame::drawHandlesInView(GraphicViewHost *view)
{
    CLVCrop::drawHandlesInView(view);
    // The frame path shows its own handles over the crop's only in the Free mode; in the others
    // the crop's handles are all there is.
    if (determineGroupEdit() != kGroupEditFree)
        return;
    if (const std::shared_ptr<CLVGraphic> path = framePath())
        path->drawHandlesInView(view);
}

// --- archiving -------------------------------------------------------------------------------------

PlistDictionary CLVFrame::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVCrop::propertyListWith(writing);
    // The key is left out when there is no tag, so that reading the list back does not set one.
    if (framePathTagString_)
        propertyList.insert(QString::fromLatin1(kFramePathIDKey), PlistValue::string(*framePathTagString_));
    return propertyList;
}

void CLVFrame::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVCrop::loadPropertyListRepresentation(propertyList);
    const PlistValue value = propertyList.value(QString::fromLatin1(kFramePathIDKey));
    // A missing or non-string entry leaves the tag as it was.
    if (value.isString())
        framePathTagString_ = value.toString();
}

} // namespace velloran
