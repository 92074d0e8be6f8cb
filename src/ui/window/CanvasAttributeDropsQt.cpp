#include "ui/window/CanvasAttributeDropsQt.h"

#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/Color.h"
#include "canvas/CLVDocumentView.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/UndoManager.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"

namespace velloran {

namespace {

// While alive, the palette inspects the view's drawing; then the drawing it inspected before.
class DropInspection {
public:
    DropInspection(CLVPanel &panel, CLVDocumentView &view) : panel_(panel), previous_(panel.inspectingDocument())
    {
        CLVDocument *document = view.graphicDocument();
        panel_.setInspectingDocument(document ? document->shared_from_this() : nullptr);
    }
    ~DropInspection() { panel_.setInspectingDocument(previous_); }
    DropInspection(const DropInspection &) = delete;
    DropInspection &operator=(const DropInspection &) = delete;

private:
    CLVPanel &panel_;
    std::shared_ptr<CLVDocument> previous_;
};

void nameDropStep(CLVDocumentView &view, const char *name)
{
    if (CLVDocument *document = view.graphicDocument())
        document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

} // namespace

void CanvasAttributeDropsQt::applyDroppedPattern(CLVDocumentView &view, const std::shared_ptr<const CLVPattern> &pattern)
{
    CLVPatternPanel &panel = CLVPatternPanel::sharedPanelController();
    {
        const DropInspection inspection(panel, view);
        if (panel.graphicsForProcessing().empty())
            return;
        panel.applyPattern(pattern);
    }
    nameDropStep(view, "Drop Pattern");
}

void CanvasAttributeDropsQt::applyDroppedHatch(CLVDocumentView &view, const std::shared_ptr<const CLVHatch> &hatch)
{
    CLVHatchPanel &panel = CLVHatchPanel::sharedPanelController();
    {
        const DropInspection inspection(panel, view);
        if (panel.graphicsForProcessing().empty())
            return;
        panel.applyHatch(hatch);
    }
    nameDropStep(view, "Drop Hatch");
}

void CanvasAttributeDropsQt::applyDroppedFillColor(CLVDocumentView &view, const Color &color)
{
    CLVStylePanel &panel = CLVStylePanel::sharedPanelController();
    const DropInspection inspection(panel, view);
    if (!panel.graphicsForProcessing().empty())
        panel.setFillColor(color);
}

} // namespace velloran
