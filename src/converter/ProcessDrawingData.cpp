/*
 * Turns a drawing held in memory into the bytes of another format, by way of a document
 * dictionary. The input is read into the dictionary by its type, the dictionary is checked, and
 * the output type then picks the writer. The DXF and SVG writers are services of the session and
 * may be absent, which is reported as an unsupported type; the XML form is written here directly.
 * Failure at any stage gives none.
 */
#include "converter/ConversionRoutines.h"
#include "converter/ConversionSession.h"
#include "converter/ConverterLog.h"
#include "foundation/ErrorCatalogue.h"
#include "model/document/CLVDocDictOperation.h"
#include "platform/ByteSink.h"

namespace velloran {

namespace {

std::optional<PlistDictionary> standardInputDictionary(ConversionSession &session, const QByteArray &data,
                                                       FileTypeCode inputType, ConversionFlags flags, CLVError *error)
{
    const bool verbose = isVerbose(flags);
    if (inputType == FileTypeCode::SVG) {
        PlistDictionary read;
        read.reserve(32);
        if (verbose)
            session.log().line(QStringLiteral("processingDrawingData, processSVGData with %1 bytes").arg(data.size()));
        // The path is empty because the bytes came from no file. Empty data also returns true
        // here, leaving the dictionary without keys for the caller's check to judge.
        if (!processSVGData(session, data, QString(), read, flags, error))
            return std::nullopt;
        if (verbose)
            session.log().line(QStringLiteral("processingDrawingData, SVG, velloran dictionary with %1 keys").arg(read.count()));
        return read;
    }
    if (inputType == FileTypeCode::NativeXML || inputType == FileTypeCode::NativeBinary) {
        std::optional<PlistDictionary> dictionary = parseNativeDictionary(inputType, data, error);
        if (!dictionary)
            setNewVersionFormatError(error);
        return dictionary;
    }
    setFirstError(error, CLVError(CLVErrorCode::FileTypeNotSupported,
                                  QStringLiteral("Standard input is read only as vlodoc, vlodata or svg.")));
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> processDrawingData(ConversionSession &session, const QByteArray &data, FileTypeCode inputType,
                                             FileTypeCode outputType, const std::optional<QString> &layerConfiguration,
                                             ConversionFlags flags, CLVError *error)
{
    // The read gets an error of its own: processSVGData reads nothing and still returns true when
    // the error it is handed is already set, so an older error in *error would pass for an empty
    // drawing.
    CLVError readError;
    std::optional<PlistDictionary> dictionary =
        standardInputDictionary(session, data, inputType, flags, &readError);
    // Tested before the dictionary, so that one returned together with an error is not used.
    if (!readError.isNull()) {
        setFirstError(error, readError);
        return std::nullopt;
    }
    if (!dictionary)
        return std::nullopt;
    if (!checkDrawingDictionary(*dictionary, std::uint64_t(data.size()), error))
        return std::nullopt;
    const bool verbose = isVerbose(flags);
    const ConverterServices &services = session.services();
    switch (outputType) {
    case FileTypeCode::DXF: {
        if (verbose)
            session.log().line(QStringLiteral("processingDrawingData, calling dxfDataFromDocDict"));
        std::optional<QByteArray> dxf;
        ByteArraySink sink;
        if (services.dxfDataFromDocDict) {
            // The dictionary is moved into the writer and must not be read after this call. The
            // sink's bytes are taken only when the writer returns true, so what a failed one had
            // written is dropped.
            if (services.dxfDataFromDocDict(std::move(*dictionary), flags, sink, session.log()))
                dxf = sink.takeBytes();
        } else
            setFirstError(error, CLVError(CLVErrorCode::FileTypeNotSupported,
                                          QStringLiteral("This program has no writer of DXF files yet.")));
        // The count is 0 both for a failed write and for an empty output.
        if (verbose)
            session.log().line(QStringLiteral("processingDrawingData, dxfDataFromDocDict generated: %1 bytes")
                             .arg(dxf ? dxf->size() : 0));
        return dxf;
    }
    case FileTypeCode::SVG: {
        if (verbose)
            session.log().line(QStringLiteral("processingDrawingData, calling dataWriteSVG"));
        std::optional<QByteArray> svg;
        if (services.svgDataForDocumentDictionary) {
            ByteArraySink sink;
            if (services.svgDataForDocumentDictionary(*dictionary, layerConfiguration, QString(), sink))
                svg = sink.takeBytes();
        } else
            setFirstError(error, CLVError(CLVErrorCode::FileTypeNotSupported,
                                          QStringLiteral("This program has no writer of SVG files yet.")));
        if (verbose)
            session.log().line(QStringLiteral("processingDrawingData, dataWriteSVG generated: %1 bytes")
                             .arg(svg ? svg->size() : 0));
        return svg;
    }
    case FileTypeCode::NativeXML: {
        QByteArray xml = plistToData(*dictionary, PlistFormat::Xml);
        // An empty result means the dictionary could not be written as a property list, so it
        // becomes an error and not an empty output.
        if (xml.isEmpty()) {
            setFirstError(error, drawingDataPreparationError());
            return std::nullopt;
        }
        return xml;
    }
    // NativeBinary ends here too: it is accepted as input but not as output.
    default:
        setFirstError(error, CLVError(CLVErrorCode::FileTypeNotSupported,
                                      QStringLiteral("Standard input converts only to vlodoc, svg or dxf.")));
        return std::nullopt;
    }
}

} // namespace velloran
