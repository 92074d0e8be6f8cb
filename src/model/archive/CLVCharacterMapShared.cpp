// The process-wide character map set and its file.
#include "model/archive/CLVCharacterMap.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QThread>

#include <mutex>

namespace velloran {

namespace {

// Contents this short hold no map: the file is rebuilt from the built-in maps.
constexpr qsizetype kCharacterMapsFileMinBytes = 20;

// Loads, saves and edits run one at a time (a reader's first load may come from a loading
// thread); the snapshot pointer has its own short lock so that readers taking it never wait
// behind a load's file work.
std::mutex characterMapOperationMutex;
std::mutex characterMapSnapshotMutex;
std::shared_ptr<const CLVCharacterMapSet> characterMapSnapshot;

std::shared_ptr<const CLVCharacterMapSet> currentSnapshot()
{
    const std::lock_guard lock(characterMapSnapshotMutex);
    return characterMapSnapshot;
}

void publishSnapshot(std::shared_ptr<const CLVCharacterMapSet> set)
{
    const std::lock_guard lock(characterMapSnapshotMutex);
    characterMapSnapshot.swap(set);
}

QString characterMapsFilePath()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + QString::fromLatin1(kCharacterMapsFileName);
}

QByteArray characterMapSetBytes(const CLVCharacterMapSet &set)
{
    return plistToData(PlistValue(set.propertyListRepresentation()), PlistFormat::Xml);
}

// The file is written on the main thread, where a failure may be shown: a reader's first load on
// its loading thread hands the write over (the bytes are those of the set it loaded).
bool writeCharacterMapsFile(const QByteArray &bytes)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return writeApplicationSupportFile(QString::fromLatin1(kCharacterMapsFileName), bytes);
    QMetaObject::invokeMethod(
        application, [bytes] { writeApplicationSupportFile(QString::fromLatin1(kCharacterMapsFileName), bytes); },
        Qt::QueuedConnection);
    return true;
}

bool saveLocked()
{
    const std::shared_ptr<const CLVCharacterMapSet> set = currentSnapshot();
    if (!set || applicationSupportFolderPath().isEmpty())
        return false;
    const QByteArray bytes = characterMapSetBytes(*set);
    if (bytes.isEmpty())
        return false;
    return writeCharacterMapsFile(bytes);
}

struct BuiltInCharacterMap {
    const char *name;
    std::uint64_t version;
    void (*build)(CLVCharacterMap &);
};

constexpr BuiltInCharacterMap kBuiltInCharacterMaps[] = {
    {kSymbolCharacterMapName, kSymbolCharacterMapVersion, &CLVCharacterMap::buildSymbolCharacterMap},
    {kMathematicaCharacterMapName, kMathematicaCharacterMapVersion, &CLVCharacterMap::buildMathematicaCharacterMap},
    {kWingdingsCharacterMapName, kWingdingsCharacterMapVersion, &CLVCharacterMap::buildWingdingsCharacterMap},
};

std::shared_ptr<const CLVCharacterMapSet> loadLocked()
{
    const QByteArray contents = characterMapsFileData();
    auto set = std::make_shared<CLVCharacterMapSet>();
    if (contents.size() > kCharacterMapsFileMinBytes) {
        QString error;
        const PlistValue stored = plistFromData(contents, nullptr, &error);
        if (error.isEmpty() && stored.isArray())
            set->loadPropertyListRepresentation(stored.toArray());
    }
    bool renewed = false;
    for (const BuiltInCharacterMap &builtIn : kBuiltInCharacterMaps) {
        const QString name = QString::fromLatin1(builtIn.name);
        const CLVCharacterMap *present = set->characterMapWithName(name);
        if (present && present->versionCharacterMap() >= builtIn.version)
            continue;
        set->removeCharacterMapWithName(name);
        CLVCharacterMap fresh;
        builtIn.build(fresh);
        set->addCharMap(std::move(fresh));
        renewed = true;
    }
    std::shared_ptr<const CLVCharacterMapSet> snapshot = std::move(set);
    publishSnapshot(snapshot);
    if (renewed)
        saveLocked();
    return snapshot;
}

} // namespace

std::shared_ptr<const CLVCharacterMapSet> sharedCharacterMapSet()
{
    return currentSnapshot();
}

std::shared_ptr<const CLVCharacterMapSet> sharedCharacterMapSetLoadingIfNeeded()
{
    if (std::shared_ptr<const CLVCharacterMapSet> set = currentSnapshot())
        return set;
    const std::lock_guard lock(characterMapOperationMutex);
    // Another thread may have loaded it while this one waited.
    if (std::shared_ptr<const CLVCharacterMapSet> set = currentSnapshot())
        return set;
    return loadLocked();
}

std::shared_ptr<const CLVCharacterMapSet> loadSharedCharacterMapSet()
{
    const std::lock_guard lock(characterMapOperationMutex);
    return loadLocked();
}

bool saveSharedCharacterMapSet()
{
    const std::lock_guard lock(characterMapOperationMutex);
    return saveLocked();
}

void editSharedCharacterMapSet(const std::function<void(CLVCharacterMapSet &)> &edit)
{
    const std::lock_guard lock(characterMapOperationMutex);
    // An edit before any load edits the stored maps, never an empty set saved over them.
    std::shared_ptr<const CLVCharacterMapSet> current = currentSnapshot();
    if (!current)
        current = loadLocked();
    auto edited = std::make_shared<CLVCharacterMapSet>(*current);
    edit(*edited);
    publishSnapshot(std::move(edited));
    saveLocked();
}

QByteArray characterMapsFileData()
{
    const QString path = characterMapsFilePath();
    if (path.isEmpty())
        return {};
    // A file far larger than any set of maps (or no regular file) is no character maps file.
    if (std::optional<QByteArray> data = readRegularFile(path, std::uint64_t(kCharacterMapFileMaxBytes), nullptr))
        return *data;
    CLVCharacterMapSet builtIns;
    CLVCharacterMapSet::addBuiltInCharacterMaps(builtIns);
    const QByteArray bytes = characterMapSetBytes(builtIns);
    writeCharacterMapsFile(bytes);
    return bytes;
}

void resetSharedCharacterMapSetForTesting()
{
    const std::lock_guard lock(characterMapOperationMutex);
    publishSnapshot(nullptr);
}

} // namespace velloran
