// A real drawing window with many short selected paths that share one arrow whose end head is a
// custom shape, and the arrows palette shown on its Custom tab: the setting of the benchmarks of
// the palette's shape editor and transform sheet.
#pragma once

#include "CanvasBenchDocument.h"

#include "attributes/CLVMutableArrow.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QMainWindow>

#include <memory>

namespace velloran {

class ArrowsPaletteBenchWindow {
public:
    // `count` lines in rows of 40, each `rise` points high, ending in `endOutline`.
    ArrowsPaletteBenchWindow(int count, const BezierPath &endOutline, double rise)
    {
        document = makeCanvasBenchDocument({612, 792}, 1, 1);
        CLVMutableArrow arrow;
        arrow.setArrowAtBackEnd(true);
        CLVArrowShape end(endOutline, QString(), false);
        end.setOnArrowShape(true);
        arrow.setEndArrowShape(end);
        const std::shared_ptr<const CLVArrow> shared = arrow.arrow();
        for (int i = 0; i < count; ++i) {
            auto path = std::make_shared<CLVBezier>();
            BezierPath line;
            line.moveTo({double(i % 40) * 15, double(i / 40) * 30});
            line.lineTo({double(i % 40) * 15 + 12, double(i / 40) * 30 + rise});
            path->setBezPath(std::move(line));
            path->setArrow(shared);
            document->activeLayer()->insertGraphic(path, kNotFound);
        }
        document->undoManager().setGroupsByEvent(false);
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(900, 700);
        controller->window()->show();
        canvasContextOf(*controller->documentView()).selection().selectAll();
        palette.fineScale().setUnitsFineScale(CLVUnits::points());
        palette.window()->show();
        palette.setMainWindowDocument(document);
        palette.setPanelTabSelection(kArrowPanelShapeTab);
    }
    ~ArrowsPaletteBenchWindow()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }
    ArrowsPaletteBenchWindow(const ArrowsPaletteBenchWindow &) = delete;
    ArrowsPaletteBenchWindow &operator=(const ArrowsPaletteBenchWindow &) = delete;

    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    CLVArrowPanel palette;
};

} // namespace velloran
