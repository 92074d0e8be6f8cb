/*
 * Checks the arrange palette from its tabs and buttons down to the tools they run on a real
 * document, with its selection and undo manager. The fixture makes its controller the main window,
 * and the palette finds its target through that. Button states and the painting-order field are
 * brought up to date by a sync, so a test that changes the selection or the order runs syncPanel
 * or syncManagerFlush before it reads them. The tool tests call the tools by tag on a canvas,
 * without clicking the palette.
 */
#include "DocumentWindowFixture.h"
#include "ToolbarTestDoubles.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/PanelSync.h"
#include "model/shapes/CLVRectangle.h"
#include "support/FakeMainWindows.h"
#include "ui/palettes/ArrangeToolActions.h"
#include "ui/palettes/arrange/CLVArrangePalette.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/ToolData.h"

#include <QLabel>
#include <QMimeData>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// The style is put together in a mutable object and then copied into a shared const one, so later
// changes to a rectangle's style cannot go through this pointer.
std::shared_ptr<const CLVGraphicStyle> filled()
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0.8, 0.2, 0.2));
    return std::make_shared<const CLVGraphicStyle>(style);
}

// Places three rectangles of 40 by 30, each 150 further right and 40 further down than the last.
// None overlap or share an edge, so an alignment changes something and a point hits at most one of
// them.
struct ArrangeFixture : test::DocumentWindowFixture {
    ArrangeFixture()
    {
        // The main window is set before the palette is built, so the palette has a target from the
        // start.
        windows.controllers = {controller.get()};
        windows.setMain(controller.get());
        CLVPanelServices services;
        services.mainWindows = &windows;
        palette = std::make_unique<CLVArrangePalette>(services);
        palette->window()->show();
        palette->setMainWindowDocument(document);
        a = addStyledRectangle({{50, 50}, {40, 30}}, filled());
        b = addStyledRectangle({{200, 90}, {40, 30}}, filled());
        c = addStyledRectangle({{350, 130}, {40, 30}}, filled());
    }
    // The palette goes first. By member order alone the fixture would let go of the rectangles
    // before the palette that shows their state.
    ~ArrangeFixture() { palette.reset(); }
    // Clears the old selection first, so that exactly these graphics are selected, in the order
    // given.
    void select(std::initializer_list<std::shared_ptr<CLVGraphic>> graphics)
    {
        view->selection().clearSelection();
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            view->selection().selectGraphic(graphic);
    }
    // An empty matrix would answer true both here and in noneEnabled, so the two say something
    // only about a tab that has cells.
    [[nodiscard]] bool allEnabled(int tab) const
    {
        const CLVArrangeToolMatrix *matrix = palette->matrixOfTab(tab);
        return std::all_of(matrix->cells().begin(), matrix->cells().end(), [](const CLVToolButton *cell) { return cell->isEnabled(); });
    }
    [[nodiscard]] bool noneEnabled(int tab) const
    {
        const CLVArrangeToolMatrix *matrix = palette->matrixOfTab(tab);
        return std::none_of(matrix->cells().begin(), matrix->cells().end(), [](const CLVToolButton *cell) { return cell->isEnabled(); });
    }
    // The sync after choosing the tab makes its buttons match the selection as it is now, so call
    // this again after each select.
    void showTab(int tab)
    {
        palette->setPanelTabSelection(std::uint64_t(tab));
        palette->syncPanel();
    }

    test::FakeMainWindows windows;
    std::unique_ptr<CLVArrangePalette> palette;
    std::shared_ptr<CLVRectangle> a;
    std::shared_ptr<CLVRectangle> b;
    std::shared_ptr<CLVRectangle> c;
};

} // namespace

TEST(ArrangePalette, TheShownTabFollowsTheSelectionAlignFromTwoDistributeFromThree)
{
    ArrangeFixture fixture;
    fixture.select({fixture.a, fixture.b});
    fixture.showTab(0);
    EXPECT_TRUE(fixture.allEnabled(0));
    fixture.showTab(1);
    // Two graphics have only one gap between them, so there is nothing to distribute until a third
    // is selected.
    EXPECT_TRUE(fixture.noneEnabled(1));
    fixture.select({fixture.a, fixture.b, fixture.c});
    fixture.showTab(1);
    EXPECT_TRUE(fixture.allEnabled(1));
    // Rectangles turn and reverse, but a mirror image of one is the rectangle itself.
    fixture.showTab(2);
    const CLVArrangeToolMatrix &flips = *fixture.palette->matrixOfTab(2);
    // The first three columns must be disabled and the rest enabled. A failure prints the tool's
    // tag, which tells the columns apart.
    for (int column = 0; column < flips.columns(); ++column)
        EXPECT_EQ(flips.cellAtRow(0, column)->isEnabled(), column >= 3) << flips.tagAtRow(0, column);
    // The painting-order page shows the first selected graphic's place, or --- with none.
    fixture.showTab(3);
    EXPECT_EQ(fixture.palette->paintingOrderField()->text(), QString::number(fixture.a->graphicLayerIndex()));
    fixture.view->selection().clearSelection();
    fixture.palette->syncPanel();
    EXPECT_EQ(fixture.palette->paintingOrderField()->text(), QStringLiteral("---"));
    EXPECT_TRUE(fixture.noneEnabled(3));
}

