// How a group draws: its members back to front with one shadow for the whole group, cast from
// an outline of the members that is built once and kept until an effect changes; and how a
// selected group shows itself: border, edit-mode tint, knobs, member handles and text links.
#include "model/group/CLVGroup.h"
#include "model/group/GroupClassNames_p.h"

#include "model/graphic/CLVColorModification.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVShadow.h"
#include "attributes/Color.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathSampling.h"
#include "model/graphic/GraphicPlatformShadow.h"
#include "model/group/GroupShadowOutline.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"
#include "model/roles/PathRole.h"
#include "model/hosts/KnifeRoles.h"
#include "model/group/CLVBlend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velloran {

namespace {

// Theme colours and sizes of group handles.
constexpr Index kThemeTextLinkLoopColor = 36;
constexpr int kThemeGroupBorderSize = 3;
constexpr char kGroupLockedColorName[] = "CLV_Group_Locked";
constexpr GraphicsColor kGroupLockedFallback{0.85, 0.25, 0.2, 0.9};

// In half handle widths.
constexpr double kLoopDash = 2;
// Multiplied by the half handle width like the other loop sizes, so with a half width of 4 the
// loop is dashed 8, 8, 2 and drawn 0.8 wide.
constexpr double kLoopDot = 0.5;
constexpr double kLoopLineWidth = 0.2;
constexpr double kNodeMarkHalfSide = 1.45;
constexpr double kNodeMarkLineWidth = 0.18;

// Tint strengths: Free shows the handle colour as it is, the stiffer modes a light wash, and a
// view with its knobs hidden one wash for every mode.
constexpr double kFreeHighlightOpacity = 1.0;
constexpr double kStiffHighlightOpacity = 0.11;
constexpr double kKnobsHiddenHighlightOpacity = 0.2;
// Edge knobs of a side thinner than this are left out.
constexpr double kThinSide = 0.05;
// A silhouette of a member without a path keeps this far inside its exact bounds.
constexpr double kBoundsSilhouetteInset = 2;

// Connectors and knives have a path role too but are turned away here, so that memberDrawingPath
// answers nothing for them and its callers fall back to the member's exact bounds.
bool isShadowPathMember(const CLVGraphic &member)
{
    return member.role<PathRole>() && !member.isConnector() && !member.role<KnifeRole>();
}

// A member group that stands in shadows by its own members.
CLVGroup *shadowGroupMember(CLVGraphic &member)
{
    // A blend is a group by kind, yet it gets null here: it is then treated like a single graphic,
    // by its drawing path if it offers one and otherwise by its bounds.
    CLVGroup *group = CLVGroup::asGroup(&member);
    return group && !member.graphicClass().isKindOf(CLVBlend::staticGraphicClass()) ? group : nullptr;
}

// The path comes back by value, so a caller may change its line width without touching the member.
// An empty optional means "use the bounds", which is not the same as a path that is there but has
// no elements: that one casts nothing.
std::optional<BezierPath> memberDrawingPath(CLVGraphic &member)
{
    if (!isShadowPathMember(member))
        return std::nullopt;
    auto *role = member.role<DrawingPathRole>();
    return role ? role->bezPathForDrawing() : std::nullopt;
}

std::shared_ptr<const CLVGraphicStyle> styleOrDefault(const CLVGraphic &graphic)
{
    std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    return style ? style : CLVGraphicStyle::sharedDefaultDefault();
}

Rect squareAround(Point center, double halfSide)
{
    return {center.x - halfSide, center.y - halfSide, 2 * halfSide, 2 * halfSide};
}

} // namespace

// --- drawing ---------------------------------------------------------------------------------------

