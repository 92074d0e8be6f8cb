// The canvas's style commands in a drawing window made as the application makes it: they go
// through the window's command table to the style and dashes palettes' apply, change the style
// for new graphics when nothing is selected, are one undo step over a selection, and the outline
// mode draws strokes only. The style palette is one shared instance that follows the main
// drawing window while it shows.
#include "DocumentWindowFixture.h"
#include "ToolbarTestDoubles.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/PanelSync.h"
#include "model/colorlists/CLVColorList.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/toolbar/ToolbarCanvasTarget.h"
#include "ui/toolbar/picks/CLVColorPickToolbarMenuItem.h"
#include "ui/toolbar/picks/CLVColorPickToolbarView.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/MainWindowTracker.h"
#include "support/FreshColorListsOfTheRun.h"

#include <QAction>
#include <QColor>
#include <QImage>

#include <cmath>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Builds a style with a fill and a black line, 1 wide unless the caller asks for more. Tests hand
// the same returned pointer to several graphics when they need a style that is truly shared.
std::shared_ptr<const CLVGraphicStyle> filledStyle(const Color &fill, double lineWidth = 1)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(fill);
    style.setDrawsLine(true);
    style.setLineColor(Color::srgb(0, 0, 0));
    style.setLineWidth(lineWidth);
    return std::make_shared<const CLVGraphicStyle>(style);
}

// Adds known defaults for new graphics to the window fixture. Those defaults and the two palettes
// are shared by the whole program, so the constructor sets a starting point and the destructor
// clears it again.
struct StyleCommandsFixture : DocumentWindowFixture {
    StyleCommandsFixture()
    {
        // The style for new graphics starts as the built-in default, whatever ran before, and no
        // dash pattern is set. The undo stack is emptied after that.
        setUserDefault<CLVGraphicStyle>(CLVGraphicStyle::sharedDefaultDefault());
        setUserDefault<CLVDashPattern>(nullptr);
        document->undoManager().removeAllActions();
    }
    // Drops the defaults and detaches both shared palettes while the base fixture's document is
    // still alive.
    ~StyleCommandsFixture()
    {
        setUserDefault<CLVGraphicStyle>(nullptr);
        setUserDefault<CLVDashPattern>(nullptr);
        CLVStylePanel::sharedPanelController().setInspectingDocument(nullptr);
        CLVDashesPanel::sharedPanelController().setInspectingDocument(nullptr);
    }
    std::shared_ptr<CLVRectangle> addRectangle(Rect bounds, std::shared_ptr<const CLVGraphicStyle> style)
    {
        return addStyledRectangle(bounds, std::move(style));
    }
    // As the menus and toolbar send it: one event, one undo step.
    void perform(const char *action, QObject *sender = nullptr)
    {
        CanvasCommands *table = window->canvasCommands();
        ASSERT_TRUE(table->respondsToAction(QString::fromLatin1(action))) << action;
        // The sender is where a colour command finds its colour: tests pass a QAction with a
        // QColor as its data. With the null default the command has no colour.
        table->performAction(QString::fromLatin1(action), sender);
        document->undoManager().closeEventGroup();
    }
    UndoManager &undo() { return document->undoManager(); }
    // Turns a document point into the pixel to read from a grabbed image. Coordinates are rounded
    // to the nearest pixel, not cut off, so 10.6 becomes 11.
    [[nodiscard]] QPoint viewportPoint(Point documentPoint) const
    {
        const Point device = view->canvasGeometry().documentToDevice(documentPoint);
        return {int(std::lround(device.x)), int(std::lround(device.y))};
    }
};

