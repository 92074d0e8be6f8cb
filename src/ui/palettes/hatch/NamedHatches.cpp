#include "ui/palettes/hatch/NamedHatches.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/NSRUnarchiver.h"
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

constexpr char kNamedHatchTextAreaClassName[] = "CLVTextArea";
constexpr char kNamedHatchLayersListKey[] = "CLVLayersList";
constexpr char kNamedHatchLayerNameKey[] = "LayerName";
constexpr char kNamedHatchGraphicsListKey[] = "GraphicsList";
constexpr char kNamedHatchArchiveStoreKey[] = "ArchiveMatchStore";
constexpr char kNamedHatchFactoryLayerName[] = "Paper";

QString namedHatchLatin(const char *text)
{
    return QString::fromLatin1(text);
}

// The entry of one factory group: exactly a text area and a Bezier graphic, in either order.
std::optional<PlistDictionary> namedHatchEntryOfGroup(const CLVGraphic &graphic)
{
    if (graphic.graphicType() != namedHatchLatin(kCLVGroupClassName))
        return std::nullopt;
    const auto &members = static_cast<const CLVGroup &>(graphic).groupArray();
    if (members.size() != 2)
        return std::nullopt;
    const CLVGraphic *text = nullptr;
    const CLVGraphic *bezier = nullptr;
    for (const auto &member : members) {
        if (!member)
            return std::nullopt;
        if (member->isKindOfClassNamed(kNamedHatchTextAreaClassName))
            text = member.get();
        else if (member->isKindOfClassNamed(kCLVBezierClassName))
            bezier = member.get();
    }
    if (!text || !bezier)
        return std::nullopt;
    PlistDictionary entry;
    entry.insert(namedHatchLatin(kNamedHatchNameKey), PlistValue::string(text->clvContents()));
    if (bezier->graphicHatch())
        entry.insert(namedHatchLatin(kNamedHatchHatchKey), PlistValue(bezier->graphicHatch()->immutablePropertyList()));
    return entry;
}

} // namespace

QString namedHatchesFileName()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + namedHatchLatin(kNamedHatchesFileName);
}

QByteArray namedHatchesDataFromFactoryDrawing(const QByteArray &drawing)
{
    // The legacy reader's entry hands a binary property list on to the property-list reader.
    const NSRValue root = NSRUnarchiver::unarchiveObjectWithData(drawing);
    if (root.type() != NSRValue::Type::PropertyList || !root.toPropertyList().isDictionary())
        return {};
    const PlistDictionary &document = root.toPropertyList().toDictionary();
    const PlistValue &layers = document.value(namedHatchLatin(kNamedHatchLayersListKey));
    if (!layers.isArray() || layers.toArray().count() == 0)
        return {};
    std::optional<CLVArchiveStore> store;
    if (const PlistValue &stored = document.value(namedHatchLatin(kNamedHatchArchiveStoreKey)); stored.isDictionary()) {
        store.emplace();
        store->loadPropertyListRepresentation(stored.toDictionary());
    }
    PlistArray entries;
    for (const PlistValue &layer : layers.toArray()) {
        if (!layer.isDictionary()
            || layer.toDictionary().value(namedHatchLatin(kNamedHatchLayerNameKey)).toString()
                   != namedHatchLatin(kNamedHatchFactoryLayerName))
            continue;
        for (const PlistValue &graphicEntry : layer.toDictionary().value(namedHatchLatin(kNamedHatchGraphicsListKey)).toArray()) {
            const auto graphic = CLVGraphic::graphicWithPropertyListRepresentation(graphicEntry, store ? &*store : nullptr, nullptr);
            if (!graphic)
                continue;
            if (auto entry = namedHatchEntryOfGroup(*graphic))
                entries.append(PlistValue(std::move(*entry)));
        }
        break;
    }
    if (entries.count() == 0)
        return {};
    return plistToData(PlistValue(entries), PlistFormat::Xml);
}

