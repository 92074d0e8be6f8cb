/*
 * Creates, moves, frees and starts editing text areas tied to graphics of the canvas. The
 * insertions share one path: find the graphic, prepare an area outside the drawing (tag, document,
 * frame), insert it right above its anchor while the anchor's layer is active, then tie the two
 * from both sides, with the containing graphic set on the area and a connection registered on the
 * graphic. Disconnecting takes both sides of that tie apart and, for centred text, swaps in a
 * plain area. The insertions check for failure before they touch the drawing, so a false or null
 * result leaves it unchanged.
 */
#include "canvas/commands/CanvasTextInsertion.h"

#include "canvas/commands/CanvasLayerActivation.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/area/NewTextAreaSettings.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace velloran {

namespace {

// The graphic's focus graphic as a shared pointer; none when it is not held by one.
std::shared_ptr<CLVGraphic> textInsertionFocus(CLVGraphic &graphic)
{
    CLVGraphic *focus = graphic.focusGraphic();
    if (!focus)
        return nullptr;
    return focus->shared_from_this();
}

// Puts the new area right above the shape, in the shape's layer, tied to it, selected alone and
// edited, under the undo name.
// The anchor is the graphic of the layer that the area goes right above: the shape itself, or,
// for a member of a group of one, the group that holds it (a member has no place of its own in
// a layer).
bool insertAreaIntoShape(CanvasContext &canvas, const std::shared_ptr<CLVTextArea> &area,
                         const std::shared_ptr<CLVGraphic> &shape, const std::shared_ptr<CLVGraphic> &anchor,
                         const char *undoName)
{
    CLVDocument *document = canvas.document();
    const Index index = anchor->graphicLayerIndex();
    // Both failures leave before the undo group is opened and the creating graphic is set, so
    // there is nothing to take back.
    if (!document || index == kNotFound)
        return false;
    // The area is set up completely before insertGraphic, while no drawing holds it. One call
    // makes the tag string and fills in its number, so the two setters below must use that same
    // pair.
    applyNewTextAreaSettings(*area, canvas.services().text);
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    area->setGraphicTag(tag);
    area->setGraphicTagString(tagString);
    area->setGraphicDocument(document);
    // The frame comes from the shape, the place in the layer from the anchor; the two differ when
    // the shape is a member of a group.
    area->setHiddenBounds(shape->hiddenBounds());
    area->setHiddenBoundsValid(true);

    UndoManager &undo = documentContextOf(document)->undoManager();
    // Everything up to endUndoGrouping becomes one step. A return added in between would leave the
    // group open and the creating graphic set.
    undo.beginUndoGrouping();
    canvas.commandServices().setCreatingGraphic(area);
    {
        // The document inserts into its active layer: the shape's layer is made active for it.
        CanvasLayerActivation layers(*document);
        // The block ends right after the insertion, so the user's layer states are back before the
        // area is selected and edited.
        layers.activateLayerOfGraphic(*anchor);
        // With the anchor at index 4 the area goes in at 5: in front of the anchor and behind
        // whatever stood at 5 before.
        documentContextOf(document)->insertGraphic(area, index + 1);
    }
    // The tie has three parts: the pointer and the tag string on the area, and the connection on
    // the shape. They are set together here and cleared together when text is disconnected; with
    // only some of them set, the two sides would disagree. The bounds are invalidated after it, so
    // that they are worked out anew with the shape as container.
    area->setContainingGraphicO(shape);
    area->setContainingGraphicTagString(shape->graphicTagString());
    shape->registerConnectionFromGraphic(area);
    area->invalidateBounds();
    canvas.clearSelection();
    canvas.selectGraphic(area);
    canvas.commandServices().setCreatingGraphic(nullptr);
    // Named while the group is still open, so that the name goes to this step and not to the one
    // before it.
    undo.setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    undo.endUndoGrouping();
    // Editing starts once the step is closed, so that what it changes is not part of the
    // insertion's group. The event is null because no click started it.
    if (area->isGraphicEditable()) {
        canvas.commandServices().setEditingGraphic(area);
        area->startEditingWithEvent(nullptr, &canvas.graphicViewHost());
    }
    canvas.invalidateGraphic(*shape);
    syncManagerFlush();
    return true;
}

// With exactly a shape that takes text and a free plain text area selected, in one layer: the
// shape (tried first in selection order) and the free area.
struct FreeTextAndShape {
    std::shared_ptr<CLVGraphic> shape;
    std::shared_ptr<CLVTextArea> text;
};

// None unless exactly two graphics of the same layer are selected and one of them is a free plain
// area. The callers then fall back to inserting a new, empty area.
std::optional<FreeTextAndShape> freeTextAndShapeSelected(const CanvasContext &canvas)
{
    const CanvasContext::GraphicList &selection = canvas.orderedSelectedGraphics();
    if (selection.size() != 2 || !selection[0] || !selection[1]
        || selection[0]->graphicLayer() != selection[1]->graphicLayer())
        return std::nullopt;
    const auto isFreePlainText = [](const std::shared_ptr<CLVGraphic> &graphic) {
        const auto *containment = roleOf<TextContainmentRole>(graphic.get());
        // The class is compared exactly, so a centred text never counts as the free area, and
        // neither does a text that already has a containing graphic.
        return &graphic->graphicClass() == &CLVTextArea::staticGraphicClass() && containment
            && !containment->containingGraphic();
    };
    // Tries both ways round. For a selection of a free area and then a shape, the first pass fails
    // if the area takes no text or the shape is no free text; the second pass has the shape at 1
    // and finds the area at 1 - 1 = 0.
    for (std::size_t first = 0; first < 2; ++first) {
        const std::shared_ptr<CLVGraphic> &shape = selection[first];
        const std::shared_ptr<CLVGraphic> &other = selection[1 - first];
        if (shape->acceptsTextInsert() && isFreePlainText(other))
            return FreeTextAndShape{shape, sharedGraphicOf(other, textAreaGraphicOf(other.get()))};
    }
    return std::nullopt;
}

// The free area's text goes into the shape as a new area of the given kind; the free area leaves
// the drawing. One undo step puts the free area back.
bool moveFreeTextIntoShape(CanvasContext &canvas, const FreeTextAndShape &pair, const std::shared_ptr<CLVTextArea> &area,
                           const std::shared_ptr<CLVGraphic> &anchor, const char *undoName, bool centred)
{
    CLVDocument *document = canvas.document();
    // The index is only tested here. The one used for the insertion is read again below, after the
    // removal.
    if (!document || anchor->graphicLayerIndex() == kNotFound)
        return false;
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    // The text and its alignment first, while the new area is in no drawing: nothing to undo.
    area->setClvAttributedContents(pair.text->clvAttributedContents());
    // Set after the contents, so that the alignment applies to the text just taken over.
    if (centred)
        area->setParagraphAlignment(kTextAlignmentCenter);
    area->setGraphicTag(tag);
    area->setGraphicTagString(tagString);
    area->setGraphicDocument(document);
    area->setHiddenBounds(pair.shape->hiddenBounds());
    area->setHiddenBoundsValid(true);
    // Done while the free area is still in the drawing, so that the place it leaves is redrawn.
    canvas.invalidateGraphic(*pair.text);

    UndoManager &undo = documentContextOf(document)->undoManager();
    undo.beginUndoGrouping();
    // The selection is emptied before the removal, so that the free area is not left selected once
    // it is out of the drawing.
    canvas.clearSelection();
    {
        CanvasLayerActivation layers(*document);
        // The two selected graphics share one layer, so activating the anchor's layer serves both
        // the removal and the insertion.
        layers.activateLayerOfGraphic(*anchor);
        editContextOf(document)->removeGraphic(pair.text);
        // The anchor's index is read after the removal, because the free area may have stood below
        // it. With the free area at 3 and the anchor at 5, the removal moves the anchor to 4 and
        // the new area goes in at 5; the old index would have given 6, one place too high.
        documentContextOf(document)->insertGraphic(area, anchor->graphicLayerIndex() + 1);
    }
    area->setContainingGraphicO(pair.shape);
    area->setContainingGraphicTagString(pair.shape->graphicTagString());
    pair.shape->registerConnectionFromGraphic(area);
    area->invalidateBounds();
    // The shape ends up selected, not the new area, and no editing starts, unlike in
    // insertAreaIntoShape: the text is already there.
    canvas.selectGraphic(pair.shape);
    undo.setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    undo.endUndoGrouping();
    canvas.invalidateGraphic(*pair.shape);
    syncManagerFlush();
    return true;
}

} // namespace

