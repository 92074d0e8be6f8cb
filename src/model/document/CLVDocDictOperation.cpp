/*
 * Turns the bytes of native drawings and libraries into a document dictionary on a worker thread
 * and keeps the result for whoever asks later. In CLVDocDictOperation::main the contents pass a
 * size limit, parseNativeDictionary and the version test before setDocDict stores them; errors are
 * recorded on the way. The result fields are shared between threads and guarded by fieldsMutex_. A
 * reader may instead store finished layers with setBuiltDrawing, which are turned into property
 * lists only if docDict is asked for. The size limits derive from docMemoryLimitBytes.
 */
#include "model/document/CLVDocDictOperation.h"

#include "foundation/DocumentDictionaryKeys.h"
#include "foundation/DrawingReadBudget.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/Gzip.h"
#include "foundation/JsonReader.h"
#include "foundation/NSRColorArchive.h"
#include "foundation/NSRUnarchiver.h"
#include "model/archive/ArchivedData.h"
#include "model/layer/CLVLayer.h"

#include <QFileInfo>
#include <QJsonDocument>

#include <charconv>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

namespace velloran {

namespace {

constexpr QStringView kDocumentVersionStampKey = u"AAAA_CLVDocumentVersion";
constexpr std::uint64_t kBytesPerMegabyte = 1048576;
// JSON shorter than this cannot hold a dictionary with anything in it.
constexpr qsizetype kMinJSONDrawingBytes = 3;

// When the system does not tell, the answer is the largest 64-bit number, which acts as no limit
// where callers take a minimum. The same value stands in when pages times page size would
// overflow.
std::uint64_t physicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::numeric_limits<std::uint64_t>::max();
    const auto p = std::uint64_t(pages), s = std::uint64_t(pageSize);
    return p > std::numeric_limits<std::uint64_t>::max() / s ? std::numeric_limits<std::uint64_t>::max() : p * s;
}

// The integer at the start of the text, as a number object reads a string: leading blanks, an
// optional sign, digits; anything else reads as 0. Values beyond 64 bits saturate.
std::int64_t leadingIntegerOfText(const char *text)
{
    // std::getenv gives null for an unset variable, which thus reads as 0.
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    // The sign is noted before it is skipped, and one sign at most is skipped: "+2048 MB" reads as
    // 2048, while "+-5" leaves no digits at the start and reads as 0.
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    std::uint64_t magnitude = 0;
    const char *end = text;
    while (*end >= '0' && *end <= '9')
        ++end;
    // The range ends at the last digit, so trailing text does not matter. An empty range gives
    // invalid_argument, which falls to the return of 0 below.
    const auto [ptr, ec] = std::from_chars(text, end, magnitude);
    (void)ptr;
    if (ec == std::errc::result_out_of_range)
        magnitude = std::numeric_limits<std::uint64_t>::max();
    else if (ec != std::errc())
        return 0;
    // Any negative number is reduced to -1, since docMemoryLimitBytes asks only whether the value
    // is positive.
    if (negative)
        return magnitude == 0 ? 0 : -1;
    return magnitude > std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                              : std::int64_t(magnitude);
}

// A legacy archive's values as a property-list tree. A colour or an image that sits directly in
// the tree becomes the bytes that documents keep such a value as under its key (the colour's own
// archive, the image's PNG), so that the readers of those keys find what they read in every
// other older drawing; a catalog colour, which no reader turns into a colour, is left out.
// NSRUnarchiver caps nesting, so the recursion is bounded.
PlistValue plistValueOfLegacyValue(const NSRValue &value)
{
    // Types not listed become none, and none is left out by the containers: a dictionary loses
    // that key, and an array closes up, so later members move to lower indexes than in the
    // archive.
    switch (value.type()) {
    case NSRValue::Type::Color: {
        const std::optional<QByteArray> archived = standaloneArchiveOfColor(*value.toColor());
        return archived ? PlistValue::data(*archived) : PlistValue();
    }
    case NSRValue::Type::Image: {
        const QByteArray png = pngDataOfImage(value.toImage()->unarchiveCGImageRef());
        return png.isEmpty() ? PlistValue() : PlistValue::data(png);
    }
    case NSRValue::Type::String:
        return PlistValue::string(value.toString());
    case NSRValue::Type::Integer:
        return PlistValue::integer(value.toInteger());
    case NSRValue::Type::Real:
        return PlistValue::real(value.toReal());
    case NSRValue::Type::Data:
        return PlistValue::data(value.toData());
    case NSRValue::Type::PropertyList:
        return value.toPropertyList();
    case NSRValue::Type::Array: {
        PlistArray array;
        for (const NSRValue &member : value.toArray()) {
            PlistValue converted = plistValueOfLegacyValue(member);
            if (!converted.isNone())
                array.append(std::move(converted));
        }
        return array;
    }
    case NSRValue::Type::Dictionary: {
        PlistDictionary dictionary;
        for (const auto &[key, member] : value.toDictionary()) {
            PlistValue converted = plistValueOfLegacyValue(member);
            if (!converted.isNone())
                dictionary.insert(key, std::move(converted));
        }
        return dictionary;
    }
    default:
        return {};
    }
}

// The root of a legacy archive or binary property list; none when the archive reader does not
// recognise the data or stopped on bad data (a partial tree is no drawing).
PlistValue legacyArchiveRoot(const QByteArray &data)
{
    std::unique_ptr<NSRUnarchiver> reader = NSRUnarchiver::makeForReadingWithData(data);
    if (!reader)
        return {};
    // An image in the tree is decoded (to be kept as PNG bytes) within the budget the file's size
    // gives: a few bytes of a bitmap could otherwise stand for gigabytes of pixels. The drawing's
    // own read charges its budget again when its pattern readers decode the PNG.
    DrawingReadBudget budget(DrawingReadBudget::bytesForFile(std::uint64_t(data.size()), docMemoryLimitBytes()));
    // The budget is passed by address, so it has to stay alive in this scope while the root is
    // decoded.
    reader->setImageReading({&budget, std::numeric_limits<int>::max(), true});
    const NSRValue root = reader->decodeRootObject();
    // Tested after decoding, because bad data may show up only part of the way through, when a
    // root already exists.
    if (reader->hasError())
        return {};
    return plistValueOfLegacyValue(root);
}

// Keeps the code, description and suggestion of the catalogue's read error but gives the parser's
// message as the reason, so that the user learns what was wrong in the text.
CLVError propertyListParseError(const QString &message)
{
    CLVError catalogue;
    setFileReadError(&catalogue);
    return CLVError(catalogue.code(), catalogue.description(), message, catalogue.recoverySuggestion());
}

// Error texts take a signed count; a size above the signed maximum is clamped, as a plain cast
// would make it negative.
std::int64_t byteCountForError(std::uint64_t size)
{
    return std::int64_t(std::min<std::uint64_t>(size, std::uint64_t(std::numeric_limits<std::int64_t>::max())));
}

} // namespace

