/*
 * Reads one number or one point from a property list and answers nothing unless the result is
 * finite, so a caller can keep the value it has.
 */
#include "model/shapes/arcs/ArcShapeKeys.h"

#include "foundation/GeometryDictionaries.h"

#include <cmath>

namespace velloran {

std::optional<double> arcShapeNumber(const PlistDictionary &propertyList, const char *key)
{
    const PlistValue &value = propertyList.value(QString::fromLatin1(key));
    if (value.isNone())
        return std::nullopt;
    const double number = plistDoubleValue(value);
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<Point> arcShapePoint(const PlistDictionary &propertyList, const char *key)
{
    const PlistValue &value = propertyList.value(QString::fromLatin1(key));
    // A missing key ends here too, since its none value is not a string.
    if (!value.isString())
        return std::nullopt;
    const Point p = pointFromString(value.toString());
    if (!isFinitePoint(p))
        return std::nullopt;
    return p;
}

} // namespace velloran
