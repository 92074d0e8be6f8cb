// The rectangles whose corners are drawn otherwise than round: cut straight across, notched
// square, or hollowed by a concave quarter-round. They keep the radius rectangles' model
// (model/shapes/rounded): the radii are their corner sizes, stored, copied, limited, edited by the
// radius knobs and shown by the details drawer as there; they add no stored key. Each outline is
// built with the radii fitted to the frame for the build only, and a corner of size 0 adds no
// segment.
//
// - CLVCutCornerRect, CLVKnotchRect, CLVInvRadiusRect: four corners, each its own size.
// - CLVUniformKnotchRect, CLVInvRoundedRect: one size for all four. The uniform notch's knob
//   snaps to the guidelines of the graphics on screen when the grid pair snaps to guidelines,
//   taking the size from the one axis a guide fixed, and sets no notch outside the frame (the
//   others keep their radius there).
// The bi-length octagon, the cut corners at one size, is the rounded rectangle's own
// (model/shapes/rounded/CLVBiOctagonRect.h).
//
// The cut and notched ones fillet as closed paths, turn into Bezier paths before a free rotation,
// offer their path's vertices and midpoints to snapping and are written to SVG as polygons; the
// inverted ones keep the radius rectangles' snapping and are written as paths.
#pragma once

#include "model/shapes/rounded/CLVRoundedRectangle.h"

namespace velloran {

#define VELLORAN_CORNER_RECT_CLASS(Kind, Base)                                                                    \
public:                                                                                                          \
    Kind() = default;                                                                                            \
    explicit Kind(const CLVGraphic &source) : Base(source) {}                                                    \
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();                                            \
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }          \
    void bezCreateWithRect(const Rect &rect) override;

// What the straight-cornered kinds answer beside their outline.
#define VELLORAN_STRAIGHT_CORNER_ANSWERS                                                                          \
    [[nodiscard]] bool acceptsFillet() const override { return true; }                                           \
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;              \
    [[nodiscard]] bool acceptsSmoothPath() const override { return true; }                                       \
    [[nodiscard]] const CLVGraphicClass *conversionClassForRotation() const override                             \
    {                                                                                                            \
        return &CLVBezier::staticGraphicClass();                                                                 \
    }                                                                                                            \
    [[nodiscard]] Index nSnappingPoints() const override { return midPointSnappingPoints(); }                    \
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override                                         \
    {                                                                                                            \
        return midPointSnappingPointAtIndex(index);                                                              \
    }                                                                                                            \
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &,                         \
                                               const CLVGraphic *callingGraphic) override                        \
    {                                                                                                            \
        return bestPathDistanceFromPoint(p, pointFound, callingGraphic, true);                                   \
    }                                                                                                            \
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return svgRepresentationPolygon(); }

class CLVCutCornerRect : public CLVRadiusRectangle {
    VELLORAN_CORNER_RECT_CLASS(CLVCutCornerRect, CLVRadiusRectangle)
    VELLORAN_STRAIGHT_CORNER_ANSWERS
    // The four cuts; the snapping lines are the four sides between the cuts, then the cuts, from
    // the stored radii.
    [[nodiscard]] Index orientSegments() const override { return 4; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index nSnappingLines() const override { return 8; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
};

class CLVKnotchRect : public CLVRadiusRectangle {
    VELLORAN_CORNER_RECT_CLASS(CLVKnotchRect, CLVRadiusRectangle)
    VELLORAN_STRAIGHT_CORNER_ANSWERS
};

class CLVInvRadiusRect : public CLVRadiusRectangle {
    VELLORAN_CORNER_RECT_CLASS(CLVInvRadiusRect, CLVRadiusRectangle)
    [[nodiscard]] bool acceptsSmoothPath() const override { return true; }
};

class CLVUniformKnotchRect : public CLVRoundedRectangle {
    VELLORAN_CORNER_RECT_CLASS(CLVUniformKnotchRect, CLVRoundedRectangle)
    VELLORAN_STRAIGHT_CORNER_ANSWERS
    // Knob 9 sets the notch from the pointer, snapped to guidelines when the grid pair snaps to
    // them; outside the frame it sets no notch. The frame knobs are the rounded rectangle's.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
};

class CLVInvRoundedRect : public CLVRoundedRectangle {
    VELLORAN_CORNER_RECT_CLASS(CLVInvRoundedRect, CLVRoundedRectangle)
    [[nodiscard]] bool acceptsSmoothPath() const override { return true; }
    // A general path, never a "rect" element.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return svgRepresentationBezier(); }
};

#undef VELLORAN_STRAIGHT_CORNER_ANSWERS
#undef VELLORAN_CORNER_RECT_CLASS

} // namespace velloran
