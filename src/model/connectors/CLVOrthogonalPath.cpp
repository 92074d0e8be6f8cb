/*
 * Provides two free-standing orthogonal paths that reuse the orthogonal connector's geometry but
 * answer null for its connection roles. The first keeps one corner radius in its connector
 * settings; the second adds radii_, a list in which entry i belongs to vertex i + 1. Edits that
 * add, drop or split points run the base step first and then fit the list to the new path. Filling
 * the list afresh reads both the path and the settings' radius, so these must be set before
 * clvinitPathRadii runs. The list is copied, stored and loaded along with the path.
 */
#include "model/connectors/CLVOrthogonalPath.h"

#include "geometry/CLVMouseTrail.h"
#include "model/hosts/DocumentServices.h"
#include "model/fillet/PathFillet.h"
#include "model/graphic/GraphicTag.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/KnifeRoles.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/CursorKind.h"
#include "model/shapes/ShapeClassNames.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The line that ties a dragged corner knob to its vertex, among corners that each have one.
constexpr GraphicsColor kCornerTrackingLinkColor{1, 1, 0, 1};

// A stored radius that is no finite, non-negative number (or, in the JSON form, the text of one)
// is no radius anyone chose: a sharp corner, rather than a corner no drawing can make.
double storedPathRadius(const PlistValue &entry)
{
    double radius = 0;
    switch (entry.type()) {
    case PlistValue::Type::Real:
        radius = entry.toReal();
        break;
    case PlistValue::Type::Integer:
        radius = double(entry.toInteger());
        break;
    case PlistValue::Type::String: {
        // The JSON form writes every number as its text.
        bool number = false;
        radius = entry.toString().trimmed().toDouble(&number);
        if (!number)
            return 0;
        break;
    }
    default:
        return 0;
    }
    // Text can also parse to an infinity or NaN, so the test comes after the switch and covers
    // each stored form; a stored -3 becomes 0 as well.
    return std::isfinite(radius) && radius >= 0 ? radius : 0;
}

} // namespace

// --- the orthogonal path ------------------------------------------------------------------------

