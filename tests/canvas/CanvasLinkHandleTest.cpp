// Link handles of text areas on a canvas that runs the canvas's own tool operations, driven
// through the viewport's event handling: a press on the out-link handle of a selected area
// dragged onto another area links the two as one step "Add Text Link ", Escape during the drag
// leaves the drawing as it was, and the text in a shape being edited offers its handles first.
#include "CanvasTestFixture.h"

#include "canvas/dispatch/CanvasToolOperations.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "model/document/CLVPanelStates.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "support/widgets/ViewportGesture.h"
#include "text/area/CLVTextArea.h"
#include "text/links/CLVTextLinkPath.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran::test {
namespace {

// Each test finds a link handle's point from the area itself, turns it into viewport pixels and
// sends pointer or key events to the viewport, then reads the outcome from the model: the link
// pointers at both ends, the number of graphics in a layer and the undo name. The setup ends by
// emptying the undo history, so a name or an undo seen after a drag belongs to that drag.
// Selecting or editing comes first and its step is ended before the drag starts. A link is itself
// a graphic in the layer, which is why a successful pull adds to the graphic count.
constexpr Index kLinkHandleTestOutKnob = 14;

// The base fixture is built before the members, so the view exists when the operations are made
// from it. The gestures keep only a plain pointer to the operations, which live in this struct.
struct LinkHandleCanvas : CanvasFixture {
    LinkHandleCanvas() : operations(*view)
    {
        view->gestures().setOperations(&operations);
        // The boxes are an origin and a size: the first area spans x 40 to 130 and the second x
        // 200 to 290, both y 20 to 60. Only the first has text, so text found in the second must
        // have flowed there through a link.
        first = addLinkArea(QStringLiteral("alpha beta gamma delta"), {{40, 20}, {90, 40}});
        second = addLinkArea(QString(), {{200, 20}, {90, 40}});
        // Adding the two areas must not count as something to undo, or a test could take their
        // step for the one the drag made.
        document->undoManager().removeAllActions();
    }
    // The body of a destructor runs before the members are destroyed, so the gestures let go of
    // the operations while these still exist. The view belongs to the base and outlives them.
    ~LinkHandleCanvas() { view->gestures().setOperations(nullptr); }

    std::shared_ptr<CLVTextArea> addLinkArea(const QString &text, const Rect &box)
    {
        auto area = std::make_shared<CLVTextArea>();
        area->setAllowTextLink(true);
        area->setCLVContentsWithString(text);
        area->setBoundsTextArea(box);
        document->addGraphic(area);
        return area;
    }
    // Tests give places in document coordinates, but mouse events carry viewport pixels. Passing a
    // document point straight to a drag would miss the handle wherever the two differ.
    [[nodiscard]] QPointF device(Point documentPoint) const
    {
        const Point at = view->canvasGeometry().documentToDevice(documentPoint);
        return {at.x, at.y};
    }
    // Counts the active layer only. A test that makes another layer active has to ask the layer it
    // means directly.
    [[nodiscard]] std::size_t graphicCount() const { return document->activeLayer()->graphics().size(); }
    [[nodiscard]] std::size_t linkCount() const
    {
        // Links are told from areas and shapes by their dynamic type, since all of them sit in the
        // same list of the layer.
        const auto &graphics = document->activeLayer()->graphics();
        return std::count_if(graphics.begin(), graphics.end(), [](const std::shared_ptr<CLVGraphic> &graphic) {
            return dynamic_cast<const CLVTextLinkPath *>(graphic.get()) != nullptr;
        });
    }

    // An area that takes links inside a new rectangle, selected and being edited.
    std::shared_ptr<CLVTextArea> editTextInShape(const QString &text, const Rect &box)
    {
        auto shape = std::make_shared<CLVRectangle>();
        shape->bezCreateWithRect(box);
        shape->invalidateBounds();
        document->addGraphic(shape);
        auto inside = addLinkArea(text, box);
        // The containment is recorded from both sides: the text knows its shape by pointer and by
        // tag, and the shape registers the connection from the text.
        inside->setContainingGraphicO(shape);
        inside->setContainingGraphicTagString(shape->graphicTagString());
        shape->registerConnectionFromGraphic(inside);
        view->selection().selectGraphic(inside);
        // The selection is told which graphic is being edited before the editing itself starts,
        // and later tests read the same entry to see whether the editing has ended.
        view->selection().setEditingGraphic(inside);
        inside->startEditingWithEvent(nullptr, view);
        // The step is ended first and the history emptied after it, so that building and opening
        // the text leaves nothing in the history for the drag's step to be confused with.
        endStep();
        document->undoManager().removeAllActions();
        return inside;
    }
    // Selects the first area alone and answers its out-link handle's point.
    Point selectFirstAndFindItsOutLink()
    {
        view->selection().selectGraphic(first);
        endStep();
        // The point is in document coordinates and comes from the area's own knob geometry, so
        // tests need no fixed handle position.
        return first->rotatedPointForKnob(kLinkHandleTestOutKnob);
    }