std::shared_ptr<CLVGraphic> firstGraphicAcceptingText(const CanvasContext &canvas)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : canvas.orderedSelectedGraphics()) {
        if (graphic && graphic->acceptsTextInsert())
            return graphic;
    }
    return nullptr;
}

// Tries the move of a free area first, since such a pair would also satisfy the ordinary insertion
// and leave the free text where it is.
bool insertTextIntoSelection(CanvasContext &canvas)
{
    if (const std::optional<FreeTextAndShape> pair = freeTextAndShapeSelected(canvas)) {
        const std::shared_ptr<CLVGraphic> focus = textInsertionFocus(*pair->shape);
        // A pair whose shape has no focus graphic ends the command here; it does not go on to the
        // ordinary insertion.
        if (!focus)
            return false;
        // The focus takes the shape's role for frame and tie, while the selected shape stays the
        // anchor that gives layer and index.
        return moveFreeTextIntoShape(canvas, {focus, pair->text}, std::make_shared<CLVTextArea>(), pair->shape,
                                     kInsertTextString, false);
    }
    const std::shared_ptr<CLVGraphic> graphic = firstGraphicAcceptingText(canvas);
    const std::shared_ptr<CLVGraphic> focus = graphic ? textInsertionFocus(*graphic) : nullptr;
    if (!focus)
        return false;
    return insertAreaIntoShape(canvas, std::make_shared<CLVTextArea>(), focus, graphic, kInsertTextString);
}