TEST(CanvasStyleCommands, WithNothingSelectedTheSwitchesChangeTheStyleForNewGraphicsAndTheColoursNothing)
{
    StyleCommandsFixture drawing;
    drawing.view->selection().clearSelection();
    // The switch can prove something just when the fill starts off, so the test stops here if it
    // does not.
    ASSERT_FALSE(userDefaultGraphicStyle()->drawsFill());
    drawing.perform("fillYesAction:");
    EXPECT_TRUE(userDefaultGraphicStyle()->drawsFill());
    EXPECT_EQ(drawing.undo().undoActionName(), QStringLiteral("Change Draw Fill"));
    drawing.perform("strokeNoAction:");
    EXPECT_FALSE(userDefaultGraphicStyle()->drawsLine());

    // A colour needs a graphic to colour.
    const auto before = userDefaultGraphicStyle();
    QAction red;
    red.setData(QColor(Qt::red));
    drawing.perform("fillColorAction:", &red);
    // Compares pointers: the default must still be the same style object, not one rebuilt with
    // equal values.
    EXPECT_EQ(userDefaultGraphicStyle(), before);

    // The first undo must bring the line back and the second the fill. Had the colour command left
    // a step of its own, the first undo would be spent on it and the line would stay off.
    ASSERT_TRUE(drawing.undo().undo());
    EXPECT_TRUE(userDefaultGraphicStyle()->drawsLine());
    ASSERT_TRUE(drawing.undo().undo());
    EXPECT_FALSE(userDefaultGraphicStyle()->drawsFill());
}

TEST(CanvasStyleCommands, AFillColourOnASelectionIsOneStepThatUndoesEveryGraphic)
{
    StyleCommandsFixture drawing;
    // The first two rectangles hold the same style object and the third has its own, which lets
    // the test see whether sharing survives a change.
    const auto shared = filledStyle(Color::srgb(0, 0, 1));
    auto first = drawing.addRectangle({{300, 300}, {40, 30}}, shared);
    auto second = drawing.addRectangle({{360, 300}, {40, 30}}, shared);
    auto third = drawing.addRectangle({{420, 300}, {40, 30}}, filledStyle(Color::srgb(0, 1, 0)));
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Vertical);
    // A graphic with a gradient has to show the plain colour afterwards, so the command must deal
    // with the gradient as well as the style.
    third->setGradientFill(std::make_shared<const CLVGradientFill>(gradient));
    ASSERT_TRUE(third->gradientFill());
    drawing.view->selection().selectGraphics({first, second, third});

    QAction red;
    red.setData(QColor(Qt::red));
    drawing.perform("fillColorAction:", &red);
    for (const auto &rectangle : {first, second, third}) {
        EXPECT_EQ(rectangle->graphicStyle()->fillColor(), Color::srgb(1, 0, 0));
        EXPECT_TRUE(rectangle->graphicStyle()->drawsFill());
    }
    // The gradient is turned off, not thrown away: its colours come back when it is turned on.
    EXPECT_FALSE(third->gradientFill() && third->gradientFill()->gradientFillIsOn());
    // The two that shared a style share the new one.
    EXPECT_EQ(first->graphicStyle(), second->graphicStyle());
    EXPECT_EQ(drawing.undo().undoActionName(), QStringLiteral("Change Fill Color"));

    ASSERT_TRUE(drawing.undo().undo());
    // The undo brings back the original shared object itself in both rectangles, as the pointer
    // comparison shows.
    EXPECT_EQ(first->graphicStyle(), shared);
    EXPECT_EQ(second->graphicStyle(), shared);
    EXPECT_EQ(third->graphicStyle()->fillColor(), Color::srgb(0, 1, 0));
    ASSERT_TRUE(third->gradientFill());
    EXPECT_TRUE(third->gradientFill()->gradientFillIsOn());
    // Nothing is left after one undo, so recolouring three graphics and switching off the gradient
    // made a single step.
    EXPECT_FALSE(drawing.undo().canUndo());

    // A stroke command without a colour turns the line off and keeps its colour.
    drawing.perform("strokeColorAction:");
    // No sender was passed, which the command takes as no colour. The black line colour must
    // survive so that switching the line on again shows it.
    EXPECT_FALSE(first->graphicStyle()->drawsLine());
    EXPECT_EQ(first->graphicStyle()->lineColor(), Color::srgb(0, 0, 0));
}

