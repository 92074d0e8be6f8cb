// The gradient palette reached as a user reaches it, with the program's parts put together as
// main() does: a rectangle with a Shade fill clicked on the canvas, Gradient Fill from the main
// menu, an intermediate colour added by the palette's Add button, the on-screen adjuster's knob
// dragged through the viewport with Shift (snapping to 30 degrees), Edit > Undo taking back the drag
// alone, the drawing saved and read again with its intermediate colour, and the burst shape view
// drawn where the burst rectangle says.
#include "ProgramWindowRig.h"
#include "CanvasClicks.h"

#include "attributes/CLVGradientFill.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/Angles.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "support/widgets/ViewportGesture.h"
#include "ui/palettes/gradient/CLVBurstShapeView.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/gradient/GradientOnScreenAdjuster.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr int kGradientPaletteMenuTag = 9607000;
constexpr int kGradientPaletteUndoMenuTag = 301000;

TEST(GradientPaletteEndToEnd, AnIntermediateColourAndAnAdjusterDragSurviveUndoAndSaving)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shade.vlojson"));
    {
        auto saved = std::make_shared<CLVDocument>();
        saved->setDocLoadPhase(kDocLoadPhaseLoaded);
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect({{100, 100}, {200, 120}});
        rectangle->invalidateBounds();
        CLVMutableGradientFill shade;
        shade.setGradientFillType(GradientFillType::Shade);
        shade.setStartGradientColor(Color::srgb(1, 0, 0));
        shade.setEndGradientColor(Color::srgb(0, 0, 1));
        rectangle->setGradientFill(std::make_shared<const CLVGradientFill>(shade));
        saved->addGraphic(rectangle);
        CLVError error;
        ASSERT_TRUE(saved->writeSafelyToURL(path, typeNameForFileType(FileTypeCode::NativeJSON), &error))
            << error.description().toStdString();
    }
    GradientOnScreenAdjuster adjuster;
    test::ProgramWindowRig rig(QStringLiteral("GradientPaletteEndToEnd"));
    rig.canvasServices.gradientAdjuster = &adjuster;
    ASSERT_TRUE(rig.mainMenu);
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
    ASSERT_TRUE(drawing);
    QMainWindow *window = rig.frontWindow();
    ASSERT_TRUE(window);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    CanvasContext *canvas = rig.windows->frontController()->canvasContext();
    ASSERT_TRUE(canvas);
    const std::shared_ptr<CLVGraphic> rectangle = drawing->activeLayer()->graphics().at(0);

    test::clickCanvasAt(*canvas, {150, 130});
    test::settleEvents();
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 1u);

    QAction *palette = rig.menuItem(kGradientPaletteMenuTag);
    ASSERT_TRUE(palette && palette->isEnabled());
    palette->trigger();
    CLVGradientFillPanel &gradients = CLVGradientFillPanel::sharedPanelController();
    ASSERT_TRUE(gradients.isPanelVisible());
    gradients.setPanelTabSelection(CLVGradientFillPanel::ColorsTab);
    gradients.syncPanel();
    ASSERT_TRUE(gradients.addColorButton()->isEnabled());
    gradients.addColorButton()->click();
    test::settleEvents();
    ASSERT_EQ(rectangle->gradientFill()->intermediateColors().size(), 1u);
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Add intermediate Color"));

    // The knob of a Shade (no radius) stands at 0.77 of R0 = 60 along the angle 0.
    (void)canvas->eventWidget()->grab();
    const Point center{200, 160};
    const Point knob{center.x + 0.77 * 60, center.y};
    ASSERT_EQ(adjuster.knobUnderPoint(*rectangle->gradientFill(), *rectangle, knob), kGradientAdjustKnob);
    const double towards = radiansFromDegrees(40);
    const Point target{center.x + 50 * std::cos(towards), center.y + 50 * std::sin(towards)};
    ASSERT_TRUE(test::dragThroughViewport(canvas->eventWidget(),
                                          {QPointF(test::canvasViewportPoint(*canvas, knob)),
                                           QPointF(test::canvasViewportPoint(*canvas, {knob.x, knob.y + 5})),
                                           QPointF(test::canvasViewportPoint(*canvas, target))},
                                          Qt::ShiftModifier));
    test::settleEvents();
    EXPECT_NEAR(degreesFromRadians(rectangle->gradientFill()->gradientAngle()), 30, 1e-9) << "snapped to 30 degrees";
    EXPECT_DOUBLE_EQ(rectangle->gradientFill()->gradientRadius(), 0) << "a Shade has no radius to change";
    EXPECT_EQ(rectangle->gradientFill()->intermediateColors().size(), 1u);

    QAction *undo = rig.menuItem(kGradientPaletteUndoMenuTag);
    ASSERT_TRUE(undo && undo->isEnabled());
    undo->trigger();
    test::settleEvents();
    EXPECT_NEAR(rectangle->gradientFill()->gradientAngle(), 0, 1e-12) << "the drag is taken back";
    ASSERT_EQ(rectangle->gradientFill()->intermediateColors().size(), 1u) << "the added colour stays";
    const Color intermediate = rectangle->gradientFill()->intermediateColors()[0];

    // Then a rectangle burst: the burst shape view draws its rectangle and handle where the fill says.
    QComboBox *kinds = gradients.gradientPopupButton();
    kinds->setCurrentIndex(kinds->findData(int(GradientFillType::RectBurst)));
    Q_EMIT kinds->activated(kinds->currentIndex());
    test::settleEvents();
    ASSERT_EQ(rectangle->gradientFill()->gradientFillType(), GradientFillType::RectBurst);
    gradients.setPanelTabSelection(CLVGradientFillPanel::GeometryTab);
    gradients.syncPanel();
    CLVBurstShapeView *burst = gradients.burstShapeView();
    const QImage grab = burst->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Rect expected = burst->refRectFromFractRect(rectangle->gradientFill()->burstRect());
    EXPECT_EQ(burst->refRectBurstView(), expected);
    EXPECT_EQ(grab.pixelColor(int(expected.origin.x + 3), int(expected.origin.y + 3)), QColor(215, 240, 215));
    EXPECT_EQ(grab.pixelColor(int(expected.maxX() - 4), int(expected.maxY() - 4)), QColor(235, 100, 80));
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    const QString copy = folder.filePath(QStringLiteral("read-back.vlojson"));
    ASSERT_TRUE(QFile::copy(path, copy));
    const std::shared_ptr<CLVDocument> readBack = rig.documents.openDocumentWithContentsOfURL(copy, true, nullptr);
    ASSERT_TRUE(readBack);
    const std::shared_ptr<const CLVGradientFill> readFill = readBack->activeLayer()->graphics().at(0)->gradientFill();
    ASSERT_TRUE(readFill);
    ASSERT_EQ(readFill->intermediateColors().size(), 1u);
    EXPECT_TRUE(colorsAreEqual(readFill->intermediateColors()[0], intermediate));
    EXPECT_EQ(readFill->gradientFillType(), GradientFillType::RectBurst);
    EXPECT_NEAR(readFill->intermediateTransitions().at(0), 0.5, 1e-9);
    readBack->markDocumentSaved();
    // The menu item closes the palette again, as the tests after this one expect to find it.
    rig.menuItem(kGradientPaletteMenuTag)->trigger();
    EXPECT_FALSE(gradients.isPanelVisible());
}

} // namespace
} // namespace velloran