    CanvasToolOperations operations;
    std::shared_ptr<CLVTextArea> first, second;
};

TEST(CanvasLinkHandle, theOutLinkHandleIsAKnobOfTheSelectedArea)
{
    LinkHandleCanvas canvas;
    const Point out = canvas.first->rotatedPointForKnob(kLinkHandleTestOutKnob);
    // Knob to point and point to knob have to agree, as the drags below press on the computed
    // point and rely on the area finding the same knob there.
    EXPECT_EQ(canvas.first->knobUnderPoint(out), kLinkHandleTestOutKnob);
    EXPECT_EQ(canvas.first->knobUnderPoint(canvas.first->rotatedPointForKnob(13)), 13);
    // The same point is asked again with only the switch changed, so the answer 0, no knob, can
    // come from nothing else.
    canvas.first->setAllowTextLink(false);
    EXPECT_EQ(canvas.first->knobUnderPoint(out), 0) << "no link handles without links";
}

TEST(CanvasLinkHandle, aDragFromTheOutLinkHandleOntoAnotherAreaLinksThemAsOneStep)
{
    LinkHandleCanvas canvas;
    const Point out = canvas.selectFirstAndFindItsOutLink();
    const std::size_t before = canvas.graphicCount();
    const Point onSecond = canvas.second->hiddenBounds().center();
    // The first point is the press on the handle and the last is the drop. The one between, 30 to
    // the right, gives the drag a move before it reaches the second area.
    ASSERT_TRUE(dragThroughViewport(canvas.view->viewport(),
                                    {canvas.device(out), canvas.device(out + Point{30, 0}), canvas.device(onSecond)}));

    // A link is held at both ends, the next area in the first and the previous one in the second.
    // Checking one direction alone would miss a half-made link.
    EXPECT_EQ(canvas.first->postLinkTextO(), canvas.second.get());
    EXPECT_EQ(canvas.second->preLinkTextO(), canvas.first.get());
    EXPECT_EQ(canvas.graphicCount(), before + 1) << "the link alone; no new area";
    EXPECT_EQ(canvas.linkCount(), 1u);
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Add Text Link "));

    // One undo has to take back the whole pull: the link graphic, the pointer in the first area
    // and the flow of text, so the words are back in the first area and the second is empty again.
    canvas.document->undoManager().undo();
    EXPECT_EQ(canvas.linkCount(), 0u);
    EXPECT_EQ(canvas.first->postLinkTextO(), nullptr);
    EXPECT_EQ(canvas.graphicCount(), before);
    EXPECT_EQ(canvas.first->clvContents(), QStringLiteral("alpha beta gamma delta"));
    EXPECT_TRUE(canvas.second->clvContents().isEmpty());
}

TEST(CanvasLinkHandle, escapeDuringTheDragLeavesTheDrawingAsItWas)
{
    LinkHandleCanvas canvas;
    const Point out = canvas.selectFirstAndFindItsOutLink();
    const std::size_t before = canvas.graphicCount();
    // The name is read after the selection and compared later, so the test needs no assumption
    // about what selecting leaves in the history.
    const QString undoBefore = canvas.document->undoManager().undoActionName();
    // Both areas end at y 60, so this point lies on neither. Without Escape a drop on empty canvas
    // would make a new area, as the next test shows.
    const Point empty{150, 150};
    // The button is still down when Escape arrives, so a release follows as it would from a real
    // mouse. That late release must not complete the cancelled link.
    ASSERT_TRUE(runViewportGesture(canvas.view->viewport(), canvas.view, canvas.device(out),
                                   {{ViewportGestureStep::Kind::Move, canvas.device(empty), 0},
                                    {ViewportGestureStep::Kind::Key, canvas.device(empty), Qt::Key_Escape},
                                    {ViewportGestureStep::Kind::Release, canvas.device(empty), 0}}));

    EXPECT_EQ(canvas.graphicCount(), before) << "neither a link nor a new area";
    EXPECT_EQ(canvas.first->postLinkTextO(), nullptr);
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), undoBefore);
    EXPECT_EQ(canvas.view->creatingGraphic(), nullptr);
}

TEST(CanvasLinkHandle, aDropOnEmptyCanvasMakesTheNextArea)
{
    LinkHandleCanvas canvas;
    const Point out = canvas.selectFirstAndFindItsOutLink();
    const std::size_t before = canvas.graphicCount();
    ASSERT_TRUE(dragThroughViewport(canvas.view->viewport(), {canvas.device(out), canvas.device({150, 160})}));

    CLVTextArea *next = canvas.first->postLinkTextO();
    ASSERT_NE(next, nullptr);
    // Rules out that the drop was linked to the area already there; the next one has to be new.
    EXPECT_NE(next, canvas.second.get());
    EXPECT_EQ(canvas.graphicCount(), before + 2) << "the new area and the link";
}

