// How the kinds that paint around a centre fill a graphic: shrinking copies of a work shape
// (Spot, Rectangle, Egg, the Contour kinds), mirrored pie sectors (Conical), sectors of blended
// strips (ConicBlend, RadialBlend), and the bands of a burst grown out to the outline, each band
// handed to the band sink in painting order (the rings and bursts after a base fill of the whole
// outline).
#include "attributes/CLVGradientFill.h"

#include "attributes/ColorBlending.h"
#include "attributes/GradientBlendRun.h"
#include "attributes/GradientBurstBands.h"
#include "foundation/Angles.h"
#include "geometry/PathSampling.h"
#include "platform/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A radius within this fraction of 0 keeps the drawn centre on the graphic's centre.
constexpr double kGradientCenterDeadZone = 0.02;
// The outline needs a move and three more elements to enclose a sector's worth of anything.
constexpr Index kGradientMinimumSectorOutlineElements = 4;
// A work shape that does not hold the outline grows by these steps, then by the coarser ones.
constexpr double kGradientGrowthStep = 1.05;
// The fine steps run up to this factor, about 32 copies, so a shape that nearly fits is overshot
// by no more than 5 percent.
constexpr double kGradientGrowthFineLimit = 5;
constexpr double kGradientGrowthCoarseStep = 1.5;
// The cap ends the search for a shape that no scaling makes large enough, such as one with no
// width.
constexpr double kGradientGrowthLimit = 50;
// Proportions are taken from a side longer than this.
constexpr double kGradientMinimumProportionSide = 0.1;
// Sectors with a chord this short, or strips this narrow, are not painted.
constexpr double kGradientMinimumChord = 0.01;

// Writes the points of source, scaled by g about center, over those of target. The target must
// already have the same elements as source, since only points are replaced. At g = 1 the points
// are unchanged and at g = 0 they all fall on center.
void gradientScalePathAbout(const BezierPath &source, BezierPath &target, Point center, double g)
{
    const Index count = std::min(source.elementCount(), target.elementCount());
    // Three points are enough for the largest element, a cubic curve with two control points and
    // an end point.
    Point scaled[3];
    for (Index i = 0; i < count; ++i) {
        const std::span<const Point> points = source.elementPoints(i);
        // An element that carries no points, such as a close, has nothing to scale.
        if (points.empty())
            continue;
        for (std::size_t j = 0; j < points.size(); ++j)
            scaled[j] = {center.x + (points[j].x - center.x) * g, center.y + (points[j].y - center.y) * g};
        target.setElementPoints(i, std::span<const Point>(scaled, points.size()));
    }
}

// A copy of the shape scaled about the centre by growing factors until it holds every point of
// the outline; the shape itself when it already does, the last copy when none does.
BezierPath gradientGrowToEnclose(const BezierPath &shape, const BezierPath &outline, Point center)
{
    if (pathContainsPathPoints(shape, outline))
        return shape;
    BezierPath grown = shape;
    double factor = kGradientGrowthStep;
    for (; factor < kGradientGrowthFineLimit; factor *= kGradientGrowthStep) {
        // Each copy is scaled from the original shape, so the factors do not compound with the
        // previous copy.
        gradientScalePathAbout(shape, grown, center, factor);
        if (pathContainsPathPoints(grown, outline))
            return grown;
    }
    // The factor carries on from the fine loop, giving roughly 5.0, 7.5, 11.3, 16.9, 25.3 and 38.0
    // before the limit stops it.
    for (; factor < kGradientGrowthLimit; factor *= kGradientGrowthCoarseStep) {
        gradientScalePathAbout(shape, grown, center, factor);
        if (pathContainsPathPoints(grown, outline))
            return grown;
    }
    return grown;
}

// The point of a rectangle farthest from any given point is one of its corners, so testing four
// distances is enough.
double gradientFarthestCornerDistance(const Rect &bounds, Point from)
{
    double farthest = 0;
    for (const Point corner : {Point{bounds.minX(), bounds.minY()}, Point{bounds.maxX(), bounds.minY()},
                               Point{bounds.maxX(), bounds.maxY()}, Point{bounds.minX(), bounds.maxY()}})
        farthest = std::max(farthest, std::hypot(corner.x - from.x, corner.y - from.y));
    return farthest;
}

// The strip colours of a blend sector: both must be plain component colours.
bool gradientBlendPairUsable(const std::optional<Color> &outer, const std::optional<Color> &inner)
{
    return outer && inner && outer->kind() == ColorKind::Component && inner->kind() == ColorKind::Component;
}

} // namespace

