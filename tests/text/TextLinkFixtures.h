// A drawing for tests of linked text: one loaded layer, undo steps grouped by hand, text areas
// in DejaVu Sans that take links, and links joined as a paste would join them; and the canvas of
// a scripted link drag.
#pragma once

#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/links/CLVTextLinkPath.h"
#include "text/links/TextLinkCreationHost.h"

#include "support/FakeDocumentServices.h"
#include "support/TestFonts.h"
#include "text/FakeTypingWatch.h"

#include <deque>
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

    // An area that takes links, in no layer.
    static std::shared_ptr<CLVTextArea> makeArea(const QString &text, const Rect &box)
    {
        auto area = std::make_shared<CLVTextArea>();
        area->setAllowTextLink(true);
        area->setCLVContents(linkedTestText(text));
        area->setHiddenBounds(box);
        area->invalidateBounds();
        return area;
    }

    std::shared_ptr<CLVTextArea> addArea(const QString &text, const Rect &box)
    {
        auto area = makeArea(text, box);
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

    FakeDocumentServices services;
    FakeTypingClock clock{services};
    CLVDocument document{services};
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
};

// The canvas of a scripted drag: the drags, release and key given, the layer's graphics under a
// point front to back, a canvas of 1000 by 800 of which 500 by 400 are visible, handles of half
// width 4.
class ScriptedLinkCanvas : public TextLinkCreationHost {
public:
    struct Step {
        enum class Kind { Drag, MouseUp, KeyDown };
        Kind kind = Kind::Drag;
        Point point;
        char32_t character = 0;
    };

    explicit ScriptedLinkCanvas(CLVLayer &layer) : layer_(layer) {}

    void drag(Point point) { events.push_back({Step::Kind::Drag, point, 0}); }
    void release(Point point) { events.push_back({Step::Kind::MouseUp, point, 0}); }
    void key(char32_t character) { events.push_back({Step::Kind::KeyDown, {}, character}); }

    std::vector<std::shared_ptr<CLVGraphic>> graphicsUnderPoint(Point point) override
    {
        std::vector<std::shared_ptr<CLVGraphic>> under;
        const auto &graphics = layer_.graphics();
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            if (rectContainsPoint((*it)->hiddenBounds(), point))
                under.push_back(*it);
        }
        return under;
    }
    Rect canvasBounds() const override { return {{0, 0}, {1000, 800}}; }
    Rect documentVisibleRect() const override { return visible; }
    double graphicHalfHandleWidth() const override { return 4; }
    Index layerIndexOfGraphic(const CLVGraphic &) const override { return 0; }

    std::deque<Step> events;
    Rect visible{{0, 0}, {500, 400}};

private:
    CLVLayer &layer_;
};

// Plays the script as the canvas's drag session does: a step per drag up to the release or a
// key, Escape cancelling; whether a link was made.
inline bool playLinkDrag(CLVTextLinkPath &path, Point mouseDown, ScriptedLinkCanvas &canvas)
{
    path.beginLinkCreation(mouseDown, canvas);
    bool cancelled = false;
    for (const ScriptedLinkCanvas::Step &step : canvas.events) {
        if (step.kind != ScriptedLinkCanvas::Step::Kind::Drag) {
            cancelled = step.kind == ScriptedLinkCanvas::Step::Kind::KeyDown && step.character == 27;
            break;
        }
        path.dragLinkTo(step.point);
    }
    return path.endLinkCreation(cancelled);
}

} // namespace velloran::test
