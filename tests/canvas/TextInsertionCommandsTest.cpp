// Text put into graphics: into a group of one member the text goes into the member (a group of
// two takes none); text dropped on a graphic of a layer that is not active goes right above it in its
// own layer and the user's active layer stays; centred insertion that replaces a free text area
// undoes and redoes as one step, and a stamp beside a shape is not taken for a free text.
#include "CanvasTestFixture.h"
#include "GestureTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "canvas/roles/CanvasModelRoles.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasDropDestination.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/commands/CanvasTextInsertion.h"
#include "model/group/CLVGroup.h"
#include "model/shapes/CLVRectangle.h"
#include "support/widgets/ViewportDrop.h"
#include "text/area/CLVTextArea.h"
#include "text/stamps/CLVLoadedText.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Puts text into shapes and groups through the canvas commands and through real drops, then checks
// where the text landed, which exact class it has, what it is bound to and how the step undoes.
// Rectangles from this helper serve as the shapes; they are added without history, and the
// fixture's selection helper empties the undo stack just before a command runs. What the undo
// manager reports afterwards therefore belongs to the command under test. Position is checked by
// index in the layer's graphic list, where a higher index lies further in front.
std::shared_ptr<CLVRectangle> insertionRectangle(const Rect &rect)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(rect);
    rectangle->invalidateBounds();
    return rectangle;
}

struct TextInsertionFixture : GestureFixture {
    // Dropping the history comes last, so that neither the set-up nor the selection change can
    // supply the undo name or the undoable step a test looks for afterwards.
    void selectOnly(std::initializer_list<std::shared_ptr<CLVGraphic>> graphics)
    {
        view->selection().clearSelection();
        for (const auto &graphic : graphics)
            view->selection().selectGraphic(graphic);
        document->undoManager().removeAllActions();
    }
    // The text area bound to the graphic, among the paper's graphics.
    [[nodiscard]] std::shared_ptr<CLVTextArea> textOf(const CLVGraphic &graphic) const
    {
        for (const auto &each : document->layers()[0]->graphics()) {
            auto area = std::dynamic_pointer_cast<CLVTextArea>(each);
            // The binding is compared by address, so an equal-looking shape does not match. Only
            // the first layer is searched; a text that is bound but no longer in that layer gives
            // null.
            if (area && area->containingGraphic().get() == &graphic)
                return area;
        }
        return nullptr;
    }
};

TEST(TextInsertionCommands, aGroupOfOneHandsTheTextToItsMemberAGroupOfTwoTakesNone)
{
    TextInsertionFixture fixture;
    auto member = insertionRectangle({{400, 400}, {80, 40}});
    auto single = std::make_shared<CLVGroup>();
    single->groupAddGraphics({member});
    addGraphicWithoutHistory(*fixture.document, single);
    fixture.selectOnly({single});
    ASSERT_TRUE(insertTextIntoSelection(canvasContextOf(*fixture.view)));
    // Bound to the member, placed right above the group that holds it.
    const std::shared_ptr<CLVTextArea> text = fixture.textOf(*member);
    ASSERT_TRUE(text);
    // Comparing the class objects tells a plain area from a centred one; a cast to CLVTextArea
    // succeeds for both.
    EXPECT_EQ(&text->graphicClass(), &CLVTextArea::staticGraphicClass());
    const CLVLayer &paper = *fixture.document->layers()[0];
    EXPECT_EQ(indexInLayer(paper, text), indexInLayer(paper, single) + 1);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Insert Text"));
    // Any text editing begun by the insertion is ended before the next part adds and selects
    // another group.
    fixture.view->selection().endEditing();

    // A group of two members takes no text of its own: nothing is inserted.
    auto pair = std::make_shared<CLVGroup>();
    pair->groupAddGraphics({insertionRectangle({{500, 500}, {80, 40}}), insertionRectangle({{600, 500}, {80, 40}})});
    addGraphicWithoutHistory(*fixture.document, pair);
    fixture.selectOnly({pair});
    // Counted after the pair has been added, so an unchanged count means that the refused command
    // put nothing into the layer.
    const std::size_t count = paper.graphics().size();
    EXPECT_FALSE(insertTextIntoSelection(canvasContextOf(*fixture.view)));
    EXPECT_EQ(paper.graphics().size(), count);
}

