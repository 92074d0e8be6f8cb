// An equation's annotation block: its lines, escapes and colours, where it goes in a PDF of
// either cross-reference form (checked by qpdf when it is installed), and what data without a
// trailer gives.
#include "attributes/Color.h"
#include "model/image/LatexitEquation.h"
#include "support/HandWrittenPdf.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Sets the application's working RGB space for the test's duration.
struct WorkingSpaceScope {
    // The old space is saved by the initializer, before the body replaces it. The setting is
    // shared by the whole process, so the destructor must put it back even when a failed ASSERT
    // leaves the test early; otherwise later tests would write other colour numbers.
    explicit WorkingSpaceScope(CLVSupportedColorSpace space) : saved(defaultRGBColorSpace())
    {
        setDefaultRGBColorSpace(space);
    }
    ~WorkingSpaceScope() { setDefaultRGBColorSpace(saved); }
    CLVSupportedColorSpace saved;
};

// The block between the data's first line feed before "obj" and "endobj\n".
QByteArray blockOf(const QByteArray &annotated)
{
    // The block's "obj" stands at the start of a line with no object number before it, which sets
    // it apart from the PDF's own objects such as "1 0 obj".
    const qsizetype start = annotated.indexOf("\nobj\n<<\n/Encoding");
    // Searched from the block's start, so that the "endobj" of an earlier object is not taken.
    const qsizetype end = annotated.indexOf("endobj\n", start);
    // Seven is the length of "endobj" and its line feed, so the answer includes the whole last
    // line.
    return start < 0 || end < 0 ? QByteArray() : annotated.mid(start, end + 7 - start);
}

// Runs qpdf with the arguments; none when it is not installed.
std::optional<std::pair<int, QByteArray>> qpdf(const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    // Both output channels are merged, so the tests' search for "WARNING" sees a message whichever
    // channel it was written to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(30000);
    return std::pair{process.exitCode(), process.readAll()};
}

// An equation whose values exercise the escapes: a backslash, braces and a dollar sign in the
// preamble, an accent that Mac OS Roman holds and a Chinese character that it does not. The
// background is left at none, which the block writes as opaque white.
LatexitEquation sampleEquation(const QByteArray &pdf)
{
    LatexitEquation equation;
    equation.setPDFData(pdf);
    equation.setPreamble(QStringLiteral("\\usepackage{amsmath} $"));
    equation.setSourceText(QStringLiteral("a^{2} \u00e9 \u4e2d"));
    equation.setMode(2);
    equation.setColor(Color::srgb(1, 0, 0.5, 1));
    equation.setBackgroundColor(std::nullopt);
    equation.setTitle(QStringLiteral("Caf\u00e9"));
    equation.setPointSize(36);
    equation.setBaseline(-1.25);
    return equation;
}

} // namespace

