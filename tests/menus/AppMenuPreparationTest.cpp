// The application's menus prepared before they show: held off until the launch clean-up, then
// titles, check-mark tables, the File menu's keys, the spelling marks and the recent fillets.
#include "support/MenuPreparationRig.h"

#include "foundation/LocalizedStrings.h"
#include "model/group/CLVGroup.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::MenuPreparationRig;

TEST(AppMenuPreparation, NothingChangesBeforeTheLaunchCleanup)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.openDrawing();
    rig.fields.hiddenPalettes = PlistDictionary();
    // Application and document both hold 819, so item 9514001 would be checked whichever of them
    // was read. Its staying unchecked shows that nothing was prepared at all.
    rig.fields.groupEdit = 819;
    rig.document.groupEditMode = 819;
    rig.validation->prepareMenus();
    EXPECT_TRUE(rig.canvas.calls.isEmpty());
    EXPECT_EQ(rig.host.userToolsPrepared, 0);
    EXPECT_EQ(rig.item(711000)->text(), QStringLiteral("Hide Palettes"));
    EXPECT_FALSE(rig.checked(9514001));

    rig.endHoldOff();
    rig.validation->prepareMenus();
    EXPECT_EQ(rig.canvas.calls, QStringList{QStringLiteral("prepareMenus")});
    EXPECT_EQ(rig.host.userToolsPrepared, 1);
    EXPECT_EQ(rig.item(711000)->text(), QStringLiteral("Show Palettes"));
    EXPECT_TRUE(rig.checked(9514001));
}

TEST(AppMenuPreparation, ToggledTitlesAreRecordedOnlyWhenTheyChange)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.endHoldOff();
    rig.openDrawing();
    rig.window.toolbarShown = true;
    rig.window.attributeBarShown = true;
    rig.validation->prepareMenus();
    EXPECT_EQ(rig.item(9721000)->text(), QStringLiteral("Hide Toolbar"));
    EXPECT_EQ(rig.item(9728000)->text(), QStringLiteral("Hide Attributes"));
    // One record for the toolbar title and one for the attribute bar title. The second preparation
    // below must leave the size at two.
    ASSERT_EQ(rig.host.recordedTitles.size(), 2);
    // Recorded with the top-level item as the parent.
    EXPECT_EQ(rig.host.recordedParents.front(), rig.item(700000));

    rig.validation->prepareMenus();
    EXPECT_EQ(rig.host.recordedTitles.size(), 2) << "the same titles are not set again";

    rig.window.toolbarShown = false;
    rig.window.attributeBar = false;
    rig.validation->prepareToggleToolbarMenu();
    EXPECT_EQ(rig.item(9721000)->text(), QStringLiteral("Show Toolbar"));
    EXPECT_EQ(rig.item(9728000)->text(), QStringLiteral("Hide Attributes")) << "no attribute bar: left alone";
}

TEST(AppMenuPreparation, WindowShadeItemsCheckThePendingCommand)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.endHoldOff();
    // The tags skip 714005 and 714008, so an item cannot be found by adding an offset to the first
    // tag. Command 888 gives 888 - 884 = 4, the fifth entry, which is 714006.
    const int shadeItems[] = {714001, 714002, 714003, 714004, 714006, 714007, 714009, 714010, 714011, 714012};
    // Runs one step past both ends of 884 to 893. Command 894 follows 893, so it also shows that
    // the last item's mark is taken away again.
    for (std::int32_t command = 883; command <= 894; ++command) {
        SCOPED_TRACE(command);
        rig.windowShade.setWindowShadePending(command);
        rig.validation->preparePalettesMenus();
        int checkedCount = 0;
        for (int index = 0; index < 10; ++index) {
            const bool expected = command - 884 == index;
            EXPECT_EQ(rig.checked(shadeItems[index]), expected) << shadeItems[index];
            checkedCount += rig.checked(shadeItems[index]) ? 1 : 0;
        }
        EXPECT_EQ(checkedCount, command >= 884 && command <= 893 ? 1 : 0);
    }
}

