/*
 * Runs the conversion routines against a session whose user defaults, SVG reader and log belong to
 * the fixture, so a test can see both what reached the reader and what came back. A test stores
 * panel or application states, installs the fake reader where a drawing is to be read, calls a
 * routine, and then looks at the recorded settings, the defaults, the log or the error. States and
 * reader have to be in place before the call, because the routine picks them up while it runs.
 * Inputs are raw bytes, single files and package folders, with failures covered beside the
 * successes.
 */
#include "converter/ConversionRoutines.h"

#include "application/ApplicationStateKeys.h"
#include "converter/ConversionSession.h"
#include "converter/ConverterLog.h"
#include "converter/FinishedDrawingHold.h"
#include "foundation/Gzip.h"
#include "model/document/CLVDocDictOperation.h"
#include "platform/UserDefaults.h"
#include "support/TestData.h"
#include "support/TypedstreamBytes.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velloran;

namespace {

// A session on a user-defaults domain of its own, with a fake SVG reader that records what it
// was given and answers a fixed drawing, and the log lines captured.
class ConversionRoutines : public ::testing::Test {
protected:
    // Both state keys are cleared because the tests share one defaults domain by name. The test
    // without a stored tag relies on it: a panel state left by another test would replace the
    // fallback tag it expects.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        defaults_.removeValue(QString::fromLatin1(kPanelStatesKey));
        defaults_.removeValue(QString::fromLatin1(kApplicationStatesKey));
    }

    // The reader is set on the session's services, so it stays in place for later calls in the
    // same test. With succeed false it still records its input, then fails with an error and a
    // line number.
    void installFakeReader(bool succeed = true)
    {
        session_.services().readSvgDrawing = [this, succeed](const QByteArray &data, const SvgReadSettings &settings,
                                                             SvgReadResult *result) {
            readData_.append(data);
            readSettings_.push_back(settings);
            // Moving the tag on by 5 makes the value written back differ from the one read: 4096
            // goes in and 4101 has to be stored.
            result->nextGraphicTag = settings.nextGraphicTag + 5;
            if (!succeed) {
                // The message and the line number are handed over separately; joining them into
                // one suggestion is left to the routine under test.
                result->error = CLVError(CLVErrorCode::SVGParse, QStringLiteral("bad"), QStringLiteral("unclosed tag"));
                result->lineNumber = 7;
                return false;
            }
            // An empty layer list is enough here: the tests look for the key to see that the
            // reader's dictionary reached the caller.
            result->documentDictionary.insert(QStringLiteral("CLVLayersList"), PlistArray());
            return true;
        };
    }
    // Missing parent folders are made first, so a name such as "two.intaglio/a.svg" also creates
    // the package folder. The file closes on return, which puts the bytes on disk before a routine
    // opens the path.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder_.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Replaces the whole application states dictionary with one holding this key alone, so a
    // second call drops the key set by the first.
    void setAppState(const char *key, const QString &value)
    {
        PlistDictionary states;
        states.insert(QString::fromLatin1(key), PlistValue::string(value));
        defaults_.setValue(QString::fromLatin1(kApplicationStatesKey), states);
    }

    QTemporaryDir folder_;
    UserDefaults defaults_{QStringLiteral("ConverterRoutinesTest")};
    QStringList log_;
    // The session is built from defaults_ and a logger that appends to log_. Both are declared
    // above it, so they are constructed earlier and destroyed later than the session that uses
    // them.
    ConversionSession session_{defaults_, ConverterLog([this](const QString &line) { log_.append(line); })};
    // Bytes from successive reads are joined here, so a test that compares the content after an
    // earlier read clears it first.
    QByteArray readData_;
    // Gets one entry per reader call, so its size also tells how often the reader ran, and an
    // empty vector means nothing was parsed.
    std::vector<SvgReadSettings> readSettings_;
};

