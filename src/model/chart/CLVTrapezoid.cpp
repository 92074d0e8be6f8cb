// The trapezoids and fixed parallelograms: outlines, the lean knob, flips and the stored lean.
#include "model/chart/CLVTrapezoid.h"

#include "model/chart/ChartShapeClasses.h"
#include "model/fillet/PathFillet.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/path/filled/FilledShapes.h"

#include <QCoreApplication>

#include <algorithm>

namespace velloran {

namespace {

// max(lo, min(hi, v)): the upper bound first, so that a reach shorter than nothing gives lo.
double trapezoidClamp(double v, double lo, double hi)
{
    // std::clamp would be undefined when hi lies below lo. With v 5, lo 0 and hi -1 the result
    // here is 0.
    return std::max(lo, std::min(hi, v));
}

// Tells whether the lean is a fraction of the width or of the height. The abstract form falls in
// the second group, but leanFromPoint returns before asking for it.
bool leansAlongWidth(TrapezoidForm form)
{
    switch (form) {
    case TrapezoidForm::Down:
    case TrapezoidForm::Up:
    case TrapezoidForm::BackParallelogram:
    case TrapezoidForm::OverParallelogram: return true;
    default: return false;
    }
}

bool isParallelogram(TrapezoidForm form)
{
    switch (form) {
    case TrapezoidForm::BackParallelogram:
    case TrapezoidForm::OverParallelogram:
    case TrapezoidForm::UpParallelogram:
    case TrapezoidForm::DownParallelogram: return true;
    default: return false;
    }
}

// Entry i answers flip code i + 1. The trapezoids follow a ring, code 3 going Down, Left, Up,
// Right and code 4 the other way. The parallelograms form pairs instead: codes 1 and 2 give the
// mirrored partner, 3 and 4 the one turned by a quarter.
const ChartFlipTable *trapezoidFlips(TrapezoidForm form)
{
    static const ChartFlipTable down{nullptr, &CLVUpTrapezoid::staticGraphicClass, &CLVLeftTrapezoid::staticGraphicClass,
                                     &CLVRightTrapezoid::staticGraphicClass, &CLVUpTrapezoid::staticGraphicClass};
    static const ChartFlipTable up{nullptr, &CLVDownTrapezoid::staticGraphicClass, &CLVRightTrapezoid::staticGraphicClass,
                                   &CLVLeftTrapezoid::staticGraphicClass, &CLVDownTrapezoid::staticGraphicClass};
    static const ChartFlipTable left{&CLVRightTrapezoid::staticGraphicClass, nullptr, &CLVUpTrapezoid::staticGraphicClass,
                                     &CLVDownTrapezoid::staticGraphicClass, &CLVRightTrapezoid::staticGraphicClass};
    static const ChartFlipTable right{&CLVLeftTrapezoid::staticGraphicClass, nullptr, &CLVDownTrapezoid::staticGraphicClass,
                                      &CLVUpTrapezoid::staticGraphicClass, &CLVLeftTrapezoid::staticGraphicClass};
    // A parallelogram turned by half is itself, which is why codes 1 and 2 coincide, as do 3 and
    // 4, and why code 5 has no class.
    static const ChartFlipTable back{&CLVHParallelogram::staticGraphicClass, &CLVHParallelogram::staticGraphicClass,
                                     &CLVUpParallelogram::staticGraphicClass, &CLVUpParallelogram::staticGraphicClass,
                                     nullptr};
    static const ChartFlipTable over{&CLVBParallelogram::staticGraphicClass, &CLVBParallelogram::staticGraphicClass,
                                     &CLVVParallelogram::staticGraphicClass, &CLVVParallelogram::staticGraphicClass,
                                     nullptr};
    static const ChartFlipTable upward{&CLVVParallelogram::staticGraphicClass, &CLVVParallelogram::staticGraphicClass,
                                       &CLVBParallelogram::staticGraphicClass, &CLVBParallelogram::staticGraphicClass,
                                       nullptr};
    static const ChartFlipTable downward{&CLVUpParallelogram::staticGraphicClass, &CLVUpParallelogram::staticGraphicClass,
                                         &CLVHParallelogram::staticGraphicClass, &CLVHParallelogram::staticGraphicClass,
                                         nullptr};
    switch (form) {
    case TrapezoidForm::Down: return &down;
    case TrapezoidForm::Up: return &up;
    case TrapezoidForm::Left: return &left;
    case TrapezoidForm::Right: return &right;
    case TrapezoidForm::BackParallelogram: return &back;
    case TrapezoidForm::OverParallelogram: return &over;
    case TrapezoidForm::UpParallelogram: return &upward;
    case TrapezoidForm::DownParallelogram: return &downward;
    case TrapezoidForm::None: break;
    }
    return nullptr;
}

} // namespace

const CLVGraphicClass &CLVTrapezoid::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        chartFamilyGraphicClass<CLVTrapezoid>("CLVTrapezoid", CLVRectGraphic::staticGraphicClass(), "Trapezoid");
    return graphicClass;
}

