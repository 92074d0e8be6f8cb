// Distribute Along, as the Format menu's Align submenu sends it: one command per reference
// point of the graphics that land on the path.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/arrange/CanvasAlign.h"
#include "canvas/commands/ArrangeGeometry.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/PanelSync.h"

namespace velloran {

namespace {

// Reference is fixed at compile time, since the perform signature has no room for it: the sender
// is ignored, and the command's name alone decides the point.
template <int Reference>
void performDistributeAlong(CLVDocumentView &view, QObject *)
{
    distributeAlongWithDistributeReference(canvasContextOf(view), Reference);
    // The flush comes after the distribution, so that syncs it leaves pending run against the new
    // positions.
    syncManagerFlush();
}

// At least three graphics must be selected: a count of 2 fails the test and 3 passes. The perform
// function does not repeat this check.
bool distributeAlongEnabled(CLVDocumentView &view, QAction *) { return canvasContextOf(view).selectedGraphics().size() > 2; }

// Rows differ only in action name and reference point. For example, distributeAlongTopLeft: runs
// the instance that passes kReferenceTopLeft. A new point needs just a row here, with the name and
// the constant kept in step.
const CanvasCommandEntry kDistributeAlongCommands[] = {
    {"distributeAlongCenters:", performDistributeAlong<kReferenceCenter>, distributeAlongEnabled},
    {"distributeAlongTopLeft:", performDistributeAlong<kReferenceTopLeft>, distributeAlongEnabled},
    {"distributeAlongTopRight:", performDistributeAlong<kReferenceTopRight>, distributeAlongEnabled},
    {"distributeAlongBottomRight:", performDistributeAlong<kReferenceBottomRight>, distributeAlongEnabled},
    {"distributeAlongBottomLeft:", performDistributeAlong<kReferenceBottomLeft>, distributeAlongEnabled},
    {"distributeAlongRightCenter:", performDistributeAlong<kReferenceRightCenter>, distributeAlongEnabled},
    {"distributeAlongLeftCenter:", performDistributeAlong<kReferenceLeftCenter>, distributeAlongEnabled},
    {"distributeAlongTopCenter:", performDistributeAlong<kReferenceTopCenter>, distributeAlongEnabled},
    {"distributeAlongBottomCenter:", performDistributeAlong<kReferenceBottomCenter>, distributeAlongEnabled},
    {"distributeAlongGridReference:", performDistributeAlong<kReferenceGridReference>, distributeAlongEnabled},
};

} // namespace

CanvasCommandSet distributeAlongCommands()
{
    return kDistributeAlongCommands;
}

} // namespace velloran
