// Files put into the drawing by Paste and by drops: each local file that exists goes in at the
// current point, which then moves by five half-handle widths across and down, so that several
// files cascade. A native drawing brings its graphics (CanvasDrawingFileDrops.h), a PDF file its
// pages (CanvasPdfPaste.h); any other file goes in as a picture (CanvasImagePaste.h). Files that
// do not read are passed over.
#pragma once

#include "platform/Geometry.h"

#include <QString>
#include <QStringList>

namespace velloran {

class CLVDocumentView;

// Files cascade by this many half-handle widths.
inline constexpr double kInsertedFileCascadeHandles = 5;

// Inserts the files as above, naming the step "Insert File"; whether any went in (false for no
// files).
bool insertFilesAtPoint(CLVDocumentView &view, const QStringList &paths, Point point);

// The same for files dropped on the canvas, without holding the drop up on a large picture: the
// drawings go in at once; the pictures a reader recognises by their header are read and decoded
// on the thread pool and go in together on the main thread once all are decoded, as the step
// "Drop File", unless the view has gone by then. Whether any file was taken.
bool dropFilesAtPoint(CLVDocumentView &view, const QStringList &paths, Point point);
// Whether a drop could insert the file: a drawing, a PDF, or a picture whose header a reader knows. Only
// the header is read, so that a large file never holds a drag up.
[[nodiscard]] bool droppedFileReads(const QString &path);

} // namespace velloran
