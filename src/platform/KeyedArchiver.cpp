/*
 * Flattens a property-list tree into the numbered object table of a keyed archive and writes it as
 * XML. The encoder walks the tree depth first, appends values to one table and answers their
 * indexes, so that containers hold number references in place of their members. Equal strings or
 * numbers get entries of their own, while class records are shared. The table is wrapped with the
 * root's number last, once the whole tree is in it.
 */
#include "platform/KeyedArchiver.h"

#include <QHash>

namespace velloran {

namespace {

constexpr char kArchiverName[] = "NSKeyedArchiver";
constexpr std::int64_t kArchiveVersion = 100000;
// Seconds from the Unix epoch to 1 January 2001, the reference date of archived dates.
constexpr double kArchiveDateEpochOffset = 978307200.0;

PlistValue archiveReference(Index number)
{
    PlistDictionary reference;
    reference.insert(QStringLiteral("CF$UID"), PlistValue::integer(number));
    return PlistValue(std::move(reference));
}

class KeyedArchiveWriter {
public:
    // Takes index 0 for "$null", the number encode answers for a value of none. Real objects
    // therefore start at 1.
    KeyedArchiveWriter() { objects_.append(PlistValue::string(QStringLiteral("$null"))); }

    // The number of the value's object, written now.
    Index encode(const PlistValue &value)
    {
        switch (value.type()) {
        case PlistValue::Type::None:
            return 0;
        case PlistValue::Type::Array:
            return encodeArray(value.toArray());
        case PlistValue::Type::Dictionary:
            return encodeDictionary(value.toDictionary());
        case PlistValue::Type::Date: {
            PlistDictionary date;
            // Milliseconds become seconds, then move to the 2001 reference date: 978307201500 ms
            // is 978307201.5 s, stored as 1.5.
            date.insert(QStringLiteral("NS.time"),
                        PlistValue::real(double(value.toDate().toMSecsSinceEpoch()) / 1000.0 - kArchiveDateEpochOffset));
            // The first date puts its class record in the table ahead of itself. References go by
            // number, so that order does not matter to a reader.
            date.insert(QStringLiteral("$class"), archiveReference(classNumber(QStringLiteral("NSDate"))));
            return append(PlistValue(std::move(date)));
        }
        default:
            return append(value);
        }
    }

    [[nodiscard]] QByteArray archive(Index root)
    {
        PlistDictionary top;
        top.insert(QStringLiteral("root"), archiveReference(root));
        PlistDictionary archive;
        archive.insert(QStringLiteral("$archiver"), PlistValue::string(QString::fromLatin1(kArchiverName)));
        // Copies the table as it stands, so anything encoded after this call would be absent from
        // the archive.
        archive.insert(QStringLiteral("$objects"), PlistValue(objects_));
        archive.insert(QStringLiteral("$top"), PlistValue(std::move(top)));
        archive.insert(QStringLiteral("$version"), PlistValue::integer(kArchiveVersion));
        return plistToData(PlistValue(std::move(archive)), PlistFormat::Xml);
    }

private:
    Index append(PlistValue object)
    {
        objects_.append(std::move(object));
        return objects_.count() - 1;
    }

    // A collection takes its number before its members, as the frameworks number them.
    Index encodeArray(const PlistArray &array)
    {
        // An empty placeholder holds the number while the members are appended behind it; the
        // finished object replaces it at the end. For a root array of "a" and "b" the array is 1,
        // "a" is 2, "b" is 3 and the class record 4, and NS.objects refers to 2 and 3.
        const Index number = append(PlistValue());
        PlistArray members;
        members.reserve(array.count());
        for (const PlistValue &member : array)
            members.append(archiveReference(encode(member)));
        PlistDictionary object;
        object.insert(QStringLiteral("NS.objects"), PlistValue(std::move(members)));
        object.insert(QStringLiteral("$class"), archiveReference(classNumber(QStringLiteral("NSArray"))));
        objects_.replace(number, PlistValue(std::move(object)));
        return number;
    }

    Index encodeDictionary(const PlistDictionary &dictionary)
    {
        const Index number = append(PlistValue());
        PlistArray keys;
        PlistArray values;
        keys.reserve(dictionary.count());
        values.reserve(dictionary.count());
        for (const PlistDictionary::Entry &entry : dictionary) {
            // Each key is appended just before its value, so a root of one pair "k", "v" gives the
            // dictionary 1, "k" 2 and "v" 3. Both lists grow together because a reader pairs them
            // by position.
            keys.append(archiveReference(append(PlistValue::string(entry.first))));
            values.append(archiveReference(encode(entry.second)));
        }
        PlistDictionary object;
        object.insert(QStringLiteral("NS.keys"), PlistValue(std::move(keys)));
        object.insert(QStringLiteral("NS.objects"), PlistValue(std::move(values)));
        object.insert(QStringLiteral("$class"), archiveReference(classNumber(QStringLiteral("NSDictionary"))));
        // Uses the number kept from the start; by now the end of the table has moved on past the
        // members and perhaps a class record.
        objects_.replace(number, PlistValue(std::move(object)));
        return number;
    }

    // The class record, written once per class.
    Index classNumber(const QString &name)
    {
        // A class met before answers its first number, so a hundred arrays refer to one NSArray
        // record.
        if (const auto found = classes_.constFind(name); found != classes_.constEnd())
            return *found;
        PlistArray chain;
        chain.append(PlistValue::string(name));
        chain.append(PlistValue::string(QStringLiteral("NSObject")));
        PlistDictionary record;
        record.insert(QStringLiteral("$classes"), PlistValue(std::move(chain)));
        record.insert(QStringLiteral("$classname"), PlistValue::string(name));
        const Index number = append(PlistValue(std::move(record)));
        classes_.insert(name, number);
        return number;
    }

    PlistArray objects_;
    QHash<QString, Index> classes_;
};

} // namespace

QByteArray keyedArchiveDataWithRootObject(const PlistValue &root)
{
    // Without this a root of none would give a full archive whose root refers to "$null", not
    // empty data.
    if (root.isNone())
        return {};
    KeyedArchiveWriter writer;
    const Index number = writer.encode(root);
    return writer.archive(number);
}

} // namespace velloran
