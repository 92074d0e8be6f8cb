// The free-transform group's transformed bounds, drawing, hit tests, connection points, library
// record, single-element replacement and archive.
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/graphic/GraphicKind.h"
#include "model/group/FreeTransformGeometry_p.h"
#include "model/group/GroupClassNames_p.h"

#include "foundation/GeometryDictionaries.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The free-transform group's border, in half-handle widths.
constexpr double kFreeTransformBorderFactor = 4.5;
// The library record fills this share of its rectangle.
constexpr double kLibRecordFill = 0.9;
// The extra transform is corrected when it carries the member's centre this far off the group's.
constexpr double kExoCentreSlack = 0.001;

// Accepts the two stored forms, a dictionary or a matrix string; a missing value or one of another
// type gives none. The raw value is screened before conversion and the converted transform once
// more, so a term that turns non-finite only on conversion is dropped too.
std::optional<CLVAffineTrans> readExoTransform(const PlistValue &value)
{
    if (plistHoldsNonFiniteNumber(value))
        return std::nullopt;
    if (value.isDictionary())
        return finiteTransformOrNone(transformFromPlist(value.toDictionary()));
    if (value.isString()) {
        QByteArray scratch;
        CLVAffineTrans transform;
        // The parser gives the plain base type, so only the base part of the transform is
        // assigned; whatever else CLVAffineTrans holds keeps its default.
        static_cast<AffineTransform &>(transform) = transformFromMatrixString(value.toString(), scratch);
        return finiteTransformOrNone(transform);
    }
    return std::nullopt;
}

} // namespace

// --- life cycle ----------------------------------------------------------------------------------------

CLVFreeTransformInteractive::CLVFreeTransformInteractive() = default;

const CLVGraphicClass &CLVFreeTransformInteractive::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kFreeTransformInteractiveClassName,
        .superclass = &CLVInteractive::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVFreeTransformInteractive>,
        .menuNameKey = "Free Transform Graphic",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVFreeTransformInteractive::graphicClass() const
{
    return staticGraphicClass();
}

// Only the extra transform is copied here. The free transform is the group's graphicTransform(),
// which this class does not store, and the outlines and master rectangles can be regenerated from
// the members.
void CLVFreeTransformInteractive::copyFreeTransformStateInto(CLVFreeTransformInteractive &copy) const
{
    copy.exoTransform_ = exoTransform_;
}

std::shared_ptr<CLVGraphic> CLVFreeTransformInteractive::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVInteractive::copyWithZone();
    // The base class hands back a plain CLVGraphic pointer. If it is not of this kind the cast
    // gives null, and the copy goes out without the extra transform.
    if (auto *group = graphicOfKind<CLVFreeTransformInteractive>(copy.get()))
        copyFreeTransformStateInto(*group);
    return copy;
}

std::shared_ptr<CLVGraphic> CLVFreeTransformInteractive::copyIncludingConnectionsWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVInteractive::copyIncludingConnectionsWithZone();
    if (auto *group = graphicOfKind<CLVFreeTransformInteractive>(copy.get()))
        copyFreeTransformStateInto(*group);
    return copy;
}

QString CLVFreeTransformInteractive::graphicDetailsName() const
{
    return clvLocalizedString(QStringLiteral("Free Transform"));
}

GraphicsColor CLVFreeTransformInteractive::graphicHandleColor() const
{
    return themeHandleColor(kThemeFreeTransformColor);
}

// A refused transform does not leave the old one standing: the assignment happens either way, so a
// non-finite argument clears what was held.
void CLVFreeTransformInteractive::setExoTransform(std::optional<CLVAffineTrans> transform)
{
    exoTransform_ = finiteTransformOrNone(std::move(transform));
}

AffineTransform CLVFreeTransformInteractive::freeLinearPart() const
{
    const CLVAffineTrans *free = graphicTransform();
    return free ? linearPartOf(*free) : AffineTransform::identity();
}

bool CLVFreeTransformInteractive::setFreeLinearPart(const AffineTransform &linear)
{
    if (!isFiniteTransform(linear))
        return false;
    // The change is made on a local value, so it reaches the group only through
    // setGraphicTransform().
    CLVAffineTrans stored = graphicTransform() ? *graphicTransform() : CLVAffineTrans();
    stored.loadFromTransform(linearPartOf(linear));
    setGraphicTransform(stored);
    return true;
}

