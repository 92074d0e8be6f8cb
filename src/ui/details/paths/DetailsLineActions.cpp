#include "ui/details/paths/DetailsLineActions.h"

#include "application/AppSettingNames.h"
#include "attributes/CLVLock.h"
#include "canvas/CLVDocumentController.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlaneGeometry.h"
#include "model/guides/GuideLineRole.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/path/CLVBezier.h"
#include "model/hosts/DocumentServices.h"
#include "model/roles/PathRole.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/paths/DetailsPathActions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

enum class Axis { X, Y };

// A segment shorter than this has no direction: it is taken as pointing along x.
constexpr double kDirectionlessLength = 5e-5;

// Whether the graphic is a guide standing that way.
bool isGuideStanding(const CLVGraphic &graphic, std::optional<GuideDirection> direction)
{
    const auto *guide = graphic.role<GuideLineRole>();
    return direction && guide && guide->guideDirection() == *direction;
}

// The focus path of the line page, unless it is a guide standing the refused way (a field the
// guide's direction fixes) or has no layer.
CLVBezier *focusLine(const CLVGDetailsDrawer &drawer, std::optional<GuideDirection> refusedGuide)
{
    auto *line = pathGraphicOf(drawer.focusGraphicWithRole<PathRole>());
    if (!line || !line->graphicLayer() || isGuideStanding(*line, refusedGuide))
        return nullptr;
    return line;
}

// Element 0 a move and element 1 a line: the two points the report fields speak of.
bool startsWithMoveAndLine(const BezierPath &path)
{
    return path.elementCount() >= 2 && path.elementAt(0) == PathElement::MoveTo && path.elementAt(1) == PathElement::LineTo;
}

Point pointAt(const BezierPath &path, Index index)
{
    Point points[3];
    path.elementAt(index, points);
    return points[0];
}

void setPointAt(BezierPath &path, Index index, Point point)
{
    const std::array<Point, 1> points{point};
    path.setElementPoints(index, points);
}

double along(Point point, Axis axis)
{
    return axis == Axis::X ? point.x : point.y;
}

Point shifted(Point point, Axis axis, double by)
{
    return axis == Axis::X ? Point{point.x + by, point.y} : Point{point.x, point.y + by};
}

