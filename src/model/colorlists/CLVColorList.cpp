/*
 * Keeps named colour lists as parallel arrays of keys and colours, and moves them between memory,
 * XML property lists and the colour-list folder. A lookup asks the run's registry first, then on
 * the main thread clears stale files away, then reads the file and registers what it read. Writing
 * goes the other way and then replaces a registered list of the same name. The registered lists
 * are shared and const, so an update puts a new list in the map and holders of the earlier one
 * keep it unchanged.
 */
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/ColorListsOfTheRun.h"

#include "attributes/ColorListKeys.h"
#include "attributes/ColorPropertyList.h"
#include "attributes/images/ImageDecoding.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "foundation/ArchivedImage.h"
#include "model/colorlists/DefaultColorListNames.h"
#include "platform/AtomicFile.h"
#include "platform/UserDefaults.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <map>
#include <mutex>

namespace velloran {

namespace {

// These spellings are the format of the files on disk: changing one makes lists already saved
// unreadable.
constexpr char kColorListNameKey[] = "ColorListName";
constexpr char kColorListKeysKey[] = "ColorListKeys";
constexpr char kColorListColorsKey[] = "ColorListColors";
// Read but never written: propertyList stores tiles as pattern colours under "ColorListColors".
constexpr char kColorListPatternsKey[] = "ColorListPatterns";
// A saved list larger than this is not one anyone made by hand (pattern lists hold tiles).
constexpr qint64 kColorListFileSizeLimit = 64 * 1024 * 1024;
// The extension given to a file of the old archived format when it is put aside.
constexpr char kOldFormatExtension[] = ".old-format";

bool colorListFailure(QString *error, const QString &message)
{
    // The first message is kept, so a general failure reported later does not hide the cause. A
    // caller that wants no message passes null.
    if (error && error->isEmpty())
        *error = message;
    return false;
}

// The list of a file, named with the given name (a file whose inner name differs is still the
// list of its file name); none for a missing, oversized, unparsable or old-format file.
std::shared_ptr<const CLVColorList> readColorListFromFile(const QString &path, const QString &name)
{
    const std::optional<QByteArray> data = readRegularFile(path, std::uint64_t(kColorListFileSizeLimit), nullptr);
    if (!data)
        return nullptr;
    QString error;
    const PlistValue value = plistFromData(*data, nullptr, &error);
    if (!error.isEmpty())
        return nullptr;
    std::optional<CLVColorList> list = CLVColorList::fromPropertyList(value);
    if (!list)
        return nullptr;
    // The colours are copied into a new list because the name in the file may differ from the one
    // asked for: a lookup of "Brick.vlodoc" reads Brick.clr and must answer a list named
    // "Brick.vlodoc".
    CLVColorList named(name);
    for (const QString &key : list->allKeys())
        named.setColorForKey(key, *list->colorWithKey(key));
    return std::make_shared<const CLVColorList>(std::move(named));
}

// Asked before a clean-up deletes or renames, so that a read-only file or a folder of that name
// stays where it is.
bool isWritableFile(const QFileInfo &info)
{
    return info.exists() && info.isFile() && info.isWritable();
}

// Old-format files are never read, but a user's list is never deleted either: the file is
// renamed out of the lists' way, replacing an earlier copy put aside.
bool putAsideOldFormatFile(const QString &path)
{
    const QString aside = path + QLatin1String(kOldFormatExtension);
    // QFile::rename refuses a target that exists, so the earlier copy has to go first. Brick.clr
    // becomes Brick.clr.old-format, whose last extension keeps it out of the folder scan.
    QFile::remove(aside);
    return QFile::rename(path, aside);
}

// Made from the full name, so "Brick" and "Brick.vlodoc" have separate marks although they share
// the file Brick.clr.
QString checkOnceKey(const QString &name)
{
    return QStringLiteral("CheckOnceKey_%1_clr").arg(name);
}

// The main thread is the one the application object lives in. Without an application object the
// answer is false, and lookups then only read.
bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// The clean-up of the colour panel's folder: its copy "<name>.clr" (extension compared
// case-sensitively) is discarded on a first check of a built-in list, and put aside when it is of
// the old format.
void cleanColorPanelCopy(const QString &name, bool firstCheck)
{
    const QString support = applicationSupportFolderPath();
    if (support.isEmpty())
        return;
    // The panel's copy keeps the whole list name, "Brick.vlodoc.clr", whereas colorListFilePath
    // drops the last extension.
    const QFileInfo copy(support + u'/' + QLatin1String(kColorPanelFolderName) + u'/' + name + u'.'
                         + QLatin1String(kColorListFileExtension));
    if (!isWritableFile(copy))
        return;
    if (firstCheck && isBuiltInColorListName(name))
        QFile::remove(copy.filePath());
    else if (isOldFormatColorListFile(copy.filePath()))
        putAsideOldFormatFile(copy.filePath());
}

// Takes the bare map, so the caller must hold the registry's mutex. A null answer means not
// registered; an empty list that is registered comes back as a list.
std::shared_ptr<const CLVColorList> registeredColorListNamed(const ColorListsByName &lists, const QString &name)
{
    const auto found = lists.find(name);
    return found == lists.end() ? nullptr : found->second;
}

} // namespace

QString colorListFolderPath()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + QLatin1String(kColorListsFolderName);
}

