// Font map set files on arbitrary bytes: read as the set reader reads its file, then stored and
// read again, which must give the same stored form. The same dictionary is pasted as rows into a
// map of three records: a paste keeps every record it did not take and stores as it reads.
#include "FuzzEntries.h"

#include "model/archive/CLVFontMap.h"
#include "platform/PropertyList.h"

namespace velloran::fuzz {

namespace {

void fuzzPasteRows(const PlistDictionary &rows, const char *bytes, std::size_t size)
{
    CLVFontMap map;
    for (const char *name : {"P", "Q", "R"}) {
        CLVFontMapRecord record;
        record.mappedNameFontMap = QString::fromLatin1(name);
        map.fontMapRecords().push_back(record);
    }
    const CLVFontMap before = map;
    const PlistValue &pasted = rows.value(QStringLiteral("FontMapRecords"));
    const Index added = pasted.isArray() ? pasted.toArray().count() : 0;
    if (!map.pasteRow(1, rows)) {
        if (map.fontMapRecords() != before.fontMapRecords())
            fuzzFailure("a refused paste changed the rows", bytes, size);
        return;
    }
    // At most the three rows are taken away; every pasted row is added.
    const Index count = Index(map.fontMapRecords().size());
    if (count < added || count > 3 + added)
        fuzzFailure("a paste lost or made up rows", bytes, size);
    CLVFontMap reread;
    reread.loadPropertyListRepresentation(map.propertyListRepresentation());
    if (!(reread.propertyListRepresentation() == map.propertyListRepresentation()))
        fuzzFailure("a map after a paste did not read back the same", bytes, size);
}

} // namespace

int fuzzFontMapSet(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlistValue stored = plistFromData(bytes);
    if (!stored.isDictionary())
        return 0;
    fuzzPasteRows(stored.toDictionary(), bytes.constData(), size);
    CLVFontMapSet set;
    set.loadPropertyListRepresentation(stored.toDictionary());
    const PlistDictionary written = set.propertyListRepresentation();
    CLVFontMapSet reread;
    reread.loadPropertyListRepresentation(written);
    if (!(reread.propertyListRepresentation() == written))
        fuzzFailure("a stored font map set did not read back the same", bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
