// The size of selection handles and the hit tolerance in document points at a zoom. Handles keep
// roughly the same size on screen whatever the zoom, growing slowly as the user zooms in, so the
// size in screen points follows a table of the zoom and is then divided by the zoom factor.
#pragma once

namespace velloran {

// Half a handle's width in screen points at a zoom percent: 2 below 25 %, then linear between
// the table's points up to 48000 %, 13 beyond.
[[nodiscard]] double handleHalfWidthScreenPoints(double zoomPercent);

// The thinnest line drawn on screen, in document points, at a zoom percent on a screen with the
// given number of device pixels per point: 0.6 of half a device pixel, so that hairlines stay
// visible when zoomed out; 0.3 when the scale is too small to tell.
[[nodiscard]] double minLineWidthForZoom(double zoomPercent, double devicePixelsPerPoint);

class HandleMetrics {
public:
    // The values at 100 % before any zoom is applied.
    HandleMetrics() = default;

    // Recomputes for the zoom and the interface theme's size factor. Answers whether the raw
    // half width moved by more than a tenth, in which case every graphic's selected bounds (which
    // hold the handles) are stale.
    bool update(double zoomPercent, double themeSizeFactor);

    [[nodiscard]] double graphicHalfHandleWidth() const { return halfHandleWidth_; }
    [[nodiscard]] double graphicHalfHandleBoundsWidth() const { return halfHandleBoundsWidth_; }
    [[nodiscard]] double graphicHitDistance() const { return hitDistance_; }

private:
    // Kept apart from the answers, which scale them by the theme: scaling the stored values in
    // place would compound with every update that leaves them.
    double rawHalfWidth_ = 4;
    double rawHitDistance_ = 16;
    double rawBoundsWidth_ = 5;

    double halfHandleWidth_ = 4;
    double halfHandleBoundsWidth_ = 5;
    double hitDistance_ = 16;
};

} // namespace velloran
