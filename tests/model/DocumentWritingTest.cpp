/*
 * Checks how a document becomes bytes and how those bytes reach the disk. writeAs builds a request
 * and runs it through fileWrapperForRequest in memory, with FakeExportWriter answering for the
 * foreign forms; saveNatively sends a similar request straight to a path. The tests of native
 * saves compare both results byte for byte, then make a save fail through a size limit, deep
 * nesting or a bad path and check that the old file is untouched and nothing else is left in the
 * folder. Tables fix the version stamps, the buffer sizes, the error codes and the answers to the
 * highlight warning.
 */
#include "model/document/FileTypeWriting.h"

#include "foundation/CLVError.h"
#include "foundation/Gzip.h"
#include "foundation/JsonFormat.h"
#include "foundation/JsonReader.h"
#include "foundation/NumberText.h"
#include "model/document/CLVDocument.h"
#include "model/archive/CLVDrawingVersion.h"
#include "model/document/HighlightWarning.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "support/PlistTestValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <latch>
#include <stdexcept>
#include <thread>

namespace velloran {
namespace {

using test::text;

// Nests a dictionary in an array and mixes text with raw bytes, so that a round trip covers each
// of these kinds of value.
PlistDictionary smallDictionary()
{
    PlistDictionary layer;
    layer.insert("LayerName", text("Paper"));
    PlistArray layers;
    layers.append(layer);
    PlistDictionary dictionary;
    dictionary.insert("CLVLayersList", layers);
    dictionary.insert("CLVHideExtension", text("YES"));
    // The length is given because the data contains a zero byte; without it the array would end
    // there and hold two bytes instead of four.
    dictionary.insert("Quicklook", PlistValue::data(QByteArray("\x01\x02\x00\x03", 4)));
    return dictionary;
}

// Export writers that answer what the test gives them and record what they were asked.
struct FakeExportWriter : DocumentExportWriter {
    std::optional<QByteArray> svgDataForDocument(CLVDocument &, const QString &destinationPath) override
    {
        // Recorded on every call, even when no SVG is returned, so a later call without a file
        // overwrites the path of an earlier one.
        askedDestination = destinationPath;
        return svg;
    }
    std::optional<QByteArray> exportDataWithType(CLVDocument &, FileTypeCode type, CLVError *error) override
    {
        askedType = type;
        // An error is reported only when there is neither data nor a null reason. With no data and
        // no reason the error stays untouched, and the code under test has to supply its own.
        if (!exportData && !exportFailure.isNull())
            setFirstError(error, exportFailure);
        return exportData;
    }
    std::optional<FileWrapper> keynoteFileWrapper(CLVDocument &) override { return keynote; }