QString colorListFilePath(const QString &name)
{
    // A slash would lead into another folder, and a null character would end the path early in
    // system calls.
    if (name.isEmpty() || name.contains(u'/') || name.startsWith(u'.') || name.contains(QChar(0)))
        return {};
    const QString folder = colorListFolderPath();
    if (folder.isEmpty())
        return {};
    // Only the last extension goes: "a.b.c" gives a.b.clr and "Velloran" gives Velloran.clr. Names
    // that differ only there share one file, which removeApplicationColorList takes into account.
    const qsizetype dot = name.lastIndexOf(u'.');
    return folder + u'/' + (dot > 0 ? name.left(dot) : name) + u'.' + QLatin1String(kColorListFileExtension);
}

bool isOldFormatColorListFile(const QString &path)
{
    // The length is given as the two leading bytes plus eleven letters. Just that many bytes are
    // read, so the test is cheap on large files; a shorter file, or one that does not open, is not
    // old format.
    static const QByteArray typedstreamStart("\x04\x0bstreamtyped", 13);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(typedstreamStart.size()) == typedstreamStart;
}

// A yes lets savedColorListNamed delete the stored file on a first check, so a name belongs here
// only if a builder can make its list again.
bool isBuiltInColorListName(const QString &name)
{
    for (const char *builtIn : kDefaultColorListNames) {
        if (name == QLatin1String(builtIn))
            return true;
    }
    return name == QLatin1String(kDefaultToolbarColorListName) || name == QLatin1String(kWebSafeColorListName)
           || name == QLatin1String(kCSSKeywordColorListName) || name == QLatin1String(kWindows16ColorListName);
}

std::optional<Color> CLVColorList::colorWithKey(const QString &key) const
{
    const Index index = indexOfKey(key);
    if (index == kNotFound)
        return std::nullopt;
    return colors_[static_cast<std::size_t>(index)];
}

Index CLVColorList::indexOfKey(const QString &key) const
{
    // A linear, case-sensitive search; its position also indexes colors_, which holds only while
    // both arrays change together.
    const qsizetype index = keys_.indexOf(key);
    return index < 0 ? kNotFound : index;
}

std::optional<QImage> CLVColorList::patternImageWithKey(const QString &key) const
{
    const Index index = indexOfKey(key);
    if (index == kNotFound)
        return std::nullopt;
    const QImage *tile = colors_[static_cast<std::size_t>(index)].patternImage();
    return tile ? std::optional(*tile) : std::nullopt;
}

void CLVColorList::setPatternImageForKey(const QString &key, const QImage &image)
{
    if (!key.isEmpty() && !image.isNull())
        setColorForKey(key, Color::pattern(image));
}

bool CLVColorList::potentialPatternList() const
{
    // An empty list counts as a pattern list, so availablePatternColorLists offers it and
    // availableNonPatternColorLists leaves it out.
    return colors_.empty() || std::any_of(colors_.begin(), colors_.end(), [](const Color &color) { return color.isPattern(); });
}

