// Sorting graphics by an edge, a centre, the page they stand on or their painting order, and
// the spread of many graphics' centres.

#include "foundation/PlaneGeometry.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/graphic/GraphicOrder.h"

#include <algorithm>

namespace velloran {

namespace {

// The least width and height of the centres' rectangle that shows they are spread both ways.
constexpr double kCentersSpreadMinimum = 0.05;

// The values compared and the page points of the edge and centre comparators.
enum class SortValue { Left, CenterAcross, Right, Top, CenterDown, Bottom };

double sortValueOf(const Rect &r, SortValue value)
{
    switch (value) {
    case SortValue::Left:
        return r.minX();
    case SortValue::CenterAcross:
        return r.midX();
    case SortValue::Right:
        return r.maxX();
    case SortValue::Top:
        return r.minY();
    case SortValue::CenterDown:
        return r.midY();
    case SortValue::Bottom:
        return r.maxY();
    }
    return 0;
}

// The middle of the compared edge, or the centre.
Point edgePagePointOf(const Rect &r, SortValue value)
{
    switch (value) {
    case SortValue::Left:
        return {r.minX(), r.midY()};
    case SortValue::Right:
        return {r.maxX(), r.midY()};
    case SortValue::Top:
        return {r.midX(), r.minY()};
    case SortValue::Bottom:
        return {r.midX(), r.maxY()};
    case SortValue::CenterAcross:
    case SortValue::CenterDown:
        break;
    }
    return r.center();
}

// The corner or centre that places a graphic on a page for the broad comparators.
Point broadPagePointOf(const Rect &r, SortValue value)
{
    switch (value) {
    case SortValue::Left:
    case SortValue::Top:
        return r.origin;
    case SortValue::Right:
    case SortValue::Bottom:
        return {r.maxX(), r.maxY()};
    case SortValue::CenterAcross:
    case SortValue::CenterDown:
        break;
    }
    return r.center();
}

bool sortsAcross(SortValue value)
{
    return value == SortValue::Left || value == SortValue::CenterAcross || value == SortValue::Right;
}

// The value along the other axis by which overlapping graphics are compared.
SortValue crossValueOf(SortValue value)
{
    switch (value) {
    case SortValue::Left:
        return SortValue::Top;
    case SortValue::CenterAcross:
        return SortValue::CenterDown;
    case SortValue::Right:
        return SortValue::Bottom;
    case SortValue::Top:
        return SortValue::Left;
    case SortValue::CenterDown:
        return SortValue::CenterAcross;
    case SortValue::Bottom:
        return SortValue::Right;
    }
    return value;
}

int compareSortValues(CLVGraphic &ours, CLVGraphic &other, SortValue value)
{
    return CLVGraphic::compareOurs(sortValueOf(ours.hiddenBounds(), value), sortValueOf(other.hiddenBounds(), value));
}

int broadCompareSortValues(CLVGraphic &ours, CLVGraphic &other, SortValue value)
{
    const Rect a = ours.hiddenBounds();
    const Rect b = other.hiddenBounds();
    const bool overlap = sortsAcross(value) ? CLVGraphic::xOverlapWithRect(a, b) : CLVGraphic::yOverlapWithRect(a, b);
    const SortValue compared = overlap ? crossValueOf(value) : value;
    return CLVGraphic::compareOurs(sortValueOf(a, compared), sortValueOf(b, compared));
}

// -1, +1 for different pages, 0 for the same one.
int comparePagesOfPoints(Point ours, Point others, const PageNumbering &pages)
{
    const Index ourPage = pages.pageNumberOfPoint(ours);
    const Index otherPage = pages.pageNumberOfPoint(others);
    if (ourPage == otherPage)
        return 0;
    return ourPage < otherPage ? -1 : 1;
}

int compareSortValuesByPage(CLVGraphic &ours, CLVGraphic &other, SortValue value, const PageNumbering &pages)
{
    const Rect a = ours.hiddenBounds();
    const Rect b = other.hiddenBounds();
    return compareOursByPage(sortValueOf(a, value), sortValueOf(b, value), edgePagePointOf(a, value),
                             edgePagePointOf(b, value), pages);
}

int broadCompareSortValuesByPage(CLVGraphic &ours, CLVGraphic &other, SortValue value, const PageNumbering &pages)
{
    const int byPage = comparePagesOfPoints(broadPagePointOf(ours.hiddenBounds(), value),
                                            broadPagePointOf(other.hiddenBounds(), value), pages);
    return byPage != 0 ? byPage : broadCompareSortValues(ours, other, value);
}

// The position of the layer in its document's list; kNotFound without either.
Index documentLayerPosition(const GraphicDocumentContext *document, const CLVLayer *layer)
{
    if (document == nullptr || layer == nullptr)
        return kNotFound;
    const auto &layers = document->layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].get() == layer)
            return Index(i);
    }
    return kNotFound;
}

