// Faults of the drawing window met through the program's own window, menu and responder chain:
// Revert to Saved brings back the rulers' saved style, a Shift drag of a corner keeps the
// shape's proportions, and the main menu's commands are refused while the rotate tool turns.
#include "AppDocumentWindows.h"
#include "AppMainMenu.h"
#include "AppResponders.h"
#include "StoredDrawingWindowRig.h"

#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/rotate/CanvasRotateTool.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/widgets/ViewportGesture.h"
#include "ui/menus/MainMenu.h"
#include "ui/context/MenuItemFields.h"
#include "ui/responder/ResponderChain.h"
#include "ui/ruler/CLVDocumentRuler.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// The program's pieces around its drawing windows, with the program's responder chain.
struct DrawingWindowRig {
    // Runs when the members exist, and joins them: the controller to its windows, the menu to the
    // windows made later, and the menu to the responder chain. Loading the main menu can fail and
    // leave it null, hence the checks; the tests that need it assert it first.
    DrawingWindowRig()
    {
        QFile::remove(UserDefaults(QStringLiteral("AppDrawingWindowFaults")).filePath());
        documents.setWindowHost(&windows);
        // The windows were given the address of windowServices, not a copy, so a hook set now
        // still reaches the windows the tests open afterwards.
        if (mainMenu)
            windowServices.windowMade = [this](QMainWindow &window) { mainMenu->installInto(window); };
        responders.install(chain);
        if (mainMenu)
            mainMenu->menu().setResponderChain(&chain);
        // Revert asks nothing here: the test stands for the user who confirms.
        responders.documentResponder().setRevertConfirmer([this](QWidget *, const QString &) {
            // Counted so that a test can tell that a revert asked exactly once.
            ++revertQuestions;
            return true;
        });
    }
    // The chain is declared after the menu and so is destroyed before it. The menu has to let go
    // of the pointer first, or it would be left pointing at a chain that no longer exists.
    ~DrawingWindowRig()
    {
        if (mainMenu)
            mainMenu->menu().setResponderChain(nullptr);
    }

    [[nodiscard]] CLVDocumentController *front() { return windows.frontController(); }
    // Null when no window is in front, when the controller has no drawing window, or when the
    // window's ruler is of another class, so a test can assert on the result alone.
    [[nodiscard]] CLVDocumentRuler *ruler()
    {
        CLVDocumentWindow *window = front() ? documentWindowOf(*front()) : nullptr;
        return window ? dynamic_cast<CLVDocumentRuler *>(window->ruler()) : nullptr;
    }
    // Lets the tests name mouse positions in document units. The canvas geometry does the
    // conversion, so the positions hold whatever the canvas's zoom and scroll are.
    [[nodiscard]] QPointF device(Point documentPoint)
    {
        const Point at = front()->canvasContext()->geometry().documentToDevice(documentPoint);
        return {at.x, at.y};
    }

    test::FakeOneShotScheduler scheduler;
    UserDefaults defaults{QStringLiteral("AppDrawingWindowFaults")};
    CLVAppDelegate delegate{defaults, scheduler};
    AppLifecycle lifecycle{delegate, defaults, scheduler};
    CLVAppDocController documents;
    // Each window made gets the main menu's bar, as the program's do.
    WindowServices windowServices;
    // Takes the address of windowServices, which is why that member is declared above it and
    // outlives it.
    AppDocumentWindows windows{documents, lifecycle, nullptr, &windowServices};
    std::unique_ptr<AppMainMenu> mainMenu = [] {
        QString error;
        return AppMainMenu::fromBundle(&error);
    }();
    ActionTable appResponder;
    // The front controller is looked up at each call instead of being stored, so a command goes to
    // the drawing in front at that moment. Errors land in a list, which keeps message boxes from
    // blocking the test.
    AppResponderChain responders{[this] { return windows.frontController(); }, appResponder,
                                 [this](QWidget *, const QString &message) { errors.append(message); }};
    ResponderChain chain;
    int revertQuestions = 0;
    QStringList errors;
};

// File > Revert to Saved, as the main menu's resource tags it.
constexpr int kRevertToSavedMenuItemTag = 8207000;

