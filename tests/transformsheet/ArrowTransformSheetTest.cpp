// The arrows palette as the transform sheet's host: the sheet opened on a custom shape or on the
// along shape's sequence, each change a page edit of the selection named by the sheet, Cancel as
// one more step, and the refusals; and the compact form of the palette.
#include "../arrowspalette/ArrowPanelFixture.h"

#include "attributes/CLVAlongArrowShape.h"
#include "foundation/WordCodes.h"
#include "support/RecordedPaletteForms.h"
#include "support/widgets/PanelServicesFakes.h"
#include "ui/palettes/arrows/ArrowMenuButton.h"
#include "ui/palettes/arrows/CLVArrowMini.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/transform/CLVTransformPanel.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// The triangle's tip lies at the origin and its body reaches 4 units along x, mirrored about the x
// axis. Both custom shapes below use it, so a difference between them in a test comes from their
// transforms and not from the outline.
BezierPath triangleOutline()
{
    BezierPath outline;
    outline.moveTo({0, 0});
    outline.lineTo({4, 2});
    outline.lineTo({4, -2});
    outline.closePath();
    return outline;
}

// A solid end head replaced by a custom end shape, and a shape repeated along.
std::shared_ptr<const CLVArrow> customArrow()
{
    // The end shape gets no transform, so transformOr reads it as identity, while the along shape
    // starts at half scale. With different starting values, a change that lands on the wrong shape
    // shows up.
    return arrowWith([](CLVMutableArrow &arrow) {
        arrow.setArrowAtBackEnd(true);
        CLVArrowShape end(triangleOutline(), QString(), false);
        end.setOnArrowShape(true);
        // A reference vector other than zero lets a test see that scaling the shape leaves the
        // vector alone.
        end.setReferenceVector({2, 0});
        arrow.setEndArrowShape(end);
        CLVAlongArrowShape along{CLVArrowShape(triangleOutline(), QString(), false)};
        along.setOnArrowShape(true);
        along.setArrowShapeTransform(AffineTransform::scaling(0.5, 0.5));
        arrow.setAlongArrowShape(along);
    });
}

// A shape without a stored transform compares equal to one that stores identity, so the checks
// hold whichever of the two the model has after Cancel or undo.
AffineTransform transformOr(const std::optional<AffineTransform> &transform)
{
    return transform.value_or(AffineTransform::identity());
}

// Common base for the tests of the full and the compact palette: it supplies the arrow defaults
// and puts a counter behind the palette's beep. Names from the base need explicit qualification
// here, because the base depends on the template parameter.
template <typename Palette>
class ArrowPaletteOverDrawing : public PaletteOverDrawing<Palette, CLVArrow> {
protected:
    ArrowPaletteOverDrawing() : PaletteOverDrawing<Palette, CLVArrow>(kArrowDefaultsKey, setUserDefault<CLVArrow>) {}
    CLVPanelServices paletteServices() override { return test::countingBeeps(beeps); }
    void TearDown() override
    {
        PaletteOverDrawing<Palette, CLVArrow>::TearDown();
    }
    // Starts at 0 for each test, as googletest builds a new fixture object every time; within one
    // test it adds up.
    int beeps = 0;
};

class ArrowTransformSheetTest : public ArrowPaletteOverDrawing<CLVArrowPanel> {
protected:
    // The custom-shape tab with the page shown.
    void showShapePage(int page)
    {
        // The pages by index, as the tests use them: 0 start, 1 along, 2 end, 3 working. ASSERT_NE
        // needs a function returning void, so the helper hands nothing back.
        palette->setPanelTabSelection(kArrowPanelShapeTab);
        auto *pages = palette->shapeViewTabView();
        ASSERT_NE(pages, nullptr);
        pages->setCurrentIndex(page);
        // Runs the pending panel updates now, so that the enabled states read next belong to the
        // page just chosen.
        syncManager().flush();
    }
};

