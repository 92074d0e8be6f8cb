// The technical, math and chart palettes: tool numbers and cells, cells enabled only for classes
// that create by dragging, the one-tool rule between them and the main palette, holding, the
// technical and chart palettes' toolbar entry points and the palettes' View-menu items.
#include "ToolbarTestDoubles.h"
#include "support/RecordingNotificationObserver.h"
#include "support/widgets/SharedPaletteFakes.h"

#include "canvas/context/CanvasToolPalette.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/palettes/PaletteWindows.h"
#include "ui/palettes/tools/CLVChartPanel.h"
#include "ui/palettes/tools/CLVMathPanel.h"
#include "ui/palettes/tools/CLVTechPanel.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/zoom/CLVZoomPanel.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <deque>

namespace velloran::test {
namespace {

// The main palette as the others reach it: one cell, which a choice elsewhere deselects.
class TechMathMainPaletteDouble : public CLVToolController, public MainToolPaletteRole {
public:
    // Registers this object as the main palette for its lifetime. The lambda captures this and
    // hands out a reference, so the registration must not outlast the object; the destructor
    // replaces it.
    TechMathMainPaletteDouble()
    {
        registerToolPalette(kMainToolPaletteIndex, [this]() -> auto & { return *this; });
    }
    ~TechMathMainPaletteDouble() override
    {
        // Whatever exists for real comes back.
        registerToolPalette(kMainToolPaletteIndex, nullptr);
        // Runs after the null registration, so that the entry capturing this object is already
        // gone when other palettes are registered again.
        registerExistingToolPalettes();
    }

    // Null until makeWindow has run, which is why the tests call window() on the double right
    // after constructing it and before they touch its matrix.
    CLVToolMatrix *toolMatrix() const override { return matrix_; }
    // The matrix is deselected before the notification goes out, so an observer that looks at the
    // main palette already finds no selected cell. The count lets a test tell one choice from
    // several.
    void anotherToolButtonHit() override
    {
        ++anotherHits;
        matrix_->deselectAllCells();
        postSelectedToolDidChange();
    }
    void deselectAll() override {}
    void clearAllToolSelections() override
    {
        ++clearAlls;
        // The hold flag goes first: clearToolSelection leaves a held tool selected, so in the
        // other order a held tool would survive the clearing.
        for (int index : {kTechnicalToolPaletteIndex, kMathToolPaletteIndex, kChartToolPaletteIndex}) {
            toolPaletteAtIndex(index)->setHoldButtonOnUse(false);
            toolPaletteAtIndex(index)->clearToolSelection();
        }
        matrix_->deselectAllCells();
    }
    void resetToolSelectionWithTool(int) override {}
    void setToolPaletteToolToArrowSelectTool() override { matrix_->selectCellAtRow(0, 0); }
    void postSelectedToolDidChange() override
    {
        // The cast picks the CLVToolController part of this object. The class has two bases, so a
        // test comparing the posted object by address has to apply the same cast.
        NotificationCenter::defaultCenter().postNotificationName(QLatin1String(kSelectedToolDidChangeNotification),
                                                                 static_cast<CLVToolController *>(this));
    }
    int toolPalletTool() const override { return 0; }
    const CLVGraphicClass *currentGraphicClass() const override { return nullptr; }
    CLVToolController *toolControllerForClass(const CLVGraphicClass *, const QString &, int *, int *) override
    {
        return nullptr;
    }