void CLVGroup::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    // With no current context the opacity cannot be applied, so the group takes the plain route,
    // as a fully opaque one does. Only a group below 1 pays for the saved state and the layer.
    GraphicsContext *context = groupOpacity_ < 1 ? GraphicsContext::current() : nullptr;
    if (!context) {
        drawOpaqueWithRect(rect, colorModification, renderTarget);
        return;
    }
    // A fully faded group leaves before anything is saved, so there is no state to give back;
    // neither its members nor its shadow are drawn.
    if (groupOpacity_ <= 0)
        return;
    context->saveGraphicsState();
    // The group's opacity multiplies what is already in force, so nested groups fade together: a
    // group at 0.5 inside another at 0.5 whose alpha still applies draws at 0.25. It must lie
    // inside the saved state, or whatever is drawn after the group would stay faded.
    context->setAlpha(context->alpha() * groupOpacity_);
    // Where a layer would be rasterised (a printer: the context's vector raster resolution), a
    // group of one path painted in plain colours stays vector, its fill and stroke each faded,
    // which differs from one layer only where its stroke lies over its own fill. On a PDF the
    // layer is a transparency group of the file, exact and vector.
    const CLVGraphic *only = groupArray_.size() == 1 ? groupArray_.front().get() : nullptr;
    // All conditions must hold: a second member could overlap the first, and a gradient or pattern
    // is not a plain colour. This branch restores the state itself because it returns before the
    // common end.
    if (context->layersAreRasterised() && only && only->role<PathRole>()
        && !only->gradientFillIsOn() && !only->patternIsOn()) {
        drawOpaqueWithRect(rect, colorModification, renderTarget);
        context->restoreGraphicsState();
        return;
    }
    // Drawn together and laid down once: where members overlap, the back one does not show
    // through the front one, as it would if each member were faded on its own. The layer covers
    // only the group, one point wider for antialiased edges.
    context->beginTransparencyLayerInRect(rectInset(drawingBounds(), -1, -1));
    // The group's shadow is drawn in here as well, so shadow and members are faded as one picture.
    drawOpaqueWithRect(rect, colorModification, renderTarget);
    context->endTransparencyLayer();
    context->restoreGraphicsState();
}

void CLVGroup::drawOpaqueWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    // A cached image stands for the whole group: neither the shadow nor a member is drawn beside
    // it, and the colour modification and render target are not used.
    if (!graphicCacheImage().isNull()) {
        cacheDrawWithRect(rect);
        return;
    }
    // The shadow must come before the loop, since whatever is drawn first lies at the back and the
    // members have to cover it.
    if (shadowIsOn())
        groupDrawShadowWithRect(rect, colorModification, renderTarget);
    // A member's drawing never changes the member list, but each member that draws is held while
    // it does. Most members of a large drawing lie outside a small area: they are only measured,
    // never copied.
    for (std::size_t i = 0; i < groupArray_.size(); ++i) {
        if (!rectsIntersect(rect, groupArray_[i]->drawingBounds()))
            continue;
        // Copying the shared pointer keeps the member alive through its own draw. It is done after
        // the area test, so members passed over cost no reference counting.
        const std::shared_ptr<CLVGraphic> member = groupArray_[i];
        member->drawWithRect(rect, colorModification, renderTarget);
        // The crossover is asked about after the member has drawn, and the group's visible bounds
        // are then widened to take it in.
        if (member->hasActiveAutomaticCrossover())
            crossOverExtendBounds();
    }
}

// Widens each member that has an active crossover, then unites its visible bounds with the group's
// stored ones. The stored rectangle can only grow here, so running it again for a further member
// during the same draw loses nothing gained before.
void CLVGroup::crossOverExtendBounds()
{
    for (const auto &member : groupArray_) {
        if (!member->hasActiveAutomaticCrossover())
            continue;
        // The member must widen itself first: its visible bounds are read on the next line, and
        // read earlier they would lack the crossover.
        member->crossOverExtendBounds();
        setVisibleBounds(unionRectWithLines(storedVisibleBounds(), member->visibleBounds()));
    }
}

// --- the shadow outline ----------------------------------------------------------------------------

std::shared_ptr<CLVGroupShadowOutline> CLVGroup::groupShadowBezier()
{
    // Builds a fresh outline and leaves the kept one alone; buildGroupShadowPath is what stores
    // the result. A nested group is asked through this same method, so its own kept outline stays
    // as it was, and its members arrive merged into one path.
    auto outline = std::make_shared<CLVGroupShadowOutline>();
    for (const auto &member : groupArray_) {
        std::optional<BezierPath> path;
        if (CLVGroup *group = shadowGroupMember(*member))
            path = group->groupShadowBezier()->outlinePath();
        else
            path = memberDrawingPath(*member);
        // Only a member that offers no path is replaced by its rectangle. A nested group without
        // usable members does give a path, an empty one, and so adds nothing instead of a box.
        if (!path)
            path = BezierPath::withRect(member->exactBounds());
        // A path of one element has a starting point at most and encloses or draws nothing, so it
        // is left out of the outline.
        if (path->elementCount() > 1)
            outline->appendOutlinePath(*path);
    }
    return outline;
}

// Replaces the kept outline and drops the bounds measured from the previous one. The reference
// returned is good only until the next rebuild, clearEffects or moveEffectesWithVector, each of
// which lets go of the outline.
CLVGroupShadowOutline &CLVGroup::buildGroupShadowPath()
{
    groupShadowCLVBezier_ = groupShadowBezier();
    groupShadowBoundsCache_.reset();
    loadAttributesForGroupShadowBezier(*groupShadowCLVBezier_);
    return *groupShadowCLVBezier_;
}

