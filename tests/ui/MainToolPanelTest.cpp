// The main tools palette: the one-tool rule across the palettes, holding, the action cells, the
// toolbar's double click, creation on a real drawing window's canvas, tool data and icons, and
// the palette states it is restored from.
#include "DocumentWindowFixture.h"
#include "ToolbarTestDoubles.h"

#include "canvas/dispatch/CanvasGestures.h"
#include "canvas/keys/CanvasKeyChain.h"
#include "model/document/CLVPanelStates.h"
#include "model/document/CLVTablet.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVBezier.h"
#include "model/path/freehand/FreehandBeziers.h"
#include "model/path/freehand/FreehandCreation.h"
#include "model/layer/CLVLayer.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "support/widgets/FakeUserToolsHost.h"
#include "support/widgets/SharedPaletteFakes.h"
#include "support/widgets/ViewportGesture.h"
#include "text/TextGraphicClasses.h"
#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/palettes/tools/MainToolTable.h"
#include "ui/panels/layout/PaletteCommands.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/panels/tools/UserToolPaletteHost.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/MainWindowTracker.h"
#include "ui/zoom/CLVZoomPanel.h"

#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <set>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Stands for the technical palette: two creation cells, whose clearing keeps a held tool.
class TechnicalDouble : public CLVToolController {
public:
    // Null until makeWindow has run, so callers build the window before they touch the matrix.
    CLVToolMatrix *toolMatrix() const override { return matrix_; }
    // Row 0 is the one row with tools: column 0 gives the oval and any other column the line. A
    // row of -1, which is what the matrix reports with nothing selected, therefore gives null and
    // needs no check of its own.
    const CLVGraphicClass *graphicClassAtRow(int row, int column) const override
    {
        if (row != 0)
            return nullptr;
        return graphicClassNamed(column == 0 ? u"CLVOval" : u"CLVLine");
    }
    const CLVGraphicClass *currentGraphicClass() const override
    {
        // The palette can be asked for its class before its window exists; it then has no choice
        // to report.
        if (!matrix_)
            return nullptr;
        const std::pair<int, int> selected = matrix_->selectedCell();
        return graphicClassAtRow(selected.first, selected.second);
    }
    // The plain clearing that a choice elsewhere or a finished use sets off. A held tool keeps its
    // cell, yet the base class is called in both cases. Taking out the hold check would make the
    // held-tool test lose its line cell.
    void clearToolSelection() override
    {
        if (!holdButtonOnUse() && matrix_)
            matrix_->deselectAllCells();
        CLVToolController::clearToolSelection();
    }

protected:
    // Fills in matrix_ as a side effect. The matrix is a child of the window, so Qt deletes it
    // along with the window and the pointer kept here does not own it.
    QWidget *makeWindow() override
    {
        auto *window = new QWidget(nullptr, Qt::Tool);
        auto *layout = new QVBoxLayout(window);
        matrix_ = new CLVToolMatrix(1, 2, window);
        // Ties the matrix to this controller, so that clicks and double clicks on its cells reach
        // the double as they would a real palette.
        matrix_->setToolController(this);
        layout->addWidget(matrix_);
        return window;
    }

private:
    // Belongs to the window made in makeWindow; null before that.
    CLVToolMatrix *matrix_ = nullptr;
};

// The palettes of one test: the shared main and zoom palettes and a technical double in the
// roster; everything chosen goes back to the arrow afterwards.
struct PaletteRuleFixture {
    // The double goes into the roster first, then all three windows are built, since the tests
    // reach straight for the matrices. The observer comes last, so anything posted during this
    // setup is not counted as a choice.
    PaletteRuleFixture()
    {
        // The trailing auto & makes the lambda hand out the double itself; plain auto would deduce
        // a value and ask for a copy. Because the lambda captures this, the registration must not
        // outlive the fixture.
        registerToolPalette(kTechnicalToolPaletteIndex, [this]() -> auto & { return technical; });
        (void)main.window();
        (void)zoom.window();
        (void)technical.window();
        token = NotificationCenter::defaultCenter().addObserver(
            [this](const Notification &notification) { objects.push_back(notification.object); },
            QString::fromLatin1(kSelectedToolDidChangeNotification));
    }
    // The main and zoom palettes are shared by the whole test program, so a choice or a hold left
    // behind would leak into the next test.
    ~PaletteRuleFixture()
    {
        // Goes first, so that the clearing below no longer reaches the callback and its captured
        // fixture.
        NotificationCenter::defaultCenter().removeObserver(token);
        main.clearAllToolSelections();
        main.setToolPaletteToolToArrowSelectTool();
        // Drops the lambda that refers to the technical member before that member is destroyed.
        registerToolPalette(kTechnicalToolPaletteIndex, nullptr);
    }