// A stored identity counts the same as no transform, so callers then take the base class's plain
// path. The extra transform is not considered; callers that care about it test it separately.
bool CLVFreeTransformInteractive::hasFreeTransform() const
{
    return graphicTransform() && transformIsNotIdentity(*graphicTransform());
}

// With no controller the width is 0, which also makes groupBorder() 0. At a half-handle width of 4
// the border is 4.5 * 4 = 18.
double CLVFreeTransformInteractive::halfHandleWidth() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

double CLVFreeTransformInteractive::groupBorder() const
{
    return kFreeTransformBorderFactor * halfHandleWidth();
}

void CLVFreeTransformInteractive::syncFreeTransformPanel() const
{
    if (DocumentApplicationHost *host = documentServices().application)
        host->syncFreeTransformPanel();
}

// --- bounds ------------------------------------------------------------------------------------------------

Rect CLVFreeTransformInteractive::hiddenFreeTransformRect(const Rect &rect)
{
    transHiddenBoundsPath_ = eightPointOutline(rect);
    // The free transform has to come before the extra one, as the two do not commute. With L
    // doubling about x = 50 and an extra shift of 10, the edge at 100 goes to 150 and then 160; in
    // the other order it would end at 170.
    if (graphicTransform())
        transHiddenBoundsPath_.transform(linearAboutPoint(*graphicTransform(), rect.center()));
    if (exoTransform_)
        transHiddenBoundsPath_.transform(*exoTransform_);
    return transHiddenBoundsPath_.bounds();
}

Rect CLVFreeTransformInteractive::visibleFreeTransformRect(const Rect &rect)
{
    transVisibleBoundsPath_ = eightPointOutline(rect);
    // A shadow can make the drawn box lopsided, so its own centre would not do. With no extra
    // transform, hidden bounds from 0 to 100 and a drawn box from -2 to 110, mirroring about 50
    // gives -10 to 102; about the drawn box's centre, 54, the box would not move at all while the
    // members inside it did.
    if (graphicTransform())
        transVisibleBoundsPath_.transform(linearAboutPoint(*graphicTransform(), hiddenBounds().center()));
    if (exoTransform_)
        transVisibleBoundsPath_.transform(*exoTransform_);
    return transVisibleBoundsPath_.bounds();
}