    std::optional<QByteArray> svg;
    std::optional<QByteArray> exportData;
    std::optional<FileWrapper> keynote;
    // The reason given when there is no export data; none leaves the reason to the writer.
    CLVError exportFailure;
    // Unrecognized until the first export. The value then stays from call to call, so a test has
    // to compare it after each write.
    FileTypeCode askedType = FileTypeCode::Unrecognized;
    QString askedDestination;
};

// One document serves all writeAs calls. It is built on first use and lives until the process
// ends, so the pointer in a request stays valid; a test that changes its document makes its own.
CLVDocument *someDocument()
{
    static CLVDocument document;
    return &document;
}

// The outcome of one write. An empty wrapper means that nothing was made, and dictionaryTypes has
// one entry for each time the writer asked for the dictionary, so an empty list shows that it
// never did.
struct Written {
    std::optional<FileWrapper> wrapper;
    CLVError error;
    std::vector<FileTypeCode> dictionaryTypes;
};

Written writeAs(FileTypeCode code, FakeExportWriter *writer = nullptr, PlistDictionary dictionary = smallDictionary(),
                std::uint64_t fileSize = 0)
{
    Written written;
    DocumentWriteRequest request;
    request.code = code;
    // This name appears in the recovery suggestion for a type that cannot be written, where a
    // later test looks for it.
    request.typeName = QStringLiteral("com.example.type");
    // Captures the result and the dictionary by reference, so the request may be used only while
    // this function runs.
    request.documentDictionary = [&](FileTypeCode type) {
        written.dictionaryTypes.push_back(type);
        return dictionary;
    };
    request.docFileSize = fileSize;
    request.document = someDocument();
    request.exportWriter = writer;
    written.wrapper = fileWrapperForRequest(request, &written.error);
    return written;
}

TEST(DocumentWriting, DocumentVersionStampByTypeAndSerialization)
{
    // Serialization matters for JSON alone: XML and binary get the same stamp for either value. An
    // unknown value such as 7 counts as optimized.
    const struct {
        FileTypeCode type;
        int serialization;
        const char *stamp;
    } rows[] = {
        {FileTypeCode::NativeJSON, kDocumentSerializationFlat, "11.1.0 : Flat"},
        {FileTypeCode::NativeJSON, kDocumentSerializationOptimized, "11.1.0 : Optimized"},
        {FileTypeCode::NativeJSON, 7, "11.1.0 : Optimized"},
        {FileTypeCode::NativeXML, kDocumentSerializationFlat, "9.0.0 : Mobile Friendly"},
        {FileTypeCode::NativeBinary, kDocumentSerializationOptimized, "9.0.0 : Mobile Friendly"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stamp);
        EXPECT_EQ(documentVersionStamp(row.type, row.serialization), QString::fromLatin1(row.stamp));
    }
}

TEST(DocumentWriting, OurVersionNeverReadsAsAnOldRelease)
{
    // A version below 11 is put in brackets behind "11.1.0", so 8.3.1 becomes "11.1.0 (Velloran
    // 8.3.1)". From 11 on, the version stands by itself.
    const struct {
        const char *version;
        const char *stamp;
    } rows[] = {
        {"0.1.0", "11.1.0 (Velloran 0.1.0)"},
        {"8.3.1", "11.1.0 (Velloran 8.3.1)"},
        {"7.2", "11.1.0 (Velloran 7.2)"},
        {"11.1.0", "11.1.0"},
        {"12.0", "12.0"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        const QString stamp = velloranVersionStamp(QString::fromLatin1(row.version));
        EXPECT_EQ(stamp, QString::fromLatin1(row.stamp));
        // Read back as a drawing's reader reads it: no rule of an old release applies.
        const CLVDrawingVersion read(stamp, QString::fromLatin1(kDocumentVersionMobileFriendly), std::nullopt);
        // The reader takes its numbers from the front of the stamp: even for "0.1.0" the first one
        // is 11, which keeps the image rules checked below switched off.
        EXPECT_GE(read.versionBytes()[0], 11u);
        EXPECT_FALSE(read.shouldHonorImageBounds());
        EXPECT_FALSE(read.shouldFlipWithKey(QString::fromLatin1(kImagePNGDataArchiveKey), std::nullopt));
        EXPECT_FALSE(read.shouldFlipWithKey(QString::fromLatin1(kImageDataKey), std::nullopt));
    }
    // An empty version gives a visible mark instead of an empty stamp.
    EXPECT_EQ(velloranVersionStamp(QString()), QStringLiteral("???"));
}

TEST(DocumentWriting, VersionStampsAtTheTopOfTheDictionary)
{
    // The number is written with six decimals, so 6.04 becomes 6.040000. A name made only of
    // spaces counts as missing and becomes "Unknown".
    EXPECT_EQ(operatingSystemVersionText(QStringLiteral("Debian GNU/Linux 12 (bookworm)"), 6.04),
              QStringLiteral("Debian GNU/Linux 12 (bookworm): 6.040000"));
    EXPECT_EQ(operatingSystemVersionText(QStringLiteral("  "), 6.0), QStringLiteral("Unknown: 6.000000"));

    PlistDictionary dictionary;
    insertVersionStamps(dictionary, FileTypeCode::NativeJSON, kDocumentSerializationFlat);
    EXPECT_EQ(dictionary.value(u"AAAA_CLVDocumentVersion"), text("11.1.0 : Flat"));
    // These values depend on the build and the machine, so the test can only require that they are
    // not empty.
    for (const char *key : {"AAAA_VelloranVersion", "AAAB_Build", "AAAA_CurrentOSVersion"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(dictionary.value(QString::fromLatin1(key)).toString().isEmpty());
    }
    EXPECT_FALSE(dictionary.contains(u"CLVVelloranVersion"));
    // Compares addresses: both calls must return the same object, not two equal ones.
    EXPECT_EQ(&processVersionStamps(), &processVersionStamps());
}

TEST(DocumentWriting, JsonBufferFollowsTheRecordedFileSize)
{
    // Up to 2097152 bytes the buffer stays at that minimum. Above it the rows follow the file size
    // times 1.2, cut to whole bytes: 2097153 gives 2516583.6 and so 2516583. The last two rows
    // check the upper cap, including a size whose product would not fit in 64 bits.
    const struct {
        std::uint64_t fileSize;
        std::uint64_t buffer;
    } rows[] = {
        {0, 2097152},
        {2097152, 2097152},
        {2097153, 2516583},
        {10000000, 12000000},
        {std::numeric_limits<std::uint64_t>::max(), kJSONBufferMaxBytes},
        {kJSONBufferMaxBytes - 1, kJSONBufferMaxBytes},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fileSize);
        EXPECT_EQ(jsonBufferSizeForFileSize(row.fileSize), row.buffer);
    }
}

TEST(DocumentWriting, NativeFormsReadBackAsTheDictionary)
{
    for (FileTypeCode code : {FileTypeCode::NativeXML, FileTypeCode::NativeBinary}) {
        SCOPED_TRACE(int(code));
        const Written written = writeAs(code);
        ASSERT_TRUE(written.wrapper);
        EXPECT_TRUE(written.error.isNull());
        // The dictionary is asked for exactly once, and for the type being written.
        EXPECT_EQ(written.dictionaryTypes, std::vector<FileTypeCode>{code});
        PlistFormat format{};
        EXPECT_EQ(plistFromData(written.wrapper->contents, &format), PlistValue(smallDictionary()));
        // The format is detected from the bytes, which proves that the two codes really produce
        // different forms and not just equal values.
        EXPECT_EQ(format, code == FileTypeCode::NativeXML ? PlistFormat::Xml : PlistFormat::Binary);
    }

    // A large recorded size gives a large buffer, but the file holds the text alone.
    const Written json = writeAs(FileTypeCode::NativeJSON, nullptr, smallDictionary(), 50'000'000);
    ASSERT_TRUE(json.wrapper);
    // Unused buffer space would show up as a huge size or as zero bytes behind the text, so both
    // are checked. The zero byte in the Quicklook data must not appear raw either.
    EXPECT_LT(json.wrapper->contents.size(), 1000);
    EXPECT_FALSE(json.wrapper->contents.contains('\0'));
    PlistDictionary read;
    ASSERT_TRUE(jsonDictionaryWithData(json.wrapper->contents, read));
    EXPECT_EQ(read, smallDictionary());
}

TEST(DocumentWriting, XmlDropsNulCharactersRatherThanFail)
{
    PlistDictionary dictionary;
    // XML cannot represent a NUL character at all. The writer leaves it out, so three characters
    // go in and "ab" comes back.
    dictionary.insert("Text", PlistValue::string(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
    const Written written = writeAs(FileTypeCode::NativeXML, nullptr, dictionary);
    ASSERT_TRUE(written.wrapper);
    EXPECT_EQ(plistFromData(written.wrapper->contents).toDictionary().value(u"Text"), text("ab"));
}

TEST(DocumentWriting, SerialiserFailuresReportTheirCodes)
{
    PlistDictionary unwritable;
    unwritable.insert("Nothing", PlistValue());
    PlistValue deep = text("leaf");
    // The loop runs kJSONMaxNesting + 1 times, and the dictionary around the arrays adds one more
    // level, so the value is certainly past the limit.
    for (int level = 0; level <= kJSONMaxNesting; ++level) {
        PlistArray array;
        array.append(deep);
        deep = array;
    }
    PlistDictionary tooDeep;
    tooDeep.insert("Deep", deep);

    // The same unwritable dictionary gives a different code for XML than for binary, so a change
    // that merges their error paths would fail here.
    const struct {
        const char *name;
        FileTypeCode code;
        PlistDictionary dictionary;
        CLVErrorCode error;
    } rows[] = {
        {"xml with a none value", FileTypeCode::NativeXML, unwritable, CLVErrorCode::DrawingDataPreparation},
        {"binary with a none value", FileTypeCode::NativeBinary, unwritable, CLVErrorCode::DrawingArchivePreparation},
        {"json nested too deep", FileTypeCode::NativeJSON, tooDeep, CLVErrorCode::JSON},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Written written = writeAs(row.code, nullptr, row.dictionary);
        EXPECT_FALSE(written.wrapper);
        EXPECT_EQ(written.error.code(), row.error);
    }
}

// The SVG writer is told which file it writes, so that linked pictures go beside that one; SVG
// made for elsewhere (the clipboard, the automation interface) has no file, even after an export.
TEST(DocumentWriting, TheSvgWriterIsToldTheFileOfThatWriteOnly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.svg"));
    FakeExportWriter writer;
    writer.svg = QByteArray("<svg/>");
    // Uses a document of its own, because the export writer set on it must not reach the shared
    // one.
    CLVDocument document;
    document.setDocumentExportWriter(&writer);
    CLVError error;
    ASSERT_TRUE(document.writeSafelyToURL(path, typeNameForFileType(FileTypeCode::SVG), &error));
    EXPECT_EQ(writer.askedDestination, path);
    // This write has no file. The writer must now be given an empty path; a path remembered from
    // the save above would put linked pictures beside the wrong file.
    ASSERT_TRUE(document.fileWrapperOfType(typeNameForFileType(FileTypeCode::SVG), nullptr));
    EXPECT_EQ(writer.askedDestination, QString());
}

TEST(DocumentWriting, ForeignFormsGoToTheirWriters)
{
    FakeExportWriter writer;
    writer.svg = QByteArray("<svg/>");
    writer.exportData = QByteArray("%PDF-1.4");

    const Written svg = writeAs(FileTypeCode::SVG, &writer);
    ASSERT_TRUE(svg.wrapper);
    EXPECT_EQ(svg.wrapper->contents, QByteArray("<svg/>"));
    // SVG comes from the export writer alone, so the document dictionary is never built for it.
    EXPECT_TRUE(svg.dictionaryTypes.empty());

    const Written svgz = writeAs(FileTypeCode::CompressedSVG, &writer);
    ASSERT_TRUE(svgz.wrapper);
    // Unpacking must give exactly what the SVG writer returned: the compressed form is the same
    // text in gzip.
    EXPECT_EQ(gunzipData(svgz.wrapper->contents), QByteArray("<svg/>"));

    const std::vector<FileTypeCode> exportCodes{FileTypeCode::PDF, FileTypeCode::TIFF, FileTypeCode::JPEG,
                                                FileTypeCode::PNG, FileTypeCode::GIF, FileTypeCode::BMP,
                                                FileTypeCode::DXF, FileTypeCode::CSV};
    // Goes through every number from the first code to one past the last, so gaps between codes
    // and a value outside the range are checked too: each of them must answer that it is no export
    // type.
    for (int code = int(kFirstFileTypeCode); code <= int(kLastFileTypeCode) + 1; ++code) {
        const auto type = FileTypeCode(code);
        const bool exported = std::find(exportCodes.begin(), exportCodes.end(), type) != exportCodes.end();
        SCOPED_TRACE(code);
        EXPECT_EQ(isExportDataFileType(type), exported);
        if (!exported)
            continue;
        const Written written = writeAs(type, &writer);
        ASSERT_TRUE(written.wrapper);
        // The writer keeps the last type it was asked for, so this shows that the current code was
        // passed on and not the one from the round before.
        EXPECT_EQ(writer.askedType, type);
        EXPECT_EQ(written.wrapper->contents, QByteArray("%PDF-1.4"));
    }

    // A Keynote document is a package, so its writer returns a folder wrapper and not a single
    // block of data.
    writer.keynote = FileWrapper::directory({{QStringLiteral("index.apxl"), FileWrapper::regularFile("<key/>")}});
    const Written keynote = writeAs(FileTypeCode::Keynote, &writer);
    ASSERT_TRUE(keynote.wrapper);
    EXPECT_EQ(keynote.wrapper->kind, FileWrapper::Kind::Directory);
}

TEST(DocumentWriting, WritersThatGiveNothingFailWithTheirCodes)
{
    FakeExportWriter empty;
    // Two kinds of failure are kept apart: a form that has a writer but got no data reports
    // DrawingArchivePreparation, while a type that no branch writes, or a number that is no code,
    // reports DrawingConversion.
    const struct {
        const char *name;
        FileTypeCode code;
        FakeExportWriter *writer;
        CLVErrorCode error;
    } rows[] = {
        {"svg without a writer", FileTypeCode::SVG, nullptr, CLVErrorCode::DrawingArchivePreparation},
        {"svg writer gives nothing", FileTypeCode::SVG, &empty, CLVErrorCode::DrawingArchivePreparation},
        {"compressed svg without svg", FileTypeCode::CompressedSVG, &empty, CLVErrorCode::DrawingArchivePreparation},
        {"png export gives nothing", FileTypeCode::PNG, &empty, CLVErrorCode::DrawingArchivePreparation},
        {"postscript", FileTypeCode::PostScript, &empty, CLVErrorCode::DrawingConversion},
        {"library", FileTypeCode::LibraryJSON, &empty, CLVErrorCode::DrawingConversion},
        {"not a code", FileTypeCode(12), &empty, CLVErrorCode::DrawingConversion},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Written written = writeAs(row.code, row.writer);
        EXPECT_FALSE(written.wrapper);
        EXPECT_EQ(written.error.code(), row.error);
    }
    // The suggestion must repeat the type name that writeAs put into the request, so the user can
    // see which type was refused.
    EXPECT_TRUE(writeAs(FileTypeCode::PostScript, &empty)
                    .error.recoverySuggestion()
                    .contains(QStringLiteral("Input file type: com.example.type did not match supported type  ...")));

    // A writer that says why it made nothing is heard: its reason reaches the alert, not the
    // generic one.
    FakeExportWriter failing;
    failing.exportFailure = CLVError(CLVErrorCode::DrawingDataPreparation, QStringLiteral("The DXF file could not be made."),
                                     QStringLiteral("Another DXF export is still running."));
    const Written dxf = writeAs(FileTypeCode::DXF, &failing);
    EXPECT_FALSE(dxf.wrapper);
    EXPECT_EQ(dxf.error.code(), CLVErrorCode::DrawingDataPreparation);
    EXPECT_EQ(dxf.error.failureReason(), QStringLiteral("Another DXF export is still running."));

    // A Keynote package that cannot be built is no error of ours.
    const Written keynote = writeAs(FileTypeCode::Keynote, &empty);
    EXPECT_FALSE(keynote.wrapper);
    // Here an empty wrapper comes with a null error, so a caller has to look at the wrapper and
    // not only at the error.
    EXPECT_TRUE(keynote.error.isNull());
}

TEST(DocumentWriting, ExceptionsBecomeErrorsAndTheFirstErrorWins)
{
    DocumentWriteRequest request;
    request.code = FileTypeCode::NativeJSON;
    // Throws while the dictionary is being built. The exception must not leave
    // fileWrapperForRequest; its text becomes the failure reason.
    request.documentDictionary = [](FileTypeCode) -> PlistDictionary { throw std::runtime_error("out of pages"); };
    CLVError error;
    EXPECT_FALSE(fileWrapperForRequest(request, &error));
    EXPECT_EQ(error.code(), CLVErrorCode::Exception);
    EXPECT_EQ(error.failureReason(), QStringLiteral("out of pages"));

    CLVError earlier(CLVErrorCode::FileRead, QStringLiteral("earlier"));
    request.code = FileTypeCode::PostScript;
    EXPECT_FALSE(fileWrapperForRequest(request, &earlier));
    // An error that was already set on entry is kept, so the cause that came first is the one
    // reported.
    EXPECT_EQ(earlier.description(), QStringLiteral("earlier"));
    // A caller that does not want the reason may pass null.
    EXPECT_FALSE(fileWrapperForRequest(request, nullptr));
}

// A layer at the digits given holding a path through (1/3, 1/3), and that graphic's stored path text.
std::shared_ptr<CLVLayer> layerWithPathAt(std::uint32_t digits)
{
    auto layer = std::make_shared<CLVLayer>();
    // Works on a copy of the layer's scale, so the new precision counts only once the copy is set
    // back on the layer.
    CLVScale scale = layer->clvScale();
    scale.setArchivePrecision(digits);
    layer->setCLVScale(scale);
    auto path = std::make_shared<CLVBezier>();
    BezierPath bezier;
    bezier.moveTo({0, 0});
    // One third has endless decimals, so the number of digits written shows the precision used: 2
    // gives 0.33 and 9 gives 0.333333333.
    bezier.lineTo({1.0 / 3.0, 1.0 / 3.0});
    path->setBezPath(bezier);
    layer->insertGraphic(path, kNotFound);
    return layer;
}

// Expects a layer whose first graphic is a path, as layerWithPathAt makes it.
QString writtenPathText(const CLVLayer &layer)
{
    return layer.dictionariesForObjects(layer.graphics()).at(0).toDictionary().value(u"SVGPath").toString();
}

TEST(DocumentWriting, LayersWrittenAtOnceOnTwoThreadsEachKeepTheirDigits)
{
    // Each thread starts its write only once the other has started too, so that both are in
    // their layer at the same time.
    const std::shared_ptr<CLVLayer> coarse = layerWithPathAt(2);
    const std::shared_ptr<CLVLayer> fine = layerWithPathAt(9);
    // The count is two, one for each thread: whoever arrives first waits for the other. The 200
    // rounds then give the writes time to overlap, so a precision shared between threads would
    // show up as the wrong digits.
    std::latch bothStarted(2);
    // Each text is written by one thread only and read after both joins, so the strings need no
    // lock.
    QString coarseText;
    QString fineText;
    std::thread first([&] {
        bothStarted.arrive_and_wait();
        for (int i = 0; i < 200; ++i)
            coarseText = writtenPathText(*coarse);
    });
    std::thread second([&] {
        bothStarted.arrive_and_wait();
        for (int i = 0; i < 200; ++i)
            fineText = writtenPathText(*fine);
    });
    first.join();
    second.join();
    EXPECT_EQ(coarseText, QStringLiteral("M0,0 L0.33,0.33"));
    EXPECT_EQ(fineText, QStringLiteral("M0,0 L0.333333333,0.333333333"));
}

// A file that cannot be opened reads as empty, just like an empty file, so callers should compare
// with contents that are not empty.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DocumentWriting, SavingReplacesTheFileWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plan.vlodoc"));
    // The first round creates the file and the second replaces an existing one.
    for (const char *contents : {"first", "second"}) {
        CLVError error;
        EXPECT_TRUE(writeFileWrapperAtomically(FileWrapper::regularFile(contents), path, &error));
        EXPECT_EQ(contentsOf(path), QByteArray(contents));
    }
    // Nothing but the file is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plan.vlodoc")});
}

TEST(DocumentWriting, AFailedSaveLeavesTheOldFileAlone)
{
    // A folder where nothing new can be made, whoever runs the test.
    const QString path = QStringLiteral("/proc/version");
    const QByteArray before = contentsOf(path);
    // Without this check, an unreadable file would make the later comparison pass as empty against
    // empty.
    ASSERT_FALSE(before.isEmpty());
    CLVError error;
    EXPECT_FALSE(writeFileWrapperAtomically(FileWrapper::regularFile("overwritten"), path, &error));
    EXPECT_EQ(error.code(), CLVErrorCode::FileSave);
    EXPECT_EQ(contentsOf(path), before);

    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("no/such/folder/plan.vlodoc"));
    // Errors keep the first cause, so the one from the save above has to be cleared before the
    // next attempt.
    error = CLVError();
    EXPECT_FALSE(writeFileWrapperAtomically(FileWrapper::regularFile("x"), missing, &error));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(error.failureReason(), QString::fromLocal8Bit(std::strerror(ENOENT)));
}

// A dictionary whose file takes a few hundred kilobytes in every native form.
PlistDictionary largeDictionary()
{
    PlistArray graphics;
    for (int i = 0; i < 4000; ++i) {
        PlistDictionary graphic;
        graphic.insert("Class", text("CLVRect"));
        graphic.insert("Bounds", PlistValue::string(QStringLiteral("{{%1, 2}, {3, 4}}").arg(i)));
        // Writes the number as eight hexadecimal digits padded with zeros, so 255 becomes 000000ff
        // and each graphic has its own ID of the same length.
        graphic.insert("GraphicID", PlistValue::string(QStringLiteral("%1").arg(i, 8, 16, QLatin1Char('0'))));
        graphics.append(graphic);
    }
    PlistDictionary dictionary = smallDictionary();
    dictionary.insert("Graphics", graphics);
    return dictionary;
}

// Saves without building a wrapper first. The request has no document and no export writer, since
// the native forms need only the dictionary, which is borrowed for the length of the call.
bool saveNatively(FileTypeCode code, const PlistDictionary &dictionary, const QString &path, CLVError *error)
{
    DocumentWriteRequest request;
    request.code = code;
    request.documentDictionary = [&dictionary](FileTypeCode) { return dictionary; };
    return writeNativeDocumentAtomically(request, path, error);
}

// Files this process writes may grow to `bytes` and no further; a write past it fails as on a
// full disk (instead of raising the signal that would end the process).
class FileSizeLimit {
public:
    // The limit holds for the whole process, so while such an object exists, no other thread
    // should write large files. Check active() before relying on it, as the system may refuse the
    // change.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Must come before the limit is lowered: by default this signal ends the process. Once it
        // is ignored, the write that goes too far returns EFBIG instead.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit is lowered. The hard limit stays as it was, so that a process
        // without special rights may raise the soft one again.
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the old handler returns, so there is no moment when a long
        // write could raise the signal with its default action.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    [[nodiscard]] bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

TEST(DocumentWriting, NativeSavesGoIntoTheFileAsTheyAreWritten)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.vlodoc"));
    const PlistDictionary dictionary = largeDictionary();
    for (FileTypeCode code : {FileTypeCode::NativeXML, FileTypeCode::NativeBinary, FileTypeCode::NativeJSON}) {
        SCOPED_TRACE(int(code));
        CLVError error;
        ASSERT_TRUE(saveNatively(code, dictionary, path, &error));
        const Written inMemory = writeAs(code, nullptr, dictionary);
        ASSERT_TRUE(inMemory.wrapper);
        // Makes sure that the files are larger than the limit of the next test, which depends on a
        // save breaking off part of the way.
        EXPECT_GT(inMemory.wrapper->contents.size(), 100000);
        // Compared as a plain condition, so that a failure does not print hundreds of kilobytes.
        EXPECT_TRUE(contentsOf(path) == inMemory.wrapper->contents);
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plan.vlodoc")});
}

TEST(DocumentWriting, ANativeSaveThatFailsMidWayLeavesTheOldFileAlone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.vlodoc"));
    ASSERT_TRUE(writeFileWrapperAtomically(FileWrapper::regularFile("the old drawing"), path, nullptr));
    // Checks the contents and also the folder listing with hidden files, because a temporary file
    // left by a broken save would otherwise go unnoticed.
    const auto onlyTheOldFileIsThere = [&] {
        EXPECT_EQ(contentsOf(path), QByteArray("the old drawing"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("plan.vlodoc")});
    };
    const PlistDictionary dictionary = largeDictionary();
    for (FileTypeCode code : {FileTypeCode::NativeXML, FileTypeCode::NativeBinary, FileTypeCode::NativeJSON}) {
        SCOPED_TRACE(int(code));
        // The disk fills up after the first chunks have gone out.
        {
            // 65536 bytes is less than the 100000 that each form exceeds, so the limit is reached
            // in the middle of the file. The braces end it before the next save, which has to fail
            // for another reason.
            const FileSizeLimit limit(64 * 1024);
            ASSERT_TRUE(limit.active());
            CLVError error;
            EXPECT_FALSE(saveNatively(code, dictionary, path, &error));
            EXPECT_EQ(error.code(), CLVErrorCode::FileSave);
            // The reason is the system's, not the catalogue's question.
            EXPECT_EQ(error.failureReason(), QString::fromLocal8Bit(std::strerror(EFBIG)));
        }
        onlyTheOldFileIsThere();

        // The dictionary cannot be written (nested deeper than any form takes): the writer's own
        // error, not a save error.
        PlistDictionary broken = largeDictionary();
        PlistValue deep = text("x");
        for (int i = 0; i <= kJSONMaxNesting; ++i) {
            PlistArray outer;
            outer.append(deep);
            deep = PlistValue(outer);
        }
        broken.insert("ZZZ", deep);
        CLVError error;
        EXPECT_FALSE(saveNatively(code, broken, path, &error));
        EXPECT_FALSE(error.isNull());
        // A failure in the serialiser must keep its own code, so that it is not taken for a full
        // disk or a bad path.
        EXPECT_NE(error.code(), CLVErrorCode::FileSave);
        onlyTheOldFileIsThere();
    }

    // No folder to write in, or a package folder where the file should go.
    CLVError error;
    // plan.vlodoc is a regular file, so a path below it cannot exist, and the system gives ENOTDIR
    // as the reason.
    EXPECT_FALSE(saveNatively(FileTypeCode::NativeJSON, dictionary, folder.filePath(QStringLiteral("plan.vlodoc/inside")), &error));
    EXPECT_EQ(error.code(), CLVErrorCode::FileSave);
    EXPECT_EQ(error.failureReason(), QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("show.key")));
    error = CLVError();
    EXPECT_FALSE(saveNatively(FileTypeCode::NativeXML, dictionary, folder.filePath(QStringLiteral("show.key")), &error));
    EXPECT_EQ(error.code(), CLVErrorCode::FileSave);
    // Saving a single file must not remove or replace a folder that already has the name.
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("show.key"))).isDir());
    EXPECT_EQ(contentsOf(path), QByteArray("the old drawing"));
}

