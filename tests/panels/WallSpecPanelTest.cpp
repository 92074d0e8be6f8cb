// The walls palette over a drawing of walls: thickness and miter entries (made positive, held and
// rounded, refused when they are no thickness), the default for new walls edited and undone with
// nothing selected, a group's walls changed in one named step, the menus enabled by which ends are
// joined, the default taken from a joined wall cleared of its joins, and the compact form's sets.
#include "GraphicPanelTestDrawing.h"

#include "model/group/CLVGroup.h"
#include "model/walls/CLVWallLine.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/walls/CLVWallMini.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

class WallSpecPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        UserDefaults::standard().removeValue(QString::fromLatin1(kWallSpecDefaultsKey));
        savedDefault = userDefaultWallSpec();
        userDefaultWallSpec() = CLVWallSpec();
        palette = std::make_unique<CLVWallSpecPanel>();
        palette->window()->show();
        palette->setMainWindowDocument(document);
        select({});
        palette->syncPanel();
    }
    void TearDown() override
    {
        palette.reset();
        userDefaultWallSpec() = savedDefault;
        UserDefaults::standard().removeValue(QString::fromLatin1(kWallSpecDefaultsKey));
    }
    std::shared_ptr<CLVWallLine> addWall(Point start, Point end, bool insert = true)
    {
        auto wall = std::make_shared<CLVWallLine>();
        BezierPath line;
        line.moveTo(start);
        line.lineTo(end);
        wall->setBezPath(std::move(line));
        wall->setWallSpec(CLVWallSpec());
        if (insert)
            document->layers().front()->insertGraphic(wall, kNotFound);
        wall->invalidateBounds();
        return wall;
    }
    void choose(QComboBox *popup, const QString &title)
    {
        const int item = popup->findText(title);
        ASSERT_GE(item, 0) << title.toStdString();
        userStep([&] {
            popup->setCurrentIndex(item);
            Q_EMIT popup->activated(item);
        });
    }

    CLVWallSpec savedDefault;
    std::unique_ptr<CLVWallSpecPanel> palette;
};

