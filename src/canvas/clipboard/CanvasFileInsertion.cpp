/*
 * Puts local files into the active layer, stepping the insertion point so that several files
 * cascade. The file name's type picks the route: PDF pages, a native drawing's graphics, or a
 * picture. Paste does everything before it returns. A drop places drawings and PDFs at once but
 * hands pictures to a worker thread, which posts the decoded images back to the main thread for
 * insertion as a separate step. Only the values copied into the worker's closure cross between the
 * two threads, and the view is touched again only after its context proves to be alive.
 */
#include "canvas/clipboard/CanvasFileInsertion.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/clipboard/CanvasDrawingFileDrops.h"
#include "canvas/clipboard/CanvasImagePaste.h"
#include "canvas/clipboard/CanvasPdfPaste.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "model/document/CLVDocument.h"
#include "foundation/ArchivedImage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

#include <vector>

namespace velloran {

namespace {

bool fileIsPdf(const QString &path)
{
    return fileTypeForFileName(path) == FileTypeCode::PDF;
}

// A PDF file's pages (or its equation); false when it does not read or is past the size a
// picture file may have.
bool insertPdfFile(CLVDocumentView &view, const QString &path, Point point)
{
    // The size is checked before opening, so an oversized PDF is turned away without being read
    // into memory.
    QFile file(path);
    if (file.size() > kImageMaximumEncodedBytes || !file.open(QIODevice::ReadOnly))
        return false;
    return placePdfData(view, file.readAll(), point);
}

bool insertOneFile(CLVDocumentView &view, CLVDocument &document, const QString &path, Point point)
{
    if (fileIsPdf(path))
        return insertPdfFile(view, path, point);
    // A drawing counts as inserted once its dictionary reads; how many graphics it brought is not
    // looked at.
    if (isNativeDrawingType(fileTypeForFileName(path))) {
        const std::optional<PlistDictionary> dictionary = drawingDictionaryOfFile(path);
        if (!dictionary)
            return false;
        document.loadFileGraphicsWithDict(*dictionary);
        return true;
    }
    return makeNewImageFromContentsOfFile(view, path, point);
}

// The step follows the handle size: a half-handle width of 4 puts successive files 20 apart on
// both axes.
double fileCascadeStep(const CLVDocumentView &view)
{
    return kInsertedFileCascadeHandles * canvasContextOf(view).halfKnobWidth();
}

// The point is settled while the files are collected, so a picture that later fails to decode
// leaves a gap and does not shift the others.
struct PictureFileAtPoint {
    QString path;
    Point point;
};

struct DecodedPictureAtPoint {
    DecodedPictureFile picture;
    Point point;
};

// Decodes the pictures on the thread pool, then inserts what decoded on the main thread as one
// step, when the view is still there.
void insertPicturesWhenDecoded(CLVDocumentView &view, std::vector<PictureFileAtPoint> files)
{
    // The canvas's context expires with the view: the view is gone when it has.
    const std::weak_ptr<CanvasContext> canvas = canvasContextOf(view).weakReference();
    // A bare pointer that the worker only carries along. It may be dereferenced only on the main
    // thread, after the weak context has locked.
    CLVDocumentView *const target = &view;
    QThreadPool::globalInstance()->start([canvas, target, files = std::move(files)] {
        std::vector<DecodedPictureAtPoint> decoded;
        for (const PictureFileAtPoint &file : files) {
            if (std::optional<DecodedPictureFile> picture = decodePictureFile(file.path))
                decoded.push_back({std::move(*picture), file.point});
        }
        // The application object lives on the main thread, so a queued call on it runs there from
        // the event loop, after the drop has returned.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [canvas, target, decoded = std::move(decoded)] {
                const std::shared_ptr<CanvasContext> shown = canvas.lock();
                if (!shown || !shown->document() || decoded.empty())
                    return;
                // Opened only once there is something to insert, so the whole batch forms one step
                // apart from that of the drop itself.
                CanvasCommandFrame frame(*target);
                bool inserted = false;
                // The call stands left of the || so that it runs for every entry; the other way
                // round, the first success would skip the rest.
                for (const DecodedPictureAtPoint &entry : decoded)
                    inserted = makeNewImageFromDecodedFile(*target, entry.picture, entry.point) || inserted;
                // Insertion can still fail here, for example when the user cancels the large-image
                // question, and then the step stays unnamed.
                if (inserted)
                    frame.nameStep("Drop File");
            },
            Qt::QueuedConnection);
    });
}

} // namespace

bool droppedFileReads(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    // Drawings are accepted by name alone; their contents are first read when they are inserted.
    if (isNativeDrawingType(fileTypeForFileName(path)))
        return true;
    if (fileIsPdf(path)) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
    }
    return imageFileHeaderOfFile(path).has_value();
}

bool dropFilesAtPoint(CLVDocumentView &view, const QStringList &paths, Point point)
{
    CLVDocument *document = canvasContextOf(view).document();
    if (!document || !document->activeLayer())
        return false;
    const double step = fileCascadeStep(view);
    std::vector<PictureFileAtPoint> pictures;
    bool taken = false;
    {
        // This frame closes with the block, before the pictures are queued, because they open
        // their own frame later.
        CanvasCommandFrame frame(view);
        for (const QString &path : paths) {
            if (!QFileInfo(path).isFile())
                continue;
            // Drawings and PDF pages go in at once: neither is decoded pixel by pixel.
            if (isNativeDrawingType(fileTypeForFileName(path)) || fileIsPdf(path)) {
                if (insertOneFile(view, *document, path, point)) {
                    taken = true;
                    frame.nameStep("Drop File");
                }
            } else if (droppedFileReads(path)) {
                pictures.push_back({path, point});
                // Taken means accepted by its header: the drop reports success before the picture
                // has been decoded.
                taken = true;
            }
            // Reached by every file that exists, even one that did not read, while a missing path
            // moves nothing. With a step of 20 from (100, 100), a good file, a missing one and
            // another good one land at (100, 100) and (120, 120).
            point = {point.x + step, point.y + step};
        }
    }
    if (!pictures.empty())
        insertPicturesWhenDecoded(view, std::move(pictures));
    return taken;
}

bool insertFilesAtPoint(CLVDocumentView &view, const QStringList &paths, Point point)
{
    CLVDocument *document = canvasContextOf(view).document();
    if (!document || !document->activeLayer())
        return false;
    const double step = fileCascadeStep(view);
    CanvasCommandFrame frame(view);
    bool inserted = false;
    for (const QString &path : paths) {
        if (!QFileInfo(path).isFile())
            continue;
        // Pictures are decoded right here on the calling thread, unlike in a drop, so the result
        // says what really went in.
        if (insertOneFile(view, *document, path, point)) {
            inserted = true;
            frame.nameStep("Insert File");
        }
        point = {point.x + step, point.y + step};
    }
    return inserted;
}

} // namespace velloran
