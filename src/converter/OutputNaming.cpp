/*
 * Chooses where a conversion's output goes, writes it there and reads input files.
 * conversionOutputPath builds the path from the input's stem, the output folder and the type's
 * extension, then steps aside from the input itself and from files already written in the session.
 * That second check reads the session's record, so a caller must record each output before asking
 * for the next path. The writers go through a temporary file, so a failed write leaves an older
 * file in place, and they report failures through the error they are given.
 */
#include "converter/OutputNaming.h"

#include "converter/CommandLineOptions.h"
#include "converter/ConversionSession.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonWriter.h"
#include "foundation/NameRules.h"
#include "model/document/CLVDocDictOperation.h"
#include "platform/AtomicFile.h"
#include "platform/PlistStream.h"
#include "platform/PropertyList.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace velloran {

QString inputStem(const QString &inputPath)
{
    const QString name = QFileInfo(inputPath).fileName();
    // Only the last extension goes, together with its dot: "plan.v2.dxf" gives "plan.v2". A name
    // without an extension is its own stem.
    const QString extension = pathExtension(name);
    return extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
}

QString outputFolderForInput(const QString &inputPath, const QString &outputFolder)
{
    if (!outputFolder.isEmpty())
        return outputFolder;
    // An input given as a bare file name yields an empty folder, which outputPathInFolder and
    // folderEntryNames take as the current one; "drawings/plan.dxf" yields "drawings".
    return inputPath.contains(QLatin1Char('/')) ? QFileInfo(inputPath).path() : QString();
}

QString outputPathInFolder(const QString &folder, const QString &fileName)
{
    return folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
}

QString outputFileName(const QString &stem, FileTypeCode outputType)
{
    return stem + QLatin1Char('.') + extensionForFileType(outputType);
}

QString unusedOutputStem(const QString &stem, FileTypeCode outputType, const QStringList &folderEntries)
{
    QStringList stems;
    for (const QString &entry : folderEntries) {
        const QString extension = pathExtension(entry);
        // Entries are matched by file type rather than by the spelling of the extension, so a stem
        // counts as taken under any extension that maps to the output type. Entries with no
        // extension or a one-letter one are ignored.
        if (extension.size() > 1 && fileTypeForExtension(extension) == outputType)
            stems.append(entry.left(entry.size() - extension.size() - 1));
    }
    return uniqueName(stem, stems, stem + QStringLiteral("_001"));
}

QString flatOutputPath(const QString &outputPath)
{
    const QString extension = pathExtension(QFileInfo(outputPath).fileName());
    // For example, "out/plan.json" becomes "out/plan_flat.json".
    QString flat = inputStem(outputPath) + QStringLiteral("_flat");
    if (!extension.isEmpty())
        flat += QLatin1Char('.') + extension;
    return outputPathInFolder(outputFolderForInput(outputPath, QString()), flat);
}

std::optional<QStringList> folderEntryNames(const QString &folder, CLVError *error)
{
    const QByteArray encoded = folder.isEmpty() ? QByteArray(".") : QFile::encodeName(folder);
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(encoded.constData()), closedir);
    if (!dir) {
        // errno is read before anything else is called on this path, since a later call could
        // change it.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        setFirstError(error, CLVError(CLVErrorCode::FileRead,
                                      QStringLiteral("The folder “%1” could not be listed.").arg(folder), reason));
        return std::nullopt;
    }
    QStringList names;
    while (const dirent *entry = readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        names.append(QFile::decodeName(entry->d_name));
    }
    // readdir gives the names in no set order; sorting makes the result the same for the same
    // folder contents.
    names.sort();
    return names;
}

namespace {

bool setOutputSaveError(const QString &path, const QString &reason, CLVError *error)
{
    return setFirstError(error, fileSaveErrorWithReason(QStringLiteral("%1: %2").arg(path, reason)));
}

} // namespace

bool writeOutputFileAtomically(const QString &path, const QByteArray &data, CLVError *error)
{
    QString reason;
    if (writeFileAtomically(path, data, &reason, kConverterOutputFlush))
        return true;
    return setOutputSaveError(path, reason, error);
}

