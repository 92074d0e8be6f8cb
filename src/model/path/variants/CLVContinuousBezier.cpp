// The continuous Bezier's class, creation step, knobs and "Bezier" report.
#include "model/hosts/DocumentServices.h"
#include "model/path/variants/CLVContinuousBezier.h"

#include "geometry/CLVBezSegment.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/hosts/KnifeRoles.h"
#include "model/path/filled/FilledShapes.h"
#include "model/path/variants/SmoothJointKnobs.h"
#include "model/path/variants/VariantDefaults.h"
#include "model/shapes/ShapeClassNames.h"

#include <cmath>
#include <utility>

namespace velloran {

namespace {

// Below this run an arm is vertical and has no slope.
constexpr double kContinuousSlopeMinimumRun = 0.0001;

// The slope is positive when the target lies to the right with a smaller y: from (0,10) to (5,0)
// it is 10 / 5 = 2. A vertical arm adds no item, so the report is then one entry shorter.
void appendContinuousSlope(std::vector<CLVReportInfo> &items, Point from, Point to)
{
    if (std::abs(to.x - from.x) > kContinuousSlopeMinimumRun)
        items.push_back(CLVReportInfo::reportWithSlope((from.y - to.y) / (to.x - from.x)));
}

} // namespace

const CLVGraphicClass &CLVContinuousBezier::staticGraphicClass()
{
    // Built once, on the first call. The lambdas call staticGraphicClass again, so they must not
    // run while this object is still being initialised.
    static const CLVGraphicClass graphicClass{
        .name = kCLVContinuousBezierClassName,
        .superclass = &CLVBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVContinuousBezier>,
        .menuNameKey = "Bezier Curve",
        .makeDefault = [](const Rect &bounds) {
            // An arch of two curves. In a box of 60 by 40 at the origin it runs from (0,40) over
            // (30,0) to (60,40). The handles at the top end at (10,0) and (50,0), level and each
            // 20 long, so the default starts with a smooth joint.
            return variantDefaultGraphic(staticGraphicClass(), bounds, [](BezierPath &p, double x, double y, double w, double h) {
                p.moveTo({x, y + h});
                p.curveTo({x + w / 2, y}, {x, y + h / 2}, {x + w / 6, y});
                p.curveTo({x + w, y + h}, {x + 5 * w / 6, y}, {x + w, y + h / 2});
            });
        },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVContinuousBezier>(source);
        },
        .createsByDragging = true,
        .detailsPage = "continuousBezier",
        .detailsPageForSubclasses = true,
        .plainPath = true,
        .automationEditsPath = true,
        .kindFacts = kindFacts(KindFact::CurvedOutline),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVContinuousBezier::graphicClass() const
{
    return staticGraphicClass();
}

void CLVContinuousBezier::addPointBez()
{
    // Taken before the base class adds its point, because the knob number below is derived from
    // the old count.
    const Index before = bezPath().elementCount();
    CLVBezier::addPointBez();
    // The zero move displaces nothing itself; it sends the knob through the smooth-joint handling
    // in resizeByMovingKnob. It has to be a variable because that method takes the vector by
    // non-const reference.
    Point still = kZeroPoint;
    (void)resizeByMovingKnob(kBezierFirstVertexKnob + 2 * before, still, 0);
}

// Dragged knobs and the nudge from addPointBez both pass through here, so a change to the joint
// handling affects both.
Index CLVContinuousBezier::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    return smoothJointResizeByMovingKnob(*this, knob, vector, modifierFlags, false);
}

CLVGraphic::GraphicList CLVContinuousBezier::cutWithKnife(CLVGraphic &knife)
{
    const auto *cutter = std::as_const(knife).role<KnifeRole>();
    // A graphic without the knife role is left to the base class's cut.
    if (!cutter)
        return CLVBezier::cutWithKnife(knife);
    const KnifeCut cut = cutter->knifeCut();
    // A piece of a single segment has no joint to keep smooth.
    const CLVGraphicClass &headClass = cut.cutSegment == 0 ? CLVBezier::staticGraphicClass() : staticGraphicClass();
    // The tail is a single segment when the cut falls in the last one. With three elements, a cut
    // in segment 1 gives 3 == 1 + 2, so the tail becomes a plain CLVBezier while the head stays
    // continuous; a cut in segment 0 does the reverse.
    const CLVGraphicClass &tailClass
        = path().elementCount() == cut.cutSegment + 2 ? CLVBezier::staticGraphicClass() : staticGraphicClass();
    return cutToHeadClass(headClass, tailClass, cut);
}

// The class passed in is ignored, and the result is built as a plain CLVBezier whatever the caller
// asks for.
CLVGraphic::GraphicList CLVContinuousBezier::dropVertexToClass(const CLVGraphicClass &, const KnifeCut &cut)
{
    // The merged segment breaks the joint the vertex kept.
    return CLVBezier::dropVertexToClass(CLVBezier::staticGraphicClass(), cut);
}

bool CLVContinuousBezier::acceptsDropVertex(Index index) const
{
    // Three elements are a start and two segments with a single joint; at least three segments are
    // required before a vertex may go.
    return CLVBezier::acceptsDropVertex(index) && path().elementCount() > 3;
}

GraphicsColor CLVContinuousBezier::graphicHandleColor() const
{
    // "CLV_Bezier_Handle".
    constexpr Index kThemeContinuousVertexHandle = 8;
    return documentServices().theme.color(kThemeContinuousVertexHandle, windowIsMain());
}

bool CLVContinuousBezier::acceptsConvertToFilledShape() const
{
    return lineAcceptsConvertToFilledShape(*this);
}

bool CLVContinuousBezier::supportsDimensionReport(std::int32_t kind)
{
    // dimensionReport builds only kReportBezier itself; kReportCenter is accepted here but
    // answered by the base class.
    return kind == kReportBezier || kind == kReportCenter || CLVBezier::supportsDimensionReport(kind);
}

// Reports the vertex that the index falls on: its x and y first, then handle lengths and a slope,
// or the extent of a straight segment. Whatever it does not handle goes to the base class.
std::optional<std::vector<CLVReportInfo>> CLVContinuousBezier::dimensionReport(std::int32_t kind, Index index,
                                                                               const CLVConnectorSpec *spec)
{
    if (kind != kReportBezier || !spec || spec->connectorResolution() == 0)
        return CLVBezier::dimensionReport(kind, index, spec);
    // At least 1, so that the remainder and the division below cannot divide by zero.
    const Index divisor = std::max<Index>(spec->segmentDivisor(), 1);
    const BezierPath &p = path();
    const Index n = p.elementCount();
    // Only multiples of the divisor stand for a vertex. With a divisor of 4, the indexes 0, 4 and
    // 8 are vertices 0, 1 and 2, and index 5 goes to the base class.
    if (index % divisor != 0 || n < 2)
        return CLVBezier::dimensionReport(kind, index, spec);
    const Index d = index / divisor;
    std::vector<CLVReportInfo> items;
    auto position = [&items](Point point) {
        items.push_back(CLVReportInfo::reportWithXValue(point.x));
        items.push_back(CLVReportInfo::reportWithYValue(point.y));
    };
    // Segment d starts at vertex d, so the last vertex starts none and is read as the end of the
    // segment before it. With three elements, vertex 2 is the end of segment 1, and its only
    // handle is that segment's second control point.
    if (d >= n - 1) {
        const CLVBezSegment last(p, d - 1);
        position(last.end());
        items.push_back(CLVReportInfo::reportWithLength(pointDistance(last.end(), last.control2())));
        appendContinuousSlope(items, last.end(), last.control2());
        return items;
    }
    const CLVBezSegment segment(p, d);
    const Point s = segment.start();
    position(s);
    // The first vertex has only an outgoing handle, so one length and one slope follow its
    // position.
    if (d == 0) {
        items.push_back(CLVReportInfo::reportWithLength(pointDistance(segment.control1(), s)));
        appendContinuousSlope(items, s, segment.control1());
    } else if (segment.curved()) {
        // An inner vertex has a handle on either side: the incoming one belongs to the previous
        // segment and is listed first. Only the outgoing one supplies the slope.
        const CLVBezSegment before(p, d - 1);
        items.push_back(CLVReportInfo::reportWithLength(pointDistance(s, before.control2())));
        items.push_back(CLVReportInfo::reportWithLength(pointDistance(s, segment.control1())));
        appendContinuousSlope(items, s, segment.control1());
    } else {
        // A straight segment has no handles, so its extent is reported instead. From (0,0) to
        // (30,-40) that is the signed pair 30 and -40; from (0,0) to (-30,0) it is the single
        // length 30.
        const double dx = segment.end().x - s.x;
        const double dy = segment.end().y - s.y;
        if (std::abs(dx) > kContinuousSlopeMinimumRun && std::abs(dy) > kContinuousSlopeMinimumRun) {
            items.push_back(CLVReportInfo::reportWithDeltaX(dx));
            items.push_back(CLVReportInfo::reportWithDeltaY(dy));
        } else {
            // Reached when at least one run is negligible, so the other is the length, given
            // without its sign.
            items.push_back(CLVReportInfo::reportWithLength(std::abs(dx) > kContinuousSlopeMinimumRun ? std::abs(dx)
                                                                                                      : std::abs(dy)));
        }
    }
    return items;
}

} // namespace velloran
