// A tool-set file on arbitrary bytes, read as the tool palettes read the files of their folder:
// a file that does not read is skipped with its reason and left as it was; a set that reads
// writes, reads back to the same set and writes the same dictionary again.
#include "FuzzEntries.h"
#include "FuzzFiles.h"

#include "application/usertools/UserToolSetFiles.h"

#include <QFile>

namespace velloran::fuzz {

int fuzzUserToolSet(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString folder = fuzzFilesFolder() + QStringLiteral("/UserTools");
    const QString name = QStringLiteral("Fuzzed Tools");
    writeFuzzFile(userToolsFilePath(folder, name), bytes);
    QString why;
    const std::optional<CLVUserTools> set = readUserToolsFile(folder, name, &why);
    const UserToolSetsLoad load = loadUserToolSets(folder);
    if (fuzzFileBytes(userToolsFilePath(folder, name)) != bytes)
        fuzzFailure("reading a tool set changed its file", bytes);
    if (!set) {
        if (why.isEmpty())
            fuzzFailure("a tool set that did not read gave no reason", bytes);
        // An empty file is no set and no fault; anything else that does not read is skipped.
        if (!load.sets.empty() || load.skipped.size() != (bytes.isEmpty() ? 0 : 1))
            fuzzFailure("the folder's load disagrees with the file's read", bytes);
        return 0;
    }
    if (load.sets.size() != 1 || !load.skipped.isEmpty() || !load.sets.front().targetMatches(*set))
        fuzzFailure("the folder's load disagrees with the file's read", bytes);
    const PlistDictionary written = set->propertyListRepresentation();
    QString reason;
    const QByteArray file = plistToData(PlistValue(written), PlistFormat::Xml, &reason);
    if (file.isEmpty())
        fuzzFailure("a tool set that read could not be written", bytes);
    const QString copy = QStringLiteral("Written Tools");
    writeFuzzFile(userToolsFilePath(folder, copy), file);
    const std::optional<CLVUserTools> reread = readUserToolsFile(folder, copy);
    QFile::remove(userToolsFilePath(folder, copy));
    if (!reread || !reread->targetMatches(*set))
        fuzzFailure("a written tool set did not read back to the same set", file);
    if (reread->propertyListRepresentation() != written)
        fuzzFailure("a tool set read back did not write the same dictionary", file);
    return 0;
}

} // namespace velloran::fuzz
