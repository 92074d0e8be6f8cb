// The steps of one pair of blend members: both segment lists brought to the same count with
// boundaries that correspond, the step count, and each step's outline, width and colours.
#include "model/group/CLVBlend.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorBlending.h"
#include "attributes/PathColorFill.h"
#include "geometry/SegmentLengths.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVColorModification.h"
#include "model/hosts/BlendPanelHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Lengths and length fractions at or below this count as nothing.
constexpr double kBlendLengthThreshold = 0.00001;
// Once either list is this far along, equal counts mean the lists correspond.
constexpr double kBlendCompletionFraction = 0.99;
// Boundaries closer than this fraction of the whole length correspond.
constexpr double kBlendBoundaryTolerance = 0.01;
constexpr double kBlendFallbackSplit = 0.5;
constexpr int kBlendSamplingPrecision = 5;
constexpr double kBlendDistanceFloorDivisor = 20;
constexpr std::int64_t kBlendFallbackSteps = 10;
constexpr double kBlendStyleSwitch = 0.5;
constexpr double kBlendFallbackMinLineWidth = 0.5;
// Each split adds one segment to one list: far more than any real pair needs, and a bound on
// what degenerate input can make the walk do.
constexpr std::size_t kBlendMaxAlignSegments = 100000;

// One list walked by the alignment: the segments before the walk's index already in their final
// order, the one at the index, and the rest untouched. A split replaces the segment at the index
// by its two pieces as an insertion into the list would, but without moving the rest: walking two
// long lists stays linear.
class BlendSegmentWalk {
public:
    explicit BlendSegmentWalk(CLVBezSegmentList &list) : list_(list) {}

    // The count the list has now.
    [[nodiscard]] std::size_t size() const { return done_.size() + (current_ ? 1 : 0) + (list_.size() - next_); }
    // The segment at the walk's index.
    CLVBezSegment &current()
    {
        if (!current_)
            current_ = list_[next_++];
        return *current_;
    }
    // The segment at the index becomes its two pieces cut at u, the second next in line; a cut
    // that gives no two pieces leaves it whole.
    void splitCurrent(double u)
    {
        CLVBezSegmentList pieces = current().divideAtFraction(std::clamp(u, 0.0, 1.0));
        if (pieces.size() != 2 || !pieces[0] || !pieces[1]) {
            advance();
            return;
        }
        done_.push_back(std::move(pieces[0]));
        current_ = std::move(pieces[1]);
    }
    void advance()
    {
        (void)current();
        done_.push_back(std::move(current_));
    }
    // The list as the walk left it.
    void finish()
    {
        if (current_)
            done_.push_back(std::move(current_));
        done_.insert(done_.end(), std::make_move_iterator(list_.begin() + std::ptrdiff_t(next_)),
                     std::make_move_iterator(list_.end()));
        list_ = std::move(done_);
    }

private:
    CLVBezSegmentList &list_;
    CLVBezSegmentList done_;
    CLVBezSegmentPtr current_;
    std::size_t next_ = 0;
};

Point blendLerp(Point p, Point q, double t)
{
    const double s = 1 - t;
    return {s * p.x + t * q.x, s * p.y + t * q.y};
}

// The same curve in cubic form: the controls two thirds of the way from each end to the
// quadratic's control.
std::pair<Point, Point> blendRaisedControls(const CLVBezSegment &quad)
{
    const Point s = quad.start();
    const Point q = quad.control1();
    const Point e = quad.end();
    return {{s.x + 2.0 / 3.0 * (q.x - s.x), s.y + 2.0 / 3.0 * (q.y - s.y)},
            {e.x + 2.0 / 3.0 * (q.x - e.x), e.y + 2.0 / 3.0 * (q.y - e.y)}};
}

enum class BlendSegKind { Quad, Cubic, Line, Other };

BlendSegKind blendSegKind(const CLVBezSegment &segment)
{
    if (segment.quadSeg())
        return BlendSegKind::Quad;
    if (segment.curved() || segment.cubicSeg())
        return BlendSegKind::Cubic;
    if (segment.lineSeg())
        return BlendSegKind::Line;
    return BlendSegKind::Other;
}

// The two controls a segment brings to a cubic pair: its own, its raised ones, or a line's
// third points.
std::pair<Point, Point> blendCubicControls(const CLVBezSegment &segment, BlendSegKind kind)
{
    switch (kind) {
    case BlendSegKind::Cubic:
        return {segment.control1(), segment.control2()};
    case BlendSegKind::Quad:
        return blendRaisedControls(segment);
    default:
        return {segment.evalAtPercentAlong(1.0 / 3.0), segment.evalAtPercentAlong(2.0 / 3.0)};
    }
}

// A quadratic's control, or a line's midpoint.
Point blendQuadControl(const CLVBezSegment &segment, BlendSegKind kind)
{
    return kind == BlendSegKind::Quad ? segment.control1() : segment.evalAtPercentAlong(0.5);
}