Point midpoint(Point a, Point b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

Point polarPoint(Point from, double length, double direction)
{
    return {from.x + length * std::cos(direction), from.y + length * std::sin(direction)};
}

DetailsFieldKind positionKind(Axis axis)
{
    return axis == Axis::X ? DetailsFieldKind::XPosition : DetailsFieldKind::YPosition;
}

struct LineLocks {
    bool center = false;
    bool angle = false;
    bool length = false;
    [[nodiscard]] bool any() const { return center || angle || length; }
};

LineLocks locksOf(const CLVBezier &line)
{
    const std::shared_ptr<const CLVLock> &lock = line.clvLock();
    if (!lock)
        return {};
    return {lock->centerLock(), lock->angleLock(), lock->lengthLock()};
}

// The whole line along one axis, so that the field's point (or the centre, for the start fields
// of a centre-locked line) takes the typed coordinate. Read in the line's own layer's units;
// no step name and no reload.
void moveWholeLine(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                   CLVBezier &line, bool startField, Axis axis)
{
    if (line.path().elementCount() < 2)
        return;
    const bool fromCenter = startField && locksOf(line).center;
    DetailsFieldEdit edit;
    edit.kind = positionKind(axis);
    edit.layer = line.graphicLayer();
    edit.entryUnitsLayer = line.graphicLayer();
    edit.reloadWhenUnchanged = false;
    edit.currentValue = [&line, startField, fromCenter, axis] {
        const Point start = pointAt(line.path(), 0);
        const Point end = pointAt(line.path(), 1);
        return along(fromCenter ? midpoint(start, end) : startField ? start : end, axis);
    };
    const double old = edit.currentValue();
    edit.apply = [&drawer, &line, startField, axis, old](double value) {
        const double by = value - old;
        drawer.invalidateGraphic(line);
        if (startField) {
            const double dx = axis == Axis::X ? by : 0;
            const double dy = axis == Axis::Y ? by : 0;
            line.makeBoundsValid();
            line.moveBy(dx, dy);
            line.didMoveWithVector(dx, dy);
        } else {
            BezierPath &path = line.bezPath();
            setPointAt(path, 0, shifted(pointAt(path, 0), axis, by));
            setPointAt(path, 1, shifted(pointAt(path, 1), axis, by));
        }
        line.didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// A coordinate field: its own point without locks, else the whole line. `wholeGuide`: the guide
// whose position the field is, which it moves whole even without a lock.
void lineCoordinateAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                          bool startField, Axis axis, std::optional<GuideDirection> refusedGuide,
                          std::optional<GuideDirection> wholeGuide)
{
    CLVBezier *line = focusLine(drawer, refusedGuide);
    if (!line)
        return;
    if (!locksOf(*line).any() && !isGuideStanding(*line, wholeGuide))
        pathSetCoordinate(drawer, axis == Axis::X ? DetailsAxis::X : DetailsAxis::Y, startField ? 0 : 1, 0, input, self);
    else
        moveWholeLine(drawer, input, self, *line, startField, axis);
}

double lineLength(const CLVBezier &line)
{
    return distanceBetweenPoints(pointAt(line.path(), 0), pointAt(line.path(), 1));
}

// The direction from start to end; 0 for a line too short to have one.
double lineDirection(const CLVBezier &line)
{
    const Point start = pointAt(line.path(), 0);
    const Point end = pointAt(line.path(), 1);
    return distanceBetweenPoints(start, end) < kDirectionlessLength ? 0.0 : angleOfVector(end.x - start.x, end.y - start.y);
}

// The line of the length along the direction: from its start, or about its centre.
void placeLine(CLVGDetailsDrawer &drawer, CLVBezier &line, double length, double direction, bool aboutCenter)
{
    BezierPath &path = line.bezPath();
    const Point start = pointAt(path, 0);
    const Point center = midpoint(start, pointAt(path, 1));
    drawer.invalidateGraphic(line);
    if (aboutCenter) {
        setPointAt(path, 0, polarPoint(center, -length / 2, direction));
        setPointAt(path, 1, polarPoint(center, length / 2, direction));
    } else {
        setPointAt(path, 1, polarPoint(start, length, direction));
    }
    line.didChange();
}

// The end of segment 0 along its direction, at least half the handle's half width from the
// start, as "Change Segment Length".
void setSegmentLength(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                      CLVBezier &line)
{
    const CLVDocumentController *controller = drawer.controller();
    const double smallest = controller ? controller->graphicHalfHandleWidth() / 2 : 0;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = line.graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Segment Length"));
    edit.currentValue = [&line] { return lineLength(line); };
    // The length is raised to the smallest before it is compared.
    edit.modelFromKindValue = [smallest](double entered) { return std::max(smallest, entered); };
    edit.kindValueFromModel = [](double length) { return length; };
    edit.apply = [&drawer, &line](double length) { placeLine(drawer, line, length, lineDirection(line), false); };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// A centre-locked line's length about its centre; a negative length puts the ends on each
// other's side. Read in the line's own layer's units, with no lower bound and no step name.
void setLengthAboutCenter(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                          CLVBezier &line)
{
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = line.graphicLayer();
    edit.entryUnitsLayer = line.graphicLayer();
    edit.reloadWhenUnchanged = false;
    edit.currentValue = [&line] { return lineLength(line); };
    edit.apply = [&drawer, &line](double length) {
        placeLine(drawer, line, length, angleBetweenPoints(pointAt(line.path(), 0), pointAt(line.path(), 1)), true);
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// The line turned to the typed direction, as "Change Segment Angle": the end about the start,
// or (any lock on) the whole line about its centre, which reloads nothing.
void setLineAngle(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                  CLVBezier &line, bool aboutCenter)
{
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Angle;
    edit.layer = line.graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Segment Angle"));
    edit.reloadWhenUnchanged = !aboutCenter;
    edit.currentValue = [&line] {
        const Point start = pointAt(line.path(), 0);
        const Point end = pointAt(line.path(), 1);
        return angleOfVector(end.x - start.x, end.y - start.y);
    };
    edit.apply = [&drawer, &line, aboutCenter](double phi) { placeLine(drawer, line, lineLength(line), phi, aboutCenter); };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// The centre's coordinate on the axis: both points shift.
void moveCenter(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                CLVBezier &line, Axis axis)
{
    DetailsFieldEdit edit;
    edit.kind = positionKind(axis);
    edit.layer = line.graphicLayer();
    edit.entryUnitsLayer = line.graphicLayer();
    edit.reloadWhenUnchanged = false;
    edit.currentValue = [&line, axis] { return along(midpoint(pointAt(line.path(), 0), pointAt(line.path(), 1)), axis); };
    const double old = edit.currentValue();
    edit.apply = [&drawer, &line, axis, old](double value) {
        BezierPath &path = line.bezPath();
        drawer.invalidateGraphic(line);
        setPointAt(path, 0, shifted(pointAt(path, 0), axis, value - old));
        setPointAt(path, 1, shifted(pointAt(path, 1), axis, value - old));
        line.didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// The end's offset from the start on the axis, as the scale counts it (negated where the axis
// runs left or up). The edit keeps the end's coordinate as its value, so that undo puts back the
// very coordinate the end had.
void setDelta(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
              CLVBezier &line, Axis axis)
{
    const CLVScale &scale = line.graphicLayer()->clvScale();
    const double sign = (axis == Axis::X ? scale.plusToRight() : scale.plusDown()) ? 1.0 : -1.0;
    const double start = along(pointAt(line.path(), 0), axis);
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = line.graphicLayer();
    edit.entryUnitsLayer = line.graphicLayer();
    edit.reloadWhenUnchanged = false;
    edit.currentValue = [&line, axis] { return along(pointAt(line.path(), 1), axis); };
    edit.modelFromKindValue = [start, sign](double delta) { return start + sign * delta; };
    edit.kindValueFromModel = [start, sign](double end) { return sign * (end - start); };
    edit.apply = [&drawer, &line, axis](double end) {
        BezierPath &path = line.bezPath();
        const Point old = pointAt(path, 1);
        drawer.invalidateGraphic(line);
        setPointAt(path, 1, axis == Axis::X ? Point{end, old.y} : Point{old.x, end});
        line.didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// A report field: what it edits follows the application's line report.
void lineReportFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                           Axis axis)
{
    CLVBezier *line = focusLine(drawer, GuideDirection::Free);
    if (!line || !startsWithMoveAndLine(line->path()))
        return;
    const LineLocks locks = locksOf(*line);
    switch (CLVLineReport(shapeLineReport(documentServicesOf(drawer.document())))) {
    case CLVLineReport::Center:
        moveCenter(drawer, input, self, *line, axis);
        return;
    case CLVLineReport::Delta:
        setDelta(drawer, input, self, *line, axis);
        return;
    case CLVLineReport::Polar:
        break;
    }
    if (axis == Axis::Y)
        setLineAngle(drawer, input, self, *line, locks.any());
    else if (locks.center)
        setLengthAboutCenter(drawer, input, self, *line);
    else
        setSegmentLength(drawer, input, self, *line);
}

} // namespace

void lineXStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    lineCoordinateAction(drawer, input, lineXStartTextFieldAction, true, Axis::X, GuideDirection::Horizontal,
                         GuideDirection::Vertical);
}

void lineYStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    lineCoordinateAction(drawer, input, lineYStartTextFieldAction, true, Axis::Y, GuideDirection::Vertical,
                         GuideDirection::Horizontal);
}

void lineXEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    lineCoordinateAction(drawer, input, lineXEndTextFieldAction, false, Axis::X, GuideDirection::Free, std::nullopt);
}

void lineYEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    lineCoordinateAction(drawer, input, lineYEndTextFieldAction, false, Axis::Y, GuideDirection::Free, std::nullopt);
}

void lineLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    lineReportFieldAction(drawer, input, lineLengthTextFieldAction, Axis::X);
}

void lineAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    lineReportFieldAction(drawer, input, lineAngleTextFieldAction, Axis::Y);
}

void lineReportPopupAction(CLVGDetailsDrawer &drawer, const QString &title)
{
    CLVDocument *document = drawer.document();
    if (!document)
        return;
    swapNewLineReport(drawer, title, nameFromLineReport(shapeLineReport(documentContextOf(document)->services()), true));
    documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Change Line Report")));
}

void swapNewLineReport(CLVGDetailsDrawer &drawer, const QString &newName, const QString &oldName)
{
    CLVDocument *document = drawer.document();
    if (!document)
        return;
    recordShapeLineReport(documentContextOf(document)->services(), lineReportFromName(newName, true));
    CLVGDetailsDrawer *target = &drawer;
    documentContextOf(document)->undoManager().registerUndo(target, [target, newName, oldName] { swapNewLineReport(*target, oldName, newName); });
    drawer.syncGDetailsDrawer();
}

void lineSwapEndsButtonAction(CLVGDetailsDrawer &drawer)
{
    CLVBezier *line = focusLine(drawer, std::nullopt);
    CLVDocument *document = drawer.document();
    if (!line || !document || !startsWithMoveAndLine(line->path()))
        return;
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = documentContextOf(document)->undoManager();
    undo.registerUndo(target, [target] { lineSwapEndsButtonAction(*target); });
    undo.setActionName(clvLocalizedString(QStringLiteral("Swap Ends")));
    drawer.invalidateGraphic(*line);
    BezierPath &path = line->bezPath();
    const Point start = pointAt(path, 0);
    setPointAt(path, 0, pointAt(path, 1));
    setPointAt(path, 1, start);
    line->didChange();
}

} // namespace velloran
