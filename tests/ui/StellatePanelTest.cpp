// The stellate tools palette: its number-of-points controls with nothing selected (the number for
// new stellates, kept with the palette states) and on a selection of stellates (undoable), the
// refusal of bad counts, its cells and the one-tool rule shared with the other palettes.
#include "DocumentWindowFixture.h"

#include "application/AppDelegateFields.h"
#include "model/document/CLVPanelStates.h"
#include "model/hosts/StellateSidesHost.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "support/widgets/SharedPaletteFakes.h"
#include "ui/menus/palettelist/PaletteStatesCapture.h"
#include "ui/palettes/tools/CLVStellatePanel.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/window/MainWindowTracker.h"
#include "ui/zoom/CLVZoomPanel.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// A shape whose own sequence moves by two and allows only odd counts.
class OddStepPolygon final : public CLVEquilateralPolygon {
public:
    [[nodiscard]] Index stepNSidesStellate(Index step) const override
    {
        return step > 0 ? sidesStellate() + 2 : sidesStellate() - 2;
    }
    [[nodiscard]] Index allowedNSidesForRequestedNSides(Index requested) const override
    {
        return requested % 2 ? requested : requested - 1;
    }
};

template <class Kind>
std::shared_ptr<Kind> stellateWithSides(Index sides, Point center)
{
    auto stellate = std::make_shared<Kind>();
    stellate->setSidesStellate(sides);
    stellate->setCenterStellate(center);
    stellate->setRadiusStellate(30);
    stellate->bezCreate();
    return stellate;
}

// The main palette as the others reach it: one cell, cleared when another palette chooses.
class StellateMainPaletteDouble final : public CLVToolController, public MainToolPaletteRole {
public:
    CLVToolMatrix *toolMatrix() const override { return matrix_; }
    void anotherToolButtonHit() override
    {
        if (matrix_)
            matrix_->deselectAllCells();
        ++posts;
    }
    void deselectAll() override {}
    void clearAllToolSelections() override {}
    void resetToolSelectionWithTool(int) override {}
    void setToolPaletteToolToArrowSelectTool() override {}
    void postSelectedToolDidChange() override { ++posts; }
    int toolPalletTool() const override { return 0; }
    const CLVGraphicClass *currentGraphicClass() const override { return nullptr; }
    CLVToolController *toolControllerForClass(const CLVGraphicClass *, const QString &, int *, int *) override
    {
        return nullptr;
    }

    int posts = 0;

protected:
    QWidget *makeWindow() override
    {
        auto *window = new QWidget(nullptr, Qt::Tool);
        auto *layout = new QVBoxLayout(window);
        matrix_ = new CLVToolMatrix(1, 1, window);
        matrix_->setToolController(this);
        layout->addWidget(matrix_);
        return window;
    }

private:
    CLVToolMatrix *matrix_ = nullptr;
};

// The shared palette shown over a drawing window that is the main one, beeps counted. The
// palette outlives the fixture: what a test changes is put back.
struct StellatePanelFixture {
    StellatePanelFixture()
    {
        MainWindowTracker::shared().drawingWindowActivated(*drawing.controller);
        // The program hands the palette's count to the drawings' shapes in their services.
        drawing.documentServices.stellateSides = &panel;
        panel.setPanelStellateSides(CLVStellatePanel::kInitialPanelStellateSides);
        panel.showWindow();
        flush();
    }
    ~StellatePanelFixture()
    {
        panel.forceClearSelection();
        panel.setPanelStellateSides(CLVStellatePanel::kInitialPanelStellateSides);
        panel.window()->close();
        panel.setMainDocument(nullptr);
    }

