/*
 * Holds a wall's settings beside its centre-line path and looks for the neighbouring walls its
 * ends should join. Registering a settings undo sets a pending flag; the next didChange drops the
 * cached outlines, marks the handles stale and posts one notification if the wall is in a
 * document. Joining runs from establishWallConnections to checkMateWallEndsWithKeyPoint, which
 * asks nearby graphics for their mates, filters the answers and passes them to virtual joining
 * methods that do nothing here. Moves shift cached outlines and handles, while transforms mark
 * them stale.
 */
#include "model/walls/CLVWallPath.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/PathWeld.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr char kWallSpecificationKey[] = "WallSpecification";

} // namespace

CLVWallPath::CLVWallPath(const CLVGraphic &source) : CLVPath(source)
{
    // A source that is a path but not a wall leaves wallSpec_ at the defaults its member
    // initializer gave it.
    if (const CLVWallPath *wall = wallGraphicOf(&source))
        wallSpec_ = wall->wallSpec();
}

const CLVGraphicClass &CLVWallPath::staticGraphicClass()
{
    // No constructor: only its subclasses are made.
    static const CLVGraphicClass graphicClass{
        .name = "CLVWallPath",
        .superclass = &CLVPath::staticGraphicClass(),
        .automationType = "conduit",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVWallPath::graphicClass() const
{
    return staticGraphicClass();
}

GraphicRole *CLVWallPath::roleFor(RoleId id)
{
    if (id == RoleId::WallGraphic)
        return roleAs<WallGraphicRole>(this);
    if (id == WallPathRole::kRoleId)
        return roleAs<WallPathRole>(this);
    if (id == KnobUndoRole::kRoleId)
        return roleAs<KnobUndoRole>(this);
    return CLVPath::roleFor(id);
}

std::shared_ptr<CLVGraphic> CLVWallPath::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVPath::copyWithZone();
    // The settings belong to this class, so they are carried over here after the path has made the
    // copy. Join flags come along too; freeJoinsOfCopy is what clears them.
    if (auto *wall = graphicOfKind<CLVWallPath>(copy.get()))
        wall->wallSpec_ = wallSpec_;
    return copy;
}

// Example: a move to (0, 0), lines to (10, 0) and (10, 5) and a close give four vertices, the last
// being (0, 0) again. A close straight after a line that already returned to the start adds
// nothing, since its distance is 0.
std::vector<Point> CLVWallPath::wallVertices() const
{
    const BezierPath &centre = path();
    std::vector<Point> vertices;
    vertices.reserve(std::size_t(centre.elementCount()));
    Point subpathStart;
    for (Index i = 0; i < centre.elementCount(); ++i) {
        const PathElement kind = centre.elementAt(i);
        Point vertex = subpathStart;
        if (kind != PathElement::ClosePath) {
            const std::span<const Point> points = centre.elementPoints(i);
            if (points.empty())
                continue;
            vertex = points.back();
        }
        // The subpath's start is recorded even when the vertex itself is dropped below as too
        // close, so a later close still returns to the exact point.
        if (kind == PathElement::MoveTo)
            subpathStart = vertex;
        // A segment too short to give a direction would turn the faces at random.
        if (!vertices.empty() && distanceBetweenPoints(vertices.back(), vertex) < kAngleDirectionTolerance)
            continue;
        // Distances are measured from the last vertex kept, not the last one seen, so a run of
        // tiny steps yields a vertex once together they have gone far enough.
        vertices.push_back(vertex);
    }
    return vertices;
}

void CLVWallPath::registerWallSpecUndo(const CLVWallSpec &spec)
{
    registerWallSpecUndoOn(graphicDocument(), spec);
}

void CLVWallPath::registerWallSpecUndoOn(CLVDocument *document, const CLVWallSpec &spec)
{
    // Set before the document check, so a wall outside a document is marked as well; its next
    // didChange then clears the mark without posting.
    wallSpecChangePending_ = true;
    if (!document)
        return;
    // The action keeps the document it was registered on: undoing a creation takes the wall out
    // of its document before its settings come back, and the redo must still be registered.
    documentContextOf(document)->undoManager().registerUndo(this, [document, weak = std::weak_ptr<CLVGraphic>(weak_from_this()), spec] {
        if (std::shared_ptr<CLVGraphic> graphic = weak.lock()) {
            if (auto *wall = wallGraphicOf(graphic.get())) {
                // The current settings are registered before they are overwritten. With the two
                // steps swapped, redo would bring back the settings that undo had just applied.
                wall->registerWallSpecUndoOn(document, wall->wallSpec());
                wall->setWallSpec(spec);
                wall->didChange();
            }
        }
    });
}

void CLVWallPath::setWithUndoWallSpec(const CLVWallSpec &spec)
{
    // Must come before the assignment, because the undo has to hold the old settings. It also sets
    // the pending flag that makes didChange below post the notification.
    registerWallSpecUndo(wallSpec_);
    wallSpec_ = spec;
    didChange();
}

namespace {

Point pathPointAt(const BezierPath &path, Index element)
{
    // An empty path makes endWallPoint ask for element -1, which ends here and gives (0, 0).
    if (element < 0 || element >= path.elementCount())
        return {};
    const std::span<const Point> points = path.elementPoints(element);
    return points.empty() ? Point{} : points.back();
}

} // namespace

Point CLVWallPath::startWallPoint() const
{
    return pathPointAt(path(), 0);
}

Point CLVWallPath::endWallPoint() const
{
    return pathPointAt(path(), path().elementCount() - 1);
}

Point CLVWallPath::startWallAngleReferencePoint() const
{
    // A curve leaves the start towards its first control point.
    // (a handle drawn onto its node gives no direction: the next point of the curve does).
    if (path().elementCount() >= 2 && path().elementAt(1) == PathElement::CurveTo) {
        const std::span<const Point> curve = path().elementPoints(1);
        const Point start = pathPointAt(path(), 0);
        // Takes the first curve point that differs from the start. With start (0, 0) and curve
        // points (0, 0), (0, 0), (10, 0), both handles are passed over and (10, 0) gives the
        // direction.
        return curve[0] != start ? curve[0] : curve[1] != start ? curve[1] : curve[2];
    }
    return path().elementCount() < 2 ? Point{} : pathPointAt(path(), 1);
}

Point CLVWallPath::endWallAngleReferencePoint() const
{
    // A curve reaches the end from its second control point.
    const Index last = path().elementCount() - 1;
    if (last >= 1 && path().elementAt(last) == PathElement::CurveTo) {
        const std::span<const Point> curve = path().elementPoints(last);
        const Point before = pathPointAt(path(), last - 1);
        // The same search backwards from the end, curve[2]. When both handles lie on the end, the
        // point before the curve is used.
        return curve[1] != curve[2] ? curve[1] : curve[0] != curve[2] ? curve[0] : before;
    }
    return path().elementCount() < 2 ? Point{} : pathPointAt(path(), path().elementCount() - 2);
}

bool CLVWallPath::closedForWallCornerShape(std::uint32_t shape)
{
    return shape == kWallCornerButt || shape == kWallCornerOpenArrow || shape == kWallCornerSweptArrow
           || shape == kWallCornerDotArrow;
}

// Both corners must be closed. A start with Butt on the left and Open on the right is not closed,
// yet automateAllowedForStartWallPath refuses it too, since there one closed corner is enough to
// prevent joining.
bool CLVWallPath::closedStartWallPath() const
{
    return closedForWallCornerShape(drawFormStartLeftWallCornerShape())
           && closedForWallCornerShape(drawFormStartRightWallCornerShape());
}

bool CLVWallPath::closedEndWallPath() const
{
    return closedForWallCornerShape(drawFormEndLeftWallCornerShape())
           && closedForWallCornerShape(drawFormEndRightWallCornerShape());
}

// One Joint Relief corner is enough, unlike the closed test, which needs both.
bool CLVWallPath::jointStartWallPath() const
{
    return jointForWallCornerShape(drawFormStartLeftWallCornerShape())
           || jointForWallCornerShape(drawFormStartRightWallCornerShape());
}

bool CLVWallPath::jointEndWallPath() const
{
    return jointForWallCornerShape(drawFormEndLeftWallCornerShape())
           || jointForWallCornerShape(drawFormEndRightWallCornerShape());
}

bool CLVWallPath::automateAllowedForStartWallPath() const
{
    return wallSpec_.autoMate() && automateAllowedForWallCornerShape(drawFormStartLeftWallCornerShape())
           && automateAllowedForWallCornerShape(drawFormStartRightWallCornerShape());
}

bool CLVWallPath::automateAllowedForEndWallPath() const
{
    return wallSpec_.autoMate() && automateAllowedForWallCornerShape(drawFormEndLeftWallCornerShape())
           && automateAllowedForWallCornerShape(drawFormEndRightWallCornerShape());
}

bool CLVWallPath::automateAllowedForWallPath() const
{
    return automateAllowedForStartWallPath() || automateAllowedForEndWallPath();
}

// An empty optional means no mate, and checkMateWallEndsWithKeyPoint and allWallMateGraphics skip
// such a graphic. The returned list shares ownership of this wall, so the wall must already be
// held by a shared_ptr.
std::optional<CLVGraphic::GraphicList> CLVWallPath::wallMateGraphicsAtPoint(std::optional<Point> point)
{
    if (!automateAllowedForWallPath())
        return std::nullopt;
    GraphicList self{shared_from_this()};
    if (!point)
        return self;
    // The comparison is strict: with a half handle width of 4 the distance is 2, so an end 1.9
    // away matches and one exactly 2 away does not.
    const double distance = wallMatchDistance();
    if (distanceBetweenPoints(*point, startWallPoint()) < distance && automateAllowedForStartWallPath())
        return self;
    if (distanceBetweenPoints(*point, endWallPoint()) < distance && automateAllowedForEndWallPath())
        return self;
    return std::nullopt;
}

namespace {

bool onOtherLayer(const CLVGraphic &wall, const CLVGraphic &graphic)
{
    // Two graphics count as being on different layers only when both have one; a graphic without a
    // layer can mate with any wall.
    return wall.graphicLayer() && graphic.graphicLayer() && wall.graphicLayer() != graphic.graphicLayer();
}

} // namespace

CLVGraphic::GraphicList CLVWallPath::allWallMateGraphics() const
{
    GraphicList walls;
    CLVDocument *document = graphicDocument();
    if (!document)
        return walls;
    for (const std::shared_ptr<CLVGraphic> &graphic : editContextOf(document)->graphicsForSelectionCheckIncludeGuides(false)) {
        if (graphic.get() == this || onOtherLayer(*this, *graphic))
            continue;
        // The graphic's answer is added rather than the graphic itself, as wallMateGraphicsAtPoint
        // may name others in its place.
        if (std::optional<GraphicList> mates = graphic->wallMateGraphicsAtPoint(std::nullopt))
            walls.insert(walls.end(), mates->begin(), mates->end());
    }
    return walls;
}

CLVGraphic::GraphicList CLVWallPath::allWallMateGraphicsWithDifferentWallThickness(double thickness) const
{
    GraphicList walls;
    for (const std::shared_ptr<CLVGraphic> &graphic : allWallMateGraphics()) {
        const CLVWallPath *wall = wallGraphicOf(graphic.get());
        if (!wall)
            continue;
        const double other = wall->wallSpec().wallThickness();
        const double mean = (thickness + other) * 0.5;
        // Against a thickness of 10, a wall of 10.04 differs by about 0.4 % and is left out, while
        // one of 10.1 differs by about 1 % and is listed. The test on the mean keeps the division
        // away from zero.
        if (mean > 0.001 && std::fabs(other - thickness) / mean > 0.005)
            walls.push_back(graphic);
    }
    return walls;
}

// Elements are compared in order, control points included, so the same line drawn from its other
// end is no duplicate unless its ends nearly meet. Two empty paths do match.
bool CLVWallPath::blockMateWithOverlayDuplicate(const CLVWallPath &other) const
{
    const BezierPath &a = path();
    const BezierPath &b = other.path();
    if (a.elementCount() != b.elementCount())
        return false;
    const auto distance = float(wallMatchDistance());
    for (Index i = 0; i < a.elementCount(); ++i) {
        if (a.elementAt(i) != b.elementAt(i))
            return false;
        if (a.elementAt(i) == PathElement::ClosePath)
            continue;
        const std::span<const Point> pa = a.elementPoints(i);
        const std::span<const Point> pb = b.elementPoints(i);
        if (pa.size() != pb.size())
            return false;
        for (std::size_t k = 0; k < pa.size(); ++k) {
            if (!(distanceBetweenPoints(pa[k], pb[k]) < distance))
                return false;
        }
    }
    return true;
}

void CLVWallPath::mateWallSpecWithWall(CLVWallPath &other)
{
    if (!wallSpec_.autoMate())
        return;
    const double thickness = other.wallSpec().wallThickness();
    const double own = wallSpec_.wallThickness();
    const double mean = (thickness + own) * 0.5;
    if (mean > 0.001 && std::fabs(thickness - own) / mean > 0.005) {
        // This wall starts in the calling list, which marks it as already reached when the
        // thickness spreads.
        GraphicList calling{shared_from_this()};
        setAndCheckWallThickness(thickness, calling, allWallMateGraphicsWithDifferentWallThickness(thickness));
    }
    if (wallSpec_.wallCornerPreference() != other.wallSpec().wallCornerPreference()) {
        // The preference is changed in place, so the undo takes its copy first. No didChange
        // follows here; the notification waits for the next one, which
        // checkMateWallEndsWithKeyPoint sends after a successful join.
        registerWallSpecUndo(wallSpec_);
        wallSpec_.setWallCornerPreference(other.wallSpec().wallCornerPreference());
    }
}

void CLVWallPath::checkMateWallEndsWithKeyPoint(std::optional<Point> keyPoint)
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    checkMateWallEndsWithKeyPoint(keyPoint, editContextOf(document)->graphicsForSelectionCheckIncludeGuides(false));
}

