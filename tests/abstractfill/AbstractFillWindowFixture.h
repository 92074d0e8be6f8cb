// A drawing window for the abstract fill's mode: one active layer "Paper" holding two crossing
// rectangles (100, 100, 100 × 80) and (150, 130, 100 × 80) as path graphics, the canvas's own tool
// operations, a recording host, a fake clock and a selection tools palette whose tool the test
// sets. Shown 400 × 300 at 100 %, scrolled to the canvas origin.
#pragma once

#include "abstractfill/AbstractFillTestOutlines.h"

#include "canvas/abstractfill/CanvasAbstractFill.h"
#include "canvas/abstractfill/CLVBuildCellmapAbstractFill.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "support/FakeDocumentGridPair.h"

#include <QMainWindow>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace velloran::test {

// Logs what the fill asks of its host and carries nothing out. Only the title of a message is
// kept, so tests compare titles and counts.
class AbstractFillRecordingHost : public AbstractFillHost {
public:
    void postHudMessage(const QString &title, const QString &text) override
    {
        (void)text;
        messages.push_back(title);
    }
    void closeHudMessage() override { ++closes; }
    void chooseBucketTool(bool clearMainTools) override { bucketChoices.push_back(clearMainTools); }
    void returnToArrowTool() override { ++arrowReturns; }

    std::vector<QString> messages;
    int closes = 0;
    std::vector<bool> bucketChoices;
    int arrowReturns = 0;
};

// The tool is a plain field. A request to reset it is ignored, so it stays as the test set it.
class AbstractFillSelectionTools : public CanvasSelectionToolsPalette {
public:
    [[nodiscard]] int selectionTool() const override { return tool; }
    [[nodiscard]] int selectAction() const override { return 0; }
    void selectionToolWasUsedResetTool(int resetTool) override { (void)resetTool; }
    int tool = 0;
};

// Members are destroyed in reverse order of declaration, and several hold plain pointers to
// others, so the order of the fields and the steps of the destructor matter.
struct AbstractFillWindowFixture {
    explicit AbstractFillWindowFixture(bool withRectangles = true)
    {
        auto paper = std::make_shared<CLVLayer>();
        paper->setLayerName(QStringLiteral("Paper"));
        paper->setLayerState(LayerState::Active);
        paper->setLayerLoaded(true);
        document->setLayers({paper});
        document->setActiveLayer(paper.get());
        document->setGridPair(&grid);
        document->setDocLoadPhase(kDocLoadPhaseLoaded);
        controller = std::make_unique<CLVDocumentController>(document.get());
        view = controller->documentView();
        // The rectangles are added without undo, so the fill is the first step that can be undone
        // and one undo() leads back to two graphics. The call must be matched by the enable below.
        document->undoManager().disableUndoRegistration();
        if (withRectangles) {
            // The two overlap from (150, 130) to (200, 180), the 50 × 50 area that the tests fill.
            for (const Rect &r : {Rect{100, 100, 100, 80}, Rect{150, 130, 100, 80}}) {
                const BezierPath outline = polylinePath(
                    {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}}, true);
                rectangles.push_back(pathGraphicWith<CLVBezier>(outline));
                document->addGraphic(rectangles.back());
            }
        }
        document->undoManager().enableUndoRegistration();
        controller->window()->resize(400, 300);
        controller->window()->show();
        (void)QTest::qWaitForWindowExposed(controller->window());
        view->setScrollOrigin({0, 0});
        operations = std::make_unique<CanvasToolOperations>(*view);
        view->gestures().setOperations(operations.get());
        view->gestures().setSelectionToolsPalette(&selectionTools);
        fill().setHost(&host);
        // Time comes from the field now, so a test passes the waiting limit by adding seconds
        // instead of sleeping.
        fill().setClock([this] { return now; });
        // The beeper is shared by the whole program. The former one is kept and put back by the
        // destructor, so with two fixtures alive the inner one hands back to the outer.
        previousBeeper = setCanvasBeeper([this] { ++beeps; });
    }
    ~AbstractFillWindowFixture()
    {
        // First of all, a build still held in the gate is let go; the gate reads this object's
        // fields.
        release();
        setCanvasBeeper(previousBeeper);
        // The gestures keep plain pointers to the operations and the palette, both of which are
        // gone before the controller, so the pointers are cleared first.
        view->gestures().setOperations(nullptr);
        view->gestures().setSelectionToolsPalette(nullptr);
        operations.reset();
        controller->cleanControllerTriad();
    }

    // Owned by the operations, so the reference is valid only until the destructor resets them.
    [[nodiscard]] CanvasAbstractFill &fill() { return operations->abstractFill(); }

    // Holds every build back until release() or until the fill cancels it.
    void holdBuilds()
    {
        // Must be set before the fill is started. The gate polls released, and its limit of 10,000
        // sleeps of 1 ms ends the hold after some ten seconds or more even if a test forgets
        // release().
        fill().setBuildGate([this](const CLVBuildCellmapAbstractFill &job) {
            for (int i = 0; i < 10000 && !released.load() && !job.isCancelled(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    // There is no way back: builds started later pass the gate at once, even with holdBuilds() in
    // force.
    void release() { released = true; }

    [[nodiscard]] CanvasEvent clickAt(Point documentPoint) const
    {
        // The position goes from document to viewport to window, because events carry window
        // coordinates and the viewport need not start at the window's corner.
        const Point device = view->canvasGeometry().documentToDevice(documentPoint);
        const QPointF inWindow = view->viewport()->mapTo(view->window(), QPointF(device.x, device.y));
        CanvasEvent event;
        event.type = CanvasEventType::LeftMouseDown;
        event.locationInWindow = {inWindow.x(), inWindow.y()};
        event.clickCount = 1;
        return event;
    }

    // The graphics of the active layer, back to front.
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> layerGraphics() const
    {
        const auto &graphics = document->activeLayer()->graphics();
        // A copy that shares ownership, so the list stays usable when the layer changes
        // afterwards.
        return {graphics.begin(), graphics.end()};
    }

    // Declared before the document, which is given its address, and therefore destroyed after it.
    FakeDocumentGridPair grid;
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentView *view = nullptr;
    std::vector<std::shared_ptr<CLVBezier>> rectangles;
    std::unique_ptr<CanvasToolOperations> operations;
    AbstractFillRecordingHost host;
    AbstractFillSelectionTools selectionTools;
    double now = 100;
    // Atomic because the test sets it while the build's thread is reading it.
    std::atomic<bool> released{false};
    std::function<void()> previousBeeper;
    int beeps = 0;
};

} // namespace velloran::test
