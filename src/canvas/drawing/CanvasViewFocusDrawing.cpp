// A change of one graphic alone, drawn over the pictures of what lies under and over it
// (CanvasFocusPictures.h), and the slices of the graphics pass those pictures are drawn with.

#include "canvas/drawing/CanvasViewDrawing.h"

#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace velloran {

namespace {

// How far beyond a change the pictures around the focus are drawn, in the viewport's units: a
// graphic nudged or dragged a little stays inside what was drawn for its first change.
constexpr int kFocusPictureMargin = 48;
// How near whole device pixels the shift of a dragged focus must come for its picture to be
// moved rather than the focus drawn again.
constexpr double kFocusWholePixelTolerance = 1e-6;

bool holdsGraphic(const CLVGraphic &graphic, const void *wanted)
{
    if (&graphic == wanted)
        return true;
    const CLVGroup *group = CLVGroup::asGroup(&graphic);
    if (!group)
        return false;
    for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
        if (holdsGraphic(*member, wanted))
            return true;
    return false;
}

} // namespace

bool CanvasViewDrawing::sliceDraws(const CLVGraphic &graphic, bool &beforeFocus) const
{
    if (slice_ == GraphicsSlice::All)
        return true;
    if (slice_ == GraphicsSlice::None)
        return false;
    const bool isFocus = &graphic == sliceFocus_;
    const bool wasBefore = beforeFocus;
    if (isFocus)
        beforeFocus = false;
    switch (slice_) {
    case GraphicsSlice::Below:
        return wasBefore && !isFocus;
    case GraphicsSlice::Focus:
        return isFocus;
    case GraphicsSlice::Above:
        return !wasBefore && !isFocus;
    case GraphicsSlice::All:
    case GraphicsSlice::None:
        break;
    }
    return true;
}

const CLVGraphic *CanvasViewDrawing::focusTopLevel(const void *focus)
{
    // The graphic is looked for by address among the layers' graphics, never followed from a
    // kept pointer: one removed meanwhile is simply not found.
    const CLVGraphic *kept = focusPictures_.topLevel();
    const CLVGraphic *found = nullptr;
    loadVisibleLayers(false);
    for (CLVLayer *layer : visibleLayers_) {
        if (!layer->layerLoaded())
            continue;
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            if (kept ? graphic.get() == kept : holdsGraphic(*graphic, focus)) {
                found = graphic.get();
                break;
            }
        }
        if (found)
            break;
    }
    if (found && kept && !holdsGraphic(*found, focus))
        found = nullptr;
    focusPictures_.setTopLevel(found);
    return found;
}

bool CanvasViewDrawing::drawFocusChange(const QRegion &region)
{
    CanvasFocusPictures &pictures = focusPictures_;
    pictures.follow(drawingCache_.focusGeneration(), drawingCache_.takeOtherChanges());
    if (!pictures.usable() || !pictures.noteChange())
        return false;
    const CLVGraphic *top = focusTopLevel(drawingCache_.focusGraphic());
    if (!top) {
        pictures.setUnusable();
        return false;
    }
    QImage &picture = drawingCache_.image();
    pictures.fitTo(picture);
    sliceFocus_ = top;
    const QRegion needed = region - pictures.prepared();
    bool drawn = true;
    if (!needed.isEmpty())
        drawn = drawPicturesAroundFocus(needed.boundingRect());
    if (drawn && !drawFocusMoved(region, *top)) {
        slice_ = GraphicsSlice::Focus;
        drawSliceThroughScratch(picture, region, region, region.boundingRect().adjusted(-8, -8, 8, 8), false);
    }
    slice_ = GraphicsSlice::All;
    sliceFocus_ = nullptr;
    return drawn;
}

void CanvasViewDrawing::prepareFocusDrag(const CLVGraphic &graphic)
{
    // Made at the drag's start, the pictures spare its first steps drawing every graphic that
    // meets the dragged one, and then those under and over it and itself once more.
    if (!showsDrawing() || !drawingCache_.enabled() || !drawingCache_.hasPicture())
        return;
    drawingCache_.focusOn(&graphic);
    if (drawingCache_.focusGraphic() != &graphic)
        return;
    CanvasFocusPictures &pictures = focusPictures_;
    pictures.follow(drawingCache_.focusGeneration(), drawingCache_.takeOtherChanges());
    if (!pictures.usable())
        return;
    const CLVGraphic *top = focusTopLevel(&graphic);
    if (!top) {
        pictures.setUnusable();
        return;
    }
    const std::optional<QRect> now = focusDeviceRect(*top);
    if (!now)
        return;
    pictures.fitTo(drawingCache_.image());
    host_.setDrawingOnScreen(true);
    sliceFocus_ = top;
    bool drawn = true;
    if (!QRegion(*now).subtracted(pictures.prepared()).isEmpty())
        drawn = drawPicturesAroundFocus(*now);
    // The graphic's own picture is drawn anew at every press: one held from an earlier press
    // may predate a change the cache did not count as the graphic's.
    if (drawn && top == &graphic && pictures.movedUsable())
        (void)drawFocusPicture(*now & pictureHeldRect());
    slice_ = GraphicsSlice::All;
    sliceFocus_ = nullptr;
    host_.setDrawingOnScreen(false);
    if (drawn)
        pictures.expectChanges();
}