// Works in two passes: the first asks every nearby graphic for its mates, the second keeps the
// walls among the answers and checks them again, because an answer need not be the graphic that
// was asked. Without a key point, overlapping bounds alone decide which graphics are asked.
void CLVWallPath::checkMateWallEndsWithKeyPoint(std::optional<Point> keyPoint, const GraphicList &graphics)
{
    const Rect ownBounds = visibleBounds();
    std::vector<std::shared_ptr<CLVGraphic>> overlapping;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || graphic.get() == this || onOtherLayer(*this, *graphic))
            continue;
        const Rect bounds = graphic->visibleBounds();
        if (!rectsIntersect(bounds, ownBounds))
            continue;
        // The negative inset grows the bounds by 0.5 on each side, so a key point lying on the
        // edge of a graphic still reaches it.
        if (keyPoint && !rectContainsPoint(rectInset(bounds, -0.5, -0.5), *keyPoint))
            continue;
        if (std::optional<GraphicList> mates = graphic->wallMateGraphicsAtPoint(keyPoint))
            overlapping.insert(overlapping.end(), mates->begin(), mates->end());
    }
    std::vector<CLVWallPath *> walls;
    std::vector<std::shared_ptr<CLVGraphic>> kept;
    for (const std::shared_ptr<CLVGraphic> &graphic : overlapping) {
        CLVWallPath *wall = wallGraphicOf(graphic.get());
        if (!wall || wall == this || onOtherLayer(*this, *graphic))
            continue;
        const Rect bounds = graphic->visibleBounds();
        if (!rectsIntersect(bounds, ownBounds) || (keyPoint && !rectContainsPoint(bounds, *keyPoint)))
            continue;
        // A single duplicate ends the whole attempt, including the joining of this wall's own
        // start and end further down.
        if (wall->blockMateWithOverlayDuplicate(*this))
            return;
        walls.push_back(wall);
        kept.push_back(graphic);
    }
    if (!walls.empty()) {
        // A false result is no error: control falls through to the test for joining the wall to
        // itself.
        const bool joined = walls.size() == 1 ? freeMateWallEnds(*walls.front(), keyPoint) : jointWallEnds(walls, keyPoint);
        if (joined) {
            SyncHoldOffRole *holdOff = graphicController() ? graphicController()->asSyncHoldOffRole() : nullptr;
            if (holdOff)
                holdOff->pushHoldOffSync(HoldOffLevel::Full);
            // All the didChange calls stay between the push and the pop. A return added in between
            // would leave the hold-off in force.
            for (CLVWallPath *wall : walls)
                wall->didChange();
            didChange();
            if (holdOff)
                holdOff->popHoldOffSync();
            return;
        }
    }
    // Reached only when no other wall was joined. The wall is passed as its own partner: its first
    // segment runs from the key point to the start reference, its last from the end reference to
    // the key point.
    const double distance = wallMatchDistance();
    if (keyPoint && joinsStartToOwnEnd() && distanceBetweenPoints(*keyPoint, startWallPoint()) < distance
        && distanceBetweenPoints(startWallPoint(), endWallPoint()) < distance)
        freeMateStartToEnd(*this, *keyPoint, startWallAngleReferencePoint(), endWallAngleReferencePoint(), *keyPoint, true);
}

