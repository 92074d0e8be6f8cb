// The arranging commands reached from the menu bar of a real drawing window: every item of the
// Align, Orient and Flip menus sends an action that the front canvas performs and validates;
// with too few graphics selected the items are off; align, same width, distribute, orient and
// flip run from their items and undo in one step each.
#include "ProgramWindowRig.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/Angles.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/line/CLVLine.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/context/MenuItemFields.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Builds a plain rectangle that belongs to no drawing yet. The bounds are invalidated after the
// outline is set, the same pair of calls a test makes when it reshapes a rectangle by hand,
// because the checks read hiddenBounds().
std::shared_ptr<CLVRectangle> menuRectangle(const Rect &rect)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(rect);
    rectangle->invalidateBounds();
    return rectangle;
}

std::shared_ptr<CLVLine> menuLine(Point from, double direction)
{
    auto line = std::make_shared<CLVLine>();
    BezierPath path;
    path.moveTo(from);
    path.lineTo({from.x + 100 * std::cos(direction), from.y + 100 * std::sin(direction)});
    line->setBezPath(std::move(path));
    line->invalidateBounds();
    return line;
}

// Holds one program window with one open drawing. The view stays null when no front window came
// up, and select() dereferences it, so each test asserts the view before it selects anything.
struct ArrangeMenuRig {
    ArrangeMenuRig() : rig(QStringLiteral("ArrangeMenuCommands"))
    {
        drawing = rig.openDrawing();
        if (CLVDocumentController *front = rig.windows->frontController())
            view = front->documentView();
    }
    // Adds the graphic with undo registration off, so that a later undo takes back the command
    // under test and not this setup. The disable and enable calls must stay paired. The concrete
    // type is returned so that a test can go on calling members of the rectangle or line.
    template <class Kind>
    std::shared_ptr<Kind> put(std::shared_ptr<Kind> graphic)
    {
        drawing->undoManager().disableUndoRegistration();
        drawing->addGraphic(graphic);
        drawing->undoManager().enableUndoRegistration();
        return graphic;
    }
    // Replaces the selection, adding the graphics in the order given. That order matters: in the
    // align and parallel tests the graphic named first is the one the other adapts to.
    void select(std::initializer_list<std::shared_ptr<CLVGraphic>> graphics)
    {
        canvasContextOf(*view).selection().clearSelection();
        for (const auto &graphic : graphics)
            canvasContextOf(*view).selection().selectGraphic(graphic);
        // Forgets the steps made so far, so stepName() and undo() speak only of commands chosen
        // after this selection.
        drawing->undoManager().removeAllActions();
    }
    // Triggers the item as the menu bar does once it has validated it; whether it was enabled.
    bool choose(int tag)
    {
        QAction *item = rig.menuItem(tag);
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        // The tests choose items back to back, so the undo group is closed here by hand. Otherwise
        // Align Left Edges and Make Same Width, chosen under one selection, could not be counted
        // on to be two steps.
        drawing->undoManager().closeEventGroup();
        return true;
    }
    [[nodiscard]] QString stepName() const { return drawing->undoManager().undoActionName(); }

    test::ProgramWindowRig rig;
    std::shared_ptr<CLVDocument> drawing;
    CLVDocumentView *view = nullptr;
};

// Walks 55 tags: 18 from the 506 range, 32 from the 507 range and 5 from the 611 range. It looks
// up each action's target without triggering the item, so the drawing stays as it is.
TEST(ArrangeMenuCommands, everyArrangingItemSendsAnActionTheCanvasPerforms)
{
    ArrangeMenuRig fixture;
    ASSERT_TRUE(fixture.rig.mainMenu);
    ASSERT_TRUE(fixture.view);
    std::vector<int> tags;
    for (int tag = 506001; tag <= 506019; ++tag) {
        if (tag != 506011)
            tags.push_back(tag);
    }
    for (int tag = 507001; tag <= 507034; ++tag) {
        if (tag != 507009 && tag != 507022)
            tags.push_back(tag);
    }
    for (int tag = 611002; tag <= 611006; ++tag)
        tags.push_back(tag);
    auto *front = static_cast<ActionResponder *>(documentWindowOf(*fixture.rig.windows->frontController())->canvasCommands());
    for (const int tag : tags) {
        // Adds the tag to the message of a failure in this round, since the checks below are the
        // same for every item.
        SCOPED_TRACE(tag);
        QAction *item = fixture.rig.menuItem(tag);
        ASSERT_TRUE(item);
        const QString action = menuItemAction(item);
        ASSERT_FALSE(action.isEmpty());
        EXPECT_EQ(ResponderChain::shared().targetForAction(action), front);
        // Nothing selected: nothing to arrange.
        EXPECT_FALSE(item->isEnabled());
    }
}

