#include "ui/palettes/shadow/NamedShadows.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "platform/Bundle.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace velloran {

namespace {

constexpr char kNamedShadowTextAreaClassName[] = "CLVTextArea";
constexpr char kNamedShadowLayersListKey[] = "CLVLayersList";
constexpr char kNamedShadowLayerNameKey[] = "LayerName";
constexpr char kNamedShadowGraphicsListKey[] = "GraphicsList";
constexpr char kNamedShadowArchiveStoreKey[] = "ArchiveMatchStore";
constexpr char kNamedShadowFactoryLayerName[] = "Paper";

QString namedShadowLatin(const char *text)
{
    return QString::fromLatin1(text);
}

// The entry of one factory group: exactly a text area and a Bezier graphic, in either order.
std::optional<PlistDictionary> namedShadowEntryOfGroup(const CLVGraphic &graphic)
{
    if (graphic.graphicType() != namedShadowLatin(kCLVGroupClassName))
        return std::nullopt;
    const auto &members = static_cast<const CLVGroup &>(graphic).groupArray();
    if (members.size() != 2)
        return std::nullopt;
    const CLVGraphic *text = nullptr;
    const CLVGraphic *bezier = nullptr;
    for (const auto &member : members) {
        if (!member)
            return std::nullopt;
        if (member->graphicType() == namedShadowLatin(kNamedShadowTextAreaClassName))
            text = member.get();
        else if (member->graphicType() == namedShadowLatin(kCLVBezierClassName))
            bezier = member.get();
    }
    if (!text || !bezier || !bezier->graphicShadow())
        return std::nullopt;
    PlistDictionary entry;
    entry.insert(namedShadowLatin(kNamedShadowShadowKey), PlistValue(bezier->graphicShadow()->immutablePropertyList()));
    entry.insert(namedShadowLatin(kNamedShadowNameKey), PlistValue::string(text->clvContents()));
    return entry;
}

PlistValue readNamedShadowsFile(const QString &path, bool *exists)
{
    *exists = QFileInfo::exists(path);
    if (!*exists)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kNamedShadowsFileMaxBytes)
        return {};
    return plistFromData(file.readAll());
}

// Moves an unreadable file aside so that the factory set does not destroy it; false when it
// could not be moved (the file must then stay where it is).
bool keepCorruptNamedShadowsFile(const QString &path)
{
    const QString aside = path + namedShadowLatin(kNamedShadowsCorruptSuffix);
    QFile::remove(aside);
    return QFile::rename(path, aside);
}

} // namespace

QString namedShadowsFileName()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + namedShadowLatin(kNamedShadowsFileName);
}

QByteArray namedShadowsDataFromFactoryDrawing(const QByteArray &drawing)
{
    const PlistValue root = plistFromData(drawing);
    if (!root.isDictionary())
        return {};
    const PlistDictionary &document = root.toDictionary();
    const PlistValue &layers = document.value(namedShadowLatin(kNamedShadowLayersListKey));
    if (!layers.isArray() || layers.toArray().count() == 0)
        return {};
    std::optional<CLVArchiveStore> store;
    if (const PlistValue &stored = document.value(namedShadowLatin(kNamedShadowArchiveStoreKey)); stored.isDictionary()) {
        store.emplace();
        store->loadPropertyListRepresentation(stored.toDictionary());
    }
    PlistArray entries;
    for (const PlistValue &layer : layers.toArray()) {
        if (!layer.isDictionary()
            || layer.toDictionary().value(namedShadowLatin(kNamedShadowLayerNameKey)).toString() != namedShadowLatin(kNamedShadowFactoryLayerName))
            continue;
        for (const PlistValue &graphicEntry : layer.toDictionary().value(namedShadowLatin(kNamedShadowGraphicsListKey)).toArray()) {
            const auto graphic = CLVGraphic::graphicWithPropertyListRepresentation(graphicEntry, store ? &*store : nullptr, nullptr);
            if (!graphic)
                continue;
            if (auto entry = namedShadowEntryOfGroup(*graphic))
                entries.append(PlistValue(std::move(*entry)));
        }
        break;
    }
    if (entries.count() == 0)
        return {};
    return plistToData(PlistValue(entries), PlistFormat::Xml);
}

