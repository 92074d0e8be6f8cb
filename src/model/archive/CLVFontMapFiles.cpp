/*
 * Keeps each font map set as an XML property list file in one folder, the file being named after
 * the set. Loading puts what the file holds into a fresh set, and lookup remembers the last set
 * loaded until its file changes. Writing skips a file that already holds the same bytes and
 * creates the folder only after a first write has failed. Tables of built-in maps are written out
 * as default sets, and can also be searched directly without touching the disk.
 */
#include "model/archive/CLVFontMap.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/archive/ArchivedFont.h"

#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <mutex>

namespace velloran {

namespace {

// Set files are a few kilobytes; anything far larger is not one.
constexpr qint64 kFontMapSetFileMaxBytes = 16 * 1024 * 1024;
// Numbered duplicate names are looked for only in folders this small.
constexpr Index kFontMapCopyNameMaxEntries = 99;

constexpr char kSymbolFontMapSetName[] = "Symbol Font Map";
// Used in two ways: localized as the set's name, and unlocalized as the character map name in the
// rows of its maps.
constexpr char kMathematicaFontMapSetName[] = "Wolfram Mathematica";
constexpr char kWingdingsFontMapSetName[] = "Wingdings";

QString fontMapFilesKey(const char *key)
{
    return QString::fromLatin1(key);
}

// A set's name is its file name: a name that would leave the folder, or that no file can have,
// names no file.
bool isFontMapSetFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

QString fontMapSetFilePath(const QString &folder, const QString &name)
{
    return folder + u'/' + name + u'.' + fontMapFilesKey(kFontMapSetFileExtension);
}

// Only the reason is swapped in; code, description and recovery suggestion stay those of the save
// error. An empty reason leaves that error whole.
void presentFontMapFailure(FontMapAlertPresenter *alerts, const QString &reason)
{
    const CLVError saveError = fileSaveError();
    const CLVError error = reason.isEmpty()
                               ? saveError
                               : CLVError(saveError.code(), saveError.description(), reason, saveError.recoverySuggestion());
    if (alerts)
        alerts->presentFontMapError(error);
}

bool writeFontMapBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeFileAtomically(path, bytes, error);
}

// Each row is a pair of mapped name and character map name; the system family is the same for each
// record, so it is not part of the row.
CLVFontMap builtInImportMap(FileTypeCode type, std::initializer_list<std::pair<const char *, const char *>> rows)
{
    CLVFontMap map;
    map.setFileTypeFontMap(type);
    map.setDirectionFontMap(FontMapDirection::Import);
    for (const auto &[mappedName, characterMap] : rows) {
        CLVFontMapRecord record;
        record.osxNameFontMap = fontMapFilesKey(kBuiltInFontMapSystemFamily);
        record.mappedNameFontMap = fontMapFilesKey(mappedName);
        record.characterMapName = fontMapFilesKey(characterMap);
        record.useEmbeddedGlyphs = false;
        map.fontMapRecords().push_back(std::move(record));
    }
    return map;
}

CLVFontMapSet builtInFontMapSet(const char *name, const std::vector<CLVFontMap> &maps)
{
    CLVFontMapSet set;
    // The localized name becomes the file name, so the file differs by language.
    // writeMissingDefaultFontMapSets localizes the name in the same way when it looks for the
    // file.
    set.setNameFontMapSet(clvLocalizedString(fontMapFilesKey(name)));
    set.setFileTypeFontMapSet(FileTypeCode::PDF);
    set.setDirectionFontMapSet(static_cast<std::int32_t>(FontMapDirection::Import));
    set.setFontMapSet(maps);
    return set;
}

// The three Import maps of a built-in set with the same rows.
std::vector<CLVFontMap> builtInImportMaps(const char *mappedName, const char *characterMap)
{
    std::vector<CLVFontMap> maps;
    for (const FileTypeCode type : {FileTypeCode::PDF, FileTypeCode::NativeXML, FileTypeCode::SVG})
        maps.push_back(builtInImportMap(type, {{mappedName, characterMap}}));
    return maps;
}

} // namespace

// Empty when there is no application support folder. Callers must test for that before building a
// path, since an empty folder followed by "/" would point at the root of the file system.
QString fontMapsFolderPath()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + fontMapFilesKey(kFontMapsFolderName);
}