std::shared_ptr<const CLVGraphicStyle> blendMemberStyle(const CLVGraphic &member)
{
    std::shared_ptr<const CLVGraphicStyle> style = member.graphicStyle();
    return style ? style : CLVGraphicStyle::sharedDefaultDefault();
}

} // namespace

void CLVBlend::alignSegments(CLVBezSegmentList &a, CLVBezSegmentList &b, const CLVBlendSpecRec &record)
{
    if (a.size() == b.size() && record.blendMatch() != kBlendMatchAlong)
        return;
    if (a.empty() || b.empty())
        return;
    const double lengthA = totalSegmentLength(a);
    const double lengthB = totalSegmentLength(b);
    if (lengthA > kBlendLengthThreshold || lengthB > kBlendLengthThreshold) {
        BlendSegmentWalk walkA(a);
        BlendSegmentWalk walkB(b);
        double pA = 0;
        double pB = 0;
        for (std::size_t k = 0; k < walkA.size() && k < walkB.size(); ++k) {
            const std::size_t nA = walkA.size();
            const std::size_t nB = walkB.size();
            if (nA + nB > kBlendMaxAlignSegments)
                break;
            CLVBezSegment &segmentA = walkA.current();
            CLVBezSegment &segmentB = walkB.current();
            const double fA = lengthA > kBlendLengthThreshold ? segmentA.segmentLength() / lengthA : 0;
            const double fB = lengthB > kBlendLengthThreshold ? segmentB.segmentLength() / lengthB : 0;
            const double cA = pA + fA;
            const double cB = pB + fB;
            const bool sameCount = nA == nB;
            if ((cA >= kBlendCompletionFraction || cB >= kBlendCompletionFraction) && sameCount)
                break;
            if (std::abs(cA - cB) > kBlendBoundaryTolerance && fA > kBlendLengthThreshold && fB > kBlendLengthThreshold) {
                // The length fraction is taken directly as the curve parameter of the cut.
                if (cA > cB) {
                    walkA.splitCurrent((cB - pA) / fA);
                    walkB.advance();
                    pA = pB = cB;
                } else {
                    walkB.splitCurrent((cA - pB) / fB);
                    walkA.advance();
                    pA = pB = cA;
                }
            } else if (!sameCount && (k == nA - 1 || k == nB - 1)) {
                (nA < nB ? walkA : walkB).splitCurrent(kBlendFallbackSplit);
                (nA < nB ? walkB : walkA).advance();
            } else {
                pA = cA;
                pB = cB;
                walkA.advance();
                walkB.advance();
            }
        }
        walkA.finish();
        walkB.finish();
    }
    if (a.size() != b.size())
        failsafeShouldNeverHappenEvenupASegs(a, b);
}

void CLVBlend::failsafeShouldNeverHappenEvenupASegs(CLVBezSegmentList &a, CLVBezSegmentList &b)
{
    if (a.empty() || b.empty())
        return;
    if (a.size() > b.size()) {
        a.resize(b.size());
        return;
    }
    // B keeps its first nA − 1 segments and its last one.
    while (b.size() > a.size())
        b.erase(b.begin() + std::ptrdiff_t(a.size()) - 1);
}

double CLVBlend::maxDistanceBetweenPathSegs(const CLVBezSegmentList &a, const CLVBezSegmentList &b)
{
    double greatest = 0;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        greatest = std::max(greatest, a[i]->maxDistanceToSeg(*b[i], kBlendSamplingPrecision));
    return greatest;
}

std::int64_t CLVBlend::nStepsWithPathSegs(const CLVBezSegmentList &a, const CLVBezSegmentList &b, const CLVGraphic &aPath,
                                          const CLVGraphic &bPath, const CLVBlendSpecRec &record) const
{
    const DocumentControllerHost *controller = graphicController();
    const double halfHandle = controller ? controller->graphicHalfHandleWidth() : 0;
    const double meanWidth = (blendMemberStyle(aPath)->lineWidth() + blendMemberStyle(bPath)->lineWidth()) / 2;
    double floor = std::max(halfHandle / kBlendDistanceFloorDivisor, meanWidth);
    // Without a window and with hairlines the floor would be 0: a point apart is one step.
    if (!(floor > 0) || !std::isfinite(floor))
        floor = 1;
    // Counted as doubles and capped before they become integers: a far-off member or a fraction
    // from a file cannot make a count no pass could draw.
    const auto automatic = [&] {
        const double distance = maxDistanceBetweenPathSegs(a, b);
        const double count = std::isfinite(distance) ? std::trunc(distance / floor + 1) : 1;
        return std::min(count, double(kBlendMaxSteps));
    };
    switch (record.blendSpacing()) {
    case kBlendSpacingAuto:
        return std::int64_t(automatic());
    case kBlendSpacingManual:
        return cappedBlendSteps(record.blendSteps());
    case kBlendSpacingSpace:
        return cappedBlendSteps(std::int64_t(std::trunc(automatic() * clampedBlendFillFraction(record.blendFillFraction()))));
    default:
        return kBlendFallbackSteps;
    }
}

