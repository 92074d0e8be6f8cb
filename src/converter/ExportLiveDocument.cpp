#include "converter/CommandLineOptions.h"
#include "converter/ConversionRoutines.h"
#include "converter/ConversionSession.h"
#include "converter/ConverterLog.h"
#include "converter/FinishedDrawingHold.h"
#include "converter/OutputNaming.h"
#include "foundation/ErrorCatalogue.h"
#include "model/document/CLVDocument.h"
#include "model/document/FileTypeWriting.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/SwapRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/document/CLVLayersConfiguration.h"
#include "model/document/PageTileOffset.h"
#include "platform/PlistStream.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

namespace velloran {

namespace {

void applyNamedLayerConfiguration(CLVDocument &document, const QString &name, ConversionFlags flags,
                                  const ConverterLog &log)
{
    for (const PlistValue &value : document.layersConfigurations()) {
        const PlistDictionary &stored = value.toDictionary();
        if (stored.value(QString::fromLatin1(kNameLayersConfigKey)).toString() != name)
            continue;
        CLVLayersConfiguration configuration;
        configuration.loadPropertyListRepresentation(stored);
        configuration.applyToDocument(document);
        if (isVerbose(flags))
            log.line(QStringLiteral("Applied layer configuration: %1").arg(name));
        return;
    }
    if (isVerbose(flags))
        log.line(QStringLiteral("Layer configuration not found: %1").arg(name));
}

// Writes the drawing's JSON into the file as the layers are made, flat, so that the JSON holds
// every attribute in place rather than through a store; the serialization is put back after.
bool writeLiveDocumentJSON(CLVDocument &document, const QString &outputPath, CLVError *error)
{
    const int serialization = document.documentSerialization();
    document.setDocumentSerialization(kDocumentSerializationFlat);
    const bool written =
        writeOutputJsonAtomically(outputPath, document.streamedDocumentDictionary(FileTypeCode::NativeJSON), error);
    document.setDocumentSerialization(serialization);
    return written;
}

std::optional<QByteArray> liveDocumentData(ConversionSession &session, CLVDocument &document, FileTypeCode outputType,
                                           CLVError *error)
{
    switch (outputType) {
    case FileTypeCode::PDF:
    case FileTypeCode::TIFF:
    case FileTypeCode::JPEG:
    case FileTypeCode::PNG:
    case FileTypeCode::GIF:
        if (DocumentExportWriter *writer = session.services().exportWriter)
            return writer->exportDataWithType(document, outputType, error);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// -G: every placed PDF page of the drawing's layers replaced by the group its conversion makes,
// in its place, as Format > Images > Ungroup PDF replaces the selected pages (the drawing's pages
// grown to hold each page that lay past them). A page that gives
// nothing (unreadable, past the decode budget, or painting nothing) fails the conversion rather
// than being written as it was, so that no output passes for a page taken apart that is not.
bool ungroupPlacedPdfPages(CLVDocument &document, ConversionFlags flags, ConversionSession &session, CLVError *error)
{
    // The pages' texts are measured with the fonts: the reading before them needed none.
    session.awaitTextFonts();
    const ConverterLog &log = session.log();
    const CLVGraphicClass &groupClass = CLVGroup::staticGraphicClass();
    int converted = 0;
    // Pages placed one per tile may lie past the drawing's pages; the drawing grows to hold them.
    std::vector<Rect> pages;
    for (const std::shared_ptr<CLVLayer> &layer : document.layers()) {
        for (Index i = 0; layer && i < Index(layer->graphics().size()); ++i) {
            CLVGraphic *page = layer->graphics().at(std::size_t(i)).get();
            if (!page || !page->role<PdfPageRole>())
                continue;
            if (!page->acceptsConvertToClass(groupClass))
                return setFirstError(error, CLVError(CLVErrorCode::FileTypeNotSupported,
                                                     QStringLiteral("This program cannot take placed PDF pages apart.")));
            const CLVGraphic::GraphicList placed = page->convertToClass(groupClass);
            if (placed.empty())
                return setFirstError(error, CLVError(CLVErrorCode::FileRead,
                                                     QStringLiteral("A placed PDF page gave no graphics to take apart.")));
            pages.push_back(page->hiddenBounds());
            (void)layer->removeGraphicAtIndex(i);
            for (const std::shared_ptr<CLVGraphic> &graphic : placed)
                layer->insertGraphic(graphic, i++);
            --i;
            ++converted;
        }
    }
    if (const std::optional<CLVPagesSpec> grown = pagesSpecHoldingRects(document, pages))
        document.setPagesSpec(*grown);
    if (isVerbose(flags))
        log.line(QStringLiteral("Ungroup PDF: %1 placed page(s) taken apart").arg(converted));
    return true;
}

bool exportLiveDocumentFile(ConversionSession &session, const QString &path, FileTypeCode outputType,
                            const QString &outputFolder, const std::optional<QString> &layerConfiguration,
                            ConversionFlags flags, CLVError *error)
{
    const ConverterServices &services = session.services();
    const bool written = isNativeFileType(outputType)
        || (services.exportWriter
            && std::find(services.exportTypes.begin(), services.exportTypes.end(), outputType) != services.exportTypes.end());
    if (!written)
        return setFirstError(error, CLVError(CLVErrorCode::FileTypeNotSupported,
                                             QStringLiteral("This program has no writer of %1 files yet.")
                                                 .arg(extensionForFileType(outputType).toUpper())));
    const bool verbose = isVerbose(flags);
    if (verbose)
        session.log().line(QStringLiteral("Live-document export: reading %1").arg(path));
    const QString typeName = typeNameForFileType(commandLineInputType(pathExtension(path)));
    CLVError openError;
    CLVError notice;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        *services.documents, path, typeName,
        [&notice, &services](const QString &readPath, const QString &readType) {
            CLVDocument::ReadLayersResult read = CLVDocument::readLayersWithServices(*services.documents, readPath, readType);
            notice = read.notice;
            return read;
        },
        &openError);
    if (verbose && document && notice.code() == CLVErrorCode::SVGDroppedFeaturesNotice)
        session.log().droppedSvgFeatures(notice.failureReason().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    if (!document || !openError.isNull()) {
        if (verbose)
            session.log().line(QStringLiteral("Live-document export: could not open %1").arg(path));
        if (openError.isNull())
            setFileReadError(&openError);
        return setFirstError(error, openError);
    }
    // However the conversion ends, the drawing is left to the run's hold, not torn down here.
    const auto leaveToHold = qScopeGuard([&services, &document] {
        if (services.finishedDrawings)
            services.finishedDrawings->keep(document);
    });
    // Once the output is written: a drawing read from part of its file says so, on its line.
    const auto writtenFrom = [&session, &path, &notice] {
        if (isPartialReadNotice(notice))
            session.partialResults().note(refusalReason(notice));
        return true;
    };
    if (layerConfiguration && !layerConfiguration->isEmpty())
        applyNamedLayerConfiguration(*document, *layerConfiguration, flags, session.log());
    if ((flags & kConversionUngroupPdf) && !ungroupPlacedPdfPages(*document, flags, session, error))
        return false;

    // The native property-list forms are written as a save writes the drawing, in the XML form
    // under either extension: the binary extension names the drawing, not the form.
    if (outputType == FileTypeCode::NativeXML || outputType == FileTypeCode::NativeBinary) {
        const std::optional<QString> outputPath = conversionOutputPath(session, path, outputType, outputFolder, error);
        if (!outputPath)
            return false;
        CLVError writeError;
        if (!document->writeSafelyToURL(*outputPath, typeNameForFileType(FileTypeCode::NativeXML), &writeError))
            return setFirstError(error, writeError.isNull() ? drawingDataPreparationError() : writeError);
        session.recordWritten(*outputPath);
        return writtenFrom();
    }
    // JSON goes into the file as it is made: a large drawing's text never stands whole in memory.
    if (outputType == FileTypeCode::NativeJSON) {
        const std::optional<QString> outputPath = conversionOutputPath(session, path, outputType, outputFolder, error);
        if (!outputPath)
            return false;
        if (!writeLiveDocumentJSON(*document, *outputPath, error)) {
            if (verbose)
                session.log().line(QStringLiteral("Live-document export: could not write %1").arg(*outputPath));
            return false;
        }
        session.recordWritten(*outputPath);
        if (verbose)
            session.log().line(QStringLiteral("Live-document export: wrote %1 bytes to %2").arg(QFileInfo(*outputPath).size()).arg(*outputPath));
        return writtenFrom();
    }

    CLVError dataError;
    const std::optional<QByteArray> data = liveDocumentData(session, *document, outputType, &dataError);
    if (!dataError.isNull())
        return setFirstError(error, dataError);
    if (!data || data->isEmpty())
        return setFirstError(error, drawingDataPreparationError());
    const std::optional<QString> outputPath = conversionOutputPath(session, path, outputType, outputFolder, error);
    if (!outputPath)
        return false;
    CLVError writeError;
    if (!writeOutputFileAtomically(*outputPath, *data, &writeError)) {
        if (verbose)
            session.log().line(QStringLiteral("Live-document export: could not write %1").arg(*outputPath));
        return setFirstError(error, writeError);
    }
    session.recordWritten(*outputPath);
    if (verbose)
        session.log().line(QStringLiteral("Live-document export: wrote %1 bytes to %2").arg(data->size()).arg(*outputPath));
    return writtenFrom();
}

} // namespace velloran
