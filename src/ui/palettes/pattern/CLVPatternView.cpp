// The pixel editor's drawing, tool tips, drops and the drag of the pattern out of it.
#include "ui/palettes/pattern/CLVPatternView.h"

#include "attributes/CLVPattern.h"
#include "attributes/ColorText.h"
#include "attributes/ImageColorSpace.h"
#include "attributes/PatternPixelEditing.h"
#include "attributes/images/ImageDecoding.h"
#include "attributes/SupportedColorSpaceNames.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/GraphicsContext.h"
#include "platform/UndoManager.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/pattern/PatternEditorBitmap.h"
#include "ui/palettes/pattern/PatternEditorDrawing.h"
#include "ui/palettes/pattern/PatternEditorGeometry.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHelpEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QUrl>

namespace velloran {

namespace {

// The image types a drop may carry, in the order they are tried.
constexpr const char *kPatternViewImageMimeTypes[] = {"image/png", "image/jpeg", "image/tiff", "image/gif", "image/bmp"};
constexpr char kPatternViewUriListMimeType[] = "text/uri-list";
// Files larger than this are no tile: a tile of 4096 x 4096 pixels is far smaller.
constexpr qint64 kPatternViewLargestDroppedFile = qint64(256) * 1024 * 1024;

// The image the data holds, when it is one of at most the tile's largest size; refused before
// decoding, since a large picture would allocate without bound.
QImage patternViewDecodedTile(const QByteArray &data)
{
    ImageDecodeLimits limits;
    limits.maxSide = kPatternMaximumTileSide;
    const ImageDataDecoding decoded = decodeImageData(data, false, limits);
    // Data that can't be decoded, or that yields no bitmap, ends as a null image, which loadImage
    // ignores; callers need no error path of their own.
    const std::optional<BitmapImageRep> bitmap = decoded.image ? bestBitmapImageRep(*decoded.image) : std::nullopt;
    return bitmap ? bitmap->toQImage() : QImage();
}

std::optional<QString> patternViewDroppedFile(const QMimeData &data)
{
    // The first local file wins and later ones are ignored. A list with only remote addresses
    // gives nothing, which acceptsDrag turns into a refusal.
    for (const QUrl &url : data.urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return std::nullopt;
}

} // namespace

std::shared_ptr<const CLVPattern> CLVPatternView::shownPattern() const
{
    // Asked of the palette each time rather than kept, since each edit replaces the pattern
    // object. It can be null, so callers check it before use.
    return panel_.panelTarget();
}

Size CLVPatternView::boundsSize() const
{
    return {double(width()), double(height())};
}

void CLVPatternView::nameStep(const char *name)
{
    if (UndoManager *undo = panel_.undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

void CLVPatternView::applyEdited(const std::shared_ptr<const CLVPattern> &pattern, const char *stepName)
{
    // The pattern is applied before the step is named: setActionName names the latest undo step,
    // so the other order would rename the user's previous action.
    panel_.applyPattern(pattern);
    nameStep(stepName);
    update();
}

// --- drawing -------------------------------------------------------------------------------------------

void CLVPatternView::setMustDisplay()
{
    // With no pattern remembered, needsDisplayWithPattern answers true for whatever comes next.
    // mustDisplay_ also lets paintEvent draw while the palette's window is still hidden.
    lastPatternDisplayed_ = nullptr;
    lastImageDisplayed_ = 0;
    mustDisplay_ = true;
    update();
}

bool CLVPatternView::needsDisplayWithPattern(const CLVPattern *pattern) const
{
    // The last pattern is compared by address and never dereferenced, as it may be gone by now.
    // The image's cache key also catches a new pattern that happens to be allocated at the old
    // address with another tile.
    return !pattern || pattern != lastPatternDisplayed_ || pattern->imagePattern().image.cacheKey() != lastImageDisplayed_
           || markedPixel() != lastMarkDisplayed_;
}

PatternPixel CLVPatternView::markedPixel() const
{
    // Both anchors are -1 except during a rectangle drag, when the anchor takes the mark's place.
    // endTool sets them back, and the focus pixel is marked again.
    if (acrossAnchorRectTool_ != -1 && downAnchorRectTool_ != -1)
        return {acrossAnchorRectTool_, downAnchorRectTool_};
    return panel_.focusPixels().pixelOf(shownPattern().get());
}

void CLVPatternView::paintEvent(QPaintEvent *)
{
    QWidget *palette = window();
    // A hidden palette skips the drawing and leaves the remembered state alone, so a later sync
    // still sees that a redraw is due.
    if (!mustDisplay_ && palette && !palette->isVisible())
        return;
    QPainter painter(this);
    GraphicsContext context(painter);
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    if (pattern) {
        const QImage &tile = pattern->imagePattern().image;
        const PatternEditorBitmap bitmap = PatternEditorBitmap::ofPattern(*pattern);
        const PatternEditorPicture picture{bitmap, tile, pattern->imageSizePattern(), markedPixel()};
        drawPatternEditor(context, boundsSize(), &picture);
    } else {
        drawPatternEditor(context, boundsSize(), nullptr);
    }
    context.finish();
    // The flag falls only after a paint in a visible window; a paint made while hidden doesn't
    // count as the full drawing that showEvent asked for.
    if (palette && palette->isVisible())
        mustDisplay_ = false;
    // These three values are what needsDisplayWithPattern compares. They are written after the
    // drawing, also when there is no pattern, so that the next sync compares against what is
    // really on screen.
    lastPatternDisplayed_ = pattern.get();
    lastImageDisplayed_ = pattern ? pattern->imagePattern().image.cacheKey() : 0;
    lastMarkDisplayed_ = markedPixel();
}

void CLVPatternView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The palette's window shows: draw in full, whatever was drawn before it hid.
    setMustDisplay();
}

// --- tool tips ---------------------------------------------------------------------------------------------

// Made when asked, from the pixel under the point: a tip per pixel costs nothing until the
// pointer rests on one, however often the tile changes.
QString CLVPatternView::toolTipAtPoint(QPointF point) const
{
    const QString none = QStringLiteral("No tip.");
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    if (!pattern || !rect().contains(point.toPoint()))
        return none;
    const PatternEditorBitmap bitmap = PatternEditorBitmap::ofPattern(*pattern);
    const QString header = QStringLiteral("Image: %1\n").arg(supportedColorSpaceShortName(bitmap.colorSpace()));
    // Larger tiles get the colour space line alone. With the limit of 1024 pixels, a 32 x 32 tile
    // still has tips per pixel, while 33 x 32 makes 1056 and has none. The product is taken in 64
    // bits so that large sides can't overflow it.
    if (qint64(bitmap.width()) * bitmap.height() > kPatternEditorPixelTipsUpTo)
        return header;
    const PatternPixel pixel = patternPixelAtPoint({point.x(), point.y()}, boundsSize(),
                                                   {double(bitmap.width()), double(bitmap.height())});
    // The pixel isn't clamped here, unlike in clickedPixel, so a point beside the tile must be
    // turned away before it is used as an index into the bitmap.
    if (pixel.across < 0 || pixel.down < 0 || pixel.across >= bitmap.width() || pixel.down >= bitmap.height())
        return none;
    return header + colorDescription(bitmap.pixelColor(int(pixel.across), int(pixel.down)));
}

bool CLVPatternView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), toolTipAtPoint(help->pos()), this);
        return true;
    }
    return QWidget::event(event);
}

