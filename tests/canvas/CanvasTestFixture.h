// One small drawing in a document window: the active layer "Paper" and the layer "Guides",
// which the show-all layer mode draws but does not make selectable; a guide line on "Guides";
// on "Paper" three rectangles, a graphic with cloaked vertices and a shape holding a text. The
// window is shown offscreen, 400 x 300, at 100 %, scrolled to the canvas origin. The canvas gets
// the services it is given (none by default); the document gets documentServices, in which a
// test puts what it watches.
#pragma once

#include "CanvasTestKinds.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPrintInfo.h"
#include "support/FakeDocumentGridPair.h"
#include "support/FakeDocumentServices.h"

#include <QMainWindow>
#include <QTest>

#include <memory>

namespace velloran::test {

struct CanvasFixture {
    explicit CanvasFixture(CanvasServices services = {})
    {
        auto paper = std::make_shared<CLVLayer>();
        paper->setLayerName(QStringLiteral("Paper"));
        paper->setLayerState(LayerState::Active);
        paper->setLayerLoaded(true);
        auto guides = std::make_shared<CLVLayer>();
        guides->setLayerName(QString::fromLatin1(kGuidesLayerName));
        guides->setLayerState(LayerState::On);
        guides->setLayerLoaded(true);
        document->setLayers({paper, guides});
        document->setActiveLayer(paper.get());
        document->setLayerSelect(LayerSelectMode::ShowAll);
        document->setGridPair(&grid);
        document->setDocLoadPhase(kDocLoadPhaseLoaded);
        CLVPrintInfo printInfo = document->clvPrintInfo();
        printInfo.setPaperSize({612, 792});
        printInfo.setLeftMargin(0);
        printInfo.setRightMargin(0);
        printInfo.setTopMargin(0);
        printInfo.setBottomMargin(0);
        document->setCLVPrintInfo(printInfo);
        CLVPagesSpec pages = document->pagesSpec();
        pages.setPagesAcross(3);
        pages.setPagesDown(2);
        pages.setCanvasMargin(36);
        document->setPagesSpec(pages);

        controller = std::make_unique<CLVDocumentController>(document.get(), std::move(services));
        controller->setToolPalette(&palette);
        view = controller->documentView();

        // Without undo registration, so that the document starts without history.
        document->undoManager().disableUndoRegistration();
        top = add(makeCanvasGraphic<CanvasTestRect>({{100, 100}, {40, 30}}), paper.get());
        middle = add(makeCanvasGraphic<CanvasTestRect>({{160, 100}, {40, 30}}), paper.get());
        bottom = add(makeCanvasGraphic<CanvasTestRect>({{220, 100}, {40, 30}}), paper.get());
        cloaked = add(makeCanvasGraphic<CanvasTestRect>({{100, 200}, {40, 30}}), paper.get());
        cloaked->setCloakVertices(true);
        shape = add(makeCanvasGraphic<CanvasTestRect>({{160, 200}, {80, 40}}), paper.get());
        text = makeCanvasGraphic<CanvasTestTextArea>({{165, 205}, {70, 30}});
        text->contents = QStringLiteral("Label");
        add(text, paper.get());
        // Connections go by tag, which the document gives on insertion.
        text->setContainingGraphicO(shape);
        text->setContainingGraphicTagString(shape->graphicTagString());
        shape->registerConnectionFromGraphic(text);
        document->setActiveLayer(guides.get());
        guideLine = add(makeCanvasGraphic<CanvasTestGuideLine>({{0, 150}, {1000, 0}}), guides.get());
        document->setActiveLayer(paper.get());
        document->undoManager().enableUndoRegistration();

        controller->window()->resize(400, 300);
        controller->window()->show();
        // On X11 the first exposure arrives later; the repaint tests must not catch it.
        (void)QTest::qWaitForWindowExposed(controller->window());
        view->setScrollOrigin({0, 0});
    }
    ~CanvasFixture() { controller->cleanControllerTriad(); }

    template <class Kind>
    std::shared_ptr<Kind> add(std::shared_ptr<Kind> graphic, CLVLayer *layer)
    {
        (void)layer;
        document->addGraphic(graphic);
        return graphic;
    }

    // Makes an undoable edit so that selection changes register their inverses; closes the step
    // as the event loop would.
    void makeHistory()
    {
        document->undoManager().registerUndo(nullptr, [] {});
        document->undoManager().setActionName(QStringLiteral("Edit"));
        endStep();
    }
    void endStep() { document->undoManager().closeEventGroup(); }

    FakeDocumentGridPair grid;
    CanvasTestToolPalette palette;
    FakeDocumentServices documentServices;
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>(documentServices);
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentView *view = nullptr;
    std::shared_ptr<CanvasTestRect> top, middle, bottom, cloaked, shape;
    std::shared_ptr<CanvasTestTextArea> text;
    std::shared_ptr<CanvasTestGuideLine> guideLine;
};

} // namespace velloran::test