const CLVGraphicClass &CLVOrthogonalPath::staticGraphicClass()
{
    // Built once, on first use; the conversions compare its address. makeDefault calls
    // staticGraphicClass() only when it is itself invoked, so the function is not re-entered
    // during this initialisation.
    static const CLVGraphicClass graphicClass{
        .name = kCLVOrthogonalPathClassName,
        .superclass = &CLVOrthConnector::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVOrthogonalPath>,
        .menuNameKey = "Orthogonal Path",
        .makeDefault = [](const Rect &bounds) { return defaultOrthConnectorWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVOrthogonalPath>(source);
        },
        // Drawn like a path, with the path's cursor.
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Tab; },
        .createsByDragging = true,
        .detailsPage = "OrthogonalPath",
        .kindFacts = kindFacts(KindFact::OrthogonalSteps),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVOrthogonalPath::graphicClass() const
{
    return staticGraphicClass();
}

// The class inherits the connector's machinery, but code that looks graphics up by role must not
// take it for one with attachable ends. The connection roles are therefore answered with null
// before the base gets a chance to supply them.
GraphicRole *CLVOrthogonalPath::roleFor(RoleId id)
{
    if (id == OrthogonalPathDetailsRole::kRoleId)
        return roleAs<OrthogonalPathDetailsRole>(this);
    if (id == OrthogonalPathEditRole::kRoleId)
        return roleAs<OrthogonalPathEditRole>(this);
    switch (id) {
    case RoleId::ConnectionTarget:
    case RoleId::Connector:
    case RoleId::ConnectionUpkeep:
    case RoleId::ConnectionMoveLock:
    case RoleId::ConnectionRecords:
        return nullptr;
    default:
        break;
    }
    if (id == ConnectorEndRole::kRoleId || id == GroupConnectorRole::kRoleId || id == TextLinkDangleRole::kRoleId)
        return nullptr;
    return CLVOrthConnector::roleFor(id);
}

// The inherited cutWithKnife asks for this, so a cut-off single segment becomes a plain path
// rather than a connector.
const CLVGraphicClass &CLVOrthogonalPath::singleSegmentPieceClass() const
{
    return CLVPath::staticGraphicClass();
}

void CLVOrthogonalPath::clidnitWithOrthConnector(const CLVOrthConnector &source)
{
    clvinitWithCLVBez(source);
    if (CLVDocument *document = source.graphicDocument()) {
        std::uint32_t tag = 0;
        const QString tagString = buildGraphicTagStringSettingTag(documentContextOf(document)->services().tags, &tag);
        documentContextOf(document)->setTagStringForGraphic(*this, tag, tagString);
    }
    CLVConnectorSpec spec = source.connectionTarget().connectorSpec();
    // The radius comes from the first corner and not from the settings, because a
    // CLVOrthRadiusPath keeps its radii in its own list: with radii 5 and 12 the new path gets 5.
    // The spec is a copy, so the source's settings stay as they are.
    spec.setOrthogonalJoinRadius(source.radiusForPoint(1));
    connectionTarget().setConnectorSpec(spec);
    invalidateBounds();
}

CLVGraphic::GraphicList CLVOrthogonalPath::filletWithRadius(double radius, int type, bool addCircles)
{
    auto rounded = std::make_shared<CLVOrthRadiusPath>();
    rounded->clvinitWithCLVBez(*this);
    CLVConnectorSpec &spec = rounded->connectionTarget().connectorSpec();
    spec.setOrthogonalJoinRadius(radius);
    spec.setOrthogonalJoin(type != 0 ? CLVConnectorSpec::kOrthogonalJoinMiter : CLVConnectorSpec::kOrthogonalJoinRadius);
    // Needs the path from the takeover and the radius just set, as it gives each corner that
    // radius.
    rounded->clvinitPathRadii();
    rounded->setGraphicDocument(graphicDocument());
    rounded->invalidateBounds();
    GraphicList result{rounded};
    const Index n = path().elementCount();
    if (!addCircles || n <= 2)
        return result;
    const auto toward = [](double from, double to, double by) { return to < from ? from - by : from + by; };
    for (Index i = 1; i + 1 < n; ++i) {
        const Point before = pointForPathIndex(i - 1), v = pointForPathIndex(i), after = pointForPathIndex(i + 1);
        // The arc's centre: inside the corner, a radius back along the way in and along the way out.
        const bool inHorizontal = std::abs(before.x - v.x) > std::abs(before.y - v.y);
        // For (0,0), (100,0), (100,50) and a radius of 10 the centre is (90,10), which lies 10
        // from both legs. The horizontal leg supplies x and the vertical one y.
        const Point centre = inHorizontal ? Point{toward(v.x, before.x, radius), toward(v.y, after.y, radius)}
                                          : Point{toward(v.x, after.x, radius), toward(v.y, before.y, radius)};
        if (std::shared_ptr<CLVBezier> circle = filletConstructionCircle(*this, centre, radius))
            result.push_back(std::move(circle));
    }
    return result;
}

bool CLVOrthogonalPath::supportsDimensionReport(std::int32_t kind)
{
    return kind == kReportRadius || CLVOrthConnector::supportsDimensionReport(kind);
}

std::optional<std::vector<CLVReportInfo>> CLVOrthogonalPath::dimensionReport(std::int32_t kind, Index index,
                                                                             const CLVConnectorSpec *spec)
{
    if (kind == kReportRadius && spec && index >= 0) {
        // With a divisor of 2, index 4 reports the radius at point 2 and index 3 goes to the base.
        // The floor of 1 keeps a divisor of 0 from reaching the remainder.
        const Index divisor = std::max<Index>(1, spec->segmentDivisor());
        if (index % divisor == 0)
            return std::vector<CLVReportInfo>{CLVReportInfo::reportWithRadius(radiusForPoint(index / divisor))};
    }
    return CLVOrthConnector::dimensionReport(kind, index, spec);
}

void CLVOrthogonalPath::setRadiusForPoint(double radius, Index)
{
    connectionTarget().connectorSpec().setOrthogonalJoinRadius(radius);
    didChange();
}

void CLVOrthogonalPath::setOrthogonalJoin(std::int32_t join)
{
    connectionTarget().connectorSpec().setOrthogonalJoin(join);
    didChange();
}

// --- the orthogonal radius path -----------------------------------------------------------------

CLVOrthRadiusPath::CLVOrthRadiusPath()
{
    connectionTarget().connectorSpec().setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinRadius);
}