// --- edits -------------------------------------------------------------------------------------------------

PatternPixel CLVPatternView::clickedPixel(QPointF point) const
{
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    if (!pattern)
        return {};
    const Size image = pattern->imageSizePattern();
    // Clamping means that a press or drop beside the tile acts on the nearest edge pixel, so the
    // edits that use this pixel get one inside the tile.
    return clampedPatternPixel(patternPixelAtPoint({point.x(), point.y()}, boundsSize(), image), image);
}

void CLVPatternView::setFocusPixelWithPoint(QPointF point)
{
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    if (!pattern)
        return;
    const PatternPixel pixel = clickedPixel(point);
    // Focus pixels are remembered per pattern address. This must come before syncPanel, which
    // reads the pixel back to fill the focus fields and the focus well.
    panel_.focusPixels().remember(pattern.get(), pixel);
    // Choosing the focus pixel is no undoable step: naming one here would rename the step before.
    panel_.syncPanel();
    update();
}

void CLVPatternView::loadImage(const QImage &image)
{
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    // An equal image stops here so that it adds no undo step. Null images stop here too, which is
    // how failed decodings of drops end without any change.
    if (!pattern || image.isNull() || imagesAreEqual(image, pattern->imagePattern().image))
        return;
    // Starting from a copy keeps the pattern's other settings, such as its phase, overlay and
    // fill; only the tile is replaced.
    CLVMutablePattern copy(*pattern);
    copy.setImagePattern(image);
    applyEdited(std::make_shared<const CLVPattern>(copy), "Drop Pattern Image ");
}