// With sRGB as the working space the colour components are written as they were set. Each text
// stands twice: the marked line replaces backslash, braces and dollar by words and stores Mac OS
// Roman, while the escaped line percent-encodes the UTF-8 bytes and so keeps every character.
TEST(LatexitEquation, theBlockHasItsFifteenLinesInMacRoman)
{
    WorkingSpaceScope scope(CLVSupportedColorSpace::SRGB);
    LatexitEquation equation = sampleEquation(handWrittenPdf({"0 g 0 0 5 5 re f"}));
    const QByteArray block = blockOf(equation.annotatedPDFData());
    // The title's literal is split after \x8E because a hexadecimal escape takes every hex digit
    // that follows, and the E of "EEtitleend" is one.
    const QByteArray expected = QByteArray("\nobj\n<<\n/Encoding /MacRomanEncoding\n"
                                           "/Preamble (ESannopESslashusepackageESleftbrackamsmathESrightbrack ESdollarESannopend)\n"
                                           "/EscapedPreamble (ESannoep%5Cusepackage%7Bamsmath%7D%20$ESannoepend)\n"
                                           "/Subject (ESannota^ESleftbrack2ESrightbrack \x8E ?ESannotend)\n"
                                           "/EscapedSubject (ESannoesa%5E%7B2%7D%20%C3%A9%20%E4%B8%ADESannoesend)\n"
                                           "/Type (EEtype2EEtypeend)\n"
                                           "/Color (EEcol1.000000 0.000000 0.500000 1.000000EEcolend)\n"
                                           "/BKColor (EEbkc1.000000 1.000000 1.000000 1.000000EEbkcend)\n"
                                           "/Title (EEtitleCaf\x8E" "EEtitleend)\n"
                                           "/Magnification (EEmag36.000000EEmagend)\n"
                                           "/Baseline (EEbas-1.250000EEbasend)\n"
                                           ">>\nendobj\n");
    EXPECT_EQ(block, expected);
    EXPECT_EQ(block.count('\n'), 16) << "a line feed, then fifteen lines";

    // Read back: the marked lines give the texts that Mac OS Roman holds, the title its accent.
    const std::optional<LatexitEquation> read = LatexitEquation::withAnnotatedPDFData(equation.pdfData());
    // Reads from the equation's own data, which annotating has replaced by the annotated PDF.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->preamble(), equation.preamble());
    // The marked line wins over the escaped one: the Chinese character comes back as a question
    // mark although the escaped line holds it.
    EXPECT_EQ(read->sourceText(), QStringLiteral("a^{2} \u00e9 ?"));
    EXPECT_EQ(read->title(), equation.title());
    EXPECT_EQ(read->color(), Color::srgb(1, 0, 0.5, 1));
    // A background of none does not survive the round trip; it is read back as white.
    EXPECT_EQ(read->backgroundColor(), Color::srgb(1, 1, 1, 1));
    EXPECT_EQ(read->mode(), 2);
    EXPECT_EQ(read->pointSize(), 36);
    EXPECT_EQ(read->baseline(), -1.25);
}

// Feeds each of the two preamble lines to the reader by itself, with no PDF around it. Both must
// give back the full text, since the accent in it exists in Mac OS Roman too.
TEST(LatexitEquation, eitherPreambleLineAloneGivesTheText)
{
    const QString preamble = QStringLiteral("\\newcommand{\\d}{$\\delta$} \u00fc");
    LatexitEquation equation;
    equation.setPDFData(handWrittenPdf({"0 g"}));
    equation.setPreamble(preamble);
    const QByteArray block = blockOf(equation.annotatedPDFData());
    QList<QByteArray> lines = block.split('\n');
    ASSERT_GE(lines.size(), 6);
    // The block opens with a line feed, so entry 0 is empty; "obj", "<<" and the encoding follow,
    // which puts the marked preamble at 4 and the escaped one at 5.
    const QByteArray marked = lines[4];
    const QByteArray escaped = lines[5];
    ASSERT_TRUE(marked.startsWith("/Preamble (ESannop"));
    ASSERT_TRUE(escaped.startsWith("/EscapedPreamble (ESannoep"));
    EXPECT_EQ(marked, QByteArray("/Preamble (ESannopESslashnewcommandESleftbrackESslashdESrightbrackESleftbrack"
                                 "ESdollarESslashdeltaESdollarESrightbrack \x9F" "ESannopend)"));
    EXPECT_EQ(LatexitEquation::withAnnotatedPDFData(marked)->preamble(), preamble);
    EXPECT_EQ(LatexitEquation::withAnnotatedPDFData(escaped)->preamble(), preamble);
    // Undone in order: a literal "ESslash" written by the escape stays what it was.
    EXPECT_EQ(LatexitEquation::withAnnotatedPDFData("/Preamble (ESannopESslashESleftbrackESannopend)")->preamble(),
              QStringLiteral("\\{"));
    // An escaped line that is no UTF-8 leaves the preamble unset.
    EXPECT_FALSE(LatexitEquation::withAnnotatedPDFData("/EscapedPreamble (ESannoep%FF%FEESannoepend)")->preamble());
}

