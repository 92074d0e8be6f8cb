/*
 * Converts the outline history between file bytes and a vector of shapes. Reading applies cheap
 * size limits, then a UTF-8 check, then the property list parse, and keeps the shapes that have an
 * outline. Writing puts the entries it is given into one array without filtering or trimming them,
 * so the depth limit takes effect on reading.
 */
#include "model/archive/ArrowShapeHistoryData.h"

#include "platform/PropertyList.h"

#include <QStringDecoder>

#include <algorithm>

namespace velloran {

namespace {

// Data this short holds no entry worth keeping.
constexpr qsizetype kHistoryMinimumBytes = 10;
constexpr qsizetype kHistoryMinimumCharacters = 20;

} // namespace

std::optional<std::vector<CLVArrowShape>> arrowShapeHistoryFromData(const QByteArray &data)
{
    if (data.size() <= kHistoryMinimumBytes || data.size() > kArrowShapeHistoryFileMaxBytes)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(data);
    if (decoder.hasError() || text.size() <= kHistoryMinimumCharacters)
        return std::nullopt;
    // The decoded text was needed for the checks alone; the parser works on the original bytes.
    const PlistValue root = plistFromData(data);
    if (!root.isArray() || root.toArray().isEmpty())
        return std::nullopt;
    std::vector<CLVArrowShape> entries;
    const PlistArray &array = root.toArray();
    for (const PlistValue &element : array) {
        if (!element.isDictionary())
            continue;
        CLVArrowShape shape = CLVArrowShape::fromPropertyList(element.toDictionary());
        // An entry without an outline would show nothing at its step.
        if (!shape.arrowShapePath().isEmpty())
            entries.push_back(std::move(shape));
    }
    if (entries.empty())
        return std::nullopt;
    // Only the newest entries fit the history.
    if (entries.size() > std::size_t(kArrowShapeHistoryDepth))
        entries.erase(entries.begin(), entries.end() - kArrowShapeHistoryDepth);
    // Skipped elements do not count towards the depth: of 20 elements with 2 unusable, 18 shapes
    // are left, the first 3 are erased and the last 15 stay in file order.
    return entries;
}

QByteArray arrowShapeHistoryData(const std::vector<CLVArrowShape> &entries)
{
    PlistArray array;
    array.reserve(Index(entries.size()));
    for (const CLVArrowShape &entry : entries)
        array.append(PlistValue(entry.propertyListRepresentation()));
    return plistToData(PlistValue(array), PlistFormat::Xml);
}

} // namespace velloran