// Turns the bare outline into a graphic that can answer for the shadow: it takes the group's
// shadow and document, forgets stale bounds and effects, and gets a style that fills without a
// line. Methods that cast or measure the shadow read it from the outline, so the group's shadow
// reaches them through this step.
void CLVGroup::loadAttributesForGroupShadowBezier(CLVGroupShadowOutline &outline)
{
    outline.setGraphicShadow(graphicShadow());
    outline.setGraphicDocument(graphicDocument());
    outline.invalidateBounds();
    outline.clearEffects();
    CLVMutableGraphicStyle style(*styleOrDefault(outline));
    style.setDrawsFill(true);
    style.setDrawsLine(false);
    style.setFillColor(Color::gray(0, 0));
    // Non-zero winding keeps overlapping members solid: where two outlines running the same way
    // overlap, the count is 2 and the spot is filled, while even-odd would leave a hole there.
    style.setCLVWindingRule(WindingRule::NonZero);
    style.setLineJoinStyle(LineJoin::Round);
    style.setLineCapStyle(LineCap::Round);
    style.setLineWidth(1.0);
    style.setStrokePosition(StrokePosition::Back);
    // The cast makes a new immutable style out of the mutable one, so later changes to the local
    // object cannot reach the style the outline holds.
    outline.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
}

// Answers from the kept pair of shadow address and rectangle when the same shadow object asks
// again, and measures otherwise. Only one pair is held, so alternating between two shadows
// measures each time. The outline must exist before computeOutlineShadowBounds runs, because that
// method uses it unchecked.
Rect CLVGroup::outlineShadowBounds(const CLVShadow &shadow)
{
    if (!groupShadowCLVBezier_)
        buildGroupShadowPath();
    // Kept with the outline: both go whenever the members or their effects change.
    if (groupShadowBoundsCache_ && groupShadowBoundsCache_->first == &shadow)
        return groupShadowBoundsCache_->second;
    const Rect bounds = computeOutlineShadowBounds(shadow);
    groupShadowBoundsCache_.emplace(&shadow, bounds);
    return bounds;
}

// Gives the area the shadow may touch. The vector method moves the shape's rectangle through the
// shadow's transform; every other method shifts it and widens it by the blur. An outline without
// elements has no shadow and gives an empty rectangle.
Rect CLVGroup::computeOutlineShadowBounds(const CLVShadow &shadow)
{
    const BezierPath &path = groupShadowCLVBezier_->outlinePath();
    if (path.isEmpty())
        return {};
    // Stroked members reach beyond their paths: take their exact bounds in too.
    Rect shape = path.bounds();
    for (const auto &member : groupArray_)
        shape = unionRectWithLines(shape, member->exactBounds());
    if (shadow.shadowMethod() == ShadowMethod::Vector) {
        const Point center = nativeCenterGraphic();
        // The radius matters only when the shadow has its own matrix; without one it stays 0 and
        // the sampling of the whole path is saved.
        const double radius = shadow.shadowAffineMatrixActive() ? maxSampledDistanceToPath(path, center) : 0;
        const AffineTransform transform = shadow.transformForVectorShadowWithGraphicCenter(center, radius, true);
        // A turned or slanted rectangle is no longer upright, so the bounds are taken again after
        // the transform, which may make them larger than the shadow itself.
        return transform.transformPath(BezierPath::withRect(shape)).bounds();
    }
    const Point shift = shadow.shadowShift();
    const double reach = kBlurReach * std::max(shadow.shadowBlurRadius(), 0.0);
    // For example a shape at 0, 0 of 100 by 50, shifted by 5, 5 with a reach of 10, gives -5, -5
    // of 120 by 70. A negative blur radius counts as 0, so it cannot shrink the area.
    return rectInset(rectOffset(shape, shift.x, shift.y), -reach, -reach);
}

Rect CLVGroup::groupShadowBounds()
{
    if (!shadowIsOn())
        return {};
    if (!groupShadowCLVBezier_)
        buildGroupShadowPath();
    // The shadow is read from the outline, not from the group, so that it is the same object the
    // drawing passes and the kept bounds match it.
    const std::shared_ptr<const CLVShadow> shadow = groupShadowCLVBezier_->graphicShadow();
    return shadow ? outlineShadowBounds(*shadow) : Rect{};
}

// --- casting the shadow ----------------------------------------------------------------------------

