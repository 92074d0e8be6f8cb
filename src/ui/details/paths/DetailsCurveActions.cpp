/*
 * Turns values entered on the Bezier segment page and the smooth-curve page into changes of the
 * focused path. Most actions find the path and its selected element, fill a DetailsFieldEdit with
 * callbacks that read the present value and apply a new one, and pass it to
 * performDetailsFieldEdit; the segment type pop-up swaps a whole segment instead. The segment page
 * numbers elements from 0, the smooth-curve page numbers vertices from 1. The smooth-curve helpers
 * find controls by element index, so an index is good only while the outline keeps its elements.
 */
#include "ui/details/paths/DetailsCurveActions.h"

#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathEditing.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/path/CLVBezier.h"
#include "model/path/PathSwaps.h"
#include "model/roles/PathRole.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/paths/DetailsPathActions.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace velloran {

namespace {

// A closing copy of a start, or a vertex on its controls' line, lies this near.
constexpr double kCoincidence = 0.05;
// Controls closer than this have no line between them.
constexpr double kControlsApart = 6e-6;

// A path outside any layer counts as no focus. The actions rely on this when they dereference
// graphicLayer() without a test of their own.
CLVBezier *focusCurveOfClass(const CLVGDetailsDrawer &drawer, const CLVGraphicClass &kind)
{
    auto *path = pathGraphicOf(drawer.focusGraphicOfKind(kind));
    return path && path->graphicLayer() ? path : nullptr;
}

CLVBezier *focusBezier(const CLVGDetailsDrawer &drawer)
{
    return focusCurveOfClass(drawer, CLVBezier::staticGraphicClass());
}

CLVBezier *focusSmoothCurve(const CLVGDetailsDrawer &drawer)
{
    return focusCurveOfClass(drawer, CLVContinuousBezier::staticGraphicClass());
}

// The number is the element index itself, counted from 0, so it can be used on the outline
// directly. It may still lie outside the outline, and the callers check that.
Index selectedElement(const CLVGDetailsDrawer &drawer, const CLVBezier &path)
{
    return detailsSelectionNumber(drawer, "bSegNumTextField", path.lastTickledVertex());
}

// The vertex's element, p - 1.
Index selectedVertex(const CLVGDetailsDrawer &drawer, const CLVBezier &path)
{
    // The field counts from 1, so the last touched vertex is passed one higher and the answer is
    // brought back by one: point 3 is element 2.
    return detailsSelectionNumber(drawer, "cbPointNumberTextField", path.lastTickledVertex() + 1) - 1;
}

Point unitAt(double direction)
{
    return {std::cos(direction), std::sin(direction)};
}

// The direction is in radians. A negative length goes the opposite way: from (5, 5) along
// direction 0, a length of 10 gives (15, 5) and -10 gives (-5, 5).
Point offsetBy(Point from, double length, double direction)
{
    const Point unit = unitAt(direction);
    return {from.x + length * unit.x, from.y + length * unit.y};
}

// The order of the points matters: swapping them turns the direction by half a circle, and a
// control placed along it would land on the other side.
double directionFrom(Point from, Point to)
{
    return angleOfVector(to.x - from.x, to.y - from.y);
}

// One control point of one element: slot 0 a cubic's control 1, slot 1 its control 2.
struct ControlRef {
    // A negative index stands for no control, and the bool conversion tests it.
    Index element = -1;
    int slot = 0;
    [[nodiscard]] explicit operator bool() const { return element >= 0; }
    [[nodiscard]] Point in(const BezierPath &path) const { return path.elementPoints(element)[std::size_t(slot)]; }
    void write(BezierPath &path, Point point) const
    {
        // An element is written with its three points together, so they are read first and one is
        // replaced; the other control and the end point stay. The element has to be a curve.
        Point points[3];
        path.elementAt(element, points);
        points[slot] = point;
        path.setElementPoints(element, std::span<const Point>(points, 3));
    }
};

// Tests the range first, so callers may pass an index one past the end or -1 and get false.
bool isCurve(const BezierPath &path, Index index)
{
    return index >= 0 && index < path.elementCount() && path.elementAt(index) == PathElement::CurveTo;
}

// The curve that closes the subpath starting at the move `move`: the curve just before the
// subpath's first close, ending on the start.
Index closingCurve(const BezierPath &path, Index move)
{
    // For a move at 0, curves at 1 and 2 and a close at 3, the answer is 2 if the second curve
    // ends within 0.05 of the start. The search begins two past the move because the nearest close
    // that can follow a curve is there. It gives -1 for a subpath that ends without a close, or
    // whose last element before the close is a line or stops short of the start.
    const Point start = detailsElementPoint(path, move);
    for (Index j = move + 2; j < path.elementCount(); ++j) {
        const PathElement kind = path.elementAt(j);
        if (kind == PathElement::MoveTo)
            return -1;
        if (kind == PathElement::ClosePath)
            return isCurve(path, j - 1) && distanceBetweenPoints(detailsElementPoint(path, j - 1), start) <= kCoincidence
                       ? j - 1
                       : -1;
    }
    return -1;
}

// Searches backwards and includes the starting index, so a move finds itself; -1 means there is
// none before it.
Index subpathMove(const BezierPath &path, Index from)
{
    for (Index j = from; j >= 0; --j)
        if (path.elementAt(j) == PathElement::MoveTo)
            return j;
    return -1;
}

// The vertex's offset from the line through the incoming and outgoing controls, positive on the
// side of the line's direction plus 90 degrees: the offset the controls are moved to.
double signedOffset(Point vertex, Point incoming, Point outgoing)
{
    // Controls that practically coincide define no line, so no side or distance can be told and
    // the offset is 0.
    if (distanceBetweenPoints(incoming, outgoing) <= kControlsApart)
        return 0;
    const double distance = distanceFromPointToLine(vertex, incoming, outgoing);
    // The cross product gives the side. With controls at (0, 0) and (10, 0), a vertex at (5, 2)
    // gives 20 and the offset 2; at (5, -2) it gives -20 and the offset -2.
    const double cross =
        (outgoing.x - incoming.x) * (vertex.y - incoming.y) - (outgoing.y - incoming.y) * (vertex.x - incoming.x);
    return cross < 0 ? -distance : distance;
}

// --- the Bezier segment page ---

void bSegEndAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                   DetailsAxis axis, Index element, CLVBezier &path, const char *xName, const char *yName)
{
    // The selected number may not fit this outline, for instance when it is empty, so it is
    // checked before a point is read.
    if (element < 0 || element >= path.path().elementCount())
        return;
    const DetailsFieldKind kind = axis == DetailsAxis::X ? DetailsFieldKind::XPosition : DetailsFieldKind::YPosition;
    CLVLayer &layer = *path.graphicLayer();
    DetailsFieldEdit edit;
    edit.kind = kind;
    edit.layer = &layer;
    edit.undoName = clvLocalizedString(QString::fromLatin1(axis == DetailsAxis::X ? xName : yName));
    edit.undoGuarded = true;
    edit.reloadWhenUnchanged = false;
    // The point as the field shows it, back in canvas terms, so that a typed value compares with
    // the shown one.
    edit.currentValue = [&drawer, &path, &layer, element, axis, kind] {
        const Point shown = path.docPointAtIndex(element);
        return convertDetailsValue(drawer, axis == DetailsAxis::X ? shown.x : shown.y, kind, layer,
                                   DetailsValueForm::Displayed, DetailsValueForm::Stored);
    };
    // The typed value is turned back into the form the field displays, and the point is read
    // afresh so that its other coordinate is kept. The path is invalidated before the move, while
    // it still has its old shape, and told of the change after it. The callbacks hold the path and
    // the layer by reference, so they may run only while both exist.
    edit.apply = [&drawer, &path, &layer, element, axis, kind](double value) {
        Point shown = path.docPointAtIndex(element);
        const double typed = detailsFieldValue(drawer, value, kind, layer);
        (axis == DetailsAxis::X ? shown.x : shown.y) = typed;
        drawer.invalidateGraphic(path);
        path.movePointAtIndexToDocPoint(element, shown);
        path.didChange();
        drawer.syncGDetailsDrawer();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

void bSegControlAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                       DetailsAxis axis, int slot)
{
    if (CLVBezier *path = focusBezier(drawer))
        pathSetCoordinate(drawer, axis, selectedElement(drawer, *path), slot, input, self);
}

// The segment a type makes of `segment`, or none for a type this pop-up does not set.
bool retypeSegment(CLVBezSegment &segment, BezSegType type, BezSegType oldType)
{
    const auto midpoint = [](Point a, Point b) { return Point{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    // A type not listed here, such as a plain curve, returns false with the segment untouched, and
    // the caller then stops before it registers a change.
    switch (type) {
    case BezSegType::Line:
        segment.setLineSeg(true);
        segment.setControl1({});
        segment.setControl2({});
        return true;
    // Both controls get the same point. From a curve it is the middle of the two old controls, so
    // (0, 10) and (10, 10) become (5, 10) and some of the bend is kept. From another type it is
    // the middle of the two ends, which makes the segment start out straight.
    case BezSegType::Quadratic: {
        const Point control = oldType == BezSegType::Curve ? midpoint(segment.control1(), segment.control2())
                                                            : midpoint(segment.start(), segment.end());
        segment.setControl1(control);
        segment.setControl2(control);
        segment.setQuadSeg(true);
        return true;
    }
    case BezSegType::Linear:
        segment.setLinearControls();
        segment.setCurved(true);
        return true;
    // With its controls on its ends the segment is drawn as a straight line, yet it stays a curve
    // whose controls can be moved.
    case BezSegType::Stutter:
        segment.setControl1(segment.start());
        segment.setControl2(segment.end());
        segment.setCurved(true);
        return true;
    default:
        return false;
    }
}

// --- the smooth-curve page ---

// The incoming control at vertex v and the vertex it belongs to (a closing curve's end stands
// for a subpath's start).
struct Arm {
    ControlRef control;
    Point vertex;
};

// A curve's own second control leads into its end. A move has no control, so the second control of
// the curve that closes its subpath is taken: with a move at 0, curves at 1 and 2 and a close at
// 3, vertex 0 gives control 2 of element 2. Lines, closes and open starts have no incoming arm.
std::optional<Arm> incomingArm(const BezierPath &path, Index v)
{
    if (v < 0 || v >= path.elementCount())
        return std::nullopt;
    if (path.elementAt(v) == PathElement::CurveTo)
        return Arm{{v, 1}, detailsElementPoint(path, v)};
    if (path.elementAt(v) == PathElement::MoveTo) {
        const Index closing = closingCurve(path, v);
        if (closing >= 0)
            return Arm{{closing, 1}, detailsElementPoint(path, closing)};
    }
    return std::nullopt;
}

// The control that leaves a vertex is stored in the element after it. At the last vertex before a
// close the path goes on with the first curve of the subpath: with a move at 0, curves at 1 and 2
// and a close at 3, vertex 2 gives control 1 of element 1, measured from the move's point. The
// point number is the vertex plus 1, so the test against 1 leaves out element 0.
std::optional<Arm> outgoingArm(const BezierPath &path, Index v, Index pointNumber)
{
    if (v < 0 || v + 1 >= path.elementCount())
        return std::nullopt;
    const PathElement after = path.elementAt(v + 1);
    if (after == PathElement::CurveTo) {
        // A close ends its subpath, so a curve right after it is not treated as its arm.
        if (path.elementAt(v) == PathElement::ClosePath)
            return std::nullopt;
        return Arm{{v + 1, 0}, detailsElementPoint(path, v)};
    }
    if (after == PathElement::ClosePath && pointNumber != 1) {
        const Index move = subpathMove(path, v);
        if (move >= 0 && isCurve(path, move + 1))
            return Arm{{move + 1, 0}, detailsElementPoint(path, move)};
    }
    return std::nullopt;
}

// The vertex and both controls that the smoothness error speaks of, the point number p indexing
// the element after the vertex.
struct Joint {
    Point vertex;
    ControlRef incoming;
    ControlRef outgoing;
};

// Needs a curve on both sides of the vertex. With a move at 0, curves at 1 and 2 and a close at 3,
// p = 2 pairs control 2 of element 1 with control 1 of element 2. Both p = 1 and p = 3 pair
// control 2 of element 2 with control 1 of element 1, since start and end are the same corner.
// Beside a line, or at the start of an open subpath, there is no joint.
std::optional<Joint> jointAfter(const BezierPath &path, Index p)
{
    if (path.elementCount() < 2 || p < 1 || p >= path.elementCount())
        return std::nullopt;
    const PathElement kind = path.elementAt(p);
    const PathElement before = path.elementAt(p - 1);
    if (kind == PathElement::CurveTo && before == PathElement::CurveTo)
        return Joint{detailsElementPoint(path, p - 1), {p - 1, 1}, {p, 0}};
    if (kind == PathElement::CurveTo && before == PathElement::MoveTo) {
        const Index closing = closingCurve(path, p - 1);
        if (closing < 0)
            return std::nullopt;
        return Joint{detailsElementPoint(path, p - 1), {closing, 1}, {p, 0}};
    }
    if (kind == PathElement::ClosePath && p >= 2 && before == PathElement::CurveTo) {
        const Point vertex = detailsElementPoint(path, p - 1);
        const Index move = subpathMove(path, p - 1);
        // At a close the last curve must really end on the start, and the subpath must begin with
        // a curve other than that last one.
        if (move < 0 || distanceBetweenPoints(detailsElementPoint(path, move), vertex) > kCoincidence
            || !isCurve(path, move + 1) || move + 1 >= p - 1)
            return std::nullopt;
        return Joint{vertex, {p - 1, 1}, {move + 1, 0}};
    }
    return std::nullopt;
}

// An arm's new length, kept in its direction: `towardVertex` when the control lies behind the
// vertex (the incoming arm), else ahead of it.
void armLengthAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                     CLVBezier &curve, const Arm &arm, bool incoming)
{
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = curve.graphicLayer();
    // The incoming arm leads into the vertex, the outgoing one trails out of it.
    edit.undoName = clvLocalizedString(incoming ? QStringLiteral("Change Lead Control Length")
                                                : QStringLiteral("Change Trailing Control Length"));
    edit.undoGuarded = incoming;
    edit.reloadWhenUnchanged = false;
    // A typed length loses its sign, so -12 acts as 12 and the control cannot jump to the other
    // side of the vertex.
    edit.modelFromKindValue = [](double length) { return std::abs(length); };
    edit.kindValueFromModel = [](double length) { return length; };
    // The arm is copied into the callbacks, so they do not depend on the caller's optional. The
    // control is read from the path at each call, while the vertex is the one found when the arm
    // was looked up.
    edit.currentValue = [&curve, arm] { return distanceBetweenPoints(arm.control.in(curve.path()), arm.vertex); };
    edit.apply = [&drawer, &curve, arm, incoming](double length) {
        BezierPath &path = curve.bezPath();
        const Point control = arm.control.in(path);
        drawer.invalidateGraphic(curve);
        // With the control at (0, 0), the vertex at (10, 0) and a length of 4, the direction
        // towards the vertex is 0 and the negative length puts the control at (6, 0). For the
        // outgoing arm, a control at (20, 0) moves to (14, 0).
        if (incoming)
            arm.control.write(path, offsetBy(arm.vertex, -length, directionFrom(control, arm.vertex)));
        else
            arm.control.write(path, offsetBy(arm.vertex, length, directionFrom(arm.vertex, control)));
        curve.didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// What typing a direction φ does at a vertex: the change, and the direction it had before.
struct ArmTurn {
    double oldDirection = 0;
    std::function<void(BezierPath &, double)> turn;
};

// Chooses by the element and its successor which controls turn and what the angle means. The old
// direction must be measured in the same sense in which the turn places the control; otherwise
// typing the shown angle again would move it.
std::optional<ArmTurn> armTurnAt(const BezierPath &path, Index v)
{
    const Index count = path.elementCount();
    if (count < 2 || v < 0 || v >= count)
        return std::nullopt;
    const PathElement kind = path.elementAt(v);
    // At the last element a line stands in for the missing successor, so it matches neither the
    // curve case nor the close case.
    const PathElement after = v + 1 < count ? path.elementAt(v + 1) : PathElement::LineTo;
    const bool afterIsCurve = v + 1 < count && after == PathElement::CurveTo;
    const Point vertex = detailsElementPoint(path, v);
    const ControlRef out{v + 1, 0};
    // A control behind (sign -1) or ahead of (+1) the vertex along φ, keeping its distance.
    const auto place = [vertex](ControlRef control, double sign) {
        // The distance is measured when the edit is applied, so only the direction changes.
        return [vertex, control, sign](BezierPath &p, double phi) {
            control.write(p, offsetBy(vertex, sign * distanceBetweenPoints(control.in(p), vertex), phi));
        };
    };
    // A control turned about a centre to φ, keeping its distance from it.
    const auto turnAbout = [](ControlRef control, ControlRef centre) {
        return [control, centre](BezierPath &p, double phi) {
            const Point about = centre.in(p);
            control.write(p, offsetBy(about, distanceBetweenPoints(control.in(p), about), phi));
        };
    };
    if (kind == PathElement::CurveTo) {
        const ControlRef in{v, 1};
        const Point incoming = in.in(path);
        if (afterIsCurve) {
            const Point outgoing = out.in(path);
            // Vertex and controls in one line, within 0.05, form a smooth point, and both controls
            // turn together to keep it smooth. With controls at (0, 0) and (25, 0) around (10, 0),
            // a quarter turn puts them at (10, -10) and (10, 15), each at its old distance.
            if (distanceFromPointToLine(vertex, incoming, outgoing) <= kCoincidence) {
                auto behind = place(in, -1);
                auto ahead = place(out, 1);
                return ArmTurn{directionFrom(incoming, vertex), [behind, ahead](BezierPath &p, double phi) {
                                   behind(p, phi);
                                   ahead(p, phi);
                               }};
            }
            // At a corner the angle is that of the line between the controls. The incoming control
            // stays and the outgoing one swings round it.
            return ArmTurn{directionFrom(incoming, outgoing), turnAbout(out, in)};
        }
        // Before a close the angle is read from the vertex out to its control, so the control is
        // placed ahead along it and not behind.
        if (after == PathElement::ClosePath && v + 1 < count)
            return ArmTurn{directionFrom(vertex, incoming), place(in, 1)};
        // Before a line, a move or the end of the path there is just the incoming control, and the
        // angle points from it to the vertex.
        return ArmTurn{directionFrom(incoming, vertex), place(in, -1)};
    }
    if (kind == PathElement::LineTo && afterIsCurve)
        return ArmTurn{directionFrom(vertex, out.in(path)), place(out, 1)};
    if (kind == PathElement::MoveTo) {
        // A closed start uses the closing curve's second control as its incoming one. If the
        // subpath also begins with a curve, the outgoing control turns about it; otherwise the
        // closing control itself turns about the start.
        const Index closing = closingCurve(path, v);
        if (closing >= 0) {
            const ControlRef closingControl{closing, 1};
            if (afterIsCurve)
                return ArmTurn{directionFrom(closingControl.in(path), out.in(path)), turnAbout(out, closingControl)};
            return ArmTurn{directionFrom(closingControl.in(path), vertex), place(closingControl, -1)};
        }
        // An open start has only the control that leaves it.
        if (afterIsCurve)
            return ArmTurn{directionFrom(vertex, out.in(path)), place(out, 1)};
    }
    return std::nullopt;
}

} // namespace

// --- the Bezier segment page ---

void bSegNumTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // An empty path has no last element, and the limit below would be -1, so it is left out here.
    CLVBezier *path = focusBezier(drawer);
    if (!path || path->path().isEmpty())
        return;
    // Compares as doubles before converting, so a huge number cannot overflow the index. In a path
    // of ten elements, 3.9 selects 3, 12.7 selects 9 and -2 selects 0.
    const auto elementFor = [path](double typed) {
        const double t = std::trunc(typed);
        return t < 0 ? Index(0) : Index(std::min(t, double(path->path().elementCount() - 1)));
    };
    performDetailsFieldEdit(drawer, input, bSegNumTextFieldAction,
                            detailsSelectionEdit(drawer, *path, "Change Bezier Segment", 0, elementFor));
}

// Sends the stepper's value through the text field's action as if it had been typed, so both obey
// the same limits.
void bSegIndexStepperAction(CLVGDetailsDrawer &drawer, int value)
{
    bSegNumTextFieldAction(drawer, DetailsFieldInput{double(value), std::nullopt});
}

void bSegSegTypePopupAction(CLVGDetailsDrawer &drawer, const QString &title)
{
    CLVDocument *document = drawer.document();
    auto *focus = focusBezier(drawer);
    if (!document || !focus)
        return;
    const std::shared_ptr<CLVGraphic> graphic = drawer.focusGraphic();
    const auto path = sharedGraphicOf(graphic, pathGraphicOf(graphic.get()));
    // The swap needs shared ownership of the path, so the focus graphic is fetched again as a
    // shared pointer; the two must be the same object or nothing is changed.
    if (path.get() != focus)
        return;
    const BezSegType type = bSegTypeFromName(title, true);
    const BezierPath &outline = path->path();
    const Index index = selectedElement(drawer, *path);
    // Element 0 only starts the path and has no segment that ends in it.
    if (index <= 0 || index >= outline.elementCount())
        return;
    const BezSegType oldType = bezSegTypeAtIndex(outline, index);
    if (type == oldType)
        return;
    // A segment runs from the element before it, hence the index less one. The change is made on a
    // copy, so the old segment stays intact for the swap and its inverse.
    auto old = std::make_shared<CLVBezSegment>(outline, index - 1);
    auto changed = std::make_shared<CLVBezSegment>(*old);
    if (!retypeSegment(*changed, type, oldType))
        return;
    changed->setSegValid(true);
    // The swap registers its own inverse, redisplays the path and resynchronises the drawer.
    swapWithUndoCLVBezSeg(*document, path, changed, old, index - 1);
    // Named after the swap, when the inverse that the name belongs to has been registered.
    documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Change Bezier Segment")));
}

void bSegXC1TextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    bSegControlAction(drawer, input, bSegXC1TextFieldAction, DetailsAxis::X, 0);
}

void bSegYC1TextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    bSegControlAction(drawer, input, bSegYC1TextFieldAction, DetailsAxis::Y, 0);
}