TEST(CanvasLinkHandle, theNextAreaJoinsItsHostsLayerWhileAnotherLayerIsActive)
{
    LinkHandleCanvas canvas;
    // The plain pointer stays valid because the layer remains in the document's list, which is
    // extended below rather than replaced by a different one.
    CLVLayer *paper = canvas.document->activeLayer();
    auto notes = std::make_shared<CLVLayer>();
    notes->setLayerName(QStringLiteral("Notes"));
    notes->setLayerLoaded(true);
    CLVDocument::LayerList layers = canvas.document->layers();
    layers.push_back(notes);
    canvas.document->setLayers(layers);
    canvas.document->setActiveLayer(notes.get());
    // Graphics of every layer can be selected, and so the host of a link on another layer.
    canvas.document->setLayerSelect(LayerSelectMode::SelectAll);
    const Point out = canvas.selectFirstAndFindItsOutLink();
    // The host's layer is counted directly, since the fixture's graphicCount() would now look at
    // the new, empty layer.
    const std::size_t before = paper->graphics().size();
    ASSERT_TRUE(dragThroughViewport(canvas.view->viewport(), {canvas.device(out), canvas.device({150, 160})}));

    CLVTextArea *next = canvas.first->postLinkTextO();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->graphicLayer(), paper);
    EXPECT_EQ(paper->graphics().size(), before + 2) << "the new area and the link";
    EXPECT_TRUE(notes->graphics().empty());
    // The pull adds to the host's layer without making it the active one.
    EXPECT_EQ(canvas.document->activeLayer(), notes.get());
    canvas.document->undoManager().undo();
    // A single undo removes both the new area and its link, from before + 2 back to before.
    EXPECT_EQ(paper->graphics().size(), before);
    EXPECT_EQ(canvas.first->postLinkTextO(), nullptr);
}

TEST(CanvasLinkHandle, aGroupedAreasLinkHandlePullsTheLinkOutOfThatArea)
{
    LinkHandleCanvas canvas;
    // Members show their knobs in the Free edit mode, the application's for this test.
    struct FreeGroupEdit {
        // The mode is shared by the whole application. The member saved has its initialiser run
        // before this constructor's body, so it holds the earlier mode and not Free. The
        // destructor puts it back even when an ASSERT leaves the test early.
        FreeGroupEdit() { CLVPanelStates::shared().setGroupEdit(kGroupEditFree); }
        ~FreeGroupEdit() { CLVPanelStates::shared().setGroupEdit(saved); }
        std::int32_t saved = CLVPanelStates::shared().groupEdit();
    } freeGroupEdit;
    CLVLayer &layer = *canvas.document->activeLayer();
    auto frame = std::make_shared<CLVRectangle>();
    // The frame spans x 30 to 140 and y 10 to 70, which leaves 10 around the first area on every
    // side.
    frame->setHiddenBounds({{30, 10}, {110, 60}});
    frame->invalidateBounds();
    auto group = std::make_shared<CLVGroup>();
    // The area leaves the layer before the group takes it, so it is not listed in both places at
    // once.
    layer.removeGraphic(*canvas.first);
    group->groupAddGraphics({frame, canvas.first});
    group->setAllowTextLink(true);
    canvas.document->addGraphic(group);
    canvas.document->undoManager().removeAllActions();
    canvas.view->selection().selectGraphic(group);
    canvas.endStep();
    // The member's link handle is one of the group's knobs.
    const Point out = canvas.first->rotatedPointForKnob(kLinkHandleTestOutKnob);
    // The group numbers its knobs itself, so the test doesn't expect 14 here. It asks for a knob
    // at the point and whether the group counts it as a link knob.
    const Index knob = group->knobUnderPoint(out);
    ASSERT_GT(knob, 0);
    ASSERT_TRUE(group->isLinkKnob(knob));

    const std::size_t links = canvas.linkCount();
    ASSERT_TRUE(dragThroughViewport(canvas.view->viewport(), {canvas.device(out), canvas.device(out + Point{30, 0}),
                                                              canvas.device(canvas.second->hiddenBounds().center())}));
    EXPECT_EQ(canvas.first->postLinkTextO(), canvas.second.get());
    EXPECT_EQ(canvas.second->preLinkTextO(), canvas.first.get());
    EXPECT_EQ(canvas.linkCount(), links + 1);
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Add Text Link "));
}