void CLVGroup::groupDrawShadowWithRect(const Rect &rect, const CLVColorModification *colorModification,
                                       int renderTarget)
{
    if (!groupShadowCLVBezier_)
        buildGroupShadowPath();
    // The area test uses the shadow as stored, before any colour modification, so the kept bounds
    // serve one draw after another, whatever object the modification returns afterwards.
    const std::shared_ptr<const CLVShadow> shadow = groupShadowCLVBezier_->graphicShadow();
    if (!shadow || !rectsIntersect(rect, outlineShadowBounds(*shadow)))
        return;
    const std::shared_ptr<const CLVShadow> modified = colorModification ? colorModification->modifyShadow(shadow) : shadow;
    // An outline modification answers a shadow that is off: nothing is cast.
    if (!modified || !modified->shadowOn())
        return;
    // Switching on the plain number lets a value outside the two known methods reach the default,
    // where no shadow is cast.
    switch (std::int32_t(modified->shadowMethod())) {
    case std::int32_t(ShadowMethod::Vector):
        vectorDrawAllForShadow(modified.get());
        break;
    case std::int32_t(ShadowMethod::Bitmap): {
        GraphicsContext *context = GraphicsContext::current();
        // The platform shadow is made before the state is saved, so the early return just below
        // leaves the context balanced.
        const std::optional<GraphicsShadow> platformShadow = platformShadowFor(*modified, *this, renderTarget);
        if (!context || !platformShadow)
            return;
        context->saveGraphicsState();
        context->setShadow(*platformShadow);
        // The silhouettes themselves are painted too, in white; the platform shadow falls from
        // them. In drawOpaqueWithRect the members are drawn afterwards, on top.
        context->setColor(kWhiteGraphicsColor);
        drawAllForShadow();
        context->restoreGraphicsState();
        break;
    }
    default:
        break;
    }
}

// Casts the shadow as plain geometry: the members' silhouettes are drawn once more through the
// shadow's transform in the shadow's colour. Passing null means the group's own shadow; without a
// context or a shadow nothing happens. The transform stays behind in cattedTransforms_ after the
// draw.
void CLVGroup::vectorDrawAllForShadow(const CLVShadow *shadow)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!shadow)
        shadow = graphicShadow().get();
    if (!context || !shadow)
        return;
    const Point center = nativeCenterGraphic();
    double radius = 0;
    if (shadow->shadowAffineMatrixActive()) {
        // The outline is needed only for the radius, so a shadow without its own matrix can be
        // drawn without building one here.
        if (!groupShadowCLVBezier_)
            buildGroupShadowPath();
        radius = maxSampledDistanceToPath(groupShadowCLVBezier_->outlinePath(), center);
    }
    cattedTransforms_ = shadow->transformForVectorShadowWithGraphicCenter(center, radius, true);
    // The transform and colour are set inside a saved state, because the members drawn next must
    // not be moved or tinted by them.
    context->saveGraphicsState();
    context->concatTransform(cattedTransforms_);
    context->setColor(shadowGraphicsColor(*shadow));
    drawAllForShadow();
    context->restoreGraphicsState();
}

// Draws the silhouettes with whatever colour, transform and shadow the caller has set on the
// context, and sets none of its own. That is why a nested group can be sent through the same
// method and still cast the outer group's shadow.
void CLVGroup::drawAllForShadow()
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // Without a platform shadow nothing drawn outside the clip can show, so members wholly
    // outside it are passed over; a platform shadow can fall in from anywhere.
    const bool cull = !context->shadow();
    const Rect reach = cull ? context->clipBoundingBox() : Rect{};
    for (const auto &member : groupArray_) {
        // A member is passed over only when both its visible and its exact bounds miss the clip,
        // since the silhouette may come from the path or from the exact bounds.
        if (cull && !rectsIntersect(reach, member->visibleBounds()) && !rectsIntersect(reach, member->exactBounds()))
            continue;
        drawMemberSilhouette(*member, *context);
    }
}

void CLVGroup::drawMemberSilhouette(CLVGraphic &member, GraphicsContext &context)
{
    if (CLVGroup *group = shadowGroupMember(member)) {
        group->drawAllForShadow();
        return;
    }
    if (std::optional<BezierPath> path = memberDrawingPath(member)) {
        if (path->elementCount() <= 1)
            return;
        const std::shared_ptr<const CLVGraphicStyle> style = member.graphicStyle();
        // A member that fills is drawn by its fill alone, without the width of its line. One that
        // does not fill is stroked with its own line width, or 1 when it has no style, so that an
        // open line casts a line and not a filled patch.
        if (style && style->drawsFill()) {
            context.fillPath(*path);
        } else {
            path->setLineWidth(style ? style->lineWidth() : 1.0);
            context.strokePath(*path);
        }
        return;
    }
    // A member smaller than the inset on a side has no silhouette: the inset rectangle would
    // turn inside out and grow.
    const Rect inner = rectInset(member.exactBounds(), kBoundsSilhouetteInset, kBoundsSilhouetteInset);
    // A member of 10 by 5 leaves 6 by 1 and is filled; one of 10 by 3 would leave a height of -1
    // and is skipped. Written as "not greater than", the test also catches a size that is not a
    // number.
    if (!(inner.size.width > 0) || !(inner.size.height > 0))
        return;
    if (!tmpBoundsShadowPath_)
        tmpBoundsShadowPath_.emplace();
    // The scratch path is kept between calls, so it must be emptied first or the rectangles of
    // earlier members would be filled again.
    tmpBoundsShadowPath_->removeAllPoints();
    tmpBoundsShadowPath_->appendRect(inner);
    if (tmpBoundsShadowPath_->elementCount() > 1)
        context.fillPath(*tmpBoundsShadowPath_);
}

