#include "model/colorlists/ToolbarPatternColorLists.h"

#include "foundation/ArchivedImage.h"
#include "platform/Bundle.h"

#include <QDir>
#include <QFile>


namespace velloran {

namespace {

constexpr char kPatternListIndexFileName[] = "index.txt";
// A shipped index or tile larger than this is not one we made.
constexpr qint64 kPatternListIndexSizeLimit = 1024 * 1024;
constexpr qint64 kPatternTileFileSizeLimit = 4 * 1024 * 1024;

void patternListFailure(QString *error, const QString &message)
{
    if (error && error->isEmpty())
        *error = message;
}

// The stored list when there is one (a first lookup discards a stale copy); else the list made
// from the shipped tiles, registered and written.
std::shared_ptr<const CLVColorList> toolbarPatternColorList(const char *name, const char *resourceFolder)
{
    const QString listName = QString::fromLatin1(name);
    if (std::shared_ptr<const CLVColorList> saved = savedColorListNamed(listName))
        return saved;
    QString error;
    const QString folder = Bundle::main().pathForResource(QString::fromLatin1(resourceFolder));
    CLVColorList shipped = patternColorListFromResourceFolder(listName, folder, &error);
    if (!error.isEmpty())
        qWarning("Pattern list \"%s\": %s", qPrintable(listName), qPrintable(error));
    // Nothing to offer: an empty list, so that the picks show their default pattern.
    if (shipped.count() == 0)
        return std::make_shared<const CLVColorList>(listName);
    registerAndSaveColorList(shipped);
    return savedColorListNamed(listName);
}

} // namespace

CLVColorList patternColorListFromResourceFolder(const QString &name, const QString &folderPath, QString *error)
{
    CLVColorList list(name);
    const QDir folder(folderPath);
    QFile index(folder.filePath(QString::fromLatin1(kPatternListIndexFileName)));
    if (folderPath.isEmpty() || !index.open(QIODevice::ReadOnly) || index.size() > kPatternListIndexSizeLimit) {
        patternListFailure(error, QStringLiteral("The tiles' index cannot be read."));
        return list;
    }
    const QStringList lines = QString::fromUtf8(index.readAll()).split(u'\n');
    constexpr qint64 side = kColorListMaximumTileSide;
    for (const QString &line : lines) {
        if (list.count() >= kColorListMaximumCount)
            break;
        const QString entry = line.trimmed();
        if (entry.isEmpty())
            continue;
        const qsizetype space = entry.indexOf(u' ');
        const QString fileName = space < 0 ? QString() : entry.left(space);
        const QString key = space < 0 ? QString() : entry.mid(space + 1).trimmed();
        // A tile stays inside its folder.
        if (fileName.isEmpty() || fileName.contains(u'/') || fileName.startsWith(u'.') || key.isEmpty()
            || list.indexOfKey(key) != kNotFound) {
            patternListFailure(error, QStringLiteral("The index line \"%1\" names no tile.").arg(entry));
            continue;
        }
        QFile tile(folder.filePath(fileName));
        const QImage image = tile.open(QIODevice::ReadOnly) && tile.size() <= kPatternTileFileSizeLimit
                                 ? decodeImageFileBytes(tile.readAll(), side * side, kColorListMaximumTileSide)
                                 : QImage();
        if (image.isNull()) {
            patternListFailure(error, QStringLiteral("The tile \"%1\" cannot be read.").arg(fileName));
            continue;
        }
        list.setPatternImageForKey(key, image);
    }
    return list;
}

std::shared_ptr<const CLVColorList> nuPatternToolbarColorList()
{
    return toolbarPatternColorList(kToolbarPatternListName, kToolbarPatternResourceFolder);
}

std::shared_ptr<const CLVColorList> nuTextureToolbarColorList()
{
    return toolbarPatternColorList(kToolbarTextureListName, kToolbarTextureResourceFolder);
}

} // namespace velloran
