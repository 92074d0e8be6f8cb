/*
 * Drives a whole drawing window through its public commands and reads the result back from the
 * widgets, the document and the fixture's fakes. Most tests let DocumentWindowFixture build the
 * window; one builds its own from a stored configuration and so has to run the three closing calls
 * itself. Opening a drawer is a toggle, so the state left by one call decides what the next one
 * does. The last two tests need no window: they check the toolbar record and the window texts as
 * plain functions.
 */
#include "DocumentWindowFixture.h"

#include "model/document/DrawerEdgePreference.h"
#include "ui/context/MenuItemTags.h"
#include "ui/details/CLVGDetailsBackgroundView.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/frame/CLVWindowView.h"
#include "ui/frame/WindowPlacement.h"
#include "ui/layers/CLVLayersDrawer.h"
#include "ui/window/WindowTexts.h"
#include "ui/zoom/CLVZoomMenuController.h"
#include "ui/zoom/CLVZoomMenuView.h"

#include <QMenuBar>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Gives a null rectangle for a drawer without a background view, so a comparison with a real frame
// fails instead of a null pointer being followed.
QRect drawerFrame(const CLVDrawer &drawer)
{
    return drawer.backgroundView() ? drawer.backgroundView()->geometry() : QRect();
}

TEST(DocumentWindow, closesInTheDocumentsOrderAndEverySheetDropsTheWindow)
{
    // Declared outside the block so that the names can still be compared after the fixture is
    // gone.
    QStringList log;
    {
        DocumentWindowFixture fixture;
        fixture.window->openLayersDrawer();
        EXPECT_TRUE(fixture.window->layersDrawer().stillAlive());
        fixture.controller->shutDown();
        // Shutting down ends the drawer and hides its background view but does not delete that
        // view, which is why it can still be asked for its visibility.
        EXPECT_FALSE(fixture.window->layersDrawer().stillAlive());
        EXPECT_FALSE(fixture.window->layersDrawer().backgroundView()->isVisible());
        fixture.controller->cleanControllerTriad();
        // Copied before documentDeallocating, so the expected list covers only what shutDown and
        // cleanControllerTriad log.
        log = fixture.closingLog;
        fixture.controller->documentDeallocating();
        EXPECT_EQ(fixture.document->graphicController(), nullptr);
    }
    // The comparison is of whole lists, so a sheet that closes twice, too early or not at all
    // fails it just as a missing name does.
    const QStringList expected{QStringLiteral("ruler"),           QStringLiteral("export"), QStringLiteral("find"),
                               QStringLiteral("ignored words"),   QStringLiteral("duplicate array"),
                               QStringLiteral("distribute"),      QStringLiteral("numerate"),
                               QStringLiteral("scale"),           QStringLiteral("time format"),
                               QStringLiteral("fillet"),          QStringLiteral("toolbar delegate"),
                               QStringLiteral("spelling"),        QStringLiteral("properties")};
    EXPECT_EQ(log, expected);
}