// Follows the end shape's transform through three steps: identity, scaled to (2, 2), flipped to
// (-2, 2), and identity again by Cancel. Undo then walks the same values backwards.
TEST_F(ArrowTransformSheetTest, theEndShapesSheetChangesItsTransformAndCancelIsOneMoreStep)
{
    auto path = addPath(customArrow());
    showSelection({path});
    showShapePage(2);
    ASSERT_TRUE(palette->transformSheetButton()->isEnabled());
    ASSERT_TRUE(palette->transformSheetItem()->isEnabled());
    EXPECT_FALSE(palette->sequenceSheetItem()->isEnabled()) << "the sequence belongs to the along page";
    palette->transformSheetItem()->trigger();
    CLVTransformPanel *sheet = palette->transformPanel();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->parentWidget(), palette->window());
    EXPECT_FALSE(palette->runningSequenceTransform());
    EXPECT_FALSE(sheet->fineSliderLimits());
    EXPECT_TRUE(sheet->enableAlong());

    // 200 is a percentage and becomes the factor 2 on both axes. Each sheet action runs in its own
    // userStep, which the count of undos further down relies on.
    userStep([&] { sheet->scaleTransformAction(200); });
    EXPECT_EQ(transformOr(path->arrow()->endArrowShape()->arrowShapeTransform()), AffineTransform::scaling(2, 2));
    // Still (2, 0) and not (4, 0): the factor goes into the shape's transform alone.
    EXPECT_EQ(path->arrow()->endArrowShape()->referenceVector(), Point(2, 0));
    EXPECT_EQ(transformOr(path->arrow()->alongArrowShape()->arrowShapeTransform()), AffineTransform::scaling(0.5, 0.5))
        << "only the page's shape changes";
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow Size"));
    userStep([&] { sheet->flipTransformAction(); });
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Flip Arrow"));

    // Cancel writes the opening transform back as a new edit instead of unwinding the earlier
    // ones, so the scaling and the flip stay on the undo stack.
    userStep([&] { QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton); });
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(transformOr(path->arrow()->endArrowShape()->arrowShapeTransform()), AffineTransform::identity());
    // Takes back the Cancel itself, which brings back the doubled and flipped shape.
    undo().undo();
    EXPECT_EQ(transformOr(path->arrow()->endArrowShape()->arrowShapeTransform()), AffineTransform::scaling(-2, 2));
    // One undo for the flip, giving (2, 2), and one for the scaling, giving identity.
    undo().undo();
    undo().undo();
    EXPECT_EQ(transformOr(path->arrow()->endArrowShape()->arrowShapeTransform()), AffineTransform::identity());

    // The sheet is kept for the next run.
    palette->transformSheetItem()->trigger();
    EXPECT_EQ(palette->transformPanel(), sheet);
    sheet->doneTransformPanelAction();
}

TEST_F(ArrowTransformSheetTest, theSequenceSheetChangesOnlyTheAlongShapesSequence)
{
    auto path = addPath(customArrow());
    showSelection({path});
    // Starts on the start page on purpose, so that the move to page 1 must come from
    // sequenceCustomAction.
    showShapePage(0);
    palette->sequenceCustomAction();
    EXPECT_EQ(palette->shapeViewTabView()->currentIndex(), 1)
        << "the along page is shown for the sequence";
    CLVTransformPanel *sheet = palette->transformPanel();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(palette->runningSequenceTransform());
    EXPECT_TRUE(sheet->fineSliderLimits());
    userStep([&] { sheet->alongTransformAction(7); });
    // Read after the edit: the path holds its arrow as const, so a change arrives as another
    // arrow. For the same reason the checks after the next edit go through path again.
    const CLVAlongArrowShape &along = *path->arrow()->alongArrowShape();
    EXPECT_EQ(transformOr(along.sequenceAlongTransform()), AffineTransform::translation(7, 0));
    EXPECT_EQ(transformOr(along.arrowShapeTransform()), AffineTransform::scaling(0.5, 0.5));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow Along"));
    sheet->doneTransformPanelAction();

    // The shape transform of the same page afterwards.
    palette->transformCustomAction();
    EXPECT_FALSE(palette->runningSequenceTransform());
    // The reused sheet loads the shape's own half scaling and carries nothing over from the
    // sequence run, whose shift was 7.
    EXPECT_EQ(sheet->transformTransform(), AffineTransform::scaling(0.5, 0.5));
    // Off moves across the line, so 3 lands in tY, whereas along put its 7 in x. The sequence must
    // keep that 7.
    userStep([&] { sheet->offTransformAction(3); });
    EXPECT_EQ(path->arrow()->alongArrowShape()->arrowShapeTransform()->tY, 3);
    EXPECT_EQ(transformOr(path->arrow()->alongArrowShape()->sequenceAlongTransform()), AffineTransform::translation(7, 0));
    sheet->doneTransformPanelAction();
}

