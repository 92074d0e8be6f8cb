// The segments that draw one crossover each. A jumper spans the gap cut out of a path at a
// crossing, from S (where the line stops) to E (where it resumes), and appends its own drawing
// to the rebuilt stroke: a hump, a hop, two dashes, bars, breaks, a ring or a square. The two
// overlay styles (Dot, Square) are not put into the stroke; they fill a mark over the crossing.
//
// The canvas is y-down: n = u(θ + π/2) points to the right of the direction of travel as the
// user sees it, so a positive perpendicular distance rises to the path's right.
#pragma once

#include "geometry/CLVBezSegment.h"

#include <cstdint>
#include <memory>

namespace velloran {

class CLVJumperSeg;
using CLVJumperSegPtr = std::shared_ptr<CLVJumperSeg>;

// "Open": the path is simply interrupted.
class CLVJumperSeg : public CLVBezSegment {
public:
    CLVJumperSeg();
    CLVJumperSeg(const CLVJumperSeg &other);

    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    void appendToPath(BezierPath &path) const override;

    [[nodiscard]] bool jumperSeg() const { return jumperSeg_; }
    // The style's height; signed for the N, S and Z breaks.
    [[nodiscard]] double heightJumperSeg() const { return height_; }
    void setHeightJumperSeg(double height) { height_ = height; }
    // The signed offset of the humped styles' control points.
    [[nodiscard]] double perpendicularDistance() const { return perpendicular_; }
    void setPerpendicularDistance(double distance) { perpendicular_ = distance; }

    // Fills the overlay mark with the current colour: only the Dot and Square jumpers have one,
    // and answer it here (empty for every other jumper).
    [[nodiscard]] virtual BezierPath overlayFill() const;

    // Direction from S to E and back, radians in [0, 2π); 0 when the points (nearly) coincide.
    [[nodiscard]] double theta() const;
    [[nodiscard]] double thetaBack() const;
    [[nodiscard]] Point midPoint() const;
    [[nodiscard]] double chord() const;

protected:
    // A move to S when the path has no elements yet.
    void moveIfEmpty(BezierPath &path) const;
    // The rectangle around the points.
    [[nodiscard]] static Rect boundsOfPoints(std::initializer_list<Point> points);
    // The corners of the square of side H centred on M, turned by θ.
    [[nodiscard]] Rect turnedSquareBounds() const;
    [[nodiscard]] Rect squareAroundMid() const;

    bool jumperSeg_ = true;
    double height_ = 0;
    double perpendicular_ = 0;
};

// "Jumper": a cubic hump through two raised control points.
class CLVJumpJumperSeg : public CLVJumperSeg {
public:
    using CLVJumperSeg::CLVJumperSeg;
    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    void appendToPath(BezierPath &path) const override;
    [[nodiscard]] Rect quickSegBounds() const override;
};

// "Bridge" (sloped sides) and "Hop" (upright sides): a polyline through the control points.
class CLVHopJumperSeg : public CLVJumpJumperSeg {
public:
    using CLVJumpJumperSeg::CLVJumpJumperSeg;
    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    void appendToPath(BezierPath &path) const override;
};

// "Dash": two short dashes continue the line across the gap.
class CLVDashJumperSeg : public CLVJumperSeg {
public:
    using CLVJumperSeg::CLVJumperSeg;
    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    void appendToPath(BezierPath &path) const override;
};

// "Bar": a bar of length H across each side of the gap.
class CLVBarOpenJumperSeg : public CLVJumperSeg {
public:
    CLVBarOpenJumperSeg();
    using CLVJumperSeg::CLVJumperSeg;
    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    void appendToPath(BezierPath &path) const override;
    [[nodiscard]] Rect quickSegBounds() const override;
};

// "Break": a short stroke across each side with two arms at 45 degrees pointing away.
class CLVBreakJumperSeg : public CLVBarOpenJumperSeg {
public:
    using CLVBarOpenJumperSeg::CLVBarOpenJumperSeg;
    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    void appendToPath(BezierPath &path) const override;
    [[nodiscard]] Rect quickSegBounds() const override;

private:
    struct Arms {
        Point startArm1, startFoot1, startFoot2, startArm2;
        Point endArm1, endFoot1, endFoot2, endArm2;
    };
    [[nodiscard]] Arms arms() const;
};

// "N Break": up on one side, across, down on the other.
class CLVNBreakJumperSeg : public CLVBarOpenJumperSeg {
public:
    using CLVBarOpenJumperSeg::CLVBarOpenJumperSeg;
    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    void appendToPath(BezierPath &path) const override;
    [[nodiscard]] Rect quickSegBounds() const override;
};

// "S Break": one cubic swinging to both sides.
class CLVSBreakJumperSeg : public CLVBarOpenJumperSeg {
public:
    using CLVBarOpenJumperSeg::CLVBarOpenJumperSeg;
    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    void appendToPath(BezierPath &path) const override;
    [[nodiscard]] Rect quickSegBounds() const override;

private:
    [[nodiscard]] std::pair<Point, Point> controls() const;
};

// "Z Break": two strokes at 60 degrees joined across the gap.
class CLVZBreakJumperSeg : public CLVBarOpenJumperSeg {
public:
    using CLVBarOpenJumperSeg::CLVBarOpenJumperSeg;
    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    void appendToPath(BezierPath &path) const override;
    [[nodiscard]] Rect quickSegBounds() const override;

private:
    [[nodiscard]] std::pair<Point, Point> corners() const;
};

// "Eye": a ring of diameter H around the crossing.
class CLVEyeJumperSeg : public CLVJumperSeg {
public:
    using CLVJumperSeg::CLVJumperSeg;
    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    void appendToPath(BezierPath &path) const override;
    [[nodiscard]] Rect quickSegBounds() const override;
};

// "Block": a square of side H around the crossing, parallel to the canvas axes.
class CLVBlockJumperSeg : public CLVEyeJumperSeg {
public:
    using CLVEyeJumperSeg::CLVEyeJumperSeg;
    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    void appendToPath(BezierPath &path) const override;
};

// "Dot": a filled circle of diameter H over the crossing.
class CLVConnectorJumperSeg : public CLVJumperSeg {
public:
    using CLVJumperSeg::CLVJumperSeg;
    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    [[nodiscard]] Rect quickSegBounds() const override;
    [[nodiscard]] BezierPath overlayFill() const override;
};

// "Square": a filled square of side H over the crossing.
class CLVSquareJumperSeg : public CLVConnectorJumperSeg {
public:
    using CLVConnectorJumperSeg::CLVConnectorJumperSeg;
    [[nodiscard]] CLVBezSegmentPtr copy() const override;
    [[nodiscard]] BezierPath overlayFill() const override;
};

} // namespace velloran