TEST(ArrangeMenuCommands, alignSameWidthAndDistributeRunFromTheFormatMenu)
{
    ArrangeMenuRig fixture;
    ASSERT_TRUE(fixture.view);
    auto a = fixture.put(menuRectangle({{100, 100}, {40, 30}}));
    auto b = fixture.put(menuRectangle({{60, 200}, {80, 20}}));
    auto c = fixture.put(menuRectangle({{0, 300}, {10, 10}}));

    // A single graphic has nothing to align to, so the item is off and choose() returns false
    // without triggering it.
    fixture.select({b});
    EXPECT_FALSE(fixture.choose(506002));

    // With b first, a moves from x = 100 to b's left edge at 60, and below it takes b's width of
    // 80 in place of its own 40 while its height stays 30.
    fixture.select({b, a});
    ASSERT_TRUE(fixture.choose(506002));
    EXPECT_DOUBLE_EQ(a->hiddenBounds().minX(), 60);
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Align Left Edges"));

    ASSERT_TRUE(fixture.choose(506008));
    EXPECT_DOUBLE_EQ(a->hiddenBounds().width(), 80);
    EXPECT_DOUBLE_EQ(a->hiddenBounds().height(), 30);
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Make Same Width"));
    ASSERT_TRUE(fixture.drawing->undoManager().undo());
    EXPECT_DOUBLE_EQ(a->hiddenBounds().width(), 40);

    // Distribute needs three: 0, 60 and 100 distribute the middle left edge to 50.
    fixture.select({a, b});
    EXPECT_FALSE(fixture.choose(506013));
    // The alignment left a at x = 60, level with b. Putting it back at 100 gives three different
    // left edges again, with c at 0 and a at 100 as the ends, and (0 + 100) / 2 = 50 for b.
    a->bezCreateWithRect({{100, 100}, {40, 30}});
    a->invalidateBounds();
    fixture.select({a, b, c});
    ASSERT_TRUE(fixture.choose(506013));
    EXPECT_DOUBLE_EQ(b->hiddenBounds().minX(), 50);
}

// Covers a command that needs a reference graphic and one that works on a single graphic, each
// followed by an undo.
TEST(ArrangeMenuCommands, parallelAndFlipRunFromTheirMenusAndUndo)
{
    ArrangeMenuRig fixture;
    ASSERT_TRUE(fixture.view);
    auto reference = fixture.put(menuLine({100, 100}, 0));
    auto turning = fixture.put(menuLine({100, 300}, 1.0));
    fixture.select({reference, turning});
    ASSERT_TRUE(fixture.choose(507001));
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Make Parallel"));
    // The turned line is read from the selection and not through the turning pointer, so the check
    // holds whether the command edits the line in place or puts another graphic in its stead.
    const auto selection = canvasContextOf(*fixture.view).selection().selectedGraphics();
    ASSERT_EQ(selection.size(), 2u);
    EXPECT_TRUE(anglesWithinTolerance(selection[1]->orientationGraphic(), 0, 1e-9));
    // Now parallel: the item has nothing left to do.
    EXPECT_FALSE(fixture.rig.menuItem(507001)->isEnabled());
    ASSERT_TRUE(fixture.drawing->undoManager().undo());
    // After the undo the line first put in must belong to a layer again.
    EXPECT_NE(turning->graphicLayer(), nullptr);

    auto rectangle = fixture.put(menuRectangle({{300, 300}, {60, 20}}));
    // One graphic is enough here, unlike for aligning. The quarter turn swaps 60 x 20 to 20 x 60,
    // and the undo brings the width of 60 back.
    fixture.select({rectangle});
    ASSERT_TRUE(fixture.choose(611004));
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Flip 90 CW"));
    EXPECT_DOUBLE_EQ(rectangle->hiddenBounds().width(), 20);
    EXPECT_DOUBLE_EQ(rectangle->hiddenBounds().height(), 60);
    ASSERT_TRUE(fixture.drawing->undoManager().undo());
    EXPECT_DOUBLE_EQ(rectangle->hiddenBounds().width(), 60);
}

} // namespace
} // namespace velloran