    // References to shared objects, not copies: the fixture resets their state but does not end
    // their lives.
    CLVToolPanel &main = CLVToolPanel::sharedCLVToolPanel();
    CLVZoomPanel &zoom = CLVZoomPanel::sharedZoomPanel();
    TechnicalDouble technical;
    // The object of each tool-change notification in the order posted, kept as a bare address
    // because the tests compare identity alone.
    std::vector<const void *> objects;
    ObserverToken token;
};

// Row and column in the form selectedCell returns, so the two can be compared directly.
std::pair<int, int> cellOfTool(int tool)
{
    return {CLVToolPanel::rowOfTool(tool), CLVToolPanel::columnOfTool(tool)};
}

// The rows run in order on one fixture and depend on each other: each leaves a choice in one
// palette that the next must clear from another. The sequence goes main, technical, zoom and back
// to main, so reordering rows changes which clearing is tested.
TEST(MainToolPanel, aChoiceInAnyPaletteClearsTheOthersAndIsPostedOnceByTheMainPalette)
{
    PaletteRuleFixture fixture;
    const CLVGraphicClass *rectangle = graphicClassNamed(u"CLVRectangle");
    const CLVGraphicClass *oval = graphicClassNamed(u"CLVOval");
    const struct {
        const char *name;
        std::function<void()> choose;
        const CLVGraphicClass *created;
        // The pair {-1, -1} means that the main matrix has no selected cell.
        std::pair<int, int> mainShows;
        bool technicalShows;
        bool zoomDrag;
    } rows[] = {
        {"main rectangle", [&] { fixture.main.toolMatrix()->performClick(4, 1); }, rectangle, {4, 1}, false, false},
        {"technical oval", [&] { fixture.technical.toolMatrix()->performClick(0, 0); }, oval, {-1, -1}, true, false},
        {"zoom drag", [&] { fixture.zoom.zoomDragAction(); }, nullptr, {-1, -1}, false, true},
        {"main knife", [&] { fixture.main.toolMatrix()->performClick(2, 0); }, nullptr, {2, 0}, false, false},
    };
    // Start with every palette holding a choice that the next row must clear.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Forgets what the previous row posted, so the comparison below counts this row's
        // notifications alone.
        fixture.objects.clear();
        row.choose();
        // Comparing with a list of one element checks two things: exactly one post, and the main
        // palette as its object even when the click was in the technical or zoom palette.
        EXPECT_EQ(fixture.objects, std::vector<const void *>{static_cast<const void *>(&fixture.main)});
        // The main palette answers for the whole roster. After the technical oval is clicked its
        // own matrix shows {-1, -1}, yet it still reports the oval class.
        EXPECT_EQ(fixture.main.currentGraphicClass(), row.created);
        EXPECT_EQ(fixture.main.toolMatrix()->selectedCell(), row.mainShows);
        EXPECT_EQ(fixture.technical.toolMatrix()->selectedCell().first != -1, row.technicalShows);
        EXPECT_EQ(fixture.zoom.zoomDrag(), row.zoomDrag);
    }
    // The knife cell answers no class and records tool 4.
    EXPECT_EQ(fixture.main.toolPalletTool(), kKnifeActionTool);
    EXPECT_EQ(fixture.main.graphicClassAtRow(2, 0), nullptr);
    EXPECT_EQ(fixture.main.identifierActionToolAtRow(2, 0), QStringLiteral("KnifeActionTool"));
}