void bSegXC2TextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    bSegControlAction(drawer, input, bSegXC2TextFieldAction, DetailsAxis::X, 1);
}

void bSegYC2TextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    bSegControlAction(drawer, input, bSegYC2TextFieldAction, DetailsAxis::Y, 1);
}

// The point moved is the end of the selected element. Both undo names are passed, and the axis
// decides which is used.
void bSegXEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    if (CLVBezier *path = focusBezier(drawer))
        bSegEndAction(drawer, input, bSegXEndTextFieldAction, DetailsAxis::X, selectedElement(drawer, *path), *path,
                      "Change X of Curve", "Change Y of Curve");
}

void bSegYEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    if (CLVBezier *path = focusBezier(drawer))
        bSegEndAction(drawer, input, bSegYEndTextFieldAction, DetailsAxis::Y, selectedElement(drawer, *path), *path,
                      "Change X of Curve", "Change Y of Curve");
}

// --- the smooth-curve page ---

void cbPointNumberTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVBezier *curve = focusSmoothCurve(drawer);
    if (!curve || curve->path().isEmpty())
        return;
    // Subtracts the 1 that the field adds and clamps before converting: in a path of five
    // elements, 1 selects element 0, 0 also selects element 0 and 99 selects element 4.
    const auto vertexFor = [curve](double typed) {
        return Index(std::clamp(std::trunc(typed) - 1, 0.0, double(curve->path().elementCount() - 1)));
    };
    performDetailsFieldEdit(drawer, input, cbPointNumberTextFieldAction,
                            detailsSelectionEdit(drawer, *curve, "Change Smooth Bezier Segment", 1, vertexFor));
}

