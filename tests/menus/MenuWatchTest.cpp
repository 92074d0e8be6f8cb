// The menu watch: the launch clean-up 1.1 s after the watch is set up or at once when a watched
// menu of a drawing opens, the delegates it hands out and the canvas preparations it runs.
#include "support/MenuPreparationRig.h"

#include "ui/menus/MenuDelegate.h"
#include "ui/menus/delegates/CLVCloakMenuDelegate.h"
#include "ui/menus/delegates/CLVFilletMenuDelegate.h"
#include "ui/menus/delegates/CLVInteractiveMenuDelegate.h"
#include "ui/menus/delegates/CLVOutlineMenuDelegate.h"
#include "ui/menus/delegates/CLVSpellCheckMenuDelegate.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::MenuPreparationRig;

// The rig's scheduler stands in for the clock: time moves only through advanceTo, whose argument
// is a point in time and not a step, so the delay is tested without waiting.
TEST(MenuWatch, TheLaunchCleanupRunsOnceAfterTheDelayAndHandsTheMenusOver)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.openDrawing();
    rig.watch->setupMenuWatch();
    MenuWatch *watch = rig.watch.get();
    // Until the clean-up runs, the watch itself is the delegate of these seven menus; afterwards
    // five of them have none and 300000 and 400000 keep it.
    for (int tag : {100000, 200000, 300000, 400000, 500000, 600000, 700000})
        EXPECT_EQ(menuDelegate(rig.mainMenu->topLevelMenuWithTag(tag)), watch) << tag;
    // Nested submenus share the delegate of the submenu that holds them, as 9516004 does with
    // 9516000.
    EXPECT_EQ(menuDelegate(rig.submenu(9516000)), rig.watch->cloakMenuDelegate());
    EXPECT_EQ(menuDelegate(rig.submenu(9516004)), rig.watch->cloakMenuDelegate());
    EXPECT_EQ(menuDelegate(rig.submenu(9516005)), rig.watch->cloakMenuDelegate());
    EXPECT_EQ(menuDelegate(rig.submenu(9524000)), rig.watch->outlineMenuDelegate());
    EXPECT_EQ(menuDelegate(rig.submenu(9524002)), rig.watch->outlineMenuDelegate());
    EXPECT_EQ(menuDelegate(rig.submenu(515000)), rig.watch->interactiveMenuDelegate());
    EXPECT_EQ(menuDelegate(rig.submenu(621006)), rig.watch->filletMenuDelegate());
    EXPECT_EQ(menuDelegate(rig.submenu(420000)), rig.watch->spellCheckMenuDelegate());
    // These submenus have no delegate class of their own, so the watch answers for them; the table
    // of canvas calls further down covers the same seven tags.
    for (int tag : {505000, 518000, 514000, 523000, 801000, 9720000, 618000})
        EXPECT_EQ(menuDelegate(rig.submenu(tag)), watch) << tag;

    // The two steps bracket the 1.1 s deadline: a shorter delay of up to 1.0 s fails here, and one
    // longer than 1.1 s fails at the next step.
    rig.scheduler.advanceTo(1.0);
    EXPECT_TRUE(rig.fields.launchHoldOff);
    EXPECT_EQ(rig.host.fontPanelSetUps, 0);
    rig.scheduler.advanceTo(1.1);
    EXPECT_FALSE(rig.fields.launchHoldOff);
    EXPECT_FALSE(rig.watch->menuWatchPending());
    EXPECT_EQ(rig.host.fontPanelSetUps, 1);
    EXPECT_EQ(rig.host.menuKeyLoads, 1);
    EXPECT_EQ(rig.canvas.calls.count(QStringLiteral("prepareMenus")), 1) << "the menus were prepared";
    // The five watched top-level menus are let go; Text and Edit stay with the application.
    for (int tag : {100000, 200000, 500000, 600000, 700000})
        EXPECT_EQ(menuDelegate(rig.mainMenu->topLevelMenuWithTag(tag)), nullptr) << tag;
    EXPECT_EQ(menuDelegate(rig.mainMenu->topLevelMenuWithTag(400000)), watch);
    EXPECT_EQ(menuDelegate(rig.mainMenu->topLevelMenuWithTag(300000)), watch);
    // Letting the top-level menus go must not strip the submenu delegates, which are still needed
    // each time a submenu opens.
    EXPECT_EQ(menuDelegate(rig.submenu(9516000)), rig.watch->cloakMenuDelegate());

    // Far past the deadline, a repeating timer would have raised the count above 1.
    rig.scheduler.advanceTo(100);
    EXPECT_EQ(rig.host.fontPanelSetUps, 1);
}

