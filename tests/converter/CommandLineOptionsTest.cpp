/*
 * Checks how the converter's command line is read, from raw argument bytes up to the decision to
 * convert at all. Most tests call one parsing function directly with small inputs and compare the
 * result: the first pass over the arguments, the encoding number, the decoding of bytes, the flag
 * words, then the type words and extensions. The last two tests run processCommandLine itself and
 * hand it a callback that makes the converter's services. Whether and when that callback runs is
 * what they observe, so they need no real conversion result.
 */
#include "converter/ArgumentEncoding.h"
#include "converter/CommandLineDriver.h"
#include "converter/CommandLineOptions.h"
#include "converter/ConverterLog.h"
#include "foundation/NumberText.h"
#include "platform/PdfPagesWorker.h"

#include "support/HandWrittenPdf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

using namespace velloran;

namespace {

// One argument list and the selection expected from it. Indices count from the program name at 0,
// and -1 means the option was not found.
struct FirstPassRow {
    const char *name;
    std::vector<const char *> arguments;
    bool commandLine;
    int commandIndex;
    // Position of the -E option itself, not of its value. It is set even when the value is missing
    // or refused.
    int encodingIndex;
    // Stays 4 unless the value after -E is accepted.
    std::uint32_t encoding;
};

TEST(CommandLineFirstPass, SelectsTheConverterAndReadsTheEncoding)
{
    // The word after -E is consumed as its value, so in "-E -C" the -C selects nothing and
    // commandLine stays false. With "-E 5 -C" the option is at 1, its value at 2 and the selector
    // at 3. The empty list covers a count of zero, where not even a program name may be read.
    const std::vector<FirstPassRow> rows = {
        {"no arguments", {}, false, -1, -1, 4},
        {"program only", {"velloran"}, false, -1, -1, 4},
        {"other options only", {"velloran", "-v", "-t", "svg"}, false, -1, -1, 4},
        {"capital C", {"velloran", "-C"}, true, 1, -1, 4},
        {"small c", {"velloran", "-c"}, true, 1, -1, 4},
        {"C with more letters", {"velloran", "-Cfoo"}, true, 1, -1, 4},
        {"C after a path", {"velloran", "a.vlodoc", "-C"}, true, 2, -1, 4},
        {"E before C", {"velloran", "-E", "5", "-C"}, true, 3, 1, 5},
        {"E value that looks like C", {"velloran", "-E", "-C"}, false, -1, 1, 4},
        {"E without value", {"velloran", "-C", "-E"}, true, 1, 2, 4},
        {"E of 6 changes nothing", {"velloran", "-C", "-E", "6"}, true, 1, 2, 4},
        {"E hexadecimal", {"velloran", "-c", "-e", "0x94000100"}, true, 1, 2, kArgumentEncodingUTF16LittleEndian},
        {"E unknown hexadecimal", {"velloran", "-C", "-E", "0x1234"}, true, 1, 2, 4},
    };
    for (const FirstPassRow &row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLineSelection selection = commandLineFirstPass(int(row.arguments.size()), row.arguments.data());
        EXPECT_EQ(selection.commandLine, row.commandLine);
        EXPECT_EQ(selection.commandIndex, row.commandIndex);
        EXPECT_EQ(selection.encodingIndex, row.encodingIndex);
        EXPECT_EQ(selection.encoding, row.encoding);
    }
}

TEST(ArgumentEncodingValue, TakesOnlyTheKnownNumbers)
{
    // Decimal text must name a known encoding: 15 and 21 are taken, while 16 and 31 are refused.
    // The hexadecimal forms accept either case in the prefix and the digits.
    const std::vector<std::pair<const char *, std::optional<std::uint32_t>>> rows = {
        {"1", 1u}, {"4", 4u}, {"9", 9u}, {"6", std::nullopt}, {"0", std::nullopt}, {"x", std::nullopt},
        {"10", 10u}, {"15", 15u}, {"16", std::nullopt}, {"21", 21u}, {"30", 30u}, {"31", std::nullopt},
        {"0x8C000100", kArgumentEncodingUTF32}, {"0X90000100", kArgumentEncodingUTF16BigEndian},
        {"0x9c000100", kArgumentEncodingUTF32LittleEndian}, {"0x1234", std::nullopt},
        // A character that is no digit starts the number again: only the digits after it count.
        {"0xzz94000100", kArgumentEncodingUTF16LittleEndian}, {"100", std::nullopt}, {"", std::nullopt},
    };
    for (const auto &[text, expected] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(argumentEncodingFromText(QByteArrayView(text)), expected);
    }
}

TEST(ArgumentDecoding, DecodesEachFamilyAndRefusesInvalidBytes)
{
    EXPECT_EQ(decodeArgument("caf\xC3\xA9", 4), QStringLiteral("café"));
    // A lone E9 opens a UTF-8 sequence that is never completed, so 4 refuses the whole argument.
    // Under 5 the same byte is a complete é, and under 1 any byte above 7F is invalid.
    EXPECT_EQ(decodeArgument("caf\xE9", 4), std::nullopt);
    EXPECT_EQ(decodeArgument("caf\xE9", 5), QStringLiteral("café"));
    EXPECT_EQ(decodeArgument("caf\xE9", 1), std::nullopt);
    EXPECT_EQ(decodeArgument("-t", 1), QStringLiteral("-t"));
    // NEXTSTEP: 0x81 is A grave, 0xFB sharp s; 0xFE has no character.
    EXPECT_EQ(decodeArgument("\x81\xFB", 2), QStringLiteral("Àß"));
    // One undecodable byte refuses the entire argument; the valid "a" before it is not returned on
    // its own.
    EXPECT_EQ(decodeArgument("a\xFE", 2), std::nullopt);
    // Non-lossy ASCII: \uXXXX, three octal digits, a doubled backslash; eight-bit bytes are invalid.
    EXPECT_EQ(decodeArgument("caf\\u00e9\\351\\\\", 7), QStringLiteral("caféé\\"));
    EXPECT_EQ(decodeArgument("caf\\q", 7), std::nullopt);
    EXPECT_EQ(decodeArgument("caf\xE9", 7), std::nullopt);
    EXPECT_EQ(decodeArgument("\x82\xA0", 8), QStringLiteral("あ"));
    EXPECT_EQ(decodeArgument("\x8E", 30), QStringLiteral("é"));
    EXPECT_EQ(decodeArgument("\xE9", 12), QStringLiteral("é"));
    // An encoding number that is not known gives no text, even for a plain ASCII letter.
    EXPECT_EQ(decodeArgument("a", 999), std::nullopt);
}

TEST(ConversionFlagsWords, UnitsKeepTheOtherFields)
{
    // Starts from a value whose other fields differ from the default, so that a units word which
    // reset them would be noticed. The default 0x1000010 becomes 0x3000010 and then 0x2000010,
    // with the verbose flag added.
    const ConversionFlags verbose96 = (kConversionFlagsDefault | kConversionVerbose | 0x3000000u) & ~0x1000000u;
    EXPECT_EQ(kConversionFlagsDefault, 0x1000010u);
    EXPECT_EQ(flagsWithUnitsWord(verbose96, u"c"), (verbose96 & ~kConversionUnitsMask) | 7u);
    EXPECT_EQ(flagsWithUnitsWord(verbose96, u"mm") & kConversionUnitsMask, 8u);
    // Case matters here: "mm" gives 8 but "Mm" gives 16, the units value the default already
    // holds. "Feet" below still gives 0 despite its capital.
    EXPECT_EQ(flagsWithUnitsWord(verbose96, u"Mm") & kConversionUnitsMask, 16u);
    EXPECT_EQ(flagsWithUnitsWord(verbose96, u"mile") & kConversionUnitsMask, 16u);
    const std::vector<std::pair<const char16_t *, ConversionFlags>> letters = {
        {u"Feet", 0}, {u"inch", 1}, {u"yards", 2}, {u"km", 5}, {u"pt", 12}, {u"", 16},
    };
    for (const auto &[word, units] : letters)
        EXPECT_EQ(flagsWithUnitsWord(kConversionFlagsDefault, word) & kConversionUnitsMask, units);
}

TEST(ConversionFlagsWords, PixelSizeOriginAndAxis)
{
    bool given = false;
    ConversionFlags flags = flagsWithPixelSizeWord(kConversionFlagsDefault, u"96", &given);
    EXPECT_TRUE(given);
    EXPECT_EQ(pixelsPerInchOfFlags(flags), 96);
    flags = flagsWithPixelSizeWord(flags, u"90dpi");
    EXPECT_EQ(pixelsPerInchOfFlags(flags), 90);
    EXPECT_EQ(flags & ~kConversionPixelSizeMask, kConversionFlagsDefault & ~kConversionPixelSizeMask);
    // A size that is not accepted leaves the flags at 90 and writes false over the true left by
    // the first call, so the caller can tell the two outcomes apart.
    EXPECT_EQ(flagsWithPixelSizeWord(flags, u"100", &given), flags);
    EXPECT_FALSE(given);
    EXPECT_EQ(pixelsPerInchOfFlags(flagsWithPixelSizeWord(flags, u"72")), 72);

    EXPECT_EQ(flagsWithOriginWord(0, u"center"), kConversionOriginC);
    // An origin word adds its bit to those already set instead of replacing them.
    EXPECT_EQ(flagsWithOriginWord(kConversionOriginC, u"d"), kConversionOriginC | kConversionOriginD);
    EXPECT_EQ(flagsWithOriginWord(0, u"None"), kConversionOriginN);
    EXPECT_EQ(flagsWithOriginWord(0, u"x"), 0u);
    EXPECT_EQ(flagsWithYAxisWord(0, u"no"), kConversionYAxisN);
    EXPECT_EQ(flagsWithYAxisWord(0, u"YES"), kConversionYAxisY);
    EXPECT_EQ(flagsWithYAxisWord(0, u"flip"), 0u);
}

TEST(CommandLineTypeWords, OutputAndStandardInputWords)
{
    EXPECT_EQ(outputTypeForWord(u"VLODATA"), FileTypeCode::NativeBinary);
    EXPECT_EQ(outputTypeForWord(u"jpg"), FileTypeCode::JPEG);
    EXPECT_EQ(outputTypeForWord(u"Jpeg"), FileTypeCode::JPEG);
    // The output words are narrower than the input extensions: "tif" is refused here but is read
    // as TIFF by commandLineInputType.
    EXPECT_EQ(outputTypeForWord(u"tif"), std::nullopt);
    EXPECT_EQ(outputTypeForWord(u"bogus"), std::nullopt);
    EXPECT_EQ(standardInputTypeForWord(u"svg"), FileTypeCode::SVG);
    EXPECT_EQ(standardInputTypeForWord(u"vlojson"), std::nullopt);
}

TEST(CommandLineTypeWords, InputExtensionsAndTheFolderWalk)
{
    EXPECT_EQ(commandLineInputType(u"JPG"), FileTypeCode::JPEG);
    EXPECT_EQ(commandLineInputType(u"jpeg"), FileTypeCode::JPEG);
    EXPECT_EQ(commandLineInputType(u"tif"), FileTypeCode::TIFF);
    EXPECT_EQ(commandLineInputType(u"svgz"), FileTypeCode::CompressedSVG);
    EXPECT_EQ(commandLineInputType(u"bmp"), FileTypeCode::Unrecognized);
    EXPECT_EQ(commandLineInputType(u""), FileTypeCode::Unrecognized);
    EXPECT_TRUE(isFolderWalkExtension(u"tif"));
    EXPECT_TRUE(isFolderWalkExtension(u"JPG"));
    // A compressed SVG is accepted when looked up as an input type, yet a folder walk does not
    // pick it up.
    EXPECT_FALSE(isFolderWalkExtension(u"svgz"));
    EXPECT_FALSE(isFolderWalkExtension(u"intaglio"));
    EXPECT_FALSE(isFolderWalkExtension(u"txt"));

    // Only the last dot of the file name counts. A dot in a folder name, one that starts the name,
    // or one with nothing after it gives an empty extension.
    EXPECT_EQ(pathExtension(u"d/plan.v2.vlodoc"), QStringLiteral("vlodoc"));
    EXPECT_EQ(pathExtension(u"d.v/noext"), QString());
    EXPECT_EQ(pathExtension(u"d/.vlodoc"), QString());
    EXPECT_EQ(pathExtension(u"trailing."), QString());
}

} // namespace

