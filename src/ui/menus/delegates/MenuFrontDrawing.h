// The front drawing the menu delegates work on: the canvas and document of the main window's
// controller when it is a kind of drawing-window controller. Without one, the delegates do
// nothing and answer NO.
#pragma once

namespace velloran {

class AppMenuValidation;
class MenuCanvas;
class MenuDrawingDocument;

[[nodiscard]] MenuCanvas *menuFrontCanvas(const AppMenuValidation &validation);
[[nodiscard]] MenuDrawingDocument *menuFrontDocument(const AppMenuValidation &validation);

} // namespace velloran
