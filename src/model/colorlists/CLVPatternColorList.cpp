/*
 * Keeps named, ordered lists of pattern tiles and finds them in three places: a registry for the
 * run, saved property list files and resource folders of shipped tiles. A lookup by name tries the
 * registry and then the file, whereas the two toolbar lists try the registry, the shipped folder,
 * the saved file and finally settle for an empty list. Within a list, keys and images sit in two
 * containers matched by position. Registered lists are shared as constants, so a change means
 * registering a new list under the same name.
 */
#include "model/colorlists/CLVPatternColorList.h"

#include "foundation/ArchivedImage.h"
#include "model/colorlists/CLVColorList.h"
#include "platform/Bundle.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSet>

#include <map>

namespace velloran {

namespace {

// These three names are used by both propertyList and fromPropertyList, so changing one makes
// lists saved earlier unreadable.
constexpr char kPatternListNameKey[] = "ColorListName";
constexpr char kPatternListKeysKey[] = "ColorListKeys";
constexpr char kPatternListPatternsKey[] = "ColorListPatterns";
constexpr char kPatternListIndexFileName[] = "index.txt";
// A saved list or a shipped index larger than this is not one we wrote.
constexpr qint64 kPatternListFileSizeLimit = 64 * 1024 * 1024;
constexpr qint64 kPatternListIndexSizeLimit = 1024 * 1024;
// Compared with the file's size before its bytes are read, so an oversized tile is not loaded into
// memory.
constexpr qint64 kPatternTileFileSizeLimit = 4 * 1024 * 1024;

// The map is created on first use and not destroyed at exit, so code that runs during shutdown can
// still reach it.
std::map<QString, std::shared_ptr<const CLVPatternColorList>> &registeredPatternColorLists()
{
    static auto *lists = new std::map<QString, std::shared_ptr<const CLVPatternColorList>>;
    return *lists;
}

// Keeps the first message and drops later ones, so the caller should pass an empty string. A null
// pointer is accepted when the reason is not wanted.
void patternListFailure(QString *error, const QString &message)
{
    if (error && error->isEmpty())
        *error = message;
}

// The side is widened to 64 bits before it is squared, so the product is not worked out in int.
// Callers treat a null image as a tile that cannot be used.
QImage decodePatternTile(const QByteArray &bytes)
{
    const qint64 side = kPatternColorListMaximumTileSide;
    return decodeImageFileBytes(bytes, side * side, kPatternColorListMaximumTileSide);
}

// PNG is lossless, so saving a tile does not blur or shift its pixels.
QByteArray pngDataOfTile(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives null when the file cannot be read or is not a valid list. It leaves the registry alone;
// the callers enter the result there.
std::shared_ptr<const CLVPatternColorList> readSavedPatternColorList(const QString &name)
{
    const std::optional<PlistValue> value = readColorListFile(name, kPatternListFileSizeLimit);
    if (!value)
        return nullptr;
    std::optional<CLVPatternColorList> list = CLVPatternColorList::fromPropertyList(*value);
    if (!list)
        return nullptr;
    // A file whose inner name differs is still the list of its file name.
    CLVPatternColorList named(name);
    for (const QString &key : list->allKeys())
        named.setPatternImageForKey(key, *list->patternImageWithKey(key));
    return std::make_shared<const CLVPatternColorList>(std::move(named));
}

// Shipped tiles win over the saved file, which is rewritten from them on the first request after
// the registry is empty. Problems with single tiles are logged, and one usable tile is enough for
// the shipped list to be taken.
std::shared_ptr<const CLVPatternColorList> toolbarPatternColorList(const char *name, const char *resourceFolder)
{
    const QString listName = QString::fromLatin1(name);
    auto &lists = registeredPatternColorLists();
    if (auto found = lists.find(listName); found != lists.end())
        return found->second;
    QString error;
    const QString folder = Bundle::main().pathForResource(QString::fromLatin1(resourceFolder));
    CLVPatternColorList shipped = CLVPatternColorList::fromResourceFolder(listName, folder, &error);
    if (!error.isEmpty())
        qWarning("Pattern list \"%s\": %s", qPrintable(listName), qPrintable(error));
    if (shipped.count() > 0) {
        registerAndSavePatternColorList(shipped);
        // The entry exists even if the file could not be written, because registration comes
        // before the write; at() therefore finds it.
        return lists.at(listName);
    }
    if (std::shared_ptr<const CLVPatternColorList> saved = readSavedPatternColorList(listName)) {
        lists[listName] = saved;
        return saved;
    }
    // Nothing to offer: an empty list, so that the picks show their default pattern.
    auto empty = std::make_shared<const CLVPatternColorList>(listName);
    // The empty list is registered too, so the folder and the file are not tried again until the
    // registry is cleared.
    lists[listName] = empty;
    return empty;
}

} // namespace

std::optional<QImage> CLVPatternColorList::patternImageWithKey(const QString &key) const
{
    const Index index = indexOfKey(key);
    if (index == kNotFound)
        return std::nullopt;
    return images_[static_cast<std::size_t>(index)];
}

// Turns the container's -1 into kNotFound. The search is exact, including upper and lower case.
Index CLVPatternColorList::indexOfKey(const QString &key) const
{
    const qsizetype index = keys_.indexOf(key);
    return index < 0 ? kNotFound : index;
}

// Ignores an empty key or a null image, so a stored tile has both. An existing key keeps its
// position and gets the new image.
void CLVPatternColorList::setPatternImageForKey(const QString &key, const QImage &image)
{
    if (key.isEmpty() || image.isNull())
        return;
    const Index index = indexOfKey(key);
    if (index != kNotFound) {
        images_[static_cast<std::size_t>(index)] = image;
        return;
    }
    keys_.append(key);
    images_.push_back(image);
}

// Keys and tiles are written as two arrays matched by position, which records the order of the
// list without relying on the order of a dictionary.
PlistDictionary CLVPatternColorList::propertyList() const
{
    PlistArray keys;
    PlistArray tiles;
    for (std::size_t i = 0; i < images_.size(); ++i) {
        keys.append(PlistValue::string(keys_[static_cast<qsizetype>(i)]));
        tiles.append(PlistValue::data(pngDataOfTile(images_[i])));
    }
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kPatternListNameKey), PlistValue::string(name_));
    dictionary.insert(QString::fromLatin1(kPatternListKeysKey), keys);
    dictionary.insert(QString::fromLatin1(kPatternListPatternsKey), tiles);
    return dictionary;
}

