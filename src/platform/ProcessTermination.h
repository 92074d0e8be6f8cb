// The desktop we stand in for can end an idle application by itself unless the application holds
// termination off. A Linux desktop ends no application on its own, and closing the last window
// still quits, so these switches only count the holds: a holder calls them in pairs.
#pragma once

#include <QString>

namespace velloran {

void disableSuddenTermination();
void enableSuddenTermination();
void disableAutomaticTermination(const QString &reason);
void enableAutomaticTermination(const QString &reason);
// Holds outstanding of each switch (tests).
[[nodiscard]] int suddenTerminationHolds();
[[nodiscard]] int automaticTerminationHolds();

} // namespace velloran