    std::shared_ptr<CLVEquilateralPolygon> add(std::shared_ptr<CLVEquilateralPolygon> stellate)
    {
        drawing.document->addGraphic(stellate);
        return stellate;
    }
    void select(const CLVDocumentView::GraphicList &graphics)
    {
        drawing.view->selection().selectGraphics(graphics);
        flush();
    }
    void type(const QString &text)
    {
        QLineEdit *field = panel.nStellatePointsTextField();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        flush();
    }
    void flush()
    {
        syncManager().flush();
        drawing.document->undoManager().closeEventGroup();
    }
    [[nodiscard]] QString shown() const { return panel.nStellatePointsTextField()->text(); }

    DocumentWindowFixture drawing;
    CLVStellatePanel &panel = CLVStellatePanel::sharedCLVStellatePanel();
    int beeps = 0;
    // The shared palette beeps through the fakes it was made with.
    test::SharedPaletteFakes::Scope fakes{{.beeps = &beeps}};
};

TEST(StellatePanel, withNothingSelectedTheNumberIsForNewStellatesAndSurvivesARestart)
{
    StellatePanelFixture fixture;
    CLVStellatePanel &panel = fixture.panel;
    EXPECT_EQ(fixture.shown(), QStringLiteral("5"));
    fixture.type(QStringLiteral("7"));
    EXPECT_EQ(panel.panelStellateSides(), 7);
    EXPECT_EQ(fixture.shown(), QStringLiteral("7"));
    // New stellates of the drawing are made with it.
    CLVEquilateralPolygon made;
    made.beginCenterCreation(fixture.drawing.document.get(), {40, 40});
    EXPECT_EQ(made.sidesStellate(), 7);
    // The stepper steps the number one up.
    panel.nStellatePointsStepper()->stepUp();
    fixture.flush();
    EXPECT_EQ(panel.panelStellateSides(), 8);

    // Recorded with the palette states, written out as the defaults keep them, read back into a
    // fresh record at the next launch, and restored by the launch into a palette that has
    // forgotten it.
    AppDelegateFields fields;
    CLVPanelStates recorded;
    grabPanelStatesWithPanelOrderArray(recorded, {}, fields);
    CLVPanelStates restored;
    restored.loadPropertyListRepresentation(recorded.propertyListRepresentation());
    EXPECT_EQ(restored.paletteState(u"ToolsStellate")->sides, 8);
    panel.setPanelStellateSides(5);
    (void)setPanelStates(restored, fields);
    EXPECT_EQ(panel.panelStellateSides(), 8);
    EXPECT_EQ(fixture.shown(), QStringLiteral("8"));

    // A damaged stored number keeps the palette's.
    CLVPanelStates damaged = restored;
    damaged.paletteState(u"ToolsStellate")->sides = -40;
    (void)setPanelStates(damaged, fields);
    EXPECT_EQ(panel.panelStellateSides(), 8);
    EXPECT_EQ(fixture.beeps, 0);
}

TEST(StellatePanel, onASelectionEachStellateStepsOrFitsAndOneUndoPutsThemBack)
{
    StellatePanelFixture fixture;
    CLVStellatePanel &panel = fixture.panel;
    const auto hexagon = fixture.add(stellateWithSides<CLVEquilateralPolygon>(6, {200, 200}));
    const auto odd = fixture.add(stellateWithSides<OddStepPolygon>(7, {300, 200}));
    fixture.select({fixture.drawing.rects[0], hexagon, odd});
    EXPECT_EQ(panel.stellatesForProcessing().size(), 2U);
    EXPECT_EQ(panel.leadStellate(), hexagon);
    EXPECT_EQ(fixture.shown(), QStringLiteral("6"));

    // The stepper asks for one more than the lead's 6: the hexagon steps up to 7; for the odd
    // shape 7 is its own count, so it keeps it.
    panel.nStellatePointsStepper()->stepUp();
    fixture.flush();
    EXPECT_EQ(hexagon->sidesStellate(), 7);
    EXPECT_EQ(odd->sidesStellate(), 7);
    // One more: 8 is one above both counts, so each takes one step of its own sequence.
    panel.nStellatePointsStepper()->stepUp();
    fixture.flush();
    EXPECT_EQ(hexagon->sidesStellate(), 8);
    EXPECT_EQ(odd->sidesStellate(), 9);
    EXPECT_EQ(fixture.shown(), QStringLiteral("8"));
    // A typed count: each shape gives the count it allows.
    fixture.type(QStringLiteral("12"));
    EXPECT_EQ(hexagon->sidesStellate(), 12);
    EXPECT_EQ(odd->sidesStellate(), 11);
    EXPECT_EQ(hexagon->path().elementCount(), 14);
    // The number for new stellates is left alone.
    EXPECT_EQ(panel.panelStellateSides(), 5);

    UndoManager &undo = fixture.drawing.document->undoManager();
    ASSERT_TRUE(undo.undo());
    fixture.flush();
    EXPECT_EQ(hexagon->sidesStellate(), 8);
    EXPECT_EQ(odd->sidesStellate(), 9);
    EXPECT_EQ(hexagon->path().elementCount(), 10);
    EXPECT_EQ(fixture.shown(), QStringLiteral("8"));
    ASSERT_TRUE(undo.redo());
    fixture.flush();
    EXPECT_EQ(hexagon->sidesStellate(), 12);
    EXPECT_EQ(odd->sidesStellate(), 11);
    EXPECT_EQ(fixture.beeps, 0);
}