// Composes the vector shadow's transform step by step into cattedTransforms_, and into
// backFromOrigin_ where the shadow has its own matrix. Without one it returns early:
// cattedTransforms_ is complete by then, while backFromOrigin_ and toOrigin_ keep their former
// values.
void CLVGroup::loadCattedTransformForVectorShadow(const CLVShadow &shadow)
{
    const Point center = nativeCenterGraphic();
    const Point shift = shadow.shadowShift();
    const double bloom = shadow.bloomFraction();
    // Scaled by the bloom about the centre, then moved by the drop.
    cattedTransforms_ = AffineTransform::translation(-center.x, -center.y);
    cattedTransforms_.append(AffineTransform::scaling(bloom, bloom));
    cattedTransforms_.append(AffineTransform::translation(center.x, center.y));
    // With the centre at 50, 50, a bloom of 1.1 and a drop of 5, 5, the point 60, 50 goes to 10,
    // 0, grows to 11, 0, returns to 61, 50 and ends at 66, 55. Dropping before scaling would
    // enlarge the drop as well.
    cattedTransforms_.append(AffineTransform::translation(shift.x, shift.y));
    if (!shadow.shadowAffineMatrixActive())
        return;
    // The pivot lies at a fraction of the outline's reach from the centre, so the outline must
    // exist, whoever asks first.
    if (!groupShadowCLVBezier_)
        buildGroupShadowPath();
    const double radius = maxSampledDistanceToPath(groupShadowCLVBezier_->outlinePath(), center);
    const double angle = -radiansFromDegrees(shadow.shadowPivotAngleDegrees());
    const double distance = shadow.shadowPivotRadiusFraction() * radius;
    // With the centre at 50, 50, a radius of 40, a fraction of 0.5 and an angle of 90 degrees, the
    // distance is 20 and the negated angle puts the pivot at 50, 30.
    const Point pivot{center.x + distance * std::cos(angle), center.y + distance * std::sin(angle)};
    // The shadow's own matrix about the pivot.
    backFromOrigin_ = shadow.shadowTransformStruct();
    toOrigin_ = AffineTransform::translation(pivot.x, pivot.y);
    backFromOrigin_.append(toOrigin_);
    toOrigin_ = AffineTransform::translation(-pivot.x, -pivot.y);
    // The step to the origin goes in front and the step back was appended behind, so the pivot
    // itself stays in place if the matrix has no translation. toOrigin_ serves as scratch for both
    // steps and ends up holding the first one.
    backFromOrigin_.prepend(toOrigin_);
    cattedTransforms_.append(backFromOrigin_);
}

// Turns the shadow into graphics of its own through a document service. The list is empty when the
// shadow is off, when the outline has none, or when the service is not installed.
CLVGraphic::GraphicList CLVGroup::seperateShadow()
{
    if (!shadowIsOn())
        return {};
    if (!groupShadowCLVBezier_)
        buildGroupShadowPath();
    const std::shared_ptr<const CLVShadow> shadow = groupShadowCLVBezier_->graphicShadow();
    const auto &separate = documentServices().groupDrawing.separateShadowFromBezier;
    if (!shadow || !separate)
        return {};
    std::optional<GraphicList> graphics = separate(*shadow, *groupShadowCLVBezier_);
    // An empty list or a null first entry has nothing to style, so what the service gave is passed
    // on as it is.
    if (!graphics || graphics->empty() || !graphics->front())
        return graphics ? std::move(*graphics) : GraphicList();
    CLVGraphic &first = *graphics->front();
    first.setGraphicDocument(graphicDocument());
    // Only the first graphic is styled. It starts from the outline's style, whose fill colour was
    // set without regard to the shadow, so the shadow's colour has to be put in here.
    CLVMutableGraphicStyle style(*styleOrDefault(*groupShadowCLVBezier_));
    style.setDrawsLine(false);
    style.setDrawsFill(true);
    style.setFillColor(graphicShadow()->shadowColor());
    first.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    first.didChange();
    return std::move(*graphics);
}

// --- effect bookkeeping ----------------------------------------------------------------------------

