// The pivot group's geometry about its pivot: the pivot reference and its moves, the angle, the
// turned outlines and paths, drawing and hit tests, outside transforms that bake the rotation in,
// cutting, snapping and the archive.
#include "model/group/CLVPivotInteractive.h"
#include "model/graphic/GraphicKind.h"
#include "model/group/FreeTransformGeometry_p.h"

#include "foundation/Angles.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/LocalizedStrings.h"
#include "geometry/PathWeld.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/graphic/CLVGridRef.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"
#include "model/roles/PathRole.h"

#include <cmath>

namespace velloran {

namespace {

// The fractions of a grid-reference position within a rectangle; the centre for positions that
// name no fixed place.
Point fractionsOfGridRef(const CLVGridRef &ref)
{
    const auto position = static_cast<std::int32_t>(ref.gridRefPosition());
    if (ref.gridRefPosition() == GridRefPosition::UserDefined)
        return ref.gridRefPoint();
    // Positions are read row by row, three to a row: the remainder gives the column and the
    // quotient the row, each in steps of a half. Position 5 gives column 2 and row 1, so (1.0,
    // 0.5).
    if (position >= 0 && position <= static_cast<std::int32_t>(GridRefPosition::BottomRight))
        return {0.5 * double(position % 3), 0.5 * double(position / 3)};
    return {0.5, 0.5};
}

// The end point of element i: its last point, or for a close the start of its subpath.
Point elementEndPoint(const BezierPath &path, Index index)
{
    if (path.elementAt(index) == PathElement::ClosePath) {
        // A close carries no end point of its own, so the search walks back to the nearest move,
        // which began the subpath. A close with no move before it gives the zero point.
        for (Index i = index - 1; i >= 0; --i) {
            if (path.elementAt(i) == PathElement::MoveTo)
                return path.elementPoints(i).back();
        }
        return kZeroPoint;
    }
    const auto points = path.elementPoints(index);
    return points.empty() ? kZeroPoint : points.back();
}

// Only the last element is looked at, so a path of several subpaths counts as closed when its
// final one is.
bool pathIsClosed(const BezierPath &path)
{
    return path.elementCount() > 0 && path.elementAt(path.elementCount() - 1) == PathElement::ClosePath;
}

// A grid reference moved with a transform that acts within a rectangle: its point in the
// rectangle goes through the transform and is read back as fractions of the transformed
// rectangle's bounds (an axis without size keeps its fraction).
std::shared_ptr<const CLVGridRef> transformedGridRef(const CLVGridRef &ref, const AffineTransform &transform,
                                                     const Rect &within)
{
    const Point fractions = fractionsOfGridRef(ref);
    const Point point{within.minX() + fractions.x * within.width(), within.minY() + fractions.y * within.height()};
    const Point moved = transform.transformPoint(point);
    const Rect movedBounds = transformedRectBounds(within, transform);
    // With fractions (0, 0.5) in a rectangle 100 wide and 50 high at the origin, mirroring x
    // leaves the point at (0, 25) while the bounds now run from -100 to 0. The new x fraction is
    // (0 + 100) / 100 = 1, so the reference follows its edge to the other side.
    const Point newFractions{movedBounds.width() > 0 ? (moved.x - movedBounds.minX()) / movedBounds.width() : fractions.x,
                             movedBounds.height() > 0 ? (moved.y - movedBounds.minY()) / movedBounds.height()
                                                      : fractions.y};
    return std::make_shared<const CLVGridRef>(GridRefPosition::UserDefined, newFractions);
}

} // namespace

// --- life cycle -----------------------------------------------------------------------------------------

CLVPivotInteractive::CLVPivotInteractive() : pivotRef_(defaultPivotRef())
{
    CLVGroup::setGroupEdit(kGroupEditFixed);
    CLVGroup::setGroupEditInEffect(kGroupEditFixed);
}

const CLVGraphicClass &CLVPivotInteractive::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVPivotInteractiveClassName,
        .superclass = &CLVFreeTransformInteractive::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVPivotInteractive>,
        .menuNameKey = "Pivot - Rotate",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPivotInteractive::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVPivotInteractive::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVFreeTransformInteractive::copyWithZone();
    // The copy shares the reference object instead of cloning it. That holds because the object is
    // const and a pivot change replaces the pointer, so neither group can move the other's pivot.
    if (auto *pivot = graphicOfKind<CLVPivotInteractive>(copy.get()))
        pivot->pivotRef_ = pivotRef_;
    return copy;
}

