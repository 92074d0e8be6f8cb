// Which graphics may be wrapped in an interactive group: the rules the Interactive submenu
// validates its items by and the interactive mode commands (InteractiveModes.h) refuse graphics by.
#pragma once

namespace velloran {

class CLVGraphic;

// A path (a connector only when orthogonal), an image, or a group or text area that is not
// already interactive.
[[nodiscard]] bool graphicCanGoInteractive(const CLVGraphic &graphic);
// An interactive group whose first member is no image (a group without members may).
[[nodiscard]] bool interactiveCanGoScale(const CLVGraphic &interactive);
// A path as above, an image, a text area, or a group that is no free-transform group; a pivot
// group whose first member may.
[[nodiscard]] bool graphicCanGoInteractiveFreeTransform(const CLVGraphic &graphic);
// As free transform, but any free-transform group whose first member may.
[[nodiscard]] bool graphicCanGoInteractivePivot(const CLVGraphic &graphic);

} // namespace velloran
