// Creating graphics with the mouse: a press with a creation tool goes through the viewport's
// event handling to the dispatch, the graphic's create session draws it out on the drag that
// follows, and the common finish puts it into the drawing.
#include "GestureTestFixture.h"

#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVLibCreateGraphic.h"
#include "model/shapes/CLVRectangle.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// A dimension, which a layer may hide.
class CreatedTestDimension : public CanvasTestRect {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        // Built once, on first use, so the superclass descriptor it points to is ready whatever
        // order the source files are initialised in. The menu name matches the undo name expected
        // below, "Create Dimension".
        static const CLVGraphicClass graphicClass{.name = "CreatedTestDimension",
                                                  .superclass = &CanvasTestRect::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<CreatedTestDimension>,
                                                  .menuNameKey = "Dimension"};
        return graphicClass;
    }
    // Without this override a created object would report the class of its base, the plain test
    // rectangle.
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    bool isDimension() const override { return true; }
};

// A text that a click makes, to be typed into at once.
class CreatedTestText : public CanvasTestTextArea {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CreatedTestText",
                                                  .superclass = &CanvasTestTextArea::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<CreatedTestText>,
                                                  .menuNameKey = "Text"};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    bool isGraphicEditable() const override { return true; }
    // Answers true whatever the base decides, so a text survives a click without a drag, where a
    // plain rectangle is dropped. The base is still called for the work it does at the end of a
    // drag.
    bool endDragCreation() override
    {
        CLVGraphic::endDragCreation();
        return true;
    }
    // Only counts the calls, so a test can tell that editing started exactly once without a real
    // text editor.
    void startEditingWithEvent(const QMouseEvent *, GraphicViewHost *) override { ++editsStarted; }
    int editsStarted = 0;
};

struct CreateFixture : GestureFixture {
    using GestureFixture::GestureFixture;
    // Looks the active layer up on each call and needs one to exist, as the pointer is
    // dereferenced unchecked.
    CLVLayer &paper() { return *document->activeLayer(); }
    // Drags out a graphic of the class from (10, 10) to the point, through the viewport.
    void drawOut(const CLVGraphicClass &graphicClass, Point to)
    {
        // The tool keeps a pointer, which stays valid because the class descriptors are static
        // objects.
        tools.chosen = &graphicClass;
        pressOnCanvas(*view, {10, 10});
        // For a target of (40, 30) the mouse goes to (25, 20) and then to the target. For (10, 10)
        // no move is sent at all, which makes the gesture a plain click.
        if (to != Point{10, 10}) {
            mouseOnCanvas(*view, QEvent::MouseMove, {(10 + to.x) / 2, (10 + to.y) / 2});
            mouseOnCanvas(*view, QEvent::MouseMove, to);
        }
        mouseOnCanvas(*view, QEvent::MouseButtonRelease, to);
    }
};

TEST(DocumentViewCreate, dragMakesOneSelectedGraphicAsOneCreateStep)
{
    CreateFixture fixture;
    fixture.makeHistory();
    fixture.view->selection().selectGraphic(fixture.middle);
    // Closes the step holding the selection, so it does not fall into the create step. That step
    // can then be undone alone and has an earlier selection to bring back.
    fixture.endStep();
    // The layer already holds the fixture's graphics, so counts are compared with this start and
    // not with zero.
    const std::size_t before = fixture.paper().graphics().size();
    fixture.drawOut(CanvasTestRect::staticGraphicClass(), {40, 30});

    const auto &graphics = fixture.paper().graphics();
    ASSERT_EQ(graphics.size(), before + 1);
    const std::shared_ptr<CLVGraphic> created = graphics.back();
    // From (10, 10) to (40, 30) gives a size of 30 by 20.
    EXPECT_EQ(created->hiddenBounds(), (Rect{{10, 10}, {30, 20}}));
    ASSERT_EQ(fixture.view->selection().orderedSelectedGraphics().size(), 1u);
    EXPECT_EQ(fixture.view->selection().orderedSelectedGraphics().front(), created);
    EXPECT_TRUE(isValidGraphicTag(created->graphicTag()));
    EXPECT_EQ(fixture.view->creatingGraphic(), nullptr);
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Create Rectangle"));
    // The tool goes back to the arrow.
    EXPECT_EQ(fixture.tools.resets, std::vector<int>{kArrowActionTool});

    // Undo takes the graphic out and brings the earlier selection back; redo puts it back.
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.paper().graphics().size(), before);
    EXPECT_TRUE(fixture.middle->selected());
    ASSERT_TRUE(fixture.document->undoManager().redo());
    EXPECT_EQ(fixture.paper().graphics().size(), before + 1);
    // Redo has to bring back the very same object and not an equal copy, so other holders of the
    // pointer still refer to the graphic in the drawing.
    EXPECT_EQ(fixture.paper().graphics().back(), created);
}

