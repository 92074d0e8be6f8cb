// What the find sheet, the spelling handler and the ignored-words sheet of a drawing window
// share: the canvas's selection, clearing every highlight of the drawing, the system beep and
// informational alerts shown as sheets on the window.
#pragma once

#include "text/spelling/SpellingHandlerHost.h"

#include <memory>
#include <vector>

class QWidget;

namespace velloran {

class CLVDocumentController;
class CLVGraphic;

[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> windowSelectedGraphics(const CLVDocumentController *controller);
// Every graphic of every layer that has highlights loses them and is redrawn; the canvas then
// knows that no find or spelling highlight is left.
void clearWindowHighlights(CLVDocumentController *controller);
void windowTextBeep();
// A window-modal message box on the window (application-modal without one); done hears the
// index of the button chosen, once.
void runWindowTextAlert(QWidget *window, const SpellingAlert &alert, std::function<void(int)> done);

} // namespace velloran
