/*
 * Checks palettes whose cells come from a property-list tool set, first as single palettes beside
 * a drawing window, then through the store that reads sets from a folder. setDictionary turns the
 * kCells table into such a set, so a row and column in a test of a three-across palette point into
 * that table. UserToolPaletteFixture ties a palette to a drawing with three rectangles, and
 * SetsFixture gives the store a temporary folder and keeps its alerts and open names. Both hand
 * over hooks that read the fixture's own fields when called, so a test changes the surroundings by
 * assigning a field.
 */
#include "DocumentWindowFixture.h"
#include "ToolbarTestDoubles.h"
#include "application/usertools/CLVUserTools.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/shapes/CLVRectangle.h"
#include "support/FakeMainWindows.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/palettes/usertools/CLVUserToolsPanel.h"
#include "ui/palettes/usertools/UserToolPaletteSets.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>


#include <algorithm>
#include <vector>

using namespace velloran;

namespace {

// Three across, four down, by row.
constexpr const char *kCells[] = {
    "class:CLVRectangle", "AlignLeft",         "AlignTop",
    "DistributLeftEdges", "Flip90Clockwise",   "FlipReversePath",
    "Zoom100ActionTool",  "Union",             "ArrowActionTool",
    "TapeActionTool",     "None",              "SendFront",
};

// Writes all twelve cells whatever across and down say, so a 2 by 3 or 0 by 4 set carries more
// cells than its grid holds. The counts and the corner are stored as strings: a corner of {40, 60}
// becomes "{40, 60}".
PlistDictionary setDictionary(const QString &name, int across, int down, Point corner = {})
{
    PlistDictionary set;
    set.insert(QStringLiteral("NameUserTools"), PlistValue::string(name));
    set.insert(QStringLiteral("NAcrossUserTools"), PlistValue::string(QString::number(across)));
    set.insert(QStringLiteral("NDownUserTools"), PlistValue::string(QString::number(down)));
    set.insert(QStringLiteral("TopLeftCorner"), PlistValue::string(QStringLiteral("{%1, %2}").arg(corner.x).arg(corner.y)));
    PlistArray cells;
    for (const char *cell : kCells) {
        const QString text = QString::fromLatin1(cell);
        // An empty cell is the bare string "None", where a cell with a tool is a dictionary.
        if (text == u"None") {
            cells.append(PlistValue::string(text));
            continue;
        }
        PlistDictionary tool;
        // The prefix picks the key: "class:CLVRectangle" loses its six leading characters and is
        // stored as Class = CLVRectangle, while "AlignLeft" is stored whole as Action.
        if (text.startsWith(u"class:"))
            tool.insert(QStringLiteral("Class"), PlistValue::string(text.mid(6)));
        else
            tool.insert(QStringLiteral("Action"), PlistValue::string(text));
        cells.append(PlistValue(tool));
    }
    set.insert(QStringLiteral("UserToolsArray"), PlistValue(cells));
    return set;
}

std::shared_ptr<const CLVGraphicStyle> filledStyle()
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0.2, 0.4, 0.8));
    return std::make_shared<const CLVGraphicStyle>(style);
}

// The hook captures this and the services hold the address of windows, so a fixture must stay
// where it was built and must not be copied.
struct UserToolPaletteFixture : test::DocumentWindowFixture {
    UserToolPaletteFixture()
    {
        // The drawing is made the main one before the palette exists, so the palette already finds
        // it when it is first shown.
        windows.controllers = {controller.get()};
        windows.setMain(controller.get());
        CLVPanelServices services;
        services.mainWindows = &windows;
        CLVUserToolsPanelWindowController::Hooks hooks;
        // Looks up the onScreen field at the time of the call, so a test can assign another
        // function later without making the palette anew.
        hooks.onScreen = [this](const QRect &frame) { return onScreen(frame); };
        // No corner is given, so the stored one is (0, 0); the placement test counts on that.
        palette = std::make_unique<CLVUserToolsPanelWindowController>(
            CLVUserTools::fromPropertyList(setDictionary(QStringLiteral("Mine"), 3, 4)), hooks, services);
        palette->showWindow();
        // The three origins differ in both x and y, so aligning them on either axis has something
        // to move.
        first = addStyledRectangle({{50, 50}, {40, 30}}, filledStyle());
        second = addStyledRectangle({{200, 90}, {40, 30}}, filledStyle());
        third = addStyledRectangle({{350, 130}, {40, 30}}, filledStyle());
    }
    // The palette goes while the window list and the hook it was given are still alive.
    ~UserToolPaletteFixture() { palette.reset(); }