    int anotherHits = 0;
    int clearAlls = 0;

protected:
    QWidget *makeWindow() override
    {
        auto *window = new QWidget(nullptr, Qt::Tool);
        auto *layout = new QVBoxLayout(window);
        // The window is the matrix's parent and deletes it, so matrix_ is a borrowed pointer.
        matrix_ = new CLVToolMatrix(1, 1, window);
        // Connects the matrix to this double as its controller, the role the shared palettes play
        // for their own matrices.
        matrix_->setToolController(this);
        layout->addWidget(matrix_);
        return window;
    }

private:
    CLVToolMatrix *matrix_ = nullptr;
};

// Classes that create by dragging under stored names nothing registers yet, so that their cells
// light up as the real classes' will. Names already registered are left as they are.
void registerCreatingClassesWhereAbsent(std::initializer_list<const char *> names)
{
    // A deque keeps earlier elements at their addresses when one is added at the end, and static
    // storage keeps them until the program ends, so references given to registerGraphicClass stay
    // good across tests.
    static std::deque<CLVGraphicClass> made;
    for (const char *name : names) {
        // Also makes repeated calls harmless: several tests ask for CLVCogCircle, and the later
        // ones find it present and add nothing.
        if (graphicClassNamed(QString::fromLatin1(name)))
            continue;
        // The make function is borrowed from CLVRectangle, which therefore has to be registered
        // before this runs: the lookup result is dereferenced without a check.
        made.push_back(CLVGraphicClass{.name = name,
                                       .superclass = &CLVGraphic::staticGraphicClass(),
                                       .make = graphicClassNamed(u"CLVRectangle")->make,
                                       .menuNameKey = name,
                                       .createsByDragging = true});
        registerGraphicClass(made.back());
    }
}

// The shared palettes loaded, with no tool chosen and nothing held.
void resetTableToolPalettes()
{
    // The palettes are shared objects that outlive each test, so tests begin with this reset and
    // many end with it too. For each palette the window is requested first, then the images are
    // loaded, then the selection is cleared.
    for (TableToolPalette *palette : std::initializer_list<TableToolPalette *>{
             &CLVTechPanel::sharedCLVTechPanel(), &CLVMathPanel::sharedCLVMathPanel(), &CLVChartPanel::sharedCLVChartPanel()}) {
        (void)palette->window();
        palette->loadToolImages();
        // Force clearing is needed here because plain clearing leaves a held tool in place, and a
        // hold left by one test would show up in the next.
        palette->forceClearSelection();
    }
    // The zoom palette is not a table tool palette, so it is cleared apart from the loop.
    CLVZoomPanel::sharedZoomPanel().clearZoomButtons();
}

// Completes a pending toolbar click at the fixed test time, so that the next click is a first one.
void forgetToolbarClick(CLVToolController &palette, CLVToolController &main)
{
    // Each call counts as one toolbar click and returns true when it completes a pair. With the
    // clock standing still, a call that starts a pair is followed by one that completes it, so the
    // loop ends. It relies on the toolbar click clock being faked by the caller.
    while (!palette.checkDoubleClickFromToolbar()) {
    }
    // A completed pair stands for a double click, which holds the tool in the palette and in the
    // main one, so both flags are dropped before the next click is tried.
    palette.setHoldButtonOnUse(false);
    main.setHoldButtonOnUse(false);
}

// Technical numbers run from 3013 to 3052 row by row over four columns: 3020 is 7 past the first,
// hence row 1, column 3, and 3052 is 39 past it, hence row 9, column 3. Math numbers run the same
// way from 9202 to 9241. The number just below each range means no tool and gives -1, -1, while
// other numbers outside it fall back to cell 0, 0.
TEST(TechMathPalettes, toolNumbersMapToCellsAndTheNoneNumberToNoCell)
{
    CLVTechPanel &tech = CLVTechPanel::sharedCLVTechPanel();
    CLVMathPanel &math = CLVMathPanel::sharedCLVMathPanel();
    const struct {
        TableToolPalette *palette;
        int tool;
        int row;
        int column;
    } rows[] = {
        {&tech, 3013, 0, 0}, {&tech, 3020, 1, 3}, {&tech, 3052, 9, 3}, {&tech, 3012, -1, -1},
        {&tech, 3053, 0, 0}, {&tech, 3011, 0, 0}, {&tech, 9202, 0, 0}, {&math, 9202, 0, 0},
        {&math, 9241, 9, 3}, {&math, 9201, -1, -1}, {&math, 9242, 0, 0}, {&math, 3013, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.tool);
        EXPECT_EQ(row.palette->rowOfTool(row.tool), row.row);
        EXPECT_EQ(row.palette->columnOfTool(row.tool), row.column);
    }
    // The opposite direction, from cell to number; a row outside the grid gives the none number
    // instead of falling back to the first tool.
    EXPECT_EQ(tech.toolAtRow(9, 3), 3052);
    EXPECT_EQ(math.toolAtRow(-1, 0), CLVMathPanel::kNoMathTool);

    resetTableToolPalettes();
    tech.setTechPaletteTool(3020);
    EXPECT_EQ(tech.toolMatrix()->selectedCell(), std::make_pair(1, 3));
    // The none number is stored and leaves the matrix as it was.
    tech.setTechPaletteTool(CLVTechPanel::kNoTechTool);
    EXPECT_EQ(tech.techPaletteTool(), CLVTechPanel::kNoTechTool);
    EXPECT_EQ(tech.toolMatrix()->selectedCell(), std::make_pair(1, 3));
    // Leaves the shared palettes without a selected tool for whichever test runs next.
    resetTableToolPalettes();
}

TEST(TechMathPalettes, onlyCellsWhoseClassCreatesByDraggingAreEnabledAndTheOthersAnswerNoClass)
{
    // These two classes belong to the last cell of each palette. Registering them before the reset
    // means they are known when the cells are loaded, and the checks after the loop can count on
    // enabled cells there.
    registerCreatingClassesWhereAbsent({"CLVHexGrid", "CLVAbsSineCubedWave"});
    resetTableToolPalettes();
    const struct {
        TableToolPalette *palette;
        const char *prefix;
    } palettes[] = {{&CLVTechPanel::sharedCLVTechPanel(), "Tech"}, {&CLVMathPanel::sharedCLVMathPanel(), "Math"}};
    for (const auto &entry : palettes) {
        TableToolPalette &palette = *entry.palette;
        CLVToolMatrix *matrix = palette.toolMatrix();
        // The size checks are fatal because the loops below index all ten rows and four columns.
        ASSERT_EQ(matrix->rows(), 10);
        ASSERT_EQ(matrix->columns(), 4);
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 4; ++column) {
                SCOPED_TRACE(QStringLiteral("%1 %2,%3").arg(QLatin1String(entry.prefix)).arg(row).arg(column).toStdString());
                const CLVToolButton *cell = matrix->cellAtRow(row, column);
                // The four digits of the image name are the cell's row and column.
                EXPECT_TRUE(cell->imageName().startsWith(QStringLiteral("%1-%2%3-")
                                                             .arg(QLatin1String(entry.prefix))
                                                             .arg(row, 2, 10, QLatin1Char('0'))
                                                             .arg(column, 2, 10, QLatin1Char('0'))));
                EXPECT_FALSE(cell->toolTip().isEmpty());
                // Finds the expected class from the cell's stored name, a separate route from
                // graphicClassAtRow, which is checked against it. The temporary byte array lives
                // until the whole expression ends, so constData stays valid during the call.
                const CLVGraphicClass *creating =
                    toolCreationClassNamed(palette.toolClassNameAtRow(row, column).toLatin1().constData());
                EXPECT_EQ(cell->isEnabled(), creating != nullptr);
                EXPECT_EQ(palette.graphicClassAtRow(row, column), creating);
                // A disabled cell cannot be chosen.
                if (!creating) {
                    // The expectation of no selection holds because the reset cleared the matrix
                    // and this loop never clicks an enabled cell.
                    matrix->performClick(row, column);
                    EXPECT_EQ(matrix->selectedCell(), std::make_pair(-1, -1));
                }
            }
        }
    }
    CLVTechPanel &tech = CLVTechPanel::sharedCLVTechPanel();
    EXPECT_EQ(tech.graphicClassAtRow(9, 3), graphicClassNamed(u"CLVHexGrid"));
    EXPECT_TRUE(tech.toolMatrix()->cellAtRow(9, 3)->isEnabled());
    EXPECT_EQ(CLVMathPanel::sharedCLVMathPanel().graphicClassAtRow(9, 3), graphicClassNamed(u"CLVAbsSineCubedWave"));
    // The spellings of stored names are kept.
    EXPECT_EQ(CLVMathPanel::sharedCLVMathPanel().toolMatrix()->imageName(0, 1), QStringLiteral("Math-0001-ParalobaRight"));
    // Rows just outside the grid on either side answer null, so a caller may pass the -1, -1 of an
    // empty selection.
    EXPECT_EQ(tech.graphicClassAtRow(-1, -1), nullptr);
    EXPECT_EQ(tech.graphicClassAtRow(10, 0), nullptr);
}

