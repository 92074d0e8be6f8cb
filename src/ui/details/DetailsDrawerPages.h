// Every page the details drawer is made with, each from its own file of this folder.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CLVGDetailsDrawer;
class DetailsDrawerPage;

[[nodiscard]] std::vector<std::unique_ptr<DetailsDrawerPage>> makeDetailsDrawerPages(CLVGDetailsDrawer &drawer);

// The pages of each file.
void addTextDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
void addRectDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
void addConnectorDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
void addGroupDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
void addRoleDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
void addShapeDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
// "Polygon", "GridTicker", "Line" (DetailsPolygonPages.cpp) and the radial pages "EqPly", "Star",
// "CrossStar", "Stellate" (DetailsStellatePages.cpp).
void addPolygonDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
void addStellateDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
// The image pages ("Image", "GIF"): DetailsImagePages.cpp.
void addImageDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
// "None" (the display settings, DisplayDetailsDrawerPages.cpp).
void addDisplayDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
// "Cog" and "FlatCircle", the modified circles (DetailsCirclePages.cpp).
void addCircleDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
// "Arc", "Pie", "Spiral" (DetailsArcPages.cpp) and "Math", "RotRect" (DetailsMathPages.cpp).
void addArcDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
void addMathDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);

// --- paths and curves ---
// "Path", "OrthogonalPath" (DetailsPathPages.cpp) and "Bez", "Quad", "continuousBezier"
// (DetailsCurvePages.cpp).
void addPathDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);
void addCurveDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages);

} // namespace velloran