bool CLVGroup::anyBitmapShadows() const
{
    // The base class answers for the group's own shadow before the members are asked; the
    // qualified call keeps this override from calling itself.
    if (CLVGraphic::anyBitmapShadows())
        return true;
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &m) { return m->anyBitmapShadows(); });
}

bool CLVGroup::anyBitmapAnnotationShadows() const
{
    if (CLVGraphic::anyBitmapAnnotationShadows())
        return true;
    return std::any_of(groupArray_.begin(), groupArray_.end(),
                       [](const auto &m) { return m->anyBitmapAnnotationShadows(); });
}

void CLVGroup::scaleBitmapShadow(double scale, int renderTarget)
{
    for (const auto &member : groupArray_)
        member->scaleBitmapShadow(scale, renderTarget);
}

void CLVGroup::restoreBitmapShadow(double scale)
{
    for (const auto &member : groupArray_)
        member->restoreBitmapShadow(scale);
}

// Drops the outline and its bounds instead of rebuilding them; the next method that needs the
// shadow builds both again. The members are cleared as well, since the group's outline is made
// from them.
void CLVGroup::clearEffects()
{
    groupShadowCLVBezier_.reset();
    groupShadowBoundsCache_.reset();
    for (const auto &member : groupArray_)
        member->clearEffects();
    CLVGraphic::clearEffects();
}

void CLVGroup::moveEffectesWithVector(double dx, double dy)
{
    // The outline holds the members' old coordinates, so after a move it is let go here and built
    // again at the new place when next needed.
    groupShadowCLVBezier_.reset();
    groupShadowBoundsCache_.reset();
    for (const auto &member : groupArray_)
        member->moveEffectesWithVector(dx, dy);
}

bool CLVGroup::hasDashes() const
{
    // The emptiness test is needed because all_of is true for an empty range, and an empty group
    // would otherwise claim to have dashes. One member without a conversion role or without dashes
    // makes the answer false.
    return !groupArray_.empty()
        && std::all_of(groupArray_.begin(), groupArray_.end(), [](const auto &m) {
               const auto *conversion = std::as_const(*m).template role<PathConversionRole>();
               return conversion && conversion->hasDashes();
           });
}

CLVGraphic::GraphicList CLVGroup::dashesToStrokes()
{
    GraphicList strokes;
    for (const auto &member : groupArray_) {
        auto *conversion = member->role<PathConversionRole>();
        // A member that cannot be converted adds nothing, so the list may be shorter than the
        // member list; the strokes keep the members' order, back to front.
        const GraphicList memberStrokes = conversion ? conversion->dashesToStrokes() : GraphicList{};
        strokes.insert(strokes.end(), memberStrokes.begin(), memberStrokes.end());
    }
    return strokes;
}

// The first member from the back that accepts dashes speaks for the group, even if others differ
// or its own pattern is null. setDashPattern, in contrast, gives the pattern to each member that
// accepts dashes.
std::shared_ptr<const CLVDashPattern> CLVGroup::dashPattern() const
{
    for (const auto &member : groupArray_) {
        if (member->acceptsDashes())
            return member->dashPattern();
    }
    return nullptr;
}

void CLVGroup::setDashPattern(std::shared_ptr<const CLVDashPattern> pattern)
{
    for (const auto &member : groupArray_) {
        if (member->acceptsDashes())
            member->setDashPattern(pattern);
    }
}

// --- selection handles -----------------------------------------------------------------------------

GraphicsColor CLVGroup::graphicHandleColor() const
{
    const DocumentControllerHost *controller = graphicController();
    // Without a controller the colour is that of a main window.
    return documentServices().theme.color(kThemeGroupIndicatorColor, controller ? controller->windowIsMain() : true);
}

bool CLVGroup::knobsHidden() const
{
    const GraphicViewHost *host = graphicView();
    const KnobVisibilityRole *view = host ? host->asKnobVisibilityRole() : nullptr;
    // A view that is missing or has no say over knobs counts as showing them.
    return view && view->knobsHidden();
}

// Hidden knobs are tested first and so outrank the edit mode. The modes are compared as numbers
// here and in the handle drawing, so changing their order would change which handles and tints
// appear.
double CLVGroup::groupHighlightOpacityWithGroupEdit(std::int32_t groupEdit) const
{
    if (knobsHidden())
        return kKnobsHiddenHighlightOpacity;
    return groupEdit < kGroupEditRigid ? kFreeHighlightOpacity : kStiffHighlightOpacity;
}