    [[nodiscard]] bool enabled(int row, int column) const
    {
        return palette->toolMatrix()->cellAtRow(row, column)->isEnabled();
    }
    // Replaces the selection instead of adding to it. The canvas passes through an empty selection
    // and then gains one graphic at a time, so a palette that listens sees these steps too.
    void select(std::initializer_list<std::shared_ptr<CLVGraphic>> graphics)
    {
        view->selection().clearSelection();
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            view->selection().selectGraphic(graphic);
    }

    test::FakeMainWindows windows;
    std::function<bool(const QRect &)> onScreen = [](const QRect &) { return true; };
    std::unique_ptr<CLVUserToolsPanelWindowController> palette;
    std::shared_ptr<CLVRectangle> first;
    std::shared_ptr<CLVRectangle> second;
    std::shared_ptr<CLVRectangle> third;
};

} // namespace

// One fixture serves all the cases, so state carries over from one to the next: the case without a
// selection has to come first, and the zoom checks use the main drawing that the last case set.
TEST(UserToolPalette, CellsFollowTheEnablingTableForTheMainDrawingsSelection)
{
    UserToolPaletteFixture fixture;
    // The name serves the failure message alone; row and column find the cell. "flip 90" at row 1,
    // column 1 is entry 1 * 3 + 1 = 4 of kCells, Flip90Clockwise.
    struct Cell {
        const char *name;
        int row;
        int column;
    };
    // A rectangle turns by 90 degrees (its mirror images are itself).
    const Cell align{"align", 0, 1}, distribute{"distribute", 1, 0}, flip{"flip 90", 1, 1}, reverse{"reverse", 1, 2},
        zoom100{"zoom 100", 2, 0}, send{"send front", 3, 2}, creation{"rectangle", 0, 0}, command{"union", 2, 1},
        arrow{"arrow", 2, 2};
    struct Case {
        const char *what;
        bool hasMain;
        int selected;
        // The two lists need not cover the grid: a cell in neither is not checked in that case.
        std::vector<Cell> on;
        std::vector<Cell> off;
    };
    // Aligning needs two graphics and distributing three, while the creation, union and arrow
    // cells stay on even without a main drawing.
    const Case cases[] = {
        {"no main drawing", false, 0, {creation, command, arrow}, {align, distribute, flip, reverse, zoom100, send}},
        {"one selected", true, 1, {flip, reverse, send, creation, command}, {align, distribute, zoom100}},
        {"two selected", true, 2, {align, flip, reverse}, {distribute}},
        {"three selected", true, 3, {align, distribute, flip, reverse}, {}},
    };
    for (const Case &test : cases) {
        fixture.windows.setMain(test.hasMain ? fixture.controller.get() : nullptr);
        // Zero has no branch and leaves the selection as it is, so a case with nothing selected
        // placed after the others would inherit their rectangles.
        if (test.selected == 1)
            fixture.select({fixture.first});
        else if (test.selected == 2)
            fixture.select({fixture.first, fixture.second});
        else if (test.selected == 3)
            fixture.select({fixture.first, fixture.second, fixture.third});
        // Asked for directly, so the table does not depend on selection notices, which have a test
        // of their own below.
        fixture.palette->loadEnablesUserTools();
        for (const Cell &cell : test.on)
            EXPECT_TRUE(fixture.enabled(cell.row, cell.column)) << test.what << ": " << cell.name;
        for (const Cell &cell : test.off)
            EXPECT_FALSE(fixture.enabled(cell.row, cell.column)) << test.what << ": " << cell.name;
    }
    // Zoom 100 % is offered only away from 99 to 101.
    for (const auto &[zoom, on] : {std::pair{99.0, false}, {101.0, false}, {150.0, true}, {50.0, true}}) {
        // 99 and 101 are the edges of the band and still count as 100 %, so the cell is off there;
        // 50 and 150 lie outside on either side and turn it on.
        fixture.document->setZoomPercent(zoom);
        fixture.palette->loadEnablesUserTools();
        EXPECT_EQ(fixture.enabled(2, 0), on) << zoom;
    }
}

