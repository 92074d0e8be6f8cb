// Gradient fills drawn in one pass. The bands a fill paints are laid out first (as the band
// sink receives them) and then shown at once: the parallel bands as one linear gradient, the
// circular and elliptical rings as one radial gradient, the conical sectors as one conical
// gradient, each with a hard-edged pair of stops wherever one band gives way to the next; every
// other kind as one picture of its bands, kept with the fill for the outline and the scale it
// was made at, and made on the second drawing there (a fill drawn once paints its bands).
// Every point shows the colour of the last band over it, which is what the bands paint when
// their colours are opaque; in one gradient a translucent colour is shown once at its own
// alpha, rather than compounded by the bands that overlap under it (a picture keeps what the
// bands paint, so that its first and later drawings agree).
//
// On a PDF page the linear and radial gradients become axial and radial shadings, each with one
// stitched function; there every stop costs an object, so runs of bands whose colours step by
// less than shows are joined smoothly and the stops on a straight run left out, and the bands
// stay paths where they take fewer bytes than the shading would.
#include "attributes/CLVGradientFill.h"
#include "attributes/GradientQtStops.h"

#include "foundation/Angles.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"

#include <QBrush>
#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <set>

namespace velloran {

namespace {

// The platform rasteriser looks a gradient up in a table of this many colours: beyond this
// many device pixels per table step a band edge would move or blur by more than a pixel.
constexpr double kGradientTableSize = 1024;
constexpr double kMaximumDevicePixelsPerTableEntry = 1.5;
// Runs narrower than this fraction of the gradient are dropped: no pixel can show them.
constexpr double kMinimumRunFraction = 1e-5;
// A picture of the bands is made for at most this many device pixels; the pictures of every fill
// together hold at most this many bytes.
constexpr double kMaximumPicturePixels = 2048.0 * 2048.0;
constexpr std::int64_t kPictureBudgetBytes = 256LL * 1024 * 1024;
// Each fill keeps the pictures of this many outlines and scales.
constexpr std::size_t kPicturesPerFill = 4;

std::atomic<std::int64_t> gPictureBytes{0};

QColor bandQColor(const Color &color)
{
    return toQColor(graphicsColorFromColor(color));
}

// What the band sink received, in painting order.
struct RecordedBand {
    BezierPath path;
    QColor color;
    bool stroke = false;
};

class RecordingBands final : public GradientBandSink {
public:
    std::vector<RecordedBand> bands;
    void fillBand(const BezierPath &path, const Color &color) override { bands.push_back({path, bandQColor(color), false}); }
    void strokeBand(const BezierPath &path, const Color &color) override { bands.push_back({path, bandQColor(color), true}); }
};

// One band's reach along the gradient's parameter, and its place in painting order.
struct BandSpan {
    double lo;
    double hi;
    std::size_t order;
    QColor color;
};

using ColorRuns = std::vector<std::pair<double, QColor>>;

// The colour each stretch of the parameter from `from` to `to` shows: the last band painted over
// it, transparent where no band reaches; each run as where it starts and its colour, the last
// ending at `to`.
ColorRuns topBandRuns(const std::vector<BandSpan> &spans, double from, double to)
{
    const double length = to - from;
    if (!(length > 0) || spans.empty())
        return {};
    struct Event {
        double at;
        bool opens;
        std::size_t span;
    };
    std::vector<Event> events;
    events.reserve(spans.size() * 2);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (!(spans[i].hi > spans[i].lo))
            continue;
        events.push_back({spans[i].lo, true, i});
        events.push_back({spans[i].hi, false, i});
    }
    std::sort(events.begin(), events.end(), [](const Event &a, const Event &b) { return a.at < b.at; });
    // Runs of one colour: where each starts, in parameter order.
    std::vector<std::pair<double, QColor>> runs;
    const auto addRun = [&runs](double at, const QColor &color) {
        if (!runs.empty() && runs.back().second == color)
            return;
        if (!runs.empty() && at - runs.back().first < 0)
            at = runs.back().first;
        runs.emplace_back(at, color);
    };
    std::set<std::pair<std::size_t, std::size_t>> open; // (order, span)
    addRun(from, QColor(Qt::transparent));
    for (std::size_t i = 0; i < events.size();) {
        const double at = events[i].at;
        for (; i < events.size() && events[i].at == at; ++i) {
            const BandSpan &span = spans[events[i].span];
            if (events[i].opens)
                open.insert({span.order, events[i].span});
            else
                open.erase({span.order, events[i].span});
        }
        addRun(std::clamp(at, from, to), open.empty() ? QColor(Qt::transparent) : spans[open.rbegin()->second].color);
    }
    // Drop the runs too narrow to show, and those past the end.
    std::vector<std::pair<double, QColor>> kept;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const double end = i + 1 < runs.size() ? runs[i + 1].first : to;
        if ((end - runs[i].first) / length < kMinimumRunFraction && !(i + 1 == runs.size() && kept.empty()))
            continue;
        if (!kept.empty() && kept.back().second == runs[i].second)
            continue;
        kept.push_back(runs[i]);
    }
    for (auto &run : kept)
        run.first = std::clamp((run.first - from) / length, 0.0, 1.0);
    return kept;
}

