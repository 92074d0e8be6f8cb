/*
 * Checks the canvas selection: its two orders, its part in undo, its notifications and what
 * happens to text being edited. Calls go through the view's selection object, and results are read
 * from its lists, from the flags on the graphics and from the document's undo manager. Undo works
 * in steps that fixture.endStep() closes, so where that call stands decides which changes are
 * taken back together. A selection made by itself leaves no edit to undo, and tests that need a
 * real step register an empty undo action beside it. The last test covers knobs hidden through the
 * view and read from a group.
 */
#include "CanvasTestFixture.h"
#include "canvas/menus/CanvasMenuState.h"

#include "model/group/CLVGroup.h"
#include "support/RecordingNotificationObserver.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"

#include <gtest/gtest.h>

#include <functional>

namespace velloran::test {
namespace {

// The constant is turned into a QString once, since the observer registers and counts by QString
// name.
const QString kSelectionChanged = QString::fromLatin1(kGraphicViewSelectionDidChangeNotification);

// Lets a list be written inside an EXPECT macro. The preprocessor splits arguments at commas
// within bare braces, but not at those within the parentheses of this call.
CLVDocumentView::GraphicList listOf(std::initializer_list<std::shared_ptr<CLVGraphic>> graphics)
{
    return CLVDocumentView::GraphicList(graphics);
}

TEST(DocumentViewSelection, keepsClickOrderAndDocumentOrder)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // Clicked as top, bottom, middle, which runs neither up nor down the stack, so click order
    // cannot pass for document order.
    view.selection().selectGraphic(fixture.top);
    view.selection().selectGraphic(fixture.bottom);
    view.selection().selectGraphic(fixture.middle);
    const auto clicked = view.selection().selectedGraphics();
    ASSERT_EQ(clicked.size(), 3u);
    EXPECT_EQ(clicked[0], fixture.top);
    EXPECT_EQ(clicked[1], fixture.bottom);
    EXPECT_EQ(clicked[2], fixture.middle);
    // The expected order is read from the document itself by filtering its selection-check list,
    // so the test does not depend on how the fixture stacks its graphics.
    CLVDocumentView::GraphicList inDocumentOrder;
    for (const std::shared_ptr<CLVGraphic> &graphic : fixture.document->graphicsForSelectionCheckIncludeGuides(true)) {
        if (graphic->selected())
            inDocumentOrder.push_back(graphic);
    }
    ASSERT_EQ(inDocumentOrder.size(), 3u);
    EXPECT_EQ(view.selection().orderedSelectedGraphics(), inDocumentOrder);
    EXPECT_TRUE(fixture.top->selected() && fixture.middle->selected() && fixture.bottom->selected());

    // A graphic outside the selection-check list gets no place in the ordered selection.
    view.selection().selectGraphic(makeCanvasGraphic<CanvasTestRect>({{10, 10}, {5, 5}}));
    EXPECT_EQ(view.selection().selectedGraphics().size(), 4u);
    // The stray graphic counts as selected, giving four, but has no position in the document to be
    // sorted by, so the ordered list stays at three.
    EXPECT_EQ(view.selection().orderedSelectedGraphics().size(), 3u);
}

TEST(DocumentViewSelection, aBatchSelectedInAnyOrderStandsInDocumentOrder)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    const CLVDocumentView::GraphicList documentOrder = fixture.document->graphicsForSelectionCheckIncludeGuides(true);
    // Exactly backwards, the order in which simply appending each graphic would go most wrong.
    CLVDocumentView::GraphicList reversed(documentOrder.rbegin(), documentOrder.rend());
    view.selection().selectGraphics(reversed);
    EXPECT_EQ(view.selection().orderedSelectedGraphics(), documentOrder);

    // Graphics reordered while selected: the ordered selection no longer follows the drawing,
    // and a graphic selected then still finds a place.
    view.selection().clearSelection();
    view.selection().selectGraphics({fixture.top, fixture.bottom});
    CLVLayer &paper = *fixture.document->activeLayer();
    // Moves the graphic to index 0 of its layer while it stays selected, so the ordered selection
    // made earlier no longer matches the drawing. Finding a place for the next graphic must not
    // rely on the two agreeing.
    const std::shared_ptr<CLVGraphic> moved = paper.removeGraphicAtIndex(fixture.bottom->graphicLayerIndex());
    paper.insertGraphic(moved, 0);
    view.selection().selectGraphic(fixture.middle);
    // Checks the number and not the order, because no order is promised once the drawing has
    // changed under the selection.
    EXPECT_EQ(view.selection().orderedSelectedGraphics().size(), 3u);
}