TEST(DocumentWindow, drawersOpenOnTheirPreferredEdgesAndTheCanvasFillsTheRest)
{
    DocumentWindowFixture fixture;
    CLVDocument &document = *fixture.document;
    // With the automatic preference the details drawer takes the edge opposite the layers drawer:
    // layers left gives details right, and layers right gives details left.
    const struct {
        const char *name;
        std::int32_t layersPreference;
        std::int32_t detailsPreference;
        DrawerEdge layersEdge;
        DrawerEdge detailsEdge;
    } rows[] = {
        {"left and auto", kDrawerEdgeLeft, kDrawerEdgeAuto, DrawerEdge::Left, DrawerEdge::Right},
        {"right and auto", kDrawerEdgeRight, kDrawerEdgeAuto, DrawerEdge::Right, DrawerEdge::Left},
        {"left and left: the details drawer takes the left", kDrawerEdgeLeft, kDrawerEdgeLeft, DrawerEdge::Left, DrawerEdge::Left},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        document.setLayersDrawerEdgePreference(row.layersPreference);
        document.setGDetailsDrawerEdgePreference(row.detailsPreference);
        // Both calls toggle, so a row has to begin with both drawers closed; the end of the loop
        // body restores that for the next row.
        fixture.window->openLayersDrawer();
        fixture.window->openGDetailsDrawer();
        EXPECT_EQ(fixture.window->graphicDetailsDrawer().clvDrawerEdge(), row.detailsEdge);
        EXPECT_TRUE(fixture.window->graphicDetailsDrawerOpen());
        // One edge holds one drawer. In the third row the details drawer opens on the left, where
        // the layers drawer already stands, and the layers drawer closes to make room.
        const bool layersClosedFirst = row.layersEdge == row.detailsEdge;
        EXPECT_EQ(fixture.window->layersDrawerOpen(), !layersClosedFirst);
        if (!layersClosedFirst) {
            EXPECT_EQ(fixture.window->layersDrawer().clvDrawerEdge(), row.layersEdge);
        }
        // Toggling closes both again.
        if (fixture.window->layersDrawerOpen())
            fixture.window->openLayersDrawer();
        // The details drawer is open in each row, so it is toggled without a check, while the
        // layers drawer may already have been closed by the shared edge.
        fixture.window->openGDetailsDrawer();
        EXPECT_FALSE(fixture.window->layersDrawerOpen());
        EXPECT_FALSE(fixture.window->graphicDetailsDrawerOpen());
    }
    // An unknown preference opens nothing.
    document.setLayersDrawerEdgePreference(1);
    fixture.window->openLayersDrawer();
    EXPECT_FALSE(fixture.window->layersDrawerOpen());
}

TEST(DocumentWindow, laysTheCanvasOutBetweenTheDrawersAtTheirStoredWidths)
{
    DocumentWindowFixture fixture;
    fixture.document->setLayersDrawerEdgePreference(kDrawerEdgeLeft);
    fixture.document->setGDetailsDrawerEdgePreference(kDrawerEdgeRight);
    fixture.window->openLayersDrawer();
    fixture.window->openGDetailsDrawer();
    // Lets pending resize and layout events arrive before frames are read; without it the widgets
    // could still report their earlier geometry.
    QApplication::processEvents();
    const QWidget &content = *fixture.window->contentWidget();
    // The stored widths are cut to whole pixels here, as the expected rectangles are built from
    // integers.
    const int layers = int(fixture.pages().layersDrawerWidth());
    const int details = int(fixture.pages().detailsDrawerWidth());
    // On the left the layers drawer ends above the zoom strip, which is the scroll bar's height.
    const int scroller = fixture.view->horizontalScrollBar()->height();
    EXPECT_EQ(drawerFrame(fixture.window->layersDrawer()), QRect(0, 0, layers, content.height() - scroller));
    // The right drawer keeps the full height, because the zoom strip stands only under a left one.
    EXPECT_EQ(drawerFrame(fixture.window->graphicDetailsDrawer()), QRect(content.width() - details, 0, details, content.height()));
    EXPECT_EQ(fixture.view->geometry(), QRect(layers, 0, content.width() - layers - details, content.height()));
    // The zoom strip stands under the left drawer, as wide as it.
    const CLVZoomMenuView *strip = fixture.window->zoomMenuController()->zoomMenuView();
    EXPECT_EQ(strip->parentWidget(), &content);
    EXPECT_EQ(strip->geometry().width(), layers);
    // QRect::bottom() is top + height - 1, so a strip that touches the lower edge ends at height -
    // 1.
    EXPECT_EQ(strip->geometry().bottom(), content.height() - 1);
    // The minimum leaves each open drawer 100 beside the canvas's 110.
    EXPECT_EQ(content.minimumSize(), QSize(110 + layers + 100 + details + 100, 310));

    // Closed, the strip goes beside the horizontal scroll bar, 200 wide.
    fixture.window->openLayersDrawer();
    QApplication::processEvents();
    EXPECT_FALSE(fixture.window->layersDrawerOpen());
    // The list holds non-const widget pointers, so the const is cast away just for the lookup; the
    // strip is not changed.
    EXPECT_TRUE(fixture.view->scrollBarWidgets(Qt::AlignLeft).contains(const_cast<CLVZoomMenuView *>(strip)));
    EXPECT_EQ(strip->width(), 200);
    // The closed layers drawer now counts as a flat 150 in place of its width plus 100; the
    // details drawer's share is unchanged.
    EXPECT_EQ(content.minimumSize(), QSize(110 + 150 + details + 100, 310));
}

