// A document with one loaded, active layer (in place of "Paper"), shown by a fake canvas in a
// fake window, for tests of graphics that talk to their document; and a graphic with given
// geometric bounds.
#pragma once

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeViewHost.h"

#include <memory>

namespace velloran::test {

// A graphic whose geometric bounds are set and valid.
template <class Kind = CLVGraphic>
std::shared_ptr<Kind> graphicWithBounds(const Rect &bounds)
{
    auto graphic = std::make_shared<Kind>();
    graphic->setHiddenBounds(bounds);
    graphic->setHiddenBoundsValid(true);
    return graphic;
}

struct ShownDocument {
    ShownDocument()
    {
        document.setLayers({layer});
        document.setGraphicController(&controller);
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
        document.undoManager().setGroupsByEvent(false);
    }

    // Appends the graphic to the layer (its document, controller and view follow).
    template <class Kind>
    std::shared_ptr<Kind> add(std::shared_ptr<Kind> graphic)
    {
        layer->insertGraphic(graphic, Index(layer->graphics().size()));
        return graphic;
    }

    FakeViewHost view;
    // What the document is handed; a test puts in the services it watches.
    FakeDocumentServices services;
    CLVDocument document{services};
    FakeDocumentController controller{&document, &view};
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
};

} // namespace velloran::test
