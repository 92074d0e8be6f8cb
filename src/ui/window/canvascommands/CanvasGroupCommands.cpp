#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/commands/BlendGroupBuilder.h"

namespace velloran {

namespace {

template <void (CLVDocumentView::*Command)()>
void performGroupCommand(CLVDocumentView &view, QObject *)
{
    (view.*Command)();
}

template <bool (CLVDocumentView::*Predicate)() const>
bool groupCommandEnabled(CLVDocumentView &view, QAction *)
{
    return (view.*Predicate)();
}

bool blendCommandEnabled(CLVDocumentView &view, QAction *)
{
    // Without blends, Blend cannot make anything.
    return blendGroupBuilder() && view.canEnableJoinOrBlend();
}

bool cropCommandEnabled(CLVDocumentView &view, QAction *)
{
    return view.selection().orderedSelectedGraphics().size() >= 2;
}

const CanvasCommandEntry kGroupCommands[] = {
    {"groupGraphicsAction:", performGroupCommand<&CLVDocumentView::groupGraphicsAction>,
     groupCommandEnabled<&CLVDocumentView::canEnableGroup>, nullptr},
    {"bindGraphicsAction:", performGroupCommand<&CLVDocumentView::bindGraphicsAction>,
     groupCommandEnabled<&CLVDocumentView::canEnableBind>, nullptr},
    {"blendGraphicsAction:", performGroupCommand<&CLVDocumentView::blendGraphicsAction>, blendCommandEnabled, nullptr},
    {"joinGraphics:", performGroupCommand<&CLVDocumentView::joinGraphics>,
     groupCommandEnabled<&CLVDocumentView::canEnableJoinOrBlend>, nullptr},
    {"weldGraphics:", performGroupCommand<&CLVDocumentView::weldGraphics>,
     groupCommandEnabled<&CLVDocumentView::canEnableJoinOrBlend>, nullptr},
    {"cropGraphics:", performGroupCommand<&CLVDocumentView::cropGraphics>, cropCommandEnabled, nullptr},
    {"frameGraphics:", performGroupCommand<&CLVDocumentView::frameGraphics>, cropCommandEnabled, nullptr},
    {"unGroupGraphicsAction:", performGroupCommand<&CLVDocumentView::unGroupGraphicsAction>,
     groupCommandEnabled<&CLVDocumentView::anySelectedIsGroup>, nullptr},
    {"unblendGraphicsAction:", performGroupCommand<&CLVDocumentView::unblendGraphicsAction>,
     groupCommandEnabled<&CLVDocumentView::anySelectedIsBlend>, nullptr},
    {"unjoinGraphics:", performGroupCommand<&CLVDocumentView::unjoinGraphics>,
     groupCommandEnabled<&CLVDocumentView::anySelectedIsGroup>, nullptr},
    {"unweldGraphics:", performGroupCommand<&CLVDocumentView::unweldGraphics>,
     groupCommandEnabled<&CLVDocumentView::anySelectedIsGroup>, nullptr},
    {"uncropGraphics:", performGroupCommand<&CLVDocumentView::uncropGraphics>,
     groupCommandEnabled<&CLVDocumentView::anySelectedIsGroup>, nullptr},
    {"unframeGraphics:", performGroupCommand<&CLVDocumentView::unframeGraphics>,
     groupCommandEnabled<&CLVDocumentView::anySelectedIsGroup>, nullptr},
};

} // namespace

CanvasCommandSet groupingCommands()
{
    return kGroupCommands;
}

} // namespace velloran
