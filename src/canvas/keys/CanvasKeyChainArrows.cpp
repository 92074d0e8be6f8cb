// The arrow keys: with nothing selected they scroll; with node edit chosen and nodes selected
// they move the nodes; otherwise they move the selected graphics by one step, snapped either as
// a group (the snap list of ends, guidelines and drawing) or graphic by graphic on the grids.
// Each press is one undo step named "Nudge"; nothing merges successive presses.

#include "canvas/keys/CanvasKeyChain.h"

#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/context/CanvasActionTool.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/keys/CanvasNudge.h"
#include "canvas/nodes/CanvasNodeTracking.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GridPairMoveRole.h"
#include "model/guides/GuideLineRole.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVNode.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/MoveServiceRoles.h"
#include "platform/EventTracking.h"
#include "platform/NotificationCenter.h"

namespace velloran {

namespace {

int nudgeActionTool(const CanvasWindowControl &window)
{
    // The cast gives null both for a missing palette and for one without the action tool role, and
    // either way the arrow tool is assumed, so the keys then move graphics rather than nodes.
    const auto *tools = dynamic_cast<const CanvasActionToolRole *>(window.toolPalette());
    return tools ? tools->toolPalletTool() : kArrowActionTool;
}

// The graphic's point that snaps: the grid reference's point of its hidden bounds, or the bounds'
// origin where the grid pair cannot say.
Point nudgeReferencePoint(CLVDocument &document, CLVGraphic &graphic)
{
    // Called again for each graphic just before it moves, because the point depends on that
    // graphic's own bounds and, through the grid pair, on the graphic itself.
    const Rect bounds = graphic.hiddenBounds();
    if (auto *move = documentContextOf(document).gridPair() ? documentContextOf(document).gridPair()->gridPairMove() : nullptr)
        return move->gridRefPointWithRect(bounds, graphic, bounds.origin);
    return bounds.origin;
}

GridPairHost *keyChainGridPairOf(const CanvasContext &context)
{
    // Answers null as soon as the document, the controller or the grid pair is missing. Both
    // nudges accept that null: the step then comes from the handle width and the modifier keys
    // alone, with no snapping.
    const CLVDocument *document = context.document();
    const DocumentControllerHost *controller = document && context.controller() ? documentContextOf(document)->graphicController() : nullptr;
    return controller ? controller->gridPair() : nullptr;
}

bool isNudgeGuideLine(const CLVGraphic &graphic)
{
    // A graphic counts as a guide line when it offers the guide line role, whatever its class. As
    // the first graphic of the selection, it sends the nudge down the group path.
    return graphic.role<GuideLineRole>() != nullptr;
}

} // namespace

// Answers whether the key was an arrow, not whether anything moved: true also comes back when the
// window, hold-off or document is missing.
bool CanvasKeyChain::checkForArrows(const CanvasEvent &event)
{
    if (event.type != CanvasEventType::KeyDown || event.charactersIgnoringModifiers.size() != 1)
        return false;
    const char16_t arrowKey = event.charactersIgnoringModifiers.front().unicode();
    if (!isArrowKeyCharacter(arrowKey))
        return false;
    CanvasWindowControl *window = context_.windowControl();
    SyncHoldOffRole *holdOff = context_.syncHoldOff();
    CLVDocument *document = context_.document();
    if (!window || !holdOff || !document)
        return true;
    if (context_.selection().selectedGraphics().empty()) {
        window->scrollDragForWindowPosition(nudgeScrollEdgeCode(arrowKey), nudgeScrollFraction(event.modifierFlags));
    } else {
        // The push and the pop must stay paired around the whole edit, so that changes to several
        // graphics are held back together. The two nudge methods may return early, but control
        // still comes back here for the pop.
        holdOff->pushWithUndoHoldOffSync(HoldOffLevel::Full);
        // Both conditions are needed: with node edit chosen but no node selected, the arrows move
        // the whole graphics.
        if (nudgeActionTool(*window) == kNodeEditActionTool && !context_.selection().selectedNodes().empty())
            nudgeSelectedNodes(arrowKey, event.modifierFlags);
        else
            nudgeSelectedGraphics(arrowKey, event.modifierFlags);
        holdOff->popWithUndoHoldOffSync();
        // Checked after the pop, so it is true only when no enclosing hold-off remains. Inside an
        // outer one the notification is not posted here.
        if (!context_.commandServices().syncsHeldOff())
            NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification),
                                                                     document);
    }
    documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Nudge")));
    syncManager().flush();
    return true;
}

