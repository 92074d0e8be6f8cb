// The text attribute tabs as the user drives them on the text page, and the label text page's
// twin set: when kerning is offered, the range stepper's wrapping and its undo, a size chosen in
// the size pop-up, the padding's least change, the default shadow a text without one shows, the
// shadow dial, and the sign of a stroke width.
#include "foundation/FontFamilyName.h"
#include "detailstextattributes/DetailsTextAttributesFixture.h"

#include "attributes/CLVShadow.h"
#include "ui/details/text/DetailsTextAttributeActions.h"
#include "ui/panels/CLVColorWell.h"

#include <QCheckBox>
#include <QDial>
#include <QFontDatabase>
#include <QMenu>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace velloran::test {
namespace {

// The tests build a text from runs of known size, then either select it and work a tab's controls
// or hand it straight to a tab set's load methods. Both tab sets belong to one drawer, so a change
// made through one can show in the other. Results are read from the text's runs or analyzed
// attributes and from the undo manager. The event group is closed between edits that should be
// separate undo steps, and before checking that nothing was recorded.
struct TextAttributeTabs : ::testing::Test, DetailsTextAttributesFixture {};

TEST_F(TextAttributeTabs, kerningNeedsOneCharacterOnTheTextPageAndTwoOnTheLabelTextPage)
{
    const auto text = addSelectedText({{"abc", 12}});
    // The attributes carry a font, so in the rows below the length of the range alone decides
    // whether kerning is enabled.
    const auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = dejaVuSans(12);
    const struct {
        DetailsTextAttributeTabs *tabs;
        const char *slider;
        const char *field;
        Index length;
        bool enabled;
    } rows[] = {
        {&textTabs(), "textKernSlider", "textKernTextField", 0, false},
        {&textTabs(), "textKernSlider", "textKernTextField", 1, true},
        {&labelTabs(), "lbTxtKernSlider", "lbTxtKernTextField", 1, false},
        {&labelTabs(), "lbTxtKernSlider", "lbTxtKernTextField", 2, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.slider) + " over " + std::to_string(row.length));
        row.tabs->loadFontDetails(*text, attributes, {0, row.length});
        EXPECT_EQ(control<QSlider>(*row.tabs, row.slider)->isEnabled(), row.enabled);
        EXPECT_EQ(control<QLineEdit>(*row.tabs, row.field)->isEnabled(), row.enabled);
    }
    // Without attributes nothing of the font can be changed, and the range reads 0.
    textTabs().loadFontDetails(*text, nullptr, {0, 3});
    // Three characters would be enough for kerning, but the null attributes win; the end reads 0
    // although the range passed in ends at 3.
    EXPECT_FALSE(control<QSlider>(textTabs(), "textKernSlider")->isEnabled());
    EXPECT_FALSE(control<QSpinBox>(textTabs(), "textPointSizeStepper")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(textTabs(), "textRangeEndTextField")->text(), "0");
}

TEST_F(TextAttributeTabs, theRangeStepperWrapsBothWaysAndUndoStepsBack)
{
    // Three runs of two characters start at 0, 2 and 4, which is where the start field's 4 for
    // index 2 comes from.
    const auto text = addSelectedText({{"ab", 12}, {"cd", 18}, {"ef", 24}});
    showTab(kFontTextTabId);
    ASSERT_EQ(text->nRangesCLVText(), 3);
    EXPECT_EQ(control<QLineEdit>(textTabs(), "textTotalNumberOfRangesTextField")->text(), "(3)");
    // The stepper helper closes the event group after its step, so each undo below takes back one
    // step. The index goes 0, 2, 0, 1, and the two undos return it to 0 and then 2.
    stepper("textRangeStepper", -1);
    EXPECT_EQ(text->inspectingRangeIndex(), 2) << "below the first comes the last";
    EXPECT_EQ(undoManager().undoActionName(), "Change Text Inspecting Range");
    EXPECT_EQ(control<QLineEdit>(textTabs(), "textRangeStartTextField")->text(), "4");
    stepper("textRangeStepper", 1);
    EXPECT_EQ(text->inspectingRangeIndex(), 0) << "past the last comes the first";
    stepper("textRangeStepper", 1);
    EXPECT_EQ(text->inspectingRangeIndex(), 1);
    undo();
    EXPECT_EQ(text->inspectingRangeIndex(), 0);
    undo();
    EXPECT_EQ(text->inspectingRangeIndex(), 2);
    undoManager().redo();
    EXPECT_EQ(text->inspectingRangeIndex(), 0);
}