QByteArray defaultNamedShadowsArrayData()
{
    const QString path = Bundle::main().pathForResource(namedShadowLatin(kNamedShadowsFactoryResource),
                                                        namedShadowLatin(kNamedShadowsFactoryResourceType));
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kNamedShadowsFileMaxBytes)
        return {};
    return namedShadowsDataFromFactoryDrawing(file.readAll());
}

void NamedShadowList::readNamedShadows()
{
    entries_ = PlistArray();
    const QString path = namedShadowsFileName();
    if (path.isEmpty())
        return;
    bool exists = false;
    const PlistValue stored = readNamedShadowsFile(path, &exists);
    if (stored.isArray()) {
        entries_ = stored.toArray();
        return;
    }
    const QByteArray factory = defaultNamedShadowsArrayData();
    if (factory.isEmpty())
        return;
    // The factory set is written only where it destroys nothing of the user's.
    if (!exists || keepCorruptNamedShadowsFile(path))
        (void)writeApplicationSupportFile(namedShadowLatin(kNamedShadowsFileName), factory);
    const PlistValue parsed = plistFromData(factory);
    if (parsed.isArray())
        entries_ = parsed.toArray();
}

bool NamedShadowList::saveNamedShadows(CLVError *error) const
{
    QString reason;
    const QByteArray bytes = plistToData(PlistValue(entries_), PlistFormat::Xml, &reason);
    if (bytes.isEmpty() || namedShadowsFileName().isEmpty())
        return setFirstError(error, fileSaveError());
    return writeApplicationSupportFile(namedShadowLatin(kNamedShadowsFileName), bytes, error);
}

QStringList NamedShadowList::currentArrowNames() const
{
    QStringList names;
    for (const PlistValue &entry : entries_) {
        const PlistValue &name = entry.isDictionary() ? entry.toDictionary().value(namedShadowLatin(kNamedShadowNameKey)) : PlistValue();
        if (name.isString())
            names.append(name.toString());
    }
    return names;
}

QString NamedShadowList::nameAt(Index index) const
{
    if (index < 0 || index >= entries_.count() || !entries_.at(index).isDictionary())
        return {};
    return entries_.at(index).toDictionary().value(namedShadowLatin(kNamedShadowNameKey)).toString();
}

std::shared_ptr<const CLVShadow> NamedShadowList::shadowAt(Index index) const
{
    if (index < 0 || index >= entries_.count() || !entries_.at(index).isDictionary())
        return nullptr;
    const PlistValue &shadow = entries_.at(index).toDictionary().value(namedShadowLatin(kNamedShadowShadowKey));
    if (!shadow.isDictionary())
        return nullptr;
    return std::make_shared<const CLVShadow>(shadow.toDictionary());
}

Index NamedShadowList::indexOfShadowMatching(const CLVShadow &shadow) const
{
    for (Index i = 0; i < entries_.count(); ++i) {
        const PlistValue &entry = entries_.at(i);
        if (!entry.isDictionary())
            continue;
        const PlistValue &stored = entry.toDictionary().value(namedShadowLatin(kNamedShadowShadowKey));
        if (stored.isDictionary() && shadow.shadowMatches(stored.toDictionary()))
            return i;
    }
    return kNotFound;
}

bool NamedShadowList::addShadowWithName(const CLVShadow &shadow, const QString &name, CLVError *error)
{
    PlistDictionary entry;
    entry.insert(namedShadowLatin(kNamedShadowNameKey), PlistValue::string(name));
    entry.insert(namedShadowLatin(kNamedShadowShadowKey), PlistValue(shadow.immutablePropertyList()));
    entries_.append(PlistValue(std::move(entry)));
    const bool saved = saveNamedShadows(error);
    if (saved)
        readNamedShadows();
    return saved;
}

bool NamedShadowList::removeShadowAt(Index index, CLVError *error)
{
    if (index < 0 || index >= entries_.count())
        return false;
    entries_.removeAt(index);
    const bool saved = saveNamedShadows(error);
    if (saved)
        readNamedShadows();
    return saved;
}

} // namespace velloran