TEST(TechMathPalettes, theGridTipIsFixedAfterAReloadAndAClassNamesItsToolOnLoad)
{
    CLVTechPanel &tech = CLVTechPanel::sharedCLVTechPanel();
    resetTableToolPalettes();
    // Read after the reset has loaded the images, so this is the tip a reload leaves on the cell.
    EXPECT_EQ(tech.toolMatrix()->toolTipForCell(9, 2), QStringLiteral("Grid"));
    EXPECT_EQ(tech.toolMatrix()->toolTip(), QStringLiteral("Select a tool, click and drag on the drawing."));
    // The connector is registered but cannot create by dragging: its cell stays off, named by
    // its class.
    ASSERT_NE(graphicClassNamed(u"CLVConnector"), nullptr);
    tech.loadToolTipsForMatrix();
    EXPECT_EQ(tech.toolMatrix()->toolTipForCell(0, 2), graphicClassNamed(u"CLVConnector")->typeNameForMenu());
}

TEST(TechMathPalettes, aChoiceClearsTheOtherPalettesAndTellsTheMainPaletteOnce)
{
    // The clicks below need enabled cells, and a cell is enabled when its class is registered and
    // creates by dragging.
    registerCreatingClassesWhereAbsent({"CLVCogCircle", "CLVSineWave"});
    TechMathMainPaletteDouble main;
    (void)main.window();
    CLVTechPanel &tech = CLVTechPanel::sharedCLVTechPanel();
    CLVMathPanel &math = CLVMathPanel::sharedCLVMathPanel();
    // The same pair of cells in both directions: each palette is once the chooser and once the one
    // that must give up its tool.
    const struct {
        TableToolPalette *chooser;
        int row;
        int column;
        const char *className;
        TableToolPalette *other;
        int otherRow;
        int otherColumn;
    } rows[] = {
        {&tech, 8, 0, "CLVCogCircle", &math, 9, 0},
        {&math, 9, 0, "CLVSineWave", &tech, 8, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.className);
        resetTableToolPalettes();
        main.anotherHits = 0;
        main.toolMatrix()->selectCellAtRow(0, 0);
        // The other palette holds a tool and the zoom palette drags: both go.
        row.other->toolMatrix()->performClick(row.otherRow, row.otherColumn);
        // The double action follows a click on the same cell and turns that choice into a held
        // one, so the test also covers a hold being broken by a choice elsewhere.
        row.other->toolMatrix()->sendDoubleAction();
        ASSERT_TRUE(row.other->holdButtonOnUse());
        CLVZoomPanel::sharedZoomPanel().setZoomDrag(true);
        // The click in the other palette has already deselected the main cell and raised the
        // count, so both are set up again here; otherwise the checks below could pass because of
        // the preparation.
        main.toolMatrix()->selectCellAtRow(0, 0);
        main.anotherHits = 0;

        // Created after the preparation, so that it records the notifications of the one click
        // under test.
        RecordingNotificationObserver observer({QString::fromLatin1(kSelectedToolDidChangeNotification)});
        row.chooser->toolMatrix()->performClick(row.row, row.column);

        EXPECT_EQ(row.chooser->currentGraphicClass(), graphicClassNamed(QString::fromLatin1(row.className)));
        EXPECT_EQ(row.other->currentGraphicClass(), nullptr);
        EXPECT_FALSE(row.other->holdButtonOnUse());
        EXPECT_EQ(row.other->toolMatrix()->selectedCell(), std::make_pair(-1, -1));
        EXPECT_FALSE(CLVZoomPanel::sharedZoomPanel().zoomDrag());
        EXPECT_EQ(main.toolMatrix()->selectedCell(), std::make_pair(-1, -1));
        // One choice reaches the main palette once, although it clears another tool palette and
        // the zoom palette on the way.
        EXPECT_EQ(main.anotherHits, 1);
        // Fatal, because the next line reads the first record.
        ASSERT_EQ(observer.records().size(), 1U);
        EXPECT_EQ(observer.records()[0].object, static_cast<const void *>(static_cast<CLVToolController *>(&main)));
    }
    resetTableToolPalettes();
}

