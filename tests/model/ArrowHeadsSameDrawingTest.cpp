// The shorter ways the heads are drawn give what the plain computations give: the line under the
// heads walked segment by segment against the walk over a whole list of segments, compared as
// paths and as pixels, for every form, offsets that shorten, lengthen or outrun the path, and
// custom shapes at one end.
#include "BezierTestSupport.h"
#include "attributes/CLVMutableArrow.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "model/path/ArrowHeads.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace velloran {
namespace {

using test::bezierTestPath;

// --- the line under the heads, walked over a list of every segment ----------------------------

bool plainIsJump(const CLVBezSegment &segment) { return !segment.lineSeg() && !segment.curved(); }

bool plainExtendable(const CLVBezSegment &segment)
{
    return segment.segValid() && !segment.closeSeg() && !plainIsJump(segment);
}

Point plainExtendedStart(const CLVBezSegment &segment, double length)
{
    double angle = 0;
    segment.loadTangent(&angle, 0);
    return {segment.start().x - length * std::cos(angle), segment.start().y - length * std::sin(angle)};
}

Point plainExtendedEnd(const CLVBezSegment &segment, double length)
{
    double angle = 0;
    segment.loadTangent(&angle, 1);
    return {segment.end().x + length * std::cos(angle), segment.end().y + length * std::sin(angle)};
}

CLVBezSegmentPtr plainStraight(Point from, Point to)
{
    auto segment = std::make_shared<CLVBezSegment>();
    segment->setStart(from);
    segment->setEnd(to);
    segment->setLineSeg(true);
    segment->setSegValid(true);
    segment->setLinearControls();
    return segment;
}

BezierPath plainRelief(const CLVArrow &arrow, const BezierPath &path, const CLVGraphicStyle &hostStyle)
{
    if (arrow.referenceArrow() != kReferenceArrowRelief || !(arrow.arrowAtFrontEnd() || arrow.arrowAtBackEnd()))
        return path;
    std::optional<CLVBezSegmentList> found = bezSegmentsOfPath(path);
    if (!found || found->empty())
        return path;
    CLVBezSegmentList segments = std::move(*found);
    const double w = path.lineWidth();
    const LineCap cap = path.lineCapStyle();
    const double v = arrowLineWidthFor(arrow, hostStyle);
    if (arrow.arrowAtFrontEnd()) {
        const double r = arrowReliefFor(arrow, arrow.arrowForm(), w, v, ArrowPosition::Start, cap);
        if (r > 0) {
            double before = 0;
            std::size_t k = 0;
            for (;; ++k) {
                if (k == segments.size())
                    return path;
                CLVBezSegment &segment = *segments[k];
                if (!segment.segValid() || segment.closeSeg() || plainIsJump(segment))
                    return path;
                if (before + distanceBetweenPoints(segment.start(), segment.end()) > r
                    || before + segment.segmentLength() > r) {
                    segment.peelForward(r - before, segment.start());
                    break;
                }
                before += segment.segmentLength();
            }
            segments.erase(segments.begin(), segments.begin() + std::ptrdiff_t(k));
        } else if (r < 0) {
            const CLVBezSegment &first = *segments.front();
            if (!plainExtendable(first))
                return path;
            segments.insert(segments.begin(), plainStraight(plainExtendedStart(first, -r), first.start()));
        }
    }
    if (arrow.arrowAtBackEnd() && !segments.empty()) {
        const double r = arrowReliefFor(arrow, arrow.arrowForm(), w, v, ArrowPosition::End, cap);
        if (r > 0) {
            double before = 0;
            std::size_t kept = segments.size();
            for (;;) {
                if (kept == 0)
                    return path;
                CLVBezSegment &segment = *segments[kept - 1];
                if (!segment.segValid() || segment.closeSeg() || plainIsJump(segment))
                    return path;
                if (before + distanceBetweenPoints(segment.start(), segment.end()) > r
                    || before + segment.segmentLength() > r) {
                    segment.peelBack(r - before, segment.end());
                    break;
                }
                before += segment.segmentLength();
                --kept;
            }
            segments.resize(kept);
        } else if (r < 0) {
            const CLVBezSegment &last = *segments.back();
            if (!plainExtendable(last))
                return path;
            segments.push_back(plainStraight(last.end(), plainExtendedEnd(last, -r)));
        }
    }
    BezierPath adjusted;
    for (const CLVBezSegmentPtr &segment : segments)
        segment->appendToPath(adjusted);
    adjusted.setLineWidth(path.lineWidth());
    adjusted.setLineCapStyle(path.lineCapStyle());
    adjusted.setLineJoinStyle(path.lineJoinStyle());
    adjusted.setMiterLimit(path.miterLimit());
    adjusted.setWindingRule(path.windingRule());
    return adjusted;
}

QImage strokedAlone(const BezierPath &line)
{
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    GraphicsContext context(image, 1);
    context.setColor(GraphicsColor{0, 0, 0, 1});
    context.strokePath(line);
    context.finish();
    return image;
}

TEST(ArrowHeadsSameDrawing, theLineUnderTheHeadsIsTheListWalksLine)
{
    // One curve, short segments the walks run over, a quadratic, a line shorter than the heads,
    // and paths the list walk alone takes (closed, two subpaths).
    const char *paths[] = {
        "M10,10 C70,18 30,4 50,24",
        "M10,40 L12,41 L13,43 L40,60 C50,70 60,50 70,60 L71,61 L72,61",
        "M5,5 Q60,70 100,10",
        "M20,20 L23,22",
        "M10,10 L60,10 L60,50 Z",
        "M10,10 L50,10 M60,20 L100,60",
    };
    BezierPath wedge;
    wedge.moveTo({0, 0});
    wedge.lineTo({-4, 2});
    wedge.lineTo({-4, -2});
    wedge.closePath();
    CLVArrowShape custom(wedge, QString(), false);
    custom.setOnArrowShape(true);

    CLVMutableGraphicStyle host;
    host.setDrawsLine(true);
    int compared = 0;
    int changed = 0;
    for (const char *text : paths) {
        for (std::int32_t form = 0; form < kArrowFormCount; ++form) {
            // Plain; a long offset that outruns short paths; a negative one that lengthens the
            // line; a custom start head beside a more negative offset; heads at one end only.
            for (int variant = 0; variant < 5; ++variant) {
                SCOPED_TRACE(testing::Message() << text << " form " << form << " variant " << variant);
                CLVMutableArrow arrow;
                arrow.setArrowForm(form);
                arrow.setArrowAtFrontEnd(variant != 4);
                arrow.setArrowAtBackEnd(true);
                arrow.setArrowSize(6 + variant);
                if (variant == 1)
                    arrow.setArrowOffset(30);
                if (variant == 2)
                    arrow.setArrowOffset(-4);
                // The start lengthened and the end shortened, on short paths past its end.
                if (variant == 3) {
                    arrow.setArrowOffset(-6.2);
                    arrow.setStartArrowShape(custom);
                }
                host.setLineWidth(variant == 2 || variant == 3 ? 3 : 1);
                host.setLineCapStyle(variant == 2 || variant == 3 ? LineCap::Round : LineCap::Butt);
                BezierPath path = bezierTestPath(text);
                host.applyStyleToBezier(path, 0);
                const BezierPath expected = plainRelief(arrow, path, host);
                const BezierPath line = adjustReliefWithPath(arrow, path, host);
                EXPECT_TRUE(line == expected);
                if (form % 7 == variant) {
                    EXPECT_EQ(strokedAlone(line), strokedAlone(expected));
                }
                ++compared;
                changed += line == path ? 0 : 1;
            }
        }
    }
    // The table reaches both kinds of answer.
    EXPECT_GT(changed, compared / 3);
    EXPECT_LT(changed, compared);
}

// --- the heads' outlines, as the code before the shortcuts made them -------------------------

// Every bit of every point and every element kind, folded into one number.
std::uint64_t outlineDigest(const BezierPath &path, std::uint64_t digest)
{
    const auto fold = [&digest](std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            digest ^= (word >> (8 * i)) & 0xff;
            digest *= 1099511628211ULL;
        }
    };
    for (Index i = 0; i < path.elementCount(); ++i) {
        fold(std::uint64_t(path.elementAt(i)));
        for (const Point p : path.elementPoints(i)) {
            fold(std::bit_cast<std::uint64_t>(p.x));
            fold(std::bit_cast<std::uint64_t>(p.y));
        }
    }
    fold(0xfeed);
    return digest;
}

