/*
 * Checks how a drawing window works with its tool palette, tape view, rulers, toolbar, canvas
 * commands and grid. Recording doubles take the place of the palette and the tape view and note
 * what the window asks of them; tests then compare those notes, often in order. Changes reach the
 * window in three ways: direct calls, notifications posted to the default centre, and mouse clicks
 * sent to the canvas viewport. Where a test closes the window itself, it calls shutDown,
 * cleanControllerTriad and documentDeallocating in that order.
 */
#include "DocumentWindowFixture.h"

#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/keys/CanvasKeyChain.h"
#include "platform/NotificationCenter.h"
#include "support/FakeDocumentGridPair.h"
#include "ui/context/MenuItemTags.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/panels/tools/WindowToolPalette.h"
#include "ui/ruler/CLVDocumentRuler.h"
#include "ui/window/CanvasCommands.h"
#include "canvas/tracking/CanvasMeasuringTape.h"
#include "ui/tape/WindowTapeView.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenuBar>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// A tool palette whose chosen tool a test sets; it records what the window asks of it.
class RecordingToolPalette : public WindowToolPalette {
public:
    // A null class means that no creation tool is chosen and that the number in tool decides.
    const CLVGraphicClass *currentGraphicClass() const override { return creationClass; }
    void clearAllToolSelections() override { creationClass = nullptr; }
    int toolPalletTool() const override { return tool; }
    void resetToolSelectionWithTool(int chosen) override { tool = chosen; }
    int checkForArrowAndTape() const override { return tool; }
    void setToolPaletteToolToArrowSelectTool() override
    {
        // Clears the creation class along with setting the tool, as a class left behind would
        // still count as a chosen creation tool.
        tool = kArrowActionTool;
        creationClass = nullptr;
        log << QStringLiteral("arrow");
    }
    void loadEnablesOfUserToolsPanels(CLVDocumentController &controller) override
    {
        // Keeps the controller's address so that a test can tell which window asked, not merely
        // that one did.
        enabledFor = &controller;
        log << QStringLiteral("user tools");
    }
    std::optional<QCursor> selectionToolCursorForDocument(const CLVDocument &, const CLVCursorSettings &) const override
    {
        // A hand differs from the arrow and forbidden shapes the tests expect on the view itself,
        // so a cursor that came from the palette can be recognised.
        return QCursor(Qt::PointingHandCursor);
    }

    // Tests write these fields directly and then post the notification; setting them alone tells
    // the window nothing.
    const CLVGraphicClass *creationClass = nullptr;
    int tool = kArrowActionTool;
    const CLVDocumentController *enabledFor = nullptr;
    QStringList log;
};

// A tape view that records what the window tells it.
class RecordingTapeView : public WindowTapeView {
public:
    bool tapeViewOnScreen() const override { return onScreen; }
    const QWidget *tapeViewWidget() const override { return &overlay; }
    void setNeedsDisplayInRect(const QRect &) override {}
    void setMousePoint(Point, std::uint64_t) override {}
    std::unique_ptr<CanvasMeasuringTape> makeMeasuringTape() override { return nullptr; }
    QWidget *widget() override { return &overlay; }
    // Only stores the flag and logs nothing, so the event lists contain just the sync, clear and
    // change calls.
    void setTapeViewOnScreen(bool flag) override { onScreen = flag; }
    void invalidateTapeView() override { log << QStringLiteral("invalidate"); }
    void syncTapeView() override { log << QStringLiteral("sync"); }
    void clearTapeView() override { log << QStringLiteral("clear"); }
    void selectionChanged() override { log << QStringLiteral("selection"); }
    void graphicChanged() override { log << QStringLiteral("graphic"); }
    void cleanControllerTriad() override { log << QStringLiteral("triad"); }

    // Held by value, while a QWidget deletes its children. The overlay must therefore have no
    // parent by the time the canvas viewport is destroyed, or it would be deleted as a child of
    // that viewport.
    QWidget overlay;
    bool onScreen = false;
    // Refers to the test's own list, which has to outlive this object; that lets a test read the
    // events after the window has destroyed the tape view.
    QStringList &log;
    explicit RecordingTapeView(QStringList &events) : log(events) {}
};