TEST(ArrangePalette, ATabAboveThreeStoresTheFirstAndLeavesTheViewAlone)
{
    ArrangeFixture fixture;
    fixture.palette->setPanelTabSelection(2);
    ASSERT_EQ(fixture.palette->tabView()->currentIndex(), 2);
    // The tabs run from 0 to 3, so 7 names none of them, and the view has to stay on tab 2.
    fixture.palette->setPanelTabSelection(7);
    EXPECT_EQ(fixture.palette->tabView()->currentIndex(), 2);
}

TEST(ArrangePalette, AClickRunsTheToolOnTheMainDrawingsSelectionWithUndo)
{
    ArrangeFixture fixture;
    fixture.select({fixture.a, fixture.b});
    fixture.showTab(0);
    fixture.palette->matrixOfTab(0)->performClick(0, 0);
    // The two start at x 50 and x 200, so equal values show that the click moved something.
    EXPECT_DOUBLE_EQ(fixture.b->hiddenBounds().origin.x, fixture.a->hiddenBounds().origin.x);
    ASSERT_TRUE(fixture.document->undoManager().canUndo());
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Align Left Edges"));
}

TEST(ArrangeTools, ReversePathIsOfferedForMoreThan200EvenWhenNoneReverses)
{
    // More than 200 graphics are accepted without one that reverses: 201 plain test rectangles
    // pass. With one taken away the count is 200, and the answer becomes false because none of
    // them reverses.
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    for (int i = 0; i < 201; ++i)
        graphics.push_back(std::make_shared<test::WindowTestRect>());
    EXPECT_TRUE(arrangeReversePathRule(graphics));
    graphics.pop_back();
    EXPECT_FALSE(arrangeReversePathRule(graphics));
    graphics.push_back(std::make_shared<CLVRectangle>());
    EXPECT_TRUE(arrangeReversePathRule(graphics)) << "any one that reverses";
    EXPECT_FALSE(arrangeReversePathRule({}));
}

TEST(ArrangeTools, ADropActsOnTheGraphicsUnderItOnlyWhenNothingIsSelected)
{
    ArrangeFixture fixture;
    ArrangeToolActions tools;
    CanvasContext &canvas = *fixture.controller->canvasContext();
    // A callable rather than a value, so that each check reads the present layer index.
    const auto order = [&fixture] { return fixture.a->graphicLayerIndex(); };
    const Index before = order();
    fixture.view->selection().clearSelection();
    // The rectangles end at x 390 and y 160, so this point lies outside all three and the drop
    // changes neither the order nor the selection.
    tools.dropArrangeToolActionWithTag(1018, canvas, Point(600, 600));
    EXPECT_EQ(order(), before) << "nothing under an empty spot";
    EXPECT_TRUE(fixture.view->selection().selectedGraphics().empty());
    // The centre of the first rectangle: 50 plus 20, and 50 plus 15. It was added first and has
    // others in front of it, so it has room to move forward.
    tools.dropArrangeToolActionWithTag(1018, canvas, Point(70, 65));
    // The drop also selects the graphic it acted on.
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    EXPECT_EQ(fixture.view->selection().selectedGraphics().front(), fixture.a);
    EXPECT_GT(order(), before) << "the graphic under the drop went to the front";
    // Align and distribute do not act on the graphics under a drop; flips and sends do.
    const CanvasArrangeTools::GraphicList under{fixture.b};
    // Aligning is refused for graphics that are merely under a drop. Tag 1012 is refused below for
    // another reason: it is the horizontal flip, which leaves a rectangle as it was.
    EXPECT_FALSE(tools.arrangeToolEnableWithTag(1000, canvas, under));
    EXPECT_TRUE(tools.arrangeToolEnableWithTag(1015, canvas, under));
    EXPECT_FALSE(tools.arrangeToolEnableWithTag(1012, canvas, under));
}