TEST(DocumentWindow, layoutChangesKeepThePointAtTheCentreOfTheView)
{
    DocumentWindowFixture fixture;
    // The zoom is set before centring, since changing it afterwards could move the centre that the
    // test is about to record.
    fixture.controller->setZoomPercent(400);
    fixture.controller->centerOnPoint({300, 400});
    // The centre is read back instead of being taken as {300, 400}, so the test compares two
    // measured values and does not depend on how exactly the view could centre.
    const Point before = fixture.controller->currentScreenCenter();
    fixture.window->openLayersDrawer();
    fixture.window->openGDetailsDrawer();
    QApplication::processEvents();
    const Point after = fixture.controller->currentScreenCenter();
    // Scroll bars move in whole steps, so a difference of up to 1 is accepted in each direction.
    EXPECT_NEAR(after.x, before.x, 1);
    EXPECT_NEAR(after.y, before.y, 1);
}

// A drawing window whose stored place is unusable opens as a new drawing's does, at most of the
// screen.
TEST(DocumentWindow, aStoredLocationOnNoScreenOpensAtTheNewDrawingFrame)
{
    // Built by hand because this window has to open from a stored configuration. The rectangle
    // string holds the origin first and then the size, 700 by 500 here.
    PlistDictionary configuration;
    configuration.insert(QStringLiteral("WindowLocation"), PlistValue::string(QStringLiteral("{{90000, 90000}, {700, 500}}")));
    // Only the place is unusable; the rest of the configuration must still count, so the layers
    // drawer has to open.
    configuration.insert(QStringLiteral("LayerOpen"), PlistValue::string(QStringLiteral("YES")));
    auto document = std::make_shared<CLVDocument>();
    std::unique_ptr<CLVDocumentController> controller = makeDrawingWindow(*document, configuration);
    // Compares the outer frame, window decorations included, with the frame a new drawing would
    // get on the current screens.
    EXPECT_EQ(fromQRectF(QRectF(controller->window()->frameGeometry())), newDrawingWindowFrame(currentScreens(), std::nullopt));
    EXPECT_TRUE(documentWindowOf(*controller)->layersDrawerOpen());
    // No fixture closes this window, so the test makes the closing calls itself, in the order
    // shutDown, cleanControllerTriad, documentDeallocating.
    controller->shutDown();
    controller->cleanControllerTriad();
    controller->documentDeallocating();
}

TEST(DocumentWindow, validatesAndRelaysTheFindAndSpellingCommands)
{
    DocumentWindowFixture fixture;
    CLVDocumentWindow &window = *fixture.window;
    EXPECT_FALSE(window.validateMenuAction(QStringLiteral("findNext:")));
    // The fake stays in this state for the rest of the test, so in the loop below a next match
    // exists and only the replacement varies.
    fixture.find->nextPossible = true;
    EXPECT_TRUE(window.validateMenuAction(QStringLiteral("findNext:")));
    // Replace-and-find needs both a replacement and a next match, in either direction.
    for (const char *action : {"replaceAndNext:", "replaceAndPrevious:"}) {
        SCOPED_TRACE(action);
        fixture.find->replaceIsPossible = false;
        EXPECT_FALSE(window.validateMenuAction(QString::fromLatin1(action)));
        fixture.find->replaceIsPossible = true;
        EXPECT_TRUE(window.validateMenuAction(QString::fromLatin1(action)));
    }
    EXPECT_FALSE(window.validateMenuAction(QStringLiteral("checkSpellingDocumentAction:")));
    fixture.spelling->textInDocument = true;
    EXPECT_TRUE(window.validateMenuAction(QStringLiteral("spellingDocumentAction:")));
    // A name the window has no rule for is validated as enabled. Performing is stricter: an action
    // it does not relay, such as paste:, returns false.
    EXPECT_TRUE(window.validateMenuAction(QStringLiteral("someOtherAction:")));

    // Drops anything logged so far, so the list below holds only the commands relayed from here
    // on.
    fixture.closingLog.clear();
    EXPECT_TRUE(window.performWindowAction(QStringLiteral("findNext:")));
    EXPECT_TRUE(window.performWindowAction(QStringLiteral("replaceAll:")));
    EXPECT_TRUE(window.performWindowAction(QStringLiteral("checkSpelling:")));
    EXPECT_FALSE(window.performWindowAction(QStringLiteral("paste:")));
    // The refused paste: leaves no entry, and the other three arrive in the order they were
    // performed.
    EXPECT_EQ(fixture.closingLog, (QStringList{QStringLiteral("findNext"), QStringLiteral("replaceAll"), QStringLiteral("checkSpelling:")}));
}

