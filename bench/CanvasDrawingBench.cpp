// The canvas's repaint, offscreen, on a 1920 x 1080 viewport, of two drawings: 10,000 filled and
// stroked rectangles, and 10,000 elements of the mix users draw read from SVG (per 1,000: 500
// closed paths of 3 to 6 cubic curves, 200 rectangles, half of them rounded, 200 ellipses, 100
// short texts in DejaVu Sans; a tenth of the shapes filled with linear or radial gradients of
// three stops, some opacity, two levels of translated groups; a 1600 x 1200 page), generated
// here with a fixed seed. Each is repainted whole with nothing changed (the canvas's kept
// picture serves it), drawn in full (as after a zoom), scrolled by a step, and repainted after
// one graphic's invalidation and after one graphic's move (both a small part of the whole:
// graphics outside the dirty area are skipped), zoomed, and shown with another page set-up, the
// picture coming back tile by tile over turns of the event loop.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "formats/svg/in/SvgImport.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QThread>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace velloran {
namespace {

constexpr int kDrawBenchGraphicCount = 10000;

// Fills and strokes its bounds with its style, as the rectangle kinds do.
class DrawBenchRect : public CLVGraphic {
public:
    void drawWithRect(const Rect &, const CLVColorModification *, int) override
    {
        GraphicsContext *context = GraphicsContext::current();
        if (!context)
            return;
        const Rect bounds = hiddenBounds();
        context->setFillColor({0.9, 0.3, 0.2, 1});
        context->fillRect(bounds);
        BezierPath outline = BezierPath::withRect(bounds);
        outline.setLineWidth(1);
        context->setStrokeColor({0.1, 0.1, 0.4, 1});
        context->strokePath(outline);
    }
};

struct DrawBenchDrawing {
    DrawBenchDrawing()
    {
        CLVPagesSpec pages = document->pagesSpec();
        pages.setCanvasMargin(36);
        pages.setShowPageBreaks(true);
        document->setPagesSpec(pages);
        controller = std::make_unique<CLVDocumentController>(document.get());
        controller->window()->resize(1920 + 40, 1080 + 40);
        controller->window()->show();
        // The viewport itself at 1920 x 1080, whatever the scroll bars take.
        QWidget *viewport = controller->documentView()->viewport();
        controller->window()->resize(controller->window()->size() + (QSize(1920, 1080) - viewport->size()));
        document->undoManager().disableUndoRegistration();
        // A hundred columns by a hundred rows over the viewport, every graphic on screen.
        for (int i = 0; i < kDrawBenchGraphicCount; ++i) {
            auto graphic = std::make_shared<DrawBenchRect>();
            graphic->setHiddenBounds({{40 + (i % 100) * 18.5, 40 + (i / 100) * 10.0}, {15, 8}});
            graphic->invalidateBounds();
            document->addGraphic(graphic);
            graphics.push_back(graphic);
        }
        document->undoManager().enableUndoRegistration();
        QApplication::processEvents();
        // The resizes above redraw the picture over later turns; every case starts from a whole one.
        controller->documentView()->drawing().finishDrawing();
    }
    ~DrawBenchDrawing() { controller->cleanControllerTriad(); }

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({1000, 1000}, 3, 2);
    std::unique_ptr<CLVDocumentController> controller;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
};

// --- the mix ------------------------------------------------------------------------------------

constexpr int kMixWidth = 1600;
constexpr int kMixHeight = 1200;

class MixWriter {
public:
    explicit MixWriter(int count) : random_(20261219u + unsigned(count)) {}

    QByteArray drawing(int count)
    {
        QByteArray body;
        int index = 0;
        while (index < count) {
            body += QStringLiteral("<g transform=\"translate(%1,%2)\">\n").arg(uniform(-20, 20), 0, 'f', 1).arg(uniform(-20, 20), 0, 'f', 1).toUtf8();
            for (int inner = 0; inner < 10 && index < count; ++inner) {
                body += QStringLiteral("<g transform=\"translate(%1,%2)\">\n").arg(uniform(-10, 10), 0, 'f', 1).arg(uniform(-10, 10), 0, 'f', 1).toUtf8();
                for (int i = 0; i < 10 && index < count; ++i, ++index)
                    body += element(index) + "\n";
                body += "</g>\n";
            }
            body += "</g>\n";
        }
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                              "height=\"%2\" viewBox=\"0 0 %1 %2\">\n<defs>")
                   .arg(kMixWidth)
                   .arg(kMixHeight)
                   .toUtf8()
               + defs_ + "</defs>\n" + body + "</svg>\n";
    }

private:
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    QString colour() { return QStringLiteral("#%1").arg(pick(0, 0xFFFFFF), 6, 16, QLatin1Char('0')); }
    static QString number(double value) { return QString::number(value, 'f', 1); }