Rect CLVFreeTransformInteractive::generateHiddenBounds()
{
    // The master rectangle is current before the outline is built: a subclass's outline reads it.
    masterHiddenRect_ = CLVGroup::generateHiddenBounds();
    // Two results are kept from one pass: the untransformed rectangle, and below it the bounds of
    // its transformed outline. Each has its own validity flag, and masterHiddenRect() wants both
    // up.
    masterHiddenRectValid_ = true;
    const Rect bounds = hiddenFreeTransformRect(masterHiddenRect_);
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

Rect CLVFreeTransformInteractive::generateVisibleBounds()
{
    masterVisibleRect_ = CLVGroup::generateVisibleBounds();
    masterVisibleRectValid_ = true;
    // This step reads hiddenBounds() for the centre it turns about, so the drawn box depends on
    // the hidden one and not the other way round.
    const Rect bounds = visibleFreeTransformRect(masterVisibleRect_);
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    // The path used for rubber-band selection is dropped whenever the drawn bounds are made anew,
    // so that it cannot outlive the outline it belongs to.
    invalidateBezPathForRubberbandSelect();
    return bounds;
}

void CLVFreeTransformInteractive::invalidateBounds()
{
    // The flags go down before the base call, so a master rectangle asked for during that call is
    // regenerated and not read stale.
    masterHiddenRectValid_ = false;
    masterVisibleRectValid_ = false;
    CLVInteractive::invalidateBounds();
}

bool CLVFreeTransformInteractive::masterRectsValid() const
{
    return masterHiddenRectValid_ && hiddenBoundsValid() && masterVisibleRectValid_ && visibleBoundsValid();
}

Rect CLVFreeTransformInteractive::masterHiddenRect()
{
    // The master rectangle counts as current only together with the transformed bounds made in the
    // same pass. If the base class's flag alone is down, it is regenerated as well.
    if (!masterHiddenRectValid_ || !hiddenBoundsValid())
        generateHiddenBounds();
    return masterHiddenRect_;
}

Rect CLVFreeTransformInteractive::masterVisibleRect()
{
    if (!masterVisibleRectValid_ || !visibleBoundsValid())
        generateVisibleBounds();
    return masterVisibleRect_;
}

void CLVFreeTransformInteractive::ensureOutlines()
{
    // An outline that was never built has no elements, while a built one has at least eight
    // points; the count catches a path that is still empty even if the flags are up.
    if (transHiddenBoundsPath_.elementCount() < 4 || !masterRectsValid()) {
        // Hidden bounds come first because the visible outline turns about their centre.
        generateHiddenBounds();
        generateVisibleBounds();
    }
}

Point CLVFreeTransformInteractive::pivotPoint()
{
    return hiddenBounds().center();
}

// Appending puts the extra transform after the free one. With the hidden bounds centred at (50,
// 20), L doubling and an extra shift of (10, 0), the point (60, 20) goes to (70, 20) and then (80,
// 20). Without a free transform L is the identity, and the extra transform alone remains.
AffineTransform CLVFreeTransformInteractive::combinedTransform(bool withExoTransform)
{
    AffineTransform combined = linearAboutPoint(freeLinearPart(), hiddenBounds().center());
    if (withExoTransform && exoTransform_)
        combined.append(*exoTransform_);
    return combined;
}

Rect CLVFreeTransformInteractive::exactBounds()
{
    const Rect members = CLVInteractive::exactBounds();
    // The members' rectangle is mapped as a whole, not member by member. A 100 by 100 rectangle
    // turned by 45 degrees answers about 141 by 141, even if it holds only a circle that is still
    // 100 across.
    if (!hasFreeTransform() && !(exoTransform_ && transformIsNotIdentity(*exoTransform_)))
        return members;
    return transformedRectBounds(members, memberDisplayTransform());
}

// --- what the transform changes ------------------------------------------------------------------------

void CLVFreeTransformInteractive::flowAroundGraphics(GraphicList &graphics, const Rect &bounds,
                                                     std::uint32_t frontOfGraphicTag)
{
    // Calls CLVGraphic's version by name, which passes over the group classes in between; going
    // through CLVInteractive could bring back handling member by member.
    CLVGraphic::flowAroundGraphics(graphics, bounds, frontOfGraphicTag);
}

void CLVFreeTransformInteractive::moveBy(double dx, double dy)
{
    CLVInteractive::moveBy(dx, dy);
    // A move changes no shape, so the kept outlines are shifted in place. The free transform needs
    // no update: its translation is 0 and its centre is taken from the hidden bounds.
    const AffineTransform shift = AffineTransform::translation(dx, dy);
    transHiddenBoundsPath_.transform(shift);
    transVisibleBoundsPath_.transform(shift);
    masterHiddenRect_.origin = masterHiddenRect_.origin + Point{dx, dy};
}

void CLVFreeTransformInteractive::didMoveWithVector(double dx, double dy)
{
    CLVInteractive::didMoveWithVector(dx, dy);
    if (!exoTransform_ || !transformIsNotIdentity(*exoTransform_) || memberCount() != 1)
        return;
    // Moving a member under an extra transform does not move its image by the same vector. If that
    // transform doubles about the origin and the member's centre goes from (50, 50) to (60, 50),
    // its image goes from (100, 100) to (120, 100). With the group's centre at (110, 100) the
    // difference is (-10, 0), and appending that shift brings the image back without touching the
    // linear part.
    const Point memberCentre = exoTransform_->transformPoint(groupArray().front()->hiddenBounds().center());
    const Point groupCentre = hiddenBounds().center();
    const Point difference = groupCentre - memberCentre;
    if (std::fabs(difference.x) > kExoCentreSlack || std::fabs(difference.y) > kExoCentreSlack)
        exoTransform_->append(AffineTransform::translation(difference.x, difference.y));
}

void CLVFreeTransformInteractive::drawWithRect(const Rect &rect, const CLVColorModification *colorModification,
                                               int renderTarget)
{
    GraphicsContext *context = GraphicsContext::current();
    if (hasFreeTransform()) {
        const Rect hidden = hiddenBounds();
        // Written as a negated "greater than" so that a width or height that is not a number is
        // turned away along with the thin ones.
        if (!(hidden.width() > kDegenerateGroupAxis && hidden.height() > kDegenerateGroupAxis))
            return;
        const AffineTransform combined = combinedTransform(true);
        if (!transformIsDrawable(combined) || !context)
            return;
        // Saving the state puts the context back exactly, and keeps a shadow set inside from
        // leaking out.
        context->saveGraphicsState();
        context->concatTransform(combined);
        // The shadow is drawn inside the saved state and ahead of the members, so it takes the
        // same map and lies beneath them.
        if (shadowIsOn())
            groupDrawShadowWithRect(rect, colorModification, renderTarget);
        const GraphicList members = groupArray();
        for (const std::shared_ptr<CLVGraphic> &member : members) {
            const Rect memberBounds = member->drawingBounds();
            // The member's bounds are in its own coordinates and the rectangle to draw is in the
            // drawing's, so the bounds are mapped forward for the test. A member that passes is
            // drawn over its whole bounds, not over the overlap.
            if (rectsIntersect(transformedRectBounds(memberBounds, combined), rect))
                member->drawWithRect(memberBounds, colorModification, renderTarget);
        }
        context->restoreGraphicsState();
        return;
    }
    if (exoTransform_ && transformIsNotIdentity(*exoTransform_)) {
        if (!context)
            return;
        // The members are drawn in their own coordinates, so the rectangle to draw is taken
        // into them: in the drawing's, it would pass over members the transform brings into it.
        const std::optional<AffineTransform> inverse = exoTransform_->inverted();
        if (!inverse)
            return;
        context->saveGraphicsState();
        context->concatTransform(*exoTransform_);
        // With an extra shift of 100 to the right, a request for x from 100 to 150 reaches the
        // members as 0 to 50.
        CLVInteractive::drawWithRect(transformedRectBounds(rect, *inverse), colorModification, renderTarget);
        context->restoreGraphicsState();
        return;
    }
    CLVInteractive::drawWithRect(rect, colorModification, renderTarget);
}

bool CLVFreeTransformInteractive::graphicHitPoint(Point point, double distance)
{
    if (hasFreeTransform()) {
        const AffineTransform linear = freeLinearPart();
        if (transformIsDrawable(linear)) {
            // The members are tested where they lie untransformed, so the point goes back to them.
            // With L doubling about (50, 50), a click at (90, 50) is tested at (70, 50).
            if (const std::optional<AffineTransform> inverse = linearAboutPoint(linear, hiddenBounds().center()).inverted())
                return CLVInteractive::graphicHitPoint(inverse->transformPoint(point), distance);
        }
    }
    // Also reached with a free transform that is not drawable or cannot be inverted; the point is
    // then tested as given.
    return CLVInteractive::graphicHitPoint(point, distance);
}

void CLVFreeTransformInteractive::drawLinkTargetBoxInView(GraphicViewHost *view, Index connectionIndex, bool draw,
                                                          Rect *handleRect)
{
    if (!hasFreeTransform()) {
        CLVInteractive::drawLinkTargetBoxInView(view, connectionIndex, draw, handleRect);
        return;
    }
    if (!transformIsDrawable(freeLinearPart()))
        return;
    GraphicsContext *context = GraphicsContext::current();
    const AffineTransform combined = combinedTransform(false);
    if (context) {
        context->saveGraphicsState();
        context->concatTransform(combined);
    }
    // The base class reports the box in the members' coordinates, while the caller works in the
    // drawing's. It is therefore caught in a local rectangle and mapped before it is handed on.
    if (handleRect) {
        Rect local;
        CLVInteractive::drawLinkTargetBoxInView(view, connectionIndex, draw, &local);
        *handleRect = transformedRectBounds(local, combined);
    } else {
        CLVInteractive::drawLinkTargetBoxInView(view, connectionIndex, draw, nullptr);
    }
    if (context)
        context->restoreGraphicsState();
}

void CLVFreeTransformInteractive::scaleGroupGraphics(const AffineTransform &scale, Point holdPoint, bool)
{
    // About the hold point, but only the linear part is kept: the transform acts about the centre.
    AffineTransform product = AffineTransform::translation(-holdPoint.x, -holdPoint.y);
    // The existing linear part goes first, so the scale acts along the drawing's axes on what is
    // already shown. A 100 by 40 member under a quarter turn is shown 40 by 100, and a scale of
    // (2, 1) makes it 80 by 100; in the other order it would be 40 by 200.
    product.append(freeLinearPart());
    product.append(scale);
    product.append(AffineTransform::translation(holdPoint.x, holdPoint.y));
    setFreeLinearPart(product);
    didChange();
}

void CLVFreeTransformInteractive::transformGraphicAndGradientFill(const CLVAffineTrans &transform, bool includeShadow)
{
    if (!isFiniteTransform(transform))
        return;
    // An even pure scaling (a drawing fitted to its pages) scales the members' geometry as it
    // scales every other graphic's, their line widths kept, and the free transform is carried
    // through it: laid on top, it would thin the members' lines with their size.
    const bool even = transform.m12 == 0 && transform.m21 == 0 && transform.m11 == transform.m22 && transform.m11 > 0;
    // L itself needs no change here, because an even scaling commutes with any linear part. If the
    // scaling has no inverse, the code falls through to the append below.
    if (transform.pureScaling() && even) {
        if (const std::optional<AffineTransform> inverse = transform.inverted()) {
            for (const std::shared_ptr<CLVGraphic> &member : groupArray())
                member->transformGraphicAndGradientFill(transform, includeShadow);
            if (exoTransform_) {
                // The members are already scaled, so the extra transform is wrapped: undo the
                // scaling, apply the old transform, scale again. With a scaling of 0.5 and an
                // extra shift of 100, a point at 40 was shown at 140 and should come to 70. The
                // member's point is now at 20, and the wrapped map takes it to 40, 140 and then
                // 70.
                AffineTransform carried = *inverse;
                carried.append(*exoTransform_);
                carried.append(transform);
                exoTransform_ = CLVAffineTrans(carried);
            }
            invalidateBounds();
            return;
        }
    }
    // Any other transform comes after those already collected. The members' geometry stays as it
    // was, and this path invalidates no bounds.
    if (exoTransform_)
        exoTransform_->append(transform);
    else
        exoTransform_ = transform;
}

// Connection indices run through the members in list order, each taking as many as it has
// connections. With counts 4, 0 and 3, index 5 is the third member's connection 1.
// pointForConnectionIndex() walks the same numbering back, so the two must count alike.
Index CLVFreeTransformInteractive::connectionIndexNearestPoint(Point point, const CLVConnectorSpec &connectorSpec,
                                                               const CLVGraphic *excludingGraphic)
{
    const double snap = connectorSpec.snapDistanceWithHalfHandleWidth(halfHandleWidth());
    const Rect bounds = hiddenBounds();
    const bool nearBounds = point.x > bounds.minX() - snap && point.x < bounds.maxX() + snap
                         && point.y > bounds.minY() - snap && point.y < bounds.maxY() + snap;
    if (!nearBounds)
        return -1;
    if (isGroupTextLinkSpec(connectorSpec)) {
        // No distances are compared for text links: a later member that qualifies replaces an
        // earlier one.
        Index found = -1;
        Index base = 0;
        for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
            const Index count = std::max<Index>(member->maxConnectionsForConnectorSpec(connectorSpec), 0);
            if (count >= 1 && member.get() != excludingGraphic && member->acceptsTextLink()
                && roleOf<CLVTextLinkTarget>(member.get()) && member->allowTextLink()
                && member->graphicIsUnderPoint(point))
                found = base + member->connectionIndexNearestPoint(point, connectorSpec, excludingGraphic);
            // The base grows for members that were passed over too; otherwise the indices of those
            // after them would shift.
            base += count;
        }
        return found;
    }
    if (!hasFreeTransform())
        return CLVInteractive::connectionIndexNearestPoint(point, connectorSpec, excludingGraphic);
    const AffineTransform map = linearAboutPoint(freeLinearPart(), bounds.center());
    Index found = -1;
    // Starting at the snap distance with a strict comparison means a connection exactly that far
    // away is not taken, and of two equally near the earlier one stays.
    double best = snap;
    Index base = 0;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        const Index count = std::max<Index>(member->maxConnectionsForConnectorSpec(connectorSpec), 0);
        if (member.get() != excludingGraphic) {
            for (Index i = 0; i < count; ++i) {
                // The connection point is mapped forward, not the given point back, so the
                // distance is measured in the drawing's units and can be compared with the snap
                // distance even under a scaling L.
                const double distance =
                    distanceBetweenPoints(map.transformPoint(member->pointForConnectionIndex(i, connectorSpec)), point);
                if (distance < best) {
                    best = distance;
                    found = base + i;
                }
            }
        }
        base += count;
    }
    return found;
}

