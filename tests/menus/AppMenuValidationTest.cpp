// The application responder's validation: the tag prefixes, the nine group validators and the
// items each answers for.
#include "support/MenuPreparationRig.h"

#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

#include <set>

namespace velloran {
namespace {

using test::MenuPreparationRig;

// Checks which menu items are enabled, mostly by asking the main menu to validate an item of the
// rig. The leading digit of a seven-digit tag is looked at first: an 8 needs an open drawing and a
// 9 is enabled regardless. Other tags go by their group, whose answer depends on the host's state,
// the palettes found by the last preparation or the selection in the main drawing window.
// Validating can itself prepare menus, so some cases count preparations too. The last case reads a
// real document through its menu queries.
TEST(AppMenuValidation, TagsNameTheirGroupByTheirLastSixDigits)
{
    // For 8601000 the last six digits are 601000, which gives group 600000. Tags below 100000,
    // zero and negative ones included, give 0.
    const struct {
        int tag;
        int group;
    } cases[] = {
        {101000, 100000}, {418007, 400000}, {8601000, 600000}, {8501000, 500000}, {9709004, 700000},
        {7516001, 500000}, {950000, 900000}, {99999, 0}, {0, 0}, {-5, 0},
    };
    for (const auto &row : cases)
        EXPECT_EQ(AppMenuValidation::menuGroupOfTag(row.tag), row.group) << row.tag;
}

TEST(AppMenuValidation, TheEightPrefixNeedsADrawingBeforeAnyGroupValidatorIsAsked)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    // Without this the counter below would stay at zero for another reason, since the preparation
    // does nothing during the hold-off.
    rig.endHoldOff();
    // Without a drawing: disabled, and the Tools validator (which prepares the menus) not asked.
    EXPECT_FALSE(rig.mainMenu->validateItem(rig.item(8601000)));
    EXPECT_EQ(rig.host.userToolsPrepared, 0);
    EXPECT_FALSE(rig.mainMenu->validateItem(rig.item(8615000)));
    EXPECT_FALSE(rig.mainMenu->validateItem(rig.item(8301001)));
    // The "9" prefix is always enabled.
    EXPECT_TRUE(rig.mainMenu->validateItem(rig.item(9709004)));
    EXPECT_TRUE(rig.validation->validateMenuItem(rig.item(9420009)));

    rig.openDrawing();
    EXPECT_TRUE(rig.mainMenu->validateItem(rig.item(8601000)));
    EXPECT_EQ(rig.host.userToolsPrepared, 1);
    EXPECT_EQ(rig.canvas.calls.count(QStringLiteral("prepareMenus")), 1);
    EXPECT_TRUE(rig.mainMenu->validateItem(rig.item(8615000)));
    EXPECT_TRUE(rig.mainMenu->validateItem(rig.item(8301001)));

    // Format's drawing item prepares only the Format menus.
    rig.host.userToolsPrepared = 0;
    // With the main window gone the group edit value has to come from the application's field, so
    // 819 checks 9514001. The item itself stays enabled, so that answer does not hang on the main
    // window.
    rig.fields.groupEdit = 819;
    rig.host.mainWindow = nullptr;
    EXPECT_TRUE(rig.mainMenu->validateItem(rig.item(8501000)));
    EXPECT_TRUE(rig.checked(9514001));
    EXPECT_EQ(rig.host.userToolsPrepared, 0);
}

TEST(AppMenuValidation, GroupValidatorsAnswerTheirItems)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    const auto enabled = [&rig](int tag) { return rig.mainMenu->validateItem(rig.item(tag)); };
    EXPECT_FALSE(enabled(216000));
    EXPECT_FALSE(enabled(314000));
    EXPECT_FALSE(enabled(217000));
    EXPECT_FALSE(enabled(218000));
    EXPECT_FALSE(enabled(321000));
    EXPECT_TRUE(enabled(101000));
    EXPECT_TRUE(enabled(901000));
    EXPECT_TRUE(enabled(618007));

    // All three conditions are switched on together; 216000 stays disabled even so, and needs
    // something else.
    rig.host.drawingOpen = true;
    rig.host.clipboardReadable = true;
    rig.host.repeatPossible = true;
    EXPECT_TRUE(enabled(217000));
    EXPECT_TRUE(enabled(218000));
    EXPECT_TRUE(enabled(321000));
    EXPECT_FALSE(enabled(216000));