// Moves the centre along angle_, in radians, by radius_ percent of the distance to the farthest
// corner. With 60 by 80 bounds around their middle that distance is 50, so radius_ 50 and angle_ 0
// shift the centre 25 along x. A result that is not finite falls back to the native centre.
Point CLVGradientFill::gradientFillCenterForBez(const GradientHostGeometry &host) const
{
    const Point centre = host.nativeCenter;
    const double r = radius_ / 100;
    const double d = gradientFarthestCornerDistance(host.hiddenBounds, centre);
    const Point moved{centre.x + r * d * std::cos(angle_), centre.y + r * d * std::sin(angle_)};
    return std::isfinite(moved.x) && std::isfinite(moved.y) ? moved : centre;
}

Point CLVGradientFill::gradientFillCenterForGraphic(const GradientHostGeometry &host) const
{
    // Written as a negated comparison so that a NaN radius_ also keeps the native centre, as do
    // values from -2 to 2.
    if (!(std::fabs(radius_ / 100) > kGradientCenterDeadZone))
        return host.nativeCenter;
    return gradientFillCenterForBez(host);
}

// Returns the full-size shape that paintRings then scales, or nullopt for a type that has none.
std::optional<BezierPath> CLVGradientFill::workPath(const GradientHostGeometry &host, const BezierPath &outline,
                                                    Point center, double radius) const
{
    BezierPath shape;
    switch (type_) {
    case GradientFillType::Spot:
    case GradientFillType::BitmapRadial:
        shape.appendOval(Rect{center.x - radius, center.y - radius, 2 * radius, 2 * radius});
        return shape;
    case GradientFillType::Rectangle:
    case GradientFillType::Egg: {
        const double w = host.hiddenBounds.width();
        const double h = host.hiddenBounds.height();
        double across = 2 * radius;
        double down = 2 * radius;
        // The longer side gets 2 * radius and the other follows the proportions of the bounds: 200
        // by 100 with radius 50 gives a box of 100 by 50. If neither side is long enough to take
        // proportions from, the box stays square.
        if (w > kGradientMinimumProportionSide && w > h)
            down = 2 * radius * h / w;
        else if (h > kGradientMinimumProportionSide)
            across = 2 * radius * w / h;
        const Rect box{center.x - across / 2, center.y - down / 2, across, down};
        if (type_ == GradientFillType::Rectangle)
            shape.appendRect(box);
        else
            shape.appendOval(box);
        // Keeping the proportions can leave outline corners outside. For a 200 by 100 rectangle
        // and radius 111.8, the centred oval needs a factor of about 1.265 to reach the corners,
        // and the fifth fine step, 1.276, is the first to do so.
        return gradientGrowToEnclose(shape, outline, center);
    }
    case GradientFillType::ContourPlus:
    case GradientFillType::ContourMinus:
        return outline;
    default:
        return std::nullopt;
    }
}

void CLVGradientFill::convergeFromBezier(const BezierPath &source, BezierPath &target, Point center, double g) const
{
    if (!(g > 0))
        return;
    gradientScalePathAbout(source, target, center, type_ == GradientFillType::ContourMinus ? 1 - g : g);
}

// A fraction without a colour sends no band, leaving what was painted before it.
void CLVGradientFill::fillPathAtFraction(GradientBandSink &sink, const BezierPath &path, double fraction) const
{
    if (const std::optional<Color> color = colorForPercent(fraction))
        sink.fillBand(path, *color);
}

void CLVGradientFill::paintRings(GradientBandSink &sink, const BezierPath &outline,
                                const GradientHostGeometry &host) const
{
    const Point centre = gradientFillCenterForGraphic(host);
    // Measured from the centre after any shift, so the circle for a Spot reaches the far side of
    // the outline without a growth step.
    const double reach = maxSampledDistanceToPath(outline, centre);
    const std::optional<BezierPath> shape = workPath(host, outline, centre, reach);
    if (!shape)
        return;
    const bool reversed = type_ == GradientFillType::ContourMinus;
    const std::int64_t levels = drawnLevels();
    const double n = static_cast<double>(levels);
    BezierPath &ring = drawing_.workPath;
    // Copying the shape gives the scratch path the elements that convergeFromBezier needs, and the
    // loop then rewrites only its points.
    ring = *shape;
    fillPathAtFraction(sink, outline, reversed ? 1 : 0);
    for (std::int64_t i = 0; i < levels; ++i) {
        // The colour fraction runs from 0 to 1 inclusive, while g takes the middle of each step.
        // Five levels give f of 0, 0.25, 0.5, 0.75, 1 and g of 0.9, 0.7, 0.5, 0.3, 0.1, so g stays
        // above 0.
        const double f = static_cast<double>(i) / (n - 1);
        const double g = 1 - (static_cast<double>(i) + 0.5) / n;
        convergeFromBezier(*shape, ring, centre, g);
        fillPathAtFraction(sink, ring, reversed ? 1 - f : f);
    }
}

