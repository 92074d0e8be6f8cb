/*
 * Turns a tool set into a JSON file and a file back into a dictionary, leaving the set itself
 * unchanged. Export builds the whole JSON text in memory first and only then hands the bytes to
 * the atomic writer, under a path whose extension is forced to "json". Import picks its parser by
 * the file's extension alone, so a set written here comes back through the JSON branch.
 */
#include "ui/usertools/UserToolSetExchange.h"

#include "application/usertools/CLVUserTools.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace velloran {

namespace {

// An exported set of 5 bytes or fewer holds nothing.
constexpr qint64 kShortestImportFile = 6;
// The JSON of a set is written into a buffer of this size.
constexpr qsizetype kExportBufferBytes = 1'048'576;

} // namespace

bool CLVFileChecker_UserTools::fileCheckObj(const PlistValue &object) const
{
    return object.isDictionary() && object.toDictionary().contains(u"UserToolsArray");
}

QString userToolsExportPath(const QString &chosen)
{
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    // For "plan.v2.plist" the suffix is "plist", so 13 - 5 - 1 = 7 characters stay and the result
    // is "plan.v2.json".
    const QString stem = suffix.isEmpty() ? chosen : chosen.left(chosen.size() - suffix.size() - 1);
    return stem + QStringLiteral(".json");
}

QString offeredUserToolsFileName(const QString &remembered)
{
    const QString suffix = QFileInfo(remembered).suffix();
    if (suffix.isEmpty() || suffix.compare(u"json", Qt::CaseInsensitive) == 0 || suffix.compare(u"txt", Qt::CaseInsensitive) == 0)
        return remembered;
    return remembered.left(remembered.size() - suffix.size() - 1);
}

bool exportUserToolsFile(const CLVUserTools &set, const QString &chosen, CLVError *error)
{
    QByteArray text;
    text.reserve(kExportBufferBytes);
    // Set beforehand so that a JSON failure which fills in nothing still reports a file-save
    // error.
    CLVError failure = fileSaveError();
    bool saved = jsonDataWithDictionary(set.propertyListRepresentation(), text, &failure);
    if (saved) {
        QString reason;
        saved = writeFileAtomically(userToolsExportPath(chosen), text, &reason);
        if (!saved)
            failure = reason.isEmpty() ? fileSaveError() : fileSaveErrorWithReason(reason);
    }
    if (!saved && error)
        *error = failure;
    return saved;
}

std::optional<PlistDictionary> importUserToolsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kShortestImportFile
        || file.size() > CLVFileChecker::kMaximumFileSize * 50)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // The read can return fewer bytes than size() announced, so the lower limit is tested again on
    // what arrived.
    if (bytes.size() < kShortestImportFile)
        return std::nullopt;
    if (QFileInfo(path).suffix().compare(u"json", Qt::CaseInsensitive) == 0) {
        PlistDictionary dictionary;
        if (!jsonDictionaryWithData(bytes, dictionary))
            return std::nullopt;
        return dictionary;
    }
    const PlistValue value = plistFromData(bytes);
    if (!value.isDictionary())
        return std::nullopt;
    return value.toDictionary();
}

} // namespace velloran