// Walks one held tool through the three ways of losing a choice: the reset after use, a plain
// clear and a forced clear. The technical palette shows the rule across palettes, the main palette
// within its own cells.
TEST(MainToolPanel, aHeldToolSurvivesClearingButNotForceClearingOrAnotherChoice)
{
    PaletteRuleFixture fixture;
    fixture.technical.toolMatrix()->performClick(0, 1);
    // The double action follows a click, as with a real double click: the click chooses the cell
    // and the second action turns the hold on.
    fixture.technical.toolMatrix()->sendDoubleAction();
    ASSERT_TRUE(fixture.technical.holdButtonOnUse());
    // After one use the main palette returns to the arrow, but the held tool stays chosen.
    fixture.main.resetToolSelectionWithTool(kArrowActionTool);
    EXPECT_EQ(fixture.main.currentGraphicClass(), graphicClassNamed(u"CLVLine"));
    fixture.technical.clearToolSelection();
    EXPECT_EQ(fixture.technical.currentGraphicClass(), graphicClassNamed(u"CLVLine"));
    // The forced clear has to drop the hold as well as the cell; otherwise the palette would go on
    // holding with no tool chosen.
    fixture.technical.forceClearSelection();
    EXPECT_EQ(fixture.technical.currentGraphicClass(), nullptr);
    EXPECT_FALSE(fixture.technical.holdButtonOnUse());

    // The main palette's own held tool: a double click holds every cell but the arrow.
    fixture.main.toolMatrix()->performClick(4, 1);
    fixture.main.toolMatrix()->sendDoubleAction();
    EXPECT_TRUE(fixture.main.holdButtonOnUse());
    EXPECT_TRUE(fixture.main.toolMatrix()->cellAtRow(4, 1)->showsHeldLook());
    fixture.main.resetToolSelectionWithTool(kArrowActionTool);
    EXPECT_EQ(fixture.main.toolMatrix()->selectedCell(), std::make_pair(4, 1));
    // Choosing the arrow is another choice, so it ends the hold. The double action that follows
    // shows that the arrow cell itself cannot be held.
    fixture.main.toolMatrix()->performClick(0, 0);
    EXPECT_FALSE(fixture.main.holdButtonOnUse());
    fixture.main.toolMatrix()->sendDoubleAction();
    EXPECT_FALSE(fixture.main.holdButtonOnUse());
}

TEST(MainToolPanel, twoToolbarClicksWithinASecondHoldTheTool)
{
    PaletteRuleFixture fixture;
    // A clock the test moves by hand. The fake reads it by reference, so every later change to now
    // is what the toolbar sees, and no real waiting is needed.
    std::chrono::steady_clock::time_point now{};
    test::SharedPaletteFakes::Scope fakes{{.toolbarClicks = [&now] { return now; }}};
    const struct {
        int apartMilliseconds;
        bool held;
    } rows[] = {{500, true}, {1500, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.apartMilliseconds);
        fixture.main.trapToolPanelButton(kArrowActionTool);
        // Ten seconds lie well outside the one-second window, so the first rectangle click cannot
        // pair with a click from the row before. In the first row the clicks fall at 10.0 and 10.5
        // seconds, in the second at 30.5 and 32.0.
        now += std::chrono::seconds(10);
        ASSERT_TRUE(fixture.main.performToolbarEntryPoint(QStringLiteral("trapRectangleToolbarItem")));
        now += std::chrono::milliseconds(row.apartMilliseconds);
        ASSERT_TRUE(fixture.main.performToolbarEntryPoint(QStringLiteral("trapRectangleToolbarItem")));
        EXPECT_EQ(fixture.main.holdButtonOnUse(), row.held);
        EXPECT_EQ(fixture.main.currentGraphicClass(), graphicClassNamed(u"CLVRectangle"));
        fixture.main.resetToolSelectionWithTool(kArrowActionTool);
        // The reset after use tells the two cases apart: a held rectangle survives it, while one
        // merely chosen gives way to the arrow and leaves no class.
        EXPECT_EQ(fixture.main.currentGraphicClass() != nullptr, row.held);
        // A pending first click is used up either way.
        now += std::chrono::seconds(10);
        // Choosing the arrow also has to end the hold left by the 500 ms row, since the 1500 ms
        // row expects none.
        fixture.main.performToolbarEntryPoint(QStringLiteral("trapArrowToolToolbarItem"));
    }
    // A name with no matching entry point is refused by returning false.
    EXPECT_FALSE(fixture.main.performToolbarEntryPoint(QStringLiteral("trapNothingToolbarItem")));
}

// Uses the view's geometry as it stands at the call, so a point must be worked out again if the
// view scrolls or zooms in between.
QPointF viewportPoint(const CLVDocumentView &view, Point documentPoint)
{
    const Point device = view.canvasGeometry().documentToDevice(documentPoint);
    return {device.x, device.y};
}

// Counts zero when there is no active layer, which lets callers compare before and after without a
// null check.
std::size_t activeLayerCount(const CLVDocument &document)
{
    return document.activeLayer() ? document.activeLayer()->graphics().size() : 0;
}

