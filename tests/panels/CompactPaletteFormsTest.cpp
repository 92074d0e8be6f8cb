// The compact forms of the dashes, shadow, gradient, paragraph and tabs palettes: their control sets keep the tags, slots,
// shown flags and divider slots that stored layouts refer to.
#include "ui/palettes/dashes/CLVDashesMini.h"
#include "ui/palettes/gradient/CLVGFMini.h"
#include "ui/palettes/paragraph/CLVParagraphMini.h"
#include "ui/palettes/shadow/CLVShadowMini.h"
#include "ui/palettes/tabs/CLVTabPanelMini.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include "GraphicPanelTestDrawing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

using namespace velloran;

namespace {

struct ExpectedControlSet {
    std::int64_t slot;
    bool included;
};

void expectControlSets(CLVWindowController &palette, std::int64_t paletteTag,
                       const std::map<std::int64_t, ExpectedControlSet> &expected)
{
    ASSERT_EQ(palette.controlSets().size(), expected.size());
    for (const CLVControlSet &set : palette.controlSets()) {
        SCOPED_TRACE(set.controlSetTag);
        const auto row = expected.find(set.controlSetTag);
        ASSERT_NE(row, expected.end());
        EXPECT_EQ(set.paletteTag, paletteTag);
        EXPECT_EQ(set.panelSlotControlSet, row->second.slot);
        EXPECT_EQ(set.includeControlSet, row->second.included);
        EXPECT_FALSE(nameWithControlSetTag(set.controlSetTag).isEmpty());
    }
}

class CompactPaletteForms : public ::testing::Test, protected test::GraphicPanelTestDrawing {};

TEST_F(CompactPaletteForms, TheDashesControlSetsAndDividers)
{
    CLVDashesMini palette;
    palette.window()->show();
    expectControlSets(palette, 300000,
                      {{300001, {0, true}}, {300002, {1, true}}, {300003, {2, true}}, {300010, {3, true}},
                       {300012, {4, true}}, {300005, {5, true}}, {300011, {6, true}}, {300006, {7, false}},
                       {300004, {8, false}}, {300007, {9, false}}, {300008, {10, false}}, {300009, {11, false}}});
    EXPECT_EQ(palette.dividerSlot(CLVWindowController::Divider::Furl), 2);
    EXPECT_EQ(palette.dividerSlot(CLVWindowController::Divider::Rollup), 4);
    EXPECT_EQ(palette.dividerSlot(CLVWindowController::Divider::Shorten), 7);
    EXPECT_EQ(palette.currentDividerSlot(), 4);
    EXPECT_TRUE(palette.dashesStepper()->isVisible());
    EXPECT_FALSE(palette.dashesText()->isVisible());
    EXPECT_EQ(palette.window()->objectName(), QStringLiteral("CLVDashesMini"));
}

TEST_F(CompactPaletteForms, TheShadowControlSetsAndDividersWithThePivotRadiusTextTag)
{
    CLVShadowMini palette;
    palette.window()->show();
    std::map<std::int64_t, ExpectedControlSet> expected{
        {1000004, {0, true}}, {1000002, {2, true}}, {1000003, {1, true}}, {1000007, {3, true}},
        {1000009, {4, true}}, {1000011, {5, true}}, {1000006, {6, true}}, {1000001, {7, false}},
        {1000017, {8, false}}, {1000013, {9, false}}, {1000015, {10, false}}, {1000008, {11, false}},
        {1000010, {12, false}}, {1000012, {13, false}}, {1000016, {14, false}}, {1000014, {15, false}},
        {1000018, {16, false}}, {1000005, {17, false}}, {1000019, {18, false}}, {1000021, {19, false}},
        {1000023, {20, false}}, {1000025, {21, false}}, {1000027, {22, false}}, {1000029, {23, false}},
        {1000020, {24, false}}, {1000022, {25, false}}, {1000024, {26, false}}, {1000026, {27, false}},
        {1000028, {28, false}}, {10000030, {29, false}}};
    expectControlSets(palette, 1000000, expected);
    EXPECT_EQ(nameWithControlSetTag(10000030), QStringLiteral("PivotRadiusPercentTextField22"));
    EXPECT_EQ(palette.dividerSlot(CLVWindowController::Divider::Furl), 2);
    EXPECT_EQ(palette.dividerSlot(CLVWindowController::Divider::Rollup), 3);
    EXPECT_EQ(palette.dividerSlot(CLVWindowController::Divider::Shorten), 6);
    EXPECT_TRUE(palette.shadowHeight().slider->isVisible());
    EXPECT_FALSE(palette.shadowHeight().field->isVisible());
    EXPECT_DOUBLE_EQ(palette.rollupMaxHeight() - palette.titleBarHeight(), 83);
}

// The compact gradient palette's sets, and the controls of every set following the selection,
// since the compact window has no tabs.
TEST_F(CompactPaletteForms, TheGradientFillControlSetsDividersAndSync)
{
    CLVGFMini palette;
    palette.window()->show();
    expectControlSets(palette, 500000,
                      {{500001, {2, true}},   {500002, {0, true}},   {500003, {1, true}},   {500004, {3, false}},
                       {500005, {4, false}},  {500006, {5, false}},  {500007, {6, false}},  {500008, {7, false}},
                       {500009, {8, false}},  {500010, {9, false}},  {500011, {10, false}}, {500012, {11, false}},
                       {500013, {12, false}}, {500014, {13, false}}, {500015, {14, true}},  {500016, {15, false}},
                       {500017, {16, true}},  {500018, {17, false}}, {500019, {18, false}}, {500020, {19, false}},
                       {500021, {20, true}},  {500022, {21, true}},  {500023, {22, false}}, {500024, {21, true}},
                       {500025, {22, false}}, {500029, {23, false}}});
    EXPECT_EQ(palette.dividerSlot(CLVWindowController::Divider::Furl), 1);
    EXPECT_EQ(palette.dividerSlot(CLVWindowController::Divider::Rollup), 3);
    EXPECT_EQ(palette.dividerSlot(CLVWindowController::Divider::Shorten), 17);
    EXPECT_EQ(palette.window()->objectName(), QStringLiteral("CLVGradientFillMini"));
    EXPECT_EQ(palette.panelForm(), kPanelFormMini);

    CLVMutableGradientFill fill;
    fill.setGradientFillType(GradientFillType::Spot);
    fill.setGradientRadius(20);
    auto rectangle = addRectangle();
    rectangle->setGradientFill(std::make_shared<const CLVGradientFill>(fill));
    palette.setMainWindowDocument(document);
    select({rectangle});
    palette.syncPanel();
    EXPECT_EQ(palette.radius().slider->doubleValue(), 20);
    EXPECT_TRUE(palette.angle().slider->isEnabled());
    EXPECT_TRUE(palette.angle().slider->isVisible());
    EXPECT_FALSE(palette.symmetry().slider->isVisible());

    // Its intermediate-colour sets act as the full form's do.
    userStep([&] { palette.addColorButton()->click(); });
    ASSERT_EQ(rectangle->gradientFill()->intermediateColors().size(), 1u);
    EXPECT_TRUE(palette.intermediateColorWell()->isEnabled());
    EXPECT_TRUE(palette.intermediatePopupButton()->currentText().startsWith(QStringLiteral(" 50.0% ")));
}

// Both text palettes: their sets, dividers and names, and the same values as the full form shows.
TEST_F(CompactPaletteForms, TheParagraphAndTabsControlSetsAndDividers)
{
    CLVParagraphMini paragraph;
    paragraph.window()->show();
    expectControlSets(paragraph, 600000,
                      {{600001, {0, true}},   {600002, {1, true}},   {600003, {3, true}},  {600004, {2, true}},
                       {600005, {4, true}},   {600006, {5, false}},  {600007, {6, true}},  {600008, {7, false}},
                       {600009, {8, false}},  {600010, {9, false}},  {600011, {10, false}}, {600012, {11, false}},
                       {600013, {12, false}}});
    EXPECT_EQ(paragraph.dividerSlot(CLVWindowController::Divider::Furl), 2);
    EXPECT_EQ(paragraph.dividerSlot(CLVWindowController::Divider::Rollup), 4);
    EXPECT_EQ(paragraph.dividerSlot(CLVWindowController::Divider::Shorten), 6);
    EXPECT_EQ(paragraph.currentDividerSlot(), 4);
    EXPECT_EQ(nameWithControlSetTag(600001), QStringLiteral("AlignPopupPGPalette"));
    EXPECT_EQ(nameWithPaletteTag(600000), QStringLiteral("ParagraphPalette"));
    EXPECT_EQ(paragraph.window()->objectName(), QStringLiteral("CLVParagraphMini"));
    EXPECT_EQ(paragraph.panelForm(), kPanelFormMini);
    EXPECT_EQ(&paragraph.otherController(), &CLVParagraphPanel::sharedPanelController());
    EXPECT_TRUE(paragraph.textAlignmentPopUp()->isVisible());
    EXPECT_FALSE(paragraph.valuePair(CLVParagraphPanel::Value::HeadIndent).slider->isVisible());
    EXPECT_DOUBLE_EQ(paragraph.rollupMidHeight() - paragraph.titleBarHeight(), 64);

    CLVTabPanelMini tabs;
    tabs.window()->show();
    expectControlSets(tabs, 1300000,
                      {{1300001, {0, true}},   {1300002, {1, false}},  {1300003, {2, true}},   {1300004, {3, true}},
                       {1300005, {4, false}},  {1300006, {5, true}},   {1300007, {6, false}},  {1300008, {7, true}},
                       {1300009, {8, true}},   {1300010, {9, false}},  {1300011, {10, false}}, {1300012, {11, false}},
                       {1300013, {12, false}}, {1300014, {13, false}}});
    EXPECT_EQ(tabs.dividerSlot(CLVWindowController::Divider::Furl), 3);
    EXPECT_EQ(tabs.dividerSlot(CLVWindowController::Divider::Rollup), 4);
    EXPECT_EQ(tabs.dividerSlot(CLVWindowController::Divider::Shorten), 7);
    EXPECT_EQ(tabs.currentDividerSlot(), 4);
    EXPECT_EQ(nameWithControlSetTag(1300014), QStringLiteral("UseAltColorTabsCheckbox"));
    EXPECT_EQ(nameWithPaletteTag(1300000), QStringLiteral("TabsPalette"));
    EXPECT_EQ(tabs.window()->objectName(), QStringLiteral("CLVTabPanelMini"));
    EXPECT_TRUE(tabs.tabsTableView()->isVisible());
    EXPECT_FALSE(tabs.tabsOnScreenCheckbox()->isVisible());

    // The compact tabs palette shows the default tabs for new text as the full form does.
    tabs.setMainWindowDocument(document);
    select({});
    tabs.syncPanel();
    EXPECT_EQ(tabs.tabsTableDataSource()->rowCount(), int(userDefaultTabs().stopsTab()->size()));
}

} // namespace