TEST(DocumentWindow, theMainMenuFollowsTheDrawersAndTheAttributeBar)
{
    DocumentWindowFixture fixture;
    QMainWindow &mainWindow = *fixture.controller->window();
    // Gives the tag to the menu's own action, as a QMenu appears in the menu bar through that
    // action. The titles made here are arbitrary, so the window has to find menus and items by
    // tag.
    auto addTopMenu = [&](int tag) {
        QMenu *menu = mainWindow.menuBar()->addMenu(QStringLiteral("Menu %1").arg(tag));
        setMenuItemTag(menu->menuAction(), tag);
        return menu;
    };
    QMenu *window = addTopMenu(500000);
    QAction *layersItem = window->addAction(QStringLiteral("Layers"));
    setMenuItemTag(layersItem, 8501000);
    layersItem->setCheckable(true);
    QMenu *view = addTopMenu(700000);
    // The text is a placeholder that must be replaced, which shows that the window writes the
    // title itself.
    QAction *attributesItem = view->addAction(QStringLiteral("?"));
    setMenuItemTag(attributesItem, 9728000);
    fixture.window->openLayersDrawer();
    EXPECT_TRUE(layersItem->isChecked());
    // Opening the layers drawer brings this unrelated item up to date as well. It offers to show
    // the attributes because the bar is hidden.
    EXPECT_EQ(attributesItem->text(), QStringLiteral("Show Attributes"));
    fixture.window->openLayersDrawer();
    EXPECT_FALSE(layersItem->isChecked());
}

TEST(DocumentWindow, resizingBelowTheMinimumIsRefused)
{
    DocumentWindowFixture fixture;
    // The minimum depends on which drawers are open, so the drawer has to be opened before the
    // window is shrunk.
    fixture.window->openLayersDrawer();
    QApplication::processEvents();
    QMainWindow &window = *fixture.controller->window();
    window.resize(100, 100);
    QApplication::processEvents();
    // The sum is 110 for the canvas, the layers drawer's width plus 100, and 150 for the closed
    // details drawer.
    EXPECT_GE(fixture.window->contentWidget()->width(), 110 + int(fixture.pages().layersDrawerWidth()) + 100 + 150);
    EXPECT_GE(fixture.window->contentWidget()->height(), 310);
}

TEST(DocumentWindow, toolbarChoicesAreHandedOutOnceAndRecorded)
{
    DocumentWindowFixture fixture;
    // The record is a flat list of alternating entries: a button ID and then the array of its
    // chosen identifiers.
    PlistArray stored;
    recordToolbarButtonPair(stored, QStringLiteral("ColorPick_0"), {QStringLiteral("red")});
    recordToolbarButtonPair(stored, QStringLiteral("ColorPick_1"), {QStringLiteral("blue")});
    fixture.document->setHoldToolbarSelectedButtonPairs(stored);
    CLVDocumentWindow &window = *fixture.window;
    // Each request uses up one stored pair. The first gets ColorPick_0, the second ColorPick_1,
    // and the third finds nothing left and gets an empty list.
    EXPECT_EQ(window.initialSelectedToolBarIdentifiersForToolBarItem(QStringLiteral("ColorPick")), QStringList{QStringLiteral("red")});
    EXPECT_EQ(window.initialSelectedToolBarIdentifiersForToolBarItem(QStringLiteral("ColorPick")), QStringList{QStringLiteral("blue")});
    EXPECT_TRUE(window.initialSelectedToolBarIdentifiersForToolBarItem(QStringLiteral("ColorPick")).isEmpty());
    window.recordSelectedIdentifier({QStringLiteral("green")}, QStringLiteral("ColorPick_0"));
    window.recordSelectedIdentifier({QStringLiteral("teal")}, QStringLiteral("ColorPick_0"));
    // Recording the same ID twice replaces its choice instead of adding a pair, so the count is 2:
    // the ID at index 0 and its choices, now teal, at index 1.
    EXPECT_EQ(window.toolbarSelectedButtonPairs().count(), 2);
    EXPECT_EQ(window.toolbarSelectedButtonPairs().at(1).toArray().at(0).toString(), QStringLiteral("teal"));
}