// Qt keeps one colour per position: the second of two stops at one place moves a hair on. A
// transparent stop takes the colour of the nearest stop that shows, so that a page description,
// which keeps colour and alpha apart, blends nothing dark into a band's edge.
void separateStops(QGradientStops &stops)
{
    std::vector<qsizetype> before(static_cast<std::size_t>(stops.size()), -1);
    std::vector<qsizetype> after(static_cast<std::size_t>(stops.size()), -1);
    for (qsizetype i = 0, last = -1; i < stops.size(); ++i) {
        before[static_cast<std::size_t>(i)] = last;
        if (stops[i].second.alpha() != 0)
            last = i;
    }
    for (qsizetype i = stops.size() - 1, next = -1; i >= 0; --i) {
        after[static_cast<std::size_t>(i)] = next;
        if (stops[i].second.alpha() != 0)
            next = i;
    }
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (stops[i].second.alpha() != 0)
            continue;
        const qsizetype b = before[static_cast<std::size_t>(i)];
        const qsizetype a = after[static_cast<std::size_t>(i)];
        qsizetype nearest = b;
        if (a >= 0 && (b < 0 || stops[a].first - stops[i].first < stops[i].first - stops[b].first))
            nearest = a;
        if (nearest >= 0) {
            QColor shown = stops[nearest].second;
            shown.setAlpha(0);
            stops[i].second = shown;
        }
    }
    separateCoincidentGradientStops(stops);
}

// Stops that show each run in its own colour with a hard edge to the next.
QGradientStops hardEdgedStops(const ColorRuns &runs)
{
    QGradientStops stops;
    if (runs.empty())
        return stops;
    stops.reserve(static_cast<qsizetype>(runs.size() * 2));
    stops.append({0.0, runs.front().second});
    for (std::size_t i = 1; i < runs.size(); ++i) {
        stops.append({runs[i].first, runs[i - 1].second});
        stops.append({runs[i].first, runs[i].second});
    }
    stops.append({1.0, runs.back().second});
    separateStops(stops);
    return stops;
}

// Colour steps no larger than this, in 8-bit levels per channel, show as a smooth run.
constexpr double kInvisibleStepLevels = 6;
// A stop is left out where the run through its neighbours passes within this of it.
constexpr double kStopFitLevels = 1.0;

double largestChannelStep(const QColor &a, const QColor &b)
{
    return 255.0 * std::max({std::fabs(a.redF() - b.redF()), std::fabs(a.greenF() - b.greenF()),
                             std::fabs(a.blueF() - b.blueF()), std::fabs(a.alphaF() - b.alphaF())});
}

