/*
 * Finds the unlocked graphics that lie wholly beside the canvas and moves them back inside it as
 * one undo group. It first gathers the candidates, their visible bounds and the rectangle spanning
 * them, and leaves without opening a group when there are none. The spanning rectangle then
 * decides between one common shift and a shift for each graphic. Afterwards the moved graphics
 * become the selection, and the window scrolls only if none of their area is in view.
 */
#include "canvas/tools/CanvasOffCanvasRescue.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <optional>

namespace velloran {

namespace {

// The least shift along one axis that brings [min, max] into [targetMin, targetMax].
double rescueAxisShift(double min, double max, double targetMin, double targetMax)
{
    // The oversize test comes first so that a range too long for the target lines up at its start.
    // Into 10..100, a range 0..200 shifts by 10, while 120..150 fits and shifts by -50 to end at
    // 100.
    if (targetMin > min || max - min > targetMax - targetMin)
        return targetMin - min;
    if (max > targetMax)
        return targetMax - max;
    return 0;
}

} // namespace

Point vectorMovingRectIntoRect(const Rect &moving, const Rect &target)
{
    return {rescueAxisShift(moving.minX(), moving.maxX(), target.minX(), target.maxX()),
            rescueAxisShift(moving.minY(), moving.maxY(), target.minY(), target.maxY())};
}

bool rectLiesWhollyOutside(const Rect &rect, const Rect &bounds)
{
    return rect.maxX() < bounds.minX() || rect.minX() > bounds.maxX() || rect.maxY() < bounds.minY()
           || rect.minY() > bounds.maxY();
}

void rescueOffCanvasGraphics(CanvasContext &context)
{
    CLVDocument *document = context.document();
    // A path being drawn click by click keeps everything where it is.
    if (!document || !context.controller() || context.sessions().createSession())
        return;
    // Editing ends before any bounds are read, so the shifts are worked out for graphics that are
    // no longer being edited.
    if (context.selection().editingGraphic())
        context.selection().endEditing();
    const Rect bounds = context.geometry().canvasRect();
    const double margin = 2 * canvasHalfHandleWidth(context);
    const Rect target = rectInset(bounds, margin, margin);

    std::vector<std::shared_ptr<CLVGraphic>> collected;
    std::vector<Rect> collectedBounds;
    std::optional<Rect> together;
    for (const std::shared_ptr<CLVGraphic> &graphic : editContextOf(document)->graphicsForAllInstanciatedUnlockedLayersIncludeGuides(false)) {
        if (!graphic || graphic->moveLock())
            continue;
        const Rect visible = graphic->visibleBounds();
        // Tested against the canvas itself, not the smaller target: a graphic that reaches into
        // the margin or straddles the canvas edge stays where it is.
        if (!rectLiesWhollyOutside(visible, bounds))
            continue;
        collected.push_back(graphic);
        collectedBounds.push_back(visible);
        // Spanned by hand: the platform's union skips empty rectangles, and a point graphic
        // still has a place to keep.
        together = together ? rectFromPoints({std::min(together->minX(), visible.minX()), std::min(together->minY(), visible.minY())},
                                             {std::max(together->maxX(), visible.maxX()), std::max(together->maxY(), visible.maxY())})
                            : visible;
    }
    if (collected.empty())
        return;

    UndoManager &undo = documentContextOf(document)->undoManager();
    // An explicit group: the automatic one closes on a queued call, which a tracking loop
    // started before that call runs would split.
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    context.selection().clearSelection();
    // With a target of 8..792, graphics at 900..950 and 1000..1100 span 900..1100 and both shift
    // by -308, which keeps the gap of 50 between them. Shifted singly they would land on 742..792
    // and 692..792, one over the other.
    const bool fitsTogether = together->width() <= target.width() && together->height() <= target.height();
    const Point common = vectorMovingRectIntoRect(*together, target);
    for (std::size_t i = 0; i < collected.size(); ++i) {
        // The bounds gathered before the first move are used, so moving one graphic does not alter
        // the shift of the next.
        const Point from = collectedBounds[i].origin;
        const Point shift = fitsTogether ? common : vectorMovingRectIntoRect(collectedBounds[i], target);
        moveGraphic(&context, collected[i], from, from + shift);
    }
    context.selection().selectGraphics(collected);
    undo.setActionName(clvLocalizedString(QStringLiteral("Move Back Onto Drawing")));
    // Nothing between the opening of the group and this line returns early, and an added return
    // would have to close the group too.
    undo.endUndoGrouping();

    const Rect shown = viewSettingsOf(document)->selectedBoundsForGraphics(collected);
    CanvasWindowControl *window = context.windowControl();
    if (window && !rectsIntersect(shown, context.visibleDocumentRect()))
        window->centerOnPoint(shown.center());
    NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), &context.graphicViewHost());
    syncManagerFlush();
}

} // namespace velloran
