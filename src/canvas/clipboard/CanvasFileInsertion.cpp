#include "canvas/clipboard/CanvasFileInsertion.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/clipboard/CanvasDrawingFileDrops.h"
#include "canvas/clipboard/CanvasImagePaste.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "model/document/CLVDocument.h"

#include <QFileInfo>

namespace velloran {

namespace {

bool insertOneFile(CLVDocumentView &view, CLVDocument &document, const QString &path, Point point)
{
    if (isNativeDrawingType(fileTypeForFileName(path))) {
        const std::optional<PlistDictionary> dictionary = drawingDictionaryOfFile(path);
        if (!dictionary)
            return false;
        document.loadFileGraphicsWithDict(*dictionary);
        return true;
    }
    return makeNewImageFromContentsOfFile(view, path, point);
}

} // namespace

bool insertFilesAtPoint(CLVDocumentView &view, const QStringList &paths, Point point)
{
    CLVDocument *document = view.graphicDocument();
    if (!document || !document->activeLayer())
        return false;
    const CLVDocumentController *controller = view.graphicController();
    const double step = controller ? kInsertedFileCascadeHandles * controller->graphicHalfHandleWidth() : 0;
    CanvasCommandFrame frame(view);
    bool inserted = false;
    for (const QString &path : paths) {
        if (!QFileInfo(path).isFile())
            continue;
        if (insertOneFile(view, *document, path, point)) {
            inserted = true;
            frame.nameStep("Insert File");
        }
        point = {point.x + step, point.y + step};
    }
    return inserted;
}

} // namespace velloran