QColor colorBetween(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Few stops for a page description, where each stop costs a function object: runs whose colours
// step by less than shows are joined smoothly through their middles, hard edges stay where the
// step shows, and stops that lie on the line through their neighbours are left out. The
// colours differ from the runs' by less than half of the largest invisible step.
QGradientStops compactStops(const ColorRuns &runs)
{
    QGradientStops points;
    if (runs.empty())
        return points;
    const std::size_t count = runs.size();
    // Each continuous stretch between hard edges, as its points; a hard edge is two points at one
    // place.
    std::vector<bool> hardBefore(count, true);
    for (std::size_t i = 1; i < count; ++i)
        hardBefore[i] = largestChannelStep(runs[i - 1].second, runs[i].second) > kInvisibleStepLevels;
    // A run many bands wide (the stored colour held near an end) keeps its colour to within half a
    // band of its ends; a one-band run meets its neighbours at its middle.
    std::vector<double> widths;
    widths.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        widths.push_back((i + 1 < count ? runs[i + 1].first : 1.0) - runs[i].first);
    std::vector<double> sorted = widths;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count / 2), sorted.end());
    const double band = sorted[count / 2];
    std::vector<std::size_t> breaks; // indices in points where a new stretch starts
    for (std::size_t i = 0; i < count; ++i) {
        const double start = runs[i].first;
        const double end = start + widths[i];
        const bool hardAfter = i + 1 == count || hardBefore[i + 1];
        if (hardBefore[i]) {
            breaks.push_back(static_cast<std::size_t>(points.size()));
            points.append({start, runs[i].second});
        }
        if (widths[i] <= 1.5 * band) {
            if (!hardBefore[i] || !hardAfter)
                points.append({(start + end) / 2, runs[i].second});
        } else {
            if (!hardBefore[i])
                points.append({start + band / 2, runs[i].second});
            if (!hardAfter)
                points.append({end - band / 2, runs[i].second});
        }
        if (hardAfter)
            points.append({end, runs[i].second});
    }
    breaks.push_back(static_cast<std::size_t>(points.size()));
    QGradientStops stops;
    for (std::size_t b = 0; b + 1 < breaks.size(); ++b) {
        const std::size_t first = breaks[b];
        const std::size_t last = breaks[b + 1] - 1;
        std::size_t anchor = first;
        stops.append(points[static_cast<qsizetype>(first)]);
        while (anchor < last) {
            // Reach as far as a straight run from the anchor stays within the fit.
            std::size_t reach = anchor + 1;
            for (std::size_t next = anchor + 2; next <= last; ++next) {
                const QGradientStop &a = points[static_cast<qsizetype>(anchor)];
                const QGradientStop &z = points[static_cast<qsizetype>(next)];
                bool fits = true;
                for (std::size_t k = anchor + 1; k < next && fits; ++k) {
                    const QGradientStop &m = points[static_cast<qsizetype>(k)];
                    const double span = z.first - a.first;
                    const double t = span > 0 ? (m.first - a.first) / span : 0;
                    fits = largestChannelStep(colorBetween(a.second, z.second, t), m.second) <= kStopFitLevels;
                }
                if (!fits)
                    break;
                reach = next;
            }
            stops.append(points[static_cast<qsizetype>(reach)]);
            anchor = reach;
        }
    }
    separateStops(stops);
    return stops;
}

std::pair<double, double> projectedReach(const BezierPath &path, Point direction)
{
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (Index i = 0; i < path.elementCount(); ++i) {
        for (const Point &p : path.elementPoints(i)) {
            const double u = p.x * direction.x + p.y * direction.y;
            lo = std::min(lo, u);
            hi = std::max(hi, u);
        }
    }
    return {lo, hi};
}

// The largest factor by which the transform stretches a length.
double largestStretch(const QTransform &t)
{
    return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

// The gradient that shows the bands, with what the rasteriser's table can hold.
struct OnePassGradient {
    std::unique_ptr<QGradient> gradient;
    QTransform brushTransform;
    // The user-space length over which the gradient's parameter runs from 0 to 1.
    double userLength = 0;
    bool conical = false;
};

// The picture of a fill's bands for one outline at one scale.
struct BandPicture {
    BezierPath outline;
    Point center;
    Rect hostBounds;
    // The linear part of the user-to-device transform and the sub-pixel place of the outline.
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
    double fractionX = 0, fractionY = 0;
    QImage image;
    // Where the image's top-left pixel sits, relative to the outline's device origin.
    QPoint offset;
    std::int64_t bytes = 0;
    ~BandPicture() { gPictureBytes -= bytes; }
};

} // namespace