TEST(DocumentViewSelection, selectingIsNoUndoStepAndKeepsWhatCanBeRedone)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    UndoManager &undo = fixture.document->undoManager();
    view.selection().selectGraphicAction(fixture.top);
    view.selection().deselectGraphicAction(fixture.top);
    EXPECT_FALSE(undo.canUndo());

    // Undo takes back the edit, not the selection made after it, and leaves the selection.
    std::function<void()> edit = [&] {
        undo.registerUndo(nullptr, edit);
        undo.setActionName(QStringLiteral("Edit"));
    };
    edit();
    fixture.endStep();
    view.selection().selectGraphicAction(fixture.top);
    fixture.endStep();
    // The selection made its own step after the edit, yet the edit is still what undo offers.
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Edit"));
    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(fixture.top->selected());
    EXPECT_FALSE(undo.canUndo());
    // Selecting after an undo keeps the edit to redo.
    view.selection().selectGraphicAction(fixture.middle);
    fixture.endStep();
    EXPECT_TRUE(undo.canRedo());
    EXPECT_EQ(undo.redoActionName(), QStringLiteral("Edit"));
}

TEST(DocumentViewSelection, undoingAnEditFirstGivesBackTheSelectionItWasMadeOn)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    UndoManager &undo = fixture.document->undoManager();
    // An edit whose undo acts on what is selected then, as the drawer's field edits do.
    CanvasSelection::GraphicList undoneOn;
    view.selection().selectGraphicAction(fixture.top);
    // Reads the selection at the moment the undo runs, not now. That makes visible whether the old
    // selection is back before the undo action starts or only afterwards.
    undo.registerUndo(nullptr, [&] { undoneOn = view.selection().selectedGraphics(); });
    fixture.endStep();
    view.selection().clearSelection();
    view.selection().selectGraphicAction(fixture.middle);
    fixture.endStep();
    ASSERT_TRUE(undo.undo());
    // Middle was selected when undo was called, so finding top here means the selection was
    // restored first. In the other order the undo would have acted on middle.
    EXPECT_EQ(undoneOn, listOf({fixture.top}));
    EXPECT_TRUE(fixture.top->selected());
    EXPECT_FALSE(fixture.middle->selected());

    // A step that ends with nothing selected leaves the selection as the user made it.
    undo.registerUndo(nullptr, [] {});
    // The step closes with an empty selection, so there is nothing to give back, and bottom,
    // selected later, stays selected through the undo.
    view.selection().clearSelection();
    fixture.endStep();
    view.selection().selectGraphicAction(fixture.bottom);
    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(fixture.bottom->selected());
}

TEST(DocumentViewSelection, selectingAndZoomingAfterASaveLeaveTheDrawingUnchanged)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    CLVDocument &document = *fixture.document;
    fixture.makeHistory();
    // Saved after the history is made, so the point where the document counts as unchanged lies
    // behind an edit that can still be undone.
    document.markDocumentSaved();
    ASSERT_FALSE(document.isDocumentEdited());

    const std::vector<std::function<void()>> viewSteps = {
        [&] { view.selection().selectGraphicAction(fixture.top); },
        [&] { view.selection().selectNode(CLVNode(fixture.top->graphicTag(), 1)); },
        [&] { view.selection().deselectGraphicAction(fixture.top); },
        [&] { view.selection().selectAll(); },
        [&] { view.selection().deselectAll(); },
        [&] { document.setZoomPercent(200, std::nullopt, std::nullopt, true); },
    };
    int steps = 0;
    for (const std::function<void()> &viewStep : viewSteps) {
        viewStep();
        // Looked at twice for each step, while it is open and after it closes, since the edited
        // mark could be set at either moment. The step number in the message tells which entry of
        // the list failed.
        EXPECT_FALSE(document.isDocumentEdited()) << "while view step " << steps << " builds";
        fixture.endStep();
        EXPECT_FALSE(document.isDocumentEdited()) << "after view step " << steps;
        ++steps;
    }
    ASSERT_TRUE(document.undoManager().canUndo());
    // Some of the view steps did leave entries above the edit. Each is undone without marking the
    // document, until the edit is on top. The assertion inside also ends the loop if an undo
    // fails, which would otherwise repeat forever.
    while (document.undoManager().undoActionName() != QStringLiteral("Edit")) {
        ASSERT_TRUE(document.undoManager().undo());
        EXPECT_FALSE(document.isDocumentEdited()) << "undoing a view step";
    }
    // Going back past the saved state makes the drawing differ from what was saved, so now the
    // document must count as edited.
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_TRUE(document.isDocumentEdited()) << "undoing the saved edit is a change";
}