// Nothing here calls loadEnablesUserTools, so a cell that changes must have been changed by the
// palette's own listening.
TEST(UserToolPalette, ASelectionChangeReenablesThePaletteOnItsOwn)
{
    UserToolPaletteFixture fixture;
    ASSERT_TRUE(fixture.palette->notificationsNeeded());
    fixture.select({fixture.first});
    // Align Left has to be off with one rectangle first; otherwise the check after the second
    // selection could pass without any change.
    EXPECT_FALSE(fixture.enabled(0, 1));
    fixture.select({fixture.first, fixture.second});
    EXPECT_TRUE(fixture.enabled(0, 1)) << "the canvas's selection notice reached the palette";
}

TEST(UserToolPalette, AlignLeftActsOnTheMainDrawingAndClearsItsCellAlignTopKeepsItsCell)
{
    UserToolPaletteFixture fixture;
    fixture.select({fixture.first, fixture.second});
    CLVToolMatrix &matrix = *fixture.palette->toolMatrix();
    matrix.performClick(0, 1);
    // Compares the rectangles with each other and not with a fixed x, so it holds whichever of the
    // two was moved.
    EXPECT_DOUBLE_EQ(fixture.second->hiddenBounds().origin.x, fixture.first->hiddenBounds().origin.x);
    // The pair (-1, -1) stands for no selected cell: Align Left acts once and does not stay
    // chosen.
    EXPECT_EQ(matrix.selectedCell(), std::make_pair(-1, -1));
    EXPECT_TRUE(fixture.document->undoManager().canUndo());

    matrix.performClick(0, 2);
    // The origins started at y 50 and 90, so their being equal now comes from a click and not from
    // the setup.
    EXPECT_DOUBLE_EQ(fixture.second->hiddenBounds().origin.y, fixture.first->hiddenBounds().origin.y)
        << "the front drawing (the one window here) took Align Top";
    EXPECT_EQ(matrix.selectedCell(), std::make_pair(0, 2));
}

namespace {

// The windows in the order they were last raised, the last one raised at the back of the list.
struct RaiseLog final : QObject {
    // Holds a window at most once, so its last entry is the window raised most recently.
    std::vector<QObject *> order;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange) {
            // The old entry goes before the new one is added: raising A, B and then A again leaves
            // B, A.
            std::erase(order, watched);
            order.push_back(watched);
        }
        // False lets the event travel on to the window; the log only watches.
        return false;
    }
};

} // namespace

// A creation cell chosen in the palette, the key window, raises the main drawing window to make
// it key; the palette, which that window may overlap, is raised over it again so that its next
// cell can still be clicked.
TEST(UserToolPalette, ChoosingACellLeavesThePaletteOverTheDrawingWindowItRaises)
{
    UserToolPaletteFixture fixture;
    QWidget *panel = fixture.palette->window();
    QWidget *drawing = fixture.controller->window();
    drawing->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(drawing));
    // The palette must be the active window at the start, or the drawing window becoming active at
    // the end would show nothing.
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    // Installed after both windows have been shown and the palette activated, so raises from the
    // setup stay out of the log.
    RaiseLog log;
    drawing->installEventFilter(&log);
    panel->installEventFilter(&log);
    fixture.palette->toolMatrix()->performClick(0, 0);
    // The palette being last proves little unless the drawing window was raised as well, so that
    // is required first.
    ASSERT_NE(std::find(log.order.begin(), log.order.end(), drawing), log.order.end()) << "the drawing window was raised";
    EXPECT_EQ(log.order.back(), panel) << "the palette stands over the drawing window";
    // The window system grants activation in its own time, so this waits for it instead of
    // checking at once.
    EXPECT_TRUE(QTest::qWaitFor([drawing] { return drawing->isActiveWindow(); })) << "the drawing window is key";
}