// The smaller of the address space limit and a second figure: the megabytes in the environment
// variable or, without a positive number there, the physical memory. The variable can therefore
// raise the limit above the physical memory but not above the address space. A value of 2048 gives
// 2048 x 1048576 = 2147483648 bytes.
std::uint64_t docMemoryLimitBytes()
{
    // A process limited in address space (ulimit -v) fails its allocations there, whatever the
    // machine holds.
    std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();
    rlimit addressSpace{};
    if (getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY)
        limit = std::uint64_t(addressSpace.rlim_cur);
    const std::int64_t megabytes = leadingIntegerOfText(std::getenv(kDocMemoryLimitVariable));
    if (megabytes <= 0)
        return std::min(limit, physicalMemoryBytes());
    const auto mb = std::uint64_t(megabytes);
    // Above 17592186044415 megabytes the product would wrap around to a small number, so the
    // address space limit alone applies.
    if (mb > std::numeric_limits<std::uint64_t>::max() / kBytesPerMegabyte)
        return limit;
    return std::min(limit, mb * kBytesPerMegabyte);
}

// The file's bytes stay in memory while the dictionary is built from them, so a file may take only
// a third of the limit: with 2147483648 bytes, at most 715827882.
std::uint64_t maximumDocumentFileBytes() { return docMemoryLimitBytes() / 3; }

// Three caps apply and the lowest wins: the budget for a file of this compressed size, the general
// cap on drawing text, and the cap on any document file.
std::uint64_t svgInflateLimitBytes(std::uint64_t compressedBytes)
{
    const std::uint64_t budget = DrawingReadBudget::bytesForFile(compressedBytes, docMemoryLimitBytes());
    return std::min({budget, kMaximumDrawingTextBytes, maximumDocumentFileBytes()});
}

std::uint64_t maximumStandardInputBytes() { return std::min(kMaximumDrawingTextBytes, maximumDocumentFileBytes()); }

