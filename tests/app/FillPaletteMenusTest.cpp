// The pattern and gradient fill palettes and the colour panel reached from a real drawing
// window's main menu: Window > Pattern and Window > Gradient Fill open the shared palettes on the
// front drawing, whose controls change the selected rectangle in one named undo step each; Text >
// Font > Show Colors brings the one colour panel forward, which a palette's colour well then
// takes as its own.
#include "ProgramWindowRig.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVPattern.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/SharedColorPanel.h"
#include "ui/responder/ResponderChain.h"
#include "ui/windows/AppWindowUtilities.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr int kPatternMenuTag = 9603000;
constexpr int kGradientFillMenuTag = 9607000;
constexpr int kShowColorsMenuTag = 9401006;

TEST(FillPaletteMenus, TheWindowMenuOpensBothFillPalettesWhoseEditsAreOneUndoStepEach)
{
    test::ProgramWindowRig rig(QStringLiteral("FillPaletteMenus"));
    ASSERT_TRUE(rig.mainMenu);
    const std::shared_ptr<CLVDocument> drawing = rig.openDrawing();
    ASSERT_TRUE(drawing);
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({{100, 100}, {80, 40}});
    drawing->undoManager().disableUndoRegistration();
    drawing->addGraphic(rectangle);
    drawing->undoManager().enableUndoRegistration();
    rig.windows->frontController()->canvasContext()->selection().selectGraphic(rectangle);

    // Window > Gradient Fill, then the kind pop-up set to Spot.
    QAction *gradients = rig.menuItem(kGradientFillMenuTag);
    ASSERT_NE(gradients, nullptr);
    ASSERT_TRUE(gradients->isEnabled());
    gradients->trigger();
    CLVGradientFillPanel &gradient = CLVGradientFillPanel::sharedPanelController();
    EXPECT_EQ(rig.windowUtilities->gradientFillPanelController(), static_cast<CLVWindowController *>(&gradient));
    ASSERT_TRUE(gradient.isPanelVisible());
    EXPECT_EQ(gradient.inspectingDocument(), drawing);
    gradient.syncPanel();
    QComboBox *kinds = gradient.gradientPopupButton();
    kinds->setCurrentIndex(kinds->findData(int(GradientFillType::Spot)));
    Q_EMIT kinds->activated(kinds->currentIndex());
    drawing->undoManager().closeEventGroup();
    ASSERT_TRUE(rectangle->gradientFill());
    EXPECT_EQ(rectangle->gradientFill()->gradientFillType(), GradientFillType::Spot);
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Change Gradient Fill"));

    // Window > Pattern, then the Fill box.
    QAction *patterns = rig.menuItem(kPatternMenuTag);
    ASSERT_NE(patterns, nullptr);
    ASSERT_TRUE(patterns->isEnabled());
    patterns->trigger();
    CLVPatternPanel &pattern = CLVPatternPanel::sharedPanelController();
    ASSERT_TRUE(pattern.isPanelVisible());
    pattern.syncPanel();
    const bool filled = rectangle->graphicPattern() && rectangle->graphicPattern()->patternFill();
    pattern.fillPatternCheckbox()->click();
    drawing->undoManager().closeEventGroup();
    ASSERT_TRUE(rectangle->graphicPattern());
    EXPECT_EQ(rectangle->graphicPattern()->patternFill(), !filled);
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Change Pattern Fill"));

    // Each was one step: two undos give the rectangle back as it was.
    drawing->undoManager().undo();
    EXPECT_EQ(rectangle->graphicPattern() && rectangle->graphicPattern()->patternFill(), filled);
    EXPECT_EQ(rectangle->gradientFill()->gradientFillType(), GradientFillType::Spot);
    drawing->undoManager().undo();
    EXPECT_NE(rectangle->gradientFill() ? rectangle->gradientFill()->gradientFillType() : GradientFillType::None,
              GradientFillType::Spot);

    // Text > Font > Show Colors brings the colour panel forward; the gradient's start well takes it.
    QAction *colors = rig.menuItem(kShowColorsMenuTag);
    ASSERT_NE(colors, nullptr);
    colors->trigger();
    EXPECT_TRUE(sharedColorPanel().isVisible());
    gradient.syncPanel();
    QTest::mouseClick(gradient.startGradientColorWell(), Qt::LeftButton);
    EXPECT_EQ(colorPanelTarget(), gradient.startGradientColorWell());
    EXPECT_EQ(rig.windowUtilities->activeColorWell(), gradient.startGradientColorWell());
    rig.windowUtilities->deactivateAllColorWells();
    EXPECT_EQ(colorPanelTarget(), nullptr);

    gradients->trigger();
    patterns->trigger();
    sharedColorPanel().hide();
    EXPECT_FALSE(gradient.isPanelVisible());
    EXPECT_FALSE(pattern.isPanelVisible());
}