TEST(DocumentViewCreate, theDragHoldsTheMouseUntilItsRelease)
{
    CreateFixture fixture;
    const std::size_t before = fixture.paper().graphics().size();
    fixture.tools.chosen = &CanvasTestRect::staticGraphicClass();
    pressOnCanvas(*fixture.view, {10, 10});
    mouseOnCanvas(*fixture.view, QEvent::MouseMove, {30, 30});
    // No context menu opens over the shape being drawn, and undo waits for the release.
    pressOnCanvas(*fixture.view, {30, 30}, Qt::NoModifier, 100, Qt::RightButton);
    EXPECT_TRUE(fixture.palettes.menus.empty());
    // Undo is refused while the button is down; otherwise it could change the drawing under the
    // unfinished shape.
    EXPECT_FALSE(fixture.document->undoManager().undo());
    // The last move ended at (30, 30), so the size of 30 by 20 below shows that the release
    // position counts as well.
    mouseOnCanvas(*fixture.view, QEvent::MouseButtonRelease, {40, 30});
    ASSERT_EQ(fixture.paper().graphics().size(), before + 1);
    EXPECT_EQ(fixture.paper().graphics().back()->hiddenBounds(), (Rect{{10, 10}, {30, 20}}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Create Rectangle"));
    // The same call that was refused during the drag works now, so the hold on undo ended with the
    // release.
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.paper().graphics().size(), before);
}

TEST(DocumentViewCreate, clickWithoutDragAddsNothingAndLeavesNoStep)
{
    CreateFixture fixture;
    const std::size_t before = fixture.paper().graphics().size();
    fixture.drawOut(CanvasTestRect::staticGraphicClass(), {10, 10});
    EXPECT_EQ(fixture.paper().graphics().size(), before);
    // No history is made in this test, so a step found here could only come from the click.
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
    EXPECT_EQ(fixture.view->creatingGraphic(), nullptr);
    // Giving up the graphic has to close the session just as finishing it does, or a hold would
    // stay open after the click.
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
    EXPECT_TRUE(fixture.view->selection().orderedSelectedGraphics().empty());
}

TEST(DocumentViewCreate, dimensionOnALayerHidingDimensionsShowsThemUntilUndone)
{
    CreateFixture fixture;
    fixture.paper().setHideDimensions(true);
    fixture.drawOut(CreatedTestDimension::staticGraphicClass(), {50, 40});
    EXPECT_FALSE(fixture.paper().hideDimensions());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Create Dimension"));
    // One undo restores the layer's setting, so showing the dimensions belongs to the create step
    // and is no step of its own.
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_TRUE(fixture.paper().hideDimensions());
}

TEST(DocumentViewCreate, textMadeByAClickGetsABoxOfTheVisibleAreaAndStartsEditing)
{
    CreateFixture fixture;
    fixture.drawOut(CreatedTestText::staticGraphicClass(), {10, 10});
    // The cast gives null if the last graphic is one of the fixture's own, that is, if the click
    // added nothing.
    const auto created = std::dynamic_pointer_cast<CreatedTestText>(fixture.paper().graphics().back());
    ASSERT_NE(created, nullptr);
    const Rect visible = fixture.view->documentVisibleRect();
    // The click gives no size, so the box starts at the click and takes a third of the visible
    // width and a sixth of the visible height.
    EXPECT_EQ(created->hiddenBounds(), (Rect{{10, 10}, {visible.width() / 3, visible.height() / 6}}));
    EXPECT_EQ(created->editsStarted, 1);
    EXPECT_EQ(fixture.view->selection().editingGraphic(), created);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Create Text"));
}

TEST(DocumentViewCreate, guideLineLandsOnTheGuidesLayer)
{
    CreateFixture fixture;
    fixture.drawOut(CanvasTestGuideLine::staticGraphicClass(), {200, 10});
    CLVLayer *guides = fixture.document->guidesLayer();
    ASSERT_NE(guides, nullptr);
    const std::shared_ptr<CLVGraphic> created = guides->graphics().back();
    // The fixture already has a guide on this layer; without this check that older one could pass
    // for the new one.
    EXPECT_NE(created, fixture.guideLine);
    EXPECT_EQ(created->hiddenBounds().origin, (Point{10, 10}));
    EXPECT_EQ(created->graphicLayer(), guides);
}

// The placing tools create the library item a palette armed, and nothing when none is armed.
TEST(DocumentViewCreate, thePlacingToolCreatesTheArmedLibraryItem)
{
    // The services hold only a pointer to the slot, so it is declared first and outlives the
    // fixture.
    LibraryPlacementSlot slot;
    CanvasServices services;
    services.libraryPlacement = &slot;
    CreateFixture fixture(services);
    const std::size_t before = fixture.paper().graphics().size();
    CLVRectangle item;
    item.bezCreateWithRect({{0, 0}, {40, 20}});
    item.setNameGraphic(QStringLiteral("Door"));
    // Arms the slot with the item's property list. What gets placed is therefore built from that
    // description, and the test recognises it by its name and not by comparing pointers.
    LibPlacement::setCreatingLibGraphic(slot, item.propertyListRepresentation());
    fixture.drawOut(CLVLibCreateGraphic::staticGraphicClass(), {60, 50});
    ASSERT_EQ(fixture.paper().graphics().size(), before + 1);
    // The placed graphic is a group around the item, even for a single rectangle, so the name is
    // found one level down.
    const auto *placed = CLVGroup::asGroup(fixture.paper().graphics().back().get());
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(placed->groupArray().size(), 1u);
    EXPECT_EQ(placed->groupArray().front()->nameGraphic(), QStringLiteral("Door"));
    EXPECT_TRUE(slot.pending) << "the plain placing tool places the item again";

    // The plain tool leaves the slot armed, so it has to be emptied by hand before the case with
    // nothing armed.
    LibPlacement::setCreatingLibGraphic(slot, std::nullopt);
    fixture.drawOut(CLVLibCreateUniformGraphic::staticGraphicClass(), {60, 50});
    fixture.drawOut(CLVLibCreateGraphic::staticGraphicClass(), {60, 50});
    EXPECT_EQ(fixture.paper().graphics().size(), before + 1) << "nothing armed";
}

} // namespace
} // namespace velloran::test