std::optional<QByteArray> inflateCompressedSvg(QByteArrayView compressed, CLVError *error)
{
    const std::uint64_t limit = svgInflateLimitBytes(std::uint64_t(compressed.size()));
    QString reason;
    bool beyondLimit = false;
    std::optional<QByteArray> inflated;
    // The output may be large enough for the allocation to fail even below the limit; the
    // exception ends here as an error, so callers need to handle just an empty result.
    try {
        inflated = gunzipData(compressed, Index(limit), &reason, &beyondLimit);
    } catch (const std::bad_alloc &) {
        setFirstError(error, readOutOfMemoryError());
        return std::nullopt;
    }
    if (inflated)
        return inflated;
    CLVError catalogue;
    // Going beyond the limit is told apart from damaged data: the first reports both sizes, the
    // second passes on the reason that gunzipData gave.
    if (beyondLimit) {
        setDrawingTooLargeError(&catalogue, byteCountForError(std::uint64_t(compressed.size())));
        setFirstError(error, CLVError(catalogue.code(), catalogue.description(),
                                      QStringLiteral("The compressed SVG of %1 inflates to more than %2, the most "
                                                     "SVG text that a compressed file of its size may hold.")
                                          .arg(fileStyleByteCount(compressed.size()),
                                               fileStyleByteCount(byteCountForError(limit))),
                                      QStringLiteral("The file is probably damaged or made to exhaust memory.")));
        return std::nullopt;
    }
    setFileReadError(&catalogue);
    setFirstError(error, CLVError(catalogue.code(), catalogue.description(), reason, catalogue.recoverySuggestion()));
    return std::nullopt;
}

// Only the code and description of the catalogue entry are kept. The size passed is 0 because none
// is known here, and the reason and suggestion are replaced with texts that do not depend on it.
CLVError readOutOfMemoryError()
{
    CLVError catalogue;
    setDrawingTooLargeError(&catalogue, 0);
    return CLVError(catalogue.code(), catalogue.description(),
                    QStringLiteral("Reading it needs more memory than the system would give."),
                    QStringLiteral("Close other drawings or programs and try again; nothing was changed."));
}

// A dictionary without the stamp is accepted. Otherwise the text decides: "9.2" passes by its
// first character and "112" by its first two, while "10" and "8" are refused.
bool isReadableDocumentVersion(const PlistDictionary &documentDictionary)
{
    if (!documentDictionary.contains(kDocumentVersionStampKey))
        return true;
    const QString version = documentDictionary.value(kDocumentVersionStampKey).toString();
    if (version.contains(QLatin1String("2001 v0")))
        return true;
    // Has to precede the look at the first character, since front() must not be called on an empty
    // string.
    if (version.isEmpty())
        return false;
    if (QStringView(u"J976543").contains(version.front()))
        return true;
    return version.startsWith(QLatin1String("11"));
}

// Returns none in two ways: with an error, when there is something definite to say, or without
// one, as for JSON of fewer than three bytes. Callers must therefore test the result and not just
// the error.
std::optional<PlistDictionary> parseNativeDictionary(FileTypeCode fileType, const QByteArray &data, CLVError *error)
{
    PlistValue root;
    switch (fileType) {
    case FileTypeCode::NativeBinary:
    case FileTypeCode::LibraryBinary:
        root = legacyArchiveRoot(data);
        // Leaves the switch with the archive's root. Otherwise the same bytes are tried as a
        // property list, whose parser then supplies the error message.
        if (!root.isNone())
            break;
        [[fallthrough]];
    case FileTypeCode::NativeXML:
    case FileTypeCode::LibraryText: {
        QString message;
        root = plistFromData(data, nullptr, &message);
        if (root.isNone()) {
            if (!message.isEmpty())
                setFirstError(error, propertyListParseError(message));
            return std::nullopt;
        }
        break;
    }
    case FileTypeCode::NativeJSON:
    case FileTypeCode::LibraryJSON: {
        if (data.size() < kMinJSONDrawingBytes)
            return std::nullopt;
        PlistDictionary dictionary;
        CLVError parse;
        if (!jsonDictionaryWithData(data, dictionary, &parse)) {
            // Our reader takes only the library's own form of JSON; other well-formed JSON (a
            // list, bare numbers) is another file, not a damaged library.
            if (fileType == FileTypeCode::LibraryJSON && parse.code() == CLVErrorCode::JSON
                && !QJsonDocument::fromJson(data).isNull())
                parse = libraryStructureError();
            setFirstError(error, parse);
            return std::nullopt;
        }
        // Already a dictionary, so it skips the root test that follows the switch.
        return dictionary;
    }
    default:
        return std::nullopt;
    }
    // A readable root of another type, such as an array, is a structure error for a library and a
    // format error for a drawing.
    if (!root.isDictionary()) {
        if (fileType == FileTypeCode::LibraryBinary || fileType == FileTypeCode::LibraryText)
            setFirstError(error, libraryStructureError());
        else
            setNewVersionFormatError(error);
        return std::nullopt;
    }
    return root.toDictionary();
}