// A rectangle filled with an on pattern over an on gradient, selected in a fresh drawing window.
struct FillSwitchesRig {
    test::ProgramWindowRig rig{QStringLiteral("FillSwitches")};
    std::shared_ptr<CLVDocument> drawing;
    std::shared_ptr<CLVRectangle> rectangle = std::make_shared<CLVRectangle>();

    FillSwitchesRig()
    {
        drawing = rig.openDrawing();
        rectangle->bezCreateWithRect({{40, 40}, {60, 30}});
        CLVMutablePattern pattern(*CLVPattern::sharedDefaultDefault());
        pattern.setPatternFill(true);
        rectangle->setGraphicPattern(std::make_shared<const CLVPattern>(pattern));
        rectangle->setGradientFill(std::make_shared<const CLVGradientFill>(
            CLVMutableGradientFill(*CLVGradientFill::sharedDefaultDefault(), GradientFillType::Spot)));
        drawing->undoManager().disableUndoRegistration();
        drawing->addGraphic(rectangle);
        drawing->undoManager().enableUndoRegistration();
        rig.windows->frontController()->canvasContext()->selection().selectGraphic(rectangle);
    }

    bool send(const char *action)
    {
        const bool sent = ResponderChain::shared().sendAction(QString::fromLatin1(action), nullptr);
        drawing->undoManager().closeEventGroup();
        return sent;
    }
    bool patternFill() const { return rectangle->graphicPattern() && rectangle->graphicPattern()->patternFill(); }
    GradientFillType gradientKind() const
    {
        return rectangle->gradientFill() ? rectangle->gradientFill()->gradientFillType() : GradientFillType::None;
    }
};

TEST(FillPaletteMenus, NoFillSwitchesThePatternAndGradientOffThroughTheirPalettesInOneStep)
{
    FillSwitchesRig fixture;
    ASSERT_TRUE(fixture.drawing);
    const std::shared_ptr<const CLVPattern> before = fixture.rectangle->graphicPattern();
    ASSERT_TRUE(fixture.send("fillNoAction:"));
    // Switched off, not removed: the tile stays for a later switch on.
    ASSERT_TRUE(fixture.rectangle->graphicPattern());
    EXPECT_FALSE(fixture.rectangle->graphicPattern()->patternIsOn());
    EXPECT_EQ(fixture.rectangle->graphicPattern()->imageSizePattern(), before->imageSizePattern());
    EXPECT_EQ(fixture.gradientKind(), GradientFillType::None);
    EXPECT_FALSE(fixture.rectangle->drawsFill());
    EXPECT_EQ(fixture.drawing->undoManager().undoActionName(), QStringLiteral("Change Draw Fill"));
    fixture.drawing->undoManager().undo();
    EXPECT_EQ(fixture.rectangle->graphicPattern(), before);
    EXPECT_EQ(fixture.gradientKind(), GradientFillType::Spot);
}

TEST(FillPaletteMenus, ThePatternSwitchFlipsTheSelectionsPatternFillOneStepEach)
{
    FillSwitchesRig fixture;
    ASSERT_TRUE(fixture.drawing);
    // The palette was never opened: the switch still reads the selection, not a stale target.
    ASSERT_TRUE(fixture.send("patternYesAction:"));
    EXPECT_FALSE(fixture.patternFill());
    EXPECT_EQ(fixture.drawing->undoManager().undoActionName(), QStringLiteral("Change Pattern Fill"));
    ASSERT_TRUE(fixture.send("patternYesAction:"));
    EXPECT_TRUE(fixture.patternFill());
    fixture.drawing->undoManager().undo();
    EXPECT_FALSE(fixture.patternFill());
    fixture.drawing->undoManager().undo();
    EXPECT_TRUE(fixture.patternFill());

    // With nothing selected the switch edits the pattern for new graphics, with no undo step.
    fixture.rig.windows->frontController()->canvasContext()->selection().deselectAll();
    const bool defaultFill = userDefaultPattern()->patternFill();
    const bool couldUndo = fixture.drawing->undoManager().canUndo();
    ASSERT_TRUE(fixture.send("patternYesAction:"));
    EXPECT_EQ(userDefaultPattern()->patternFill(), !defaultFill);
    EXPECT_EQ(fixture.drawing->undoManager().canUndo(), couldUndo);
    ASSERT_TRUE(fixture.send("patternYesAction:"));
    EXPECT_EQ(userDefaultPattern()->patternFill(), defaultFill);
}

} // namespace
} // namespace velloran
