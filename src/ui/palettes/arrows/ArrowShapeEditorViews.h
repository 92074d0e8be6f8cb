// The editor views of the arrows palette's four shape pages: one CLVArrowShapeView each for the
// start and end pages, a CLVAlongArrowShapeView for the along page and a CLVTempArrowShapeView
// for the working page, each in its page's view area and given the palette and its page index.
// The palette installs them when it lays out its window and redraws them at each sync.
#pragma once

namespace velloran {

class ArrowShapePages;
class CLVArrowPanel;
class CLVArrowShapeView;

void installArrowShapeViews(ArrowShapePages &pages, CLVArrowPanel &panel);
void updateArrowShapeViews(const ArrowShapePages &pages);
// The page's view; null before the views are installed or for an index out of range.
[[nodiscard]] CLVArrowShapeView *arrowShapeViewOfPage(const ArrowShapePages &pages, int page);

} // namespace velloran
