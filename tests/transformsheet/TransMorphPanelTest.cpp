// The morph palette over a real drawing window: typed factors and the padlock, the order and
// the conditions of Apply's steps, the sections the palette states keep, and the pinch and twist
// that drive the palette and give its options back.
#include "../ui/DocumentWindowFixture.h"

#include "application/AppDelegateFields.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/gestures/CLVGestureSequence.h"
#include "canvas/gestures/CanvasTrackpadGestures.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/CLVAngleFormat.h"
#include "foundation/PanelSync.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/document/CLVPanelStates.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "ui/menus/palettelist/PaletteStatesCapture.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/palettes/transform/CLVTransMorphPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QNativeGestureEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {
namespace {

struct MorphFixture : test::DocumentWindowFixture {
    explicit MorphFixture(CanvasServices canvas = {}) : test::DocumentWindowFixture({}, 2, withPalette(canvas, panel))
    {
        // Shown first: a palette that opens follows the main window, which these tests lack.
        panel.window()->show();
        (void)QTest::qWaitForWindowExposed(panel.window());
        panel.setMainWindowDocument(document);
        syncManager().flush();
    }
    static CanvasServices withPalette(CanvasServices canvas, CLVTransMorphPanel &palette)
    {
        canvas.selectionTransforms = &palette;
        return canvas;
    }
    std::shared_ptr<CLVGraphic> addRect(Rect bounds)
    {
        return addStyledRectangle(bounds, std::make_shared<const CLVGraphicStyle>());
    }
    std::shared_ptr<CLVGraphic> addSquare(Rect bounds)
    {
        auto square = std::make_shared<CLVSquare>();
        square->bezCreateWithRect(bounds);
        square->setGraphicStyle(std::make_shared<const CLVGraphicStyle>());
        document->undoManager().disableUndoRegistration();
        document->addGraphic(square);
        document->undoManager().enableUndoRegistration();
        return square;
    }
    void select(std::initializer_list<std::shared_ptr<CLVGraphic>> graphics)
    {
        CanvasContext &canvas = canvasContextOf(*view);
        canvas.clearSelection();
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            canvas.selectGraphic(graphic);
        syncManager().flush();
    }
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> selected() const
    {
        const auto graphics = canvasContextOf(*view).selectedGraphics();
        return {graphics.begin(), graphics.end()};
    }
    void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    void apply()
    {
        // One user step, as a click's event makes it.
        panel.doMorphAction();
        document->undoManager().closeEventGroup();
    }
    void clickLock()
    {
        CLVTransMorphLockView *lock = panel.transMorphLockView();
        QTest::mouseClick(lock, Qt::LeftButton, {}, lock->lockRect().center().toPoint());
    }

    CLVTransMorphPanel panel;
};

void expectNear(Rect actual, Rect expected)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-6);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-6);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-6);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-6);
}

