/*
 * Turns a drawing file into a PNG thumbnail and reports the outcome as a status with a message.
 * The size text is checked first, then the stored preview picture is tried, and only when that
 * yields nothing is the drawing itself read and asked for its thumbnail. Both routes end in the
 * same atomic write.
 */
#include "model/document/DocumentThumbnail.h"

#include "attributes/images/BitmapPngWriter.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "platform/AtomicFile.h"

#include <QImage>

namespace velloran {

namespace {

ThumbnailOutcome thumbnailFailure(const QString &message)
{
    return {ThumbnailStatus::Failed, message};
}

ThumbnailOutcome thumbnailWritePng(const QByteArray &png, const QString &outputPath)
{
    QString reason;
    // The two-argument form of arg fills both places in one pass, so a "%2" within the path is
    // left as it is.
    if (!writeFileAtomically(outputPath, png, &reason))
        return thumbnailFailure(QStringLiteral("cannot write the thumbnail to %1: %2").arg(outputPath, reason));
    return {ThumbnailStatus::Written, {}};
}

} // namespace

std::optional<int> thumbnailSizeFromText(const QString &sizeText, QString *error)
{
    bool sizeRead = false;
    const int size = sizeText.toInt(&sizeRead);
    // "1" and "4096" pass; "0", "4097", "12.5" and an empty text are refused. The error pointer
    // may be null.
    if (!sizeRead || size < 1 || size > kMaximumThumbnailSize) {
        if (error)
            *error = QStringLiteral("the thumbnail size must be a whole number from 1 to %1").arg(kMaximumThumbnailSize);
        return std::nullopt;
    }
    return size;
}

ThumbnailOutcome writeThumbnailImage(const QImage &image, const QString &outputPath)
{
    const std::optional<QByteArray> png = pngDataWithImage(image);
    if (!png)
        return thumbnailFailure(QStringLiteral("the thumbnail cannot be encoded"));
    return thumbnailWritePng(*png, outputPath);
}

ThumbnailOutcome writeDocumentThumbnail(const DocumentServices &services, const QString &sizeText,
                                        const QString &inputPath, const QString &outputPath,
                                        const StoredPictureThumbnailer &storedPicture)
{
    QString sizeError;
    const std::optional<int> sized = thumbnailSizeFromText(sizeText, &sizeError);
    if (!sized)
        return thumbnailFailure(sizeError);
    const int size = *sized;
    if (storedPicture) {
        // Once a stored picture is drawn its result is final: a failed encoding or write is
        // reported and the drawing is not read instead.
        if (const std::optional<QImage> picture = storedPicture(inputPath, size))
            return writeThumbnailImage(*picture, outputPath);
    }
    const QString typeName = typeNameForFileType(fileTypeForFileName(inputPath));
    const CLVDocument::ReadLayersResult read = CLVDocument::readLayersWithServices(services, inputPath, typeName);
    // A read without an error but also without a dictionary counts as failed, since there is
    // nothing to build a document from.
    if (read.error.code() != CLVErrorCode::None || !read.documentDictionary)
        return thumbnailFailure(QStringLiteral("%1 cannot be read: %2").arg(inputPath, read.error.description()));

    CLVError error;
    // The reader passed in returns the result obtained above, whatever it is asked for, so this
    // step does not read the layers a second time.
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        services, inputPath, typeName, [&read](const QString &, const QString &) { return read; }, &error);
    if (!document)
        return thumbnailFailure(QStringLiteral("%1 cannot be read: %2").arg(inputPath, error.description()));
    QString extension;
    const std::optional<QByteArray> png = document->quicklookThumbnailDataLoadExtension(&extension, size);
    // No data here is an outcome of its own, not a failure, and leaves the output path untouched.
    if (!png)
        return {ThumbnailStatus::NoPicture, QStringLiteral("the drawing asks for no preview picture")};
    return thumbnailWritePng(*png, outputPath);
}

} // namespace velloran
