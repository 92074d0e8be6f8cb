// The application responder's mode commands and their menu items, on a drawing-window double.
#include "menus/PaletteMenuDoubles.h"

#include "model/document/CLVPanelStates.h"
#include "ui/context/ActionResponder.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/responder/ResponderChain.h"

#include <QAction>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::PaletteMenuRig;

// Choosing the value already set goes back to the default, 2478 for the order and 2378 for the
// orientation; choosing another sets it. Nearest is the exception, since it is itself the default:
// from 2478 it goes to 2481, and from anything else to 2478.
TEST(PaletteMenuModes, DistributeAlongCommandsFlipTheirSettingByValue)
{
    const struct {
        const char *action;
        // Chooses the field and key a row is about: true for the order (values from 2478), false
        // for the orientation (values from 2378).
        bool order;
        std::int32_t start;
        std::int32_t after;
        // The word stored for the new value, not for the command sent.
        // "upDownDistributeAlongAction:" from 2481 ends at 2478 and so records "Nearest".
        const char *recorded;
    } cases[] = {
        {"nearestDistributeAlongAction:", true, 2478, 2481, "UpDown"},
        {"nearestDistributeAlongAction:", true, 2481, 2478, "Nearest"},
        {"nearestDistributeAlongAction:", true, 2480, 2478, "Nearest"},
        {"upDownDistributeAlongAction:", true, 2481, 2478, "Nearest"},
        {"downUpDistributeAlongAction:", true, 2479, 2482, "DownUp"},
        {"leftRightDistributeAlongAction:", true, 2478, 2479, "LeftRight"},
        {"rightLeftDistributeAlongAction:", true, 2480, 2478, "Nearest"},
        {"parallelDistributeAlongAction:", false, 2378, 2379, "Parallel"},
        {"parallelDistributeAlongAction:", false, 2379, 2378, "None"},
        {"antiParallelDistributeAlongAction:", false, 2381, 2380, "AntiParallel"},
        {"perpendicularCCWDistributeAlongAction:", false, 2381, 2378, "None"},
        {"perpendicularCWDistributeAlongAction:", false, 2378, 2382, "PerpendicularCW"},
        // A damaged stored value is simply replaced by the command's own.
        {"parallelDistributeAlongAction:", false, 99, 2379, "Parallel"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.action) + " from " + std::to_string(row.start));
        PaletteMenuRig rig;
        AppDelegateFields &fields = rig.delegate.fields();
        // A reference to the delegate's own field, so after the command it shows the new value.
        // The other setting is copied beforehand to prove that the command left it alone.
        std::int32_t &setting = row.order ? fields.distributeAlongOrder : fields.distributeAlongOrient;
        const std::int32_t untouched = row.order ? fields.distributeAlongOrient : fields.distributeAlongOrder;
        setting = row.start;
        rig.send(row.action);
        EXPECT_EQ(setting, row.after);
        EXPECT_EQ(row.order ? fields.distributeAlongOrient : fields.distributeAlongOrder, untouched);
        EXPECT_EQ(rig.appState(row.order ? kDistributeAlongOrderKey : kDistributeAlongOrientKey).toString(),
                  QLatin1String(row.recorded));
        // Comparing the whole list also shows that the menu was prepared exactly once and that no
        // other menu was touched.
        EXPECT_EQ(rig.prepared, QStringList{QStringLiteral("distribute")});
    }
}

// Starts from the delegate's own defaults instead of a set value. The order goes 2478, 2481, 2478,
// which only works because the default is 2478; the orientation goes 2378, 2379, 2378.
TEST(PaletteMenuModes, NearestTwiceAndParallelTwiceComeBack)
{
    PaletteMenuRig rig;
    rig.send("nearestDistributeAlongAction:");
    rig.send("nearestDistributeAlongAction:");
    EXPECT_EQ(rig.delegate.fields().distributeAlongOrder, 2478);
    rig.send("parallelDistributeAlongAction:");
    rig.send("parallelDistributeAlongAction:");
    EXPECT_EQ(rig.delegate.fields().distributeAlongOrient, 2378);
    EXPECT_EQ(rig.appState(kDistributeAlongOrientKey).toString(), QStringLiteral("None"));
}