TEST_F(WallSpecPanelTest, thicknessEntriesArePositiveAndNoThicknessIsRefused)
{
    struct Case {
        const char *typed;
        double thickness;
    };
    // With nothing selected the entries go to the default for new walls; an entry of no
    // thickness, or no finite number, changes nothing and the field shows the thickness again.
    for (const Case &c : {Case{"8", 8}, Case{"-6", 6}, Case{"0", 6}, Case{"1/0", 6}, Case{"abc", 6}}) {
        SCOPED_TRACE(c.typed);
        typeIntoField(palette->wallThicknessTextField(), QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(userDefaultWallSpec().wallThickness(), c.thickness);
        palette->syncPanel();
        EXPECT_EQ(palette->wallThicknessTextField()->text().toDouble(), c.thickness);
    }
    // A selected wall takes it in its layer's units, with its step named.
    auto wall = addWall({0, 0}, {100, 0});
    select({wall});
    const CLVLayer &layer = *document->layers().front();
    typeIntoField(palette->wallThicknessTextField(), QStringLiteral("1.5"));
    const double typed = layer.nativeLengthFromDocLength(1.5);
    EXPECT_DOUBLE_EQ(wall->wallSpec().wallThickness(), typed);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Wall Thickness"));
    typeIntoField(palette->wallThicknessTextField(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(wall->wallSpec().wallThickness(), typed);
    EXPECT_DOUBLE_EQ(palette->wallThicknessTextField()->text().toDouble(), 1.5);
    ASSERT_TRUE(undo().undo());
    EXPECT_DOUBLE_EQ(wall->wallSpec().wallThickness(), 4);
}

TEST_F(WallSpecPanelTest, miterEntriesAreRoundedDownAndHeldToTheirRange)
{
    for (const auto &[typed, limit] : {std::pair{"0.5", 1.0}, std::pair{"45.7", 30.0}, std::pair{"7.9", 7.0}}) {
        SCOPED_TRACE(typed);
        typeIntoField(palette->miterLimitTextField(), QString::fromLatin1(typed));
        EXPECT_DOUBLE_EQ(userDefaultWallSpec().miterLimit(), limit);
    }
    userStep([&] { palette->miterLimitAction(12.6); });
    EXPECT_DOUBLE_EQ(userDefaultWallSpec().miterLimit(), 12);
    EXPECT_EQ(palette->miterLimitSlider()->minimum(), 1);
    EXPECT_EQ(palette->miterLimitSlider()->maximum(), 25);
    userStep([&] { palette->miterLimitSlider()->setValue(20); });
    EXPECT_DOUBLE_EQ(userDefaultWallSpec().miterLimit(), 20);
}

TEST_F(WallSpecPanelTest, withNothingSelectedTheDefaultChangesAndOneUndoRestoresIt)
{
    ASSERT_EQ(userDefaultWallSpec().startWallJoinStyle(), kWallJoinBevel);
    choose(palette->startWallMatchPopUp(), QStringLiteral("Round"));
    EXPECT_EQ(userDefaultWallSpec().startWallJoinStyle(), kWallJoinRound);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Start Wall Geometry"));
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(userDefaultWallSpec().startWallJoinStyle(), kWallJoinBevel);
    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(userDefaultWallSpec().startWallJoinStyle(), kWallJoinRound);
}

TEST_F(WallSpecPanelTest, aGroupsWallsChangeInOneNamedStep)
{
    auto first = addWall({0, 0}, {100, 0}, false);
    auto second = addWall({0, 50}, {100, 50}, false);
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray({first, second});
    document->layers().front()->insertGraphic(group, kNotFound);
    select({group});
    choose(palette->dimensionWallPopUp(), *CLVWallSpec::wallDimensionName(kWallDimensionOutside, true));
    EXPECT_EQ(first->wallSpec().wallDimension(), kWallDimensionOutside);
    EXPECT_EQ(second->wallSpec().wallDimension(), kWallDimensionOutside);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Wall Dimension"));
    EXPECT_EQ(userDefaultWallSpec().wallDimension(), kWallDimensionCenter);
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(first->wallSpec().wallDimension(), kWallDimensionCenter);
    EXPECT_EQ(second->wallSpec().wallDimension(), kWallDimensionCenter);
}

TEST_F(WallSpecPanelTest, theMenusOfAJoinedEndAndAFreeEnd)
{
    auto wall = addWall({0, 0}, {100, 0});
    wall->mutableWallSpec().setStartMated(true);
    select({wall});
    palette->syncPanel();
    EXPECT_TRUE(palette->startWallMatchPopUp()->isEnabled());
    EXPECT_FALSE(palette->endWallMatchPopUp()->isEnabled());
    EXPECT_FALSE(palette->startLeftWallMatePopUp()->isEnabled());
    EXPECT_FALSE(palette->startRightWallMatePopUp()->isEnabled());
    EXPECT_TRUE(palette->endLeftWallMatePopUp()->isEnabled());
    EXPECT_TRUE(palette->endRightWallMatePopUp()->isEnabled());
    // A straight wall has no nodes; with nothing selected every menu is open.
    EXPECT_FALSE(palette->nodesWallMatchPopUp()->isEnabled());
    EXPECT_EQ(palette->matedStartTextField()->text(), QStringLiteral("Joined Start"));
    EXPECT_EQ(palette->matedEndTextField()->text(), QStringLiteral("Free End"));
    select({});
    palette->syncPanel();
    for (QComboBox *popup : {palette->startWallMatchPopUp(), palette->endWallMatchPopUp(), palette->nodesWallMatchPopUp(),
                             palette->startLeftWallMatePopUp(), palette->endRightWallMatePopUp()})
        EXPECT_TRUE(popup->isEnabled());
    // The corner menus offer the six free shapes.
    EXPECT_EQ(palette->startLeftWallMatePopUp()->count(), 6);
    choose(palette->endRightWallMatePopUp(), QStringLiteral("Round"));
    EXPECT_EQ(userDefaultWallSpec().endRightWallCornerShape(), kWallCornerRound);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change End Inside Wall-Mate"));
}

TEST_F(WallSpecPanelTest, theCurrentWallBecomesTheDefaultWithoutItsJoins)
{
    auto wall = addWall({0, 0}, {100, 0});
    CLVWallSpec &spec = wall->mutableWallSpec();
    spec.setStartMated(true);
    spec.setEndMated(true);
    spec.setStartLeftWallCornerShape(kWallCornerJoinedBevel);
    spec.setWallThickness(9);
    select({wall});
    palette->useCurrentForNewItemsButtonAction(std::nullopt);
    EXPECT_FALSE(userDefaultWallSpec().startMated());
    EXPECT_FALSE(userDefaultWallSpec().endMated());
    EXPECT_EQ(userDefaultWallSpec().startLeftWallCornerShape(), kWallCornerMiter);
    EXPECT_DOUBLE_EQ(userDefaultWallSpec().wallThickness(), 9);
    EXPECT_TRUE(wall->wallSpec().startMated());
    EXPECT_EQ(wall->wallSpec().startLeftWallCornerShape(), kWallCornerJoinedBevel);
    // Recorded under the palette's key.
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kWallSpecDefaultsKey)).isDictionary());
}