// A field that is absent gets its default, while a colour that is present but does not parse gives
// none. The empty title is enough to make the data an equation, yet the title itself reads as
// unset.
TEST(LatexitEquation, fieldsThatAreMissingOrDoNotParse)
{
    // Only an empty title: still an equation, with the defaults.
    const std::optional<LatexitEquation> bare = LatexitEquation::withAnnotatedPDFData("/Title (EEtitleEEtitleend)");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->mode(), 0);
    EXPECT_FALSE(bare->preamble());
    EXPECT_FALSE(bare->sourceText());
    EXPECT_EQ(bare->color(), Color::gray(0));
    EXPECT_EQ(bare->backgroundColor(), Color::gray(1));
    EXPECT_FALSE(bare->title());
    // The data has no date, but the equation still carries a valid one.
    EXPECT_TRUE(bare->date().isValid());

    // The text between the colour markers and the colour it should give, or none.
    struct ColorCase {
        const char *text;
        std::optional<Color> color;
    };
    // Four numbers are needed, separated by any white space; leading space and text after the
    // fourth are ignored. Three numbers, a word among them or an empty field give no colour at
    // all, not the black of a missing field.
    const ColorCase colors[] = {
        {"0.25 0.5 0.75 1", Color::srgb(0.25, 0.5, 0.75, 1)},
        {"  0.25\n0.5\t0.75 1 trailing", Color::srgb(0.25, 0.5, 0.75, 1)},
        {"1 0 0", std::nullopt},
        {"1 0 x 1", std::nullopt},
        {"1 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const ColorCase &c : colors) {
        const QByteArray data = QByteArray("/Color (EEcol") + c.text + "EEcolend)";
        const std::optional<LatexitEquation> read = LatexitEquation::withAnnotatedPDFData(data);
        // A colour that does not parse costs only the colour; the equation is still read.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->color(), c.color) << c.text;
    }
    // A missing closing marker keeps the text up to the end.
    EXPECT_EQ(LatexitEquation::withAnnotatedPDFData("/Title (EEtitleOpen ended")->title(), QStringLiteral("Open ended"));
}

TEST(LatexitEquation, coloursAreWrittenInTheWorkingSpaceAndReadAsSrgb)
{
    WorkingSpaceScope scope(CLVSupportedColorSpace::DisplayP3);
    LatexitEquation equation;
    equation.setPDFData(handWrittenPdf({"0 g"}));
    equation.setColor(Color::srgb(1, 0, 0, 1));
    const std::optional<Color> p3 = colorConvertedToSupportedColorSpace(Color::srgb(1, 0, 0, 1), CLVSupportedColorSpace::DisplayP3);
    ASSERT_TRUE(p3);
    char expected[96];
    // Printed with six decimals, as the block is, which is also why the value read back is
    // compared within 1e-6 and not exactly.
    std::snprintf(expected, sizeof expected, "/Color (EEcol%f %f %f %fEEcolend)", p3->components[0], p3->components[1],
                  p3->components[2], p3->alpha);
    const QByteArray block = blockOf(equation.annotatedPDFData());
    EXPECT_TRUE(block.contains(expected)) << block.constData();
    // Makes sure the conversion really changes the numbers; without this, a block written with no
    // conversion could pass.
    EXPECT_LT(p3->components[0], 0.95) << "Display P3's red is wider than sRGB's";
    const std::optional<LatexitEquation> read = LatexitEquation::withAnnotatedPDFData(block);
    ASSERT_TRUE(read && read->color());
    EXPECT_EQ(read->color()->space, CLVSupportedColorSpace::SRGB);
    EXPECT_NEAR(read->color()->components[0], p3->components[0], 1e-6);
}