void CLVColorList::setColorForKey(const QString &key, const Color &color)
{
    const Index index = indexOfKey(key);
    if (index != kNotFound) {
        // Replacing in place keeps the key's position, and with it the list's order.
        colors_[static_cast<std::size_t>(index)] = color;
        return;
    }
    // Key and colour are appended together; every lookup by index relies on the two arrays having
    // equal lengths.
    keys_.append(key);
    colors_.push_back(color);
}

PlistDictionary CLVColorList::propertyList() const
{
    PlistArray keys;
    PlistArray colors;
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        keys.append(PlistValue::string(keys_[static_cast<qsizetype>(i)]));
        // A colour without a dictionary form still takes an entry, since the colours are matched
        // to the keys by position and fromPropertyList refuses unequal counts.
        colors.append(propertyListFromColor(colors_[i]).value_or(PlistDictionary()));
    }
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kColorListNameKey), PlistValue::string(name()));
    dictionary.insert(QString::fromLatin1(kColorListKeysKey), keys);
    dictionary.insert(QString::fromLatin1(kColorListColorsKey), colors);
    return dictionary;
}

std::optional<CLVColorList> CLVColorList::fromPropertyList(const PlistValue &value, QString *error)
{
    if (!value.isDictionary()) {
        colorListFailure(error, QStringLiteral("A colour list is a dictionary."));
        return std::nullopt;
    }
    const PlistDictionary &dictionary = value.toDictionary();
    const PlistValue &name = dictionary.value(QString::fromLatin1(kColorListNameKey));
    const PlistValue &keys = dictionary.value(QString::fromLatin1(kColorListKeysKey));
    // Lists written by the earlier pattern lists hold their tiles alone.
    const bool tiles = !dictionary.contains(QString::fromLatin1(kColorListColorsKey));
    const PlistValue &colors = dictionary.value(QString::fromLatin1(tiles ? kColorListPatternsKey : kColorListColorsKey));
    if (!name.isString() || name.toString().isEmpty() || !keys.isArray() || !colors.isArray()) {
        colorListFailure(error, QStringLiteral("A colour list needs a name, its keys and its colours."));
        return std::nullopt;
    }
    // Checked before the loop, so that one index is valid in both arrays and the work is bounded.
    if (keys.toArray().count() != colors.toArray().count() || keys.toArray().count() > kColorListMaximumCount) {
        colorListFailure(error, QStringLiteral("A colour list has as many colours as keys, at most %1.").arg(kColorListMaximumCount));
        return std::nullopt;
    }
    CLVColorList list(name.toString());
    QSet<QString> seen;
    constexpr qint64 tileSide = kColorListMaximumTileSide;
    // One bad entry refuses the whole list; a partly read list is never answered.
    for (Index i = 0; i < keys.toArray().count(); ++i) {
        const PlistValue &key = keys.toArray().at(i);
        const PlistValue &entry = colors.toArray().at(i);
        std::optional<Color> color;
        if (!tiles)
            color = colorFromPropertyList(entry);
        else if (entry.type() == PlistValue::Type::Data) {
            // The limits go to the decoder itself, so the size of a tile is bounded during
            // decoding: 512 by 512, or 262144 pixels.
            ImageDecodeLimits limits;
            limits.maxPixels = tileSide * tileSide;
            limits.maxSide = kColorListMaximumTileSide;
            const ImageDataDecoding decoded = decodeImageData(entry.toData(), false, limits);
            if (const std::optional<BitmapImageRep> tile = decoded.image ? bestBitmapImageRep(*decoded.image) : std::nullopt)
                color = Color::pattern(*tile);
        }
        // An entry of the wrong type has left color empty and ends here too. A repeated key must
        // be refused because setColorForKey would overwrite the earlier colour and leave the list
        // shorter than its file. The index in the message counts from 0.
        if (!key.isString() || key.toString().isEmpty() || seen.contains(key.toString()) || !color) {
            colorListFailure(error, QStringLiteral("Colour %1 of the list is not a key with a colour.").arg(i));
            return std::nullopt;
        }
        seen.insert(key.toString());
        list.setColorForKey(key.toString(), *color);
    }
    return list;
}