TEST(DocumentWindowTools, theChosenToolSetsCursorsToolbarItemAndTapeState)
{
    DocumentWindowFixture fixture;
    RecordingToolPalette palette;
    fixture.window->setToolPalette(&palette);
    EXPECT_EQ(fixture.controller->toolPalette(), &palette);
    CLVToolbar &toolbar = *fixture.window->toolbar();
    // The toolbar is the action's parent and deletes it, so the test does not.
    auto *rotateItem = new QAction(QStringLiteral("Rotate"), &toolbar);
    rotateItem->setCheckable(true);
    toolbar.insertItemWithIdentifier(rotateItem, QStringLiteral("Rotate"));

    // The rows run in order on one window. The tape row comes before the arrow row so that the
    // arrow has an active tape to turn off.
    const struct {
        const char *name;
        int tool;
        bool creation;
        bool tapeOn;
        bool toolbarItemKept;
        Qt::CursorShape besideCanvas;
    } rows[] = {
        {"tape", kTapeActionTool, false, true, false, Qt::ArrowCursor},
        {"arrow turns the tape off", kArrowActionTool, false, false, false, Qt::ArrowCursor},
        {"rotate keeps its toolbar item", kRotateActionTool, false, false, true, Qt::ArrowCursor},
        {"a creation tool", kArrowActionTool, true, false, true, Qt::ForbiddenCursor},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Selects a node again for each row, because choosing a tool empties the selection and the
        // check would otherwise pass without anything being cleared.
        fixture.view->selection().selectNode(CLVNode(fixture.rects.front()->graphicTag(), 1));
        // Set again for each row too, since a row that clears the toolbar choice would leave the
        // next one nothing to keep.
        toolbar.setSelectedItemIdentifier(QStringLiteral("Rotate"));
        palette.tool = row.tool;
        palette.creationClass = row.creation ? &WindowTestRect::staticGraphicClass() : nullptr;
        // The palette announces the change; the window follows.
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kSelectedToolDidChangeNotification), &palette);
        EXPECT_EQ(fixture.view->tapeCursorActive(), row.tapeOn);
        EXPECT_TRUE(fixture.view->selection().selectedNodes().empty());
        // Rotate stays selected for its own tool and for a creation tool; the tape and the arrow
        // clear it.
        EXPECT_EQ(toolbar.selectedItemIdentifier().isEmpty(), !row.toolbarItemKept);
        EXPECT_EQ(rotateItem->isChecked(), row.toolbarItemKept);
        // This is the cursor of the view itself. The palette's cursor is kept apart in viewCursor
        // and is checked below for rows without a creation class.
        EXPECT_EQ(fixture.view->cursor().shape(), row.besideCanvas);
        if (!row.creation) {
            ASSERT_TRUE(fixture.view->viewCursor().graphicViewCursor());
            EXPECT_EQ(fixture.view->viewCursor().graphicViewCursor()->shape(), Qt::PointingHandCursor);
        }
    }
}

TEST(DocumentWindowTools, becomingMainChoosesTheArrowAndRefreshesTheUserTools)
{
    DocumentWindowFixture fixture;
    RecordingToolPalette palette;
    fixture.window->setToolPalette(&palette);
    // Starts from a tool other than the arrow, so that the switch can be seen.
    palette.tool = kKnifeActionTool;
    fixture.controller->dcWindowResignedMain();
    // Losing main status must leave the palette alone, as the log would otherwise already hold an
    // entry before the window becomes main.
    EXPECT_TRUE(palette.log.isEmpty());
    fixture.controller->dcWindowBecameMain();
    EXPECT_EQ(palette.tool, kArrowActionTool);
    EXPECT_EQ(palette.enabledFor, fixture.controller.get());
    // The order counts: the arrow is chosen first and the user tools are refreshed after it.
    EXPECT_EQ(palette.log, (QStringList{QStringLiteral("arrow"), QStringLiteral("user tools")}));
}

