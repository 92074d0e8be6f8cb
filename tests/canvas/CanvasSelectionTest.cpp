// The selection on its own: a drawing and an owner that records what the selection asked of the
// canvas, without a view or a window.

#include "CanvasTestKinds.h"

#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "support/FakeViewHost.h"
#include "support/RecordingNotificationObserver.h"

#include <gtest/gtest.h>

#include <functional>

namespace velloran::test {
namespace {

const QString kSelectionChanged = QString::fromLatin1(kGraphicViewSelectionDidChangeNotification);

// Stands in for the canvas: redraw requests go on to the fake view, the other calls read or change
// plain fields. A test sets the answers beforehand and reads the effects from those fields
// afterwards.
class RecordingSelectionOwner final : public CanvasSelectionOwner {
public:
    [[nodiscard]] CLVDocument *selectionDocument() const override { return document; }
    void setNeedsDisplayInRect(const Rect &rect) override { view.setNeedsDisplayInRect(rect); }
    void invalidateGraphic(CLVGraphic &graphic) override { view.invalidateGraphic(graphic); }
    // Handed back as the test filled it. Nothing here takes a graphic out when the drawing drops
    // it, so after a removal this list and the drawing differ.
    [[nodiscard]] const GraphicList &selectableGraphics() override { return selectable; }
    void selectionFollowedByPanels() override { ++panelSyncs; }
    [[nodiscard]] bool selectionAnnouncementHeldOff() const override { return heldOff; }
    [[nodiscard]] const CLVGraphicClass *chosenToolGraphicClass() const override { return toolClass; }
    void clearToolChoice() override { toolClass = nullptr; }
    [[nodiscard]] GraphicViewHost &selectionGraphicView() override { return view; }

    CLVDocument *document = nullptr;
    FakeViewHost view;
    GraphicList selectable;
    int panelSyncs = 0;
    bool heldOff = false;
    const CLVGraphicClass *toolClass = nullptr;
};

// A drawing with one active layer and three graphics, and a selection over it. Member order
// matters: the selection is built from owner, so it comes last and is destroyed first, while the
// document outlives both. The graphics exist before the constructor body runs, which is what lets
// it insert them.
struct StandaloneSelection {
    StandaloneSelection()
    {
        auto paper = std::make_shared<CLVLayer>();
        paper->setLayerName(QStringLiteral("Paper"));
        paper->setLayerState(LayerState::Active);
        paper->setLayerLoaded(true);
        document.setLayers({paper});
        document.setActiveLayer(paper.get());
        // Registration is off while the drawing is filled, so the undo stack starts empty. The
        // tests that end on canUndo() being false count on that; a recorded insertion would still
        // be left there.
        document.undoManager().disableUndoRegistration();
        for (const std::shared_ptr<CLVGraphic> &graphic : CanvasSelection::GraphicList{rect, square, text})
            document.insertGraphic(graphic, kNotFound);
        document.undoManager().enableUndoRegistration();
        owner.document = &document;
        owner.selectable = {rect, square, text};
    }

