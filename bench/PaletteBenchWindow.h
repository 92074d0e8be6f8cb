// A drawing window for the palette benchmarks: small rectangles laid out in rows of 100, each
// dressed by the caller (or graphics the caller makes), all selected, with the palette shown and
// inspecting the drawing. Undo steps are grouped by the benchmark itself, not by events.
#pragma once

#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/PanelSync.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QMainWindow>

#include <functional>
#include <memory>

namespace velloran {

// The graphic of the index, for palettes whose attribute rectangles do not take.
using PaletteBenchGraphicMaker = std::function<std::shared_ptr<CLVGraphic>(int index)>;

template <typename Palette>
class PaletteBenchWindow {
public:
    PaletteBenchWindow(int graphics, const std::function<void(CLVRectangle &rectangle, int index)> &dress)
        : PaletteBenchWindow(graphics, PaletteBenchGraphicMaker([&dress](int i) {
                                 auto rectangle = std::make_shared<CLVRectangle>();
                                 rectangle->bezCreateWithRect({double(i % 100) * 6, double(i / 100) * 7, 5, 5});
                                 dress(*rectangle, i);
                                 return std::shared_ptr<CLVGraphic>(std::move(rectangle));
                             }))
    {
    }
    PaletteBenchWindow(int graphics, const PaletteBenchGraphicMaker &make)
    {
        document = makeCanvasBenchDocument({612, 792}, 1, 1);
        for (int i = 0; i < graphics; ++i)
            document->activeLayer()->insertGraphic(make(i), kNotFound);
        document->undoManager().setGroupsByEvent(false);
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(900, 700);
        controller->window()->show();
        controller->canvasContext()->selection().selectAll();
        palette.window()->show();
        palette.setMainWindowDocument(document);
        syncManager().flush();
    }
    ~PaletteBenchWindow()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }
    PaletteBenchWindow(const PaletteBenchWindow &) = delete;
    PaletteBenchWindow &operator=(const PaletteBenchWindow &) = delete;

    // The change as one undoable step, the palette synchronised after it.
    template <typename Change>
    void step(Change change)
    {
        UndoManager &undo = document->undoManager();
        undo.beginUndoGrouping();
        change();
        undo.endUndoGrouping();
        syncManager().flush();
    }

    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    Palette palette;
};

} // namespace velloran
