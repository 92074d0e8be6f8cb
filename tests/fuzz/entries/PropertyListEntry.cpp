// Both property-list forms on arbitrary bytes: whatever the reader accepts is written in each
// form, read back and written again, and each form must be the writer's fixed point (the XML
// form keeps whole seconds of dates, so the first XML text may differ from the bytes read, but
// never from its own reread).
#include "FuzzEntries.h"

#include "platform/PropertyList.h"

namespace velloran::fuzz {

int fuzzPropertyList(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlistValue value = plistFromData(bytes);
    if (value.isNone())
        return 0;
    for (const PlistFormat format : {PlistFormat::Xml, PlistFormat::Binary}) {
        const QByteArray written = plistToData(value, format);
        if (written.isEmpty())
            fuzzFailure("the writer refused what the reader built", bytes.constData(), size);
        PlistFormat readFormat = PlistFormat::Xml;
        const PlistValue reread = plistFromData(written, &readFormat);
        if (reread.isNone() || readFormat != format)
            fuzzFailure("the reader refused the writer's bytes", written.constData(), std::size_t(written.size()));
        if (plistToData(reread, format) != written)
            fuzzFailure("the writer's bytes did not read back to the same tree", written.constData(),
                        std::size_t(written.size()));
    }
    return 0;
}

} // namespace velloran::fuzz