// With uniform on, one typed percentage sets both factors; the lock opens and closes uniform only
// while the Scale step is on, and closing it again copies the width's factor into the height's.
TEST(TransMorphPanel, uniformFactorsAndThePadlockThatOnlyAnswersWhileScaleIsOn)
{
    MorphFixture fixture;
    CLVTransMorphPanel &panel = fixture.panel;
    ASSERT_TRUE(panel.panelTarget().uniformMorphMethod());
    fixture.type(panel.xScalingText(), QStringLiteral("150"));
    EXPECT_EQ(panel.panelTarget().scaleFactorMorphMethod(), (Size{1.5, 1.5}));
    EXPECT_FALSE(panel.yScalingText()->isEnabled());
    EXPECT_TRUE(panel.yScalingLabel()->text().isEmpty());

    // The Scale step is off (the factory options): the padlock is dimmed and ignores the click.
    ASSERT_FALSE(panel.panelTarget().scaleMorphMethod());
    fixture.clickLock();
    EXPECT_TRUE(panel.panelTarget().uniformMorphMethod());

    panel.scaleTransformCheckbox()->click();
    ASSERT_TRUE(panel.panelTarget().scaleMorphMethod());
    EXPECT_TRUE(panel.panelTarget().scaleDisclosed()) << "turning a step on opens its section";
    fixture.clickLock();
    EXPECT_FALSE(panel.panelTarget().uniformMorphMethod());
    EXPECT_TRUE(panel.yScalingText()->isEnabled());
    fixture.type(panel.yScalingText(), QStringLiteral("80"));
    EXPECT_EQ(panel.panelTarget().scaleFactorMorphMethod(), (Size{1.5, 0.8}));
    fixture.type(panel.xScalingText(), QStringLiteral("200"));
    EXPECT_EQ(panel.panelTarget().scaleFactorMorphMethod(), (Size{2, 0.8})) << "the height's factor kept";
    fixture.clickLock();
    EXPECT_TRUE(panel.panelTarget().uniformMorphMethod());
    EXPECT_EQ(panel.panelTarget().scaleFactorMorphMethod(), (Size{2, 2}));

    // The padlock is drawn in the named colours of the Scale step's state.
    const auto bodyColour = [&] {
        return panel.transMorphLockView()->grab().toImage().pixelColor(16, 16).rgb();
    };
    EXPECT_EQ(bodyColour(), QColor::fromRgbF(0.16f, 0.36f, 0.72f).rgb()) << "CLV_Morph_Lock_Active";
    panel.scaleTransformCheckbox()->click();
    EXPECT_EQ(bodyColour(), QColor::fromRgbF(0.6f, 0.6f, 0.63f).rgb()) << "CLV_Morph_Lock_Inactive";
    panel.scaleTransformCheckbox()->click();

    // A factor of nothing is refused and the field shows the factor again.
    fixture.type(panel.xScalingText(), QStringLiteral("0"));
    EXPECT_EQ(panel.panelTarget().scaleFactorMorphMethod(), (Size{2, 2}));
}

