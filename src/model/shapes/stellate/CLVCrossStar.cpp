/*
 * Draws a star by visiting the points of a regular polygon out of order, so that its sides cross.
 * The side count and method_ together decide the order: vertexOrder turns them into a list of
 * vertex indices, and bezCreate joins those vertices with straight lines and closes the outline.
 * The setter makes the count odd, which the walks by half the count and by two need to reach every
 * vertex. The method is archived by name beside the polygon's own properties and read back before
 * them.
 */
#include "model/shapes/stellate/CLVStar.h"

#include "attributes/CLVGraphicStyle.h"
#include "geometry/PathWeld.h"
#include "model/graphic/GraphicKind.h"
#include "model/shapes/arcs/ArcShapeKeys.h"

namespace velloran {

namespace {

constexpr char kCrossStarMethodKey[] = "CrossStarMethod";
// A new cross star's count.
constexpr Index kCrossStarNewSides = 7;
// Fewer sides than this are refused: the old count stays.
constexpr Index kCrossStarMinimumSides = 3;
// The least count the count rules give.
constexpr Index kCrossStarFewestAllowed = 5;

// With an even count both of these walks miss a vertex: with 6 sides each gives 0, 2, 4, 1, 3 and
// leaves out 5. Their counts therefore move by two, from odd to odd.
bool stepsByTwo(std::int32_t method)
{
    return method == kCrossStarAcross || method == kCrossStarAlternate;
}

} // namespace

CLVCrossStar::CLVCrossStar()
{
    setSidesStellate(kCrossStarNewSides);
    // Its crossing sides leave holes where they cross.
    auto style = graphicStyle() ? std::make_shared<CLVMutableGraphicStyle>(*graphicStyle())
                                : std::make_shared<CLVMutableGraphicStyle>();
    // Set on a fresh style object, so that a style already held is copied and not itself altered.
    style->setCLVWindingRule(WindingRule::EvenOdd);
    setGraphicStyle(std::move(style));
}

const CLVGraphicClass &CLVCrossStar::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVCrossStar",
        .superclass = &CLVEquilateralPolygon::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVCrossStar>,
        .menuNameKey = "Cross Star",
        .makeDefault = [](const Rect &bounds) { return defaultPolygonInRect(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVCrossStar>(source);
        },
        .createsByDragging = true,
        // One side a vertex, built from one stored number.
        .storedPathElements = [](const PlistDictionary &propertyList) -> std::uint64_t {
            const std::optional<double> sides = arcShapeNumber(propertyList, kStellateNumberSidesKey);
            // The range is tested before the cast, because converting a double too large for the
            // integer type is undefined. A stored 7 gives 8; a missing, too small or too large
            // number gives 0.
            return sides && *sides <= double(kStellateMaximumStoredSides) && *sides >= kCrossStarMinimumSides
                ? static_cast<std::uint64_t>(*sides) + 1
                : 0;
        },
        .detailsPage = "CrossStar",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVCrossStar::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVCrossStar::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVEquilateralPolygon::copyWithZone();
    if (auto *crossStar = graphicOfKind<CLVCrossStar>(copy.get())) {
        // The base copy knows nothing of the method, and the vertex order depends on it, so the
        // outline is rebuilt only after the method is carried over.
        crossStar->method_ = method_;
        crossStar->bezCreate();
    }
    return copy;
}

void CLVCrossStar::setSidesStellate(Index sides)
{
    // Setting the lowest bit rounds an even count up: 8 becomes 9 and 7 stays 7. The test looks at
    // the count as asked for, so 2 is refused and does not become 3.
    if (sides >= kCrossStarMinimumSides)
        CLVStellate::setSidesStellate(sides | 1);
}

Index CLVCrossStar::stepNSidesStellate(Index step) const
{
    // An unknown method steps by 0 and so keeps its count. Only the sign of step matters, and 0
    // goes down like a negative one.
    const Index by = stepsByTwo(method_) ? 2 : method_ == kCrossStarThirds ? 1 : 0;
    return step > 0 ? sidesStellate() + by : sidesStellate() - by;
}

Index CLVCrossStar::allowedNSidesForRequestedNSides(Index requested) const
{
    Index allowed = requested;
    if (stepsByTwo(method_)) {
        // An even request moves on in the direction of the change: from 7 a request of 8 gives 9,
        // from 9 it gives 7.
        if (requested % 2 == 0)
            allowed = requested > sidesStellate() ? requested + 1 : requested - 1;
    } else if (method_ == kCrossStarThirds) {
        if (requested % 3 == 0)
            allowed = requested > sidesStellate() ? requested + 1 : requested - 1;
    } else {
        return requested;
    }
    return allowed < 6 ? kCrossStarFewestAllowed : allowed;
}

Index CLVCrossStar::drawnVertices() const
{
    const Index n = sidesStellate();
    // Steps of three round a multiple of 3 come back to the start early: with 9 sides the walk is
    // 0, 3, 6, which is 9 / 3 vertices.
    return method_ == kCrossStarThirds && n % 3 == 0 ? n / 3 : n;
}

std::vector<Index> CLVCrossStar::vertexOrder() const
{
    const Index n = sidesStellate();
    std::vector<Index> order;
    if (n < kCrossStarMinimumSides)
        return order;
    order.push_back(0);
    switch (method_) {
    case kCrossStarAcross: {
        // Each vertex joined to the one k places on: pairs (k, 2k), (k - 1, 2k - 1), ... (1, k + 1).
        const Index k = (n - 1) / 2;
        // With 7 sides k is 3 and the order is 0, 3, 6, 2, 5, 1, 4; closing from 4 to 0 is one
        // more step of 3.
        for (Index i = k; i >= 1; --i) {
            order.push_back(i);
            order.push_back(i + k);
        }
        break;
    }
    case kCrossStarAlternate:
        for (Index i = 2; i < n; i += 2)
            order.push_back(i);
        // The even walk has already taken n - 1, so this one stops before it. With 7 sides the
        // order is 0, 2, 4, 6, 1, 3, 5.
        for (Index i = 1; i < n - 1; i += 2)
            order.push_back(i);
        break;
    case kCrossStarThirds:
        for (Index d = 3; d != n;) {
            order.push_back(d);
            // Landing exactly on n is not wrapped to 0, because d == n is what ends the loop. With
            // 7 sides d runs 3, 6, 2, 5, 1, 4, 7.
            d = d + 3 > n ? d + 3 - n : d + 3;
            // A count below 3 steps past n at once; the walk has nothing more to visit.
            if (Index(order.size()) > n)
                break;
        }
        break;
    default:
        return {};
    }
    return order;
}

void CLVCrossStar::bezCreate()
{
    // An unknown method leaves before the points are removed, so the existing outline stays; a
    // count below 3 empties it.
    if (!stepsByTwo(method_) && method_ != kCrossStarThirds)
        return;
    BezierPath &p = bezPath();
    p.removeAllPoints();
    const std::vector<Index> order = vertexOrder();
    if (order.empty())
        return;
    p.moveTo(apexEPoly(order.front()));
    for (std::size_t i = 1; i < order.size(); ++i)
        p.lineTo(apexEPoly(order[i]));
    closeStellateOutline();
}

GraphicRole *CLVCrossStar::roleFor(RoleId id)
{
    return id == CrossStarMethodRole::kRoleId ? roleAs<CrossStarMethodRole>(this) : CLVEquilateralPolygon::roleFor(id);
}

PlistDictionary CLVCrossStar::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVEquilateralPolygon::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kCrossStarMethodKey), PlistValue::string(methodCrossStarName(method_, false)));
    return propertyList;
}

void CLVCrossStar::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // Read first, so that an unknown method keeps the outline loaded with it.
    const PlistValue &method = propertyList.value(QString::fromLatin1(kCrossStarMethodKey));
    // An archive without the key leaves the current method as it is.
    if (!method.isNone())
        method_ = methodCrossStarFromString(method.toString(), false);
    CLVEquilateralPolygon::loadPropertyListRepresentation(propertyList);
}

} // namespace velloran