// Drives the whole chain for each creation cell: click the cell, drag on the viewport, let timers
// finish the shapes that need more input, then check the stored graphic, the undo name and the
// return to the arrow.
TEST(MainToolPanel, everyEnabledCreationCellCreatesByADragAndReturnsToTheArrow)
{
    PaintedIconTheme theme(Qt::darkGray);
    DocumentWindowFixture fixture;
    CLVToolPanel &main = CLVToolPanel::sharedCLVToolPanel();
    // The text classes, as the program registers them at start-up.
    registerTextGraphicClasses();
    fixture.window->setToolPalette(&main);
    MainWindowTracker::shared().drawingWindowActivated(*fixture.controller);
    (void)main.window();
    main.loadToolImages();
    // The window put the zoom palette on its canvas's gestures and the main palette on its keys.
    EXPECT_EQ(fixture.view->gestures().zoomPalette(), static_cast<CanvasZoomPalette *>(&CLVZoomPanel::sharedZoomPanel()));
    EXPECT_EQ(fixture.view->keyChain().toolPanel(), main.quickKeyToolPanel());
    QWidget *viewport = fixture.view->viewport();
    // Paths made click by click end with Return.
    const std::set<QString> endedByReturn{QStringLiteral("CLVPath"), QStringLiteral("CLVPolygon"), QStringLiteral("CLVBezier"),
                                          QStringLiteral("CLVContinuousBezier"), QStringLiteral("CLVQuadraticBezier"),
                                          QStringLiteral("CLVQuadContinuousBezier")};
    // Arcs and pies are drawn in two phases: the drag sets the radius, then a move with no
    // button down sets the sweep and a click ends it; the turned rectangle and oval the same way,
    // the move setting their height.
    const std::set<QString> sweptAfterTheDrag{QStringLiteral("CLVArc"), QStringLiteral("CLVPie"),
                                              QStringLiteral("CLVRotatedRect"), QStringLiteral("CLVRotatedOval")};
    // The stored class a finished stroke becomes, where it differs from the tool's. A stroke of
    // fewer than six points keeps its polyline, so the brush's has more than two elements and
    // stays continuous.
    const std::map<QString, QString> storedAs{{QStringLiteral("CLVPencilBez"), QStringLiteral("CLVBezier")},
                                              {QStringLiteral("CLVBrushBez"), QStringLiteral("CLVContinuousBezier")}};
    // Counts the cells really tried. It also picks the place of each shape, so skipped cells leave
    // no gaps on the canvas.
    int enabled = 0;
    for (const MainTool &tool : mainTools()) {
        if (!tool.className)
            continue;
        SCOPED_TRACE(tool.className);
        const CLVToolButton *cell = main.toolMatrix()->cellAtRow(tool.row, tool.column);
        const CLVGraphicClass *graphicClass = main.graphicClassAtRow(tool.row, tool.column);
        // A cell is enabled exactly when its class name resolves to a class. Cells without one are
        // checked for their tooltip and skipped.
        EXPECT_EQ(cell->isEnabled(), graphicClass != nullptr);
        EXPECT_EQ(cell->imageName(), QString::fromLatin1(tool.imageName));
        if (!graphicClass) {
            EXPECT_FALSE(cell->toolTip().isEmpty());
            EXPECT_EQ(cell->shownToolTip(), cell->toolTip() + QStringLiteral(" \u2014 not available yet"));
            continue;
        }
        EXPECT_EQ(cell->shownToolTip(), cell->toolTip());
        // Each cell starts with nothing selected, so the shape made by the previous one plays no
        // part in this drag.
        fixture.view->selection().clearSelection();
        main.toolMatrix()->performClick(tool.row, tool.column);
        ASSERT_EQ(main.currentGraphicClass(), graphicClass);
        const std::size_t before = activeLayerCount(*fixture.document);
        // Each shape on clear canvas of its own.
        const double x = 60 + 50 * (enabled % 8);
        // Eight shapes to a line, 50 apart across and 60 apart down. The tenth cell tried has
        // enabled at 9 and starts at (110, 320). The points used reach at most 40 across and 45
        // down, so neighbours stay apart.
        const double y = 260 + 60 * (enabled / 8);
        // The steps after the drag come from timers that fire inside its tracking loop; each one
        // counts itself off, and the graphic is checked once the last has gone out.
        int stepsToGo = 0;
        // Must be called before the drag, because the drag's own loop is what lets the timers
        // fire. The counter belongs to this pass of the loop and is captured by reference, hence
        // the wait below for it to reach zero. It drops after step has run, so zero means the last
        // step is complete.
        const auto afterTheDrag = [&stepsToGo, viewport](int delay, auto step) {
            ++stepsToGo;
            QTimer::singleShot(delay, viewport, [&stepsToGo, step] {
                step();
                --stepsToGo;
            });
        };
        if (endedByReturn.count(graphicClass->className())) {
            // Two more clicks after the drag's segment, then Return ends the path.
            int delay = 150;
            // With the starting delay of 150 the clicks press at 150 and 210 ms and release at 170
            // and 230 ms. The delay is then 270, which puts Return at 310 ms, after both corners
            // are in.
            for (const Point corner : {Point{x + 40, y}, Point{x + 10, y + 45}}) {
                const QPointF at = viewportPoint(*fixture.view, corner);
                afterTheDrag(delay, [viewport, at] { sendViewportMouse(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton); });
                // The button state passed is the one after the event, so a release carries no
                // button.
                afterTheDrag(delay + 20, [viewport, at] { sendViewportMouse(viewport, QEvent::MouseButtonRelease, at, Qt::NoButton); });
                delay += 60;
            }
            afterTheDrag(delay + 40, [&fixture] {
                // A local event is enough here: sendEvent delivers it before returning and does
                // not take ownership.
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                QCoreApplication::sendEvent(fixture.view, &enter);
            });
        }
        // Move, press and release share one point, so the click ends the shape exactly where the
        // move left it. No class is in both sets, so these steps do not mix with the path clicks.
        if (sweptAfterTheDrag.count(graphicClass->className())) {
            const QPointF sweepEnd = viewportPoint(*fixture.view, {x + 40, y});
            afterTheDrag(150, [viewport, sweepEnd] { sendViewportMouse(viewport, QEvent::MouseMove, sweepEnd, Qt::NoButton); });
            afterTheDrag(200, [viewport, sweepEnd] { sendViewportMouse(viewport, QEvent::MouseButtonPress, sweepEnd, Qt::LeftButton); });
            afterTheDrag(220, [viewport, sweepEnd] { sendViewportMouse(viewport, QEvent::MouseButtonRelease, sweepEnd, Qt::NoButton); });
        }
        // The middle point lies 5 above the straight line between the ends, so a freehand tool
        // receives a bent stroke.
        ASSERT_TRUE(dragThroughViewport(viewport, {viewportPoint(*fixture.view, {x, y}), viewportPoint(*fixture.view, {x + 20, y + 15}),
                                                   viewportPoint(*fixture.view, {x + 40, y + 40})}));
        ASSERT_TRUE(QTest::qWaitFor([&stepsToGo] { return stepsToGo == 0; }, 10000)) << stepsToGo << " steps never went out";
        QCoreApplication::processEvents();
        // Exactly one more graphic: a path must not be split by its extra clicks, nor a two-phase
        // shape be stored twice.
        ASSERT_EQ(activeLayerCount(*fixture.document), before + 1);
        const QString expected = storedAs.count(graphicClass->className()) ? storedAs.at(graphicClass->className())
                                                                          : graphicClass->className();
        EXPECT_EQ(fixture.document->activeLayer()->graphics().back()->graphicClass().className(), expected);
        // The undo name follows the tool's class, not the stored one, so a pencil stroke kept as a
        // Bezier is still named after the pencil.
        EXPECT_EQ(fixture.document->undoManager().undoActionName(),
                  QStringLiteral("Create %1").arg(graphicClass->typeNameForMenu()));
        // Closes any editing the new graphic opened, such as that of a text tool, before the
        // palette is checked.
        fixture.view->selection().endEditing();
        // The silhouette tool turns its own hold on, so it does not go back to the arrow after a
        // use and must be sent there by hand for the checks below.
        if (QLatin1String(tool.className) == QLatin1String("CLVSilhouette")) {
            EXPECT_TRUE(main.holdButtonOnUse());
            main.trapToolPanelButton(kArrowActionTool);
        }
        EXPECT_EQ(main.currentGraphicClass(), nullptr);
        EXPECT_EQ(main.toolMatrix()->selectedCell(), cellOfTool(kArrowActionTool));
        ++enabled;
    }
    // Guards against an empty pass: if the class names stopped resolving, every cell would be
    // skipped and the loop would succeed without creating anything.
    EXPECT_GE(enabled, 15);
    // The palette is shared and outlives this window, so the two are parted before the fixture
    // goes. That must also take the zoom palette off the canvas gestures.
    fixture.window->setToolPalette(nullptr);
    EXPECT_EQ(fixture.view->gestures().zoomPalette(), nullptr);
}

