/*
 * Moves duplicate-array settings between a dictionary and a file. Reading runs the open panel's
 * check on the path, then a bounded read, a parse and the content check again, and any failure
 * gives nothing. Writing builds the whole JSON text in memory before the disk is touched, so
 * settings that fail to convert leave an existing file as it was.
 */
#include "ui/window/DupArrayFiles.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "model/properties/CLVDupArrayValues.h"
#include "platform/AtomicFile.h"
#include "ui/panels/layout/LayoutFileNames.h"

#include <QFile>
#include <QFileInfo>

namespace velloran {

namespace {

// The JSON text is made in one buffer reserved at this size; the settings need a fraction of it.
constexpr qsizetype kDupArrayJsonBufferBytes = 524'288;

} // namespace

// Only the key's presence counts: its value may be of any type, so users of the dictionary cannot
// rely on one.
bool CLVFileChecker_DupArray::fileCheckObj(const PlistValue &object) const
{
    return object.isDictionary() && object.toDictionary().contains(QString::fromLatin1(kDupArraySaveWithDrawingKey));
}

std::optional<PlistDictionary> readDupArrayFile(const QString &path)
{
    const CLVFileChecker_DupArray checker;
    if (path.isEmpty() || !checker.panelShouldEnableURL(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte beyond the limit is requested so that an oversized file shows itself; a file of
    // exactly kMaximumFileSize bytes still passes.
    const QByteArray data = file.read(CLVFileChecker::kMaximumFileSize + 1);
    if (data.size() > CLVFileChecker::kMaximumFileSize)
        return std::nullopt;
    PlistValue contents;
    // The suffix alone picks the parser, in any letter case: "Grid.JSON" is read as JSON.
    if (QFileInfo(path).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0) {
        PlistDictionary dictionary;
        if (!jsonDictionaryWithData(data, dictionary))
            return std::nullopt;
        contents = dictionary;
    } else {
        contents = plistFromData(data);
    }
    // The file may have changed since the panel looked at it: it is checked again as it is read.
    if (!checker.fileCheckObj(contents))
        return std::nullopt;
    return contents.toDictionary();
}

QString dupArrayPathForChosenPath(const QString &chosen)
{
    return layoutPathForChosenPath(chosen);
}

bool writeDupArrayFile(const CLVDupArrayValues &values, const QString &chosen, CLVError *error)
{
    QByteArray text;
    text.reserve(kDupArrayJsonBufferBytes);
    // Preset, so that a JSON failure that sets no error of its own still reports something.
    CLVError failure = fileSaveError();
    bool saved = jsonDataWithDictionary(values.propertyListRepresentation(), text, &failure);
    if (saved) {
        QString reason;
        saved = writeFileAtomically(dupArrayPathForChosenPath(chosen), text, &reason);
        if (!saved)
            failure = reason.isEmpty() ? fileSaveError() : fileSaveErrorWithReason(reason);
    }
    if (!saved && error)
        *error = failure;
    return saved;
}

} // namespace velloran