CLVOrthRadiusPath::CLVOrthRadiusPath(const CLVGraphic &source) : CLVOrthogonalPath(source)
{
    connectionTarget().connectorSpec().setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinRadius);
    clvinitPathRadii();
}

const CLVGraphicClass &CLVOrthRadiusPath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVOrthRadiusPathClassName,
        .superclass = &CLVOrthogonalPath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVOrthRadiusPath>,
        .menuNameKey = "Orthogonal Radius Path",
        .makeDefault = [](const Rect &bounds) { return defaultRadiusPathWithBounds(bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVOrthRadiusPath>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Tab; },
        .createsByDragging = true,
        .detailsPage = "OrthogonalPath",
        .kindFacts = kindFacts(KindFact::OrthogonalSteps),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVOrthRadiusPath::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVOrthRadiusPath::defaultRadiusPathWithBounds(const Rect &bounds)
{
    auto path = std::make_shared<CLVOrthRadiusPath>();
    Rect box = bounds;
    // A zero width replaces the height as well. At the origin (0,0) the default size gives (0,75),
    // (70,75), (70,150), (140,150): two corners, hence two radii once the path is in place.
    if (box.size.width == 0)
        box.size = {140, 75};
    const double x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
    BezierPath step;
    step.moveTo({x, y + h});
    step.lineTo({x + w / 2, y + h});
    step.lineTo({x + w / 2, y + 2 * h});
    step.lineTo({x + w, y + 2 * h});
    path->setBezPath(std::move(step));
    path->clvinitPathRadii();
    path->invalidateBounds();
    return path;
}

std::shared_ptr<CLVGraphic> CLVOrthRadiusPath::copyWithZone() const
{
    // The copy starts with the same radii. Edits made through copyWithPath rely on this: they
    // replace the copy's path and leave its list to be adjusted afterwards.
    std::shared_ptr<CLVGraphic> copy = CLVOrthogonalPath::copyWithZone();
    if (auto *path = dynamic_cast<CLVOrthRadiusPath *>(copy.get()))
        path->radii_ = radii_;
    return copy;
}

void CLVOrthRadiusPath::clidnitWithOrthConnector(const CLVOrthConnector &source)
{
    CLVOrthogonalPath::clidnitWithOrthConnector(source);
    CLVConnectorSpec &spec = connectionTarget().connectorSpec();
    // Square corners are drawn without any radius, so square becomes rounded; a miter join is
    // kept.
    if (spec.orthogonalJoin() == CLVConnectorSpec::kOrthogonalJoinSquare)
        spec.setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinRadius);
    radii_.clear();
    // The count is that of the path the base has just taken over. A source with one radius repeats
    // it here; a radius path hands over each corner's own.
    for (Index i = 1; i + 1 < path().elementCount(); ++i)
        radii_.push_back(source.radiusForPoint(i));
}

namespace {

CLVOrthRadiusPath *radiusPathPiece(const std::shared_ptr<CLVGraphic> &graphic)
{
    return graphic && graphic->graphicClass().isKindOf(CLVOrthRadiusPath::staticGraphicClass())
               ? static_cast<CLVOrthRadiusPath *>(graphic.get())
               : nullptr;
}

} // namespace

