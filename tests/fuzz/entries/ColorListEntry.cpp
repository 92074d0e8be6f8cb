// Colour-list files (.clr) on arbitrary bytes, read as a saved list is read: a property list of
// either form, then the list's own checks. A refusal carries its reason; an accepted list holds
// at most the file limit of colours under distinct keys, and its file form, written in each
// property-list form and read back, is the same list: as many keys (the same keys in the binary
// form; XML writes the characters it cannot hold as U+FFFD), the same kinds of colour and pattern
// tile sizes; and a second round gives exactly the first (the writer rounds components to the
// digits it keeps, once).
#include "FuzzEntries.h"

#include "model/colorlists/CLVColorList.h"
#include "platform/PropertyList.h"

#include <QSet>

namespace velloran::fuzz {

namespace {

// Exactly the same colours under the same keys, or (roughly) the same kinds under as many keys.
bool sameColorList(const CLVColorList &a, const CLVColorList &b, bool exactly)
{
    if (a.count() != b.count() || a.colors().size() != b.colors().size())
        return false;
    if (exactly && (a.name() != b.name() || a.allKeys() != b.allKeys()))
        return false;
    for (std::size_t i = 0; i < a.colors().size(); ++i) {
        const Color &x = a.colors()[i];
        const Color &y = b.colors()[i];
        if (x.isPattern() != y.isPattern())
            return false;
        if (x.isPattern() ? x.patternImage()->size() != y.patternImage()->size() : exactly && !(x == y))
            return false;
    }
    return true;
}

std::optional<CLVColorList> writtenAndReadBack(const CLVColorList &list, PlistFormat format, const QByteArray &bytes)
{
    QString writeError;
    const QByteArray written = plistToData(PlistValue(list.propertyList()), format, &writeError);
    if (written.isEmpty() || !writeError.isEmpty())
        fuzzFailure("an accepted colour list its file form cannot write", bytes.constData(), std::size_t(bytes.size()));
    return CLVColorList::fromPropertyList(plistFromData(written));
}

} // namespace

int fuzzColorList(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QString parseError;
    const PlistValue value = plistFromData(bytes, nullptr, &parseError);
    if (!parseError.isEmpty())
        return 0;
    QString error;
    const std::optional<CLVColorList> list = CLVColorList::fromPropertyList(value, &error);
    if (!list) {
        if (error.isEmpty())
            fuzzFailure("a refused colour list without its reason", bytes.constData(), size);
        return 0;
    }
    if (list->count() > kColorListMaximumCount || Index(QSet<QString>(list->allKeys().begin(), list->allKeys().end()).size()) != list->count()
        || Index(list->colors().size()) != list->count())
        fuzzFailure("a colour list beyond its limit or with repeated keys", bytes.constData(), size);
    for (const PlistFormat format : {PlistFormat::Xml, PlistFormat::Binary}) {
        const std::optional<CLVColorList> once = writtenAndReadBack(*list, format, bytes);
        if (!once || !sameColorList(*list, *once, false)
            || (format == PlistFormat::Binary && (once->name() != list->name() || once->allKeys() != list->allKeys())))
            fuzzFailure("a colour list that does not read back as written", bytes.constData(), size);
        const std::optional<CLVColorList> twice = writtenAndReadBack(*once, format, bytes);
        if (!twice || !sameColorList(*once, *twice, true))
            fuzzFailure("a colour list that changes each time it is written", bytes.constData(), size);
    }
    return 0;
}

} // namespace velloran::fuzz