// The arrow answers 0 and the tape 3. Since 0 is a real answer, "neither" has its own constant,
// and a caller must compare with that instead of testing for zero.
TEST(UserToolPalette, ArrowAndTapeAnswerTheirCodesAndAnEmptyGridAnswersNone)
{
    UserToolPaletteFixture fixture;
    EXPECT_EQ(fixture.palette->checkForArrowAndTape(), kUserToolNoArrowOrTape);
    fixture.palette->toolMatrix()->performClick(2, 2);
    EXPECT_EQ(fixture.palette->checkForArrowAndTape(), 0);
    fixture.palette->toolMatrix()->performClick(3, 0);
    EXPECT_EQ(fixture.palette->checkForArrowAndTape(), 3);
    fixture.palette->toolMatrix()->selectCellAtRow(0, 0);
    // Both results come back through pointers; starting from null shows that the call itself
    // filled in the class.
    const CLVGraphicClass *made = nullptr;
    QString action;
    ASSERT_TRUE(fixture.palette->checkGraphicClass(&made, &action));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name, "CLVRectangle");
    // -1 is no valid position, so the lookup must have written both values. With a null class it
    // searches by action name: Union is entry 7 of kCells, and 7 = 2 * 3 + 1 gives row 2, column
    // 1.
    int row = -1;
    int column = -1;
    EXPECT_TRUE(fixture.palette->toolControllerHasClass(nullptr, QStringLiteral("Union"), &row, &column));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(2, 1));

    // A set read with no column gets one; a grid of no column is made only by its setter.
    CLVUserTools none = CLVUserTools::fromPropertyList(setDictionary(QStringLiteral("Empty"), 0, 4));
    EXPECT_EQ(none.nAcrossUserTools(), 1);
    // The setter takes the 0 that reading raised to 1, which is how the test gets a grid without
    // cells.
    none.setNAcrossUserTools(0);
    CLVUserToolsPanelWindowController empty(none, {});
    (void)empty.window();
    // With no cells the lookup has to fail and the arrow check has to answer its "neither"
    // constant, without reaching for a selected cell.
    EXPECT_TRUE(empty.toolMatrix()->cells().empty());
    EXPECT_FALSE(empty.toolControllerHasClass(nullptr, QStringLiteral("Union"), &row, &column));
    EXPECT_EQ(empty.checkForArrowAndTape(), kUserToolNoArrowOrTape);
}

// Walks through the three places in order of preference by changing what counts as on screen: the
// stored corner, beside the main window, then below it.
TEST(UserToolPalette, ACornerOffEveryScreenFallsBackBesideThenBelowTheMainWindow)
{
    UserToolPaletteFixture fixture;
    const QRect main = fixture.controller->window()->frameGeometry();
    const QSize size(60, 80);
    // The stored corner (0, 0) is on screen: kept.
    EXPECT_EQ(fixture.palette->positionPanelWithFrame(QRect(QPoint(5, 5), size)).topLeft(), QPoint(0, 0));
    // Off screen and over the main window: beside it, 8 to the right, when that is on a screen.
    fixture.onScreen = [&main](const QRect &frame) { return frame.left() > main.right(); };
    // The hook now accepts frames wholly to the right of the main window, so the stored corner
    // fails and the place beside it passes. QRect::right() is the last column inside: a window at
    // 100 and 800 wide has right() 899, which puts the palette at 899 + 1 + 8 = 908. The check is
    // conditional because the main window's place depends on the platform.
    QRect placed = fixture.palette->positionPanelWithFrame(QRect(QPoint(), size));
    if (QRect(QPoint(), size).intersects(main))
        EXPECT_EQ(placed.left(), main.right() + 1 + 8);
    // Nowhere on a screen: 30 left of the main window and 80 below it.
    fixture.onScreen = [](const QRect &) { return false; };
    placed = fixture.palette->positionPanelWithFrame(QRect(QPoint(), size));
    // For a main window at (100, 50) sized 800 by 600 this is (70, 730): 100 - 30 across and 50 +
    // 600 + 80 down.
    EXPECT_EQ(placed.topLeft(), QPoint(main.left() - 30, main.top() + main.height() + 80));
    EXPECT_EQ(placed.size(), size);
}