// The block goes in just before the table, so the objects ahead of it keep their offsets and only
// the table moves. A table at 400 with a block of 600 bytes would be announced at 1000.
TEST(LatexitEquation, aClassicCrossReferenceTableMovesByTheBlock)
{
    const QByteArray pdf = handWrittenPdf({"1 0 0 rg 0 0 50 50 re f"});
    LatexitEquation equation = sampleEquation(pdf);
    const QByteArray annotated = equation.annotatedPDFData();
    const QByteArray block = blockOf(annotated);
    // The line feed in the search keeps it from matching the "xref" inside "startxref".
    const qsizetype xref = pdf.lastIndexOf("\nxref");
    const qsizetype trailer = pdf.lastIndexOf("startxref");
    // Ten skips the nine letters of "startxref" and its line break; the first line after that is
    // the offset.
    const qsizetype oldOffset = pdf.mid(trailer + 10).trimmed().split('\n').front().toLongLong();
    // Everything from the table up to "startxref" is copied unchanged. The end is written anew,
    // with the moved offset and no line feed after "%%EOF".
    EXPECT_EQ(annotated, pdf.left(xref) + block + pdf.mid(xref, trailer - xref) + "startxref\n"
                             + QByteArray::number(oldOffset + block.size()) + "\n%%EOF");
    EXPECT_EQ(equation.pdfData(), annotated);
    EXPECT_EQ(equation.annotatedPDFData(), annotated) << "annotating twice adds one block";

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("classic.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(annotated);
    // Closed before qpdf runs, so that no bytes are still waiting in the buffer.
    file.close();
    const auto checked = qpdf({QStringLiteral("--check"), file.fileName()});
    // The byte comparisons above have already run by now; only the outside check is skipped.
    if (!checked)
        GTEST_SKIP() << "qpdf is not installed";
    EXPECT_EQ(checked->first, 0) << checked->second.constData();
    EXPECT_FALSE(checked->second.contains("WARNING")) << checked->second.constData();
}

// Here the cross-reference data is itself an object in the body. The block goes after it, directly
// before "startxref", so nothing it points to moves and the offset stays the same.
TEST(LatexitEquation, aCrossReferenceStreamKeepsItsOffset)
{
    QTemporaryDir folder;
    const QString classic = folder.filePath(QStringLiteral("classic.pdf"));
    const QString streamed = folder.filePath(QStringLiteral("streamed.pdf"));
    QFile out(classic);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(handWrittenPdf({"0 0 1 rg 0 0 50 50 re f"}));
    out.close();
    // Packing objects into object streams requires a cross-reference stream, so qpdf turns the
    // hand-written file into the form needed. Without qpdf there is no input, and the whole test
    // is skipped.
    const auto made = qpdf({QStringLiteral("--object-streams=generate"), classic, streamed});
    if (!made)
        GTEST_SKIP() << "qpdf is not installed";
    ASSERT_EQ(made->first, 0) << made->second.constData();
    QFile in(streamed);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray pdf = in.readAll();
    ASSERT_EQ(pdf.lastIndexOf("\nxref"), -1) << "no line starts with xref";

    LatexitEquation equation = sampleEquation(pdf);
    const QByteArray annotated = equation.annotatedPDFData();
    const qsizetype trailer = pdf.lastIndexOf("startxref");
    // Kept as text, because it must come back digit for digit with nothing added.
    const QByteArray oldOffset = pdf.mid(trailer + 10).trimmed().split('\n').front();
    EXPECT_EQ(annotated, pdf.left(trailer) + blockOf(annotated) + "startxref\n" + oldOffset + "\n%%EOF");

    QFile file(folder.filePath(QStringLiteral("annotated.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(annotated);
    file.close();
    const auto checked = qpdf({QStringLiteral("--check"), file.fileName()});
    // A hard requirement here, since qpdf has already run once in this test.
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->first, 0) << checked->second.constData();
    EXPECT_FALSE(checked->second.contains("WARNING")) << checked->second.constData();
    // The reader is given the whole file this time and has to find the block behind the compressed
    // objects.
    const std::optional<LatexitEquation> read = LatexitEquation::withAnnotatedPDFData(annotated);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title(), QStringLiteral("Caf\u00e9"));
}

// The data ends in "%%EOF" but has no "startxref", so there is no place for the block. The bytes
// stay as they were even though every field of the equation is set, and an equation without any
// PDF gives empty data.
TEST(LatexitEquation, dataWithoutATrailerIsKeptWithoutABlock)
{
    const QByteArray data("%PDF-1.4\n1 0 obj << >> endobj\n%%EOF\n");
    LatexitEquation equation = sampleEquation(data);
    EXPECT_EQ(equation.annotatedPDFData(), data);
    EXPECT_EQ(equation.pdfData(), data);
    LatexitEquation empty;
    EXPECT_TRUE(empty.annotatedPDFData().isEmpty());
}

} // namespace velloran::test
