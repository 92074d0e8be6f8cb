// The pattern and gradient fill palettes and the colour panel reached from a real drawing
// window's main menu: Window > Pattern and Window > Gradient Fill open the shared palettes on the
// front drawing, whose controls change the selected rectangle in one named undo step each; Text >
// Font > Show Colors brings the one colour panel forward, which a palette's colour well then
// takes as its own.
#include "ProgramWindowRig.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVPattern.h"
#include "canvas/CLVDocumentView.h"
#include "model/document/CLVDocument.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/SharedColorPanel.h"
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
    rig.windows->frontController()->documentView()->selectGraphic(rectangle);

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

} // namespace
} // namespace velloran