bool writeOutputPlistAtomically(const QString &path, const PlistDictionary &dictionary, const CLVError &preparationError,
                                CLVError *error)
{
    // Two kinds of failure are told apart below: trouble with the file itself is reported with the
    // path and the system's reason, while a dictionary that cannot be written as a property list
    // gives the caller's preparationError.
    AtomicFile file(path, kConverterOutputFlush);
    if (!file.open())
        return setOutputSaveError(path, file.errorString(), error);
    // Without a commit the temporary file goes and any older file stays.
    if (!plistWrite(PlistValue(dictionary), PlistFormat::Xml, file))
        return file.failed() ? setOutputSaveError(path, file.errorString(), error) : setFirstError(error, preparationError);
    if (!file.commit())
        return setOutputSaveError(path, file.errorString(), error);
    return true;
}

bool writeOutputPlistAtomically(const QString &path, const PlistStreamedValue &root, const CLVError &preparationError,
                                CLVError *error)
{
    AtomicFile file(path, kConverterOutputFlush);
    if (!file.open())
        return setOutputSaveError(path, file.errorString(), error);
    // The value is produced while it is being written, so a failure here can come after part of
    // the text has reached the temporary file; returning before the commit keeps that part from
    // replacing the target.
    if (!plistWriteStreamed(root, PlistFormat::Xml, file))
        return file.failed() ? setOutputSaveError(path, file.errorString(), error) : setFirstError(error, preparationError);
    if (!file.commit())
        return setOutputSaveError(path, file.errorString(), error);
    return true;
}

bool writeOutputJsonAtomically(const QString &path, const PlistStreamedValue &root, CLVError *error)
{
    AtomicFile file(path, kConverterOutputFlush);
    if (!file.open())
        return setOutputSaveError(path, file.errorString(), error);
    CLVError writerError;
    if (!jsonWriteStreamed(root, file, &writerError)) {
        // A file error is checked first because it is the root cause when both are present.
        // Otherwise the writer's own error is passed on, or the general preparation error if it
        // left none.
        if (file.failed())
            return setOutputSaveError(path, file.errorString(), error);
        return setFirstError(error, writerError.isNull() ? drawingDataPreparationError() : writerError);
    }
    if (!file.commit())
        return setOutputSaveError(path, file.errorString(), error);
    return true;
}

std::uint64_t maximumDrawingFileBytes() { return maximumDocumentFileBytes(); }

std::optional<QByteArray> readInputFile(const QString &path, CLVError *error)
{
    RegularFileError problem;
    std::optional<QByteArray> data = readRegularFile(path, maximumDrawingFileBytes(), &problem);
    if (data)
        return data;
    if (problem.problem == RegularFileProblem::TooLarge) {
        // The size is unsigned and the error takes a signed number, so it is capped at INT64_MAX
        // rather than turning negative.
        setDrawingTooLargeError(error, std::int64_t(std::min<std::uint64_t>(problem.size, INT64_MAX)));
        return std::nullopt;
    }
    // The general read error is made in a local only to borrow its code, description and recovery
    // suggestion; the reason comes from the actual read.
    CLVError catalogue;
    setFileReadError(&catalogue);
    setFirstError(error, CLVError(catalogue.code(), catalogue.description(), problem.reason, catalogue.recoverySuggestion()));
    return std::nullopt;
}

std::optional<QString> conversionOutputPath(const ConversionSession &session, const QString &inputPath,
                                          FileTypeCode outputType, const QString &outputFolder, CLVError *error)
{
    const QString folder = outputFolderForInput(inputPath, outputFolder);
    QString outputPath = outputPathInFolder(folder, outputFileName(inputStem(inputPath), outputType));
    // Converting "plan.json" to JSON in its own folder would name the input as the output, so it
    // goes to "plan_flat.json". Absolute paths are compared so that a relative and a full spelling
    // of one path match.
    if (QFileInfo(outputPath).absoluteFilePath() == QFileInfo(inputPath).absoluteFilePath())
        outputPath = flatOutputPath(outputPath);
    // Only files recorded in this session count: an output left by an earlier run keeps its name
    // and is written over.
    if (!session.wasWritten(outputPath))
        return outputPath;
    const std::optional<QStringList> entries = folderEntryNames(folder, error);
    if (!entries)
        return std::nullopt;
    // Reached when, say, "a/plan.dxf" and "b/plan.dxf" go to one output folder. The stem is taken
    // from outputPath, not from the input, so a "_flat" ending is kept, and the folder's present
    // entries are what the new stem has to avoid.
    return outputPathInFolder(folder, outputFileName(unusedOutputStem(inputStem(outputPath), outputType, *entries), outputType));
}

} // namespace velloran
