/*
 * Checks how the dash patterns of a hatch's families are gathered into pop-up entries, shown as
 * text, edited, and saved under a name. Some tests call the helper functions directly on a family
 * list and then put the same hatch on a selected rectangle to see that the palette's pop-up
 * agrees. Families count from 0 in calls but from 1 in the shown titles. The list of named
 * patterns outlives a single test, so the fixture reloads it before and after each one.
 */
#include "ui/palettes/hatch/HatchPathDashes.h"

#include "ui/palettes/dashes/NamedDashPatterns.h"

#include "HatchPanelFixture.h"

#include <QComboBox>
#include <QFile>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

class HatchPathDashes : public test::HatchPanelFixture {
protected:
    // The file is removed and the list reloaded before the base class builds the palette, so that
    // the palette starts without patterns saved by an earlier run.
    void SetUp() override
    {
        QFile::remove(namedDashesFilePath());
        loadNamedDashPatterns();
        test::HatchPanelFixture::SetUp();
    }
    // The palette goes first, then the file; the reload drops names such as "Odd" from memory
    // before the next test.
    void TearDown() override
    {
        test::HatchPanelFixture::TearDown();
        QFile::remove(namedDashesFilePath());
        loadNamedDashPatterns();
    }
    // A pattern no named pattern matches.
    std::shared_ptr<const CLVDashPattern> oddA = test::dashPatternOfLengths({7.5, 3.25});
    std::shared_ptr<const CLVDashPattern> oddB = test::dashPatternOfLengths({9.5, 1.75});
};

TEST_F(HatchPathDashes, FamiliesWithTheSamePatternShareOneDashTabEntry)
{
    const auto hatch = test::hatchOfFamilies({{{0, 8}, oddA}, {{8, 0}, oddB}, {{4, 4}, oddA}});
    // Index 2 inspects the third family, whose pattern is that of the first, so the selected entry
    // is 0 and its title counts families 1 and 3.
    const HatchDashPopupEntries built = hatchDashTabEntries(hatch->pathsHatch(), 2, namedDashPatterns());
    ASSERT_EQ(built.entries.size(), 2u);
    EXPECT_EQ(built.entries[0]->nameDash(), "Dash:1 (1, 3)");
    EXPECT_EQ(built.entries[1]->nameDash(), "Dash:2 (2)");
    EXPECT_EQ(built.selectedEntry, 0);
    EXPECT_EQ(built.matchingNamedIndex, kNotFound);

    auto rectangle = addHatched(hatch);
    select({rectangle});
    showTab(CLVHatchPanel::DashTab);
    QComboBox *popup = palette->dashNameDashPopup();
    EXPECT_EQ(popup->itemText(0), "None");
    EXPECT_EQ(popup->itemText(2), "Dash:1 (1, 3)");
    EXPECT_EQ(popup->itemText(3), "Dash:2 (2)");
    EXPECT_TRUE(hatchPopupItemEnabled(popup, popup->findText("Save")));
    EXPECT_FALSE(hatchPopupItemEnabled(popup, popup->findText("Remove")));
}

// The copy differs from the first named pattern in phase and name and still matches it, so Save is
// off and Remove is on. With a single entry the title carries no entry number: "Dash (1)".
TEST_F(HatchPathDashes, AFamilyEqualToANamedPatternUpToThePhase)
{
    ASSERT_FALSE(namedDashPatterns().empty());
    CLVMutableDashPattern shifted(*namedDashPatterns().front());
    shifted.setPhaseDash(0.4);
    shifted.setNameDash(QString());
    const auto hatch = test::hatchOfFamilies({{{0, 8}, std::make_shared<const CLVDashPattern>(shifted)}});
    const HatchDashPopupEntries built = hatchDashTabEntries(hatch->pathsHatch(), 0, namedDashPatterns());
    EXPECT_EQ(built.matchingNamedIndex, 0);
    ASSERT_EQ(built.entries.size(), 1u);
    EXPECT_EQ(built.entries[0]->nameDash(), "Dash (1)");

    auto rectangle = addHatched(hatch);
    select({rectangle});
    showTab(CLVHatchPanel::DashTab);
    QComboBox *popup = palette->dashNameDashPopup();
    EXPECT_FALSE(hatchPopupItemEnabled(popup, popup->findText("Save")));
    EXPECT_TRUE(hatchPopupItemEnabled(popup, popup->findText("Remove")));

    // A named pattern chosen keeps the family's own phase.
    userStep([this] { palette->namedDashHatchAction(1); });
    const auto &dash = rectangle->graphicHatch()->pathsHatch().front()->dashPatternHatchPath();
    EXPECT_TRUE(dash->matchesPattern(*namedDashPatterns()[1], false));
    EXPECT_DOUBLE_EQ(dash->phaseDash(), 0.4);
    EXPECT_EQ(undo().undoActionName(), "Change Dash");
}