TEST(AppMenuPreparation, GroupEditMarksFollowTheMainDocumentElseTheApplication)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.endHoldOff();
    // With no drawing open the application's value decides, and 822 checks 9514004. Once a drawing
    // is open its own 820 checks 9514002, although this field still holds 822.
    rig.fields.groupEdit = 822;
    rig.fields.autoCombineText = true;
    rig.validation->prepareFormatMenus();
    EXPECT_TRUE(rig.checked(9514004));
    EXPECT_FALSE(rig.checked(9514002));
    EXPECT_TRUE(rig.checked(523008));

    rig.openDrawing();
    rig.document.groupEditMode = 820;
    // Only the group edit value moves to the document; the mark on 523008 still follows the
    // application's field while a drawing is open.
    rig.fields.autoCombineText = false;
    rig.validation->prepareFormatMenus();
    EXPECT_TRUE(rig.checked(9514002));
    EXPECT_FALSE(rig.checked(9514004));
    EXPECT_FALSE(rig.checked(523008));
}

TEST(AppMenuPreparation, SelectMenuChecksToolActionAndDragSelect)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    const int toolItems[] = {9726001, 9726002, 9726003, 9726004, 9726005, 9726006};
    // The tags do not follow the tool values: 5 belongs to 9726006 and 6 to 9726005. Values 0, 5,
    // 7 and 8 share 9726006. Because 9 comes right after 8, its row also shows that an unknown
    // tool clears the earlier mark.
    const struct {
        std::int32_t tool;
        int checkedItem;  // 0: none of the six
    } tools[] = {
        {0, 9726006}, {1, 9726001}, {2, 9726002}, {3, 9726003}, {4, 9726004},
        {5, 9726006}, {6, 9726005}, {7, 9726006}, {8, 9726006}, {9, 0}, {-1, 0},
    };
    for (const auto &row : tools) {
        SCOPED_TRACE(row.tool);
        rig.host.tool = row.tool;
        rig.validation->prepareSelectMenu();
        for (int tag : toolItems)
            EXPECT_EQ(rig.checked(tag), tag == row.checkedItem) << tag;
    }
    const int actionItems[] = {9726008, 726009, 726010};
    // Actions 0 to 2 pick the item at the same position in the array; 3 is past the end and must
    // clear the mark that 2 left.
    for (std::int32_t action = 0; action <= 3; ++action) {
        rig.host.action = action;
        rig.validation->prepareSelectMenu();
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(rig.checked(actionItems[index]), index == action) << action << " " << actionItems[index];
    }
    rig.fields.dragSelect = 0;
    rig.validation->prepareSelectMenu();
    EXPECT_TRUE(rig.checked(9726012));
    EXPECT_FALSE(rig.checked(9726013));
    rig.fields.dragSelect = 1;
    rig.validation->prepareSelectMenu();
    EXPECT_FALSE(rig.checked(9726012));
    EXPECT_TRUE(rig.checked(9726013));
}

TEST(AppMenuPreparation, DistributeAlongChecksByValueAndLeavesOutOfRangeGroupsAlone)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    // Returns the checked tags in the order given, so comparing with a one-element vector proves
    // both that the item is checked and that the rest of its group is not.
    const auto checkedOf = [&rig](std::initializer_list<int> tags) {
        std::vector<int> found;
        for (int tag : tags) {
            if (rig.checked(tag))
                found.push_back(tag);
        }
        return found;
    };
    const auto orders = {9521015, 9521016, 9521017, 9521018, 9521019};
    const auto orients = {9521011, 9521012, 9521013, 9521014};

    rig.fields.distributeAlongOrder = 2479;
    rig.fields.distributeAlongOrient = 2381;
    rig.validation->prepareDistributeAlongMenu();
    // LeftRight is the fourth item by tag but the second value.
    EXPECT_EQ(checkedOf(orders), std::vector<int>{9521018});
    EXPECT_EQ(checkedOf(orients), std::vector<int>{9521013});

    // The order group is not in tag order: 2482 checks 9521017, the third tag, while 2479 checked
    // the fourth.
    rig.fields.distributeAlongOrder = 2482;
    rig.fields.distributeAlongOrient = 2378;
    rig.validation->prepareDistributeAlongMenu();
    EXPECT_EQ(checkedOf(orders), std::vector<int>{9521017});
    EXPECT_TRUE(checkedOf(orients).empty()) << "no orientation checks none";

    // Puts a mark back before the out-of-range values are tried. After 2378 the group was empty,
    // and an empty group could not tell "left alone" from "cleared".
    rig.fields.distributeAlongOrient = 2380;
    rig.validation->prepareDistributeAlongMenu();
    // 2477 and 2383 fall outside their groups' values. Unlike 2378, which clears the orientation
    // marks, they leave the marks of 2482 and 2380 standing.
    rig.fields.distributeAlongOrder = 2477;
    rig.fields.distributeAlongOrient = 2383;
    rig.validation->prepareDistributeAlongMenu();
    EXPECT_EQ(checkedOf(orders), std::vector<int>{9521017}) << "out of range: left as it was";
    EXPECT_EQ(checkedOf(orients), std::vector<int>{9521012});
}