TEST(StellatePanel, badCountsBeepAndLoseNothing)
{
    StellatePanelFixture fixture;
    CLVStellatePanel &panel = fixture.panel;
    const struct {
        const char *typed;
    } rows[] = {{"abc"}, {"2"}, {"100000"}, {""}, {"7.5"}};
    // With nothing selected, and then on a selection.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        const int before = fixture.beeps;
        fixture.type(QString::fromLatin1(row.typed));
        EXPECT_EQ(fixture.beeps, before + 1);
        EXPECT_EQ(panel.panelStellateSides(), 5);
        EXPECT_EQ(fixture.shown(), QStringLiteral("5"));
    }
    const auto hexagon = fixture.add(stellateWithSides<CLVEquilateralPolygon>(6, {200, 200}));
    fixture.select({hexagon});
    fixture.drawing.document->undoManager().closeEventGroup();
    const bool couldUndo = fixture.drawing.document->undoManager().canUndo();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        const int before = fixture.beeps;
        fixture.type(QString::fromLatin1(row.typed));
        EXPECT_EQ(fixture.beeps, before + 1);
        EXPECT_EQ(hexagon->sidesStellate(), 6);
        EXPECT_EQ(fixture.shown(), QStringLiteral("6"));
    }
    EXPECT_EQ(fixture.drawing.document->undoManager().canUndo(), couldUndo);
    // The bounds themselves are taken.
    fixture.type(QStringLiteral("1000"));
    EXPECT_EQ(hexagon->sidesStellate(), 1000);
    fixture.type(QStringLiteral(" 3 "));
    EXPECT_EQ(hexagon->sidesStellate(), 3);
}

TEST(StellatePanel, theLeadIsSoughtAmongTheFirstTenSelected)
{
    StellatePanelFixture fixture;
    CLVDocumentView::GraphicList selection;
    for (int i = 0; i < 10; ++i) {
        auto rect = std::make_shared<WindowTestRect>();
        rect->setHiddenBounds({{10.0 + 5 * i, 400}, {4, 4}});
        fixture.drawing.document->addGraphic(rect);
        selection.push_back(rect);
    }
    const auto eleventh = fixture.add(stellateWithSides<CLVEquilateralPolygon>(9, {200, 200}));
    selection.push_back(eleventh);
    fixture.select(selection);
    EXPECT_EQ(fixture.panel.leadStellate(), nullptr);
    EXPECT_EQ(fixture.shown(), QStringLiteral("5"));
    // It is still processed.
    fixture.type(QStringLiteral("4"));
    EXPECT_EQ(eleventh->sidesStellate(), 4);
}