// Uses a panel of its own rather than the shared one, so that the fake user tools host can be
// passed in. Theme, host and services are declared before the panel and so outlive it.
TEST(MainToolPanel, toolDataAndIconNamesComeFromTheCellsThatHoldTheTools)
{
    PaintedIconTheme theme(Qt::blue);
    FakeUserToolsHost userTools;
    CLVPanelServices services;
    services.theme = theme.handle();
    services.userToolPalettes = &userTools;
    CLVToolPanel main(services);
    (void)main.window();
    main.loadToolImages();
    const struct {
        // Matters to the action cells alone: the rectangle gives data in both states, the knife
        // just while the user tools are open.
        bool userToolsOpen;
        std::pair<int, int> cell;
        const char *toolClass;
        const char *action;
    } rows[] = {
        {false, {4, 1}, "CLVRectangle", nullptr}, {true, {4, 1}, "CLVRectangle", nullptr},
        {false, {2, 0}, nullptr, nullptr},       {true, {2, 0}, nullptr, "KnifeActionTool"},
    };
    for (const auto &row : rows) {
        // Packs both inputs into one number: 41 is the cell in row 4 with the user tools open, 20
        // the one in row 2 with them closed.
        SCOPED_TRACE(row.cell.first * 10 + int(row.userToolsOpen));
        userTools.userToolsOpen = row.userToolsOpen;
        const std::optional<QByteArray> data = main.toolMatrix()->toolDataForCell(row.cell.first, row.cell.second);
        // Data is expected when the row names either a class or an action; the knife row with
        // neither expects none at all, not an empty dictionary.
        ASSERT_EQ(data.has_value(), row.toolClass || row.action);
        if (!data)
            continue;
        const PlistDictionary tool = plistFromData(*data).toDictionary();
        EXPECT_EQ(tool.contains(u"ToolClass"), row.toolClass != nullptr);
        // A null name makes an empty QLatin1String, so the same line also covers rows where the
        // key is absent.
        EXPECT_EQ(tool.value(u"ToolClass").toString(), QLatin1String(row.toolClass));
        EXPECT_EQ(tool.value(u"ToolAction").toString(), QLatin1String(row.action));
        EXPECT_EQ(tool.value(u"Name").toString(), row.action ? QStringLiteral("Knife") : QString());
        EXPECT_TRUE(tool.contains(u"ToolIcon"));
        EXPECT_EQ(tool.value(u"ToolTip").toString(), main.toolMatrix()->toolTipForCell(row.cell.first, row.cell.second));
    }
    // The first argument is a class name and the second an action name, with the other left empty.
    // The actions checked draw on toolbar, arranging and zoom icons, not just those of the main
    // palette.
    EXPECT_EQ(userToolIconName(QStringLiteral("CLVOval"), {}), QStringLiteral("Tool-0501-Oval"));
    EXPECT_EQ(userToolIconName({}, QStringLiteral("Union")), QStringLiteral("Toolbar-Combine-Union"));
    EXPECT_EQ(userToolIconName({}, QStringLiteral("AlignLeft")), QStringLiteral("Arrange-Align-Left"));
    EXPECT_EQ(userToolIconName({}, QStringLiteral("ZoomInActionTool")), QStringLiteral("Zoom-0100-In"));
    EXPECT_FALSE(userToolIconImage(theme.handle(), QStringLiteral("CLVOval"), {}).image.isNull());
    // Zoom cells load through the theme and show display names.
    CLVZoomPanel &zoom = CLVZoomPanel::sharedZoomPanel();
    (void)zoom.window();
    zoom.loadToolImages();
    EXPECT_FALSE(zoom.toolMatrix()->cellAtRow(0, 0)->image().isNull());
    EXPECT_EQ(zoom.toolMatrix()->toolTipForCell(0, 0), QStringLiteral("Zoom Drag"));
}