CLVGraphic::GraphicList CLVOrthRadiusPath::cutWithKnife(CLVGraphic &knife)
{
    GraphicList pieces = CLVOrthogonalPath::cutWithKnife(knife);
    if (pieces.size() != 2)
        return pieces;
    // The head takes as many radii from the front as it has interior points, and the tail gets the
    // rest. With radii 1, 2, 3 and a head of four points, the head takes 1 and 2 and the tail 3. A
    // head with no corner takes none, and next stays 0.
    std::size_t next = 0;
    if (CLVOrthRadiusPath *head = radiusPathPiece(pieces[0]); head && head->path().elementCount() > 2) {
        const std::size_t corners = std::min(radii_.size(), std::size_t(head->path().elementCount() - 2));
        head->radii_.insert(head->radii_.end(), radii_.begin(), radii_.begin() + std::ptrdiff_t(corners));
        next = corners;
    }
    if (CLVOrthRadiusPath *tail = radiusPathPiece(pieces[1]))
        tail->radii_.insert(tail->radii_.end(), radii_.begin() + std::ptrdiff_t(next), radii_.end());
    return pieces;
}

// n is the point count before the drop. Vertex v has its radius in entry v - 1, and the entries
// removed follow the way pathWithoutVertex merges points.
void CLVOrthRadiusPath::dropRadiiForVertex(Index k, Index n)
{
    const auto erase = [this](Index entry) {
        if (entry >= 0 && entry < Index(radii_.size()))
            radii_.erase(radii_.begin() + std::ptrdiff_t(entry));
    };
    if (k <= 0) {
        erase(0);
    } else if (k == 1) {
        erase(1);
        erase(0);
    } else if (k >= n - 2) {
        // Here only one corner goes. With six points, k = 4 erases entry 3 and the merged corner
        // keeps the radius of vertex 3; k = 5 erases the same entry, as vertex 4 becomes the end.
        erase(n - 3);
    } else {
        // Three corners became one, which keeps the radius of vertex k + 1. For k = 3 entries 2
        // and 1 go, the higher first, because erasing the lower one would shift the other.
        erase(k - 1);
        erase(k - 2);
    }
}

CLVGraphic::GraphicList CLVOrthRadiusPath::dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut)
{
    const Index n = path().elementCount();
    // No corner would be left to hold a radius, so a plain path is asked for whatever headClass
    // is.
    if (n <= 3)
        return CLVOrthogonalPath::dropVertexToClass(CLVPath::staticGraphicClass(), cut);
    GraphicList result = CLVOrthogonalPath::dropVertexToClass(headClass, cut);
    if (result.size() == 1) {
        if (CLVOrthRadiusPath *dropped = radiusPathPiece(result.front()))
            dropped->dropRadiiForVertex(cut.cutVertex, n);
    }
    return result;
}

CLVGraphic::GraphicList CLVOrthRadiusPath::addVertexWithInsertPicker(CLVGraphic &insertPicker)
{
    GraphicList result = CLVOrthogonalPath::addVertexWithInsertPicker(insertPicker);
    const auto *picker = std::as_const(insertPicker).role<KnifeRole>();
    CLVOrthRadiusPath *inserted = result.size() == 1 ? radiusPathPiece(result.front()) : nullptr;
    if (!picker || !inserted)
        return result;
    // One radius for each new corner (two, or four for the bulge in a lone segment).
    const Index added = std::max<Index>(0, inserted->path().elementCount() - 2 - Index(inserted->radii_.size()));
    // The new corners come between those at the two ends of the cut segment. Four points with
    // radii 5 and 8, cut in segment 1 with a settings' radius of 3, give six points and the list
    // 5, 3, 3, 8; a cut in the last segment appends.
    const Index at = std::clamp<Index>(picker->knifeCut().cutSegment, 0, Index(inserted->radii_.size()));
    inserted->radii_.insert(inserted->radii_.begin() + std::ptrdiff_t(at), std::size_t(added),
                            connectionTarget().connectorSpec().orthogonalJoinRadius());
    return result;
}

void CLVOrthRadiusPath::clvinitPathRadii()
{
    radii_.clear();
    const Index n = path().elementCount();
    const double radius = connectionTarget().connectorSpec().orthogonalJoinRadius();
    for (Index i = 2; i < n; ++i)
        radii_.push_back(radius);
}

