// Whole drawings brought to the canvas, as files or as data: each is read and, when it is a
// drawing of a version this program reads, its graphics are inserted into this drawing (a drawing
// of one layer into the active layer, one of several as the user answers on a sheet). Data of
// two bytes or fewer is no drawing.
#pragma once

#include "model/archive/FileTypes.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

class QMimeData;

namespace velloran {

class CLVDocument;

[[nodiscard]] bool isNativeDrawingType(FileTypeCode code);
// The document dictionary the data holds in the form of the code; none when it does not read or
// is of a version this program does not read.
[[nodiscard]] std::optional<PlistDictionary> drawingDictionaryOfData(FileTypeCode code, const QByteArray &data);
// The same for a file, whose extension gives the form; none for files too large to read.
[[nodiscard]] std::optional<PlistDictionary> drawingDictionaryOfFile(const QString &path);

// The local files among the data's that are native drawings, in the data's order.
[[nodiscard]] QStringList droppedDrawingFiles(const QMimeData &data);

// Inserts every drawing the data offers in the three drawing forms (XML, binary, JSON); whether
// any was inserted.
bool loadDrawingsFromMimeData(CLVDocument &document, const QMimeData &data);

} // namespace velloran
