/*
 * Turns factory drawings into list entries, and saves, sets aside and looks up names in the lists'
 * property lists. The factory path narrows from document to layer to graphic to two-member group,
 * and only then calls the caller's maker, which decides what an entry holds. A piece that does not
 * fit is skipped, so one odd graphic or entry does not spoil the rest of a list.
 */
#include "ui/palettes/named/NamedAttributeLists.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/PathRole.h"
#include "platform/Bundle.h"
#include "platform/RegularFile.h"

#include <QFile>

namespace velloran {

namespace {

constexpr char kFactoryLayersListKey[] = "CLVLayersList";
constexpr char kFactoryLayerNameKey[] = "LayerName";
constexpr char kFactoryGraphicsListKey[] = "GraphicsList";
constexpr char kFactoryArchiveStoreKey[] = "ArchiveMatchStore";

std::optional<PlistDictionary> factoryEntryOfGroup(const CLVGraphic &graphic, const FactoryEntryMaker &makeEntry)
{
    if (!CLVGroup::isPlainGroup(graphic))
        return std::nullopt;
    const auto &members = CLVGroup::asGroup(&graphic)->groupArray();
    if (members.size() != 2)
        return std::nullopt;
    const CLVGraphic *text = nullptr;
    const CLVGraphic *bezier = nullptr;
    for (const auto &member : members) {
        if (!member)
            return std::nullopt;
        // The text role is tested first, so a member that has both roles counts as the text.
        if (member->role<TextAreaRole>())
            text = member.get();
        else if (member->role<PathRole>())
            bezier = member.get();
    }
    // Two members of one kind fill the same pointer twice and leave the other null: a group of two
    // text areas ends here without a bezier. A member with neither role has the same effect.
    if (!text || !bezier)
        return std::nullopt;
    return makeEntry(*text, *bezier);
}

const PlistValue &namedEntryName(const PlistValue &entry, const char *nameKey)
{
    // The function returns a reference, so the value standing for "no name" has to outlive the
    // call.
    static const PlistValue none;
    return entry.isDictionary() ? entry.toDictionary().value(QString::fromLatin1(nameKey)) : none;
}

} // namespace

PlistArray factoryDrawingEntries(const PlistValue &document, const FactoryEntryMaker &makeEntry, const char *layerName)
{
    PlistArray entries;
    if (!document.isDictionary())
        return entries;
    const PlistDictionary &dictionary = document.toDictionary();
    const PlistValue &layers = dictionary.value(QString::fromLatin1(kFactoryLayersListKey));
    if (!layers.isArray())
        return entries;
    // Graphics are decoded against this store through a pointer, so it is declared outside the
    // loop and lives until the last one is read. A document without a store dictionary passes null
    // instead.
    std::optional<CLVArchiveStore> store;
    if (const PlistValue &stored = dictionary.value(QString::fromLatin1(kFactoryArchiveStoreKey)); stored.isDictionary()) {
        store.emplace();
        store->loadPropertyListRepresentation(stored.toDictionary());
    }
    for (const PlistValue &layer : layers.toArray()) {
        if (!layer.isDictionary()
            || layer.toDictionary().value(QString::fromLatin1(kFactoryLayerNameKey)).toString() != QString::fromLatin1(layerName))
            continue;
        for (const PlistValue &graphicEntry : layer.toDictionary().value(QString::fromLatin1(kFactoryGraphicsListKey)).toArray()) {
            const auto graphic = CLVGraphic::graphicWithPropertyListRepresentation(graphicEntry, store ? &*store : nullptr, nullptr);
            if (!graphic)
                continue;
            if (auto entry = factoryEntryOfGroup(*graphic, makeEntry))
                entries.append(PlistValue(std::move(*entry)));
        }
        // Later layers of the same name are not looked at, even when this one gave no entries.
        break;
    }
    return entries;
}

QByteArray readFactoryResource(const char *name, const char *type, qint64 maxBytes)
{
    const QString path = Bundle::main().pathForResource(QString::fromLatin1(name), QString::fromLatin1(type));
    if (path.isEmpty())
        return {};
    return readRegularFile(path, std::uint64_t(maxBytes), nullptr).value_or(QByteArray());
}

bool saveNamedEntries(const PlistArray &entries, const char *fileName, CLVError *error)
{
    // Refusing an empty list here means a file already on disk is not replaced by one without
    // entries.
    if (entries.count() == 0 || applicationSupportFolderPath().isEmpty())
        return setFirstError(error, fileSaveError());
    const QByteArray bytes = plistToData(PlistValue(entries), PlistFormat::Xml);
    if (bytes.isEmpty())
        return setFirstError(error, fileSaveError());
    return writeApplicationSupportFile(QString::fromLatin1(fileName), bytes, error);
}

bool setNamedListFileAside(const QString &path, const char *suffix)
{
    const QString aside = path + QString::fromLatin1(suffix);
    // QFile::rename() does not overwrite, so an older file at the target has to go first. If it
    // cannot be removed, the list file stays where it is.
    if (QFile::exists(aside) && !QFile::remove(aside))
        return false;
    return QFile::rename(path, aside);
}

QStringList namedEntryNames(const PlistArray &entries, const char *nameKey)
{
    // Unnamed entries are dropped, so a position in the result need not be an entry's index: when
    // the second of three entries has no name, the third entry's name stands at position 1. Use
    // namedEntryNameAt() to look up by index.
    QStringList names;
    for (const PlistValue &entry : entries) {
        const PlistValue &name = namedEntryName(entry, nameKey);
        if (name.isString())
            names.append(name.toString());
    }
    return names;
}

QString namedEntryNameAt(const PlistArray &entries, Index index, const char *nameKey)
{
    if (index < 0 || index >= entries.count())
        return {};
    return namedEntryName(entries.at(index), nameKey).toString();
}

} // namespace velloran
