/*
 * Changes one parameter of one graphic, computing it at each event from the values read at
 * take-over and the sum of the whole recording, so rounding does not build up and letting go of
 * Shift brings back the unstepped angle at the next event. The handlers record first, then compute
 * the new values and pass them to one setter that also redraws. The end registers the undo step
 * before the state it is built from is cleared.
 */
#include "canvas/gestures/CLVGraphicParameterGesture.h"

#include "attributes/CLVLock.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/Angles.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"

namespace velloran {

namespace {

// How much more a pinch moves a star's inside radius than its outer one.
constexpr double kInsideRadiusPinchFactor = 1.7;

bool parameterIsRadius(GestureParameter parameter)
{
    return parameter == GestureParameter::StellateRadius || parameter == GestureParameter::StellateInsideRadius;
}

} // namespace

std::unique_ptr<CLVGestureSequence> CLVGraphicParameterGesture::takeOver(const CLVGestureSequence &sequence,
                                                                         GestureParameter parameter)
{
    const CanvasContext *canvas = sequence.canvas();
    if (!canvas || canvas->selection().selectedGraphics().size() != 1)
        return nullptr;
    const std::shared_ptr<CLVGraphic> &graphic = canvas->selection().selectedGraphics().front();
    if (!graphic || !graphicHasGestureParameter(parameter, *graphic))
        return nullptr;
    return std::unique_ptr<CLVGestureSequence>(new CLVGraphicParameterGesture(sequence, parameter, graphic));
}

// The graphic must exist, as its values are read here. It is held weakly, so the gesture does not
// keep it alive; the handlers lock it anew and change nothing once it is gone.
CLVGraphicParameterGesture::CLVGraphicParameterGesture(const CLVGestureSequence &sequence, GestureParameter parameter,
                                                       std::shared_ptr<CLVGraphic> graphic)
    : CLVGestureSequence(sequence), parameter_(parameter), target_(graphic),
      startValues_(gestureParameterValues(parameter, *graphic))
{
}

bool CLVGraphicParameterGesture::turnsWithTwist() const
{
    return !parameterIsRadius(parameter_);
}

GestureValues CLVGraphicParameterGesture::turnedValues(double delta, bool stepped) const
{
    // An arc's start and end turn together and keep their span, so they are never stepped.
    const bool steps = stepped && parameter_ != GestureParameter::ArcAngles;
    GestureValues values;
    values.reserve(startValues_.size());
    for (const double start : startValues_) {
        // A start of 0 and a quarter turn give -90 degrees, which comes back as 270. The step
        // applies to the finished angle, so Shift lands on multiples of 15 degrees whatever the
        // start was.
        const double turned = normalizeAngle(start - delta);
        values.push_back(steps ? roundAngleToStep(turned, kAngleStepDegrees) : turned);
    }
    return values;
}

void CLVGraphicParameterGesture::applyValues(CLVGraphic &graphic, const GestureValues &values)
{
    CanvasContext *canvas = this->canvas();
    // Redisplayed on both sides of the change because the old and the new shape may cover
    // different areas.
    if (canvas)
        canvas->invalidateGraphic(graphic);
    setGestureParameterValues(parameter_, graphic, values);
    graphic.didChange();
    if (canvas)
        canvas->invalidateGraphic(graphic);
}

void CLVGraphicParameterGesture::rotateWithEvent(double rotationDegrees)
{
    CLVGestureSequence::rotateWithEvent(rotationDegrees);
    const std::shared_ptr<CLVGraphic> graphic = target_.lock();
    if (!graphic || !turnsWithTwist())
        return;
    // The pivot group turns whatever its angle lock says.
    const std::shared_ptr<const CLVLock> &lock = graphic->clvLock();
    if (parameter_ != GestureParameter::PivotAngle && lock && lock->angleLock())
        return;
    // sumRotation already doubles the degrees: events of 5 and 10 at speed 1 make 30 degrees,
    // taken off the starting value.
    const double delta = radiansFromDegrees(trackpadSettings().rotateSpeedTrackpad * sumRotation());
    applyValues(*graphic, turnedValues(delta, (eventModifierFlags() & kShiftKeyModifierFlag) != 0));
}

void CLVGraphicParameterGesture::magnifyWithEvent(double magnification)
{
    CLVGestureSequence::magnifyWithEvent(magnification);
    const std::shared_ptr<CLVGraphic> graphic = target_.lock();
    if (!graphic || !parameterIsRadius(parameter_) || startValues_.empty())
        return;
    // At speed 1 a sumZoom of 0.2 takes an inside radius of 50 to 67, but an outer one of 50 to
    // 60. At the lower limit of -0.6 the inside radius is multiplied by 1 - 1.02, which is below
    // 0.
    const double factor = parameter_ == GestureParameter::StellateInsideRadius ? kInsideRadiusPinchFactor : 1.0;
    // No lower limit: what a star makes of a negative radius is its own business.
    applyValues(*graphic, {startValues_[0] * (1 + factor * trackpadSettings().expandSpeedTrackpad * sumZoom())});
}

void CLVGraphicParameterGesture::endGesture()
{
    const std::shared_ptr<CLVGraphic> graphic = target_.lock();
    CanvasContext *canvas = this->canvas();
    CLVDocument *document = canvas ? canvas->document() : nullptr;
    if (graphic && document) {
        const GestureValues current = gestureParameterValues(parameter_, *graphic);
        const GestureParameter parameter = parameter_;
        // The undo step gets copies and a shared pointer to the graphic, nothing of this gesture,
        // because it runs after the gesture has been cleared.
        const GestureValues start = startValues_;
        UndoManager &undo = documentContextOf(document)->undoManager();
        undo.registerUndo(document, [document, parameter, graphic, start, current] {
            swapGestureParameter(*document, parameter, graphic, start, current);
        });
        // Only the line's twist names its step; the others keep the name the step has.
        if (parameter_ == GestureParameter::LineOrient)
            undo.setActionName(QStringLiteral("Rotate"));
    }
    // Comes last: through the virtual deactivate it drops the target, the starting values and the
    // canvas used above.
    CLVGestureSequence::endGesture();
}

void CLVGraphicParameterGesture::deactivate()
{
    target_.reset();
    startValues_.clear();
    CLVGestureSequence::deactivate();
}

} // namespace velloran
