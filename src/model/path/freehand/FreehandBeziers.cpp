/*
 * Describes the three freehand path kinds to the graphic class system and adds the recorded trail
 * to their handle drawing. Each kind answers graphicClass() with its one static description, which
 * links to its parent's, and draws the inherited handles before calling the shared trail function.
 */
#include "model/path/freehand/FreehandBeziers.h"

#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/CLVBrushTrail.h"
#include "model/path/freehand/FreehandCreation.h"

namespace velloran {

namespace {

constexpr std::uint64_t kFreehandTrailShiftFlag = 0x20000;
// The trail's squares against the half handle width.
constexpr double kFreehandTrailHandleFraction = 0.5;

} // namespace

// Draws nothing when the graphic has no recorded trail, when there is no view, or when the view's
// held modifiers lack the Shift bit.
void drawRecordedTrailWhileShiftHeld(const CLVBezier &graphic, GraphicViewHost *view, const GraphicsColor &color,
                                     double halfHandleWidth)
{
    const CLVBrushTrail *trail = graphic.recordedMouseOrBrushTrail();
    if (!trail || !view || (view->heldModifierFlags() & kFreehandTrailShiftFlag) == 0)
        return;
    // A half handle width of 4 gives a handle size of 2.
    trail->debugDrawWithHandleSize(kFreehandTrailHandleFraction * halfHandleWidth, color);
}

// The description is built on the first call and lives until the program ends, so references and
// superclass pointers to it stay valid. Building it asks for the parent's description, which is
// therefore ready first.
const CLVGraphicClass &CLVPencilBez::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVPencilBezClassName,
        .superclass = &CLVBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVPencilBez>,
        .menuNameKey = "Bezier",
        .createsByDragging = true,
        .detailsPage = "Bez",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPencilBez::graphicClass() const
{
    return staticGraphicClass();
}

// The parent here is the continuous path, not the plain one, matching the C++ base class; the two
// chains have to agree for kind tests to give the right answer.
const CLVGraphicClass &CLVBrushBez::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVBrushBezClassName,
        .superclass = &CLVContinuousBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVBrushBez>,
        .menuNameKey = "Bezier Curve",
        .createsByDragging = true,
        .detailsPage = "Bez",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVBrushBez::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVSilhouette::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVSilhouetteClassName,
        .superclass = &CLVBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVSilhouette>,
        .menuNameKey = "Silhouette",
        .createsByDragging = true,
        .detailsPage = "Bez",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVSilhouette::graphicClass() const
{
    return staticGraphicClass();
}

// The inherited drawing comes first so that the trail lies on top of the handles.
void CLVPencilBez::drawHandlesInView(GraphicViewHost *view)
{
    CLVBezier::drawHandlesInView(view);
    drawRecordedTrailWhileShiftHeld(*this, view, kFreehandTrailPencilColor, halfHandleWidth());
}

void CLVBrushBez::drawHandlesInView(GraphicViewHost *view)
{
    CLVContinuousBezier::drawHandlesInView(view);
    drawRecordedTrailWhileShiftHeld(*this, view, kFreehandTrailBrushColor, halfHandleWidth());
}

// Shares the pencil's trail colour; only the brush has its own.
void CLVSilhouette::drawHandlesInView(GraphicViewHost *view)
{
    CLVBezier::drawHandlesInView(view);
    drawRecordedTrailWhileShiftHeld(*this, view, kFreehandTrailPencilColor, halfHandleWidth());
}

} // namespace velloran