// Each row loads a stored dictionary into fresh states and reads back two values. The first two
// rows must end at the same defaults, a visible tools palette and five sides, so damage counts as
// nothing stored.
TEST(MainToolPanel, paletteStatesShowTheToolsPaletteUnlessStoredOtherwiseAndIgnoreDamage)
{
    const struct {
        const char *name;
        PlistDictionary stored;
        bool toolsVisible;
        std::int64_t sides;
    } rows[] = {
        {"nothing stored", PlistDictionary(), true, 5},
        {"damaged layout",
         [] {
             PlistDictionary stored;
             stored.insert(QStringLiteral("PaletteLayoutInformation"), PlistValue::string(QStringLiteral("garbage")));
             return stored;
         }(),
         true, 5},
        {"tools hidden, seven sides",
         [] {
             // Built by writing real states out, so this row checks the round trip: what
             // propertyListRepresentation writes, the load must read back.
             CLVPanelStates states;
             states.paletteState(u"ToolsMain")->visible = false;
             states.paletteState(u"ToolsStellate")->sides = 7;
             return states.propertyListRepresentation();
         }(),
         false, 7},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVPanelStates states;
        states.loadPropertyListRepresentation(row.stored);
        EXPECT_EQ(states.paletteState(u"ToolsMain")->visible, row.toolsVisible);
        EXPECT_EQ(states.paletteState(u"ToolsStellate")->sides, row.sides);
    }
    // The registered palettes: the main palette under its layout name, as a tool palette.
    const PaletteRegistration *tools = registeredLayoutPalette(QStringLiteral("ToolsMain"), 0);
    ASSERT_NE(tools, nullptr);
    // Compares addresses: the registry has to hand out the shared palette itself, not a second
    // instance.
    EXPECT_EQ(&tools->sharedController(), &CLVToolPanel::sharedCLVToolPanel());
    EXPECT_TRUE(tools->isToolPalette);
}