TEST(StellatePanel, cellsAnswerOnlyClassesThatDrawAndTheirToolNumbersMapToCells)
{
    StellatePanelFixture fixture;
    CLVStellatePanel &panel = fixture.panel;
    CLVToolMatrix *matrix = panel.toolMatrix();
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->rows(), 8);
    EXPECT_EQ(matrix->columns(), 3);
    const struct {
        int row;
        int column;
        const char *image;
        const char *tip;
    } cells[] = {
        {0, 0, "Stellate-0000-EqPoly", "Equilateral Polygon"},
        {2, 2, "Stellate-0202-EqPolyDualRadus", "Dual Radius Equilateral Polygon"},
        {7, 2, "Stellate-0702-SpokeRect", "Rectangle Spokes"},
    };
    for (const auto &cell : cells) {
        SCOPED_TRACE(cell.image);
        EXPECT_EQ(matrix->imageName(cell.row, cell.column), QString::fromLatin1(cell.image));
        EXPECT_EQ(matrix->toolTipForCell(cell.row, cell.column), QString::fromLatin1(cell.tip));
    }
    // Every enabled cell answers its class; a disabled one none, and choosing it chooses nothing.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 3; ++column) {
            const CLVGraphicClass *graphicClass = panel.graphicClassAtRow(row, column);
            EXPECT_EQ(matrix->cellAtRow(row, column)->isEnabled(), graphicClass != nullptr) << row << column;
            if (graphicClass)
                EXPECT_TRUE(graphicClass->createsByDragging);
            // Every class the cells name is registered and drawn out, so every cell is live.
            EXPECT_NE(graphicClass, nullptr) << row << column;
        }
    }
    // A click on a disabled cell (the star's, whose class is not built) chooses nothing.
    if (!panel.graphicClassAtRow(3, 0)) {
        QTest::mouseClick(matrix->cellAtRow(3, 0), Qt::LeftButton);
        EXPECT_EQ(matrix->selectedCell(), (std::pair<int, int>{-1, -1}));
        EXPECT_EQ(panel.currentGraphicClass(), nullptr);
    }
    EXPECT_EQ(panel.graphicClassAtRow(0, 0), &CLVEquilateralPolygon::staticGraphicClass());
    EXPECT_EQ(panel.graphicClassAtRow(-1, -1), nullptr);
    EXPECT_EQ(panel.graphicClassAtRow(8, 0), nullptr);

    const struct {
        int tool;
        int row;
        int column;
    } tools[] = {{2501, -1, -1}, {2502, 0, 0}, {2508, 2, 0}, {2525, 7, 2}, {2526, 0, 0}, {12, 0, 0}};
    for (const auto &tool : tools) {
        EXPECT_EQ(CLVStellatePanel::rowOfStellateTool(tool.tool), tool.row) << tool.tool;
        EXPECT_EQ(CLVStellatePanel::columnOfStellateTool(tool.tool), tool.column) << tool.tool;
    }
    panel.setStellatePaletteTool(2511);
    EXPECT_EQ(matrix->selectedCell(), (std::pair<int, int>{3, 0}));
    panel.clearToolSelection();
    EXPECT_EQ(panel.stellatePaletteTool(), 2501);
    panel.setStellatePaletteTool(2501);
    EXPECT_EQ(matrix->selectedCell(), (std::pair<int, int>{-1, -1}));
}