TEST(PaletteMenuModes, GroupEditChangesTheDrawingInFrontElseTheApplication)
{
    // A drawing in front: its own mode changes, undoably; the application's stays and nothing is
    // recorded.
    {
        PaletteMenuRig rig;
        CLVDocument &document = rig.window.drawing;
        // Starting at 821 makes both the change to 819 and the undo back to 821 visible.
        document.setGroupEdit(821);
        const std::int32_t applicationMode = rig.delegate.fields().groupEdit;
        // The window double has turned event grouping off, so the command's undo step needs this
        // explicit group for undo to have something to take back.
        document.undoManager().beginUndoGrouping();
        rig.send("freeGroupAction:");
        document.undoManager().endUndoGrouping();
        EXPECT_EQ(document.groupEdit(), 819);
        EXPECT_EQ(rig.delegate.fields().groupEdit, applicationMode);
        EXPECT_TRUE(rig.panelState(CLVPanelStates::kGroupEditKey).isNone());
        EXPECT_TRUE(rig.prepared.isEmpty());
        // With a window, the drawing's mode is the answer even though the application still holds
        // its own.
        EXPECT_EQ(determineGroupEdit(rig.delegate, &rig.window), 819);
        ASSERT_TRUE(document.undoManager().undo());
        EXPECT_EQ(document.groupEdit(), 821);
    }
    // No drawing: the application's mode, which groups read through the palette states.
    const struct {
        const char *action;
        std::int32_t mode;
        const char *name;
    } modes[] = {{"freeGroupAction:", 819, "Free"},
                 {"rigidGroupAction:", 820, "Rigid"},
                 {"fixedGroupAction:", 821, "Fixed"},
                 {"solidGroupAction:", 822, "Solid"}};
    // The palette states are shared by the whole process and outlive every rig. The mode is saved
    // here and put back after the loop so that later tests find it unchanged.
    const std::int32_t before = CLVPanelStates::shared().groupEdit();
    for (const auto &row : modes) {
        SCOPED_TRACE(row.action);
        // Without a window the same commands fall through to the application: its field, the
        // shared palette states and the stored record all have to agree, and the format menu is
        // prepared again.
        PaletteMenuRig rig(false);
        rig.send(row.action);
        EXPECT_EQ(rig.delegate.fields().groupEdit, row.mode);
        EXPECT_EQ(CLVPanelStates::shared().groupEdit(), row.mode);
        EXPECT_EQ(rig.panelState(CLVPanelStates::kGroupEditKey).toString(), QLatin1String(row.name));
        EXPECT_EQ(rig.prepared, QStringList{QStringLiteral("format")});
        EXPECT_EQ(determineGroupEdit(rig.delegate, nullptr), row.mode);
    }
    CLVPanelStates::shared().setGroupEdit(before);
}

// The two settings are stored in different places: opaque copy among the panel states, combining
// text among the application states. Both are stored as "YES" or "NO", not as booleans.
TEST(PaletteMenuModes, OpaqueCopyAndCombineTextToggleAndRecordWhereTheyAreRead)
{
    PaletteMenuRig rig;
    const bool opaque = rig.delegate.fields().opaqueCopy;
    rig.send("opaqueCopyAction:");
    EXPECT_EQ(rig.delegate.fields().opaqueCopy, !opaque);
    EXPECT_EQ(rig.panelState("OpaqueCopy").toString(), opaque ? QStringLiteral("NO") : QStringLiteral("YES"));
    rig.send("opaqueCopyAction:");
    // After two toggles the record is back at the starting value, so the stored text has to follow
    // each toggle and not just the first.
    EXPECT_EQ(rig.panelState("OpaqueCopy").toString(), opaque ? QStringLiteral("YES") : QStringLiteral("NO"));

    const bool combine = rig.delegate.fields().autoCombineText;
    rig.send("autoCombineTextAction:");
    EXPECT_EQ(rig.delegate.fields().autoCombineText, !combine);
    EXPECT_EQ(rig.appState(kAutoCombineTextKey).toString(), combine ? QStringLiteral("NO") : QStringLiteral("YES"));
    EXPECT_EQ(rig.prepared, (QStringList{QStringLiteral("opaqueCopy"), QStringLiteral("opaqueCopy"), QStringLiteral("format")}));

    // What was recorded is what the next run restores.
    CLVAppDelegate nextRun(rig.defaults, rig.scheduler);
    // Both restores are needed because each covers only one of the two places. Opaque copy was
    // toggled twice and returns to its start, while combining text was toggled once and comes back
    // flipped.
    nextRun.restorePanelStates();
    nextRun.restoreAppStates();
    EXPECT_EQ(nextRun.fields().opaqueCopy, opaque);
    EXPECT_EQ(nextRun.fields().autoCombineText, !combine);
}

