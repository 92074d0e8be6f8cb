// Where a conversion writes: the input's name without its extension, with the output type's
// preferred extension, in the output folder or else beside the input; numbered through uniqueName
// ("stem_001" first) when the name is taken.
#pragma once

#include "foundation/CLVError.h"
#include "model/archive/FileTypes.h"
#include "platform/AtomicFile.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

class ConversionSession;
class PlistDictionary;
struct PlistStreamedValue;

// The input's last path component without its extension.
[[nodiscard]] QString inputStem(const QString &inputPath);
// The folder an input's output goes to: the output folder when given, else the input's own
// (empty for a bare file name: the working folder, and the output is named bare too).
[[nodiscard]] QString outputFolderForInput(const QString &inputPath, const QString &outputFolder);
// The file name in the folder; the name alone in the empty folder.
[[nodiscard]] QString outputPathInFolder(const QString &folder, const QString &fileName);
// The file name of the output: stem, ".", the output type's preferred extension.
[[nodiscard]] QString outputFileName(const QString &stem, FileTypeCode outputType);
// A stem not taken by the folder's files of the output type (entries whose extension is longer
// than one character and names that type): stem, else "stem_001", else numbered on from there.
[[nodiscard]] QString unusedOutputStem(const QString &stem, FileTypeCode outputType, const QStringList &folderEntries);
// The output path with "_flat" after its stem, for an export that would overwrite its own input.
[[nodiscard]] QString flatOutputPath(const QString &outputPath);
// Where a conversion of the input writes, by one rule for every output type: beside the input or
// in the output folder; "_flat" after the stem when it would be the input itself; numbered when
// this run has already written it, so that two inputs with one stem keep both outputs. A file
// from before the run is replaced. None with *error set when the folder cannot be listed.
[[nodiscard]] std::optional<QString> conversionOutputPath(const ConversionSession &session, const QString &inputPath,
                                                          FileTypeCode outputType, const QString &outputFolder,
                                                          CLVError *error);
// The names in the folder (the working folder when empty), in name order; none with *error set
// when it cannot be listed.
[[nodiscard]] std::optional<QStringList> folderEntryNames(const QString &folder, CLVError *error);

// How the converter's outputs are committed: they are made again from inputs that stay, so a new
// file is renamed into place without waiting for the disk, as other converters leave theirs; a
// file the output replaces is flushed first, so that a crash never leaves it short.
inline constexpr CommitFlush kConverterOutputFlush = CommitFlush::WhenReplacing;

// Writes the bytes at the path atomically: a failed write leaves any older file as it was. False
// with the save error in *error.
bool writeOutputFileAtomically(const QString &path, const QByteArray &data, CLVError *error);
// Writes the drawing's dictionary as an XML property list straight into the file at the path, by
// the same rule, so that a large drawing's text never stands whole in memory. False with the
// save error in *error, or with preparationError when the dictionary itself cannot be written.
bool writeOutputPlistAtomically(const QString &path, const PlistDictionary &dictionary, const CLVError &preparationError,
                                CLVError *error);
// The same for a dictionary whose layers are made a graphic at a time as the writer reaches them:
// the bytes are those of the dictionary built whole.
bool writeOutputPlistAtomically(const QString &path, const PlistStreamedValue &root, const CLVError &preparationError,
                                CLVError *error);
// Writes a drawing's JSON straight into the file at the path, by the same rule, its layers made a
// graphic at a time as the writer reaches them: neither the whole dictionary nor the whole text
// ever stands in memory. False with the save error in *error, or the writer's own error when the
// dictionary cannot be written as JSON.
bool writeOutputJsonAtomically(const QString &path, const PlistStreamedValue &root, CLVError *error);
// The most bytes a drawing file (or standard input) may hold: a third of the document memory
// limit, since reading it builds the text, its tree and the drawing.
[[nodiscard]] std::uint64_t maximumDrawingFileBytes();
// The whole file; none with the read error in *error, or the too-large error for a file beyond a
// third of the document memory limit.
[[nodiscard]] std::optional<QByteArray> readInputFile(const QString &path, CLVError *error);

} // namespace velloran
