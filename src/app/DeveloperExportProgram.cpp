/*
 * Runs the developer exports from the command line: checks the arguments, makes the output folder,
 * starts Qt off screen, then gathers the desktop look and attribute bar views the export needs.
 * Arguments are checked before anything is created, so a usage error leaves no folder behind.
 */
#include "DeveloperExportProgram.h"

#include "ProgramServices.h"
#include "formats/export/developer/DeveloperExports.h"
#include "DesktopAppearancePortal.h"
#include "ui/attributebar/AttributeBarDescription.h"

#include <QDir>
#include <QApplication>

#include <cstdio>
#include <cstring>

namespace velloran {

namespace {

constexpr int kDeveloperExportBadArguments = 2;

int developerExportUsage()
{
    std::fprintf(stderr, "usage: velloran --developer-export %s|all --out FOLDER [--source FOLDER]\n",
                 developerExportWords().join(QLatin1Char('|')).toLocal8Bit().constData());
    return kDeveloperExportBadArguments;
}

} // namespace

int runDeveloperExportProgram(int argc, char **argv)
{
    if (argc < 3 || argv[2] == nullptr)
        return developerExportUsage();
    const QString which = QString::fromLocal8Bit(argv[2]);
    DeveloperExportFolders folders;
    // Options come in flag and value pairs from the fourth argument on. A flag without its value
    // is a usage error, and a repeated flag keeps the last value.
    for (int i = 3; i < argc; i += 2) {
        if (i + 1 >= argc || argv[i + 1] == nullptr)
            return developerExportUsage();
        if (std::strcmp(argv[i], "--out") == 0)
            folders.output = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--source") == 0)
            folders.source = QString::fromLocal8Bit(argv[i + 1]);
        else
            return developerExportUsage();
    }
    // --out is required and WHICH must be "all" or a known word; --source may be left out and
    // stays at its default.
    if (folders.output.isEmpty() || (which != QLatin1String("all") && !developerExportWords().contains(which)))
        return developerExportUsage();
    if (!QDir().mkpath(folders.output)) {
        std::fprintf(stderr, "velloran: cannot make the folder %s\n", folders.output.toLocal8Bit().constData());
        return 1;
    }
    // The palette and the attribute bar's views need an application object but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program's name, not the export options. QApplication keeps referring to
    // both variables, so they are declared before it and outlive it.
    int applicationArgc = 1;
    char *applicationArgv[] = {argv[0], nullptr};
    QApplication application(applicationArgc, applicationArgv);
    startProgram();
    const DesktopPortalLook portal = readDesktopPortalLook();
    DeveloperDesktopLook look;
    // With no answer from the portal the export uses the light look.
    look.dark = portal.dark.value_or(false);
    look.accent = portal.accent;
    // The bar's views as a window of the default width shows them.
    constexpr int kDescribedBarWidth = 1024;
    // The views are built only for the two choices that name them; other exports get an empty
    // array.
    const PlistArray attributeViews =
        which == QLatin1String("all") || which == QLatin1String("attributes-bar") ? attributeBarViewsDescription(kDescribedBarWidth)
                                                                                  : PlistArray();
    const std::optional<bool> written = runDeveloperExport(which, folders, look, attributeViews);
    // No result and a result of false both end with status 1.
    return written && *written ? 0 : 1;
}

} // namespace velloran