TEST(TechMathPalettes, aHeldToolSurvivesClearingButNotForceClearing)
{
    registerCreatingClassesWhereAbsent({"CLVCogCircle"});
    TechMathMainPaletteDouble main;
    (void)main.window();
    CLVTechPanel &tech = CLVTechPanel::sharedCLVTechPanel();
    resetTableToolPalettes();
    CLVToolMatrix *matrix = tech.toolMatrix();
    matrix->performClick(8, 0);
    matrix->sendDoubleAction();
    ASSERT_TRUE(tech.holdButtonOnUse());
    EXPECT_TRUE(matrix->cellAtRow(8, 0)->showsHeldLook());
    // Choosing the tool deselected the main cell; selecting it again lets the check below show
    // that clearToolSelection is what empties it.
    main.toolMatrix()->selectCellAtRow(0, 0);

    tech.clearToolSelection();
    EXPECT_EQ(matrix->selectedCell(), std::make_pair(8, 0));
    EXPECT_EQ(tech.currentGraphicClass(), graphicClassNamed(u"CLVCogCircle"));
    // The main palette shows no tool while the held one stays.
    EXPECT_EQ(main.toolMatrix()->selectedCell(), std::make_pair(-1, -1));

    // 3045 is 32 past 3013, so row 8, column 0: the cell that is already held. It gives the stored
    // number a value other than none, which makes the check for kNoTechTool after the force
    // clearing meaningful.
    tech.setTechPaletteTool(3045);
    tech.forceClearSelection();
    EXPECT_FALSE(tech.holdButtonOnUse());
    EXPECT_EQ(matrix->selectedCell(), std::make_pair(-1, -1));
    EXPECT_EQ(tech.currentGraphicClass(), nullptr);
    EXPECT_EQ(tech.techPaletteTool(), CLVTechPanel::kNoTechTool);
    // The cell must lose its held look along with the selection, since the look is a state of the
    // button itself.
    EXPECT_EQ(matrix->cellAtRow(8, 0)->showsStateBy(), kToolButtonShowsStateNormal);
}

