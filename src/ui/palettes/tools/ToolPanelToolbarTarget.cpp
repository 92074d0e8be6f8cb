/*
 * Forwards what the toolbar asks for to a single tool panel and keeps no state of its own. The
 * panel is held by reference, so it must outlive this object.
 */
#include "ui/palettes/tools/ToolPanelToolbarTarget.h"

#include "ui/palettes/tools/CLVToolPanel.h"

namespace velloran {

ToolPanelToolbarTarget::ToolPanelToolbarTarget(CLVToolPanel &panel) : panel_(panel) {}

CLVToolController *ToolPanelToolbarTarget::toolController() const
{
    return &panel_;
}

// The sender goes unused: the panel gets the action name alone and picks the entry point from it.
void ToolPanelToolbarTarget::performToolbarAction(const QString &action, CLVToolbarItem *)
{
    panel_.performToolbarEntryPoint(action);
}

void ToolPanelToolbarTarget::postSelectedToolDidChange()
{
    panel_.postSelectedToolDidChange();
}

void ToolPanelToolbarTarget::clearAllToolSelections()
{
    panel_.clearAllToolSelections();
}

void ToolPanelToolbarTarget::setHoldButtonOnUse(bool hold)
{
    panel_.setHoldButtonOnUse(hold);
}

void ToolPanelToolbarTarget::setToolbarButtonCall(bool fromToolbar)
{
    panel_.setToolbarButtonCall(fromToolbar);
}

void ToolPanelToolbarTarget::loadToolTipsForMatrix()
{
    panel_.loadToolTipsForMatrix();
}

} // namespace velloran