const CLVGraphicClass &CLVTrapezoid::graphicClass() const
{
    return staticGraphicClass();
}

VELLORAN_CHART_MEMBER_CLASS(CLVDownTrapezoid, CLVTrapezoid, "Down Trapezoid")
VELLORAN_CHART_MEMBER_CLASS(CLVUpTrapezoid, CLVTrapezoid, "Up Trapezoid")
VELLORAN_CHART_MEMBER_CLASS(CLVLeftTrapezoid, CLVTrapezoid, "Left Trapezoid")
VELLORAN_CHART_MEMBER_CLASS(CLVRightTrapezoid, CLVTrapezoid, "Right Trapezoid")
VELLORAN_CHART_MEMBER_CLASS(CLVBParallelogram, CLVDownTrapezoid, "Back Parallelogram")
VELLORAN_CHART_MEMBER_CLASS(CLVHParallelogram, CLVUpTrapezoid, "Over Parallelogram")
VELLORAN_CHART_MEMBER_CLASS(CLVUpParallelogram, CLVLeftTrapezoid, "Up Parallelogram")
VELLORAN_CHART_MEMBER_CLASS(CLVVParallelogram, CLVRightTrapezoid, "Down Parallelogram")

std::shared_ptr<CLVGraphic> CLVTrapezoid::copyWithZone() const
{
    // The lean is a field of this class, so it is set on top of the base copy. The copy's outline
    // is not rebuilt here.
    std::shared_ptr<CLVGraphic> copy = CLVRectGraphic::copyWithZone();
    if (auto *trapezoid = graphicOfKind<CLVTrapezoid>(copy.get()))
        trapezoid->lean_ = lean_;
    return copy;
}

// --- geometry --------------------------------------------------------------------------------------