TEST(ArrowHeadsSameDrawing, everyFormsOutlineKeepsEveryBit)
{
    // The digest of the outlines below as they were made before any form skipped the points it
    // does not use: every form at four angles, three sizes and two pitches, with and without the
    // mitred diode tip, at two line widths.
    constexpr std::uint64_t kDigestBefore = 0xe69f4df731660b3dULL;
    std::uint64_t digest = 14695981039346656037ULL;
    for (std::int32_t form = 0; form < kArrowFormCount; ++form) {
        for (const double angle : {0.0, 0.7853981633974483, 2.5, -1.9}) {
            for (const double size : {6.0, 9.5, 0.3}) {
                for (const double pitch : {160.0, 135.0}) {
                    CLVMutableArrow arrow;
                    arrow.setArrowForm(form);
                    arrow.setArrowSize(size);
                    arrow.setArrowPitchInDegrees(pitch);
                    for (const bool miter : {false, true})
                        for (const double width : {1.0, 2.5})
                            digest = outlineDigest(arrowHeadAt(arrow, {3.25, -7.5}, angle, ArrowPosition::End, width, miter),
                                                   digest);
                }
            }
        }
    }
    EXPECT_EQ(digest, kDigestBefore) << std::hex << digest;
}

} // namespace
} // namespace velloran
