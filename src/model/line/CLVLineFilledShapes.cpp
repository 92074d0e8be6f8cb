// The line's stroke as filled shapes: one rectangle (axis-parallel) or rotated rectangle per
// painted piece, the dashes walked along the line. A round-capped piece becomes a rounded
// rectangle when it lies level or plumb, else a capsule path turned along the line.
#include "model/line/CLVLine.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/DashedLineStroke.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/line/LineFilledShapes.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"
#include "model/shapes/rounded/RoundedRectPath.h"
#include "platform/AffineTransform.h"

#include <cmath>

namespace velloran {

namespace {

// Pieces closer than this to level (or plumb) become axis-parallel rectangles.
constexpr double kLinePieceAxisTolerance = 0.1;

std::shared_ptr<CLVBezier> lineRectanglePiece(const Rect &rect)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(rect);
    return rectangle;
}

std::shared_ptr<CLVBezier> lineRotatedPiece(Point center, double width, double height, double angle)
{
    auto rotated = std::make_shared<CLVRotatedRect>();
    rotated->setCenterRotatedRect(center);
    rotated->setWidthRotatedRect(width);
    rotated->setHeightRotatedRect(height);
    rotated->setAngleRotatedRect(angle);
    rotated->bezCreate();
    return rotated;
}

std::shared_ptr<CLVBezier> lineRoundedPiece(const Rect &rect, double radius)
{
    auto rounded = std::make_shared<CLVRoundedRectangle>();
    rounded->setCornerRadius(radius);
    rounded->bezCreateWithRect(rect);
    return rounded;
}

// A capsule of the piece's length plus the width, turned about its middle onto the line.
std::shared_ptr<CLVBezier> lineCapsulePiece(Point center, double length, double w, double angle)
{
    // Built around the origin, so the rotation turns it about its own middle. A length of 10 and a
    // w of 4 give a 14 by 4 rect from (-7, -2) with radius 2 at all four corners, which centres
    // the half-circle ends on the piece's two ends.
    BezierPath capsule;
    const double r = w / 2;
    loadRoundedRectPath(capsule, r, r, r, r, {{-(length + w) / 2, -w / 2}, {length + w, w}});
    AffineTransform placement;
    placement.translate(center.x, center.y);
    placement.rotateByRadians(angle);
    auto shape = std::make_shared<CLVBezier>();
    shape->setBezPath(placement.transformPath(capsule));
    shape->invalidateBounds();
    return shape;
}

// Level is tested before plumb, so a piece shorter than the tolerance both ways, a zero-length
// dash included, takes the level branch and needs no angle. With a round cap such a piece becomes
// a dot of about w by w. Any cap but butt reaches w / 2 past each end.
std::shared_ptr<CLVBezier> lineShapeForPiece(LineCap cap, Point a, Point b, double w)
{
    const bool round = cap == LineCap::Round;
    const bool grown = cap != LineCap::Butt;
    if (std::fabs(a.y - b.y) < kLinePieceAxisTolerance) {
        // The left point's y serves for the whole piece; the other's, less than 0.1 away, is
        // dropped.
        const Point left = a.x < b.x ? a : b;
        Rect rect{{left.x, left.y - w / 2}, {std::fabs(a.x - b.x), w}};
        if (grown) {
            rect.origin.x -= w / 2;
            rect.size.width += w;
        }
        return round ? lineRoundedPiece(rect, w / 2) : lineRectanglePiece(rect);
    }
    if (std::fabs(a.x - b.x) < kLinePieceAxisTolerance) {
        const Point top = a.y < b.y ? a : b;
        Rect rect{{top.x - w / 2, top.y}, {w, std::fabs(a.y - b.y)}};
        if (grown) {
            rect.origin.y -= w / 2;
            rect.size.height += w;
        }
        return round ? lineRoundedPiece(rect, w / 2) : lineRectanglePiece(rect);
    }
    const double length = distanceBetweenPoints(a, b);
    if (round)
        return lineCapsulePiece(0.5 * (a + b), length, w, angleBetweenPoints(a, b));
    return lineRotatedPiece(0.5 * (a + b), grown ? length + w : length, w, angleBetweenPoints(a, b));
}

} // namespace