void cbPointNumberStepperAction(CLVGDetailsDrawer &drawer, int value)
{
    cbPointNumberTextFieldAction(drawer, DetailsFieldInput{double(value), std::nullopt});
}

// Shares the segment page's end point edit; only the selection differs, as the point number is
// first brought down to an element index.
void cbXPointTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    if (CLVBezier *curve = focusSmoothCurve(drawer))
        bSegEndAction(drawer, input, cbXPointTextFieldAction, DetailsAxis::X, selectedVertex(drawer, *curve), *curve,
                      "Change X of Curve", "Change Y of Curve");
}

void cbYPointTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    if (CLVBezier *curve = focusSmoothCurve(drawer))
        bSegEndAction(drawer, input, cbYPointTextFieldAction, DetailsAxis::Y, selectedVertex(drawer, *curve), *curve,
                      "Change X of Curve", "Change Y of Curve");
}

// Works on the control that leads into the vertex, behind it along the path. A vertex without one,
// such as the end of a line, is left as it is.
void cbTrailingControlLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVBezier *curve = focusSmoothCurve(drawer);
    if (!curve)
        return;
    if (const std::optional<Arm> arm = incomingArm(curve->path(), selectedVertex(drawer, *curve)))
        armLengthAction(drawer, input, cbTrailingControlLengthTextFieldAction, *curve, *arm, true);
}