TEST(DocumentViewSelection, undoingSelectGraphicsDeselectsEveryMemberGiven)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    fixture.makeHistory();
    // Selected in an earlier step and then given again below. Undo deselects every graphic given,
    // so top ends up deselected although it was selected before the step began.
    view.selection().selectGraphic(fixture.top);
    fixture.endStep();
    // A step that edits and selects what it touched: its undo takes the selection back too.
    fixture.document->undoManager().registerUndo(nullptr, [] {});
    view.selection().selectGraphicsAction(listOf({fixture.top, fixture.middle}));
    fixture.endStep();
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_FALSE(fixture.top->selected());
    EXPECT_FALSE(fixture.middle->selected());
    EXPECT_TRUE(view.selection().selectedGraphics().empty());
}

TEST(DocumentViewSelection, deselectsPartnersBothWays)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    view.selection().selectGraphics(listOf({fixture.shape, fixture.text}));
    // Shape and text are partners: deselecting the shape takes its text along. The second half
    // goes the other way, from the text to the shape.
    view.selection().deselectGraphic(*fixture.shape);
    EXPECT_FALSE(fixture.text->selected());
    EXPECT_TRUE(view.selection().selectedGraphics().empty());

    view.selection().selectGraphics(listOf({fixture.shape, fixture.text, fixture.top}));
    // The mark has to go with the selection even when the shape is deselected through its text and
    // not directly.
    fixture.shape->setMatched(true);
    view.selection().deselectGraphic(*fixture.text);
    EXPECT_FALSE(fixture.shape->selected());
    EXPECT_FALSE(fixture.shape->matched());
    // Top is no partner of either, so it alone remains of the three.
    ASSERT_EQ(view.selection().selectedGraphics().size(), 1u);
    EXPECT_EQ(view.selection().selectedGraphics()[0], fixture.top);
}

TEST(DocumentViewSelection, clearingRemovesAnEmptyPlainTextAreaButNotASubclass)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    auto plain = makeCanvasGraphic<CanvasTestTextArea>({{300, 300}, {50, 20}});
    // Also without text, but of a derived class, so the removal has to test for the exact class
    // and not for anything that is a text area.
    auto stamp = makeCanvasGraphic<CanvasTestStamp>({{300, 350}, {50, 20}});
    fixture.document->addGraphic(plain);
    fixture.document->addGraphic(stamp);

    view.selection().selectGraphic(stamp);
    view.selection().clearSelectionAction();
    EXPECT_EQ(stamp->graphicLayer(), fixture.document->activeLayer());
    EXPECT_FALSE(stamp->selected());

    view.selection().selectGraphic(plain);
    view.selection().clearSelectionAction();
    // A graphic without a layer is out of the drawing. The clear removed it as well as deselecting
    // it.
    EXPECT_EQ(plain->graphicLayer(), nullptr);
    EXPECT_TRUE(view.selection().selectedGraphics().empty());

    // Text in it keeps it.
    auto filled = makeCanvasGraphic<CanvasTestTextArea>({{300, 400}, {50, 20}});
    filled->contents = QStringLiteral("x");
    fixture.document->addGraphic(filled);
    view.selection().selectGraphic(filled);
    view.selection().clearSelectionAction();
    EXPECT_NE(filled->graphicLayer(), nullptr);
}