TEST(DocumentWriting, PackagesAreSwappedInWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("show.key"));
    // Builds a package whose index text tells one version from the next, with a file in an inner
    // folder so that nested levels are written too.
    const auto package = [](const char *slide) {
        return FileWrapper::directory({
            {QStringLiteral("index.apxl"), FileWrapper::regularFile(slide)},
            {QStringLiteral("Data"), FileWrapper::directory({{QStringLiteral("a.png"), FileWrapper::regularFile("png")}})},
        });
    };
    ASSERT_TRUE(writeFileWrapperAtomically(package("one"), path, nullptr));
    // The target is now a folder with contents, which has to be replaced as a whole; the listing
    // below shows that neither the old package nor a temporary one remains.
    ASSERT_TRUE(writeFileWrapperAtomically(package("two"), path, nullptr));
    EXPECT_EQ(contentsOf(path + QStringLiteral("/index.apxl")), QByteArray("two"));
    EXPECT_EQ(contentsOf(path + QStringLiteral("/Data/a.png")), QByteArray("png"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("show.key")});

    // A child name that would leave the package fails before the old package is touched.
    const FileWrapper escaping = FileWrapper::directory({{QStringLiteral("../evil"), FileWrapper::regularFile("x")}});
    CLVError error;
    EXPECT_FALSE(writeFileWrapperAtomically(escaping, path, &error));
    EXPECT_EQ(error.code(), CLVErrorCode::FileSave);
    // The old package still holds the second version, and the next check shows that nothing was
    // written outside it.
    EXPECT_EQ(contentsOf(path + QStringLiteral("/index.apxl")), QByteArray("two"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("evil"))));
}