void CLVGroup::drawHandlesInView(GraphicViewHost *view)
{
    const std::int32_t mode = determineGroupEdit();
    // A matched group shows only its members' match handles: border, tint, knobs and tracking line
    // are all skipped by the early return.
    if (matched()) {
        for (const auto &member : groupArrayNoContainedObjects()) {
            if (!isGroupTextLinkPath(*member))
                member->drawMatchHandlesInView(view);
        }
        return;
    }
    groupDrawHandlesInView(view, mode);
    if (mode <= kGroupEditRigid) {
        const Index trackingKnob = noteTrackingKnob();
        for (const MemberKnobRange &range : memberKnobRanges()) {
            if (isGroupTextLinkPath(*range.member))
                continue;
            if (trackingKnob == 0)
                range.member->setNoteTrackingKnob(0);
            else if (trackingKnob >= range.base && trackingKnob <= range.last)
                range.member->setNoteTrackingKnob(trackingKnob - range.base);
            range.member->drawHandlesInView(view);
        }
    }
    if (knobTrackingLineShown())
        drawKnobTrackingLine();
}

void CLVGroup::groupDrawHandlesInView(GraphicViewHost *view, std::int32_t groupEdit)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // The border and tint follow the visible bounds, while the choice of edge knobs goes by the
    // hidden bounds.
    const Rect drawn = visibleBounds();
    const Rect geometric = hiddenBounds();
    const GraphicsColor handleColor = graphicHandleColor();
    const double border = groupBorder();
    const double lineWidth = groupBorderLineWidth() * documentServices().theme.uiSize(kThemeGroupBorderSize);

    const Rect borderRect = rectInset(drawn, -border, -border);
    groupBorderPath_.removeAllPoints();
    // groupBorderPath_ is shared with the text link loop, which sets a dash on it, so the dash is
    // cleared before the border is stroked.
    groupBorderPath_.setLineDash({}, 0);
    groupBorderPath_.appendRect(borderRect);
    groupBorderPath_.setLineWidth(lineWidth);
    context->setStrokeColor(handleColor);
    context->strokePath(groupBorderPath_);

    if (groupEdit == kGroupEditSolid && moveLock()) {
        groupBorderPath_.removeAllPoints();
        // Set in by two line widths, the second line leaves a gap one width wide: at a width of 3
        // the border reaches 1.5 inwards and the lock line begins at 4.5.
        groupBorderPath_.appendRect(rectInset(borderRect, 2 * lineWidth, 2 * lineWidth));
        context->setStrokeColor(documentServices().theme.namedColor(QString::fromLatin1(kGroupLockedColorName)).value_or(kGroupLockedFallback));
        context->strokePath(groupBorderPath_);
    }

    // The opacity scales the handle colour's own alpha: at an alpha of 0.5 the stiff tint comes to
    // 0.055.
    const GraphicsColor tint = handleColor.withAlpha(handleColor.alpha * groupHighlightOpacityWithGroupEdit(groupEdit));
    groupBorderPath_.removeAllPoints();
    groupBorderPath_.appendRect(drawn);
    context->setFillColor(tint);
    context->fillPath(groupBorderPath_);

    // The tickled index counts every member; a member that fills another's outline with text
    // gets no tint of its own.
    const CLVDocument *document = graphicDocument();
    const auto &highlightersOn = documentServices().groupDrawing.highlightersOn;
    const Index tickled = lastTickledMember();
    if (document && highlightersOn && highlightersOn(*document) && graphicCacheImage().isNull() && tickled >= 0
        && tickled < memberCount()) {
        const std::shared_ptr<CLVGraphic> &member = groupArray_[std::size_t(tickled)];
        const GraphicList shown = groupArrayNoContainedObjects();
        // The index is checked against the full member list, then the member is looked for in the
        // shorter one, so a contained text member gets no second tint.
        if (std::find(shown.begin(), shown.end(), member) != shown.end()) {
            const Rect overlap = rectIntersection(drawn, member->visibleBounds());
            if (!overlap.isEmpty()) {
                groupBorderPath_.removeAllPoints();
                groupBorderPath_.appendRect(overlap);
                // The fill colour is still the tint, so the member is washed twice. With an opaque
                // handle colour in a stiff mode that makes about 0.21 instead of 0.11.
                context->fillPath(groupBorderPath_);
            }
        }
    }

    if (groupEdit > kGroupEditSolid)
        return;
    if (groupEdit < kGroupEditSolid) {
        const std::uint32_t mask = knobMask();
        for (Index knob = kTopLeftKnob; knob <= kBottomRightKnob; ++knob) {
            // Bit n of the mask stands for knob n, so the knob numbers from top left to bottom
            // right must be consecutive and stay below 32.
            if (!(mask & (std::uint32_t(1) << knob)))
                continue;
            // On a group with a height of 0.04 the top and bottom centre knobs would all but
            // coincide, so both are dropped; a small width does the same for the left and right
            // ones.
            if ((knob == kTopCenterKnob || knob == kBottomCenterKnob) && !(geometric.size.height > kThinSide))
                continue;
            if ((knob == kLeftCenterKnob || knob == kRightCenterKnob) && !(geometric.size.width > kThinSide))
                continue;
            drawHandleAtPoint(pointForKnob(knob), view);
        }
        if (clvLock() && clvLock()->centerLock())
            drawCenterLock();
    }
    if (allowTextLink() && !activeTextLinkTargets().empty())
        groupDrawTextLinkHandlesInView(view);
}

