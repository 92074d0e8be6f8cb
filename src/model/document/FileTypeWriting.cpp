/*
 * Turns a write request into the contents of a file, chosen by its file type code, and makes the
 * version stamps for the document dictionary. Contents take one of two routes:
 * fileWrapperForRequest builds them in memory for a later save, while the two atomic writers
 * stream them into a temporary file that is committed at the end. Property lists share
 * writeNativeDocument on both routes, which writes to whichever sink it is given. The first error
 * set wins, so a specific error has to be set before a general one. On the streaming route a
 * failed file passes up unreported, because the commit turns it into the save error.
 */
#include "model/document/FileTypeWriting.h"

#include "foundation/ErrorCatalogue.h"
#include "foundation/Gzip.h"
#include "foundation/JsonWriter.h"
#include "model/archive/ArchivedText.h"
#include "model/archive/CLVDrawingVersion.h"
#include "platform/AtomicFile.h"
#include "platform/ByteSink.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>
#include <QtGlobal>

#include <functional>

namespace velloran {

namespace {

constexpr char kUnknownReleaseName[] = "Unknown";

// Export codes by their offset from PDF: PDF, TIFF, JPEG, PNG, GIF, BMP, DXF, CSV.
constexpr std::uint32_t kExportDataOffsetMask = 0x67D;
// Bounds the offset before the mask is shifted, so the shift stays below 32 bits. The highest bit
// set in the mask is 10, so offset 11 is within the bound and still refused.
constexpr int kExportDataOffsetCount = 12;

// The version of Qt we run on as major.minor, the counterpart of the framework version number.
double runningFrameworkVersion()
{
    const QStringList parts = QString::fromLatin1(qVersion()).split(u'.');
    const double major = parts.value(0).toDouble();
    const double minor = parts.value(1).toDouble();
    // Dividing by 100 keeps two-digit minors apart from one-digit ones: "6.5.3" gives 6.05,
    // "6.10.0" gives 6.1 and "6.1.0" gives 6.01. The patch number is dropped, and a missing part
    // counts as 0.
    return major + minor / 100.0;
}

QString applicationVersionText()
{
    return QCoreApplication::applicationVersion();
}

// Keeps the catalogue error's code, description and recovery suggestion and adds the serialiser's
// own message; with no message the catalogue error goes out unchanged.
CLVError serialiserError(const CLVError &catalogue, const QString &message)
{
    if (message.isEmpty())
        return catalogue;
    return CLVError(catalogue.code(), catalogue.description(), message, catalogue.recoverySuggestion());
}

// Lets a caller record an error and answer none in one statement. An error already in *error
// stays, so a writer's own reason survives the general one given here.
std::optional<FileWrapper> failWritingWith(CLVError *error, const CLVError &made)
{
    setFirstError(error, made);
    return std::nullopt;
}

// Writes the document dictionary of a native form to sink. A failure of the sink is left for the
// caller to report; any other failure sets *error.
bool writeNativeDocument(const DocumentWriteRequest &request, ByteSink &sink, CLVError *error)
{
    // The streamed form is preferred; otherwise the whole dictionary is built first and wrapped as
    // a plain value. One of the two functions must be set, since calling an empty std::function
    // throws.
    const PlistStreamedValue root = request.streamedDocumentDictionary
                                        ? request.streamedDocumentDictionary(request.code)
                                        : PlistStreamedValue{PlistValue(request.documentDictionary(request.code)), {}, nullptr};
    QString message;
    switch (request.code) {
    case FileTypeCode::NativeXML:
        if (writeXmlPropertyListRemovingNulls(root, sink, &message))
            return true;
        // Setting an error for a failed sink would claim the drawing could not be serialised and,
        // being first, would hide the save error that the commit reports later.
        if (!sink.failed())
            setFirstError(error, serialiserError(drawingDataPreparationError(), message));
        return false;
    case FileTypeCode::NativeBinary:
        if (plistWriteStreamed(root, PlistFormat::Binary, sink, &message))
            return true;
        if (!sink.failed())
            setFirstError(error, serialiserError(drawingArchivePreparationError(), message));
        return false;
    // Any code other than the two property lists is written as JSON, so the caller must have made
    // sure that the code is a native one.
    default: {
        CLVError writerError;
        if (jsonWriteStreamed(root, sink, &writerError))
            return true;
        if (!sink.failed())
            setFirstError(error, writerError.isNull() ? drawingArchivePreparationError() : writerError);
        return false;
    }
    }
}

// Calls documentDictionary even when the request has a streamed one, unlike writeNativeDocument,
// so that function must be set for JSON built in memory.
std::optional<FileWrapper> nativeJSONWrapper(const DocumentWriteRequest &request, CLVError *error)
{
    const PlistDictionary dictionary = request.documentDictionary(request.code);
    QByteArray data(qsizetype(jsonBufferSizeForFileSize(request.docFileSize)), '\0');
    CLVError writerError;
    if (!jsonDataWithDictionary(dictionary, data, &writerError))
        return failWritingWith(error, writerError.isNull() ? drawingArchivePreparationError() : writerError);
    return FileWrapper::regularFile(data);
}

std::optional<FileWrapper> nativePlistWrapper(const DocumentWriteRequest &request, CLVError *error)
{
    ByteArraySink sink;
    if (!writeNativeDocument(request, sink, error))
        return std::nullopt;
    return FileWrapper::regularFile(sink.takeBytes());
}

std::optional<QByteArray> svgData(const DocumentWriteRequest &request)
{
    if (!request.exportWriter || !request.document)
        return std::nullopt;
    return request.exportWriter->svgDataForDocument(*request.document, request.destinationPath);
}

std::optional<FileWrapper> svgWrapper(const DocumentWriteRequest &request, bool compressed, CLVError *error)
{
    std::optional<QByteArray> svg = svgData(request);
    // Empty text counts as a failure just as none does, so an empty SVG file is never handed on
    // for saving.
    if (!svg || svg->isEmpty())
        return failWritingWith(error, drawingArchivePreparationError());
    if (!compressed)
        return FileWrapper::regularFile(*svg);
    QByteArray zipped = gzipData(*svg);
    // A gzip stream has a header and a trailer even for tiny input, so an empty result can only
    // mean that compression failed.
    if (zipped.isEmpty())
        return failWritingWith(error, drawingDataPreparationError());
    return FileWrapper::regularFile(zipped);
}

std::optional<FileWrapper> exportWrapper(const DocumentWriteRequest &request, CLVError *error)
{
    std::optional<QByteArray> data;
    if (request.exportWriter && request.document)
        data = request.exportWriter->exportDataWithType(*request.document, request.code, error);
    // Reached with no data also when the writer or the document is missing. If the writer has set
    // its own reason, this general error does not replace it.
    if (!data || data->isEmpty())
        return failWritingWith(error, drawingArchivePreparationError());
    return FileWrapper::regularFile(*data);
}

std::optional<FileWrapper> keynoteWrapper(const DocumentWriteRequest &request)
{
    if (!request.exportWriter || !request.document)
        return std::nullopt;
    return request.exportWriter->keynoteFileWrapper(*request.document);
}

std::optional<FileWrapper> wrapperByCode(const DocumentWriteRequest &request, CLVError *error)
{
    switch (request.code) {
    case FileTypeCode::NativeXML:
    case FileTypeCode::NativeBinary:
        return nativePlistWrapper(request, error);
    case FileTypeCode::NativeJSON:
        return nativeJSONWrapper(request, error);
    case FileTypeCode::SVG:
        return svgWrapper(request, false, error);
    case FileTypeCode::CompressedSVG:
        return svgWrapper(request, true, error);
    case FileTypeCode::Keynote:
        return keynoteWrapper(request);
    default:
        break;
    }
    // Export codes are tested after the switch because the mask decides them; a code that fails
    // here too is reported by its type name.
    if (isExportDataFileType(request.code))
        return exportWrapper(request, error);
    return failWritingWith(error, drawingConversionError(QStringLiteral("Input file type: ") + request.typeName +
                                                  QStringLiteral(" did not match supported type  ...")));
}

} // namespace

// The serialization matters for JSON alone, and there any value other than flat is stamped as
// optimized.
QString documentVersionStamp(FileTypeCode outputType, int serialization)
{
    if (outputType != FileTypeCode::NativeJSON)
        return QString::fromLatin1(kDocumentVersionMobileFriendly);
    return QString::fromLatin1(serialization == kDocumentSerializationFlat ? kDocumentVersionFlat
                                                                           : kDocumentVersionOptimized);
}

QString velloranVersionStamp(const QString &applicationVersion)
{
    if (applicationVersion.isEmpty())
        return QString::fromLatin1(kUnknownVersionText);
    // Read both texts exactly as a reader of the drawing will.
    const auto readAs = [](const QString &text) {
        return CLVDrawingVersion(text, std::nullopt, std::nullopt).versionBytes();
    };
    const QString format = QString::fromLatin1(kDocumentFormatRelease);
    // Equality counts as new enough, so 11.1.0 is stamped unchanged, while 2.3.0 becomes "11.1.0
    // (Velloran 2.3.0)".
    if (readAs(applicationVersion) >= readAs(format))
        return applicationVersion;
    return QStringLiteral("%1 (Velloran %2)").arg(format, applicationVersion);
}

// A name of nothing but spaces counts as missing: with 6.05 it gives "Unknown: 6.050000". The
// number has a decimal point whatever the user's locale.
QString operatingSystemVersionText(const QString &releaseName, double frameworkVersion)
{
    const QString name = releaseName.trimmed().isEmpty() ? QString::fromLatin1(kUnknownReleaseName) : releaseName.trimmed();
    return name + QStringLiteral(": ") + QString::number(frameworkVersion, 'f', 6);
}

// The application version must be set before the first call, since a later change no longer
// reaches the stamps.
const ProcessVersionStamps &processVersionStamps()
{
    // Built once, thread-safely, on the first write of the run.
    static const ProcessVersionStamps stamps = [] {
        const QString version = applicationVersionText();
        ProcessVersionStamps made;
        made.operatingSystem = operatingSystemVersionText(QSysInfo::prettyProductName(), runningFrameworkVersion());
        made.velloranVersion = velloranVersionStamp(version);
        // The build stamp keeps the plain version, even where the Velloran stamp puts the format
        // release in front of it.
        made.buildVersion = version.isEmpty() ? QString::fromLatin1(kUnknownVersionText) : version;
        return made;
    }();
    return stamps;
}

void insertVersionStamps(PlistDictionary &dictionary, FileTypeCode outputType, int serialization)
{
    const ProcessVersionStamps &stamps = processVersionStamps();
    dictionary.insert(QString::fromLatin1(kDocumentVersionKey),
                      PlistValue::string(documentVersionStamp(outputType, serialization)));
    dictionary.insert(QString::fromLatin1(kCurrentOSVersionKey), PlistValue::string(stamps.operatingSystem));
    dictionary.insert(QString::fromLatin1(kVelloranVersionKey), PlistValue::string(stamps.velloranVersion));
    dictionary.insert(QString::fromLatin1(kBuildVersionKey), PlistValue::string(stamps.buildVersion));
}

// A save looks at kind to choose between contents and children, so the two factories set kind
// together with the member that belongs to it.
FileWrapper FileWrapper::regularFile(QByteArray contents)
{
    FileWrapper wrapper;
    wrapper.kind = Kind::RegularFile;
    wrapper.contents = std::move(contents);
    return wrapper;
}

FileWrapper FileWrapper::directory(std::map<QString, FileWrapper> children)
{
    FileWrapper wrapper;
    wrapper.kind = Kind::Directory;
    wrapper.children = std::move(children);
    return wrapper;
}

bool isExportDataFileType(FileTypeCode code)
{
    const int offset = int(code) - int(FileTypeCode::PDF);
    // The range test comes first because shifting by a negative offset is undefined. For offset 2,
    // 0x67D >> 2 is 0x19F, which is odd, so the code is accepted; for offset 1 it is 0x33E, which
    // is even, so it is refused.
    return offset >= 0 && offset < kExportDataOffsetCount && (kExportDataOffsetMask >> offset) & 1U;
}

std::uint64_t jsonBufferSizeForFileSize(std::uint64_t docFileSize)
{
    if (docFileSize <= kJSONBufferMinBytes)
        return kJSONBufferMinBytes;
    // Only a preallocation: past the cap the writer grows the buffer as the text needs, so a file
    // size recorded as absurdly large cannot ask for memory up front (and 1.2 times it cannot
    // overflow below the cap).
    if (docFileSize >= kJSONBufferMaxBytes)
        return kJSONBufferMaxBytes;
    // A 10 MiB file gets 12 MiB. The minimum still matters just below the cap: 250 MiB would give
    // 300 MiB and is held to 256 MiB.
    return std::min(kJSONBufferMaxBytes, docFileSize + docFileSize / 5);
}

bool isNativeFileType(FileTypeCode code)
{
    return code == FileTypeCode::NativeXML || code == FileTypeCode::NativeBinary || code == FileTypeCode::NativeJSON;
}

namespace {

// Writes through a temporary file renamed over the path only when the writing and the file both
// succeeded; a failure leaves the old file as it was. `write` answers false, with its error set,
// for a failure of its own; a failure of the file itself is said when it is committed.
bool writeThroughAtomicFile(const QString &path, CLVError *error, const std::function<bool(AtomicFile &)> &write)
{
    AtomicFile file(path);
    try {
        // Returns early just for a failure of the content, whose error is already set. A file that
        // could not be opened or written falls through to the commit, which fails and supplies the
        // reason.
        if (file.open() && !write(file) && !file.failed())
            return false;
    } catch (const std::exception &exception) {
        setFirstError(error, errorWithException(exception));
        return false;
    } catch (...) {
        setFirstError(error, errorWithException(QStringLiteral("UnknownException"), QString()));
        // Anything not derived from std::exception is recorded and then passed on, so callers can
        // still see it thrown. The commit is skipped, which leaves the old file in place.
        throw;
    }
    if (!file.commit()) {
        setFirstError(error, fileSaveErrorWithReason(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

bool writeNativeDocumentAtomically(const DocumentWriteRequest &request, const QString &path, CLVError *error)
{
    // A package being replaced by a plain file is left alone: the save is refused.
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        setFirstError(error, fileSaveError());
        return false;
    }
    return writeThroughAtomicFile(path, error, [&](AtomicFile &file) { return writeNativeDocument(request, file, error); });
}

bool writeStreamedExportAtomically(const DocumentWriteRequest &request, const QString &path, CLVError *error)
{
    if (!request.exportWriter || !request.document || path.isEmpty() || QFileInfo(path).isDir()) {
        // A missing writer or document means the drawing cannot be made; with both present, the
        // path is what was refused.
        setFirstError(error, request.exportWriter && request.document ? fileSaveError() : drawingArchivePreparationError());
        return false;
    }
    return writeThroughAtomicFile(path, error, [&](AtomicFile &file) {
        // Answers true for a failed file even though the export is incomplete, so that the commit
        // is reached and reports the save error instead of a drawing error.
        if (request.exportWriter->writeExportWithType(*request.document, request.code, file, error) || file.failed())
            return true;
        setFirstError(error, drawingArchivePreparationError());
        return false;
    });
}

std::optional<FileWrapper> fileWrapperForRequest(const DocumentWriteRequest &request, CLVError *error)
{
    // Covers the dictionary builders and export writers as well, since they run inside
    // wrapperByCode.
    try {
        return wrapperByCode(request, error);
    } catch (const std::exception &exception) {
        return failWritingWith(error, errorWithException(exception));
    } catch (...) {
        setFirstError(error, errorWithException(QStringLiteral("UnknownException"), QString()));
        throw;
    }
}

} // namespace velloran
