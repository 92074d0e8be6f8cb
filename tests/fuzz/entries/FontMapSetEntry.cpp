// Font map set files on arbitrary bytes: read as the set reader reads its file, then stored and
// read again, which must give the same stored form.
#include "FuzzEntries.h"

#include "model/archive/CLVFontMap.h"
#include "platform/PropertyList.h"

namespace velloran::fuzz {

int fuzzFontMapSet(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlistValue stored = plistFromData(bytes);
    if (!stored.isDictionary())
        return 0;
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