std::optional<BezierPath> CLVBlend::blendPathSegs(const CLVBezSegmentList &a, const CLVBezSegmentList &b, double t)
{
    const std::size_t n = std::min(a.size(), b.size());
    if (n == 0)
        return std::nullopt;
    BezierPath path;
    path.moveTo(blendLerp(a[0]->start(), b[0]->start(), t));
    for (std::size_t i = 0; i < n; ++i) {
        const CLVBezSegment &sa = *a[i];
        const CLVBezSegment &sb = *b[i];
        const Point end = blendLerp(sa.end(), sb.end(), t);
        const BlendSegKind ka = blendSegKind(sa);
        const BlendSegKind kb = blendSegKind(sb);
        if (ka == BlendSegKind::Other || kb == BlendSegKind::Other)
            continue;
        if (ka == BlendSegKind::Line && kb == BlendSegKind::Line) {
            path.lineTo(end);
        } else if (ka != BlendSegKind::Cubic && kb != BlendSegKind::Cubic) {
            // Two quadratics, or a quadratic and a line: a quadratic.
            path.quadraticCurveTo(end, blendLerp(blendQuadControl(sa, ka), blendQuadControl(sb, kb), t));
        } else {
            const auto [a1, a2] = blendCubicControls(sa, ka);
            const auto [b1, b2] = blendCubicControls(sb, kb);
            path.curveTo(end, blendLerp(a1, b1, t), blendLerp(a2, b2, t));
        }
    }
    return path;
}

CLVBlendPathCache CLVBlend::blendFromPathSegs(CLVBezSegmentList &a, CLVBezSegmentList &b, CLVGraphic &aPath,
                                              CLVGraphic &bPath, CLVBlendSpecRec &record,
                                              const CLVColorModification *colorModification)
{
    std::shared_ptr<const CLVGraphicStyle> styleA = blendMemberStyle(aPath);
    std::shared_ptr<const CLVGraphicStyle> styleB = blendMemberStyle(bPath);
    if (colorModification) {
        styleA = colorModification->modifyGraphicStyle(styleA);
        styleB = colorModification->modifyGraphicStyle(styleB);
    }
    const double widthA = styleA->lineWidth();
    const double widthB = styleB->lineWidth();
    const double minWidth = blendMinLineWidth();

    // A member without fill (or line) blends from or towards the clear colour.
    const Color clear = Color::gray(0, 0);
    const bool fills = styleA->drawsFill() || styleB->drawsFill();
    const bool strokes = styleA->drawsLine() || styleB->drawsLine();
    const std::optional<Color> fill0 = styleA->drawsFill() ? styleA->fillColor() : clear;
    const std::optional<Color> fill1 = styleB->drawsFill() ? styleB->fillColor() : clear;
    const std::optional<Color> line0 = styleA->drawsLine() ? styleA->lineColor() : clear;
    const std::optional<Color> line1 = styleB->drawsLine() ? styleB->lineColor() : clear;

    alignSegments(a, b, record);
    if (record.blendSpacing() != kBlendSpacingManual) {
        record.setBlendSteps(nStepsWithPathSegs(a, b, aPath, bPath, record));
        if (record.blendSpacing() != kBlendSpacingSpace) {
            if (BlendPanelHost *panel = documentServices().blendPalette)
                panel->syncIfNecessaryFromBlend(*this, record);
        }
    }
    const std::int64_t n = cappedBlendSteps(record.blendSteps());
    CLVBlendPathCache steps;
    if (n <= 0)
        return steps;
    steps.reserve(std::size_t(n));
    GraphicsContext *context = GraphicsContext::current();
    std::optional<BezierPath> path = memberDrawingPath(aPath);
    double t = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        if (path && path->elementCount() > 0) {
            CLVBlendPath step;
            const CLVGraphicStyle &style = t < kBlendStyleSwitch ? *styleA : *styleB;
            const bool back = style.strokePosition() == StrokePosition::Back;
            style.applyStyleToBezier(*path, minWidth);
            path->setLineWidth(widthA + (widthB - widthA) * t);
            const std::optional<Color> lineColor = strokes ? blendColors(line0, line1, t) : std::nullopt;
            const std::optional<Color> fillColor = fills ? blendColors(fill0, fill1, t) : std::nullopt;
            const auto stroke = [&] {
                if (context) {
                    context->setStrokeColor(graphicsColorFromColor(*lineColor));
                    context->strokePath(*path);
                }
                step.setBlendLineColor(lineColor);
            };
            if (lineColor && back)
                stroke();
            if (fillColor) {
                fillPathWithColor(context, *path, *fillColor);
                step.setBlendFillColor(fillColor);
            }
            if (lineColor && !back)
                stroke();
            step.setBlendPath(std::move(*path));
            steps.push_back(std::move(step));
        }
        t += 1.0 / double(n);
        path = blendPathSegs(a, b, t);
    }
    return steps;
}

double CLVBlend::blendMinLineWidth() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->minLineWidth() : kBlendFallbackMinLineWidth;
}

} // namespace velloran