TEST(TechMathPalettes, toolbarEntryPointsChooseTheirToolsByName)
{
    registerCreatingClassesWhereAbsent({"CLVRoundedTextBubble", "CLVOvalTextBubble", "CLVCloudTextBubble",
                                        "CLVShoutTextBubble", "CLVCogCircle", "CLVKeyCircle", "CLVFlatCircle",
                                        "CLVDoubleFlatCircle"});
    // The fake clock reads this variable by reference, so adding to it moves the palettes' time.
    // It is declared before the fakes and therefore outlives them.
    std::chrono::steady_clock::time_point now{};
    TechMathMainPaletteDouble main;
    (void)main.window();
    CLVTechPanel &tech = CLVTechPanel::sharedCLVTechPanel();
    test::SharedPaletteFakes::Scope fakes{{.toolbarClicks = [&now] { return now; }}};
    SharedToolbarPalette *target = sharedToolbarPalette(QStringLiteral("CLVTechPanel"));
    ASSERT_EQ(target->toolController(), &tech);
    const struct {
        const char *action;
        int row;
        int column;
    } rows[] = {
        {"trapConnectorToolToolbarItem", 0, 2},       {"trapRoundTextBubbleToolToolbarItem", 5, 0},
        {"trapOvalTextBubbleToolToolbarItem", 5, 1},  {"trapCloudTextBubbleToolToolbarItem", 5, 2},
        {"trapShoutTextBubbleToolToolbarItem", 5, 3}, {"trapCogToolbarItem", 8, 0},
        {"trapKeyToolbarItem", 8, 1},                 {"trapFlatCircleToolbarItem", 8, 2},
        {"trapDoubleFlatCircleToolbarItem", 8, 3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.action);
        // Five seconds is well past the double click interval, so a click left by the previous row
        // cannot pair with the next one.
        now += std::chrono::seconds(5);
        forgetToolbarClick(tech, main);
        resetTableToolPalettes();
        // Zeroed after the reset, so that the count covers the toolbar action alone.
        main.anotherHits = 0;
        CLVToolbarItem item(QStringLiteral("Item"));
        item.setActionName(QString::fromLatin1(row.action));
        // The expected outcome follows the cell: where it has a creating class, the item is valid
        // and its action selects the cell; where it has none, the item is invalid and the action
        // leaves the matrix empty.
        const bool creates = tech.graphicClassAtRow(row.row, row.column) != nullptr;
        EXPECT_EQ(target->validateToolbarItem(item), creates);
        target->performToolbarAction(QString::fromLatin1(row.action), &item);
        EXPECT_EQ(tech.toolMatrix()->selectedCell(), creates ? std::make_pair(row.row, row.column) : std::make_pair(-1, -1));
        EXPECT_EQ(main.anotherHits, creates ? 1 : 0);
        EXPECT_FALSE(tech.holdButtonOnUse());
    }
    // The Connector tool creates by dragging like the paths beside it.
    EXPECT_TRUE(tech.graphicClassAtRow(0, 2));

    // A second click within a second holds the tool of the first; one later chooses it again.
    now += std::chrono::seconds(5);
    forgetToolbarClick(tech, main);
    resetTableToolPalettes();
    target->performToolbarAction(QStringLiteral("trapKeyToolbarItem"), nullptr);
    // The first click was announced to the main palette. Zeroing here lets the later check show
    // that the second click adds a hold without announcing a new choice.
    main.anotherHits = 0;
    now += std::chrono::milliseconds(500);
    target->performToolbarAction(QStringLiteral("trapKeyToolbarItem"), nullptr);
    EXPECT_TRUE(tech.holdButtonOnUse());
    EXPECT_TRUE(main.holdButtonOnUse());
    EXPECT_EQ(main.anotherHits, 0);
    EXPECT_EQ(tech.toolMatrix()->selectedCell(), std::make_pair(8, 1));

    // Other names do nothing; the math palette has no entry points but mirrors its matrix.
    resetTableToolPalettes();
    main.clearAlls = 0;
    // This action name is not one of the technical palette's entry points. The zero count of
    // clearings shows that it is ignored before the main palette is touched.
    target->performToolbarAction(QStringLiteral("trapArrowToolToolbarItem"), nullptr);
    EXPECT_EQ(main.clearAlls, 0);
    EXPECT_EQ(tech.toolMatrix()->selectedCell(), std::make_pair(-1, -1));
    EXPECT_EQ(sharedToolbarPalette(QStringLiteral("CLVMathPanel"))->toolController(), &CLVMathPanel::sharedCLVMathPanel());
    resetTableToolPalettes();
}

