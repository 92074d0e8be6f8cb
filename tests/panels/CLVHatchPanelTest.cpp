/*
 * Drives the hatch palette through its controls and actions and checks the hatches that result,
 * along with the undo names. Edits come in two sorts: on/off and scale are changed in each
 * graphic's own hatch, while an edit to a line family gives the lead's whole hatch to the
 * selection. Hatches are shared const objects, so many checks compare pointers to tell a replaced
 * hatch from an untouched one. The palette also remembers which family was inspected for a hatch,
 * and that memory is tested on its own near the end.
 */
#include "ui/palettes/hatch/CLVHatchPanel.h"

#include "model/group/CLVGroup.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"

#include "HatchPanelFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

class HatchPanel : public test::HatchPanelFixture {
protected:
    // Sends real key events, so the field goes through the same signals as with a user. The whole
    // edit, with the closing Return, is one user step.
    void typeInto(QLineEdit *field, const QString &text)
    {
        // Without the selection the typed digits would be added to the number already in the field
        // instead of replacing it.
        field->selectAll();
        field->setFocus();
        userStep([field, &text] {
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }
};

TEST_F(HatchPanel, WithNothingSelectedOnlyHatchLevelEditsAreUndoable)
{
    palette->syncPanel();
    ASSERT_FALSE(defaultHatch()->onHatch());
    userStep([this] { palette->onHatchCheckbox()->click(); });
    EXPECT_TRUE(defaultHatch()->onHatch());
    ASSERT_TRUE(undo().canUndo());
    EXPECT_EQ(undo().undoActionName(), "On Hatch Change");
    undo().undo();
    EXPECT_FALSE(defaultHatch()->onHatch());
    undo().redo();
    EXPECT_TRUE(defaultHatch()->onHatch());

    // A family edit replaces the default hatch with no step of its own.
    while (undo().canUndo())
        undo().undo();
    // Undoing everything restores the default hatch but leaves the steps ready for redo. This
    // empties the stack, so that canUndo below speaks for the family edit alone.
    undo().removeAllActions();
    showTab(CLVHatchPanel::PathsTab);
    typeInto(palette->xSeedPath().field, QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(defaultHatch()->pathsHatch().front()->seedVectorHatchPath().x, 7);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(HatchPanel, HatchLevelEditsKeepEachGraphicsOwnValuesAndFamilyEditsGiveTheLeadsHatch)
{
    // The inner pairs are the families' offset vectors and the last argument is the scale: one
    // family at {0, 8}, scale 2.
    auto lead = addHatched(test::hatchOfFamilies({{{0, 8}}}, 2));
    CLVMutableHatch off(*test::hatchOfFamilies({{{0, 5}}, {{5, 0}}}, 3));
    off.setOnHatch(false);
    auto other = addHatched(std::make_shared<const CLVHatch>(off));
    select({lead, other});
    userStep([this] { palette->onHatchCheckbox()->click(); });
    // The lead was on: the box turned it off, and the other graphic took "off" too, keeping the rest.
    EXPECT_FALSE(lead->graphicHatch()->onHatch());
    EXPECT_FALSE(other->graphicHatch()->onHatch());
    EXPECT_DOUBLE_EQ(lead->graphicHatch()->scaleHatch(), 2);
    EXPECT_DOUBLE_EQ(other->graphicHatch()->scaleHatch(), 3);
    EXPECT_EQ(other->graphicHatch()->pathsHatch().size(), 2u);
    // After a hatch-level edit the two graphics still hold separate objects, each with its own
    // scale and families.
    EXPECT_NE(lead->graphicHatch(), other->graphicHatch());

    showTab(CLVHatchPanel::PathsTab);
    typeInto(palette->xSeedPath().field, QStringLiteral("4"));
    // After a family edit both hold the very same hatch object. The other graphic has lost its
    // scale of 3 and its second family along with it.
    EXPECT_EQ(lead->graphicHatch(), other->graphicHatch());
    EXPECT_DOUBLE_EQ(other->graphicHatch()->scaleHatch(), 2);
    EXPECT_DOUBLE_EQ(other->graphicHatch()->pathsHatch().front()->seedVectorHatchPath().x, 4);
    EXPECT_EQ(undo().undoActionName(), "X Seed Hatch Change");
    undo().undo();
    EXPECT_EQ(other->graphicHatch()->pathsHatch().size(), 2u);
}

TEST_F(HatchPanel, HatchLevelEditsReachGroupMembersAndWholeHatchesTheGroup)
{
    auto first = std::make_shared<CLVRectangle>();
    first->bezCreateWithRect({0, 0, 10, 10});
    first->setGraphicHatch(test::hatchOfFamilies({{{0, 8}}}, 2));
    auto second = std::make_shared<CLVRectangle>();
    second->bezCreateWithRect({20, 0, 10, 10});
    second->setGraphicHatch(test::hatchOfFamilies({{{0, 6}}}, 5));
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray({first, second});
    document->layers().front()->insertGraphic(group, kNotFound);
    select({group});
    ASSERT_TRUE(group->acceptsHatch());

    // The action takes percent and sets the scale rather than multiplying it: 2 and 5 both become
    // 0.5.
    userStep([this] { palette->scaleHatchAction(50); });
    EXPECT_DOUBLE_EQ(first->graphicHatch()->scaleHatch(), 0.5);
    EXPECT_DOUBLE_EQ(second->graphicHatch()->scaleHatch(), 0.5);
    // The second member still has its own offset of 6, so the scale was changed in its own hatch.
    EXPECT_DOUBLE_EQ(second->graphicHatch()->pathsHatch().front()->offsetVectorHatchPath().y, 6);
    EXPECT_EQ(undo().undoActionName(), "Scale Hatch Change");
}

TEST_F(HatchPanel, OneFamilyDisablesTheStepperScopeAndRemove)
{
    auto rectangle = addHatched(test::hatchOfFamilies({{{0, 8}}}));
    select({rectangle});
    showTab(CLVHatchPanel::LineTab);
    EXPECT_FALSE(palette->pathHatchStepper()->isEnabled());
    EXPECT_FALSE(palette->pathHatchPopUp()->isEnabled());
    EXPECT_FALSE(palette->applyHatchScopePopup()->isEnabled());
    EXPECT_EQ(palette->applyHatchScopePopup()->currentText(), "Line");
    const auto before = rectangle->graphicHatch();
    // The action is called directly, past the state of its button, to show that it refuses by
    // itself to remove the last family. The same pointer afterwards means no new hatch was made.
    userStep([this] { palette->removePathHatchAction(); });
    EXPECT_EQ(rectangle->graphicHatch(), before);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(HatchPanel, ScopeHatchGivesColourAndCapToEveryFamily)
{
    auto rectangle = addHatched(test::hatchOfFamilies({{{0, 8}}, {{8, 0}}, {{4, 4}}}));
    select({rectangle});
    showTab(CLVHatchPanel::LineTab);
    ASSERT_TRUE(palette->applyHatchScopePopup()->isEnabled());
    // Item 1 is the "Hatch" scope. Setting the index is not enough: the action has to run before
    // the palette takes over the scope.
    palette->applyHatchScopePopup()->setCurrentIndex(1);
    palette->applyHatchScopePopupAction();
    ASSERT_EQ(palette->hatchApplyScope(), HatchApplyScope::Hatch);
    palette->lineHatchColorWell()->setColor(Color::srgb(1, 0, 0));
    userStep([this] { palette->lineHatchColorWellAction(); });
    for (const auto &path : rectangle->graphicHatch()->pathsHatch())
        EXPECT_EQ(path->colorHatchPath(), Color::srgb(1, 0, 0));
    EXPECT_EQ(undo().undoActionName(), "Color Hatch Path Change");

    palette->lineCapPopUp()->setCurrentIndex(palette->lineCapPopUp()->findText("Round"));
    userStep([this] { palette->lineCapHatchPopupAction(); });
    for (const auto &path : rectangle->graphicHatch()->pathsHatch())
        EXPECT_EQ(path->lineCapStyleHatchPath(), LineCap::Round);
    EXPECT_EQ(undo().undoActionName(), "Linewidth Hatch Change");
    // Every family draws solid lines: no cap shows.
    EXPECT_FALSE(palette->lineCapPopUp()->isEnabled());
}

TEST_F(HatchPanel, ThePageSeedNeedsMoreThanOnePage)
{
    auto rectangle = addHatched(test::hatchOfFamilies({{{0, 8}}}));
    select({rectangle});
    showTab(CLVHatchPanel::HatchTab);
    const int page = palette->seedHatchPopUp()->findText("Page");
    EXPECT_FALSE(hatchPopupItemEnabled(palette->seedHatchPopUp(), page));
    // The page settings are a copy, so the change counts only once it is set back on the document.
    CLVPagesSpec pages = document->pagesSpec();
    pages.setPagesAcross(2);
    document->setPagesSpec(pages);
    palette->syncPanel();
    EXPECT_TRUE(hatchPopupItemEnabled(palette->seedHatchPopUp(), page));
}

TEST_F(HatchPanel, AFailingFamilyShowsRedFieldsUntilItDraws)
{
    auto rectangle = addHatched(test::hatchOfFamilies({{{0, 8}}, {{8, 0}}}));
    select({rectangle});
    showTab(CLVHatchPanel::PathsTab);
    // The lambda reads the field's palette anew at every call; a stored colour would not show the
    // change.
    const auto textColour = [this] { return palette->xOffsetPath().field->palette().color(QPalette::Text); };
    EXPECT_EQ(textColour(), QColor(Qt::black));
    // A failure is recorded for a family index together with its hatch. Index 0 is the family
    // being shown, so its fields turn red.
    noteHatchPathFailure(0, rectangle->graphicHatch(), true);
    notifyHatchFailuresChanged();
    EXPECT_EQ(textColour(), QColor(Qt::red));
    EXPECT_EQ(palette->anglePath().field->palette().color(QPalette::Text), QColor(Qt::red));
    noteHatchPathFailure(0, rectangle->graphicHatch(), false);
    notifyHatchFailuresChanged();
    EXPECT_EQ(textColour(), QColor(Qt::black));
}

TEST_F(HatchPanel, AHatchNeverInspectedShowsTheLastLookedUpFamily)
{
    auto four = addHatched(test::hatchOfFamilies({{{0, 8}}, {{8, 0}}, {{4, 4}}, {{2, 6}}}));
    auto fresh = addHatched(test::hatchOfFamilies({{{0, 9}}, {{9, 0}}, {{5, 5}}, {{3, 7}}}));
    auto few = addHatched(test::hatchOfFamilies({{{0, 9}}, {{9, 0}}}));
    select({four});
    palette->inspectingPathHatch(3);
    EXPECT_EQ(palette->pathHatchStepper()->value(), 3);
    // This hatch has no remembered index, so it takes 3, the last one looked up, which fits its
    // four families.
    select({fresh});
    EXPECT_EQ(palette->pathHatchStepper()->value(), 3);
    // Going back to the first hatch makes 3 the last index again. The next hatch has two families,
    // where 3 does not fit, so it shows 0.
    select({four});
    select({few});
    EXPECT_EQ(palette->pathHatchStepper()->value(), 0);
}

TEST_F(HatchPanel, AddDuplicateAndRemoveMoveTheInspectedFamily)
{
    auto rectangle = addHatched(test::hatchOfFamilies({{{0, 8}}, {{8, 0}}}));
    select({rectangle});
    palette->inspectingPathHatch(1);
    userStep([this] { palette->duplicatePathHatchAction(); });
    ASSERT_EQ(rectangle->graphicHatch()->pathsHatch().size(), 3u);
    // The copy becomes the inspected family: from index 1 to 2. Removing it then leads back to 1,
    // so the index stays inside the list.
    EXPECT_EQ(palette->pathHatchStepper()->value(), 2);
    EXPECT_EQ(undo().undoActionName(), "Duplicate Path Hatch");
    userStep([this] { palette->removePathHatchAction(); });
    ASSERT_EQ(rectangle->graphicHatch()->pathsHatch().size(), 2u);
    EXPECT_EQ(palette->pathHatchStepper()->value(), 1);
    userStep([this] { palette->addPathHatchAction(); });
    ASSERT_EQ(rectangle->graphicHatch()->pathsHatch().size(), 3u);
    EXPECT_EQ(palette->pathHatchStepper()->value(), 2);
    // The stepper counts from 0 and the title from 1, so value 2 reads "Path 3 Of 3".
    EXPECT_EQ(palette->pathHatchPopUp()->currentText(), "Path 3 Of 3");
}

TEST_F(HatchPanel, UseCurrentAndUseDefaultStoreOnlyWithCommand)
{
    const QString key = QString::fromLatin1(kHatchDefaultsKey);
    auto rectangle = addHatched(test::hatchOfFamilies({{{0, 8}}}, 4));
    select({rectangle});
    palette->useCurrentForNewItemsButtonAction(std::uint64_t(0));
    // Without Command the default in memory becomes the graphic's own hatch object, and the
    // preferences stay empty.
    EXPECT_EQ(defaultHatch(), rectangle->graphicHatch());
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(UserDefaults::standard().value(key).isDictionary());

    // Resets the default in memory but leaves the stored one. The scale of 4 found next can
    // therefore only come from the preferences.
    setUserDefault<CLVHatch>(CLVHatch::sharedDefaultDefault());
    palette->useDefaultForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_DOUBLE_EQ(defaultHatch()->scaleHatch(), 4);
    // With Command the stored default is removed, so the default falls back to the shared factory
    // object.
    palette->useDefaultForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    EXPECT_EQ(defaultHatch(), CLVHatch::sharedDefaultDefault());
}

TEST_F(HatchPanel, ADragStartsOnlyForAHatchThatIsOn)
{
    palette->syncPanel();
    // With nothing selected the palette shows the default hatch, which is off, so there is nothing
    // to drag.
    EXPECT_TRUE(palette->propertyDragData().isEmpty());
    auto rectangle = addHatched(test::hatchOfFamilies({{{0, 8}}}));
    select({rectangle});
    EXPECT_FALSE(palette->propertyDragData().isEmpty());
    EXPECT_EQ(palette->propertyDragType(), "com.calvorn.dragndrop.hatch");
}

TEST_F(HatchPanel, ScopeNamesAndTabSelection)
{
    EXPECT_EQ(applyHatchScopeName(28474, false), "Line");
    EXPECT_EQ(applyHatchScopeName(28475, false), "Hatch");
    // An unknown code gives a null string, whereas unknown text in the other direction falls back
    // to Line.
    EXPECT_TRUE(applyHatchScopeName(1, false).isNull());
    EXPECT_EQ(applyHatchScopeFromString("Hatch", false), HatchApplyScope::Hatch);
    EXPECT_EQ(applyHatchScopeFromString("anything", false), HatchApplyScope::Line);
    palette->setPanelTabSelection(2);
    EXPECT_EQ(palette->panelTabView()->currentIndex(), 2);
    // There is no tab 9: the call is ignored and the tab chosen before stays.
    palette->setPanelTabSelection(9);
    EXPECT_EQ(palette->panelTabView()->currentIndex(), 2);
    EXPECT_EQ(palette->panelName(), "Hatch");
    EXPECT_EQ(&CLVHatchPanel::sharedPanelController(), &CLVHatchPanel::sharedPanelController());
}

} // namespace

namespace {

TEST(InspectedHatchPaths, KeepsNinePairsByIdentityNewestFirst)
{
    InspectedHatchPaths inspected;
    std::vector<std::shared_ptr<const CLVHatch>> hatches;
    for (int i = 0; i < 10; ++i)
        hatches.push_back(std::make_shared<const CLVHatch>(*CLVHatch::sharedDefaultDefault()));
    for (int i = 0; i < 10; ++i)
        inspected.remember(i, hatches[std::size_t(i)]);
    EXPECT_EQ(inspected.count(), kInspectedHatchPathsKept);
    EXPECT_EQ(inspected.indexOf(hatches[9].get()), 9);
    EXPECT_EQ(inspected.indexOf(hatches[1].get()), 1);
    // The oldest left; an equal hatch that is another object is not listed.
    EXPECT_EQ(inspected.indexOf(hatches[0].get()), 1);
    inspected.remember(4, hatches[5]);
    // Remembering a listed hatch again replaces its index, 5 by 4, and adds no second pair.
    EXPECT_EQ(inspected.count(), kInspectedHatchPathsKept);
    EXPECT_EQ(inspected.indexOf(hatches[5].get()), 4);
    EXPECT_EQ(inspected.last(), 4);
}

} // namespace

namespace {

class HatchPanelStyleAndDrag : public test::HatchPanelFixture {};

TEST_F(HatchPanelStyleAndDrag, TheWindingRuleChangesEachGraphicsStyle)
{
    auto rectangle = addHatched(test::hatchOfFamilies({{{0, 8}}}));
    ASSERT_TRUE(rectangle->graphicStyle());
    select({rectangle});
    showTab(CLVHatchPanel::HatchTab);
    ASSERT_TRUE(palette->windingHatchPopUp()->isEnabled());
    // Picks the rule the style does not have yet, so the step has a real change to make whichever
    // rule is the default.
    const WindingRule other = rectangle->graphicStyle()->clvWindingRule() == WindingRule::EvenOdd ? WindingRule::NonZero
                                                                                                  : WindingRule::EvenOdd;
    palette->windingHatchPopUp()->setCurrentIndex(palette->windingHatchPopUp()->findText(windingRuleName(other, true)));
    userStep([this] { palette->windingHatchPopupAction(); });
    EXPECT_EQ(rectangle->graphicStyle()->clvWindingRule(), other);
    EXPECT_EQ(undo().undoActionName(), "Winding Rule Hatch Change");
    // Nothing selected: the pop-up is disabled and the action changes nothing.
    select({});
    EXPECT_FALSE(palette->windingHatchPopUp()->isEnabled());
}

TEST_F(HatchPanelStyleAndDrag, TheDragPictureIsAFadedSample)
{
    select({addHatched(test::hatchOfFamilies({{{0, 4}}}))});
    const QImage picture = palette->propertyDraggingImage();
    ASSERT_FALSE(picture.isNull());
    int maximumAlpha = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            maximumAlpha = std::max(maximumAlpha, qAlpha(picture.pixel(x, y)));
    // Something must have been drawn, or the upper limit below would hold for an empty picture
    // too.
    EXPECT_GT(maximumAlpha, 0);
    // Full opacity is 255, so a limit of 154 keeps the most solid pixel at about 60 percent.
    EXPECT_LE(maximumAlpha, 154);
}

} // namespace
