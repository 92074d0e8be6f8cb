// A library file on arbitrary bytes, read as the library document reads each of its three forms
// (JSON, XML and binary property lists, the form taken from the file's extension): a file that
// does not read opens empty with the reason it did not; one that reads is saved in its own form,
// reads back to the same elements and serialization and the same library dictionary (the save's
// time stamp aside, which follows the clock).
#include "FuzzEntries.h"
#include "FuzzFiles.h"

#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "model/archive/FileTypes.h"

#include <QDateTime>

namespace velloran::fuzz {

namespace {

// The save's time stamp is the one field that follows the clock: both readings are given this
// one before they are compared.
const QDateTime kSaveStamp = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);

void readAs(FileTypeCode type, const QByteArray &bytes)
{
    const QString path = fuzzFilesFolder() + QStringLiteral("/library.") + extensionForFileType(type);
    writeFuzzFile(path, bytes);
    CLVLibDocument document(type);
    if (!document.readFromURL(path))
        fuzzFailure("a library form was refused by its extension", bytes);
    if (document.readFailed()) {
        if (document.documentReadError().description().isEmpty())
            fuzzFailure("a library that did not read gave no reason", bytes);
        if (document.clvLib().libCollectionElement().count() != 0)
            fuzzFailure("a library that did not read kept elements", bytes);
        return;
    }
    const PlistDictionary elements = document.clvLib().libCollectionElement().propertyListRepresentation();
    const std::int32_t serialization = document.clvLib().serialization();
    const QString savedPath = fuzzFilesFolder() + QStringLiteral("/saved.") + extensionForFileType(type);
    if (!document.saveToURL(savedPath, type))
        fuzzFailure("a library that read could not be saved in its form", bytes);
    const QByteArray saved = fuzzFileBytes(savedPath);
    CLVLibDocument reread(type);
    if (!reread.readFromURL(savedPath) || reread.readFailed())
        fuzzFailure("a saved library did not read back", saved);
    if (reread.clvLib().libCollectionElement().propertyListRepresentation() != elements)
        fuzzFailure("a saved library read back to other elements", saved);
    if (reread.clvLib().serialization() != serialization)
        fuzzFailure("a saved library read back with another serialization", saved);
    document.clvLib().setSaveTimeStamp(kSaveStamp);
    reread.clvLib().setSaveTimeStamp(kSaveStamp);
    if (reread.clvLib().propertyListRepresentation() != document.clvLib().propertyListRepresentation())
        fuzzFailure("a saved library read back to another library dictionary", saved);
}

} // namespace

int fuzzLibraryFile(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const FileTypeCode type : {FileTypeCode::LibraryJSON, FileTypeCode::LibraryText, FileTypeCode::LibraryBinary})
        readAs(type, bytes);
    return 0;
}

} // namespace velloran::fuzz
