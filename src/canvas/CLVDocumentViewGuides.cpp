// Watching guides under the mouse: while a tool that snaps to guidelines or ends is chosen, the
// horizontal and vertical guide snaps follow the pointer and show the guide lines of the
// on-screen graphics that it comes near, before any button is pressed.

#include "canvas/CLVDocumentView.h"

#include "canvas/GuideWatchRole.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/roles/GuideTestRole.h"

namespace velloran {

namespace {

// Switches guide watching on and off and snaps the two guides to the pointer while it runs.
// startSnapWatch copies the grid's settings into the guide and vertex snaps, and stopSnapWatch
// clears them. In between, watchGuidesWithMousePoint resets both guides, tests nearby graphics
// against them and gives those that found something one shared reference point. Without a
// document, grid pair or watch role, starting and following do nothing.
GuideWatchRole *guideWatchOf(const CLVDocument *document)
{
    return document && document->gridPair() ? document->gridPair()->guideWatch() : nullptr;
}

} // namespace

bool CLVDocumentView::guidesWatched() const
{
    const CLVSnap *guide = existingSnapObject(SnapObjectKind::HorizontalGuide);
    return guide && guide->watchingSnap();
}

void CLVDocumentView::startSnapWatch()
{
    const GuideWatchRole *grid = guideWatchOf(document_);
    // A non-null grid proves that document_ and its grid pair exist, so the last test can follow
    // both unchecked.
    if (!grid || !(grid->snappingGuidelines() || grid->snappingEnds()) || document_->gridPair()->snappingGuidesLayer())
        return;
    startTracking();
    for (CLVSnap *guide : {hSnapGuide(), vSnapGuide()}) {
        if (guide)
            guide->setWatchingSnap(grid->snapGuidelines());
    }
    if (CLVSnap *vertex = snapVertex())
        vertex->setWatchingSnap(grid->snapEnds());
}

void CLVDocumentView::stopSnapWatch()
{
    if (!cursorTracker_)
        return;
    // The tracker stays while the tape cursor or an extended cursor is in use; the watching flags
    // below are cleared either way.
    if (!tapeCursorActive() && cursorSlots_.mode == kNoExtendedCursor)
        stopTracking();
    const SnapObjectKind watchers[] = {SnapObjectKind::Vertex, SnapObjectKind::HorizontalGuide,
                                       SnapObjectKind::VerticalGuide};
    bool anyWatching = false;
    for (SnapObjectKind kind : watchers) {
        const CLVSnap *snap = existingSnapObject(kind);
        anyWatching = anyWatching || (snap && snap->watchingSnap());
    }
    if (!anyWatching)
        return;
    for (SnapObjectKind kind : watchers) {
        if (CLVSnap *snap = existingSnapObject(kind))
            snap->setWatchingSnap(false);
    }
}

void CLVDocumentView::watchGuidesWithMousePoint(Point point)
{
    const GuideWatchRole *grid = guideWatchOf(document_);
    CLVSnap *horizontal = existingSnapObject(SnapObjectKind::HorizontalGuide);
    CLVSnap *vertical = existingSnapObject(SnapObjectKind::VerticalGuide);
    if (!grid || !horizontal || !vertical)
        return;
    const double radius = grid->snapRadius();
    const Rect limit = geometry_.visibleRect();
    for (CLVSnap *guide : {horizontal, vertical}) {
        guide->snapSnap(false);
        guide->prepareForSnapCheckWithTestPoint(point, radius, nullptr, point, limit);
    }
    // A graphic is asked only when the pointer lies strictly within its reach on that axis.
    for (const std::shared_ptr<CLVGraphic> &graphic : onScreen_->visibleGraphics()) {
        // Negative insets widen the bounds: with radius 5, bounds from x 100 to 200 reach from 95
        // to 205, so a pointer at 96 is tested and one at 95 is not.
        const Rect reach = rectInset(snappingBoundsOf(*graphic), -radius, -radius);
        if (point.x > reach.minX() && point.x < reach.maxX())
            hGuideTestOf(*graphic, *horizontal);
        if (point.y > reach.minY() && point.y < reach.maxY())
            vGuideTestOf(*graphic, *vertical);
    }
    if (!horizontal->snapFound() && !vertical->snapFound())
        return;
    // An axis without a snap keeps the pointer's own coordinate: pointer (98, 40) with only a
    // horizontal snap at x 100 gives (100, 40).
    const Point snapped{horizontal->snapFound() ? horizontal->snapPoint()->x : point.x,
                        vertical->snapFound() ? vertical->snapPoint()->y : point.y};
    for (CLVSnap *guide : {horizontal, vertical}) {
        // A guide that found nothing stays switched off from the reset above.
        if (!guide->snapFound())
            continue;
        guide->setSnapReference(snapped);
        guide->snapSnap(true);
    }
}

} // namespace velloran