// Null means no name or no folder. A file that is missing, too large or not a dictionary still
// gives a set, with its default contents and the requested name, so a caller cannot tell from the
// result whether a file was read.
std::shared_ptr<CLVFontMapSet> loadFontMapSetNamed(const std::optional<QString> &name)
{
    if (!name)
        return nullptr;
    const QString folder = fontMapsFolderPath();
    if (folder.isEmpty())
        return nullptr;
    auto set = std::make_shared<CLVFontMapSet>();
    if (isFontMapSetFileName(*name)) {
        if (const std::optional<QByteArray> data =
                readRegularFile(fontMapSetFilePath(folder, *name), std::uint64_t(kFontMapSetFileMaxBytes), nullptr)) {
            const PlistValue stored = plistFromData(*data);
            if (stored.isDictionary())
                set->loadPropertyListRepresentation(stored.toDictionary());
        }
    }
    // This has to follow the loading, which may have set the name stored in the file. A file "A"
    // that was renamed to "B" by hand still says "A" inside, but loads as "B".
    set->setNameFontMapSet(*name);
    return set;
}

// One set is remembered for the whole process, so repeated lookups of a name cost a file status
// check instead of a parse. Callers share the returned object, and a change made through one
// pointer is seen through the others.
std::shared_ptr<CLVFontMapSet> lookupFontMapSetNamed(const std::optional<QString> &name)
{
    if (!name)
        return nullptr;
    const QString folder = fontMapsFolderPath();
    if (folder.isEmpty())
        return nullptr;
    const QFileInfo file(fontMapSetFilePath(folder, *name));
    // A missing file counts as size -1 with a null date, so its later appearance is noticed as a
    // change. Both are read before the load: if the file changes in between, the older values are
    // remembered and the next lookup loads again.
    const qint64 size = file.exists() ? file.size() : -1;
    const QDateTime changed = file.exists() ? file.lastModified() : QDateTime();
    static std::mutex mutex;
    static struct {
        QString path;
        qint64 size = -1;
        QDateTime changed;
        std::shared_ptr<CLVFontMapSet> set;
    } last;
    // The lock is held through the load as well, so threads asking at the same time wait for one
    // load and then share its result.
    const std::lock_guard lock(mutex);
    if (!last.set || last.path != file.filePath() || last.size != size || last.changed != changed) {
        last.set = loadFontMapSetNamed(name);
        last.path = file.filePath();
        last.size = size;
        last.changed = changed;
    }
    return last.set;
}

// An empty folder stands for the usual one. True means that the file now holds the set, whether it
// was written or already matched.
bool writeFontMapSetFile(const CLVFontMapSet &set, const QString &folder, FontMapAlertPresenter *alerts)
{
    const QString name = set.nameFontMapSet().value_or(fontMapFilesKey(kDefaultFontMapSetName));
    const QString target = folder.isEmpty() ? fontMapsFolderPath() : folder;
    if (target.isEmpty())
        return false;
    if (!isFontMapSetFileName(name)) {
        presentFontMapFailure(alerts, {});
        return false;
    }
    QString error;
    const QByteArray bytes = plistToData(PlistValue(set.propertyListRepresentation()), PlistFormat::Xml, &error);
    // A property list that was written has at least its header, so no bytes means that the
    // conversion failed.
    if (bytes.isEmpty()) {
        presentFontMapFailure(alerts, error);
        return false;
    }
    const QString path = fontMapSetFilePath(target, name);
    // Every foreign read writes its set back: a set that met no new name is left as it is, so
    // that a read neither rewrites nor syncs the file to the disk for nothing.
    if (readRegularFile(path, std::uint64_t(kFontMapSetFileMaxBytes), nullptr) == bytes)
        return true;
    if (writeFontMapBytes(path, bytes, &error))
        return true;
    // The folder is made only after a failed write, which spares the usual case the check. If it
    // cannot be made, the error of the first write is the one shown, as mkpath gives no reason of
    // its own.
    if (!QDir().mkpath(target) || !QFileInfo(target).isDir()) {
        presentFontMapFailure(alerts, error);
        return false;
    }
    if (writeFontMapBytes(path, bytes, &error))
        return true;
    presentFontMapFailure(alerts, error);
    return false;
}