bool insertCenteredTextIntoSelection(CanvasContext &canvas)
{
    if (const std::optional<FreeTextAndShape> pair = freeTextAndShapeSelected(canvas)) {
        return moveFreeTextIntoShape(canvas, *pair, std::make_shared<CLVCenterText>(), pair->shape, "Insert Center Text",
                                     true);
    }
    const std::shared_ptr<CLVGraphic> graphic = firstGraphicAcceptingText(canvas);
    if (!graphic)
        return false;
    // Shape and anchor are the same graphic here, as centred text does not go through the focus
    // graphic.
    return insertAreaIntoShape(canvas, std::make_shared<CLVCenterText>(), graphic, graphic, "Insert Center Text");
}

} // namespace velloran

namespace velloran {

// The line half-way between origin and centre divides the two results. With bounds from (0, 0) to
// (100, 60) the centre is (50, 30): a drop at (20, 10) is about 36 from the centre and 22 from the
// origin, so plain; one at (95, 55) is about 51 and 110, so centred. An equal distance gives plain
// text.
bool dropGivesCenteredText(const CLVGraphic &graphic, Point point)
{
    const Rect bounds = const_cast<CLVGraphic &>(graphic).hiddenBounds();
    return pointDistance(point, bounds.center()) < pointDistance(point, bounds.origin);
}

std::shared_ptr<CLVGraphic> textTakingGraphicUnderPoint(const CanvasContext &canvas, Point point)
{
    const CLVDocument *document = canvas.document();
    if (!document)
        return nullptr;
    const auto &layers = documentContextOf(document)->layers();
    // Layers and graphics are both walked backwards because the last in each list is the
    // front-most, so the first hit is the one on top.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if ((*layer)->layerState() == LayerState::Off || (*layer)->layerLock())
            continue;
        const auto &graphics = (*layer)->graphics();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            // The test uses the bounding rectangle, not the outline, so a point in an empty corner
            // of an ellipse's bounds still hits it. A graphic that takes no text is passed over
            // and does not hide those behind it.
            if ((*graphic)->acceptsTextInsert() && rectContainsPoint((*graphic)->drawingBounds(), point))
                return *graphic;
        }
    }
    return nullptr;
}

