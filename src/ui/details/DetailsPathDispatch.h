// Which page shows a path or curve that no class row of the page choice takes: the path
// dispatch, by the graphic's class, first match winning. Lines, one-segment and two-element
// paths show the "Line" page, plain polygons the "Polygon" page; the kinds whose pages are not
// here yet (the path, curve and orthogonal path pages) get none, and the page shown stays.
#pragma once

#include <QString>

namespace velloran {

class CLVGraphic;

// Empty when the dispatch gives no page.
[[nodiscard]] QString detailsPathDispatchPage(CLVGraphic &graphic);

} // namespace velloran
