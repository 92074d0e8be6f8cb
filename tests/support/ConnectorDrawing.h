// A small drawing for connector tests: one loaded layer, undo grouped by hand, boxes and
// connectors added as a user adds them, and ends dragged onto connection points; with the points
// of a path to compare.
#pragma once

#include "model/connectors/CLVOrthConnector.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "support/FakeDocumentServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

struct LinkDrawing {
    LinkDrawing()
    {
        layer->setLayerLoaded(true);
        document.setLayers({layer});
        document.setActiveLayer(layer.get());
        document.undoManager().setGroupsByEvent(false);
        // Loaded, so that moved graphics tell their connectors.
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
    }
    template <class Kind>
    std::shared_ptr<Kind> add(std::shared_ptr<Kind> graphic)
    {
        document.insertGraphic(graphic, Index(layer->graphics().size()));
        return graphic;
    }
    std::shared_ptr<CLVGraphic> box(const Rect &bounds)
    {
        return add(CLVRectangle::staticGraphicClass().defaultGraphicWithZone(bounds));
    }
    std::shared_ptr<CLVConnector> connector(const Rect &bounds)
    {
        auto made = add(std::dynamic_pointer_cast<CLVConnector>(CLVConnector::staticGraphicClass().defaultGraphicWithZone(bounds)));
        // Without a window there is no handle size: a fixed capture distance.
        made->connectionTarget().connectorSpec().setDynamicSnapDistance(false);
        return made;
    }
    // The end dragged onto the graphic's connection point.
    static void attachEnd(CLVConnector &connector, Index spot, CLVGraphic &target, Index index)
    {
        const Index at = spot == 0 ? 0 : connector.lastPointIndex();
        Point vector = target.pointForConnectionIndex(index, connector.connectionTarget().connectorSpec())
                     - connector.pointForPathIndex(at);
        connector.movePointAtIndex(at, &vector, 0);
    }
    void step(const std::function<void()> &change)
    {
        document.undoManager().beginUndoGrouping();
        change();
        document.undoManager().endUndoGrouping();
    }
    // What the drawing's graphics ask of the program: nothing but what a test puts in (a theme).
    test::FakeDocumentServices services;
    CLVDocument document{services};
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
};


inline std::vector<Point> orthPoints(const CLVOrthConnector &connector)
{
    std::vector<Point> points;
    for (Index i = 0; i < connector.path().elementCount(); ++i)
        points.push_back(connector.pointForPathIndex(i));
    return points;
}

inline void expectPoints(const std::vector<Point> &got, const std::vector<Point> &expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << i;
    }
}

} // namespace velloran
