// The extended cursors drawn over the canvas from the cursor tracking's slots, and the view's
// side of the model hosts that move the cursors and the tape.

#include "canvas/CLVDocumentView.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "canvas/context/CanvasActionTool.h"
#include "canvas/drawing/CanvasPaintContext.h"
#include "canvas/cursors/CanvasTape.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/drawing/CanvasPaintContext.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/cursors/CanvasTape.h"
#include "platform/GraphicsContext.h"

namespace velloran {

namespace {

// Starting with moveTo makes each segment a subpath of its own, so one path can hold several
// separate lines that are stroked together.
void appendCursorSegment(BezierPath &path, Point from, Point to)
{
    path.moveTo(from);
    path.lineTo(to);
}

} // namespace

// --- drawing --------------------------------------------------------------------------------------

void CLVDocumentView::clvDrawCursor(CanvasPaintContext &paint)
{
    const ExtendedCursorSlots &cursorSlots = cursorTracking_->cursorSlots();
    const std::int32_t mode = cursorSlots.mode;
    // The test relies on the full-screen and to-ruler modes being the two ends of the mode range.
    // What lies between them falls to the last branch of the loop, and kNoExtendedCursor must stay
    // outside the range.
    if (mode < kFullScreenCursor || mode > kToRulerCursor || selection_.editingGraphic() || !isActiveWindow())
        return;
    // Full-screen lines need no ruler. The other modes draw marks that relate to the rulers, so
    // without a controller whose ruler is on they draw nothing.
    if (mode != kFullScreenCursor && !(controller_ && controller_->isRulerOn()))
        return;
    const CLVCursorSettings &settings = cursorSettingsOf(services_);
    // Screen points are turned into view units for this paint, so that line widths and the pointer
    // gap derived from this value keep their size on screen when the zoom changes.
    const double sixteen = paint.viewUnitsForScreenPoints(ExtendedCursorSlots::kScreenPointsPerUnit);
    const double unit = ExtendedCursorSlots::kLineWidthUnitFraction * sixteen;
    cursorTracking_->setLineWidthUnit(unit);
    // Lengths of marks and dashes below are multiples of this half handle width. With the fallback
    // of 4, an arm of 2 * h is 8 units long.
    const double h = controller_ ? controller_->graphicHalfHandleWidth() : 4;
    const double gap = ExtendedCursorSlots::kPointerGapFraction * sixteen;
    // Settings 1 to 3 leave an opening around the pointer. It applies to slot 0 alone; other slots
    // get unbroken lines.
    const bool pointerGap = settings.extendedCursorCursor >= 1 && settings.extendedCursorCursor <= 3;
    // The full-length lines are cut to the repaint, so that huge canvases stay in range.
    const Rect limit = rectIntersection(geometry_.canvasRect(), rectInset(paint.dirtyBounds(), -sixteen, -sixteen));
    // The marks of the ruler modes start at the left and top edges of the visible part, not at
    // those of the repaint, so their ends do not depend on which area is dirty.
    const Rect visible = geometry_.visibleRect();
    GraphicsContext &context = paint.graphicsContext();

    // The loop ends at the first slot that is not shown, so shown slots must be filled from 0
    // without holes: with slots 0 and 2 shown and 1 not, just slot 0 is drawn.
    for (int slot = 0; slot < ExtendedCursorSlots::kSlotCount && cursorSlots.shown[std::size_t(slot)]; ++slot) {
        const Point p = cursorSlots.points[std::size_t(slot)];
        const bool gapHere = slot == 0 && pointerGap;
        BezierPath path;
        if (mode == kFullScreenCursor) {
            if (gapHere) {
                // Four arms stop short of the point. With p.x at 100 and a gap of 8, the left arm
                // ends at 92 and the right one starts at 108.
                appendCursorSegment(path, {limit.minX(), p.y}, {p.x - gap, p.y});
                appendCursorSegment(path, {p.x + gap, p.y}, {limit.maxX(), p.y});
                appendCursorSegment(path, {p.x, limit.minY()}, {p.x, p.y - gap});
                appendCursorSegment(path, {p.x, p.y + gap}, {p.x, limit.maxY()});
            } else {
                appendCursorSegment(path, {limit.minX(), p.y}, {limit.maxX(), p.y});
                appendCursorSegment(path, {p.x, limit.minY()}, {p.x, limit.maxY()});
            }
        } else if (mode == kToRulerCursor) {
            if (gapHere) {
                appendCursorSegment(path, {visible.minX(), p.y}, {p.x - gap, p.y});
                // The arm away from the ruler is a short stub beyond the gap: with p.x at 100, a
                // gap of 8 and h of 4 it runs from 108 to 116.
                appendCursorSegment(path, {p.x + gap, p.y}, {p.x + gap + 2 * h, p.y});
                appendCursorSegment(path, {p.x, visible.minY()}, {p.x, p.y - gap});
                appendCursorSegment(path, {p.x, p.y + gap}, {p.x, p.y + gap + 2 * h});
            } else {
                appendCursorSegment(path, {visible.minX(), p.y}, {p.x + 2 * h, p.y});
                appendCursorSegment(path, {p.x, visible.minY()}, {p.x, p.y + 2 * h});
            }
        } else {
            // The remaining case draws two ticks of 4 * h at the visible edges. One follows the
            // point's y and the other its x, and neither reaches towards the point itself.
            appendCursorSegment(path, {visible.minX(), p.y}, {visible.minX() + 4 * h, p.y});
            appendCursorSegment(path, {p.x, visible.minY()}, {p.x, visible.minY() + 4 * h});
        }
        const double factor = slot == 0 ? settings.primaryWidth : settings.secondaryWidth;
        if (settings.drawContrast) {
            path.setLineWidth(factor * unit * 1.5);
            path.setLineDash({}, 0);
            context.setStrokeColor(cursorSettingsColor(settings.contrastColor, CLVCursorSettings::factoryContrastColor()));
            context.strokePath(path);
        }
        const bool dashed = slot == 0 ? settings.primaryDashed : settings.secondaryDashed;
        // The path has been stroked solid if contrast is on, so the dash is chosen only now. The
        // edge ticks of the remaining mode stay solid whatever the settings say.
        if (dashed && mode == kFullScreenCursor)
            path.setLineDash({1.8 * h, 1.5 * h}, 0);
        else if (dashed && mode == kToRulerCursor)
            path.setLineDash({2 * h, 2 * h}, 0);
        else
            path.setLineDash({}, 0);
        // This replaces the wider contrast width, since both strokes share one path.
        path.setLineWidth(factor * unit);
        context.setStrokeColor(slot == 0 ? cursorSettingsColor(settings.primaryExtendedCursorColor, CLVCursorSettings::factoryPrimaryColor())
                                         : cursorSettingsColor(settings.secondaryExtendedCursorColor, CLVCursorSettings::factorySecondaryColor()));
        context.strokePath(path);
    }
    const bool rulerAllows = !settings.readOutsOnlyWithRuler || (controller_ && controller_->isRulerOn());
    // The read-outs follow slot 0 alone, and need both that slot shown and an existing tape.
    if (settings.readOuts && rulerAllows && cursorSlots.shown[0] && cursorTracking_->tape())
        cursorTracking_->tape()->showReadOutsWithCursorPoint(cursorSlots.points[0]);
}

// --- the model hosts' cursors and tape ---------------------------------------------------------

void CLVDocumentView::checkAndUpdateCursor(int slot, Point point)
{
    // The view keeps no copy of the cursor state here. The tracking owns the slots, and
    // clvDrawCursor reads them at the next paint.
    cursorTracking_->checkAndUpdateCursor(slot, point);
}

void CLVDocumentView::clearCursor(int slot)
{
    cursorTracking_->clearCursor(slot);
}

bool CLVDocumentView::showCursorTape() const
{
    return cursorTracking_->showCursorTape();
}

void CLVDocumentView::loadCursorTapePoint(Point point)
{
    cursorTracking_->loadCursorTapePoint(point);
}

void CLVDocumentView::loadCursorTapePoint(Point point, std::int64_t state, const TapeMarkInfo &markInfo)
{
    cursorTracking_->loadCursorTapePoint(point, state, markInfo);
}

} // namespace velloran
