// The free parallelogram: its outline in the turned frame, the over and down knobs, the details
// drawer's variables and the stored fractions.
#include "model/chart/CLVParallelogram.h"

#include "foundation/NumberText.h"
#include "foundation/StoredNumber.h"
#include "geometry/PathWeld.h"
#include "model/hosts/DocumentServices.h"
#include "model/fillet/PathFillet.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/path/filled/FilledShapes.h"
#include "platform/GraphicsContext.h"

#include <QCoreApplication>

#include <algorithm>

namespace velloran {

namespace {

// Both fractions stop at one half. With W = 200, an over of 0.5 puts P0 and P2 at x = 0 together;
// a larger value would carry them past each other.
constexpr double kParallelogramFractionLimit = 0.5;
// The theme colour of the two knobs and their control lines.
constexpr Index kParallelogramKnobThemeColor = 15;

// Without a controller the half width is 0: the control lines then get width 0, and
// fractionForKnobDistance loses its margins but still gives a defined fraction.
double parallelogramHalfHandle(const CLVGraphic &graphic)
{
    return graphic.graphicController() ? graphic.graphicController()->graphicHalfHandleWidth() : 0;
}

} // namespace

const CLVGraphicClass &CLVParallelogram::staticGraphicClass()
{
    // Built on the first call and kept for the life of the program, so its address stays the same
    // and can stand for the class in comparisons.
    static const CLVGraphicClass graphicClass{
        .name = "CLVParallelogram",
        .superclass = &CLVMathRotRect::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVParallelogram>,
        .menuNameKey = "Parallelogram",
        // Unlike a function curve it lies level in its box.
        .makeDefault = [](const Rect &bounds) { return CLVRotatedRect::defaultInBounds<CLVParallelogram>(bounds, 0); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            // The constructor hands the source to the base only, so both fractions start at
            // kDefaultFraction, whatever the source is. copyWithZone and initWithMathGraphic are
            // the ways that carry them over.
            return std::make_shared<CLVParallelogram>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Creation; },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVParallelogram::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVParallelogram::copyWithZone() const
{
    // The base makes the copy but has no knowledge of over_ and down_, which are therefore set on
    // the result. Any further field of this class has to be added here and in initWithMathGraphic.
    std::shared_ptr<CLVGraphic> copy = CLVMathRotRect::copyWithZone();
    if (auto *parallelogram = graphicOfKind<CLVParallelogram>(copy.get())) {
        parallelogram->over_ = over_;
        parallelogram->down_ = down_;
    }
    return copy;
}

void CLVParallelogram::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    // A source of another kind has no fractions to give, so the present ones stay. Only the
    // numbers are taken over at this level; the outline is not rebuilt here.
    if (const auto *parallelogram = graphicOfKind<CLVParallelogram>(&source)) {
        over_ = parallelogram->over_;
        down_ = parallelogram->down_;
    }
}

// --- variables -------------------------------------------------------------------------------------

void CLVParallelogram::setMathVariable1(double value)
{
    // std::clamp would let NaN through, since its comparisons are all false, so NaN is turned away
    // first and the old fraction stays. Otherwise 0.7 becomes 0.5 and -0.2 becomes 0.
    if (!std::isnan(value))
        over_ = std::clamp(value, 0.0, kParallelogramFractionLimit);
}

void CLVParallelogram::setMathVariable2(double value)
{
    if (!std::isnan(value))
        down_ = std::clamp(value, 0.0, kParallelogramFractionLimit);
}

std::optional<QString> CLVParallelogram::titleVariable1() const
{
    return QCoreApplication::translate("ChartShapes", "Over") + QLatin1Char(':');
}

std::optional<QString> CLVParallelogram::titleVariable2() const
{
    return QCoreApplication::translate("ChartShapes", "Down") + QLatin1Char(':');
}

// --- outline ---------------------------------------------------------------------------------------

std::array<Point, 4> CLVParallelogram::ownVertices() const
{
    // The outline, the corner reference and the snapping lines all take their corners from here,
    // so they agree whatever the direction of the path. With W = 200, H = 100 and both fractions
    // 0.25 the corners are (-50, -25), (100, -50), (50, 25) and (-100, 50).
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    return {{{-w / 2 + over_ * w, -h / 2 + down_ * h}, {w / 2, -h / 2}, {w / 2 - over_ * w, h / 2 - down_ * h},
             {-w / 2, h / 2}}};
}

// The path is built in the own frame, centred on the origin, and not in canvas coordinates. It
// refills the graphic's own path, so the old points must go first.
BezierPath &CLVParallelogram::masterRotatedRectPath()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    const std::array<Point, 4> v = ownVertices();
    p.moveTo(v[0]);
    for (std::size_t i = 1; i < v.size(); ++i)
        p.lineTo(v[i]);
    // The four points are reversed while still open and closed afterwards. setBezPath then
    // replaces the stored path, so the result is fetched anew with bezPath().
    if (reversedPath()) {
        BezierPath reversed = velloran::reversePath(p);
        reversed.closePath();
        setBezPath(std::move(reversed));
        return bezPath();
    }
    p.closePath();
    return p;
}

bool CLVParallelogram::acceptsConvertToFilledShape() const
{
    return lineAcceptsConvertToFilledShape(*this);
}

CLVGraphic::GraphicList CLVParallelogram::filletWithRadius(double radius, int type, bool addCircles)
{
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

// --- knobs -----------------------------------------------------------------------------------------

Point CLVParallelogram::overParallelogramHandlePoint() const
{
    const double w = widthRotatedRect();
    // Only the over fraction moves this knob; its y stays on the upper edge. For W = 200, H = 100
    // and over 0.25 it stands at (-50, -50) in the own frame, turned onto the canvas by
    // canvasPointOfOwn.
    return canvasPointOfOwn({-w / 2 + over_ * w, -heightRotatedRect() / 2});
}

Point CLVParallelogram::downParallelogramHandlePoint() const
{
    const double h = heightRotatedRect();
    return canvasPointOfOwn({-widthRotatedRect() / 2, -h / 2 + down_ * h});
}

Point CLVParallelogram::cornerReferenceParallelogramHandlePoint() const
{
    return canvasPointOfOwn(ownVertices()[0]);
}

Point CLVParallelogram::pointForKnob(Index knob)
{
    if (knob == kDownKnob)
        return downParallelogramHandlePoint();
    if (knob == kOverKnob)
        return overParallelogramHandlePoint();
    return CLVMathRotRect::pointForKnob(knob);
}

Index CLVParallelogram::knobUnderPoint(Point point)
{
    // When both fractions are 0 the two knobs lie on the same corner of the frame. The over knob
    // wins there, and both are asked before the inherited knobs, which would otherwise take the
    // click.
    if (checkKnobUnderPoint(kOverKnob, point))
        return kOverKnob;
    if (checkKnobUnderPoint(kDownKnob, point))
        return kDownKnob;
    return CLVMathRotRect::knobUnderPoint(point);
}

void CLVParallelogram::drawHandlesInView(GraphicViewHost *view)
{
    // The inherited handles come first so that the two knobs lie on top. Inside a nested matched
    // group the knobs and their lines are left out.
    CLVMathRotRect::drawHandlesInView(view);
    if (matchedGroupNested())
        return;
    const GraphicsColor color = documentServices().theme.color(kParallelogramKnobThemeColor, windowIsMain());
    if (GraphicsContext *context = GraphicsContext::current()) {
        BezierPath control;
        // The line runs from one knob to P0 and on to the other, a right angle in the own frame:
        // (-50, -50), (-50, -25), (-100, -25) for the 200 by 100 example.
        control.moveTo(overParallelogramHandlePoint());
        control.lineTo(cornerReferenceParallelogramHandlePoint());
        control.lineTo(downParallelogramHandlePoint());
        control.setLineWidth(0.4 * parallelogramHalfHandle(*this));
        context->setStrokeColor(color);
        context->strokePath(control);
    }
    drawHandleAtPoint(overParallelogramHandlePoint(), view, color);
    drawHandleAtPoint(downParallelogramHandlePoint(), view, color);
}

Rect CLVParallelogram::generateSelectedBounds()
{
    // The knobs stand on the edges of the frame, so their handles can reach beyond it. The widened
    // rectangle is stored after the base call, so that it is the one kept as valid.
    Rect bounds = CLVMathRotRect::generateSelectedBounds();
    bounds = rectUnion(bounds, adjustBoundsRect(handleRectAtPoint(overParallelogramHandlePoint())));
    bounds = rectUnion(bounds, adjustBoundsRect(handleRectAtPoint(downParallelogramHandlePoint())));
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

double CLVParallelogram::fractionForKnobDistance(double m, double extent, double halfHandle)
{
    // m is the distance from the centre line towards the knob's edge. With extent 200 and half
    // handle 4, m = 50 gives (100 - 50) / 200 = 0.25, while m below 0.4 snaps to 0.5 and m above
    // 99.6 to 0.
    if (m < 0.1 * halfHandle)
        return kParallelogramFractionLimit;
    // The negated test also catches an extent of 0 with a half handle of 0, which would otherwise
    // divide by zero.
    if (m > extent / 2 - 0.1 * halfHandle || !(extent > halfHandle))
        return 0;
    return (extent / 2 - m) / extent;
}

Index CLVParallelogram::resizeFractionKnob(Index knob, Point &vector)
{
    const Point before = pointForKnob(knob);
    // The drag is given on the canvas, so the target is turned back into the own frame, where each
    // knob needs a single coordinate. The knobs lie on the negative side, hence the minus signs
    // below.
    const Point own = ownPointOfCanvas(before + vector);
    const bool over = knob == kOverKnob;
    const double fraction = fractionForKnobDistance(over ? -own.x : -own.y, over ? widthRotatedRect() : heightRotatedRect(),
                                                    parallelogramHalfHandle(*this));
    // The new fraction and the rebuilt outline both fall between willChange and didChange, so the
    // change is announced only when the two agree.
    willChange();
    if (over)
        over_ = fraction;
    else
        down_ = fraction;
    bezCreate();
    didChange();
    // The caller gets back the movement that really took place. In a level frame with W = 200 and
    // over 0.25, a drag by (30, 12) gives over 0.4 and returns (30, 0).
    vector = pointForKnob(knob) - before;
    return knob;
}

Index CLVParallelogram::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob == kOverKnob || knob == kDownKnob)
        return resizeFractionKnob(knob, vector);
    return CLVMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
}

// --- snapping --------------------------------------------------------------------------------------

void CLVParallelogram::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    if (!a || !b || index < 0 || index > 3)
        return;
    // Side 3 runs from P3 back to P0 through the remainder. A wrong index or a null pointer leaves
    // both points untouched.
    const std::array<Point, 4> v = ownVertices();
    *a = canvasPointOfOwn(v[std::size_t(index)]);
    *b = canvasPointOfOwn(v[std::size_t((index + 1) % 4)]);
}