CLVDocDictOperation::CLVDocDictOperation(FileTypeCode fileType, DocFileWrapper fileWrapper, QString fileURL,
                                         std::uint64_t applicationPresentationOptions)
    : fileType_(fileType)
    , presentationOptions_(applicationPresentationOptions)
    , fileWrapper_(std::move(fileWrapper))
    , fileURL_(std::move(fileURL))
{
}

CLVDocDictOperation::~CLVDocDictOperation() = default;

// Converts built layers on the first request and stores the list in the dictionary, so later calls
// just return it. The built layers are released by this, after which takeBuiltDrawing has nothing
// to give: a caller that wants the layers themselves must ask for them first.
std::optional<PlistDictionary> CLVDocDictOperation::docDict() const
{
    std::lock_guard lock(fieldsMutex_);
    if (docDict_ && !builtLayers_.empty()) {
        PlistArray layerList;
        layerList.reserve(Index(builtLayers_.size()));
        for (const std::shared_ptr<CLVLayer> &layer : builtLayers_)
            layerList.append(PlistValue(layer->propertyListRepresentation()));
        docDict_->insert(QString::fromLatin1(kLayersListKey), std::move(layerList));
        builtLayers_.clear();
    }
    return docDict_;
}

// Hands the layers over once. The settings stay behind, so hasDocDict remains true, but docDict
// then returns them without the layers that were taken.
std::optional<CLVDocDictOperation::BuiltDrawing> CLVDocDictOperation::takeBuiltDrawing()
{
    std::lock_guard lock(fieldsMutex_);
    if (!docDict_ || builtLayers_.empty())
        return std::nullopt;
    return BuiltDrawing{*docDict_, std::exchange(builtLayers_, {})};
}

QString CLVDocDictOperation::opFileURL() const
{
    std::lock_guard lock(fieldsMutex_);
    return fileURL_;
}

CLVError CLVDocDictOperation::docDictionaryError() const
{
    std::lock_guard lock(fieldsMutex_);
    return error_;
}

// Zero stands for not yet known, so an empty or unreadable file is looked up again at each call.
// The wrapper is asked first and the path on disk only when it cannot tell; a size found by either
// is kept, even through a cancel.
std::uint64_t CLVDocDictOperation::docFileSize()
{
    std::lock_guard lock(fieldsMutex_);
    if (docFileSize_ != 0)
        return docFileSize_;
    if (const std::optional<std::uint64_t> size = fileWrapper_.fileSize()) {
        docFileSize_ = *size;
    } else if (fileURL_.size() > 10) {
        const QFileInfo info(fileURL_);
        if (info.isFile() && info.isReadable())
            docFileSize_ = std::uint64_t(std::max<qint64>(0, info.size()));
    }
    return docFileSize_;
}

std::shared_ptr<CLVBoundsAnalysis> CLVDocDictOperation::dxfBoundsAnalysis() const
{
    return nullptr;
}

std::shared_ptr<CLVFontMapSet> CLVDocDictOperation::fontMapSetRead() const
{
    return nullptr;
}

// Drops inputs and results alike, so docDict returns none afterwards. The inner block releases the
// mutex before DocOperation::cancel, so that whatever that call runs on this thread can lock it
// again.
void CLVDocDictOperation::cancel()
{
    {
        std::lock_guard lock(fieldsMutex_);
        error_ = CLVError();
        fileWrapper_ = DocFileWrapper();
        fileURL_.clear();
        docDict_.reset();
        builtLayers_.clear();
    }
    DocOperation::cancel();
}

std::optional<QByteArray> CLVDocDictOperation::takeRegularFileContents()
{
    std::lock_guard lock(fieldsMutex_);
    return fileWrapper_.takeRegularFileContents();
}

// Returns a copy made under the lock, so the caller can examine it while another thread cancels.
DocFileWrapper CLVDocDictOperation::fileWrapper() const
{
    std::lock_guard lock(fieldsMutex_);
    return fileWrapper_;
}

void CLVDocDictOperation::setOpFileURL(const QString &url)
{
    std::lock_guard lock(fieldsMutex_);
    fileURL_ = url;
}

void CLVDocDictOperation::setDocFileSize(std::uint64_t size)
{
    std::lock_guard lock(fieldsMutex_);
    docFileSize_ = size;
}

// A result that arrives once the operation is cancelled is dropped, so it does not refill the
// fields that cancel has emptied.
void CLVDocDictOperation::setDocDict(PlistDictionary dictionary)
{
    if (isCancelled())
        return;
    std::lock_guard lock(fieldsMutex_);
    docDict_ = std::move(dictionary);
}

