// The rectangle's and the diamond's snapping answers, hit tests and SVG element.
#include "model/shapes/CLVRectangle.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "foundation/NumberText.h"
#include "geometry/PathQueries.h"
#include "model/graphic/RectSnappingPoints.h"
#include "model/roles/GuideTestRole.h"
#include "model/roles/GuidelinePointsRole.h"
#include "foundation/CLVXMLElement.h"

namespace velloran {

namespace {

// The tape shows "W" and "H" under this state.
constexpr std::int64_t kRectangleTapeWidthHeight = 99325;

// How far the stroke reaches beyond the path: 3 for a line width of 6, and 0 with no style or no
// line.
double rectangleHalfLine(const CLVGraphic &graphic)
{
    const auto &style = graphic.graphicStyle();
    return style && style->drawsLine() ? style->lineWidth() / 2 : 0;
}

} // namespace

// hiddenBounds() is not const, hence the cast in this const query.
Point CLVRectangle::snappingPointAtIndex(Index index) const
{
    return rectSnappingPointAtIndex(const_cast<CLVRectangle *>(this)->hiddenBounds(), index);
}

// With either pointer null nothing is written, so a caller has to pass both to get an edge.
void CLVRectangle::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    if (!a || !b)
        return;
    const Rect r = snappingBoundsOf(*this);
    // The edges run clockwise from the top, each starting where the one before it ends. Index 0
    // and every index outside 1 to 3 give the top edge.
    switch (index) {
    case 1:
        *a = {r.maxX(), r.minY()};
        *b = {r.maxX(), r.maxY()};
        break;
    case 2:
        *a = {r.maxX(), r.maxY()};
        *b = {r.minX(), r.maxY()};
        break;
    case 3:
        *a = {r.minX(), r.maxY()};
        *b = {r.minX(), r.minY()};
        break;
    default:
        *a = {r.minX(), r.minY()};
        *b = {r.maxX(), r.minY()};
        break;
    }
}

Point CLVRectangle::guideLinePointWithIndex(Index index, CLVSnap *)
{
    // The bounds' points, answered again because the polygon answers otherwise.
    return boundsGuidelinePoint(hiddenBounds(), index);
}

Index CLVRectangle::snapFoundWithIndex(Index index) { return boundsGuidelineSnapKind(index); }

std::int64_t CLVRectangle::prepareEditingCursorTapePoint(Point, TapeMarkInfo *markInfo)
{
    // The mark is optional, and the returned state is the same without it. It is reset first so
    // that no field keeps a value from an earlier use.
    if (markInfo) {
        *markInfo = {};
        const Rect r = hiddenBounds();
        markInfo->width = r.width();
        markInfo->height = r.height();
    }
    return kRectangleTapeWidthHeight;
}

// Works on the box alone, testing a band on both sides of its edges. With a line width of 4 and a
// tolerance of 3 the band reaches 5 either way; with no line it reaches 1.5.
bool CLVRectangle::graphicHitPoint(Point point, double tolerance)
{
    const auto &style = graphicStyle();
    // Without a line the band is half the tolerance wide, not the whole.
    const double margin = style && style->drawsLine() ? style->lineWidth() / 2 + tolerance : tolerance / 2;
    const Rect r = hiddenBounds();
    if (!rectContainsPoint(rectInset(r, -margin, -margin), point))
        return false;
    if (graphicIsOpaque())
        return true;
    if (!rectContainsPoint(rectInset(r, margin, margin), point))
        return true;
    // Contained text decides alone here: if it is missed, the centre below is not tried.
    if (const std::shared_ptr<CLVGraphic> text = textContained())
        return text->graphicHitPoint(point, tolerance);
    // A centre-locked rectangle that is not opaque can also be picked near its centre.
    if (clvLock() && clvLock()->centerLock())
        return pointDistance(point, r.center()) < tolerance;
    return false;
}

std::optional<CLVXMLElement> CLVRectangle::svgElement()
{
    // An SVG rect has no path ends to put an arrow on, so the outline is written as a path
    // instead.
    if (arrowIsOn())
        return svgRepresentationBezier();
    const Rect r = hiddenBounds();
    const int digits = kExportNumberDigits;
    CLVXMLElement element = svgRepresentationRoot();
    element.setName(QStringLiteral("rect"));
    element.appendAttribute(QStringLiteral("x"), compactNumberString(digits, r.minX()));
    element.appendAttribute(QStringLiteral("y"), compactNumberString(digits, r.minY()));
    element.appendAttribute(QStringLiteral("width"), compactNumberString(digits, r.width()));
    element.appendAttribute(QStringLiteral("height"), compactNumberString(digits, r.height()));
    return element;
}

bool CLVDiamond::graphicHitPoint(Point point, double tolerance)
{
    return outlineHitPoint(point, tolerance);
}

bool CLVRectangle::outlineHitPoint(Point point, double tolerance)
{
    // A cheap rejection before the costlier path tests; it also limits the knobs and text to this
    // area.
    if (!rectContainsPoint(rectInset(visibleBounds(), -tolerance, -tolerance), point))
        return false;
    // Knob number 0 stands for no knob.
    if (selected() && knobUnderPoint(point) != 0)
        return true;
    // Text can only add a hit here; a miss goes on to the outline, unlike in graphicHitPoint of
    // the rectangle.
    if (const std::shared_ptr<CLVGraphic> text = textContained(); text && text->graphicHitPoint(point, tolerance))
        return true;
    if (minimumDistanceToPoint(path(), point, scratchSegment()) <= tolerance + rectangleHalfLine(*this))
        return true;
    return graphicIsOpaque() && containsPoint(point);
}

} // namespace velloran
