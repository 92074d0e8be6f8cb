/*
 * Keeps the user's scales in one property-list file with no cache: each lookup reads and parses
 * the file again, and each change reads the whole list, edits it in memory and writes it back. The
 * reading's state steers the changes, since a missing file counts as an empty list while an
 * unreadable one stops them. Callers that need several answers pay for a file read each time.
 */
#include "model/layer/NamedScales.h"

#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/ApplicationSupportFiles.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace velloran {

namespace {

const QString kNamedScalesFileName = QStringLiteral("Scales.plist");

// Gives an empty string for an entry that is not a dictionary, so callers can walk a list with
// foreign entries in it.
QString namedScaleEntryName(const PlistValue &entry)
{
    return entry.isDictionary() ? entry.toDictionary().value(QString::fromLatin1(kNamedScaleNameKey)).toString() : QString();
}

CLVError namedScalesReadError(const QString &reason)
{
    return CLVError(CLVErrorCode::ApplicationSupportFile,
                    clvLocalizedString(QStringLiteral("The named scales file could not be read.")), reason);
}

bool writeNamedScales(const PlistArray &entries, CLVError *error)
{
    QString reason;
    const QByteArray bytes = plistToData(PlistValue(entries), PlistFormat::Xml, &reason);
    // Empty bytes count as a failed conversion, and returning here leaves the existing file
    // untouched.
    if (bytes.isEmpty())
        return setFirstError(error, namedScalesReadError(reason));
    return writeApplicationSupportFile(kNamedScalesFileName, bytes, error);
}

} // namespace

QString namedScalesFilePath()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + kNamedScalesFileName;
}

NamedScalesReading readNamedScales()
{
    NamedScalesReading reading;
    const QString path = namedScalesFilePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return reading;
    // Set ahead of the checks so that each early return below reports Unreadable; only a file that
    // passes them all becomes Read.
    reading.state = NamedScalesReading::State::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.error = namedScalesReadError(file.errorString());
        return reading;
    }
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kNamedScalesFileMaxBytes) {
        reading.error = namedScalesReadError(QStringLiteral("The file is too large."));
        return reading;
    }
    QString reason;
    const PlistValue stored = plistFromData(file.readAll(), nullptr, &reason);
    // Catches both data that does not parse and a valid property list whose root is something
    // else; an empty reason selects the message for the second case.
    if (!stored.isArray()) {
        reading.error = namedScalesReadError(reason.isEmpty() ? QStringLiteral("The file holds no list of scales.") : reason);
        return reading;
    }
    reading.state = NamedScalesReading::State::Read;
    reading.entries = stored.toArray();
    return reading;
}

QStringList namedScaleNames()
{
    const NamedScalesReading reading = readNamedScales();
    QStringList names;
    for (const PlistValue &entry : reading.entries) {
        const QString name = namedScaleEntryName(entry);
        if (!name.isEmpty())
            names.append(name);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that differ only in case can compare equal; the stable sort then keeps them in file
    // order. Duplicates stay in the list.
    std::stable_sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    return names;
}

std::optional<CLVScale> namedScale(const QString &name)
{
    for (const PlistValue &entry : readNamedScales().entries) {
        if (namedScaleEntryName(entry) == name) {
            CLVScale scale;
            scale.loadPropertyListRepresentation(entry.toDictionary());
            return scale;
        }
    }
    return std::nullopt;
}

std::optional<QString> namedScaleMatching(const CLVScale &scale)
{
    for (const PlistValue &entry : readNamedScales().entries) {
        if (!entry.isDictionary())
            continue;
        // A fresh scale for each entry, because loading leaves fields such as the units or
        // precision as they were when the dictionary lacks them; a reused one would carry values
        // over from the entry before.
        CLVScale saved;
        saved.loadPropertyListRepresentation(entry.toDictionary());
        if (saved.targetMatches(scale))
            return namedScaleEntryName(entry);
    }
    return std::nullopt;
}

bool saveNamedScale(const CLVScale &scale, const QString &name, CLVError *error)
{
    if (name.isEmpty())
        return true;
    NamedScalesReading reading = readNamedScales();
    // Replacing an unreadable file with this one entry would lose every scale the user saved.
    if (reading.state == NamedScalesReading::State::Unreadable)
        return setFirstError(error, reading.error);
    PlistDictionary entry = scale.propertyListRepresentation();
    // The name sits beside the scale's own keys, and loading a scale ignores it.
    entry.insert(QString::fromLatin1(kNamedScaleNameKey), PlistValue::string(name));
    reading.entries.append(PlistValue(std::move(entry)));
    return writeNamedScales(reading.entries, error);
}

bool removeNamedScale(const QString &name, CLVError *error)
{
    const NamedScalesReading reading = readNamedScales();
    if (reading.state == NamedScalesReading::State::Unreadable)
        return setFirstError(error, reading.error);
    const auto values = reading.entries.values();
    const auto found = std::find_if(values.begin(), values.end(), [&name](const PlistValue &entry) {
        return namedScaleEntryName(entry) == name;
    });
    if (found == values.end())
        return false;
    // The count includes nameless entries, so the file is deleted only when the match is all it
    // holds.
    if (reading.entries.count() == 1) {
        if (QFile::remove(namedScalesFilePath()))
            return true;
        return setFirstError(error, fileDeleteError());
    }
    PlistArray remaining = reading.entries;
    // The iterator's distance is the array index: a match on the third entry removes index 2, and
    // later entries of the same name stay.
    remaining.removeAt(Index(found - values.begin()));
    return writeNamedScales(remaining, error);
}

} // namespace velloran