// Settings and layers are stored under one lock, so docDict cannot see the settings without their
// layers. With an empty layer list the drawing is available through docDict only.
void CLVDocDictOperation::setBuiltDrawing(PlistDictionary settings, std::vector<std::shared_ptr<CLVLayer>> layers)
{
    if (isCancelled())
        return;
    std::lock_guard lock(fieldsMutex_);
    docDict_ = std::move(settings);
    builtLayers_ = std::move(layers);
}

bool CLVDocDictOperation::hasDocDict() const
{
    std::lock_guard lock(fieldsMutex_);
    return docDict_.has_value();
}

// Goes through setFirstError, in contrast to replaceError, which overwrites what is there. Neither
// has any effect after a cancel.
void CLVDocDictOperation::recordError(const CLVError &error)
{
    if (isCancelled())
        return;
    std::lock_guard lock(fieldsMutex_);
    setFirstError(&error_, error);
}

void CLVDocDictOperation::replaceError(const CLVError &error)
{
    if (isCancelled())
        return;
    std::lock_guard lock(fieldsMutex_);
    error_ = error;
}

// Chooses among three reports: too large when the wrapper stopped at its limit, with 0 for an
// unknown size; the plain read error when no cause is known; else the read error with the
// wrapper's own cause as its reason.
void CLVDocDictOperation::recordUnreadFileError(const DocFileWrapper &wrapper)
{
    if (wrapper.exceededLimit()) {
        recordCatalogueError(setDrawingTooLargeError, byteCountForError(wrapper.fileSize().value_or(0)));
        return;
    }
    CLVError catalogue;
    setFileReadError(&catalogue);
    if (wrapper.readFailure().isEmpty()) {
        recordError(catalogue);
        return;
    }
    recordError(CLVError(catalogue.code(), catalogue.description(), wrapper.readFailure(), catalogue.recoverySuggestion()));
}

void CLVDocDictOperation::main()
{
    const bool native = fileType_ == FileTypeCode::NativeXML || fileType_ == FileTypeCode::NativeBinary
        || fileType_ == FileTypeCode::NativeJSON;
    // Other file types are left to their own operations, and a dictionary that is already there is
    // not read again.
    if (!native || hasDocDict())
        return;
    const std::optional<QByteArray> contents = takeRegularFileContents();
    if (!contents) {
        recordUnreadFileError(fileWrapper());
        return;
    }
    const auto size = std::uint64_t(contents->size());
    setDocFileSize(size);
    // Tested before parsing, while the contents are the only large block held.
    if (size > maximumDocumentFileBytes()) {
        recordCatalogueError(setDrawingTooLargeError, byteCountForError(size));
        return;
    }
    try {
        CLVError parseError;
        std::optional<PlistDictionary> dictionary = parseNativeDictionary(fileType_, *contents, &parseError);
        // Recorded ahead of the general format error below, so the more precise one reaches
        // setFirstError first. The general one serves the cases where parsing failed without an
        // error.
        if (!parseError.isNull())
            recordError(parseError);
        if (!dictionary) {
            recordCatalogueError(setNewVersionFormatError);
            return;
        }
        if (!isReadableDocumentVersion(*dictionary)) {
            recordCatalogueError(setNewVersionFormatError);
            return;
        }
        setDocDict(std::move(*dictionary));
    } catch (const std::bad_alloc &) {
        // The partly built tree has been freed by unwinding when this runs. The fields are written
        // directly, so running out of memory replaces any error recorded earlier.
        std::lock_guard lock(fieldsMutex_);
        docDict_.reset();
        error_ = CLVError();
        setDrawingTooLargeError(&error_, byteCountForError(size));
    } catch (const std::exception &exception) {
        std::lock_guard lock(fieldsMutex_);
        docDict_.reset();
        error_ = errorWithException(exception);
    }
}

// Uses the library's own file type with the same parser, but applies no version test. When parsing
// yields nothing, no general format error is added: the parser's error, if there is one, is all
// that is recorded.
void CLVLibOperation::main()
{
    const std::optional<QByteArray> contents = takeRegularFileContents();
    if (!contents) {
        recordUnreadFileError(fileWrapper());
        return;
    }
    setDocFileSize(std::uint64_t(contents->size()));
    CLVError parseError;
    std::optional<PlistDictionary> dictionary = parseNativeDictionary(opFileType(), *contents, &parseError);
    if (!parseError.isNull())
        recordError(parseError);
    if (dictionary)
        setDocDict(std::move(*dictionary));
}

} // namespace velloran