// The platform gradient made for the outline a fill drew last, with what it was made from: a
// repaint of the same outline takes it rather than laying out the bands again.
struct OnePassEntry {
    GradientFillType type = GradientFillType::None;
    BezierPath outline;
    Point center;
    Rect hostBounds;
    bool vector = false;
    std::optional<OnePassGradient> gradient;
    std::size_t bandCount = 0;
};

struct GradientPictureCache {
    std::vector<std::unique_ptr<BandPicture>> pictures;
    std::optional<OnePassEntry> onePass;
};

void GradientDrawingScratch::forgetPictures()
{
    pictures.reset();
}

namespace {

// What a page description spends, roughly and in bytes: on a shading, its pattern and one
// function object per pair of stops, twice over when any stop is translucent (the soft mask);
// on bands, each compressed path and colour.
constexpr double kShadingBytes = 450;
constexpr double kShadingFunctionBytes = 145;
constexpr double kBandBytes = 50;

bool shadingIsSmaller(const QGradient &gradient, std::size_t bandCount)
{
    const QGradientStops stops = gradient.stops();
    const bool translucent = std::any_of(stops.begin(), stops.end(), [](const QGradientStop &s) { return s.second.alpha() != 255; });
    const double functions = static_cast<double>(std::max<qsizetype>(1, stops.size() - 1));
    const double shading = (kShadingBytes + kShadingFunctionBytes * functions) * (translucent ? 2 : 1);
    return shading < kBandBytes * static_cast<double>(bandCount);
}

QGradientStops stopsFor(const ColorRuns &runs, bool compact)
{
    return compact ? compactStops(runs) : hardEdgedStops(runs);
}

std::optional<OnePassGradient> linearBandGradient(const CLVGradientFill &fill, const std::vector<RecordedBand> &bands,
                                                  const BezierPath &outline, bool compact)
{
    Point direction{0, 1};
    if (fill.gradientFillType() == GradientFillType::Horizontal) {
        direction = {1, 0};
    } else if (fill.gradientFillType() == GradientFillType::Shade) {
        const double theta = fill.gradientAngle() + kPi;
        direction = {std::cos(theta), std::sin(theta)};
    }
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y))
        return std::nullopt;
    std::vector<BandSpan> spans;
    spans.reserve(bands.size());
    double from = std::numeric_limits<double>::infinity();
    double to = -from;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (bands[i].stroke)
            return std::nullopt;
        const auto [lo, hi] = projectedReach(bands[i].path, direction);
        spans.push_back({lo, hi, i, bands[i].color});
        from = std::min(from, lo);
        to = std::max(to, hi);
    }
    // Where the bands stop short of the outline's bounds, the gradient runs on transparent; past
    // both, it pads with the end bands' colours, which nothing inside the outline shows.
    const auto [boundsLo, boundsHi] = projectedReach(BezierPath::withRect(outline.bounds()), direction);
    from = std::min(from, boundsLo);
    to = std::max(to, boundsHi);
    if (spans.empty() || !(to > from) || !std::isfinite(from) || !std::isfinite(to))
        return std::nullopt;
    OnePassGradient made;
    auto gradient = std::make_unique<QLinearGradient>(QPointF(direction.x * from, direction.y * from),
                                                      QPointF(direction.x * to, direction.y * to));
    gradient->setStops(stopsFor(topBandRuns(spans, from, to), compact));
    made.gradient = std::move(gradient);
    made.userLength = to - from;
    return made;
}