    QString gradient(int index)
    {
        QString stops;
        for (const char *offset : {"0", "0.5", "1"})
            stops += QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\"/>").arg(QLatin1String(offset), colour());
        const QString id = QStringLiteral("g%1").arg(index);
        if (uniform(0, 1) < 0.5)
            defs_ += QStringLiteral("<linearGradient id=\"%1\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"%2\">%3</linearGradient>\n")
                         .arg(id).arg(uniform(0, 1), 0, 'f', 2).arg(stops).toUtf8();
        else
            defs_ += QStringLiteral("<radialGradient id=\"%1\" cx=\"%2\" cy=\"%3\" r=\"%4\">%5</radialGradient>\n")
                         .arg(id).arg(uniform(0.3, 0.7), 0, 'f', 2).arg(uniform(0.3, 0.7), 0, 'f', 2)
                         .arg(uniform(0.4, 0.8), 0, 'f', 2).arg(stops).toUtf8();
        return QStringLiteral("url(#%1)").arg(id);
    }

    QString closedCurve(double cx, double cy, double radius)
    {
        const int count = pick(3, 6);
        std::vector<double> angles;
        for (int i = 0; i < count; ++i)
            angles.push_back(uniform(0, 2 * std::numbers::pi));
        std::sort(angles.begin(), angles.end());
        std::vector<Point> points;
        for (double angle : angles) {
            const double r = radius * uniform(0.5, 1.0);
            points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
        }
        QString path = QStringLiteral("M%1,%2").arg(number(points[0].x), number(points[0].y));
        for (int i = 0; i < count; ++i) {
            const Point from = points[std::size_t(i)];
            const Point to = points[std::size_t((i + 1) % count)];
            const Point c1{from.x + uniform(-radius, radius) * 0.5, from.y + uniform(-radius, radius) * 0.5};
            const Point c2{to.x + uniform(-radius, radius) * 0.5, to.y + uniform(-radius, radius) * 0.5};
            path += QStringLiteral(" C%1,%2 %3,%4 %5,%6")
                        .arg(number(c1.x), number(c1.y), number(c2.x), number(c2.y), number(to.x), number(to.y));
        }
        return path + QStringLiteral(" Z");
    }

    QByteArray element(int index)
    {
        static const char *const words[] = {"north", "valve", "pump", "rack 4", "door", "cable", "node 12", "exit",
                                            "tank", "main", "sensor", "fan", "B-7", "motor", "gate", "relay"};
        static const int sizes[] = {9, 10, 12, 14};
        const int slot = index % 1000;
        const double x = uniform(20, kMixWidth - 120);
        const double y = uniform(20, kMixHeight - 120);
        if (slot % 10 == 9)
            return QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"DejaVu Sans\" font-size=\"%3\" fill=\"%4\">%5</text>")
                .arg(number(x), number(y)).arg(sizes[pick(0, 3)]).arg(colour(), QLatin1String(words[pick(0, 15)]))
                .toUtf8();
        const QString fill = uniform(0, 1) < 0.1 ? gradient(index) : colour();
        QString style = QStringLiteral("fill=\"%1\" stroke=\"%2\" stroke-width=\"%3\"").arg(fill, colour(), number(uniform(0.5, 3)));
        if (uniform(0, 1) < 0.08)
            style += QStringLiteral(" opacity=\"%1\"").arg(uniform(0.3, 0.9), 0, 'f', 2);
        const int shape = slot % 10;
        if (shape < 5)
            return QStringLiteral("<path d=\"%1\" %2/>").arg(closedCurve(x, y, uniform(10, 60)), style).toUtf8();
        if (shape < 7) {
            const QString rounded = shape == 6 ? QStringLiteral(" rx=\"%1\"").arg(number(uniform(3, 12))) : QString();
            return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"%5 %6/>")
                .arg(number(x), number(y), number(uniform(10, 100)), number(uniform(10, 80)), rounded, style)
                .toUtf8();
        }
        return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5/>")
            .arg(number(x), number(y), number(uniform(5, 50)), number(uniform(5, 40)), style)
            .toUtf8();
    }

    std::mt19937 random_;
    QByteArray defs_;
};