// Arguments that select no conversion leave the program to its window: the converter's services
// are never made.
TEST(CommandLineDriver, argumentsWithoutAConversionMakeNoConverter)
{
    const char *const arguments[] = {"velloran", "drawing.vlodoc"};
    bool made = false;
    EXPECT_FALSE(processCommandLine(2, arguments, [&made] {
        made = true;
        return ConverterServices();
    }));
    EXPECT_FALSE(made) << "no argument selects the converter";
}

// A PDF among the inputs, named or found in a named folder, has the PDF page worker started before
// the application object is made, so that the two start side by side.
TEST(CommandLineDriver, aPdfAmongTheInputsStartsThePdfPageWorkerBeforeTheApplication)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir folder(scratch.path());
    ASSERT_TRUE(folder.mkdir(QStringLiteral("pages")));
    QFile pdf(folder.filePath(QStringLiteral("pages/page.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(test::handWrittenTwoPagePdf());
    // Closing flushes the buffered bytes, so the whole PDF is on disk before the command line
    // looks at it.
    pdf.close();
    const QByteArray output = QFile::encodeName(folder.filePath(QStringLiteral("out")));
    for (const QString &input : {pdf.fileName(), folder.filePath(QStringLiteral("pages"))}) {
        // Must stay alive through the call, because the argument array holds only a pointer into
        // its bytes.
        const QByteArray named = QFile::encodeName(input);
        const char *const arguments[] = {"velloran", "-C", "-t", "png", "-o", output.constData(), named.constData()};
        // Remains 0 if the callback never runs, so the check below fails in that case too.
        long workerAtStart = 0;
        const ConverterLog quiet([](const QString &) {});
        (void)processCommandLine(7, arguments, [&workerAtStart] {
            // Read inside the callback, because a worker found after the call returned would not
            // show that it had started first.
            workerAtStart = PdfPagesWorker::shared().workerProcess();
            return ConverterServices();
        }, quiet);
        EXPECT_GT(workerAtStart, 0) << qPrintable(input);
    }
}