// Scaling by (2, 1) with uniform off turns a square into a rectangle before stretching it; a
// height factor within 0.0005 of the width's scales uniformly, and the square stays a square.
TEST(TransMorphPanel, aNonUniformScalingConvertsFirstAndANearlyUniformOneDoesNot)
{
    struct Row {
        const char *name;
        Size factors;
        const char *classAfter;
        Rect boundsAfter;
    };
    const Row rows[] = {
        {"two by one", {2, 1}, "CLVRectangle", {{80, 100}, {80, 40}}},
        {"two by 2.0004", {2, 2.0004}, "CLVSquare", {{80, 80}, {80, 80}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MorphFixture fixture;
        fixture.select({fixture.addSquare({{100, 100}, {40, 40}})});
        CLVTransMorphMethod options;
        options.setScaleMorphMethod(true);
        options.setUniformMorphMethod(false);
        options.setScaleFactorMorphMethod(row.factors);
        fixture.panel.setPanelTarget(options);
        fixture.apply();
        const auto selected = fixture.selected();
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_STREQ(selected.front()->graphicClass().name, row.classAfter);
        expectNear(selected.front()->hiddenBounds(), row.boundsAfter);
        EXPECT_EQ(selected.front()->graphicLayer()->graphics().size(), 1u + fixture.rects.size());
    }
}

// Apply moves first and then turns each graphic about its own centre; with the factors both at
// 1 the scaling and the attribute scaling do not run, so the line width stays.
TEST(TransMorphPanel, applyMovesThenRotatesAndSkipsAScalingOfOne)
{
    MorphFixture fixture;
    CLVMutableGraphicStyle style;
    style.setLineWidth(3);
    auto rect = fixture.addStyledRectangle({{100, 100}, {40, 20}}, std::make_shared<const CLVGraphicStyle>(style));
    fixture.select({rect});
    CLVTransMorphMethod options;
    options.setTranslateMorphMethod(true);
    options.setTranslateVectorMorphMethod({10, 20});
    options.setRotateMorphMethod(true);
    options.setRotateDegreesMorphMethod(90);
    options.setScaleMorphMethod(true);
    options.setScaleFactorMorphMethod({1.0003, 1.0001});
    fixture.panel.setPanelTarget(options);
    EXPECT_TRUE(fixture.panel.applyTransMorphButton()->isEnabled());
    fixture.apply();
    // Moved to (110, 120) 40 x 20, centred on (130, 130), then turned a quarter about it (a
    // rectangle converts to turn: what is selected now stands in its place).
    ASSERT_EQ(fixture.selected().size(), 1u);
    const std::shared_ptr<CLVGraphic> turned = fixture.selected().front();
    expectNear(turned->hiddenBounds(), {{120, 110}, {20, 40}});
    EXPECT_EQ(turned->graphicStyle()->lineWidth(), 3);
    fixture.document->undoManager().undo();
    expectNear(rect->hiddenBounds(), {{100, 100}, {40, 20}});

    // Nothing selected: a beep, and nothing changes.
    fixture.select({});
    fixture.apply();
    EXPECT_FALSE(fixture.panel.applyTransMorphButton()->isEnabled());
    expectNear(rect->hiddenBounds(), {{100, 100}, {40, 20}});
}

// The disclosure value the palette states keep: any value but 0 opens Scale, the attribute
// section only opens with Scale, and the window shows exactly the open sections.
TEST(TransMorphPanel, disclosureValuesOpenTheirSections)
{
    MorphFixture fixture;
    CLVTransMorphPanel &panel = fixture.panel;
    // The pop-ups and the attribute boxes show what the options hold, from the first sync on.
    EXPECT_EQ(panel.scaleTextMethodPopup()->currentText(), QStringLiteral("Stretch"));
    EXPECT_EQ(panel.scaleAnnotatePopup()->currentText(), QStringLiteral("Both"));
    EXPECT_TRUE(panel.scaleTextTransformCheckbox()->isChecked());
    panel.scaleTextTransformCheckbox()->click();
    EXPECT_FALSE(panel.panelTarget().scaleTextMorphMethod());
    struct Row {
        std::int64_t state;
        bool scale, augmentation, rotate, translate, text;
        std::int64_t readBack;
    };
    const Row rows[] = {
        {0, false, false, false, false, false, 0},
        {4, true, false, true, false, false, 5},
        {2, true, true, false, false, false, 3},
        {1, true, false, false, false, false, 1},
        {8, true, false, false, true, false, 9},
        {16, true, false, false, false, true, 17},
        {31, true, true, true, true, true, 31},
    };
    int heightClosed = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.state);
        panel.setDisclosureState(row.state);
        const CLVTransMorphMethod &options = panel.panelTarget();
        EXPECT_EQ(options.scaleDisclosed(), row.scale);
        EXPECT_EQ(options.augmentationDisclosed(), row.augmentation);
        EXPECT_EQ(options.rotateDisclosed(), row.rotate);
        EXPECT_EQ(options.translateDisclosed(), row.translate);
        EXPECT_EQ(options.textScalingDisclosed(), row.text);
        EXPECT_EQ(panel.disclosureState(), row.readBack);
        EXPECT_EQ(panel.xScalingText()->isVisible(), row.scale);
        EXPECT_EQ(panel.scaleDashesTransformCheckbox()->isVisible(), row.augmentation);
        EXPECT_EQ(panel.rotateDegreesText()->isVisible(), row.rotate);
        EXPECT_EQ(panel.yTranslate()->isVisible(), row.translate);
        EXPECT_EQ(panel.scaleTextMethodPopup()->isVisible(), row.text);
        // Top down: Apply stands below the last open row, and the window ends below Apply.
        const QWidget *window = panel.window();
        EXPECT_EQ(window->height(), panel.applyTransMorphButton()->geometry().bottom() + 1 + 8);
        if (row.state == 0)
            heightClosed = window->height();
        else
            EXPECT_GT(window->height(), heightClosed);
    }
}

// The palette states keep the open sections under "Morph", through a layout's stored form, and
// give them back to the palette when a layout is applied.
TEST(TransMorphPanel, thePaletteStatesKeepItsOpenSections)
{
    // Registered for the process, as the program registers its palettes.
    static CLVTransMorphPanel &panel = *new CLVTransMorphPanel;
    registerPalette({QStringLiteral("CLVTransMorphPanel"), QStringLiteral("Morph"), 0,
                     []() -> CLVWindowController & { return panel; }, false, {}});
    panel.setDisclosureState(kTransMorphRotateOpen);
    AppDelegateFields fields;
    CLVPanelStates states;
    grabPanelStatesWithPanelOrderArray(states, {}, fields);
    EXPECT_EQ(states.paletteState(u"Morph")->disclosures, kTransMorphScaleOpen | kTransMorphRotateOpen);
    CLVPanelStates read;
    read.loadPropertyListPalettesLayout(states.propertyListPalettesLayout());
    EXPECT_EQ(read.paletteState(u"Morph")->disclosures, kTransMorphScaleOpen | kTransMorphRotateOpen);

    read.paletteState(u"Morph")->disclosures = kTransMorphAugmentationOpen;
    (void)setPalettesLayout(read, fields);
    EXPECT_EQ(panel.disclosureState(), kTransMorphScaleOpen | kTransMorphAugmentationOpen);
}