TEST(TextInsertionCommands, textDroppedOnAnotherLayersGraphicGoesAboveItAndTheActiveLayerStays)
{
    TextInsertionFixture fixture;
    // The view keeps only a pointer to this handler, which is destroyed before the fixture; that
    // is why the test ends by setting the handler back to null.
    CanvasDropDestination drops(*fixture.view);
    fixture.view->clipboardState().setDropHandler(&drops);
    auto upper = std::make_shared<CLVLayer>();
    upper->setLayerName(QStringLiteral("Upper"));
    upper->setLayerState(LayerState::On);
    upper->setLayerLoaded(true);
    fixture.document->addLayer(upper);
    CLVLayer *paper = fixture.document->layers()[0].get();
    // New graphics go onto the active layer, so the upper layer is made active just long enough to
    // receive the two rectangles.
    fixture.document->setActiveLayer(upper.get());
    auto target = insertionRectangle({{300, 40}, {80, 60}});
    addGraphicWithoutHistory(*fixture.document, target);
    // A second graphic in front of the target makes the place meaningful: text right above the
    // target gets index 1, while text merely put in front of everything would get index 2.
    addGraphicWithoutHistory(*fixture.document, insertionRectangle({{600, 600}, {10, 10}}));
    fixture.document->setActiveLayer(paper);
    fixture.document->undoManager().removeAllActions();

    // Near the centre: centred text, in the lower half of the rectangle.
    QMimeData data;
    data.setText(QStringLiteral("Dropped"));
    // The rectangle spans x 300 to 380 and y 40 to 100, so its centre is (340, 70) and the drop
    // lands 2 points from it each way. The widget takes device coordinates, hence the conversion.
    const Point at = fixture.view->canvasGeometry().documentToDevice({342, 72});
    ASSERT_TRUE(dropsOnWidget(fixture.view->viewport(), data, QPointF(at.x, at.y).toPoint()));
    fixture.endStep();
    ASSERT_EQ(upper->graphics().size(), 3u);
    auto text = std::dynamic_pointer_cast<CLVTextArea>(upper->graphics()[1]);
    ASSERT_TRUE(text);
    EXPECT_EQ(&text->graphicClass(), &CLVCenterText::staticGraphicClass());
    EXPECT_EQ(text->containingGraphic(), target);
    EXPECT_EQ(text->clvContents(), QStringLiteral("Dropped"));
    EXPECT_EQ(fixture.document->activeLayer(), paper);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Drop Centered Text"));

    // One undo takes the dropped text away and leaves the two rectangles; the active layer is
    // checked again because undoing must not switch it either.
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(upper->graphics().size(), 2u);
    EXPECT_EQ(fixture.document->activeLayer(), paper);

    // Near the corner: plain text.
    const Point corner = fixture.view->canvasGeometry().documentToDevice({304, 44});
    ASSERT_TRUE(dropsOnWidget(fixture.view->viewport(), data, QPointF(corner.x, corner.y).toPoint()));
    fixture.endStep();
    ASSERT_EQ(upper->graphics().size(), 3u);
    EXPECT_EQ(&upper->graphics()[1]->graphicClass(), &CLVTextArea::staticGraphicClass());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Drop Text"));
    fixture.view->clipboardState().setDropHandler(nullptr);
}

TEST(TextInsertionCommands, centredInsertionReplacingAFreeAreaUndoesAndRedoes)
{
    TextInsertionFixture fixture;
    auto shape = addGraphicWithoutHistory(*fixture.document, insertionRectangle({{400, 400}, {80, 40}}));
    auto free = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVTextArea>());
    free->setCLVContentsWithString(QStringLiteral("Loose"));
    free->setHiddenBounds({{500, 500}, {60, 20}});
    free->setHiddenBoundsValid(true);
    const CLVLayer &paper = *fixture.document->layers()[0];
    // The place is noted before the command removes the area, so that the undo can be held to the
    // exact index and not just to the area being back.
    const Index freeIndex = indexInLayer(paper, free);
    fixture.selectOnly({shape, free});
    ASSERT_TRUE(insertCenteredTextIntoSelection(canvasContextOf(*fixture.view)));
    fixture.endStep();
    const std::shared_ptr<CLVTextArea> centred = fixture.textOf(*shape);
    ASSERT_TRUE(centred);
    EXPECT_EQ(&centred->graphicClass(), &CLVCenterText::staticGraphicClass());
    // The free area's words move into the new centred text, and the free area itself leaves the
    // layer.
    EXPECT_EQ(centred->clvContents(), QStringLiteral("Loose"));
    EXPECT_EQ(indexInLayer(paper, centred), indexInLayer(paper, shape) + 1);
    EXPECT_EQ(indexInLayer(paper, free), kNotFound);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Insert Center Text"));

    // Inserting the centred text, binding it to the shape and removing the free area must all be
    // reversed by this single undo; each of the three is checked on its own.
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(indexInLayer(paper, free), freeIndex);
    EXPECT_EQ(indexInLayer(paper, centred), kNotFound);
    EXPECT_EQ(shape->textContained(), nullptr);

    ASSERT_TRUE(fixture.document->undoManager().redo());
    EXPECT_EQ(indexInLayer(paper, free), kNotFound);
    // Redo has to bring back the same object that the first run created; a fresh text with equal
    // contents would fail this comparison.
    ASSERT_EQ(fixture.textOf(*shape), centred);
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

