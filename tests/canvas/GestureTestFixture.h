// The canvas fixture with the gestures' doubles installed: a grid pair that snaps moves, a tool
// palette with action tools, palettes and a menu presenter, and recording operations.
#pragma once

#include "GestureTestDoubles.h"

#include "attributes/CLVLock.h"

namespace velloran::test {

struct GestureFixture : CanvasFixture {
    explicit GestureFixture(CanvasServices services = {}) : CanvasFixture(std::move(services))
    {
        document->setGridPair(&moveGrid);
        controller->setToolPalette(&tools);
        CanvasGestures &gestures = view->gestures();
        gestures.setSelectionToolsPalette(&palettes);
        gestures.setZoomPalette(&palettes);
        gestures.setMenuPresenter(&palettes);
        gestures.setOperations(&operations);
        halfHandle = controller->graphicHalfHandleWidth();
    }
    ~GestureFixture()
    {
        CanvasGestures &gestures = view->gestures();
        gestures.setSelectionToolsPalette(nullptr);
        gestures.setZoomPalette(nullptr);
        gestures.setMenuPresenter(nullptr);
        gestures.setOperations(nullptr);
        controller->setToolPalette(&palette);
        document->setGridPair(&grid);
    }

    static void setMoveLock(CLVGraphic &graphic)
    {
        CLVMutableLock lock;
        lock.setMoveLock(true);
        graphic.setCLVLock(std::make_shared<const CLVLock>(lock));
    }
    [[nodiscard]] QString undoName() { return document->undoManager().undoActionName(); }
    // The selected graphics in their order.
    [[nodiscard]] CLVDocumentView::GraphicList selection() const
    {
        return {view->selection().selectedGraphics().begin(), view->selection().selectedGraphics().end()};
    }

    GestureTestGridPair moveGrid;
    GestureTestToolPalette tools;
    GestureTestPalettes palettes;
    GestureTestOperations operations;
    double halfHandle = 0;
};

} // namespace velloran::test