void CLVGroup::groupDrawTextLinkHandlesInView(GraphicViewHost *view)
{
    const GraphicList connected = connectedGraphics();
    GraphicsContext *context = GraphicsContext::current();
    if (connected.empty() || !context)
        return;
    const DocumentControllerHost *controller = graphicController();
    const double halfHandle = controller ? controller->graphicHalfHandleWidth() : 0;
    std::optional<GraphicsColor> loopColor;
    for (const auto &graphic : connected) {
        const auto *link = roleOf<ConnectionTargetRole>(graphic.get());
        if (!isGroupTextLinkPath(*graphic) || !link)
            continue;
        const ConnectionTargetEnds ends = link->connectionTargetEnds();
        const std::shared_ptr<CLVGraphic> source = ends.targetGraphicForSpot(ConnectionTargetEnds::kSourceSpot);
        const std::shared_ptr<CLVGraphic> destination = ends.targetGraphicForSpot(ConnectionTargetEnds::kDestinationSpot);
        // Both ends must still exist and one of them must be this group. Links that merely pass
        // between other graphics are left to those.
        if (!source || !destination || (source.get() != this && destination.get() != this))
            continue;
        const Index sourceIndex = ends.targetIndexForSpot(ConnectionTargetEnds::kSourceSpot);
        const Index destinationIndex = ends.targetIndexForSpot(ConnectionTargetEnds::kDestinationSpot);
        if (auto *target = roleOf<CLVTextLinkTarget>(source.get()))
            target->drawLinkTargetBoxInView(view, sourceIndex, true, nullptr);
        // Since one end is this group, equal ends mean that both are. The loop is drawn between
        // the two boxes, so the destination's box lies over its end.
        if (source == destination) {
            // The text leaves the graphic and comes back into it: a dashed loop between the two
            // connection points.
            const Point from = source->pointForConnectionIndex(sourceIndex, ends.connectorSpec);
            const Point to = source->pointForConnectionIndex(destinationIndex, ends.connectorSpec);
            if (!loopColor)
                loopColor = documentServices().theme.color(kThemeTextLinkLoopColor, controller ? controller->windowIsMain() : true);
            groupBorderPath_.removeAllPoints();
            groupBorderPath_.moveTo(from);
            groupBorderPath_.lineTo(to);
            groupBorderPath_.setLineDash({kLoopDash * halfHandle, kLoopDash * halfHandle, kLoopDot * halfHandle}, 0);
            groupBorderPath_.setLineWidth(kLoopLineWidth * halfHandle);
            context->setStrokeColor(*loopColor);
            context->strokePath(groupBorderPath_);
            // The dash is taken off again because the path is shared with the border drawing.
            groupBorderPath_.setLineDash({}, 0);
        }
        if (auto *target = roleOf<CLVTextLinkTarget>(destination.get()))
            target->drawLinkTargetBoxInView(view, destinationIndex, true, nullptr);
    }
}

void CLVGroup::drawMatchHandlesInView(GraphicViewHost *view)
{
    for (const auto &member : groupArrayNoContainedObjects())
        member->drawMatchHandlesInView(view);
}

void CLVGroup::highlightSelectedNodes(std::span<const CLVNode> nodes)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const DocumentControllerHost *controller = graphicController();
    const double halfHandle = controller ? controller->graphicHalfHandleWidth() : 0;
    context->setColor(kBlackGraphicsColor);
    BezierPath mark;
    mark.setLineWidth(kNodeMarkLineWidth * halfHandle);
    mark.setLineDash({}, 0);
    mark.setLineCapStyle(LineCap::Round);
    mark.setLineJoinStyle(LineJoin::Round);
    const bool circular = interfaceStaticsOf(documentServices()).handleShape == kSquareHandleShape;
    for (const CLVNode &node : nodes) {
        // The mark is centred on the knob and larger than the handle: with a half handle width of
        // 3 it is 8.7 wide around a handle of 6. Without a controller the half width is 0 and the
        // square has no size.
        const Rect square = squareAround(pointForKnob(node.knobNode()), kNodeMarkHalfSide * halfHandle);
        mark.removeAllPoints();
        if (circular)
            mark.appendOval(square);
        else
            mark.appendRect(square);
        context->strokePath(mark);
    }
}

} // namespace velloran