std::shared_ptr<CLVGraphic> CLVPivotInteractive::copyIncludingConnectionsWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVFreeTransformInteractive::copyIncludingConnectionsWithZone();
    if (auto *pivot = graphicOfKind<CLVPivotInteractive>(copy.get()))
        pivot->pivotRef_ = pivotRef_;
    return copy;
}

GraphicsColor CLVPivotInteractive::graphicHandleColor() const
{
    return themeHandleColor(kThemePivotTransformColor);
}

void CLVPivotInteractive::setGroupEdit(std::int32_t mode)
{
    // Two modes are possible here: any value other than fixed is stored as solid.
    CLVGroup::setGroupEdit(mode == kGroupEditFixed ? kGroupEditFixed : kGroupEditSolid);
}

void CLVPivotInteractive::setGroupEditInEffect(std::int32_t mode)
{
    CLVGroup::setGroupEditInEffect(mode == kGroupEditFixed ? kGroupEditFixed : kGroupEditSolid);
}

QString CLVPivotInteractive::preferredTouchBar() const
{
    return QString::fromLatin1(kPivotTouchBarIdentifier);
}

// --- the pivot --------------------------------------------------------------------------------------------

const std::shared_ptr<const CLVGridRef> &CLVPivotInteractive::defaultPivotRef()
{
    static const std::shared_ptr<const CLVGridRef> centre =
        std::make_shared<const CLVGridRef>(GridRefPosition::UserDefined, Point{0.5, 0.5});
    return centre;
}

void CLVPivotInteractive::setPivotRef(std::shared_ptr<const CLVGridRef> pivotRef)
{
    // Null stands for the default centre. The member must never be null, since pivotFractions()
    // dereferences it without a check.
    pivotRef_ = pivotRef ? std::move(pivotRef) : defaultPivotRef();
}

Point CLVPivotInteractive::pivotFractions() const
{
    return fractionsOfGridRef(*pivotRef_);
}

Point CLVPivotInteractive::pivotPointForRect(const Rect &rect) const
{
    // The fractions are not clamped, so the pivot may lie outside the rectangle. For a rectangle
    // at (10, 20), 100 wide and 40 high, fractions (0.5, 1.5) give the point (60, 80).
    const Point f = pivotFractions();
    return {rect.minX() + f.x * rect.width(), rect.minY() + f.y * rect.height()};
}

Point CLVPivotInteractive::pivotPoint()
{
    // The pivot is stored only as fractions, so its point follows the members whenever their
    // rectangle moves or changes size.
    return pivotPointForRect(masterHiddenRect());
}

AffineTransform CLVPivotInteractive::pivotTransform()
{
    // The rotation is kept without a position and is tied to the pivot here, on each call. Members
    // stay unturned in their own coordinates, and this transform takes them to where they are
    // seen.
    return linearAboutPoint(freeLinearPart(), pivotPoint());
}

AffineTransform CLVPivotInteractive::pivotTransformConst() const
{
    // The members' bounds as they stand, without touching the group's caches.
    Rect members = kZeroRect;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray())
        members = unionRectWithLines(members, member->alignmentBounds());
    return linearAboutPoint(freeLinearPart(), pivotPointForRect(members));
}

// The argument is an offset from the centre, as a fraction of the width: -0.5 puts the pivot on
// the left edge (0), 0 in the middle and 0.5 on the right edge (1). The vertical fraction is kept.
void CLVPivotInteractive::setPivotRefAcrossFract(double fraction)
{
    applyPivotRef(fraction + 0.5, pivotFractions().y);
}

