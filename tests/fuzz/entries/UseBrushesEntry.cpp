// The use-brush list file on arbitrary bytes, read as the brushes palette reads "Brushes.plist":
// what reads writes, reads back to as many brushes with the same dictionaries, and writes the same
// bytes again; a file that reads whole is an array of brush dictionaries only.
#include "FuzzEntries.h"
#include "FuzzFiles.h"

#include "ui/palettes/brushes/UseBrushList.h"

namespace velloran::fuzz {

int fuzzUseBrushes(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzzFilesFolder() + QStringLiteral("/Brushes.plist");
    writeFuzzFile(path, bytes);
    const BrushList brushes = readUseBrushesFile(path);
    const bool whole = useBrushesFileReadsWhole(path);
    if (whole) {
        const PlistValue root = plistFromData(bytes);
        if (!root.isArray() || qsizetype(brushes.size()) != root.toArray().count())
            fuzzFailure("a list that reads whole lost brushes", bytes);
    }
    for (const auto &brush : brushes) {
        if (!brush)
            fuzzFailure("a list read gave no brush", bytes);
    }
    const QByteArray written = brushesPropertyListData(brushes);
    const BrushList reread = brushesFromPropertyListData(written);
    if (reread.size() != brushes.size())
        fuzzFailure("a written list read back to another number of brushes", written);
    for (std::size_t index = 0; index < brushes.size(); ++index) {
        if (reread[index]->propertyListRepresentation() != brushes[index]->propertyListRepresentation())
            fuzzFailure("a brush read back differs", written);
    }
    if (brushesPropertyListData(reread) != written)
        fuzzFailure("a list read back did not write the same bytes", written);
    return 0;
}

} // namespace velloran::fuzz