TEST(StellatePanel, aChoiceHereClearsTheOtherPalettesAndAChoiceThereClearsThisOne)
{
    StellatePanelFixture fixture;
    CLVStellatePanel &panel = fixture.panel;
    const ToolPaletteRoles previousMain = toolPaletteRolesAtIndex(kMainToolPaletteIndex);
    StellateMainPaletteDouble main;
    registerToolPalette(kMainToolPaletteIndex, [&main]() -> auto & { return main; });
    main.window();
    main.toolMatrix()->selectCellAtRow(0, 0);
    // The zoom palette's modes work without its window, which stays unmade here.
    CLVZoomPanel &zoom = CLVZoomPanel::sharedZoomPanel();

    // A click on the polygon cell: the main palette's tool goes and it posts once.
    panel.toolMatrix()->performClick(0, 0);
    EXPECT_EQ(panel.toolMatrix()->selectedCell(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(panel.currentGraphicClass(), &CLVEquilateralPolygon::staticGraphicClass());
    EXPECT_EQ(panel.stellatePaletteTool(), 2502);
    EXPECT_EQ(main.toolMatrix()->selectedCell(), (std::pair<int, int>{-1, -1}));
    EXPECT_EQ(main.posts, 1);
    // The zoom palette's drag mode takes over and this palette lets its tool go.
    zoom.zoomDragAction();
    EXPECT_TRUE(zoom.zoomDrag());
    EXPECT_EQ(panel.toolMatrix()->selectedCell(), (std::pair<int, int>{-1, -1}));
    EXPECT_EQ(panel.currentGraphicClass(), nullptr);
    EXPECT_EQ(panel.stellatePaletteTool(), 2501);
    // A choice here ends the zoom mode again.
    panel.toolMatrix()->performClick(0, 0);
    EXPECT_FALSE(zoom.zoomDrag());

    // Held by a double click, the tool survives an ordinary clearing but not a forced one.
    panel.toolMatrix()->sendDoubleAction();
    EXPECT_TRUE(panel.holdButtonOnUse());
    panel.clearToolSelection();
    EXPECT_EQ(panel.toolMatrix()->selectedCell(), (std::pair<int, int>{0, 0}));
    panel.forceClearSelection();
    EXPECT_EQ(panel.toolMatrix()->selectedCell(), (std::pair<int, int>{-1, -1}));
    zoom.clearZoomButtons();

    if (previousMain.controller)
        registerToolPaletteRoles(kMainToolPaletteIndex, [previousMain] { return previousMain; });
    else
        registerToolPalette(kMainToolPaletteIndex, nullptr);
}

TEST(StellatePanel, theToolbarReachesThePaletteByItsEntryPoints)
{
    StellatePanelFixture fixture;
    CLVStellatePanel &panel = fixture.panel;
    SharedToolbarPalette *target = sharedToolbarPalette(QStringLiteral("CLVStellatePanel"));
    ASSERT_EQ(target, &panel.toolbarTarget());
    EXPECT_EQ(target->toolController(), &panel);
    ASSERT_NE(registeredPalette(QStringLiteral("CLVStellatePanel")), nullptr);
    EXPECT_EQ(&registeredLayoutPalette(QStringLiteral("ToolsStellate"), 0)->sharedController(),
              static_cast<CLVWindowController *>(&panel));
    EXPECT_EQ(toolPaletteAtIndex(kStellateToolPaletteIndex), &panel);
    // Two toolbar calls within a second: the first chooses the tool, the second holds it.
    auto now = std::chrono::steady_clock::time_point{};
    test::SharedPaletteFakes::shared().toolbarClicks = [&now] { return now; };
    panel.trapStellateButton(CLVStellatePanel::kFirstStellateTool);
    EXPECT_EQ(panel.toolMatrix()->selectedCell(), (std::pair<int, int>{0, 0}));
    EXPECT_FALSE(panel.holdButtonOnUse());
    now += std::chrono::milliseconds(500);
    panel.trapStellateButton(CLVStellatePanel::kFirstStellateTool);
    EXPECT_TRUE(panel.holdButtonOnUse());
    test::SharedPaletteFakes::shared().toolbarClicks = {};
    panel.forceClearSelection();
    // The star's entry point chooses its cell only while its class can draw.
    target->performToolbarAction(QStringLiteral("trapStarToolbarItem"), nullptr);
    const bool starDraws = panel.graphicClassAtRow(3, 0) != nullptr;
    const std::pair<int, int> expected = starDraws ? std::make_pair(3, 0) : std::make_pair(-1, -1);
    EXPECT_EQ(panel.toolMatrix()->selectedCell(), expected);
}

} // namespace
} // namespace velloran::test
