// The style palette and the canvas's style commands reached from a real drawing window's main
// menu: Window > Color & Style opens the one shared palette on the front drawing, whose Fill box
// fills the selected graphic; Format > Outline > Outline Drawing switches the drawing to
// outlines and back; Format > Outline's thickness items change the outline's width.
#include "ProgramWindowRig.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/NotificationCenter.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/CLVFineScaleView.h"
#include "ui/windows/AppWindowUtilities.h"

#include <QCheckBox>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Drives the shared style palette and the outline commands through menu items looked up by these
// tags in a full program rig. Each test opens a drawing, triggers the Color & Style item to show
// the palette, acts on its controls and triggers the same item again to hide it. The palette is
// one object for the whole process, so a test must leave it closed for the next.
constexpr int kColorAndStyleMenuTag = 9602000;
constexpr int kOutlineDrawingMenuTag = 9524001;
constexpr int kThickerOutlineMenuTag = 9524003;
constexpr int kThinnerOutlineMenuTag = 9524004;

TEST(StylePaletteMenus, TheWindowMenuOpensTheSharedPaletteOnTheFrontDrawingAndFormatOutlineSwitchesOutlines)
{
    test::ProgramWindowRig rig(QStringLiteral("StylePaletteMenus"));
    ASSERT_TRUE(rig.mainMenu);
    const std::shared_ptr<CLVDocument> drawing = rig.openDrawing();
    ASSERT_TRUE(drawing);
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({{100, 100}, {80, 40}});
    // Undo registration is off only while the rectangle is added, so the set-up leaves no step to
    // undo; the two calls must stay paired.
    drawing->undoManager().disableUndoRegistration();
    drawing->addGraphic(rectangle);
    drawing->undoManager().enableUndoRegistration();
    CLVDocumentView *canvas = rig.windows->frontController()->documentView();
    // The Fill box acts on the selection, so without this the click below would have no graphic to
    // change.
    canvasContextOf(*canvas).selection().selectGraphic(rectangle);

    QAction *show = rig.menuItem(kColorAndStyleMenuTag);
    ASSERT_NE(show, nullptr);
    // Triggering a disabled action does nothing, so this check makes a failed validation show up
    // here.
    ASSERT_TRUE(show->isEnabled());
    show->trigger();
    CLVStylePanel &palette = CLVStylePanel::sharedPanelController();
    // The cast to the base class lets the two pointers be compared; they must be the same object,
    // not two palettes.
    EXPECT_EQ(rig.windowUtilities->stylePanelController(), static_cast<CLVWindowController *>(&palette));
    ASSERT_TRUE(palette.isPanelVisible());
    EXPECT_EQ(palette.inspectingDocument(), drawing);
    palette.syncPanel();
    // Read before the click, so the check holds whether a new rectangle starts filled or not.
    const bool filled = rectangle->graphicStyle()->drawsFill();
    palette.fillCheckbox()->click();
    EXPECT_EQ(rectangle->graphicStyle()->drawsFill(), !filled);

    QAction *outline = rig.menuItem(kOutlineDrawingMenuTag);
    ASSERT_NE(outline, nullptr);
    ASSERT_TRUE(outline->isEnabled());
    outline->trigger();
    EXPECT_TRUE(drawing->outlineDrawing());
    const double fraction = drawing->outlineLinewidthFraction();
    // Each look-up validates the item again, here with outlines switched on.
    rig.menuItem(kThickerOutlineMenuTag)->trigger();
    EXPECT_DOUBLE_EQ(drawing->outlineLinewidthFraction(), fraction * 1.4);
    rig.menuItem(kThinnerOutlineMenuTag)->trigger();
    // A tolerance is used because stepping up and back down need not round to the same double: 1
    // goes to 1.4, then back to about 1.
    EXPECT_NEAR(drawing->outlineLinewidthFraction(), fraction, 1e-12);
    rig.menuItem(kOutlineDrawingMenuTag)->trigger();
    EXPECT_FALSE(drawing->outlineDrawing());

    // Closed, the palette lets go of the drawing.
    show->trigger();
    // The second trigger of the same item hides the palette, so the item works as a toggle.
    EXPECT_FALSE(palette.isPanelVisible());
    EXPECT_EQ(palette.inspectingDocument(), nullptr);
}

// The palette opened from the menu shows its fine-scale icon; a click on it steps the units.
TEST(StylePaletteMenus, TheOpenedPaletteFineScaleIconStepsItsUnits)
{
    // A domain different from the first test's keeps settings stored there from reaching this one.
    test::ProgramWindowRig rig(QStringLiteral("StylePaletteFineScale"));
    ASSERT_TRUE(rig.mainMenu);
    ASSERT_TRUE(rig.openDrawing());
    QAction *show = rig.menuItem(kColorAndStyleMenuTag);
    ASSERT_NE(show, nullptr);
    show->trigger();
    CLVStylePanel &palette = CLVStylePanel::sharedPanelController();
    ASSERT_TRUE(palette.isPanelVisible());
    auto *icon = dynamic_cast<CLVFineScaleView *>(palette.fineScaleView());
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    int posts = 0;
    // Counts only posts sent by this palette. The address of the counter is also the key that
    // removes the observer.
    NotificationCenter::defaultCenter().addObserver([&posts](const Notification &) { ++posts; },
                                                    QString::fromLatin1(kFineScaleChangeNotification), &palette, &posts);
    const std::vector<CLVUnits> &allowed = CLVFineScale::allowedUnitsFineScale();
    const int before = palette.fineScale().unitsFineScale().units();
    QTest::mouseClick(icon, Qt::LeftButton);
    const int after = palette.fineScale().unitsFineScale().units();
    EXPECT_NE(after, before);
    // The step must land on one of the allowed units, without fixing which one.
    EXPECT_TRUE(std::any_of(allowed.begin(), allowed.end(), [after](const CLVUnits &u) { return u.units() == after; }));
    EXPECT_EQ(icon->shownUnits(), after);
    EXPECT_EQ(posts, 1);
    // The counter is a local and the centre is shared, so the observer must go before the test
    // returns. The checks since it was added are EXPECTs, which do not return early and skip this.
    NotificationCenter::defaultCenter().removeObserver(&posts);
    show->trigger();
}

} // namespace
} // namespace velloran