// The mix read as the window reads an SVG drawing, on a page of its size, shown at 100 %.
struct MixDrawing {
    explicit MixDrawing(int count)
    {
        const QByteArray svg = MixWriter(count).drawing(count);
        SvgImportSettings settings;
        settings.layersInDictionary = false;
        SvgImportOutcome outcome = importSvgDrawing(svg, settings);
        if (!outcome.ok || outcome.layers.empty()) {
            ok = false;
            return;
        }
        document = makeCanvasBenchDocument({double(kMixWidth), double(kMixHeight)}, 1, 1);
        for (const std::shared_ptr<CLVLayer> &layer : outcome.layers)
            layer->setLayerLoaded(true);
        outcome.layers.front()->setLayerState(LayerState::Active);
        document->setLayers(outcome.layers);
        controller = std::make_unique<CLVDocumentController>(document.get());
        controller->window()->resize(1920 + 40, 1080 + 40);
        controller->window()->show();
        // The scroll bars come and go with the size: twice, to settle on 1920 x 1080.
        QWidget *viewport = controller->documentView()->viewport();
        for (int i = 0; i < 2; ++i) {
            controller->window()->resize(controller->window()->size() + (QSize(1920, 1080) - viewport->size()));
            QApplication::processEvents();
        }
        for (const std::shared_ptr<CLVLayer> &layer : document->layers())
            for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
                addLeaves(graphic);
        QApplication::processEvents();
        controller->documentView()->drawing().finishDrawing();
    }
    ~MixDrawing()
    {
        if (controller)
            controller->cleanControllerTriad();
    }

    // The elements themselves, inside their groups: one of them is the graphic a repaint or a
    // move is timed on.
    void addLeaves(const std::shared_ptr<CLVGraphic> &graphic)
    {
        if (const auto *group = dynamic_cast<const CLVGroup *>(graphic.get())) {
            for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
                addLeaves(member);
            return;
        }
        graphics.push_back(graphic);
    }

    bool ok = true;
    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
};

// --- the benchmarks -----------------------------------------------------------------------------

template <class Drawing>
void fullRepaint(benchmark::State &state, Drawing &drawing)
{
    QWidget *viewport = drawing.controller->documentView()->viewport();
    for (auto _ : state)
        viewport->repaint();
    state.counters["width"] = viewport->width();
    state.counters["height"] = viewport->height();
    state.counters["graphics"] = double(drawing.graphics.size());
}

// Everything drawn again, as after a zoom or a change of the page.
template <class Drawing>
void drawnInFull(benchmark::State &state, Drawing &drawing)
{
    CLVDocumentView &view = *drawing.controller->documentView();
    for (auto _ : state) {
        view.setNeedsDisplay();
        view.viewport()->repaint();
    }
    state.counters["graphics"] = double(drawing.graphics.size());
    // The paths' Qt forms made and found kept, over every paint since the drawing was shown.
    state.counters["paths_made"] = double(view.drawing().keptPaths().made());
    state.counters["paths_found"] = double(view.drawing().keptPaths().found());
}

// The same with every stroke made anew, as before the canvas kept their outlines: the two side by
// side in one run tell what the kept outlines save on a busy machine.
template <class Drawing>
void drawnInFullStrokedAnew(benchmark::State &state, Drawing &drawing)
{
    CanvasViewDrawing &canvas = drawing.controller->documentView()->drawing();
    canvas.setKeepsStrokeOutlines(false);
    drawnInFull(state, drawing);
    canvas.setKeepsStrokeOutlines(true);
}

// One step of the scroll bar's arrows down and back up: the picture moves, a strip is drawn.
template <class Drawing>
void scrollStep(benchmark::State &state, Drawing &drawing)
{
    CLVDocumentView &view = *drawing.controller->documentView();
    view.setScrollOrigin({0, 40});
    QApplication::processEvents();
    double step = 16;
    for (auto _ : state) {
        view.setScrollOrigin({0, view.canvasGeometry().scrollOrigin().y + step});
        QApplication::processEvents();
        step = -step;
    }
}