QString uniqueFontMapSetCopyName(const QString &name)
{
    const QString suffix = clvLocalizedString(fontMapFilesKey(kFontMapSetCopySuffix));
    QString stem = name;
    const qsizetype at = name.indexOf(suffix, 0, Qt::CaseInsensitive);
    // A copy of a copy starts from the original stem: the suffix and what follows it, such as "
    // 002", are cut off before the suffix is added again. A suffix found at position 0 or 1 is
    // left in, since the stem would have fewer than two characters.
    if (at >= 2)
        stem = name.left(at);
    const QString base = stem + suffix;

    const QDir folder(fontMapsFolderPath());
    if (!folder.exists())
        return base;
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.isEmpty() || entries.size() > kFontMapCopyNameMaxEntries)
        return base;
    QStringList taken;
    taken.reserve(entries.size());
    for (const QString &entry : entries)
        taken.append(QFileInfo(entry).completeBaseName());
    if (!taken.contains(base))
        return base;
    // At most as many candidates are taken as there are entries.
    for (int number = 2;; ++number) {
        // Padding to three digits gives " 002", " 003" and so on. With 99 entries, one being the
        // base itself, the other 98 can take 002 to 099 at most, so the search ends at 100 or
        // earlier.
        const QString candidate = base + u' ' + QStringLiteral("%1").arg(number, 3, 10, QChar(u'0'));
        if (!taken.contains(candidate))
            return candidate;
    }
}

namespace {

// The maps of the built-in sets, as writeMissingDefaultFontMapSets writes them.
std::vector<CLVFontMap> builtInSymbolMaps()
{
    return builtInImportMaps("Symbol", "Symbol");
}

std::vector<CLVFontMap> builtInMathematicaMaps()
{
    // Written out row by row because SVG has two mapped names here, which builtInImportMaps cannot
    // express.
    return {
        builtInImportMap(FileTypeCode::PDF, {{"Mathematica", kMathematicaFontMapSetName}}),
        builtInImportMap(FileTypeCode::NativeXML, {{"Mathematica", kMathematicaFontMapSetName}}),
        builtInImportMap(FileTypeCode::SVG, {{"SVGMathematica2Mono", kMathematicaFontMapSetName},
                                             {"SVGMathematica5Mono", kMathematicaFontMapSetName}}),
    };
}

std::vector<CLVFontMap> builtInWingdingsMaps()
{
    return builtInImportMaps("Wingdings", "Wingdings");
}

} // namespace

// Searches the built-in tables, not the files, so edits to the stored sets do not change the
// answer. Case is ignored: "symbol" finds the "Symbol" row for PDF. A type without a built-in map
// gives none. The record is returned as a copy because the tables are rebuilt for each call and
// end with it.
std::optional<CLVFontMapRecord> builtInImportRecordForName(const QString &name, FileTypeCode type)
{
    for (const std::vector<CLVFontMap> &maps : {builtInSymbolMaps(), builtInMathematicaMaps(), builtInWingdingsMaps()})
        for (const CLVFontMap &map : maps)
            if (map.fileTypeFontMap() == type)
                for (const CLVFontMapRecord &record : map.fontMapRecords())
                    if (record.mappedNameFontMap && record.mappedNameFontMap->compare(name, Qt::CaseInsensitive) == 0)
                        return record;
    return std::nullopt;
}

void writeMissingDefaultFontMapSets(FontMapAlertPresenter *alerts)
{
    const QString folder = fontMapsFolderPath();
    if (folder.isEmpty())
        return;
    const QFileInfo folderInfo(folder);
    // This one file stands as the mark that the defaults are in place; while it exists, nothing is
    // written.
    if (folderInfo.isDir() &&
        QFileInfo::exists(fontMapSetFilePath(folder, clvLocalizedString(fontMapFilesKey(kMathematicaFontMapSetName)))))
        return;
    // The first set is written only along with a new folder, so one that the user removed from an
    // existing folder does not come back.
    if (!folderInfo.exists())
        writeFontMapSetFile(builtInFontMapSet(kSymbolFontMapSetName, builtInSymbolMaps()), folder, alerts);
    writeFontMapSetFile(builtInFontMapSet(kMathematicaFontMapSetName, builtInMathematicaMaps()), folder, alerts);
    writeFontMapSetFile(builtInFontMapSet(kWingdingsFontMapSetName, builtInWingdingsMaps()), folder, alerts);
}

} // namespace velloran
