#include "converter/CommandLineOptions.h"
#include "converter/ConversionRoutines.h"
#include "converter/ConversionSession.h"
#include "converter/ConverterLog.h"
#include "converter/OutputNaming.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/Gzip.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocReaderRegistry.h"
#include "model/archive/FileTypes.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/SwapRoles.h"
#include "model/layer/CLVLayer.h"
#include "platform/AtomicFile.h"
#include "platform/PdfImageRep.h"

#include <QFileInfo>

#include <algorithm>

#include <functional>

namespace velloran {

namespace {

// The document dictionary of a native file; none for a file that holds nothing readable, with
// the reason in *error.
std::optional<PlistDictionary> nativeDocumentDictionary(const QString &path, FileTypeCode inputType, CLVError *error)
{
    const std::optional<QByteArray> data = readInputFile(path, error);
    if (!data)
        return std::nullopt;
    // The binary form is a legacy archive, else a property list of either form: the XML that this
    // converter writes under the binary extension reads back.
    std::optional<PlistDictionary> dictionary = parseNativeDictionary(inputType, *data, error);
    if (!dictionary && error && error->isNull())
        setNewVersionFormatError(error);
    return dictionary;
}

// The document dictionary of a picture file, made by the program's reader of pictures (found
// through the readers' registry, as a window finds it); none with the reader's error, or the
// no-reader error when no reader of the kind is installed.
std::optional<PlistDictionary> pictureDocumentDictionary(const QString &path, FileTypeCode inputType, CLVError *error)
{
    std::optional<QByteArray> data = readInputFile(path, error);
    if (!data)
        return std::nullopt;
    const std::shared_ptr<CLVDocDictOperation> reader =
        makeDocReaderOperation({inputType, DocFileWrapper::withContents(std::move(*data)), path, 0, 0});
    if (!reader) {
        setFileTypeNotSupportedError(error);
        return std::nullopt;
    }
    reader->waitUntilFinished();
    if (const CLVError read = reader->docDictionaryError(); !read.isNull()) {
        setFirstError(error, read);
        return std::nullopt;
    }
    return reader->docDict();
}

// A drawing that only its reader can open (DXF, PDF): the file opened as a window-less document,
// as a window opens it (its layers fitted onto the pages); none with the reason in *error.
std::shared_ptr<CLVDocument> openedDocument(const DocumentServices &services, const QString &path, FileTypeCode inputType,
                                            CLVError *error, CLVError *notice,
                                            const std::function<bool(CLVDocument &)> &prepare)
{
    CLVError openError;
    // Opened with the program's document services, so that a DXF file's dimensions become the
    // program's dimension graphics as in a window.
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        services, path, typeNameForFileType(inputType),
        [&services](const QString &file, const QString &type) { return CLVDocument::readLayersWithServices(services, file, type); },
        &openError);
    if (!document || !openError.isNull()) {
        if (openError.isNull())
            setFileReadError(&openError);
        setFirstError(error, openError);
        return nullptr;
    }
    if (notice)
        *notice = document->takeLoadNotice();
    if (prepare && !prepare(*document))
        return nullptr;
    return document;
}

// An opened drawing in a native property-list form, as a save writes it but in the XML form
// under either extension. Its layers are made a graphic at a time, both for the checks that every
// route asks of a drawing and for the file, so that a large drawing's tree never stands whole
// beside the drawing.
bool writeOpenedDocumentNatively(ConversionSession &session, CLVDocument &document, const QString &path,
                                 FileTypeCode outputType, const QString &outputFolder, CLVError *error)
{
    const std::optional<PlistStreamedValue> root = document.streamedDocumentDictionaryWithinReadBudget(
        outputType, std::uint64_t(std::max<qint64>(0, QFileInfo(path).size())), error);
    if (!root)
        return false;
    if (!isReadableDocumentVersion(root->value.toDictionary()))
        return setNewVersionFormatError(error);
    const std::optional<QString> outputPath = conversionOutputPath(session, path, outputType, outputFolder, error);
    if (!outputPath || !writeOutputPlistAtomically(*outputPath, *root, drawingDataPreparationError(), error))
        return false;
    session.recordWritten(*outputPath);
    return true;
}

// The SVG of an opened PDF shows each placed page as its picture, which the SVG writer draws from
// the drawing's dictionary, where no document is there to say that a page could not be drawn.
// So each page is recorded here once (not drawn), in the opened document, whose services tell the
// run of a page that cannot be drawn (the output is then written in part); its parsed PDF is kept
// until the SVG is written, which draws the pages from what this recording left.
std::vector<std::shared_ptr<const PdfImageRep>> drawPlacedPdfPages(CLVDocument &document, const DocumentServices &services)
{
    std::vector<std::shared_ptr<const PdfImageRep>> kept;
    for (const std::shared_ptr<CLVLayer> &layer : document.layers()) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer ? layer->graphics() : std::vector<std::shared_ptr<CLVGraphic>>{}) {
            const PdfPageRole *page = graphic ? graphic->role<PdfPageRole>() : nullptr;
            const QByteArray bytes = page ? page->pdfPageBytes() : QByteArray();
            if (bytes.isEmpty())
                continue;
            std::shared_ptr<const PdfImageRep> rep = PdfImageRep::sharedImageRepWithData(bytes);
            if (!rep)
                continue;
            rep->recordPage(Index(page->pageNumber()), services.pdfPageFailures);
            if (std::find(kept.begin(), kept.end(), rep) == kept.end())
                kept.push_back(std::move(rep));
        }
    }
    return kept;
}