bool CanvasViewDrawing::drawPicturesAroundFocus(const QRect &changed)
{
    CanvasFocusPictures &pictures = focusPictures_;
    const QRect whole(QPoint(0, 0), viewport().size());
    const QRect area =
        changed.adjusted(-kFocusPictureMargin, -kFocusPictureMargin, kFocusPictureMargin, kFocusPictureMargin) & whole;
    if (area.isEmpty())
        return true;
    const QRect scratch = area.adjusted(-8, -8, 8, 8);
    slice_ = GraphicsSlice::Above;
    aboveDependsOnFocus_ = false;
    drawSliceThroughScratch(pictures.above(), area, area, scratch, true);
    if (lastPassBlended_ || aboveDependsOnFocus_) {
        // Something over the focus blends with what is under it, or draws as the focus
        // lies: no picture can stand in.
        pictures.setUnusable();
        return false;
    }
    slice_ = GraphicsSlice::Below;
    drawSliceThroughScratch(pictures.below(), area, area, scratch, false);
    pictures.addPrepared(area);
    return true;
}

std::optional<QRect> CanvasViewDrawing::focusDeviceRect(const CLVGraphic &top) const
{
    // Where the focus lies now, as the canvas invalidated it: the bounds the move made, which a
    // graphic whose bounds are stale has not.
    const bool selected = top.selected();
    if (selected ? !top.selectedBoundsValid() : !top.visibleBoundsValid())
        return std::nullopt;
    const Rect bounds = selected ? top.storedSelectedBounds() : top.storedVisibleBounds();
    return geometry().alignedDeviceRect(rectInset(geometry().centerScanRect(bounds), -1, -1));
}

QRect CanvasViewDrawing::pictureHeldRect()
{
    // What the viewport's picture holds, in the viewport's coordinates: the picture of the focus
    // holds no more.
    const QImage &picture = drawingCache_.image();
    const double ratio = picture.devicePixelRatio() > 0 ? picture.devicePixelRatio() : 1;
    return {-drawingCache_.imageOffset(), QSize(int(picture.width() / ratio), int(picture.height() / ratio))};
}

bool CanvasViewDrawing::drawFocusPicture(const QRect &drawn)
{
    // The focus alone on a clear picture, as far as the viewport's picture reaches.
    CanvasFocusPictures &pictures = focusPictures_;
    QImage &moved = pictures.moved();
    moved.fill(Qt::transparent);
    if (!drawn.isEmpty()) {
        slice_ = GraphicsSlice::Focus;
        drawSliceThroughScratch(moved, drawn, drawn, drawn.adjusted(-8, -8, 8, 8), true);
        slice_ = GraphicsSlice::All;
        if (lastPassBlended_) {
            // Drawn with other blend modes, the focus does not lie over what is under it the
            // same way as a picture.
            pictures.setMovedUnusable();
            pictures.dropMoved();
            return false;
        }
    }
    pictures.setMoved(drawn, drawingCache_.focusTranslation(), drawingCache_.focusReshapes());
    return true;
}

bool CanvasViewDrawing::drawFocusMoved(const QRegion &region, const CLVGraphic &top)
{
    CanvasFocusPictures &pictures = focusPictures_;
    if (!drawingCache_.dragging() || !pictures.movedUsable() || &top != drawingCache_.focusGraphic())
        return false;
    QImage &picture = drawingCache_.image();
    const double ratio = picture.devicePixelRatio() > 0 ? picture.devicePixelRatio() : 1;
    const QPoint offset = drawingCache_.imageOffset();
    const std::optional<QRect> now = focusDeviceRect(top);
    if (!now)
        return false;
    const QPointF translation = drawingCache_.focusTranslation();
    const auto wholePixels = [ratio](QPointF shift) {
        const QPointF pixels = shift * ratio;
        return std::abs(pixels.x() - std::round(pixels.x())) < kFocusWholePixelTolerance &&
               std::abs(pixels.y() - std::round(pixels.y())) < kFocusWholePixelTolerance;
    };
    QPointF shift = translation - pictures.movedTranslation();
    const QRect needed = *now & region.boundingRect();
    // The part of the viewport the picture covers once moved (a shift of part of a unit, at a
    // pixel ratio above one, rounded inwards).
    const QRect &area = pictures.movedArea();
    const QRect covered = area.translated(int(std::floor(shift.x())), int(std::floor(shift.y())))
                          & area.translated(int(std::ceil(shift.x())), int(std::ceil(shift.y())));
    const bool usable = pictures.movedHeld(drawingCache_.focusReshapes()) && wholePixels(shift) &&
                        QRegion(needed).subtracted(covered).isEmpty();
    if (!usable) {
        if (!drawFocusPicture(*now & pictureHeldRect()))
            return false;
        shift = QPointF();
    }
    QPainter painter(&picture);
    painter.translate(offset);
    painter.setClipRegion(region);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(-offset), pictures.below());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPointF(-offset) + shift, pictures.moved());
    painter.drawImage(QPointF(-offset), pictures.above());
    return true;
}

} // namespace velloran