void CLVGradientFill::paintConical(GradientBandSink &sink, const BezierPath &outline,
                                  const GradientHostGeometry &host) const
{
    if (outline.elementCount() < kGradientMinimumSectorOutlineElements)
        return;
    const Point centre = gradientFillCenterForGraphic(host);
    const GradientRectCorners rect(outline.bounds(), centre);
    const std::int64_t levels = drawnLevels();
    const double n = static_cast<double>(levels);
    // The levels share half a turn because each is painted on both sides of symmetryAngle_. Four
    // levels give steps of 45 degrees, centred 22.5, 67.5, 112.5 and 157.5 degrees to either side.
    const double step = kPi / n;
    // At overlap_ 1 neighbouring sectors just meet; larger values make them overlap.
    const double half = overlap_ * step / 2;
    BezierPath &sector = drawing_.workPath;
    for (std::int64_t i = 0; i < levels; ++i) {
        const double f = static_cast<double>(i) / (n - 1);
        const double offset = (static_cast<double>(i) + 0.5) * step;
        const double m = symmetryAngle_ + offset;
        buildGradientSector(sector, rect, centre, m - half, m + half);
        fillPathAtFraction(sink, sector, f);
        const double mirrored = symmetryAngle_ - offset;
        // The edges are passed in swapped order because the mirror image of m - half is mirrored +
        // half.
        buildGradientSector(sector, rect, centre, mirrored + half, mirrored - half);
        fillPathAtFraction(sink, sector, f);
    }
}

void CLVGradientFill::paintConicBlend(GradientBandSink &sink, const BezierPath &outline,
                                     const GradientHostGeometry &host) const
{
    if (outline.elementCount() < kGradientMinimumSectorOutlineElements)
        return;
    const bool radialBlend = type_ == GradientFillType::RadialBlend;
    const Point centre = gradientFillCenterForGraphic(host);
    const GradientRectCorners rect(outline.bounds(), centre);
    const std::int64_t levels = drawnLevels();
    const double n = static_cast<double>(levels);
    const double step = kTwoPi / n;
    const double half = overlap_ * step / 2;
    // Strips use a different scratch path from the sectors, so building one leaves the sector's
    // path intact.
    BezierPath &strip = drawing_.workPath;
    std::optional<Color> outer;
    std::optional<Color> inner;
    double pairChord = 0;
    bool pairTried = false;
    for (std::int64_t i = 0; i < levels; ++i) {
        const double f = static_cast<double>(i) / (n - 1);
        const double m = symmetryAngle_ + (static_cast<double>(i) + 0.5) * step;
        const GradientSector sector = buildGradientSector(drawing_.sectorPath, rect, centre, m - half, m + half);
        const double chord = std::hypot(sector.start.x - sector.end.x, sector.start.y - sector.end.y);
        // Skips a NaN chord as well as a short one.
        if (!(chord > kGradientMinimumChord))
            continue;
        // RadialBlend looks up its colours for each sector, and a sector with an unusable pair
        // keeps the last usable one. The other type tries once, at the first sector wide enough,
        // and paints nothing if that pair is unusable.
        if (radialBlend || !pairTried) {
            pairTried = true;
            const std::optional<Color> rim = colorForPercent(f);
            const std::optional<Color> middle = endGradientColor();
            if (gradientBlendPairUsable(rim, middle)) {
                outer = rim;
                inner = middle;
                pairChord = chord;
            }
        }
        if (!outer || !inner)
            continue;
        // A quarter of the chord must exceed the minimum, so it has to be longer than 0.04.
        // Without radialBlend, the chord stored with the colours decides for every sector.
        if (!((radialBlend ? chord : pairChord) / 4 > kGradientMinimumChord))
            continue;
        const GradientBlendRun run(sector, centre, chord);
        const int strips = run.strips();
        for (int j = 0; j < strips; ++j) {
            const double q0 = static_cast<double>(j) / (strips - 1);
            // RadialBlend bends the even spacing of the strips through the convergence; otherwise
            // the blend stays linear.
            const double q = radialBlend ? applyGradientConvergence(q0) : q0;
            const std::optional<Color> color = blendColors(inner, outer, q);
            if (!color)
                continue;
            run.buildStrip(j, strip);
            sink.fillBand(strip, *color);
        }
    }
}

void CLVGradientFill::paintBurst(GradientBandSink &sink, const BezierPath &outline,
                                const GradientHostGeometry &host) const
{
    const GradientBurstBands bands(*this, host, outline);
    const std::int64_t levels = drawnLevels();
    const double n = static_cast<double>(levels);
    BezierPath &band = drawing_.workPath;
    fillPathAtFraction(sink, outline, 0);
    for (std::int64_t i = 0; i < levels; ++i) {
        const double f = static_cast<double>(i) / (n - 1);
        // Bands are requested at the middle of each step: four levels give 0.875, 0.625, 0.375 and
        // 0.125. The base fill above covers the part of the outline beyond the first.
        bands.bandPath(1 - (static_cast<double>(i) + 0.5) / n, band);
        // An empty band is skipped, but f follows i, so the remaining bands keep their colours.
        if (!band.isEmpty())
            fillPathAtFraction(sink, band, f);
    }
}

} // namespace velloran