std::vector<Point> CLVTrapezoid::trapezoidVertices(TrapezoidForm form, const Rect &r, double lean)
{
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    // Both offsets are taken, though each form uses only one. In a 200 x 100 frame at the origin
    // with lean 0.25, lw is 50 and Down gives (0,0), (200,0), (150,100), (50,100). Lean 0.5 brings
    // the last two together at (100,100), which makes a triangle.
    const double lw = lean * w;
    const double lh = lean * h;
    switch (form) {
    case TrapezoidForm::Down: return {{x, y}, {x + w, y}, {x + w - lw, y + h}, {x + lw, y + h}};
    case TrapezoidForm::Up: return {{x + lw, y}, {x + w - lw, y}, {x + w, y + h}, {x, y + h}};
    case TrapezoidForm::Left: return {{x + w, y}, {x + w, y + h}, {x, y + h - lh}, {x, y + lh}};
    case TrapezoidForm::Right: return {{x, y}, {x + w, y + lh}, {x + w, y + h - lh}, {x, y + h}};
    case TrapezoidForm::BackParallelogram: return {{x, y}, {x + w - lw, y}, {x + w, y + h}, {x + lw, y + h}};
    case TrapezoidForm::OverParallelogram: return {{x + lw, y}, {x + w, y}, {x + w - lw, y + h}, {x, y + h}};
    case TrapezoidForm::UpParallelogram: return {{x, y + lh}, {x + w, y}, {x + w, y + h - lh}, {x, y + h}};
    case TrapezoidForm::DownParallelogram: return {{x, y}, {x + w, y + lh}, {x + w, y + h}, {x, y + h - lh}};
    case TrapezoidForm::None: break;
    }
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

Point CLVTrapezoid::trapezoidKnobPoint(TrapezoidForm form, const Rect &r, double lean)
{
    const double x = r.minX();
    const double y = r.minY();
    // The knob sits on the corner that the lean moves away from the frame's left or top end, so
    // these cases must agree with trapezoidVertices. Down at lean 0.25 in a 200 x 100 frame at the
    // origin gives (50,100), its fourth vertex.
    switch (form) {
    case TrapezoidForm::Down:
    case TrapezoidForm::BackParallelogram: return {x + lean * r.width(), r.maxY()};
    case TrapezoidForm::Up:
    case TrapezoidForm::OverParallelogram: return {x + lean * r.width(), y};
    case TrapezoidForm::Left:
    case TrapezoidForm::UpParallelogram: return {x, y + lean * r.height()};
    case TrapezoidForm::Right:
    case TrapezoidForm::DownParallelogram: return {r.maxX(), y + lean * r.height()};
    case TrapezoidForm::None: break;
    }
    return r.origin;
}

// The inverse of trapezoidKnobPoint: only the coordinate along the leaning edge counts, and the
// result is held within the limits of the form.
double CLVTrapezoid::leanFromPoint(TrapezoidForm form, const Rect &r, Point p, double halfHandle, double formerLean)
{
    if (form == TrapezoidForm::None)
        return formerLean;
    const bool alongWidth = leansAlongWidth(form);
    const double start = alongWidth ? r.minX() : r.minY();
    const double extent = alongWidth ? r.width() : r.height();
    // No extent to divide by: the lean stays.
    if (!(extent != 0) || !std::isfinite(extent))
        return formerLean;
    // In an extent of 200 with half a handle of 4, a trapezoid stops at 100, lean 0.5, where its
    // two corners meet; a parallelogram stops at 196, lean 0.98, short of collapsing into a
    // diagonal.
    const double reach = isParallelogram(form) ? extent - halfHandle : extent / 2;
    // For Down in a frame from x 10 to 210, a point at x 60 gives 50 / 200 = 0.25, and one at 300
    // is held at 110 and gives 0.5. If the reach is negative, the clamp returns start and the lean
    // is 0.
    return (trapezoidClamp(alongWidth ? p.x : p.y, start, start + reach) - start) / extent;
}

std::optional<QString> CLVTrapezoid::aParameterName() const
{
    return QCoreApplication::translate("ChartShapes", "Lean");
}

// Carries the lean over to the flipped shape. Being a fraction, it needs no conversion when a
// quarter turn swaps the sides: 0.25 of a width of 200 is 50, and so is 0.25 of the height of 200
// after the turn.
void CLVTrapezoid::initWithCLVRectGraphic(const CLVRectGraphic &other)
{
    CLVRectGraphic::initWithCLVRectGraphic(other);
    if (const auto *trapezoid = graphicOfKind<CLVTrapezoid>(&other))
        lean_ = trapezoid->lean_;
}

double CLVTrapezoid::orientationGraphic() const
{
    switch (trapezoidForm()) {
    case TrapezoidForm::Down:
    case TrapezoidForm::BackParallelogram: return kChartDownOrientAngle;
    case TrapezoidForm::Up:
    case TrapezoidForm::OverParallelogram: return kChartUpOrientAngle;
    case TrapezoidForm::Left:
    case TrapezoidForm::UpParallelogram: return kChartLeftOrientAngle;
    default: return kChartRightOrientAngle;
    }
}

const CLVGraphicClass *CLVTrapezoid::classWithFlipSpec(int flipSpec) const
{
    const ChartFlipTable *table = trapezoidFlips(trapezoidForm());
    return table ? classFromFlipTable(*table, flipSpec) : nullptr;
}

void CLVTrapezoid::bezCreateWithRect(const Rect &rect)
{
    // Built from the given rect, which need not be the current frame. The abstract form gets the
    // four frame corners from the same call, so it needs no branch of its own.
    const std::vector<Point> vertices = trapezoidVertices(trapezoidForm(), rect, lean_);
    buildChartPolygon(rect, vertices);
}

bool CLVTrapezoid::acceptsConvertToFilledShape() const
{
    return lineAcceptsConvertToFilledShape(*this);
}

CLVGraphic::GraphicList CLVTrapezoid::filletWithRadius(double radius, int type, bool addCircles)
{
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

// --- knobs -----------------------------------------------------------------------------------------

std::optional<Point> CLVTrapezoid::parameterKnobPoint()
{
    return trapezoidKnobPoint(trapezoidForm(), hiddenBounds(), lean_);
}

Index CLVTrapezoid::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob <= 8)
        return CLVRectGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    // An unknown knob changes nothing and sends no change notices; the vector comes back as given.
    if (knob != kLeanKnob)
        return knob;
    const Rect frame = hiddenBounds();
    // Read before the lean changes: it is the start of the drag target and the reference for the
    // vector returned below.
    const Point before = pointForKnob(kLeanKnob);
    Point moved = vector;
    if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr)
        grid->snapVectorPointer(&moved, before, *this, modifierFlags);
    const double halfHandle = graphicController() ? graphicController()->graphicHalfHandleWidth() : 0;
    // The lean and the outline both change between the two notices, so didChange goes out when
    // they agree again.
    willChange();
    lean_ = leanFromPoint(trapezoidForm(), frame, before + moved, halfHandle, lean_);
    bezCreateWithRect(frame);
    didChange();
    // Reports the movement the knob really made. For Down in a frame from x 0 to 200 with lean
    // 0.25, an unsnapped vector of (80, 30) aims at x 130, is held at 100 and comes back as (50,
    // 0), since the knob stays on its edge.
    vector = pointForKnob(kLeanKnob) - before;
    return kLeanKnob;
}

// --- stored form -----------------------------------------------------------------------------------

PlistDictionary CLVTrapezoid::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVRectGraphic::propertyListWith(writing);
    writeChartFraction(propertyList, kLeanWidthFractionKey, lean_, writing);
    return propertyList;
}

void CLVTrapezoid::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // The base keys are read first. An absent or non-finite lean leaves lean_ as it was, and a
    // value beyond the drag limits is kept, since nothing clamps it here.
    CLVRectGraphic::loadPropertyListRepresentation(propertyList);
    readChartFraction(propertyList, kLeanWidthFractionKey, lean_);
}

} // namespace velloran