Point CLVFreeTransformInteractive::pointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec)
{
    if (!hasFreeTransform())
        return CLVInteractive::pointForConnectionIndex(index, connectorSpec);
    const AffineTransform map = linearAboutPoint(freeLinearPart(), pivotPoint());
    Index base = 0;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        const Index count = std::max<Index>(member->maxConnectionsForConnectorSpec(connectorSpec), 0);
        // The half-open range leaves out members with no connections. An index below 0 or past the
        // last connection matches none and gives the zero point.
        if (index >= base && index < base + count)
            return map.transformPoint(member->pointForConnectionIndex(index - base, connectorSpec));
        base += count;
    }
    return kZeroPoint;
}

void CLVFreeTransformInteractive::drawLibraryRecord(const Rect &rect)
{
    const Rect visible = visibleBounds();
    if (!(visible.width() > kFreeTransformThinRecord && visible.height() > kFreeTransformThinRecord))
        return;
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // The tighter axis decides, so the record keeps its proportions. Bounds of 200 by 200 in a 100
    // by 50 rectangle give 0.9 * min(0.5, 0.25) = 0.225, a drawing 45 by 45.
    const double scale = kLibRecordFill * std::min(rect.width() / visible.width(), rect.height() / visible.height());
    AffineTransform fit = AffineTransform::translation(-visible.center().x, -visible.center().y);
    fit.append(AffineTransform::scaling(scale, scale));
    // Applied while the centre of the bounds lies at the origin, so the transform acts about that
    // centre; the last shift then carries it to the middle of the rectangle.
    if (graphicTransform())
        fit.append(*graphicTransform());
    fit.append(AffineTransform::translation(rect.center().x, rect.center().y));
    context->saveGraphicsState();
    context->concatTransform(fit);
    CLVInteractive::drawLibraryRecord(visible);
    context->restoreGraphicsState();
}

