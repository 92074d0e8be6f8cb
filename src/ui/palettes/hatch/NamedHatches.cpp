/*
 * Loads the named hatches from the user's file, or from the factory drawing when that file does
 * not exist, and finds a hatch among them. The factory drawing is first converted to the same XML
 * array the file holds, so both sources go through one parse. The raw entries and the hatches
 * built from them run in parallel, index for index, so whatever replaces the entries must rebuild
 * the hatches too.
 */
#include "ui/palettes/hatch/NamedHatches.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/NSRUnarchiver.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/graphic/CLVGraphic.h"
#include "ui/palettes/named/NamedAttributeLists.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace velloran {

namespace {

QString namedHatchLatin(const char *text)
{
    return QString::fromLatin1(text);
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
    if (root.type() != NSRValue::Type::PropertyList)
        return {};
    const PlistArray entries = factoryDrawingEntries(root.toPropertyList(), [](const CLVGraphic &nameText, const CLVGraphic &bezier) {
        PlistDictionary entry;
        entry.insert(namedHatchLatin(kNamedHatchNameKey), PlistValue::string(nameText.clvContents()));
        // A graphic without a hatch still yields a named entry, only without the hatch key;
        // makeHatches then gives that entry the default hatch.
        if (bezier.graphicHatch())
            entry.insert(namedHatchLatin(kNamedHatchHatchKey), PlistValue(bezier.graphicHatch()->immutablePropertyList()));
        return std::optional<PlistDictionary>(std::move(entry));
    });
    if (entries.count() == 0)
        return {};
    return plistToData(PlistValue(entries), PlistFormat::Xml);
}

QByteArray defaultNamedHatchesArrayData()
{
    const QByteArray drawing = readFactoryResource(kNamedHatchesFactoryResource, kNamedHatchesFactoryResourceType,
                                                   kNamedHatchesFileMaxBytes);
    return drawing.isEmpty() ? QByteArray() : namedHatchesDataFromFactoryDrawing(drawing);
}

void NamedHatchList::makeHatches()
{
    // Each entry adds exactly one hatch, even when it is no dictionary or its hatch is none,
    // because skipping one would shift every later index against the entries.
    hatches_.clear();
    for (const PlistValue &entry : entries_) {
        const PlistValue &hatch = entry.isDictionary() ? entry.toDictionary().value(namedHatchLatin(kNamedHatchHatchKey)) : PlistValue();
        hatches_.push_back(hatch.isDictionary() ? std::make_shared<const CLVHatch>(hatch.toDictionary())
                                                : CLVHatch::sharedDefaultDefault());
    }
}

void NamedHatchList::readNamedHatches()
{
    // Emptied before anything can fail, so each early return below leaves an empty list instead of
    // the previous one.
    entries_ = PlistArray();
    hatches_.clear();
    const QString path = namedHatchesFileName();
    if (path.isEmpty())
        return;
    QByteArray data;
    if (!QFileInfo::exists(path)) {
        // The factory data is also parsed below, whatever the write returns, so the list is filled
        // even when the file could not be created.
        data = defaultNamedHatchesArrayData();
        if (data.isEmpty())
            return;
        (void)writeApplicationSupportFile(namedHatchLatin(kNamedHatchesFileName), data);
    } else {
        // A file larger than any list (or no regular file) reads as unreadable rather than
        // filling memory or waiting.
        std::optional<QByteArray> read = readRegularFile(path, std::uint64_t(kNamedHatchesFileMaxBytes), nullptr);
        if (!read)
            return;
        data = std::move(*read);
    }
    const PlistValue parsed = plistFromData(data);
    if (!parsed.isArray())
        return;
    entries_ = parsed.toArray();
    makeHatches();
}

// Entries with equal hatches are told apart only by order: the lowest index is returned.
Index NamedHatchList::indexOfHatchMatching(const CLVHatch &hatch) const
{
    for (std::size_t i = 0; i < hatches_.size(); ++i) {
        if (hatch.matchesHatch(*hatches_[i]))
            return Index(i);
    }
    return -1;
}

} // namespace velloran
