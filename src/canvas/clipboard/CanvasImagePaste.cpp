/*
 * Turns encoded picture data or a decoded image into a selected image graphic in the drawing.
 * Pasteboard, byte and file input all end in one insertion routine, which compares the stored size
 * with a limit and may ask the user before the drawing is touched. File input is split in two:
 * decoding needs no view and can run on a worker thread, while insertion changes the document and
 * the selection and belongs on the main thread. Shrinking an oversized picture happens on the
 * graphic before it is added.
 */
#include "canvas/clipboard/CanvasImagePaste.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/FileTypes.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/image/CLVImage.h"
#include "foundation/ArchivedImage.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace velloran {

namespace {

// The share of the limit each down-sampling pass aims at, so that one pass usually does.
constexpr double kDownsampleMargin = 0.9;
constexpr double kPointsPerInch = 72;
// Picture kinds in the order the clipboard is read; any other kind the reader takes follows.
constexpr const char *kPastedImageMimeTypes[] = {"image/png", "image/jpeg", "image/tiff", "image/gif"};
// Files with fewer bytes cannot be told apart by their first bytes.
constexpr qsizetype kSniffedFileBytes = 9;

// Counts past the signed range are clamped, since the cast would otherwise turn them negative. SI
// units count in thousands, so 1500000 bytes shows as 1.5 MB in an English locale.
QString byteCountText(std::uint64_t bytes)
{
    return QLocale().formattedDataSize(qint64(std::min<std::uint64_t>(bytes, std::uint64_t(INT64_MAX))), 1,
                                       QLocale::DataSizeSIFormat);
}

// The picture as PNG, or JPEG when the graphic keeps JPEG bytes; empty when it cannot be written.
QByteArray encodedPicture(const QImage &image, bool jpeg)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QImageWriter writer(&buffer, jpeg ? "jpeg" : "png");
    return writer.write(image) ? bytes : QByteArray();
}

} // namespace

bool drawingFileExtension(const QString &extension)
{
    // Compared exactly as written, as the document types spell them.
    for (FileTypeCode code : {FileTypeCode::NativeXML, FileTypeCode::NativeBinary, FileTypeCode::NativeJSON}) {
        if (extension == extensionForFileType(code))
            return true;
    }
    return false;
}