TEST(CanvasLinkHandle, theTextInAShapeBeingEditedOffersItsHandlesFirst)
{
    LinkHandleCanvas canvas;
    const auto inside = canvas.editTextInShape(QStringLiteral("one two three four five"), {{40, 180}, {100, 60}});
    const Point out = inside->rotatedPointForKnob(kLinkHandleTestOutKnob);
    // The drag starts while the text is still being edited, with no new selection in between, so
    // the press has to reach the handle through the editing state.
    ASSERT_TRUE(dragThroughViewport(canvas.view->viewport(),
                                    {canvas.device(out), canvas.device(canvas.second->hiddenBounds().center())}));
    EXPECT_EQ(canvas.view->selection().editingGraphic(), nullptr) << "the pull ends the editing";
    EXPECT_EQ(inside->postLinkTextO(), canvas.second.get());
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Add Text Link "));
}

// A double click as the window delivers it: press and release, then the double click and its
// release, in viewport pixels.
void doubleClickViewport(QWidget *viewport, QPointF at)
{
    const QPointF global = viewport->mapToGlobal(at);
    // In Qt the buttons value is the state after the event, hence NoButton for a release while the
    // button that caused it is still Left. The posted events are allocated with new because the
    // queue takes ownership of them.
    for (const auto &[type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                       std::pair{QEvent::MouseButtonRelease, Qt::NoButton},
                                       std::pair{QEvent::MouseButtonDblClick, Qt::LeftButton},
                                       std::pair{QEvent::MouseButtonRelease, Qt::NoButton}})
        QCoreApplication::postEvent(viewport, new QMouseEvent(type, at, global, Qt::LeftButton, buttons, Qt::NoModifier));
    // Several rounds, so that events posted by the handlers themselves are also delivered before
    // the caller checks anything.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

TEST(CanvasLinkHandle, reEditingALinkedTextInAShapeKeepsItsText)
{
    LinkHandleCanvas canvas;
    const auto inside = canvas.editTextInShape(QStringLiteral("one two three four five six seven eight nine ten"),
                                               {{40, 180}, {100, 40}});
    const Point out = inside->rotatedPointForKnob(kLinkHandleTestOutKnob);
    ASSERT_TRUE(dragThroughViewport(canvas.view->viewport(),
                                    {canvas.device(out), canvas.device(canvas.second->hiddenBounds().center())}));
    ASSERT_EQ(inside->postLinkTextO(), canvas.second.get());
    // Taken after the link is made, when each area answers only its own part of the text. These
    // two parts are what later editing must give back.
    const QString shown = inside->clvContents();
    const QString flowed = canvas.second->clvContents();
    ASSERT_FALSE(shown.isEmpty());

    // Edited again twice, the way a user goes back to it, and left each time without a change.
    for (int round = 0; round < 2; ++round) {
        // The second round catches a first one that looks right but leaves the chain in a state
        // that fails on the next visit.
        SCOPED_TRACE(round);
        doubleClickViewport(canvas.view->viewport(), canvas.device(inside->hiddenBounds().center()));
        EXPECT_EQ(canvas.view->selection().editingGraphic().get(), inside.get());
        canvas.view->selection().endEditing();
        EXPECT_EQ(inside->clvContents(), shown);
        EXPECT_EQ(canvas.second->clvContents(), flowed);
        EXPECT_NE(inside->graphicLayerIndex(), kNotFound) << "the text is still in the drawing";
    }
}

TEST(CanvasLinkHandle, aLinkedTextWhoseWordsAllFlowOnStaysInItsChainWhenEditedAgain)
{
    LinkHandleCanvas canvas;
    // A shape too low for one line: every word flows on to the next area.
    const auto inside = canvas.editTextInShape(QStringLiteral("one two three"), {{40, 180}, {100, 3}});
    const Point out = inside->rotatedPointForKnob(kLinkHandleTestOutKnob);
    ASSERT_TRUE(dragThroughViewport(canvas.view->viewport(),
                                    {canvas.device(out), canvas.device(canvas.second->hiddenBounds().center())}));
    ASSERT_EQ(inside->postLinkTextO(), canvas.second.get());
    // Empty contents here don't mean an empty text: all three words now stand in the second area.
    // This is the state the rest of the test depends on.
    ASSERT_TRUE(inside->clvContents().isEmpty());

    doubleClickViewport(canvas.view->viewport(), canvas.device(inside->hiddenBounds().center()));
    ASSERT_EQ(canvas.view->selection().editingGraphic().get(), inside.get());
    canvas.view->selection().endEditing();
    // Ending the editing with no words in the area must not be taken as an abandoned text, because
    // the area is still the head of a chain.
    EXPECT_NE(inside->graphicLayerIndex(), kNotFound) << "the area was taken out of the drawing";
    EXPECT_EQ(inside->postLinkTextO(), canvas.second.get());
    EXPECT_EQ(canvas.second->clvContents(), QStringLiteral("one two three"));
}

} // namespace
} // namespace velloran::test
