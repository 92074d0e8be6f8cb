/*
 * Moves graphics on behalf of the drag loop and of undo, and works out which graphics of a
 * selection a drag really moves. The move functions shift the graphics, mark the canvas before and
 * after, and post one change notification per call; the undo forms register their own reverse,
 * which gives redo. The canvas may be null throughout the moving code, because an undo step can
 * outlive it; the document is then found through the graphic. The list functions at the end
 * prepare a drag: they pick group members, drop locked graphics, keep guides apart and add text
 * links.
 */
#include "canvas/tracking/CanvasMovePrimitives.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/graphic/ConnectionTargetEnds.h"
#include "model/group/CLVGroup.h"
#include "model/guides/GuideLineRole.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/TextLinkPathRole.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/ConnectionMoveLockRole.h"
#include "platform/ModifierFlags.h"
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace velloran {

namespace {

// The canvas's document comes first. The graphic's own is the fallback that lets undo work once
// the canvas has gone. Null is possible, and callers test for it.
CLVDocument *documentOfMove(CanvasContext *canvas, const CLVGraphic *graphic)
{
    if (canvas && canvas->document())
        return canvas->document();
    return graphic ? graphic->graphicDocument() : nullptr;
}

// Posts nothing while the controller holds off the size syncs. Without a canvas there is no hold
// to respect, and the notification goes out.
void postMoveDidChange(CanvasContext *canvas, CLVDocument *document)
{
    if (!document)
        return;
    // The window controller's hold of the size syncs; none once the canvas has gone.
    const DocumentControllerHost *controller = canvas && canvas->controller() ? documentContextOf(document)->graphicController() : nullptr;
    if (controller && controller->sizeHoldOffSync())
        return;
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), document);
}

// The graphic moved: it may have come onto the screen.
void checkOnScreenGraphicForMove(CanvasContext *canvas, CLVGraphic &graphic)
{
    if (!canvas)
        return;
    // Judged by the bounds after the move. A host without the insertion role keeps no such list
    // and is passed over.
    GraphicViewHost &host = canvas->graphicViewHost();
    if (InsertionViewRole *lists = host.asInsertionViewRole(); lists && host.rectVisible(graphic.drawingBounds()))
        lists->addOnScreenGraphic(graphic);
}

// Called before and after a move, so that the old and the new place are both redrawn. Connected
// graphics are included because their drawing can change with this one.
void invalidateForMove(CanvasContext *canvas, CLVGraphic &graphic)
{
    if (!canvas)
        return;
    canvas->invalidateGraphic(graphic);
    for (const std::shared_ptr<CLVGraphic> &connected : graphic.connectedGraphics())
        canvas->invalidateGraphic(*connected);
}

bool isGuideLineGraphic(const CLVGraphic &graphic)
{
    return graphic.role<GuideLineRole>() != nullptr;
}

// Compares identity, not content: an equal copy is not found.
bool listHolds(const CanvasGraphicList &graphics, const CLVGraphic *graphic)
{
    return std::any_of(graphics.begin(), graphics.end(), [graphic](const auto &g) { return g.get() == graphic; });
}

} // namespace

namespace {

// A locked host stops the whole move, while a locked graphic is only left out itself. The
// notification is posted once after the loop, not per graphic, which keeps a live drag of many
// graphics cheap.
void moveSelectedGraphicsOn(CanvasContext *view, const CanvasGraphicList &graphics, Point vector, CLVGraphic *host)
{
    if (host && host->moveLock())
        return;
    // A zero vector still goes through moveBy and the redrawing, but the graphics are not told
    // that they moved.
    const bool moved = vector != Point{0, 0};
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || graphic->moveLock())
            continue;
        invalidateForMove(view, *graphic);
        if (host && view)
            view->invalidateGraphic(*host);
        // The bounds are brought up to date first, so that the shift starts from current values.
        graphic->makeBoundsValid();
        graphic->moveBy(vector.x, vector.y);
        if (moved)
            graphic->didMoveWithVector(vector.x, vector.y);
        invalidateForMove(view, *graphic);
        checkOnScreenGraphicForMove(view, *graphic);
        if (host)
            host->didChange();
    }
    postMoveDidChange(view, documentOfMove(view, graphics.empty() ? nullptr : graphics.front().get()));
}