// Unlike insertAreaIntoShape, this opens no undo group and leaves selection and editing as they
// are.
std::shared_ptr<CLVTextArea> insertContainedTextArea(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, bool centred,
                                                     const std::function<AttributedText(const CLVTextArea &)> &contents)
{
    CLVDocument *document = canvas.document();
    if (!document || !graphic || graphic->graphicLayerIndex() == kNotFound)
        return nullptr;
    std::shared_ptr<CLVTextArea> area = centred ? std::make_shared<CLVCenterText>() : std::make_shared<CLVTextArea>();
    // The settings come before the contents function is called, since that function may read the
    // area's base attributes.
    applyNewTextAreaSettings(*area, canvas.services().text);
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    area->setGraphicTag(tag);
    area->setGraphicTagString(tagString);
    area->setGraphicDocument(document);
    // The lower half of the graphic's bounds (y grows downward).
    const Rect bounds = graphic->hiddenBounds();
    // For bounds with top 100 and height 60 the area starts at 130 and is 30 high, over the full
    // width.
    area->setHiddenBounds({{bounds.minX(), bounds.minY() + bounds.height() / 2}, {bounds.width(), bounds.height() / 2}});
    area->setHiddenBoundsValid(true);
    // While the area is in no drawing: nothing to undo.
    area->setClvAttributedContents(contents(*area));
    if (centred)
        area->setParagraphAlignment(kTextAlignmentCenter);

    // Set only after the contents function has run, and cleared again below once the area is in
    // and tied.
    canvas.commandServices().setCreatingGraphic(area);
    {
        CanvasLayerActivation layers(*document);
        layers.activateLayerOfGraphic(*graphic);
        documentContextOf(document)->insertGraphic(area, graphic->graphicLayerIndex() + 1);
        area->setContainingGraphicO(graphic);
        area->setContainingGraphicTagString(graphic->graphicTagString());
        graphic->registerConnectionFromGraphic(area);
    }
    area->invalidateBounds();
    canvas.commandServices().setCreatingGraphic(nullptr);
    documentContextOf(document)->undoManager().setActionName(
        clvLocalizedString(QString::fromLatin1(centred ? "Drop Centered Text" : "Drop Text")));
    canvas.invalidateGraphic(*graphic);
    syncManagerFlush();
    return area;
}

bool insertTextInGraphic(CanvasContext &canvas, const QString &text, const std::shared_ptr<CLVGraphic> &graphic,
                         bool centred)
{
    // A single run covers the whole text with the new area's base attributes: "Hello" gives a run
    // from 0 of length 5. The function is called before insertContainedTextArea returns, so the
    // reference to the text stays valid.
    return insertContainedTextArea(canvas, graphic, centred, [&text](const CLVTextArea &area) {
               return AttributedText{text, {{0, text.size(), area.baseTextAttributes()}}};
           }) != nullptr;
}

} // namespace velloran