void CLVParallelogram::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    // With fewer than four path elements there is no complete outline, and the points are left as
    // they were.
    if (!a || !b || (index != 0 && index != 1) || path().elementCount() < 4)
        return;
    const std::array<Point, 4> v = ownVertices();
    const auto middle = [](Point p, Point q) { return Point{(p.x + q.x) / 2, (p.y + q.y) / 2}; };
    if (index == 0) {
        *a = canvasPointOfOwn(middle(v[0], v[1]));
        *b = canvasPointOfOwn(middle(v[2], v[3]));
    } else {
        *a = canvasPointOfOwn(middle(v[0], v[3]));
        *b = canvasPointOfOwn(middle(v[1], v[2]));
    }
}

// --- stored form -----------------------------------------------------------------------------------

PlistDictionary CLVParallelogram::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVMathRotRect::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kDownParallelogramChartFractionKey),
                        PlistValue::string(compactNumberString(writing.digits, down_)));
    propertyList.insert(QString::fromLatin1(kOverParallelogramChartFractionKey),
                        PlistValue::string(compactNumberString(writing.digits, over_)));
    return propertyList;
}

void CLVParallelogram::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVMathRotRect::loadPropertyListRepresentation(propertyList);
    // When no finite number is found under a key the fraction keeps its value, 0.25 on a fresh
    // graphic.
    if (const std::optional<double> down = finiteStoredNumber(propertyList, kDownParallelogramChartFractionKey))
        down_ = *down;
    if (const std::optional<double> over = finiteStoredNumber(propertyList, kOverParallelogramChartFractionKey))
        over_ = *over;
}

} // namespace velloran