// Moves by the way from one point to the other and registers itself with the points exchanged.
// Undoing a move from x 100 to 110 runs with from 110 and to 100, a vector of -10, and registers
// from 100 to 110, which is the redo.
void undoMoveSelectedGraphicsOn(CanvasContext *view, const CanvasGraphicList &graphics, Point from, Point to,
                                const std::shared_ptr<CLVGraphic> &host)
{
    moveSelectedGraphicsOn(view, graphics, to - from, host.get());
    CLVDocument *document = documentOfMove(view, graphics.empty() ? nullptr : graphics.front().get());
    if (!document)
        return;
    std::weak_ptr<CanvasContext> weakView = view ? view->weakReference() : std::weak_ptr<CanvasContext>();
    documentContextOf(document)->undoManager().registerUndo(document, [weakView, graphics, from, to, host] {
        // The locked pointer is a temporary that lives until the call has returned, so the canvas
        // cannot vanish during it. If it is already gone, null is passed and the move goes on
        // without redrawing.
        undoMoveSelectedGraphicsOn(weakView.lock().get(), graphics, to, from, host);
    });
}

} // namespace

void moveSelectedGraphics(CanvasContext *view, const CanvasGraphicList &graphics, Point vector, CLVGraphic *host)
{
    moveSelectedGraphicsOn(view, graphics, vector, host);
}

void undoMoveSelectedGraphics(CanvasContext *view, const CanvasGraphicList &graphics, Point from, Point to,
                              const std::shared_ptr<CLVGraphic> &host)
{
    undoMoveSelectedGraphicsOn(view, graphics, from, to, host);
}

namespace {

// The shared core of the single moves. It tests neither for null nor for a lock, so both are up to
// the caller, and the graphic is told of the move even for a zero vector.
void moveOneGraphic(CanvasContext *view, const std::shared_ptr<CLVGraphic> &graphic, Point vector)
{
    invalidateForMove(view, *graphic);
    graphic->makeBoundsValid();
    graphic->moveBy(vector.x, vector.y);
    graphic->didMoveWithVector(vector.x, vector.y);
    invalidateForMove(view, *graphic);
    checkOnScreenGraphicForMove(view, *graphic);
}

// Registers the undo form of a move from one point to another.
void undoMoveGraphicOn(CanvasContext *view, const std::shared_ptr<CLVGraphic> &graphic, Point from, Point to);

// The points are those of the undo itself: callers pass the place to go back from as the first and
// the place to return to as the second. Without a document nothing is registered.
void registerMoveGraphicUndo(CanvasContext *view, CLVDocument *document, const std::shared_ptr<CLVGraphic> &graphic,
                             Point from, Point to)
{
    if (!document)
        return;
    std::weak_ptr<CanvasContext> weakView = view ? view->weakReference() : std::weak_ptr<CanvasContext>();
    documentContextOf(document)->undoManager().registerUndo(document, [weakView, graphic, from, to] {
        undoMoveGraphicOn(weakView.lock().get(), graphic, from, to);
    });
}

// A move from (0, 0) to (5, 0) shifts the graphic by 5 and registers an undo from (5, 0) to (0,
// 0). A null or locked graphic is neither moved nor recorded.
void moveGraphicOn(CanvasContext *view, const std::shared_ptr<CLVGraphic> &graphic, Point from, Point to)
{
    if (!graphic || graphic->moveLock())
        return;
    moveOneGraphic(view, graphic, to - from);
    CLVDocument *document = documentOfMove(view, graphic.get());
    postMoveDidChange(view, document);
    registerMoveGraphicUndo(view, document, graphic, to, from);
}

// Unlike moveGraphicOn it does not ask for the lock, so a graphic locked since the move can still
// be put back.
void undoMoveGraphicOn(CanvasContext *view, const std::shared_ptr<CLVGraphic> &graphic, Point from, Point to)
{
    if (!graphic)
        return;
    CLVDocument *document = documentOfMove(view, graphic.get());
    // Undo puts the graphic back exactly; the grids must not pull it elsewhere.
    auto *grid = document && documentContextOf(document)->gridPair() ? documentContextOf(document)->gridPair()->gridPairHost() : nullptr;
    // Snapping is off just for this one move and gets its former state back right after it, before
    // the notification lets others react.
    const std::uint32_t snapState = grid ? grid->returnAndClearSnapState() : 0;
    moveOneGraphic(view, graphic, to - from);
    if (grid)
        grid->restoreSnapState(snapState);
    postMoveDidChange(view, document);
    // Registered with the points exchanged, so undo and redo keep producing each other.
    registerMoveGraphicUndo(view, document, graphic, to, from);
}

} // namespace