TEST(MainToolPanel, aPaletteTallerThanItsScreenShrinksItsCellsButNotBelowHalf)
{
    CLVToolPanel &main = CLVToolPanel::sharedCLVToolPanel();
    QWidget *window = main.window();
    // Fits the panel to its screen, so the cell size and factor are read after it.
    main.padToolPanel();
    const int available = window->screen()->availableGeometry().height();
    const double cell = main.toolMatrix()->cellSize().width();
    // The full-size height: fifteen cells of 42, fourteen gaps of 8 and 12 at each end make 766.
    // On a screen with more room than that nothing has to shrink, so the block is passed over and
    // the checks below still apply.
    if (15 * 42 + 14 * 8 + 2 * 12 > available) {
        EXPECT_LT(main.toolPanelFactor(), 1);
        EXPECT_LE(window->sizeHint().height(), available);
    }
    EXPECT_GE(main.toolPanelFactor(), 0.5);
    EXPECT_DOUBLE_EQ(cell, 42 * main.toolPanelFactor());
    // Widgets have whole-pixel widths while the cell size is fractional. A factor of 0.9 gives
    // 37.8, shown as 38.
    EXPECT_EQ(main.toolMatrix()->cellAtRow(14, 1)->width(), qRound(cell));
}

TEST(MainToolPanel, commandsOfPalettesNotBuiltAreDisabled)
{
    EXPECT_TRUE(paletteCommandAvailable(QStringLiteral("showCLVCreationToolsAction:")));
    EXPECT_TRUE(paletteCommandAvailable(QStringLiteral("showCLVZoomAction:")));
    EXPECT_TRUE(paletteCommandAvailable(QStringLiteral("showCLVBrushesAction:")));
    EXPECT_TRUE(paletteCommandAvailable(QStringLiteral("showCLVTabletPanelAction:")));
    EXPECT_TRUE(paletteCommandAvailable(QStringLiteral("showCLVChartingAction:")));
    EXPECT_TRUE(paletteCommandAvailable(QStringLiteral("showCLVAnnotationAction:")));
    EXPECT_TRUE(paletteCommandAvailable(QStringLiteral("copy:")));
    // A palette's toolbar stand-in disables its items; the chart palette's items are its own.
    auto *brushes = dynamic_cast<RecordingToolbarPalette *>(sharedToolbarPalette(QStringLiteral("CLVBrushesPanel")));
    ASSERT_NE(brushes, nullptr);
    CLVToolbarItem item(QStringLiteral("RndRectToolbarIdentifier"));
    EXPECT_FALSE(brushes->validateToolbarItem(item));
    EXPECT_EQ(dynamic_cast<RecordingToolbarPalette *>(sharedToolbarPalette(QStringLiteral("CLVChartPanel"))), nullptr);
}

// The cell of the main palette's tool of that class.
std::pair<int, int> cellOfClass(const char *className)
{
    for (const MainTool &tool : mainTools()) {
        // Entries without a class are passed over first, because strcmp must not be given a null
        // pointer. The first match wins, and {-1, -1} means no tool has the class.
        if (tool.className && std::strcmp(tool.className, className) == 0)
            return {tool.row, tool.column};
    }
    return {-1, -1};
}

