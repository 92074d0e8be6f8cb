/*
 * Collects the drawer's pages by passing one vector through every adder in a fixed order, then
 * hands the vector, and with it the ownership of the pages, to the caller.
 */
#include "ui/details/DetailsDrawerPages.h"

#include "ui/details/DetailsDrawerPage.h"

namespace velloran {

// A new group of pages needs its adder declared in the header and called here.
std::vector<std::unique_ptr<DetailsDrawerPage>> makeDetailsDrawerPages(CLVGDetailsDrawer &drawer)
{
    std::vector<std::unique_ptr<DetailsDrawerPage>> pages;
    addRectDetailsPages(drawer, pages);
    addShapeDetailsPages(drawer, pages);
    addGroupDetailsPages(drawer, pages);
    addConnectorDetailsPages(drawer, pages);
    addRoleDetailsPages(drawer, pages);
    addTextDetailsPages(drawer, pages);
    addDisplayDetailsPages(drawer, pages);
    addPolygonDetailsPages(drawer, pages);
    addStellateDetailsPages(drawer, pages);
    addCircleDetailsPages(drawer, pages);
    // Arcs, pies, spirals, math shapes and rotated rectangles.
    addArcDetailsPages(drawer, pages);
    addMathDetailsPages(drawer, pages);
    // The image pages.
    addImageDetailsPages(drawer, pages);
    // paths and curves
    addPathDetailsPages(drawer, pages);
    addCurveDetailsPages(drawer, pages);
    return pages;
}

} // namespace velloran