TEST(DocumentViewSelection, selectAllWithACreationToolTakesThatExactClassAndClearsTheTool)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // Must be told apart from CanvasTestRect by its exact class. A test that also accepted derived
    // classes would select it along with top and shape.
    auto square = makeCanvasGraphic<CanvasTestSquare>({{300, 300}, {20, 20}});
    fixture.document->addGraphic(square);
    fixture.makeHistory();
    fixture.palette.chosen = &CanvasTestRect::staticGraphicClass();
    view.selection().selectAll();
    EXPECT_TRUE(fixture.top->selected());
    EXPECT_TRUE(fixture.shape->selected());
    EXPECT_FALSE(square->selected());
    EXPECT_FALSE(fixture.text->selected());
    EXPECT_EQ(fixture.palette.chosen, nullptr);
    // The tool is cleared once, by the first call. The second call finds no tool chosen, takes
    // everything selectable and leaves the count at 1.
    EXPECT_EQ(fixture.palette.clears, 1);
    // The action name goes on after the trailing space, so just its beginning is compared.
    EXPECT_TRUE(fixture.document->undoManager().undoActionName().startsWith(QStringLiteral("Select All ")));

    // With the arrow: everything selectable, guides not included.
    view.selection().selectAll();
    EXPECT_TRUE(square->selected());
    EXPECT_TRUE(fixture.text->selected());
    EXPECT_FALSE(fixture.guideLine->selected());
    EXPECT_EQ(fixture.palette.clears, 1);
}

TEST(DocumentViewSelection, notificationGatesUnderAHoldOff)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    RecordingNotificationObserver observer({kSelectionChanged});
    // Under a full hold-off selecting is silent but deselecting still announces itself, so the
    // count goes 0, then 1. After the pop selecting is heard again and makes it 2.
    fixture.controller->pushHoldOffSync(HoldOffLevel::Full);
    view.selection().selectGraphic(fixture.top);
    EXPECT_EQ(observer.count(kSelectionChanged), 0);
    view.selection().deselectGraphic(*fixture.top);
    EXPECT_EQ(observer.count(kSelectionChanged), 1);
    fixture.controller->popHoldOffSync();
    view.selection().selectGraphic(fixture.top);
    EXPECT_EQ(observer.count(kSelectionChanged), 2);
    ASSERT_FALSE(observer.records().empty());
    // The sender is recorded as an untyped address. With several base classes the host part may
    // lie at a different address from the view, so the cast picks the one to compare.
    EXPECT_EQ(observer.records().back().object, static_cast<const GraphicViewHost *>(&view));
    // Clearing an empty selection announces nothing.
    view.selection().clearSelection();
    view.selection().clearSelection();
    // Two clears add one: the first empties the selection and takes the count from 2 to 3, and the
    // second has nothing to change.
    EXPECT_EQ(observer.count(kSelectionChanged), 3);
}

TEST(DocumentViewSelection, selectionChangesRestartTheMenuTimer)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    QCoreApplication::processEvents();
    view.selection().selectGraphic(fixture.top);
    EXPECT_TRUE(view.menuState().menuPreparationTimer().isActive());
    // The delay is compared with the class's own constant, so changing the delay does not break
    // the test.
    EXPECT_EQ(view.menuState().menuPreparationTimer().interval(), CanvasMenuState::kMenuPreparationDelayMilliseconds);
}

TEST(DocumentViewSelection, aRemovedEditingGraphicLeavesNoDanglingReference)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    auto editing = makeCanvasGraphic<CanvasTestRect>({{300, 300}, {20, 20}});
    fixture.document->addGraphic(editing);
    view.selection().setEditingGraphic(editing);
    view.selection().setLastClearedSelection(editing);
    // Watches without owning. The document, the undo actions, the local pointer and the on-screen
    // lists are then made to let go in turn, and whatever still holds the graphic shows up as a
    // pointer that has not expired.
    std::weak_ptr<CLVGraphic> watch = editing;
    fixture.document->removeGraphic(editing);
    fixture.document->undoManager().removeAllActions();
    editing.reset();
    // The on-screen lists let go of it at their next rebuild, which the removal asked for.
    (void)view.onScreen().visibleGraphics();
    // Stops here if the graphic is still alive, since the null results below would then say
    // nothing about a graphic that is gone.
    ASSERT_TRUE(watch.expired());
    EXPECT_EQ(view.selection().editingGraphic(), nullptr);
    EXPECT_EQ(view.selection().lastClearedSelection(), nullptr);
    // Ending or killing an edit whose graphic no longer exists must do nothing and must not touch
    // the freed object.
    view.selection().endEditing();
    view.selection().killEditing();
}