void CLVPivotInteractive::setPivotRefDownFract(double fraction)
{
    applyPivotRef(pivotFractions().x, fraction + 0.5);
}

// Works on a local outline, so measuring during a pivot change leaves the stored boundary paths as
// they were.
Rect CLVPivotInteractive::turnedMasterBounds()
{
    const Rect master = masterHiddenRect();
    BezierPath outline = eightPointOutline(master);
    if (graphicTransform())
        outline.transform(linearAboutPoint(freeLinearPart(), pivotPointForRect(master)));
    return outline.bounds();
}

// Moves the group so that its turned bounds start at the given origin again. Under a half turn, a
// pivot shifted by (10, 0) throws the drawing by (20, 0), so the group is moved by (-20, 0).
// Without a rotation the pivot has no effect on the bounds and nothing moves.
void CLVPivotInteractive::keepTurnedOriginAt(Point origin)
{
    // The pivot has just changed, so bounds computed with the old one must go before measuring;
    // the second call at the end drops those from before the move.
    invalidateBounds();
    const Point now = turnedMasterBounds().origin;
    const Point shift = origin - now;
    if (shift.x != 0 || shift.y != 0) {
        moveBy(shift.x, shift.y);
        didMoveWithVector(shift.x, shift.y);
    }
    invalidateBounds();
}

void CLVPivotInteractive::applyPivotRef(double fx, double fy)
{
    // A fraction that is not finite would spread into the pivot point, the transform and the move,
    // so the old pivot stays.
    if (!std::isfinite(fx) || !std::isfinite(fy))
        return;
    // Must be read while the old reference is still in place, as it is the position the drawing
    // has to keep.
    const Point before = turnedMasterBounds().origin;
    pivotRef_ = std::make_shared<const CLVGridRef>(GridRefPosition::UserDefined, Point{fx, fy});
    keepTurnedOriginAt(before);
}

void CLVPivotInteractive::setPivotAngle(double radians)
{
    if (!std::isfinite(radians))
        return;
    // The argument is the angle to reach, not an amount to turn by. Only the difference from the
    // present angle is appended to the linear part, so whatever else that part holds is kept.
    const double current = rotationRadians();
    AffineTransform turned = freeLinearPart();
    turned.append(AffineTransform::rotationRadians(-angleDifference(current, radians)));
    setFreeLinearPart(turned);
    invalidateBounds();
    generateHiddenBounds();
    generateVisibleBounds();
}

// --- outlines ----------------------------------------------------------------------------------------------

Rect CLVPivotInteractive::hiddenFreeTransformRect(const Rect &rect)
{
    // The outline is stored as well as measured, so each call replaces the stored path. The pivot
    // is taken from the rectangle passed in, not from the group's current one.
    transHiddenBoundsPath_ = eightPointOutline(rect);
    if (graphicTransform())
        transHiddenBoundsPath_.transform(linearAboutPoint(freeLinearPart(), pivotPointForRect(rect)));
    return transHiddenBoundsPath_.bounds();
}

Rect CLVPivotInteractive::visibleFreeTransformRect(const Rect &rect)
{
    // The drawn box turns about the pivot the members are drawn about, so that it holds them.
    transVisibleBoundsPath_ = eightPointOutline(rect);
    // Taking the pivot from this rectangle would go wrong when it differs from the hidden one:
    // with hidden bounds from 0 to 100 and visible ones from 0 to 120, a centred pivot would sit
    // at 60 while the members turn about 50.
    if (graphicTransform())
        transVisibleBoundsPath_.transform(pivotTransform());
    return transVisibleBoundsPath_.bounds();
}

