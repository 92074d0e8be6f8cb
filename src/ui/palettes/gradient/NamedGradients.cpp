/*
 * Loads the named gradients into a list of property-list entries and a matching list of fills.
 * Reading starts with an empty list, then takes the user's file or, if there is none or it had to
 * be set aside, the factory drawing turned into the same array form. Both sources pass through
 * takeEntries, which drops unusable entries and keeps the two lists in step.
 */
#include "ui/palettes/gradient/NamedGradients.h"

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

QString namedGradientLatin(const char *text)
{
    return QString::fromLatin1(text);
}

// A usable entry: a dictionary with a text name and a gradient dictionary.
bool isNamedGradientEntry(const PlistValue &entry)
{
    if (!entry.isDictionary())
        return false;
    const PlistDictionary &dictionary = entry.toDictionary();
    return dictionary.value(namedGradientLatin(kNamedGradientNameKey)).isString()
           && dictionary.value(namedGradientLatin(kNamedGradientGradientKey)).isDictionary();
}

} // namespace

QString namedGradientsFileName()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + namedGradientLatin(kNamedGradientsFileName);
}

QByteArray namedGradientsDataFromFactoryDrawing(const QByteArray &drawing)
{
    const PlistArray entries = factoryDrawingEntries(plistFromData(drawing), [](const CLVGraphic &nameText, const CLVGraphic &bezier) {
        const std::shared_ptr<const CLVGradientFill> &fill = bezier.gradientFill();
        // A group whose graphic has no gradient fill yields no entry; the groups after it are
        // still looked at.
        if (!fill)
            return std::optional<PlistDictionary>();
        PlistDictionary entry;
        entry.insert(namedGradientLatin(kNamedGradientNameKey), PlistValue::string(nameText.clvContents()));
        entry.insert(namedGradientLatin(kNamedGradientGradientKey), PlistValue(fill->immutablePropertyList()));
        return std::optional<PlistDictionary>(std::move(entry));
    });
    // Returns no data rather than an empty array, so that readNamedGradients stops before it
    // writes a file.
    if (entries.count() == 0)
        return {};
    return plistToData(PlistValue(entries), PlistFormat::Xml);
}

QByteArray defaultNamedGradientsArrayData()
{
    const QByteArray drawing = readFactoryResource(kNamedGradientsFactoryResource, kNamedGradientsFactoryResourceType,
                                                   kNamedGradientsFileMaxBytes);
    return drawing.isEmpty() ? QByteArray() : namedGradientsDataFromFactoryDrawing(drawing);
}

// Entries and fills share their indexes. Of three entries whose second has no name, the third is
// kept at index 1 in both lists, so an index found among the fills also names the right entry.
void NamedGradientList::takeEntries(const PlistArray &entries)
{
    PlistArray kept;
    gradients_.clear();
    for (const PlistValue &entry : entries) {
        if (!isNamedGradientEntry(entry))
            continue;
        kept.append(entry);
        gradients_.push_back(std::make_shared<const CLVGradientFill>(
            entry.toDictionary().value(namedGradientLatin(kNamedGradientGradientKey)).toDictionary()));
    }
    takeListEntries(kept);
}

void NamedGradientList::readNamedGradients(CLVError *error)
{
    // Emptied first, so each early return below leaves an empty list and not the one from an
    // earlier reading.
    takeEntries(PlistArray());
    const QString path = namedGradientsFileName();
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path)) {
        // A file larger than any list (or no regular file) is not read; it stays as it is.
        const std::optional<QByteArray> data = readRegularFile(path, std::uint64_t(kNamedGradientsFileMaxBytes), nullptr);
        if (!data)
            return;
        const PlistValue parsed = plistFromData(*data);
        // Data that parses to something other than an array, such as a dictionary, is set aside as
        // well.
        if (parsed.isArray()) {
            takeEntries(parsed.toArray());
            return;
        }
        // When the file cannot be moved away, reading stops here: going on would write the factory
        // set over the user's file.
        if (!setNamedListFileAside(path, kNamedGradientsSetAsideSuffix)) {
            setFirstError(error, CLVError(CLVErrorCode::ApplicationSupportFile,
                                          QStringLiteral("The named gradients file %1 cannot be read.").arg(path)));
            return;
        }
        setFirstError(error, CLVError(CLVErrorCode::ApplicationSupportFile,
                                      QStringLiteral("The named gradients file could not be read; it was kept as %1.")
                                          .arg(path + namedGradientLatin(kNamedGradientsSetAsideSuffix))));
    }
    const QByteArray data = defaultNamedGradientsArrayData();
    if (data.isEmpty())
        return;
    (void)writeApplicationSupportFile(namedGradientLatin(kNamedGradientsFileName), data);
    // The list is taken from the data in memory, so the factory gradients are offered even if
    // writing the file failed.
    const PlistValue parsed = plistFromData(data);
    if (parsed.isArray())
        takeEntries(parsed.toArray());
}

// With duplicate gradients the lowest index is returned.
Index NamedGradientList::indexOfGradientMatching(const CLVGradientFill &fill) const
{
    for (std::size_t i = 0; i < gradients_.size(); ++i) {
        if (fill.targetMatches(*gradients_[i]))
            return Index(i);
    }
    return -1;
}

} // namespace velloran