void moveGraphic(CanvasContext *view, const std::shared_ptr<CLVGraphic> &graphic, Point from, Point to)
{
    moveGraphicOn(view, graphic, from, to);
}

void moveGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, Point from, Point to)
{
    moveGraphicOn(&canvas, graphic, from, to);
}

void undoMoveGraphic(CanvasContext *view, const std::shared_ptr<CLVGraphic> &graphic, Point from, Point to)
{
    undoMoveGraphicOn(view, graphic, from, to);
}

// Asks every graphic, even after one has reported a lock, because each sets its own. The result
// tells the caller whether there is anything to clear afterwards.
bool setMoveConnectionLocksWithGraphics(const CanvasGraphicList &graphics)
{
    bool any = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        auto *locks = graphic->role<ConnectionMoveLockRole>();
        if (locks && locks->setMoveConnectionLocksWithGraphics(graphics))
            any = true;
    }
    return any;
}

void clearMoveConnectionLocksWithGraphics(const CanvasGraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (auto *locks = graphic->role<ConnectionMoveLockRole>())
            locks->clearMoveConnectionLocks();
    }
}

// Keeps the order of the graphics that remain. The result is empty when all are locked, and the
// drag then has nothing to move.
CanvasGraphicList cleanLockedWithSelections(const CanvasGraphicList &graphics)
{
    if (std::none_of(graphics.begin(), graphics.end(), [](const auto &g) { return g->moveLock(); }))
        return graphics;
    CanvasGraphicList unlocked;
    std::copy_if(graphics.begin(), graphics.end(), std::back_inserter(unlocked), [](const auto &g) { return !g->moveLock(); });
    return unlocked;
}

// Adds the text links that run between two graphics of the list, since a link with both ends
// moving must move too. A link with one end outside is left out.
CanvasGraphicList includeBridgedTextLinks(const CanvasGraphicList &graphics)
{
    CanvasGraphicList added;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic->acceptsTextLink() || !graphic->allowTextLink())
            continue;
        for (const std::shared_ptr<CLVGraphic> &connected : graphic->connectedGraphics()) {
            const auto *link = connected->role<TextLinkPathRole>();
            // A link between two listed graphics is met twice, once from each end; looking into
            // the added list keeps it from being entered, and so moved, twice.
            if (!link || listHolds(graphics, connected.get()) || listHolds(added, connected.get()))
                continue;
            const ConnectionTargetEnds ends = link->textLinkEnds();
            const std::shared_ptr<CLVGraphic> source = ends.targetGraphicForSpot(ConnectionTargetEnds::kSourceSpot);
            const std::shared_ptr<CLVGraphic> destination = ends.targetGraphicForSpot(ConnectionTargetEnds::kDestinationSpot);
            if (!source || !destination || !listHolds(graphics, source.get()) || !listHolds(graphics, destination.get()))
                continue;
            // A link that leads from this graphic back to itself is not added.
            if (source == graphic && destination == graphic)
                continue;
            added.push_back(connected);
        }
    }
    if (added.empty())
        return graphics;
    // The links go at the end, so the first graphic, which the drag uses as its key, stays the
    // same.
    CanvasGraphicList result = graphics;
    result.insert(result.end(), added.begin(), added.end());
    return result;
}