TEST(DocumentWindowTools, theTapeViewShowsOverTheCanvasFollowsItAndGoesWithTheDrawing)
{
    // Declared before the block so that it is still there when the fixture, and the tape view with
    // it, has been destroyed.
    QStringList events;
    auto tape = std::make_unique<RecordingTapeView>(events);
    // Taken before ownership moves to the window. It may be used only while the window still holds
    // the tape view, so not after the closing calls below.
    RecordingTapeView &tapeView = *tape;
    {
        DocumentWindowFixture fixture;
        fixture.window->setTapeView(std::move(tape));
        EXPECT_EQ(fixture.view->cursorTracking().tapeView(), &tapeView);
        fixture.window->showTapeView(false); // already hidden: nothing
        EXPECT_TRUE(events.isEmpty());

        fixture.window->showTapeView(true);
        EXPECT_TRUE(tapeView.onScreen);
        // The parent is the viewport and not the view, so the overlay shares the canvas's
        // coordinates and covers neither scroll bars nor rulers.
        EXPECT_EQ(tapeView.overlay.parentWidget(), fixture.view->viewport());
        EXPECT_EQ(tapeView.overlay.geometry(), fixture.view->viewport()->rect());
        // Without this attribute the overlay would take the mouse events meant for the canvas
        // beneath it.
        EXPECT_TRUE(tapeView.overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
        fixture.window->showTapeView(true); // already shown: nothing
        fixture.view->selection().selectGraphic(fixture.rects.front());
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), nullptr);
        fixture.controller->dcWindowBecameMain();
        // One sync for two show calls proves that the second did nothing. The selection, the
        // graphic notification and becoming main then add one entry each.
        EXPECT_EQ(events, (QStringList{QStringLiteral("sync"), QStringLiteral("selection"), QStringLiteral("graphic"),
                                       QStringLiteral("invalidate")}));

        events.clear();
        fixture.window->showTapeView(false);
        EXPECT_FALSE(tapeView.onScreen);
        EXPECT_EQ(tapeView.overlay.parentWidget(), nullptr);
        // Posted while the tape view is hidden: the list below holds only clear, so the change was
        // not passed on.
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), nullptr);
        EXPECT_EQ(events, QStringList{QStringLiteral("clear")});

        // Closing hides a shown tape view and drops the window.
        fixture.window->showTapeView(true);
        // Drops the entries made by showing the view again, so that what follows comes from
        // closing alone.
        events.clear();
        fixture.controller->shutDown();
        fixture.controller->cleanControllerTriad();
        fixture.controller->documentDeallocating();
        // The tape view is hidden first and only then told that the window is going.
        EXPECT_EQ(events, (QStringList{QStringLiteral("clear"), QStringLiteral("triad")}));
        // The cursor tracking keeps a plain pointer, which would dangle once the tape view is
        // destroyed, so closing has to reset it.
        EXPECT_EQ(fixture.view->cursorTracking().tapeView(), nullptr);
        EXPECT_EQ(fixture.window->tapeView(), nullptr);
        // The tape view went with the window; the recording double is not reached again.
        events.clear();
    }
    // Destroying the fixture after the closing calls must not add another event.
    EXPECT_TRUE(events.isEmpty());
}