// The bounds are invalidated after the path is set, so that they are worked out from the new
// rectangle. The graphic joins the active layer at the end of its list, where the revert test
// picks it up with back(). Adding it is recorded for undo unless registration is switched off.
std::shared_ptr<CLVRectangle> addRectangle(CLVDocument &document, const Rect &bounds)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(bounds);
    rectangle->invalidateBounds();
    document.addGraphic(rectangle);
    return rectangle;
}

// Writes a file with one rectangle and high rulers, opens it, changes both the rulers and the
// drawing, then reverts from the menu. Rulers, graphics, selection, edited state and the menu item
// itself must all return to the saved state.
TEST(AppDrawingWindowFaults, revertToSavedBringsBackTheRulersSavedStyleAndDrawing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.vlojson"));
    DrawingWindowRig rig;
    {
        // A drawing saved with rulers 30 points high.
        auto saved = std::make_shared<CLVDocument>();
        // This document is built in memory and not read from a file, so its load phase is set by
        // hand.
        saved->setDocLoadPhase(kDocLoadPhaseLoaded);
        addRectangle(*saved, {{40, 40}, {60, 30}});
        CLVRulerStyle style;
        style.setHeightHorizontalRuler(30);
        // The ruler's style travels inside the document as a property list under this key, and the
        // window's ruler takes it from there when the file is opened.
        saved->setStoredDocumentValue(QStringLiteral("CLVDocumentRuler"), style.propertyListRepresentation());
        CLVError error;
        ASSERT_TRUE(saved->writeSafelyToURL(path, typeNameForFileType(FileTypeCode::NativeJSON), &error))
            << error.description().toStdString();
    }
    // The document that wrote the file has gone out of scope, so the height of 30 found below can
    // only have come from the file.
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
    ASSERT_TRUE(drawing);
    CLVDocumentRuler *ruler = rig.ruler();
    ASSERT_TRUE(ruler);
    // This is a local value, so the change counts only once it is handed back to the drawing. The
    // window is then told to put its ruler on.
    CLVPagesSpec pages = drawing->pagesSpec();
    pages.setDisplayRulers(true);
    drawing->setPagesSpec(pages);
    documentWindowOf(*rig.front())->setRulerOn();
    ASSERT_TRUE(ruler->isRulerOn());
    EXPECT_EQ(ruler->heightHorizontalRuler(), 30);

    QAction *revert = rig.mainMenu->menu().itemWithTag(kRevertToSavedMenuItemTag);
    ASSERT_TRUE(revert);
    // Items are found by number, so the action's name is checked as well, to be sure the number
    // still leads to the revert command.
    ASSERT_EQ(menuItemAction(revert), QStringLiteral("revertDocumentToSaved:"));
    EXPECT_FALSE(rig.chain.validateMenuItem(revert)) << "nothing to revert yet";

    // The rulers made thinner and a rectangle added after the save.
    CLVRulerStyle thinner = ruler->rulerStyle();
    // From 30 down to 18, a value that differs from the file's; without the change, a revert that
    // ignored the rulers would pass unnoticed.
    thinner.setHeightHorizontalRuler(18);
    ruler->setRulerStyle(thinner);
    drawing->undoManager().beginUndoGrouping();
    addRectangle(*drawing, {{200, 200}, {20, 20}});
    drawing->undoManager().endUndoGrouping();
    // Selects the very rectangle the revert will take away. If the selection were not cleared, it
    // would go on holding a graphic that is no longer in the drawing.
    rig.front()->canvasContext()->selection().selectGraphic(drawing->activeLayer()->graphics().back());
    ASSERT_TRUE(rig.chain.validateMenuItem(revert));

    revert->trigger();
    EXPECT_EQ(rig.revertQuestions, 1);
    EXPECT_TRUE(rig.errors.isEmpty()) << rig.errors.join(u'\n').toStdString();
    EXPECT_EQ(ruler->heightHorizontalRuler(), 30) << "the ruler took the saved style again";
    EXPECT_TRUE(ruler->isRulerOn());
    // The rectangle from the file is left, and the one added after the save is gone.
    EXPECT_EQ(drawing->activeLayer()->graphics().size(), 1u);
    EXPECT_TRUE(rig.front()->canvasContext()->selection().selectedGraphics().empty());
    EXPECT_FALSE(drawing->isDocumentEdited());
    // With nothing changed since the save, the command is refused again, as it was before the
    // edits.
    EXPECT_FALSE(rig.chain.validateMenuItem(revert));
}

