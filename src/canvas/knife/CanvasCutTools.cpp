/*
 * Runs the insert-point tool and the knife through one path, from the press to the release, with
 * CutToolKind choosing the overlay, the call on the crossed graphic and the undo name.
 * cutToolWithEvent() creates the tool and gives beginKnifeLine() two callbacks. The first
 * refreshes blocked marks and cursors as the line moves; the second applies the marks in one undo
 * group and takes the overlay down. Both callbacks share ownership of the tool but hold the canvas
 * weakly.
 */
#include "canvas/knife/CanvasCutTools.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/knife/CanvasCutReplacement.h"
#include "canvas/knife/CanvasKnifeLineTracking.h"
#include "canvas/knife/CanvasKnifePairs.h"
#include "canvas/commands/CanvasLayerActivation.h"
#include "canvas/drawing/CanvasOverlays.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/knife/CLVInsertPicker.h"
#include "model/knife/CLVMultiKnife.h"
#include "platform/ModifierFlags.h"
#include "platform/UndoManager.h"

#include <algorithm>

namespace velloran {

namespace {

// Cursor slots 1 to 7 mark the first seven crossings; slot 0 follows the pointer.
constexpr int kCutCursorMarks = 7;

enum class CutToolKind { InsertPoint, Knife };

// Answers a reference to the overlay's own pointer, so the caller can store the tool there at the
// press and reset it at the release.
std::shared_ptr<CLVGraphic> &cutToolOverlay(CanvasContext &context, CutToolKind kind)
{
    return kind == CutToolKind::Knife ? context.overlays().knife : context.overlays().insertPicker;
}

bool cutToolCursorMode(CanvasContext &context)
{
    return context.cursorTracking().cursorSlots().mode != kNoExtendedCursor;
}

void clearCutToolCursors(CanvasContext &context)
{
    for (int slot = 0; slot <= kCutCursorMarks; ++slot)
        context.cursorTracking().clearCursor(slot);
}

// The extended cursors over the crossings: with Option at the crossings as found, else at the
// vertex each would snap to; the mark then keeps no vertex, so that the release decides afresh.
void showCutMarkCursors(CanvasContext &context, CLVMultiKnife &tool, Point pointer, std::uint64_t flags)
{
    clearCutToolCursors(context);
    // With Command held no new search is made here, and the cursors show the marks the tool
    // already has.
    if (!(flags & kCommandKeyModifierFlag))
        tool.checkForCutIntersections();
    const CLVMultiKnife::CutMarkList &marks = tool.cutMarks();
    // With ten marks the first seven get slots 1 to 7; the other three get no cursor but stay in
    // the tool's list for the release.
    const std::size_t shown = std::min<std::size_t>(marks.size(), kCutCursorMarks);
    for (std::size_t i = 0; i < shown; ++i) {
        CLVCutMark &mark = *marks[i];
        const bool snapToVertex = !(flags & kOptionKeyModifierFlag);
        // Has to come before cutPoint() is read, or the cursor would stand at the bare crossing.
        if (snapToVertex)
            mark.checkForCutVertex();
        context.cursorTracking().checkAndUpdateCursor(static_cast<int>(i) + 1, mark.cutPoint());
        if (snapToVertex)
            mark.setCutVertex(-1);
    }
    context.cursorTracking().checkAndUpdateCursor(0, pointer);
}

// With Control held, a stroke across selected and unselected graphics cuts only the selected
// ones: the marks on the others are blocked (and drawn as such).
void blockUnselectedCutMarks(CLVMultiKnife &knife, std::uint64_t flags)
{
    // Last step's blocks go first, because Control may have been let go during the drag.
    knife.setBlockedCutMarks({});
    if (!(flags & kControlKeyModifierFlag) || knife.cutMarks().size() < 2)
        return;
    CLVMultiKnife::CutMarkList unselected;
    bool anySelected = false;
    for (const std::shared_ptr<CLVCutMark> &mark : knife.cutMarks()) {
        if (mark->graphicToCut() && mark->graphicToCut()->selected())
            anySelected = true;
        else
            unselected.push_back(mark);
    }
    // With marks on a selected A and unselected B and C, those on B and C are blocked. When none
    // is selected, or all are, nothing is blocked and the stroke cuts as usual.
    if (anySelected && !unselected.empty())
        knife.setBlockedCutMarks(std::move(unselected));
}

// Cuts (or inserts at) one mark's graphic and puts the answer in its place; whether it changed
// anything.
bool applyCutMark(CanvasContext &context, CLVMultiKnife &tool, CutToolKind kind, CanvasLayerActivation &layers,
                  CanvasContext::GraphicList &made)
{
    // Works on the mark last made current with prepForCutMark(), so the caller must call that
    // first.
    CLVGraphic *target = tool.graphicToCut();
    if (!target)
        return false;
    // Holds the graphic through its own replacement, which takes it out of the document while it
    // is still in use here.
    const std::shared_ptr<CLVGraphic> graphic = target->shared_from_this();
    // replaceCutGraphic() counts on the graphic's layer being the active one. applyCutMarks()
    // restores the layers after the last mark.
    layers.activateLayerOfGraphic(*graphic);
    auto *cut = graphic->role<KnifeTargetRole>();
    if (!cut)
        return false;
    const CLVGraphic::GraphicList pieces
        = kind == CutToolKind::Knife ? cut->cutWithKnife(tool) : cut->addVertexWithInsertPicker(tool);
    // Leaving here keeps the graphic and the selection as they were when the answer holds nothing
    // new.
    if (!cutMadeNewGraphics(*graphic, pieces))
        return false;
    replaceCutGraphic(context, graphic, pieces);
    context.selection().selectGraphics(pieces);
    made.insert(made.end(), pieces.begin(), pieces.end());
    tool.finishCutMarkWithNewGraphics(pieces);
    return true;
}

// The marks as the release sees them, for the knife's pairs and its selected-only rule.
std::vector<KnifeMarkFacts> knifeMarkFacts(const CLVMultiKnife &knife)
{
    // One entry is made for each mark, in the tool's order and even when it has no graphic, so
    // that a position in this list is also the mark's index in the tool.
    std::vector<KnifeMarkFacts> facts;
    for (const std::shared_ptr<CLVCutMark> &mark : knife.cutMarks()) {
        const CLVGraphic *graphic = mark->graphicToCut().get();
        const KnifeTargetRole *target = roleOf<KnifeTargetRole>(graphic);
        facts.push_back({graphic, target && target->acceptsKnifeCutPair(), graphic && graphic->selected()});
    }
    return facts;
}

// The release: every mark in turn; answers whether anything changed.
bool applyCutMarks(CanvasContext &context, CLVMultiKnife &tool, CutToolKind kind)
{
    CLVDocument *document = context.document();
    if (!document)
        return false;
    CanvasLayerActivation layers(*document);
    CanvasContext::GraphicList made;
    bool changed = false;
    if (kind == CutToolKind::Knife) {
        // The facts are gathered once, before the first cut. Cutting selects the new pieces, and
        // facts read later would see that changed selection instead of the user's.
        for (const KnifeCutStep &step : knifeCutSteps(knifeMarkFacts(tool))) {
            tool.prepForCutMarkPair(step.partner);
            tool.prepForCutMark(step.mark);
            // The call stands left of the || on purpose: the other way round, the first success
            // would short-circuit it and the remaining marks would never be applied.
            changed = applyCutMark(context, tool, kind, layers, made) || changed;
        }
    } else {
        const Index count = static_cast<Index>(tool.cutMarks().size());
        for (Index i = 0; i < count; ++i) {
            tool.prepForCutMark(i);
            changed = applyCutMark(context, tool, kind, layers, made) || changed;
        }
    }
    layers.restore();
    return changed;
}

// The release: the marks the line made are applied as one step, and the tool goes back.
void finishCutTool(CanvasContext &context, const std::shared_ptr<CLVMultiKnife> &tool, CutToolKind kind)
{
    CLVDocument *document = context.document();
    if (cutToolCursorMode(context))
        clearCutToolCursors(context);

    // Without a cut point no undo group is opened, so a line that crossed nothing leaves no empty
    // step.
    if (document && tool->haveCutPoint()) {
        UndoManager &undo = documentContextOf(document)->undoManager();
        // One explicit step for every mark: the drag ran between events, so no automatic group
        // is open.
        undo.closeEventGroup();
        undo.beginUndoGrouping();
        // The name is set while the group is still open, and only when some mark changed its
        // graphic.
        if (applyCutMarks(context, *tool, kind))
            undo.setActionName(clvLocalizedString(kind == CutToolKind::Knife ? QStringLiteral("Knife Cut")
                                                                             : QStringLiteral("Insert Vertex")));
        undo.endUndoGrouping();
        context.cursorTracking().resetToolSelection();
    }
    // The overlay goes before the repaint is asked for, so the line is not drawn again. The tool
    // itself lives on through the caller's pointer and can still give its bounds.
    cutToolOverlay(context, kind).reset();
    context.setNeedsDisplayInRect(tool->visibleBounds());
    // The cursors were cleared above; slot 0 is put back at the pointer's present place, as it may
    // have moved since the last step.
    if (cutToolCursorMode(context)) {
        if (const std::optional<Point> mouse = context.graphicViewHost().mouseLocationOutsideOfEventStream())
            context.cursorTracking().checkAndUpdateCursor(0, *mouse);
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : context.orderedSelectedGraphics())
        context.invalidateGraphic(*graphic);
    syncManagerFlush();
}

void cutToolWithEvent(CanvasContext &context, const CanvasEvent &mouseDown, CutToolKind kind)
{
    CLVDocument *document = context.document();
    if (!document)
        return;
    std::shared_ptr<CLVMultiKnife> tool;
    if (kind == CutToolKind::Knife)
        tool = std::make_shared<CLVMultiKnife>();
    else
        tool = std::make_shared<CLVInsertPicker>();
    // The candidates are the selectable graphics on screen at the press, gathered once for the
    // whole drag.
    tool->initWithPoint(context.documentPointFromWindow(mouseDown.locationInWindow), document,
                        context.onScreen().selectableGraphicsOnScreen());
    cutToolOverlay(context, kind) = tool;

    // The callbacks may run after the canvas is gone; each locks this pointer and does nothing
    // when that fails.
    const std::weak_ptr<CanvasContext> weakContext = context.weakReference();
    const auto afterStep = [weakContext, tool, kind](Point point, std::uint64_t flags) {
        const std::shared_ptr<CanvasContext> canvas = weakContext.lock();
        if (!canvas)
            return;
        if (kind == CutToolKind::Knife) {
            canvas->setNeedsDisplayInRect(tool->visibleBounds());
            blockUnselectedCutMarks(*tool, flags);
        }
        if (cutToolCursorMode(*canvas))
            showCutMarkCursors(*canvas, *tool, point, flags);
    };
    const auto finished = [weakContext, tool, kind] {
        if (const std::shared_ptr<CanvasContext> canvas = weakContext.lock())
            finishCutTool(*canvas, tool, kind);
    };
    // When no drag begins, the release is carried out at once; otherwise the overlay set above
    // would stay on the canvas.
    if (!beginKnifeLine(context, tool, mouseDown, afterStep, finished))
        finishCutTool(context, tool, kind);
}

} // namespace

void bezInsertPointWithEvent(CanvasContext &context, const CanvasEvent &mouseDown)
{
    cutToolWithEvent(context, mouseDown, CutToolKind::InsertPoint);
}

void knifeWithEvent(CanvasContext &context, const CanvasEvent &mouseDown)
{
    cutToolWithEvent(context, mouseDown, CutToolKind::Knife);
}

} // namespace velloran