// Accepts the list whole or not at all: one bad tile gives nullopt, unlike fromResourceFolder,
// which skips a bad tile and goes on.
std::optional<CLVPatternColorList> CLVPatternColorList::fromPropertyList(const PlistValue &value, QString *error)
{
    if (!value.isDictionary()) {
        patternListFailure(error, QStringLiteral("A pattern list is a dictionary."));
        return std::nullopt;
    }
    const PlistDictionary &dictionary = value.toDictionary();
    const PlistValue &name = dictionary.value(QString::fromLatin1(kPatternListNameKey));
    const PlistValue &keys = dictionary.value(QString::fromLatin1(kPatternListKeysKey));
    const PlistValue &tiles = dictionary.value(QString::fromLatin1(kPatternListPatternsKey));
    if (!name.isString() || name.toString().isEmpty() || !keys.isArray() || !tiles.isArray()) {
        patternListFailure(error, QStringLiteral("A pattern list needs a name, its keys and its tiles."));
        return std::nullopt;
    }
    const Index count = keys.toArray().count();
    // Checked before a tile is decoded. Equal counts also make the index valid in both arrays in
    // the loop below.
    if (count != tiles.toArray().count() || count > kPatternColorListMaximumCount) {
        patternListFailure(error, QStringLiteral("A pattern list has as many tiles as keys, at most %1.").arg(kPatternColorListMaximumCount));
        return std::nullopt;
    }
    CLVPatternColorList list(name.toString());
    QSet<QString> seen;
    for (Index i = 0; i < count; ++i) {
        const PlistValue &key = keys.toArray().at(i);
        const PlistValue &tile = tiles.toArray().at(i);
        const QImage image = tile.type() == PlistValue::Type::Data ? decodePatternTile(tile.toData()) : QImage();
        // A repeated key is refused here because setPatternImageForKey would replace the earlier
        // image and leave fewer tiles than the file lists.
        if (!key.isString() || key.toString().isEmpty() || seen.contains(key.toString()) || image.isNull()) {
            patternListFailure(error, QStringLiteral("Tile %1 of the pattern list is not a key with an image.").arg(i));
            return std::nullopt;
        }
        seen.insert(key.toString());
        list.setPatternImageForKey(key.toString(), image);
    }
    return list;
}

