// Private to the brush placements: brush-space offsets of a brush path's points and the walk
// that turns each element of a brush path into one placed element of the work path.
#pragma once

#include "foundation/Angles.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <cmath>

namespace velloran {

// A brush path point measured in a frame: along from the frame's left edge, across from its
// horizontal mid-line.
struct BrushOffsets {
    double along = 0;
    double across = 0;
};

[[nodiscard]] inline BrushOffsets brushOffsetsInFrame(Point p, const Rect &frame)
{
    return {p.x - frame.minX(), p.y - frame.midY()};
}

[[nodiscard]] inline BrushOffsets brushOffsetsBetween(BrushOffsets a, BrushOffsets b, double fraction)
{
    return {a.along + (b.along - a.along) * fraction, a.across + (b.across - a.across) * fraction};
}

// The base point moved by `across` along the direction turned by a quarter turn; a degenerate
// direction (0) moves it along +y.
[[nodiscard]] inline Point placedAcross(Point base, double direction, double across)
{
    const double normal = normalizeAngle(direction + kPi / 2);
    return {base.x + across * std::cos(normal), base.y + across * std::sin(normal)};
}

// Each element of the brush path, placed point by point by `place` (brush offsets to a document
// point), appended to the work path. With bendLines a line (one that does not start a subpath
// after a close) becomes the cubic with its controls at its thirds, so that it follows a curved
// host; a quadratic becomes its cubic, whose controls are placed like any other.
template <class Place>
void walkBrushPathElements(BezierPath &work, const BezierPath &brushPath, const Rect &frame, bool bendLines,
                           Place &&place)
{
    const Index count = brushPath.elementCount();
    const bool bends = bendLines && count > 1;
    BrushOffsets previous;
    bool afterClose = false;
    Point points[3];
    for (Index i = 0; i < count; ++i) {
        const PathElement kind = brushPath.elementAt(i, points);
        switch (kind) {
        case PathElement::MoveTo:
            previous = brushOffsetsInFrame(points[0], frame);
            work.moveTo(place(previous));
            break;
        case PathElement::LineTo: {
            const BrushOffsets to = brushOffsetsInFrame(points[0], frame);
            if (bends && !afterClose)
                work.curveTo(place(to), place(brushOffsetsBetween(previous, to, 1.0 / 3)),
                             place(brushOffsetsBetween(previous, to, 2.0 / 3)));
            else
                work.lineTo(place(to));
            previous = to;
            break;
        }
        case PathElement::CurveTo: {
            const BrushOffsets to = brushOffsetsInFrame(points[2], frame);
            work.curveTo(place(to), place(brushOffsetsInFrame(points[0], frame)),
                         place(brushOffsetsInFrame(points[1], frame)));
            previous = to;
            break;
        }
        case PathElement::QuadraticCurveTo: {
            const BrushOffsets control = brushOffsetsInFrame(points[0], frame);
            const BrushOffsets to = brushOffsetsInFrame(points[1], frame);
            work.curveTo(place(to), place(brushOffsetsBetween(previous, control, 2.0 / 3)),
                         place(brushOffsetsBetween(to, control, 2.0 / 3)));
            previous = to;
            break;
        }
        case PathElement::ClosePath:
            work.closePath();
            break;
        }
        afterClose = kind == PathElement::ClosePath;
    }
}

} // namespace velloran
