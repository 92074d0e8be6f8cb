// Files put into the drawing by Paste and by drops: each local file that exists goes in at the
// current point, which then moves by five half-handle widths across and down, so that several
// files cascade. A native drawing brings its graphics (CanvasDrawingFileDrops.h); any other file
// goes in as a picture (CanvasImagePaste.h). Files that do not read are passed over.
#pragma once

#include "platform/Geometry.h"

#include <QStringList>

namespace velloran {

class CLVDocumentView;

// Files cascade by this many half-handle widths.
inline constexpr double kInsertedFileCascadeHandles = 5;

// Inserts the files as above, naming the step "Insert File"; whether any went in (false for no
// files).
bool insertFilesAtPoint(CLVDocumentView &view, const QStringList &paths, Point point);

} // namespace velloran