// The document window as the warning sees it: answers the sheet with the given button.
struct FakeHighlightHost : HighlightWarningHost {
    void runHighlightWarningSheet(const HighlightWarningAlert &shown, std::function<void(int)> done) override
    {
        // The alert is copied before the answer is given. The answer comes at once, so all
        // resulting calls are recorded by the time the warning function returns.
        alert = shown;
        done(answer);
    }
    void clearHighlights() override { calls.push_back("clear"); }
    // The code goes into the text as a number, so a row can check which type was passed on: PNG
    // gives "export 78554".
    void runExportDocumentWithFileType(FileTypeCode type) override { calls.push_back("export " + std::to_string(int(type))); }
    void printDocument(QObject *) override { calls.push_back("print"); }

    int answer = 0;
    HighlightWarningAlert alert;
    std::vector<std::string> calls;
};

TEST(DocumentWriting, HighlightWarningCarriesOutTheAnswer)
{
    // Answer 0 clears the highlights and then goes on, 1 goes on with them, and 2 does nothing.
    // The order of the calls counts: clearing after the print or export would be too late.
    const struct {
        const char *name;
        FileTypeCode type;
        bool printPending;
        int answer;
        std::vector<std::string> calls;
    } rows[] = {
        {"clear then print", FileTypeCode::Unrecognized, true, 0, {"clear", "print"}},
        {"print with highlights", FileTypeCode::Unrecognized, true, 1, {"print"}},
        {"cancel print", FileTypeCode::Unrecognized, true, 2, {}},
        {"clear then export", FileTypeCode::PNG, false, 0, {"clear", "export 78554"}},
        {"export with highlights", FileTypeCode::PDF, false, 1, {"export 78550"}},
        {"cancel export", FileTypeCode::PDF, false, 2, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new host for each row, so the recorded calls belong to that answer alone.
        FakeHighlightHost host;
        host.answer = row.answer;
        callWarnSpellingsHighlightedFileTypeForExport(host, row.type, row.printPending, nullptr);
        EXPECT_EQ(host.calls, row.calls);
        EXPECT_EQ(host.alert.messageText, QStringLiteral("Caution Highlighted Mispellings"));
        // Stops the test here if the count is wrong, because the lines below index the titles
        // directly.
        ASSERT_EQ(host.alert.buttonTitles.size(), 3);
        // The pending print, and not the file type, decides between the print and the export
        // wording.
        EXPECT_EQ(host.alert.buttonTitles[0], row.printPending ? QStringLiteral("Clear Then Print") : QStringLiteral("Clear Then Export"));
        EXPECT_EQ(host.alert.buttonTitles[1],
                  row.printPending ? QStringLiteral("Print With Highlights") : QStringLiteral("Export With Highlights"));
        EXPECT_EQ(host.alert.buttonTitles[2], QStringLiteral("Cancel"));
    }
}

} // namespace
} // namespace velloran