// Reads the index line by line, file name first and key after the first space: "dots.png Small
// Dots" gives the file dots.png and the key "Small Dots". A file name therefore cannot contain a
// space. Faulty lines are skipped, so a filled list can come back together with an error message.
CLVPatternColorList CLVPatternColorList::fromResourceFolder(const QString &name, const QString &folderPath, QString *error)
{
    CLVPatternColorList list(name);
    const QDir folder(folderPath);
    QFile index(folder.filePath(QString::fromLatin1(kPatternListIndexFileName)));
    // An empty path has to be refused explicitly, since an empty QDir path means the working
    // directory and its index.txt would be read instead.
    if (folderPath.isEmpty() || !index.open(QIODevice::ReadOnly) || index.size() > kPatternListIndexSizeLimit) {
        patternListFailure(error, QStringLiteral("The tiles' index cannot be read."));
        return list;
    }
    const QStringList lines = QString::fromUtf8(index.readAll()).split(u'\n');
    for (const QString &line : lines) {
        // Counts accepted tiles and not lines, so blank and faulty lines do not use up the limit.
        if (list.count() >= kPatternColorListMaximumCount)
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
        // The order matters: the size is asked for once the file is open, and the bytes are read
        // once the size has passed.
        const QImage image = tile.open(QIODevice::ReadOnly) && tile.size() <= kPatternTileFileSizeLimit
                                 ? decodePatternTile(tile.readAll())
                                 : QImage();
        if (image.isNull()) {
            patternListFailure(error, QStringLiteral("The tile \"%1\" cannot be read.").arg(fileName));
            continue;
        }
        list.setPatternImageForKey(key, image);
    }
    return list;
}

// A list that is not found is not remembered, so a file written later is picked up by the next
// call.
std::shared_ptr<const CLVPatternColorList> savedPatternColorListNamed(const QString &name)
{
    auto &lists = registeredPatternColorLists();
    if (auto found = lists.find(name); found != lists.end())
        return found->second;
    std::shared_ptr<const CLVPatternColorList> saved = readSavedPatternColorList(name);
    if (saved)
        lists[name] = saved;
    return saved;
}

// The list is registered before it is written, so it serves this run even when false is returned;
// the result speaks of the file alone. Callers holding an earlier list of that name keep it.
bool registerAndSavePatternColorList(const CLVPatternColorList &list)
{
    registeredPatternColorLists()[list.name()] = std::make_shared<const CLVPatternColorList>(list);
    const QString reason = writeColorListFile(list.name(), list.propertyList());
    if (reason.isEmpty())
        return true;
    qWarning("Pattern list \"%s\" not saved: %s", qPrintable(list.name()), qPrintable(reason));
    return false;
}

// Drops the registry's own references. Lists still held elsewhere live on, the files stay, and the
// next request loads again.
void forgetRegisteredPatternColorLists()
{
    registeredPatternColorLists().clear();
}

std::shared_ptr<const CLVPatternColorList> nuPatternToolbarColorList()
{
    return toolbarPatternColorList(kToolbarPatternListName, kToolbarPatternResourceFolder);
}

// Differs from the pattern list in name and folder. The name is the key for both the registry and
// the file, so the two names must stay different.
std::shared_ptr<const CLVPatternColorList> nuTextureToolbarColorList()
{
    return toolbarPatternColorList(kToolbarTextureListName, kToolbarTextureResourceFolder);
}

} // namespace velloran
