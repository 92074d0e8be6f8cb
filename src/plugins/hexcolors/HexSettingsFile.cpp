/*
 * Finds, reads and writes the settings file and runs the page's start-up sequence on it. Reading
 * and writing report failure by their result and take the path as an argument;
 * initializeHexSettings ignores those results, so start-up goes on with whatever the settings hold
 * in memory.
 */
#include "plugins/hexcolors/HexSettingsFile.h"

#include "model/archive/ApplicationSupportFiles.h"
#include "platform/AtomicFile.h"
#include "platform/PropertyList.h"
#include "plugins/hexcolors/CLVHexSettings.h"
#include "plugins/hexcolors/HexColorLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velloran {

QString hexColorPickerDefaultsFileName()
{
    const QString root = applicationSupportRootPath();
    if (root.isEmpty())
        return {};
    return QDir(root).filePath(QLatin1String(kHexSettingsFolderName) + QLatin1Char('/')
                               + QLatin1String(kHexSettingsFileName));
}

bool readHexSettingsFile(CLVHexSettings &settings, const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kHexSettingsFileLargestSize)
        return false;
    // One byte past the cap tells a file that grew while it was opened.
    const QByteArray bytes = file.read(kHexSettingsFileLargestSize + 1);
    if (bytes.size() > kHexSettingsFileLargestSize)
        return false;
    // The whole file is parsed before the settings are touched, so a bad file cannot leave them
    // half loaded.
    const PlistValue value = plistFromData(bytes);
    if (!value.isDictionary())
        return false;
    settings.loadPropertyListRepresentation(value.toDictionary());
    return true;
}

bool writeHexSettingsFile(const CLVHexSettings &settings, const QString &path)
{
    if (path.isEmpty())
        return false;
    const QByteArray bytes = plistToData(settings.propertyListRepresentation(), PlistFormat::Xml);
    return !bytes.isEmpty() && writeFileAtomically(path, bytes);
}

void initializeHexSettings(CLVHexSettings &settings)
{
    const QString path = hexColorPickerDefaultsFileName();
    if (!path.isEmpty()) {
        const QString folder = QFileInfo(path).path();
        // Must be asked before mkpath, after which the folder exists in either case.
        const bool folderWasThere = QFileInfo(folder).isDir();
        if (folderWasThere || QDir().mkpath(folder)) {
            if (!QFileInfo::exists(path))
                (void)writeHexSettingsFile(settings, path);
            else if (folderWasThere)
                (void)readHexSettingsFile(settings, path);
        }
    }
    // Comes after the file step, so a first file is written without the built-in snippets taken
    // here, and the colour list choice below already reflects a file that was read.
    settings.takeBuiltInSnippetsWhenNone();
    if (settings.createColorLists())
        checkAndInstallColorLists(settings.managedComponentColorSpace());
}

} // namespace velloran