TEST_F(TextAttributeTabs, aSizeChosenInThePopUpStepsTheInspectedRunByTheDifference)
{
    const auto text = addSelectedText({{"abc", 12}});
    showTab(kFontTextTabId);
    auto *sizes = control<QToolButton>(textTabs(), "textPointSizePopupButton");
    ASSERT_NE(sizes->menu(), nullptr);
    QAction *fourteen = nullptr;
    for (QAction *item : sizes->menu()->actions())
        if (item->text() == QLatin1String("14"))
            fourteen = item;
    ASSERT_NE(fourteen, nullptr);
    // What the pop-up reports when the user picks the item from its open menu.
    Q_EMIT sizes->triggered(fourteen);
    EXPECT_DOUBLE_EQ(fontSize(*text, 0), 14);
    // The difference is 14 - 12 = 2, and its sign picks the name of the step.
    EXPECT_EQ(undoManager().undoActionName(), "Larger Text Size");
    undo();
    EXPECT_DOUBLE_EQ(fontSize(*text, 0), 12);

    // The action takes the size wanted, not the change: from the 12 restored by undo, 9 is a
    // difference of -3 and so counts as Smaller.
    textPointSizeStepperAction(drawer(), 9);
    EXPECT_DOUBLE_EQ(fontSize(*text, 0), 9);
    EXPECT_EQ(undoManager().undoActionName(), "Smaller Text Size");
}

TEST_F(TextAttributeTabs, aPaddingChangeOfNoMoreThanAHundredthsStepIsIgnored)
{
    const auto text = addSelectedText({{"abc", 12}});
    showTab(kFontTextTabId);
    const double padding = text->lineFragmentPadding();
    // The two typed values lie on either side of the least change that counts: 0.04 is dropped
    // without a step, and 0.06 is stored in full.
    typeInto(textTabs(), "textPaddingTextField", QString::number(padding + 0.04));
    // With the group closed first, a step still being collected would be seen by canUndo.
    undoManager().closeEventGroup();
    EXPECT_DOUBLE_EQ(text->lineFragmentPadding(), padding);
    EXPECT_FALSE(undoManager().canUndo());
    typeInto(textTabs(), "textPaddingTextField", QString::number(padding + 0.06));
    EXPECT_NEAR(text->lineFragmentPadding(), padding + 0.06, 1e-12);
    EXPECT_EQ(undoManager().undoActionName(), "Change Text Padding");
    undo();
    EXPECT_DOUBLE_EQ(text->lineFragmentPadding(), padding);
}

TEST_F(TextAttributeTabs, aTextWithoutShadowShowsTheDefaultShadowGreyed)
{
    addSelectedText({{"abc", 12}});
    showTab(kShadowTextTabId);
    EXPECT_EQ(control<QLineEdit>(textTabs(), "textShadowAngleTextField")->text(), "315");
    EXPECT_EQ(control<QLineEdit>(textTabs(), "textShadowOffsetTextField")->text(), "4");
    EXPECT_EQ(control<QLineEdit>(textTabs(), "textShadowBlurTextField")->text(), "2.4");
    auto *dial = control<QDial>(textTabs(), "textShadowAngleSlider");
    // The dial runs against the shown angle with a quarter turn between them: dial = 90 - angle,
    // wrapped into one turn. So 315 gives -225, which is 135, and in the next test a dial value of
    // 90 gives angle 0.
    EXPECT_EQ(dial->value(), 135);
    EXPECT_FALSE(dial->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(textTabs(), "textShadowCheckBox")->isChecked());
}

TEST_F(TextAttributeTabs, checkingTheShadowGivesTheDefaultShadowAndTheDialTurnsItOnBothPages)
{
    const auto text = addSelectedText({{"abc", 12}});
    showTab(kShadowTextTabId);
    control<QCheckBox>(textTabs(), "textShadowCheckBox")->click();
    ASSERT_TRUE(text->analyzedAttributes()->shadow);
    const CLVShadow &shadow = *text->analyzedAttributes()->shadow;
    EXPECT_TRUE(shadow.shadowOn());
    EXPECT_DOUBLE_EQ(shadow.shadowDrop(), 4);
    EXPECT_DOUBLE_EQ(shadow.shadowAngleDegrees(), 315);
    EXPECT_NEAR(shadow.shadowBlurRadius(), 2.4, 1e-9) << "the shown blur is what is applied";
    EXPECT_EQ(undoManager().undoActionName(), "Text Shadow");
    // Ends the step that added the shadow. Otherwise the dial's change could join it, and the undo
    // below would take the shadow away instead of returning the angle to 315.
    undoManager().closeEventGroup();

    control<QDial>(textTabs(), "textShadowAngleSlider")->setValue(90);
    EXPECT_EQ(control<QLineEdit>(textTabs(), "textShadowAngleTextField")->text(), "0");
    EXPECT_EQ(control<QLineEdit>(labelTabs(), "lbTxtShadowAngleTextField")->text(), "0");
    EXPECT_DOUBLE_EQ(text->analyzedAttributes()->shadow->shadowAngleDegrees(), 0);
    EXPECT_EQ(undoManager().undoActionName(), "Change Text Shadow Angle");
    undo();
    EXPECT_DOUBLE_EQ(text->analyzedAttributes()->shadow->shadowAngleDegrees(), 315);
}