TEST(MainToolPanel, freehandStrokesInTheWindowFitByTheDrawingsTabletAndCutWithTheReleasesKeys)
{
    DocumentWindowFixture fixture;
    CLVToolPanel &main = CLVToolPanel::sharedCLVToolPanel();
    fixture.window->setToolPalette(&main);
    MainWindowTracker::shared().drawingWindowActivated(*fixture.controller);
    (void)main.window();
    // Fetched before the tablet is replaced, so the checks below also show that the host looks the
    // tablet up afresh instead of keeping the old one.
    FreehandToolHost *host = fixture.view->asBezierCreationHost()->asFreehandToolHost();
    ASSERT_NE(host, nullptr) << "the canvas offers the freehand side";
    // A replaced tablet is the one the strokes read.
    auto tablet = std::make_unique<CLVTablet>();
    tablet->setPencilFit(0.25);
    tablet->setPencilDynamic(true);
    // The move leaves the local pointer empty; later changes to the fit go through the document.
    fixture.document->setCLVTablet(std::move(tablet));
    EXPECT_DOUBLE_EQ(host->pencilFit(), 0.25);
    EXPECT_TRUE(host->pencilDynamic());

    QWidget *viewport = fixture.view->viewport();
    // A reference to the live list, so its size and last element follow each stroke.
    const auto &graphics = fixture.document->activeLayer()->graphics();
    // The same wave drawn with the pencil at a fit: how many cubics it became.
    const auto waveCubics = [&](double fit, double y) -> Index {
        fixture.document->clvTablet().setPencilFit(fit);
        const auto [row, column] = cellOfClass("CLVPencilBez");
        // Chosen again for every stroke, because the pencil goes back to the arrow after one use.
        main.toolMatrix()->performClick(row, column);
        std::vector<QPointF> wave;
        for (int k = 0; k <= 30; ++k)
            wave.push_back(viewportPoint(*fixture.view, {100.0 + 10 * k, y + 30 * std::sin(k * 0.7)}));
        const std::size_t before = graphics.size();
        if (!dragThroughViewport(viewport, wave) || graphics.size() != before + 1)
            return 0;
        const std::optional<BezierPath> path = graphics.back()->bezPath();
        return path ? path->elementCount() - 1 : 0;
    };
    const Index loose = waveCubics(15, 150);
    // The waves swing 30 either way, so this one covers 220 to 280 and the first 120 to 180: they
    // do not touch. A smaller fit follows the points more closely and so needs more cubics.
    const Index tight = waveCubics(0.25, 250);
    ASSERT_GT(loose, 0);
    EXPECT_GT(tight, loose);

    // Silhouettes: the tool stays chosen, and Shift held at the release of an overlapping loop
    // cuts it out of the one below.
    const auto loop = [&](Point centre, Qt::KeyboardModifiers keys) {
        const auto [row, column] = cellOfClass("CLVSilhouette");
        // After the first loop the tool is held, so the second one draws with it without another
        // click.
        if (!main.holdButtonOnUse())
            main.toolMatrix()->performClick(row, column);
        std::vector<QPointF> points;
        for (int k = 0; k <= 24; ++k)
            points.push_back(viewportPoint(*fixture.view, {centre.x + 40 * std::cos(k * 2 * M_PI / 24),
                                                           centre.y + 40 * std::sin(k * 2 * M_PI / 24)}));
        return dragThroughViewport(viewport, points, keys);
    };
    ASSERT_TRUE(loop({300, 420}, Qt::NoModifier));
    EXPECT_TRUE(main.holdButtonOnUse());
    // Keeps hold of the first silhouette, so its width can be read again after the second loop has
    // changed it.
    const std::shared_ptr<CLVGraphic> first = graphics.back();
    ASSERT_EQ(&first->graphicClass(), &CLVSilhouette::staticGraphicClass());
    const double wide = first->hiddenBounds().width();
    const std::size_t count = graphics.size();
    ASSERT_TRUE(loop({340, 420}, Qt::ShiftModifier));
    // The cut changes the graphic below and stores none of its own, so the count stays put.
    EXPECT_EQ(graphics.size(), count);
    // The loops cross at x = 320, which is where the crescent left over ends: 20 narrower than the
    // loop below, 60 narrower than the union.
    EXPECT_LT(first->hiddenBounds().width(), wide - 15) << "cut, not united";
    // Ends the silhouette's hold on the shared palette, which would otherwise carry over into
    // later tests.
    main.trapToolPanelButton(kArrowActionTool);
    fixture.window->setToolPalette(nullptr);
}

TEST(MainToolPanel, theHeldLookIsDrawnOverTheChosenLook)
{
    CLVToolPanel &main = CLVToolPanel::sharedCLVToolPanel();
    (void)main.window();
    // Starts from the arrow, so the rectangle cell is first drawn in its unchosen look.
    main.trapToolPanelButton(kArrowActionTool);
    CLVToolButton *cell = main.toolMatrix()->cellAtRow(4, 1);
    // Grabbing paints the cell afresh at each call, so the three samples show its state at that
    // moment.
    const auto centreColour = [cell] {
        // A point inside the outline but beside the icon.
        return cell->grab().toImage().pixelColor(6, cell->height() / 2);
    };
    const QColor off = centreColour();
    main.toolMatrix()->performClick(4, 1);
    const QColor on = centreColour();
    main.toolMatrix()->sendDoubleAction();
    const QColor held = centreColour();
    EXPECT_NE(off, on);
    EXPECT_NE(on, held);
    // The chosen look: opaque grey 0.85.
    EXPECT_EQ(on.rgb(), qRgb(217, 217, 217));
    main.trapToolPanelButton(kArrowActionTool);
}

} // namespace
} // namespace velloran::test
