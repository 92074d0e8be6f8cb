// A drawing for tests of linked text: one loaded layer, undo steps grouped by hand, text areas
// in DejaVu Sans that take links, and links joined as a paste would join them.
#pragma once

#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/links/CLVTextLinkPath.h"

#include "support/TestFonts.h"
#include "text/FakeTypingWatch.h"

#include <memory>

namespace velloran::test {

inline AttributedText linkedTestText(const QString &string, double pointSize = 12)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = dejaVuSans(pointSize);
    return {string, {TextRun{0, Index(string.size()), attributes}}};
}

struct LinkedTextDrawing {
    LinkedTextDrawing()
    {
        layer->setLayerLoaded(true);
        document.setLayers({layer});
        document.setActiveLayer(layer.get());
        document.undoManager().setGroupsByEvent(false);
    }

    std::shared_ptr<CLVTextArea> addArea(const QString &text, const Rect &box)
    {
        auto area = std::make_shared<CLVTextArea>();
        area->setAllowTextLink(true);
        area->setCLVContents(linkedTestText(text));
        area->setHiddenBounds(box);
        area->invalidateBounds();
        asOneStep([&] { document.insertGraphic(area, Index(layer->graphics().size())); });
        document.undoManager().removeAllActions();
        return area;
    }

    std::shared_ptr<CLVTextLinkPath> link(CLVGraphic &earlier, CLVGraphic &later)
    {
        auto path = std::make_shared<CLVTextLinkPath>();
        asOneStep([&] { document.insertGraphic(path, Index(layer->graphics().size())); });
        path->attachTextLink(earlier, later);
        document.undoManager().removeAllActions();
        return path;
    }

    // The reflow (or any change) as one undo step.
    template <class Step>
    void asOneStep(Step step)
    {
        document.undoManager().beginUndoGrouping();
        step();
        document.undoManager().endUndoGrouping();
    }

    FakeTypingClock clock;
    CLVDocument document;
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
};

} // namespace velloran::test