std::shared_ptr<const CLVColorList> savedColorListNamed(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    const std::shared_ptr<GuardedColorLists> registry = registeredColorListsOfTheRun();
    // Held through the file read and the registration, so that two threads asking for one name do
    // not both read it: the second finds it registered.
    const std::lock_guard lock(registry->mutex);
    std::shared_ptr<const CLVColorList> registered = registeredColorListNamed(registry->lists, name);
    // A list made or read this run is current, an empty one too: a new list is found by name
    // before its first colour arrives.
    if (registered)
        return registered;
    // The clean-up touches files and the user defaults: the main thread's work. Catalog colours of
    // documents read elsewhere only read.
    const bool cleanUp = onMainThread();
    UserDefaults *defaults = cleanUp ? &UserDefaults::standard() : nullptr;
    // A mark of 8 makes this a first check, a mark of 9 does not. Off the main thread there are no
    // defaults and it is false, so a built-in list's file is read instead of discarded.
    const bool firstCheck = defaults && defaults->integerValue(checkOnceKey(name)) < kColorListCheckOnceLevel;
    if (cleanUp)
        cleanColorPanelCopy(name, firstCheck);
    // In the chain below the deletion and the renaming stand last in their conditions, so they run
    // only when the cheaper tests pass. If either fails, the chain goes on and tries to read the
    // file; if it succeeds, the answer is null and the caller has to build the list.
    std::shared_ptr<const CLVColorList> answer;
    const QString path = colorListFilePath(name);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists() || file.isDir()) {
        answer = registered;
    } else if (cleanUp && isWritableFile(file) && firstCheck && isBuiltInColorListName(name) && QFile::remove(path)) {
        // A stale copy of a built-in list: its builder makes it again.
        answer = registered;
    } else if (cleanUp && isWritableFile(file) && isOldFormatColorListFile(path) && putAsideOldFormatFile(path)) {
        answer = registered;
    } else if (std::shared_ptr<const CLVColorList> saved = readColorListFromFile(path, name); saved && saved->count() > 0) {
        // Only a list with colours is registered. After an empty or unreadable file the name stays
        // unregistered, and the next lookup goes to the disk again.
        registry->lists[name] = saved;
        answer = std::move(saved);
    }
    // Set after firstCheck has been used, whatever the outcome, so that a built-in list's file
    // written later is not discarded by the next lookup.
    if (defaults)
        defaults->setInteger(checkOnceKey(name), kColorListCheckOnceLevel);
    return answer;
}

bool writeApplicationColorList(const CLVColorList &list, CLVError *error)
{
    // A nameless list leaves *error untouched and logs nothing.
    if (list.name().isEmpty())
        return false;
    const QString path = colorListFilePath(list.name());
    // Doubles as the state of the save: while it is empty, no step has failed.
    QString reason;
    if (path.isEmpty())
        reason = QStringLiteral("There is no folder for colour lists, or the name cannot be a file name.");
    else if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        reason = QStringLiteral("The colour lists folder could not be made.");
    if (reason.isEmpty()) {
        QString writeError;
        const QByteArray data = plistToData(list.propertyList(), PlistFormat::Xml, &writeError);
        // Empty data stops the condition before writeFileAtomically, so a list that cannot be
        // serialised leaves the existing file alone.
        QString fileError;
        if (data.isEmpty() || !writeFileAtomically(path, data, &fileError))
            reason = writeError.isEmpty() ? fileError : writeError;
    }
    // A list this run wrote is current: its next lookup reads it back.
    if (onMainThread())
        UserDefaults::standard().setInteger(checkOnceKey(list.name()), kColorListCheckOnceLevel);
    if (reason.isEmpty()) {
        // A registered list answers lookups before its file: it is what was just written.
        const std::shared_ptr<GuardedColorLists> registry = registeredColorListsOfTheRun();
        const std::lock_guard lock(registry->mutex);
        // Looked up with find, not [], so that writing does not register a list that was not
        // registered; its next lookup reads the file.
        if (auto found = registry->lists.find(list.name()); found != registry->lists.end())
            found->second = std::make_shared<const CLVColorList>(list);
        return true;
    }
    // An error the caller already holds is kept; the log line below is written either way.
    if (error && error->code() == CLVErrorCode::None)
        *error = CLVError(CLVErrorCode::ApplicationSupportFile, QStringLiteral("The colour list could not be saved."), reason);
    qWarning("Colour list \"%s\" not saved: %s", qPrintable(list.name()), qPrintable(reason));
    // The user hears of it once a run: a series of failures is one problem.
    if (const std::optional<CLVError> firstInRun = applicationSupportFileError()) {
        postApplicationSupportFailure(*firstInRun);
    }
    return false;
}

