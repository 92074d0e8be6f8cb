/*
 * Holds one process-wide beep function, empty until one is set.
 */
#include "formats/export/ExportBeep.h"

namespace velloran {

namespace {

ExportBeepFunction &installedExportBeep()
{
    static ExportBeepFunction beep;
    return beep;
}

} // namespace

void setExportBeepFunction(ExportBeepFunction beep)
{
    // Replaces the earlier beep; an empty function makes exportBeep() silent again.
    installedExportBeep() = std::move(beep);
}

bool hasExportBeepFunction()
{
    return static_cast<bool>(installedExportBeep());
}

void exportBeep()
{
    if (const ExportBeepFunction &beep = installedExportBeep())
        beep();
}

} // namespace velloran
