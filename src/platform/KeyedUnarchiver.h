// The reader of keyed archives, the object-graph form in which the desktop frameworks the design
// was first drawn on archived objects (styled text among them) inside property lists. It reads
// over the property-list tree: "$objects" holds every object once, and values refer to one
// another by number. This class follows those references and knows the archived forms of the
// plain collections; what an object of another class means is up to its caller, which asks for
// an object's class before decoding it. A reference out of range, or to "$null", answers none.
#pragma once

#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace velloran {

class KeyedUnarchiver {
public:
    // The archive in data (binary or XML property list), or none with a message in *error when
    // the data is no property list or not a keyed archive.
    [[nodiscard]] static std::optional<KeyedUnarchiver> fromData(const QByteArray &data, QString *error = nullptr);

    // The object under a key of "$top" ("root" for a single archived object).
    [[nodiscard]] const PlistValue &topObject(QStringView key) const;
    // A reference followed to its object; any other value answers itself.
    [[nodiscard]] const PlistValue &resolve(const PlistValue &value) const;
    // An object's value for a key, its reference followed.
    [[nodiscard]] const PlistValue &decode(const PlistValue &object, QStringView key) const;

    // The object's class and its superclasses, most derived first; empty when it names none.
    [[nodiscard]] QStringList classChain(const PlistValue &object) const;
    [[nodiscard]] bool isKindOf(const PlistValue &object, QStringView className) const;

    // The archived forms of the plain classes: a string (plain, or "NS.string" / UTF-8
    // "NS.bytes" of a mutable one), data (plain, or "NS.data"), and the members of an array or
    // the entries of a dictionary with their references followed. Each answers none for an
    // object of another form.
    [[nodiscard]] std::optional<QString> decodeString(const PlistValue &object) const;
    [[nodiscard]] std::optional<QByteArray> decodeData(const PlistValue &object) const;
    [[nodiscard]] std::optional<std::vector<const PlistValue *>> decodeArray(const PlistValue &object) const;
    [[nodiscard]] std::optional<std::vector<std::pair<QString, const PlistValue *>>>
    decodeDictionary(const PlistValue &object) const;

private:
    KeyedUnarchiver() = default;
    // The number a reference holds, or none for a value that is no reference.
    [[nodiscard]] static std::optional<std::int64_t> referenceNumber(const PlistValue &value);

    PlistArray objects_;
    PlistDictionary top_;
};

} // namespace velloran