// The two kinds of text part from their shapes differently. A plain area stays the same object and
// is only unbound, while a centred text is taken out and a new plain area with the same words
// takes its place. Undo has to restore both, including the original centred object.
TEST(TextInsertionCommands, disconnectFreesPlainTextAndReplacesCentredText)
{
    TextInsertionFixture fixture;
    auto plainShape = addGraphicWithoutHistory(*fixture.document, insertionRectangle({{400, 400}, {80, 40}}));
    auto plain = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVTextArea>());
    plain->setCLVContentsWithString(QStringLiteral("Plain"));
    fixture.view->modelRoles().linkIDSForGraphic(plainShape, plain);
    auto centredShape = addGraphicWithoutHistory(*fixture.document, insertionRectangle({{500, 400}, {80, 40}}));
    auto centred = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVCenterText>());
    centred->setCLVContentsWithString(QStringLiteral("Centred"));
    fixture.view->modelRoles().linkIDSForGraphic(centredShape, centred);
    const CLVLayer &paper = *fixture.document->layers()[0];

    // The shape selected, and the centred text itself.
    fixture.selectOnly({plainShape, centred});
    EXPECT_TRUE(anySelectedTextConnected(canvasContextOf(*fixture.view)));
    disconnectTextFromSelection(canvasContextOf(*fixture.view));
    fixture.endStep();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Disconnect Text"));
    EXPECT_FALSE(plain->containingGraphic());
    EXPECT_EQ(plainShape->textContained(), nullptr);
    // The freed area takes over the shape's bounds, so the text stays where the shape shows it.
    EXPECT_EQ(plain->hiddenBounds(), plainShape->hiddenBounds());
    EXPECT_EQ(indexInLayer(paper, centred), kNotFound);
    ASSERT_EQ(centredShape->textContained(), nullptr);
    // The replacement is looked for right above the shape, the slot the centred text held. The
    // index is a signed type, so it is cast before it is used as a subscript.
    auto replaced = std::dynamic_pointer_cast<CLVTextArea>(paper.graphics()[std::size_t(indexInLayer(paper, centredShape)) + 1]);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(&replaced->graphicClass(), &CLVTextArea::staticGraphicClass());
    EXPECT_EQ(replaced->clvContents(), QStringLiteral("Centred"));

    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(plain->containingGraphic(), plainShape);
    EXPECT_EQ(centred->containingGraphic(), centredShape);
    EXPECT_EQ(indexInLayer(paper, centred), indexInLayer(paper, centredShape) + 1);
    EXPECT_EQ(indexInLayer(paper, replaced), kNotFound);

    // An empty centred text is only unbound, with nothing to undo.
    centred->setCLVContentsWithString(QString());
    fixture.selectOnly({centred});
    disconnectTextFromSelection(canvasContextOf(*fixture.view));
    fixture.endStep();
    EXPECT_FALSE(centred->containingGraphic());
    // Unlike the filled text above, the empty one is not replaced: the same object stays in the
    // layer, only without its shape.
    EXPECT_NE(indexInLayer(paper, centred), kNotFound);
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

// The command works as a toggle on whatever text the selection leads to: with no text being edited
// it starts, and with one being edited it stops. The editing graphic reported by the view shows
// which text was chosen.
TEST(TextInsertionCommands, editTextStartsAndEndsEditingOfTheSelectedText)
{
    TextInsertionFixture fixture;
    auto shape = addGraphicWithoutHistory(*fixture.document, insertionRectangle({{400, 400}, {80, 40}}));
    auto inside = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVTextArea>());
    inside->setCLVContentsWithString(QStringLiteral("Inside"));
    fixture.view->modelRoles().linkIDSForGraphic(shape, inside);
    auto loose = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVTextArea>());
    loose->setCLVContentsWithString(QStringLiteral("Loose"));

    // The shape alone: its text is edited.
    fixture.selectOnly({shape});
    editTextAction(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.view->textEditing().textEditingGraphic(), inside.get());
    // Editing is ended here so that the next call starts afresh; while a text is still being
    // edited the command would end that instead.
    fixture.view->selection().endEditing();

    // With a plain area among several, that area becomes the selection and is edited; again ends.
    fixture.selectOnly({fixture.top, loose});
    editTextAction(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.view->textEditing().textEditingGraphic(), loose.get());
    // Two graphics were selected before the command, so a size of one shows that the selection
    // itself was narrowed to the edited area.
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    EXPECT_EQ(fixture.view->selection().selectedGraphics().front(), loose);
    editTextAction(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.view->textEditing().textEditingGraphic(), nullptr);
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

// A free text area selected with a shape gives its words to the shape and disappears, as the
// centred insertion test shows. A page stamp must not be used up that way, so the test looks for a
// new text in the shape and for the stamp still in its layer.
TEST(TextInsertionCommands, aStampBesideAShapeIsNotMovedIntoIt)
{
    TextInsertionFixture fixture;
    auto shape = addGraphicWithoutHistory(*fixture.document, insertionRectangle({{400, 400}, {80, 40}}));
    auto stamp = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVPageStamp>());
    stamp->loadText();
    fixture.selectOnly({shape, stamp});
    ASSERT_TRUE(insertTextIntoSelection(canvasContextOf(*fixture.view)));
    // A new plain area goes into the shape; the stamp stays where it was, free.
    const std::shared_ptr<CLVTextArea> text = fixture.textOf(*shape);
    ASSERT_TRUE(text);
    EXPECT_NE(text, stamp);
    EXPECT_NE(indexInLayer(*fixture.document->layers()[0], stamp), kNotFound);
    EXPECT_FALSE(stamp->containingGraphic());
    fixture.view->selection().endEditing();
}

} // namespace
} // namespace velloran::test
