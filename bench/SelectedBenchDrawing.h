// What the canvas commands' benchmarks act on: a drawing window over a bench document holding
// graphics added without undo, all of them selected.
#pragma once

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

struct SelectedBenchDrawing {
    SelectedBenchDrawing(std::shared_ptr<CLVDocument> benchDocument, int count,
                         const std::function<std::shared_ptr<CLVGraphic>(int)> &makeGraphic)
        : document(std::move(benchDocument)), controller(std::make_unique<CLVDocumentController>(document.get()))
    {
        controller->window()->resize(800, 600);
        controller->window()->show();
        document->undoManager().disableUndoRegistration();
        graphics.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            std::shared_ptr<CLVGraphic> graphic = makeGraphic(i);
            document->addGraphic(graphic);
            graphics.push_back(std::move(graphic));
        }
        document->undoManager().enableUndoRegistration();
        selectAgain();
    }
    ~SelectedBenchDrawing() { controller->cleanControllerTriad(); }

    // Every graphic made, selected again (an undo leaves the selection as it finds it).
    void selectAgain() { controller->documentView()->selection().selectGraphics(graphics); }

    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
};

} // namespace velloran