TEST(AppMenuPreparation, FileMenuMovesTheSaveAsKeyOnceAndOnlyWithADuplicateItem)
{
    {
        MenuPreparationRig rig;
        ASSERT_TRUE(rig.mainMenu);
        rig.validation->prepareFileMenus();
        EXPECT_TRUE(rig.validation->fileMenusPrepared());
        EXPECT_EQ(menuItemKeyEquivalent(rig.item(8202005)),
                  (MenuKeyEquivalent{QStringLiteral("s"), kMenuKeyShiftMask | kMenuKeyCommandMask}));
        // The key is held in two forms that must agree: the menu's own key equivalent and the
        // QAction shortcut, where the command mask appears as Qt::CTRL.
        EXPECT_EQ(rig.item(8202005)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        EXPECT_TRUE(menuItemKeyEquivalent(rig.item(8202006)).isEmpty());
        EXPECT_TRUE(rig.item(8202006)->shortcut().isEmpty());

        // Once per run: a key set since stays.
        setMenuItemKeyEquivalent(rig.item(8202006), {QStringLiteral("d"), kMenuKeyCommandMask});
        rig.validation->prepareFileMenus();
        EXPECT_EQ(menuItemKeyEquivalent(rig.item(8202006)).key, QStringLiteral("d"));
    }
    {
        // A fresh rig is needed because the first one has already used up its single run.
        MenuPreparationRig rig;
        ASSERT_TRUE(rig.mainMenu);
        QMenu *file = rig.mainMenu->topLevelMenuWithTag(200000);
        // removeAction only takes the action out of the menu and does not delete it, so the
        // Duplicate item has to be missed by a search of the menu.
        file->removeAction(rig.item(8202006));
        const MenuKeyEquivalent standard = menuItemKeyEquivalent(rig.item(8202005));
        rig.validation->prepareFileMenus();
        EXPECT_EQ(menuItemKeyEquivalent(rig.item(8202005)), standard) << "no Duplicate item: the key stays";
        // The run counts as done even when no key was moved.
        EXPECT_TRUE(rig.validation->fileMenusPrepared());
    }
}

TEST(AppMenuPreparation, SpellingAndOpaqueCopyMarksFollowTheirSettings)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.fields.checkSpellingAsYouType = true;
    rig.fields.checkGrammar = false;
    rig.fields.showingSpellingPanel = true;
    rig.fields.opaqueCopy = true;
    rig.validation->prepareTextSpellingMenus();
    rig.validation->prepareOpaqueCopyMenu();
    EXPECT_TRUE(rig.checked(9420005));
    EXPECT_FALSE(rig.checked(9420008));
    EXPECT_TRUE(rig.checked(9420009));
    EXPECT_TRUE(rig.checked(9308000));
    // The two settings swap values, so each mark is seen both set and cleared, and neither can be
    // following the other.
    rig.fields.checkSpellingAsYouType = false;
    rig.fields.checkGrammar = true;
    rig.validation->prepareTextSpellingMenus();
    EXPECT_FALSE(rig.checked(9420005));
    EXPECT_TRUE(rig.checked(9420008));
}

TEST(AppMenuPreparation, RecentFilletsMenuIsHandedToTheFilletCommandsAsItOpens)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    QMenu *fillets = rig.submenu(621006);
    ASSERT_TRUE(fillets);
    rig.validation->prepareRecentFilletsMenu(); // no preparer: nothing happens
    std::vector<QMenu *> prepared;
    // The earlier call without a preparer must not be made up for now: the vector has to hold this
    // one menu exactly once.
    rig.validation->setRecentFilletsPreparer([&prepared](QMenu &menu) { prepared.push_back(&menu); });
    rig.validation->prepareRecentFilletsMenu();
    EXPECT_EQ(prepared, std::vector<QMenu *>{fillets});
}

} // namespace
} // namespace velloran