TEST(ArrangeTools, AButtonsDragCarriesTheArrangeToolAndTheActionTool)
{
    ArrangeFixture fixture;
    // The caller owns the drag data, so it is held in a unique_ptr.
    std::unique_ptr<QMimeData> mime(fixture.palette->matrixOfTab(2)->dragDataForCell(0, 0));
    ASSERT_TRUE(mime);
    const PlistValue arrange =
        plistFromData(mime->data(mimeTypeForPasteboardType(QString::fromLatin1(kArrangeToolPasteboardType))));
    // The drag carries two descriptions of one tool: its tag as text in the arrange format, and
    // its action name in the general tool format. The reader below turns the tag back into a
    // number.
    EXPECT_EQ(arrange.toDictionary().value(u"ToolTag").toString(), QStringLiteral("1012"));
    const PlistValue tool = plistFromData(mime->data(QString::fromLatin1(kToolDataPasteboardType)));
    EXPECT_EQ(tool.toDictionary().value(u"ToolAction").toString(), QStringLiteral("FlipHorizontal"));
    EXPECT_EQ(arrangeToolTagOfArrangeDrag(*mime), 1012);
    // No arrange tool has the tag 999, so no tool data is made for it.
    EXPECT_FALSE(toolDataWithButtonTag(999, QImage()));
}

TEST(ArrangePalette, ThePaintingOrderPageFollowsAnOrderChangeOfTheSameSelection)
{
    ArrangeFixture fixture;
    fixture.select({fixture.a});
    fixture.showTab(3);
    const Index before = fixture.a->graphicLayerIndex();
    ASSERT_EQ(fixture.palette->paintingOrderField()->text(), QString::number(before));
    const CLVArrangeToolMatrix &sends = *fixture.palette->matrixOfTab(3);
    ASSERT_TRUE(sends.cellAtRow(0, 0)->isEnabled()) << "Send To Front";

    // Bring To Front keeps the selection as it was.
    ASSERT_TRUE(arrangeToolActionWithTag(1018, *fixture.controller->canvasContext()));
    // Runs the pending palette sync now. Without it the field would still show the old index.
    syncManagerFlush();
    // Stops the test if the order did not change, since the field would then match without having
    // been refreshed.
    ASSERT_GT(fixture.a->graphicLayerIndex(), before);
    EXPECT_EQ(fixture.palette->paintingOrderField()->text(), QString::number(fixture.a->graphicLayerIndex()));
    EXPECT_FALSE(sends.cellAtRow(0, 0)->isEnabled()) << "already in front";
    EXPECT_TRUE(sends.cellAtRow(0, 1)->isEnabled()) << "Send To Back";

    // Undo moves it back with no selection change and no graphic change at all.
    fixture.document->undoManager().undo();
    // The selection is the same before and after the undo, so the refresh has to be prompted by
    // the change of order itself.
    syncManagerFlush();
    ASSERT_EQ(fixture.a->graphicLayerIndex(), before);
    EXPECT_EQ(fixture.palette->paintingOrderField()->text(), QString::number(before));
    EXPECT_TRUE(sends.cellAtRow(0, 0)->isEnabled()) << "Send To Front again";
}

TEST(ArrangePalette, EveryButtonShowsItsToolsIconFromThePalettesThemeInThePlainState)
{
    test::PaintedIconTheme theme(Qt::darkBlue);
    // No main window is passed, so the pictures must come from the theme alone, without a drawing
    // to act on.
    CLVPanelServices services;
    services.theme = theme.handle();
    CLVArrangePalette palette(services);
    palette.window()->show();
    // The icon names in the order they should be asked for, tab by tab and column by column, each
    // with 0 for the plain state.
    std::vector<std::pair<QString, int>> expected;
    for (int tab = 0; tab < kArrangePaletteTabCount; ++tab) {
        const CLVArrangeToolMatrix &matrix = *palette.matrixOfTab(tab);
        for (int column = 0; column < matrix.columns(); ++column) {
            const int tag = matrix.tagAtRow(0, column);
            SCOPED_TRACE(tag);
            const QString name = QString::fromLatin1(arrangeToolWithTag(tag)->imageName);
            expected.emplace_back(name, 0);
            const CLVToolButton &cell = *matrix.cellAtRow(0, column);
            EXPECT_EQ(cell.pictureName(), name);
            const QImage shown = cell.image();
            ASSERT_FALSE(shown.isNull());
            // The theme paints in dark blue, so the middle pixel shows that the picture came from
            // this theme.
            EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::darkBlue));
            // The alternate picture is the plain one again, so it needs no request of its own.
            EXPECT_EQ(cell.alternateImage(), shown);
        }
    }
    // Compares the whole list of requests, so an icon asked for twice, in another state or in
    // another order fails as well.
    EXPECT_EQ(theme.asked, expected);
}