TEST(TechMathPalettes, theViewMenuShowsAndHidesEachPaletteAndChecksItsItem)
{
    // The palettes' main menu (their services'), with the View menu's two items.
    QString error;
    const std::unique_ptr<MainMenu> menu = MainMenu::fromJson(R"({"menus": [{"title": "View", "tag": 700000, "items": [
        {"title": "Technical", "tag": 9703000}, {"title": "Mathematical", "tag": 9705000},
        {"title": "Charting", "tag": 9702000}]}]})", &error);
    ASSERT_TRUE(menu) << error.toStdString();
    // The View menu is found by tag, not by title, so the tag in the JSON has to equal
    // kPalettesMainMenuTag.
    QMenu *view = menu->topLevelMenuWithTag(kPalettesMainMenuTag);
    ASSERT_NE(view, nullptr);
    // The shared fakes get a bare pointer while the unique_ptr keeps ownership, so the pointer is
    // taken back before the menu is destroyed at the end of the test.
    SharedPaletteFakes::shared().mainMenu = menu.get();
    const struct {
        const char *className;
        const char *layoutName;
        int tag;
        const char *title;
    } rows[] = {{"CLVTechPanel", "ToolsTechnical", 9703000, "Technical"},
                {"CLVMathPanel", "ToolsMath", 9705000, "Mathematical"},
                {"CLVChartPanel", "ToolsCharting", 9702000, "Charting"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.className);
        const PaletteRegistration *registration = registeredPalette(QString::fromLatin1(row.className));
        ASSERT_NE(registration, nullptr);
        EXPECT_EQ(registration->layoutName, QLatin1String(row.layoutName));
        EXPECT_TRUE(registration->isToolPalette);
        CLVWindowController &palette = registration->sharedController();
        QAction *item = menuItemWithTag(view, row.tag);

        // The toggle acts on the current visibility: from hidden it shows the window and checks
        // the menu item, and the second call below undoes both.
        togglePaletteWindow(palette);
        QWidget *window = palette.window();
        ASSERT_TRUE(window->isVisible());
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
        // The palette must appear without taking activation from the window the user is drawing
        // in.
        EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_EQ(window->windowTitle(), QLatin1String(row.title));
        EXPECT_TRUE(item->isChecked());

        togglePaletteWindow(palette);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(item->isChecked());
    }
    SharedPaletteFakes::shared().mainMenu = nullptr;
}