TEST_F(WallSpecPanelTest, thePaletteShowsTheSelectedWallsSettingsAfterTheyChangeElsewhere)
{
    // Two walls selected, so that no ruler check makes each change a notice of its own.
    auto first = addWall({0, 0}, {100, 0});
    auto second = addWall({0, 50}, {100, 50});
    select({first, second});
    // The field shows the layer's units to two places.
    const CLVLayer &layer = *document->layers().front();
    const auto showsThickness = [&](double points) {
        syncManager().flush();
        return std::fabs(palette->wallThicknessTextField()->text().toDouble() - layer.docLengthFromNativeLength(points)) < 0.006;
    };
    typeIntoField(palette->wallThicknessTextField(), QStringLiteral("1.5"));
    const double typed = first->wallSpec().wallThickness();
    ASSERT_GT(std::fabs(typed - 4), 0.5);
    EXPECT_TRUE(showsThickness(typed));
    // Undone and redone, the field follows the wall.
    ASSERT_TRUE(undo().undo());
    EXPECT_TRUE(showsThickness(4));
    ASSERT_TRUE(undo().redo());
    EXPECT_TRUE(showsThickness(typed));
    // A change made to the lead wall by another hand (a handle drag, the inspector) shows too.
    CLVWallSpec spec = first->wallSpec();
    spec.setWallThickness(7);
    spec.setAutoMate(false);
    userStep([&] { first->setWithUndoWallSpec(spec); });
    EXPECT_TRUE(showsThickness(7));
    EXPECT_FALSE(palette->autoMateCheckbox()->isChecked());
    // The thickness handle dragged 3 across: twice that thicker.
    first->generateSelectedBounds();
    Point across{0, 3};
    userStep([&] { first->resizeByMovingKnob(first->thicknessKnob(), across, 0); });
    ASSERT_DOUBLE_EQ(first->wallSpec().wallThickness(), 13);
    EXPECT_TRUE(showsThickness(13));
}

TEST_F(WallSpecPanelTest, theCompactFormLaysItsControlSetsOutUnderItsPaletteTag)
{
    CLVWallMini mini;
    mini.window()->show();
    const std::vector<CLVControlSet> &sets = mini.controlSets();
    ASSERT_EQ(sets.size(), 12u);
    EXPECT_EQ(sets.front().paletteTag, kWallMiniPaletteTag);
    EXPECT_EQ(sets.front().controlSetTag, 800001);
    EXPECT_EQ(sets.back().controlSetTag, 800006);
    EXPECT_FALSE(sets.back().includeControlSet);
    EXPECT_EQ(mini.panelTabSelection(), std::nullopt);
    EXPECT_EQ(nameWithPaletteTag(kWallMiniPaletteTag), QStringLiteral("WallSpecPalette"));
    EXPECT_EQ(&mini.otherController(), &static_cast<CLVPanel &>(CLVWallSpecPanel::sharedPanelController()));
    EXPECT_EQ(CLVWallMini::columnPositionX(), 40);
    // The full form's two tabs.
    ASSERT_TRUE(palette->panelTabView());
    EXPECT_EQ(palette->panelTabView()->count(), 2);
}

} // namespace
} // namespace velloran