// Tools > Flip > Transform... (and the toolbar's Morph item, which sends the same action to the
// canvas) shows the shared palette, and hides it when it shows.
TEST(TransMorphPanel, theTransformCommandTogglesTheSharedPalette)
{
    test::DocumentWindowFixture fixture;
    CanvasCommands *commands = fixture.window->canvasCommands();
    ASSERT_NE(commands, nullptr);
    const QString action = QStringLiteral("transformMenuAction:");
    ASSERT_TRUE(commands->responder().respondsToAction(action)) << "the canvas answers it, as the toolbar sends it there";
    EXPECT_TRUE(commands->validateItem(action, int(kTransMorphMenuTag)));
    CLVTransMorphPanel &shared = CLVTransMorphPanel::sharedPanelController();
    const bool shown = shared.isPanelVisible();
    commands->responder().performAction(action, nullptr);
    EXPECT_NE(shared.isPanelVisible(), shown);
    commands->responder().performAction(action, nullptr);
    EXPECT_EQ(shared.isPanelVisible(), shown);
}

// A typed angle turns the graphic in the sense the drawing's angle format shows it (counter-
// clockwise on screen by default): the rectangle's right end rises, and the turned rectangle's own
// angle, shown through the same format, reads what was typed.
TEST(TransMorphPanel, aTypedAngleTurnsTheGraphicInTheSenseItIsShown)
{
    MorphFixture fixture;
    auto rect = fixture.addRect({{100, 100}, {40, 20}});
    fixture.select({rect});
    CLVTransMorphMethod options;
    options.setRotateMorphMethod(true);
    fixture.panel.setPanelTarget(options);
    fixture.type(fixture.panel.rotateDegreesText(), QStringLiteral("30"));
    const CLVAngleFormat &format = fixture.document->displayDetails().angleFormat();
    const bool plusDown = fixture.document->activeLayer()->clvScale().plusDown();
    const double typed = format.angleWithValue(30, plusDown);
    EXPECT_NEAR(fixture.panel.panelTarget().rotateDegreesMorphMethod(), typed * 180 / std::numbers::pi, 1e-9);
    fixture.apply();
    ASSERT_EQ(fixture.selected().size(), 1u);
    const auto *turned = fixture.selected().front()->role<RotatedRectAngleRole>();
    ASSERT_NE(turned, nullptr);
    EXPECT_NEAR(format.valueWithAngle(turned->angleRotatedRect(), plusDown), 30, 1e-6);
    // Counter-clockwise on a y-down canvas: the end along the width moves up.
    const double angle = turned->angleRotatedRect();
    EXPECT_LT(std::sin(angle) * 20, 0) << "the right end of the rectangle moves down: a clockwise turn";
}