// The rings of Spot (circles) and Egg (ellipses of one proportion), all about one centre, after a
// base fill of the whole outline.
std::optional<OnePassGradient> radialBandGradient(const std::vector<RecordedBand> &bands, const BezierPath &outline,
                                                  bool compact)
{
    std::vector<BandSpan> spans;
    spans.reserve(bands.size());
    std::optional<Point> centre;
    double proportion = 0;
    double reach = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (bands[i].stroke)
            return std::nullopt;
        if (bands[i].path == outline) {
            spans.push_back({0, std::numeric_limits<double>::infinity(), i, bands[i].color});
            continue;
        }
        const Rect box = bands[i].path.bounds();
        const double a = box.width() / 2;
        if (!(a > 0) || !(box.height() > 0))
            continue;
        if (!centre) {
            centre = box.center();
            proportion = box.height() / box.width();
        }
        reach = std::max(reach, a);
        spans.push_back({0, a, i, bands[i].color});
    }
    if (!centre || !(reach > 0) || !std::isfinite(reach) || !(proportion > 0) || !std::isfinite(proportion))
        return std::nullopt;
    // The base fill reaches the outline wherever it lies; past the last ring the gradient pads
    // with the colour shown there.
    for (BandSpan &span : spans)
        span.hi = std::min(span.hi, reach * 2);
    OnePassGradient made;
    const QPointF c(centre->x, centre->y);
    auto gradient = std::make_unique<QRadialGradient>(c, reach * 2, c);
    gradient->setStops(stopsFor(topBandRuns(spans, 0, reach * 2), compact));
    made.gradient = std::move(gradient);
    made.brushTransform = QTransform::fromTranslate(c.x(), c.y());
    made.brushTransform.scale(1, proportion);
    made.brushTransform.translate(-c.x(), -c.y());
    made.userLength = reach * 2 * std::max(1.0, proportion);
    return made;
}

// The conical sectors, as the band painting lays them out: mirrored pairs about the symmetry
// angle, each a step of a half turn wide times the overlap. The platform's conical gradient runs
// its parameter the other way round the circle from the canvas angles.
std::vector<BandSpan> conicalSpans(const CLVGradientFill &fill)
{
    std::vector<BandSpan> spans;
    const std::int64_t levels = fill.drawnLevels();
    const double n = static_cast<double>(levels);
    const double step = kPi / n;
    const double half = fill.overlap() * step / 2;
    if (!(std::fabs(half) > 0) || !std::isfinite(half))
        return spans;
    const double width = std::min(std::fabs(2 * half), kTwoPi) / kTwoPi;
    std::size_t order = 0;
    const auto add = [&](double middle, const QColor &color) {
        // Canvas angle ψ sits at parameter −ψ / 2π, so the sector from m − h to m + h runs from
        // −(m + h) / 2π upward.
        double t0 = -(middle + std::fabs(half)) / kTwoPi;
        t0 -= std::floor(t0);
        if (t0 + width <= 1) {
            spans.push_back({t0, t0 + width, order, color});
        } else {
            spans.push_back({t0, 1, order, color});
            spans.push_back({0, t0 + width - 1, order, color});
        }
        ++order;
    };
    for (std::int64_t i = 0; i < levels; ++i) {
        const std::optional<Color> color = fill.colorForPercent(static_cast<double>(i) / (n - 1));
        const double offset = (static_cast<double>(i) + 0.5) * step;
        if (!color) {
            order += 2;
            continue;
        }
        const QColor q = bandQColor(*color);
        add(fill.symmetryAngle() + offset, q);
        add(fill.symmetryAngle() - offset, q);
    }
    return spans;
}

std::optional<OnePassGradient> conicalBandGradient(const CLVGradientFill &fill, const BezierPath &outline,
                                                   const GradientHostGeometry &host)
{
    const std::vector<BandSpan> spans = conicalSpans(fill);
    if (spans.empty())
        return std::nullopt;
    const Point centre = fill.gradientFillCenterForGraphic(host);
    const Rect bounds = outline.bounds();
    double farthest = 0;
    for (const Point corner : {Point{bounds.minX(), bounds.minY()}, Point{bounds.maxX(), bounds.minY()},
                               Point{bounds.maxX(), bounds.maxY()}, Point{bounds.minX(), bounds.maxY()}})
        farthest = std::max(farthest, std::hypot(corner.x - centre.x, corner.y - centre.y));
    OnePassGradient made;
    auto gradient = std::make_unique<QConicalGradient>(QPointF(centre.x, centre.y), 0);
    gradient->setStops(hardEdgedStops(topBandRuns(spans, 0, 1)));
    made.gradient = std::move(gradient);
    made.userLength = kTwoPi * farthest;
    made.conical = true;
    return made;
}

} // namespace

