/*
 * Reads, sets and undoably swaps one family of a graphic's parameters as a short vector of
 * numbers. The enum value picks the role to ask, and reading and setting must agree on the order
 * and count of the numbers, because values read earlier are handed back to the setter on undo. The
 * setter rebuilds the shape but does not announce the change; swapGestureParameter wraps it with
 * the redisplay, the change notice and the undo registration.
 */
#include "canvas/gestures/GestureParameters.h"

#include "geometry/PathQueries.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/SwapRoles.h"
#include "model/path/CLVBezier.h"

#include <array>

namespace velloran {

namespace {

// These counts must match the lists that gestureParameterValues returns. A new family with more
// than one number needs its own case, or the setter will ignore its values.
std::size_t gestureValueCount(GestureParameter parameter)
{
    switch (parameter) {
    case GestureParameter::LineOrient:
        return 4;
    case GestureParameter::ArcAngles:
        return 2;
    default:
        return 1;
    }
}

// Each family's reading and setting on one role. Non-const casts are for the setters alone.
template <typename Role>
Role *gestureRoleOf(const CLVGraphic &graphic)
{
    // The readers also get a mutable role through this cast, so they must hold it as a pointer to
    // const.
    return const_cast<CLVGraphic &>(graphic).role<Role>();
}

GestureValues lineOrientValues(const CLVGraphic &graphic)
{
    // Only the first two path elements count, and further ones are neither read nor moved. A line
    // from (10, 20) to (30, 40) reads as 10, 20, 30, 40.
    const auto *path = graphic.role<PathRole>();
    if (!path || path->path().elementCount() < 2)
        return {};
    const Point start = pointAtBezierIndex(path->path(), 0);
    const Point end = pointAtBezierIndex(path->path(), 1);
    return {start.x, start.y, end.x, end.y};
}

void setLineOrientValues(CLVGraphic &graphic, const GestureValues &values)
{
    auto *path = graphic.role<PathRole>();
    if (!path || path->path().elementCount() < 2)
        return;
    const std::array<Point, 1> start{Point{values[0], values[1]}};
    const std::array<Point, 1> end{Point{values[2], values[3]}};
    // Both points are written into the graphic's own path in place, so no outline rebuild follows
    // as it does for the rectangle, arc and star.
    path->bezPath().setElementPoints(0, start);
    path->bezPath().setElementPoints(1, end);
}

} // namespace

bool graphicHasGestureParameter(GestureParameter parameter, const CLVGraphic &graphic)
{
    // Asking the reader itself keeps this answer in step with what can be read: a missing role or
    // a path that is too short gives an empty list.
    return !gestureParameterValues(parameter, graphic).empty();
}

GestureValues gestureParameterValues(GestureParameter parameter, const CLVGraphic &graphic)
{
    switch (parameter) {
    case GestureParameter::LineOrient:
        return lineOrientValues(graphic);
    case GestureParameter::TextAngle:
        if (const auto *role = gestureRoleOf<TextRotationRole>(graphic))
            return {role->rotateRadiansText()};
        break;
    case GestureParameter::RotatedRectAngle:
        if (const auto *role = gestureRoleOf<RotatedRectAngleRole>(graphic))
            return {role->angleRotatedRect()};
        break;
    case GestureParameter::PivotAngle:
        if (const auto *role = gestureRoleOf<PivotAngleRole>(graphic))
            return {role->rotationRadians()};
        break;
    case GestureParameter::ArcAngles:
        if (const auto *role = gestureRoleOf<ArcRole>(graphic))
            return {role->startAngleArc(), role->endAngleArc()};
        break;
    case GestureParameter::ArcOrientation:
        if (const auto *role = gestureRoleOf<ArcOrientationRole>(graphic))
            return {role->orientationArc()};
        break;
    case GestureParameter::StellateOrientation:
        if (const auto *role = gestureRoleOf<StellateRole>(graphic))
            return {role->startAngleStellate()};
        break;
    case GestureParameter::StellateRadius:
        if (const auto *role = gestureRoleOf<StellateRole>(graphic))
            return {role->radiusStellate()};
        break;
    case GestureParameter::StellateInsideRadius:
        // This answers for every graphic with the star role, whether or not it accepts an inside
        // radius; that question is asked when the gesture kind is chosen.
        if (const auto *role = gestureRoleOf<StellateRole>(graphic))
            return {role->insideRadiusStellate()};
        break;
    }
    // Reached when the graphic lacks the role. Empty means that the family is absent, so a value
    // of zero is still a real value.
    return {};
}

void setGestureParameterValues(GestureParameter parameter, CLVGraphic &graphic, const GestureValues &values)
{
    // This guard is what makes the indexing below valid, up to values[3] for a line. It also stops
    // an empty reading from being set back.
    if (values.size() != gestureValueCount(parameter))
        return;
    const double value = values[0];
    switch (parameter) {
    case GestureParameter::LineOrient:
        setLineOrientValues(graphic, values);
        break;
    case GestureParameter::TextAngle:
        if (auto *role = gestureRoleOf<TextRotationRole>(graphic))
            role->setRotateRadiansText(value);
        break;
    case GestureParameter::RotatedRectAngle:
        if (auto *role = gestureRoleOf<RotatedRectAngleRole>(graphic)) {
            role->setAngleRotatedRect(value);
            // The outline is derived from the angle, so it is rebuilt after the setter; before it,
            // the old angle would be drawn.
            role->bezCreate();
        }
        break;
    case GestureParameter::PivotAngle:
        if (auto *role = gestureRoleOf<PivotAngleRole>(graphic))
            role->setPivotAngle(value);
        break;
    case GestureParameter::ArcAngles:
        if (auto *role = gestureRoleOf<ArcRole>(graphic)) {
            // Both angles are set before the single rebuild, so no outline is made from one new
            // and one old angle.
            role->setStartAngleArc(values[0]);
            role->setEndAngleArc(values[1]);
            role->bezCreate();
        }
        break;
    case GestureParameter::ArcOrientation:
        if (auto *role = gestureRoleOf<ArcOrientationRole>(graphic)) {
            role->setOrientationArc(value);
            role->bezCreate();
        }
        break;
    case GestureParameter::StellateOrientation:
    case GestureParameter::StellateRadius:
    case GestureParameter::StellateInsideRadius:
        // The three star families share one role and one rebuild, and the parameter only picks the
        // setter.
        if (auto *role = gestureRoleOf<StellateRole>(graphic)) {
            if (parameter == GestureParameter::StellateOrientation)
                role->setStartAngleStellate(value);
            else if (parameter == GestureParameter::StellateRadius)
                role->setRadiusStellate(value);
            else
                role->setInsideRadiusStellate(value);
            role->bezCreate();
        }
        break;
    }
    // The bounds follow the new shape before didChange measures what to repaint.
    graphic.invalidateBounds();
}

void swapGestureParameter(CLVDocument &document, GestureParameter parameter, const std::shared_ptr<CLVGraphic> &graphic,
                          const GestureValues &newValues, const GestureValues &oldValues)
{
    if (!graphic)
        return;
    DocumentControllerHost *controller = documentContextOf(document).graphicController();
    GraphicViewHost *view = controller ? controller->graphicView() : nullptr;
    // The area the graphic covers now has to be marked before its shape changes, or remains of the
    // old shape could stay on screen. The second call after didChange marks the new area. Without
    // a view the swap still happens and is still undoable.
    if (view)
        view->invalidateGraphic(*graphic);
    setGestureParameterValues(parameter, *graphic, newValues);
    graphic->didChange();
    if (view)
        view->invalidateGraphic(*graphic);
    // The closure holds the graphic, as the undo stack holds any graphic it can bring back.
    documentContextOf(document).undoManager().registerUndo(&document, [&document, parameter, graphic, newValues, oldValues] {
        // The value lists change places. Taking a radius from 10 to 15 registers a swap to 10;
        // undoing runs it and registers a swap to 15, which is the redo. The document is captured
        // by reference, so it must outlive this entry.
        swapGestureParameter(document, parameter, graphic, oldValues, newValues);
    });
}

} // namespace velloran