// The limits are decimal and belong to the smaller unit: 1000 is still written in bytes, 1001
// becomes 1.00 kBytes, and 1000000 stays at 1000.00 kBytes. The word "svg" appears in the mBytes
// form but not in the other two.
TEST(SvgReading, SizeLinesAtTheirThresholds)
{
    EXPECT_EQ(svgSizeLine(0), QStringLiteral("Ready to parse 0 Bytes."));
    EXPECT_EQ(svgSizeLine(1000), QStringLiteral("Ready to parse 1000 Bytes."));
    EXPECT_EQ(svgSizeLine(1001), QStringLiteral("Ready to parse 1.00 kBytes."));
    EXPECT_EQ(svgSizeLine(1000000), QStringLiteral("Ready to parse 1000.00 kBytes."));
    EXPECT_EQ(svgSizeLine(1000001), QStringLiteral("Ready to parse svg 1.00 mBytes."));
    EXPECT_EQ(svgSizeLine(2500000), QStringLiteral("Ready to parse svg 2.50 mBytes."));
}

// The mask 0xFEFEEF clears the three bits that 0x10110 then sets, and keeps the result within 24
// bits. For 1.0 the product 31 is 0x1F, masked to 0x0F, giving 0x1011F; for -1.0 the result is
// 0xFFFFF1. Today's seconds times 31 no longer fit 32 bits, and such times, like 1e300 and NaN,
// give the fixed bits alone.
TEST(SvgReading, FallbackTagOfPresentDatesAndOfSmallTimes)
{
    EXPECT_EQ(fallbackNextGraphicTag(double(QDateTime::currentSecsSinceEpoch())), 0x10110u);
    EXPECT_EQ(fallbackNextGraphicTag(1e300), 0x10110u);
    EXPECT_EQ(fallbackNextGraphicTag(std::nan("")), 0x10110u);
    EXPECT_EQ(fallbackNextGraphicTag(1.0), (31u & 0xFEFEEFu) | 0x10110u);
    EXPECT_EQ(fallbackNextGraphicTag(-1.0), (std::uint32_t(-31) & 0xFEFEEFu) | 0x10110u);
}

TEST_F(ConversionRoutines, SvgDataTakesTheStoredTagAndWritesTheNextBack)
{
    installFakeReader();
    PlistDictionary panelStates;
    panelStates.insert(QString::fromLatin1(kNextGraphicIDKey), PlistValue::string(QStringLiteral("4096")));
    defaults_.setValue(QString::fromLatin1(kPanelStatesKey), panelStates);
    setAppState("SVGPixelSize", QStringLiteral("90 Pixels Per Inch"));

    PlistDictionary result;
    CLVError error;
    ASSERT_TRUE(processSVGData(session_, "<svg/>     ", QStringLiteral("x.svg"), result, 0, &error));
    ASSERT_EQ(readSettings_.size(), 1u);
    EXPECT_EQ(readSettings_[0].nextGraphicTag, 4096u);
    // A point is 1/72 inch, so 90 pixels per inch make 72 / 90 = 0.8 points per pixel.
    EXPECT_DOUBLE_EQ(readSettings_[0].pointsPerPixel, 0.8);
    EXPECT_EQ(readSettings_[0].fontMapSetName, QStringLiteral("Default"));
    EXPECT_TRUE(result.contains(u"CLVLayersList"));
    // The tag is stored as a string, as it was found, and holds the reader's answer of 4096 + 5.
    EXPECT_EQ(defaults_.dictionaryValue(QString::fromLatin1(kPanelStatesKey)).value(QString::fromLatin1(kNextGraphicIDKey)),
              PlistValue::string(QStringLiteral("4101")));
    // The count covers the input as given: six characters of markup and five trailing blanks make
    // 11.
    EXPECT_EQ(log_, (QStringList{QStringLiteral("Ready to parse 11 Bytes."),
                                 QStringLiteral("SVG - XML parser launched with 11 bytes.")}));
}

