// The set of the character maps file and its stores.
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

} // namespace

CharacterMapStore &CharacterMapStore::shared()
{
    static CharacterMapStore store;
    return store;
}

std::shared_ptr<const CLVCharacterMapSet> CharacterMapStore::snapshot() const
{
    const std::lock_guard lock(snapshotMutex_);
    return snapshot_;
}

void CharacterMapStore::publish(std::shared_ptr<const CLVCharacterMapSet> set)
{
    const std::lock_guard lock(snapshotMutex_);
    snapshot_.swap(set);
}

bool CharacterMapStore::saveLocked()
{
    const std::shared_ptr<const CLVCharacterMapSet> set = snapshot();
    if (!set || applicationSupportFolderPath().isEmpty())
        return false;
    const QByteArray bytes = characterMapSetBytes(*set);
    if (bytes.isEmpty())
        return false;
    return writeCharacterMapsFile(bytes);
}

std::shared_ptr<const CLVCharacterMapSet> CharacterMapStore::loadLocked()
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
    publish(snapshot);
    if (renewed)
        (void)saveLocked();
    return snapshot;
}

std::shared_ptr<const CLVCharacterMapSet> CharacterMapStore::snapshotLoadingIfNeeded()
{
    if (std::shared_ptr<const CLVCharacterMapSet> set = snapshot())
        return set;
    const std::lock_guard lock(operationMutex_);
    // Another thread may have loaded it while this one waited.
    if (std::shared_ptr<const CLVCharacterMapSet> set = snapshot())
        return set;
    return loadLocked();
}

std::shared_ptr<const CLVCharacterMapSet> CharacterMapStore::load()
{
    const std::lock_guard lock(operationMutex_);
    return loadLocked();
}

bool CharacterMapStore::save()
{
    const std::lock_guard lock(operationMutex_);
    return saveLocked();
}

void CharacterMapStore::edit(const std::function<void(CLVCharacterMapSet &)> &change)
{
    const std::lock_guard lock(operationMutex_);
    // An edit before any load edits the stored maps, never an empty set saved over them.
    std::shared_ptr<const CLVCharacterMapSet> current = snapshot();
    if (!current)
        current = loadLocked();
    auto edited = std::make_shared<CLVCharacterMapSet>(*current);
    change(*edited);
    publish(std::move(edited));
    (void)saveLocked();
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

} // namespace velloran