// A set whose place another palette now covers (a new set's corner is over the Tools palette)
// opens its palette beside that one, inside the screen; the set keeps its own corner until the
// user moves the palette.
TEST(UserToolPalette, opensBesideAPaletteThatStandsAtItsCorner)
{
    // A bare tool window takes the part of the other palette and covers (0, 0), which is also the
    // default corner of the set below.
    QWidget tools(nullptr, Qt::Tool);
    tools.resize(116, 400);
    tools.move(0, 0);
    tools.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tools));
    CLVUserToolsPanelWindowController palette(CLVUserTools::fromPropertyList(setDictionary(QStringLiteral("Over"), 2, 3)), {});
    palette.showWindow();
    QWidget *panel = palette.window();
    ASSERT_TRUE(panel);
    // Frame geometry counts the window borders, so the two palettes may not overlap even by their
    // title bars.
    const QRect toolsFrame = tools.frameGeometry();
    const QRect placed = panel->frameGeometry();
    EXPECT_FALSE(placed.intersects(toolsFrame)) << placed.x() << ", " << placed.y();
    // Avoiding the other palette alone could be met by leaving the screen, so the frame must also
    // lie within the usable area.
    EXPECT_TRUE(panel->screen()->availableGeometry().contains(placed));
    panel->hide();
}

