// Builders and independent references for the segment tests: references are computed here by
// brute force (dense sampling, tiny steps), never through the code under test.
#pragma once

#include "geometry/CLVBezSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace velloran::segtest {

// Control-point distance of a cubic quarter circle of radius 1; its largest radial error is
// about 2.7e-4 of the radius.
inline constexpr double kQuarterKappa = 0.5522847498307936;
inline constexpr double kQuarterCircleRadialError = 2.8e-4;

inline CLVBezSegmentPtr cubic(Point p0, Point c1, Point c2, Point p3)
{
    auto s = std::make_shared<CLVBezSegment>();
    s->setStart(p0);
    s->setControl1(c1);
    s->setControl2(c2);
    s->setEnd(p3);
    s->setCubicSeg(true);
    s->setSegValid(true);
    return s;
}

inline CLVBezSegmentPtr quad(Point p0, Point c, Point p2)
{
    auto s = std::make_shared<CLVBezSegment>();
    s->setStart(p0);
    s->setControl1(c);
    s->setEnd(p2);
    s->setQuadSeg(true);
    s->setSegValid(true);
    return s;
}

inline CLVBezSegmentPtr line(Point p0, Point p1)
{
    auto s = std::make_shared<CLVBezSegment>();
    s->setStart(p0);
    s->setEnd(p1);
    s->setLineSeg(true);
    s->setSegValid(true);
    return s;
}

// The cubic quarter circle around `center` from angle a0 to a0 + pi/2 (counter-clockwise in
// y-down coordinates means towards +y).
inline CLVBezSegmentPtr quarterArc(Point center, double radius, double a0)
{
    const double a1 = a0 + std::numbers::pi / 2;
    const Point p0{center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)};
    const Point p3{center.x + radius * std::cos(a1), center.y + radius * std::sin(a1)};
    const double k = kQuarterKappa * radius;
    const Point c1{p0.x - k * std::sin(a0), p0.y + k * std::cos(a0)};
    const Point c2{p3.x + k * std::sin(a1), p3.y - k * std::cos(a1)};
    return cubic(p0, c1, c2, p3);
}

// The point by its Bernstein definition, written out independently of the library.
inline Point referencePoint(const CLVBezSegment &s, double t)
{
    const double u = 1 - t;
    if (s.quadSeg())
        return u * u * s.start() + 2 * t * u * s.control1() + t * t * s.end();
    if (s.cubicSeg())
        return u * u * u * s.start() + 3 * t * u * u * s.control1() + 3 * t * t * u * s.control2()
            + t * t * t * s.end();
    return u * s.start() + t * s.end();
}

// Arc length over [t0, t1] by a fine chord sum (error far below the tolerances tested).
inline double referenceLength(const CLVBezSegment &s, double t0 = 0, double t1 = 1, int steps = 200000)
{
    double sum = 0;
    Point prev = referencePoint(s, t0);
    for (int i = 1; i <= steps; ++i) {
        const Point next = referencePoint(s, t0 + (t1 - t0) * i / steps);
        sum += std::hypot(next.x - prev.x, next.y - prev.y);
        prev = next;
    }
    return sum;
}

struct NearestReference {
    double distance;
    double t;
};

// Nearest point by dense sampling, then golden-section refinement around the best sample.
inline NearestReference referenceNearest(const CLVBezSegment &s, Point p)
{
    const int samples = 20000;
    const auto dist = [&](double t) {
        const Point q = referencePoint(s, t);
        return std::hypot(q.x - p.x, q.y - p.y);
    };
    int best = 0;
    double bestD = dist(0);
    for (int i = 1; i <= samples; ++i) {
        const double d = dist(double(i) / samples);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    double lo = std::max(0.0, (best - 1.0) / samples), hi = std::min(1.0, (best + 1.0) / samples);
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 100; ++i) {
        const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
        if (dist(a) < dist(b))
            hi = b;
        else
            lo = a;
    }
    const double t = (lo + hi) / 2;
    return {std::min(dist(t), bestD), t};
}

inline double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline void expectPointNear(Point actual, Point expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "y " << actual.y << " vs " << expected.y;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "x " << actual.x << " vs " << expected.x;
}

// A piece reproduces the segment over [t0, t1] when its points at u match the segment's
// points at t0 + u (t1 - t0).
inline void expectReproduces(const CLVBezSegment &piece, const CLVBezSegment &whole, double t0, double t1,
                             double tolerance = 1e-9)
{
    for (int i = 0; i <= 8; ++i) {
        const double u = i / 8.0;
        SCOPED_TRACE(testing::Message() << "u = " << u);
        expectPointNear(piece.evalAtPercentAlong(u), referencePoint(whole, t0 + u * (t1 - t0)), tolerance);
    }
}

// Random cubics in a 200-point square, seeded per test so that failures reproduce.
class RandomCubics {
public:
    explicit RandomCubics(unsigned seed) : engine_(seed), coordinate_(0.0, 200.0) {}
    CLVBezSegmentPtr next()
    {
        const auto p = [this] { return Point{coordinate_(engine_), coordinate_(engine_)}; };
        return cubic(p(), p(), p(), p());
    }
    Point point() { return {coordinate_(engine_), coordinate_(engine_)}; }

private:
    std::mt19937 engine_;
    std::uniform_real_distribution<double> coordinate_;
};

} // namespace velloran::segtest
