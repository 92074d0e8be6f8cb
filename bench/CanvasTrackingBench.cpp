// The canvas's mouse tracking, per event, as a user's mouse reaches it: a corner knob of one of
// 1,000 selected rectangles dragged with the arrow tool, a polygon made of 10,000 clicks ended by
// a double click, and two moves of the selection with the arrow tool: a box that 1,000
// connectors fanned out over the window are attached to, and a group that spans the window. The mouse events go to the canvas's viewport one per pass of the
// event loop, as the window system hands them over, so that whatever handles them (a modal loop
// waiting in a nested event loop, or handlers called by the outer loop) sees them the same way
// and repaints between them as it would for the user.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasActionTool.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "model/connectors/CLVConnector.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/CLVRectangle.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {
namespace {

// The tool palette's answers: the arrow, or the creation tool chosen.
class TrackingBenchTools : public CanvasToolPalette, public CanvasActionToolRole {
public:
    const CLVGraphicClass *currentGraphicClass() const override { return chosen; }
    void clearAllToolSelections() override { chosen = nullptr; }
    int toolPalletTool() const override { return kArrowActionTool; }
    void resetToolSelectionWithTool(int) override {}
    const CLVGraphicClass *chosen = nullptr;
};

// One mouse event of a gesture, at a document point.
struct TrackingBenchStep {
    QEvent::Type type = QEvent::MouseMove;
    Point point;
    std::uint64_t timestamp = 0;
};

// Hands a gesture's events to the viewport one per pass of the event loop: each pass a zero
// timer posts the next one, which the same pass delivers. The timer fires inside nested event
// loops too, so a press that blocks until its release still gets the rest of the gesture.
class TrackingBenchMouse : public QObject {
public:
    explicit TrackingBenchMouse(CLVDocumentView &view) : view_(view)
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { postNext(); });
    }

    // Runs the gesture to its end: every event delivered and the repaints it asked for done.
    void play(const std::vector<TrackingBenchStep> &steps)
    {
        steps_ = &steps;
        next_ = 0;
        timer_.start();
        while (next_ < steps.size()) {
            QElapsedTimer pass;
            pass.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            // The press and the first drag set the move up: their passes are not frames of it.
            // An event posted in a pass is delivered in the next one, so the first drag's pass
            // is the third; what the set-up took is kept apart.
            if (next_ > 3)
                passNanoseconds.push_back(pass.nsecsElapsed());
            else
                setUpNanoseconds = std::max(setUpNanoseconds, pass.nsecsElapsed());
        }
        timer_.stop();
        QCoreApplication::sendPostedEvents();
        steps_ = nullptr;
    }

    // Every pass of the event loop while gestures played, from the second drag on: an event and
    // the repaint it asked for, what a frame waited.
    std::vector<qint64> passNanoseconds;
    // The longest pass of the press and the first drag, over the gestures played.
    qint64 setUpNanoseconds = 0;

private:
    void postNext()
    {
        if (!steps_ || next_ >= steps_->size())
            return;
        const TrackingBenchStep &step = (*steps_)[next_++];
        const Point device = view_.canvasGeometry().documentToDevice(step.point);
        const QPointF local(device.x, device.y);
        const bool release = step.type == QEvent::MouseButtonRelease;
        const Qt::MouseButton button = step.type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = release ? Qt::MouseButtons(Qt::NoButton) : Qt::MouseButtons(Qt::LeftButton);
        auto *event = new QMouseEvent(step.type, local, local, view_.viewport()->mapToGlobal(local), button, held,
                                      Qt::NoModifier);
        event->setTimestamp(step.timestamp);
        QCoreApplication::postEvent(view_.viewport(), event);
    }

    CLVDocumentView &view_;
    QTimer timer_;
    const std::vector<TrackingBenchStep> *steps_ = nullptr;
    std::size_t next_ = 0;
};

// A shown 800 x 600 document window at 100 % over one 2 x 2 tiling of letter pages, with the
// tool operations installed as the program's window installs them.
struct TrackingBenchDrawing {
    explicit TrackingBenchDrawing(QSize window = {800, 600})
    {
        controller = std::make_unique<CLVDocumentController>(document.get());
        controller->setToolPalette(&tools);
        view = controller->documentView();
        operations = std::make_unique<CanvasToolOperations>(*view);
        view->gestures().setOperations(operations.get());
        controller->window()->resize(window);
        controller->window()->show();
        QCoreApplication::processEvents();
        view->setScrollOrigin({0, 0});
    }
    ~TrackingBenchDrawing()
    {
        view->gestures().setOperations(nullptr);
        controller->cleanControllerTriad();
    }
    [[nodiscard]] std::size_t graphicCount() const { return document->activeLayer()->graphics().size(); }
    // Empties the history, outside the timing, so that it does not grow from run to run.
    void forgetHistory()
    {
        document->undoManager().closeEventGroup();
        document->undoManager().removeAllActions();
    }

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 2, 2);
    TrackingBenchTools tools;
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentView *view = nullptr;
    std::unique_ptr<CanvasToolOperations> operations;
};