// Runs a modal dialog and so needs the main thread. Whatever ends it other than the first two
// buttons counts as Cancel.
LargeImageChoice askLargeImageQuestion(QWidget *parent, std::uint64_t bytes)
{
    QMessageBox box(QMessageBox::Warning, QString(),
                    QStringLiteral("%1 %2").arg(clvLocalizedString(QStringLiteral("This image is")), byteCountText(bytes)),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(
        QStringLiteral("%1 %2.")
            .arg(clvLocalizedString(QStringLiteral(
                     "A drawing that carries an image this large needs several times that much memory to open again, "
                     "and may not open at all on this or another Mac. Downsample keeps the image at its displayed "
                     "size with fewer pixels, under")),
                 byteCountText(kLargeImageLimitBytes)));
    QPushButton *downsample = box.addButton(clvLocalizedString(QStringLiteral("Downsample")), QMessageBox::AcceptRole);
    QPushButton *insert = box.addButton(clvLocalizedString(QStringLiteral("Insert Anyway")), QMessageBox::ActionRole);
    box.addButton(clvLocalizedString(QStringLiteral("Cancel")), QMessageBox::RejectRole);
    box.setDefaultButton(downsample);
    box.exec();
    if (box.clickedButton() == downsample)
        return LargeImageChoice::Downsample;
    if (box.clickedButton() == insert)
        return LargeImageChoice::InsertAnyway;
    return LargeImageChoice::Cancel;
}

// A size equal to the limit passes without a question. The answer arrives as a plain int, so only
// the two known consenting values are let through; any other number, or having no question to ask,
// becomes Cancel.
LargeImageChoice largeImageInsertChoiceForBytes(std::uint64_t bytes, const LargeImageQuestion &question)
{
    if (bytes <= kLargeImageLimitBytes)
        return LargeImageChoice::InsertAnyway;
    const int answer = question ? question(bytes) : int(LargeImageChoice::Cancel);
    if (answer == int(LargeImageChoice::Downsample) || answer == int(LargeImageChoice::InsertAnyway))
        return LargeImageChoice(answer);
    return LargeImageChoice::Cancel;
}

LargeImageChoice largeImageInsertChoiceOnView(CLVDocumentView &view, std::uint64_t bytes)
{
    // A question set in the clipboard state takes the dialog's place. The fallback captures the
    // view by reference, which holds because it is called before this method returns.
    const LargeImageQuestion question = canvasContextOf(view).clipboardState().largeImageQuestion()
                                            ? canvasContextOf(view).clipboardState().largeImageQuestion()
                                            : LargeImageQuestion([&view](std::uint64_t asked) {
                                                  return int(askLargeImageQuestion(canvasContextOf(view).eventWidget(), asked));
                                              });
    return largeImageInsertChoiceForBytes(bytes, question);
}

// Shrinks the picture in passes until its stored bytes fit the limit. The result tells whether any
// pass was installed, not whether the limit was met: the passes are bounded, and a failed resample
// or encoding ends them early, keeping what earlier passes achieved.
bool downsampleLargeImageGraphic(CLVImage &graphic, std::uint64_t limit)
{
    std::uint64_t stored = graphic.storedBytes();
    if (stored <= limit || graphic.image().isNull())
        return false;
    const bool jpeg = graphic.keepsJpegBytes();
    // Read once before the loop, as the fixed width against which every pass works out its
    // resolution.
    const double shownWidth = graphic.sourceImageSize().width;
    bool changed = false;
    for (int pass = 0; pass < kLargeImageDownsamplePasses && stored > limit; ++pass) {
        // Bytes grow roughly with the pixel count, which is the square of the scale, hence the
        // root. At four times the limit the factor is 0.5 x 0.9 = 0.45, leaving about 20% of the
        // pixels and some 81% of the limit. A picture 4000 pixels wide shown 4000 points wide
        // becomes 1800 pixels at 32.4 dots per inch.
        const double factor = std::sqrt(double(limit) / double(stored)) * kDownsampleMargin;
        // The resolution the picture has at the size it was shown at, one point a pixel at first.
        const double dotsPerInch = kPointsPerInch * double(graphic.image().width()) * factor / shownWidth;
        std::optional<QByteArray> data = graphic.resampeImage(factor, dotsPerInch);
        if (!data)
            break;
        // A JPEG picture keeps JPEG bytes.
        if (jpeg) {
            // The resampled data is decoded and written again as JPEG before it is installed, so a
            // failure here leaves the graphic as the previous pass left it.
            const std::optional<QImage> smaller = imageWithData(*data);
            data = smaller ? encodedPicture(*smaller, true) : QByteArray();
            if (data->isEmpty())
                break;
        }
        // Installed at the place and size it was shown at: fewer pixels, each larger.
        graphic.buildResampledImageWithNewData(*data);
        // Measured again because compression does not follow the pixel count exactly; the next
        // pass starts from the real size.
        stored = graphic.storedBytes();
        changed = true;
    }
    return changed;
}

// The common end of every insertion here. Returns null, with nothing added, when there is no
// document, the image is null, the graphic cannot be made or the user cancels.
std::shared_ptr<CLVImage> makeNewImageFromImage(CLVDocumentView &view, const QImage &image, Point point,
                                                const std::optional<QByteArray> &data, const QString &name)
{
    CLVDocument *document = canvasContextOf(view).document();
    if (!document || image.isNull())
        return nullptr;
    // The point is the picture's centre, at one point a pixel: 400 x 300 pixels at (500, 400)
    // gives the origin (300, 250).
    const Point origin{point.x - image.width() / 2.0, point.y - image.height() / 2.0};
    std::shared_ptr<CLVImage> graphic = CLVImage::imageGraphicWithImage(image, origin, data);
    if (!graphic)
        return nullptr;
    // Settled before the graphic joins the document, so Cancel has nothing to take back. After
    // Downsample the picture goes in whatever size the passes reached.
    switch (largeImageInsertChoiceOnView(view, graphic->storedBytes())) {
    case LargeImageChoice::Cancel: return nullptr;
    case LargeImageChoice::Downsample: (void)downsampleLargeImageGraphic(*graphic); break;
    case LargeImageChoice::InsertAnyway: break;
    }
    if (!name.isEmpty())
        graphic->setNameGraphic(name);
    graphic->generateAllBounds();
    editContextOf(document)->addGraphic(graphic);
    if (!documentContextOf(document)->graphicVisible(*graphic)) {
        // A picture out of sight goes to the visible centre, its top-left corner there.
        const Point center = canvasContextOf(view).geometry().currentScreenCenter();
        // The move is from this corner, not from the middle: with the visible centre at (800, 600)
        // and the corner at (300, 250), the graphic moves by (500, 350).
        const Point corner = graphic->hiddenBounds().origin;
        graphic->moveBy(center.x - corner.x, center.y - corner.y);
        graphic->didMoveWithVector(center.x - corner.x, center.y - corner.y);
    }
    graphic->didChange();
    // Each insertion replaces the selection, so after several pictures in a row only the last one
    // stays selected.
    canvasContextOf(view).selection().clearSelection();
    canvasContextOf(view).selection().selectGraphic(graphic);
    return graphic;
}

// Judges by the offered format names alone and decodes nothing, so a true answer does not promise
// that the data will read.
bool mimeDataOffersImage(const QMimeData &data)
{
    const QList<QByteArray> &readable = readableImageMimeTypes();
    for (const QString &format : data.formats()) {
        if (format.startsWith(QLatin1String("image/")) && readable.contains(format.toLatin1()))
            return true;
    }
    return false;
}

bool makeNewImageFromPasteboard(CLVDocumentView &view, const QMimeData &data, Point point)
{
    QStringList order;
    for (const char *type : kPastedImageMimeTypes)
        order.append(QString::fromLatin1(type));
    const QList<QByteArray> &readable = readableImageMimeTypes();
    for (const QString &format : data.formats()) {
        // Formats already in the preferred list are left out, so none is tried twice. An offer of
        // BMP and PNG gives PNG, JPEG, TIFF, GIF, BMP, and PNG is read first.
        if (format.startsWith(QLatin1String("image/")) && readable.contains(format.toLatin1()) && !order.contains(format))
            order.append(format);
    }
    for (const QString &format : order) {
        if (!data.hasFormat(format))
            continue;
        // A format that does not decode falls through to the next one offered.
        if (makeNewImageFromData(view, data.data(format), point, QString()))
            return true;
    }
    return false;
}

// True means that the bytes decoded, even if the user then cancelled the insertion. The pasteboard
// loop relies on this: a false after Cancel would make it try the next format and ask again.
bool makeNewImageFromData(CLVDocumentView &view, const QByteArray &bytes, Point point, const QString &name)
{
    std::optional<QImage> image = imageWithData(bytes);
    if (!image)
        return false;
    // JPEG keeps its compressed bytes; every other picture is stored from its pixels.
    const std::optional<QByteArray> kept = dataIsJpeg(bytes) ? std::optional<QByteArray>(bytes) : std::nullopt;
    (void)makeNewImageFromImage(view, *image, point, kept, name);
    return true;
}

// Works from the path alone and touches no view or document, which lets the drop code call it on a
// worker. The graphic's name is the file name without its last suffix, so "plan.v2.png" becomes
// "plan.v2".
std::optional<DecodedPictureFile> decodePictureFile(const QString &path)
{
    const QFileInfo info(path);
    const QString extension = info.suffix();
    if (extension.isEmpty() || drawingFileExtension(extension))
        return std::nullopt;
    // Lower case serves the comparisons from here on, so "PDF" is refused like "pdf"; the drawing
    // check above needs the suffix as it is written.
    const QString lower = extension.toLower();
    if (lower == QLatin1String("pdf") || lower == QLatin1String("rtf"))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A GIF by name is exempt from the minimum length and is left to the reader to judge.
    if (bytes.size() < kSniffedFileBytes && lower != QLatin1String("gif"))
        return std::nullopt;
    std::optional<QImage> image = imageWithData(bytes);
    if (!image)
        return std::nullopt;
    // JPEG keeps its compressed bytes; every other picture is stored from its pixels.
    return DecodedPictureFile{std::move(*image), dataIsJpeg(bytes) ? std::optional<QByteArray>(bytes) : std::nullopt,
                              info.completeBaseName()};
}

// False also covers a cancelled large-image question, unlike the result of the byte-based
// insertion above.
bool makeNewImageFromDecodedFile(CLVDocumentView &view, const DecodedPictureFile &picture, Point point)
{
    return makeNewImageFromImage(view, picture.image, point, picture.keptData, picture.name) != nullptr;
}

// Decodes and inserts in one go on the calling thread, so a large picture holds the caller up
// until it is in.
bool makeNewImageFromContentsOfFile(CLVDocumentView &view, const QString &path, Point point)
{
    const std::optional<DecodedPictureFile> picture = decodePictureFile(path);
    return picture && makeNewImageFromDecodedFile(view, *picture, point);
}

} // namespace velloran
