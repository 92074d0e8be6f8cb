/*
 * Keeps one grid's settings, reads and writes them as a property list, rounds points to the grid
 * and strokes its lines. Spacing is stored as given and tested where it is used: rounding and path
 * building both refuse a spacing that usableSpacing() rejects. Snapping ends in gridPointNear(),
 * which answers nothing when there is no snap, and snapPoint() turns that into the unchanged
 * point. Drawing goes from drawGridInRect() through buildGridPath() and strokeWidth() and reuses
 * gridPath_, so one grid must not be drawn from two threads at once.
 */
#include "model/grids/CLVGrid.h"

#include "attributes/ArchivedColor.h"
#include "attributes/ColorPropertyList.h"
#include "model/archive/CLVPrintInfoStoredValues_p.h"
#include "platform/GraphicsContext.h"

#include <cmath>

namespace velloran {

namespace {

constexpr double kGridMatchTolerance = 0.002;
constexpr char kGridRGBKey[] = "GridRGB";
constexpr char kGridColorKey[] = "GridColor";
constexpr char kGridSpacingKey[] = "GridSpacing";
constexpr char kGridSpacingXKey[] = "GridSpacingX";
constexpr char kGridSpacingYKey[] = "GridSpacingY";
constexpr char kPrintLineWidthKey[] = "PrintLineWidth";
constexpr char kShowsGridKey[] = "ShowsGrid";
constexpr char kPrintsGridKey[] = "PrintsGrid";
constexpr char kSnapsToGridKey[] = "SnapsToGrid";
constexpr char kLinkGridToRulersKey[] = "LinkGridToRulers";
constexpr char kGridAboveGraphicsKey[] = "GridAboveGraphics";

QString gridKeyName(const char *key) { return QString::fromLatin1(key); }

// The test is strict, so 0.019 itself is refused. The divisions by the spacing further down rely
// on it.
bool usableSpacing(double value) { return std::isfinite(value) && value > CLVGrid::kMinimumSpacing; }

void readGridFlag(const PlistDictionary &dictionary, const char *key, bool &field)
{
    if (std::optional<bool> flag = storedFlagValue(dictionary, gridKeyName(key)))
        field = *flag;
}

// The nearest multiple of the spacing, a half-way value going up.
double roundedToSpacing(double offset, double spacing) { return std::floor(offset / spacing + 0.5) * spacing; }

} // namespace

CLVGrid::CLVGrid() : color_(Color::srgb(164.0 / 255, 182.0 / 255, 1.0)) {}

CLVGrid::CLVGrid(const Color &color, Size spacing, double printLineWidth)
    : color_(color), spacing_(spacing), printLineWidth_(printLineWidth)
{
}

void CLVGrid::setPrintLineWidth(double width)
{
    // A damaged file's NaN would make every stroke and every distance test NaN.
    if (std::isfinite(width) && width >= 0)
        printLineWidth_ = width;
}

bool CLVGrid::targetMatches(const CLVGrid &other) const
{
    if (this == &other)
        return true;
    return shows_ == other.shows_ && prints_ == other.prints_ && snaps_ == other.snaps_ && linked_ == other.linked_
           && above_ == other.above_ && std::abs(printLineWidth_ - other.printLineWidth_) < kGridMatchTolerance
           && std::abs(spacing_.width - other.spacing_.width) < kGridMatchTolerance
           && std::abs(spacing_.height - other.spacing_.height) < kGridMatchTolerance && colorsAreEqual(color_, other.color_);
}

PlistDictionary CLVGrid::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    // A grid without a colour writes no "GridRGB", and a grid that loads such a list keeps the
    // colour it already had.
    if (color_) {
        if (std::optional<PlistDictionary> colorList = propertyListFromColor(color_); colorList && !colorList->isEmpty())
            dictionary.insert(gridKeyName(kGridRGBKey), *colorList);
    }
    dictionary.insert(gridKeyName(kGridSpacingXKey), storedNumber(spacing_.width));
    dictionary.insert(gridKeyName(kGridSpacingYKey), storedNumber(spacing_.height));
    dictionary.insert(gridKeyName(kShowsGridKey), storedFlag(shows_));
    dictionary.insert(gridKeyName(kPrintsGridKey), storedFlag(prints_));
    dictionary.insert(gridKeyName(kSnapsToGridKey), storedFlag(snaps_));
    dictionary.insert(gridKeyName(kLinkGridToRulersKey), storedFlag(linked_));
    dictionary.insert(gridKeyName(kGridAboveGraphicsKey), storedFlag(above_));
    dictionary.insert(gridKeyName(kPrintLineWidthKey), storedNumber(printLineWidth_));
    return dictionary;
}

void CLVGrid::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    // Older files hold an archived colour; it wins over the dictionary form when it decodes.
    const PlistValue &archived = dictionary.value(gridKeyName(kGridColorKey));
    std::optional<Color> color;
    if (!archived.isNone())
        color = colorFromArchivedData(archived);
    else if (const PlistValue &rgb = dictionary.value(gridKeyName(kGridRGBKey)); !rgb.isNone())
        color = colorFromPropertyList(rgb);
    if (color)
        color_ = color;

    // The older single value stands for both axes; when it holds a number, "GridSpacingX" is not
    // looked at.
    const std::optional<double> single = storedNumberValue(dictionary, gridKeyName(kGridSpacingKey));
    const std::optional<double> across =
        single ? single : storedNumberValue(dictionary, gridKeyName(kGridSpacingXKey));
    // The width also fills the height, and the height key then overrides it, so the order matters:
    // "GridSpacing" 10 alone gives 10 x 10, while "GridSpacingX" 10 with "GridSpacingY" 30 gives
    // 10 x 30.
    if (across && usableSpacing(*across))
        spacing_ = Size{*across, *across};
    if (std::optional<double> height = storedNumberValue(dictionary, gridKeyName(kGridSpacingYKey)); height && usableSpacing(*height))
        spacing_.height = *height;

    readGridFlag(dictionary, kShowsGridKey, shows_);
    readGridFlag(dictionary, kPrintsGridKey, prints_);
    readGridFlag(dictionary, kSnapsToGridKey, snaps_);
    readGridFlag(dictionary, kLinkGridToRulersKey, linked_);
    readGridFlag(dictionary, kGridAboveGraphicsKey, above_);
    if (std::optional<double> width = storedNumberValue(dictionary, gridKeyName(kPrintLineWidthKey)))
        setPrintLineWidth(*width);
}