constexpr int kKnobDragMoves = 200;

// A grid of 8 x 8 rectangles 16 points apart, all selected; the bottom-right corner knob of the
// last (topmost) one is pressed, dragged round a circle of 30 points that ends 15 points to the right, and released. Each run is
// undone outside the timing, so that every run drags the same knob from the same place.
void BM_CanvasKnobDragOverSelection(benchmark::State &state)
{
    const auto count = static_cast<int>(state.range(0));
    TrackingBenchDrawing drawing;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    drawing.document->undoManager().disableUndoRegistration();
    for (int i = 0; i < count; ++i) {
        const Rect bounds{{double(i % 40) * 16 + 20, double(i / 40 % 30) * 16 + 20}, {8, 8}};
        auto rectangle = CLVRectangle::defaultRectangleWithBounds(CLVRectangle::staticGraphicClass(), bounds);
        drawing.document->addGraphic(rectangle);
        graphics.push_back(rectangle);
    }
    drawing.document->undoManager().enableUndoRegistration();
    drawing.view->selection().selectGraphics(graphics);
    drawing.forgetHistory();

    CLVGraphic &dragged = *graphics.back();
    const Rect before = dragged.hiddenBounds();
    Index corner = kNotFound;
    Point knob;
    for (Index k = 0; k < dragged.nKnobs(); ++k) {
        const Point at = dragged.pointForKnob(k);
        if (dragged.knobUnderPoint(at) == k && (corner == kNotFound || at.x + at.y > knob.x + knob.y)) {
            corner = k;
            knob = at;
        }
    }
    if (corner == kNotFound) {
        state.SkipWithError("no knob to drag");
        return;
    }

    TrackingBenchMouse mouse(*drawing.view);
    std::uint64_t clock = 10000000;
    std::vector<TrackingBenchStep> steps;
    for (auto _ : state) {
        state.PauseTiming();
        clock += 10000;
        steps.clear();
        steps.push_back({QEvent::MouseButtonPress, knob, clock});
        for (int i = 1; i <= kKnobDragMoves; ++i) {
            const double angle = 2 * M_PI * i / kKnobDragMoves;
            const Point offset{15 * std::sin(angle) + 15 * i / double(kKnobDragMoves), 15 * (1 - std::cos(angle))};
            steps.push_back({QEvent::MouseMove, knob + offset, clock + std::uint64_t(10 * i)});
        }
        steps.push_back({QEvent::MouseButtonRelease, steps.back().point, clock + 10 * (kKnobDragMoves + 1)});
        state.ResumeTiming();

        mouse.play(steps);

        state.PauseTiming();
        const bool resized = dragged.hiddenBounds() != before;
        // The step closes as the event loop would close it after the release.
        drawing.document->undoManager().closeEventGroup();
        const bool undone = drawing.document->undoManager().undo() && dragged.hiddenBounds() == before;
        drawing.forgetHistory();
        state.ResumeTiming();
        if (!resized || !undone) {
            state.SkipWithError(resized ? "the drag did not undo" : "the drag resized nothing");
            return;
        }
    }
    state.counters["move"] = benchmark::Counter(double(kKnobDragMoves) * double(state.iterations()),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["selected"] = double(count);
}
BENCHMARK(BM_CanvasKnobDragOverSelection)->Arg(1000)->Unit(benchmark::kMillisecond);

constexpr int kMoveDragMoves = 60;
// The moves' window, as large as a desktop's screen holds.
constexpr QSize kMoveWindow{1600, 1200};

// Presses at `from`, drags through kMoveDragMoves moves of two pixels right and one down (a mouse
// reports whole pixels) and releases; the moved graphic's bounds must have changed and undo must put them
// back. The `move` counter is the time of the whole gesture per move event.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

void runSelectionMove(benchmark::State &state, TrackingBenchDrawing &drawing, CLVGraphic &moved, Point from)
{
    PaintCounter counter;
    drawing.view->viewport()->installEventFilter(&counter);
    const Rect before = moved.hiddenBounds();
    TrackingBenchMouse mouse(*drawing.view);
    std::uint64_t clock = 10000000;
    std::vector<TrackingBenchStep> steps;
    for (auto _ : state) {
        state.PauseTiming();
        clock += 10000;
        steps.clear();
        steps.push_back({QEvent::MouseButtonPress, from, clock});
        for (int i = 1; i <= kMoveDragMoves; ++i)
            steps.push_back({QEvent::MouseMove, from + Point{2.0 * i, 1.0 * i}, clock + std::uint64_t(20 * i)});
        steps.push_back({QEvent::MouseButtonRelease, steps.back().point, clock + 20 * (kMoveDragMoves + 1)});
        state.ResumeTiming();

        mouse.play(steps);

        state.PauseTiming();
        const bool movedAtAll = moved.hiddenBounds() != before;
        // A press on a knob would resize instead.
        const bool whole = std::abs(moved.hiddenBounds().width() - before.width()) < 1e-6 &&
                           std::abs(moved.hiddenBounds().height() - before.height()) < 1e-6;
        drawing.document->undoManager().closeEventGroup();
        // Back where it was, to the rounding of the steps added up.
        const bool undone = drawing.document->undoManager().undo() &&
                            std::abs(moved.hiddenBounds().minX() - before.minX()) < 1e-6 &&
                            std::abs(moved.hiddenBounds().minY() - before.minY()) < 1e-6;
        drawing.forgetHistory();
        // The undo's repaint is not part of the next gesture.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!movedAtAll || !whole || !undone) {
            state.SkipWithError(!movedAtAll ? "the move moved nothing"
                                : !whole    ? "the drag resized rather than moved"
                                            : "the move did not undo");
            return;
        }
    }
    state.counters["move"] = benchmark::Counter(double(kMoveDragMoves) * double(state.iterations()),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["paints"] = double(counter.paints) / double(state.iterations());
    // The longest and the median of the passes: the frames of the move.
    std::vector<qint64> &passes = mouse.passNanoseconds;
    std::sort(passes.begin(), passes.end());
    if (!passes.empty()) {
        state.counters["slowest pass ms"] = double(passes.back()) / 1e6;
        state.counters["median pass ms"] = double(passes[passes.size() / 2]) / 1e6;
        // How many of the frames missed a 60 Hz screen's frame, over all gestures played.
        constexpr qint64 kFrameNanoseconds = 16'000'000;
        state.counters["passes over 16 ms"] =
            double(passes.end() - std::upper_bound(passes.begin(), passes.end(), kFrameNanoseconds));
        state.counters["passes"] = double(passes.size());
    }
    state.counters["set-up pass ms"] = double(mouse.setUpNanoseconds) / 1e6;
    drawing.view->viewport()->removeEventFilter(&counter);
}

// A 40 x 40 box in the middle of a 1600 x 1200 window with as many connectors as the argument
// attached to it, each running to a small box of its own on a ring round it that reaches the
// window's edges, the box alone selected and moved.
void BM_CanvasMoveBoxWithConnectors(benchmark::State &state)
{
    const auto count = static_cast<int>(state.range(0));
    TrackingBenchDrawing drawing(kMoveWindow);
    CLVDocument &document = *drawing.document;
    document.undoManager().disableUndoRegistration();
    document.setDocLoadPhase(kDocLoadPhaseLoaded);
    const Point centre{800, 600};
    auto box = CLVRectangle::defaultRectangleWithBounds(CLVRectangle::staticGraphicClass(),
                                                        {centre - Point{20, 20}, {40, 40}});
    document.addGraphic(box);
    const CLVConnectorSpec spec;
    const Index spots = box->maxConnectionsForConnectorSpec(spec);
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * i / count;
        const double reach = 300 + 260 * double(i % 7) / 6;
        const Point far = centre + Point{std::cos(angle) * reach * 1.3, std::sin(angle) * reach};
        auto end = CLVRectangle::defaultRectangleWithBounds(CLVRectangle::staticGraphicClass(),
                                                            {far - Point{3, 3}, {6, 6}});
        document.addGraphic(end);
        const Index index = i % spots;
        const Point at = box->pointForConnectionIndex(index, spec);
        auto connector = std::dynamic_pointer_cast<CLVConnector>(
            CLVConnector::staticGraphicClass().defaultGraphicWithZone({at, {far.x - at.x, 10}}));
        BezierPath path;
        path.moveTo(at);
        path.lineTo(far);
        connector->setBezPath(path);
        connector->connectionTarget().connectorSpec().setDynamicSnapDistance(false);
        document.addGraphic(connector);
        PlistDictionary info;
        info.insert(QStringLiteral("GraphicIdStart"), PlistValue::string(box->graphicTagString()));
        info.insert(QStringLiteral("GraphicTargetIndexStart"), PlistValue::string(QString::number(index)));
        info.insert(QStringLiteral("GraphicIdEnd"), PlistValue::string(end->graphicTagString()));
        info.insert(QStringLiteral("GraphicTargetIndexEnd"), PlistValue::string(QStringLiteral("0")));
        connector->connectionTarget().loadPropertyListRepresentation(info);
    }
    document.establishLinks();
    document.undoManager().enableUndoRegistration();
    if (Index(box->connectedGraphics().size()) != count) {
        state.SkipWithError("the connectors did not attach");
        return;
    }
    drawing.view->selection().selectGraphics({box});
    drawing.forgetHistory();
    QCoreApplication::processEvents();
    runSelectionMove(state, drawing, *box, centre);
    state.counters["connectors"] = double(count);
}
BENCHMARK(BM_CanvasMoveBoxWithConnectors)->Arg(1000)->Unit(benchmark::kMillisecond);