// The type names of a refusal line.
QString typeWord(FileTypeCode type) { return extensionForFileType(type).toUpper(); }

CLVError noReaderError(FileTypeCode inputType, FileTypeCode outputType)
{
    return CLVError(CLVErrorCode::FileTypeNotSupported,
                    QStringLiteral("No converter reads %1 into a %2 drawing.").arg(typeWord(inputType), typeWord(outputType)));
}

CLVError noWriterError(FileTypeCode outputType)
{
    return CLVError(CLVErrorCode::FileTypeNotSupported,
                    QStringLiteral("This program has no writer of %1 files yet.").arg(typeWord(outputType)));
}

bool writeConvertedData(ConversionSession &session, const QString &outputPath, const QByteArray &data, CLVError *error)
{
    if (!writeOutputFileAtomically(outputPath, data, error))
        return false;
    session.recordWritten(outputPath);
    return true;
}

// An SVG that `write` gives a sink: compressed SVG made in memory and written whole; plain SVG
// written into the file as it is made, so that without a commit the old file stays as it was.
bool writeConvertedSvg(ConversionSession &session, const QString &outputPath, FileTypeCode outputType, CLVError *error,
                       const std::function<bool(ByteSink &)> &write)
{
    if (outputType == FileTypeCode::CompressedSVG) {
        ByteArraySink sink;
        if (!write(sink) || sink.bytes().isEmpty())
            return setFirstError(error, drawingDataPreparationError());
        const QByteArray svg = gzipData(sink.takeBytes());
        if (svg.isEmpty())
            return setFirstError(error, drawingDataPreparationError());
        return writeConvertedData(session, outputPath, svg, error);
    }
    AtomicFile file(outputPath, kConverterOutputFlush);
    if (!file.open())
        return setFirstError(error, fileSaveErrorWithReason(QStringLiteral("%1: %2").arg(outputPath, file.errorString())));
    if (!write(file)) {
        // A file that refused its bytes (a full disk) is the reason, not the drawing.
        if (file.failed())
            return setFirstError(error, fileSaveErrorWithReason(QStringLiteral("%1: %2").arg(outputPath, file.errorString())));
        return setFirstError(error, drawingDataPreparationError());
    }
    if (!file.commit())
        return setFirstError(error, fileSaveErrorWithReason(QStringLiteral("%1: %2").arg(outputPath, file.errorString())));
    session.recordWritten(outputPath);
    return true;
}

