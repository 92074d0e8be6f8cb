/*
 * Answers colour names from a property list in the application's resources. The first lookup or
 * listing parses the file into a table that both public functions then share for the rest of the
 * run. A missing, oversized or unopenable file leaves the table empty, while a malformed entry is
 * dropped alone.
 */
#include "model/hosts/GroupDrawingHosts.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <cmath>

namespace velloran {

namespace {

constexpr char kNamedColorsResource[] = "CLVNamedColors";
// A colour table is a handful of entries; anything far larger is not ours.
constexpr qint64 kNamedColorsMaximumBytes = 1 << 20;

// "r g b" or "r g b a", each a number from 0 to 1 written with a point.
std::optional<GraphicsColor> namedColorFromText(const QString &text)
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3 && parts.size() != 4)
        return std::nullopt;
    // Alpha stays 1 when three numbers are given: "1 0.5 0" becomes (1, 0.5, 0, 1).
    double values[4] = {0, 0, 0, 1};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const double value = parts[i].toDouble(&ok);
        // NaN would pass both range comparisons, so finiteness is tested separately.
        if (!ok || !std::isfinite(value) || value < 0 || value > 1)
            return std::nullopt;
        values[i] = value;
    }
    return GraphicsColor{values[0], values[1], values[2], values[3]};
}

QHash<QString, GraphicsColor> readNamedColorTable()
{
    QHash<QString, GraphicsColor> table;
    QFile file(Bundle::main().pathForResource(QString::fromLatin1(kNamedColorsResource), QStringLiteral("plist")));
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (file.fileName().isEmpty() || file.size() > kNamedColorsMaximumBytes || !file.open(QIODevice::ReadOnly))
        return table;
    const PlistValue root = plistFromData(file.readAll());
    const PlistDictionary entries = root.toDictionary();
    for (const PlistDictionary::Entry &entry : entries) {
        if (std::optional<GraphicsColor> color = namedColorFromText(entry.second.toString()))
            table.insert(entry.first, *color);
    }
    return table;
}

const QHash<QString, GraphicsColor> &namedColorTable()
{
    // Built once, on first use; an empty result is kept too, so a failed read is not retried.
    static const QHash<QString, GraphicsColor> table = readNamedColorTable();
    return table;
}

} // namespace

QStringList appNamedColorNames()
{
    QStringList names = namedColorTable().keys();
    names.sort();
    return names;
}

std::optional<GraphicsColor> appNamedColor(QStringView name)
{
    const QHash<QString, GraphicsColor> &table = namedColorTable();
    const auto found = table.constFind(name.toString());
    return found != table.constEnd() ? std::optional(*found) : std::nullopt;
}

} // namespace velloran