// Going row by row from 935, tool 975 would be 40 past the start and land on row 10, column 0; the
// tables put it at column 3, and 977 at column 0. As in the other palettes, the none number 934
// gives -1, -1, while 933 and 995, just outside the range, fall back to 0, 0.
TEST(ChartPalette, numbersFindTheirCellsThroughTheTablesNotTheGridOrder)
{
    CLVChartPanel &chart = CLVChartPanel::sharedCLVChartPanel();
    const struct {
        int tool;
        int row;
        int column;
    } rows[] = {
        {934, -1, -1}, {935, 6, 0}, {955, 0, 0}, {975, 10, 3}, {976, 10, 1}, {977, 10, 0},
        {980, 11, 0},  {994, 5, 3}, {995, 0, 0}, {933, 0, 0},  {940, 7, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.tool);
        EXPECT_EQ(chart.rowOfChartTool(row.tool), row.row);
        EXPECT_EQ(chart.columnOfChartTool(row.tool), row.column);
    }
    EXPECT_EQ(chart.toolAtRow(10, 3), 975);
    // Rows run from 0 to 14, so 15 is the first one past the grid.
    EXPECT_EQ(chart.toolAtRow(15, 0), CLVChartPanel::kNoChartTool);

    resetTableToolPalettes();
    CLVToolMatrix *matrix = chart.toolMatrix();
    ASSERT_EQ(matrix->rows(), 15);
    ASSERT_EQ(matrix->columns(), 4);
    EXPECT_EQ(chart.window()->objectName(), QStringLiteral("CLVChart"));
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(row).arg(column).toStdString());
            const CLVToolButton *cell = matrix->cellAtRow(row, column);
            EXPECT_TRUE(cell->imageName().startsWith(
                QStringLiteral("Chart-%1%2-").arg(row, 2, 10, QLatin1Char('0')).arg(column, 2, 10, QLatin1Char('0'))));
            EXPECT_FALSE(cell->toolTip().isEmpty());
            // The enabled state must agree with the palette's own answer in each cell, whichever
            // classes happen to be registered.
            EXPECT_EQ(cell->isEnabled(), chart.graphicClassAtRow(row, column) != nullptr);
        }
    }
    // The kinds of this palette and the basic shapes it offers draw; the families still to come wait.
    const struct {
        int row;
        int column;
        const char *className;
        const char *tip;
    } cells[] = {
        {9, 1, "CLVDownTrapezoid", "Down Trapezoid"},   {10, 3, "CLVHParallelogram", "Over Parallelogram"},
        {11, 0, "CLVParallelogram", "Parallelogram"},    {8, 0, "CLVTriangleRight", "Right Pointing Triangle"},
        {1, 1, "CLVDownBoxArrow", "Down Box Arrow"},     {2, 3, "CLVUpTearOff", "Up Tear-Off"},
        {7, 0, "CLVRoundedRectangle", nullptr},          {7, 1, "CLVRadiusRectangle", nullptr},
        {11, 2, "CLVDiamond", "Diamond"},                {6, 0, "CLVBiOctagonRect", "Bi-Length Octagon"},
        {0, 0, "CLVRightFatArrow", "Right Fat Arrow"},   {4, 1, "CLVDownDrum", "Down Drum"},
        {12, 0, "CLVRightFlameArrow", "Right Flame Tip"}, {13, 1, "CLVDownNoseRect", "Down Nose Rectangle"},
        {14, 3, "CLVUpMushroom", "Up Mushroom"},
    };
    for (const auto &cell : cells) {
        SCOPED_TRACE(cell.className);
        EXPECT_EQ(chart.graphicClassAtRow(cell.row, cell.column), graphicClassNamed(QString::fromLatin1(cell.className)));
        EXPECT_TRUE(matrix->cellAtRow(cell.row, cell.column)->isEnabled());
        // A null tip marks the two rounded shapes, whose tip text is not checked here beyond being
        // non-empty in the loop above.
        if (cell.tip)
            EXPECT_EQ(matrix->toolTipForCell(cell.row, cell.column), QLatin1String(cell.tip));
    }
    EXPECT_EQ(chart.graphicClassAtRow(-1, 0), nullptr);
    EXPECT_EQ(chart.graphicClassAtRow(15, 0), nullptr);
    // The click relies on this cell being enabled, as the table above has checked; otherwise
    // nothing would be chosen and the class read next would be null.
    matrix->performClick(10, 3);
    EXPECT_EQ(chart.currentGraphicClass()->typeNameForMenu(), QStringLiteral("Over Parallelogram"));
    resetTableToolPalettes();
}

