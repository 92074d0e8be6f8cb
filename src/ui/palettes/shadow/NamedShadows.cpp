/*
 * Loads the list of named shadows and looks shadows up in it. The user's file is used when it
 * holds an array; otherwise the list is taken from a factory drawing, whose text and bezier pairs
 * become name and shadow entries. Entries stay property lists in entries_, and a shadow object is
 * built only when one is asked for. The lookups return nothing until readNamedShadows() or an
 * addition has filled the list.
 */
#include "ui/palettes/shadow/NamedShadows.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/graphic/CLVGraphic.h"
#include "ui/palettes/named/NamedAttributeLists.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace velloran {

namespace {

QString namedShadowLatin(const char *text)
{
    return QString::fromLatin1(text);
}

PlistValue readNamedShadowsFile(const QString &path, bool *exists)
{
    *exists = QFileInfo::exists(path);
    // Existence is reported apart from the contents, so the caller can tell a missing file from
    // one that is there but could not be read or parsed.
    if (!*exists)
        return {};
    const std::optional<QByteArray> data = readRegularFile(path, std::uint64_t(kNamedShadowsFileMaxBytes), nullptr);
    return data ? plistFromData(*data) : PlistValue();
}

} // namespace

QString namedShadowsFileName()
{
    const QString folder = applicationSupportFolderPath();
    // An empty folder path gives an empty name; joining it would point at the root directory.
    return folder.isEmpty() ? QString() : folder + u'/' + namedShadowLatin(kNamedShadowsFileName);
}

QByteArray namedShadowsDataFromFactoryDrawing(const QByteArray &drawing)
{
    // A pair whose bezier has no shadow yields no entry, so a name is never stored without its
    // shadow.
    const PlistArray entries = factoryDrawingEntries(plistFromData(drawing), [](const CLVGraphic &nameText, const CLVGraphic &bezier) {
        if (!bezier.graphicShadow())
            return std::optional<PlistDictionary>();
        PlistDictionary entry;
        entry.insert(namedShadowLatin(kNamedShadowShadowKey), PlistValue(bezier.graphicShadow()->immutablePropertyList()));
        entry.insert(namedShadowLatin(kNamedShadowNameKey), PlistValue::string(nameText.clvContents()));
        return std::optional<PlistDictionary>(std::move(entry));
    });
    // No entries gives empty data, which readNamedShadows() takes as having no factory set, and so
    // it writes no file.
    if (entries.count() == 0)
        return {};
    return plistToData(PlistValue(entries), PlistFormat::Xml);
}

QByteArray defaultNamedShadowsArrayData()
{
    const QByteArray drawing = readFactoryResource(kNamedShadowsFactoryResource, kNamedShadowsFactoryResourceType,
                                                   kNamedShadowsFileMaxBytes);
    return drawing.isEmpty() ? QByteArray() : namedShadowsDataFromFactoryDrawing(drawing);
}

void NamedShadowList::readNamedShadows()
{
    // Cleared first, so each early return leaves an empty list and not the entries of an earlier
    // read.
    entries_ = PlistArray();
    const QString path = namedShadowsFileName();
    if (path.isEmpty())
        return;
    bool exists = false;
    const PlistValue stored = readNamedShadowsFile(path, &exists);
    // An empty array counts as well: a user who removed every shadow does not get the factory set
    // back.
    if (stored.isArray()) {
        entries_ = stored.toArray();
        return;
    }
    const QByteArray factory = defaultNamedShadowsArrayData();
    if (factory.isEmpty())
        return;
    // The factory set is written only where it destroys nothing of the user's.
    if (!exists || setNamedListFileAside(path, kNamedShadowsCorruptSuffix))
        (void)writeApplicationSupportFile(namedShadowLatin(kNamedShadowsFileName), factory);
    // Filled from the factory data in memory, so the shadows are available even if the file was
    // not written.
    const PlistValue parsed = plistFromData(factory);
    if (parsed.isArray())
        entries_ = parsed.toArray();
}

std::shared_ptr<const CLVShadow> NamedShadowList::shadowAt(Index index) const
{
    // Menu tags come here unchecked, so an index out of range or a malformed entry gives null.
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
        // The result is a position in entries_, with malformed entries counted, so it can be
        // passed to shadowAt(). Among duplicates the first match wins.
        const PlistValue &stored = entry.toDictionary().value(namedShadowLatin(kNamedShadowShadowKey));
        if (stored.isDictionary() && shadow.shadowMatches(stored.toDictionary()))
            return i;
    }
    return kNotFound;
}

} // namespace velloran