// The file is spoiled while its drawing is open, so the revert finds nothing it can read. The
// drawing on screen is then the only good copy and must come through untouched.
TEST(AppDrawingWindowFaults, revertOfAFileGoneBadKeepsTheDrawingAndSaysWhy)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.vlojson"));
    DrawingWindowRig rig;
    {
        auto saved = std::make_shared<CLVDocument>();
        saved->setDocLoadPhase(kDocLoadPhaseLoaded);
        addRectangle(*saved, {{40, 40}, {60, 30}});
        ASSERT_TRUE(saved->writeSafelyToURL(path, typeNameForFileType(FileTypeCode::NativeJSON), nullptr));
    }
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
    ASSERT_TRUE(drawing);
    addRectangle(*drawing, {{200, 200}, {20, 20}});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // An unclosed brace followed by bare words is not valid JSON, so reading fails at the parser.
    file.write("{ not a drawing");
    file.close();

    // True means that a responder took the command, not that the revert worked; the failure shows
    // in the error list instead.
    EXPECT_TRUE(rig.chain.sendAction(QStringLiteral("revertDocumentToSaved:"), nullptr));
    EXPECT_EQ(rig.errors.size(), 1);
    // The rectangle from the file and the one added later are both still there.
    EXPECT_EQ(drawing->activeLayer()->graphics().size(), 2u);
}

TEST(AppDrawingWindowFaults, aShiftDragOfACornerKeepsTheShapesProportions)
{
    DrawingWindowRig rig;
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(drawing && rig.front());
    CanvasContext *canvas = rig.front()->canvasContext();
    const auto wide = addRectangle(*drawing, {{100, 100}, {100, 50}});
    // The corner handle belongs to the selected graphic, so the selection has to come before the
    // drag.
    canvas->selection().selectGraphic(wide);
    // The bottom-right corner dragged straight right by 40 with Shift: a 2 to 1 rectangle stays
    // 2 to 1, grown by the drag's share along its diagonal.
    const Point corner{200, 150};
    // Shift is taken once the button is down: at the press it would toggle the selection instead.
    ASSERT_TRUE(test::dragThroughViewport(canvas->eventWidget(),
                                          {rig.device(corner), rig.device(corner + Point{20, 0}), rig.device(corner + Point{40, 0})},
                                          Qt::ShiftModifier));
    const Rect after = wide->hiddenBounds();
    // The corner opposite the dragged one is the anchor: the rectangle grows away from (100, 100)
    // and does not move.
    EXPECT_EQ(after.origin, (Point{100, 100})) << "the opposite corner stays";
    EXPECT_GT(after.size.width, 100);
    // A free drag of 40 to the right would give 140 by 50, a ratio of 2.8. Taking the drag's part
    // along the 2 to 1 diagonal gives about 132 by 66, which keeps the ratio at 2.
    EXPECT_NEAR(after.size.width / after.size.height, 2, 1e-6) << after.size.width << " x " << after.size.height;
}

