/*
 * Tests the kind of a JSON value and calls itself for array members and object values, so nesting
 * carries over.
 */
#include "api/ApiJsonPlist.h"

#include <QJsonArray>
#include <QJsonObject>

namespace velloran {

PlistValue apiPlistFromJson(const QJsonValue &value)
{
    if (value.isBool())
        return PlistValue::boolean(value.toBool());
    if (value.isDouble())
        return PlistValue::real(value.toDouble());
    if (value.isString())
        return PlistValue::string(value.toString());
    if (value.isArray()) {
        PlistArray array;
        for (const QJsonValue &member : value.toArray()) {
            // A skipped null closes the gap: [1, null, 2] becomes two reals, with 2 at index 1.
            if (!member.isNull())
                array.append(apiPlistFromJson(member));
        }
        return PlistValue(std::move(array));
    }
    if (value.isObject()) {
        PlistDictionary dictionary;
        const QJsonObject object = value.toObject();
        for (auto member = object.begin(); member != object.end(); ++member) {
            if (!member.value().isNull())
                dictionary.insert(member.key(), apiPlistFromJson(member.value()));
        }
        return PlistValue(std::move(dictionary));
    }
    // Null and undefined both end here, as an empty value rather than an error.
    return {};
}

} // namespace velloran