namespace velloran {

namespace {

// Declared ahead because the two functions register each other as their undo: undoing a disconnect
// connects, which in turn registers the disconnect for redo.
void connectGraphicText(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                        const std::shared_ptr<CLVTextArea> &text);

// Unbinds the text; it keeps the graphic's frame. Undo binds it again.
void disconnectGraphicText(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                           const std::shared_ptr<CLVTextArea> &text)
{
    text->setContainingGraphicO(nullptr);
    text->setContainingGraphicTagString(QString());
    graphic->unRegisterConnectionFromGraphic(*text);
    // Written into the text itself, as from now on it has no container to take its frame from.
    text->setHiddenBounds(graphic->hiddenBounds());
    text->setHiddenBoundsValid(true);
    text->invalidateBounds();
    canvas.invalidateGraphic(*graphic);
    canvas.invalidateGraphic(*text);
    // The action holds shared pointers, so graphic and text live as long as the undo step may need
    // them.
    if (CLVDocument *document = canvas.document())
        documentContextOf(document)->undoManager().registerUndo(canvas.notificationSender(), [&canvas, graphic, text] { connectGraphicText(canvas, graphic, text); });
}

void connectGraphicText(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                        const std::shared_ptr<CLVTextArea> &text)
{
    // Taken before the graphic's frame overwrites it, so that undo can give the text its former
    // frame back.
    const Rect old = text->hiddenBounds();
    text->setContainingGraphicO(graphic);
    text->setContainingGraphicTagString(graphic->graphicTagString());
    text->setHiddenBounds(graphic->hiddenBounds());
    text->setHiddenBoundsValid(true);
    text->invalidateBounds();
    graphic->registerConnectionFromGraphic(text);
    canvas.invalidateGraphic(*graphic);
    if (CLVDocument *document = canvas.document()) {
        documentContextOf(document)->undoManager().registerUndo(canvas.notificationSender(), [&canvas, graphic, text, old] {
            // disconnectGraphicText leaves the text with the graphic's frame, so the old frame has
            // to be set after it, not before.
            disconnectGraphicText(canvas, graphic, text);
            text->setHiddenBounds(old);
            text->setHiddenBoundsValid(true);
            text->invalidateBounds();
        });
    }
}

// A centred text freed from its graphic becomes plain text in a new area right above it; an
// empty one is only unbound.
std::shared_ptr<CLVTextArea> disconnectCenterText(CanvasContext &canvas, CLVDocument &document,
                                                  const std::shared_ptr<CLVTextArea> &centred)
{
    const std::shared_ptr<CLVGraphic> graphic = centred->containingGraphic();
    if (!graphic)
        return nullptr;
    // Without text there is nothing to carry over: the tie is cleared, no plain area is made and
    // the empty area stays in the drawing. The null result therefore does not mean that nothing
    // changed.
    if (centred->clvContents().isEmpty()) {
        centred->setContainingGraphicO(nullptr);
        centred->setContainingGraphicTagString(QString());
        graphic->unRegisterConnectionFromGraphic(*centred);
        return nullptr;
    }
    const Index index = centred->graphicLayerIndex();
    if (index == kNotFound)
        return nullptr;
    auto plain = std::make_shared<CLVTextArea>();
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    plain->setGraphicTag(tag);
    plain->setGraphicTagString(tagString);
    plain->setGraphicDocument(&document);
    plain->setClvAttributedContents(centred->clvAttributedContents());
    plain->setHiddenBounds(centred->hiddenBounds());
    plain->setHiddenBoundsValid(true);
    // Lives to the end of the function, so the centred text's layer is active for the insertion as
    // well as for the removal.
    CanvasLayerActivation layers(document);
    layers.activateLayerOfGraphic(*centred);
    canvas.commandServices().deselectGraphic(*centred);
    // The centred text is still at its index here. With it at 4 the plain area goes in at 5 and
    // drops to 4 when the centred one is removed, so it takes over the same place.
    documentContextOf(document).insertGraphic(plain, index + 1);
    // Unbound before it leaves, so that the document takes the text alone; undo binds it again
    // once it is back.
    centred->setContainingGraphicO(nullptr);
    centred->setContainingGraphicTagString(QString());
    graphic->unRegisterConnectionFromGraphic(*centred);
    // Registered before the removal because undo runs backwards: the centred text first returns to
    // the drawing, then this action ties it to its graphic.
    documentContextOf(document).undoManager().registerUndo(canvas.notificationSender(), [graphic, centred] {
        centred->setContainingGraphicO(graphic);
        centred->setContainingGraphicTagString(graphic->graphicTagString());
        graphic->registerConnectionFromGraphic(centred);
    });
    editContextOf(document).removeGraphic(centred);
    return plain;
}

// The selected graphic's text and its graphic, either way round; none.
std::pair<std::shared_ptr<CLVGraphic>, std::shared_ptr<CLVTextArea>> connectedTextOf(const std::shared_ptr<CLVGraphic> &selected)
{
    // A selected text answers for itself: when it is free the result is empty, and its own
    // connections are not searched. For another graphic the first connected text is taken.
    if (auto text = sharedGraphicOf(selected, textAreaGraphicOf(selected.get()))) {
        std::shared_ptr<CLVGraphic> graphic = text->containingGraphic();
        return graphic ? std::pair{graphic, text} : std::pair<std::shared_ptr<CLVGraphic>, std::shared_ptr<CLVTextArea>>{};
    }
    for (const std::shared_ptr<CLVGraphic> &connected : selected->connectedGraphics()) {
        if (auto text = sharedGraphicOf(connected, textAreaGraphicOf(connected.get())))
            return {selected, text};
    }
    return {};
}

} // namespace

void disconnectTextFromSelection(CanvasContext &canvas)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    // A copy, because disconnectCenterText deselects the text and would change the set during the
    // loop.
    const CanvasContext::GraphicList selection(canvas.selectedGraphics().begin(), canvas.selectedGraphics().end());
    std::vector<std::shared_ptr<CLVTextArea>> centred;
    bool named = false;
    for (const std::shared_ptr<CLVGraphic> &selected : selection) {
        const auto [graphic, text] = connectedTextOf(selected);
        // A connected text need not be contained in this graphic; one that has another container,
        // or none, is left alone.
        if (!text || text->containingGraphic() != graphic)
            continue;
        if (&text->graphicClass() == &CLVCenterText::staticGraphicClass()) {
            // Centred texts are gathered first and replaced after the loop. With a graphic and its
            // centred text both selected, the same text turns up twice, still bound, and must be
            // replaced only once.
            if (std::find(centred.begin(), centred.end(), text) == centred.end())
                centred.push_back(text);
        } else {
            disconnectGraphicText(canvas, graphic, text);
            named = true;
        }
    }
    for (const std::shared_ptr<CLVTextArea> &text : centred) {
        // An empty centred text is only unbound: nothing to undo, so no step of its own.
        named = named || !text->clvContents().isEmpty();
        disconnectCenterText(canvas, *document, text);
    }
    // With nothing but empty centred texts no step was registered, and naming would rename the
    // user's previous one.
    if (named)
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Disconnect Text")));
    syncManagerFlush();
}