// After its arm is released, the rotate tool goes on turning with no button held, so a held button
// cannot be what tells that a gesture is running. The test tries Undo in that state by validating
// the item, by triggering it and by sending the action up the chain, then ends the turn and tries
// again.
TEST(AppDrawingWindowFaults, menuCommandsAreRefusedWhileTheRotateToolTurnsWithTheButtonUp)
{
    DrawingWindowRig rig;
    ASSERT_TRUE(rig.mainMenu);
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(drawing && rig.front());
    // The rectangle is added without an undo step, so the step registered next is the one an early
    // Undo would run.
    drawing->undoManager().disableUndoRegistration();
    addRectangle(*drawing, {{100, 100}, {100, 50}});
    drawing->undoManager().enableUndoRegistration();
    bool undone = false;
    drawing->undoManager().beginUndoGrouping();
    // A step whose sole effect is to set the flag, so the flag tells whether Undo really ran.
    drawing->undoManager().registerUndo(nullptr, [&undone] { undone = true; });
    drawing->undoManager().endUndoGrouping();
    QAction *undo = rig.mainMenu->menu().itemWithTag(301000);
    ASSERT_TRUE(undo);
    CLVDocumentView *view = rig.front()->documentView();
    QWidget *viewport = canvasContextOf(*view).eventWidget();
    // Delivers the event at once, without the queue. As Qt expects, a move names no button of its
    // own; the buttons held down are passed separately, which is what separates a drag from a move
    // with the button up.
    const auto send = [viewport](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    // The rotate tool's press at the pivot, its arm dragged across the rectangle's right side.
    CanvasEvent press;
    press.type = CanvasEventType::LeftMouseDown;
    // (150, 125) is the rectangle's centre. The tool wants window coordinates, while the geometry
    // gives positions in the viewport, hence the extra mapping.
    const QPointF pivot = viewport->mapTo(viewport->window(), rig.device({150, 125}));
    press.locationInWindow = {pivot.x(), pivot.y()};
    press.clickCount = 1;
    // The press goes straight to the rotate tool, so the test need not choose that tool first.
    clvRotateWithEvent(view->canvasContext(), press);
    // The arm runs from x 150 to x 230 at y 125 and so crosses the right side at x 200. It has to
    // cross the shape for a turn to begin.
    send(QEvent::MouseMove, rig.device({230, 125}), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, rig.device({230, 125}), Qt::NoButton);
    // Null when no drag session is running or when it is of another kind, so the assertion below
    // covers both cases as well as a turn that has not begun.
    auto *turn = dynamic_cast<CanvasRotateSession *>(test::canvasDragSession(*rig.front()));
    ASSERT_TRUE(turn && turn->turning()) << "the arm crossed nothing";

    const bool enabledDuringTheTurn = rig.mainMenu->menu().validateItem(undo);
    // Chosen anyway, or sent straight up the chain as the toolbar does: nothing runs.
    undo->trigger();
    const bool sentDuringTheTurn = rig.chain.sendAction(QStringLiteral("undo:"), undo);
    // From right of the pivot to straight below it, about a quarter turn, with no button held.
    send(QEvent::MouseMove, rig.device({150, 200}), Qt::NoButton);
    // Lets anything the refused command may have queued run before the flag is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(undone) << "the command ran in the middle of the turn";
    // The click that ends the turn.
    send(QEvent::MouseButtonPress, rig.device({150, 200}), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, rig.device({150, 200}), Qt::NoButton);
    QCoreApplication::processEvents();
    // The click has ended the session, so commands should be accepted from here on.
    EXPECT_EQ(test::canvasDragSession(*rig.front()), nullptr);
    EXPECT_FALSE(enabledDuringTheTurn);
    EXPECT_FALSE(sentDuringTheTurn);
    // The turn's own step comes first; the earlier step is still there under it.
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Rotate"));
    // Taken back directly and not through the menu, which leaves the flag's step next in line for
    // the menu item to run.
    ASSERT_TRUE(drawing->undoManager().undo());
    // Once the turn has ended, the same command runs.
    EXPECT_TRUE(rig.mainMenu->menu().validateItem(undo));
    undo->trigger();
    EXPECT_TRUE(undone);
}

// Clearing the selection must not become an undo step: if it did, the Undo item would stop naming
// the user's last real change.
TEST(AppDrawingWindowFaults, selectNoneClearsTheSelectionAndLeavesTheUndoItem)
{
    DrawingWindowRig rig;
    ASSERT_TRUE(rig.mainMenu);
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(drawing && rig.front());
    const std::shared_ptr<CLVRectangle> rectangle = addRectangle(*drawing, {{100, 100}, {100, 50}});
    // The step is named while it is still open and then closed, so it stands as a finished entry
    // that the later check can recognise.
    drawing->undoManager().setActionName(QStringLiteral("Create Rectangle"));
    drawing->undoManager().closeEventGroup();
    CanvasSelection &selection = rig.front()->canvasContext()->selection();
    QAction *selectNone = rig.mainMenu->menu().itemWithTag(319000);
    ASSERT_TRUE(selectNone);
    EXPECT_FALSE(rig.mainMenu->menu().validateItem(selectNone)) << "nothing is selected yet";

    selection.selectGraphicAction(rectangle);
    // Queued work from the selection change runs before the menu item is validated.
    QCoreApplication::processEvents();
    ASSERT_TRUE(rig.mainMenu->menu().validateItem(selectNone)) << "Select None is off with a graphic selected";
    selectNone->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(selection.selectedGraphics().empty());
    // The same name as before the command shows that Select None put no step of its own on top.
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Create Rectangle"));
    EXPECT_FALSE(rig.mainMenu->menu().validateItem(selectNone));
}

} // namespace
} // namespace velloran