// One group of as many rectangles as the argument spread evenly over a 1600 x 1200 window (about
// 1580 x 1180 points), selected and moved by a press on one of its rectangles in its middle.
void BM_CanvasMovePageWideGroup(benchmark::State &state)
{
    const auto count = static_cast<int>(state.range(0));
    TrackingBenchDrawing drawing(kMoveWindow);
    CLVDocument &document = *drawing.document;
    document.undoManager().disableUndoRegistration();
    const int columns = int(std::ceil(std::sqrt(count * 1580.0 / 1180.0)));
    const double pitch = 1580.0 / columns;
    std::vector<std::shared_ptr<CLVGraphic>> members;
    for (int i = 0; i < count; ++i) {
        const Rect bounds{{10 + double(i % columns) * pitch, 10 + double(i / columns) * pitch}, {pitch * 0.7, pitch * 0.7}};
        members.push_back(CLVRectangle::defaultRectangleWithBounds(CLVRectangle::staticGraphicClass(), bounds));
    }
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray(std::move(members));
    group->invalidateBounds();
    document.addGraphic(group);
    document.undoManager().enableUndoRegistration();
    drawing.view->selection().selectGraphics({group});
    drawing.forgetHistory();
    QCoreApplication::processEvents();
    // On a rectangle in the middle of the group, far from its knobs.
    const double middle = pitch * std::floor(columns / 2.0) + pitch * 0.35;
    runSelectionMove(state, drawing, *group, {10 + middle, 10 + std::floor(580.0 / pitch) * pitch + pitch * 0.35});
    state.counters["graphics"] = double(count);
}
BENCHMARK(BM_CanvasMovePageWideGroup)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A polygon of as many clicks (press and release, a second apart) as the argument, snaking over
// a 100 x 100 grid of points 6 x 4 points apart, then a double click at the last point to end it.
void BM_CanvasPathCreationClicks(benchmark::State &state)
{
    const auto clicks = static_cast<int>(state.range(0));
    TrackingBenchDrawing drawing;
    drawing.tools.chosen = &CLVPolygon::staticGraphicClass();
    TrackingBenchMouse mouse(*drawing.view);
    std::uint64_t clock = 10000000;
    std::vector<TrackingBenchStep> steps;
    for (auto _ : state) {
        state.PauseTiming();
        steps.clear();
        for (int i = 0; i < clicks; ++i) {
            const int row = i / 100 % 100;
            const int column = row % 2 == 0 ? i % 100 : 99 - i % 100;
            const Point point{double(column) * 6 + 20, double(row) * 4 + 20 + double(i / 10000) * 2};
            clock += 1000;
            steps.push_back({QEvent::MouseButtonPress, point, clock});
            steps.push_back({QEvent::MouseButtonRelease, point, clock + 50});
        }
        const Point last = steps.back().point;
        steps.push_back({QEvent::MouseButtonDblClick, last, clock + 150});
        steps.push_back({QEvent::MouseButtonRelease, last, clock + 200});
        const std::size_t before = drawing.graphicCount();
        state.ResumeTiming();

        mouse.play(steps);

        state.PauseTiming();
        const bool made = drawing.graphicCount() == before + 1;
        const std::optional<BezierPath> path =
            made ? drawing.document->activeLayer()->graphics().back()->bezPath() : std::nullopt;
        const bool whole = path && path->elementCount() >= clicks;
        drawing.document->undoManager().closeEventGroup();
        const bool undone = drawing.document->undoManager().undo() && drawing.graphicCount() == before;
        drawing.forgetHistory();
        drawing.tools.chosen = &CLVPolygon::staticGraphicClass();
        state.ResumeTiming();
        if (!made || !whole || !undone) {
            state.SkipWithError(!made    ? "no polygon was made"
                                : !whole ? "the polygon lacks clicks"
                                         : "the polygon did not undo");
            return;
        }
    }
    state.counters["click"] = benchmark::Counter(double(clicks) * double(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CanvasPathCreationClicks)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