// --- drops -------------------------------------------------------------------------------------------------

const QStringList &CLVPatternView::dragTypesAllowed()
{
    static const QStringList types = [] {
        QStringList list;
        for (const char *type : kPatternViewImageMimeTypes)
            list.append(QString::fromLatin1(type));
        list.append(QStringLiteral("application/x-qt-image"));
        list.append(QString::fromLatin1(kColorMimeType));
        list.append(QString::fromLatin1(kPatternViewUriListMimeType));
        return list;
    }();
    return types;
}

bool CLVPatternView::acceptsDrag(const QMimeData &data, const QObject *source, Qt::DropActions actions) const
{
    // The editor's own drag carries PNG and TIFF data that it would otherwise take back, so a drag
    // starting here is refused. A source that offers only a move is refused as well.
    if (source == this || !(actions & Qt::CopyAction) || !shownPattern())
        return false;
    // The first listed type present decides. The URI list comes last, so a picture dragged with
    // both its image data and a remote address is still taken for its image.
    for (const QString &type : dragTypesAllowed()) {
        if (!data.hasFormat(type))
            continue;
        // Only file URLs are read: the editor fetches nothing from the network.
        if (type == QLatin1String(kPatternViewUriListMimeType))
            return patternViewDroppedFile(data).has_value();
        return true;
    }
    return false;
}

void CLVPatternView::loadDrop(const QMimeData &data, QPointF point, QObject *source)
{
    // Graphics dragged off the inspected drawing's canvas leave it with nothing selected.
    const std::shared_ptr<CLVDocument> inspected = panel_.inspectingDocument();
    const CLVDocumentController *controller = inspected ? CLVDocumentController::of(documentContextOf(inspected.get())->graphicController()) : nullptr;
    if (CanvasContext *canvas = controller ? controller->canvasContext() : nullptr) {
        const QWidget *canvasWidget = controller->canvasWidget();
        // The drag's source may be a child of the canvas widget, such as a viewport, so its
        // parents are climbed until the canvas is met. A source outside the canvas, or none at
        // all, leaves the selection alone.
        for (auto *widget = qobject_cast<QWidget *>(source); widget; widget = widget->parentWidget()) {
            if (widget == canvasWidget) {
                if (canvas->document() == inspected.get())
                    canvas->selection().deselectAll();
                break;
            }
        }
    }
    for (const char *type : kPatternViewImageMimeTypes) {
        // The first type present is final: if its data can't be decoded the drop does nothing, and
        // the remaining types aren't tried.
        if (data.hasFormat(QString::fromLatin1(type))) {
            loadImage(patternViewDecodedTile(data.data(QString::fromLatin1(type))));
            return;
        }
    }
    if (data.hasImage()) {
        const QImage image = qvariant_cast<QImage>(data.imageData());
        // This image arrives already decoded, so the side limit that patternViewDecodedTile gives
        // the decoder has to be tested here.
        if (image.width() <= kPatternMaximumTileSide && image.height() <= kPatternMaximumTileSide)
            loadImage(image);
        return;
    }
    if (data.hasColor()) {
        const QColor color = qvariant_cast<QColor>(data.colorData());
        if (color.isValid())
            loadColorDrop(Color::srgb(color.redF(), color.greenF(), color.blueF(), color.alphaF()), point);
        return;
    }
    if (const std::optional<QString> path = patternViewDroppedFile(data)) {
        QFile file(*path);
        // The size is tested before reading because readAll takes the whole file into memory. A
        // file of exactly 256 MiB still passes, and the decoder's limit on the sides applies
        // afterwards.
        if (file.size() > kPatternViewLargestDroppedFile || !file.open(QIODevice::ReadOnly))
            return;
        loadImage(patternViewDecodedTile(file.readAll()));
    }
}

