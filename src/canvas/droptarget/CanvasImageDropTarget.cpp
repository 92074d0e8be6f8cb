/*
 * Drives the image drop overlay from the drag events of the canvas's viewport. The event filter
 * opens it when a drag enters and passes the checks of openOverlay, hands it the pointer and keys
 * at each move, and closes it when the drag leaves. At the drop the overlay must still be open,
 * because insertResampledImage takes the version, the share and the visible rect from it; it is
 * closed right after. Only a successful insertion consumes the drop. overlay_ is the state these
 * steps share, and null means that this drag has no overlay.
 */
#include "canvas/droptarget/CanvasImageDropTarget.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/clipboard/CanvasDropHandler.h"
#include "canvas/clipboard/CanvasAcceptedType.h"
#include "canvas/clipboard/CanvasImagePaste.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/droptarget/CLVDropTargetView.h"
#include "model/archive/FileTypes.h"
#include "model/document/DrawingEditContext.h"
#include "model/image/CLVImage.h"
#include "foundation/ArchivedImage.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QScrollBar>

namespace velloran {

namespace {

using Kind = CanvasAcceptedKind;

// The visible canvas is inset by this much for the overlay's sums.
constexpr double kVisibleInset = 15;
// Data of 8 bytes or fewer is never asked for its type and keeps the input's default one.
constexpr qsizetype kSmallestTypedData = 9;

// Drags of the program's own content and of text never open the overlay.
bool kindForbidsOverlay(Kind kind)
{
    // Kinds not named here let the overlay open, so a new kind that must not open it has to be
    // added to the list.
    switch (kind) {
    case Kind::Layers:
    case Kind::Copy:
    case Kind::CopyJSON:
    case Kind::Color:
    case Kind::Pattern:
    case Kind::Hatch:
    case Kind::Brush:
    case Kind::PlainText:
    case Kind::RichText:
    case Kind::BezierPath:
    case Kind::DrawingXML:
    case Kind::DrawingBinary:
    case Kind::DrawingJSON:
        return true;
    default:
        return false;
    }
}

// Judges files that are too large to read on entering, by the type their extension gives. Unlike
// the list of kinds above, this one refuses whatever it does not name.
bool largeFileTypeAllowsOverlay(FileTypeCode type)
{
    switch (type) {
    case FileTypeCode::PDF:
    case FileTypeCode::TIFF:
    case FileTypeCode::JPEG:
    case FileTypeCode::PNG:
    case FileTypeCode::BMP:
    case FileTypeCode::HEIC:
        return true;
    default:
        return false;
    }
}

// A picture's bytes as dropped: decoded when they hold a picture, else kept as they are.
enum class ExaminedData { Decoded, Kept, Forbidden };
// Fills the input from the bytes and tells the caller how far it got. Forbidden means that the
// bytes have the type of a picture or PDF but could not be used as one; Kept leaves the input
// without a decoded image.
ExaminedData examineData(const QByteArray &data, DropTargetImageInput &input)
{
    input.data = data;
    // Taken before the bytes may be rewritten below, so it stays the size of the data as dragged.
    input.imageDataSize = std::uint64_t(data.size());
    if (data.size() < kSmallestTypedData)
        return ExaminedData::Kept;
    const FileTypeCode type = imageDataType(data);
    input.imageFileType = std::int32_t(type);
    switch (type) {
    case FileTypeCode::PNG:
    case FileTypeCode::TIFF:
    case FileTypeCode::JPEG:
    case FileTypeCode::HEIC:
        // Works on the input's own copy, which may be replaced by the turned picture's bytes, so
        // that image and bytes still agree. The caller's data is untouched.
        if (std::optional<QImage> image = dropTargetUprightImage(input.data)) {
            input.image = *image;
            input.incomingImageSize = image->size();
            return ExaminedData::Decoded;
        }
        return ExaminedData::Forbidden;
    case FileTypeCode::PDF:
        // Shown by its page size; a placed PDF keeps its page, so it gets no versions.
        if (const std::optional<QSize> size = dropTargetPdfPageSize(data)) {
            input.incomingImageSize = *size;
            return ExaminedData::Kept;
        }
        return ExaminedData::Forbidden;
    default:
        return ExaminedData::Kept;
    }
}

} // namespace

CanvasImageDropTarget::CanvasImageDropTarget(CLVDocumentView &view, CanvasDropHandler &drops)
    : view_(view), drops_(drops), viewport_(canvasContextOf(view).eventWidget())
{
    // As an event filter this object sees the viewport's drag events before the viewport does.
    if (viewport_)
        viewport_->installEventFilter(this);
}

CanvasImageDropTarget::~CanvasImageDropTarget()
{
    if (!viewport_)
        return;
    closeOverlay();
    viewport_->removeEventFilter(this);
}

// Walks the files in the order of the drag. A GIF or a small file that can be read settles the
// answer at once, while drawings, RTF and large files only set the verdict and let the walk go on.
// Missing files and names without an extension are passed over.
std::optional<DropTargetImageInput> CanvasImageDropTarget::examineDrag(const QMimeData &data) const
{
    DropTargetImageInput input;
    bool allowed = true;
    const QStringList files = localFilesOfMimeData(data);
    for (const QString &path : files) {
        const QFileInfo info(path);
        const QString extension = info.suffix();
        if (!info.exists() || extension.isEmpty())
            continue;
        if (drawingFileExtension(extension) || extension.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0) {
            allowed = false;
            continue;
        }
        if (extension.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) {
            // Its size only: a GIF is inserted by the ordinary drop.
            const std::optional<ImageFileHeader> header = imageFileHeaderOfFile(path);
            allowed = header.has_value();
            input.incomingImageSize = header ? QSize(int(header->width), int(header->height)) : QSize();
            return allowed ? std::optional(input) : std::nullopt;
        }
        input.imageDataSize = std::uint64_t(info.size());
        // A file of 499,999 bytes is read right here, while the drag event waits; one of 500,000
        // bytes leaves only its name, size and type, and its data stays empty.
        if (info.size() > kDropTargetReadAtEntryBytes) {
            const FileTypeCode type = fileTypeForExtension(extension);
            input.imageFileType = std::int32_t(type);
            input.filename = path;
            allowed = largeFileTypeAllowsOverlay(type);
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        input.filename = path;
        const ExaminedData examined = examineData(file.readAll(), input);
        if (examined == ExaminedData::Forbidden)
            return std::nullopt;
        return input;
    }
    if (!files.isEmpty())
        return allowed ? std::optional(input) : std::nullopt;
    // Nothing is fetched from elsewhere: a drag without files offers its own picture.
    for (const QString &format : data.formats()) {
        if (format.startsWith(QLatin1String("image/"))) {
            // The formats are tried in the order offered until one decodes. The input is reset
            // after each failure, so nothing of a failed format is left in the result.
            if (examineData(data.data(format), input) == ExaminedData::Decoded)
                return input;
            input = DropTargetImageInput();
        }
    }
    // A drag without files and without a picture that decodes still gets an input, with the
    // default size of 100 x 100, and so does not forbid the overlay.
    return input;
}

void CanvasImageDropTarget::openOverlay(const QDropEvent &event)
{
    // A drag can enter while an earlier overlay is still open; that one goes first, even if the
    // new drag opens none.
    closeOverlay();
    const QMimeData *data = event.mimeData();
    CLVDocument *document = canvasContextOf(view_).document();
    if (!data || !document)
        return;
    const std::optional<CanvasAcceptedType> type = firstCanvasAcceptedType(*data);
    if (!type || kindForbidsOverlay(type->kind))
        return;
    const Point point = canvasContextOf(view_).geometry().deviceToDocument({event.position().x(), event.position().y()});
    // The handler's refusal is checked before examineDrag, which may have to read and decode a
    // file.
    if (drops_.dragOperation(*data, point, event.possibleActions()) == Qt::IgnoreAction)
        return;
    std::optional<DropTargetImageInput> input = examineDrag(*data);
    if (!input)
        return;
    // The canvas's frame where it is smaller than the viewport, else the viewport.
    QWidget *viewport = canvasContextOf(view_).eventWidget();
    const QRectF bounds(QPointF(0, 0), QSizeF(viewport->size()));
    // Exactly 200 points is already too small; 201 will do.
    if (!(bounds.width() > kDropTargetSide) || !(bounds.height() > kDropTargetSide))
        return;
    const Rect canvas = canvasContextOf(view_).geometry().documentRectToDevice(canvasContextOf(view_).geometry().canvasRect());
    const QRectF frame(canvas.origin.x, canvas.origin.y, canvas.size.width, canvas.size.height);
    // Each direction is decided by itself. In a viewport of 1000 x 800, a canvas shown 600 wide
    // from x 200 and 1200 high gives the area from (200, 0), 600 x 800.
    const bool narrower = frame.width() < bounds.width();
    const bool shorter = frame.height() < bounds.height();
    const QRectF area(narrower ? frame.x() : bounds.x(), shorter ? frame.y() : bounds.y(),
                      std::min(frame.width(), bounds.width()), std::min(frame.height(), bounds.height()));

    auto *overlay = new CLVDropTargetView(*viewport, area);
    // An area of 600 x 800 becomes 570 x 770. insertResampledImage fits the picture to this
    // smaller rect, not to the whole area.
    overlay->setVisibleViewRect(area.adjusted(kVisibleInset, kVisibleInset, -kVisibleInset, -kVisibleInset));
    // Canvas units per viewport unit: a canvas 1200 wide shown 600 wide gives 2. A frame of width
    // 1 or less leaves the view's initial 0, which stands for no zoom.
    if (frame.width() > 1)
        overlay->setGraphicViewZoom(canvas.size.width > 0 ? canvasContextOf(view_).geometry().canvasSize().width / canvas.size.width : 0);
    overlay->setImageInput(std::move(*input));
    overlay->show();
    overlay->raise();
    overlay_ = overlay;
    // Started last, when the visible rect, the zoom and the picture are in place.
    overlay->trigggerAnalysis();
}

void CanvasImageDropTarget::closeOverlay()
{
    if (!overlay_)
        return;
    // Cancelling comes first, so that results already queued for the main thread no longer touch
    // the view. deleteLater waits for the event loop, hence the hiding, and clearing the pointer
    // makes later events find no overlay at once.
    overlay_->killAnalysis();
    overlay_->hide();
    overlay_->deleteLater();
    overlay_.clear();
}

bool CanvasImageDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (!viewport_ || watched != viewport_)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
        openOverlay(*static_cast<QDropEvent *>(event));
        // The entering event carries a position and keys as well, so a fresh overlay gets its
        // first pointer location without waiting for a move.
        [[fallthrough]];
    case QEvent::DragMove:
        if (overlay_) {
            const auto *move = static_cast<QDropEvent *>(event);
            overlay_->setDragLocation(move->position(), move->modifiers());
        }
        // Moves are only observed: the viewport still receives them and answers the drag itself.
        return false;
    case QEvent::DragLeave:
        closeOverlay();
        return false;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (overlay_)
            overlay_->setDragLocation(drop->position(), drop->modifiers());
        // Has to run before the overlay is closed, since the chosen version belongs to it.
        const bool inserted = insertResampledImage();
        closeOverlay();
        if (!inserted)
            return false;
        // Reported as a copy, so that the source of the drag does not remove its original as it
        // might after a move. Returning true keeps the viewport from handling the same drop again.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}

bool CanvasImageDropTarget::insertResampledImage()
{
    CLVDocument *document = canvasContextOf(view_).document();
    // The version stays the overlay's property; the image and bytes used below are taken as values
    // of their own.
    ResampleImageDrop *version = overlay_ && overlay_->dropTargetActive() ? overlay_->resampleResult() : nullptr;
    if (!document || !version)
        return false;
    QImage image = version->resampleImage;
    QByteArray data = version->resampleImageData;
    const Qt::KeyboardModifiers keys = overlay_->modifierFlags();
    if (keys & Qt::ControlModifier) {
        const QByteArray &jpeg =
            resampleJpegVariant(*version, keys & Qt::ShiftModifier ? JpegVariant::Small : JpegVariant::Plain);
        if (jpeg.isEmpty())
            return false;
        // Image and bytes are replaced together or not at all: if the JPEG does not decode, the
        // version's own pair is inserted.
        if (std::optional<QImage> decoded = imageWithData(jpeg)) {
            image = *decoded;
            data = jpeg;
        }
    }
    // The visible rect on the canvas, and the picture scaled to the chosen share of it.
    const QRectF visible = overlay_->visibleViewRect();
    const CanvasGeometry &geometry = canvasContextOf(view_).geometry();
    const Point a = geometry.deviceToDocument({visible.left(), visible.top()});
    const Point b = geometry.deviceToDocument({visible.right(), visible.bottom()});
    // The absolute values keep the size positive whichever way the document's axes run against the
    // viewport's.
    const double width = std::abs(b.x - a.x);
    const double height = std::abs(b.y - a.y);
    const double w = image.width();
    const double h = image.height();
    const double k = overlay_->dropTargetDestinationScale();
    // The smaller factor makes the picture fit both ways. With a share of 0.5, a visible 800 x 600
    // and a picture of 1000 x 500, the factors are 0.4 and 0.6; 0.4 gives 400 x 200. A picture
    // only 1 pixel wide or high keeps its size.
    const double s = w > 1 && h > 1 ? std::min(k * width / w, k * height / h) : 1;
    const Point centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const Point origin{centre.x - w * s / 2, centre.y - h * s / 2};

    std::shared_ptr<CLVImage> graphic = CLVImage::imageGraphicWithImage(image, origin, data);
    if (!graphic)
        return false;
    // Scaling about the origin keeps that corner in place, so the origin worked out from the
    // scaled size still centres the picture.
    graphic->scaleImage(AffineTransform::scaling(s, s), origin);
    // Asked before the command frame opens and anything is added, so cancelling leaves the
    // document as it was.
    switch (largeImageInsertChoiceOnView(view_, graphic->storedBytes())) {
    case LargeImageChoice::Cancel: return false;
    case LargeImageChoice::Downsample: (void)downsampleLargeImageGraphic(*graphic); break;
    case LargeImageChoice::InsertAnyway: break;
    }
    // Nothing below returns early, so the step is opened only for a picture that really goes in.
    const CanvasCommandFrame frame(view_);
    graphic->generateAllBounds();
    editContextOf(document)->addGraphic(graphic);
    graphic->didChange();
    // Cleared first, so that the new picture ends up as the whole selection.
    canvasContextOf(view_).selection().clearSelection();
    canvasContextOf(view_).selection().selectGraphic(graphic);
    frame.nameStep("Drop Image");
    return true;
}

} // namespace velloran