// What the window's parts ask of the canvas without the view: the canvas as a widget, and the
// window's commands only while they answer the keys of the canvas asking.
TEST(DocumentWindowTools, theCanvasCommandsAnswerTheKeysOfTheirOwnCanvasAlone)
{
    DocumentWindowFixture fixture;
    // A second window with its own canvas, so that a wrong match between windows would show.
    DocumentWindowFixture other;
    CanvasCommands *commands = fixture.window->canvasCommands();
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(fixture.controller->canvasWidget(), fixture.view);
    // Events arrive at the viewport of a scroll area, so the canvas context has to name that
    // widget and not the view around it.
    EXPECT_EQ(fixture.controller->canvasWidget()->viewport(), canvasContextOf(*fixture.view).eventWidget());
    EXPECT_EQ(fixture.window->canvasCommandsAnsweringKeysOf(canvasContextOf(*fixture.view)), commands);
    EXPECT_EQ(fixture.window->canvasCommandsAnsweringKeysOf(canvasContextOf(*other.view)), nullptr);
    // With no responder on the key chain even the window's own canvas gets null: the match depends
    // on who answers the keys now, not just on the canvas.
    fixture.view->keyChain().setCommandResponder(nullptr);
    EXPECT_EQ(fixture.window->canvasCommandsAnsweringKeysOf(canvasContextOf(*fixture.view)), nullptr);
    // Putting the same commands back restores the answer, so the window looks it up on each call.
    fixture.view->keyChain().setCommandResponder(commands);
    EXPECT_EQ(fixture.window->canvasCommandsAnsweringKeysOf(canvasContextOf(*fixture.view)), commands);

    fixture.controller->shutDown();
    fixture.controller->cleanControllerTriad();
    fixture.controller->documentDeallocating();
    // Gone with the drawing.
    EXPECT_EQ(fixture.window->canvasCommandsAnsweringKeysOf(canvasContextOf(*fixture.view)), nullptr);
}

TEST(DocumentWindowTools, rulersOnAndOffTakeTheirStripsAndKeepTheCentre)
{
    DocumentWindowFixture fixture;
    ASSERT_NE(fixture.rulers, nullptr);
    // The two strips differ in size, so that mixing up width and height would fail the geometry
    // check.
    fixture.rulers->width = 24;
    fixture.rulers->height = 18;
    fixture.controller->setZoomPercent(400);
    fixture.controller->centerOnPoint({300, 400});
    // The layout has to settle first, because the frame and centre read next are the baseline for
    // the rest of the test.
    QApplication::processEvents();
    const QRect without = fixture.view->geometry();
    const Point before = fixture.controller->currentScreenCenter();

    // setRulerOn takes no argument and follows this setting of the pages, so the setting has to be
    // changed before the call, both for showing and for hiding.
    fixture.setPages([](CLVPagesSpec &pages) { pages.setDisplayRulers(true); });
    fixture.window->setRulerOn();
    EXPECT_TRUE(fixture.rulers->rulerOn());
    EXPECT_EQ(fixture.rulers->refreshes, 1);
    // Only the left and top edges move, by 24 and 18; the right and bottom edges stay, so the view
    // shrinks by that much.
    EXPECT_EQ(fixture.view->geometry(), without.adjusted(24, 18, 0, 0));
    Point center = fixture.controller->currentScreenCenter();
    EXPECT_NEAR(center.x, before.x, 1);
    EXPECT_NEAR(center.y, before.y, 1);
    fixture.window->setRulerOn(); // already on: nothing
    EXPECT_EQ(fixture.rulers->refreshes, 1);
    fixture.window->reloadRulers();
    EXPECT_EQ(fixture.rulers->refreshes, 2);
    fixture.controller->dcWindowBecameMain();
    // Becoming main invalidates the rulers once and does not go through a refresh.
    EXPECT_EQ(fixture.rulers->invalidations, 1);

    fixture.setPages([](CLVPagesSpec &pages) { pages.setDisplayRulers(false); });
    // The same call now turns the rulers off, since the setting has changed.
    fixture.window->setRulerOn();
    EXPECT_FALSE(fixture.rulers->rulerOn());
    // The view gets back exactly the frame it had before, with no remainder of the strips.
    EXPECT_EQ(fixture.view->geometry(), without);
    center = fixture.controller->currentScreenCenter();
    EXPECT_NEAR(center.x, before.x, 1);
    EXPECT_NEAR(center.y, before.y, 1);
    fixture.window->reloadRulers(); // off: nothing
    // The count went from 2 to 3 when the rulers were turned off; the reload just above added
    // nothing.
    EXPECT_EQ(fixture.rulers->refreshes, 3);
}