TEST(ToolbarButtonPairs, buttonIDsCountEarlierItemsOfTheSameIdentifier)
{
    const std::vector<ToolbarItemChoice> items{
        {QStringLiteral("ColorPick"), {QStringLiteral("red")}},
        {QStringLiteral("Zoom"), {}},
        {QStringLiteral("ColorPick"), {QStringLiteral("blue")}},
    };
    // The number counts earlier items with the same identifier, not the position: the item at
    // index 2 becomes ColorPick_1 because Zoom between them is not counted.
    EXPECT_EQ(toolbarButtonID(items, 0), QStringLiteral("ColorPick_0"));
    EXPECT_EQ(toolbarButtonID(items, 2), QStringLiteral("ColorPick_1"));
    const std::optional<PlistArray> scanned = scanToolbarButtonPairs(items);
    ASSERT_TRUE(scanned);
    // Two items with choices give two pairs, hence four entries; Zoom has no choice and adds none.
    EXPECT_EQ(scanned->count(), 4);
    // When no item has a choice the result is no record at all, which differs from an empty one.
    EXPECT_FALSE(scanToolbarButtonPairs({{QStringLiteral("Zoom"), {}}}));

    // An empty drawing record gives way to the application's record; a record of one entry
    // holds no pair, and the window then asks the application.
    PlistArray master;
    recordToolbarButtonPair(master, QStringLiteral("ColorPick_0"), {QStringLiteral("green")});
    ToolbarInitialPairs fromMaster;
    EXPECT_EQ(fromMaster.take(QStringLiteral("ColorPick"), {}, master), QStringList{QStringLiteral("green")});
    PlistArray oneEntry;
    oneEntry.append(PlistValue::string(QStringLiteral("ColorPick_0")));
    ToolbarInitialPairs fromOneEntry;
    // The application's record holds a matching ColorPick_0 here, yet take does not fall back to
    // it, since the drawing's record is not empty.
    EXPECT_FALSE(fromOneEntry.take(QStringLiteral("ColorPick"), oneEntry, master));
}

TEST(WindowTexts, tabbingModesAndTheMissingFontAlert)
{
    // An application mode of 2 wins over the preference. Preference 0 keeps the application's
    // mode, 1 gives 1, and 2 looks at the other window: full screen gives 1, windowed gives 2. An
    // absent value stands for no other window.
    const struct {
        const char *name;
        int application;
        int preference;
        std::optional<bool> otherFullScreen;
        int expected;
    } rows[] = {
        {"disallowed by the application", 2, 1, std::nullopt, 2},
        {"manual keeps the application's", 1, 0, std::nullopt, 1},
        {"always prefers", 0, 1, std::nullopt, 1},
        {"full screen only, another in full screen", 0, 2, true, 1},
        {"full screen only, another windowed", 0, 2, false, 2},
        {"full screen only, none other, preferred", 1, 2, std::nullopt, 1},
        {"unknown preference keeps the mode", 0, 7, std::nullopt, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The last argument is 0 in each row, so the table says nothing about its influence.
        EXPECT_EQ(windowTabbingModeForNewWindow(row.application, row.preference, row.otherFullScreen, 0), row.expected);
    }
    EXPECT_EQ(missingFontAlertTexts({QStringLiteral("Foo")}, QStringLiteral("Base")).message, QStringLiteral("Missing Font"));
    const MissingFontAlertTexts two = missingFontAlertTexts({QStringLiteral("Foo"), QStringLiteral("Bar")}, QStringLiteral("Base"));
    EXPECT_EQ(two.message, QStringLiteral("Missing Fonts"));
    // Two spaces stand before each missing name, a comma between names and a full stop at the end.
    EXPECT_TRUE(two.informative.endsWith(QStringLiteral("Fonts not found:  Foo,  Bar.")));
    EXPECT_TRUE(two.informative.contains(QStringLiteral("-- Base ---")));
}

} // namespace
} // namespace velloran::test