TEST(CanvasStyleCommands, TheToolbarsFillPickGoesThroughTheTable)
{
    StyleCommandsFixture drawing;
    test::FreshColorListsOfTheRun colorLists;
    toolbarColorListSettingOf(nullptr).setToolbarColorList(QStringLiteral("Velloran"));
    CLVMutableGraphicStyle unfilled;
    // Starting without a fill shows that the pick turns filling on besides setting the colour.
    unfilled.setDrawsFill(false);
    auto rectangle = drawing.addRectangle({{300, 300}, {40, 30}}, std::make_shared<const CLVGraphicStyle>(unfilled));
    drawing.view->selection().selectGraphics({rectangle});
    // Declared before the item that is given its address, so it is destroyed after the item.
    RecordingChoiceHost host;
    host.view = drawing.view;
    auto item = CLVColorPickToolbarMenuItem::makeForCatalogueKind(QStringLiteral("ColorFillToolbarItemIdentifier"),
                                                                   ToolbarItemKind::ColorPickLight, QStringLiteral("Fill Color"), &host);
    // The item is wired to the canvas by target and action name, so its picks take the same route
    // through the command table as the other commands.
    item->setTarget(toolbarCanvasTarget(&canvasContextOf(*drawing.view)));
    item->setActionName(QStringLiteral("fillColorAction:"));

    item->colorPickToolbarView()->applyCurrentChoice();
    // The pick is made on the item and not through perform(), so the test has to close the undo
    // step itself.
    drawing.undo().closeEventGroup();
    EXPECT_TRUE(rectangle->graphicStyle()->drawsFill());
    EXPECT_EQ(rectangle->graphicStyle()->fillColor(), velloranHSBToolbarColorList()->colorWithKey(QStringLiteral("HSB_0000D0")));
    EXPECT_EQ(drawing.undo().undoActionName(), QStringLiteral("Change Fill Color"));

    // Picking no colour sends the same action without one, which switches the fill off as a
    // separate step that a single undo reverses.
    item->trapNothingColorAction();
    drawing.undo().closeEventGroup();
    EXPECT_FALSE(rectangle->graphicStyle()->drawsFill());
    ASSERT_TRUE(drawing.undo().undo());
    EXPECT_TRUE(rectangle->graphicStyle()->drawsFill());
}

TEST(CanvasStyleCommands, ThicknessPresetsFollowThePalettesUnitsAndDashPresetsChangeOnlyTheirFields)
{
    StyleCommandsFixture drawing;
    auto rectangle = drawing.addRectangle({{300, 300}, {40, 30}}, filledStyle(Color::srgb(0, 0, 1)));
    drawing.view->selection().selectGraphics({rectangle});
    CLVStylePanel &style = CLVStylePanel::sharedPanelController();
    // A copy, taken because the palette is shared: the units changed below are put back from it
    // once the widths are checked.
    const CLVFineScale kept = style.fineScale();
    style.fineScale().setUnitsFineScale(CLVUnits::mm());
    drawing.perform("lineThickness2Action:");
    // With millimetres the preset means 1 mm, which is 72 / 25.4, or about 2.835 points. The
    // division is inexact, hence the tolerance. With inches the same preset gives a plain 3
    // points.
    EXPECT_NEAR(rectangle->graphicStyle()->lineWidth(), 72 / 25.4, 1e-9);
    style.fineScale().setUnitsFineScale(CLVUnits::inches());
    drawing.perform("lineThickness2Action:");
    EXPECT_DOUBLE_EQ(rectangle->graphicStyle()->lineWidth(), 3);
    style.setFineScale(kept);

    CLVMutableDashPattern pattern;
    // The starting pattern is off and has three lengths and a phase of 5. Each of these differs
    // from what the preset sets, apart from the phase, which it must leave alone.
    pattern.setDash(false);
    pattern.setCountDash(3);
    pattern.setPatternDash({1, 2, 3});
    pattern.setPhaseDash(5);
    rectangle->setDashPattern(std::make_shared<const CLVDashPattern>(pattern));
    drawing.perform("dash2Action:");
    ASSERT_TRUE(rectangle->dashPattern());
    EXPECT_TRUE(rectangle->dashPattern()->dash());
    // The count has to follow the new pattern from 3 to 4, or it would no longer match the four
    // lengths.
    EXPECT_EQ(rectangle->dashPattern()->countDash(), 4);
    EXPECT_EQ(rectangle->dashPattern()->patternDash(), (std::vector<double>{16, 4, 4, 16}));
    EXPECT_DOUBLE_EQ(rectangle->dashPattern()->phaseDash(), 5);
    drawing.perform("dash0Action:");
    // The preset for no dashes clears the switch and keeps the lengths, so the pattern is still
    // there when dashes are turned on again.
    EXPECT_FALSE(rectangle->dashPattern()->dash());
    EXPECT_EQ(rectangle->dashPattern()->patternDash(), (std::vector<double>{16, 4, 4, 16}));
    // The hidden dashes palette lets go of the drawing again.
    EXPECT_EQ(CLVDashesPanel::sharedPanelController().inspectingDocument(), nullptr);
}