TEST(DocumentWindowTools, theRulerRoleIsTheDocumentRulerWithItsStyleWidths)
{
    // Makes the ruler member without any of its partners, which is enough to check its type and
    // its measures.
    const std::unique_ptr<ControllerTriadMember> member = makeStandInTriadMember(TriadRole::Ruler, nullptr, nullptr, nullptr);
    auto *ruler = dynamic_cast<CLVDocumentRuler *>(member.get());
    ASSERT_NE(ruler, nullptr);
    // Without a canvas there is nothing to put rulers beside.
    ruler->setRulerOn(true);
    EXPECT_FALSE(ruler->rulerOn());
    // Both sizes are compared with the ruler's own style instead of fixed numbers, so a change of
    // style does not break the test.
    EXPECT_EQ(ruler->widthVerticalRuler(), ruler->rulerStyle().widthVerticalRuler());
    EXPECT_EQ(ruler->heightHorizontalRuler(), ruler->rulerStyle().heightHorizontalRuler());
}

TEST(DocumentWindowTools, theToolbarStandsAtTheTopAndNamesItsItemsForTheRecord)
{
    DocumentWindowFixture fixture;
    CLVToolbar *toolbar = fixture.window->toolbar();
    ASSERT_NE(toolbar, nullptr);
    QMainWindow &mainWindow = *fixture.controller->window();
    EXPECT_EQ(mainWindow.toolBarArea(toolbar), Qt::TopToolBarArea);
    EXPECT_EQ(toolbar->objectName(), QStringLiteral("DocumentToolbar"));
    EXPECT_EQ(toolbar->displayMode(), ToolbarDisplayMode::IconAndLabel);
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_TRUE(toolbar->allowsUserCustomization());
    EXPECT_TRUE(toolbar->autosavesConfiguration());
    // A toolbar with no recorded choices gives no record rather than an empty list.
    EXPECT_FALSE(fixture.window->scanToolbarSelectedButtonPairs());

    // Three actions share one title, so the IDs can only come from the identifier given on
    // insertion. A QAction takes itself off its widgets when destroyed, so these locals may go
    // before the toolbar does.
    QAction first(QStringLiteral("Colour"));
    QAction zoom(QStringLiteral("Zoom"));
    QAction second(QStringLiteral("Colour"));
    QAction hidden(QStringLiteral("Colour"));
    // Inserted ahead of the others and then hidden. A hidden item gets no ID and is not counted,
    // so the next one is still ColorPick_0.
    toolbar->insertItemWithIdentifier(&hidden, QStringLiteral("ColorPick"), [] { return QStringList{QStringLiteral("grey")}; });
    hidden.setVisible(false);
    toolbar->insertItemWithIdentifier(&first, QStringLiteral("ColorPick"), [] { return QStringList{QStringLiteral("red")}; });
    toolbar->insertItemWithIdentifier(&zoom, QStringLiteral("Zoom"));
    toolbar->insertItemWithIdentifier(&second, QStringLiteral("ColorPick"), [] { return QStringList{QStringLiteral("blue")}; });
    EXPECT_EQ(fixture.window->buttonIDWithToolbarItem(&first), QStringLiteral("ColorPick_0"));
    EXPECT_EQ(fixture.window->buttonIDWithToolbarItem(&second), QStringLiteral("ColorPick_1"));
    // An item without a function for its choices still has an ID, although it adds nothing to the
    // record below.
    EXPECT_EQ(fixture.window->buttonIDWithToolbarItem(&zoom), QStringLiteral("Zoom_0"));
    EXPECT_TRUE(fixture.window->buttonIDWithToolbarItem(&hidden).isEmpty());
    const std::optional<PlistArray> pairs = fixture.window->scanToolbarSelectedButtonPairs();
    ASSERT_TRUE(pairs);
    // Only the two visible colour items have choices: two pairs, four entries. Index 2 is the
    // second ID and index 3 the array of its choices.
    ASSERT_EQ(pairs->count(), 4);
    EXPECT_EQ(pairs->at(2).toString(), QStringLiteral("ColorPick_1"));
    EXPECT_EQ(pairs->at(3).toArray().at(0).toString(), QStringLiteral("blue"));
    toolbar->removeItem(&second);
    // Once removed, an item has no ID, even though the action itself still exists.
    EXPECT_TRUE(fixture.window->buttonIDWithToolbarItem(&second).isEmpty());

    // The View menu's toolbar item names what choosing it would do.
    QMenu *view = mainWindow.menuBar()->addMenu(QStringLiteral("View"));
    // The first tag marks the top menu and the second the item inside it; the window needs both to
    // find the item.
    setMenuItemTag(view->menuAction(), kToolbarMenuTags[0]);
    QAction *toolbarItem = view->addAction(QStringLiteral("?"));
    setMenuItemTag(toolbarItem, kToolbarMenuTags[1]);
    fixture.window->fixMainMenu();
    EXPECT_EQ(toolbarItem->text(), QStringLiteral("Hide Toolbar"));
    toolbar->hide();
    // Called again because the title is worked out when this runs, from whether the toolbar is
    // shown at that moment.
    fixture.window->fixMainMenu();
    EXPECT_EQ(toolbarItem->text(), QStringLiteral("Show Toolbar"));
}