TEST(DocumentViewSelection, endingAnEmptyTextEditRemovesTheText)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // Emptied before the edit begins, so the edit ends with no text, and that is what causes the
    // removal.
    fixture.text->contents.clear();
    view.selection().setEditingGraphic(fixture.text);
    view.selection().endEditing();
    EXPECT_EQ(fixture.text->editsEnded, 1);
    EXPECT_EQ(fixture.text->graphicLayer(), nullptr);
    // The text leaves its layer and its shape too. A link left behind would have the shape still
    // contain a text that is not in the drawing.
    EXPECT_EQ(fixture.shape->textContained(), nullptr);
    EXPECT_EQ(view.selection().editingGraphic(), nullptr);
}

TEST(DocumentViewSelection, nodesFollowTheirGraphicAndUndo)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    fixture.makeHistory();
    // A node is named by its graphic's tag and a number, so it can be told which graphic it
    // belongs to without a pointer.
    const CLVNode first(fixture.top->graphicTag(), 1);
    const CLVNode second(fixture.top->graphicTag(), 2);
    view.selection().selectGraphic(fixture.top);
    view.selection().selectNode(first);
    view.selection().selectNode(second);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Select Node"));
    EXPECT_TRUE(view.selection().selectedNode(second));
    CLVDocumentView::GraphicList owners;
    view.selection().loadGraphicsWithSelectedNodes(owners);
    // Two nodes are selected on the same graphic, and the owner is listed once.
    EXPECT_EQ(owners, listOf({fixture.top}));
    // Deselecting the graphic drops its nodes; a step that edits as it deselects gives them back.
    fixture.endStep();
    fixture.document->undoManager().registerUndo(nullptr, [] {});
    view.selection().deselectGraphic(*fixture.top);
    fixture.endStep();
    EXPECT_TRUE(view.selection().selectedNodes().empty());
    ASSERT_TRUE(fixture.document->undoManager().undo());
    // Both nodes return, though the call that dropped them named the graphic and not its nodes.
    EXPECT_EQ(view.selection().selectedNodes().size(), 2u);
}

TEST(DocumentViewSelection, orderedGraphicUnderPointWalksTheWholeActiveLayer)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // With k graphics selected elsewhere, the topmost k of the layer are still examined.
    view.selection().selectGraphics(listOf({fixture.top, fixture.middle}));
    const auto &layerGraphics = fixture.document->graphicsForActiveLayer();
    const std::shared_ptr<CLVGraphic> last = layerGraphics.back();
    EXPECT_EQ(view.selection().orderedGraphicUnderPoint(last->drawingBounds().center()), last);
    EXPECT_EQ(view.selection().orderedGraphicUnderPoint(fixture.middle->hiddenBounds().center()), fixture.middle);
    // Far from every graphic used here, so the walk runs to its end and gives null.
    EXPECT_EQ(view.selection().orderedGraphicUnderPoint({5000, 5000}), nullptr);
    EXPECT_EQ(view.selection().graphicUnderPoint(fixture.bottom->hiddenBounds().center()), fixture.bottom);
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

// Hiding the selection's knobs hides a group's members' knobs too: the group asks the canvas.
TEST(DocumentViewKnobs, aGroupOnTheCanvasFollowsItsHiddenKnobs)
{
    CanvasFixture fixture;
    auto group = std::make_shared<CLVGroup>();
    // The member is put in before the group joins the document, and the view's flag is set after
    // that, so the group has to look the flag up when asked instead of keeping it from an earlier
    // moment.
    group->groupAddGraphics({makeCanvasGraphic<CanvasTestRect>({{300, 300}, {40, 30}})});
    fixture.add(group, nullptr);
    EXPECT_FALSE(group->knobsHidden());
    fixture.view->setKnobsHidden(true);
    EXPECT_TRUE(group->knobsHidden());
    // Switched back as well, to show that the group follows the view both ways.
    fixture.view->setKnobsHidden(false);
    EXPECT_FALSE(group->knobsHidden());
}

} // namespace
} // namespace velloran::test
