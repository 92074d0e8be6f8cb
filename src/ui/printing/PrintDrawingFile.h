// Printing a drawing file without a window, as printing at launch (--print) does.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

namespace velloran {

class CLVError;
struct DocumentServices;

// Reads the drawing at the path without a window (every layer at once), prints it with its own
// print settings without a dialog (on its printer, the default printer when it names none, or
// into the file of a save job) and lets it go. The settings dictionary is handed on to the
// document's print job, which does not use it. The drawing is handed the services, whose print
// runner prints it (the program's runs over Qt Print Support); without one nothing prints.
// Needs a QApplication.
//
// Whether it printed. When it did not: the read error, or the print operation error (code 5)
// when the drawing read but did not print; first error wins.
bool printDrawingFileWithoutWindow(const DocumentServices &services, const QString &path, const PlistDictionary &settings,
                                   CLVError *error);

} // namespace velloran