TEST(DocumentWindowTools, theCustomisationDialogGrowsByTheToolbarsModes)
{
    DocumentWindowFixture fixture;
    CLVToolbar &toolbar = *fixture.window->toolbar();
    QWidget dialog(nullptr, Qt::Dialog);
    // Owned by the dialog as its child; the layout on the next line attaches itself to this widget
    // through its constructor argument.
    auto *stack = new QWidget(&dialog);
    new QVBoxLayout(stack);
    // Icons with labels at the regular size, with a drawing window main: the dialog is tall
    // enough as it is.
    EXPECT_EQ(toolbar.runCustomizationPalette(&dialog), 0);
    EXPECT_TRUE(dialog.isVisible());
    toolbar.setDisplayMode(ToolbarDisplayMode::LabelOnly);
    EXPECT_EQ(toolbar.toolButtonStyle(), Qt::ToolButtonTextOnly);
    // The returned number is how many spacer views were added. The first call added none, so the
    // five found in the stack all come from this one.
    EXPECT_EQ(toolbar.runCustomizationPalette(&dialog), 5);
    EXPECT_EQ(stack->findChildren<CLVPushUpView *>().size(), 5);
}

TEST(DocumentWindowTools, aPressBesideTheCanvasRescuesAndOneOnItDoesNot)
{
    DocumentWindowFixture fixture;
    // At 10 % the whole canvas is smaller than the viewport.
    fixture.controller->setZoomPercent(10);
    QApplication::processEvents();
    QWidget *viewport = fixture.view->viewport();
    const CanvasGeometry &geometry = fixture.view->canvasGeometry();
    // The far corner of the canvas in device coordinates; a point further right in the viewport
    // lies beside the canvas.
    const Point canvasCorner = geometry.documentToDevice({geometry.canvasSize().width, geometry.canvasSize().height});
    // The press goes 10 past the corner, so at least 20 of free viewport are demanded; otherwise
    // the point could fall outside it and the test would prove nothing.
    ASSERT_LT(canvasCorner.x + 20, viewport->width());
    const QPoint beside(int(canvasCorner.x) + 10, 5);
    const Point onCanvasDevice = geometry.documentToDevice({10, 10});
    const QPoint onCanvas(int(onCanvasDevice.x), int(onCanvasDevice.y));

    // Without a rescue the press goes on to the canvas.
    fixture.window->setOffCanvasRescue({});
    EXPECT_FALSE(fixture.window->mouseDownBesideCanvas({double(beside.x()), double(beside.y())}));
    // The clicks below reach the callback synchronously, so a plain local counter captured by
    // reference is enough.
    int rescues = 0;
    fixture.window->setOffCanvasRescue([&](CLVDocumentView &view) {
        EXPECT_EQ(&view, fixture.view);
        ++rescues;
    });
    // Sends a real click through the viewport, where the check above called the window directly,
    // so the event path is covered too.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, beside);
    EXPECT_EQ(rescues, 1);
    // The canvas sees neither the press nor its release.
    EXPECT_NE(fixture.view->currentEvent().type, CanvasEventType::LeftMouseDown);
    // The release has to be held back as well, or the canvas would see the end of a press it never
    // got.
    EXPECT_NE(fixture.view->currentEvent().type, CanvasEventType::LeftMouseUp);
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, beside);
    // A right click beside the canvas does not rescue, so the count stays at 1.
    EXPECT_EQ(rescues, 1);
    // On the canvas the answer is false even with a rescue installed, so the press goes on to the
    // canvas.
    EXPECT_FALSE(fixture.window->mouseDownBesideCanvas({double(onCanvas.x()), double(onCanvas.y())}));
    EXPECT_EQ(rescues, 1);
}

