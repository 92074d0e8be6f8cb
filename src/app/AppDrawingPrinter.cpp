#include "AppDrawingPrinter.h"

#include "foundation/CLVError.h"
#include "ui/printing/PrintDrawingFile.h"

#include <cstdio>

namespace velloran {

void AppDrawingPrinter::openAndPrintWithoutDisplay(const QString &path, const PlistDictionary &settings,
                                                   std::function<void(bool printed)> done)
{
    CLVError error;
    const bool printed = printDrawingFileWithoutWindow(services_, path, settings, &error);
    // Nobody sees an alert without a window: a failure is said on the standard error.
    if (!printed)
        std::fprintf(stderr, "velloran: %s: %s\n", path.toLocal8Bit().constData(),
                     error.description().toLocal8Bit().constData());
    done(printed);
}

} // namespace velloran
