// The saved brush path sets file on arbitrary bytes, read as the brushes palette reads
// "BrushPaths.plist": every set read holds an outline and a name of its own; the sets save,
// read back to as many sets with the same dictionaries, and save the same bytes again.
#include "FuzzEntries.h"
#include "FuzzFiles.h"

#include "foundation/CLVError.h"
#include "ui/palettes/brushes/SavedBrushPathSets.h"

#include <QSet>

namespace velloran::fuzz {

int fuzzBrushPathSets(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzzFilesFolder();
    const QString path = savedBrushPathsFilePath();
    if (path.isEmpty())
        fuzzFailure("the brush path sets file has no place", bytes);
    writeFuzzFile(path, bytes);
    BrushPathSetList sets = readSavedBrushPathsFile(path);
    QSet<QString> names;
    for (const CLVBrushPathsPtr &set : sets) {
        if (!set || set->nBrushPaths() == 0)
            fuzzFailure("a set without an outline was read", bytes);
        if (names.contains(set->nameBrushPath()))
            fuzzFailure("two sets read under one name", bytes);
        names.insert(set->nameBrushPath());
    }
    CLVError error;
    if (!saveSavedBrushPathsFile(sets, &error))
        fuzzFailure("sets that read could not be saved", bytes);
    if (sets.empty())
        return 0;
    const QByteArray written = fuzzFileBytes(path);
    BrushPathSetList reread = readSavedBrushPathsFile(path);
    if (reread.size() != sets.size())
        fuzzFailure("saved sets read back to another number", written);
    for (std::size_t index = 0; index < sets.size(); ++index) {
        if (reread[index]->propertyListRepresentation() != sets[index]->propertyListRepresentation())
            fuzzFailure("a set read back differs", written);
    }
    if (!saveSavedBrushPathsFile(reread, &error) || fuzzFileBytes(path) != written)
        fuzzFailure("sets read back did not save the same bytes", written);
    return 0;
}

} // namespace velloran::fuzz
