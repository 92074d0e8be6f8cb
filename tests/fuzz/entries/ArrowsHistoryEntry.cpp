// The arrows palette's outline history file on arbitrary bytes: what reads holds at most the
// history's depth of entries, each with an outline; written and read back it gives the same
// entries, and writing those again gives the same bytes.
#include "FuzzEntries.h"

#include "model/archive/ArrowShapeHistoryData.h"

namespace velloran::fuzz {

int fuzzArrowsHistory(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<std::vector<CLVArrowShape>> entries = arrowShapeHistoryFromData(bytes);
    if (!entries)
        return 0;
    if (entries->empty() || entries->size() > std::size_t(kArrowShapeHistoryDepth))
        fuzzFailure("a history read more entries than it keeps, or none", bytes.constData(), size);
    for (const CLVArrowShape &entry : *entries) {
        if (entry.arrowShapePath().isEmpty())
            fuzzFailure("a history entry without an outline was read", bytes.constData(), size);
    }
    const QByteArray written = arrowShapeHistoryData(*entries);
    const std::optional<std::vector<CLVArrowShape>> reread = arrowShapeHistoryFromData(written);
    if (!reread || reread->size() != entries->size())
        fuzzFailure("a written history did not read back", written.constData(), std::size_t(written.size()));
    const QByteArray again = arrowShapeHistoryData(*reread);
    if (again != written)
        fuzzFailure("a history read back did not write the same", written.constData(), std::size_t(written.size()));
    for (std::size_t index = 0; index < entries->size(); ++index) {
        if ((*reread)[index].propertyListRepresentation() != (*entries)[index].propertyListRepresentation())
            fuzzFailure("a history entry read back differs", written.constData(), std::size_t(written.size()));
    }
    return 0;
}

} // namespace velloran::fuzz
