// The drawer's centre-mark check box, shown above every page: on while the focus graphic marks its
// centre, disabled for a graphic that takes no mark. Clicking it sets the mark of the graphic being
// drawn, else of every selected graphic, as one undoable step ("Change Mark Center"); taking the
// mark away detaches the connectors attached to it.
#pragma once

namespace velloran {

class CLVGDetailsDrawer;

void markCenterAction(CLVGDetailsDrawer &drawer, bool markCenter);

} // namespace velloran