TEST_F(ConversionRoutines, SvgDataWithoutAStoredTagWritesNothingBackAndMinusPWins)
{
    installFakeReader();
    setAppState("SVGPixelSize", QStringLiteral("96 Pixels Per Inch"));
    session_.setSvgPixelsPerInchOverride(72);
    PlistDictionary result;
    CLVError error;
    ASSERT_TRUE(processSVGData(session_, "<svg/>", QString(), result, 0, &error));
    // With no stored tag the reader starts from the fallback for the present time. It answers a
    // tag 5 higher, yet the panel states must stay absent: the tag is updated where one exists,
    // not created.
    EXPECT_EQ(readSettings_[0].nextGraphicTag, 0x10110u);
    EXPECT_DOUBLE_EQ(readSettings_[0].pointsPerPixel, 1.0);
    EXPECT_TRUE(defaults_.value(QString::fromLatin1(kPanelStatesKey)).isNone());

    // Once the override is gone the stored 96 pixels per inch count again, giving 72 / 96 = 0.75;
    // under the override of 72 the factor was 1.0.
    session_.setSvgPixelsPerInchOverride(std::nullopt);
    ASSERT_TRUE(processSVGData(session_, "<svg/>", QString(), result, 0, &error));
    EXPECT_DOUBLE_EQ(readSettings_[1].pointsPerPixel, 0.75);
}

TEST_F(ConversionRoutines, SvgParseFailureCarriesTheLineNumber)
{
    installFakeReader(false);
    PlistDictionary result;
    CLVError error;
    EXPECT_FALSE(processSVGData(session_, "<svg>", QString(), result, 0, &error));
    EXPECT_EQ(error.code(), CLVErrorCode::SVGParse);
    EXPECT_EQ(error.recoverySuggestion(), QStringLiteral("unclosed tag (at line number: 7)"));
}

TEST_F(ConversionRoutines, SvgWithoutAReaderFailsHonestly)
{
    PlistDictionary result;
    CLVError error;
    EXPECT_FALSE(processSVGData(session_, "<svg/>", QString(), result, 0, &error));
    EXPECT_EQ(error.code(), CLVErrorCode::FileTypeNotSupported);
    EXPECT_TRUE(result.isEmpty());
    // Nothing to parse is no failure.
    CLVError none;
    // No reader is installed in this test, so success here also shows that empty data is answered
    // before a reader is needed.
    EXPECT_TRUE(processSVGData(session_, QByteArray(), QString(), result, 0, &none));
    EXPECT_TRUE(none.isNull());
}