// A pinch on two selected graphics scales them through the palette, and at its end the palette
// has the options it had before: steps, factors and angle.
TEST(TransMorphPanel, aSynthesizedPinchScalesTheSelectionAndRestoresTheOptions)
{
    MorphFixture fixture;
    CLVTrackpadSettings settings;
    settings.gesturesOnTrackpad = true;
    fixture.view->trackpadGestures().setTrackpadSettings(settings);
    auto a = fixture.addRect({{100, 100}, {40, 20}});
    auto b = fixture.addRect({{300, 100}, {40, 20}});
    fixture.select({a, b});
    CLVTransMorphMethod options;
    options.setRotateMorphMethod(true);
    options.setRotateDegreesMorphMethod(30);
    options.setUniformMorphMethod(false);
    options.setScaleFactorMorphMethod({0.5, 3});
    fixture.panel.setPanelTarget(options);

    QWidget *viewport = canvasContextOf(*fixture.view).eventWidget();
    ASSERT_NE(viewport, nullptr);
    const QPointF local(200, 150);
    const auto send = [&](Qt::NativeGestureType type, double value) {
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, local, local,
                                  viewport->mapToGlobal(local), value, QPointF());
        QCoreApplication::sendEvent(viewport, &event);
    };
    send(Qt::BeginNativeGesture, 0);
    for (int i = 0; i < 4; ++i)
        send(Qt::ZoomNativeGesture, 0.05);
    ASSERT_NE(fixture.view->trackpadGestures().gestureSequence(), nullptr);
    EXPECT_TRUE(fixture.view->trackpadGestures().gestureSequence()->isRecognized());
    EXPECT_TRUE(fixture.panel.panelTarget().scaleMorphMethod()) << "the pinch drives the scaling step";
    EXPECT_FALSE(fixture.panel.panelTarget().rotateMorphMethod());
    send(Qt::EndNativeGesture, 0);

    // Recognised on the third event, which is applied again with the fourth: 1.1 twice.
    EXPECT_NEAR(a->hiddenBounds().size.width, 40 * 1.1 * 1.1, 1e-6);
    EXPECT_NEAR(b->hiddenBounds().size.height, 20 * 1.1 * 1.1, 1e-6);
    EXPECT_NEAR(a->nativeCenterGraphic().x, 120, 1e-6) << "each about its own centre";
    const CLVTransMorphMethod &after = fixture.panel.panelTarget();
    EXPECT_TRUE(after.rotateMorphMethod());
    EXPECT_EQ(after.rotateDegreesMorphMethod(), 30);
    EXPECT_FALSE(after.scaleMorphMethod());
    EXPECT_FALSE(after.uniformMorphMethod());
    EXPECT_EQ(after.scaleFactorMorphMethod(), (Size{0.5, 3}));
}

// A twist on two selected graphics turns both, and at its end the options come back as well.
TEST(TransMorphPanel, aSynthesizedTwistRotatesTheSelection)
{
    MorphFixture fixture;
    CLVTrackpadSettings settings;
    settings.gesturesOnTrackpad = true;
    fixture.view->trackpadGestures().setTrackpadSettings(settings);
    auto a = fixture.addRect({{100, 100}, {40, 20}});
    auto b = fixture.addRect({{300, 100}, {40, 20}});
    fixture.select({a, b});
    CanvasTrackpadGestures &gestures = fixture.view->trackpadGestures();
    gestures.beginGestureWithEvent({200, 150});
    // Three events of 5.625 degrees recognise the twist; the third and the fourth each turn the
    // graphics by 4 x 2 x 5.625 = 45 degrees: a quarter in all.
    for (int i = 0; i < 4; ++i)
        gestures.rotateWithEvent(5.625, {200, 150}, 0);
    gestures.endGestureWithEvent();
    // The rectangles convert to turn: their replacements are selected.
    auto turned = fixture.selected();
    ASSERT_EQ(turned.size(), 2u);
    std::sort(turned.begin(), turned.end(),
              [](const auto &l, const auto &r) { return l->hiddenBounds().origin.x < r->hiddenBounds().origin.x; });
    expectNear(turned[0]->hiddenBounds(), {{110, 90}, {20, 40}});
    expectNear(turned[1]->hiddenBounds(), {{310, 90}, {20, 40}});
    EXPECT_FALSE(fixture.panel.panelTarget().rotateMorphMethod());
    EXPECT_EQ(fixture.panel.panelTarget().rotateDegreesMorphMethod(), 0);

    // A gesture dropped without its end (the canvas letting its drawing go) gives them back too.
    gestures.beginGestureWithEvent({200, 150});
    for (int i = 0; i < 3; ++i)
        gestures.rotateWithEvent(5.625, {200, 150}, 0);
    ASSERT_TRUE(fixture.panel.panelTarget().rotateMorphMethod());
    gestures.deactivate();
    EXPECT_FALSE(fixture.panel.panelTarget().rotateMorphMethod());
    EXPECT_EQ(fixture.panel.panelTarget().rotateDegreesMorphMethod(), 0);
}

} // namespace
} // namespace velloran