TEST(ChartPalette, theToolbarItemsChooseTheirShapesAndTwoClicksHoldTheTool)
{
    // Declared ahead of the fakes that capture it by reference, so it stays alive for as long as
    // they can read it.
    std::chrono::steady_clock::time_point now{};
    TechMathMainPaletteDouble main;
    (void)main.window();
    CLVChartPanel &chart = CLVChartPanel::sharedCLVChartPanel();
    test::SharedPaletteFakes::Scope fakes{{.toolbarClicks = [&now] { return now; }}};
    SharedToolbarPalette *target = sharedToolbarPalette(QStringLiteral("CLVChartPanel"));
    ASSERT_EQ(target->toolController(), &chart);
    const struct {
        const char *action;
        int row;
        int column;
    } rows[] = {
        {"trapRndRectToolbarItem", 7, 0},
        // The chamfered-rectangle item chooses the radius rectangle, not the cut-corner cell.
        {"trapChampherRectToolbarItem", 7, 1},
        {"trapDiamondToolbarItem", 11, 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.action);
        now += std::chrono::seconds(5);
        forgetToolbarClick(chart, main);
        resetTableToolPalettes();
        // Cleared by hand so that the check after the action shows that the toolbar path set the
        // flag during this row.
        chart.setToolbarButtonCall(false);
        main.anotherHits = 0;
        CLVToolbarItem item(QStringLiteral("Item"));
        item.setActionName(QString::fromLatin1(row.action));
        // Expected to be valid outright, without asking the palette first, so these three shapes
        // must have creating classes.
        EXPECT_TRUE(target->validateToolbarItem(item));
        target->performToolbarAction(QString::fromLatin1(row.action), &item);
        EXPECT_EQ(chart.toolMatrix()->selectedCell(), std::make_pair(row.row, row.column));
        EXPECT_TRUE(chart.toolbarButtonCall());
        EXPECT_EQ(main.anotherHits, 1);
    }

    now += std::chrono::seconds(5);
    forgetToolbarClick(chart, main);
    resetTableToolPalettes();
    target->performToolbarAction(QStringLiteral("trapDiamondToolbarItem"), nullptr);
    main.anotherHits = 0;
    // Half a second after the first click, so this one completes the pair and holds the diamond
    // instead of choosing it afresh.
    now += std::chrono::milliseconds(500);
    target->performToolbarAction(QStringLiteral("trapDiamondToolbarItem"), nullptr);
    EXPECT_TRUE(chart.holdButtonOnUse());
    EXPECT_EQ(main.anotherHits, 0);
    EXPECT_EQ(chart.toolMatrix()->selectedCell(), std::make_pair(11, 2));
    // A held tool survives clearing; only the main palette is deselected.
    main.toolMatrix()->selectCellAtRow(0, 0);
    // The hold keeps the diamond selected, yet the call still reaches the main palette and empties
    // its cell.
    chart.clearToolSelection();
    EXPECT_EQ(chart.toolMatrix()->selectedCell(), std::make_pair(11, 2));
    EXPECT_EQ(main.toolMatrix()->selectedCell(), std::make_pair(-1, -1));
    // Done while the fake clock is still in place: the pending click and the holds on both
    // palettes are dropped, and the reset then clears the diamond, so nothing carries over to a
    // later test.
    now += std::chrono::seconds(5);
    forgetToolbarClick(chart, main);
    resetTableToolPalettes();
}

} // namespace
} // namespace velloran::test