// Works in a strict order: remember selection and nodes, swap the owners for copies, move the
// knobs, announce the changes, clear the tracking, then rebuild the selection. Needs a document,
// which checkForArrows has checked. Tags are the link across the swap, since pointers taken before
// it still lead to the replaced graphics.
void CanvasKeyChain::nudgeSelectedNodes(char16_t arrowKey, std::uint64_t modifierFlags)
{
    CLVDocument &document = *context_.document();
    const CanvasContext::GraphicList selection = context_.selection().orderedSelectedGraphics();
    CanvasContext::GraphicList owners;
    context_.selection().loadGraphicsWithSelectedNodes(owners);
    // The nodes name their graphics by tag, so they hold for the copies; replacing a graphic
    // deselects its nodes, which the nudge selects again.
    const std::vector<CLVNode> nodes(context_.selection().selectedNodes().begin(), context_.selection().selectedNodes().end());
    // Each owner becomes a copy with its tag, so that undo puts the originals back in one swap.
    const CanvasContext::GraphicList copies = replaceNodeGraphicsByCopies(context_, owners);
    // No graphic is passed, so the Control jump to a grid line cannot happen here: Control without
    // a snapping grid gives the free step. A snapping grid without Control still sets the length
    // of the step, but the nodes are not pulled onto its lines.
    const Point step = nudgeWithArrowKey(arrowKey, modifierFlags, keyChainGridPairOf(context_), nullptr,
                                         nudgeVector().x, {});
    for (const CLVNode &node : nodes) {
        if (CLVGraphic *graphic = editContextOf(document).graphicWithTag(node.graphicTagNode())) {
            // Taken before the knob moves, so that the area the graphic is leaving is repainted.
            context_.setNeedsDisplayInRect(graphic->selectedBounds());
            // A fresh copy for each node, so that nothing done to the vector for one knob can
            // alter the step of the next.
            Point vector = step;
            graphic->resizeByMovingKnob(node.knobNode(), vector, 0);
        }
    }
    // Comes after all the knobs have moved, so a graphic with three nudged nodes announces one
    // change instead of three.
    for (const std::shared_ptr<CLVGraphic> &copy : copies)
        copy->didChange();
    for (const CLVNode &node : nodes) {
        if (CLVGraphic *graphic = editContextOf(document).graphicWithTag(node.graphicTagNode()))
            graphic->clearKnobTracking();
    }
    context_.selection().deselectAll();
    // The remembered list may hold replaced originals, so each is looked up by tag to select the
    // graphic now in the document. One that is no longer found is left out.
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        if (CLVGraphic *found = editContextOf(document).graphicWithTag(graphic->graphicTag()))
            context_.selection().selectGraphic(found->shared_from_this());
    }
    // Deselecting everything dropped the nodes too; the nudged nodes stay selected.
    context_.selection().setSelectedNodesList(nodes);
}

// The first selected graphic decides the step and, on the group path, the snapping for all. Needs
// a document, as nudgeSelectedNodes does.
void CanvasKeyChain::nudgeSelectedGraphics(char16_t arrowKey, std::uint64_t modifierFlags)
{
    CLVDocument &document = *context_.document();
    const CanvasContext::GraphicList selection = context_.selection().orderedSelectedGraphics();
    if (selection.empty())
        return;
    GridPairHost *grid = keyChainGridPairOf(context_);
    // The answer is kept so that the locks are cleared at the end only if this call reports having
    // set them.
    const bool locked = setMoveConnectionLocksWithGraphics(selection);
    const std::shared_ptr<CLVGraphic> &first = selection.front();
    // Measured before anything moves; both the Control jump and the group snap start from this
    // point.
    const Point firstReference = nudgeReferencePoint(document, *first);
    const Point step = nudgeWithArrowKey(arrowKey, modifierFlags, grid, first.get(), nudgeVector().x, firstReference);
    const bool gridSnaps = grid && (grid->snapsToGrid(GridPairGrid::Major) || grid->snapsToGrid(GridPairGrid::Minor));
    const bool control = (modifierFlags & kControlKeyModifierFlag) != 0;
    const bool listSnaps = grid && (grid->snapEnds() || grid->snapGuidelines() || grid->snapDrawing());
    // The group path is taken when only the snap list is active and Control is up, or whenever the
    // first graphic is a guide line and there is a grid pair. With ends snapping on and Control
    // held, an ordinary graphic goes the other way.
    if ((!gridSnaps && !control && listSnaps) || (grid && isNudgeGuideLine(*first))) {
        CLVSnap *list = context_.snaps().listSnapGuide();
        auto *move = documentContextOf(document).gridPair() ? documentContextOf(document).gridPair()->gridPairMove() : nullptr;
        if (move && (grid->snapEnds() || grid->snapGuidelines()))
            move->buildSnapListWithMovingGraphics(selection, grid->snapEnds(), grid->snapGuidelines());
        if (move && grid->snapDrawing())
            move->recordStartingBounds(first->hiddenBounds(), *first);
        Point vector = step;
        grid->moveSnapVectorPointer(&vector, firstReference, *first, list, modifierFlags);
        // Example: for a step of (2, 0), a snap to (-1, 0) would move against the arrow and one to
        // (0, 0) would not move at all. Both are dropped for the plain step, and the recorded
        // snaps are cleared because the move no longer follows them.
        if (snappedNudgeRefused(step, vector)) {
            vector = step;
            context_.snaps().clearSnaps();
        }
        // Every graphic gets the same vector from its own point, so the distances within the
        // selection stay as they were.
        for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
            const Point from = nudgeReferencePoint(document, *graphic);
            moveGraphic(context_, graphic, from, from + vector);
        }
    } else {
        // Here each graphic snaps from its own point, so two graphics that sit differently on the
        // grid may move by different amounts.
        for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
            const Point from = nudgeReferencePoint(document, *graphic);
            Point vector = step;
            // With Control the step is used as it stands: it is either the jump already worked out
            // for the first graphic or a free step, and snapping it again could undo it.
            if (grid && !control)
                grid->snapVectorPointer(&vector, from, *graphic, modifierFlags);
            // The snap state is taken out before the move and put back after it, so moveGraphic
            // runs with the state cleared. Both calls must stay around the move.
            const std::uint32_t state = grid ? grid->returnAndClearSnapState() : 0;
            moveGraphic(context_, graphic, from, from + vector);
            if (grid)
                grid->restoreSnapState(state);
        }
    }
    if (locked)
        clearMoveConnectionLocksWithGraphics(selection);
}

} // namespace velloran