TEST_F(ConversionRoutines, PackagesFlatIntaglioFilesAndCompressedSvg)
{
    installFakeReader();
    PlistDictionary result;
    CLVError error;
    // A package of two SVG files: nothing parsed, no error.
    writeFile(QStringLiteral("two.intaglio/a.svg"), "<svg/>");
    writeFile(QStringLiteral("two.intaglio/b.svg"), "<svg/>");
    EXPECT_TRUE(processSVGFile(session_, folder_.filePath(QStringLiteral("two.intaglio")), FileTypeCode::IntaglioPackage,
                               result, 0, &error));
    EXPECT_TRUE(error.isNull());
    // Neither file is picked when a package holds two: the call succeeds, but the reader was not
    // run.
    EXPECT_TRUE(readSettings_.empty());
    // A package of one: its file is read, under its own path.
    const QString one = writeFile(QStringLiteral("one.intaglio/drawing.svg"), "<svg>one</svg>");
    EXPECT_TRUE(processSVGFile(session_, folder_.filePath(QStringLiteral("one.intaglio")), FileTypeCode::IntaglioPackage,
                               result, 0, &error));
    ASSERT_EQ(readSettings_.size(), 1u);
    EXPECT_EQ(readSettings_[0].fileURL, one);
    // A plain file of the package type: error 62.
    const QString flat = writeFile(QStringLiteral("flat.intaglio"), "<svg/>");
    EXPECT_FALSE(processSVGFile(session_, flat, FileTypeCode::IntaglioPackage, result, 0, &error));
    EXPECT_EQ(error.code(), CLVErrorCode::IntaglioFlatFile);

    // Compressed SVG larger than the first buffer arrives whole, over several reads.
    QByteArray big = "<svg>";
    // Each element carries the size reached so far as its x value, so a block lost or repeated
    // between two reads would show in the comparison.
    while (big.size() < 200000)
        big += "<rect x=\"" + QByteArray::number(big.size()) + "\"/>";
    big += "</svg>";
    const QString svgz = writeFile(QStringLiteral("big.svgz"), gzipData(big));
    // The one-file package above has already put its bytes here; without the clear they would
    // stand before the inflated text.
    readData_.clear();
    CLVError zipError;
    EXPECT_TRUE(processSVGFile(session_, svgz, FileTypeCode::CompressedSVG, result, 0, &zipError));
    EXPECT_TRUE(zipError.isNull());
    EXPECT_EQ(readData_, big);

    // A truncated one is a read error, not half a drawing.
    QByteArray cut = gzipData(big);
    // Half of the stream lacks its end and the gzip trailer, so the inflater runs out of input
    // before the data is complete.
    cut.truncate(cut.size() / 2);
    CLVError cutError;
    EXPECT_FALSE(processSVGFile(session_, writeFile(QStringLiteral("cut.svgz"), cut), FileTypeCode::CompressedSVG,
                                result, 0, &cutError));
    EXPECT_EQ(cutError.code(), CLVErrorCode::FileRead);
}

TEST_F(ConversionRoutines, CompressedSvgBombIsRefused)
{
    installFakeReader();
    // A third of 3 MB is the most the inflated text may reach; 4 MB of zeros compress to a few kB.
    qputenv(kDocMemoryLimitVariable, "3");
    // The fill is 4,194,304 blanks, about four times what the limit leaves for the inflated text.
    const QString bomb = writeFile(QStringLiteral("bomb.svgz"), gzipData(QByteArray(4 * 1024 * 1024, ' ')));
    PlistDictionary result;
    CLVError error;
    EXPECT_FALSE(processSVGFile(session_, bomb, FileTypeCode::CompressedSVG, result, 0, &error));
    // The variable belongs to the whole process, so it is removed before the test ends; otherwise
    // the limit would hold for later tests too. The checks before it are EXPECTs, which do not
    // return early and skip this line.
    qunsetenv(kDocMemoryLimitVariable);
    EXPECT_EQ(error.code(), CLVErrorCode::DrawingTooLarge);
    EXPECT_TRUE(readSettings_.empty());
}