// The dictionary is the run's last use of it: the DXF writer takes it over.
bool writeConvertedDictionary(ConversionSession &session, PlistDictionary dictionary, const QString &outputPath,
                              FileTypeCode outputType, const std::optional<QString> &layerConfiguration,
                              ConversionFlags flags, CLVError *error)
{
    const ConverterServices &services = session.services();
    switch (outputType) {
    case FileTypeCode::NativeXML:
    case FileTypeCode::NativeBinary: {
        // Both as an XML property list: the binary extension names the drawing, not the form.
        if (!writeOutputPlistAtomically(outputPath, dictionary, drawingDataPreparationError(), error))
            return false;
        session.recordWritten(outputPath);
        return true;
    }
    case FileTypeCode::SVG:
    case FileTypeCode::CompressedSVG: {
        if (!services.svgDataForDocumentDictionary)
            return setFirstError(error, noWriterError(outputType));
        return writeConvertedSvg(session, outputPath, outputType, error, [&](ByteSink &sink) {
            return services.svgDataForDocumentDictionary(dictionary, layerConfiguration, outputPath, sink);
        });
    }
    case FileTypeCode::DXF: {
        if (!services.dxfDataFromDocDict)
            return setFirstError(error, noWriterError(outputType));
        // Written into the file as it is made; without a commit the old file stays as it was.
        AtomicFile file(outputPath, kConverterOutputFlush);
        if (!file.open())
            return setFirstError(error, fileSaveErrorWithReason(QStringLiteral("%1: %2").arg(outputPath, file.errorString())));
        const std::optional<std::uint64_t> length =
            services.dxfDataFromDocDict(std::move(dictionary), flags, file, session.log());
        // A DXF of 12 bytes or fewer holds no drawing.
        bool written = length && *length > 12;
        // A file that refused its bytes (a full disk) is the reason, not the drawing.
        if (!written && file.failed())
            setFirstError(error, fileSaveErrorWithReason(QStringLiteral("%1: %2").arg(outputPath, file.errorString())));
        if (written && !file.commit()) {
            written = false;
            setFirstError(error, fileSaveErrorWithReason(QStringLiteral("%1: %2").arg(outputPath, file.errorString())));
        }
        if (written)
            session.recordWritten(outputPath);
        if (isVerbose(flags))
            session.log().line(written ? QStringLiteral("DXF output successful for file:  %1").arg(outputPath)
                                 : QStringLiteral("DXF write failed."));
        return written || setFirstError(error, drawingDataPreparationError());
    }
    default:
        return setFirstError(error, noWriterError(outputType));
    }
}

// The SVG of an opened drawing, written from the document itself into the file as it is made.
bool writeOpenedDocumentSvg(ConversionSession &session, CLVDocument &document, const QString &outputPath,
                            FileTypeCode outputType, const std::optional<QString> &layerConfiguration, CLVError *error)
{
    const ConverterServices &services = session.services();
    return writeConvertedSvg(session, outputPath, outputType, error, [&](ByteSink &sink) {
        return services.svgOfOpenedDocument(document, layerConfiguration, outputPath, sink);
    });
}

} // namespace