// A command usually becomes a palette action, but may go to the canvas instead. Front with tool 3
// and action 0 resets the canvas tool, yet with action 2 it asks the palette for topPick. Deselect
// and add first ask for topPick when the tool is 0, and skip that step for tools 2 and 6.
TEST(PaletteMenuModes, SelectionCommandsGoToThePaletteOrTheCanvas)
{
    const struct {
        const char *action;
        std::int32_t tool;
        std::int32_t selectAction;
        // The expected palette calls in order. An empty list means the palette must not be asked
        // at all, as in the rows where the canvas is reset.
        QStringList palette;
        bool canvasReset;
    } cases[] = {
        {"selectTouchAction:", 0, 0, {QStringLiteral("rectTouchLasso")}, false},
        {"selectEncloseAction:", 0, 0, {QStringLiteral("rectIncludeLasso")}, false},
        {"selectFreeTouchAction:", 0, 0, {QStringLiteral("freeTouchLasso")}, false},
        {"selectFreeEncloseAction:", 0, 0, {QStringLiteral("freeIncludeLasso")}, false},
        {"selectBackAction:", 0, 0, {QStringLiteral("bottomPick")}, false},
        {"selectFrontAction:", 3, 0, {}, true},
        {"selectFrontAction:", 3, 2, {QStringLiteral("topPick")}, false},
        {"selectSelectAction:", 5, 1, {}, true},
        {"selectSelectAction:", 1, 1, {QStringLiteral("select")}, false},
        {"selectDeselectAction:", 0, 0, {QStringLiteral("topPick"), QStringLiteral("deselect")}, false},
        {"selectDeselectAction:", 2, 0, {QStringLiteral("deselect")}, false},
        {"selectAddAction:", 0, 0, {QStringLiteral("topPick"), QStringLiteral("add")}, false},
        {"selectAddAction:", 6, 0, {QStringLiteral("add")}, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.action) + " tool " + std::to_string(row.tool));
        PaletteMenuRig rig;
        // The double does not change these numbers when an action reaches it, so the row's tool
        // and action hold for the whole command.
        rig.tools.tool = row.tool;
        rig.tools.action = row.selectAction;
        rig.send(row.action);
        EXPECT_EQ(rig.tools.log, row.palette);
        EXPECT_EQ(rig.window.log.contains(QStringLiteral("resetToolSelection")), row.canvasReset);
        // The select menu is prepared once for each command, even when the palette received two
        // actions.
        EXPECT_EQ(rig.prepared, QStringList{QStringLiteral("select")});
    }
    // Until the palette is built the commands only prepare the menu again.
    PaletteMenuRig withoutPalette(true, false);
    withoutPalette.send("selectFrontAction:");
    // A window is present in this rig, so the empty log shows that a missing palette does not send
    // the command to the canvas instead.
    EXPECT_TRUE(withoutPalette.window.log.isEmpty());
    EXPECT_EQ(withoutPalette.prepared, QStringList{QStringLiteral("select")});
}

TEST(PaletteMenuModes, DragSelectionIsRecordedAsNumberText)
{
    PaletteMenuRig rig;
    rig.send("encloseDragSelectAction:");
    // The field is a number, 1 for enclose and 0 for touch, and the record is that number as text.
    EXPECT_EQ(rig.delegate.fields().dragSelect, 1);
    EXPECT_EQ(rig.appState(kDragSelectKey).toString(), QStringLiteral("1"));
    rig.send("touchDragSelectAction:");
    EXPECT_EQ(rig.delegate.fields().dragSelect, 0);
    EXPECT_EQ(rig.appState(kDragSelectKey).toString(), QStringLiteral("0"));
    // Each command prepares the select menu and then loads the arrow image, so two commands give
    // the pair twice.
    EXPECT_EQ(rig.prepared, (QStringList{QStringLiteral("select"), QStringLiteral("arrowImage"), QStringLiteral("select"),
                                         QStringLiteral("arrowImage")}));
}

// Covers the whole path from a menu built from JSON, through the responder chain, to the rig's
// responder. The other tests skip the menu and call the responder directly.
TEST(PaletteMenuModes, MenuItemsReachTheCommandsThroughTheResponderChain)
{
    PaletteMenuRig rig(false);
    ResponderChain chain;
    // An empty table placed ahead of the rig's responder. The command has to pass over a responder
    // that does not know it and still reach the next one.
    ActionTable canvas;
    // The provider captures locals by reference. The menu is declared after them and is therefore
    // destroyed before the chain and both responders.
    chain.setProvider([&] { return std::vector<ActionResponder *>{&canvas, &rig.responder}; });
    QString error;
    std::unique_ptr<MainMenu> menu = MainMenu::fromJson(QByteArray(R"({"menus": [
      {"title": "Format", "tag": 500000, "items": [
        {"title": "Group Editing", "tag": 514000, "items": [
          {"title": "Free", "tag": 9514001, "action": "freeGroupAction:"},
          {"title": "Solid", "tag": 9514004, "action": "solidGroupAction:"}]}]}]})"),
                                                        &error);
    ASSERT_TRUE(menu) << error.toStdString();
    menu->setResponderChain(&chain);
    // Triggering the item also changes the shared palette states, so their mode is saved and
    // restored around it.
    const std::int32_t before = CLVPanelStates::shared().groupEdit();
    menu->itemWithTag(9514004)->trigger();
    EXPECT_EQ(rig.delegate.fields().groupEdit, 822);
    // The item counts as usable because a responder further down the chain knows its action,
    // although the first one does not.
    EXPECT_TRUE(menu->validateItem(menu->itemWithTag(9514001)));
    CLVPanelStates::shared().setGroupEdit(before);
}

} // namespace
} // namespace velloran