bool CLVGradientFill::drawGradientInOnePass(GraphicsContext &context, const BezierPath &outline,
                                            const GradientWallSides *wall, const GradientHostGeometry &host) const
{
    const bool vector = context.isVectorTarget();
    const bool bandKind = type_ == GradientFillType::Vertical || type_ == GradientFillType::Horizontal
                          || type_ == GradientFillType::Shade || type_ == GradientFillType::Spot
                          || type_ == GradientFillType::Egg;
    // A fill that never changes keeps what its bands made for the outline it drew last; the
    // key is everything the bands are made from, so a changed outline, host or target makes
    // them anew.
    const bool keeps = drawing_.keepsPictures && bandKind && !wall;
    const OnePassEntry *kept = nullptr;
    if (keeps && drawing_.pictures && drawing_.pictures->onePass) {
        const OnePassEntry &entry = *drawing_.pictures->onePass;
        if (entry.type == type_ && entry.vector == vector && entry.center == host.nativeCenter
            && entry.hostBounds == host.hiddenBounds && entry.outline == outline)
            kept = &entry;
    }
    std::optional<OnePassGradient> made;
    std::size_t bandCount = 0;
    if (kept) {
        bandCount = kept->bandCount;
    } else {
        RecordingBands recorded;
        switch (type_) {
        case GradientFillType::Vertical:
        case GradientFillType::Horizontal:
        case GradientFillType::Shade:
            if (wall && type_ != GradientFillType::Shade)
                return false;
            paintGradientBands(recorded, outline, wall, host);
            made = linearBandGradient(*this, recorded.bands, outline, vector);
            break;
        case GradientFillType::Spot:
        case GradientFillType::Egg:
            paintGradientBands(recorded, outline, wall, host);
            made = radialBandGradient(recorded.bands, outline, vector);
            break;
        case GradientFillType::Conical:
            // PDF has no conical shading: there the sectors stay paths.
            if (vector || outline.elementCount() < 4)
                return false;
            made = conicalBandGradient(*this, outline, host);
            break;
        default:
            break;
        }
        bandCount = recorded.bands.size();
        if (keeps) {
            if (!drawing_.pictures)
                drawing_.pictures = std::make_shared<GradientPictureCache>();
            drawing_.pictures->onePass = OnePassEntry{type_, outline, host.nativeCenter, host.hiddenBounds, vector,
                                                      std::move(made), bandCount};
            kept = &*drawing_.pictures->onePass;
        }
    }
    const OnePassGradient *gradient = kept ? (kept->gradient ? &*kept->gradient : nullptr) : (made ? &*made : nullptr);
    // A band kind whose outline encloses nothing paints nothing.
    if (!gradient && bandCount == 0 && bandKind)
        return true;
    if (gradient && vector && !shadingIsSmaller(*gradient->gradient, bandCount))
        gradient = nullptr;
    const Rect bounds = outline.bounds();
    if (gradient) {
        bool drawn = false;
        QBrush brush(*gradient->gradient);
        brush.setTransform(gradient->brushTransform);
        // The outline clip gives the edge; the brush fills a little beyond it, as the bands do.
        const QRectF area = QRectF(bounds.minX(), bounds.minY(), bounds.width(), bounds.height()).adjusted(-1, -1, 1, 1);
        context.drawWithPainter(bounds, [&](QPainter &painter) {
            const double stretch = largestStretch(painter.combinedTransform());
            if (!vector && gradient->userLength * stretch / kGradientTableSize > kMaximumDevicePixelsPerTableEntry)
                return;
            painter.setPen(Qt::NoPen);
            painter.fillRect(area, brush);
            drawn = true;
        });
        if (drawn)
            return true;
    }
    if (vector || wall)
        return false;
    return drawBandPicture(context, outline, host);
}

