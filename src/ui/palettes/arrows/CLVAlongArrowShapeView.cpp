/*
 * Cuts the on corner out of the base editor's frame and turns a click there into the palette's
 * along switch, leaving other clicks to the base class.
 */
#include "ui/palettes/arrows/CLVAlongArrowShapeView.h"

#include "ui/palettes/arrows/ArrowShapeViewDrawing.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"

namespace velloran {

CLVAlongArrowShapeView::CLVAlongArrowShapeView(QWidget *parent) : CLVArrowShapeView(parent)
{
    setShapeViewTabViewIndex(kArrowShapePageAlong);
    // While the base constructor runs, virtual calls do not reach this class, so the notched paths
    // are built here.
    CLVAlongArrowShapeView::setupOutlinePaths();
}

Rect CLVAlongArrowShapeView::alongOnButtonRect() const
{
    return {outlineRect_.minX(), outlineRect_.maxY() - kOnCornerHeight, kOnCornerWidth, kOnCornerHeight};
}

void CLVAlongArrowShapeView::setupOutlinePaths()
{
    // The base runs first, since the notched frames must replace the paths it sets.
    CLVArrowShapeView::setupOutlinePaths();
    outlinePath_ = notchedArrowShapeFrame(outlineRect_, {kOnCornerWidth, kOnCornerHeight});
    innerPath_ = notchedArrowShapeFrame(innerBoundsClipRect_, {kOnCornerWidth, kOnCornerHeight});
}

void CLVAlongArrowShapeView::mouseDownAt(Point point)
{
    HandleHits hits;
    // Without a palette, a click in the corner goes to the base editor too.
    if (panel_ && rectContainsPoint(alongOnButtonRect(), point) && !checkHandlesWithHit(point, hits)) {
        panel_->callCustomAlongOnAction();
        update();
        return;
    }
    CLVArrowShapeView::mouseDownAt(point);
}

} // namespace velloran
