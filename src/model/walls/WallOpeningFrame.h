// The opening a door, window or bay window leaves in its band, and the frame its pieces are
// drawn in: for the centre line from s to e of length L and half thickness h, the direction u
// along the wall, n the unit normal towards the left face, the opening a = L - 2h - 2 fA L
// (fA the settings' approach fraction; not bounded below, so a short one folds back) and its
// corners: AL, BL on the left face, AR, BR on the right face, A towards the start.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CLVWallSpec;

struct WallOpeningFrame {
    Point s;
    Point e;
    double h = 0;
    double theta = 0;
    Point u;
    Point n;
    double length = 0;
    double across = 0;
    double solid = 0;
    Point AL;
    Point BL;
    Point AR;
    Point BR;

    // The opening's width for a wall of that length and half thickness.
    [[nodiscard]] static double acrossLengthWithFullLength(const CLVWallSpec &spec, double fullLength,
                                                           double halfWallThickness);
    [[nodiscard]] static WallOpeningFrame make(const CLVWallSpec &spec, Point start, Point end,
                                               double halfWallThickness);
    // The unit vector of direction phi.
    [[nodiscard]] static Point direction(double phi);
};

} // namespace velloran