void CLVFreeTransformInteractive::replacementsForSingleElementFreeTransforms(GraphicList &replacements)
{
    if (memberCount() != 1)
        return;
    const std::shared_ptr<CLVGraphic> member = groupArray().front();
    const bool freeCounts = hasFreeTransform();
    const bool exoCounts = exoTransform_ && transformIsNotIdentity(*exoTransform_);
    if (!freeCounts && !exoCounts) {
        replacements.push_back(member);
        return;
    }
    // Adding nothing to the list is how this method says that the group stays; a single member
    // that is not a text leaves here if either transform counts.
    if (!isGroupTextAreaMember(*member))
        return;
    // The text takes the map the group draws it with, so that it stays where it was shown; a
    // text cannot stand mirrored on its own, so a map that mirrors it (a text of a mirrored
    // drawing) keeps its group.
    CLVAffineTrans map(freeCounts ? combinedTransform(true) : static_cast<const AffineTransform &>(*exoTransform_));
    // A negative determinant means the map mirrors: m11 = -1 and m22 = 1 with no skew gives -1,
    // while a half turn, with both at -1, gives 1 and goes on.
    if (map.m11 * map.m22 - map.m12 * map.m21 < 0)
        return;
    // This changes the member itself, not a copy, and the group keeps its own transforms. The
    // group must give way to the member afterwards, or the map would be applied twice.
    member->transformGraphic(map);
    replacements.push_back(member);
}

