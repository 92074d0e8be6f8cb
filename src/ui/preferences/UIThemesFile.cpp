#include "ui/preferences/UIThemesFile.h"

#include "foundation/CLVError.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/PropertyList.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QtDebug>
#include <QFileInfo>

namespace velloran {

namespace {

// A file of no more than this many characters holds no theme.
constexpr qsizetype kUIThemesShortestFile = 20;

} // namespace

QString uiThemesFileName()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(kUIThemesFileName));
}

std::optional<QByteArray> readUserInterfaceThemes()
{
    const QString path = uiThemesFileName();
    if (path.isEmpty())
        return std::nullopt;
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return std::nullopt;
    // Only a regular file of a bounded size: a FIFO would wait for ever, a link to a device
    // grow without end. Anything else is passed over with a warning and the themes start as
    // they come; the next save of the themes replaces it.
    RegularFileError problem;
    std::optional<QByteArray> bytes = readRegularFile(path, std::uint64_t(kUIThemesFileCap), &problem);
    if (!bytes)
        qWarning().noquote() << QStringLiteral("Ignoring the themes in %1: %2").arg(path, problem.reason);
    return bytes;
}

std::optional<std::vector<CLVUserInterfaceTheme>> userInterfaceThemes()
{
    const std::optional<QByteArray> bytes = readUserInterfaceThemes();
    if (!bytes || QString::fromUtf8(*bytes).size() <= kUIThemesShortestFile)
        return std::nullopt;
    const PlistValue list = plistFromData(*bytes);
    if (!list.isArray() || list.toArray().isEmpty())
        return std::nullopt;
    std::vector<CLVUserInterfaceTheme> themes;
    for (const PlistValue &entry : list.toArray()) {
        CLVUserInterfaceTheme theme;
        theme.loadPropertyListRepresentation(entry);
        themes.push_back(std::move(theme));
    }
    return themes;
}

bool writeUIThemes(const std::optional<std::vector<CLVUserInterfaceTheme>> &themes, QString *error)
{
    if (!themes || themes->empty()) {
        const QString path = uiThemesFileName();
        if (path.isEmpty() || !QFile::exists(path))
            return true;
        QFile file(path);
        if (file.remove())
            return true;
        if (error)
            *error = file.errorString();
        return false;
    }
    PlistArray list;
    for (const CLVUserInterfaceTheme &theme : *themes)
        list.append(PlistValue(theme.propertyListRepresentation()));
    QString message;
    const QByteArray data = plistToData(PlistValue(list), PlistFormat::Xml, &message);
    if (data.isEmpty()) {
        if (error)
            *error = message;
        return false;
    }
    CLVError failure;
    if (writeApplicationSupportFile(QString::fromLatin1(kUIThemesFileName), data, &failure))
        return true;
    if (error)
        *error = failure.description();
    return false;
}

} // namespace velloran