bool CLVGradientFill::drawBandPicture(GraphicsContext &context, const BezierPath &outline,
                                      const GradientHostGeometry &host) const
{
    if (outline.elementCount() < 2)
        return false;
    const Rect bounds = outline.bounds();
    const QRectF userBounds(bounds.minX(), bounds.minY(), bounds.width(), bounds.height());
    bool drawn = false;
    context.drawWithPainter(bounds, [&](QPainter &painter) {
        const QTransform toDevice = painter.combinedTransform();
        const QRectF deviceBounds = toDevice.mapRect(userBounds).adjusted(-1, -1, 1, 1);
        const QRect pixels = deviceBounds.toAlignedRect();
        if (pixels.isEmpty() || static_cast<double>(pixels.width()) * pixels.height() > kMaximumPicturePixels)
            return;
        // The outline's device origin splits into whole pixels and the fraction the picture was
        // drawn at.
        const QPointF origin = toDevice.map(QPointF(bounds.minX(), bounds.minY()));
        const QPointF whole(std::floor(origin.x()), std::floor(origin.y()));
        const double fx = origin.x() - whole.x();
        const double fy = origin.y() - whole.y();
        // A mutable fill changes under its pictures: its bands are painted each time.
        if (!drawing_.keepsPictures)
            return;
        BandPicture *picture = nullptr;
        if (drawing_.pictures) {
            for (auto &kept : drawing_.pictures->pictures) {
                if (kept->m11 == toDevice.m11() && kept->m12 == toDevice.m12() && kept->m21 == toDevice.m21()
                    && kept->m22 == toDevice.m22() && kept->fractionX == fx && kept->fractionY == fy
                    && kept->center == host.nativeCenter && kept->hostBounds == host.hiddenBounds
                    && kept->outline == outline) {
                    picture = kept.get();
                    break;
                }
            }
        }
        if (!picture) {
            // Drawn once, as a conversion does, the bands go straight to the target; the picture
            // is made when the same outline is drawn again at the same scale (a repaint).
            auto seen = std::make_unique<BandPicture>();
            seen->outline = outline;
            seen->center = host.nativeCenter;
            seen->hostBounds = host.hiddenBounds;
            seen->m11 = toDevice.m11();
            seen->m12 = toDevice.m12();
            seen->m21 = toDevice.m21();
            seen->m22 = toDevice.m22();
            seen->fractionX = fx;
            seen->fractionY = fy;
            seen->offset = pixels.topLeft() - whole.toPoint();
            if (!drawing_.pictures)
                drawing_.pictures = std::make_shared<GradientPictureCache>();
            auto &pictures = drawing_.pictures->pictures;
            if (pictures.size() >= kPicturesPerFill)
                pictures.erase(pictures.begin());
            pictures.push_back(std::move(seen));
            return;
        }
        if (picture->image.isNull()) {
            const std::int64_t bytes = static_cast<std::int64_t>(pixels.width()) * pixels.height() * 4;
            if (gPictureBytes + bytes > kPictureBudgetBytes)
                return;
            QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
            if (image.isNull())
                return;
            image.fill(Qt::transparent);
            RecordingBands recorded;
            paintGradientBands(recorded, outline, nullptr, host);
            {
                // The bands as the target would receive them, each over the ones before.
                QPainter bands(&image);
                bands.setRenderHints(painter.renderHints());
                bands.setTransform(toDevice * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
                bands.setPen(Qt::NoPen);
                for (const RecordedBand &band : recorded.bands)
                    bands.fillPath(band.path.toQPainterPath(), band.color);
            }
            picture->image = std::move(image);
            picture->bytes = picture->image.sizeInBytes();
            gPictureBytes += picture->bytes;
        }
        const QPoint place = whole.toPoint() + picture->offset;
        QBrush brush(picture->image);
        brush.setTransform(QTransform::fromTranslate(place.x(), place.y()));
        painter.setWorldTransform(QTransform());
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRect(place, picture->image.size()), brush);
        drawn = true;
    });
    return drawn;
}

} // namespace velloran