TEST(MenuWatch, OpeningAWatchedMenuOfADrawingEarlyRunsTheCleanupAtOnce)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.watch->setupMenuWatch();
    QMenu *edit = rig.mainMenu->topLevelMenuWithTag(300000);

    // No drawing in front: nothing happens.
    rig.mainMenu->prepareMenuForShowing(edit);
    EXPECT_TRUE(rig.fields.launchHoldOff);
    // A drawing that is closing counts as none.
    rig.openDrawing();
    rig.document.closing = true;
    rig.mainMenu->prepareMenuForShowing(edit);
    EXPECT_TRUE(rig.fields.launchHoldOff);

    rig.document.closing = false;
    // 0.4 s is well before the 1.1 s deadline, so only the opening of the menu can have ended the
    // hold-off.
    rig.scheduler.advanceTo(0.4);
    rig.mainMenu->prepareMenuForShowing(edit);
    EXPECT_FALSE(rig.fields.launchHoldOff);
    EXPECT_EQ(rig.host.fontPanelSetUps, 1);
    // The order matters: the clean-up prepares the menus, then the put-off work runs, then the
    // mark of the Edit menu itself. The list is not cleared in this test, so a call made while the
    // drawing was closing would show up here too.
    EXPECT_EQ(rig.canvas.calls, (QStringList{QStringLiteral("prepareMenus"), QStringLiteral("prepareMenusPutOff"),
                                             QStringLiteral("prepareSelectAllMenu")}));
    // The timer no longer fires.
    rig.scheduler.advanceTo(5);
    EXPECT_EQ(rig.host.fontPanelSetUps, 1);
    EXPECT_EQ(rig.host.menuKeyLoads, 1);
}

TEST(MenuWatch, EachWatchedMenuHasTheCanvasPrepareItsOwnMarks)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.openDrawing();
    // With the hold-off still on, the first row would also run the clean-up, and its prepareMenus
    // would spoil the exact comparison.
    rig.endHoldOff();
    // Each row lists only the calls particular to its menu; the shared first call is added in the
    // loop.
    const struct {
        QMenu *menu;
        QStringList calls;
    } cases[] = {
        {rig.mainMenu->topLevelMenuWithTag(400000),
         {QStringLiteral("prepareValidateText"), QStringLiteral("prepareParagraphAlignCheckMarks"),
          QStringLiteral("prepareBoldAndItalicCheckMarks")}},
        {rig.mainMenu->topLevelMenuWithTag(300000), {QStringLiteral("prepareSelectAllMenu")}},
        {rig.submenu(505000), {QStringLiteral("prepareGridCheckMarks")}},
        {rig.submenu(518000), {QStringLiteral("prepareLockCheckMarks")}},
        {rig.submenu(514000), {QStringLiteral("prepareGroupEditCheckmarks")}},
        {rig.submenu(801000), {QStringLiteral("preparePaletteToFrontSubmenu")}},
        {rig.submenu(9720000), {QStringLiteral("prepareDrawersMenus")}},
        {rig.submenu(618000), {QStringLiteral("prepareFreeTransformOnOffMenu")}},
        {rig.submenu(523000), {QStringLiteral("prepareImagesMenu")}},
        // A submenu of the cloaking submenu, whose first item is 7516001.
        {rig.submenu(9516004), {QStringLiteral("prepareCloakLayerVerticesSubmenu")}},
        {rig.submenu(9714000), {}},
        {rig.mainMenu->topLevelMenuWithTag(900000), {}},
    };
    for (const auto &row : cases) {
        ASSERT_TRUE(row.menu);
        SCOPED_TRACE(row.menu->title().toStdString());
        rig.canvas.calls.clear();
        rig.watch->menuNeedsUpdate(row.menu);
        // Every menu of the canvas first has what the canvas put off prepared.
        QStringList expected = row.calls;
        // So 400000 expects four calls, 900000 only the shared one although its own list is empty,
        // and 9714000 none at all.
        if (row.menu != rig.submenu(9714000))
            expected.prepend(QStringLiteral("prepareMenusPutOff"));
        EXPECT_EQ(rig.canvas.calls, expected);
    }
    // A menu outside the main menu has no supermenu: nothing.
    QMenu loose;
    // The last row left prepareMenusPutOff in the list, which would fail the check for emptiness.
    rig.canvas.calls.clear();
    rig.watch->menuNeedsUpdate(&loose);
    EXPECT_TRUE(rig.canvas.calls.isEmpty());
}

TEST(MenuWatch, AWatchThatGoesAwayLeavesNoMenuWithItsDelegates)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.watch->setupMenuWatch();
    // Without this check, the null delegates expected below would also be found if none had ever
    // been set.
    ASSERT_NE(menuDelegate(rig.submenu(9516000)), nullptr);
    rig.watch.reset();
    for (int tag : {300000, 400000, 500000})
        EXPECT_EQ(menuDelegate(rig.mainMenu->topLevelMenuWithTag(tag)), nullptr) << tag;
    for (int tag : {9516000, 9516004, 9524000, 515000, 621006, 420000, 505000, 801000})
        EXPECT_EQ(menuDelegate(rig.submenu(tag)), nullptr) << tag;
    // Its pending clean-up does nothing.
    rig.scheduler.advanceTo(2);
    // The fields and the host belong to the rig, so they can still be read once the watch is
    // destroyed; 2 s is past the deadline its clean-up was waiting for.
    EXPECT_TRUE(rig.fields.launchHoldOff);
    EXPECT_EQ(rig.host.fontPanelSetUps, 0);
}

} // namespace
} // namespace velloran
