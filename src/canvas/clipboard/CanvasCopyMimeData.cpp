/*
 * Holds a copy of graphics whose promised kinds are drawn on demand. loadGraphics fills the stored
 * kinds and records the names of the rest in promised_; retrieveData sends a request for one of
 * those names through keepPromise to renderPromises, which reads the graphics back out of this
 * same object and draws them. Results go into rendered_ and are answered from there afterwards.
 * alive_ guards the raw canvas_ pointer, so test it before using canvas_.
 */
#include "canvas/clipboard/CanvasCopyMimeData.h"

#include "application/CLVCopyPastePref.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "canvas/commands/CanvasCommandSettings.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "canvas/clipboard/CopyPicture.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "model/document/CLVDocument.h"
#include "model/document/IconImageData.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

namespace {

const CLVCopyPastePref &copyPreferencesOfCanvas(CanvasContext &canvas)
{
    // Stands in when the canvas has no settings or the settings have no copy preferences, so
    // callers can use the reference without a test.
    static const CLVCopyPastePref factory;
    const CanvasCommandSettings *settings = canvas.commandServices().commandSettings();
    const CLVCopyPastePref *preferences = settings ? settings->copyPastePreferences() : nullptr;
    return preferences ? *preferences : factory;
}

} // namespace

CanvasCopyMimeData::CanvasCopyMimeData(CanvasContext &canvas)
    : canvas_(&canvas), alive_(canvas.eventWidget()), copyDPI_(double(copyPreferencesOfCanvas(canvas).copyDPI()))
{
    const DocumentApplicationHost *application = documentServicesOf(canvas.document()).application;
    opaque_ = application && application->opaqueCopy();
}

const CanvasContext *CanvasCopyMimeData::sourceCanvas() const
{
    return alive_ ? canvas_ : nullptr;
}

void CanvasCopyMimeData::loadGraphics(const ClipboardGraphics &graphics)
{
    CLVDocument *document = alive_ ? canvas_->document() : nullptr;
    if (document)
        promised_ = loadCopyPasteboardItem(*document, graphics, copyPreferencesOfCanvas(*canvas_), *this);
}

QStringList CanvasCopyMimeData::formats() const
{
    // Stored kinds come first and promised names follow in their own order; a name in both lists
    // appears once, at its stored place.
    QStringList all = QMimeData::formats();
    for (const QString &type : promised_) {
        if (!all.contains(type))
            all.append(type);
    }
    return all;
}

bool CanvasCopyMimeData::hasFormat(const QString &mimeType) const
{
    return promised_.contains(mimeType) || QMimeData::hasFormat(mimeType);
}

QVariant CanvasCopyMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    // A promised name wins over stored data of the same name, and its answer is a byte array
    // whatever type was asked for.
    if (promised_.contains(mimeType))
        return keepPromise(mimeType);
    return QMimeData::retrieveData(mimeType, type);
}

void CanvasCopyMimeData::providePendingData()
{
    QStringList owed;
    for (const QString &type : promised_) {
        if (!rendered_.contains(type))
            owed.append(type);
    }
    if (owed.isEmpty() || !alive_)
        return;
    // One call for all owed kinds reads the graphics back once and lets TIFF and PNG share a
    // picture. A kind missing from the result is recorded as empty bytes, so it counts as kept and
    // is not tried again.
    const QHash<QString, QByteArray> made = renderPromises(owed);
    for (const QString &type : owed)
        rendered_.insert(type, made.value(type));
}

const QByteArray &CanvasCopyMimeData::keepPromise(const QString &mimeType) const
{
    auto kept = rendered_.constFind(mimeType);
    if (kept == rendered_.constEnd()) {
        // Without the canvas the promise cannot be kept now, but may be asked again: keep nothing.
        if (!alive_) {
            static const QByteArray none;
            return none;
        }
        kept = rendered_.insert(mimeType, renderPromises({mimeType}).value(mimeType));
    }
    // The reference points into rendered_, so it must be used or copied before the hash changes;
    // retrieveData copies it into its QVariant at once.
    return *kept;
}

QHash<QString, QByteArray> CanvasCopyMimeData::renderPromises(const QStringList &types) const
{
    QHash<QString, QByteArray> made;
    CLVDocument *document = alive_ ? canvas_->document() : nullptr;
    if (!document || !mimeDataOffersGraphics(*this))
        return made;
    // The graphics of the copy itself, lent the drawing for as long as they draw.
    const ClipboardGraphics graphics = graphicsFromMimeData(*document, *this);
    if (graphics.empty())
        return made;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        graphic->setGraphicDocument(document);
    if (canvas_->commandServices().crossOversPresent()) {
        // Crossovers are worked out among the copied graphics alone.
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (graphic->hasActiveAutomaticCrossover())
                graphic->loadOnCopeeGraphicsToCheck(graphics);
        }
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        graphic->generateAllBounds();

    // Unset means not tried; a null image means tried and failed. With PDF, TIFF and PNG owed,
    // TIFF draws the picture and PNG reuses it, and a failure is not drawn a second time.
    std::optional<QImage> picture;
    for (const QString &type : types) {
        if (type == QLatin1String(kPdfMimeType)) {
            made.insert(type, document->pdfDataWithGraphics(graphics).value_or(QByteArray()));
        } else if (type == QLatin1String(kTiffMimeType) || type == QLatin1String(kPngMimeType)) {
            if (!picture)
                picture = copyPictureOfGraphics(*document, graphics, copyDPI_, opaque_).value_or(QImage());
            const bool tiff = type == QLatin1String(kTiffMimeType);
            made.insert(type, picture->isNull() ? QByteArray()
                              : tiff         ? copyPictureTiffData(*picture, copyDPI_)
                                             : encodedCopyPicture(*picture, "png"));
        } else if (type == mimeTypeForPasteboardType(QString::fromLatin1(kIconGraphicPasteboardType))) {
            made.insert(type, iconImageDataForGraphics(document, graphics).value_or(QByteArray()));
        }
    }
    // Nothing returns between the lending above and this loop, so each graphic gives the document
    // back. A new early exit in between would have to do this too.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        graphic->setGraphicDocument(nullptr);
    return made;
}

} // namespace velloran
