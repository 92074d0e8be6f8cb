/*
 * Turns a recording gesture sequence into the gesture that acts on the canvas, judging by what is
 * selected and which modifiers are held. Both take-over paths look for a single selected graphic,
 * try the kind that suits it and otherwise fall back on the kind for the whole selection. Each
 * answer is an owned sequence or null, and null is an ordinary result that leaves the caller with
 * the sequence it had. The sequence passed in is const here, so the exchange itself is the
 * caller's work.
 */
#include "canvas/gestures/CanvasGraphicGestureKinds.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/gestures/CLVDocZoomGesture.h"
#include "canvas/gestures/CLVGraphicParameterGesture.h"
#include "canvas/gestures/CLVGraphicRotateGesture.h"
#include "canvas/gestures/CLVGraphicZoomGesture.h"
#include "canvas/gestures/CLVLineRotateGesture.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/hosts/SwapRoles.h"
#include "model/line/CLVLine.h"
#include "platform/EventTracking.h"
#include "text/area/CLVTextArea.h"

#include <cmath>

namespace velloran {

namespace {

// How far an arc's axis factor must lie from 1 before its orientation shows.
constexpr double kArcAxesTolerance = 0.0001;

const CLVGraphic *gestureSingleSelectedGraphic(const CLVGestureSequence &sequence)
{
    // Null covers a sequence without a canvas as well as a selection of none or several. The
    // pointer is borrowed from the selection, so it is for use at once and not for keeping.
    const CanvasContext *canvas = sequence.canvas();
    if (!canvas || canvas->selection().selectedGraphics().size() != 1)
        return nullptr;
    return canvas->selection().selectedGraphics().front().get();
}

// Exactly the kind: a subclass (a centred text, a dimension line) turns as the kinds do that
// answer the gesture roles below, not as a plain line or a plain text area.
bool gestureGraphicIsExactly(const CLVGraphic &graphic, const CLVGraphicClass &kind)
{
    return &graphic.graphicClass() == &kind;
}

GestureParameter arcTwistParameter(const ArcOrientationRole &arc, std::uint64_t modifierFlags)
{
    // Turning a circular arc's axes would show nothing, so Command counts only when a factor is
    // off 1 by more than the tolerance. Factors 1 and 0.8 differ by 0.2 and give ArcOrientation
    // with Command; 1 and 1.00005 differ by 0.00005 and give ArcAngles with or without it.
    const Point axes = arc.axesArc();
    const bool elliptical =
        std::fabs(axes.x - 1) > kArcAxesTolerance || std::fabs(axes.y - 1) > kArcAxesTolerance;
    return (modifierFlags & kCommandKeyModifierFlag) && elliptical ? GestureParameter::ArcOrientation
                                                                   : GestureParameter::ArcAngles;
}

} // namespace

std::unique_ptr<CLVGestureSequence> CanvasGraphicGestureKinds::makeDocumentZoomGesture(CanvasContext &canvas,
                                                                                      Point cursorPoint,
                                                                                      const CLVTrackpadSettings &settings)
{
    return CLVDocZoomGesture::start(canvas, cursorPoint, settings);
}

std::unique_ptr<CLVGestureSequence> CanvasGraphicGestureKinds::takeOverMagnifySequence(const CLVGestureSequence &sequence,
                                                                                      std::uint64_t modifierFlags)
{
    const CLVTrackpadSettings &settings = sequence.trackpadSettings();
    // With expanding on as well, the pinch belongs to the selection and the drawing's zoom is not
    // tried. A null take-over falls through to the kinds below.
    if (settings.zoomOnTrackpad && !settings.expandOnTrackpad) {
        if (std::unique_ptr<CLVGestureSequence> zoom = CLVDocZoomGesture::takeOver(sequence))
            return zoom;
    }
    const CLVGraphic *graphic = gestureSingleSelectedGraphic(sequence);
    if (const auto *star = roleOf<StellateRole>(graphic)) {
        // Command on a star that accepts no inside radius still changes the outer one. A null from
        // the star's gesture goes straight to the caller, without a try at scaling the whole
        // selection.
        const bool inside = (modifierFlags & kCommandKeyModifierFlag) && star->acceptsInsideRadius();
        return CLVGraphicParameterGesture::takeOver(
            sequence, inside ? GestureParameter::StellateInsideRadius : GestureParameter::StellateRadius);
    }
    return CLVGraphicZoomGesture::takeOver(sequence);
}

std::unique_ptr<CLVGestureSequence> CanvasGraphicGestureKinds::takeOverRotateSequence(const CLVGestureSequence &sequence,
                                                                                     std::uint64_t modifierFlags)
{
    // A kind the one selected graphic refuses falls back on turning the selection as a whole.
    if (std::unique_ptr<CLVGestureSequence> kind = singleGraphicRotateKind(sequence, modifierFlags))
        return kind;
    return CLVGraphicRotateGesture::takeOver(sequence);
}

std::unique_ptr<CLVGestureSequence> CanvasGraphicGestureKinds::singleGraphicRotateKind(const CLVGestureSequence &sequence,
                                                                                      std::uint64_t modifierFlags)
{
    const CLVGraphic *graphic = gestureSingleSelectedGraphic(sequence);
    if (!graphic)
        return nullptr;
    // The first match wins and its take-over result is final here, even when it is null;
    // takeOverRotateSequence then turns the whole selection. The order therefore matters for a
    // graphic that answers more than one of these roles.
    if (gestureGraphicIsExactly(*graphic, CLVLine::staticGraphicClass()))
        return CLVLineRotateGesture::takeOver(sequence);
    if (gestureGraphicIsExactly(*graphic, CLVTextArea::staticGraphicClass()))
        return CLVGraphicParameterGesture::takeOver(sequence, GestureParameter::TextAngle);
    if (graphic->role<RotatedRectAngleRole>())
        return CLVGraphicParameterGesture::takeOver(sequence, GestureParameter::RotatedRectAngle);
    if (graphic->role<PivotAngleRole>())
        return CLVGraphicParameterGesture::takeOver(sequence, GestureParameter::PivotAngle);
    if (const auto *arc = graphic->role<ArcOrientationRole>())
        return CLVGraphicParameterGesture::takeOver(sequence, arcTwistParameter(*arc, modifierFlags));
    if (graphic->role<StellateRole>())
        return CLVGraphicParameterGesture::takeOver(sequence, GestureParameter::StellateOrientation);
    return nullptr;
}

CanvasGestureKinds &canvasGraphicGestureKinds()
{
    // Built on the first call and kept until the program ends, so callers may hold its address
    // without owning it.
    static CanvasGraphicGestureKinds kinds;
    return kinds;
}

} // namespace velloran
