// What Paste on the canvas takes, in its order: the program's own graphics, one picture file,
// a picture, plain text. The Edit menu offers Paste only when the clipboard holds one of them.
#pragma once

class QMimeData;

namespace velloran {

[[nodiscard]] bool canvasPastesMimeData(const QMimeData &data);

} // namespace velloran
