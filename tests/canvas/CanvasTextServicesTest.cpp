// The text services a canvas is made with reach the text it shows and the text it makes: two
// canvases side by side, each with its own fakes, see only their own, and a text area on no
// canvas reaches none.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "support/FakeTextServices.h"
#include "text/area/CLVTextArea.h"
#include "text/area/TextEditingHost.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A text whose one run has no font: the bold command has nothing to act on and beeps.
std::shared_ptr<CLVTextArea> fontlessArea()
{
    auto area = std::make_shared<CLVTextArea>();
    area->setHiddenBounds(Rect(20, 20, 120, 30));
    area->setCLVContents(AttributedText{QStringLiteral("ab"), {{0, 2, std::make_shared<TextRunAttributes>()}}});
    return area;
}

struct TextServicesCanvas {
    explicit TextServicesCanvas(NewTextAreaSettings newAreas, bool palettesShown)
    {
        fakes.newTextAreas = newAreas;
        fakes.palettes.visible = palettesShown;
    }
    [[nodiscard]] CanvasServices services()
    {
        CanvasServices made;
        made.text = fakes.services();
        return made;
    }
    test::FakeTextServices fakes;
    test::CanvasFixture canvas{services()};
};

TEST(CanvasTextServices, eachCanvasTextReachesTheServicesOfItsOwnCanvas)
{
    TextServicesCanvas first({true, false}, true);
    TextServicesCanvas second({false, true}, false);

    for (TextServicesCanvas *side : {&first, &second}) {
        TextServicesCanvas &other = side == &first ? second : first;
        const int otherBeeps = other.fakes.alerts.beeps;
        const int otherUpdates = other.fakes.palettes.selectionUpdates;
        auto area = fontlessArea();
        side->canvas.document->addGraphic(area);
        EXPECT_EQ(&textServicesOf(*area), &side->canvas.view->services().text);
        area->boldTextFontAction();
        EXPECT_EQ(side->fakes.alerts.beeps, 1);
        EXPECT_EQ(other.fakes.alerts.beeps, otherBeeps) << "the other canvas's alerts hear nothing";

        // The text palettes of the canvas follow its selection, as shown or not as its own say.
        TextEditingHost *editing = textEditingHost(&canvasContextOf(*side->canvas.view).graphicViewHost());
        ASSERT_NE(editing, nullptr);
        EXPECT_EQ(editing->typographyPaletteVisible(), side->fakes.palettes.visible);
        side->canvas.view->selection().selectGraphic(area);
        const int updates = side->fakes.palettes.selectionUpdates;
        editing->updateTypographyPaletteWithSelectedGraphics();
        EXPECT_EQ(side->fakes.palettes.selectionUpdates, updates + 1);
        EXPECT_EQ(side->fakes.palettes.lastSelectionSize, 1u);
        EXPECT_EQ(other.fakes.palettes.selectionUpdates, otherUpdates) << "the other canvas's palettes follow nothing";

        // Text pasted as a new area takes the canvas's settings for new text.
        side->canvas.view->selection().clearSelection();
        ASSERT_TRUE(addTextAreaFromString(canvasContextOf(*side->canvas.view), QStringLiteral("pasted")));
        auto *pasted = dynamic_cast<CLVTextArea *>(side->canvas.document->graphicsForActiveLayer().back().get());
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->flowAround(), side->fakes.newTextAreas.flowAround);
        EXPECT_EQ(pasted->allowTextLink(), side->fakes.newTextAreas.allowTextLink);
    }
}

TEST(CanvasTextServices, aTextAreaOnNoCanvasReachesNone)
{
    TextServicesCanvas shown({true, true}, true);
    auto area = fontlessArea();
    EXPECT_EQ(&textServicesOf(*area), &TextServices::none());
    area->boldTextFontAction();
    // Once taken off the canvas's drawing it reaches none again.
    shown.canvas.document->addGraphic(area);
    shown.canvas.document->removeGraphic(area);
    area->boldTextFontAction();
    EXPECT_EQ(shown.fakes.alerts.beeps, 0);
    EXPECT_EQ(&textServicesOf(*area), &TextServices::none());
}

} // namespace
} // namespace velloran