std::shared_ptr<CLVTextArea> disconnectTextOfGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                                                     const std::shared_ptr<CLVTextArea> &text)
{
    CLVDocument *document = canvas.document();
    // The text must be contained in this very graphic; otherwise nothing is changed.
    if (!document || !graphic || !text || text->containingGraphic() != graphic)
        return nullptr;
    if (&text->graphicClass() == &CLVCenterText::staticGraphicClass())
        return disconnectCenterText(canvas, *document, text);
    disconnectGraphicText(canvas, graphic, text);
    return text;
}

bool anySelectedTextConnected(const CanvasContext &canvas)
{
    const auto &selection = canvas.selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return connectedTextOf(graphic).second != nullptr; });
}

} // namespace velloran

namespace velloran {

namespace {

bool isPlainTextArea(const std::shared_ptr<CLVGraphic> &graphic)
{
    // An exact class test: a centred text is not a plain area, even though it is handled as a
    // CLVTextArea elsewhere.
    return graphic && &graphic->graphicClass() == &CLVTextArea::staticGraphicClass();
}

void startEditingText(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic)
{
    auto area = sharedGraphicOf(graphic, textAreaGraphicOf(graphic.get()));
    if (!area || !area->isGraphicEditable())
        return;
    canvas.commandServices().setEditingGraphic(area);
    area->startEditingWithEvent(nullptr, &canvas.graphicViewHost());
}

} // namespace

void editTextAction(CanvasContext &canvas)
{
    // A copy, since clearSelection below would otherwise empty the set that the loop is walking.
    const CanvasContext::GraphicList selection(canvas.selectedGraphics().begin(), canvas.selectedGraphics().end());
    if (selection.size() == 1) {
        const std::shared_ptr<CLVGraphic> &graphic = selection.front();
        // The command works as a switch only for a single plain area: a second call ends the
        // editing and hands the focus back to the canvas.
        if (isPlainTextArea(graphic) && canvas.commandServices().editingGraphic() == graphic) {
            canvas.endEditing();
            canvas.commandServices().focusCanvas();
            return;
        }
        if (isPlainTextArea(graphic))
            startEditingText(canvas, graphic);
        else if (const std::shared_ptr<CLVGraphic> text = graphic->textContained())
            startEditingText(canvas, text);
        return;
    }
    // A graphic that only contains text does not end the loop, so a plain area later in the
    // selection is still reached; the first plain area does end it.
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        if (const std::shared_ptr<CLVGraphic> text = graphic->textContained())
            startEditingText(canvas, text);
        if (isPlainTextArea(graphic)) {
            canvas.clearSelection();
            canvas.selectGraphic(graphic);
            startEditingText(canvas, graphic);
            return;
        }
    }
}

} // namespace velloran
