// The lists of graphics on screen over a context and a host of the test's own, with no canvas
// view: the visible area is the context's, the validity bit and the knob size are the host's.

#include "CanvasTestFixture.h"
#include "TestCanvasContext.h"

#include "canvas/onscreen/CanvasOnScreenLists.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran::test {
namespace {

class TestOnScreenHost final : public CanvasOnScreenHost {
public:
    bool onScreenListsValid() const override { return valid; }
    void setOnScreenListsValid(bool flag) override { valid = flag; }
    double halfHandleBoundsWidth() const override { return 7; }

    bool valid = false;
};

bool holds(const CanvasOnScreenLists::GraphicList &list, const std::shared_ptr<CLVGraphic> &graphic)
{
    return std::find(list.begin(), list.end(), graphic) != list.end();
}

TEST(CanvasOnScreenLists, theContextsVisibleAreaAndTheHostsBitDecideEachRebuild)
{
    CanvasFixture fixture;
    TestCanvasContext context;
    context.documentShown = fixture.document.get();
    context.visible = {0, 0, 100, 100};
    TestOnScreenHost host;
    CanvasOnScreenLists lists(context, host);
    auto inside = makeCanvasGraphic<CanvasTestRect>({{20, 20}, {10, 10}});
    auto outside = makeCanvasGraphic<CanvasTestRect>({{300, 20}, {10, 10}});
    fixture.document->addGraphic(inside);
    fixture.document->addGraphic(outside);

    EXPECT_TRUE(holds(lists.visibleGraphics(), inside));
    EXPECT_FALSE(holds(lists.visibleGraphics(), outside));
    EXPECT_TRUE(holds(lists.selectableGraphics(), outside)) << "selectable off screen too";
    EXPECT_TRUE(host.valid);
    EXPECT_EQ(lists.rebuildCount(), 1u);

    // While the host's bit holds, a changed visible area changes nothing; cleared, every list
    // is rebuilt at once for the next reader.
    context.visible = {250, 0, 100, 100};
    EXPECT_TRUE(holds(lists.visibleGraphics(), inside));
    lists.invalidate();
    EXPECT_FALSE(host.valid);
    EXPECT_TRUE(holds(lists.selectableGraphicsOnScreen(), outside));
    EXPECT_FALSE(holds(lists.visibleGraphics(), inside));
    EXPECT_EQ(lists.rebuildCount(), 2u);

    // An extension's band is as high as the host's knob bounds, to the context's visible edge.
    CanvasOnScreenLists::GraphicList found;
    EXPECT_EQ(lists.loadTargetFromPoint({260, 50}, {280, 50}, found), (Rect{{280, 43}, {70, 14}}));

    // Emptied with the bit left valid (a view that let go of its document): nothing comes back.
    lists.clear();
    EXPECT_TRUE(lists.visibleGraphics().empty());
    EXPECT_EQ(lists.rebuildCount(), 2u);
}

} // namespace
} // namespace velloran::test
