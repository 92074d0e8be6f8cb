// The "Rect" page: one rectangle, or a selection of several graphics as a whole.
#include "ui/details/DetailsDrawerPages.h"

namespace velloran {

void addRectDetailsPages(CLVGDetailsDrawer &, std::vector<std::unique_ptr<DetailsDrawerPage>> &)
{
}

} // namespace velloran
