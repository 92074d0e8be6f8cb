// The named arrows file on arbitrary bytes: read as the arrows palette reads its file, written and
// read again, which must give the same entries and exactly the same bytes a second time; every
// entry has a name of its own and is a shape or a whole arrow.
#include "FuzzEntries.h"

#include "ui/palettes/arrows/NamedArrows.h"

#include <QSet>

namespace velloran::fuzz {

int fuzzNamedArrows(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    std::vector<NamedArrowEntry> entries;
    if (!namedArrowEntriesFromData(bytes, entries)) {
        if (!entries.empty())
            fuzzFailure("a file that did not read gave entries", bytes.constData(), size);
        return 0;
    }
    QSet<QString> names;
    for (const NamedArrowEntry &entry : entries) {
        if (entry.name.isEmpty() || names.contains(entry.name))
            fuzzFailure("an entry without a name of its own was kept", bytes.constData(), size);
        if (entry.isShape() == bool(entry.arrow))
            fuzzFailure("an entry is both a shape and a whole arrow, or neither", bytes.constData(), size);
        names.insert(entry.name);
    }
    const QByteArray written = namedArrowsData(entries);
    std::vector<NamedArrowEntry> reread;
    if (!namedArrowEntriesFromData(written, reread))
        fuzzFailure("the written set did not read", bytes.constData(), size);
    if (reread.size() != entries.size())
        fuzzFailure("the written set read back to another number of entries", bytes.constData(), size);
    for (std::size_t i = 0; i < entries.size() && i < reread.size(); ++i) {
        if (reread[i].name != entries[i].name || reread[i].isShape() != entries[i].isShape())
            fuzzFailure("an entry read back under another name or kind", bytes.constData(), size);
    }
    if (namedArrowsData(reread) != written)
        fuzzFailure("the set written a second time differs from the first", bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
