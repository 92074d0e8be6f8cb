// The remaining actions of the details drawer: the corner page's start point, frame and curvature,
// the cursor mode of the display settings page, and the copy and paste of a text's font through
// the focus graphic. (The centre-mark box is DetailsMarkCenter.h.)
//
// Main thread only.
#pragma once

#include <QString>

namespace velloran {

class CLVGDetailsDrawer;
struct DetailsFieldInput;

// The corner's start point (knob 1) moved to the typed x or y, the shape with it ("Change X
// Corner Start", "Change Y Corner Start").
void cornerXStartAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void cornerYStartAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The frame drawn or not ("Change Frame Corner"); the state the corner has already does nothing.
void cornerFrameAction(CLVGDetailsDrawer &drawer, bool frame);
// The curvature pop-up's items 0, 1 and 2 make the smoothness 1, 0.75 and 0.5 ("Change Math
// Variable 1"); any other item does nothing.
void cornerSmoothPopupAction(CLVGDetailsDrawer &drawer, int index);

// The drawing's cursor mode by its (localised) title: the canvas reloads its cursor, new drawings
// take the mode, and the application remembers its unlocalised name under "CursorMode" for the
// next launch. No undo step.
void cursorModeAction(CLVGDetailsDrawer &drawer, const QString &title);

// Forwarded to the focus graphic when it holds text; nothing otherwise.
void copeeFontTextFontAction(CLVGDetailsDrawer &drawer);
void pasteFontTextFontAction(CLVGDetailsDrawer &drawer);

} // namespace velloran
