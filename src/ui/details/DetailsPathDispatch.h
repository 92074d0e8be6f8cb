// Which page shows a path or curve that no row of the page choice takes: the path dispatch, by
// the page the graphic's kind names in its registration (CLVGraphicClass::detailsPage). Lines,
// one-segment and two-element paths show "Line", longer plain paths "Path", free Beziers "Bez"
// (a brush Bezier too, although it is a continuous Bezier), continuous Beziers
// "continuousBezier", plain polygons "Polygon", orthogonal paths "OrthogonalPath" and quadratic
// Beziers "Quad". Any other kind gets none, and the page shown stays.
#pragma once

#include <QString>

namespace velloran {

class CLVGraphic;

// Empty when the dispatch gives no page.
[[nodiscard]] QString detailsPathDispatchPage(CLVGraphic &graphic);

} // namespace velloran
