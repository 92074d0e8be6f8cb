/*
 * Derives the opening from the wall's two end points in one pass, angle first, then axes, lengths
 * and corners; later assignments read fields set by earlier ones, so their order matters.
 */
#include "model/walls/WallOpeningFrame.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/walls/CLVWallSpec.h"

#include <cmath>

namespace velloran {

double WallOpeningFrame::acrossLengthWithFullLength(const CLVWallSpec &spec, double fullLength, double halfWallThickness)
{
    return fullLength - 2 * halfWallThickness - 2 * spec.windowApproachFraction() * fullLength;
}

Point WallOpeningFrame::direction(double phi)
{
    return Point{std::cos(phi), std::sin(phi)};
}

WallOpeningFrame WallOpeningFrame::make(const CLVWallSpec &spec, Point start, Point end, double halfWallThickness)
{
    WallOpeningFrame f;
    f.s = start;
    f.e = end;
    f.h = halfWallThickness;
    f.theta = angleBetweenPoints(start, end);
    f.u = direction(f.theta);
    // A quarter turn of u: at theta 0, u is (1, 0) and n is (0, -1), which puts the left face at
    // the smaller y.
    f.n = Point{std::sin(f.theta), -std::cos(f.theta)};
    f.length = distanceBetweenPoints(start, end);
    f.across = acrossLengthWithFullLength(spec, f.length, halfWallThickness);
    // Half of what the opening leaves goes to each end, keeping it centred: length 100, half
    // thickness 5 and fraction 0.1 give across 70 and solid 15.
    f.solid = (f.length - f.across) * 0.5;
    f.AL = start + f.u * f.solid + f.n * f.h;
    f.BL = f.AL + f.u * f.across;
    f.AR = start + f.u * f.solid - f.n * f.h;
    f.BR = f.AR + f.u * f.across;
    return f;
}

} // namespace velloran
