// A drawing window with the real rulers turned on, shared by the ruler tests.
#pragma once

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/CLVUnits.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/page/CLVPagesSpec.h"
#include "ui/ruler/CLVDocumentRuler.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/window/WindowShell.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>
#include <QMainWindow>
#include <QTest>

#include <memory>

namespace velloran {

// A drawing window with the real rulers turned on, in points with the origin at the canvas
// corner, drawn in black on white so that pixels tell ticks from background. The rulers pull
// guides out through `guides` when one is given (it outlives the fixture), else through the guide
// lines' own maker, as a program's windows do.
struct RulerWindowFixture {
    explicit RulerWindowFixture(RulerGuideMaker *guides = nullptr)
    {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerState(LayerState::Active);
        layer->setLayerLoaded(true);
        layer->clvScale().setUnits(CLVUnits::unitsFromIndex(kUnitsPoints));
        document->setLayers({layer});
        document->setActiveLayer(layer.get());
        document->setDocLoadPhase(kDocLoadPhaseLoaded);
        controller = makeDrawingWindow(*document, {}, &shell,
                                       [this, guides](TriadRole role, CLVDocumentController *c, CLVDocument *d, CanvasContext *v) {
                                           std::unique_ptr<ControllerTriadMember> member =
                                               role == TriadRole::Ruler && guides
                                                   ? std::make_unique<CLVDocumentRuler>(c, d, v, *guides)
                                                   : makeStandInTriadMember(role, c, d, v);
                                           if (role == TriadRole::Ruler)
                                               ruler = dynamic_cast<CLVDocumentRuler *>(member.get());
                                           return member;
                                       });
        window = documentWindowOf(*controller);
        canvas = controller->canvasContext();
        canvasWidget = controller->canvasWidget();
        CLVRulerStyle &style = ruler->rulerStyle();
        style.setAutoLightDarkMode(false);
        style.setRulerBackgroundColor(Color::gray(1));
        style.setRulerBorderColor(Color::gray(0));
        style.setRulerTextColor(Color::gray(0));
        controller->window()->resize(900, 700);
        controller->window()->show();
        (void)QTest::qWaitForWindowExposed(controller->window());
        CLVPagesSpec pages = document->pagesSpec();
        pages.setDisplayRulers(true);
        document->setPagesSpec(pages);
        window->setRulerOn();
    }
    ~RulerWindowFixture()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }

    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    DocumentWindowShell shell;
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentWindow *window = nullptr;
    CanvasContext *canvas = nullptr;
    QAbstractScrollArea *canvasWidget = nullptr;
    CLVDocumentRuler *ruler = nullptr;
};

inline bool rulerPixelIsInk(const QImage &image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 235;
}

} // namespace velloran
