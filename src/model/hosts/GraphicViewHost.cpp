/*
 * Tells the flowing texts that a changed rectangle touches to repaint and, where they are linked
 * text areas, to reflow; it also supplies the empty crossover list for views without that
 * analysis.
 */
#include "model/hosts/GraphicViewHost.h"

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"

namespace velloran {

const std::vector<std::shared_ptr<CLVGraphic>> &GraphicViewHost::onScreenCrossOverGraphics()
{
    // Static because the caller gets a reference, which must outlive the call.
    static const std::vector<std::shared_ptr<CLVGraphic>> none;
    return none;
}

void notifyFlowingTextOfChange(GraphicViewHost &view, std::span<const std::shared_ptr<CLVGraphic>> flowingTexts,
                               const Rect &changed)
{
    // A copy: a text told to reflow may refresh the view's list.
    const std::vector<std::shared_ptr<CLVGraphic>> texts(flowingTexts.begin(), flowingTexts.end());
    for (const std::shared_ptr<CLVGraphic> &text : texts) {
        const Rect textBounds = text->visibleBounds();
        if (!rectsIntersect(textBounds, changed))
            continue;
        // Uses the bounds taken before the reflow mark, so the area the text covers now is
        // repainted.
        view.setNeedsDisplayInRect(textBounds);
        if (text->acceptsTextLink() && text->allowTextLink()) {
            if (auto *textArea = roleOf<TextAreaRole>(text.get()))
                textArea->setNeedsReflow(true);
        }
    }
}

} // namespace velloran