    // Of the Text items 418001 to 418015 only the typing switches the application holds are
    // enabled: Smart Quotes, Smart Dashes, Text Replacement, Correct Spelling Automatically and
    // Show Substitutions.
    const std::set<int> switches{418001, 418002, 418004, 418007, 418012, 418016};
    for (int tag = 418001; tag <= 418016; ++tag)
        EXPECT_EQ(enabled(tag), switches.count(tag) == 1) << tag;
}

TEST(AppMenuValidation, PaletteItemsFollowThePalettesFoundByTheLastPreparation)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.endHoldOff();
    const auto enabled = [&rig](int tag) { return rig.mainMenu->validateItem(rig.item(tag)); };

    rig.host.palettes = {QRect(0, 0, 100, 100)};
    rig.validation->preparePalettesMenus();
    // One open palette: the "all" and "front" commands, not furl or unfurl others.
    for (int tag : {714001, 714002, 714003, 714004, 714009, 714010, 714011, 714012})
        EXPECT_TRUE(enabled(tag)) << tag;
    EXPECT_FALSE(enabled(714006));
    EXPECT_FALSE(enabled(714007));
    EXPECT_FALSE(enabled(712000));

    // The first palette ends before x = 100 and the second starts at 200, so two are open but none
    // overlap. That is enough for 714006 but not for 712000.
    rig.host.palettes = {QRect(0, 0, 100, 100), QRect(200, 0, 50, 50)};
    rig.validation->preparePalettesMenus();
    EXPECT_TRUE(enabled(714006));
    EXPECT_FALSE(enabled(712000)) << "apart, they do not overlap";
    // Covers x from 220 and y from 20, inside the second palette, which reaches from 200 to 250
    // and down to 50. One overlapping pair is enough, as the first palette still stands apart.
    rig.host.palettes.push_back(QRect(220, 20, 10, 300));
    rig.validation->preparePalettesMenus();
    EXPECT_TRUE(enabled(712000));
    EXPECT_TRUE(enabled(713000));

    // The prepared result has to shrink as well as grow: with no palettes left, even the commands
    // that one palette enabled are off.
    rig.host.palettes.clear();
    rig.validation->preparePalettesMenus();
    EXPECT_FALSE(enabled(714001));
}

TEST(AppMenuValidation, DeselectAndAddNeedTheMainDrawingsSelection)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    const auto enabled = [&rig](int tag) { return rig.mainMenu->validateItem(rig.item(tag)); };
    // A selection is reported from the start, so the refusals that follow come from the window and
    // not from an empty selection.
    rig.canvas.selectionCount = 5;
    EXPECT_FALSE(enabled(726009)) << "no main drawing window";
    EXPECT_FALSE(enabled(726010));
    rig.openDrawing();
    rig.window.plain = false;
    EXPECT_FALSE(enabled(726010)) << "a browser window is not the main drawing window";
    rig.window.plain = true;
    for (std::size_t count : {0u, 1u, 2u}) {
        // Zeroing the fixed count leaves the list below as the only source of a selection.
        rig.canvas.selectionCount = 0;
        // assign repeats one and the same group, so two entries count as two even though they are
        // a single object. 726009 needs two entries, 726010 only one.
        rig.canvas.selection.assign(count, std::make_shared<CLVGroup>());
        EXPECT_EQ(enabled(726009), count >= 2) << count;
        EXPECT_EQ(enabled(726010), count >= 1) << count;
    }
}

TEST(AppMenuValidation, TheMenusReadADrawingDocumentsOwnSettings)
{
    const auto document = std::make_shared<CLVDocument>();
    document->setGroupEdit(822);
    document->setOutlineDrawing(true);
    document->setOutlineLinewidthFraction(0.5);
    document->setLayers({std::make_shared<CLVLayer>(), std::make_shared<CLVLayer>()});
    const CLVDocumentMenuQueries queries(*document);
    EXPECT_EQ(queries.groupEdit(), 822);
    EXPECT_TRUE(queries.outlineDrawing());
    EXPECT_EQ(queries.outlineLinewidthFraction(), 0.5);
    EXPECT_EQ(queries.layerCount(), 2u);
    EXPECT_FALSE(queries.shuttingDown());
}

} // namespace
} // namespace velloran
