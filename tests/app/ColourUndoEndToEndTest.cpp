// Colour edits and Edit > Undo in a real drawing window: "No Gradient" chosen from the canvas's
// context menu, and a drag over the colour panel's colour field with the style palette's fill well
// active, are each one step that a single Undo takes back whole.
#include "CanvasClicks.h"
#include "ProgramWindowRig.h"
#include "RecordedCanvasMenu.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/SharedColorPanel.h"

#include <QColorDialog>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr int kColourUndoUndoMenuTag = 301000;
constexpr int kColourUndoStyleMenuTag = 9602000;

// A rectangle in a fresh drawing window, added without an undo step and selected; with `shown`,
// the window's canvas records its context menus there.
struct ColourUndoRig {
    // Declared first, so it is built first and destroyed last: the drawing and rectangle pointers
    // below are released while the program's windows still exist.
    test::ProgramWindowRig rig;
    std::shared_ptr<CLVDocument> drawing;
    std::shared_ptr<CLVRectangle> rectangle = std::make_shared<CLVRectangle>();
    // Not owned. It stays null when no drawing could be opened, so each test asserts on it before
    // touching anything else.
    CanvasContext *canvas = nullptr;

    ColourUndoRig(const QString &domain, const std::function<void(CLVRectangle &)> &prepare,
                  std::unique_ptr<QMenu> *shown = nullptr)
        : rig(domain)
    {
        // Set on the window services before the drawing is opened, so that its window starts out
        // with the recorder in place.
        if (shown)
            test::recordCanvasMenusInto(rig.windowServices, *shown);
        drawing = rig.openDrawing();
        // GoogleTest's fatal assertions cannot be used in a constructor, so a failure here returns
        // early and is reported through the null canvas.
        if (!drawing)
            return;
        rectangle->bezCreateWithRect({{100, 100}, {200, 120}});
        prepare(*rectangle);
        // Adding the rectangle would otherwise leave its own step on the stack, and the tests'
        // closing canUndo() checks could not show that the colour edit was a single step.
        drawing->undoManager().disableUndoRegistration();
        drawing->addGraphic(rectangle);
        drawing->undoManager().enableUndoRegistration();
        canvas = rig.windows->frontController()->canvasContext();
        canvas->selection().selectGraphic(rectangle);
        test::settleEvents();
    }

    // ASSERT_NE returns from this helper only; after a failure the calling test carries on to its
    // own expectations.
    void undoFromTheMenu()
    {
        QAction *undo = rig.menuItem(kColourUndoUndoMenuTag);
        ASSERT_NE(undo, nullptr);
        undo->trigger();
        test::settleEvents();
    }
};

TEST(ColourUndoEndToEnd, noGradientFromTheContextMenuIsTakenBackByOneUndo)
{
    // Outlives the fixture, whose canvas puts its menu here. It is emptied inside the block, so
    // the menu goes before the window it was opened from.
    std::unique_ptr<QMenu> shown;
    {
        ColourUndoRig fixture(
            QStringLiteral("ColourUndoNoGradient"),
            [](CLVRectangle &rectangle) {
                rectangle.setGradientFill(std::make_shared<const CLVGradientFill>(
                    CLVMutableGradientFill(*CLVGradientFill::sharedDefaultDefault(), GradientFillType::Horizontal)));
            },
            &shown);
        ASSERT_NE(fixture.canvas, nullptr);
        // The rectangle's centre: 100 + 200 / 2 = 200 across and 100 + 120 / 2 = 160 down.
        test::rightClickCanvasAt(*fixture.canvas, {200, 160});
        ASSERT_TRUE(shown);
        QAction *noGradient = test::canvasMenuItemTitled(*shown, QStringLiteral("No Gradient"));
        ASSERT_NE(noGradient, nullptr);
        noGradient->trigger();
        test::settleEvents();
        EXPECT_FALSE(fixture.rectangle->gradientFillIsOn());
        EXPECT_EQ(fixture.drawing->undoManager().undoActionName(), QStringLiteral("Turn off Gradient"));

        fixture.undoFromTheMenu();
        ASSERT_TRUE(fixture.rectangle->gradientFill());
        EXPECT_EQ(fixture.rectangle->gradientFill()->gradientFillType(), GradientFillType::Horizontal);
        // With two registered steps, one undo would leave the other and this would be true.
        EXPECT_FALSE(fixture.drawing->undoManager().canUndo());
        shown.reset();
    }
}

TEST(ColourUndoEndToEnd, aDragOverTheColourPanelIsTakenBackByOneUndo)
{
    ColourUndoRig fixture(QStringLiteral("ColourUndoPanelDrag"), [](CLVRectangle &rectangle) {
        // The style is changed on a mutable copy and then set back. The white fill gives the drag
        // a known colour to leave and the undo one to return to.
        auto style = std::make_shared<CLVMutableGraphicStyle>(*rectangle.graphicStyle());
        style->setDrawsFill(true);
        style->setFillColor(Color::srgb(1, 1, 1));
        rectangle.setGraphicStyle(style);
    });
    ASSERT_NE(fixture.canvas, nullptr);
    QAction *show = fixture.rig.menuItem(kColourUndoStyleMenuTag);
    ASSERT_NE(show, nullptr);
    show->trigger();
    CLVStylePanel &palette = CLVStylePanel::sharedPanelController();
    palette.syncPanel();
    QTest::mouseClick(palette.fillColorWell(), Qt::LeftButton);
    // The drag recolours whichever well the panel targets, so this must hold before any event is
    // sent.
    ASSERT_EQ(colorPanelTarget(), palette.fillColorWell());
    CLVColorPanel &panel = sharedColorPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QWidget *field = nullptr;
    // Qt offers no public access to the colour dialog's field, so it is found by class name;
    // endsWith also accepts a namespace prefix.
    for (QWidget *child : panel.findChildren<QWidget *>()) {
        if (QByteArray(child->metaObject()->className()).endsWith("QColorPicker"))
            field = child;
    }
    ASSERT_NE(field, nullptr);

    // Press, four moves and the release, each event handled before the next comes.
    const auto send = [field](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, field->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(field, &event);
        test::settleEvents();
    };
    send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    // Moves to x = 30, 50, 70 and 90. The release repeats the last position, so it brings no
    // further colour.
    for (int x = 30; x <= 90; x += 20)
        send(QEvent::MouseMove, {x, 40}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {90, 40}, Qt::NoButton);
    ASSERT_TRUE(fixture.rectangle->graphicStyle()->fillColor());
    EXPECT_FALSE(colorsAreEqual(fixture.rectangle->graphicStyle()->fillColor(), Color::srgb(1, 1, 1)));

    fixture.undoFromTheMenu();
    // White, not the colour of an earlier move: the whole drag has to come back at once.
    EXPECT_TRUE(colorsAreEqual(fixture.rectangle->graphicStyle()->fillColor(), Color::srgb(1, 1, 1)));
    EXPECT_FALSE(fixture.drawing->undoManager().canUndo());
    // The palette and colour panel are shared objects that outlast this test, so the well is
    // released and the panel hidden.
    palette.fillColorWell()->deactivate();
    panel.hide();
    show->trigger();
}

} // namespace
} // namespace velloran