// When guides and other graphics are selected together, a drag moves the guides alone. A selection
// of guide, rectangle, guide returns the two guides and deselects the rectangle. The flag tells
// the drag that guides are moving, which keeps it from scrolling or leaving the window.
CanvasGraphicList cleanGuides(CanvasContext &view, const CanvasGraphicList &graphics, bool *anyGuides)
{
    *anyGuides = false;
    CLVDocument *document = view.document();
    const DocumentGridPair *grid = document ? documentContextOf(document)->gridPair() : nullptr;
    if (!grid || !grid->guidesLayer() || !grid->snappingGuidesLayer())
        return graphics;
    // While the guides layer is active the list is left as it is and the flag stays false, even
    // with guides in it.
    if (editContextOf(document)->activeLayer() && editContextOf(document)->activeLayer()->isGuidesLayer())
        return graphics;
    const auto firstGuide = std::find_if(graphics.begin(), graphics.end(), [](const auto &g) { return isGuideLineGraphic(*g); });
    if (firstGuide == graphics.end())
        return graphics;
    *anyGuides = true;
    // A lone guide needs no sorting, but the flag is already set for it.
    if (graphics.size() == 1)
        return graphics;
    // The rest is sorted by class object: whatever shares the first guide's class counts as a
    // guide here.
    const CLVGraphicClass &guideClass = (*firstGuide)->graphicClass();
    CanvasGraphicList guides;
    CanvasGraphicList others;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        (&graphic->graphicClass() == &guideClass ? guides : others).push_back(graphic);
    for (const std::shared_ptr<CLVGraphic> &graphic : others)
        view.selection().deselectGraphic(*graphic);
    return guides;
}

namespace {

// The member of a lone selected group that a drag from the point moves; null otherwise.
std::shared_ptr<CLVGraphic> draggedGroupMember(CanvasContext &view, Point viewPoint, std::uint64_t modifierFlags)
{
    const CanvasGraphicList &selection = view.selection().orderedSelectedGraphics();
    // Members can be dragged singly only when the group is the whole selection. With more graphics
    // selected, the group moves as one.
    if (selection.size() != 1)
        return nullptr;
    auto *group = CLVGroup::asGroup(selection.front().get());
    if (!group)
        return nullptr;
    CLVGraphic *member = group->moveGraphicWithSelectionPoint(viewPoint, modifierFlags);
    // The group may answer with itself, which means that no single member is meant.
    if (!member || member == group)
        return nullptr;
    return member->shared_from_this();
}

} // namespace

// Reads the selection and returns what a drag from the point should move. A lone group may give
// way to one member, unless Option is down, since duplicating concerns the whole graphic. The
// result is empty when nothing is selected or when all of it is locked and locked graphics are not
// wanted.
CanvasGraphicList groupModifiedSelectedGraphics(CanvasContext &view, Point viewPoint, std::uint64_t modifierFlags,
                                                bool includeLocked)
{
    const CanvasGraphicList &selection = view.selection().orderedSelectedGraphics();
    if (selection.size() == 1) {
        CanvasGraphicList result = selection;
        if (!(modifierFlags & kOptionKeyModifierFlag)) {
            if (std::shared_ptr<CLVGraphic> member = draggedGroupMember(view, viewPoint, modifierFlags))
                result = {member};
        }
        // The lock that counts is that of the graphic finally chosen, which may be a member and
        // not the group.
        if (result.front()->moveLock() && !includeLocked)
            return {};
        return result;
    }
    // A text area moves with the shape that contains it.
    CanvasGraphicList result;
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        // With a shape and the text it contains both selected, only the shape stays in the list.
        // If the text stayed too, it would be moved twice.
        const bool carried = std::any_of(selection.begin(), selection.end(), [&graphic](const auto &other) {
            const std::shared_ptr<CLVGraphic> text = other->textContained();
            return text == graphic && other != graphic;
        });
        if (!carried)
            result.push_back(graphic);
    }
    if (!includeLocked)
        return cleanLockedWithSelections(result);
    return result;
}

// Gives the group when the drag moves one of its members, so that the move can respect the group's
// lock and report the change to it. The front element exists, because a member is found only in a
// selection of exactly one.
std::shared_ptr<CLVGraphic> groupHostGraphic(CanvasContext &view, Point viewPoint, std::uint64_t modifierFlags)
{
    if (!draggedGroupMember(view, viewPoint, modifierFlags))
        return nullptr;
    return view.selection().orderedSelectedGraphics().front();
}

} // namespace velloran
