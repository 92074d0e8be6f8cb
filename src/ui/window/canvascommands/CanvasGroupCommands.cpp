/*
 * Ties the action names of the grouping commands to the canvas operations that build compound
 * graphics and take them apart again. One table pairs each name with a function that performs it
 * and a rule that enables it; both turn the view into its CanvasContext and pass that on. Nothing
 * is stored between calls, so each rule is answered from the canvas as it stands when asked.
 */
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/commands/BlendGroupBuilder.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/structure/CanvasGrouping.h"

namespace velloran {

namespace {

// The operation is a template argument, so each instance is a plain function with the signature
// the table expects and needs no captured state.
template <void (*Command)(CanvasContext &)>
void performGroupCommand(CLVDocumentView &view, QObject *)
{
    Command(canvasContextOf(view));
}

template <bool (*Predicate)(const CanvasContext &)>
bool groupCommandEnabled(CLVDocumentView &view, QAction *)
{
    return Predicate(canvasContextOf(view));
}

bool blendCommandEnabled(CLVDocumentView &view, QAction *)
{
    // Without blends, Blend cannot make anything.
    const CanvasContext &canvas = canvasContextOf(view);
    // The services are tested first, so the selection is not examined at all when there are no
    // blends.
    return canvas.services().blendGroups && canEnableJoinOrBlend(canvas);
}

bool cropCommandEnabled(CLVDocumentView &view, QAction *)
{
    // Crop and Frame share this rule, which counts graphics without asking their kind: one
    // selected gives false, two give true.
    return canvasContextOf(view).orderedSelectedGraphics().size() >= 2;
}

// Ungroup, unjoin, unweld, uncrop and unframe share a single predicate, so they are enabled and
// disabled together; only unblend has its own.
const CanvasCommandEntry kGroupCommands[] = {
    {"groupGraphicsAction:", performGroupCommand<&groupGraphicsAction>,
     groupCommandEnabled<&canEnableGroup>, nullptr},
    {"bindGraphicsAction:", performGroupCommand<&bindGraphicsAction>,
     groupCommandEnabled<&canEnableBind>, nullptr},
    {"blendGraphicsAction:", performGroupCommand<&blendGraphicsAction>, blendCommandEnabled, nullptr},
    {"joinGraphics:", performGroupCommand<&joinGraphics>,
     groupCommandEnabled<&canEnableJoinOrBlend>, nullptr},
    {"weldGraphics:", performGroupCommand<&weldGraphics>,
     groupCommandEnabled<&canEnableJoinOrBlend>, nullptr},
    {"cropGraphics:", performGroupCommand<&cropGraphics>, cropCommandEnabled, nullptr},
    {"frameGraphics:", performGroupCommand<&frameGraphics>, cropCommandEnabled, nullptr},
    {"unGroupGraphicsAction:", performGroupCommand<&unGroupGraphicsAction>,
     groupCommandEnabled<&anySelectedIsGroup>, nullptr},
    {"unblendGraphicsAction:", performGroupCommand<&unblendGraphicsAction>,
     groupCommandEnabled<&anySelectedIsBlend>, nullptr},
    {"unjoinGraphics:", performGroupCommand<&unjoinGraphics>,
     groupCommandEnabled<&anySelectedIsGroup>, nullptr},
    {"unweldGraphics:", performGroupCommand<&unweldGraphics>,
     groupCommandEnabled<&anySelectedIsGroup>, nullptr},
    {"uncropGraphics:", performGroupCommand<&uncropGraphics>,
     groupCommandEnabled<&anySelectedIsGroup>, nullptr},
    {"unframeGraphics:", performGroupCommand<&unframeGraphics>,
     groupCommandEnabled<&anySelectedIsGroup>, nullptr},
};

} // namespace

CanvasCommandSet groupingCommands()
{
    return kGroupCommands;
}

} // namespace velloran