    CLVDocument document;
    std::shared_ptr<CanvasTestRect> rect = makeCanvasGraphic<CanvasTestRect>({{10, 10}, {20, 20}});
    std::shared_ptr<CanvasTestSquare> square = makeCanvasGraphic<CanvasTestSquare>({{50, 10}, {20, 20}});
    std::shared_ptr<CanvasTestTextArea> text = makeCanvasGraphic<CanvasTestTextArea>({{90, 10}, {40, 20}});
    RecordingSelectionOwner owner;
    CanvasSelection selection{owner};
};

TEST(CanvasSelection, asksOnlyItsOwnerAndAnnouncesWithTheOwnersViewAsSender)
{
    StandaloneSelection fixture;
    RecordingNotificationObserver observer({kSelectionChanged});
    fixture.selection.selectGraphic(fixture.rect);
    ASSERT_EQ(observer.count(kSelectionChanged), 1);
    EXPECT_EQ(observer.records().back().object, static_cast<const void *>(&fixture.owner.view));
    EXPECT_EQ(fixture.owner.panelSyncs, 1);
    // Once before and once after the selection, so that the handles show.
    EXPECT_EQ(fixture.owner.view.invalidatedGraphics.size(), 2u);

    // Held off, a single selection is not announced; a batch always is.
    fixture.owner.heldOff = true;
    fixture.selection.selectGraphic(fixture.square);
    EXPECT_EQ(observer.count(kSelectionChanged), 1);
    // Two graphics leave in one call and the count goes from 1 to 2: a batch makes one
    // announcement, not one for each graphic, though heldOff is still true.
    fixture.selection.deselectGraphics({fixture.rect, fixture.square});
    EXPECT_EQ(observer.count(kSelectionChanged), 2);
    EXPECT_TRUE(fixture.selection.selectedGraphics().empty());
    EXPECT_FALSE(fixture.rect->selected() || fixture.square->selected());
}

TEST(CanvasSelection, selectAllTakesTheChosenToolsKindAndGivesTheToolBack)
{
    StandaloneSelection fixture;
    fixture.owner.toolClass = &CanvasTestRect::staticGraphicClass();
    fixture.selection.selectAll();
    // The exact kind: the square derives from the rectangle and stays out.
    EXPECT_EQ(fixture.selection.selectedGraphics(), CanvasSelection::GraphicList{fixture.rect});
    EXPECT_EQ(fixture.owner.toolClass, nullptr);

    // The first call set toolClass to null, so this one has no kind to go by and takes all three
    // graphics. Without the reset it would stop at the rectangle again.
    fixture.selection.selectAll();
    EXPECT_EQ(fixture.selection.orderedSelectedGraphics(),
              (CanvasSelection::GraphicList{fixture.rect, fixture.square, fixture.text}));
}

TEST(CanvasSelection, forgetDropsTheSelectionsUndoAndKeepsTheDrawings)
{
    StandaloneSelection fixture;
    UndoManager &undo = fixture.document.undoManager();
    // A fresh drawing: the selection never becomes its first undo step.
    fixture.selection.selectGraphicAction(fixture.rect);
    EXPECT_FALSE(undo.canUndo());

    fixture.document.removeGraphic(fixture.text);
    // Closes the removal as a step of its own. Left open, it would take in the edit registered
    // below, and the two undos at the end could not tell them apart.
    undo.closeEventGroup();
    ASSERT_TRUE(undo.canUndo());
    // Selected inside a step that edits: its undo holds the selection's part.
    int edits = 0;
    // Registers itself again on each run, so that an undo leaves a redo behind and a redo an undo.
    // The capture by reference lets the lambda name itself. The count goes to 1 at the first undo,
    // 2 at the redo and 3 at the undo after forget().
    std::function<void()> edit = [&] {
        ++edits;
        undo.registerUndo(nullptr, edit);
    };
    undo.registerUndo(nullptr, edit);
    fixture.selection.selectGraphicAction(fixture.square);
    undo.closeEventGroup();
    // Gives forget() a last cleared selection to drop; otherwise the null check below could pass
    // without forget() doing anything.
    fixture.selection.setLastClearedSelection(fixture.rect);
    undo.undo();
    EXPECT_FALSE(fixture.square->selected()) << "the step's undo takes its selection back";
    undo.redo();
    ASSERT_TRUE(fixture.square->selected());

    fixture.selection.forget();
    EXPECT_TRUE(fixture.selection.selectedGraphics().empty());
    EXPECT_TRUE(fixture.selection.orderedSelectedGraphics().empty());
    EXPECT_EQ(fixture.selection.lastClearedSelection(), nullptr);
    // What remains to undo is the drawing's changes.
    undo.undo();
    EXPECT_EQ(edits, 3);
    // The graphic's own flag and the selection's list differ here: forget() has emptied the list,
    // while the square still carries the flag that the redo gave it.
    EXPECT_TRUE(fixture.square->selected()) << "forgotten, the selection is no longer undone";
    undo.undo();
    EXPECT_EQ(fixture.text->graphicDocument(), &fixture.document);
    EXPECT_FALSE(undo.canUndo());
}

TEST(CanvasSelection, deselectingIsNoUndoStepAndLeavesTheLastStepsName)
{
    StandaloneSelection fixture;
    UndoManager &undo = fixture.document.undoManager();
    fixture.document.removeGraphic(fixture.text);
    undo.setActionName(QStringLiteral("Delete"));
    undo.closeEventGroup();
    ASSERT_EQ(undo.undoActionName(), QStringLiteral("Delete"));

    // Select None (and Escape) with something selected, then with nothing selected, and a
    // deselection that changes nothing: the Undo item still names the deletion.
    const struct {
        const char *name;
        std::function<void(CanvasSelection &)> step;
    } rows[] = {
        {"select then deselect all", [&](CanvasSelection &selection) {
             selection.selectGraphicAction(fixture.rect);
             undo.closeEventGroup();
             selection.deselectAll();
         }},
        {"deselect all with nothing selected", [](CanvasSelection &selection) { selection.deselectAll(); }},
        {"deselect a graphic not selected", [&](CanvasSelection &selection) { selection.deselectGraphicAction(fixture.square); }},
    };
    // The rows share one fixture and run in order: the first leaves nothing selected, which is the
    // state the second needs, and the square of the third has not been selected at all.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        row.step(fixture.selection);
        // Closes whatever the row may have registered, so that a stray step shows up in the action
        // name here or in canUndo() at the end.
        undo.closeEventGroup();
        EXPECT_TRUE(fixture.selection.selectedGraphics().empty());
        EXPECT_EQ(undo.undoActionName(), QStringLiteral("Delete"));
    }
    undo.undo();
    EXPECT_EQ(fixture.text->graphicDocument(), &fixture.document) << "one Undo takes the deletion back";
    EXPECT_FALSE(undo.canUndo());
}

TEST(CanvasSelection, endingAnEditOfAnEmptyPlainTextTakesItOutOfTheDrawing)
{
    StandaloneSelection fixture;
    fixture.selection.selectGraphic(fixture.text);
    fixture.selection.setEditingGraphic(fixture.text);
    // The text was given no contents, so ending the edit also takes it out of the drawing and the
    // selection. The fixture's pointer keeps the object alive, which is why it can still be asked
    // below.
    fixture.selection.endEditing();
    EXPECT_EQ(fixture.text->editsEnded, 1);
    EXPECT_EQ(fixture.selection.editingGraphic(), nullptr);
    EXPECT_TRUE(fixture.selection.selectedGraphics().empty());
    EXPECT_TRUE(std::none_of(fixture.document.graphicsForActiveLayer().begin(), fixture.document.graphicsForActiveLayer().end(),
                             [&](const std::shared_ptr<CLVGraphic> &graphic) { return graphic == fixture.text; }));
}

TEST(CanvasSelection, aTextMadeForTypingAndLeftEmptyLeavesNothingToUndo)
{
    for (const bool madeForTyping : {true, false}) {
        SCOPED_TRACE(madeForTyping ? "made by a click to be typed into" : "an earlier text emptied");
        StandaloneSelection fixture;
        UndoManager &undo = fixture.document.undoManager();
        fixture.document.removeGraphic(fixture.rect);
        undo.setActionName(QStringLiteral("Delete"));
        undo.closeEventGroup();
        // The click's creation: the text added and selected as one step, then edited.
        const auto typed = makeCanvasGraphic<CanvasTestTextArea>({{10, 100}, {100, 20}});
        // The explicit group holds adding, selecting and naming together, so that one undo would
        // take back the whole creation.
        undo.beginUndoGrouping();
        fixture.document.addGraphic(typed);
        fixture.selection.selectGraphic(typed);
        undo.setActionName(QStringLiteral("Create Text"));
        undo.endUndoGrouping();
        undo.closeEventGroup();
        // The one difference between the two cases. The name handed over is the one the creation
        // step was given above.
        if (madeForTyping)
            fixture.selection.noteTextMadeForTyping(typed, QStringLiteral("Create Text"));
        fixture.selection.setEditingGraphic(typed);

        // A click elsewhere ends the editing of the empty text.
        fixture.selection.endEditing();
        undo.closeEventGroup();
        const auto &left = fixture.document.graphicsForActiveLayer();
        EXPECT_TRUE(std::find(left.begin(), left.end(), typed) == left.end());
        if (madeForTyping) {
            // The creation's step is withdrawn, not merely followed by a removal: the deletion is
            // on top again, and a single undo brings back the rectangle and empties the stack.
            EXPECT_EQ(undo.undoActionName(), QStringLiteral("Delete"));
            ASSERT_TRUE(undo.undo());
            EXPECT_EQ(fixture.rect->graphicDocument(), &fixture.document);
            EXPECT_FALSE(undo.canUndo());
        } else {
            ASSERT_TRUE(undo.undo()) << "the removal of a text that was there is a step";
            EXPECT_EQ(typed->graphicDocument(), &fixture.document);
        }
    }
}

} // namespace
} // namespace velloran::test