std::optional<BezierPath> CLVPivotInteractive::bezPath() const
{
    std::optional<BezierPath> joined;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        // Members without a path role add nothing here, while the snapping outline below asks
        // every member. With no path at all the result is empty, not an empty path.
        if (!member->role<PathRole>())
            continue;
        if (std::optional<BezierPath> path = member->bezPath())
            joined = joined ? joinPath(*joined, *path) : *path;
    }
    if (joined && graphicTransform())
        joined->transform(pivotTransformConst());
    return joined;
}

std::optional<BezierPath> CLVPivotInteractive::bezPathForSnapping() const
{
    std::optional<BezierPath> joined;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        // The namespace is spelled out because inside the class the method of the same name hides
        // the free function.
        if (std::optional<BezierPath> path = velloran::bezPathForSnapping(*member))
            joined = joined ? joinPath(*joined, *path) : *path;
    }
    if (joined && graphicTransform())
        joined->transform(pivotTransformConst());
    return joined;
}

// --- transforms, drawing, hits and cuts ----------------------------------------------------------------

void CLVPivotInteractive::transformGraphicAndGradientFill(const CLVAffineTrans &transform, bool includeShadow)
{
    if (!isFiniteTransform(transform))
        return;
    // These bounds and the pivot point must be taken before the members change, since both are
    // derived from them.
    const Rect before = hiddenBounds();
    const Point oldPivot = pivotPoint();
    AffineTransform memberTransform = pivotTransform();
    // The order matters: each member first gets the group's own turn about the pivot, then the
    // outside transform, which acts on the drawing as it is seen.
    memberTransform.append(transform);
    const CLVAffineTrans applied(memberTransform);
    const GraphicList members = groupArray();
    for (const std::shared_ptr<CLVGraphic> &member : members)
        member->transformGraphicAndGradientFill(applied, includeShadow);
    // The rotation now lives in the members, so the group's own transform is cleared; left in
    // place, it would turn them a second time.
    setGraphicTransform(CLVAffineTrans());
    invalidateBounds();

    // The pivot stays on the image of its old point, so that a flipped group still turns about
    // the same spot of its drawing.
    const Point image = transform.transformPoint(oldPivot);
    const Rect newMembers = masterHiddenRect();
    const Point f = pivotFractions();
    // The image is read back as fractions of the members' new rectangle: with x from 0 to 200 and
    // the image at 50, the fraction is 0.25. An axis without size keeps its old fraction, which
    // avoids dividing by zero.
    const Point fractions{newMembers.width() > 0 ? (image.x - newMembers.minX()) / newMembers.width() : f.x,
                          newMembers.height() > 0 ? (image.y - newMembers.minY()) / newMembers.height() : f.y};
    const std::shared_ptr<const CLVGridRef> oldRef = pivotRef_;
    pivotRef_ = std::make_shared<const CLVGridRef>(GridRefPosition::UserDefined, fractions);
    setGridRef(transformedGridRef(*oldRef, memberTransform, before));
    invalidateBounds();
}

void CLVPivotInteractive::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    if (!graphicTransform() || !transformIsNotIdentity(*graphicTransform())) {
        CLVFreeTransformInteractive::drawWithRect(rect, colorModification, renderTarget);
        return;
    }
    GraphicsContext *context = GraphicsContext::current();
    const AffineTransform turn = pivotTransform();
    // This exit comes before the state is saved, so every save is matched by the restore at the
    // end.
    if (!context || !transformIsDrawable(turn))
        return;
    context->saveGraphicsState();
    context->concatTransform(turn);
    // The shadow is drawn first so that it lies beneath the members, and under the same transform
    // so that it turns with them.
    if (shadowIsOn())
        groupDrawShadowWithRect(rect, colorModification, renderTarget);
    const GraphicList members = groupArray();
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        const Rect memberBounds = member->drawingBounds();
        // The rectangle to draw is in outer coordinates and the member's bounds are unturned, so
        // the bounds are turned before the two are compared. The member then gets its own bounds,
        // as the outer rectangle would mean nothing in its coordinates.
        if (rectsIntersect(transformedRectBounds(memberBounds, turn), rect))
            member->drawWithRect(memberBounds, colorModification, renderTarget);
    }
    context->restoreGraphicsState();
}

