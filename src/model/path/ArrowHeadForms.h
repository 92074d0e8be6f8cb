// The table of the 35 standard arrow-head forms: one row per form code, in code order, saying
// which of the head's construction points the form uses and holding the builder that appends its
// outline. appendArrowHead (ArrowHeads.cpp) works out the frame of a head, only the points its
// form's row asks for, and hands it to the row; it does nothing else per form, so a form's
// outline is read and changed in its row alone.
//
// Every builder starts its outline with a move-to, so appending a head's elements to a path
// makes the same path as appending a head made apart. A builder writes either into a path or
// straight into the painter's form of an outline; the forms made of a path's own arcs and ovals
// (pathShapes) are always built into a path, which the outline then takes whole.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <span>

namespace velloran {

class BezierPath;
class CLVArrow;
class GraphicsOutline;

// A head's construction, with its tip T pointing along the angle a (radians, out of the path):
// u along the head and n across it; the wedge's corners Q1 and Q2 at the pitch either side, and
// their mirror images through the tip Q1m and Q2m; the notch M; b, half the bar across the tip;
// F, the feathers' base. A point the form's row does not ask for is left at the tip (the
// corners) or built from a zero length (the notch, the bar), exactly as every form saw it when
// the construction was one function.
struct ArrowHeadFrame {
    const CLVArrow &arrow;
    Point T;
    double a;
    // The arrow's size and pitch (degrees), the angle in degrees and the heads' line width.
    double S;
    double P;
    double degA;
    double W;
    // The diode forms draw their tip back so that a mitred corner ends on the path's end.
    bool miterTip;
    Point u;
    Point n;
    // The directions of the wedge's sides, radians.
    double a1;
    double a2;
    Point Q1;
    Point Q2;
    Point Q1m;
    Point Q2m;
    Point M;
    double b;
    Point F;
};

struct ArrowHeadForm {
    using PathBuilder = void (*)(BezierPath &path, const ArrowHeadFrame &head);
    using OutlineBuilder = void (*)(GraphicsOutline &outline, const ArrowHeadFrame &head);

    std::int32_t form;
    // The construction points the builder reads: the wedge's corners (else they stay at the tip),
    // the notch and the bar.
    bool wedge;
    bool notch;
    bool bar;
    // Built with the arcs and ovals of a path.
    bool pathShapes;
    PathBuilder toPath;
    OutlineBuilder toOutline;
};

// The rows, one per form code from 0 to kArrowFormCount - 1, each at the index of its code.
[[nodiscard]] std::span<const ArrowHeadForm> arrowHeadForms();
// The row of the form code; none for a code outside the table.
[[nodiscard]] const ArrowHeadForm *arrowHeadForm(std::int32_t form);

} // namespace velloran
