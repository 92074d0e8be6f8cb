// Connectors attached to graphics, at scale.
//
// BM_DragStepWithAttachedConnectors: one drag step of a rectangle that 1,000 connectors are
// attached to: the rectangle moves and tells its connectors, each of which snaps its end back
// onto the rectangle and passes the change on. Goal: under 8 ms a step.
//
// BM_LinkStep: the link step of opening a drawing of 10,000 rectangles joined by 10,000
// connectors (each end resolved from its stored tag string, then the consistency pass). Goal:
// under 0.5 s.
//
// BM_LinkStepRepairingEnds: the same step where every connector's ends stand on boxes other than
// the ones they name, so that each end searches the drawing for the graphic it stands on. Goal:
// linear, 50,000 no more than 10 x 5,000.
//
// BM_LinkStepEndsOnOneSpot: the link step where every connector's two ends lie on one spot away
// from the boxes they name, so that each end is offered every connector over that spot. Goal:
// linear. Measured (CPU): 5,000 860 ms and 10,000 3.5 s while each end sorted every candidate
// over the spot; 367 ms and 1.7 s once an end stops at the first that takes it. Then 5,000
// 218 ms and 50,000 21.0 s while each end entered the connections list of the graphic it lands
// on at the front of a vector; 17.7 ms and 257 ms with the list a deque.
#include "model/connectors/CLVConnector.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace velloran;

struct LinkBenchDrawing {
    LinkBenchDrawing()
    {
        layer->setLayerLoaded(true);
        document.setLayers({layer});
        document.setActiveLayer(layer.get());
        document.undoManager().disableUndoRegistration();
        // Loaded, so that a moved graphic tells its connectors.
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
    }
    std::shared_ptr<CLVGraphic> add(std::shared_ptr<CLVGraphic> graphic)
    {
        document.insertGraphic(graphic, Index(layer->graphics().size()));
        return graphic;
    }
    std::shared_ptr<CLVConnector> connector(Point from, Point to)
    {
        auto made = std::dynamic_pointer_cast<CLVConnector>(
            CLVConnector::staticGraphicClass().defaultGraphicWithZone({from, {to.x - from.x, 10}}));
        BezierPath path;
        path.moveTo(from);
        path.lineTo(to);
        made->setBezPath(path);
        made->connectionTarget().connectorSpec().setDynamicSnapDistance(false);
        add(made);
        return made;
    }
    CLVDocument document;
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
};

PlistDictionary endsOn(const CLVGraphic &start, Index startIndex, const CLVGraphic &end, Index endIndex)
{
    PlistDictionary info;
    info.insert(QStringLiteral("GraphicIdStart"), PlistValue::string(start.graphicTagString()));
    info.insert(QStringLiteral("GraphicTargetIndexStart"), PlistValue::string(QString::number(startIndex)));
    info.insert(QStringLiteral("GraphicIdEnd"), PlistValue::string(end.graphicTagString()));
    info.insert(QStringLiteral("GraphicTargetIndexEnd"), PlistValue::string(QString::number(endIndex)));
    return info;
}

using StoredConnectors = std::vector<std::pair<std::shared_ptr<CLVConnector>, PlistDictionary>>;

// As read from a file: no graphic knows its connections, and each connector end has its tag
// string and index, no graphic.
void unlinkAsRead(const std::vector<std::shared_ptr<CLVGraphic>> &boxes, StoredConnectors &connectors)
{
    for (const std::shared_ptr<CLVGraphic> &box : boxes)
        box->deleteConnections();
    for (auto &[connector, info] : connectors) {
        connector->connectionTarget().deleteConnections();
        connector->connectionTarget().loadPropertyListRepresentation(info);
    }
}