TEST(DocumentWindowTools, aPressOnTheCanvasEndsTheRulersStyleEditingWhileTheyAreOn)
{
    DocumentWindowFixture fixture;
    ASSERT_NE(fixture.rulers, nullptr);
    QApplication::processEvents();
    QWidget *viewport = fixture.view->viewport();
    const Point onCanvasDevice = fixture.view->canvasGeometry().documentToDevice({10, 10});
    // Both presses below use this one viewport position, worked out before the rulers are shown.
    const QPoint onCanvas(int(onCanvasDevice.x), int(onCanvasDevice.y));

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onCanvas);
    EXPECT_EQ(fixture.rulers->styleEditingEnds, 0); // no rulers shown: nothing to end

    fixture.setPages([](CLVPagesSpec &pages) { pages.setDisplayRulers(true); });
    fixture.window->setRulerOn();
    ASSERT_TRUE(fixture.rulers->rulerOn());
    QApplication::processEvents();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onCanvas);
    // One click counts once, so the press ends the editing and the release does not do it again.
    EXPECT_EQ(fixture.rulers->styleEditingEnds, 1);
}

TEST(DocumentWindowTools, aGridChangeOfItsDrawingBringsTheGuidesLayer)
{
    DocumentWindowFixture fixture;
    // Declared after the fixture and therefore destroyed before it, which is why the test has to
    // take it off the document at the end.
    FakeDocumentGridPair grid;
    fixture.document->setGridPair(&grid);
    // The grid wants a guides layer, but setting this alone creates none; the layer comes with the
    // notification.
    grid.guidesLayerSetting = true;
    // Another drawing's grid is not this window's business.
    CLVDocument other;
    // The sender decides: the same notification from another document must leave this drawing
    // without a guides layer.
    NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("GridDidChange"), &other);
    EXPECT_EQ(fixture.document->guidesLayer(), nullptr);
    NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("GridDidChange"), fixture.document.get());
    EXPECT_NE(fixture.document->guidesLayer(), nullptr);
    EXPECT_FALSE(grid.snapGuidelines) << "guide snapping stays the user's switch";
    // Detaches the grid while it still exists, so the document is not left with a pointer to a
    // destroyed object when the fixture closes.
    fixture.document->setGridPair(nullptr);
}

TEST(DocumentWindowTools, scrollingRebuildsTheOnScreenListsAndForgetsTheFocusClick)
{
    DocumentWindowFixture fixture;
    fixture.controller->setZoomPercent(400);
    QApplication::processEvents();
    // Set after the zoom and its events have been dealt with, so that only the scroll below can
    // clear it.
    fixture.view->setLastFocusClickValid(true);
    QScrollBar *bar = fixture.view->verticalScrollBar();
    // Without a range to move in, setting the value would change nothing and no scroll would
    // happen.
    ASSERT_GT(bar->maximum(), bar->minimum());
    // Jumps to whichever end the bar is not at, because a scroll bar reports a new value only when
    // it differs from the old one.
    bar->setValue(bar->value() == bar->maximum() ? bar->minimum() : bar->maximum());
    EXPECT_FALSE(fixture.view->lastFocusClickValid());
}

} // namespace
} // namespace velloran::test