TEST_F(ArrowTransformSheetTest, pagesWithNothingToTransformRefuseWithABeep)
{
    // The end head is on but has no custom shape: a plain head gives the sheet nothing to
    // transform.
    auto plain = addPath(arrowWith([](CLVMutableArrow &arrow) { arrow.setArrowAtBackEnd(true); }));
    showSelection({plain});
    struct Row {
        const char *name;
        int page;
    };
    for (const Row row : {Row{"a start page without a shape", 0}, Row{"an end page without a shape", 2},
                          Row{"the working page", 3}}) {
        SCOPED_TRACE(row.name);
        showShapePage(row.page);
        EXPECT_FALSE(palette->transformSheetButton()->isEnabled());
        EXPECT_FALSE(palette->transformSheetItem()->isEnabled());
        // Taken afresh for each row, because the counter keeps rising through the loop.
        const int before = beeps;
        palette->transformCustomAction();
        EXPECT_EQ(beeps, before + 1);
        // The sheet is made on first use, so a null pointer shows that the refusal came before it
        // was built.
        EXPECT_EQ(palette->transformPanel(), nullptr);
    }
    const int before = beeps;
    palette->sequenceCustomAction();
    EXPECT_EQ(beeps, before + 1) << "no along shape, no sequence";
    EXPECT_EQ(palette->transformPanel(), nullptr);
    // A refused action must not leave an empty shape behind, nor an undo step.
    EXPECT_FALSE(plain->arrow()->startArrowShape());
    EXPECT_FALSE(plain->arrow()->endArrowShape());
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(ArrowTransformSheetTest, aTransformThatIsNotFiniteIsRefused)
{
    auto path = addPath(customArrow());
    showSelection({path});
    showShapePage(2);
    // The check below compares pointers, so even an edit that wrote equal values would be noticed.
    const std::shared_ptr<const CLVArrow> before = path->arrow();
    // Identity but for one value that is not a number, so a single bad entry must be enough for
    // the refusal.
    palette->applyTransform({1, 0, 0, 1, std::nan(""), 0});
    EXPECT_EQ(path->arrow(), before);
    EXPECT_EQ(beeps, 1);
}

// --- the compact form ---------------------------------------------------------------------------

class ArrowMiniTest : public ArrowPaletteOverDrawing<CLVArrowMini> {
protected:
    void SetUp() override
    {
        // The compact form shows the full form's units.
        CLVFineScale &full = CLVArrowPanel::sharedPanelController().fineScale();
        // The full form's controller is shared by the whole process, so its scale is copied before
        // the change and put back in TearDown; otherwise the units would leak into later tests.
        // The change comes before the base SetUp, so the compact palette starts with points.
        savedFullScale_ = full;
        full.setUnitsFineScale(CLVUnits::points());
        full.syncFormatters();
        ArrowPaletteOverDrawing<CLVArrowMini>::SetUp();
    }
    void TearDown() override
    {
        ArrowPaletteOverDrawing<CLVArrowMini>::TearDown();
        CLVArrowPanel::sharedPanelController().setFineScale(savedFullScale_);
    }

private:
    CLVFineScale savedFullScale_;
};

TEST_F(ArrowMiniTest, aFreshCompactFormShowsTheFirstSixOfItsSixteenSets)
{
    auto path = addPath(customArrow());
    showSelection({path});
    const std::vector<CLVControlSet> &sets = palette->controlSets();
    ASSERT_EQ(sets.size(), 16u);
    // Tags count from 400001 and slots from 0: index 3 has tag 400004 and slot 3. Sets 0 to 5 are
    // included, 6 to 15 are not.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sets[i].controlSetTag, 400001 + std::int64_t(i));
        EXPECT_EQ(sets[i].panelSlotControlSet, std::int64_t(i));
        EXPECT_EQ(sets[i].paletteTag, kArrowsPanelPaletteTag);
        EXPECT_EQ(sets[i].includeControlSet, i < 6);
        EXPECT_FALSE(nameWithControlSetTag(sets[i].controlSetTag).isEmpty()) << "stored layouts name it";
    }
    EXPECT_EQ(nameWithControlSetTag(400004), QStringLiteral("FormPopupArrowPalette"));
    EXPECT_EQ(nameWithPaletteTag(kArrowsPanelPaletteTag), QStringLiteral("ArrowsPalette"));
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Furl), 2);
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Rollup), 3);
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Shorten), 4);
    EXPECT_EQ(palette->currentDividerSlot(), 3);
    EXPECT_EQ(palette->panelForm(), kPanelFormMini);
    EXPECT_EQ(&palette->otherController(), &CLVArrowPanel::sharedPanelController());
    EXPECT_EQ(&CLVArrowPanel::sharedPanelController().otherController(), &CLVArrowMini::sharedPanelController());
    EXPECT_EQ(palette->window()->objectName(), QStringLiteral("CLVArrowMini"));

    for (QWidget *shown : std::initializer_list<QWidget *>{palette->arrowAtStartCheckbox(), palette->arrowAtEndCheckbox(),
                                                           palette->arrowOffsetSlider(), palette->arrowFormPopUp(),
                                                           palette->arrowSizeSlider(), palette->arrowAngleSlider()})
        EXPECT_TRUE(shown->isVisible());
    for (QWidget *hidden : std::initializer_list<QWidget *>{palette->arrowSizeTextField(), palette->arrowJoinPopUp(),
                                                            palette->arrowFillColorWell(), palette->panelTabView(),
                                                            palette->referenceArrowPopUp()})
        EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(palette->transformSheetButton(), nullptr) << "no shape pages, no sheet";
}

