/*
 * Saves the user's menu keys to a file and reads them back. Writing turns the set into JSON text
 * and swaps it in atomically at a path derived from the chosen name by the naming rules shared
 * with the layout files. Reading picks the parser by the file's extension and gives out a
 * dictionary once it passes the checker the open panel uses.
 */
#include "ui/menus/keys/MenuKeysFiles.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "platform/AtomicFile.h"
#include "platform/PropertyList.h"
#include "ui/menus/keys/CLVMenuKeys.h"
#include "ui/panels/layout/LayoutFileNames.h"

#include <QFile>
#include <QFileInfo>

namespace velloran {

namespace {

constexpr char kMenuKeysJsonExtension[] = "json";
// The JSON text is made in one buffer of this size to start with; a key set rarely needs more.
constexpr qsizetype kMenuKeysJsonBufferBytes = 1'048'576;

} // namespace

bool CLVFileChecker_MenuKeys::fileCheckObj(const PlistValue &object) const
{
    // The key's presence decides; what is stored under it is not looked at, so an empty record
    // list passes too.
    return object.isDictionary() && object.toDictionary().contains(QString::fromLatin1(kMenuKeysRecordsKey));
}

std::optional<PlistDictionary> readMenuKeysFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > CLVFileChecker::kMaximumFileSize)
        return std::nullopt;
    const QByteArray data = file.read(CLVFileChecker::kMaximumFileSize + 1);
    // The size is tested again on the bytes read, since the file can grow after the first test;
    // the one byte asked for beyond the limit is what shows it.
    if (data.size() > CLVFileChecker::kMaximumFileSize)
        return std::nullopt;
    PlistValue contents;
    if (QFileInfo(path).suffix().compare(QLatin1String(kMenuKeysJsonExtension), Qt::CaseInsensitive) == 0) {
        PlistDictionary dictionary;
        if (!jsonDictionaryWithData(data, dictionary))
            return std::nullopt;
        contents = dictionary;
    } else {
        contents = plistFromData(data);
    }
    // Only a key set replaces the user's keys: any other dictionary would empty them.
    if (!CLVFileChecker_MenuKeys().fileCheckObj(contents))
        return std::nullopt;
    return contents.toDictionary();
}

QString menuKeysPathForChosenPath(const QString &chosen)
{
    return layoutPathForChosenPath(chosen);
}

QString offeredMenuKeysFileName(const QString &remembered)
{
    return offeredLayoutFileName(remembered);
}

bool writeMenuKeysFile(const CLVMenuKeys &keys, const QString &chosen, CLVError *error)
{
    QByteArray text;
    text.reserve(kMenuKeysJsonBufferBytes);
    // Set beforehand, so that a failed conversion that fills in no reason still reports one.
    CLVError failure = fileSaveError();
    bool saved = jsonDataWithDictionary(keys.propertyListRepresentation(), text, &failure);
    if (saved) {
        saved = writeFileAtomically(menuKeysPathForChosenPath(chosen), text);
        if (!saved)
            failure = fileSaveError();
    }
    if (!saved && error)
        *error = failure;
    return saved;
}

} // namespace velloran