TEST_F(TextAttributeTabs, aStrokedTextTakesTheWidthNegatedBySendingPageStyle)
{
    const auto stroked = addSelectedText({{"abc", 12}});
    // A stroked text holds a negative width, which the style tab shows as Stroke. Widths typed
    // under that style are stored negated: 2 becomes -2 and, on the label text page, 5 becomes -5.
    stroked->textStrokeWidthWithUndo(-3);
    undoManager().removeAllActions();
    showTab(kStyleTextTabId);
    ASSERT_EQ(textTabs().bodyBorderStyleTitle(), "Stroke");
    typeInto(textTabs(), "textStrokeWidthTextField", QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(stroked->analyzedAttributes()->strokeWidth, -2);
    EXPECT_EQ(undoManager().undoActionName(), "Change Text Stroke");
    undoManager().closeEventGroup();

    // The label text page decides by its own pop-up, whatever the text page loaded last.
    const auto plain = makeText({{"xyz", 12}});
    // The plain text is not added to the drawing; it just sets the text page's pop-up to Normal,
    // the opposite of what the label text page loads next. If the label field looked at the wrong
    // pop-up, 5 would keep its sign.
    textTabs().loadStyleDetails(*plain);
    ASSERT_EQ(textTabs().bodyBorderStyleTitle(), "Normal");
    labelTabs().loadStyleDetails(*stroked);
    ASSERT_EQ(labelTabs().bodyBorderStyleTitle(), "Stroke");
    typeInto(labelTabs(), "lbTxtStrokeWidthTextField", QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(stroked->analyzedAttributes()->strokeWidth, -5);
}

TEST_F(TextAttributeTabs, theColourWellsAnswerOnlyWhileTheDrawerIsOpen)
{
    addSelectedText({{"abc", 12}});
    showTab(kStyleTextTabId);
    auto *well = control<CLVColorWell>(textTabs(), "textBodyColorWell");
    ASSERT_TRUE(well->isEnabled());
    well->activate(true);
    ASSERT_TRUE(well->isActive());
    EXPECT_EQ(drawer().activeColorWell(), well);
    drawer().clvCloseDrawer();
    // Pending events run before the sync, so the sync meets a drawer whose closing has been
    // handled.
    QApplication::processEvents();
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(drawer().activeColorWell(), nullptr);
    EXPECT_FALSE(well->isActive()) << "a closed drawer lets go of the colour panel";
}

TEST_F(TextAttributeTabs, theWellsFollowTheWindowsKeyStateWhileATextIsInFocus)
{
    addSelectedText({{"abc", 12}});
    showTab(kStyleTextTabId);
    ASSERT_TRUE(textTabs().observesWindowKeyState());
    EXPECT_TRUE(drawer().gDetailsOptions() & kDetailsTextWellsObserveKey);
    QWindow *host = controller->window()->windowHandle();
    ASSERT_NE(host, nullptr);
    auto *well = control<CLVColorWell>(textTabs(), "textShadowColorWell");
    // The passes first put the well into one key state, true and then false. Whatever the window's
    // real state is, one pass starts with the well wrong, so the signal must correct it for both
    // to succeed.
    for (const bool key : {false, true}) {
        key ? well->hostPanelResignedKey() : well->hostPanelBecameKey();
        Q_EMIT host->activeChanged();
        EXPECT_EQ(well->hostPanelIsKey(), host->isActive());
    }
    // Another kind in focus: the wells stop following.
    select({rects.front()});
    EXPECT_FALSE(textTabs().observesWindowKeyState());
    EXPECT_FALSE(drawer().gDetailsOptions() & kDetailsTextWellsObserveKey);
}

TEST_F(TextAttributeTabs, aFamilyChosenChangesTheInspectedRunAsOneStep)
{
    const QStringList families = QFontDatabase::families();
    // Takes the first installed family other than DejaVu Sans, because choosing the current one
    // would show no change.
    const auto other = std::find_if(families.begin(), families.end(),
                                    [](const QString &family) { return family != dejaVuSansFamily(); });
    ASSERT_NE(other, families.end());
    // The inspected run comes first, and the second is there to show whether the change spread
    // beyond it.
    const auto text = addSelectedText({{"ab", 12}, {"cd", 18}});
    textFontFamilyPopupAction(drawer(), *other);
    // The family's name, without a foundry tag the menu may show it with.
    EXPECT_EQ(text->clvAttributedContents().runs.at(0).attributes->font->family(), fontFamilyWithoutFoundry(*other));
    EXPECT_EQ(text->clvAttributedContents().runs.back().attributes->font->family(), dejaVuSansFamily())
        << "only the inspected run";
    EXPECT_EQ(undoManager().undoActionName(), "Change Text Font");
    undo();
    EXPECT_EQ(text->clvAttributedContents().runs.at(0).attributes->font->family(), dejaVuSansFamily());
}

} // namespace
} // namespace velloran::test