// A user changes the view a moment after the window took its size, not in the same turn: the
// picture's margin drawn, then what the window does once idle (the menus prepared, the picture
// for the next placeholder made).
void afterAMoment(CLVDocumentView &view)
{
    QElapsedTimer clock;
    clock.start();
    while (view.drawing().tileScheduler().scheduled() && clock.elapsed() < 5000)
        QApplication::processEvents();
    clock.restart();
    while (clock.elapsed() < 700) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

// A change, then the picture coming back: the first paint shows a placeholder and the fresh tiles
// its budget holds, later turns of the event loop draw the rest. Reported: the first paint, the
// longest turn while the drawing comes back, and the time until it is complete (the benchmark's
// own time), each the mean over the changes but the longest turn, the longest of all.
template <class Drawing, class Change>
void changeAndRedraw(benchmark::State &state, Drawing &drawing, Change change)
{
    CLVDocumentView &view = *drawing.controller->documentView();
    afterAMoment(view);
    QWidget *viewport = view.viewport();
    QCursor::setPos(viewport->mapToGlobal(viewport->rect().center()));
    double firstPaint = 0;
    double longestTurn = 0;
    double turns = 0;
    // Turns longer than a frame's drawing budget: the goal is none over 8 ms.
    double turnsOver8ms = 0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        QElapsedTimer clock;
        clock.start();
        change(flip);
        viewport->repaint();
        const double first = double(clock.nsecsElapsed()) / 1e6;
        firstPaint += first;
        longestTurn = std::max(longestTurn, first);
        while (!view.drawing().drawingComplete()) {
            QElapsedTimer turn;
            turn.start();
            QApplication::processEvents();
            const double took = double(turn.nsecsElapsed()) / 1e6;
            longestTurn = std::max(longestTurn, took);
            turnsOver8ms += took > 8 ? 1 : 0;
            turns += 1;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    const double changes = double(state.iterations());
    state.counters["first_paint_ms"] = firstPaint / changes;
    state.counters["longest_turn_ms"] = longestTurn;
    state.counters["turns"] = turns / changes;
    state.counters["turns_over_8ms"] = turnsOver8ms / changes;
    state.counters["graphics"] = double(drawing.graphics.size());
    // The outlines of strokes kept meanwhile: how many were made, found and what they take.
    const StrokeOutlineCache &outlines = view.drawing().strokeOutlines();
    state.counters["outlines_made"] = double(outlines.made());
    state.counters["outlines_found"] = double(outlines.found());
    state.counters["outlines_mb"] = double(outlines.bytes()) / double(1 << 20);
    // How often the tiles' index of the leaves was built (once, unless the drawing changed).
    state.counters["index_builds"] = double(view.drawing().leafIndex().builds());
    // How many tiles foreseen too dear for a turn were cut.
    state.counters["tiles_cut"] = double(view.drawing().tileScheduler().cuts());
    // How many tiles a turn's budget left unfinished took more turns, and how many of those were
    // dropped before they were done.
    state.counters["tiles_over_turns"] = double(view.drawing().tilesDrawnOverTurns());
    state.counters["tiles_dropped"] = double(view.drawing().tilesDroppedOverTurns());
}

// A zoom in and back out, as the keys zoom: the old picture scaled stands in.
template <class Drawing>
void zoomAndRedraw(benchmark::State &state, Drawing &drawing)
{
    changeAndRedraw(state, drawing, [&drawing](bool in) { drawing.controller->setZoomPercent(in ? 200 : 100); });
}

// The same, the tiles walking every group of the drawing as a full paint does, for comparison.
template <class Drawing>
void zoomAndRedrawByWalk(benchmark::State &state, Drawing &drawing)
{
    drawing.controller->documentView()->drawing().setTilesUseLeafIndex(false);
    zoomAndRedraw(state, drawing);
    drawing.controller->documentView()->drawing().setTilesUseLeafIndex(true);
}

// The page set-up changed and back (the canvas margin), as another page or a layer shown or hidden
// changes what the canvas shows: the page's backdrop stands in, the graphics come tile by tile.
template <class Drawing>
void otherDrawingAndRedraw(benchmark::State &state, Drawing &drawing)
{
    changeAndRedraw(state, drawing, [&drawing](bool wider) {
        CLVPagesSpec pages = drawing.document->pagesSpec();
        pages.setCanvasMargin(wider ? 40 : 36);
        drawing.document->setPagesSpec(pages);
        drawing.controller->documentView()->updateCanvasSize();
    });
}

template <class Drawing>
void repaintOneGraphic(benchmark::State &state, Drawing &drawing)
{
    CLVDocumentView &view = *drawing.controller->documentView();
    CLVGraphic &graphic = *drawing.graphics[drawing.graphics.size() / 2];
    for (auto _ : state) {
        view.invalidateGraphic(graphic);
        QApplication::processEvents();
    }
}

// A point right and back again, as the arrow keys move a graphic, with its undo.
template <class Drawing>
void moveOneGraphic(benchmark::State &state, Drawing &drawing)
{
    CLVDocumentView &view = *drawing.controller->documentView();
    drawing.document->undoManager().disableUndoRegistration();
    const std::shared_ptr<CLVGraphic> &graphic = drawing.graphics[drawing.graphics.size() / 2];
    double step = 1;
    for (auto _ : state) {
        moveGraphic(&canvasContextOf(view), graphic, {0, 0}, {step, 0});
        QApplication::processEvents();
        step = -step;
    }
    drawing.document->undoManager().enableUndoRegistration();
    // The index of the leaves the tiles draw from is built again only when a tile asks it.
    state.counters["index_builds"] = double(view.drawing().leafIndex().builds());
}

void BM_CanvasFullRepaint(benchmark::State &state)
{
    DrawBenchDrawing drawing;
    fullRepaint(state, drawing);
}
BENCHMARK(BM_CanvasFullRepaint)->Unit(benchmark::kMillisecond);

void BM_CanvasDrawnInFull(benchmark::State &state)
{
    DrawBenchDrawing drawing;
    drawnInFull(state, drawing);
}
BENCHMARK(BM_CanvasDrawnInFull)->Unit(benchmark::kMillisecond);

void BM_CanvasZoomAndRedraw(benchmark::State &state)
{
    DrawBenchDrawing drawing;
    zoomAndRedraw(state, drawing);
}
BENCHMARK(BM_CanvasZoomAndRedraw)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CanvasRepaintOneGraphic(benchmark::State &state)
{
    DrawBenchDrawing drawing;
    repaintOneGraphic(state, drawing);
}
BENCHMARK(BM_CanvasRepaintOneGraphic)->Unit(benchmark::kMicrosecond);

void BM_CanvasMoveOneGraphic(benchmark::State &state)
{
    DrawBenchDrawing drawing;
    moveOneGraphic(state, drawing);
}
BENCHMARK(BM_CanvasMoveOneGraphic)->Unit(benchmark::kMicrosecond);

template <void (*Run)(benchmark::State &, MixDrawing &)>
void onMix(benchmark::State &state)
{
    MixDrawing drawing(int(state.range(0)));
    if (!drawing.ok) {
        state.SkipWithError("the mix did not read");
        return;
    }
    Run(state, drawing);
}

void BM_CanvasMixFullRepaint(benchmark::State &state) { onMix<fullRepaint<MixDrawing>>(state); }
BENCHMARK(BM_CanvasMixFullRepaint)->Arg(10000)->Unit(benchmark::kMillisecond);
void BM_CanvasMixDrawnInFull(benchmark::State &state) { onMix<drawnInFull<MixDrawing>>(state); }
BENCHMARK(BM_CanvasMixDrawnInFull)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
void BM_CanvasMixDrawnInFullStrokedAnew(benchmark::State &state) { onMix<drawnInFullStrokedAnew<MixDrawing>>(state); }
BENCHMARK(BM_CanvasMixDrawnInFullStrokedAnew)->Arg(10000)->Unit(benchmark::kMillisecond);
void BM_CanvasMixZoomAndRedraw(benchmark::State &state) { onMix<zoomAndRedraw<MixDrawing>>(state); }
BENCHMARK(BM_CanvasMixZoomAndRedraw)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_CanvasMixZoomAndRedrawByWalk(benchmark::State &state) { onMix<zoomAndRedrawByWalk<MixDrawing>>(state); }
BENCHMARK(BM_CanvasMixZoomAndRedrawByWalk)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_CanvasMixOtherDrawingAndRedraw(benchmark::State &state) { onMix<otherDrawingAndRedraw<MixDrawing>>(state); }
BENCHMARK(BM_CanvasMixOtherDrawingAndRedraw)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_CanvasMixScrollStep(benchmark::State &state) { onMix<scrollStep<MixDrawing>>(state); }
BENCHMARK(BM_CanvasMixScrollStep)->Arg(10000)->Unit(benchmark::kMillisecond);
void BM_CanvasMixRepaintOneGraphic(benchmark::State &state) { onMix<repaintOneGraphic<MixDrawing>>(state); }
BENCHMARK(BM_CanvasMixRepaintOneGraphic)->Arg(10000)->Unit(benchmark::kMicrosecond);
void BM_CanvasMixMoveOneGraphic(benchmark::State &state) { onMix<moveOneGraphic<MixDrawing>>(state); }
BENCHMARK(BM_CanvasMixMoveOneGraphic)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
