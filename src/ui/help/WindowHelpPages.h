// The help buttons of a drawing window's sheets, drawers and dialogs show the user's guide
// through the services the window was made with (WindowServices::palettes.helpPages): the window
// program's help browser; a test's own handler; the desktop's browser for the bundle's page when
// the window has none, or the drawing has no window.
// Main thread only.
#pragma once

#include <QString>

namespace velloran {

class CLVDocument;

// Shows the page through the window of the drawing; false as openHelpPage answers.
bool openDrawingHelpPage(const CLVDocument *document, const QString &pageName);

} // namespace velloran