Rect centersBounds(std::span<const std::shared_ptr<CLVGraphic>> graphics, bool stopWhenSpread)
{
    if (graphics.empty())
        return kZeroRect;
    Rect bounds(graphics.front()->nativeCenterGraphic(), kZeroSize);
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        if (stopWhenSpread && bounds.width() >= kCentersSpreadMinimum && bounds.height() >= kCentersSpreadMinimum)
            break;
        bounds = rectIncludingPoint(bounds, graphics[i]->nativeCenterGraphic());
    }
    return bounds;
}

} // namespace

// --- building blocks ------------------------------------------------------------------------

int CLVGraphic::compareOurs(double ours, double others)
{
    if (ours < others)
        return -1;
    if (ours > others)
        return 1;
    return 0;
}

bool CLVGraphic::xOverlapWithRect(const Rect &r1, const Rect &r2)
{
    const auto within = [&r2](double x) { return r2.minX() <= x && x <= r2.maxX(); };
    return within(r1.minX()) || within(r1.maxX());
}

bool CLVGraphic::yOverlapWithRect(const Rect &r1, const Rect &r2)
{
    const auto within = [&r2](double y) { return r2.minY() <= y && y <= r2.maxY(); };
    return within(r1.minY()) || within(r1.maxY());
}

int compareOursByPage(double ours, double others, Point ourPagePoint, Point otherPagePoint, const PageNumbering &pages)
{
    const int byPage = comparePagesOfPoints(ourPagePoint, otherPagePoint, pages);
    return byPage != 0 ? byPage : CLVGraphic::compareOurs(ours, others);
}

// --- edges and centres ------------------------------------------------------------------------

int CLVGraphic::compareLeftEdges(CLVGraphic &other)
{
    return compareSortValues(*this, other, SortValue::Left);
}

int CLVGraphic::compareCentersAcross(CLVGraphic &other)
{
    return compareSortValues(*this, other, SortValue::CenterAcross);
}

int CLVGraphic::compareRightEdges(CLVGraphic &other)
{
    return compareSortValues(*this, other, SortValue::Right);
}

int CLVGraphic::compareTops(CLVGraphic &other)
{
    return compareSortValues(*this, other, SortValue::Top);
}

int CLVGraphic::compareCentersDown(CLVGraphic &other)
{
    return compareSortValues(*this, other, SortValue::CenterDown);
}

int CLVGraphic::compareBottoms(CLVGraphic &other)
{
    return compareSortValues(*this, other, SortValue::Bottom);
}

int CLVGraphic::broadCompareLeftEdges(CLVGraphic &other)
{
    return broadCompareSortValues(*this, other, SortValue::Left);
}

int CLVGraphic::broadCompareCentersAcross(CLVGraphic &other)
{
    return broadCompareSortValues(*this, other, SortValue::CenterAcross);
}

int CLVGraphic::broadCompareRightEdges(CLVGraphic &other)
{
    return broadCompareSortValues(*this, other, SortValue::Right);
}

int CLVGraphic::broadCompareTops(CLVGraphic &other)
{
    return broadCompareSortValues(*this, other, SortValue::Top);
}

int CLVGraphic::broadCompareCentersDown(CLVGraphic &other)
{
    return broadCompareSortValues(*this, other, SortValue::CenterDown);
}

int CLVGraphic::broadCompareBottoms(CLVGraphic &other)
{
    return broadCompareSortValues(*this, other, SortValue::Bottom);
}

int compareLeftEdgesByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    return compareSortValuesByPage(ours, other, SortValue::Left, pages);
}

int compareCentersAcrossByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    return compareSortValuesByPage(ours, other, SortValue::CenterAcross, pages);
}

int compareRightEdgesByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    return compareSortValuesByPage(ours, other, SortValue::Right, pages);
}

int compareTopsByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    return compareSortValuesByPage(ours, other, SortValue::Top, pages);
}

int compareCentersDownByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    return compareSortValuesByPage(ours, other, SortValue::CenterDown, pages);
}

int compareBottomsByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    return compareSortValuesByPage(ours, other, SortValue::Bottom, pages);
}

int broadCompareLeftEdgesByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    return broadCompareSortValuesByPage(ours, other, SortValue::Left, pages);
}

int broadCompareCentersAcrossByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    return broadCompareSortValuesByPage(ours, other, SortValue::CenterAcross, pages);
}

int broadCompareRightEdgesByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    return broadCompareSortValuesByPage(ours, other, SortValue::Right, pages);
}

int broadCompareTopsByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    return broadCompareSortValuesByPage(ours, other, SortValue::Top, pages);
}

int broadCompareCentersDownByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    return broadCompareSortValuesByPage(ours, other, SortValue::CenterDown, pages);
}

int broadCompareBottomsByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    return broadCompareSortValuesByPage(ours, other, SortValue::Bottom, pages);
}

// --- order on the document ------------------------------------------------------------------

int compareOrginsOnDocument(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    if (pages.numberAcrossFirst()) {
        const int byTop = ours.compareTops(other);
        return byTop != 0 ? byTop : ours.compareLeftEdges(other);
    }
    const int byLeft = ours.compareLeftEdges(other);
    return byLeft != 0 ? byLeft : ours.compareTops(other);
}

int CLVGraphic::comparePaintingOrder(const CLVGraphic *other) const
{
    if (other == nullptr || other == this)
        return 0;
    if (graphicLayer() != other->graphicLayer()) {
        const Index ourLayer = documentLayerPosition(documentContext(), graphicLayer());
        const Index otherLayer = documentLayerPosition(documentContext(), other->graphicLayer());
        return otherLayer < ourLayer ? -1 : 1;
    }
    const Index ours = graphicLayerIndex();
    const Index others = other->graphicLayerIndex();
    if (ours == kNotFound || others == kNotFound)
        return 0;
    return ours < others ? -1 : 1;
}

int comparePaintingOrderByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages)
{
    const int byPage = comparePagesOfPoints(ours.hiddenBounds().origin, other.hiddenBounds().origin, pages);
    return byPage != 0 ? byPage : ours.comparePaintingOrder(&other);
}

void sortGraphics(CLVGraphic::GraphicList &graphics, const GraphicComparator &comparator)
{
    // A bottom-up merge sort. Each merge walks both runs once, taking from the right run only
    // when its graphic sorts strictly first (so equal graphics keep their order), and never reads
    // past a run's end whatever the comparator answers: comparators that are not transitive (the
    // row and column ones) give some order, always in bounds and after at most about n log2 n
    // comparisons, where an insertion sort needs n(n - 1) / 2.
    const std::size_t count = graphics.size();
    if (count < 2)
        return;
    CLVGraphic::GraphicList merged(count);
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t left = 0; left < count; left += 2 * width) {
            const std::size_t middle = std::min(left + width, count);
            const std::size_t right = std::min(left + 2 * width, count);
            std::size_t i = left;
            std::size_t j = middle;
            std::size_t out = left;
            while (i < middle && j < right) {
                const bool rightFirst = comparator(*graphics[j], *graphics[i]) < 0;
                merged[out++] = std::move(graphics[rightFirst ? j++ : i++]);
            }
            while (i < middle)
                merged[out++] = std::move(graphics[i++]);
            while (j < right)
                merged[out++] = std::move(graphics[j++]);
        }
        graphics.swap(merged);
    }
}

// --- spread of centres ----------------------------------------------------------------------

Rect allNativeCentersBounds(std::span<const std::shared_ptr<CLVGraphic>> graphics)
{
    return centersBounds(graphics, false);
}

Rect nativeCentersBounds(std::span<const std::shared_ptr<CLVGraphic>> graphics)
{
    return centersBounds(graphics, true);
}

} // namespace velloran