TEST_F(ArrowMiniTest, theSizeFieldAppliesAsTheFullFormsDoesInTheFullFormsUnits)
{
    auto path = addPath(customArrow());
    auto other = addPath(customArrow(), 150);
    showSelection({path, other});
    // Works on a copy: the change takes effect once the sets are handed back and the controls laid
    // out again. Index 13 holds the size field, which lies past the first six and so starts
    // hidden.
    std::vector<CLVControlSet> sets = palette->controlSets();
    sets[13].includeControlSet = true;
    palette->setControlSets(sets);
    palette->repositionControlSet();
    EXPECT_TRUE(palette->arrowSizeTextField()->isVisible());

    type(palette->arrowSizeTextField(), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(path->arrow()->arrowSize(), 12);
    EXPECT_DOUBLE_EQ(other->arrow()->arrowSize(), 12);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow Size"));
    EXPECT_EQ(palette->arrowSizeTextField()->text(), QStringLiteral("12.00"));

    // Millimetres in the full form are millimetres here too, both ways.
    CLVFineScale &full = CLVArrowPanel::sharedPanelController().fineScale();
    full.setUnitsFineScale(CLVUnits::mm());
    full.syncFormatters();
    palette->syncPanel();
    // The arrow still measures 12 points; 12 × 25.4 / 72 = 4.233, shown with two decimals.
    EXPECT_EQ(palette->arrowSizeTextField()->text(), QStringLiteral("4.23"));
    type(palette->arrowSizeTextField(), QStringLiteral("2"));
    // The typed 2 mm is stored in points, about 5.669.
    EXPECT_NEAR(path->arrow()->arrowSize(), 2 * 72 / 25.4, 1e-9);

    // Units chosen for the compact form (as the Fine Scale palette sets them on the palette in
    // front) stay, and the full form takes them too.
    palette->fineScale().setUnitsFineScale(CLVUnits::inches());
    palette->fineScale().syncFormatters();
    palette->syncPanel();
    // The full form was on millimetres until now, so a sync that just copied its units would have
    // undone the choice. The second sync below checks that the two forms have settled and do not
    // swap back.
    EXPECT_EQ(palette->fineScale().unitsFineScale(), CLVUnits::inches());
    EXPECT_EQ(full.unitsFineScale(), CLVUnits::inches());
    palette->syncPanel();
    EXPECT_EQ(palette->fineScale().unitsFineScale(), CLVUnits::inches());
}

TEST_F(ArrowMiniTest, switchingFormsTellsTheApplicationWhichFormIsInUse)
{
    test::RecordedPaletteForms recorded;
    // A reference to the recorder's own list, so the second switch shows up in it without another
    // read.
    const std::vector<std::pair<QString, std::int32_t>> &registered = recorded.forms;
    CLVArrowPanel &full = CLVArrowPanel::sharedPanelController();
    // Shown first, so that its being hidden after changeForm means something.
    full.window()->show();
    full.changeForm();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0], std::make_pair(QStringLiteral("Arrow"), kPanelFormMini));
    EXPECT_FALSE(full.window()->isVisible());
    EXPECT_TRUE(CLVArrowMini::sharedPanelController().window()->isVisible());
    CLVArrowMini::sharedPanelController().changeForm();
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[1], std::make_pair(QStringLiteral("Arrow"), kPanelFormNormal));
    // The shared window outlives this test, so it is put away here.
    full.window()->hide();
}

} // namespace
} // namespace velloran::test