TEST_F(HatchPathDashes, ThePathsTabListsSolidFamiliesFirst)
{
    const auto hatch = test::hatchOfFamilies({{{0, 8}}, {{8, 0}, oddA}});
    auto rectangle = addHatched(hatch);
    select({rectangle});
    palette->inspectingPathHatch(1);
    showTab(CLVHatchPanel::PathsTab);
    QComboBox *popup = palette->pathsNameDashPopUp();
    EXPECT_EQ(popup->itemText(0), "None");
    EXPECT_TRUE(popup->itemText(1).isEmpty()); // the separator
    EXPECT_EQ(popup->itemText(2), "None");
    // The number is 2 though this is the one dashed family, because the solid family before it is
    // counted.
    EXPECT_EQ(popup->itemText(3), "Dash:2  (  7.50, 3.25 ) ");
    EXPECT_EQ(popup->currentIndex(), 3);
}

TEST_F(HatchPathDashes, TheValueTextShowsThePhaseInBrackets)
{
    const auto pattern = test::dashPatternOfLengths({10, 5, 2, 5}, true, 0.25);
    const auto points = [](double value) { return QString::number(value); };
    EXPECT_EQ(hatchDashValueText(*pattern, points), "[0.25] 10, 5, 2, 5");
    // With phase 0 the brackets go but the space after them stays; with dashing off the text is
    // null, not just empty.
    EXPECT_EQ(hatchDashValueText(*test::dashPatternOfLengths({4, 4}), points), " 4, 4");
    EXPECT_TRUE(hatchDashValueText(*test::dashPatternOfLengths({4, 4}, false), points).isNull());
}

TEST_F(HatchPathDashes, TheDashEditorEditsTheInspectedFamilyOnly)
{
    auto rectangle = addHatched(test::hatchOfFamilies({{{0, 8}, oddA}, {{8, 0}, oddB}}));
    select({rectangle});
    palette->inspectingPathHatch(1);
    EXPECT_EQ(palette->dashPanelTarget(), oddB);
    userStep([this] { palette->noneDashHatchAction(); });
    const auto &paths = rectangle->graphicHatch()->pathsHatch();
    EXPECT_FALSE(paths[1]->dashPatternHatchPath()->dash());
    EXPECT_TRUE(paths[0]->dashPatternHatchPath()->dash());
    EXPECT_EQ(undo().undoActionName(), "Hatch Dash Off");

    // With the hatch off nothing is edited.
    CLVMutableHatch off(*rectangle->graphicHatch());
    off.setOnHatch(false);
    // Set directly on the graphic and not through the palette, so the palette is synced by hand
    // before it is asked for its target.
    rectangle->setGraphicHatch(std::make_shared<const CLVHatch>(off));
    palette->syncPanel();
    EXPECT_EQ(palette->dashPanelTarget(), nullptr);
}

TEST_F(HatchPathDashes, SavingAndRemovingANamedPatternFromTheHatch)
{
    auto rectangle = addHatched(test::hatchOfFamilies({{{0, 8}, oddA}}));
    select({rectangle});
    // Saving takes two steps: this call notes what is to be saved and offers the names in use, and
    // addCurrentArrowShapeWithName then stores the pattern under the given name.
    palette->saveDashHatchAction();
    EXPECT_EQ(palette->saveCallHatch(), HatchSaveCall::NamedDash);
    EXPECT_EQ(palette->currentArrowNames(), namedDashNames());
    palette->addCurrentArrowShapeWithName("Odd");
    ASSERT_TRUE(namedDashNames().contains("Odd"));
    showTab(CLVHatchPanel::DashTab);
    EXPECT_EQ(palette->matchingInspectingDashNameIndex(), namedDashNames().indexOf("Odd"));
    // Remove takes no name: it acts on the named pattern that the inspected family matches, here
    // "Odd".
    palette->removeDashHatchAction();
    EXPECT_FALSE(namedDashNames().contains("Odd"));
}

} // namespace