// --- archive ---------------------------------------------------------------------------------------------

PlistDictionary CLVFreeTransformInteractive::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVInteractive::propertyListWith(writing);
    // The key is written only when there is an extra transform, even an identity one; on loading,
    // a missing key reads as none.
    if (exoTransform_)
        propertyList.insert(QString::fromLatin1(kExoTransformKey), plistFromTransform(&*exoTransform_, writing));
    return propertyList;
}

void CLVFreeTransformInteractive::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVInteractive::loadPropertyListRepresentation(propertyList);
    // Only the linear part of a stored free transform counts, and a damaged one counts as none.
    if (plistHoldsNonFiniteNumber(propertyList.value(QString::fromLatin1(kGraphicTransformKey))))
        setGraphicTransform(std::nullopt);
    // Rewriting the loaded transform through setFreeLinearPart() is what drops a stored
    // translation. The finite check is repeated on the converted value, since the one above saw
    // only the stored form.
    if (const CLVAffineTrans *free = graphicTransform()) {
        if (isFiniteTransform(*free))
            setFreeLinearPart(*free);
        else
            setGraphicTransform(std::nullopt);
    }
    // Assigned in every case, so loading into a group that already has an extra transform clears
    // it when the list holds none.
    exoTransform_ = readExoTransform(propertyList.value(QString::fromLatin1(kExoTransformKey)));
    // Comes last because the bounds depend on both transforms; anything worked out during the base
    // class's load may have used the old ones.
    invalidateBounds();
}

} // namespace velloran
