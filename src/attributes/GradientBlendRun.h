// The run of strips that paints one blend sector (ConicBlend, RadialBlend) from its centre
// outwards, shared by the drawing and the SVG output.
#pragma once

#include "attributes/GradientGeometry.h"

namespace velloran {

// The run of strips that paints one blend sector from its centre outwards: as many strips as
// conicBlendStripCount gives, each as wide as the sector's chord, stepping along the direction
// from the centre to the middle of the sector's rim, out to the walk radius (the farther rim
// point, or the corner when the rim turns one).
class GradientBlendRun {
public:
    GradientBlendRun(const GradientSector &sector, Point centre, double chord);
    [[nodiscard]] int strips() const { return strips_; }
    // Strip j (0 at the centre) into the path, emptied first.
    void buildStrip(int j, BezierPath &strip) const;

private:
    Point centre_;
    Point along_;
    Point side_;
    double length_ = 0;
    int strips_ = 0;
};

} // namespace velloran