void BM_DragStepWithAttachedConnectors(benchmark::State &state)
{
    LinkBenchDrawing drawing;
    const auto box = drawing.add(CLVRectangle::staticGraphicClass().defaultGraphicWithZone({{0, 0}, {100, 100}}));
    const CLVConnectorSpec spec;
    for (int i = 0; i < state.range(0); ++i) {
        const Index index = i % box->maxConnectionsForConnectorSpec(spec);
        const Point at = box->pointForConnectionIndex(index, spec);
        const auto connector = drawing.connector(at, {at.x + 200, at.y + 3.0 * (i % 50)});
        PlistDictionary info;
        info.insert(QStringLiteral("GraphicIdStart"), PlistValue::string(box->graphicTagString()));
        info.insert(QStringLiteral("GraphicTargetIndexStart"), PlistValue::string(QString::number(index)));
        connector->connectionTarget().loadPropertyListRepresentation(info);
    }
    drawing.document.establishLinks();
    std::vector<std::shared_ptr<CLVGraphic>> attached = box->connectedGraphics();
    if (Index(attached.size()) != state.range(0))
        state.SkipWithError("the connectors did not attach");
    double dx = 1;
    for (auto _ : state) {
        box->moveBy(dx, 0);
        box->notifyConnectedGraphicsOfChange();
        dx = -dx;
    }
    // Every end followed the rectangle.
    const auto *last = roleOf<ConnectionTargetRole>(attached.back().get());
    const auto *path = dynamic_cast<const CLVConnector *>(attached.back().get());
    if (!last || !path
        || !(path->pointForPathIndex(0)
             == box->pointForConnectionIndex(last->connectionTargetEnds().targetIndexForSpot(0), spec)))
        state.SkipWithError("an end did not follow the rectangle");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DragStepWithAttachedConnectors)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LinkStep(benchmark::State &state)
{
    LinkBenchDrawing drawing;
    const int count = int(state.range(0));
    std::vector<std::shared_ptr<CLVGraphic>> boxes;
    for (int i = 0; i < count; ++i)
        boxes.push_back(drawing.add(CLVRectangle::staticGraphicClass().defaultGraphicWithZone(
            {{double(i % 100) * 150, double(i / 100) * 150}, {100, 100}})));
    const CLVConnectorSpec spec;
    StoredConnectors connectors;
    for (int i = 0; i < count; ++i) {
        const CLVGraphic &from = *boxes[std::size_t(i)];
        const CLVGraphic &to = *boxes[std::size_t((i + 1) % count)];
        // The right side's middle of one box to the left side's middle of the next.
        const Point a = boxes[std::size_t(i)]->pointForConnectionIndex(3, spec);
        const Point b = boxes[std::size_t((i + 1) % count)]->pointForConnectionIndex(7, spec);
        connectors.emplace_back(drawing.connector(a, b), endsOn(from, 3, to, 7));
    }
    for (auto _ : state) {
        state.PauseTiming();
        unlinkAsRead(boxes, connectors);
        state.ResumeTiming();
        drawing.document.establishLinks();
    }
    if (!connectors.front().first->connectionTarget().targetGraphicOForSpot(1))
        state.SkipWithError("the link step resolved nothing");
}
BENCHMARK(BM_LinkStep)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LinkStepRepairingEnds(benchmark::State &state)
{
    LinkBenchDrawing drawing;
    const int count = int(state.range(0));
    constexpr int kRow = 100;
    std::vector<std::shared_ptr<CLVGraphic>> boxes;
    for (int i = 0; i < count; ++i)
        boxes.push_back(drawing.add(CLVRectangle::staticGraphicClass().defaultGraphicWithZone(
            {{double(i % kRow) * 150, double(i / kRow) * 150}, {100, 100}})));
    const CLVConnectorSpec spec;
    StoredConnectors connectors;
    for (int i = 0; i + kRow + 1 < count; ++i) {
        // Drawn between the boxes a row below the two it names.
        const Point a = boxes[std::size_t(i + kRow)]->pointForConnectionIndex(3, spec);
        const Point b = boxes[std::size_t(i + kRow + 1)]->pointForConnectionIndex(7, spec);
        connectors.emplace_back(drawing.connector(a, b), endsOn(*boxes[std::size_t(i)], 3, *boxes[std::size_t(i + 1)], 7));
    }
    for (auto _ : state) {
        state.PauseTiming();
        unlinkAsRead(boxes, connectors);
        state.ResumeTiming();
        drawing.document.establishLinks();
    }
    if (connectors.front().first->connectionTarget().targetGraphicOForSpot(0) != boxes[kRow])
        state.SkipWithError("the end did not move onto the box it stands on");
    state.SetItemsProcessed(state.iterations() * Index(connectors.size()));
}
BENCHMARK(BM_LinkStepRepairingEnds)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LinkStepEndsOnOneSpot(benchmark::State &state)
{
    LinkBenchDrawing drawing;
    const int count = int(state.range(0));
    std::vector<std::shared_ptr<CLVGraphic>> boxes;
    for (int i = 0; i < count; ++i)
        boxes.push_back(drawing.add(CLVRectangle::staticGraphicClass().defaultGraphicWithZone(
            {{double(i % 100) * 150, double(i / 100) * 150 + 1000}, {100, 100}})));
    StoredConnectors connectors;
    for (int i = 0; i + 1 < count; ++i)
        connectors.emplace_back(drawing.connector({-500, -500}, {-400, -500}), endsOn(*boxes[std::size_t(i)], 3, *boxes[std::size_t(i + 1)], 7));
    for (auto _ : state) {
        state.PauseTiming();
        unlinkAsRead(boxes, connectors);
        state.ResumeTiming();
        drawing.document.establishLinks();
    }
    state.SetItemsProcessed(state.iterations() * Index(connectors.size()));
}
BENCHMARK(BM_LinkStepEndsOnOneSpot)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
