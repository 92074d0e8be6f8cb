// The text page (DetailsTextDetails.h) with its attribute tabs.
#include "ui/details/DetailsDrawerPages.h"

#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/text/DetailsTextAttributeTabs.h"
#include "ui/details/text/DetailsTextDetails.h"

namespace velloran {

void addTextDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    auto text = std::make_unique<TextDetailsPage>(drawer);
    // The tabs go in before the page is handed over: the initial tab is chosen once, at the first
    // load, and only among the tabs already present.
    addTextAttributeTabs(drawer.textAttributeTabs(), *text);
    pages.push_back(std::move(text));
}

} // namespace velloran