QByteArray defaultNamedHatchesArrayData()
{
    const QString path = Bundle::main().pathForResource(namedHatchLatin(kNamedHatchesFactoryResource),
                                                        namedHatchLatin(kNamedHatchesFactoryResourceType));
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kNamedHatchesFileMaxBytes)
        return {};
    return namedHatchesDataFromFactoryDrawing(file.readAll());
}

void NamedHatchList::makeHatches()
{
    hatches_.clear();
    for (const PlistValue &entry : entries_) {
        const PlistValue &hatch = entry.isDictionary() ? entry.toDictionary().value(namedHatchLatin(kNamedHatchHatchKey)) : PlistValue();
        hatches_.push_back(hatch.isDictionary() ? std::make_shared<const CLVHatch>(hatch.toDictionary())
                                                : CLVHatch::sharedDefaultDefault());
    }
}

void NamedHatchList::readNamedHatches()
{
    entries_ = PlistArray();
    hatches_.clear();
    const QString path = namedHatchesFileName();
    if (path.isEmpty())
        return;
    QByteArray data;
    if (!QFileInfo::exists(path)) {
        data = defaultNamedHatchesArrayData();
        if (data.isEmpty())
            return;
        (void)writeApplicationSupportFile(namedHatchLatin(kNamedHatchesFileName), data);
    } else {
        QFile file(path);
        // A file larger than any list reads as unreadable rather than filling memory.
        if (!file.open(QIODevice::ReadOnly) || file.size() > kNamedHatchesFileMaxBytes)
            return;
        data = file.readAll();
    }
    const PlistValue parsed = plistFromData(data);
    if (!parsed.isArray())
        return;
    entries_ = parsed.toArray();
    makeHatches();
}

bool NamedHatchList::saveNamedHatches(CLVError *error) const
{
    if (entries_.count() == 0 || namedHatchesFileName().isEmpty())
        return setFirstError(error, fileSaveError());
    const QByteArray bytes = plistToData(PlistValue(entries_), PlistFormat::Xml);
    if (bytes.isEmpty())
        return setFirstError(error, fileSaveError());
    return writeApplicationSupportFile(namedHatchLatin(kNamedHatchesFileName), bytes, error);
}

QStringList NamedHatchList::currentArrowNames() const
{
    QStringList names;
    for (const PlistValue &entry : entries_) {
        const PlistValue &name = entry.isDictionary() ? entry.toDictionary().value(namedHatchLatin(kNamedHatchNameKey)) : PlistValue();
        if (name.isString())
            names.append(name.toString());
    }
    return names;
}

QString NamedHatchList::nameAt(Index index) const
{
    if (index < 0 || index >= entries_.count() || !entries_.at(index).isDictionary())
        return {};
    return entries_.at(index).toDictionary().value(namedHatchLatin(kNamedHatchNameKey)).toString();
}

Index NamedHatchList::indexOfHatchMatching(const CLVHatch &hatch) const
{
    for (std::size_t i = 0; i < hatches_.size(); ++i) {
        if (hatch.matchesHatch(*hatches_[i]))
            return Index(i);
    }
    return -1;
}

bool NamedHatchList::addHatchWithName(const CLVHatch &hatch, const QString &name, CLVError *error)
{
    PlistDictionary entry;
    entry.insert(namedHatchLatin(kNamedHatchNameKey), PlistValue::string(name));
    entry.insert(namedHatchLatin(kNamedHatchHatchKey), PlistValue(hatch.immutablePropertyList()));
    entries_.append(PlistValue(std::move(entry)));
    makeHatches();
    const bool saved = saveNamedHatches(error);
    if (saved)
        readNamedHatches();
    return saved;
}

bool NamedHatchList::removeHatchAt(Index index, CLVError *error)
{
    if (index < 0 || index >= entries_.count())
        return false;
    entries_.removeAt(index);
    makeHatches();
    const bool saved = saveNamedHatches(error);
    if (saved)
        readNamedHatches();
    return saved;
}

} // namespace velloran
