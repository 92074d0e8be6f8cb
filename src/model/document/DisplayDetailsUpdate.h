// What follows a change of a drawing's display settings: its formatters are reloaded, a copy of
// its details becomes the application's default for new drawings (recorded in the application
// state), and "DisplayDetailsChange" is posted. The display settings page of the details drawer
// calls it after each of its actions, then reloads its own page.
#pragma once

namespace velloran {

class CLVDocument;

inline constexpr char kDisplayDetailsChangeNotification[] = "DisplayDetailsChange";

// Posts the notification with the drawer (the object that made the change) as its object. Without
// the application's defaults (a window-less process) the default is left as it is.
void updateDisplayDetails(CLVDocument &document, const void *drawer);

} // namespace velloran