bool CLVPivotInteractive::graphicHitPoint(Point point, double distance)
{
    if (graphicTransform() && transformIsNotIdentity(*graphicTransform())) {
        // The point is turned back rather than the members turned forward: after a half turn about
        // (50, 50), a hit at (90, 50) is tested at (10, 50). If the transform cannot be inverted
        // or drawn, the point is tested unchanged.
        if (const std::optional<AffineTransform> inverse = pivotTransform().inverted();
            inverse && transformIsDrawable(freeLinearPart()))
            point = inverse->transformPoint(point);
    }
    return CLVGroup::graphicHitPoint(point, distance);
}

Rect CLVPivotInteractive::generateSelectedBounds()
{
    Rect bounds = CLVFreeTransformInteractive::generateSelectedBounds();
    // The pivot handle can lie well outside the members, so the selected bounds are widened to
    // hold it, then stored and marked valid together.
    if (!pivotHandleRect().isEmpty())
        bounds = rectUnion(bounds, pivotHandleRect());
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

bool CLVPivotInteractive::graphicIsUnderPoint(Point point)
{
    if (CLVFreeTransformInteractive::graphicIsUnderPoint(point))
        return true;
    // The handle answers to a point only while the group is selected.
    return selected() && rectContainsPoint(pivotHandleRect(), point);
}

CLVGraphic::GraphicList CLVPivotInteractive::cutWithKnife(CLVGraphic &knife)
{
    // Cutting works for a group of exactly one member with a path; otherwise the list is empty.
    // Without a group transform the member itself is cut.
    if (memberCount() != 1 || !groupArray().front()->role<PathRole>())
        return {};
    const std::shared_ptr<CLVGraphic> member = groupArray().front();
    if (!graphicTransform())
        return member->role<KnifeTargetRole>()->cutWithKnife(knife);
    // A turned copy is cut: turning the member there and back would leave it moved by rounding.
    CLVAffineTrans turn(pivotTransform());
    turn.setPurePivotRotation(true);
    std::shared_ptr<CLVGraphic> turned = member->copyWithZone();
    if (!turned)
        return {};
    turned->transformGraphicAndGradientFill(turn);
    return turned->role<KnifeTargetRole>()->cutWithKnife(knife);
}

void CLVPivotInteractive::setMarkCenter(bool flag)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        if (member->acceptsMarkCenter())
            member->setMarkCenter(flag);
    }
}

// --- snapping ----------------------------------------------------------------------------------------------

Index CLVPivotInteractive::guidelinePoints() const
{
    const std::optional<BezierPath> outline = bezPathForSnapping();
    // Index 0 is the pivot and index i from 1 on is outline element i - 1, so five elements give
    // six points. The pivot counts even when there is no outline.
    return outline ? outline->elementCount() + 1 : 1;
}

Point CLVPivotInteractive::guideLinePointWithIndex(Index index, CLVSnap *)
{
    if (index == 0)
        return pivotPoint();
    const std::optional<BezierPath> outline = bezPathForSnapping();
    if (!outline || index < 1 || index - 1 >= outline->elementCount())
        return kZeroPoint;
    return elementEndPoint(*outline, index - 1);
}

Index CLVPivotInteractive::snapFoundWithIndex(Index index)
{
    if (index == 0)
        return 2;
    const std::optional<BezierPath> outline = bezPathForSnapping();
    if (!outline)
        return 1;
    // The ends of an open outline are told apart from the points between them: with four elements,
    // indices 1 and 4 give 8, while 2 and 3 give 3. On a closed outline no point is an end.
    if (pathIsClosed(*outline) || (index != 1 && index != outline->elementCount()))
        return 3;
    return 8;
}