// The dropped colour painted into the pixel under the point, which becomes the focus pixel.
void CLVPatternView::loadColorDrop(const Color &color, QPointF point)
{
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    if (!pattern)
        return;
    const PatternPixel pixel = clickedPixel(point);
    CLVMutablePattern copy(*pattern);
    setFocusPixelColor(copy, color, pixel.across, pixel.down);
    const auto painted = std::make_shared<const CLVPattern>(copy);
    // The painted copy has a new address under which no focus pixel is known yet. Remembering it
    // before the pattern is applied lets a sync that follows mark the pixel just painted.
    panel_.focusPixels().remember(painted.get(), pixel);
    applyEdited(painted, "Drop Pixel Color");
}

bool CLVPatternView::answerDrag(QDropEvent *event) const
{
    if (!event->mimeData() || !acceptsDrag(*event->mimeData(), event->source(), event->possibleActions())) {
        event->ignore();
        return false;
    }
    // The action is forced to copy instead of taking the proposed one: if a move were proposed and
    // accepted, the source could remove what was dragged.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

void CLVPatternView::dragEnterEvent(QDragEnterEvent *event)
{
    (void)answerDrag(event);
}

void CLVPatternView::dragMoveEvent(QDragMoveEvent *event)
{
    (void)answerDrag(event);
}

void CLVPatternView::dropEvent(QDropEvent *event)
{
    // The drop is tested again by the same rules as the moves before it, and loadDrop runs only
    // once the event has been accepted.
    if (answerDrag(event))
        loadDrop(*event->mimeData(), event->position(), event->source());
}

// --- dragging the pattern out ------------------------------------------------------------------------------

QMimeData *CLVPatternView::patternDragData() const
{
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    if (!pattern)
        return nullptr;
    // What leaves the editor lies over a graphic's own fill.
    CLVMutablePattern overlay(*pattern);
    overlay.setPatternOverlay(true);
    overlay.setPatternFill(false);
    // The caller owns the returned data. Each format is added only if its conversion succeeded, so
    // a receiver may find fewer than three.
    auto *data = new QMimeData;
    // The shown pattern goes out itself only if it already has overlay on and fill off. With both
    // on, for example, the adjusted copy is written instead; the shown pattern stays unchanged
    // either way.
    const QByteArray dictionary = CLVGraphic::dataFromPesistentAttribute(
        pattern->patternOverlay() && !pattern->patternFill() ? *pattern : CLVPattern(overlay));
    if (!dictionary.isEmpty())
        data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kPatternPasteboardType)), dictionary);
    const QImage &tile = pattern->imagePattern().image;
    if (const std::optional<QByteArray> png = pngDataForImage(tile))
        data->setData(QString::fromLatin1(kPngMimeType), *png);
    if (const std::optional<QByteArray> tiff = tiffDataForImage(tile))
        data->setData(QString::fromLatin1(kTiffMimeType), *tiff);
    return data;
}

void CLVPatternView::startPatternDrag()
{
    QMimeData *data = patternDragData();
    if (!data)
        return;
    const QImage picture = panel_.propertyDraggingImage();
    // The pointer holds the picture a quarter in from its left edge and halfway down: a 64 x 40
    // picture is held at (16, 20).
    const QPoint hotSpot(picture.width() / 4, picture.height() / 2);
    auto *drag = new QDrag(this);
    // The drag takes ownership of the data here, so nothing below deletes it.
    drag->setMimeData(data);
    if (!picture.isNull()) {
        drag->setPixmap(QPixmap::fromImage(picture));
        drag->setHotSpot(hotSpot);
    }
    // The palette's services run it (CLVPanelServices::drags), so that tests look at it instead.
    // Qt may delete a finished drag itself.
    const QPointer<QDrag> running(drag);
    (void)runPaletteDrag(panel_.panelServices(), *drag, Qt::CopyAction);
    if (running)
        running->deleteLater();
}

} // namespace velloran
