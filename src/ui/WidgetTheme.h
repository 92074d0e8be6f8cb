// The user-interface theme a widget draws with: the one handed to the drawing window or the
// palette that holds it (WindowServices::theme, CLVPanelServices::theme), which each hands to its
// window's widget as it makes it. A widget held by neither (a test's, a window made without the
// program) draws with the factory theme. Main thread only.
#pragma once

#include "model/hosts/UserInterfaceThemeHost.h"

class QWidget;

namespace velloran {

// Hands the theme to the widget and everything it holds; the caller keeps the theme's host alive
// while the widget lives.
void setWidgetTheme(QWidget &widget, const UserInterfaceTheme &theme);

// The theme of the nearest widget up from this one that was handed one; the factory theme when
// none was (or for no widget).
[[nodiscard]] UserInterfaceTheme widgetTheme(const QWidget *widget);

} // namespace velloran