// Element 1 reads entry 0. The ends, and a vertex beyond the list, answer 0.
double CLVOrthRadiusPath::radiusForPoint(Index element) const
{
    return element > 0 && element <= Index(radii_.size()) ? radii_[std::size_t(element - 1)] : 0;
}

void CLVOrthRadiusPath::setRadiusForPoint(double radius, Index element)
{
    if (element <= 0 || element > Index(radii_.size()))
        return;
    radii_[std::size_t(element - 1)] = radius;
    didChange();
}

void CLVOrthRadiusPath::takeCornerRadius(double radius, Index vertex)
{
    if (vertex > 0 && vertex <= Index(radii_.size()))
        radii_[std::size_t(vertex - 1)] = radius;
}

void CLVOrthRadiusPath::drawCornerTrackingLinkForKnob(Index knob)
{
    const Index base = orthogonalPathBaseKnob();
    const Index vertex = knob - base;
    if (vertex < 1 || vertex > cornerKnobCount())
        return;
    drawControlLine(pointForKnob(knob), pointForPathIndex(vertex), kCornerTrackingLinkColor);
}

void CLVOrthRadiusPath::addOnePathRadius()
{
    radii_.push_back(connectionTarget().connectorSpec().orthogonalJoinRadius());
}

// During creation the list moves with the points: one entry is added here and one for each added
// segment, and one is taken off for each removed point.
std::unique_ptr<CLVMouseTrail> CLVOrthRadiusPath::firstPointBez(Point point)
{
    std::unique_ptr<CLVMouseTrail> trail = CLVOrthogonalPath::firstPointBez(point);
    addOnePathRadius();
    return trail;
}

void CLVOrthRadiusPath::addSegmentForTrail(CLVMouseTrail *trail)
{
    CLVOrthogonalPath::addSegmentForTrail(trail);
    addOnePathRadius();
}

void CLVOrthRadiusPath::removeLastPoint()
{
    CLVOrthogonalPath::removeLastPoint();
    if (!radii_.empty())
        radii_.pop_back();
}

void CLVOrthRadiusPath::lastPointBezInView(BezierCreationHost *view)
{
    // Taken before the base call, so that the entry erased is the one that was last when the
    // creation ended: index 2 of three. The size is tested again because the list may have changed
    // in between.
    const std::size_t noted = radii_.size();
    CLVOrthogonalPath::lastPointBezInView(view);
    if (noted > 0 && noted - 1 < radii_.size())
        radii_.erase(radii_.begin() + std::ptrdiff_t(noted - 1));
    // The clean-up may drop more corners than the one entry: no corner is left without a radius
    // and none has two.
    const Index corners = std::max<Index>(0, path().elementCount() - 2);
    // The floor of 0 on the count matters, because a negative number cast to size_t would ask for
    // an enormous list. Surplus radii fall off the end, and absent ones are filled from the
    // settings.
    radii_.resize(std::size_t(corners), connectionTarget().connectorSpec().orthogonalJoinRadius());
}

PlistDictionary CLVOrthRadiusPath::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVOrthogonalPath::propertyListWith(writing);
    PlistArray radii;
    radii.reserve(Index(radii_.size()));
    // Written in vertex order with no index stored: the position in the array is what ties a
    // radius to its corner, also on loading.
    for (const double radius : radii_)
        radii.append(PlistValue::real(radius));
    propertyList.insert(QString::fromLatin1(kOrthogonalPathRadiiKey), PlistValue(std::move(radii)));
    return propertyList;
}

void CLVOrthRadiusPath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVOrthogonalPath::loadPropertyListRepresentation(propertyList);
    const QString key = QString::fromLatin1(kOrthogonalPathRadiiKey);
    if (!propertyList.contains(key) || !propertyList.value(key).isArray())
        return;
    radii_.clear();
    // A bad entry becomes 0 rather than being skipped, so that the radii after it stay with their
    // own corners.
    for (const PlistValue &entry : propertyList.value(key).toArray())
        radii_.push_back(storedPathRadius(entry));
}

} // namespace velloran