std::optional<Point> CLVGrid::gridPointNear(Point point, Point origin, bool softSnap, double snapRadius) const
{
    if (!snaps_ || !usableSpacing(spacing_.width) || !usableSpacing(spacing_.height))
        return std::nullopt;
    const Point offset{point.x - origin.x, point.y - origin.y};
    // Rounding is relative to the origin: with origin 5 and spacing 20, a coordinate of 27 has
    // offset 22, which rounds to 20 and gives 25.
    const Point onGrid{roundedToSpacing(offset.x, spacing_.width), roundedToSpacing(offset.y, spacing_.height)};
    const double distance = std::hypot(offset.x - onGrid.x, offset.y - onGrid.y);
    // The radius is measured over both axes together: at spacing 20 and radius 3, (22, 22) is 2.83
    // away from (20, 20) and snaps, (23, 22) is 3.61 away and does not. The negated test also
    // refuses a NaN distance.
    if (softSnap && !(distance < snapRadius))
        return std::nullopt;
    return Point{origin.x + onGrid.x, origin.y + onGrid.y};
}

Point CLVGrid::snapPoint(Point point, Point origin, bool softSnap, double snapRadius) const
{
    return gridPointNear(point, origin, softSnap, snapRadius).value_or(point);
}

Point CLVGrid::snapVectorPointer(Point *vector, Point fromPoint, Point origin, bool softSnap, double snapRadius) const
{
    // A null vector counts as zero, so fromPoint itself is rounded and only the return value
    // carries the result.
    const Point target{fromPoint.x + (vector ? vector->x : 0), fromPoint.y + (vector ? vector->y : 0)};
    const Point snapped = snapPoint(target, origin, softSnap, snapRadius);
    if (vector)
        *vector = Point{snapped.x - fromPoint.x, snapped.y - fromPoint.y};
    return snapped;
}

Point CLVGrid::snapOnDiagnolPoint(Point point, Point origin) const
{
    return snapPoint(point, origin, false, 0);
}

double CLVGrid::strokeWidth(const GridDrawingTarget &target) const
{
    double width = printLineWidth_;
    // Above 100 percent the canvas magnifies the line, so the width is divided by the zoom to make
    // up for it: 0.5 at 200 percent becomes 0.25. At 100 percent or less it is left alone.
    if (target.canvas && target.zoomPercent > 100)
        width /= target.zoomPercent / 100;
    // The cap keeps a line from filling a fine grid's cells.
    const double cap = 0.25 * (spacing_.width < spacing_.height ? 0.15 * spacing_.width : spacing_.height);
    if (width > cap)
        return cap;
    return std::max(width, target.lineWidthFloor);
}

bool CLVGrid::buildGridPath(BezierPath &path, const Rect &rect, Point origin) const
{
    path.removeAllPoints();
    if (!usableSpacing(spacing_.width) || !usableSpacing(spacing_.height))
        return false;
    // A value that is not finite would make the line indices undefined.
    for (double value : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, origin.x, origin.y}) {
        if (!std::isfinite(value))
            return false;
    }
    const auto lineRange = [](double from, double to, double start, double spacing, long &first, long &last) {
        const double a = std::trunc((from - start) / spacing);
        const double b = std::trunc((to - start) / spacing + 1);
        // Written so that a NaN difference, from quotients that overflowed, fails too. The limit
        // also bounds the loops below.
        if (!(b - a > 0) || b - a > double(kMaximumLines))
            return false;
        first = long(a);
        last = long(b);
        return true;
    };
    long first = 0, last = 0;
    if (!lineRange(rect.minX(), rect.maxX(), origin.x, spacing_.width, first, last))
        return false;
    for (long i = first; i < last; ++i) {
        const double x = origin.x + double(i) * spacing_.width;
        path.moveTo({x, rect.minY()});
        path.lineTo({x, rect.maxY()});
    }
    if (!lineRange(rect.minY(), rect.maxY(), origin.y, spacing_.height, first, last)) {
        // The vertical lines are already in the path, and a refused grid must not leave half of
        // itself there.
        path.removeAllPoints();
        return false;
    }
    for (long i = first; i < last; ++i) {
        const double y = origin.y + double(i) * spacing_.height;
        path.moveTo({rect.minX(), y});
        path.lineTo({rect.maxX(), y});
    }
    return true;
}

void CLVGrid::drawGridInRect(const Rect &rect, Point origin, bool printing, const GridDrawingTarget &target)
{
    if (!(printing ? prints_ : shows_))
        return;
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !buildGridPath(gridPath_, rect, origin))
        return;
    gridPath_.setLineWidth(strokeWidth(target));
    // Without a colour the lines take whatever stroke colour the context already has.
    if (color_)
        context->setStrokeColor(graphicsColorFromColor(*color_));
    context->strokePath(gridPath_);
}

} // namespace velloran