namespace {

// Feeds the store through hooks in place of the user's folder, message boxes and settings. The
// hooks capture this, so the fixture must not be moved or copied.
struct SetsFixture {
    SetsFixture()
    {
        folder = root.path() + QStringLiteral("/UserTools");
        QDir().mkpath(folder);
        UserToolPaletteSets::Hooks hooks;
        hooks.folder = [this] { return folder; };
        // One string per alert, with both texts joined by a bar, so the size of the list is the
        // number of alerts.
        hooks.alert = [this](const QString &message, const QString &informative) { alerts << message + u'|' + informative; };
        hooks.openNames = [this] { return openNames; };
        // Writes the same field that openNames reads, so names recorded at one opening are what a
        // later loading finds.
        hooks.recordOpenNames = [this](const QStringList &names) { openNames = names; };
        sets.setHooks(hooks);
    }
    // A failed ASSERT leaves this function but not the test that called it. The file is closed on
    // return, so its bytes are on disk before the store reads them.
    void writeSet(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder + u'/' + name + QStringLiteral(".plist"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives an empty array and no failure, which lets a test call
    // this repeatedly while it waits for a rewrite.
    [[nodiscard]] QByteArray readSet(const QString &name) const
    {
        QFile file(folder + u'/' + name + QStringLiteral(".plist"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir root;
    QString folder;
    QStringList alerts;
    QStringList openNames;
    // Declared last and so destroyed first, while the fields its hooks use still exist.
    UserToolPaletteSets sets;
};

} // namespace

// The same call opens a closed palette and closes an open one, returning true both times; isOpen
// and the recorded names tell the two apart.
TEST(UserToolPaletteSets, OpeningTogglesThePaletteAndAMoveRewritesTheSetsFile)
{
    SetsFixture fixture;
    fixture.writeSet(QStringLiteral("Mine"),
                     plistToData(PlistValue(setDictionary(QStringLiteral("Mine"), 3, 4, {40, 60})), PlistFormat::Xml));
    EXPECT_EQ(fixture.sets.setNames(), QStringList{QStringLiteral("Mine")});
    ASSERT_TRUE(fixture.sets.openUserToolsPanelWithName(QStringLiteral("Mine")));
    CLVUserToolsPanelWindowController *palette = fixture.sets.paletteNamed(QStringLiteral("Mine"));
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(fixture.sets.isOpen(QStringLiteral("Mine")));
    EXPECT_EQ(fixture.sets.openUserToolPalettes().size(), 1u);
    EXPECT_EQ(fixture.openNames, QStringList{QStringLiteral("Mine")});

    palette->window()->move(321, 234);
    // The file is read again until the new corner appears, for up to five seconds, so the test
    // does not depend on how soon after a move the set is written.
    QTRY_VERIFY_WITH_TIMEOUT(plistFromData(fixture.readSet(QStringLiteral("Mine"))).toDictionary().value(u"TopLeftCorner").toString()
                                 == QStringLiteral("{321, 234}"),
                             5000);
    const PlistDictionary written = plistFromData(fixture.readSet(QStringLiteral("Mine"))).toDictionary();
    // A rewrite for a new corner must carry the tools over unchanged, the empty cell included.
    EXPECT_EQ(written.value(u"UserToolsArray"), setDictionary(QStringLiteral("Mine"), 3, 4).value(u"UserToolsArray"));

    ASSERT_TRUE(fixture.sets.openUserToolsPanelWithName(QStringLiteral("Mine")));
    EXPECT_FALSE(fixture.sets.isOpen(QStringLiteral("Mine")));
    EXPECT_TRUE(fixture.openNames.isEmpty());
    EXPECT_TRUE(fixture.alerts.isEmpty()) << fixture.alerts.join(u'\n').toStdString();
}

TEST(UserToolPaletteSets, ABadFileOpensNoPaletteSaysWhyAndStaysByteForByte)
{
    SetsFixture fixture;
    QByteArray noise(2048, '\0');
    // The fixed seed gives the same 2048 bytes on each run, so a failure can be repeated.
    QRandomGenerator generator(1717);
    for (char &byte : noise)
        byte = char(generator.bounded(256));
    fixture.writeSet(QStringLiteral("Noise"), noise);
    EXPECT_FALSE(fixture.sets.openUserToolsPanelWithName(QStringLiteral("Noise")));
    EXPECT_EQ(fixture.sets.paletteNamed(QStringLiteral("Noise")), nullptr);
    ASSERT_EQ(fixture.alerts.size(), 1);
    EXPECT_TRUE(fixture.alerts.front().contains(QStringLiteral("Noise")));
    // Opening must not write to a file it could not read, or the user's set would be lost.
    EXPECT_EQ(fixture.readSet(QStringLiteral("Noise")), noise);
}

// A set file that does not read at launch stays listed and is named in one alert; the sets that
// read load, and a recorded palette of theirs opens again, its cells drawn with their pictures.
TEST(UserToolPaletteSets, ASetThatDoesNotLoadStaysListedAndTheLaunchSaysSo)
{
    SetsFixture fixture;
    // The XML stops inside an open key element, so it cannot be parsed.
    fixture.writeSet(QStringLiteral("Broken"), QByteArray("<?xml version=\"1.0\"?><plist><dict><key>"));
    fixture.writeSet(QStringLiteral("Mine"), plistToData(PlistValue(setDictionary(QStringLiteral("Mine"), 3, 4)), PlistFormat::Xml));
    // Set before loading, as if an earlier run had recorded this palette as open.
    fixture.openNames = {QStringLiteral("Mine")};
    fixture.sets.loadUserTools();
    // Told once the launch is through, not from inside it.
    EXPECT_TRUE(fixture.alerts.isEmpty());
    // Lets the event loop deliver the alert that loading put off.
    QCoreApplication::processEvents();
    ASSERT_EQ(fixture.alerts.size(), 1);
    EXPECT_TRUE(fixture.alerts.front().contains(QStringLiteral("Broken")));
    // The two lists differ on purpose: the names include the broken set, while userToolSets holds
    // just the one that was read.
    EXPECT_EQ(fixture.sets.setNames(), (QStringList{QStringLiteral("Broken"), QStringLiteral("Mine")}));
    EXPECT_EQ(fixture.sets.userToolSets().size(), 1u);
    CLVUserToolsPanelWindowController *palette = fixture.sets.paletteNamed(QStringLiteral("Mine"));
    ASSERT_NE(palette, nullptr);
    // Every cell with a tool shows a picture: it differs from the empty cell, which shows only
    // its bezel, over a good part of its face.
    CLVToolMatrix &matrix = *palette->toolMatrix();
    // Row 3, column 1 is entry 10 of kCells, "None", so its drawing is the bezel alone and serves
    // as the measure for the other cells.
    const QImage empty = matrix.cellAtRow(3, 1)->grab().toImage();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (QString::fromLatin1(kCells[row * 3 + column]) == u"None")
                continue;
            SCOPED_TRACE(QStringLiteral("cell %1, %2").arg(row).arg(column).toStdString());
            CLVToolButton *cell = matrix.cellAtRow(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_FALSE(cell->image().isNull());
            const QImage drawn = cell->grab().toImage();
            // Equal sizes are required first because the loops below read both images at the same
            // coordinates.
            ASSERT_EQ(drawn.size(), empty.size());
            int differing = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    differing += drawn.pixel(x, y) != empty.pixel(x, y);
            // More than a twentieth of the pixels must differ: a 40 by 40 cell has 1600, so over
            // 80. A few stray pixels do not count as a picture.
            EXPECT_GT(differing, drawn.width() * drawn.height() / 20);
        }
    }
    // A loading with nothing broken says nothing.
    QFile::remove(fixture.folder + QStringLiteral("/Broken.plist"));
    // The earlier alert is dropped, and the events are run again after loading, so a late alert
    // would still be caught.
    fixture.alerts.clear();
    fixture.sets.loadUserTools();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fixture.alerts.isEmpty());
}

// The rectangle cell's icon comes from the Tools palette's cell, which holds the tool: a picture
// there that is one colour form of a named icon is shown here as that icon, which this palette's
// theme draws; any other picture is shown as it is.
TEST(UserToolPalette, APictureThatIsAColourFormOfANamedIconShowsTheIconOfItsBaseName)
{
    test::PaintedIconTheme theme(Qt::darkGreen);
    // The Tools palette is shared and outlives this test, so whatever is done to its cell has to
    // be put back at the end.
    CLVToolPanel &main = CLVToolPanel::sharedCLVToolPanel();
    (void)main.window();
    CLVToolButton &holder = *main.toolMatrix()->cellAtRow(4, 1);
    const QString original = holder.imageName();
    // The cases below are built on this name, so the test stops here if the cell holds another
    // tool.
    ASSERT_EQ(original, QStringLiteral("Tool-0401-Rectangle"));
    // Plain red against the theme's dark green: one pixel tells whether the cell shows this
    // picture or the theme's icon.
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    // A null shownName means the picture itself is expected, with its name in pictureName and
    // imageName empty. The name without a suffix belongs here too, since it is no colour form, as
    // does "Rect-Color", whose ending fits but which is too short.
    struct Case {
        const char *what;
        const char *pictureName;
        const char *shownName;
    };
    const Case cases[] = {
        {"highlight form", "Tool-0401-Rectangle-Highlight", "Tool-0401-Rectangle"},
        {"colour form", "Tool-0401-Rectangle-Color", "Tool-0401-Rectangle"},
        {"monochrome form", "Tool-0401-Rectangle-Monochrome", "Tool-0401-Rectangle"},
        {"a plain name", "Tool-0401-Rectangle", nullptr},
        {"a name too short for a form", "Rect-Color", nullptr},
        {"no name", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        holder.setImage(picture, QString::fromLatin1(c.pictureName));
        CLVPanelServices services;
        services.theme = theme.handle();
        // A new palette for each case, made after the holder has its picture, so no cell keeps an
        // image from the case before.
        CLVUserToolsPanelWindowController palette(CLVUserTools::fromPropertyList(setDictionary(QStringLiteral("Mine"), 3, 4)),
                                                  {}, services);
        // Emptied just before showing, so a request found below was made while this palette was
        // being shown.
        theme.asked.clear();
        palette.showWindow();
        const CLVToolButton &cell = *palette.toolMatrix()->cellAtRow(0, 0);
        const QImage shown = cell.image();
        ASSERT_FALSE(shown.isNull());
        const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        if (c.shownName) {
            EXPECT_EQ(cell.imageName(), QString::fromLatin1(c.shownName));
            EXPECT_NE(std::find(theme.asked.begin(), theme.asked.end(), std::pair(QString::fromLatin1(c.shownName), 0)),
                      theme.asked.end());
            EXPECT_EQ(centre, QColor(Qt::darkGreen));
        } else {
            EXPECT_TRUE(cell.imageName().isEmpty());
            EXPECT_EQ(cell.pictureName(), QString::fromLatin1(c.pictureName));
            EXPECT_EQ(centre, QColor(Qt::red));
        }
    }
    // Gives the shared cell its named icon again, so later tests find the Tools palette as it was.
    main.toolMatrix()->setImageName(4, 1, original);
}