// Resets only ends marked as mated. With a mated start and an unmated Butt end, the start corners
// become Open and the end keeps its Butt. No undo is registered.
void CLVWallPath::freeJoinsOfCopy()
{
    if (wallSpec_.startMated()) {
        wallSpec_.setStartLeftWallCornerShape(kWallCornerOpen);
        wallSpec_.setStartRightWallCornerShape(kWallCornerOpen);
        wallSpec_.setStartMated(false);
    }
    if (wallSpec_.endMated()) {
        wallSpec_.setEndLeftWallCornerShape(kWallCornerOpen);
        wallSpec_.setEndRightWallCornerShape(kWallCornerOpen);
        wallSpec_.setEndMated(false);
    }
    // The settings were written without didChange, so the outlines have to be dropped here.
    invalidateWallOutlines();
}

void CLVWallPath::establishWallConnections()
{
    if (automateAllowedForStartWallPath())
        checkMateWallEndsWithKeyPoint(std::optional<Point>(startWallPoint()));
    // Asked only after the start has been handled, so it sees any settings that joining the start
    // has changed.
    if (automateAllowedForEndWallPath())
        checkMateWallEndsWithKeyPoint(std::optional<Point>(endWallPoint()));
}

bool CLVWallPath::freeMateWallEnds(CLVWallPath &, std::optional<Point>)
{
    return false;
}

