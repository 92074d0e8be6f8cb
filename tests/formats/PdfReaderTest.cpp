// The PDF reader under the import: objects read by type (integers as reals, a wrong type as
// nothing), stream data decoded within the document's budget and a caller's limit, JPEG data
// kept raw and the image codecs it does not decode refused, pages with what they inherit, and the
// content scanner's operand stack, operators by name, inline images skipped and nesting bounded.
#include "formats/pdf/reader/PdfContentScanner.h"
#include "formats/pdf/reader/PdfDocument.h"

#include "foundation/CLVError.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>


namespace velloran {
namespace {

QByteArray deflated(const QByteArray &data)
{
    // qCompress's zlib stream without its four-byte length prefix is FlateDecode data.
    return qCompress(data, 9).mid(4);
}

TEST(PdfReader, objectsReadByTypeWithIntegersAsRealsAndWrongTypesAsNothing)
{
    auto doc = PdfDocument::empty();
    const PdfObject dict = doc->parseObject("<< /I 3 /R -1.5 /N /A#20b /S (x\\051y) /H <4142> /A [1 /B (c)] /T true >>");
    ASSERT_TRUE(dict.isDictionary());
    EXPECT_EQ(dict.value("I").type(), PdfObject::Type::Integer);
    EXPECT_EQ(dict.value("I").number(), 3.0);
    EXPECT_EQ(dict.value("R").number(), -1.5);
    EXPECT_EQ(dict.value("N").name(), QByteArray("A b"));
    EXPECT_TRUE(dict.value("N").isNamed("A b"));
    EXPECT_EQ(dict.value("S").string(), QByteArray("x)y"));
    EXPECT_EQ(dict.value("H").string(), QByteArray("AB"));
    EXPECT_EQ(dict.value("T").boolean(), true);
    const PdfObject array = dict.value("A");
    ASSERT_EQ(array.count(), 3);
    EXPECT_EQ(array.at(1).name(), QByteArray("B"));
    EXPECT_TRUE(array.at(3).isNull());
    EXPECT_TRUE(array.at(-1).isNull());
    // a value of another type reads as nothing, never as a conversion
    EXPECT_FALSE(dict.value("S").number());
    EXPECT_FALSE(dict.value("I").name());
    EXPECT_FALSE(dict.value("N").string());
    EXPECT_TRUE(dict.value("Missing").isNull());
    EXPECT_EQ(dict.keys().size(), 7);
    EXPECT_TRUE(doc->parseObject("<< /Unclosed [").isNull());
}

TEST(PdfReader, streamDataIsDecodedWithinTheBudgetAndTheCallersLimit)
{
    auto doc = PdfDocument::empty();
    const QByteArray plain(10000, 'z');
    const PdfObject flate = doc->newStream(doc->parseObject("<< /Filter /FlateDecode >>"), deflated(plain));
    ASSERT_TRUE(flate.isStream());
    EXPECT_TRUE(flate.streamDictionary().value("Filter").isNamed("FlateDecode"));
    PdfStreamData data = flate.streamData();
    EXPECT_EQ(data.status, PdfStreamDataStatus::Decoded);
    EXPECT_EQ(data.bytes, plain);
    EXPECT_EQ(doc->decodedBytes(), 10000);

    EXPECT_EQ(flate.streamData(9999).status, PdfStreamDataStatus::OverLimit);
    EXPECT_TRUE(flate.streamData(9999).bytes.isEmpty());
    EXPECT_FALSE(doc->decodeBudgetSpent());

    // two chained filters, then a budget that the next decoding passes: spent for good
    const PdfObject chained = doc->newStream(doc->parseObject("<< /Filter [/ASCIIHexDecode /FlateDecode] >>"),
                                             deflated(plain).toHex() + ">");
    EXPECT_EQ(chained.streamData().bytes, plain);
    doc->setDecodeBudget(doc->decodedBytes() + 5000);
    EXPECT_EQ(flate.streamData().status, PdfStreamDataStatus::BudgetSpent);
    EXPECT_TRUE(doc->decodeBudgetSpent());
    const PdfObject small = doc->newStream({}, "abc");
    EXPECT_EQ(small.streamData().status, PdfStreamDataStatus::BudgetSpent);

    auto other = PdfDocument::empty();
    const PdfObject broken = other->newStream(other->parseObject("<< /Filter /FlateDecode >>"), "not zlib at all");
    EXPECT_EQ(broken.streamData().status, PdfStreamDataStatus::Failed);
}

TEST(PdfReader, jpegDataIsKeptRawAndImageCodecsItCannotDecodeGiveNothing)
{
    auto doc = PdfDocument::empty();
    const QByteArray jpeg("\xff\xd8\xff\xe0 not decoded here \xff\xd9", 24);
    EXPECT_EQ(doc->newStream(doc->parseObject("<< /Filter /DCTDecode >>"), jpeg).streamData().bytes, jpeg);
    const PdfStreamData wrapped
        = doc->newStream(doc->parseObject("<< /Filter [/FlateDecode /DCT] >>"), deflated(jpeg)).streamData();
    EXPECT_EQ(wrapped.status, PdfStreamDataStatus::Dct);
    EXPECT_EQ(wrapped.bytes, jpeg);
    // Fax data is kept raw after the filters before it too, for the program's own decoder.
    const PdfStreamData fax
        = doc->newStream(doc->parseObject("<< /Filter [/FlateDecode /CCITTFaxDecode] >>"), deflated("fax runs")).streamData();
    EXPECT_EQ(fax.status, PdfStreamDataStatus::Fax);
    EXPECT_EQ(fax.bytes, QByteArray("fax runs"));
    for (const char *filter : {"/JPXDecode", "/JBIG2Decode", "[/FlateDecode /JPXDecode]", "[/CCITTFaxDecode /FlateDecode]"}) {
        SCOPED_TRACE(filter);
        const PdfStreamData d
            = doc->newStream(doc->parseObject(QByteArray("<< /Filter ") + filter + " >>"), "data").streamData();
        EXPECT_EQ(d.status, PdfStreamDataStatus::Unsupported);
        EXPECT_TRUE(d.bytes.isEmpty());
    }
}

TEST(PdfReader, pagesCarryWhatTheyInheritAndBadBytesAreRefused)
{
    QFile file(test::testDataPath(QStringLiteral("pdf/inherited-resources.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CLVError error;
    auto doc = PdfDocument::fromBytes(file.readAll(), &error);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(error.isNull());
    ASSERT_EQ(doc->pageCount(), 1);
    const PdfPage page = doc->page(0);
    EXPECT_EQ(page.mediaBox, QRectF(0, 0, 200, 100));
    EXPECT_EQ(page.cropBox, QRectF(10, 10, 140, 80));
    EXPECT_EQ(page.resources.value("ExtGState").value("G1").value("LW").number(), 3.0);
    EXPECT_TRUE(page.dictionary.value("Resources").isDictionary());
    EXPECT_EQ(page.contents.count(), 2);
    EXPECT_TRUE(doc->page(1).dictionary.isNull());

    CLVError refused;
    EXPECT_FALSE(PdfDocument::fromBytes("this is no PDF", &refused));
    EXPECT_FALSE(refused.isNull());

    // the file as written by hand, without a cross-reference table: read all the same, and what
    // qpdf noticed is kept for the caller
    QFile hand(test::testDataPath(QStringLiteral("pdf/hand/inherited-resources.pdf")));
    ASSERT_TRUE(hand.open(QIODevice::ReadOnly));
    auto damaged = PdfDocument::fromBytes(hand.readAll());
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->pageCount(), 1);
    EXPECT_EQ(damaged->page(0).cropBox, QRectF(10, 10, 140, 80));
    const QStringList warnings = damaged->takeWarnings();
    EXPECT_FALSE(warnings.isEmpty());
    EXPECT_TRUE(damaged->takeWarnings().isEmpty());
}

// Records every operator with its operands, popped as the operators pop them (last first).
struct Recorder {
    QList<QByteArray> calls;
    void install(PdfContentScanner &scanner, const QByteArray &name)
    {
        scanner.setOperator(name, [this](PdfContentScanner &s) {
            QByteArray call = s.currentOperator();
            while (s.operandCount() > 0) {
                const PdfObject o = s.popObject();
                call += ' ';
                if (o.number())
                    call += QByteArray::number(*o.number());
                else if (o.name())
                    call += '/' + *o.name();
                else if (o.string())
                    call += '(' + *o.string() + ')';
                else if (o.isArray())
                    call += "[" + QByteArray::number(o.count()) + "]";
                else if (o.isStream())
                    call += "stream " + QByteArray::number(*o.streamDictionary().value("Width").number()) + "x"
                            + QByteArray::number(*o.streamDictionary().value("Height").number()) + " "
                            + *o.streamDictionary().value("ColorSpace").name() + " " + o.streamData().bytes;
            }
            calls.append(call);
        });
    }
};

TEST(PdfReader, scannerRunsOperatorsByNameAndReadsInlineImagesAsStreams)
{
    QFile file(test::testDataPath(QStringLiteral("pdf/inherited-resources.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto doc = PdfDocument::fromBytes(file.readAll());
    ASSERT_TRUE(doc);
    PdfContentScanner scanner;
    Recorder recorder;
    for (const char *op : {"q", "cm", "RG", "re", "Tj", "TJ", "S", "Q", "ID", "EI", "W"})
        recorder.install(scanner, op);
    // The parts of the page's contents are read as one stream: "re" takes operands from both.
    // The inline image comes to "EI" as one stream, its short names spelled out; "ID" is no
    // operator of its own.
    EXPECT_EQ(scanner.scan(doc->page(0).contents), PdfContentScanner::ScanResult::Scanned);
    EXPECT_EQ(recorder.calls, (QList<QByteArray>{"q", "cm 5 5 2 0 0 2", "EI stream 2x1 DeviceGray xy", "RG 0 0 1",
                                                 "re 10 10 0 0", "Tj (a)b)",
                                                 "TJ [3]", "S", "Q"}));
    EXPECT_TRUE(scanner.error().isNull());
    EXPECT_EQ(scanner.depth(), 0);

    // operands of an operator nobody handles are dropped with it; typed pops take nothing else
    PdfContentScanner typed;
    QList<QByteArray> seen;
    typed.setOperator("x", [&](PdfContentScanner &s) {
        EXPECT_FALSE(s.popName());
        const auto n = s.popNumber();
        const auto name = s.popName();
        seen.append(QByteArray::number(n.value_or(-1)) + name.value_or("?"));
        EXPECT_EQ(s.operandCount(), 0);
        EXPECT_FALSE(s.popNumber());
    });
    EXPECT_EQ(typed.scanBytes("7 8 unknown /a 2 x 3 x"), PdfContentScanner::ScanResult::Scanned);
    EXPECT_EQ(seen, (QList<QByteArray>{"2a", "3?"}));
}

TEST(PdfReader, aStreamOnTheChainIsNotScannedAgainAndNestingIsBounded)
{
    auto doc = PdfDocument::empty();
    // a stream whose operator scans itself, and a chain of distinct streams deeper than the limit
    const PdfObject self = doc->newStream({}, "1 self");
    QList<PdfObject> chain;
    for (int i = 0; i < 40; ++i)
        chain.append(doc->newStream({}, "deeper"));
    PdfContentScanner scanner;
    QList<PdfContentScanner::ScanResult> selfResults;
    scanner.setOperator("self", [&](PdfContentScanner &s) { selfResults.append(s.scan(self)); });
    int deepest = 0;
    scanner.setOperator("deeper", [&](PdfContentScanner &s) {
        deepest = std::max(deepest, s.depth());
        if (s.depth() < chain.size())
            s.scan(chain.at(s.depth()));
    });
    EXPECT_EQ(scanner.scan(self), PdfContentScanner::ScanResult::Scanned);
    EXPECT_EQ(selfResults, QList<PdfContentScanner::ScanResult>{PdfContentScanner::ScanResult::Refused});
    EXPECT_EQ(scanner.scan(chain.at(0)), PdfContentScanner::ScanResult::Scanned);
    EXPECT_EQ(deepest, PdfContentScanner::kMaxNesting);
    EXPECT_EQ(scanner.scan(doc->parseObject("42")), PdfContentScanner::ScanResult::Refused);
}

TEST(PdfReader, aSpentBudgetStopsEveryScanWithTooLargeAndDamageEndsOnlyItsStream)
{
    auto doc = PdfDocument::empty();
    const PdfObject inner = doc->newStream(doc->parseObject("<< /Filter /FlateDecode >>"), deflated(QByteArray(4096, ' ')));
    const PdfObject outer = doc->newStream({}, "a b a");
    doc->setDecodeBudget(4000);
    PdfContentScanner scanner;
    int as = 0;
    scanner.setOperator("a", [&](PdfContentScanner &) { ++as; });
    scanner.setOperator("b", [&](PdfContentScanner &s) { s.scan(inner); });
    EXPECT_EQ(scanner.scan(outer), PdfContentScanner::ScanResult::Stopped);
    EXPECT_EQ(as, 1);
    EXPECT_EQ(int(scanner.error().code()), 68);
    EXPECT_EQ(scanner.scan(outer), PdfContentScanner::ScanResult::Stopped);

    PdfContentScanner damaged;
    int ops = 0;
    damaged.setOperator("n", [&](PdfContentScanner &) { ++ops; });
    EXPECT_EQ(damaged.scanBytes("n n ) ] >> <<< n"), PdfContentScanner::ScanResult::Scanned);
    EXPECT_GE(ops, 2);
    EXPECT_TRUE(damaged.error().isNull());
}

} // namespace
} // namespace velloran
