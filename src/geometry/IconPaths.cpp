/*
 * Looks up an icon's outline by name in a property list from the bundle and appends it to a path.
 * The list is read once into a table shared by the whole process and guarded by a mutex. The
 * lookup by name alone takes the table from there and hands it to the overload that works on a
 * given table. That one turns a points list into a closed polygon, or else passes SVG path data to
 * the path parser.
 */
#include "geometry/IconPaths.h"

#include "foundation/ErrorCatalogue.h"
#include "foundation/SvgPathData.h"
#include "geometry/PathText.h"
#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include <QFile>

#include <charconv>
#include <mutex>
#include <optional>
#include <vector>

namespace velloran {

namespace {

// The table is kept once read; a failed read leaves it empty so that the next use tries again.
struct IconPathTable {
    // Held for both the first read and every later access to `table`, so two threads cannot load
    // it at once.
    std::mutex mutex;
    std::optional<PlistDictionary> table;
};

IconPathTable &iconPathTable()
{
    static IconPathTable shared;
    return shared;
}

// A missing resource, an unreadable file and a root that is not a dictionary all give nullopt,
// which the caller keeps as "not loaded yet".
std::optional<PlistDictionary> iconPathTableFromBundle()
{
    const QString file = Bundle::main().pathForResource(QString::fromLatin1(kIconPathsResourceName),
                                                        QString::fromLatin1(kIconPathsResourceType));
    if (file.isEmpty())
        return std::nullopt;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return std::nullopt;
    const PlistValue value = plistFromData(input.readAll());
    if (!value.isDictionary())
        return std::nullopt;
    return value.toDictionary();
}

bool iconPathSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// The plain points lists the icon outlines use: numbers separated by white space and commas,
// paired as x and y.
bool iconPathReadPoints(const QString &text, std::vector<Point> &points, CLVError *error)
{
    // The bytes must outlive the loop, because `cursor` and `end` point into them.
    const QByteArray bytes = text.toUtf8();
    const char *cursor = bytes.constData();
    const char *const end = cursor + bytes.size();
    std::vector<double> numbers;
    while (cursor < end) {
        // Runs of separators count as one, so "1, 2" and "1,,2" both read as 1 and 2.
        if (iconPathSeparator(*cursor)) {
            ++cursor;
            continue;
        }
        // from_chars takes no leading plus sign.
        const char *start = *cursor == '+' ? cursor + 1 : cursor;
        double value = 0;
        const auto [next, status] = std::from_chars(start, end, value);
        // A number must be followed by a separator or the end of the text: "10 5" is two numbers,
        // while "10-5" and "10px" are errors.
        if (status != std::errc() || (next < end && !iconPathSeparator(*next)))
            return setSVGPointsCharacterError(error);
        numbers.push_back(value);
        cursor = next;
    }
    if (numbers.size() % 2 != 0)
        return setSVGPointsOddCountError(error);
    // Points are added only after the whole text has passed, so a faulty list leaves `points` as
    // it was.
    for (std::size_t i = 0; i < numbers.size(); i += 2)
        points.push_back({numbers[i], numbers[i + 1]});
    return true;
}

} // namespace

// A points text long enough to count decides the result: if it fails to parse, the path data is
// not tried. A missing entry returns false without setting *error.
bool loadIconPath(const PlistDictionary &table, const QString &iconName, BezierPath &path, CLVError *error)
{
    const PlistValue &entry = table.value(iconName);
    if (!entry.isDictionary())
        return false;
    const QString pointsText = entry.toDictionary().value(QString::fromLatin1(kIconPathPointsKey)).toString();
    if (pointsText.size() > kIconPathMinTextLength) {
        std::vector<Point> points;
        if (!iconPathReadPoints(pointsText, points, error))
            return false;
        // The polygon is built apart and appended when complete, so a faulty points list adds
        // nothing to the caller's path.
        BezierPath polygon;
        svgClosedLoadPoints(polygon, points);
        path.appendPath(polygon);
        return true;
    }
    const QString data = entry.toDictionary().value(QString::fromLatin1(kIconPathDataKey)).toString();
    if (data.size() > kIconPathMinTextLength) {
        QByteArray scratch;
        std::uint64_t flags = 0;
        return parseSVGPathData(data, path, scratch, flags, error, 1.0);
    }
    return false;
}

bool loadIconPath(const QString &iconName, BezierPath &path, CLVError *error)
{
    IconPathTable &shared = iconPathTable();
    PlistDictionary table;
    {
        const std::lock_guard lock(shared.mutex);
        if (!shared.table)
            shared.table = iconPathTableFromBundle();
        if (!shared.table)
            return false;
        // Taking the table out under the lock lets the parsing below run without holding it.
        table = *shared.table;
    }
    return loadIconPath(table, iconName, path, error);
}

} // namespace velloran
