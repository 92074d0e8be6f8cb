// The drawer moves and the toolbar, attribute bar and ruler toggles, on a drawing-window double.
#include "menus/PaletteMenuDoubles.h"

#include "foundation/PanelSync.h"
#include "model/page/CLVPagesSpec.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::PaletteMenuRig;

// Each row places the drawers, sends one command and compares the whole log, so a missing call, an
// extra call or a changed order fails. The order differs by command: moving details left closes
// layers before details reopen, while moving them right closes layers only afterwards.
TEST(PaletteMenuDrawers, EachMoveOpensMovesAndMakesTheOtherDrawerGiveWay)
{
    constexpr auto L = DrawerEdge::Left;
    constexpr auto R = DrawerEdge::Right;
    const struct {
        const char *name;
        const char *action;
        // Where each drawer is before the command; no value means it is closed.
        std::optional<DrawerEdge> layers, details;
        // When an open drawer moves there is one "open ... drawer" entry but also a close and an
        // open. The window's open command only closed the drawer, and the menu command then opened
        // it on the new edge itself.
        QStringList log;
    } cases[] = {
        {"layers left, details open on the left close", "drawersLeftLayers:", std::nullopt, L,
         {"open layers drawer", "details close", "layers open left"}},
        {"layers open on the right move left", "drawersLeftLayers:", R, std::nullopt,
         {"open layers drawer", "layers close", "layers open left"}},
        {"layers moved left, details on the right stay", "drawersLeftLayers:", R, R,
         {"open layers drawer", "layers close", "layers open left"}},
        {"layers moved left, details on the left close after the move", "drawersLeftLayers:", R, L,
         {"open layers drawer", "layers close", "layers open left", "details close"}},
        {"layers right, details on the right close after the move", "drawersRightLayers:", L, R,
         {"open layers drawer", "layers close", "layers open right", "details close"}},
        {"details left close the layers drawer before moving", "drawersLeftGDetails:", L, R,
         {"open details drawer", "details close", "layers close", "details open left"}},
        {"details right move before the layers drawer closes", "drawersRightGDetails:", R, L,
         {"open details drawer", "details close", "details open right", "layers close"}},
        // The window's open command toggles: choosing the edge the drawer is on closes it.
        {"details already on the left close", "drawersLeftGDetails:", std::nullopt, L,
         {"open details drawer", "details close"}},
        {"auto opens the layers drawer away from the details drawer", "drawersAutoLayers:", std::nullopt, L,
         {"open layers drawer", "layers open right"}},
        {"auto opens the details drawer", "drawersAutoGDetails:", std::nullopt, std::nullopt,
         {"open details drawer", "details open left"}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // A new rig for each row starts with an empty log and both preferences untouched by
        // earlier rows.
        PaletteMenuRig rig;
        rig.openDrawers(row.layers, row.details);
        rig.send(row.action);
        EXPECT_EQ(rig.window.log, row.log);
    }
}

// Runs each command with and without a window. The application's preference has to change in both
// cases, the drawing's only when there is a window to reach it through.
TEST(PaletteMenuDrawers, PreferencesGoToTheApplicationAndTheDrawingButOnlyTheLeftLayersCommandRecords)
{
    const struct {
        const char *action;
        // Expected preferences after the command. In these rows 9332 is Auto, 9333 left and 9334
        // right; a command for one drawer has to leave the other at 9332.
        std::int32_t layers;
        std::int32_t details;
        bool recorded;
    } cases[] = {
        {"drawersLeftLayers:", 9333, 9332, true},
        {"drawersRightLayers:", 9334, 9332, false},
        {"drawersLeftGDetails:", 9332, 9333, false},
        {"drawersRightGDetails:", 9332, 9334, false},
        {"drawersAutoLayers:", 9332, 9332, false},
    };
    for (const bool withWindow : {true, false}) {
        for (const auto &row : cases) {
            SCOPED_TRACE(std::string(row.action) + (withWindow ? " with a window" : " without"));
            PaletteMenuRig rig(withWindow);
            // Both start at Auto so that a change is visible. For "drawersRightLayers:" the
            // drawing goes from 9332 to 9334 with a window and stays at 9332 without one.
            rig.window.drawing.setLayersDrawerEdgePreference(9332);
            rig.window.drawing.setGDetailsDrawerEdgePreference(9332);
            rig.send(row.action);
            EXPECT_EQ(rig.delegate.fields().layersDrawerEdgePreference, row.layers);
            EXPECT_EQ(rig.delegate.fields().gDetailsDrawerEdgePreference, row.details);
            EXPECT_EQ(rig.window.drawing.layersDrawerEdgePreference(), withWindow ? row.layers : 9332);
            EXPECT_EQ(rig.window.drawing.gDetailsDrawerEdgePreference(), withWindow ? row.details : 9332);
            if (row.recorded) {
                // The recording command stores both preferences, not just the one it changed, and
                // stores them as words: 9333 as "Left" and 9332 as "Auto".
                EXPECT_EQ(rig.appState(kLayersDrawerEdgePreferenceKey).toString(), QStringLiteral("Left"));
                EXPECT_EQ(rig.appState(kGraphicDetailsDrawerEdgePreferenceKey).toString(), QStringLiteral("Auto"));
            } else {
                // The rig's own defaults domain is what makes this check meaningful: a record left
                // by another row would otherwise look like one made by this command.
                EXPECT_TRUE(rig.appState(kLayersDrawerEdgePreferenceKey).isNone());
                EXPECT_TRUE(rig.appState(kGraphicDetailsDrawerEdgePreferenceKey).isNone());
            }
            if (!withWindow) {
                EXPECT_TRUE(rig.window.log.isEmpty());
            }
        }
    }
}

// Both commands flip a flag in the pages spec, but only the attribute bar's counts as a change to
// the document. The ruler is therefore toggled first, while the change count can still be seen to
// be clear.
TEST(PaletteMenuDrawers, RulersAreAViewSettingAndTheAttributeBarAChange)
{
    PaletteMenuRig rig;
    CLVDocument &document = rig.window.drawing;
    // The starting values are read rather than assumed, so the test holds whatever a new document
    // shows by default.
    const bool rulers = document.pagesSpec().displayRulers();
    const bool bar = document.pagesSpec().displayAttributesBar();

    rig.send("toggleRuler:");
    EXPECT_EQ(document.pagesSpec().displayRulers(), !rulers);
    EXPECT_FALSE(document.changeCountDone());
    // The second ruler toggle runs with the attribute bar visible, which adds "syncAttributesBar"
    // after "setRulerOn". The first ran with it hidden and logged "setRulerOn" alone.
    rig.window.attributesBarShown = true;
    rig.send("toggleRuler:");
    EXPECT_EQ(document.pagesSpec().displayRulers(), rulers);
    EXPECT_EQ(rig.window.log, (QStringList{"setRulerOn", "setRulerOn", "syncAttributesBar"}));
    // Checked again just before the bar command, so the change found after it can only come from
    // that command.
    EXPECT_FALSE(document.changeCountDone());

    rig.send("toggleDocAttributeBar:");
    EXPECT_EQ(document.pagesSpec().displayAttributesBar(), !bar);
    EXPECT_TRUE(document.changeCountDone());
    EXPECT_EQ(rig.window.log.last(), QStringLiteral("setAttributesBarOn"));

}

TEST(PaletteMenuDrawers, BarsNeedAWindow)
{
    PaletteMenuRig rig;
    rig.send("toggleDocToolbar:");
    EXPECT_FALSE(rig.window.toolbarShown);
    rig.send("toggleDocToolbar:");
    EXPECT_TRUE(rig.window.toolbarShown);
    rig.send("customizeToolbar:");
    // Each toolbar toggle asks for the main menu to be fixed once, whether the bar was shown or
    // hidden. Customizing adds its own entry and no menu fix.
    EXPECT_EQ(rig.window.log, (QStringList{"fixMainMenu", "fixMainMenu", "customizeToolbar"}));

    PaletteMenuRig withoutWindow(false);
    for (const char *action : {"toggleDocToolbar:", "toggleDocAttributeBar:", "toggleRuler:", "customizeToolbar:",
                               "openLayers:", "openGDetails:"})
        withoutWindow.send(action);
    EXPECT_TRUE(withoutWindow.window.log.isEmpty());
    // The flag starts true and showing the toolbar is never logged, so an empty log would not
    // reveal a toggle. This check does.
    EXPECT_TRUE(withoutWindow.window.toolbarShown);
}

// Counts how often the sync manager really calls it, which tells a request that is still waiting
// from one that was carried out.
class CountingSyncTarget final : public SyncTarget {
public:
    void syncPanel() override { ++syncs; }
    int syncs = 0;
};

TEST(PaletteMenuDrawers, DrawerCommandsThatFoundAWindowFlushTheDeferredSyncs)
{
    for (const char *action : {"drawersAutoLayers:", "drawersLeftLayers:", "drawersRightGDetails:", "openLayers:",
                               "openGDetails:"}) {
        for (const bool withWindow : {true, false}) {
            SCOPED_TRACE(std::string(action) + (withWindow ? " with a window" : " without"));
            PaletteMenuRig rig(withWindow);
            CountingSyncTarget palette;
            // The request is only queued here. The count stays at 0 until something flushes the
            // manager, which a drawer command is expected to do when it found a window.
            syncManagerRequest(&palette, &SyncTarget::syncPanel);
            rig.send(action);
            EXPECT_EQ(palette.syncs, withWindow ? 1 : 0);
            // The manager is shared and the target is a local of this loop. Without a window the
            // request is still pending, so it has to be withdrawn before the target is destroyed.
            syncManager().forget(&palette);
        }
    }
}

} // namespace
} // namespace velloran