Index CLVPivotInteractive::nSnappingLines() const
{
    const std::optional<BezierPath> outline = bezPathForSnapping();
    // Line i joins the end points of elements i and i + 1, so five elements give four lines. The
    // test for an empty outline keeps the count from becoming -1.
    return outline && outline->elementCount() > 0 ? outline->elementCount() - 1 : 0;
}

void CLVPivotInteractive::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    snappingLineAtIndex(index, a, b);
}

void CLVPivotInteractive::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    const std::optional<BezierPath> outline = bezPathForSnapping();
    // For an index out of range both points are left untouched, so a caller needs to set them
    // beforehand. Either pointer may be null.
    if (!outline || outline->elementCount() < 2 || index < 0 || index >= outline->elementCount() - 1)
        return;
    if (a)
        *a = elementEndPoint(*outline, index);
    if (b)
        *b = elementEndPoint(*outline, index + 1);
}

double CLVPivotInteractive::bestDistanceFromPoint(Point p, Point *pointFound, const Rect &, const CLVGraphic *callingGraphic)
{
    // A group never snaps to its own outline, so asking on its own behalf finds no candidate.
    const std::optional<BezierPath> outline = callingGraphic == this ? std::nullopt : bezPathForSnapping();
    if (!outline || outline->elementCount() <= 2)
        return kNoCandidateDistance;
    double best = kNoCandidateDistance;
    const auto consider = [&](Point candidate) {
        const double distance = distanceBetweenPoints(p, candidate);
        // The strict comparison lets the first of equally near candidates win, and the found point
        // is written only when a candidate is accepted.
        if (distance < best) {
            best = distance;
            if (pointFound)
                *pointFound = candidate;
        }
    };
    for (Index i = 0; i < outline->elementCount(); ++i) {
        const Point point = elementEndPoint(*outline, i);
        consider(point);
        if (i + 1 < outline->elementCount()) {
            const Point next = elementEndPoint(*outline, i + 1);
            // The midpoint is that of the straight line between the two ends, even for a curve.
            // With ends (0, 0) and (10, 0) and p at (6, 1), the distances are about 6.08, 4.12
            // and, for the midpoint (5, 0), 1.41, so the midpoint wins.
            consider({(point.x + next.x) / 2, (point.y + next.y) / 2});
        }
    }
    return best;
}

// --- archive -----------------------------------------------------------------------------------------------

PlistDictionary CLVPivotInteractive::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVFreeTransformInteractive::propertyListWith(writing);
    if (pivotRef_) {
        PlistValue value = propertyListRepresentationWithArichiveStore(*pivotRef_, archiveStoreRef(), writing);
        if (!value.isNone())
            propertyList.insert(QString::fromLatin1(kPivotRefKey), std::move(value));
    }
    return propertyList;
}

void CLVPivotInteractive::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVFreeTransformInteractive::loadPropertyListRepresentation(propertyList);
    pivotRef_ = attributeFromArchiveValue<CLVGridRef>(propertyList.value(QString::fromLatin1(kPivotRefKey)),
                                                      u"CLVGridRef", archiveStoreRef(), defaultPivotRef());
    // A reference whose fractions are not numbers would put the pivot nowhere: the pivot goes to
    // its default rather than to the corner a grid reference reads them as.
    const PlistValue &stored = propertyList.value(QString::fromLatin1(kPivotRefKey));
    const auto finiteFraction = [&stored](const char *key) {
        const PlistValue &value = stored.toDictionary().value(QString::fromLatin1(key));
        // A fraction absent from the archive is accepted; only one that is present and not finite
        // counts against the reference.
        return value.isNone() || std::isfinite(plistDoubleValue(value));
    };
    // The raw values are checked only when the reference is stored as a dictionary; in any other
    // form the loaded fractions alone decide.
    if (!isFinitePoint(pivotFractions())
        || (stored.isDictionary() && !(finiteFraction(kGridRefXKey) && finiteFraction(kGridRefYKey))))
        pivotRef_ = defaultPivotRef();
    invalidateBounds();
}

} // namespace velloran