TEST_F(ConversionRoutines, ALegacyArchiveWithoutLayersIsRefusedAsTheWindowRefusesIt)
{
    test::StreamBytes s;
    s.header().root("NSDictionary", "NSObject").bytes({0x85, 0x84, 0x01, 0x69}).count(2);
    // The count of 2 stands for two key and value pairs, hence the four strings: the version stamp
    // with "9.2.1" and "Title" with "typed".
    s.newClassObject("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B}).stringContents("AAAA_CLVDocumentVersion");
    s.markedObject(150).stringContents("9.2.1");
    s.markedObject(150).stringContents("Title");
    s.markedObject(150).stringContents("typed").end();
    const QString input = writeFile(QStringLiteral("typed.vlodata"), s.data());

    // The archive reads (the version stamp is a readable one), but a drawing without a layer list
    // is never copied out.
    CLVError error;
    // NativeXML names the type to write, not that of the input, which is why the last check looks
    // for typed.vlodoc beside typed.vlodata.
    EXPECT_FALSE(convertDrawingFile(session_, input, FileTypeCode::NativeXML, QString(), std::nullopt,
                                    kConversionFlagsDefault, &error));
    EXPECT_EQ(error.code(), CLVErrorCode::DrawingReadFileType) << error.description().toStdString();
    EXPECT_EQ(error.failureReason(), QStringLiteral("The drawing has no layer list."));
    EXPECT_FALSE(QFile::exists(folder_.filePath(QStringLiteral("typed.vlodoc"))));
}

TEST_F(ConversionRoutines, AnOpenedDrawingIsLeftToTheRunsHoldOnceWritten)
{
    const QString input = folder_.filePath(QStringLiteral("layered.vlodoc"));
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("layered.vlodoc")), input));
    FinishedDrawingHold hold;
    // The session gets a pointer to a local object, so the hold has to live through both exports
    // of this test.
    session_.services().finishedDrawings = &hold;
    CLVError error;
    ASSERT_TRUE(exportLiveDocumentFile(session_, input, FileTypeCode::NativeJSON, folder_.path(), std::nullopt,
                                       kConversionFlagsDefault, &error))
        << error.description().toStdString();
    EXPECT_TRUE(QFile::exists(folder_.filePath(QStringLiteral("layered.vlojson"))));
    EXPECT_TRUE(hold.holdsDrawing()) << "the written drawing waits for the run's end, not torn down";
    hold.release();
    EXPECT_FALSE(hold.holdsDrawing());

    // A file that cannot be opened leaves nothing to hold.
    EXPECT_FALSE(exportLiveDocumentFile(session_, folder_.filePath(QStringLiteral("gone.vlodoc")), FileTypeCode::NativeJSON,
                                        folder_.path(), std::nullopt, kConversionFlagsDefault, &error));
    EXPECT_FALSE(hold.holdsDrawing());
}

TEST_F(ConversionRoutines, StandardInputPairs)
{
    PlistDictionary layer;
    layer.insert(QStringLiteral("LayerName"), PlistValue::string(QStringLiteral("Plan")));
    PlistDictionary drawing;
    PlistArray layers;
    layers.append(PlistValue(layer));
    drawing.insert(QStringLiteral("CLVLayersList"), PlistValue(layers));
    const QByteArray xml = plistToData(drawing, PlistFormat::Xml);
    CLVError error;
    // Input and output are the same type, and the bytes must come back unchanged. The input was
    // made by plistToData, so its layout already is the writer's own.
    EXPECT_EQ(processDrawingData(session_, xml, FileTypeCode::NativeXML, FileTypeCode::NativeXML, std::nullopt, 0, &error),
              xml);
    EXPECT_TRUE(error.isNull());
    // Pairs without a route say so.
    for (const auto &[input, output] : {std::pair{FileTypeCode::NativeXML, FileTypeCode::PDF},
                                        std::pair{FileTypeCode::PNG, FileTypeCode::NativeXML}}) {
        CLVError refused;
        EXPECT_EQ(processDrawingData(session_, xml, input, output, std::nullopt, 0, &refused), std::nullopt);
        EXPECT_EQ(refused.code(), CLVErrorCode::FileTypeNotSupported);
    }
    // A drawing without its layer list, and a cut one, are refused with the reader's error.
    PlistDictionary noLayers;
    noLayers.insert(QStringLiteral("Key"), PlistValue::string(QStringLiteral("v")));
    // The error was null up to here, so the code checked next comes from this call. The dictionary
    // is well-formed XML and is refused for its content; the halved text below already fails as
    // XML.
    EXPECT_EQ(processDrawingData(session_, plistToData(noLayers, PlistFormat::Xml), FileTypeCode::NativeXML,
                                 FileTypeCode::NativeXML, std::nullopt, 0, &error),
              std::nullopt);
    EXPECT_EQ(error.code(), CLVErrorCode::DrawingReadFileType);
    CLVError cut;
    EXPECT_EQ(processDrawingData(session_, xml.left(xml.size() / 2), FileTypeCode::NativeXML, FileTypeCode::NativeXML,
                                 std::nullopt, 0, &cut),
              std::nullopt);
    EXPECT_FALSE(cut.isNull());
}

} // namespace
