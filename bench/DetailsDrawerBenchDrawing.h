// A drawing window with its details drawer open on the right and the given graphics added
// (without undo) and selected: the setting of the details drawer's benchmarks.
#pragma once

#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "model/document/DrawerEdgePreference.h"
#include "model/graphic/CLVGraphic.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QMainWindow>

#include <memory>

namespace velloran {

// Rows of 100 rectangles of the size, their corners the pitch apart from the origin.
inline CLVGraphic::GraphicList benchRectangleRows(int count, double pitch, Size size, Point origin = {0, 0})
{
    CLVGraphic::GraphicList graphics;
    for (int i = 0; i < count; ++i) {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect({{origin.x + double(i % 100) * pitch, origin.y + double(i / 100) * pitch}, size});
        graphics.push_back(rectangle);
    }
    return graphics;
}

// A drawing window over the document with its details drawer open on the right.
inline std::unique_ptr<CLVDocumentController> openDetailsDrawerWindow(CLVDocument &document)
{
    document.setGDetailsDrawerEdgePreference(kDrawerEdgeRight);
    std::unique_ptr<CLVDocumentController> controller = makeDrawingWindow(document, {});
    controller->window()->resize(1200, 900);
    controller->window()->show();
    documentWindowOf(*controller)->openGDetailsDrawer();
    return controller;
}

inline void closeBenchDrawingWindow(CLVDocumentController &controller)
{
    controller.shutDown();
    controller.cleanControllerTriad();
    controller.documentDeallocating();
}

struct DetailsDrawerBenchDrawing {
    explicit DetailsDrawerBenchDrawing(CLVGraphic::GraphicList shown) : graphics(std::move(shown))
    {
        document->undoManager().disableUndoRegistration();
        for (const auto &graphic : graphics)
            document->addGraphic(graphic);
        document->undoManager().enableUndoRegistration();
        controller = openDetailsDrawerWindow(*document);
        window = documentWindowOf(*controller);
        controller->documentView()->selection().selectGraphics(graphics);
    }
    ~DetailsDrawerBenchDrawing() { closeBenchDrawingWindow(*controller); }
    DetailsDrawerBenchDrawing(const DetailsDrawerBenchDrawing &) = delete;
    DetailsDrawerBenchDrawing &operator=(const DetailsDrawerBenchDrawing &) = delete;

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 4, 4);
    CLVGraphic::GraphicList graphics;
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentWindow *window = nullptr;
};

} // namespace velloran
