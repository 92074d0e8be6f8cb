/*
 * Reads a keyed archive by following numbered references through its object table. The data is
 * parsed and its top-level entries checked once, when the unarchiver is made; after that a caller
 * starts from an object under "$top" and goes from object to object, with lookups passing through
 * the same resolving step. What cannot be found comes back as a shared none value, so lookups can
 * be chained without null checks. Answers are references or pointers, so the unarchiver and the
 * object passed in must outlive them.
 */
#include "platform/KeyedUnarchiver.h"

namespace velloran {

namespace {

constexpr char16_t kKeyedObjectsKey[] = u"$objects";
constexpr char16_t kKeyedTopKey[] = u"$top";
constexpr char16_t kKeyedArchiverKey[] = u"$archiver";
constexpr char16_t kKeyedClassKey[] = u"$class";
constexpr char16_t kKeyedClassNameKey[] = u"$classname";
constexpr char16_t kKeyedClassesKey[] = u"$classes";
constexpr char16_t kKeyedNullObject[] = u"$null";
constexpr char16_t kKeyedReferenceKey[] = u"CF$UID";
constexpr char16_t kKeyedStringKey[] = u"NS.string";
constexpr char16_t kKeyedStringBytesKey[] = u"NS.bytes";
constexpr char16_t kKeyedDataKey[] = u"NS.data";
constexpr char16_t kKeyedMembersKey[] = u"NS.objects";
constexpr char16_t kKeyedKeysKey[] = u"NS.keys";

// One static value, since the lookups answer by reference and a local none would be gone on
// return.
const PlistValue &keyedNone()
{
    static const PlistValue none;
    return none;
}

} // namespace

std::optional<KeyedUnarchiver> KeyedUnarchiver::fromData(const QByteArray &data, QString *error)
{
    auto failure = [error](const QString &reason) {
        if (error)
            *error = reason;
        return std::optional<KeyedUnarchiver>();
    };
    // The parser's message goes to a local string first, as the caller may have passed no error
    // pointer.
    QString reason;
    const PlistValue root = plistFromArchiveData(data, nullptr, &reason);
    if (root.isNone())
        return failure(reason);
    const PlistDictionary &archive = root.toDictionary();
    const PlistValue &objects = archive.value(kKeyedObjectsKey);
    const PlistValue &top = archive.value(kKeyedTopKey);
    // The archiver's name has to be a string, but its text is not compared, and "$version" is not
    // looked at.
    if (!archive.value(kKeyedArchiverKey).isString() || !objects.isArray() || !top.isDictionary())
        return failure(QStringLiteral("The data is not a keyed archive."));
    KeyedUnarchiver unarchiver;
    unarchiver.objects_ = objects.toArray();
    unarchiver.top_ = top.toDictionary();
    return unarchiver;
}

std::optional<std::int64_t> KeyedUnarchiver::referenceNumber(const PlistValue &value)
{
    if (!value.isDictionary())
        return std::nullopt;
    const PlistDictionary &dictionary = value.toDictionary();
    const PlistValue &number = dictionary.value(kKeyedReferenceKey);
    // The count keeps an ordinary dictionary that happens to have a "CF$UID" key among others from
    // being taken for a reference.
    if (dictionary.count() != 1 || number.type() != PlistValue::Type::Integer)
        return std::nullopt;
    return number.toInteger();
}

const PlistValue &KeyedUnarchiver::resolve(const PlistValue &value) const
{
    const std::optional<std::int64_t> number = referenceNumber(value);
    // Values written inline pass through unchanged, so callers need not know which form they hold.
    if (!number)
        return value;
    // Compared before the cast to Index, so an oversized number cannot be narrowed into a valid
    // one. With five objects, 0 to 4 pass and 5 answers none.
    if (*number < 0 || *number >= objects_.count())
        return keyedNone();
    const PlistValue &object = objects_.at(Index(*number));
    // Matched by text, not by position: a "$null" string at any index reads as none.
    if (object.isString() && object.toString() == QStringView(kKeyedNullObject))
        return keyedNone();
    // An object is never itself a reference in a well-formed archive; refusing one here keeps
    // every answer a real object and every caller free of reference chains.
    return referenceNumber(object) ? keyedNone() : object;
}

const PlistValue &KeyedUnarchiver::topObject(QStringView key) const
{
    return resolve(top_.value(key));
}

const PlistValue &KeyedUnarchiver::decode(const PlistValue &object, QStringView key) const
{
    if (!object.isDictionary())
        return keyedNone();
    return resolve(object.toDictionary().value(key));
}

QStringList KeyedUnarchiver::classChain(const PlistValue &object) const
{
    const PlistValue &classRecord = decode(object, kKeyedClassKey);
    QStringList chain;
    const PlistValue &classes = classRecord.toDictionary().value(kKeyedClassesKey);
    for (const PlistValue &name : classes.toArray()) {
        if (name.isString())
            chain.append(name.toString());
    }
    const PlistValue &name = classRecord.toDictionary().value(kKeyedClassNameKey);
    // The single class name is a fallback for a record whose "$classes" gives no strings. The
    // chain then has one entry, so isKindOf matches that class but no superclass.
    if (chain.isEmpty() && name.isString())
        chain.append(name.toString());
    return chain;
}

bool KeyedUnarchiver::isKindOf(const PlistValue &object, QStringView className) const
{
    // Compares with each name of the chain, so an object whose chain is NSMutableString, NSString,
    // NSObject counts as an NSString.
    return classChain(object).contains(className);
}

std::optional<QString> KeyedUnarchiver::decodeString(const PlistValue &object) const
{
    if (object.isString())
        return object.toString();
    // An object that is no dictionary gives none from both lookups below and so ends at the empty
    // answer.
    const PlistValue &text = decode(object, kKeyedStringKey);
    if (text.isString())
        return text.toString();
    const PlistValue &bytes = decode(object, kKeyedStringBytesKey);
    if (bytes.type() == PlistValue::Type::Data)
        return QString::fromUtf8(bytes.toData());
    return std::nullopt;
}

std::optional<QByteArray> KeyedUnarchiver::decodeData(const PlistValue &object) const
{
    if (object.type() == PlistValue::Type::Data)
        return object.toData();
    const PlistValue &bytes = decode(object, kKeyedDataKey);
    if (bytes.type() == PlistValue::Type::Data)
        return bytes.toData();
    return std::nullopt;
}

std::optional<std::vector<const PlistValue *>> KeyedUnarchiver::decodeArray(const PlistValue &object) const
{
    // The member list itself is read without following a reference, so it has to stand inline in
    // the object.
    const PlistValue &members = object.toDictionary().value(kKeyedMembersKey);
    if (!members.isArray())
        return std::nullopt;
    std::vector<const PlistValue *> resolved;
    resolved.reserve(std::size_t(members.toArray().count()));
    for (const PlistValue &member : members.toArray())
        resolved.push_back(&resolve(member));
    return resolved;
}

std::optional<std::vector<std::pair<QString, const PlistValue *>>>
KeyedUnarchiver::decodeDictionary(const PlistValue &object) const
{
    const PlistValue &keys = object.toDictionary().value(kKeyedKeysKey);
    const PlistValue &values = object.toDictionary().value(kKeyedMembersKey);
    // Keys and values are paired by position, so three keys with two values are refused as a
    // whole.
    if (!keys.isArray() || !values.isArray() || keys.toArray().count() != values.toArray().count())
        return std::nullopt;
    std::vector<std::pair<QString, const PlistValue *>> entries;
    entries.reserve(std::size_t(keys.toArray().count()));
    for (Index i = 0; i < keys.toArray().count(); ++i) {
        const std::optional<QString> key = decodeString(resolve(keys.toArray().at(i)));
        // One key that is not a string drops the whole dictionary, not just its entry.
        if (!key)
            return std::nullopt;
        // Entries keep the archive's order, and a key that occurs twice is answered twice.
        entries.emplace_back(*key, &resolve(values.toArray().at(i)));
    }
    return entries;
}

} // namespace velloran