bool CLVWallPath::jointWallEnds(const std::vector<CLVWallPath *> &, std::optional<Point>)
{
    return false;
}

bool CLVWallPath::freeMateStartToEnd(CLVWallPath &, Point, Point, Point, Point, bool)
{
    return false;
}

void CLVWallPath::didChange()
{
    // The caches are dropped before the inherited didChange, so whatever it sets off cannot read
    // outlines of the old shape.
    invalidateWallOutlines();
    wallHandlesValid_ = false;
    CLVPath::didChange();
    if (!wallSpecChangePending_)
        return;
    // Cleared before posting, so an observer that causes another didChange does not trigger a
    // second notification. Several undo registrations before one didChange also produce a single
    // post.
    wallSpecChangePending_ = false;
    if (CLVDocument *document = graphicDocument())
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kWallSpecDidChangeNotification),
                                                                 document);
}

void CLVWallPath::clearEffects()
{
    invalidateWallOutlines();
    CLVPath::clearEffects();
}

void CLVWallPath::transformGraphic(const CLVAffineTrans &transform)
{
    invalidateWallOutlines();
    wallHandlesValid_ = false;
    CLVPath::transformGraphic(transform);
}

void CLVWallPath::moveBoundsWithVector(double dx, double dy)
{
    CLVPath::moveBoundsWithVector(dx, dy);
    const Point by{dx, dy};
    // Only a valid outline is shifted; a stale one will be built from the path, which has already
    // moved. The flags are read after the inherited move for the same reason.
    if (strokeOutlineValid_)
        movePathWithVector(strokeOutline_, by);
    if (fillOutlineValid_)
        movePathWithVector(fillOutline_, by);
    // The handles move with the wall rather than being made again.
    // An all-zero rectangle stands for no handle and stays so.
    const auto moveRect = [dx, dy](Rect &rect) {
        if (!(rect == kZeroRect))
            rect = rectOffset(rect, dx, dy);
    };
    moveRect(thicknessHandleRect_);
    moveRect(nodeHandleRect_);
    movePathWithVector(nodeHandlePath_, by);
    for (Rect &rect : endHandleRects_)
        moveRect(rect);
    for (BezierPath &handle : endHandlePaths_)
        movePathWithVector(handle, by);
}

PlistDictionary CLVWallPath::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVPath::propertyListWith(writing);
    // The store is lent to the settings just for this call and taken back below, so they hold no
    // reference to it afterwards.
    wallSpec_.setArchiveStoreRef(archiveStoreRef());
    PlistValue spec = wallSpec_.propertyListRepresentation(writing);
    wallSpec_.setArchiveStoreRef(nullptr);
    if (!spec.isNone())
        propertyList.insert(QString::fromLatin1(kWallSpecificationKey), std::move(spec));
    return propertyList;
}

// A dictionary without the settings key leaves the wall's current settings untouched, which
// matches propertyListWith omitting the key when there is nothing to write.
void CLVWallPath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVPath::loadPropertyListRepresentation(propertyList);
    const PlistValue &stored = propertyList.value(QString::fromLatin1(kWallSpecificationKey));
    if (stored.isNone())
        return;
    wallSpec_.setArchiveStoreRef(archiveStoreRef());
    wallSpec_.loadPropertyListRepresentation(stored);
    wallSpec_.setArchiveStoreRef(nullptr);
    invalidateWallOutlines();
}

} // namespace velloran