bool convertDrawingFile(ConversionSession &session, const QString &path, FileTypeCode outputType,
                        const QString &outputFolder, const std::optional<QString> &layerConfiguration,
                        ConversionFlags flags, CLVError *error)
{
    const FileTypeCode inputType = commandLineInputType(pathExtension(path));
    flags &= ~kConversionFromSVG;
    std::optional<PlistDictionary> dictionary;
    // What the reader told of a drawing it opened from part of its file.
    CLVError notice;
    // Parsed PDFs whose pages were drawn for the SVG (see drawPlacedPdfPages).
    std::vector<std::shared_ptr<const PdfImageRep>> drawnPdfs;
    switch (inputType) {
    case FileTypeCode::NativeXML:
    case FileTypeCode::NativeBinary:
    case FileTypeCode::NativeJSON:
        dictionary = nativeDocumentDictionary(path, inputType, error);
        break;
    case FileTypeCode::SVG:
    case FileTypeCode::CompressedSVG:
    case FileTypeCode::IntaglioPackage: {
        PlistDictionary read;
        read.reserve(32);
        if (!processSVGFile(session, path, inputType, read, flags, error))
            return false;
        // A package without exactly one SVG file (or an empty file) holds no drawing: nothing
        // is written, and that is no failure.
        if (read.isEmpty() && (!error || error->isNull()))
            return true;
        dictionary = std::move(read);
        flags |= kConversionFromSVG;
        break;
    }
    case FileTypeCode::PNG:
    case FileTypeCode::JPEG:
    case FileTypeCode::TIFF:
    case FileTypeCode::GIF:
    case FileTypeCode::BMP:
    case FileTypeCode::HEIC:
        dictionary = pictureDocumentDictionary(path, inputType, error);
        break;
    case FileTypeCode::DXF:
    case FileTypeCode::PDF: {
        // A PDF's pages placed as a window places them; with -G taken apart into graphics first.
        const auto preparePdf = [&session, flags, error, outputType, &drawnPdfs](CLVDocument &document) {
            if ((flags & kConversionUngroupPdf) && !ungroupPlacedPdfPages(document, flags, session, error))
                return false;
            if (outputType == FileTypeCode::SVG || outputType == FileTypeCode::CompressedSVG)
                drawnPdfs = drawPlacedPdfPages(document, *session.services().documents);
            return true;
        };
        const std::shared_ptr<CLVDocument> document =
            openedDocument(*session.services().documents, path, inputType, error, &notice,
                           inputType == FileTypeCode::PDF ? std::function<bool(CLVDocument &)>(preparePdf) : nullptr);
        if (!document)
            break;
        if (outputType == FileTypeCode::NativeXML || outputType == FileTypeCode::NativeBinary) {
            if (!writeOpenedDocumentNatively(session, *document, path, outputType, outputFolder, error))
                return false;
            if (isPartialReadNotice(notice))
                session.partialResults().note(refusalReason(notice));
            return true;
        }
        if ((outputType == FileTypeCode::SVG || outputType == FileTypeCode::CompressedSVG)
            && session.services().svgOfOpenedDocument) {
            // The SVG is written from the opened document: the drawing is held once, not also as
            // its dictionary and the graphics made again from that.
            const std::optional<QString> outputPath = conversionOutputPath(session, path, outputType, outputFolder, error);
            if (!outputPath || !writeOpenedDocumentSvg(session, *document, *outputPath, outputType, layerConfiguration, error))
                return false;
            if (isPartialReadNotice(notice))
                session.partialResults().note(refusalReason(notice));
            return true;
        }
        dictionary = document->documentDictionaryForDocumentIncludeLayers(true, outputType);
        break;
    }
    default:
        return setFirstError(error, noReaderError(inputType, outputType));
    }
    if (error && !error->isNull())
        return false;
    if (!dictionary)
        return setNewVersionFormatError(error);
    if (!checkDrawingDictionary(*dictionary, std::uint64_t(std::max<qint64>(0, QFileInfo(path).size())), error))
        return false;
    const std::optional<QString> outputPath = conversionOutputPath(session, path, outputType, outputFolder, error);
    if (!outputPath)
        return false;
    if (!writeConvertedDictionary(session, std::move(*dictionary), *outputPath, outputType, layerConfiguration, flags, error))
        return false;
    if (isPartialReadNotice(notice))
        session.partialResults().note(refusalReason(notice));
    return true;
}

bool checkDrawingDictionary(const PlistDictionary &dictionary, std::uint64_t fileBytes, CLVError *error)
{
    // The window's reader applies these same rules, so a drawing the window refuses is never
    // copied out by the converter.
    if (!isReadableDocumentVersion(dictionary))
        return setNewVersionFormatError(error);
    const std::optional<PlistArray> layers = CLVDocument::layerDictionariesOfDocumentDictionary(dictionary, error);
    return layers && CLVDocument::layersFitReadBudget(dictionary, *layers, fileBytes, error);
}

} // namespace velloran