// Works on the control that leaves the vertex. The drawer is synchronised even when there is no
// such control and so nothing to edit.
void cbLeadingControlLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVBezier *curve = focusSmoothCurve(drawer);
    if (!curve)
        return;
    const Index v = selectedVertex(drawer, *curve);
    if (const std::optional<Arm> arm = outgoingArm(curve->path(), v, v + 1))
        armLengthAction(drawer, input, cbLeadingControlLengthTextFieldAction, *curve, *arm, false);
    drawer.syncGDetailsDrawer();
}

void cbErrorTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVBezier *curve = focusSmoothCurve(drawer);
    if (!curve)
        return;
    // jointAfter wants the element after the vertex, which is also the number that the field
    // shows.
    const Index p = selectedVertex(drawer, *curve) + 1;
    if (const std::optional<Joint> joint = jointAfter(curve->path(), p)) {
        DetailsFieldEdit edit;
        edit.kind = DetailsFieldKind::Length;
        edit.layer = curve->graphicLayer();
        edit.undoName = clvLocalizedString(QStringLiteral("Change Smooth Bezier Segment"));
        edit.reloadWhenUnchanged = false;
        // The vertex is fixed when the joint is found, but the controls are read from the path at
        // each call, so the result follows their present places.
        const auto offsetNow = [curve, joint] {
            const BezierPath &path = curve->path();
            return signedOffset(joint->vertex, joint->incoming.in(path), joint->outgoing.in(path));
        };
        edit.currentValue = offsetNow;
        edit.apply = [&drawer, curve, joint, offsetNow](double offset) {
            BezierPath &path = curve->bezPath();
            // The points and the present offset are taken before either control is written, since
            // offsetNow reads the live path and would give another value after the first write.
            // With controls at (0, 0) and (10, 0) and a vertex at (5, 2), the offset is 2; typing
            // 0 moves both controls by 2 to (0, 2) and (10, 2), and the vertex then lies on their
            // line.
            const Point incoming = joint->incoming.in(path);
            const Point outgoing = joint->outgoing.in(path);
            // Sideways, square to the controls' line, so that their direction stays.
            const double by = -(offset - offsetNow());
            const double across = normalizeAngle(angleBetweenPoints(incoming, outgoing) + std::numbers::pi / 2);
            drawer.invalidateGraphic(*curve);
            // Each write rereads its element first, so the result is right even when both controls
            // belong to one curve that closes on itself.
            joint->incoming.write(path, offsetBy(incoming, by, across));
            joint->outgoing.write(path, offsetBy(outgoing, by, across));
            curve->didChange();
        };
        performDetailsFieldEdit(drawer, input, cbErrorTextFieldAction, edit);
    }
    drawer.syncGDetailsDrawer();
}

void cbControlAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVBezier *curve = focusSmoothCurve(drawer);
    if (!curve)
        return;
    if (const std::optional<ArmTurn> turn = armTurnAt(curve->path(), selectedVertex(drawer, *curve))) {
        DetailsFieldEdit edit;
        edit.kind = DetailsFieldKind::Angle;
        edit.layer = curve->graphicLayer();
        edit.undoName = clvLocalizedString(QStringLiteral("Change Control Angle"));
        edit.undoGuarded = true;
        edit.reloadWhenUnchanged = false;
        // The direction is taken once, when the action starts, so the value compared with the
        // typed one is the direction before the turn.
        const double oldDirection = turn->oldDirection;
        edit.currentValue = [oldDirection] { return oldDirection; };
        // The turn is copied into the callback together with the controls it picked, and it
        // changes the outline in place through bezPath(). The path is therefore invalidated first
        // and told of the change last.
        edit.apply = [&drawer, curve, turn](double direction) {
            drawer.invalidateGraphic(*curve);
            turn->turn(curve->bezPath(), direction);
            curve->didChange();
        };
        performDetailsFieldEdit(drawer, input, cbControlAngleTextFieldAction, edit);
    }
    drawer.syncGDetailsDrawer();
}

} // namespace velloran