void addFilledShapeForLineSegment(LineCap cap, const std::optional<Color> &fillColor, CLVGraphic::GraphicList &shapes,
                                  Point a, Point b, double width)
{
    std::shared_ptr<CLVBezier> shape = lineShapeForPiece(cap, a, b, width);
    if (!shape)
        return;
    shape->loadNullProperties();
    const std::shared_ptr<const CLVGraphicStyle> own = shape->graphicStyle();
    // Works on a copy, so the const style the shape came with stays as it was; without one it
    // starts from the defaults.
    CLVMutableGraphicStyle filled = own ? CLVMutableGraphicStyle(*own) : CLVMutableGraphicStyle();
    filled.setDrawsFill(true);
    // The stroke is now the shape's area, and an outline on top would paint it wider than width.
    filled.setDrawsLine(false);
    filled.setFillColor(fillColor);
    shape->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(filled));
    shapes.push_back(std::move(shape));
}

// Walks the pattern as pairs of a painted and an empty length and keeps the painted ones. With
// lengths 4 and 2, a phase of 0.5 and a line of 10, the walk starts at -3 and gives 0 to 1, 3 to 7
// and 9 to 10.
std::vector<std::pair<double, double>> lineDashPieces(const CLVDashPattern &pattern, double length)
{
    std::vector<std::pair<double, double>> pieces;
    if (!std::isfinite(length))
        return pieces;
    const std::vector<double> &lengths = pattern.patternDash();
    const std::size_t used = std::min<std::size_t>(lengths.size(), std::max<Index>(pattern.countDash(), 0));
    // As the drawing does: a pattern that cannot be walked paints the plain line.
    bool plain = !pattern.dash() || used == 0;
    double total = 0;
    for (std::size_t i = 0; i < used && !plain; ++i) {
        // The negated comparison also sends NaN to the plain line.
        if (!(lengths[i] >= kDashedLineMinimumLength) || !std::isfinite(lengths[i]))
            plain = true;
        total += lengths[i];
    }
    if (plain) {
        pieces.emplace_back(0, length);
        return pieces;
    }
    // An odd count repeats with on and off swapped, as a pen's dash array does.
    std::vector<double> walk(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(used));
    // Lengths 3, 1, 2 walk as 3, 1, 2, 3, 1, 2, which paints 3, 2 and 1 in turn. The even size
    // also keeps walk[i + 1] inside the vector below.
    if (used % 2 == 1) {
        walk.insert(walk.end(), walk.begin(), walk.end());
        total *= 2;
    }
    // The phase is a share of the whole pattern, after any doubling, not a distance.
    double s = -pattern.phaseDash() * total;
    if (!std::isfinite(s) || length < s)
        return pieces;
    // Whole patterns before the start paint nothing: skip them at once.
    if (s < 0)
        s += std::floor(-s / total) * total;
    const double pairsPerPattern = static_cast<double>(walk.size() / 2);
    // Estimated before the walk, with one pattern's pairs to spare, so that no huge list is built:
    // lengths 1 and 1 on a line of 10000 come to 5001 and give none.
    if ((length - s) / total * pairsPerPattern + pairsPerPattern > kLineMaximumFilledPieces)
        return {};
    for (std::size_t i = 0; s <= length; i = (i + 2) % walk.size()) {
        const double e = s + walk[i];
        // When the phase falls in a gap, the first dash ends before the line starts and is
        // dropped.
        if (e > 0)
            pieces.emplace_back(std::max(s, 0.0), std::min(e, length));
        s = e + walk[i + 1];
    }
    return pieces;
}

// Leaves the list as it came when there is no stroke, when the path is not a plain two-point line,
// or when arrows are on.
void CLVLine::convertToFilledShapes(GraphicList &shapes)
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    Point p0, p1;
    if (!style || !style->drawsLine() || !loadLinePoints(&p0, &p1) || arrowIsOn())
        return;
    const std::shared_ptr<const CLVDashPattern> dashes = dashPattern();
    if (!dashes || !dashes->dash()) {
        addFilledShapeForLineSegment(style->lineCapStyle(), style->lineColor(), shapes, p0, p1, style->lineWidth());
        return;
    }
    const double length = distanceBetweenPoints(p0, p1);
    const double theta = angleBetweenPoints(p0, p1);
    const Point u{std::cos(theta), std::sin(theta)};
    for (const auto &[from, to] : lineDashPieces(*dashes, length)) {
        // The outermost pieces take p0 and p1 themselves, so rounding in the direction cannot
        // shift the line's ends.
        const Point a = from <= 0 ? p0 : p0 + from * u;
        const Point b = to >= length ? p1 : p0 + to * u;
        addFilledShapeForLineSegment(style->lineCapStyle(), style->lineColor(), shapes, a, b, style->lineWidth());
    }
}

} // namespace velloran
