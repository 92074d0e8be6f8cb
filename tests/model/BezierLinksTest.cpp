// A changed path tells the crossover graphics painted above it to work their crossovers out
// again, only from a loaded, shown layer and only where their drawn areas meet.
#include "BezierTestSupport.h"
#include "GraphicInsertionFixture.h"

#include "model/document/DocumentLoadPhases.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// A graphic that draws crossovers and counts the times it was told to clear them.
class CrossOverRecordingGraphic : public CLVGraphic {
public:
    void clearEffects() override { ++cleared; }
    int cleared = 0;
};

class BezierLinks : public GraphicInsertionFixture {
protected:
    BezierLinks()
    {
        lower->setLayerState(LayerState::On);
        path->bezPath().moveTo({0, 0});
        path->bezPath().lineTo({100, 100});
        lower->insertGraphic(path, 0);
        lower->insertGraphic(below, 0);
        upper->insertGraphic(above, 0);
        upper->insertGraphic(apart, 1);
        path->copyControllerTriad(&controller, lower.get());
        view.crossOverGraphics = {above, apart, below};
    }

    std::shared_ptr<CLVBezier> path = std::make_shared<CLVBezier>();
    std::shared_ptr<CrossOverRecordingGraphic> above = graphicWithBounds<CrossOverRecordingGraphic>({40, 40, 20, 20});
    std::shared_ptr<CrossOverRecordingGraphic> apart = graphicWithBounds<CrossOverRecordingGraphic>({500, 500, 20, 20});
    std::shared_ptr<CrossOverRecordingGraphic> below = graphicWithBounds<CrossOverRecordingGraphic>({40, 40, 20, 20});
};

TEST_F(BezierLinks, onlyCrossoverGraphicsAboveThatMeetThePathRecompute)
{
    document.setActiveLayer(lower.get());
    path->notifyConnectedGraphicsOfChange();
    EXPECT_EQ(above->cleared, 1);
    EXPECT_EQ(apart->cleared, 0);
    EXPECT_EQ(below->cleared, 0);
}

TEST_F(BezierLinks, aHiddenLayerOrALoadingDocumentTellsNoOne)
{
    lower->setLayerState(LayerState::Off);
    path->notifyConnectedGraphicsOfChange();
    EXPECT_EQ(above->cleared, 0);

    lower->setLayerState(LayerState::On);
    document.setDocLoadPhase(kDocLoadPhaseReading);
    path->notifyConnectedGraphicsOfChange();
    EXPECT_EQ(above->cleared, 0);
}

TEST_F(BezierLinks, importedTransformsGoIntoThePath)
{
    CLVAffineTrans shift;
    static_cast<AffineTransform &>(shift) = AffineTransform::translation(5, 7);
    path->transformGraphic(shift);
    EXPECT_EQ(path->path().elementPoints(1)[0].x, 105);
    EXPECT_EQ(path->path().elementPoints(1)[0].y, 107);
    EXPECT_EQ(path->classForTransformProperties(0x1), nullptr);
}

} // namespace
} // namespace velloran::test