void removeApplicationColorListFile(const QString &name)
{
    const QString path = colorListFilePath(name);
    if (!path.isEmpty())
        QFile::remove(path);
}

void removeApplicationColorList(const QString &name)
{
    const QString path = colorListFilePath(name);
    {
        const std::shared_ptr<GuardedColorLists> registry = registeredColorListsOfTheRun();
        const std::lock_guard lock(registry->mutex);
        // Entries are matched by file as well as by name: removing "Brick.vlodoc" also forgets
        // "Brick", since both are stored in Brick.clr. Names that cannot have a file all give an
        // empty path, so without the test for it they would match one another.
        std::erase_if(registry->lists, [&name, &path](const auto &entry) {
            return entry.first == name || (!path.isEmpty() && colorListFilePath(entry.first) == path);
        });
    }
    removeApplicationColorListFile(name);
}

bool registerAndSaveColorList(const CLVColorList &list, CLVError *error)
{
    const std::shared_ptr<GuardedColorLists> registry = registeredColorListsOfTheRun();
    const std::lock_guard lock(registry->mutex);
    // Registers a copy, so later changes to the caller's list do not reach the registry.
    registry->lists[list.name()] = std::make_shared<const CLVColorList>(list);
    return writeApplicationColorList(list, error);
}

std::vector<std::shared_ptr<const CLVColorList>> availableAndApplicationColorLists()
{
    std::vector<std::shared_ptr<const CLVColorList>> lists;
    {
        const std::shared_ptr<GuardedColorLists> registry = registeredColorListsOfTheRun();
        // The lock covers only the copying of pointers; the folder is scanned after its release,
        // so slow files do not hold up other lookups.
        const std::lock_guard lock(registry->mutex);
        for (const auto &[name, list] : registry->lists)
            lists.push_back(list);
    }
    const QString folder = colorListFolderPath();
    if (folder.isEmpty())
        return lists;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        // Only the last extension counts, so "Brick.CLR" is read and "Brick.clr.old-format" is
        // passed over.
        if (file.suffix().compare(QLatin1String(kColorListFileExtension), Qt::CaseInsensitive) != 0)
            continue;
        if (isOldFormatColorListFile(file.filePath())) {
            // A read-only old-format file stays in place but is skipped all the same.
            if (file.isWritable())
                putAsideOldFormatFile(file.filePath());
            continue;
        }
        // completeBaseName cuts at the last dot, so a.b.clr is named "a.b". Lists read here are
        // not registered, so every call reads the files again; an unreadable file is left out
        // silently.
        if (std::shared_ptr<const CLVColorList> list = readColorListFromFile(file.filePath(), file.completeBaseName()))
            lists.push_back(std::move(list));
    }
    return lists;
}

bool colorListExistsWithoutReading(const QString &name)
{
    {
        const std::shared_ptr<GuardedColorLists> registry = registeredColorListsOfTheRun();
        const std::lock_guard lock(registry->mutex);
        if (registry->lists.contains(name))
            return true;
    }
    const QString path = colorListFilePath(name);
    // Existence is enough: a damaged or old-format file also answers true, so savedColorListNamed
    // can still answer none for the name.
    return !path.isEmpty() && QFileInfo::exists(path);
}

std::vector<std::shared_ptr<const CLVColorList>> availablePatternColorLists()
{
    std::vector<std::shared_ptr<const CLVColorList>> lists = availableAndApplicationColorLists();
    // Uses the same test as availableNonPatternColorLists, negated, so a list falls into exactly
    // one of the two. Each function scans the folder anew.
    std::erase_if(lists, [](const auto &list) { return !list->potentialPatternList(); });
    return lists;
}

std::vector<std::shared_ptr<const CLVColorList>> availableNonPatternColorLists()
{
    std::vector<std::shared_ptr<const CLVColorList>> lists = availableAndApplicationColorLists();
    std::erase_if(lists, [](const auto &list) { return list->potentialPatternList(); });
    return lists;
}

} // namespace velloran