TEST(CanvasStyleCommands, TheOutlineCommandDrawsStrokesOnly)
{
    StyleCommandsFixture drawing;
    auto rectangle = drawing.addRectangle({{300, 300}, {120, 100}}, filledStyle(Color::srgb(1, 0, 0), 3));
    // With nothing selected, no selection marks can cover the pixels that are read below.
    drawing.view->selection().clearSelection();
    // The rectangle spans x 300 to 420 and y 300 to 400, so this is its centre, and the next point
    // is the middle of its left edge.
    const QPoint inside = drawing.viewportPoint({360, 350});
    const QPoint edge = drawing.viewportPoint({300, 350});
    // Repaints before grabbing so that the image shows the drawing as the last command left it.
    const auto grab = [&] {
        drawing.view->viewport()->repaint();
        return drawing.view->viewport()->grab().toImage();
    };
    QImage before = grab();
    ASSERT_EQ(before.pixelColor(inside), QColor(Qt::red));

    drawing.perform("outlineDrawingAction:");
    ASSERT_TRUE(drawing.document->outlineDrawing());
    QImage outlined = grab();
    const QColor fill = outlined.pixelColor(inside);
    // The red fill has no green or blue in it. High values in both mean the white paper shows
    // through where the fill was.
    EXPECT_GT(fill.green(), 200) << fill.name().toStdString();
    EXPECT_GT(fill.blue(), 200);
    // The outline itself is drawn, thin and grey on the white paper.
    bool stroked = false;
    // Looks at seven pixels across the edge, from 3 left to 3 right, since rounding may put a thin
    // line beside the computed pixel. One dark enough pixel is sufficient.
    for (int dx = -3; dx <= 3; ++dx)
        stroked = stroked || outlined.pixelColor(edge + QPoint(dx, 0)).lightness() < 200;
    EXPECT_TRUE(stroked);

    drawing.perform("outlineDrawingAction:");
    EXPECT_FALSE(drawing.document->outlineDrawing());
    // Sending the command a second time switches back, and the fill must be painted again.
    EXPECT_EQ(grab().pixelColor(inside), QColor(Qt::red));
}

TEST(CanvasStyleCommands, TheStylePaletteIsOneInstanceThatFollowsTheMainDrawingWindow)
{
    const PaletteRegistration *registration = registeredPalette(QStringLiteral("CLVStylePanel"));
    ASSERT_NE(registration, nullptr);
    CLVStylePanel &palette = CLVStylePanel::sharedPanelController();
    // The cast converts the palette to the base class the registry returns, so both addresses name
    // the same base object and can be compared.
    EXPECT_EQ(&registration->sharedController(), static_cast<CLVWindowController *>(&palette));

    StyleCommandsFixture first;
    StyleCommandsFixture second;
    // The tracker is told directly which window became active, so the test does not depend on the
    // window system's focus.
    MainWindowTracker::shared().drawingWindowActivated(*first.controller);
    palette.window()->show();
    EXPECT_EQ(palette.inspectingDocument(), first.document);
    MainWindowTracker::shared().drawingWindowActivated(*second.controller);
    // The open palette moves to the second document without being shown again.
    EXPECT_EQ(palette.inspectingDocument(), second.document);

    // Its apply reaches the main drawing's selection.
    auto rectangle = second.addRectangle({{300, 300}, {40, 30}}, filledStyle(Color::srgb(0, 0, 1)));
    second.view->selection().selectGraphics({rectangle});
    // The palette catches up with a selection change in a deferred pass. Running that pass now
    // lets the next line read the new lead graphic.
    syncManagerFlush();
    EXPECT_EQ(palette.leadGraphic(), rectangle);

    palette.window()->close();
    // Closing releases the document, and activating another window must not attach the closed
    // palette again.
    EXPECT_EQ(palette.inspectingDocument(), nullptr);
    MainWindowTracker::shared().drawingWindowActivated(*first.controller);
    EXPECT_EQ(palette.inspectingDocument(), nullptr);
}

} // namespace
} // namespace velloran::test
